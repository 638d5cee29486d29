/*
 * Runs one RFC check against the validator and turns its text reply into the next step for the
 * calling dialog. The reply is compared with the validator's known codes first, and whatever else
 * is not empty is shown as a message.
 */
#include "recursos/widgets/revision_rfc.h"

#include "foundation/widgets/vela_dialogo.h"
#include "recursos/validador_rfc.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/cerrar_edicion.h"

#include <QLabel>
#include <QScopeGuard>
#include <QWidget>

namespace cardo {

namespace {

const char *const kRfcAdvertencia = "Advertencia";
const char *const kRfcSinConectividad = "No se logró tener comunicación para validar el\r\nRFC del empleado "
                                        "contra la lista del SAT.        ";
const char *const kRfcSinRazonSocial =
    "No se cuenta con un contribuyente registrado en Sistema  \r\nCARDO para "
    "validar el RFC del empleado en la lista del SAT.";
const char *const kRfcNoInscrito =
    "El RFC del empleado no se encuentra inscrito ante\r\nel SAT. No será posible timbrar su nómina.";
const char *const kRfcPregunta = "¿Qué desea hacer?";

} // namespace

RespuestaRfc revisaRfc(RfcValidator &validador, const QString &rfc, QWidget &dialogo, QLabel *validando)
{
    // Declared outside the block so that the reply outlives it. The block ends before any message
    // shows, so by then the label is hidden, the dialog enabled and the wait cursor object
    // destroyed.
    QString respuesta;
    {
        if (validando != nullptr) {
            validando->setVisible(true);
        }
        dialogo.setEnabled(false);
        const CursorEspera espera;
        // A scope guard also restores the dialog when valida throws.
        const auto restaura = qScopeGuard([&] {
            if (validando != nullptr) {
                validando->setVisible(false);
            }
            dialogo.setEnabled(true);
        });
        // Exactly 13 blanks are replaced; an empty text or 12 blanks go as they are.
        const QString enviado = rfc == QString(13, u' ') ? QStringLiteral("A") : rfc;
        respuesta = validador.valida(enviado);
    }
    const QString advertencia = QString::fromUtf8(kRfcAdvertencia);
    if (respuesta == QString::fromLatin1(RfcValidator::kSinConectividad)) {
        dialogoAdvertencia(advertencia, QString::fromUtf8(kRfcSinConectividad), 0, MsgDlgBtn::mbOK);
        return RespuestaRfc::Continuar;
    }
    if (respuesta == QString::fromLatin1(RfcValidator::kRSInvalido)) {
        dialogoAdvertencia(advertencia, QString::fromUtf8(kRfcSinRazonSocial), 0, MsgDlgBtn::mbOK);
        return RespuestaRfc::Continuar;
    }
    if (respuesta == QString::fromLatin1(RfcValidator::kRFCInvalido)) {
        CerrarEdicion pregunta(CerrarEdicion::Estilo::Actual, &dialogo);
        pregunta.setObjectName(QStringLiteral("RFCInvalido"));
        pregunta.mensaje()->setText(QString::fromUtf8(kRfcNoInscrito));
        pregunta.pregunta()->setText(QString::fromUtf8(kRfcPregunta));
        // Closing the question by any way other than mrOk or mrIgnore ends in NoSalir, so nothing
        // is saved or dropped without an explicit choice.
        const ModalResult r = ejecutaModal(pregunta);
        if (r == mrOk) {
            return RespuestaRfc::Guardar;
        }
        if (r == mrIgnore) {
            return RespuestaRfc::Cancelar;
        }
        return RespuestaRfc::NoSalir;
    }
    // The codes are handled above, so this text is meant for display. An empty reply continues
    // without a message.
    if (!respuesta.isEmpty()) {
        dialogoAdvertencia(advertencia, respuesta, 0, MsgDlgBtn::mbOK);
    }
    return RespuestaRfc::Continuar;
}

} // namespace cardo
