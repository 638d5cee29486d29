/*
 * Checks the queries client against a local HTTP server, from the bytes it sends to the values it
 * returns. The request test lets every call fail on purpose and compares the body that arrived, so
 * it needs no fitting reply for each operation. The reply tests feed hand-written envelopes and
 * look at both the result and the out parameters, including what is left in them after an error.
 * The last test replaces the settings source and calls the singleton from several threads, so it
 * must put the source back when the threads are done.
 */
#include "server_api/codec/server_error.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/consultas/consultas_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace cardo {

// Left open on purpose: it holds the opening brace and the company record, and each case appends
// its other members and the closing brace.
static const std::string kConsultasTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The wire form of the three bytes "ABC", which the tests compare with
// OleVariant::fromByteArray("ABC").
static const std::string kConsultasTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// Must match consultasTestParams() entry by entry: the order of the add calls gives the keys "0"
// and "1", and the integer 1 is written as the text "1".
static const std::string kConsultasTestParams =
    R"({"Content":{"0":{"key":"SesionID","tipoDato":"int","valor":"1"},)"
    R"("1":{"key":"Todos","tipoDato":"string","valor":"S"}},"tipo":"VelaParams"})";

static VelaParams consultasTestParams()
{
    VelaParams params;
    params.addInteger(QStringLiteral("SesionID"), 1);
    params.addString(QStringLiteral("Todos"), QStringLiteral("S"));
    return params;
}

TEST(ConsultasOperations, listEveryOperationByItsName)
{
    const auto operations = consultasOperations();
    // Fails when an operation is added to the header but not counted in the module's info, or the
    // other way round.
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::Consultas).operationCount);
    for (const ServerOperation &operation : operations) {
        EXPECT_EQ(operation.resource, operation.name);
        // ASSERT and not EXPECT, because the next check indexes the first member and an empty
        // table has none.
        ASSERT_FALSE(operation.members.empty());
        EXPECT_EQ(operation.members[0].name, QLatin1String("Empresa"));
    }
}

TEST(APIClienteConsultas, sendsEachRequestShape)
{
    const APIClienteConsultas &api = APIClienteConsultas::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const VelaParams params = consultasTestParams();
    int errorCount = 0;
    // Starts with a value so that the test can tell that grabaConteo empties it: the expected body
    // has varEmpty, and "viejo" must appear nowhere.
    OleVariant oNewConteo = OleVariant("viejo");
    const DateTime febrero = DateTime::encodeDate(2021, 2, 4);
    // A time is added as a fraction of a day: 13:05:09.123 is 47109.123 of 86400 seconds, about
    // 0.5452. The expected text shows that the milliseconds survive the sum.
    const DateTime conHora = febrero + DateTime::encodeTime(13, 5, 9, 123).days();
    // The body shared by the eight operations that send only parameters and a count. Its
    // "ErrorCount" can stay "0" for all of them because no call succeeds and so none changes
    // errorCount.
    const std::string dashboard =
        kConsultasTestEmpresa + R"(,"Parametros":)" + kConsultasTestParams + R"(,"ErrorCount":"0"})";
    // One case for each operation, and a second GetProcessList for zero dates. The calls capture
    // the locals by reference and run in order, so errorCount and oNewConteo are shared between
    // cases.
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"GetQueryGral",
         [&] { api.getQueryGral(empresa, QStringLiteral("SELECT CB_CODIGO FROM COLABORA"), false); },
         kConsultasTestEmpresa + R"(,"sSQL":"SELECT CB_CODIGO FROM COLABORA","bDerechoCampoConfi":false})"},
        {"GetQueryGralTodos", [&] { api.getQueryGralTodos(empresa, QStringLiteral("SELECT 'ñ'")); },
         kConsultasTestEmpresa + R"(,"sSQL":"SELECT '\u00F1'"})"},
        {"GetProcessList", [&] { api.getProcessList(empresa, 5, 0, -1, febrero, conHora); },
         kConsultasTestEmpresa +
             R"(,"Status":"5","Proceso":"0","Usuario":"-1",)"
             R"("FechaInicial":"2021-02-04T00:00:00.000Z","FechaFinal":"2021-02-04T13:05:09.123Z"})"},
        {"GetProcessList", [&] { api.getProcessList(empresa, 0, 3, 1, DateTime(), DateTime()); },
         kConsultasTestEmpresa +
             R"(,"Status":"0","Proceso":"3","Usuario":"1","FechaInicial":"","FechaFinal":""})"},
        {"GetProcess", [&] { api.getProcess(empresa, 41); }, kConsultasTestEmpresa + R"(,"Folio":"41"})"},
        {"GetProcessLog", [&] { api.getProcessLog(empresa, 41); },
         kConsultasTestEmpresa + R"(,"Folio":"41"})"},
        {"CancelaProceso", [&] { api.cancelaProceso(empresa, 41); },
         kConsultasTestEmpresa + R"(,"Folio":"41"})"},
        {"GetBitacora", [&] { api.getBitacora(empresa, params); },
         kConsultasTestEmpresa + R"(,"Parametros":)" + kConsultasTestParams + "}"},
        {"GetConteo", [&] { api.getConteo(empresa); }, kConsultasTestEmpresa + "}"},
        {"GrabaConteo",
         [&] { api.grabaConteo(empresa, OleVariant::fromByteArray("ABC"), errorCount, oNewConteo); },
         kConsultasTestEmpresa + R"(,"oDelta":)" + kConsultasTestPacket +
             R"(,"ErrorCount":"0","oNewConteo":{"Content":[],"tipo":"varEmpty"}})"},
        {"SetSesionGraficas", [&] { api.setSesionGraficas(empresa, params, errorCount); }, dashboard},
        {"GetListaTableros", [&] { api.getListaTableros(empresa, params, errorCount); }, dashboard},
        {"GetConsultaDashletsTablero", [&] { api.getConsultaDashletsTablero(empresa, params, errorCount); },
         dashboard},
        {"EjecutarDashlet", [&] { api.ejecutarDashlet(empresa, params, errorCount); }, dashboard},
        {"GetRolTablerosConsulta", [&] { api.getRolTablerosConsulta(empresa, params, errorCount); },
         dashboard},
        {"GetRolEmpresas", [&] { api.getRolEmpresas(empresa, params, errorCount); }, dashboard},
        {"GetRolTableros", [&] { api.getRolTableros(empresa, params, errorCount); }, dashboard},
        {"GrabaRolTablero", [&] { api.grabaRolTablero(empresa, params, errorCount); }, dashboard},
    };
    ModuleTestServer server;
    // Set once and given to every case. The message has an accent, so the check below also covers
    // its way through UTF-8.
    server.answer(ModuleTestServer::failureB(QStringLiteral("Sólo se permite una sentencia SELECT")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        try {
            c.call();
            // Reached only when the call returned normally. That includes cancelaProceso, which
            // reads no value but must still report the failure.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QString::fromUtf8("Sólo se permite una sentencia SELECT"));
        }
        // Outside the try block, so the request is compared after the error was caught; a refused
        // call has still been sent in full.
        server.expectLastRequest(ServerModule::Consultas, QLatin1String(c.resource), c.body);
    }
    // A reported failure leaves the count as it was, while oNewConteo was already emptied before
    // its request went out.
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(oNewConteo.isEmpty());
}

TEST(APIClienteConsultas, decodesEachReplyShape)
{
    const APIClienteConsultas &api = APIClienteConsultas::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const VelaParams params = consultasTestParams();
    ModuleTestServer server;

    server.answer(ModuleTestServer::envelopeB(kConsultasTestPacket));
    // For a FunctionValue operation the envelope's value is the packet itself.
    EXPECT_EQ(api.getProcessLog(empresa, 41), OleVariant::fromByteArray("ABC"));

    // Nothing is read.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"cualquier cosa"})"));
    // The reply holds an object that no variant decoder is asked to read.
    EXPECT_NO_THROW(api.cancelaProceso(empresa, 41));

    // "ErrorCount", "oNewConteo", then "Result".
    int errorCount = 0;
    OleVariant oNewConteo;
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":1,"oNewConteo":{"Content":"WFla","tipo":"VarStream"},)"
                                    R"("Result":)" +
                                    ModuleTestServer::reconcileRechazoJson() + "}"));
    // One rejected row is not an error for the caller: the reconcile packet is returned, and the
    // count of 1 tells that there is something in it.
    EXPECT_EQ(api.grabaConteo(empresa, OleVariant(), errorCount, oNewConteo),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(oNewConteo, OleVariant::fromByteArray("XYZ"));

    // The dashboard session as a number or a text of digits.
    for (const char *result : {"12", R"("12")"}) {
        SCOPED_TRACE(result);
        // Any value other than 0 does: it shows that the 0 expected below came from the reply and
        // was not there before.
        errorCount = 5;
        server.answer(
            ModuleTestServer::envelopeB(std::string(R"({"ErrorCount":"0","Result":)") + result + "}"));
        EXPECT_EQ(api.setSesionGraficas(empresa, params, errorCount), 12);
        EXPECT_EQ(errorCount, 0);
    }
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":)" + kConsultasTestPacket + "}"));
    // The same kind of reply through consultasDashboard, where "Result" is a packet and not a
    // number.
    EXPECT_EQ(api.ejecutarDashlet(empresa, params, errorCount), OleVariant::fromByteArray("ABC"));
}

TEST(APIClienteConsultas, storesWhatWasReadBeforeAFailure)
{
    const APIClienteConsultas &api = APIClienteConsultas::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    int errorCount = 0;
    OleVariant oNewConteo;
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":"2","oNewConteo":)" + kConsultasTestPacket + "}"));
    // "Result" is missing, so the third read throws; by then the count, sent as the text "2", and
    // the new budget are with the caller.
    EXPECT_THROW(api.grabaConteo(empresa, OleVariant(), errorCount, oNewConteo), ServerError);
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(oNewConteo, OleVariant::fromByteArray("ABC"));

    // No "ErrorCount": nothing is stored; a bare number is no variant object.
    errorCount = 7;
    server.answer(ModuleTestServer::envelopeB(R"({"Result":)" + kConsultasTestPacket + "}"));
    // The packet is there and well formed, but without "ErrorCount" the call fails before it
    // changes the 7.
    EXPECT_THROW(api.getListaTableros(empresa, VelaParams(), errorCount), ServerError);
    EXPECT_EQ(errorCount, 7);
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":12})"));
    // The bare 12 that setSesionGraficas accepts is refused here, where the result must be a
    // variant object.
    EXPECT_THROW(api.getRolTableros(empresa, VelaParams(), errorCount), ServerError);
}

TEST(APIClienteConsultas, servesSeveralThreadsAtOnce)
{
    // Answers each dashlet with its own number.
    RestTestServer server([](httplib::Server &s) {
        // The pattern takes any path, so the handler does not depend on the resource name. It uses
        // only its own locals and can serve several requests at once.
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            const QString dashlet = request.value(QLatin1String("Parametros"))
                                        .toObject()
                                        .value(QLatin1String("Content"))
                                        .toObject()
                                        .value(QLatin1String("0"))
                                        .toObject()
                                        .value(QLatin1String("valor"))
                                        .toString();
            // The number is echoed as text, in an envelope written out by hand: the outer "Result"
            // holds the out parameters, the inner one the function's value. For dashlet 203 the
            // client must give back the integer 203.
            res.set_content(R"({"Result":{"ErrorCount":"0","Result":{"Content":")" + dashlet.toStdString() +
                                R"(","tipo":"varInteger"}},"Error":false})",
                            "application/json");
        });
    });
    // The source replaces the one in use for the whole process, not just for this thread. The
    // origin is copied into it, so it does not refer to the server object.
    setRestSettingsSource([origin = server.origin()] {
        RestSettings settings;
        settings.serverUrl = origin + QStringLiteral("/SistemaCardoAPI/");
        return settings;
    });
    constexpr int kThreads = 4;
    // Sized before the threads start. Each thread writes only its own element, so no lock is
    // needed.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run; all else is
        // shared by reference and outlives them, since they are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 8; ++i) {
                VelaParams params;
                // Every request gets a different number, as i stays below 100: thread 2 in its
                // fourth round asks for 2 * 100 + 3 = 203. A reply that went to the wrong thread
                // would show as a mismatch.
                params.addInteger(QStringLiteral("DashletID"), t * 100 + i);
                int errorCount = 0;
                try {
                    const OleVariant data = APIClienteConsultas::getSingleton().ejecutarDashlet(
                        ModuleTestServer::empresa(), params, errorCount);
                    mismatches[t] += data == OleVariant(t * 100 + i) ? 0 : 1;
                } catch (const std::exception &) {
                    // An exception that left the thread's function would end the whole program, so
                    // it is counted as a mismatch instead.
                    ++mismatches[t];
                }
            }
        });
    }
    // All threads must be done before the settings source is taken away and the counts are read.
    for (std::thread &thread : threads) {
        thread.join();
    }
    // Removes the source that points at this test's server, which is gone once the test ends, so
    // later tests do not use it.
    setRestSettingsSource({});
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

} // namespace cardo
