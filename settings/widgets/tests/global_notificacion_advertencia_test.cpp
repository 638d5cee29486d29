/*
 * Checks the notifications and mail service page, whose values come from two places: numbered
 * company settings and a notification server, both held in memory here. Pressing OK writes the
 * company settings first, then checks the mail account, then sends the account and service values
 * as arrays whose positions matter. Other tests cover the enabling rules, the test mail sent to a
 * local SMTP listener, and the buttons that copy an account, open the roles or update the
 * terminals. Message boxes and modal dialogs are answered by scripts created before the click.
 */
#include "settings/widgets/global_notificacion_advertencia.h"

#include "foundation/cifrado.h"
#include "foundation/widgets/dialog_script.h"
#include "settings/email_service.h"
#include "settings/tests/smtp_listener.h"
#include "settings/widgets/servidor_notificaciones.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

// The session's notification values held in memory, with what the page sent.
class NotificacionesEnMemoria final : public ServidorNotificaciones
{
public:
    // Tests change these two structures before building the page, which loads its fields from
    // them.
    DatosNotificacionAdvertencia notificacion;
    DatosServicioReportesCorreos reportes;
    // Each write is appended rather than overwriting the last, so tests can check how often the
    // page wrote as well as what it sent.
    QList<OleVariant> cuentasEnviadas;
    QList<OleVariant> serviciosEnviados;
    QList<double> limites;
    int refrescos = 0;
    // Makes the account write fail; the other writes are not affected.
    bool fallaEscritura = false;

    DatosNotificacionAdvertencia getNotificacionAdvertencia() override { return notificacion; }
    void setNotificacionAdvertencia(const OleVariant &valores) override
    {
        // Throwing before the append means a failed write leaves no entry in cuentasEnviadas.
        if (fallaEscritura) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
        cuentasEnviadas.append(valores);
    }
    DatosServicioReportesCorreos getServicioReportesCorreos() override { return reportes; }
    void setServicioReportesCorreos(const OleVariant &valores) override { serviciosEnviados.append(valores); }
    void grabaLimiteTemperaturaTerminales(double temperatura) override { limites.append(temperatura); }
    void refrescaCatalogoTerminales() override { ++refrescos; }
};

// Starts with a complete account and service, so each test only has to spoil or replace the part
// it is about.
class GlobalNotificacionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        servidor.notificacion.valor0 = true;
        servidor.notificacion.servidorCorreos = QStringLiteral("smtp.demo.com.mx");
        servidor.notificacion.puertoSMTP = 587;
        // The server counts authentication modes from 1 while the combo counts from 0, so 2 shows
        // as index 1.
        servidor.notificacion.autentificacionCorreo = 2;
        servidor.notificacion.userID = QStringLiteral("avisos@demo.com.mx");
        // The server holds the password in encrypted form; the page decrypts it for its password
        // box.
        servidor.notificacion.emailPSWD = cifraClave(QStringLiteral("secreta"));
        // This value is not edited in the tests but has to return unchanged at position 7 of the
        // account array.
        servidor.notificacion.valor7 = 9;
        servidor.reportes.directorioReportes = QStringLiteral("/srv/reportes");
        servidor.reportes.directorioImagenes = QStringLiteral("/srv/imagenes");
        servidor.reportes.urlImagenes = QStringLiteral("https://demo.com.mx/img");
        servidor.reportes.expiracionImagenes = 30;
        servidor.reportes.recuperarpwsserviciocorreos = true;
        servidor.reportes.temperaturaMaximaTerminales = 37.5;
        global.sirve(314, QStringLiteral("S"));
        global.sirve(315, QStringLiteral("3"));
        global.conectar();
    }
    // The name is added to the failure message, so a missing or renamed widget can be told from
    // the log.
    template <class W> static W *hijo(QWidget &w, const char *nombre)
    {
        W *h = w.findChild<W *>(QLatin1String(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }

    GlobalesMemoriaPaginas global;
    DerechosAcceso derechos;
    NotificacionesEnMemoria servidor;
};

TEST_F(GlobalNotificacionTest, showsTheValuesAndSavesSettingsAccountAndService)
{
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    testing::capturaPestanasSiSePide(&pagina, hijo<QTabWidget>(pagina, "Paginas"),
                                     QStringLiteral("Notificaciones"));
    EXPECT_EQ(pagina.windowTitle(), QStringLiteral("Notificaciones y servicio de correos"));
    EXPECT_EQ(pagina.indexDerechos(), 748);
    EXPECT_EQ(pagina.helpContext(), 65117);
    EXPECT_EQ(hijo<QTabWidget>(pagina, "Paginas")->currentIndex(), 0);
    EXPECT_TRUE(hijo<QCheckBox>(pagina, "Global314")->isChecked());
    EXPECT_EQ(hijo<VelaNumero>(pagina, "Global315")->valorEntero(), 3);
    EXPECT_EQ(hijo<QLineEdit>(pagina, "ServidorCorreos")->text(), QStringLiteral("smtp.demo.com.mx"));
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Puerto")->text(), QStringLiteral("587"));
    EXPECT_EQ(hijo<VelaKeyCombo>(pagina, "Autenticacion")->currentIndex(), 1);
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Clave")->text(), QStringLiteral("secreta"));
    // The box holds the real password, so the echo mode is what keeps it off the screen.
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Clave")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(hijo<QLineEdit>(pagina, "DirectorioReportes")->text(), QStringLiteral("/srv/reportes"));
    EXPECT_EQ(hijo<VelaNumero>(pagina, "Vigencia")->valorEntero(), 30);
    EXPECT_TRUE(hijo<QCheckBox>(pagina, "Recuperar")->isChecked());
    EXPECT_EQ(hijo<VelaNumero>(pagina, "Temperatura")->value(), 37.5);

    // The edits touch all three groups: a company setting, the mail account and the report
    // service.
    hijo<VelaNumero>(pagina, "Global315")->setValue(5);
    hijo<QLineEdit>(pagina, "Usuario")->setText(QStringLiteral("nomina@demo.com.mx"));
    hijo<QLineEdit>(pagina, "Clave")->setText(QStringLiteral("nueva"));
    hijo<VelaKeyCombo>(pagina, "Autenticacion")->setCurrentIndex(0);
    hijo<VelaNumero>(pagina, "Temperatura")->setValue(38.25);
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    // The value 2 goes with a save that closed the page; a refused save gives 4 in the next test.
    EXPECT_EQ(pagina.lastAction(), 2);
    EXPECT_EQ(global.enviado(315), QStringLiteral("5"));
    ASSERT_EQ(servidor.cuentasEnviadas.size(), 1);
    // The account array is read by position: host at 1, port at 2, authentication at 3, user at 4
    // and encrypted password at 5. Changing the order in the page would put values in the wrong
    // fields without any type error.
    const OleVariant &c = servidor.cuentasEnviadas[0];
    EXPECT_EQ(c.at(0).toBool(), true);
    EXPECT_EQ(c.at(1).toString(), QStringLiteral("smtp.demo.com.mx"));
    // The port is edited as text but sent as a number.
    EXPECT_EQ(c.at(2).toDouble(), 587.0);
    // Combo index 0 goes back as 1, the reverse of the shift made on loading.
    EXPECT_EQ(c.at(3).toInt(), 1);
    EXPECT_EQ(c.at(4).toString(), QStringLiteral("nomina@demo.com.mx"));
    // The password is compared after decryption, so the test does not depend on the encrypted text
    // itself.
    EXPECT_EQ(descifraClave(c.at(5).toString()), QStringLiteral("nueva"));
    EXPECT_EQ(c.at(6).toBool(), false);
    EXPECT_EQ(c.at(7).toInt(), 9);
    ASSERT_EQ(servidor.serviciosEnviados.size(), 1);
    // The service array has its own order: reports directory at 0, image address at 2, expiry at
    // 3, recovery flag at 4 and temperature at 5.
    const OleVariant &s = servidor.serviciosEnviados[0];
    EXPECT_EQ(s.at(0).toString(), QStringLiteral("/srv/reportes"));
    EXPECT_EQ(s.at(2).toString(), QStringLiteral("https://demo.com.mx/img"));
    EXPECT_EQ(s.at(3).toInt(), 30);
    EXPECT_EQ(s.at(4).toBool(), true);
    // 38.25 has an exact binary form, so comparing for equality holds.
    EXPECT_EQ(s.at(5).toDouble(), 38.25);

    // Opened again, the page shows the saved company setting.
    GlobalNotificacionAdvertencia otra(global, derechosPaginasDePrueba(derechos), servidor);
    otra.show();
    EXPECT_EQ(hijo<VelaNumero>(otra, "Global315")->valorEntero(), 5);
}

TEST_F(GlobalNotificacionTest, notificationsWithoutAnAccountKeepThePageOpen)
{
    servidor.notificacion.servidorCorreos.clear();
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    // This edit exists to show the order of work: it is written even though the account check then
    // stops the save.
    hijo<VelaNumero>(pagina, "Global315")->setValue(7);
    // Blanks alone count as no server, so the text has to be trimmed before the check.
    hijo<QLineEdit>(pagina, "ServidorCorreos")->setText(QStringLiteral("   "));
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Notificaciones y servicio de correos"));
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("Es necesario configurar la cuenta de E-mail para enviar las "
                             "advertencias y notificaciones del sistema."));
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 4);
    // The refusal also brings the second tab to the front; the page had opened on the first.
    EXPECT_EQ(hijo<QTabWidget>(pagina, "Paginas")->currentIndex(), 1);
    EXPECT_TRUE(servidor.cuentasEnviadas.isEmpty());
    EXPECT_TRUE(servidor.serviciosEnviados.isEmpty());
    // The company settings were already written.
    EXPECT_EQ(global.servido(315), QStringLiteral("7"));
}

TEST_F(GlobalNotificacionTest, anAccountWriteErrorIsShownAndThePageCloses)
{
    // Unlike a missing account, a failed write does not hold the page open. The user sees the
    // fixed text followed by the server's own message on the next line, and the page closes with
    // the same lastAction as a successful save.
    servidor.fallaEscritura = true;
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("Error al escribir valores de notificaciones, "
                                                        "advertencias y reportes\r\nServidor no disponible"));
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 2);
}

TEST_F(GlobalNotificacionTest, theRulesFollowTheNotificationBoxAndTheAccount)
{
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    auto *recibir = hijo<QCheckBox>(pagina, "Global314");
    EXPECT_TRUE(hijo<QPushButton>(pagina, "Roles")->isEnabled());
    // The box starts ticked from setting 314, so the first click clears it and disables its
    // dependants; the second click brings them back.
    recibir->click();
    EXPECT_FALSE(recibir->isChecked());
    EXPECT_FALSE(hijo<QCheckBox>(pagina, "Global325")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(pagina, "Global315")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>(pagina, "Roles")->isEnabled());
    recibir->click();
    EXPECT_TRUE(hijo<QWidget>(pagina, "Global315")->isEnabled());

    auto *recuperar = hijo<QCheckBox>(pagina, "Recuperar");
    auto *puerto = hijo<QLineEdit>(pagina, "Puerto");
    auto *host = hijo<QLineEdit>(pagina, "ServidorCorreos");
    EXPECT_TRUE(recuperar->isEnabled());
    // Port 0 counts as no port. The recovery box is not only disabled but also cleared, so a
    // disabled tick cannot be saved.
    puerto->setText(QStringLiteral("0"));
    EXPECT_FALSE(recuperar->isEnabled());
    EXPECT_FALSE(recuperar->isChecked());
    puerto->setText(QStringLiteral("25"));
    EXPECT_TRUE(recuperar->isEnabled());
    // With a valid port still in place, an empty host is enough on its own to disable recovery.
    host->clear();
    EXPECT_FALSE(recuperar->isEnabled());
}

TEST_F(GlobalNotificacionTest, aLoadedRecoveryFlagIsDroppedWithoutAPort)
{
    // SetUp loads the recovery flag as true, so this shows that the rule also runs on loading, not
    // just when the user edits the port.
    servidor.notificacion.puertoSMTP = 0;
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    EXPECT_FALSE(hijo<QCheckBox>(pagina, "Recuperar")->isChecked());
    EXPECT_FALSE(hijo<QCheckBox>(pagina, "Recuperar")->isEnabled());
}

TEST_F(GlobalNotificacionTest, theTestMailReachesTheServerAndAZeroPortMeans25)
{
    // The listener picks the port, and the account is pointed at it so that the mail really
    // travels over SMTP.
    SmtpListener smtp;
    servidor.notificacion.servidorCorreos = QStringLiteral("127.0.0.1");
    servidor.notificacion.puertoSMTP = smtp.port();
    servidor.notificacion.autentificacionCorreo = 1;
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    {
        // One click leads to the address dialog and then to a message box, so both scripts must be
        // ready beforehand. The block ends them before the second attempt sets up its own.
        ModalScript modales;
        DialogScript cajas;
        cajas.answer(mrOk);
        modales.answer([](QDialog &d) {
            // The sender is filled in from the account's user.
            EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("eRemitenteDireccion"))->text(),
                      QStringLiteral("avisos@demo.com.mx"));
            d.findChild<QLineEdit *>(QStringLiteral("eDestinatario"))
                ->setText(QStringLiteral("ana@demo.com.mx"));
            d.findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        hijo<QPushButton>(pagina, "ProbarEnvio")->click();
        // No answer left over proves that the address dialog did open.
        EXPECT_EQ(modales.pendingAnswers(), 0);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("El correo fue enviado de forma exitosa."));
    }
    ASSERT_EQ(smtp.mensajes().size(), 1u);
    const QByteArray datos = smtp.mensajes()[0].datos;
    // Header lines are matched with their CRLF, so the text has to end exactly there.
    EXPECT_TRUE(datos.contains("Subject: Correo de prueba de Sistema CARDO\r\n"));
    EXPECT_TRUE(datos.contains("To: ana@demo.com.mx\r\n"));
    EXPECT_TRUE(datos.contains("tu configuraci&oacute;n es correcta!."));
    ASSERT_NE(pagina.emailService(), nullptr);
    EXPECT_EQ(pagina.emailService()->timeOut, 30);
    EXPECT_EQ(pagina.emailService()->subType, EmailType::emtHTML);
    // Nothing was saved by the test mail.
    EXPECT_TRUE(servidor.cuentasEnviadas.isEmpty());
    EXPECT_TRUE(global.enviados.isEmpty());

    // The page keeps the 0 the user typed, while the mail service receives 25. The dialog is
    // rejected this time, so the port is already set on the service without a mail being sent.
    hijo<QLineEdit>(pagina, "Puerto")->setText(QStringLiteral("0"));
    ModalScript modales;
    modales.answer([](QDialog &d) { d.reject(); });
    hijo<QPushButton>(pagina, "ProbarEnvio")->click();
    EXPECT_EQ(pagina.email().puerto, 0);
    EXPECT_EQ(pagina.emailService()->port, 25);
}

TEST_F(GlobalNotificacionTest, aBlankServerRefusesTheTestMailAndWarnsBeforeTheRoles)
{
    servidor.notificacion.servidorCorreos.clear();
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    int rolesAbiertos = 0;
    // Counts the request to open the roles instead of opening anything.
    pagina.setAbreRoles([&rolesAbiertos] { ++rolesAbiertos; });
    pagina.show();
    DialogScript script;
    // The answers are used in order: the first for the refused test mail, the second for the
    // warning before the roles.
    script.answer({mrOk, mrOk});
    hijo<QPushButton>(pagina, "ProbarEnvio")->click();
    hijo<QPushButton>(pagina, "Roles")->click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("Servidor de correos no puede quedar vacío."));
    EXPECT_EQ(script.shown()[1].tipo, MsgDlgType::mtWarning);
    // The refusal comes before a mail service is created, whereas the missing server only warns on
    // the way to the roles and still lets them open.
    EXPECT_EQ(pagina.emailService(), nullptr);
    EXPECT_EQ(rolesAbiertos, 1);
}

TEST_F(GlobalNotificacionTest, theAccountIsTakenFromTheReportMailSettings)
{
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    // These settings are served after the page is shown, so the button has to read them at the
    // moment of the click. They map to host, port, authentication, user and password in that
    // order, and authentication 1 again becomes index 0.
    global.sirve(152, QStringLiteral("correo.demo.com.mx"));
    global.sirve(303, QStringLiteral("2525"));
    global.sirve(308, QStringLiteral("1"));
    global.sirve(153, QStringLiteral("reportes@demo.com.mx"));
    global.sirve(302, QStringLiteral("clave302"));
    hijo<QPushButton>(pagina, "TomarDeCardoEmail")->click();
    EXPECT_EQ(hijo<QLineEdit>(pagina, "ServidorCorreos")->text(), QStringLiteral("correo.demo.com.mx"));
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Puerto")->text(), QStringLiteral("2525"));
    EXPECT_EQ(hijo<VelaKeyCombo>(pagina, "Autenticacion")->currentIndex(), 0);
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Usuario")->text(), QStringLiteral("reportes@demo.com.mx"));
    EXPECT_EQ(hijo<QLineEdit>(pagina, "Clave")->text(), QStringLiteral("clave302"));
}

TEST_F(GlobalNotificacionTest, theTerminalsGetTheLimitOnlyWhenConfirmed)
{
    GlobalNotificacionAdvertencia pagina(global, derechosPaginasDePrueba(derechos), servidor);
    pagina.show();
    DialogScript script;
    // The first click is answered No and the second Yes, so exactly one limit may be sent for the
    // two clicks.
    script.answer({mrNo, mrYes});
    hijo<QPushButton>(pagina, "ActualizarTerminales")->click();
    EXPECT_TRUE(servidor.limites.isEmpty());
    hijo<QPushButton>(pagina, "ActualizarTerminales")->click();
    ASSERT_EQ(servidor.limites.size(), 1);
    EXPECT_EQ(servidor.limites[0], 37.5);
    // The terminal catalogue is refreshed once, for the confirmed update only.
    EXPECT_EQ(servidor.refrescos, 1);
    // The button must be usable again once the update has finished.
    EXPECT_TRUE(hijo<QPushButton>(pagina, "ActualizarTerminales")->isEnabled());
    EXPECT_EQ(
        script.shown()[0].mensaje,
        QString::fromUtf8("Se actualizará el valor de las propiedades a todas las terminales que tengan el "
                          "accesorio de temperatura prendido.\r\n¿Desea continuar?"));
}

} // namespace cardo
