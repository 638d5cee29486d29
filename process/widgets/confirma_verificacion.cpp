/*
 * Asks whether a list that was verified already is kept or built anew, and answers through the
 * modal result. The inherited OK button closes with mrNo, not with mrOk, so a caller has to test
 * for mrYes to learn that a new list is wanted.
 */
#include "process/widgets/confirma_verificacion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kConfirmaVerificacionCaption = "¡ Atención !";
static const char *const kConfirmaVerificacionMensaje = "¡ La lista de %1 ya ha sido verificada !";
static const char *const kConfirmaVerificacionCrear = "&Crear lista nueva";
static const char *const kConfirmaVerificacionCrearHint = "Crear una nueva lista para verificarla";
static const char *const kConfirmaVerificacionConservar = "&Conservar lista";
static const char *const kConfirmaVerificacionConservarHint = "Conservar la lista ya verificada";

ConfirmaVerificacion::ConfirmaVerificacion(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("ConfirmaVerificacion"));
    setWindowTitle(QString::fromUtf8(kConfirmaVerificacionCaption));
    m_mensaje = new QLabel(QString::fromUtf8(kConfirmaVerificacionMensaje).arg(QStringLiteral("Empleados")),
                           areaCliente());
    m_mensaje->setObjectName(QStringLiteral("Mensaje"));
    m_mensaje->setAlignment(Qt::AlignCenter);
    m_mensaje->setWordWrap(true);
    auto *area = new QVBoxLayout(areaCliente());
    area->setContentsMargins(16, 16, 16, 16);
    area->addWidget(m_mensaje);

    m_crearLista = new QPushButton(QString::fromUtf8(kConfirmaVerificacionCrear), panelBotones());
    m_crearLista->setObjectName(QStringLiteral("CrearLista"));
    m_crearLista->setToolTip(QString::fromUtf8(kConfirmaVerificacionCrearHint));
    m_crearLista->setAutoDefault(false);
    static_cast<QHBoxLayout *>(panelBotones()->layout())->insertWidget(1, m_crearLista);
    ok()->setText(QString::fromUtf8(kConfirmaVerificacionConservar));
    ok()->setToolTip(QString::fromUtf8(kConfirmaVerificacionConservarHint));
    // Enter thus keeps the verified list, and building a new one takes a deliberate choice.
    ok()->setDefault(true);
    // Removes the connections from the button to this form, so that a click closes it with mrNo
    // alone. It has to come before the connect below, which it would otherwise undo as well.
    disconnect(ok(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(m_crearLista, &QPushButton::clicked, this, [this] { done(mrYes); });
    resize(380, 150);
}

ModalResult confirmaVerificacion()
{
    // The form lives only for this call, so no answer carries over to the next one.
    ConfirmaVerificacion forma;
    return ejecutaModal(forma);
}

} // namespace cardo
