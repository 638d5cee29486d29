/*
 * Asks for a sender and a recipient, checks both, and sends a test message through a mail service
 * handed in beforehand. The button handler copies the checked addresses into the members, and
 * enviaCorreo reads only those members, not the edits. The send runs on a worker thread while this
 * thread waits in short steps and handles events. One error text carries the outcome back, and
 * empty means sent.
 */
#include "settings/widgets/enviar_email_prueba.h"

#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/email_service.h"
#include "ui/core/cursor_espera.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <optional>

namespace cardo {

EnviarEmailPrueba::EnviarEmailPrueba(QWidget *parent)
    : VelaDlgModal(parent)
    , m_eRemitente(new QLineEdit)
    , m_eDestinatario(new QLineEdit)
{
    setObjectName(QStringLiteral("EnviarEmailPrueba"));
    setWindowTitle(QString::fromUtf8("Prueba de Envió de Correo-E"));
    m_eRemitente->setObjectName(QStringLiteral("eRemitenteDireccion"));
    m_eDestinatario->setObjectName(QStringLiteral("eDestinatario"));
    m_eRemitente->setMinimumWidth(260);
    auto *forma = new QFormLayout(areaCliente());
    auto *lRemitente = new QLabel(QString::fromUtf8("D&irección del remitente:"));
    auto *lDestinatario = new QLabel(QString::fromUtf8("&Dirección del destinatario:"));
    lRemitente->setBuddy(m_eRemitente);
    lDestinatario->setBuddy(m_eDestinatario);
    // The edits and labels were created without a parent; adding them to the form layout gives
    // them to the client area, which then owns them.
    forma->addRow(lRemitente, m_eRemitente);
    forma->addRow(lDestinatario, m_eDestinatario);

    ok()->setText(QStringLiteral("  &Enviar"));
    ok()->setToolTip(QStringLiteral("Enviar un E-mail de prueba"));
    // Drops every connection from this button to the dialog, so a click runs alEnviar alone and
    // cannot close the dialog before the send has succeeded.
    ok()->disconnect(this);
    connect(ok(), &QPushButton::clicked, this, &EnviarEmailPrueba::alEnviar);
}

void EnviarEmailPrueba::setRemitenteDireccion(const QString &valor)
{
    // The member keeps the value even when it is not valid and the edit is emptied; alEnviar later
    // replaces it with the checked text of the edit.
    m_remitenteDireccion = valor;
    m_eRemitente->setText(validaEmail(valor) ? valor : QString());
}

void EnviarEmailPrueba::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_eRemitente->setFocus();
}

void EnviarEmailPrueba::alEnviar()
{
    // Reports one problem and puts the cursor in the field that caused it. The checks below stop
    // at the first failure, sender before recipient, and empty before malformed.
    const auto refusa = [this](QLineEdit *edit, const QString &mensaje) {
        dialogoError(windowTitle(), mensaje, 0);
        edit->setFocus();
    };
    const QString invalida =
        QString::fromUtf8("Por Favor Capture Una Dirección De Correo Electrónico Válida");
    const QString remitenteTexto = m_eRemitente->text().trimmed();
    const QString destinatarioTexto = m_eDestinatario->text().trimmed();
    if (remitenteTexto.isEmpty()) {
        refusa(m_eRemitente, QString::fromUtf8("Dirección De Correo Electrónico Del Remitente Vacía"));
        return;
    }
    if (!validaEmail(remitenteTexto)) {
        refusa(m_eRemitente, invalida);
        return;
    }
    if (destinatarioTexto.isEmpty()) {
        refusa(m_eDestinatario, QString::fromUtf8("Dirección De Correo Electrónico Del Destinatario Vacía"));
        return;
    }
    if (!validaEmail(destinatarioTexto)) {
        refusa(m_eDestinatario, invalida);
        return;
    }
    m_remitenteDireccion = remitenteTexto;
    // The sender is now the typed address, so a display name set earlier is dropped.
    m_remitente.clear();
    m_destinatario = destinatarioTexto;
    if (enviaCorreo()) {
        done(mrOk);
    }
}

void EnviarEmailPrueba::habilitaBotones(bool habilitar)
{
    ok()->setEnabled(habilitar);
    cancelar()->setEnabled(habilitar);
}

bool EnviarEmailPrueba::enviaCorreo()
{
    habilitaBotones(false);
    // Held in an optional so that termina can end the wait cursor before a message box opens,
    // rather than when the function returns.
    std::optional<CursorEspera> espera(std::in_place, CursorEspera::Dibujo::Ahora);
    const auto termina = [this, &espera] {
        habilitaBotones(true);
        espera.reset();
        QCoreApplication::processEvents();
    };
    if (m_servicio == nullptr) {
        termina();
        dialogoError(windowTitle(), QStringLiteral("No hay un servicio de correo preparado."), 0);
        return false;
    }
    // Only the worker touches the service until it has finished.
    QString mensajeError;
    EmailService *servicio = m_servicio;
    const QString desde = m_remitenteDireccion;
    const QString nombre = m_remitente;
    const QString para = m_destinatario;
    // The addresses are copied into the worker, while mensajeError is shared by reference. That
    // holds because this function does not read the text or return until the thread has finished.
    std::unique_ptr<QThread> hilo(QThread::create([servicio, desde, nombre, para, &mensajeError] {
        try {
            servicio->fromAddress = desde;
            servicio->fromName = nombre;
            servicio->timeOut = 30;
            servicio->toAddress = QStringList{para};
            if (servicio->sendEmail(mensajeError)) {
                // Text the service may have left after a successful send must go, or the outcome
                // would be read as a failure.
                mensajeError.clear();
            } else if (mensajeError.isEmpty()) {
                // A message that was not sent is never reported as sent.
                mensajeError = QString::fromUtf8("El servidor no aceptó el mensaje.");
            }
        } catch (const std::exception &e) {
            // An exception must not leave the thread function, so it becomes the error text,
            // unless the service has already written a more direct one.
            mensajeError = mensajeError.isEmpty() ? QString::fromUtf8(e.what()) : mensajeError;
        }
    }));
    hilo->start();
    // wait gives false after 50 ms if the thread is still running, so events are handled between
    // waits and the window keeps repainting.
    while (!hilo->wait(50)) {
        QCoreApplication::processEvents();
    }
    termina();
    if (mensajeError.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("El correo fue enviado de forma exitosa."), 0);
        return true;
    }
    dialogoError(windowTitle(),
                 QStringLiteral("El correo no pudo ser enviado.\r\nDetalle: %1").arg(mensajeError), 0);
    return false;
}

} // namespace cardo
