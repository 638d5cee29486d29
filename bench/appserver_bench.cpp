// A 1 000-row lookup table read through the stand-in server on loopback (request, routing,
// session, SQL, data packet, envelope, and the client's decoding of the reply), against the
// same SELECT run directly on the SQLite file in the same run; prints the ratio of their times
// (the server's overhead) and the requests per second that 8 clients get together.
#include "bench/bench_ratio_reporter.h"
#include "appserver/app_server.h"
#include "foundation/cifrado.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAppBenchRows = 1000;
constexpr int kAppBenchClients = 8;
const QString kAppBenchClave = QStringLiteral("Clave-Banco-1");
const char *const kAppBenchSelect = "SELECT TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO, TB_TEXTO FROM EDOCIVIL "
                                    "ORDER BY TB_CODIGO";

struct AppBenchSetup
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<cardo::AppServer> server;
    int port = 0;
    QString file;
    std::vector<std::string> cookies; // one session per client
    std::string getTablaBody;
    std::string getTablaPath;
};

AppBenchSetup &appBench()
{
    static AppBenchSetup setup;
    return setup;
}

std::string appBenchPath(cardo::ServerModule module, const char *resource)
{
    const cardo::ServerModuleInfo &info = cardo::serverModuleInfo(module);
    return "/SistemaCardoAPI//" + std::string(info.libraryName.data()) + ".dll/cardo/" +
           std::string(info.applicationName.data()) + "/" + resource;
}

std::string appBenchLogin(int port, int client)
{
    cardo::RestRequest request;
    request.addText(QLatin1String("NombreCorto"), QStringLiteral("ADMIN"));
    request.addText(QLatin1String("Clave"), cardo::cifraClave(kAppBenchClave));
    request.addText(QLatin1String("ComputerName"), QStringLiteral("PC-BANCO-%1").arg(client));
    request.addBoolean(QLatin1String("AllowReentry"), true);
    cardo::oleVariantToJson(request.addMember(QLatin1String("Datos")), cardo::OleVariant(), true);
    cardo::oleVariantToJson(request.addMember(QLatin1String("Autorizacion")), cardo::OleVariant(), true);
    request.addInteger(QLatin1String("Intentos"), 0);
    request.addBoolean(QLatin1String("lRegistrarIngresoLogin"), true);
    request.finish();
    httplib::Client http("127.0.0.1", port);
    const auto result = http.Post(appBenchPath(cardo::ServerModule::Login, "usuariologin").c_str(),
                                  request.body().toStdString(), "application/json");
    if (!result) {
        return {};
    }
    const std::string cookie = result->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

// Starts the server over a fresh folder and fills the table to the row count.
bool appBenchStart()
{
    AppBenchSetup &s = appBench();
    s.dir = std::make_unique<QTemporaryDir>();
    cardo::AppServerOptions options;
    options.dataDir = s.dir->path();
    options.adminPassword = kAppBenchClave;
    s.server = std::make_unique<cardo::AppServer>(std::move(options));
    s.port = s.server->start();
    s.file = QDir(s.dir->path()).filePath(QStringLiteral("empresas/demo.db"));

    QSqlDatabase db = s.server->storage().empresa(QStringLiteral("DEMO"));
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO EDOCIVIL (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO, TB_TEXTO) "
                                  "VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM EDOCIVIL"));
    count.next();
    for (int i = count.value(0).toInt(); i < kAppBenchRows; ++i) {
        insert.addBindValue(QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("Renglón de prueba %1").arg(i));
        insert.addBindValue(QStringLiteral("Test row %1").arg(i));
        insert.addBindValue(i * 1.5);
        insert.addBindValue(QStringLiteral("Texto %1").arg(i));
        if (!insert.exec()) {
            return false;
        }
    }
    count.finish();
    db.commit();

    for (int c = 0; c < kAppBenchClients; ++c) {
        s.cookies.push_back(appBenchLogin(s.port, c));
        if (s.cookies.back().empty()) {
            return false;
        }
    }
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")),
                            cardo::varArrayOf({cardo::OleVariant(QString()), cardo::OleVariant(QString()),
                                               cardo::OleVariant(QString()), cardo::OleVariant(1),
                                               cardo::OleVariant(QString()), cardo::OleVariant(QStringLiteral("DEMO")),
                                               cardo::OleVariant(1), cardo::OleVariant(0)}),
                            true);
    request.addInteger(QLatin1String("iTabla"), 7);
    request.finish();
    s.getTablaBody = request.body().toStdString();
    s.getTablaPath = appBenchPath(cardo::ServerModule::Tablas, "GetTabla");
    return true;
}

// One read through the server, decoded to the packet's bytes as the client does; false on an
// error or a packet too small for the rows.
bool appBenchServerRead(httplib::Client &http, const std::string &cookie)
{
    const AppBenchSetup &s = appBench();
    const auto result =
        http.Post(s.getTablaPath.c_str(), {{"Cookie", cookie}}, s.getTablaBody, "application/json");
    if (!result || result->status != 200) {
        return false;
    }
    const QJsonObject envelope = cardo::parseWireJson(QByteArray::fromStdString(result->body)).object();
    if (envelope.value(QLatin1String("Error")) != QJsonValue(false)) {
        return false;
    }
    const QByteArray packet =
        cardo::jsonToOleVariant(envelope.value(QLatin1String("Result")).toObject()).toByteArray();
    benchmark::DoNotOptimize(packet.constData());
    return packet.size() > kAppBenchRows * 10;
}

void appserverBenchDirect(benchmark::State &state)
{
    static std::atomic<int> connections{0};
    const QString name = QStringLiteral("appserver-bench-%1").arg(++connections);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(appBench().file);
        if (!db.open()) {
            state.SkipWithError("the SQLite file does not open");
        }
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QString::fromLatin1(kAppBenchSelect));
            int rows = 0;
            while (query.next()) {
                for (int c = 0; c < 5; ++c) {
                    QVariant value = query.value(c);
                    benchmark::DoNotOptimize(value);
                }
                ++rows;
            }
            if (rows != kAppBenchRows) {
                state.SkipWithError("the table does not have the rows");
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    state.SetItemsProcessed(state.iterations() * kAppBenchRows);
}
BENCHMARK(appserverBenchDirect)->Unit(benchmark::kMillisecond);

void appserverBenchServer(benchmark::State &state)
{
    httplib::Client http("127.0.0.1", appBench().port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const std::string &cookie = appBench().cookies.at(std::size_t(state.thread_index()));
    for (auto _ : state) {
        if (!appBenchServerRead(http, cookie)) {
            state.SkipWithError("the read through the server failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations()); // requests
}
BENCHMARK(appserverBenchServer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(appserverBenchServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(kAppBenchClients);


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!appBenchStart()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto server = reporter.times.find("appserverBenchServer/real_time");
    const auto direct = reporter.times.find("appserverBenchDirect");
    if (server != reporter.times.end() && direct != reporter.times.end() && direct->second > 0) {
        std::printf("ratio 1000-row read through the server/direct SELECT on the file: %.2f\n",
                    server->second / direct->second);
    }
    for (const auto &[name, rate] : reporter.rates) {
        if (name.find("threads:8") != std::string::npos) {
            std::printf("requests per second, %d clients: %.0f\n", kAppBenchClients, rate);
        }
    }
    appBench().server->stop();
    benchmark::Shutdown();
    return 0;
}
