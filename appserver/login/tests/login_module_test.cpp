/*
 * Drives the login module through HTTP against a server that runs inside the test, then reads the
 * system database to see what was really stored. The fixture's helpers build the requests and
 * unpack the replies, and its clock, moved by hand, stands in for idle sessions, old passwords and
 * waits. A login refused by a rule comes back as a normal reply with a code, while a throttled
 * login or a call without a session comes back as an error, so the two are read in different ways.
 * The throttle is also exercised alone, with small limits and a plain counter as its clock. The
 * last tests join both parts and show that wrong guesses hold up their sender and not the owner of
 * the name.
 */
#include "appserver/login/login_module.h"
#include "appserver/login/login_throttle.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/system_settings.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <functional>

namespace cardo {

class LoginModuleTest : public AppserverModuleTest
{
protected:
    // Writes straight to the system database, past the module's own checks, so that a test can put
    // a user in a state that no call of the module would give at once, such as an entry 30 days
    // old.
    void sistemaSql(const char *statement, std::initializer_list<QVariant> values = {})
    {
        sqlExec(server->storage().sistema(), QString::fromUtf8(statement), values);
    }
    // Reads one value back from the database, so that a check rests on what was stored and not on
    // what the reply claims.
    QVariant sistemaValor(const char *statement, std::initializer_list<QVariant> values = {})
    {
        return sqlScalar(server->storage().sistema(), QString::fromUtf8(statement), values);
    }

    // The security rules, in the array order: expiry, length, attempts, inactivity, time-out,
    // letters, digits, remembered passwords, automatic-tasks user.
    void reglas(std::initializer_list<int> valores)
    {
        // The bounds are inclusive, hence the minus one. The caller must give at most kSeguridad
        // values, since a longer list would write past the upper bound.
        OleVariant arreglo = OleVariant::createArray(0, SystemSettings::kSeguridad - 1);
        int i = 0;
        for (int valor : valores) {
            arreglo.setAt(i++, OleVariant(valor));
        }
        // Rules that are not given are stored as 0, so reglas({10}) sets the expiry to 10 and the
        // rest to 0, and reglas({}) wipes what an earlier case left.
        for (; i < SystemSettings::kSeguridad; ++i) {
            arreglo.setAt(i, OleVariant(0));
        }
        // Stores the rules without a session or a right, unlike setSeguridad below, which sends
        // them through the server and its checks.
        SystemSettings(server->storage()).setSeguridad(arreglo);
    }

    // Gives the code inside the result object. A wrong password or a locked user is still a reply
    // without error, so the expectation holds for refusals too; a login held back by the throttle
    // is an error and must be read through message() instead.
    static int loginReply(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return readReplyInteger(reply.result().value(QStringLiteral("Result")), QLatin1String("Result"));
    }

    // The user record of an accepted login.
    static AppserverTestPacket datos(const AppserverTestReply &reply)
    {
        const OleVariant value = jsonToOleVariant(reply.result().value(QStringLiteral("Datos")));
        // Holds for accepted logins alone: a refused one carries no byte array here, so this
        // helper must not be used to look at a refusal.
        EXPECT_TRUE(value.isByteArray());
        return appserverTestReadPacket(value.toByteArray());
    }

    // Both passwords travel through cifraClave, as the operation expects them. The user number is
    // sent as given, so that a test can name a user other than the session's.
    static AppserverTestReply cambiaClave(AppserverModuleClient &client, int usuario, const QString &actual,
                                          const QString &nueva)
    {
        RestRequest request;
        request.addInteger(QLatin1String("Usuario"), usuario);
        request.addText(QLatin1String("ClaveActual"), cifraClave(actual));
        request.addText(QLatin1String("ClaveNueva"), cifraClave(nueva));
        return client.post(ServerModule::Login, "UsuarioCambiaPswd", request);
    }

    // The first record says for which company, user and group the call is made, and the server
    // compares it with the session of the cookie. It is a parameter so that tests can send one
    // that does not match.
    static AppserverTestReply setSeguridad(AppserverModuleClient &client, const OleVariant &empresa,
                                           const OleVariant &valores)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Valores")), valores, true);
        return client.post(ServerModule::Login, "SetSeguridad", request);
    }

    static OleVariant seguridad(AppserverModuleClient &client)
    {
        RestRequest request;
        const AppserverTestReply reply = client.post(ServerModule::Login, "GetSeguridad", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToOleVariant(reply.result());
    }

    // Follows the order given at reglas: arregloSeguridad(3) is 0, 0, 3, 0, 15, 0, 0, 0, 0, that
    // is three attempts and a time-out of 15, with the other rules at 0.
    static OleVariant arregloSeguridad(int intentos)
    {
        return varArrayOf({OleVariant(0), OleVariant(0), OleVariant(intentos), OleVariant(0), OleVariant(15),
                           OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(0)});
    }
};

TEST_F(LoginModuleTest, acceptsAUserAndOpensTheSessionCookie)
{
    // Length 6, time-out 20, one letter and two digits. The four values differ, so a reply that
    // swapped two of the columns checked below would not pass.
    reglas({0, 6, 0, 0, 20, 1, 2});
    sistemaSql("UPDATE USUARIO SET US_ARBOL = 'S', US_FORMA = 166 WHERE US_CODIGO = 2");
    auto c = client();
    // The name goes in lower case while the record below returns "USUARIO", which shows that the
    // name is matched without regard to case.
    const AppserverTestReply reply =
        appserverTestLogin(*c, QStringLiteral("usuario"), appserverTestUsuarioClave());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(loginReply(reply), LoginModule::lrOK);
    // The reply members in the order the client reads them; Autorizacion is an empty variant.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(R"(^\{"Result":\{"Datos":\{"Content":"[A-Za-z0-9+\\/=]+",)"
                                   R"("tipo":"VarStream"\},"Autorizacion":\{"Content":\[\],)"
                                   R"("tipo":"varEmpty"\},"Intentos":0,"Result":4\},"Error":false\}$)"))
                    .match(QString::fromLatin1(reply.body))
                    .hasMatch())
        << reply.body.constData();
    EXPECT_NE(reply.setCookie.find("CARDOSESION="), std::string::npos);
    // HttpOnly keeps the session cookie out of reach of scripts in the page.
    EXPECT_NE(reply.setCookie.find("HttpOnly"), std::string::npos);

    const AppserverTestPacket usuario = datos(reply);
    // The list is exact, names and order alike, so any column added to the record that leaves the
    // server, a password column for instance, fails here.
    EXPECT_EQ(usuario.names, QStringList({"US_CODIGO", "US_CORTO", "US_NOMBRE", "GR_CODIGO", "US_NIVEL",
                                          "US_ARBOL", "US_FORMA", "LOGIN_AD", "GRUPODESCRIP", "US_FEC_IN",
                                          "TIMEOUT", "LIMITEPASS", "LETRASPASS", "DIGITOPASS"}));
    // Stops the test on an empty packet, because the lines below read row 0.
    ASSERT_EQ(usuario.rows.size(), 1);
    EXPECT_EQ(usuario.value(0, "US_CODIGO").toInt(), 2);
    EXPECT_EQ(usuario.value(0, "US_CORTO").toString(), QStringLiteral("USUARIO"));
    EXPECT_EQ(usuario.value(0, "GR_CODIGO").toInt(), 2);
    EXPECT_EQ(usuario.value(0, "GRUPODESCRIP").toString(), QStringLiteral("Usuarios"));
    // The user's navigation as stored: the standard groups included, and the default node.
    EXPECT_EQ(usuario.value(0, "US_ARBOL").toString(), QStringLiteral("S"));
    EXPECT_EQ(usuario.value(0, "US_FORMA").toInt(), 166);
    EXPECT_FALSE(usuario.value(0, "US_FEC_IN").isValid()); // the first entry
    EXPECT_EQ(usuario.value(0, "TIMEOUT").toInt(), 20);
    EXPECT_EQ(usuario.value(0, "LIMITEPASS").toInt(), 6);
    EXPECT_EQ(usuario.value(0, "LETRASPASS").toInt(), 1);
    EXPECT_EQ(usuario.value(0, "DIGITOPASS").toInt(), 2);

    // The cookie opens the calls that need a session: the user's companies, without any
    // database location or credential.
    RestRequest companias;
    companias.addInteger(QLatin1String("Usuario"), 2).addInteger(QLatin1String("Tipo"), 0);
    const AppserverTestReply lista = c->post(ServerModule::Login, "getcompanys", companias);
    ASSERT_FALSE(lista.error()) << lista.body.constData();
    const AppserverTestPacket empresas =
        appserverTestReadPacket(jsonToOleVariant(lista.result()).toByteArray());
    ASSERT_EQ(empresas.rows.size(), 1);
    EXPECT_EQ(empresas.value(0, "CM_CODIGO").toString(), QStringLiteral("DEMO"));
    EXPECT_EQ(empresas.value(0, "CM_DATOS").toString(), QString());
    EXPECT_EQ(empresas.value(0, "CM_PASSWRD").toString(), QString());

    // The next login from another computer, allowed in again, sees when the first one was.
    const qint64 primera = clock.now();
    // Sets the two entries 90 seconds apart, so that the time read below can come only from the
    // first login and not from the one that is asking.
    clock.advance(90'000);
    auto otro = client();
    // The fourth argument asks for a session and the fifth lets the user in although another
    // computer still holds one; with the fifth false this login would get lrLoggedIn.
    const AppserverTestReply segunda = appserverTestLogin(
        *otro, QStringLiteral("USUARIO"), appserverTestUsuarioClave(), true, true, QStringLiteral("OTRA-PC"));
    ASSERT_EQ(loginReply(segunda), LoginModule::lrOK);
    const double dias = datos(segunda).value(0, "US_FEC_IN").toDouble();
    // US_FEC_IN travels as a count of days in a double, and turning it back into milliseconds may
    // round, hence the tolerance of 1 ms.
    EXPECT_NEAR(double(DateTime(dias).toQDateTime().toMSecsSinceEpoch()), double(primera), 1.0);
}

// Runs a table of cases: the common state is restored, the case's setup breaks one thing, and a
// new client logs in. Each case must therefore set up all that it needs and may count on nothing
// from the one before.
TEST_F(LoginModuleTest, refusesWithTheNamedReplies)
{
    // The setup runs after the reset and before the login. With claveBuena false the password
    // "mala" is sent; otherwise it is the right one of ADMIN, or that of USUARIO for any other
    // name, so "NADIE" is refused for its name and not for a password of its own.
    struct Case
    {
        const char *what;
        std::function<void()> setup;
        const char *usuario;
        bool claveBuena;
        int reply;
    };
    // Must stay declared ahead of the table, since the setups capture it by reference and run
    // later, inside the loop.
    const QString otraPc = QStringLiteral("OTRA-PC");
    const Case cases[] = {
        {"wrong password", [] {}, "USUARIO", false, LoginModule::lrAccessDenied},
        {"unknown user", [] {}, "NADIE", true, LoginModule::lrAccessDenied},
        {"deactivated", [&] { sistemaSql("UPDATE USUARIO SET US_ACTIVO = 'N' WHERE US_CODIGO = 2"); },
         "USUARIO", true, LoginModule::lrUserInactive},
        {"locked", [&] { sistemaSql("UPDATE USUARIO SET US_BLOQUEA = 'S' WHERE US_CODIGO = 2"); }, "USUARIO",
         true, LoginModule::lrLockedOut},
        {"system locked", [&] { SystemSettings(server->storage()).setSistemaBloqueado(true); }, "USUARIO",
         true, LoginModule::lrSystemBlock},
        {"system locked, administrator", [&] { SystemSettings(server->storage()).setSistemaBloqueado(true); },
         "ADMIN", true, LoginModule::lrOK},
        {"already in on another computer",
         [&] {
             // The client ends with the setup, but its session stays in the SESION table, and that
             // is what the login of the case meets. A failed ASSERT in here leaves only the
             // lambda, so the case would still go on.
             auto otro = client();
             ASSERT_EQ(loginReply(appserverTestLogin(*otro, QStringLiteral("USUARIO"),
                                                     appserverTestUsuarioClave(), true, false, otraPc)),
                       LoginModule::lrOK);
         },
         "USUARIO", true, LoginModule::lrLoggedIn},
        {"back from the same computer",
         [&] {
             // Same steps as the case above but with the default computer name, which the login of
             // the case uses too; a session left on the same computer does not stop the user.
             auto antes = client();
             ASSERT_EQ(loginReply(appserverTestLogin(*antes, QStringLiteral("USUARIO"),
                                                     appserverTestUsuarioClave())),
                       LoginModule::lrOK);
         },
         "USUARIO", true, LoginModule::lrOK},
        {"inactive for too long",
         [&] {
             // The fourth rule is the inactivity limit. The last entry is put exactly 30 days
             // back, so the case also pins the edge: at 30 days the user is already blocked.
             reglas({0, 0, 0, 30});
             // The LL suffix in the value matters: 30 days are 2,592,000,000 milliseconds, more
             // than a 32-bit int holds.
             sistemaSql("UPDATE USUARIO SET US_FEC_IN = ? WHERE US_CODIGO = 2",
                        {clock.now() - 30LL * 24 * 60 * 60 * 1000});
         },
         "USUARIO", true, LoginModule::lrInactiveBlock},
        {"must change the password",
         [&] { sistemaSql("UPDATE USUARIO SET US_CAMBIA = 'S' WHERE US_CODIGO = 2"); }, "USUARIO", true,
         LoginModule::lrChangePassword},
        {"expired password",
         [&] {
             // The first rule is the expiry. A password exactly 10 days old counts as expired, not
             // just one that is older.
             reglas({10});
             sistemaSql("UPDATE USUARIO SET US_FEC_CLAVE = ? WHERE US_CODIGO = 2",
                        {clock.now() - 10LL * 24 * 60 * 60 * 1000});
         },
         "USUARIO", true, LoginModule::lrExpiredPassword},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a WHERE clause on purpose, because the cases log in both as USUARIO and as
        // ADMIN.
        sistemaSql("UPDATE USUARIO SET US_ACTIVO = 'S', US_BLOQUEA = 'N', US_CAMBIA = 'N', US_FALLAS = 0, "
                   "US_FEC_IN = NULL, US_FEC_CLAVE = NULL");
        // A session left from "already in on another computer" would otherwise turn the next
        // logins of USUARIO into lrLoggedIn.
        sistemaSql("DELETE FROM SESION");
        SystemSettings(server->storage()).setSistemaBloqueado(false);
        reglas({});
        c.setup();

        // A new client starts without a cookie, so the cookie looked at below can only come from
        // this login.
        auto cliente = client();
        const QString clave = QString::fromLatin1(c.usuario) == QLatin1String("ADMIN")
                                  ? appserverTestAdminClave()
                                  : appserverTestUsuarioClave();
        const AppserverTestReply reply = appserverTestLogin(*cliente, QString::fromLatin1(c.usuario),
                                                            c.claveBuena ? clave : QStringLiteral("mala"));
        EXPECT_EQ(loginReply(reply), c.reply);
        // A password that is due for change still opens a session, because UsuarioCambiaPswd works
        // for the user of a session and could not be called otherwise.
        const bool aceptado = c.reply == LoginModule::lrOK || c.reply == LoginModule::lrChangePassword ||
                              c.reply == LoginModule::lrExpiredPassword;
        // Only an accepted login gets a session and the user record.
        EXPECT_EQ(!cliente->cookie().empty(), aceptado);
        EXPECT_EQ(jsonToOleVariant(reply.result().value(QStringLiteral("Datos"))).isByteArray(), aceptado);
    }
}

TEST_F(LoginModuleTest, countsWrongPasswordsTowardsTheLock)
{
    // The this-> is needed: inside its own initializer the name admin already means the new
    // variable and hides the fixture's method.
    auto admin = this->admin();
    const AppserverTestReply set = setSeguridad(*admin, demoAdmin(), arregloSeguridad(3));
    ASSERT_FALSE(set.error()) << set.body.constData();
    EXPECT_EQ(set.body, QByteArray(R"({"Result":{},"Error":false})"));

    auto c = client();
    // All the attempts share one client, so the cookie of the good login in the middle is still
    // there when the user gets locked.
    const auto intento = [&](const QString &clave) {
        const AppserverTestReply reply = appserverTestLogin(*c, QStringLiteral("USUARIO"), clave);
        // "Intentos" carries the attempts that the rules allow.
        EXPECT_EQ(reply.result().value(QStringLiteral("Intentos")).toInt(), 3);
        return loginReply(reply);
    };
    const auto fallas = [&] {
        return sistemaValor("SELECT US_FALLAS FROM USUARIO WHERE US_CODIGO = 2").toInt();
    };
    EXPECT_EQ(intento(QStringLiteral("mala")), LoginModule::lrAccessDenied);
    EXPECT_EQ(intento(QStringLiteral("mala")), LoginModule::lrAccessDenied);
    // Two failures against a limit of three: the next one would lock, which makes this the last
    // moment to see that the client's request below is not enough by itself.
    EXPECT_EQ(fallas(), 2);
    // The client asks to lock before the server has counted the limit: nothing happens.
    RestRequest bloquea;
    bloquea.addText(QLatin1String("NombreCorto"), u"USUARIO");
    bloquea.addText(QLatin1String("ComputerName"), u"PC-PRUEBA");
    bloquea.addInteger(QLatin1String("Intentos"), 9);
    // The call is answered without error though it locks nobody. The server goes by its own count
    // of 2 and not by the 9 that the client sends, as the accepted login below confirms.
    EXPECT_FALSE(c->post(ServerModule::Login, "UsuarioBloquea", bloquea).error());
    // A good password clears the count.
    EXPECT_EQ(intento(appserverTestUsuarioClave()), LoginModule::lrOK);
    EXPECT_EQ(fallas(), 0);

    // The good login put the count back to 0, so it takes three new failures to lock. The third
    // one still answers lrAccessDenied; the lock shows in the database and to whoever sends the
    // right password.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(intento(QStringLiteral("mala")), LoginModule::lrAccessDenied);
    }
    EXPECT_EQ(sistemaValor("SELECT US_BLOQUEA FROM USUARIO WHERE US_CODIGO = 2").toString(),
              QStringLiteral("S"));
    // Locked now: the right password only tells so, and the session of before has ended.
    EXPECT_EQ(intento(appserverTestUsuarioClave()), LoginModule::lrLockedOut);
    RestRequest seguridadRequest;
    EXPECT_TRUE(c->post(ServerModule::Login, "GetSeguridad", seguridadRequest).error());
    // Wrong passwords of a locked user count no further.
    EXPECT_EQ(intento(QStringLiteral("mala")), LoginModule::lrAccessDenied);
    // Still the 3 that caused the lock, although a fourth wrong password has just been refused.
    EXPECT_EQ(fallas(), 3);
}

TEST_F(LoginModuleTest, refusesCallsWithoutALiveSessionAndChangesNothing)
{
    auto admin = this->admin();
    const std::string live = admin->cookie();
    std::string forged = live;
    // Changes the last character to one that surely differs: '0' becomes '1' and anything else
    // becomes '0'. The result has the length and form of a live cookie but belongs to no session.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // Kept to be compared at the end, when every refused call has been made.
    const OleVariant antes = seguridad(*admin);

    // Sends three calls that would change something: the rules, the system lock and the
    // administrator's password. The message is compared for the first; for the others the error is
    // enough, and the checks at the end of the test cover what they would have changed.
    const auto intentaTodo = [&](AppserverModuleClient &c, const char *fragment) {
        const AppserverTestReply set = setSeguridad(c, demoAdmin(), arregloSeguridad(1));
        EXPECT_TRUE(set.error());
        EXPECT_TRUE(set.message().contains(QString::fromUtf8(fragment))) << set.message().toStdString();
        RestRequest bloqueo;
        bloqueo.addBoolean(QLatin1String("lValorBloqueo"), true);
        EXPECT_TRUE(c.post(ServerModule::Login, "GrabaBloqueoSistema", bloqueo).error());
        // The current password given is the right one, so it cannot be the reason for the refusal.
        // Had the change gone through, the administrator's login near the end would fail.
        EXPECT_TRUE(cambiaClave(c, 1, appserverTestAdminClave(), QStringLiteral("Otra-123")).error());
    };
    // No cookie, a well-formed one that was never issued, the altered live one, and a text with
    // quotes that must be handled as a value and not as part of a statement. All four get the same
    // message.
    for (const std::string &cookie : {std::string(), "CARDOSESION=" + std::string(64, 'a'), forged,
                                      std::string("CARDOSESION=1' OR '1'='1")}) {
        SCOPED_TRACE(cookie);
        auto c = client();
        c->setCookie(cookie);
        intentaTodo(*c, "No hay una sesión activa");
    }

    // A record whose user or group is not the session's is refused, whatever the session holds.
    auto usuario = this->usuario();
    // The session is that of user 2 in group 2, and each record has one of the two numbers wrong,
    // so neither can go unchecked.
    for (const OleVariant &registro : {appserverTestEmpresa(QStringLiteral("DEMO"), 1, 2),
                                       appserverTestEmpresa(QStringLiteral("DEMO"), 2, 1)}) {
        const AppserverTestReply reply = setSeguridad(*usuario, registro, arregloSeguridad(1));
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QStringLiteral("no corresponde al usuario de la sesión")))
            << reply.message().toStdString();
    }
    // A company outside the registry, and a right that the group lacks.
    const AppserverTestReply fuera =
        setSeguridad(*admin, appserverTestEmpresa(QStringLiteral("../../X"), 1, 1), arregloSeguridad(1));
    EXPECT_TRUE(fuera.message().contains(QStringLiteral("No tiene acceso a la empresa")))
        << fuera.message().toStdString();
    // Session and record agree here, so the call gets past the checks above and is stopped by the
    // missing right of the group.
    const AppserverTestReply sinDerecho = setSeguridad(*usuario, demoUsuario(), arregloSeguridad(1));
    EXPECT_TRUE(
        sinDerecho.message().contains(QString::fromUtf8("No tiene derecho de Modificar en «Seguridad»")))
        << sinDerecho.message().toStdString();

    // The session expires after its idle time.
    clock.advance(60 * 60 * 1000);
    // The same cookie was accepted a few lines above; only the hour that has passed turns it down.
    intentaTodo(*admin, "No hay una sesión activa");

    // Nothing changed: the rules, the lock of the system, the password.
    auto again = this->admin();
    // Getting this far needs a new login with the old password, which already proves that the
    // password was not changed.
    EXPECT_EQ(seguridad(*again), antes);
    EXPECT_FALSE(SystemSettings(server->storage()).sistemaBloqueado());
}

TEST_F(LoginModuleTest, changesThePasswordByTheRules)
{
    // At least 8 characters, 2 letters and 1 digit.
    reglas({0, 8, 0, 0, 0, 2, 1});
    auto c = usuario();
    const QString actual = appserverTestUsuarioClave();
    // Each new password refused by a rule breaks just that one. "ab1" has its letters and its
    // digit but 3 characters; "abcdefgh" has no digit; "1234567a" has one letter. "ññññ1234" has 8
    // characters and 4 digits, yet its ñ do not count as letters, so the letter rule refuses it.
    const struct
    {
        int usuario;
        const char *actual; // nullptr: the right one
        const char *nueva;
        const char *message;
    } refused[] = {
        {2, "mala", "Nueva2025x", "La clave de acceso actual no es correcta"},
        {1, nullptr, "Nueva2025x", "sólo cambia la clave del usuario de la sesión"},
        {2, nullptr, "ab1", "Clave De Acceso Debe Tener Por Lo Menos 8 Caracteres"},
        {2, nullptr, "abcdefgh", "Clave De Acceso Debe Incluir Por Lo Menos 1 Dígitos"},
        {2, nullptr, "1234567a", "Clave De Acceso Debe Incluir Por Lo Menos 2 Letras"},
        {2, nullptr, "ññññ1234", "Clave De Acceso Debe Incluir Por Lo Menos 2 Letras"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.nueva);
        const AppserverTestReply reply = cambiaClave(
            *c, r.usuario, r.actual ? QString::fromUtf8(r.actual) : actual, QString::fromUtf8(r.nueva));
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(r.message))) << reply.message().toStdString();
    }
    // The date is still empty after six refusals, so none of them wrote a part of the change.
    EXPECT_TRUE(sistemaValor("SELECT US_FEC_PWD FROM USUARIO WHERE US_CODIGO = 2").isNull());
    // Sets the mark first, so that the "N" read below proves that a successful change clears it.
    sistemaSql("UPDATE USUARIO SET US_CAMBIA = 'S' WHERE US_CODIGO = 2");
    // The five plain letters and four digits meet the rules, and the ñ is accepted though it does
    // not count. The login with it at the end shows that the change and the login read the
    // character the same way.
    const AppserverTestReply ok = cambiaClave(*c, 2, actual, QString::fromUtf8("Nueva2025ñ"));
    ASSERT_FALSE(ok.error()) << ok.body.constData();
    EXPECT_EQ(sistemaValor("SELECT US_CAMBIA FROM USUARIO WHERE US_CODIGO = 2").toString(),
              QStringLiteral("N"));
    // The users screens show the day of the change.
    EXPECT_EQ(sistemaValor("SELECT US_FEC_PWD FROM USUARIO WHERE US_CODIGO = 2").toDate(),
              QDateTime::fromMSecsSinceEpoch(clock.now()).date());

    auto otro = client();
    EXPECT_EQ(loginReply(appserverTestLogin(*otro, QStringLiteral("USUARIO"), actual, true, true)),
              LoginModule::lrAccessDenied);
    EXPECT_EQ(loginReply(appserverTestLogin(*otro, QStringLiteral("USUARIO"), QString::fromUtf8("Nueva2025ñ"),
                                            true, true)),
              LoginModule::lrOK);
}

TEST_F(LoginModuleTest, answersVersionRightsSettingsAndLogout)
{
    auto usuario = this->usuario();

    RestRequest version;
    oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    const AppserverTestReply versionReply = usuario->post(ServerModule::Login, "CheckVersionDatos", version);
    ASSERT_FALSE(versionReply.error()) << versionReply.body.constData();
    // The type name in the reply tells the client how to unpack it, here as a parameter list.
    EXPECT_EQ(versionReply.result().value(QStringLiteral("tipo")).toString(), QStringLiteral("VelaParams"));
    VelaParams params;
    params.setVarValues(jsonToOleVariant(versionReply.result()));
    ASSERT_EQ(params.count(), 2);
    // The demo company is created at the newest data version, so the current and the last one
    // agree.
    EXPECT_EQ(params.at(params.indexOf(QStringLiteral("VersionActual"))).value.toInt(),
              ServerStorage::ultimaVersionEmpresa());
    EXPECT_EQ(params.at(params.indexOf(QStringLiteral("VersionUltima"))).value.toInt(),
              ServerStorage::ultimaVersionEmpresa());
    EXPECT_GE(ServerStorage::ultimaVersionEmpresa(), 3);

    // The rights of the session's group, 1 to 800, in the nested array form.
    RestRequest accesos;
    accesos.addInteger(QLatin1String("Grupo"), 2).addText(QLatin1String("Company"), u"DEMO");
    const AppserverTestReply accesosReply = usuario->post(ServerModule::Login, "GetAccesos", accesos);
    ASSERT_FALSE(accesosReply.error()) << accesosReply.body.constData();
    // This reply uses the nested array form, which has its own reader and keeps the lower bound:
    // it starts at 1, so the index is the number of the right itself.
    const OleVariant derechos = jsonToVarArrayC(accesosReply.result().value(QStringLiteral("Result")));
    ASSERT_EQ(derechos.lowBound(), 1);
    ASSERT_EQ(derechos.highBound(), LoginModule::kDerechosArreglo);
    EXPECT_EQ(derechos.at(10).toInt(), DerechoConsulta | DerechoImprime);
    EXPECT_EQ(derechos.at(31).toInt(), 0);
    // The element type is part of the reply too; a wider integer with the same value would fail
    // here.
    EXPECT_EQ(derechos.at(10).basicType(), varSmallint);
    RestRequest ajenos;
    ajenos.addInteger(QLatin1String("Grupo"), 1).addText(QLatin1String("Company"), u"DEMO");
    EXPECT_TRUE(usuario->post(ServerModule::Login, "GetAccesos", ajenos)
                    .message()
                    .contains(QStringLiteral("sólo da los derechos del grupo de la sesión")));

    // Settings: the report mail service before a login shows the recovery flag, not the folders.
    OleVariant correos = varArrayOf(
        {OleVariant(QStringLiteral("/srv/reportes")), OleVariant(QStringLiteral("/srv/img")),
         OleVariant(QStringLiteral("http://x/img")), OleVariant(7), OleVariant(true), OleVariant(37.5)});
    SystemSettings(server->storage()).setServicioReportesCorreos(correos);
    RestRequest sinNada;
    auto anonimo = client();
    const AppserverTestReply antesDeEntrar =
        anonimo->post(ServerModule::Login, "GetServicioReportesCorreos", sinNada);
    ASSERT_FALSE(antesDeEntrar.error()) << antesDeEntrar.body.constData();
    const OleVariant publico = jsonToOleVariant(antesDeEntrar.result());
    // The folder is blanked but keeps its place, so the client still finds the flag at 4 and the
    // number at 5.
    EXPECT_EQ(publico.at(0).toString(), QString());
    EXPECT_TRUE(publico.at(4).toBool());
    EXPECT_EQ(publico.at(5).toDouble(), 37.5);
    RestRequest conSesion;
    EXPECT_EQ(
        jsonToOleVariant(usuario->post(ServerModule::Login, "GetServicioReportesCorreos", conSesion).result())
            .at(0)
            .toString(),
        QStringLiteral("/srv/reportes"));
    // The limited group may not read the mail account of the notifications.
    RestRequest notificacion;
    EXPECT_TRUE(usuario->post(ServerModule::Login, "GetNotificacionAdvertencia", notificacion).error());

    // No update is ever due, and no Windows identity is known.
    RestRequest actualizacion;
    VelaParams enviados;
    enviados.addString(QStringLiteral("WebServer"), QStringLiteral("http://127.0.0.1/"));
    enviados.addString(QStringLiteral("Build"), QStringLiteral("1.0.0.1"));
    oleVariantToJson(actualizacion.addMember(QLatin1String("Parametros")), enviados.varValues(), true);
    const AppserverTestReply update =
        anonimo->post(ServerModule::Login, "GetDatosActualizacionCliente", actualizacion);
    ASSERT_FALSE(update.error()) << update.body.constData();
    VelaParams recibidos;
    recibidos.setVarValues(jsonToOleVariant(update.result()));
    // The flag is read by name, so the order of the parameters in the reply does not matter here.
    EXPECT_FALSE(recibidos.at(recibidos.indexOf(QStringLiteral("Actualizar"))).value.toBool());
    RestRequest ad;
    ad.addText(QLatin1String("ComputerName"), u"PC");
    ad.addBoolean(QLatin1String("AllowReentry"), false);
    ad.addInteger(QLatin1String("Tipo"), 0);
    oleVariantToJson(ad.addMember(QLatin1String("Datos")), OleVariant(), true);
    oleVariantToJson(ad.addMember(QLatin1String("Autorizacion")), OleVariant(), true);
    ad.addText(QLatin1String("sDominioUsuario"), u"DOMINIO\\usuario");
    // Compared byte by byte, so the order of the members and the two empty variants count as well
    // as the code 0.
    EXPECT_EQ(anonimo->post(ServerModule::Login, "LoginAD", ad).body,
              QByteArray(R"({"Result":{"Tipo":0,"Datos":{"Content":[],"tipo":"varEmpty"},)"
                         R"("Autorizacion":{"Content":[],"tipo":"varEmpty"},"Result":0},"Error":false})"));

    // Logout ends the session that the call carries and clears the cookie.
    RestRequest logout;
    // Names user 1 although the session is that of user 2. The session and exit time checked below
    // are user 2's, so it is the cookie that decides who leaves, not this number.
    logout.addInteger(QLatin1String("Usuario"), 1);
    const AppserverTestReply salida = usuario->post(ServerModule::Login, "UsuarioLogout", logout);
    EXPECT_EQ(salida.body, QByteArray(R"({"Result":{"Result":0},"Error":false})"));
    // Max-Age=0 makes the browser drop the cookie at once.
    EXPECT_NE(salida.setCookie.find("Max-Age=0"), std::string::npos);
    EXPECT_TRUE(usuario->cookie().empty());
    EXPECT_EQ(sistemaValor("SELECT COUNT(*) FROM SESION WHERE US_CODIGO = 2").toInt(), 0);
    // The users screens show the moment of the exit; a logout without a session records none.
    EXPECT_EQ(sistemaValor("SELECT US_FEC_OUT FROM USUARIO WHERE US_CODIGO = 2").toDateTime(),
              QDateTime::fromMSecsSinceEpoch(clock.now()));
    // Moves the clock by a minute before the second logout, so that a new exit time would differ
    // from the first. The call is answered without error and the stored time stays 60 seconds
    // behind.
    clock.advance(60'000);
    EXPECT_FALSE(usuario->post(ServerModule::Login, "UsuarioLogout", logout).error());
    EXPECT_EQ(sistemaValor("SELECT US_FEC_OUT FROM USUARIO WHERE US_CODIGO = 2").toDateTime(),
              QDateTime::fromMSecsSinceEpoch(clock.now() - 60'000));
}

TEST(LoginThrottle, growingWaitsByNameAndByAddressAfterTheFreeFailures)
{
    qint64 now = 1'000'000;
    // The throttle asks the lambda for the time at each use, so moving now moves its clock without
    // any real waiting. The small limits keep the sums short.
    LoginThrottle throttle([&now] { return now; }, {.libresUsuario = 2,
                                                    .libresDireccion = 4,
                                                    .primeraMs = 1000,
                                                    .maximaMs = 5000,
                                                    .olvidoMs = 60'000,
                                                    .registros = 100});
    const QString casa = QStringLiteral("10.0.0.1");
    throttle.falla(QStringLiteral("ADMIN"), casa);
    // One failure is below the limit of 2, so nothing is held yet; the failure that reaches the
    // limit starts the first wait.
    EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), casa), 0);
    // Each failure past the free ones doubles the wait, up to the ceiling, for the addresses that
    // failed for the name; an address that did not is never held by the name's wait.
    for (const qint64 wait : {1000, 2000, 4000, 5000, 5000}) {
        const QString otra = QStringLiteral("10.0.0.%1").arg(wait);
        // The name's failures add up across addresses. With the one from casa this is the second
        // and gives 1000, the third 2000, the fourth 4000; the fifth would give 8000 and is cut to
        // the ceiling of 5000, as is the sixth. The address casa waits just as long because it
        // failed for the name once.
        throttle.falla(QStringLiteral("ADMIN"), otra);
        EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), otra), wait);
        EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), casa), wait);
        EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), QStringLiteral("10.9.9.9")), 0);
        // Moves exactly to the end of the wait, where the next try is free again. All the waits
        // add up to 17,000 ms, well under the 60,000 after which failures are forgotten.
        now += wait;
        EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), otra), 0);
    }
    // Another name from another address is not held back; a good password clears what the name
    // failed from its address, not from the others.
    EXPECT_EQ(throttle.espera(QStringLiteral("USUARIO"), QStringLiteral("10.0.0.2")), 0);
    throttle.falla(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.4"));
    throttle.acierto(QStringLiteral("ADMIN"), casa);
    EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), casa), 0);
    EXPECT_EQ(throttle.espera(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.4")), 5000);

    // An address that tries many names waits, whatever name it tries next.
    for (int i = 0; i < 4; ++i) {
        // Each name fails once, below its own limit of 2, so the wait below can come only from the
        // address, which reaches its limit of 4. USUARIO has not failed at all and is held just
        // the same.
        throttle.falla(QStringLiteral("NOMBRE%1").arg(i), QStringLiteral("10.0.0.7"));
    }
    EXPECT_EQ(throttle.espera(QStringLiteral("USUARIO"), QStringLiteral("10.0.0.7")), 1000);
    // Failures long ago are forgotten.
    now += 60'000;
    throttle.falla(QStringLiteral("OTRO"), QStringLiteral("10.0.0.7"));
    // The new failure counts as the address's first. Had the four old ones still counted, it would
    // be the fifth and the address would have to wait.
    EXPECT_EQ(throttle.espera(QStringLiteral("USUARIO"), QStringLiteral("10.0.0.7")), 0);
}

// Hashes for callers that are not known good share a budget per second: a flood from ever new
// addresses gets a few, an address that logged in well and has not failed since is never held.
TEST(LoginThrottle, callersNotKnownGoodShareABudgetOfHashesPerSecond)
{
    qint64 now = 1'000'000;
    // Two hashes a second, with up to four saved for a burst; the fields not named keep their
    // defaults.
    LoginThrottle throttle([&now] { return now; }, {.hashesPorSegundo = 2, .hashesSeguidos = 4});
    const QString casa = QStringLiteral("10.0.0.1");
    throttle.acierto(QStringLiteral("ADMIN"), casa);
    int turnos = 0;
    // The clock stands still in this loop, so nothing is refilled and exactly the burst of 4 gets
    // through. The 100 turns of casa are taken in between and do not draw on it, or some of them
    // would be refused.
    for (int i = 0; i < 100; ++i) {
        turnos += throttle.turnoHash(QStringLiteral("ADMIN"),
                                     QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250))
                      ? 1
                      : 0;
        EXPECT_TRUE(throttle.turnoHash(QStringLiteral("ADMIN"), casa));
    }
    EXPECT_EQ(turnos, 4) << "the burst";
    now += 1000;
    turnos = 0;
    for (int i = 0; i < 100; ++i) {
        turnos += throttle.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.2.0.%1").arg(i)) ? 1 : 0;
    }
    // One second brings back 2 turns, not the whole burst of 4.
    EXPECT_EQ(turnos, 2) << "a second's worth";
    // The address is known good for the name that logged in from it, not for others.
    EXPECT_FALSE(throttle.turnoHash(QStringLiteral("OTRO"), casa));
    // An address that fails past its free failures draws from the budget again, until its
    // failures are forgotten.
    throttle.falla(QStringLiteral("OTRO"), casa);
    // A single failure, below the address's limit, does not cost it its standing for ADMIN; with
    // the budget empty, nothing else could grant this turn.
    EXPECT_TRUE(throttle.turnoHash(QStringLiteral("ADMIN"), casa));
    // Starts at 1 because one failure is already counted, so the loop ends just at the limit of
    // the address. The failures are for another name, yet ADMIN loses its free turn from there
    // too.
    for (int i = 1; i < LoginThrottle::Programa().libresDireccion; ++i) {
        throttle.falla(QStringLiteral("OTRO"), casa);
    }
    EXPECT_FALSE(throttle.turnoHash(QStringLiteral("ADMIN"), casa));
    now += 3'600'000;
    EXPECT_TRUE(throttle.turnoHash(QStringLiteral("ADMIN"), casa));
}

// The known-good addresses outlive the throttle when a store keeps them: a new one (a restart)
// reads them, and during a flood the name's own address still gets its hash; what was known too
// long ago is not.
TEST(LoginThrottle, theKnownGoodAddressesOfANameOutliveARestart)
{
    qint64 now = 1'000'000;
    // Stands in for the lasting store. It is declared outside both throttles, so what the first
    // one saved is there for the second.
    std::vector<LoginThrottle::Conocida> guardadas;
    // The first function hands over the saved addresses and the second one keeps a new one.
    const LoginThrottle::Almacen almacen{
        [&guardadas] { return guardadas; },
        [&guardadas](const LoginThrottle::Conocida &c) { guardadas.push_back(c); }};
    const LoginThrottle::Programa programa{.hashesPorSegundo = 1, .hashesSeguidos = 2};
    {
        // The inner block ends this throttle, which is the restart; all that it held in memory
        // goes with it.
        LoginThrottle antes([&now] { return now; }, programa, almacen);
        antes.acierto(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1"));
        antes.acierto(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1"));
    }
    ASSERT_EQ(guardadas.size(), 1u) << "written once while it stays known";
    LoginThrottle despues([&now] { return now; }, programa, almacen);
    // Uses up the burst of 2 with the clock standing still. The refusal below confirms that the
    // budget is empty, so the turn granted after it can come only from the stored address.
    for (int i = 0; i < 50; ++i) {
        despues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.9.0.%1").arg(i));
    }
    EXPECT_FALSE(despues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.9.1.1"))) << "the flood";
    EXPECT_TRUE(despues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1")));
    // The stored entry joins a name to an address: the same address gets nothing for another name.
    EXPECT_FALSE(despues.turnoHash(QStringLiteral("USUARIO"), QStringLiteral("10.0.0.1")));
    now += LoginThrottle::Programa().conocidaMs;
    // A new throttle starts with its burst of 2 unspent, so the first two turns would be granted
    // to anyone. The third is refused, which shows that at exactly conocidaMs the address is no
    // longer known.
    LoginThrottle muchoDespues([&now] { return now; }, programa, almacen);
    EXPECT_TRUE(muchoDespues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1"))); // the burst
    EXPECT_TRUE(muchoDespues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1")));
    EXPECT_FALSE(muchoDespues.turnoHash(QStringLiteral("ADMIN"), QStringLiteral("10.0.0.1")));
}

// Another address polling the administrator's name with wrong passwords never keeps the
// administrator out; it is the poller that waits, even when it finally sends the right password.
TEST_F(LoginModuleTest, aNamePolledFromAnotherAddressDoesNotKeepItsOwnerOut)
{
    // Connects from a second loopback address, so the server sees two callers although both run on
    // this machine.
    AppserverModuleClient atacante(port, "127.0.0.2");
    int atendidas = 0;
    for (int i = 0; i < 30; ++i) {
        const AppserverTestReply intento =
            appserverTestLogin(atacante, QStringLiteral("ADMIN"), QStringLiteral("adivina-%1").arg(i));
        // Accepts both outcomes, because some of these calls are refused for the password and
        // others are held back and come as errors, which loginReply would report as failures.
        EXPECT_TRUE(intento.error() || readReplyInteger(intento.result().value(QStringLiteral("Result")),
                                                        QLatin1String("Result")) != LoginModule::lrOK);
        auto dueno = client();
        // Allows entry over an open session, since each round leaves one of the administrator
        // behind.
        atendidas += loginReply(appserverTestLogin(*dueno, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                                   true, true)) == LoginModule::lrOK
                         ? 1
                         : 0;
        clock.advance(1000);
    }
    EXPECT_EQ(atendidas, 30);
    // The clock has moved a second since the last guess and the caller is still held, so its wait
    // has grown past that. The right password does not shorten it.
    const AppserverTestReply espera =
        appserverTestLogin(atacante, QStringLiteral("ADMIN"), appserverTestAdminClave(), true, true);
    EXPECT_TRUE(espera.message().contains(QStringLiteral("Demasiados intentos fallidos")))
        << espera.body.constData();
    EXPECT_TRUE(atacante.cookie().empty());
}

// After a restart, during a flood of guesses from many addresses that uses up the hashes of the
// callers not known good, the administrator still gets in from the computer he logged in from
// before the restart; a caller from a new address, even with the right password, waits.
TEST_F(LoginModuleTest, afterARestartDuringAFloodTheUsersKnownAddressGetsIn)
{
    {
        // This login is what makes the default address known for ADMIN; it must come before the
        // restart.
        auto casa = client();
        ASSERT_EQ(loginReply(appserverTestLogin(*casa, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                                true, true)),
                  LoginModule::lrOK);
    }
    // The old server has to be stopped and destroyed before the new one opens the same data
    // directory.
    server->stop();
    server.reset();
    AppServerOptions options;
    // The same directory carries the users and the known addresses over to the new server.
    options.dataDir = dir.path();
    options.clock = clock.clock();
    options.demoDia = appserverTestDiaDemo(clock.now());
    options.http.threads = 4;
    options.adminPassword = appserverTestAdminClave();
    options.userPassword = appserverTestUsuarioClave();
    options.testPasswordIterations = kAppserverTestIteracionesClave;
    server = std::make_unique<AppServer>(std::move(options));
    // The new server may listen on another port, so the member is updated before any client is
    // built.
    port = server->start();
    ASSERT_GT(port, 0);

    int atendidos = 0;
    // Makes 58 calls from 58 addresses, one failure each, so no address gets a wait of its own.
    // What turns callers away is the shared budget, with the clock standing still.
    for (int i = 2; i < 60; ++i) {
        AppserverModuleClient atacante(port, "127.0.0." + std::to_string(i));
        const AppserverTestReply intento =
            appserverTestLogin(atacante, QStringLiteral("ADMIN"), QStringLiteral("adivina-%1").arg(i));
        // The words "a la vez" belong to the answer given when no hash is left; any other answer
        // counts as attended.
        atendidos += intento.message().contains(QStringLiteral("a la vez")) ? 0 : 1;
    }
    EXPECT_LT(atendidos, 58) << "the flood used up the budget";
    // An address outside the range of the loop, with no failures and no good login, so it depends
    // on the budget that the flood has used up.
    AppserverModuleClient nuevo(port, "127.0.0.200");
    EXPECT_TRUE(appserverTestLogin(nuevo, QStringLiteral("ADMIN"), appserverTestAdminClave(), true, true)
                    .message()
                    .contains(QStringLiteral("a la vez")));
    auto casa = client();
    // Same name, same password and same moment as the call just refused; the difference is the
    // address, known from before the restart.
    EXPECT_EQ(
        loginReply(appserverTestLogin(*casa, QStringLiteral("ADMIN"), appserverTestAdminClave(), true, true)),
        LoginModule::lrOK);
}

TEST_F(LoginModuleTest, failedLoginsWaitBeforeAnyPasswordIsCheckedAndTheLastAdministratorIsNeverLocked)
{
    auto admin = this->admin();
    ASSERT_FALSE(setSeguridad(*admin, demoAdmin(), arregloSeguridad(3)).error());
    auto c = client();
    const auto intento = [&](const char *usuario, const QString &clave) {
        return appserverTestLogin(*c, QString::fromLatin1(usuario), clave);
    };
    const auto bloqueado = [&](int codigo) {
        return sistemaValor("SELECT US_BLOQUEA FROM USUARIO WHERE US_CODIGO = ?", {codigo}).toString();
    };
    // The clock stands still, so all ten failures fall in the same moment. USUARIO is locked at
    // the third, and its last two wrong passwords get the same lrAccessDenied.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(loginReply(intento("ADMIN", QStringLiteral("mala"))), LoginModule::lrAccessDenied);
        EXPECT_EQ(loginReply(intento("USUARIO", QStringLiteral("mala"))), LoginModule::lrAccessDenied);
    }
    // The lock after three attempts holds for the user, never for the only administrator.
    EXPECT_EQ(bloqueado(2), QStringLiteral("S"));
    EXPECT_EQ(bloqueado(1), QStringLiteral("N"));
    RestRequest bloquea;
    bloquea.addText(QLatin1String("NombreCorto"), u"ADMIN");
    bloquea.addText(QLatin1String("ComputerName"), u"PC-PRUEBA");
    bloquea.addInteger(QLatin1String("Intentos"), 9);
    // A request from the client does not get around the exception either, though five failures are
    // above the limit of three.
    EXPECT_FALSE(c->post(ServerModule::Login, "UsuarioBloquea", bloquea).error());
    EXPECT_EQ(bloqueado(1), QStringLiteral("N"));

    // After the free failures the next attempt waits, even with the right password, and is
    // answered without checking it.
    const AppserverTestReply espera = intento("ADMIN", appserverTestAdminClave());
    EXPECT_TRUE(espera.error());
    EXPECT_EQ(espera.message(),
              QString::fromUtf8("Demasiados intentos fallidos de ingreso; espere 1 segundos "
                                "antes de intentar de nuevo"));
    EXPECT_TRUE(c->cookie().empty());
    // A user who has not failed is served as always from the same address.
    auto otro = client();
    // The administrator's open session still works while his name is held at the login: the
    // throttle delays logins, not calls that carry a session.
    ASSERT_FALSE(setSeguridad(*admin, demoAdmin(), arregloSeguridad(0)).error());
    // Undoes the lock from the loop above, which would otherwise answer lrLockedOut to the login
    // below.
    sistemaSql("UPDATE USUARIO SET US_BLOQUEA = 'N', US_FALLAS = 0 WHERE US_CODIGO = 2");
    // Lets the first wait of one second run out, so that the next wrong password is checked and
    // counted instead of being held.
    clock.advance(1000);
    EXPECT_EQ(loginReply(appserverTestLogin(*otro, QStringLiteral("USUARIO"), appserverTestUsuarioClave())),
              LoginModule::lrOK);

    // The next failure waits twice as long; once it has passed, the right password goes in.
    EXPECT_EQ(loginReply(intento("ADMIN", QStringLiteral("mala"))), LoginModule::lrAccessDenied);
    EXPECT_TRUE(
        intento("ADMIN", appserverTestAdminClave()).message().contains(QStringLiteral("espere 2 segundos")));
    // The try that was held did not lengthen the wait: two seconds after the last real failure are
    // enough.
    clock.advance(2000);
    EXPECT_EQ(loginReply(intento("ADMIN", appserverTestAdminClave())), LoginModule::lrOK);

    // With a second active administrator, the lock applies to the first one again.
    sistemaSql("UPDATE USUARIO SET GR_CODIGO = 1 WHERE US_CODIGO = 2");
    // Uses the administrator's session that c has just opened. That good login also cleared the
    // failures of the name, so the three below are checked and counted and not held back.
    ASSERT_FALSE(setSeguridad(*c, demoAdmin(), arregloSeguridad(3)).error());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loginReply(intento("ADMIN", QStringLiteral("mala"))), LoginModule::lrAccessDenied);
    }
    // The same three failures that left ADMIN open before now lock him, because user 2 has joined
    // group 1 and can still administer the system.
    EXPECT_EQ(bloqueado(1), QStringLiteral("S"));
}

} // namespace cardo
