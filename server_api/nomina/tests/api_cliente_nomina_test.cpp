/*
 * Checks the payroll client from both sides of the wire: the JSON it sends for a call, and the
 * values or errors it makes of a reply. The first test compares whole request bodies, the next two
 * feed prepared replies to single calls, and the last runs many calls at once against a server
 * that echoes part of each request. The tests reach the client through one singleton and set up
 * their own server. Two of them also replace process-wide state, the format settings or the source
 * of the REST settings, and put it back before their final checks.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/core/tests/rest_test_server.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

namespace cardo {

// Left open on purpose: the text has no closing brace, so each expected body appends its further
// members and then "}". A call that takes only the company appends just the brace.
static const std::string kNominaTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The wire form of the byte array "ABC", used both as an expected request value and as a reply to
// decode.
static const std::string kNominaTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// Empty and null are separate values on the wire and must stay apart: this one decodes to
// isEmpty(), the next one to isNull().
static const std::string kNominaTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";
static const std::string kNominaTestNull = R"({"Content":["NULL"],"tipo":"varNull"})";

TEST(APIClienteNomina, sendsEachRequestShape)
{
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant packet = OleVariant::fromByteArray("ABC");
    // A float parameter goes out with "." under settings whose decimal separator is ",".
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    comma.decimalSeparator = QLatin1Char(',');
    comma.thousandSeparator = QLatin1Char('.');
    // Must come before the parameters are built and stay in force until the calls are done, so
    // that neither step can format 0.5 as "0,5" unnoticed.
    FormatSettings::setCurrent(comma);
    VelaParams params;
    params.addInteger(QStringLiteral("Operacion"), 2);
    params.addFloat(QStringLiteral("Monto"), 0.5);
    const OleVariant parametros = params.varValues();
    // Parameters are keyed by their position, "0" then "1", in the order they were added, and
    // every value travels as text beside its type name. Changing the order of the add calls above
    // changes this text.
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Operacion","tipoDato":"int","valor":"2"},)"
        R"("1":{"key":"Monto","tipoDato":"float","valor":"0.5"}},"tipo":"VelaParams"})";
    const DateTime enero = DateTime::encodeDate(2024, 1, 31);
    // These variables start with contents so that the checks at the end can tell a cleared output
    // from one that was never touched. The integers start at values other than zero, 4 and 3,
    // which must show up in the request bodies.
    OleVariant tarjetas = OleVariant("lo de antes");
    OleVariant errorData = OleVariant(7);
    OleVariant ahorros = packet;
    OleVariant prestamos = OleVariant::null();
    int errorCount = 4;
    DateTime dFecha;
    int iUsuario = 3;
    QString detalle;
    // The record as the session builds it: no database location or credentials, the company by
    // its code. The module client sends the record as it is given, adding nothing.
    const OleVariant sesion =
        varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()), OleVariant(5),
                    OleVariant(QString()), OleVariant("DEMO"), OleVariant(1), OleVariant(2)});
    ModuleTestServer server;
    // Each row holds the method name, the call and the full body expected for it. Integers go out
    // as quoted text ("7"), Booleans as bare true or false, and an unset date as "". The lambdas
    // capture by reference, so rows share variables: errorCount is sent as "4" by GrabaMovMontos
    // and again by ImportarMovimientosGetASCII, which holds only while no earlier row changes it.
    // In the last row the record has eight elements but the expected array has nine entries,
    // because a bare 0 closes the list.
    server.expectGoldenRequests(
        ServerModule::Nomina,
        {
            {"GetEmpleadoClasifi", [&] { api.getEmpleadoClasifi(empresa, 7, 2024, 1, 12); },
             kNominaTestEmpresa + R"(,"iEmpleado":"7","iYear":"2024","iTipo":"1","iPeriodo":"12"})"},
            {"GetDatosTotales", [&] { api.getDatosTotales(empresa, 2024, -1, 0, QStringLiteral("1,2")); },
             kNominaTestEmpresa + R"(,"iYear":"2024","iTipo":"-1","iPeriodo":"0","sConfiden":"1,2"})"},
            {"GetDatosExcepciones", [&] { api.getDatosExcepciones(empresa, 2024, 1, 3, false); },
             kNominaTestEmpresa + R"(,"iYear":"2024","iTipo":"1","iPeriodo":"3","lSoloAltas":false})"},
            // An out variant goes out empty whatever the caller's variable held.
            {"GetNomDatosAsist", [&] { api.getNomDatosAsist(empresa, parametros, tarjetas); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Tarjetas":)" + kNominaTestEmpty +
                 "}"},
            {"GrabaMovMontos",
             [&] { api.grabaMovMontos(empresa, parametros, packet, errorCount, errorData); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"oDelta":)" + kNominaTestPacket +
                 R"(,"ErrorCount":"4","ErrorData":)" + kNominaTestEmpty + "}"},
            {"ValidaNominaEmpleado",
             [&] { api.validaNominaEmpleado(empresa, 7, 2024, 1, 12, dFecha, iUsuario); },
             kNominaTestEmpresa + R"(,"iEmpleado":"7","iYear":"2024","iTipo":"1","iPeriodo":"12",)"
                                  R"("dFecha":"","iUsuario":"3"})"},
            {"GetLiquidacion",
             [&] {
                 // Here ahorros and prestamos are outputs, so the packet and the null they hold
                 // are both sent as varEmpty. In GrabaLiquidacion below, the members of the same
                 // names are inputs, and there a null stays varNull.
                 api.getLiquidacion(empresa, 7, parametros, ahorros, prestamos,
                                    DateTime::encodeDate(2020, 5, 4));
             },
             kNominaTestEmpresa + R"(,"Empleado":"7","Parametros":)" + paramsJson + R"(,"Ahorros":)" +
                 kNominaTestEmpty + R"(,"Prestamos":)" + kNominaTestEmpty +
                 R"(,"Ingreso":"2020-05-04T00:00:00.000Z"})"},
            {"GrabaLiquidacion",
             [&] { api.grabaLiquidacion(empresa, parametros, packet, OleVariant::null(), OleVariant()); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Datos":)" + kNominaTestPacket +
                 R"(,"Ahorros":)" + kNominaTestNull + R"(,"Prestamos":)" + kNominaTestEmpty + "}"},
            {"BorraNomina", [&] { api.borraNomina(empresa, 3, enero, 2024, 1, 12, true, QString()); },
             kNominaTestEmpresa + R"(,"iUsuario":"3","dFecha":"2024-01-31T00:00:00.000Z","iYear":"2024",)"
                                  R"("iTipo":"1","iPeriodo":"12","BorraRegistros":true,"Filtro":""})"},
            {"AfectarNomina", [&] { api.afectarNomina(empresa, parametros); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
            // The list forms send the list first; the one verification list that takes parsed rows
            // sends them after the parameters.
            {"PagarPorFueraLista", [&] { api.pagarPorFueraLista(empresa, packet, parametros); },
             kNominaTestEmpresa + R"(,"Lista":)" + kNominaTestPacket + R"(,"Parametros":)" + paramsJson +
                 "}"},
            {"ImportarPagoRecibosGetLista",
             [&] { api.importarPagoRecibosGetLista(empresa, parametros, OleVariant::null()); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Lista":)" + kNominaTestNull + "}"},
            // The cancellation of Fonacot adjustments carries its parameters in "Lista".
            {"AjusteRetFonacotCancelacion", [&] { api.ajusteRetFonacotCancelacion(empresa, parametros); },
             kNominaTestEmpresa + R"(,"Lista":)" + paramsJson + "}"},
            {"ImportarMovimientosGetASCII",
             [&] { api.importarMovimientosGetASCII(empresa, parametros, packet, errorCount); },
             kNominaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"ListaASCII":)" + kNominaTestPacket +
                 R"(,"ErrorCount":"4"})"},
            {"GetDatosJornada",
             [&] { api.getDatosJornada(empresa, QStringLiteral("Peña"), enero, DateTime()); },
             kNominaTestEmpresa + R"(,"Turno":"Pe\u00F1a","FechaInicial":"2024-01-31T00:00:00.000Z",)"
                                  R"("FechaFinal":""})"},
            {"GetTNomEmpleado", [&] { api.getTNomEmpleado(empresa, 7, enero); },
             kNominaTestEmpresa + R"(,"iEmpleado":"7","dFecha":"2024-01-31T00:00:00.000Z"})"},
            {"GetDeclaracion", [&] { api.getDeclaracion(empresa); }, kNominaTestEmpresa + "}"},
            // The year and month as texts, as the caller gives them, and as integers.
            {"GetConteoCedula",
             [&] {
                 // The month is text here, so its leading zero survives as "03"; the next call
                 // passes the integer 3 and sends "3".
                 api.getConteoCedula(empresa, QStringLiteral("2024"), QStringLiteral("03"),
                                     QStringLiteral("RS1"));
             },
             kNominaTestEmpresa + R"(,"Anio":"2024","Mes":"03","RazonSocial":"RS1"})"},
            {"FonacotDetallePagoCedula",
             [&] {
                 // The spaces around the last argument are part of the expected body: the text is
                 // sent untrimmed.
                 api.fonacotDetallePagoCedula(empresa, 2024, 3, QStringLiteral("Y12"),
                                              QStringLiteral(" AND X "));
             },
             kNominaTestEmpresa +
                 R"(,"Anio":"2024","Mes":"3","RegistroPatronal":"Y12","SoloDiferencias":" AND X "})"},
            {"GetTotalesFonacotRS", [&] { api.getTotalesFonacotRS(empresa, 2024, 3, QStringLiteral("RS1")); },
             kNominaTestEmpresa + R"(,"iYear":"2024","iMes":"3","RazonSocial":"RS1"})"},
            {"GetDetalleImportacion", [&] { api.getDetalleImportacion(empresa, detalle); },
             kNominaTestEmpresa + R"(,"Detalle":""})"},
            {"GetDeclaracion", [&] { api.getDeclaracion(sesion); },
             R"({"Empresa":{"Content":[{"Valor":"","Tipo":"OleStr"},{"Valor":"","Tipo":"OleStr"},)"
             R"({"Valor":"","Tipo":"OleStr"},{"Valor":"5","Tipo":"Integer"},{"Valor":"","Tipo":"OleStr"},)"
             R"({"Valor":"DEMO","Tipo":"OleStr"},{"Valor":"1","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},0],)"
             R"("tipo":"VarArray"}})"},
        });
    // Later tests in the same process would otherwise run with the comma as decimal separator.
    FormatSettings::setCurrent(saved);
    // A refused call leaves the var and out parameters as they went out.
    EXPECT_TRUE(tarjetas.isEmpty());
    EXPECT_TRUE(errorData.isEmpty());
    EXPECT_TRUE(ahorros.isEmpty());
    EXPECT_EQ(errorCount, 4);
    EXPECT_EQ(iUsuario, 3);
}

// Replies come in two forms. A function whose only output is a variant gets that variant directly
// as the inner result; one that returns a scalar, or has var or out parameters, gets an object
// with the function value under "Result" and each output under its own name. Every answer() is
// placed just before the one call meant to receive it, so the pairs must stay together.
TEST(APIClienteNomina, decodesEachReplyShape)
{
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // A data packet, null and empty.
    server.answer(ModuleTestServer::envelopeB(kNominaTestPacket));
    EXPECT_EQ(api.getDatosNomina(empresa, 1, 2024, 1, 1), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeB(kNominaTestNull));
    EXPECT_TRUE(api.getMontos(empresa, 1, 2024, 1, 1).isNull());

    // The process result array.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":[{"Valor":"18","Tipo":"Integer"},{"Valor":"0","Tipo":"Integer"},0],"tipo":"VarArray"})"));
    const OleVariant result = api.afectarNomina(empresa, OleVariant());
    // One is the number of dimensions, not of elements: the reply holds 18, 0 and the closing bare
    // 0. The assertion stops the test here if the value is no array, since the next line indexes
    // it.
    ASSERT_EQ(result.dimCount(), 1);
    EXPECT_EQ(result.at(0), OleVariant(18));

    // A write: the count as a string or a number, then the reconcile packet.
    int errorCount = 9;
    // errorCount starts at 9, so reading 0 afterwards proves that the reply's "0" was stored.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":)" + kNominaTestNull + "}"));
    EXPECT_TRUE(api.grabaNomina(empresa, OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);
    OleVariant errorData;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":2,"ErrorData":)" + kNominaTestPacket +
                                              R"(,"Result":)" + ModuleTestServer::reconcileRechazoJson() +
                                              "}"));
    EXPECT_EQ(api.grabaFaltas(empresa, OleVariant(), OleVariant(), errorCount, errorData),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(errorData, OleVariant::fromByteArray("ABC"));

    // Variant outputs beside the function value.
    OleVariant ahorros;
    OleVariant prestamos;
    // The three members carry three different values, a packet, a null and an empty, so a mix-up
    // between the outputs and the function value would fail one of the checks.
    server.answer(ModuleTestServer::envelopeB(R"({"Ahorros":)" + kNominaTestPacket + R"(,"Prestamos":)" +
                                              kNominaTestNull + R"(,"Result":)" + kNominaTestEmpty + "}"));
    EXPECT_TRUE(api.getLiquidacion(empresa, 1, OleVariant(), ahorros, prestamos, DateTime()).isEmpty());
    EXPECT_EQ(ahorros, OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(prestamos.isNull());

    // A date, an integer and a Boolean; the empty date text is the zero date.
    DateTime dFecha = DateTime::encodeDate(2000, 1, 1);
    int iUsuario = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"dFecha":"","iUsuario":12,"Result":true})"));
    EXPECT_TRUE(api.validaNominaEmpleado(empresa, 1, 2024, 1, 1, dFecha, iUsuario));
    EXPECT_EQ(dFecha, DateTime());
    EXPECT_EQ(iUsuario, 12);
    server.answer(ModuleTestServer::envelopeB(
        R"({"dFecha":"2024-02-01T10:30:00.000Z","iUsuario":"4","Result":false})"));
    EXPECT_FALSE(api.validaNominaEmpleado(empresa, 1, 2024, 1, 1, dFecha, iUsuario));
    // The reply text ends in Z, yet the expected value is built from a QDateTime with no UTC mark.
    // The clock time is thus expected as written, 10:30, with no shift to the local zone.
    EXPECT_EQ(dFecha, DateTime::fromQDateTime(QDateTime(QDate(2024, 2, 1), QTime(10, 30))));
    EXPECT_EQ(iUsuario, 4);

    // Scalar checks: an integer as a number or as its text, a date, a Boolean.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":5})"));
    EXPECT_EQ(api.getTNomEmpleado(empresa, 1, DateTime()), 5);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"5"})"));
    EXPECT_EQ(api.getTNomEmpleado(empresa, 1, DateTime()), 5);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"2024-03-15T00:00:00.000Z"})"));
    EXPECT_EQ(api.getFecCambioTNom(empresa, 1, DateTime()), DateTime::encodeDate(2024, 3, 15));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":false})"));
    EXPECT_FALSE(api.validaPeriodoActivo(empresa, 2024, 1, 1, 3));

    // A var text replaced by the server's.
    QString detalle = QStringLiteral("antes");
    server.answer(ModuleTestServer::envelopeB(R"({"Detalle":"Línea 3","Result":)" + kNominaTestEmpty + "}"));
    EXPECT_TRUE(api.getDetalleImportacion(empresa, detalle).isEmpty());
    EXPECT_EQ(detalle, QStringLiteral("Línea 3"));

    // A procedure reads nothing but the envelope.
    server.answer(R"({"Result":{},"Error":false})");
    // This reply is written out whole, with an empty object as its result. There is no value to
    // compare, so the absence of an exception is the entire check.
    EXPECT_NO_THROW(api.grabaLiquidacion(empresa, OleVariant(), OleVariant(), OleVariant(), OleVariant()));
}

TEST(APIClienteNomina, failsOnRepliesOfTheWrongForm)
{
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    // Passes only if the call throws a ServerError of kind BadReply. A normal return is reported
    // as "no error", and an exception of another type leaves the lambda and fails the test. The
    // trace adds the reply text to a failure message, which would otherwise point only into this
    // shared lambda.
    const auto expectBadReply = [&](const std::string &result, const std::function<void()> &call) {
        SCOPED_TRACE(result);
        server.answer(ModuleTestServer::envelopeB(result));
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        }
    };
    // Only integers may come as text: "5" is accepted for one in the test above, but a quoted
    // "false" is not a Boolean. Likewise a bare number is no date, and a word is no integer.
    expectBadReply(R"({"Result":"false"})", [&] { api.validaPeriodoActivo(empresa, 2024, 1, 1, 3); });
    expectBadReply(R"({"Result":12})", [&] { api.getFecCambioTNom(empresa, 1, DateTime()); });
    expectBadReply(R"({"Result":"cinco"})", [&] { api.getTNomEmpleado(empresa, 1, DateTime()); });

    // A write without its rejected rows: the count read before the failure keeps its new value, the
    // function value is not returned.
    int errorCount = 0;
    // Starts non-empty, so the last check shows that the call clears it even though it then fails
    // because the reply has no "ErrorData".
    OleVariant errorData = OleVariant(1);
    expectBadReply(R"({"ErrorCount":"3","Result":)" + kNominaTestNull + "}",
                   [&] { api.grabaMovMontos(empresa, OleVariant(), OleVariant(), errorCount, errorData); });
    EXPECT_EQ(errorCount, 3);
    EXPECT_TRUE(errorData.isEmpty());
}

// A reply that carries the employee number of its own request.
static void nominaEchoEmpleado(const httplib::Request &req, httplib::Response &res)
{
    // The client sends integers as text, so toString() finds the number. For a missing or non-text
    // member it gives an empty string, which the calling thread would count as a wrong reply. The
    // handler uses only local data, so requests served at the same time cannot affect each other.
    const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
    const std::string empleado = request.value(QLatin1String("iEmpleado")).toString().toStdString();
    res.set_content(R"({"Result":{"Result":")" + empleado + R"("},"Error":false})", "application/json");
}

// The payroll process thread and a screen call the same facade at once: every call has its own
// module client, so each gets the reply to its own request.
TEST(APIClienteNomina, callsFromManyThreadsGetTheirOwnReplies)
{
    // The pattern matches every path, so any POST is echoed whatever method it names.
    RestTestServer server([](httplib::Server &s) { s.Post(R"(.*)", nominaEchoEmpleado); });
    RestSettings settings;
    settings.serverUrl = server.origin() + QStringLiteral("/SistemaCardoAPI/");
    // The lambda holds its own copy of the settings. The source is installed before the threads
    // start, because their calls depend on it.
    setRestSettingsSource([settings] { return settings; });
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    constexpr int kThreads = 8;
    constexpr int kCalls = 125;
    // One counter per thread, in a vector that is never resized, so the threads write to separate
    // elements and need no lock. A vector of bool would not allow this, as its elements may share
    // a byte.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads already run. The rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                // Gives every call a number of its own: thread 0 uses 1000 to 1124 and thread 7
                // uses 8000 to 8124. The ranges stay apart as long as kCalls does not exceed 1000,
                // so a reply delivered to the wrong call always shows as a mismatch.
                const int empleado = 1000 * (t + 1) + i;
                try {
                    if (api.getTNomEmpleado(empresa, empleado, DateTime()) != empleado) {
                        ++wrong[t];
                    }
                } catch (const std::exception &) {
                    // An exception that left the thread function would end the whole process
                    // through std::terminate, so it is counted as a wrong reply instead.
                    ++wrong[t];
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    // Only after the joins, since running calls still need the source.
    setRestSettingsSource({});
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    // 8 threads times 125 calls makes 1000 requests: each call must reach the server exactly once,
    // with none repeated or dropped.
    EXPECT_EQ(int(server.requests().size()), kThreads * kCalls);
}

} // namespace cardo
