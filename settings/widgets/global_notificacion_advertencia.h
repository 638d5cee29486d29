#pragma once

#include "foundation/enumeraciones.h"
#include "session/datos_sesion.h"
#include "settings/widgets/base_global.h"
#include "settings/widgets/sist_suscripcion_roles_notificacion.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

class EmailService;
class EnviarEmailPrueba;
class ServidorNotificaciones;
class VelaKeyCombo;
class VelaNumero;

// One e-mail account as the page hands it to the test mail: the form's values are always copied
// in before it is used.
struct Email final
{
    QString mailServer = QStringLiteral("servidor");
    int puerto = 25;
    QString user = QStringLiteral("usuario");
    QString passWord = QStringLiteral("clave");
    AuthCardoEmail authMethod = AuthCardoEmail::authSinLogin;
    QString remitente;
    QString remitenteDireccion;
    QString destinatario;
};

// The notices the server sends: the payrolls still waiting to be stamped (three company
// settings), the mail account the server uses, the report-mail service and the maximum body
// temperature the terminals accept (system-wide values kept through the session).
class GlobalNotificacionAdvertencia final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalNotificacionAdvertencia(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                                  ServidorNotificaciones &servidor, QWidget *parent = nullptr);
    ~GlobalNotificacionAdvertencia() override;

    // What "Roles" opens: the choice of the roles that receive the stamping notification.
    void setAbreRoles(std::function<void()> abre) { m_abreRoles = std::move(abre); }
    // "Roles" opens the roles dialog over these sources, created once.
    void setFuentesRoles(SistSuscripcionRolesNotificacion::Fuentes fuentes);
    const Email &email() const { return m_email; }
    // The prepared test mail, once "Probar envío" was pressed.
    const EmailService *emailService() const { return m_emailService.get(); }

    void probarEnvio();
    void tomarDeCardoEmail();
    void actualizaLimiteTerminales();
    void roles();

protected:
    void formShow() override;
    void cargar() override;
    void descargar() override;

private:
    void reglaNotificacion();
    void reglaRecuperacion();
    void buscaCarpeta(QLineEdit *edit);

    ServidorNotificaciones &m_servidor;
    DatosNotificacionAdvertencia m_notificacion;
    Email m_email;
    std::unique_ptr<EmailService> m_emailService;
    QPointer<EnviarEmailPrueba> m_enviarEmailPrueba;
    QPointer<SistSuscripcionRolesNotificacion> m_dialogoRoles;
    std::function<void()> m_abreRoles;

    QTabWidget *m_paginas;
    QCheckBox *m_recibir;
    QWidget *m_ordinarias;
    QWidget *m_dias;
    QWidget *m_etiquetaDias;
    QWidget *m_etiquetaRoles;
    QPushButton *m_roles;
    QLineEdit *m_servidorCorreos;
    QLineEdit *m_puerto;
    VelaKeyCombo *m_autenticacion;
    QLineEdit *m_usuario;
    QLineEdit *m_clave;
    QLineEdit *m_dirReportes;
    QLineEdit *m_dirImagenes;
    QLineEdit *m_urlImagenes;
    VelaNumero *m_vigencia;
    QCheckBox *m_recuperar;
    VelaNumero *m_temperatura;
    QPushButton *m_actualizaTerminales;
};

} // namespace cardo
