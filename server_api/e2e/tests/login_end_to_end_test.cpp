/*
 * Takes the login client through its exchanges with a running server: entry and logout, the
 * refusals, the lockout count, the security rules, rights, stored settings and the password
 * change. Tests put the server in a given state either through the client as ADMIN or by SQL on
 * the system database, then log in and look at the reply. The session cookie is shared by the
 * whole process, so a login made by one helper decides who the next client call speaks for. For
 * that reason helpers and tests log out or clear the cookies before changing user.
 */
#include "appserver/core/system_settings.h"
#include "foundation/cifrado.h"
#include "foundation/enumeraciones.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"

#include <functional>

namespace cardo {

class LoginEndToEndTest : public EndToEndTest
{
protected:
    // What a login gives back to a test; the authorization value is dropped.
    struct Entrada
    {
        LogReply reply = LogReply::lrNotFound;
        OleVariant datos;
        int intentos = 0;
    };

    // A login through the facade, the password scrambled as the session scrambles it.
    static Entrada entra(const QString &usuario, const QString &clave,
                         const QString &computadora = QStringLiteral("PC-E2E"), bool allowReentry = false)
    {
        // The output values are filled with something else beforehand. A call that left datos
        // alone would return 42, which is not a byte array, and an accepted login would then fail
        // its check.
        Entrada entrada;
        OleVariant autorizacion(QStringLiteral("se limpia antes de salir"));
        entrada.datos = OleVariant(42);
        entrada.reply = APIClienteLogin::getSingleton().usuarioLogin(usuario, cifraClave(clave), computadora,
                                                                     allowReentry, entrada.datos,
                                                                     autorizacion, entrada.intentos, true);
        return entrada;
    }

    // Without an argument it uses the password that the demo user starts with, which stops being
    // right once a test has changed it.
    static Entrada entraUsuario(const QString &clave = appserverTestUsuarioClave())
    {
        return entra(QStringLiteral("USUARIO"), clave);
    }

    // Goes straight to the system database, past the server's checks, to set states such as a past
    // date. The values are bound to the "?" marks in order.
    void sistemaSql(const char *statement, std::initializer_list<QVariant> values = {})
    {
        sqlExec(sistema(), QString::fromUtf8(statement), values);
    }

    int fallas()
    {
        return sqlScalar(sistema(), QStringLiteral("SELECT US_FALLAS FROM USUARIO WHERE US_CODIGO = 2"))
            .toInt();
    }

    // The security settings in the array order (expiry, length, attempts, inactivity, time-out,
    // letters, digits, remembered passwords, automatic-tasks user), through the facade as ADMIN.
    void reglas(std::initializer_list<int> valores)
    {
        // Needs ADMIN to be able to log in at this moment. An ASSERT that fails here leaves this
        // helper, not the test that called it.
        ASSERT_EQ(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()).reply, LogReply::lrOK);
        OleVariant arreglo = OleVariant::createArray(0, 8);
        int i = 0;
        // A short list is completed with zeros: {10} is sent as 10 followed by eight zeros, and {}
        // as nine zeros. The array has places 0 to 8, so more than nine values would run past its
        // end.
        for (const int valor : valores) {
            arreglo.setAt(i++, OleVariant(valor));
        }
        for (; i <= 8; ++i) {
            arreglo.setAt(i, OleVariant(0));
        }
        APIClienteLogin::getSingleton().setSeguridad(demoAdmin(), arreglo);
        APIClienteLogin::getSingleton().usuarioLogout(1);
    }
};

TEST_F(LoginEndToEndTest, acceptsAUserWhoseSessionCarriesTheLaterCallsUntilLogout)
{
    // Length 6, time-out 20, one letter and two digits. They come back in the user record as
    // LIMITEPASS, TIMEOUT, LETRASPASS and DIGITOPASS, which shows that the rules reach the client
    // with the login.
    reglas({0, 6, 0, 0, 20, 1, 2});
    const APIClienteLogin &login = APIClienteLogin::getSingleton();
    EXPECT_FALSE(haveSession());
    // Without a session the server refuses everything but the login.
    EXPECT_THROW(login.getCompanys(2, 0), Error);

    const Entrada entrada = entraUsuario();
    ASSERT_EQ(entrada.reply, LogReply::lrOK);
    EXPECT_TRUE(haveSession());

    // The user record, loaded as the session loads it.
    ClientDataSet usuario;
    endToEndLoad(usuario, entrada.datos);
    ASSERT_EQ(usuario.recordCount(), 1);
    EXPECT_EQ(usuario.field(QStringLiteral("US_CODIGO")).asInteger(), 2);
    EXPECT_EQ(usuario.field(QStringLiteral("US_CORTO")).asString(), QStringLiteral("USUARIO"));
    EXPECT_EQ(usuario.field(QStringLiteral("GR_CODIGO")).asInteger(), 2);
    EXPECT_EQ(usuario.field(QStringLiteral("GRUPODESCRIP")).asString(), QStringLiteral("Usuarios"));
    EXPECT_EQ(usuario.field(QStringLiteral("TIMEOUT")).asInteger(), 20);
    EXPECT_EQ(usuario.field(QStringLiteral("LIMITEPASS")).asInteger(), 6);
    EXPECT_EQ(usuario.field(QStringLiteral("LETRASPASS")).asInteger(), 1);
    EXPECT_EQ(usuario.field(QStringLiteral("DIGITOPASS")).asInteger(), 2);
    EXPECT_TRUE(usuario.field(QStringLiteral("US_FEC_IN")).isNull()); // the first entry

    // The cookie of the login opens the later calls, each on a module client of its own.
    ClientDataSet empresas;
    endToEndLoad(empresas, login.getCompanys(2, 0));
    ASSERT_EQ(empresas.recordCount(), 1);
    EXPECT_EQ(empresas.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_DATOS")).asString(), QString());
    const OleVariant seguridad = login.getSeguridad();
    ASSERT_TRUE(seguridad.isArray());
    // Place 4 is the time-out in the order that reglas writes, so the 20 makes the full round
    // trip.
    EXPECT_EQ(seguridad.at(4).toInt(), 20);
    const VelaParams version = login.checkVersionDatos(demoUsuario());
    const int ultima = version.indexOf(QStringLiteral("VersionUltima"));
    // A name that is not in the list gives a negative index, so this has to stop the test before
    // at() uses it.
    ASSERT_GE(ultima, 0);
    EXPECT_GT(version.at(ultima).value.toInt(), 0);

    // The logout ends the session on both ends.
    login.usuarioLogout(2);
    EXPECT_FALSE(haveSession());
    // Counts the sessions of every user, so the one that reglas opened for ADMIN must be gone as
    // well.
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM SESION")).toInt(), 0);
    try {
        login.getCompanys(2, 0);
        ADD_FAILURE() << "a call after the logout was answered";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("No hay una sesión activa")))
            << error.message().toStdString();
    }
}

TEST_F(LoginEndToEndTest, refusesWithEachNamedReply)
{
    // One way in which a login is not plainly accepted. The setup runs after the state is reset
    // and just before the login; claveBuena chooses between the right password and a wrong one.
    struct Case
    {
        const char *what;
        std::function<void()> setup;
        const char *usuario;
        bool claveBuena;
        LogReply reply;
    };
    // An unknown user gets the same reply as a wrong password, so the reply does not tell which of
    // the two was at fault.
    const Case cases[] = {
        {"wrong password", [] {}, "USUARIO", false, LogReply::lrAccessDenied},
        {"unknown user", [] {}, "NADIE", true, LogReply::lrAccessDenied},
        {"deactivated", [&] { sistemaSql("UPDATE USUARIO SET US_ACTIVO = 'N' WHERE US_CODIGO = 2"); },
         "USUARIO", true, LogReply::lrUserInactive},
        {"locked", [&] { sistemaSql("UPDATE USUARIO SET US_BLOQUEA = 'S' WHERE US_CODIGO = 2"); }, "USUARIO",
         true, LogReply::lrLockedOut},
        {"system locked",
         [&] {
             // ADMIN has to log out after locking, or the cookie of that session would still be in
             // the process when USUARIO tries to enter.
             ASSERT_EQ(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()).reply, LogReply::lrOK);
             APIClienteLogin::getSingleton().grabaBloqueoSistema(true);
             APIClienteLogin::getSingleton().usuarioLogout(1);
         },
         "USUARIO", true, LogReply::lrSystemBlock},
        {"already in on another computer",
         [&] {
             // Clearing the cookies forgets the session on this side, while the server still holds
             // it for OTRA-PC. The next login comes from PC-E2E with allowReentry false and is
             // turned away.
             ASSERT_EQ(
                 entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), QStringLiteral("OTRA-PC"))
                     .reply,
                 LogReply::lrOK);
             SessionCookies::processWide().clear(); // that session belongs to the other computer
         },
         "USUARIO", true, LogReply::lrLoggedIn},
        {"inactive for too long",
         [&] {
             // The fourth value is the inactivity limit in days. A last entry exactly 30 days ago
             // already counts as too long.
             reglas({0, 0, 0, 30});
             // 30 days are 2,592,000,000 ms, more than a 32-bit int can hold; the LL makes the
             // whole product 64-bit.
             sistemaSql("UPDATE USUARIO SET US_FEC_IN = ? WHERE US_CODIGO = 2",
                        {clock.now() - 30LL * 24 * 60 * 60 * 1000});
         },
         "USUARIO", true, LogReply::lrInactiveBlock},
        {"must change the password",
         [&] { sistemaSql("UPDATE USUARIO SET US_CAMBIA = 'S' WHERE US_CODIGO = 2"); }, "USUARIO", true,
         LogReply::lrChangePassword},
        {"expired password",
         [&] {
             // The first value is the expiry in days, and a password set exactly 10 days ago has
             // already expired.
             reglas({10});
             sistemaSql("UPDATE USUARIO SET US_FEC_CLAVE = ? WHERE US_CODIGO = 2",
                        {clock.now() - 10LL * 24 * 60 * 60 * 1000});
         },
         "USUARIO", true, LogReply::lrExpiredPassword},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one server and database, so what the one before left has to be undone.
        // There is no WHERE: ADMIN is reset too, and reglas needs ADMIN to get in.
        sistemaSql("UPDATE USUARIO SET US_ACTIVO = 'S', US_BLOQUEA = 'N', US_CAMBIA = 'N', US_FALLAS = 0, "
                   "US_FEC_IN = NULL, US_FEC_CLAVE = NULL");
        // An accepted case leaves its session open on the server; left there, it could turn the
        // next login into lrLoggedIn.
        sistemaSql("DELETE FROM SESION");
        SystemSettings(server->storage()).setSistemaBloqueado(false);
        SessionCookies::processWide().clear();
        // Comes after the reset, because it logs in as ADMIN, and before the setup, because some
        // cases write rules of their own that this would wipe out.
        reglas({});
        c.setup();

        const Entrada entrada = entra(QString::fromLatin1(c.usuario),
                                      c.claveBuena ? appserverTestUsuarioClave() : QStringLiteral("mala"));
        EXPECT_EQ(entrada.reply, c.reply);
        // Only an accepted login opens a session and brings the user record.
        const bool aceptado = c.reply == LogReply::lrOK || c.reply == LogReply::lrChangePassword ||
                              c.reply == LogReply::lrExpiredPassword;
        // A password that must be changed or has expired still lets the user in: the session is
        // needed to make the change. The other replies in the table must leave no cookie and no
        // user record.
        EXPECT_EQ(haveSession(), aceptado);
        EXPECT_EQ(entrada.datos.isByteArray(), aceptado);
        if (!aceptado) {
            // With no session, even reading the security settings is refused.
            EXPECT_THROW(APIClienteLogin::getSingleton().getSeguridad(), Error);
        }
    }
}

TEST_F(LoginEndToEndTest, countsWrongPasswordsTowardsTheLockout)
{
    // Three attempts are allowed and the time-out is 15; the other rules are off.
    reglas({0, 0, 3, 0, 15});
    const Entrada primera = entraUsuario(QStringLiteral("mala"));
    EXPECT_EQ(primera.reply, LogReply::lrAccessDenied);
    // The attempts that the rules allow come back in Intentos.
    EXPECT_EQ(primera.intentos, 3);
    EXPECT_EQ(fallas(), 1);
    EXPECT_EQ(entraUsuario(QStringLiteral("mala")).reply, LogReply::lrAccessDenied);
    // Two failures of three: one short of the limit, so the account must still be open when the
    // client asks for the lock below.
    EXPECT_EQ(fallas(), 2);
    // A lock that the client asks for before the server has counted the limit does nothing.
    APIClienteLogin::getSingleton().usuarioBloquea(QStringLiteral("USUARIO"), QStringLiteral("PC-E2E"), 9);
    // The right password clears the count.
    ASSERT_EQ(entraUsuario().reply, LogReply::lrOK);
    // The login just before proves two things: the requested lock had no effect, and a good entry
    // sets the count from 2 back to 0.
    EXPECT_EQ(fallas(), 0);
    APIClienteLogin::getSingleton().usuarioLogout(2);

    // Counting starts again from 0. The third failure still answers lrAccessDenied although it is
    // the one that sets US_BLOQUEA; lrLockedOut appears from the next attempt on.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entraUsuario(QStringLiteral("mala")).reply, LogReply::lrAccessDenied);
    }
    EXPECT_EQ(fallas(), 3);
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT US_BLOQUEA FROM USUARIO WHERE US_CODIGO = 2")).toString(),
        QStringLiteral("S"));
    // Locked now: the right password only says so and opens no session.
    EXPECT_EQ(entraUsuario().reply, LogReply::lrLockedOut);
    EXPECT_FALSE(haveSession());
}

TEST_F(LoginEndToEndTest, carriesRightsPasswordsSettingsAndTheUpdateCheck)
{
    const APIClienteLogin &login = APIClienteLogin::getSingleton();
    // This server knows no Windows identity: the client goes on to its own login.
    int tipo = 2;
    // Both start with a value, and tipo with 2, so the empty datos and the 0 checked below must
    // come from the call.
    OleVariant datos(1);
    OleVariant autorizacion(1);
    EXPECT_EQ(login.loginAD(QStringLiteral("PC-E2E"), false, tipo, datos, autorizacion,
                            QStringLiteral("DOM\\USUARIO")),
              LogReply::lrNotFound);
    EXPECT_EQ(tipo, 0);
    EXPECT_TRUE(datos.isEmpty());
    EXPECT_FALSE(haveSession());

    // Before anyone logs in the login dialog reads the mail service: only the flag and numbers.
    const OleVariant correoAnonimo = login.getServicioReportesCorreos();
    ASSERT_TRUE(correoAnonimo.isArray());
    EXPECT_EQ(correoAnonimo.lowBound(), 0);
    // The array keeps its six places without a session; what changes is what some of them hold, as
    // the check after the logout shows.
    EXPECT_EQ(correoAnonimo.highBound(), 5);

    // No build has to be replaced.
    VelaParams version;
    // The client describes itself by named values; the answer is a list of the same kind, searched
    // by name.
    version.addString(QStringLiteral("WebServer"), baseUrl);
    version.addString(QStringLiteral("ApplicationName"), QStringLiteral("cardo"));
    version.addString(QStringLiteral("Build"), QStringLiteral("1.0.0.1"));
    version.addString(QStringLiteral("Arquitectura"), QStringLiteral("64"));
    const VelaParams actualizacion = login.getDatosActualizacionCliente(version);
    const int actualizar = actualizacion.indexOf(QStringLiteral("Actualizar"));
    ASSERT_GE(actualizar, 0);
    EXPECT_FALSE(actualizacion.at(actualizar).value.toBool());

    ASSERT_EQ(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()).reply, LogReply::lrOK);
    // Opening the company checks its database; the settings that carry no company record are
    // then judged by the rights in the session's company.
    login.checkVersionDatos(demoAdmin());
    // The administrators' rights: every bit of every right, as 16-bit integers.
    const OleVariant accesos = login.getAccesos(1, QStringLiteral("DEMO"));
    ASSERT_TRUE(accesos.isArray());
    // This array starts at 1, unlike the settings arrays, which start at 0.
    EXPECT_EQ(accesos.lowBound(), 1);
    EXPECT_GT(accesos.highBound(), 100);
    EXPECT_EQ(accesos.at(1).varType(), varSmallint);
    // 0x7FFF is 32767, the largest signed 16-bit integer: fifteen bits set and the sign bit clear.
    EXPECT_EQ(accesos.at(1).toInt(), 0x7FFF);

    // The settings arrays, written and read back.
    OleVariant notificacion = login.getNotificacionAdvertencia();
    ASSERT_TRUE(notificacion.isArray());
    ASSERT_EQ(notificacion.highBound(), 7);
    // Changes are made on the array that the server sent, so the places not touched go back with
    // the values they had.
    notificacion.setAt(1, OleVariant(QStringLiteral("smtp.ejemplo.mx")));
    notificacion.setAt(2, OleVariant(587));
    // The password travels scrambled in both directions, so it is compared after descifraClave and
    // not as the text that was sent.
    notificacion.setAt(5, OleVariant(cifraClave(QString::fromUtf8("contraseña"))));
    login.setNotificacionAdvertencia(demoAdmin(), notificacion);
    const OleVariant notificacionLeida = login.getNotificacionAdvertencia();
    EXPECT_EQ(notificacionLeida.at(1).toString(), QStringLiteral("smtp.ejemplo.mx"));
    EXPECT_EQ(notificacionLeida.at(2).toInt(), 587);
    EXPECT_EQ(descifraClave(notificacionLeida.at(5).toString()), QString::fromUtf8("contraseña"));

    OleVariant correo = login.getServicioReportesCorreos();
    correo.setAt(0, OleVariant(QStringLiteral("/srv/reportes")));
    correo.setAt(4, OleVariant(true));
    // 37.5 has an exact binary form, so it can come back without rounding.
    correo.setAt(5, OleVariant(37.5));
    login.setServicioReportesCorreos(demoAdmin(), correo);
    const OleVariant correoLeido = login.getServicioReportesCorreos();
    EXPECT_EQ(correoLeido.at(0).toString(), QStringLiteral("/srv/reportes"));
    EXPECT_TRUE(correoLeido.at(4).toBool());
    EXPECT_DOUBLE_EQ(correoLeido.at(5).toDouble(), 37.5);
    login.usuarioLogout(1);
    // Without a session the folders stay on the server.
    const OleVariant correoSinSesion = login.getServicioReportesCorreos();
    // Place 0 held the folder while ADMIN was logged in and is now blank, whereas the flag in
    // place 4 still shows the stored value.
    EXPECT_EQ(correoSinSesion.at(0).toString(), QString());
    EXPECT_TRUE(correoSinSesion.at(4).toBool());

    // The password change of the session's user; the old password no longer opens.
    ASSERT_EQ(entraUsuario().reply, LogReply::lrOK);
    // A wrong old password must throw and change nothing: the next call passes the original
    // password as the old one and has to succeed.
    EXPECT_THROW(login.usuarioCambiaPswd(2, cifraClave(QStringLiteral("mala")),
                                         cifraClave(QStringLiteral("Nueva-123"))),
                 Error);
    login.usuarioCambiaPswd(2, cifraClave(appserverTestUsuarioClave()),
                            cifraClave(QStringLiteral("Nueva-123")));
    // The session opened with the old password is closed first, so the two logins that follow are
    // judged by their password alone. The first uses the default argument, which is still the old
    // one.
    login.usuarioLogout(2);
    EXPECT_EQ(entraUsuario().reply, LogReply::lrAccessDenied);
    EXPECT_EQ(entraUsuario(QStringLiteral("Nueva-123")).reply, LogReply::lrOK);
}

} // namespace cardo
