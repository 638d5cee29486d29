/*
 * Drives a Router in process, with no HTTP server, by handing it a path, a cookie and a body and
 * checking the status, cookie and JSON envelope that come back. Two plain tests cover the parsing
 * of paths and cookies; the others run on a fixture with a demo installation in a temporary
 * directory and a clock moved by hand. A typical test logs in through the Entra operation, passes
 * the token it gets to later calls, and then looks at the reply or directly at the shared storage,
 * sessions and rights. Choosing a company is a separate step after login, and operations that need
 * a right fail until it is done.
 */
#include "appserver/demo_company.h"
#include "appserver/core/folio_counter.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/router.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/appserver_test_support.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"
#include "test_support/temp_dir.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace cardo {

// A route is the run <library>.dll/cardo/<application>/<operation> at the end of the path, with
// whatever base before it. Empty segments are skipped, so doubled and trailing slashes do no harm,
// while a missing "cardo", an empty library name, an upper-case ".DLL" or a segment too many or
// too few yields no route. Letter case is handed on untouched: "UsuarioLogout" stays as written.
TEST(RouterPath, findsTheOperationBehindAnyBase)
{
    const struct
    {
        const char *path;
        const char *library; // nullptr: no operation
        const char *application;
        const char *operation;
    } cases[] = {
        {"/SistemaCardoAPI//LoginAPI.dll/cardo/login/usuariologin", "LoginAPI", "login", "usuariologin"},
        {"/SistemaCardoAPI/LoginAPI.dll/cardo/login/UsuarioLogout", "LoginAPI", "login", "UsuarioLogout"},
        {"/LoginAPI.dll/cardo/login/GetCompanys", "LoginAPI", "login", "GetCompanys"},
        {"/a/b/c//GlobalAPI.dll//cardo//global/GetGlobales/", "GlobalAPI", "global", "GetGlobales"},
        {"/SistemaCardoAPI/LoginAPI.dll/login/usuariologin", nullptr, nullptr, nullptr},
        {"/SistemaCardoAPI/LoginAPI/cardo/login/usuariologin", nullptr, nullptr, nullptr},
        {"/SistemaCardoAPI/.dll/cardo/login/usuariologin", nullptr, nullptr, nullptr},
        {"/LoginAPI.dll/cardo/login", nullptr, nullptr, nullptr},
        {"/LoginAPI.dll/cardo/login/x/y", nullptr, nullptr, nullptr},
        {"/LoginAPI.DLL/cardo/login/x", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
        {"////", nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const auto route = Router::parsePath(QByteArray(c.path));
        // This must be an ASSERT: a mismatch has to stop the test before the block below builds
        // strings from the row's null pointers or reads a route that is not there.
        ASSERT_EQ(route.has_value(), c.library != nullptr);
        if (route) {
            EXPECT_EQ(route->library, QString::fromLatin1(c.library));
            EXPECT_EQ(route->application, QString::fromLatin1(c.application));
            EXPECT_EQ(route->operation, QString::fromLatin1(c.operation));
        }
    }
}

// The cookie name has to match whole, so XCARDOSESION does not count, and blanks around the name
// and the value are dropped: "x=1; CARDOSESION = abc ; y=2" gives "abc". A missing cookie and a
// name without "=" both give an empty token.
TEST(RouterPath, readsTheSessionCookie)
{
    EXPECT_EQ(Router::sessionToken("CARDOSESION=abc"), QByteArray("abc"));
    EXPECT_EQ(Router::sessionToken("x=1; CARDOSESION = abc ; y=2"), QByteArray("abc"));
    EXPECT_EQ(Router::sessionToken("XCARDOSESION=abc; y=2"), QByteArray());
    EXPECT_EQ(Router::sessionToken("CARDOSESION"), QByteArray());
    EXPECT_EQ(Router::sessionToken(""), QByteArray());
}

// A router over a demo installation with the test modules.
class RouterTest : public ::testing::Test
{
protected:
    // Storage has to be open before the demo company can be created in it. A failed ASSERT here
    // also keeps the test body from running on a half-built installation.
    void SetUp() override
    {
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        storage.setIteracionesClavePrueba(kAppserverTestIteracionesClave);
        storage.open();
        ASSERT_TRUE(DemoCompany::creaSiFalta(storage, appserverTestAdminClave(), appserverTestUsuarioClave())
                        .empty());
        // The two modules differ in their envelope, so a test can send the same operation name to
        // both and compare how B and A word the reply. Dispatch tells them apart by library and
        // application together.
        router.addModule(appserverTestModule(storage, sessions, QStringLiteral("PruebaAPI"),
                                             QStringLiteral("prueba"), Envelope::B));
        router.addModule(appserverTestModule(storage, sessions, QStringLiteral("PruebaAAPI"),
                                             QStringLiteral("pruebaA"), Envelope::A));
    }

    // The operation is appended as it is, so the module argument must end in a slash. An empty
    // token sends no cookie at all, which differs from sending a cookie with an empty value. The
    // default path keeps a doubled slash, so ordinary calls exercise that form too.
    RoutedReply call(const char *operation, const QByteArray &body, const QByteArray &token = {},
                     const char *module = "/Base//PruebaAPI.dll/cardo/prueba/")
    {
        const QByteArray cookie = token.isEmpty() ? QByteArray() : QByteArray("CARDOSESION=") + token;
        return router.dispatch(QByteArray(module) + operation, cookie, body);
    }

    // Goes through the Entra operation as a client would, without a session, and returns the bare
    // token for use in call(). The checks are EXPECT because the ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    QByteArray login(const QString &usuario, const QString &clave)
    {
        const QJsonObject request{{QStringLiteral("Usuario"), usuario}, {QStringLiteral("Clave"), clave}};
        const RoutedReply reply = call("Entra", QJsonDocument(request).toJson());
        EXPECT_TRUE(reply.setCookie.startsWith("CARDOSESION=")) << reply.body.constData();
        EXPECT_TRUE(reply.setCookie.contains("HttpOnly"));
        // The attributes after the first semicolon are cut off, as a browser does when it sends a
        // cookie back; what remains, "CARDOSESION=<token>", is read by the router's own parser.
        return Router::sessionToken(reply.setCookie.split(';').first());
    }

    // A body that is not JSON marks the test as failed and gives an empty object, so the caller's
    // later lookups fail as ordinary mismatches instead of crashing.
    static QJsonObject envelope(const RoutedReply &reply)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << reply.body.constData();
        return document.object();
    }

    // The envelope B of a refusal: no handler ran.
    static void expectErrorB(const RoutedReply &reply, int status, const char *fragment)
    {
        // The status is a parameter because refusals by session, by right or by a handler come
        // with 200 and Error true; just an unknown operation (404) and a malformed body (400)
        // change it.
        EXPECT_EQ(reply.status, status);
        const QJsonObject object = envelope(reply);
        EXPECT_EQ(object.value(QStringLiteral("Error")), QJsonValue(true));
        // Even a refusal carries an object in Result under envelope B; the text goes in
        // ErrorDescription. Envelope A instead puts the text in Result itself.
        EXPECT_TRUE(object.value(QStringLiteral("Result")).isObject());
        EXPECT_TRUE(
            object.value(QStringLiteral("ErrorDescription")).toString().contains(QString::fromUtf8(fragment)))
            << object.value(QStringLiteral("ErrorDescription")).toString().toStdString();
        EXPECT_TRUE(reply.setCookie.isEmpty());
    }

    // Reads the counter from the company's database, past the router, so a test can prove that a
    // refused Cuenta call never ran. Reading does not advance it.
    qint64 counter()
    {
        return FolioCounter::actual(storage.empresa(QStringLiteral("DEMO")), QStringLiteral("CUENTA"));
    }

    // The order of these members matters: C++ constructs them as declared and destroys them in
    // reverse. Storage needs the directory and the clock, sessions and rights need storage, and
    // the router needs both, so the directory goes last, after storage has let go of its files.
    testing::TempDir dir;
    AppserverTestClock clock;
    ServerStorage storage{dir.path(), clock.clock()};
    // The idle limit is in milliseconds of the test clock, one minute here; the expiry test
    // advances the clock by this same figure, so the two must change together.
    SessionStore sessions{storage, 60'000};
    RightsTable rights{storage};
    Router router{sessions, rights};
};

// Identity comes from the session and not from the body. The body claims user 1, group 1 and
// company OTRA, yet the handler reports user 2, the users' group and an empty company, since none
// has been chosen since login.
TEST_F(RouterTest, runsAnOperationWithTheServersOwnSession)
{
    const QByteArray token = login(QStringLiteral("usuario"), appserverTestUsuarioClave());
    ASSERT_TRUE(SessionStore::tokenBienFormado(token));

    // The request claims another user and group; the handler sees the session's.
    const RoutedReply reply = call("Quien", R"({"Usuario":"1","Grupo":"1","Empresa":"OTRA"})", token);
    EXPECT_EQ(reply.status, 200);
    const QJsonObject object = envelope(reply);
    EXPECT_EQ(object.value(QStringLiteral("Error")), QJsonValue(false));
    const QJsonObject result = object.value(QStringLiteral("Result")).toObject();
    EXPECT_EQ(result.value(QStringLiteral("Usuario")).toInt(), 2);
    EXPECT_EQ(result.value(QStringLiteral("Grupo")).toInt(), DemoCompany::kGrupoUsuarios);
    EXPECT_EQ(result.value(QStringLiteral("Empresa")).toString(), QString());
    // The echo shows that the claimed group did reach the handler as plain request data, so the
    // values above were not right merely because the body got lost.
    EXPECT_EQ(result.value(QStringLiteral("Eco")).toObject().value(QStringLiteral("Grupo")).toString(),
              QStringLiteral("1"));
    // The raw bytes are compared because a parsed QJsonObject does not keep the order of members;
    // Result must come before Error.
    EXPECT_TRUE(reply.body.startsWith(R"({"Result":{)"));
    EXPECT_TRUE(reply.body.endsWith(R"(},"Error":false})"));
}

// One successful Cuenta first sets the counter to 1. After that the counter is the witness: if a
// refused call had reached its handler, it would read 2 or more.
TEST_F(RouterTest, refusesCallsWithoutALiveSessionAndChangesNothing)
{
    const QByteArray admin = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    ASSERT_EQ(envelope(call("Empresa", R"({"Empresa":"DEMO"})", admin)).value(QStringLiteral("Error")),
              QJsonValue(false));
    ASSERT_EQ(envelope(call("Cuenta", "{}", admin)).value(QStringLiteral("Result")).toInt(), 1);

    QByteArray forged = admin;
    // Swapping to '1' when the character is already '0' guarantees that the forged token differs
    // from the real one in exactly one place, whatever token the login produced.
    forged[5] = forged[5] == '0' ? '1' : '0';
    // The tokens cover no cookie, a near miss, a plausible but unknown value, and text with quotes
    // in it. All get the same message, so the reply does not tell why the session was not found.
    for (const QByteArray &token : {QByteArray(), forged, QByteArray(64, 'f'), QByteArray("1' OR '1'='1")}) {
        SCOPED_TRACE(token.constData());
        expectErrorB(call("Cuenta", "{}", token), 200, "No hay una sesión activa");
        expectErrorB(call("Quien", "{}", token), 200, "No hay una sesión activa");
    }
    // An operation of envelope A refuses in its own envelope.
    const RoutedReply a = call("Quien", "{}", forged, "/PruebaAAPI.dll/cardo/pruebaA/");
    EXPECT_EQ(envelope(a).value(QStringLiteral("Error")), QJsonValue(true));
    EXPECT_TRUE(envelope(a).value(QStringLiteral("Result")).toString().contains(QStringLiteral("sesión")));
    EXPECT_EQ(counter(), 1);

    // Expired: the clock passes the idle time.
    clock.advance(60'000);
    // The session lapses when the idle time is reached, not just once it is exceeded: the clock
    // moved exactly 60,000 ms. The refused call also leaves no row in SESION, as the count below
    // shows.
    expectErrorB(call("Cuenta", "{}", admin), 200, "No hay una sesión activa");
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(sqlScalar(storage.sistema(), QStringLiteral("SELECT COUNT(*) FROM SESION")).toInt(), 0);
}

// Rights belong to a group within a company, so the same user gets three answers in turn: nothing
// before choosing DEMO, reading but not Cuenta afterwards, and Cuenta once the right is granted.
TEST_F(RouterTest, checksTheRightOfTheSessionsGroupInItsCompany)
{
    const QByteArray usuario = login(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // No company chosen yet: no right at all.
    expectErrorB(call("Lee", "{}", usuario), 200, "No tiene derecho de Consultar en «Personales»");
    ASSERT_EQ(envelope(call("Empresa", R"({"Empresa":"DEMO"})", usuario)).value(QStringLiteral("Error")),
              QJsonValue(false));
    const RoutedReply read = call("Lee", "{}", usuario);
    EXPECT_EQ(envelope(read).value(QStringLiteral("Error")), QJsonValue(false));
    EXPECT_EQ(envelope(read).value(QStringLiteral("Result")).toInt(), 0);
    expectErrorB(call("Cuenta", "{}", usuario), 200, "No tiene derecho sobre «Personales»");
    EXPECT_EQ(counter(), 0);

    // A company outside the registry cannot be chosen.
    expectErrorB(call("Empresa", R"({"Empresa":"../../etc"})", usuario), 200, "no existe");

    const QByteArray admin = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    call("Empresa", R"({"Empresa":"DEMO"})", admin);
    EXPECT_EQ(envelope(call("Cuenta", "{}", admin)).value(QStringLiteral("Result")).toInt(), 1);

    // A right granted later counts at once.
    rights.asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kAppserverTestDerecho,
                         DerechoConsulta | DerechoAlta);
    // The old token is used without a new login, so the grant applies to live sessions. The result
    // is 2 because the administrator's call made it 1 in the same company, which also shows that
    // the refused "../../etc" left this session in DEMO.
    EXPECT_EQ(envelope(call("Cuenta", "{}", usuario)).value(QStringLiteral("Result")).toInt(), 2);
}

// An unknown operation is answered before the session is looked at: the calls without a cookie get
// 404 and not the message about a missing session.
TEST_F(RouterTest, answersUnknownOperationsAndMalformedBodiesWithAnError)
{
    const QByteArray admin = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    expectErrorB(router.dispatch("/Base/OtroAPI.dll/cardo/prueba/Quien", {}, "{}"), 404, "no existe");
    expectErrorB(router.dispatch("/Base/PruebaAPI.dll/cardo/otro/Quien", {}, "{}"), 404, "no existe");
    expectErrorB(call("quien", "{}", admin), 404, "no existe"); // operation names keep their case
    expectErrorB(router.dispatch("/favicon.ico", {}, {}), 404, "no existe");
    // When library and application match a module, its envelope is used even for an operation it
    // lacks. With no such match, as for /favicon.ico, the reply is in envelope B.
    const RoutedReply unknownA = call("NoExiste", "{}", admin, "/PruebaAAPI.dll/cardo/pruebaA/");
    EXPECT_EQ(unknownA.status, 404);
    EXPECT_TRUE(envelope(unknownA).value(QStringLiteral("Result")).isString());

    // Some of these are valid JSON, such as "[]", "42" and "null", but the body must be an object.
    // An empty body is refused as well, so a call without arguments has to send "{}".
    for (const char *body :
         {"", "{", "[]", "42", "\"texto\"", "{\"a\":}", "{\"a\":1}x", "\xff\xfe{}", "null"}) {
        SCOPED_TRACE(body);
        expectErrorB(call("Quien", QByteArray(body), admin), 400, "no es un objeto JSON válido");
    }
    // Deeply nested input is refused, not recursed into without end.
    expectErrorB(call("Quien", QByteArray(100000, '[') + QByteArray(100000, ']'), admin), 400,
                 "no es un objeto JSON válido");
}

// A handler's own error text reaches the client, while Revienta yields just a general message. In
// both cases the exception stops at the router and becomes a reply with status 200.
TEST_F(RouterTest, turnsHandlerFailuresIntoEnvelopes)
{
    const QByteArray admin = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const RoutedReply failed = call("Falla", "{}", admin);
    expectErrorB(failed, 200, "Falla a propósito: año");
    // In a raw string the backslash is literal, so this looks for the six characters of the escape
    // in the body and not for the letter ñ.
    EXPECT_TRUE(failed.body.contains(R"(a\u00F1o)")) << failed.body.constData();
    expectErrorB(call("Revienta", "{}", admin), 200, "Error interno del servidor");

    const RoutedReply failedA = call("Falla", "{}", admin, "/PruebaAAPI.dll/cardo/pruebaA/");
    EXPECT_EQ(failedA.body, QByteArray(R"({"Result":"Falla a prop\u00F3sito: a\u00F1o","Error":true})"));

    // A wrong password reaches the handler, which refuses; no cookie is set.
    expectErrorB(call("Entra", R"({"Usuario":"ADMIN","Clave":"mala"})"), 200, "Usuario o clave inválidos");
}

// Under envelope A, Result is a string that itself contains JSON, so it has to be parsed twice.
// The ñ must survive both levels of escaping.
TEST_F(RouterTest, writesEnvelopeAWithTheResultAsText)
{
    const QByteArray admin = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const RoutedReply reply = call("Quien", R"({"x":"ñ"})", admin, "/PruebaAAPI.dll/cardo/pruebaA/");
    EXPECT_EQ(reply.status, 200);
    const QJsonObject object = envelope(reply);
    EXPECT_EQ(object.value(QStringLiteral("Error")), QJsonValue(false));
    const QString text = object.value(QStringLiteral("Result")).toString();
    const QJsonObject inner = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(inner.value(QStringLiteral("Usuario")).toInt(), 1);
    EXPECT_EQ(inner.value(QStringLiteral("Eco")).toObject().value(QStringLiteral("x")).toString(),
              QString::fromUtf8("ñ"));
    for (const char byte : reply.body) {
        // The cast matters where char is signed: the first UTF-8 byte of ñ, 0xC3, would be -61
        // there and pass as less than 0x80.
        EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
    }
}

// A record names a company along with two numbers that must both agree with the session. An
// accepted record changes the session's company; a refused one leaves it as it was.
TEST_F(RouterTest, resolvesTheCompanyOfTheRecordAgainstTheSession)
{
    const QByteArray usuario = login(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // Builds the request with the same writer a client uses, with the record either as an object
    // or as a variant array. finish() has to come before body(), as it closes the JSON.
    const auto withRecord = [&](const OleVariant &registro, bool objeto) {
        RestRequest request;
        if (objeto) {
            oleVariantToJson(request.addMember(QLatin1String("Empresa")), registro, true);
        } else {
            varArrayToJson(request.addMember(QLatin1String("Empresa")), registro);
        }
        request.finish();
        return call("ConRegistro", request.body(), usuario);
    };
    // Either form of the record; the session takes its company.
    for (const bool objeto : {true, false}) {
        const RoutedReply reply = withRecord(appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2), objeto);
        EXPECT_EQ(envelope(reply).value(QStringLiteral("Result")), QJsonValue(QStringLiteral("DEMO")))
            << reply.body.constData();
    }
    // No call to Empresa was made in this test, so the session can have got DEMO only from the
    // record.
    EXPECT_EQ(sessions.busca(usuario)->empresa, QStringLiteral("DEMO"));

    // The first two rows change one number each, to show that both are checked. The last two have
    // the wrong content: an empty company name and an array too short to be a record.
    const struct
    {
        OleVariant registro;
        const char *fragment;
    } refused[] = {
        {appserverTestEmpresa(QStringLiteral("DEMO"), 1, 2), "no corresponde al usuario de la sesión"},
        {appserverTestEmpresa(QStringLiteral("DEMO"), 2, 1), "no corresponde al usuario de la sesión"},
        {appserverTestEmpresa(QStringLiteral("NOEXISTE"), 2, 2), "No tiene acceso a la empresa NOEXISTE"},
        {appserverTestEmpresa(QStringLiteral(""), 2, 2), "no es válido"},
        {varArrayOf({OleVariant(1), OleVariant(2)}), "no es válido"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.fragment);
        expectErrorB(withRecord(r.registro, true), 200, r.fragment);
    }
    // OTRA now exists, but the user's group has no right in it. The wording is the same as for
    // NOEXISTE, so the reply does not reveal which companies exist.
    storage.creaEmpresa(QStringLiteral("OTRA"), QStringLiteral("Otra"));
    expectErrorB(withRecord(appserverTestEmpresa(QStringLiteral("OTRA"), 2, 2), true), 200,
                 "No tiene acceso a la empresa OTRA");
    expectErrorB(call("ConRegistro", "{}", usuario), 200, "le falta el miembro \"Empresa\"");
    expectErrorB(call("ConRegistro", R"({"Empresa":"DEMO"})", usuario), 200, "\"Empresa\"");
    // After all those refusals the session is still in the company that it took from the accepted
    // records.
    EXPECT_EQ(sessions.busca(usuario)->empresa, QStringLiteral("DEMO"));
}

// Logout works on both sides: the empty value with Max-Age=0 makes the browser drop its cookie,
// and the last call shows that the server no longer accepts the old token even if it is sent
// again.
TEST_F(RouterTest, logoutEndsTheSession)
{
    const QByteArray token = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const RoutedReply reply = call("Sale", "{}", token);
    EXPECT_EQ(envelope(reply).value(QStringLiteral("Error")), QJsonValue(false));
    EXPECT_TRUE(reply.setCookie.startsWith("CARDOSESION=;"));
    EXPECT_TRUE(reply.setCookie.contains("Max-Age=0"));
    expectErrorB(call("Quien", "{}", token), 200, "No hay una sesión activa");
}

// A packet of hundreds of kilobytes in a request: its Base64 text stays in the body while the
// handler reads it, through RequestReader as a variant and as a text, whole; a spoilt one is
// refused with the member named, as before.
TEST_F(RouterTest, handlersReadLongPacketsStraightFromTheBody)
{
    ModuleTable module;
    module.library = QStringLiteral("PaqueteAPI");
    module.application = QStringLiteral("paquete");
    module.envelope = Envelope::B;
    module.operations.push_back(
        {QStringLiteral("Devuelve"), Acceso::ConSesion, 0, 0, [](OperationCall &call, JsonWriter &out) {
             const RequestReader reader(call.request, call.operationName);
             const QByteArray bytes = reader.variant(QLatin1String("oDelta")).toByteArray();
             out.beginObject();
             out.name(QLatin1String("Bytes")).base64String(bytes);
             out.name(QLatin1String("Texto")).string(reader.text(QLatin1String("Texto")));
             out.endObject();
         }});
    router.addModule(std::move(module));
    const QByteArray token = login(QStringLiteral("usuario"), appserverTestUsuarioClave());

    QByteArray packet(300000, Qt::Uninitialized);
    // A fixed formula gives varied bytes that are the same on each run, so a failure can be
    // repeated. The product is 64 bits wide and does not overflow; for i = 1 it is 0x9E3779B1, and
    // shifted by 13 its low byte is 0xBB.
    for (qsizetype i = 0; i < packet.size(); ++i) {
        packet[i] = char((i * 2654435761u) >> 13);
    }
    const QByteArray base64 = packet.toBase64();
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(packet), true);
    request.addText(QLatin1String("Texto"), QString::fromLatin1(base64));
    request.finish();
    // Makes sure the body really has escaped slashes. Base64 uses "/", written here as "\/", so
    // the text cannot be decoded as it stands; without one in the data the test would miss that
    // case.
    ASSERT_TRUE(request.body().contains("\\/"));
    const char *path = "/Base//PaqueteAPI.dll/cardo/paquete/";

    const RoutedReply reply = call("Devuelve", request.body(), token, path);
    EXPECT_EQ(reply.status, 200);
    const QJsonObject result = envelope(reply).value(QStringLiteral("Result")).toObject();
    EXPECT_EQ(result.value(QStringLiteral("Bytes")).toString().toLatin1(), base64);
    EXPECT_EQ(result.value(QStringLiteral("Texto")).toString().toLatin1(), base64);

    QByteArray spoilt = request.body();
    // The search text is 11 characters long, so this removes the first Base64 character of the
    // packet, an "A" because the first byte is 0. That leaves 399,999 characters, not a multiple
    // of four. The body is still valid JSON, so the refusal comes with 200 from reading the member
    // and not with 400.
    spoilt.remove(spoilt.indexOf(R"("Content":")") + 11, 1);
    expectErrorB(call("Devuelve", spoilt, token, path), 200, "\"oDelta\"");
}

} // namespace cardo

namespace cardo {

// The database's own words and the operations' internal names do not reach the user: a failed
// statement reads as a Spanish message (the busy database as such) with the detail in the
// server's log, a handler's text loses the operation's name it opens with, and a message of
// megabytes comes cut to the bound. Other messages pass as they are.
TEST_F(RouterTest, databaseTextsAreMappedAndLongMessagesCut)
{
    ModuleTable module;
    module.library = QStringLiteral("FallasAPI");
    module.application = QStringLiteral("fallas");
    module.envelope = Envelope::B;
    // In a row, dice must appear in the message and noDice must not; a null noDice means there is
    // nothing to look for. Operation and thrown text are tied in Nombrada: "fallas/Nombrada: " is
    // its own application and name, so just the rest may remain.
    const struct
    {
        const char *operacion;
        QString lanza;
        const char *dice;
        const char *noDice;
    } casos[] = {
        {"Restriccion",
         QStringLiteral("Error en la base de datos: NOT NULL constraint failed: BITACORA.BI_TEXTO"),
         "Error de la base de datos; el detalle quedó en la bitácora del servidor", "BITACORA"},
        {"Ocupada", QStringLiteral("Error en la base de datos: database is locked Unable to fetch row"),
         "La base de datos está ocupada", "locked"},
        {"Nombrada", QStringLiteral("fallas/Nombrada: el catálogo 99 no existe"), "el catálogo 99 no existe",
         "fallas/"},
        {"Larga", QString(5 * 1024 * 1024, u'x'), "xxxx", nullptr},
        {"Propia", QString::fromUtf8("El empleado 9 no existe"), "El empleado 9 no existe", nullptr},
    };
    for (const auto &c : casos) {
        // Turns the row into an operation that does nothing but throw its text. The lambda keeps
        // its own copy of the string, so it does not depend on the loop variable.
        module.operations.push_back({QString::fromLatin1(c.operacion), Acceso::ConSesion, 0, 0,
                                     [texto = c.lanza](OperationCall &, JsonWriter &) -> void {
                                         // The exception type follows the text, so that the
                                         // database messages arrive as StorageError, as from a
                                         // failed statement, and the others as a plain Error.
                                         if (texto.startsWith(QLatin1String("Error en la base"))) {
                                             throw StorageError(texto);
                                         }
                                         throw Error(texto);
                                     }});
    }
    router.addModule(std::move(module));
    const QByteArray token = login(QStringLiteral("ADMIN"), appserverTestAdminClave());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        const RoutedReply reply = call(c.operacion, "{}", token, "/FallasAPI.dll/cardo/fallas/");
        const QString mensaje = envelope(reply).value(QStringLiteral("ErrorDescription")).toString();
        // Only the first 200 characters are printed on failure, since the message of the Larga row
        // starts out at over five million.
        EXPECT_TRUE(mensaje.contains(QString::fromUtf8(c.dice))) << mensaje.left(200).toStdString();
        if (c.noDice != nullptr) {
            EXPECT_FALSE(mensaje.contains(QLatin1String(c.noDice))) << mensaje.toStdString();
        }
        // The bound is checked for all rows, and it allows one character beyond kMaxMensaje.
        EXPECT_LE(mensaje.size(), Router::kMaxMensaje + 1);
    }
}

} // namespace cardo
