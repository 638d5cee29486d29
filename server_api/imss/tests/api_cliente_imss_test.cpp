#include "server_api/codec/server_error.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/core/tests/rest_test_server.h"
#include "server_api/imss/api_cliente_imss.h"
#include "server_api/imss/imss_operations.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace cardo {

static const std::string kImssTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
static const std::string kImssTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
static const std::string kImssTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";

TEST(ImssOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteIMSS &api = APIClienteIMSS::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    OleVariant v;
    int n = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kImssGetIMSSDatosBim, [&] { api.getIMSSDatosBim(e, 0, 0, 0, 0, QString()); }},
        {&kImssGetMovIMSSDatosBim, [&] { api.getMovIMSSDatosBim(e, 0, 0, 0, 0, QString()); }},
        {&kImssGetIMSSDatosMen, [&] { api.getIMSSDatosMen(e, 0, 0, 0, 0, QString()); }},
        {&kImssGetMovIMSSDatosMen, [&] { api.getMovIMSSDatosMen(e, 0, 0, 0, 0, QString()); }},
        {&kImssGetIMSSDatosTot, [&] { api.getIMSSDatosTot(e, 0, 0, 0, QString()); }},
        {&kImssGetIMSSHisMen, [&] { api.getIMSSHisMen(e, 0, 0, 0, QString()); }},
        {&kImssGetMovIMSSHisMen, [&] { api.getMovIMSSHisMen(e, 0, 0, 0, QString()); }},
        {&kImssGetIMSSHisBim, [&] { api.getIMSSHisBim(e, 0, 0, 0, QString()); }},
        {&kImssGetMovIMSSHisBim, [&] { api.getMovIMSSHisBim(e, 0, 0, 0, QString()); }},
        {&kImssGrabaIMSSDatosTot, [&] { api.grabaIMSSDatosTot(e, OleVariant(), n); }},
        {&kImssCalcularTasaINFONAVIT, [&] { api.calcularTasaINFONAVIT(e, OleVariant()); }},
        {&kImssCalcularPagosIMSS, [&] { api.calcularPagosIMSS(e, OleVariant()); }},
        {&kImssCalcularRecargosIMSS, [&] { api.calcularRecargosIMSS(e, OleVariant()); }},
        {&kImssRevisarSUA, [&] { api.revisarSUA(e, OleVariant()); }},
        {&kImssExportarSUA, [&] { api.exportarSUA(e, OleVariant(), v, v, v, v); }},
        {&kImssGetPrimaRiesgo, [&] { api.getPrimaRiesgo(e, DateTime(), QString()); }},
        {&kImssCalcularPrimaRiesgo, [&] { api.calcularPrimaRiesgo(e, OleVariant(), v); }},
        {&kImssGetDatosConciliaInfo, [&] { api.getDatosConciliaInfo(e, 0, 0, 0); }},
        {&kImssAjusteRetInfonavit, [&] { api.ajusteRetInfonavit(e, OleVariant()); }},
        {&kImssAjusteRetInfonavitGetLista, [&] { api.ajusteRetInfonavitGetLista(e, OleVariant()); }},
        {&kImssAjusteRetInfonavitLista, [&] { api.ajusteRetInfonavitLista(e, OleVariant(), OleVariant()); }},
        {&kImssValidarMovimientosIDSE, [&] { api.validarMovimientosIDSE(e, OleVariant(), OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Imss, imssOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::Imss, calls);
    EXPECT_EQ(int(imssOperations().size()), serverModuleInfo(ServerModule::Imss).operationCount);
}

TEST(APIClienteIMSS, sendsEachRequestShape)
{
    const APIClienteIMSS &api = APIClienteIMSS::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    VelaParams params;
    params.addString(QStringLiteral("RegistroPatronal"), QStringLiteral("Y54-12345-10"));
    const OleVariant parametros = params.varValues();
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"RegistroPatronal","tipoDato":"string","valor":"Y54-12345-10"}},"tipo":"VelaParams"})";
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    int errorCount = 4;
    OleVariant empleados = delta;
    OleVariant movimientos = delta;
    OleVariant infonavit = delta;
    OleVariant incapacidades = delta;
    OleVariant datos = OleVariant("texto");
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        // An empty registration is an empty string, not a missing member.
        {"GetIMSSDatosBim", [&] { api.getIMSSDatosBim(empresa, 2024, 6, 0, 1077, QString()); },
         kImssTestEmpresa + R"(,"Year":"2024","Mes":"6","Tipo":"0","EmpleadoNumero":"1077","Patron":""})"},
        {"GetIMSSHisMen", [&] { api.getIMSSHisMen(empresa, 2024, 6, 2, QStringLiteral("Y54-12345-10")); },
         kImssTestEmpresa + R"(,"Year":"2024","Mes":"6","Tipo":"2","Patron":"Y54-12345-10"})"},
        {"GrabaIMSSDatosTot", [&] { api.grabaIMSSDatosTot(empresa, delta, errorCount); },
         kImssTestEmpresa + R"(,"oDelta":)" + kImssTestPacket + R"(,"ErrorCount":"4"})"},
        {"CalcularPagosIMSS", [&] { api.calcularPagosIMSS(empresa, parametros); },
         kImssTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
        {"ExportarSUA",
         [&] { api.exportarSUA(empresa, parametros, empleados, movimientos, infonavit, incapacidades); },
         kImssTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Empleados":)" + kImssTestEmpty +
             R"(,"Movimientos":)" + kImssTestEmpty + R"(,"Infonavit":)" + kImssTestEmpty +
             R"(,"Incapacidades":)" + kImssTestEmpty + "}"},
        // 31 December at midnight, without offset.
        {"GetPrimaRiesgo",
         [&] { api.getPrimaRiesgo(empresa, DateTime::encodeDate(2023, 12, 31), QStringLiteral("P1")); },
         kImssTestEmpresa + R"(,"Fecha":"2023-12-31T00:00:00.000Z","Patron":"P1"})"},
        {"CalcularPrimaRiesgo", [&] { api.calcularPrimaRiesgo(empresa, parametros, datos); },
         kImssTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Datos":)" + kImssTestEmpty + "}"},
        // Year and month under names of their own.
        {"GetDatosConciliaInfo", [&] { api.getDatosConciliaInfo(empresa, 2024, 5, 33); },
         kImssTestEmpresa + R"(,"ImssYear":"2024","ImssMes":"5","Empleado":"33"})"},
        {"AjusteRetInfonavitLista", [&] { api.ajusteRetInfonavitLista(empresa, delta, parametros); },
         kImssTestEmpresa + R"(,"Lista":)" + kImssTestPacket + R"(,"Parametros":)" + paramsJson + "}"},
    };
    ModuleTestServer server;
    server.answer(ModuleTestServer::failureB(QStringLiteral("El registro patronal no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("El registro patronal no existe"));
        }
        server.expectLastRequest(ServerModule::Imss, QLatin1String(c.resource), c.body);
    }
    EXPECT_EQ(errorCount, 4);
    for (const OleVariant *out : {&empleados, &movimientos, &infonavit, &incapacidades, &datos}) {
        EXPECT_TRUE(out->isEmpty());
    }
}

TEST(APIClienteIMSS, decodesEachReplyShape)
{
    const APIClienteIMSS &api = APIClienteIMSS::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    server.answer(ModuleTestServer::envelopeB(kImssTestPacket));
    EXPECT_EQ(api.getIMSSDatosTot(empresa, 2024, 6, 0, QStringLiteral("P1")),
              OleVariant::fromByteArray("ABC"));

    // The reconcile packet after the count.
    int errorCount = 4;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":1,"Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(api.grabaIMSSDatosTot(empresa, OleVariant(), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);

    // Four packets and the process result; a null packet stays null.
    OleVariant empleados;
    OleVariant movimientos;
    OleVariant infonavit;
    OleVariant incapacidades;
    server.answer(ModuleTestServer::envelopeB(
        R"({"Empleados":{"Content":"QQ==","tipo":"VarStream"},"Movimientos":{"Content":"Qg==","tipo":"VarStream"},)"
        R"("Infonavit":{"Content":["NULL"],"tipo":"varNull"},"Incapacidades":{"Content":"RA==","tipo":"VarStream"},)"
        R"("Result":{"Content":[{"Valor":"8","Tipo":"Integer"},0],"tipo":"VarArray"}})"));
    const OleVariant result =
        api.exportarSUA(empresa, OleVariant(), empleados, movimientos, infonavit, incapacidades);
    EXPECT_EQ(result.at(0), OleVariant(8));
    EXPECT_EQ(empleados, OleVariant::fromByteArray("A"));
    EXPECT_EQ(movimientos, OleVariant::fromByteArray("B"));
    EXPECT_TRUE(infonavit.isNull());
    EXPECT_EQ(incapacidades, OleVariant::fromByteArray("D"));

    // The scalar premium, read with "." whatever the settings.
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    comma.decimalSeparator = QLatin1Char(',');
    comma.thousandSeparator = QLatin1Char('.');
    FormatSettings::setCurrent(comma);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"2.59840"})"));
    EXPECT_DOUBLE_EQ(api.getPrimaRiesgo(empresa, DateTime::encodeDate(2023, 12, 31), QStringLiteral("P1")),
                     2.5984);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"2,59840"})"));
    EXPECT_THROW(api.getPrimaRiesgo(empresa, DateTime(), QString()), ServerError);
    FormatSettings::setCurrent(saved);

    OleVariant datos;
    server.answer(
        ModuleTestServer::envelopeB(R"({"Datos":{"Content":"Prima: 2.5984","tipo":"varOleStr"},"Result":)"
                                    R"({"Content":[],"tipo":"varEmpty"}})"));
    EXPECT_TRUE(api.calcularPrimaRiesgo(empresa, OleVariant(), datos).isEmpty());
    EXPECT_EQ(datos, OleVariant("Prima: 2.5984"));
}

} // namespace cardo

namespace cardo {

// A screen and the process threads call the same facade at once: every call has its own module
// client, so each gets the reply to its own request.
TEST(APIClienteIMSS, callsFromManyThreadsGetTheirOwnReplies)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            const std::string year = request.value(QLatin1String("Year")).toString().toStdString();
            res.set_content(R"({"Result":{"Content":")" + year + R"(","tipo":"varInteger"},"Error":false})",
                            "application/json");
        });
    });
    RestSettings settings;
    settings.serverUrl = server.origin() + QStringLiteral("/SistemaCardoAPI/");
    setRestSettingsSource([settings] { return settings; });
    const APIClienteIMSS &api = APIClienteIMSS::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    constexpr int kThreads = 8;
    constexpr int kCalls = 125;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const int year = 1000 * (t + 1) + i;
                try {
                    if (api.getIMSSDatosTot(empresa, year, 1, 0, QString()) != OleVariant(year)) {
                        ++wrong[t];
                    }
                } catch (const std::exception &) {
                    ++wrong[t];
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    setRestSettingsSource({});
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    EXPECT_EQ(int(server.requests().size()), kThreads * kCalls);
}

} // namespace cardo
