#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLineEdit;

namespace cardo {

class EmailService;

// Sends a test message, prepared in a mail service, to the address the user types. The send runs
// on a worker thread while the dialog keeps repainting with its buttons disabled; "  &Enviar" does
// not close the dialog unless the message went out.
class EnviarEmailPrueba final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EnviarEmailPrueba(QWidget *parent = nullptr);

    // The prepared service; not owned.
    void setEmailPrueba(EmailService *servicio) { m_servicio = servicio; }
    QString remitente() const { return m_remitente; }
    void setRemitente(const QString &valor) { m_remitente = valor; }
    QString remitenteDireccion() const { return m_remitenteDireccion; }
    // Shown in the sender's edit only when it is a valid address; otherwise the edit is emptied.
    void setRemitenteDireccion(const QString &valor);
    QString destinatario() const { return m_destinatario; }

    // Sends the message and reports the outcome; true when it went out.
    bool enviaCorreo();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void alEnviar();
    void habilitaBotones(bool habilitar);

    QLineEdit *m_eRemitente;
    QLineEdit *m_eDestinatario;
    EmailService *m_servicio = nullptr;
    QString m_remitente;
    QString m_remitenteDireccion;
    QString m_destinatario;
};

} // namespace cardo
