/*
 * Asks the user which of two overlapping disabilities to adjust and returns the answer as an
 * optional bool. The constructor lays out fixed texts and two radio buttons without captions;
 * prepara must run before the dialog is shown, as it supplies the message, both dates and the
 * initial choice. escogeAjustarIncapacidad does all of this in order.
 */
#include "recursos/widgets/escoge_ajustar.h"

#include "foundation/date_format.h"
#include "foundation/widgets/contexto_ayuda.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEscogeCaption = "Error al Registrar Incapacidad";
const char *const kEscogeMensaje = "Mensaje:";
const char *const kEscogeAdvertencia = "Advertencia al Registrar Incapacidad.";
const char *const kEscogeAjustar = "Ajustar Incapacidad del : ";
const char *const kEscogeAjustarNueva = "Ajustar Incapacidad Nueva del : ";
const char *const kEscogeFormato = "DD/MMM/YYYY";

} // namespace

// The title and message set here are placeholders that prepara replaces. Both radio buttons share
// one parent, which is what makes Qt treat them as exclusive.
EscogeAjustar::EscogeAjustar(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EscogeAjustar"));
    setWindowTitle(QString::fromUtf8(kEscogeCaption));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *advertencia = new QLabel(QString::fromUtf8(kEscogeAdvertencia), areaCliente());
    advertencia->setObjectName(QStringLiteral("lAdvertencia"));
    QFont negritas = advertencia->font();
    negritas.setBold(true);
    advertencia->setFont(negritas);
    m_mensaje = new QLabel(QString::fromUtf8(kEscogeMensaje), areaCliente());
    m_mensaje->setObjectName(QStringLiteral("lMensajeAjustar"));
    m_mensaje->setWordWrap(true);
    m_ajustar = new QRadioButton(areaCliente());
    m_ajustar->setObjectName(QStringLiteral("rbAjustar"));
    m_ajustarNueva = new QRadioButton(areaCliente());
    m_ajustarNueva->setObjectName(QStringLiteral("rbAjustarNueva"));
    vertical->addWidget(advertencia);
    vertical->addWidget(m_mensaje);
    vertical->addWidget(m_ajustar);
    vertical->addWidget(m_ajustarNueva);
    vertical->addStretch(1);
    resize(420, 200);
}

// Puts each start of choice next to its own date, so the user can tell the two apart.
void EscogeAjustar::prepara(const QString &caption, const QString &mensaje, DateTime existente,
                            DateTime nueva)
{
    const QString formato = QString::fromLatin1(kEscogeFormato);
    setWindowTitle(caption);
    m_mensaje->setText(mensaje);
    m_ajustar->setText(QString::fromUtf8(kEscogeAjustar) + formatDateTime(formato, existente));
    m_ajustarNueva->setText(QString::fromUtf8(kEscogeAjustarNueva) + formatDateTime(formato, nueva));
    // Checking this one also unchecks the other, so one option is chosen even if the dialog is
    // prepared again.
    m_ajustar->setChecked(true);
}

std::optional<bool> escogeAjustarIncapacidad(const QString &caption, const QString &mensaje, int ayuda,
                                             DateTime existente, DateTime nueva)
{
    EscogeAjustar dialogo;
    setContextoAyuda(&dialogo, ayuda);
    dialogo.prepara(caption, mensaje, existente, nueva);
    // A result other than mrOk gives nullopt, which callers must keep apart from false: false
    // means adjusting the existing disability.
    if (ejecutaModal(dialogo) != mrOk) {
        return std::nullopt;
    }
    // Reading one button is enough because the two are exclusive.
    return dialogo.ajustarNueva()->isChecked();
}

} // namespace cardo
