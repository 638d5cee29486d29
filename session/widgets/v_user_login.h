#pragma once

#include "foundation/enumeraciones.h"
#include "session/widgets/v_dialogo_link.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

// The login dialog: it asks for the user name and the password of one attempt. It does not log
// in: the login loop creates it for each attempt, tells it the attempt number and the previous
// reply, shows it and reads the two fields on OK. From it the user also reaches the server
// settings, the help of the version's improvements and the password recovery by e-mail.
class VUserLogin final : public VelaDlgModal
{
    Q_OBJECT
public:
    // What the dialog asks of the session and the settings. An empty function is the default
    // given with it.
    struct Servicios
    {
        // The machine store is writable (the server button is enabled). Default: the
        // application's settings object says so.
        std::function<bool()> puedeConfigurar;
        // Opens the server settings. Default: the application's settings object's dialog.
        std::function<void()> buscaServidor;
        // Fetches the e-mail service settings from the server and answers whether the password
        // recovery by e-mail is offered. It may raise; the link is then hidden. Default: hidden.
        std::function<bool()> recuperaClavePorCorreo;
        // The request of a temporary password.
        VDialogoLink::MandarClaveTemporal mandarClaveTemporal;
        // Empty: the application's.
        QString versionProducto;
    };

    explicit VUserLogin(Servicios servicios = {}, QWidget *parent = nullptr);

    int numeroIntentosLogin() const { return m_numeroIntentosLogin; }
    void setNumeroIntentosLogin(int value) { m_numeroIntentosLogin = value; }
    LogReply respuestaLogin() const { return m_respuestaLogin; }
    void setRespuestaLogin(LogReply value) { m_respuestaLogin = value; }
    QString userName() const;
    void setUserName(const QString &value);
    QString userPassword() const;
    void setUserPassword(const QString &value);

    // OK closes only with both fields filled.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilitaServidor();
    void recuperaClave();

    Servicios m_servicios;
    int m_numeroIntentosLogin = 0;
    LogReply m_respuestaLogin = LogReply::lrNotFound;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_respuesta;
    QLabel *m_recuperarClave;
    QLabel *m_imagenRecupera;
    QPushButton *m_btnServidor;
    QPushButton *m_btnHelp;
    QLabel *m_versionInfo;
};

// A new login dialog with both fields empty; the caller frees it after the attempt.
std::unique_ptr<VUserLogin> creaFormaLogin(VUserLogin::Servicios servicios = {});

} // namespace cardo
