// Reads of a lookup table through the stand-in server, 1 000 and 100 000 rows, against the same
// SELECT (the statement the server runs, every column) stepped through SQLite's C interface on
// the same file in the same run:
//  - the server's read: the request answered in process by the server's dispatcher (session,
//    routing, SQL, data packet, Base64, envelope), which is the server's own work per request;
//  - the round trip: the same request over loopback HTTP, decoded to the packet's bytes as the
//    client does.
// Then requests per second of 1 and of 8 clients reading 1 000 rows at once, each client a thread
// with its own HTTP connection and its own session (the server uses one SQLite connection per
// worker thread). Prints each ratio with its goal.
#include "bench/bench_servidor.h"
#include "appserver/app_server.h"
#include "appserver/tablas/tablas_module.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/large_buffers.h"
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

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAppBenchClients = 8;
const QString kAppBenchClave = QStringLiteral("Clave-Banco-1");

// The two tables read: their number in GetTabla, their name and how many rows they get.
struct AppBenchTabla
{
    int numero;
    const char *nombre;
    int renglones;
};
constexpr AppBenchTabla kAppBenchTablas[] = {{7, "EDOCIVIL", 1000}, {6, "HABITA", 100000}};

struct AppBenchSetup
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<cardo::AppServer> server;
    int port = 0;
    QString file;
    std::vector<std::string> cookies; // one session per client
    std::string getTablaPath;
    std::map<int, std::string> bodies;  // GetTabla request per row count
    std::map<int, std::string> selects; // the server's SELECT per row count
};

AppBenchSetup &appBench()
{
    static AppBenchSetup setup;
    return setup;
}

bool appBenchFill(QSqlDatabase &db, const AppBenchTabla &tabla)
{
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO, TB_TEXTO) "
                                  "VALUES (?, ?, ?, ?, ?)")
                       .arg(QLatin1String(tabla.nombre)));
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla.nombre)));
    count.next();
    for (int i = count.value(0).toInt(); i < tabla.renglones; ++i) {
        insert.addBindValue(QStringLiteral("B%1").arg(i, 5, 36, QLatin1Char('0')).toUpper());
        insert.addBindValue(QStringLiteral("Renglón de prueba %1").arg(i));
        insert.addBindValue(QStringLiteral("Test row %1").arg(i));
        insert.addBindValue(i * 1.5);
        insert.addBindValue(QStringLiteral("Texto %1").arg(i));
        if (!insert.exec()) {
            return false;
        }
    }
    count.finish();
    return db.commit();
}

// Starts the server over a fresh folder and fills the tables to their row counts.
bool appBenchStart()
{
    AppBenchSetup &s = appBench();
    s.dir = std::make_unique<QTemporaryDir>();
    cardo::AppServerOptions options;
    options.dataDir = s.dir->path();
    options.adminPassword = kAppBenchClave;
    options.demoDia = cardo::benchDiaDemo();
    s.server = std::make_unique<cardo::AppServer>(std::move(options));
    s.port = s.server->start();
    s.file = QDir(s.dir->path()).filePath(QStringLiteral("empresas/demo.db"));

    QSqlDatabase db = s.server->storage().empresa(QStringLiteral("DEMO"));
    for (const AppBenchTabla &tabla : kAppBenchTablas) {
        if (!appBenchFill(db, tabla)) {
            return false;
        }
    }
    for (int c = 0; c < kAppBenchClients; ++c) {
        s.cookies.push_back(cardo::benchLogin(s.port, kAppBenchClave, QStringLiteral("PC-BANCO-%1").arg(c)));
        if (s.cookies.back().empty()) {
            return false;
        }
    }
    for (const AppBenchTabla &tabla : kAppBenchTablas) {
        cardo::RestRequest request;
        cardo::oleVariantToJson(
            request.addMember(QLatin1String("Empresa")),
            cardo::varArrayOf({cardo::OleVariant(QString()), cardo::OleVariant(QString()),
                               cardo::OleVariant(QString()), cardo::OleVariant(1),
                               cardo::OleVariant(QString()), cardo::OleVariant(QStringLiteral("DEMO")),
                               cardo::OleVariant(1), cardo::OleVariant(0)}),
            true);
        request.addInteger(QLatin1String("iTabla"), tabla.numero);
        request.finish();
        s.bodies[tabla.renglones] = request.body().toStdString();
        s.selects[tabla.renglones] =
            cardo::benchSelectDe(cardo::TablasModule::catalogo().table(QLatin1String(tabla.nombre)));
    }
    s.getTablaPath = cardo::benchRutaOperacion(cardo::ServerModule::Tablas, "GetTabla");
    return true;
}

// The packet of a GetTabla reply, as the client decodes it; empty on an error.
QByteArray appBenchPacket(const QByteArray &reply)
{
    const QJsonObject result = cardo::responseHandlingSj(reply);
    return cardo::jsonToOleVariant(result).toByteArray();
}

// The reference: the server's SELECT stepped through SQLite's C interface, every value read as
// its column holds it.
void appserverBenchSqlite(benchmark::State &state)
{
    const int rows = int(state.range(0));
    cardo::benchSqliteReferencia(state, appBench().file, appBench().selects.at(rows), rows);
}
BENCHMARK(appserverBenchSqlite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The server's read, answered in process by its dispatcher.
void appserverBenchDispatch(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const AppBenchSetup &s = appBench();
    const QByteArray path = QByteArray::fromStdString(s.getTablaPath);
    const QByteArray cookie = QByteArray::fromStdString(s.cookies.front());
    const QByteArray body = QByteArray::fromStdString(s.bodies.at(rows));
    for (auto _ : state) {
        const cardo::RoutedReply reply = s.server->router().dispatch(path, cookie, body);
        benchmark::DoNotOptimize(reply.body.constData());
        if (reply.status != 200 || reply.body.size() < rows * 10) {
            state.SkipWithError("the server did not answer the rows");
            break;
        }
    }
}
BENCHMARK(appserverBenchDispatch)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One read over HTTP, decoded as the client does; false on an error or a packet too small for the
// rows.
bool appBenchHttpRead(httplib::Client &http, const std::string &cookie, int rows)
{
    const AppBenchSetup &s = appBench();
    const auto result =
        http.Post(s.getTablaPath.c_str(), {{"Cookie", cookie}}, s.bodies.at(rows), "application/json");
    if (!result || result->status != 200) {
        return false;
    }
    try {
        const QByteArray packet = appBenchPacket(QByteArray::fromStdString(result->body));
        benchmark::DoNotOptimize(packet.constData());
        return packet.size() > rows * 10;
    } catch (const std::exception &) {
        return false;
    }
}

void appserverBenchRoundTrip(benchmark::State &state)
{
    const int rows = int(state.range(0));
    httplib::Client http("127.0.0.1", appBench().port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    for (auto _ : state) {
        if (!appBenchHttpRead(http, appBench().cookies.front(), rows)) {
            state.SkipWithError("the read through the server failed");
            break;
        }
    }
}
BENCHMARK(appserverBenchRoundTrip)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Clients reading 1 000 rows at once, each a thread with its own connection and session.
void appserverBenchClients(benchmark::State &state)
{
    httplib::Client http("127.0.0.1", appBench().port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const std::string &cookie = appBench().cookies.at(std::size_t(state.thread_index()));
    for (auto _ : state) {
        if (!appBenchHttpRead(http, cookie, 1000)) {
            state.SkipWithError("the read through the server failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations()); // requests
}
BENCHMARK(appserverBenchClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1);
BENCHMARK(appserverBenchClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(kAppBenchClients);

} // namespace

int main(int argc, char **argv)
{
    // As the client's and the server's programs do.
    cardo::keepLargeBuffersForReuse();
    QCoreApplication app(argc, argv);
    // Repetitions interleaved, so that a busy moment of a shared machine falls on both sides of a
    // ratio alike.
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!appBenchStart()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const int rows : {1000, 100000}) {
        const std::string arg = "/" + std::to_string(rows);
        const double sqlite = cardo::benchTiempo(reporter, "appserverBenchSqlite" + arg);
        const std::string server =
            "server " + std::to_string(rows) + "-row read/the same SELECT through the SQLite C API";
        cardo::benchRazon(server.c_str(), cardo::benchTiempo(reporter, "appserverBenchDispatch" + arg),
                          sqlite, "<= 3");
        const std::string trip = "round trip of the " + std::to_string(rows) +
                                 "-row read over HTTP, decoded/the same SELECT through the SQLite C API";
        cardo::benchRazon(trip.c_str(),
                          cardo::benchTiempo(reporter, "appserverBenchRoundTrip" + arg + "/real_time"),
                          sqlite, "none, for information");
    }
    double one = -1;
    double eight = -1;
    for (const auto &[name, rate] : reporter.rates) {
        if (name.find("appserverBenchClients") == 0) {
            (name.find("threads:8") != std::string::npos ? eight : one) = rate;
        }
    }
    if (one > 0 && eight > 0) {
        std::printf("requests per second, 1 client: %.0f, %d clients: %.0f\n", one, kAppBenchClients, eight);
        std::printf("ratio server requests per second, %d clients/1 client: %.2f (goal >= 5)\n",
                    kAppBenchClients, eight / one);
    }
    appBench().server->stop();
    benchmark::Shutdown();
    return 0;
}
