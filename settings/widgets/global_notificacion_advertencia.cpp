/*
 * Edits the payroll stamping notice, the server's mail account and report-mail service, and the
 * terminals' temperature limit on three tabs. Controls made with creaGlobal are left to
 * BaseGlobal; the others are filled and sent here through m_servidor. cargar puts the server's
 * values on the form and keeps the account record in m_notificacion, so that descargar can send
 * back the parts that have no control. Saving runs the base class first and goes on to the server
 * only if that succeeded. The test mail and the terminal update use the values on screen, saved or
 * not.
 */
#include "settings/widgets/global_notificacion_advertencia.h"

#include "foundation/cifrado.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_base_global.h"
#include "settings/email_service.h"
#include "settings/widgets/enviar_email_prueba.h"
#include "settings/widgets/servidor_notificaciones.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

static const char *const kNotifCaption = "Notificaciones y servicio de correos";
// Shared by two callers with different weight: descargar shows it as an error and refuses to go
// on, roles shows it as a warning and continues.
static const char *const kNotifSinCuenta =
    "Es necesario configurar la cuenta de E-mail para enviar las advertencias y notificaciones del sistema.";
static const char *const kNotifErrorEscribir =
    "Error al escribir valores de notificaciones, advertencias y reportes";
static const char *const kNotifErrorLeer = "Error Al Leer Valores Globales";
static const char *const kNotifServidorVacio = "Servidor de correos no puede quedar vacío.";
static const char *const kNotifAsunto = "Correo de prueba de Sistema CARDO";
// Sent with the HTML subtype, which is why the accent is written as an entity and not as a plain
// letter.
static const char *const kNotifCuerpo =
    "Estimado usuario(a): esto es una prueba de Sistema CARDO, tu configuraci&oacute;n es correcta!.";
static const char *const kNotifConfirmaTerminales = "Se actualizará el valor de las propiedades a todas las "
                                                    "terminales que tengan el accesorio de temperatura "
                                                    "prendido.\r\n¿Desea continuar?";

// Makes a field that is not a company setting: nothing in BaseGlobal is told about it, so a field
// added this way also needs its own lines in cargar and descargar.
static QLineEdit *notifEdit(const char *nombre, int largo, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setMaxLength(largo);
    return edit;
}

static QPushButton *notifBoton(const char *nombre, const QString &caption, const QString &hint,
                               QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(hint);
    return b;
}

// Builds the tabs in a fixed order that other methods rely on by index: formShow opens tab 0 and
// descargar jumps to tab 1, the mail account. The servidor reference is kept, not copied, so the
// object behind it must outlive the page.
GlobalNotificacionAdvertencia::GlobalNotificacionAdvertencia(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                                                             ServidorNotificaciones &servidor,
                                                             QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_servidor(servidor)
{
    setObjectName(QStringLiteral("GlobalNotificacionAdvertencia"));
    setWindowTitle(QString::fromUtf8(kNotifCaption));
    setIndexDerechos(748);
    setHelpContext(65117);
    auto *raiz = new QVBoxLayout(areaCliente());
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("Paginas"));
    raiz->addWidget(m_paginas);

    // ---- Timbrado de Nómina ----
    auto *timbrado = new QWidget(m_paginas);
    auto *fTimbrado = new QFormLayout(timbrado);
    m_recibir = creaGlobal<QCheckBox>(314, timbrado);
    agregaFila(fTimbrado, QStringLiteral("Recibir notificaciones de nóminas pendientes a timbrar: "),
               m_recibir);
    m_ordinarias = creaGlobal<QCheckBox>(325, timbrado);
    agregaFila(fTimbrado, QStringLiteral("       Considerar nóminas ordinarias:       "), m_ordinarias);
    // The local pointer keeps the numeric type for the mask and length calls; the member is a
    // plain QWidget because it is needed only for enabling and disabling.
    auto *dias = creaGlobal<VelaNumero>(315, timbrado);
    dias->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    dias->setMaxLength(5);
    dias->setMaximumWidth(90);
    m_dias = dias;
    // The label is kept so that reglaNotificacion can grey it together with its field.
    m_etiquetaDias =
        agregaFila(fTimbrado, QStringLiteral("Días de notificación después de la fecha de pago:"), dias);
    m_roles = notifBoton("Roles", QStringLiteral("Roles"), QStringLiteral("Asignar roles "), timbrado);
    m_roles->setMaximumWidth(100);
    m_etiquetaRoles = agregaFila(
        fTimbrado, QStringLiteral("Configurar los roles a los que se le enviará la notificación:"), m_roles);
    m_paginas->addTab(timbrado, QStringLiteral("Timbrado de Nómina"));

    // ---- E-Mail ----
    auto *correo = new QWidget(m_paginas);
    auto *colCorreo = new QVBoxLayout(correo);
    auto *cuenta = new QGroupBox(QStringLiteral("Configuración de cuenta de correo electrónico: "), correo);
    auto *fCuenta = new QFormLayout(cuenta);
    m_servidorCorreos = notifEdit("ServidorCorreos", 255, cuenta);
    m_servidorCorreos->setMinimumWidth(300);
    agregaFila(fCuenta, QStringLiteral("Servidor de correos:"), m_servidorCorreos);
    m_puerto = notifEdit("Puerto", 5, cuenta);
    // Five characters are enough for the highest port, 65535. The validator restrains typing only:
    // text put in by code is not checked, and an empty field is possible, which toInt later turns
    // into 0.
    m_puerto->setValidator(new QIntValidator(0, 65535, m_puerto));
    m_puerto->setMaximumWidth(90);
    agregaFila(fCuenta, QStringLiteral("Puerto:"), m_puerto);
    m_autenticacion = new VelaKeyCombo(cuenta);
    m_autenticacion->setObjectName(QStringLiteral("Autenticacion"));
    m_autenticacion->setListaFija(ListasFijas::lfAuthCardoEmail);
    m_autenticacion->setOffset(1);
    agregaFila(fCuenta, QStringLiteral("Autenticación:"), m_autenticacion);
    m_usuario = notifEdit("Usuario", 255, cuenta);
    agregaFila(fCuenta, QStringLiteral("ID. Usuario:"), m_usuario);
    m_clave = notifEdit("Clave", 255, cuenta);
    m_clave->setEchoMode(QLineEdit::Password);
    agregaFila(fCuenta, QStringLiteral("Clave:"), m_clave);
    auto *botonesCuenta = new QHBoxLayout;
    auto *probar =
        notifBoton("ProbarEnvio", QStringLiteral("Probar envío"), QStringLiteral("Probar envío"), cuenta);
    auto *tomar = notifBoton("TomarDeCardoEmail", QStringLiteral("Tomar de CardoEmail"),
                             QStringLiteral("Tomar de CardoEmail"), cuenta);
    botonesCuenta->addStretch(1);
    botonesCuenta->addWidget(probar);
    botonesCuenta->addWidget(tomar);
    fCuenta->addRow(botonesCuenta);
    colCorreo->addWidget(cuenta);

    auto *servicio = new QGroupBox(QStringLiteral("Servicio de correos"), correo);
    auto *fServicio = new QFormLayout(servicio);
    // Builds one folder row, an edit with its browse button, and returns the edit for cargar and
    // descargar to use. The button's object name comes from the edit's: "DirectorioReportes" gives
    // "BuscaDirectorioReportes". The joined QByteArray lives until the end of the notifBoton call,
    // long enough because the name is copied into a QString there.
    const auto carpeta = [this, servicio, fServicio](const char *nombre, const char *caption) {
        auto *fila = new QWidget(servicio);
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        QLineEdit *edit = notifEdit(nombre, 255, fila);
        edit->setMinimumWidth(260);
        auto *b = notifBoton((QByteArray("Busca") + nombre).constData(), QStringLiteral("..."),
                             QStringLiteral("Buscar Directorio"), fila);
        b->setFixedWidth(28);
        h->addWidget(edit, 1);
        h->addWidget(b);
        // The row's widget is the container, so the label's buddy is pointed at the edit itself.
        agregaFila(fServicio, QString::fromUtf8(caption), fila)->setBuddy(edit);
        // The edit is captured by value: it is a local of this lambda, which has returned long
        // before the button is pressed.
        connect(b, &QPushButton::clicked, this, [this, edit] { buscaCarpeta(edit); });
        return edit;
    };
    m_dirReportes = carpeta("DirectorioReportes", "Directorio para servicio de reportes:");
    m_dirImagenes = carpeta("DirectorioImagenes", "Directorio de imágenes:");
    m_urlImagenes = notifEdit("URLImagenes", 255, servicio);
    agregaFila(fServicio, QStringLiteral("URL de imágenes:"), m_urlImagenes);
    auto *filaVigencia = new QWidget(servicio);
    auto *hVigencia = new QHBoxLayout(filaVigencia);
    hVigencia->setContentsMargins(0, 0, 0, 0);
    m_vigencia = new VelaNumero(filaVigencia);
    m_vigencia->setObjectName(QStringLiteral("Vigencia"));
    m_vigencia->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    m_vigencia->setMaximumWidth(90);
    hVigencia->addWidget(m_vigencia);
    hVigencia->addWidget(new QLabel(QStringLiteral("días"), filaVigencia));
    hVigencia->addStretch(1);
    agregaFila(fServicio, QStringLiteral("Vigencia de imágenes:"), filaVigencia)->setBuddy(m_vigencia);
    m_recuperar = new QCheckBox(servicio);
    m_recuperar->setObjectName(QStringLiteral("Recuperar"));
    agregaFila(fServicio, QStringLiteral("Activar mecanismo de recuperación de contraseña:"), m_recuperar);
    colCorreo->addWidget(servicio);
    colCorreo->addStretch(1);
    m_paginas->addTab(correo, QStringLiteral("E-Mail"));

    // ---- Temperatura ----
    auto *temperatura = new QWidget(m_paginas);
    auto *colTemperatura = new QVBoxLayout(temperatura);
    auto *grupoTemperatura = new QGroupBox(QStringLiteral("Notificación Temperatura"), temperatura);
    auto *fTemperatura = new QFormLayout(grupoTemperatura);
    m_temperatura = new VelaNumero(grupoTemperatura);
    m_temperatura->setObjectName(QStringLiteral("Temperatura"));
    m_temperatura->setMascaraNumerica(MascaraNumerica::mnHoras);
    m_temperatura->setMaximumWidth(90);
    agregaFila(fTemperatura, QStringLiteral("Temperatura máxima ( °C ):"), m_temperatura);
    m_actualizaTerminales =
        notifBoton("ActualizarTerminales", QStringLiteral("Actualizar límite en Terminales"),
                   QStringLiteral("Actualizar límite en Terminales"), grupoTemperatura);
    fTemperatura->addRow(m_actualizaTerminales);
    colTemperatura->addWidget(grupoTemperatura);
    colTemperatura->addStretch(1);
    m_paginas->addTab(temperatura, QStringLiteral("Temperatura"));

    // clicked comes from the user alone, not from setChecked, so loading a value does not run this
    // rule; formShow runs it for the first state. textChanged, used for the server and the port,
    // also fires when code sets the text.
    connect(m_recibir, &QCheckBox::clicked, this, [this] { reglaNotificacion(); });
    connect(m_servidorCorreos, &QLineEdit::textChanged, this, [this] { reglaRecuperacion(); });
    connect(m_puerto, &QLineEdit::textChanged, this, [this] { reglaRecuperacion(); });
    connect(probar, &QPushButton::clicked, this, [this] { probarEnvio(); });
    connect(tomar, &QPushButton::clicked, this, [this] { tomarDeCardoEmail(); });
    connect(m_actualizaTerminales, &QPushButton::clicked, this, [this] { actualizaLimiteTerminales(); });
    connect(m_roles, &QPushButton::clicked, this, [this] { roles(); });
}

GlobalNotificacionAdvertencia::~GlobalNotificacionAdvertencia()
{
    // The dialog holds a raw pointer to the mail service owned by m_emailService. Members are
    // destroyed before QWidget deletes its children, so without this line the dialog would outlive
    // the service for a moment. If the dialog was never opened, the pointer is null and delete
    // does nothing.
    delete m_enviarEmailPrueba.data();
}

// Installs an opener in m_abreRoles, replacing one given through setAbreRoles; the last of the two
// calls wins. The sources are moved into the closure, and the dialog is built at the first press
// of the button and reused afterwards. The QPointer turns null if the dialog is destroyed
// elsewhere, and then the next press builds a new one.
void GlobalNotificacionAdvertencia::setFuentesRoles(SistSuscripcionRolesNotificacion::Fuentes fuentes)
{
    m_abreRoles = [this, fuentes = std::move(fuentes)] {
        if (m_dialogoRoles.isNull()) {
            m_dialogoRoles = new SistSuscripcionRolesNotificacion(fuentes, this);
        }
        ejecutaModal(*m_dialogoRoles);
    };
}

// Both rules run here so that the enabled state matches the check box and texts even when nobody
// has touched them yet.
void GlobalNotificacionAdvertencia::formShow()
{
    BaseGlobal::formShow();
    m_paginas->setCurrentIndex(0);
    reglaNotificacion();
    reglaRecuperacion();
}

// Loads the company settings through the base class, then the account and the report-mail service
// from the server. Both server reads share one try block, so a failure in the first skips the
// second.
void GlobalNotificacionAdvertencia::cargar()
{
    BaseGlobal::cargar();
    try {
        // The whole record is kept, not just the shown fields: descargar needs valor0, valor6 and
        // valor7 from it.
        m_notificacion = m_servidor.getNotificacionAdvertencia();
        m_servidorCorreos->setText(m_notificacion.servidorCorreos);
        m_puerto->setText(QString::number(m_notificacion.puertoSMTP));
        m_autenticacion->setValor(m_notificacion.autentificacionCorreo);
        m_usuario->setText(m_notificacion.userID);
        // The field works with the readable password and descargar passes it through cifraClave
        // again, so the two calls must stay a matching pair.
        m_clave->setText(descifraClave(m_notificacion.emailPSWD));
        const DatosServicioReportesCorreos reportes = m_servidor.getServicioReportesCorreos();
        m_dirReportes->setText(reportes.directorioReportes);
        m_dirImagenes->setText(reportes.directorioImagenes);
        m_urlImagenes->setText(reportes.urlImagenes);
        m_vigencia->setValue(reportes.expiracionImagenes);
        // Must come after the server and port texts. Setting those runs reglaRecuperacion, which
        // on a still empty port clears this box; filled earlier, the stored value would be lost.
        m_recuperar->setChecked(reportes.recuperarpwsserviciocorreos);
        m_temperatura->setValue(reportes.temperaturaMaximaTerminales);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kNotifErrorLeer), error, 0);
    }
}

// Saves in three steps: company settings by the base class, then the account, then the report-mail
// service. The result is passed on through lastAction, which the base class sets and this method
// may take back.
void GlobalNotificacionAdvertencia::descargar()
{
    BaseGlobal::descargar();
    // The company settings could not be written: the error was shown and the page stays open.
    if (lastAction() != kGuardado) {
        return;
    }
    // The notice cannot be sent without a mail server, so this pair is refused. The base class has
    // already saved by now; what is held back is the two server writes. The E-Mail tab is brought
    // up first so that the focus lands on a visible field, and kCancelado replaces the kGuardado
    // left by the base class.
    if (m_recibir->isChecked() && m_servidorCorreos->text().trimmed().isEmpty()) {
        m_paginas->setCurrentIndex(1);
        dialogoError(windowTitle(), QString::fromUtf8(kNotifSinCuenta), 0);
        m_servidorCorreos->setFocus();
        setLastAction(kCancelado);
        return;
    }
    try {
        // The bounds are inclusive, 0 to 7, so there are eight slots and each is filled below. The
        // server receives them by position: the order is part of the call.
        OleVariant cuenta = OleVariant::createArray(0, 7, varVariant);
        // Slots 0, 6 and 7 have no control on the page and go back as they were loaded.
        cuenta.setAt(0, OleVariant(m_notificacion.valor0));
        cuenta.setAt(1, OleVariant(m_servidorCorreos->text()));
        // The port travels as a double: "587" becomes 587.0, and an empty field becomes 0.0.
        cuenta.setAt(2, OleVariant(double(m_puerto->text().trimmed().toInt())));
        cuenta.setAt(3, OleVariant(m_autenticacion->valor()));
        cuenta.setAt(4, OleVariant(m_usuario->text()));
        cuenta.setAt(5, OleVariant(cifraClave(m_clave->text())));
        cuenta.setAt(6, OleVariant(m_notificacion.valor6));
        cuenta.setAt(7, OleVariant(m_notificacion.valor7));
        m_servidor.setNotificacionAdvertencia(cuenta);

        // Six slots, 0 to 5, again by position. The temperature limit travels with the report-mail
        // values although it has its own tab, as it is read from the same record in cargar.
        OleVariant servicio = OleVariant::createArray(0, 5, varVariant);
        servicio.setAt(0, OleVariant(m_dirReportes->text()));
        servicio.setAt(1, OleVariant(m_dirImagenes->text()));
        servicio.setAt(2, OleVariant(m_urlImagenes->text()));
        servicio.setAt(3, OleVariant(int(m_vigencia->valorEntero())));
        servicio.setAt(4, OleVariant(m_recuperar->isChecked()));
        servicio.setAt(5, OleVariant(m_temperatura->value()));
        m_servidor.setServicioReportesCorreos(servicio);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kNotifErrorEscribir), error, 0);
    }
}

void GlobalNotificacionAdvertencia::reglaNotificacion()
{
    const bool activo = m_recibir->isChecked();
    // The cast gives the braced list a single element type; with a QPushButton pointer among
    // QWidget pointers the list would not compile.
    for (QWidget *w :
         {m_ordinarias, m_dias, m_etiquetaDias, m_etiquetaRoles, static_cast<QWidget *>(m_roles)}) {
        w->setEnabled(activo);
    }
}

// Password recovery depends on mail, so its box is available only with a server and a port other
// than "0". With port "0" or an empty one the box is cleared as well as disabled, so that
// descargar does not send it as true. Going back to "25" enables it but does not tick it again,
// which also applies when the user empties the port just to retype it.
void GlobalNotificacionAdvertencia::reglaRecuperacion()
{
    const QString puerto = m_puerto->text().trimmed();
    const bool activo =
        !m_servidorCorreos->text().isEmpty() && !puerto.isEmpty() && puerto != QLatin1String("0");
    if (!activo) {
        m_recuperar->setChecked(false);
    }
    m_recuperar->setEnabled(activo);
}

void GlobalNotificacionAdvertencia::buscaCarpeta(QLineEdit *edit)
{
    edit->setText(buscaDirectorio(edit->text()));
}

// Prepares a test message from the form as it stands, so an account can be tried before it is
// saved. The values pass through m_email into the mail service, and the dialog then works on that
// service. Preparation and dialog have separate try blocks: if the first fails, the dialog is not
// opened.
void GlobalNotificacionAdvertencia::probarEnvio()
{
    if (m_servidorCorreos->text().trimmed().isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kNotifServidorVacio), 0);
        m_servidorCorreos->setFocus();
        return;
    }
    m_email.mailServer = m_servidorCorreos->text();
    m_email.puerto = m_puerto->text().trimmed().toInt();
    m_email.user = m_usuario->text();
    m_email.passWord = m_clave->text();
    // The first entry of the combo, index 0, or no selection, index -1, means no login; the later
    // entries log in.
    m_email.authMethod =
        m_autenticacion->currentIndex() > 0 ? AuthCardoEmail::authLogin : AuthCardoEmail::authSinLogin;
    try {
        if (!m_emailService) {
            // Created at the first press and kept, since the dialog holds a pointer to it and
            // emailService() exposes it. Until then emailService() returns null.
            m_emailService = std::make_unique<EmailService>();
        }
        EmailService &s = *m_emailService;
        s.newEmail();
        s.mailServer = m_email.mailServer;
        // An empty or zero port falls back to 25, the standard SMTP port, for the test only; the
        // form and the saved value keep 0.
        s.port = m_email.puerto == 0 ? 25 : m_email.puerto;
        s.user = m_email.user;
        s.password = m_email.passWord;
        s.authMethod = m_email.authMethod;
        // The connection's security, as the company's mail settings choose it.
        s.seguridad = SeguridadEmail(std::clamp(dmGlobal().getGlobalInteger(kGlobalSeguridadCorreo), 0, 3));
        s.subType = EmailType::emtHTML;
        s.subject = QString::fromUtf8(kNotifAsunto);
        s.timeOut = 30;
        s.messageText = {QString::fromUtf8(kNotifCuerpo)};
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
        return;
    }
    try {
        if (m_enviarEmailPrueba.isNull()) {
            m_enviarEmailPrueba = new EnviarEmailPrueba(this);
        }
        // Handed over at each press because the dialog is reused; the sender's address is the
        // account's user ID.
        m_enviarEmailPrueba->setEmailPrueba(m_emailService.get());
        m_enviarEmailPrueba->setRemitenteDireccion(m_email.user);
        ejecutaModal(*m_enviarEmailPrueba);
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
    }
}

// Copies the mail account held in the company settings onto the form. Nothing is stored until the
// page is saved. The connection is made first, so if it fails the current fields stay as they
// were.
void GlobalNotificacionAdvertencia::tomarDeCardoEmail()
{
    try {
        dmGlobal().conectar();
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kNotifErrorLeer), error, 0);
        return;
    }
    m_servidorCorreos->setText(dmGlobal().getGlobalString(152));
    m_puerto->setText(QString::number(dmGlobal().getGlobalInteger(303)));
    m_autenticacion->setValor(dmGlobal().getGlobalInteger(308));
    m_usuario->setText(dmGlobal().getGlobalString(153));
    m_clave->setText(claveCorreoLeida(dmGlobal().getGlobalString(302)));
}

// Writes the limit to the terminals at once, after a confirmation and independently of saving the
// page. The catalogue is refreshed only if the write did not throw. The button is disabled
// meanwhile and enabled again after the catch, so it comes back after a reported error too.
void GlobalNotificacionAdvertencia::actualizaLimiteTerminales()
{
    if (!dialogoConfirma(windowTitle(), QString::fromUtf8(kNotifConfirmaTerminales), 0, MsgDlgBtn::mbYes)) {
        return;
    }
    m_actualizaTerminales->setEnabled(false);
    try {
        m_servidor.grabaLimiteTemperaturaTerminales(m_temperatura->value());
        m_servidor.refrescaCatalogoTerminales();
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
    }
    m_actualizaTerminales->setEnabled(true);
}

// A missing mail server only brings a warning here: roles can be chosen before the account is
// filled in. Without an opener set, the button does nothing more.
void GlobalNotificacionAdvertencia::roles()
{
    if (m_servidorCorreos->text().trimmed().isEmpty()) {
        dialogoAdvertencia(windowTitle(), QString::fromUtf8(kNotifSinCuenta), 0, MsgDlgBtn::mbOK);
    }
    if (m_abreRoles) {
        m_abreRoles();
    }
}

} // namespace cardo
