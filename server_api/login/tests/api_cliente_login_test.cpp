/*
 * Checks the login client against a local test server, from the bytes of each request to the
 * values decoded from each reply. The first tests cover the descriptor list and drive every
 * operation once; the next ones feed well-formed and ill-formed replies. A fixture then scripts
 * the connection-problem dialog to follow retries, giving up and an unusable address, and the last
 * test follows the session cookie from login to logout. The client is a singleton and the dialog
 * handler is global, so what one test installs or leaves there matters to the next.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/session_cookies.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/login/login_operations.h"
#include "server_api/login/login_valores.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace cardo {

// The outer brace is left open on purpose: each expected body appends its further members, or just
// "}", to this prefix.
static const std::string kLoginTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// Serves both as the expected form of an out variant in requests and as an empty value in replies.
static const std::string kLoginTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";
// Base64 content that the decoding tests expect back as the three bytes ABC.
static const std::string kLoginTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
static const std::string kLoginTestParams =
    R"({"Content":{"0":{"key":"Year","tipoDato":"int","valor":"2024"},)"
    R"("1":{"key":"Nivel0","tipoDato":"string","valor":"\u00D1"}},"tipo":"VelaParams"})";
// The final bare 0 is the array's low bound, not a third value.
static const std::string kLoginTestValores =
    R"({"Content":[{"Valor":"90","Tipo":"Integer"},{"Valor":"8","Tipo":"Integer"},0],"tipo":"VarArray"})";

// Has to stay in step with kLoginTestParams: Year is added first and so gets position "0", Nivel0
// gets "1".
static VelaParams loginTestParams()
{
    VelaParams params;
    params.addInteger(QStringLiteral("Year"), 2024);
    params.addString(QStringLiteral("Nivel0"), QStringLiteral("Ñ"));
    return params;
}

TEST(LoginOperations, listEveryOperationWithItsResource)
{
    const auto operations = loginOperations();
    // Catches a descriptor that was declared but never added to the array, provided the module's
    // count was raised. The cast avoids comparing signed with unsigned.
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::Login).operationCount);
    std::set<std::string> lowerCase;
    for (const ServerOperation &operation : operations) {
        // The comparison is case-sensitive, so a resource that differs from its name only in
        // capitals is collected too.
        if (operation.resource != operation.name) {
            lowerCase.insert(std::string(operation.resource.data(), size_t(operation.resource.size())));
        }
    }
    // The extra parentheses keep the macro from splitting the set at the commas inside its braces.
    EXPECT_EQ(lowerCase, (std::set<std::string>{"usuariologin", "getcompanys", "getempleado",
                                                "getempleadosbuscadosdevex"}));
    // These positions are implicit, so a new enumerator placed earlier would shift them:
    // expiration 0, length 1, attempts 2, then 3 and 4, and letters 5.
    EXPECT_EQ(int(IndiceSeguridad::PasswordIntentos), 2);
    EXPECT_EQ(int(IndiceSeguridad::PasswordLetras), 5);
}

// Runs every operation from a table against a server that always answers with a failure. The
// request can then be compared in full without preparing a reply for each operation, and the same
// pass shows that the failure reaches the caller.
TEST(APIClienteLogin, sendsEachRequestShape)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant valores = varArrayOf({OleVariant(90), OleVariant(8)});
    const VelaParams params = loginTestParams();
    // Out variants hold something: they go out empty all the same.
    OleVariant datos = OleVariant("viejo");
    OleVariant autorizacion = OleVariant(1);
    // Values other than zero, so that the expected bodies and the final checks can tell an
    // untouched variable from a reset one.
    int intentos = 2;
    int tipo = 1;
    // The three period operations send the same body, so a mix-up between them would show only in
    // the resource.
    const std::string periodo =
        kLoginTestEmpresa + R"(,"Year":"2024","Tipo":"1","Numero":"5","Datos":)" + kLoginTestEmpty + "}";
    const std::string nomina =
        kLoginTestEmpresa + R"(,"Parametros":)" + kLoginTestParams + R"(,"Datos":)" + kLoginTestEmpty + "}";
    const std::string conParametros = kLoginTestEmpresa + R"(,"Parametros":)" + kLoginTestParams + "}";
    // The calls capture the local variables by reference, so each one sees the values set just
    // before it runs, not those at the time the table was built.
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"usuariologin",
         [&] {
             // The slash in the password is there for its escape: x/y is expected in the body as
             // x\/y.
             api.usuarioLogin(QStringLiteral("ADMIN"), QStringLiteral("x/y"), QStringLiteral("PC-01"), true,
                              datos, autorizacion, intentos, false);
         },
         R"({"NombreCorto":"ADMIN","Clave":"x\/y","ComputerName":"PC-01","AllowReentry":true,"Datos":)" +
             kLoginTestEmpty + R"(,"Autorizacion":)" + kLoginTestEmpty +
             R"(,"Intentos":"2","lRegistrarIngresoLogin":false})"},
        {"LoginAD",
         [&] {
             // The C++ literal holds a single backslash, and the raw string below shows it
             // doubled, as JSON requires.
             api.loginAD(QStringLiteral("PC-01"), false, tipo, datos, autorizacion,
                         QStringLiteral("DOM\\juan"));
         },
         R"({"ComputerName":"PC-01","AllowReentry":false,"Tipo":"1","Datos":)" + kLoginTestEmpty +
             R"(,"Autorizacion":)" + kLoginTestEmpty + R"(,"sDominioUsuario":"DOM\\juan"})"},
        {"UsuarioLogout", [&] { api.usuarioLogout(7); }, R"({"Usuario":"7"})"},
        {"UsuarioBloquea", [&] { api.usuarioBloquea(QStringLiteral("ADMIN"), QStringLiteral("PC-01"), 3); },
         R"({"NombreCorto":"ADMIN","ComputerName":"PC-01","Intentos":"3"})"},
        {"GrabaBloqueoSistema", [&] { api.grabaBloqueoSistema(true); }, R"({"lValorBloqueo":true})"},
        {"UsuarioCambiaPswd", [&] { api.usuarioCambiaPswd(-7, QStringLiteral("a"), QStringLiteral("b")); },
         R"({"Usuario":"-7","ClaveActual":"a","ClaveNueva":"b"})"},
        {"EnviaClaveTemporal",
         [&] {
             api.enviaClaveTemporal(QStringLiteral("juan"), QStringLiteral("c1"),
                                    QStringLiteral("rh@demo.mx"), QStringLiteral("Recursos Humanos"),
                                    QStringLiteral("juan@demo.mx"));
         },
         R"({"sUsuario":"juan","sClaveCifrada":"c1","sCorreoRemitente":"rh@demo.mx",)"
         R"("sDescripRemitente":"Recursos Humanos","sCorreoValidar":"juan@demo.mx"})"},
        {"getcompanys", [&] { api.getCompanys(7, 0); }, R"({"Usuario":"7","Tipo":"0"})"},
        {"GetAccesos", [&] { api.getAccesos(2, QStringLiteral("DEMO")); },
         R"({"Grupo":"2","Company":"DEMO"})"},
        {"GetPatrones", [&] { api.getPatrones(empresa); }, kLoginTestEmpresa + "}"},
        {"GetTipoPeriodo", [&] { api.getTipoPeriodo(empresa); }, kLoginTestEmpresa + "}"},
        {"CheckVersionDatos", [&] { api.checkVersionDatos(empresa); }, kLoginTestEmpresa + "}"},
        {"GetSeguridad", [&] { api.getSeguridad(); }, "{}"},
        {"SetSeguridad", [&] { api.setSeguridad(empresa, valores); },
         kLoginTestEmpresa + R"(,"Valores":)" + kLoginTestValores + "}"},
        {"GetNotificacionAdvertencia", [&] { api.getNotificacionAdvertencia(); }, "{}"},
        {"SetNotificacionAdvertencia", [&] { api.setNotificacionAdvertencia(empresa, valores); },
         kLoginTestEmpresa + R"(,"Valores":)" + kLoginTestValores + "}"},
        {"GetServicioReportesCorreos", [&] { api.getServicioReportesCorreos(); }, "{}"},
        {"SetServicioReportesCorreos", [&] { api.setServicioReportesCorreos(empresa, valores); },
         kLoginTestEmpresa + R"(,"Valores":)" + kLoginTestValores + "}"},
        {"GrabaLimiteTemperaturaTerminales", [&] { api.grabaLimiteTemperaturaTerminales(37.5); },
         R"({"Temperatura":37.5})"},
        {"getempleado", [&] { api.getEmpleado(empresa, 15, datos); },
         kLoginTestEmpresa + R"(,"Empleado":"15","Datos":)" + kLoginTestEmpty + "}"},
        {"GetEmpleadoAnterior",
         [&] { api.getEmpleadoAnterior(empresa, 15, QStringLiteral("CB_ACTIVO='S'"), datos); },
         kLoginTestEmpresa + R"(,"Empleado":"15","sNavega":"CB_ACTIVO='S'","Datos":)" + kLoginTestEmpty +
             "}"},
        {"GetEmpleadoSiguiente", [&] { api.getEmpleadoSiguiente(empresa, 15, QString(), datos); },
         kLoginTestEmpresa + R"(,"Empleado":"15","sNavega":"","Datos":)" + kLoginTestEmpty + "}"},
        {"GetLookupEmpleado", [&] { api.getLookupEmpleado(empresa, 15, datos, 3); },
         kLoginTestEmpresa + R"(,"Empleado":"15","Datos":)" + kLoginTestEmpty + R"(,"TipoLookup":"3"})"},
        {"GetEmpleadosBuscados",
         [&] {
             api.getEmpleadosBuscados(empresa, QStringLiteral("Pérez"), QStringLiteral("López"),
                                      QStringLiteral("Ana"), QStringLiteral("PELA800101"),
                                      QStringLiteral("123"), QString());
         },
         kLoginTestEmpresa + R"(,"sPaterno":"P\u00E9rez","sMaterno":"L\u00F3pez","sNombre":"Ana",)"
                             R"("sRFC":"PELA800101","sNSS":"123","sBanca":""})"},
        {"getempleadosbuscadosdevex", [&] { api.getEmpleadosBuscadosDevEx(empresa, QStringLiteral("ana")); },
         kLoginTestEmpresa + R"(,"sPista":"ana"})"},
        {"GetPeriodoInicial", [&] { api.getPeriodoInicial(empresa, 2024, 1); },
         kLoginTestEmpresa + R"(,"Year":"2024","Tipo":"1"})"},
        {"GetPeriodo", [&] { api.getPeriodo(empresa, 2024, 1, 5, datos); }, periodo},
        {"GetPeriodoAnterior", [&] { api.getPeriodoAnterior(empresa, 2024, 1, 5, datos); }, periodo},
        {"GetPeriodoSiguiente", [&] { api.getPeriodoSiguiente(empresa, 2024, 1, 5, datos); }, periodo},
        {"GetNominaAnterior", [&] { api.getNominaAnterior(empresa, params, datos); }, nomina},
        {"GetNominaSiguiente", [&] { api.getNominaSiguiente(empresa, params, datos); }, nomina},
        {"GetDatosActualizacionCliente", [&] { api.getDatosActualizacionCliente(params); },
         R"({"Parametros":)" + kLoginTestParams + "}"},
        {"GetStatusTimbrado", [&] { api.getStatusTimbrado(empresa, params); }, conParametros},
        {"AprobarConceptoNomina", [&] { api.aprobarConceptoNomina(empresa, params); }, conParametros},
        {"GetDerechoUsuarioAutorizacionConcepto",
         [&] { api.getDerechoUsuarioAutorizacionConcepto(empresa, params); }, conParametros},
    };
    // An operation added to the module without a case here makes this fail.
    EXPECT_EQ(std::size(cases), loginOperations().size());
    ModuleTestServer server;
    // One answer is set for the whole loop, as the server repeats it for each request.
    server.answer(ModuleTestServer::failureB(QStringLiteral("Sesión vencida")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        // Refilled for each case, because a failed call can already have emptied them; otherwise
        // later cases would no longer show that old contents are left out of the request.
        datos = OleVariant("viejo");
        autorizacion = OleVariant(1);
        // Without a connection-problem dialog the retrying operations pass the failure on too.
        try {
            c.call();
            // Does not stop the test, so the request below is still compared and the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // Reported means that the server itself announced the failure; an undecodable reply
            // would give BadReply.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QString::fromUtf8("Sesión vencida"));
        }
        // Placed after the catch, so the request is checked whether or not the call threw.
        server.expectLastRequest(ServerModule::Login, QLatin1String(c.resource), c.body);
    }
    // The calls that take these by reference failed, and a failure must leave the caller's numbers
    // as they were.
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(tipo, 1);
}

TEST(APIClienteLogin, decodesEachReplyShape)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // The login: the user record, the authorisation, the attempts and the answer (number or text).
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    // The answer code is accepted as a JSON number and as text; 4 and "4" both become lrOK.
    for (const char *result : {"4", R"("4")"}) {
        SCOPED_TRACE(result);
        server.answer(ModuleTestServer::envelopeB(R"({"Datos":)" + kLoginTestPacket +
                                                  R"(,"Autorizacion":{"Content":"5","tipo":"varInteger"},)"
                                                  R"("Intentos":"3","Result":)" +
                                                  result + "}"));
        EXPECT_EQ(api.usuarioLogin(QStringLiteral("ADMIN"), QString(), QString(), false, datos, autorizacion,
                                   intentos, true),
                  LogReply::lrOK);
        EXPECT_EQ(datos, OleVariant::fromByteArray("ABC"));
        EXPECT_EQ(autorizacion, OleVariant(5));
        EXPECT_EQ(intentos, 3);
    }
    int tipo = 0;
    // Tipo arrives as a bare 2 here, while the login above had "Intentos" as text: both spellings
    // of an integer are read.
    server.answer(ModuleTestServer::envelopeB(R"({"Tipo":2,"Datos":)" + kLoginTestPacket +
                                              R"(,"Autorizacion":)" + kLoginTestEmpty + R"(,"Result":1})"));
    // The answer 1 maps to lrAccessDenied, and the caller's tipo goes from 0 to 2.
    EXPECT_EQ(api.loginAD(QString(), false, tipo, datos, autorizacion, QString()), LogReply::lrAccessDenied);
    EXPECT_EQ(tipo, 2);
    EXPECT_TRUE(autorizacion.isEmpty());

    // The whole "Result".
    server.answer(ModuleTestServer::envelopeB(kLoginTestPacket));
    EXPECT_EQ(api.getCompanys(7, 0), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeB(R"({"Content":[{"Valor":"90","Tipo":"Integer"},{"Valor":"8",)"
                                              R"("Tipo":"Integer"},0],"tipo":"VarArray"})"));
    const OleVariant seguridad = api.getSeguridad();
    // The array has the values 90 and 8 and the low bound 0, so index 1 is the 8.
    EXPECT_EQ(seguridad.lowBound(), 0);
    EXPECT_EQ(seguridad.at(1), OleVariant(8));

    // A parameter list.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":{"0":{"key":"VersionActual","tipoDato":"int","valor":"530"},)"
        R"("1":{"key":"VersionUltima","tipoDato":"int","valor":"531"}},"tipo":"VelaParams"})"));
    const VelaParams version = api.checkVersionDatos(empresa);
    // Fatal, because the lookup by key on the following line relies on the entries being there.
    ASSERT_EQ(version.count(), 2);
    EXPECT_EQ(version.at(version.indexOf(QStringLiteral("VersionUltima"))).value, OleVariant(531));

    // A found row and its Boolean.
    server.answer(ModuleTestServer::envelopeB(R"({"Datos":)" + kLoginTestPacket + R"(,"Result":true})"));
    EXPECT_TRUE(api.getPeriodo(empresa, 2024, 1, 5, datos));
    EXPECT_EQ(datos, OleVariant::fromByteArray("ABC"));

    // The rights: an array of 16-bit integers with the reply's bounds.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Result":[{"Valor":"1","Tipo":"Smallint"},{"Valor":"255","Tipo":"Smallint"},1]})"));
    const OleVariant accesos = api.getAccesos(2, QStringLiteral("DEMO"));
    // The element type comes through as Smallint, not as a general variant array. With the low
    // bound 1, index 1 holds 1 and index 2 holds 255.
    EXPECT_EQ(accesos.varType(), varArray | varSmallint);
    EXPECT_EQ(accesos.lowBound(), 1);
    EXPECT_EQ(accesos.highBound(), 2);
    EXPECT_EQ(accesos.at(2), OleVariant(255));

    // Integer and Boolean "Result" members.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"0"})"));
    EXPECT_EQ(api.usuarioLogout(7), 0);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":true})"));
    EXPECT_TRUE(api.enviaClaveTemporal(QString(), QString(), QString(), QString(), QString()));

    // Nothing read: whatever "Result" holds.
    server.answer(ModuleTestServer::envelopeB(R"({"Basura":[1,2]})"));
    // SetSeguridad has the shape None, so an unrelated object with an array in it must not raise
    // an error.
    EXPECT_NO_THROW(api.setSeguridad(empresa, OleVariant()));
}

// Each reply is a successful envelope whose content does not fit the operation. The cases cover a
// Boolean given as text, an answer code out of range, a number where an array belongs, and a
// number where a parameter list belongs.
TEST(APIClienteLogin, refusesRepliesOfTheWrongKind)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 1;
    const struct
    {
        std::string result;
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {R"({"Datos":)" + kLoginTestPacket + R"(,"Result":"true"})",
         [&] { api.getEmpleado(empresa, 1, datos); },
         "El miembro \"Result\" de la respuesta de GetEmpleado no es válido: se esperaba un valor lógico "
         "(true o "
         "false)"},
        {R"({"Datos":)" + kLoginTestEmpty + R"(,"Autorizacion":)" + kLoginTestEmpty +
             R"(,"Intentos":0,"Result":13})",
         [&] {
             // 13 is a readable integer, so this passes the number check and fails only when it is
             // turned into a LogReply. No dialog handler is installed, so the error reaches the
             // test.
             api.usuarioLogin(QString(), QString(), QString(), false, datos, autorizacion, intentos, true);
         },
         "La respuesta de UsuarioLogin no es válida: 13 no es una respuesta de ingreso"},
        {R"({"Result":5})", [&] { api.getAccesos(1, QString()); },
         "El miembro \"Result\" de la respuesta de GetAccesos no es válido: se esperaba un arreglo"},
        {R"({"Content":"5","tipo":"varInteger"})", [&] { api.getDatosActualizacionCliente(VelaParams()); },
         "La respuesta de GetDatosActualizacionCliente no es válida: se esperaba una lista de parámetros"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        server.answer(ModuleTestServer::envelopeB(c.result));
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // Distinguishes a reply the client could not accept from a failure announced by the
            // server.
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
            // The whole text is compared, including the operation name, so rewording a message
            // means changing it here as well.
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

// Scripts the connection-problem dialog for the retrying operations.
class APIClienteLoginRetryTest : public ::testing::Test
{
protected:
    // The handler records the message, runs the test's hook and only then gives the scripted
    // answer, so a hook can change the server's reply before the next attempt.
    void SetUp() override
    {
        setConnectionProblemHandler([this](const Error &error) {
            m_shown.push_back(error.message());
            // The hook is optional; calling an empty std::function would throw.
            if (m_onShow) {
                m_onShow();
            }
            return m_answer;
        });
    }
    // The handler holds a pointer to this fixture, which is destroyed after the test. Removing it
    // also restores the state without a dialog that the plain tests count on to see errors thrown.
    void TearDown() override { setConnectionProblemHandler({}); }
    // Points the module clients at an address that no HTTP client can use.
    void useUnusableAddress()
    {
        setRestSettingsSource([] {
            RestSettings settings;
            // The address is well formed but has the scheme ftp, so the refusal comes from the
            // client and does not depend on a network failure.
            settings.serverUrl = QStringLiteral("ftp://127.0.0.1/SistemaCardoAPI/");
            return settings;
        });
    }

    ModuleTestServer m_server;
    // The default ends each operation after one dialog; a test that wants another attempt sets
    // Retry.
    ConnectionProblemAnswer m_answer = ConnectionProblemAnswer::GiveUp;
    std::function<void()> m_onShow;
    std::vector<QString> m_shown;
};

TEST_F(APIClienteLoginRetryTest, retriesTheLoginWhileTheUserAsks)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    m_server.answer(ModuleTestServer::failureB(QStringLiteral("Servidor ocupado")));
    m_answer = ConnectionProblemAnswer::Retry;
    // The good reply is installed while the dialog is showing. Without this swap the server would
    // go on failing, and since the answer stays Retry the call would not end.
    m_onShow = [this] {
        m_server.answer(ModuleTestServer::envelopeB(R"({"Datos":)" + kLoginTestPacket +
                                                    R"(,"Autorizacion":)" + kLoginTestEmpty +
                                                    R"(,"Intentos":"0","Result":5})"));
    };
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 2;
    EXPECT_EQ(api.usuarioLogin(QStringLiteral("ADMIN"), QString(), QString(), false, datos, autorizacion,
                               intentos, true),
              LogReply::lrChangePassword);
    // One entry means that the dialog appeared for the first failure and not for the successful
    // second attempt.
    EXPECT_EQ(m_shown, std::vector<QString>{QStringLiteral("Servidor ocupado")});
    EXPECT_EQ(intentos, 0);
    // Both attempts sent the attempts of entry.
    const auto seen = m_server.requests();
    // Fatal, since the next line indexes both requests.
    ASSERT_EQ(seen.size(), 2u);
    // The count went out as "2" both times: a failed attempt must not alter what the retry sends.
    EXPECT_EQ(seen[0].body, seen[1].body);
}

TEST_F(APIClienteLoginRetryTest, givesTheNeutralValuesWhenTheUserGivesUp)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    // A reply that fails after the user record and the attempts were read.
    m_server.answer(ModuleTestServer::envelopeB(R"({"Datos":)" + kLoginTestPacket + R"(,"Autorizacion":)" +
                                                kLoginTestEmpty + R"(,"Intentos":"9","Result":"cuatro"})"));
    OleVariant datos;
    // Starts with a value so that the check for an empty result below means something.
    OleVariant autorizacion = OleVariant(3);
    int intentos = 2;
    // "cuatro" is not an answer code, so the error arises late in decoding; giving up then turns
    // it into lrNotFound instead of an exception.
    EXPECT_EQ(api.usuarioLogin(QString(), QString(), QString(), false, datos, autorizacion, intentos, true),
              LogReply::lrNotFound);
    EXPECT_EQ(m_shown.size(), 1u);
    // Giving up does not undo everything: the record already read stays in datos, while the 9 from
    // the same reply does not replace the caller's 2.
    EXPECT_EQ(datos, OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(autorizacion.isEmpty());
    EXPECT_EQ(intentos, 2);

    // Cleared so that the final count of 3 covers just the three calls below, one dialog each.
    m_shown.clear();
    int tipo = 1;
    m_server.answer(ModuleTestServer::failureB(QStringLiteral("x")));
    EXPECT_EQ(api.loginAD(QString(), false, tipo, datos, autorizacion, QString()), LogReply::lrNotFound);
    EXPECT_EQ(tipo, 1);
    // datos still held ABC from the login above; this failure came before any record was read, and
    // it is left empty.
    EXPECT_TRUE(datos.isEmpty());
    // The neutral value is the integer 0, not an empty variant.
    EXPECT_EQ(api.getServicioReportesCorreos(), OleVariant(0));
    EXPECT_EQ(api.usuarioLogout(7), 0);
    EXPECT_EQ(m_shown.size(), 3u);
}

// Splits the retrying operations into two groups by what they do when the configured address
// cannot be used: some show the dialog with a fixed text, others return their neutral value
// silently.
TEST_F(APIClienteLoginRetryTest, treatsAnUnusableAddressByOperation)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    useUnusableAddress();
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    int tipo = 0;
    // The login and the logout show the fixed text.
    EXPECT_EQ(api.usuarioLogin(QString(), QString(), QString(), false, datos, autorizacion, intentos, true),
              LogReply::lrNotFound);
    EXPECT_EQ(api.usuarioLogout(1), 0);
    // The parentheses build a vector of two equal texts, one for the login and one for the logout.
    EXPECT_EQ(m_shown, std::vector<QString>(2, rutaServiciosMalConfigurada()));
    // The Windows login and the mail settings give up at once, without the dialog.
    EXPECT_EQ(api.loginAD(QString(), false, tipo, datos, autorizacion, QString()), LogReply::lrNotFound);
    EXPECT_EQ(api.getServicioReportesCorreos(), OleVariant(0));
    // Still the two dialogs from before, so the last two calls added none.
    EXPECT_EQ(m_shown.size(), 2u);
    // Nothing reached the test server, neither from the calls with a dialog nor from those
    // without.
    EXPECT_TRUE(m_server.requests().empty());
}

TEST(APIClienteLogin, keepsTheSessionFromLoginToLogout)
{
    const APIClienteLogin &api = APIClienteLogin::getSingleton();
    ModuleTestServer server;
    // Only the pair CARDOSESION=tok7 is expected back in later requests; Path, HttpOnly and
    // SameSite are instructions to the client and are not returned.
    server.setCookie("CARDOSESION=tok7; Path=/; HttpOnly; SameSite=Strict");
    server.answer(ModuleTestServer::envelopeB(R"({"Datos":)" + kLoginTestPacket + R"(,"Autorizacion":)" +
                                              kLoginTestEmpty + R"(,"Intentos":"0","Result":4})"));
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    // Fatal, because the rest of the test has no meaning without a session.
    ASSERT_EQ(api.usuarioLogin(QStringLiteral("ADMIN"), QString(), QString(), false, datos, autorizacion,
                               intentos, true),
              LogReply::lrOK);
    // The cookie comes with the login's reply, so the login request itself must go out without
    // one.
    EXPECT_FALSE(server.lastRequest().hasHeader("Cookie"));
    // The server stops sending the cookie, so any cookie seen from here on was kept by the client.
    server.setCookie({});

    // Every later call of any module client carries the session.
    server.answer(ModuleTestServer::envelopeB(kLoginTestEmpty));
    api.getSeguridad();
    EXPECT_EQ(server.lastRequest().header("Cookie"), "CARDOSESION=tok7");

    server.answer(ModuleTestServer::envelopeB(R"({"Result":0})"));
    // The logout request still carries the session, as the cookie is dropped only after the call.
    api.usuarioLogout(1);
    EXPECT_EQ(server.lastRequest().header("Cookie"), "CARDOSESION=tok7");
    server.answer(ModuleTestServer::envelopeB(kLoginTestEmpty));
    api.getSeguridad();
    // The same read that had the cookie before the logout now goes out without it.
    EXPECT_FALSE(server.lastRequest().hasHeader("Cookie"));
}

} // namespace cardo
