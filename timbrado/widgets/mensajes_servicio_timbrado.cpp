/*
 * Asks the stamping service for its notices and its letter about the current legal entity and
 * turns the outcome into one yes or no for the caller. Each check builds its own request object
 * from the active row of cdsRSocial, sends it and shows what came back. Exceptions derived from
 * std::exception end as an error box and false, so callers need to test only the result.
 */
#include "timbrado/widgets/mensajes_servicio_timbrado.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/mensajes_timbrado.h"
#include "timbrado/widgets/dialogos_mensaje_timbrado.h"

#include <QWidget>

namespace cardo {

namespace {

// Throws when no legal entity is active; both callers call it inside their try block, which turns
// the throw into an error box and false.
ParametrosPeticionMensajes parametrosContribuyente(DmTimbrado &dm, bool conNombre)
{
    VelaLookupDataSet &razones = dm.cdsRSocial();
    if (!razones.isActive() || razones.isEmpty()) {
        throw Error(
            QStringLiteral("No hay una razón social escogida para consultar el Sistema de Timbrado."));
    }
    ParametrosPeticionMensajes p;
    p.ctCodigo = razones.field(QStringLiteral("CT_CODIGO")).asString();
    p.rsContId = razones.field(QStringLiteral("RS_CONTID")).asInteger();
    if (conNombre) {
        p.nombreContribuyente = razones.field(QStringLiteral("RS_NOMBRE")).asString();
    }
    return p;
}

} // namespace

bool revisaAvisosServicioTimbrado(DmTimbrado &dm, const QString &caption)
{
    // Cleared before anything can fail, so a failed request leaves no notice of an earlier legal
    // entity behind.
    dm.avisoDetalle.clear();
    dm.avisoURL.clear();
    try {
        MensajesTimbradoWebServices mensajes(dm, parametrosContribuyente(dm, true));
        // The lambda takes only the data, which leaves the dialog's helpCtx at its default of 0.
        mensajes.setMuestraAviso([](const DatosDialogoTimbrado &datos) { dialogoAvisosTimbrado(datos); });
        mensajes.formarPeticionAvisosContribuyenteTimbrado(1);
        QString sErrores;
        if (!mensajes.solicitarAvisosContribuyentePeticion(sErrores)) {
            dialogoError(caption, sErrores, 0);
            return false;
        }
        mensajes.formarHTMLMensajeAvisosContribuyenteDialogo();
        dm.avisoDetalle = mensajes.textoAvisoNube();
        dm.avisoURL = mensajes.textoURLNube();
        return true;
    } catch (const std::exception &e) {
        dialogoError(caption, mensajeError(e), 0);
        return false;
    }
}

bool revisaCartaServicioTimbrado(DmTimbrado &dm, const QString &caption)
{
    try {
        MensajesTimbradoWebServices mensajes(dm, parametrosContribuyente(dm, false));
        mensajes.formarPeticionCartaTimbrado();
        QString sErrores;
        if (!mensajes.solicitarPeticion(sErrores)) {
            dialogoError(caption, sErrores, 0);
            return false;
        }
        // When no message is formed there is nothing to show and the check passes. Otherwise the
        // severity decides after the dialog closes: 2 or 3 gives false, 1 gives true.
        if (mensajes.formarHTMLMensajeDialogo(MensajesTimbradoWebServices::kVerboCarta)) {
            dialogoWebTimbrado(mensajes.dialogoMensaje());
            // The page's file goes with the object, now that the dialog is closed.
            return mensajes.tipoError() != 2 && mensajes.tipoError() != 3;
        }
        return true;
    } catch (const std::exception &e) {
        dialogoError(caption, mensajeError(e), 0);
        return false;
    }
}

bool muestraMensajesServicioTimbrado(DmTimbrado &dm, QWidget *padre)
{
    const QString caption = padre != nullptr && !padre->window()->windowTitle().isEmpty()
                                ? padre->window()->windowTitle()
                                : QStringLiteral("Validar Timbrado de Nómina");
    // The && stops at the first failure: when the notices fail, the letter is not requested.
    return revisaAvisosServicioTimbrado(dm, caption) && revisaCartaServicioTimbrado(dm, caption);
}

} // namespace cardo
