#pragma once

// What the benchmarks against the stand-in server share: a server of its own with ADMIN's
// session, the client's HTTP transport posting to it, the address of an operation, a login that
// gives a session cookie, the SELECT of the server's generic read of a table, the same SELECT
// stepped through SQLite's C interface (the reference), the program's main and the printing of
// ratios.
#include "bench/bench_carpeta.h"
#include "appserver/app_server.h"
#include "appserver/core/table_catalog.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/server_module.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/session_cookies.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace cardo {

inline std::string benchRutaOperacion(ServerModule module, const char *resource)
{
    const ServerModuleInfo &info = serverModuleInfo(module);
    return "/SistemaCardoAPI//" + std::string(info.libraryName.data()) + ".dll/cardo/" +
           std::string(info.applicationName.data()) + "/" + resource;
}

// The session cookie of ADMIN with that password from that computer; empty when the login fails.
inline std::string benchLogin(int port, const QString &clave, const QString &computadora)
{
    RestRequest request;
    request.addText(QLatin1String("NombreCorto"), QStringLiteral("ADMIN"));
    request.addText(QLatin1String("Clave"), cifraClave(clave));
    request.addText(QLatin1String("ComputerName"), computadora);
    request.addBoolean(QLatin1String("AllowReentry"), true);
    oleVariantToJson(request.addMember(QLatin1String("Datos")), OleVariant(), true);
    oleVariantToJson(request.addMember(QLatin1String("Autorizacion")), OleVariant(), true);
    request.addInteger(QLatin1String("Intentos"), 0);
    request.addBoolean(QLatin1String("lRegistrarIngresoLogin"), true);
    request.finish();
    httplib::Client http("127.0.0.1", port);
    // The password's hashing takes seconds under callgrind.
    http.set_read_timeout(300);
    const auto result = http.Post(benchRutaOperacion(ServerModule::Login, "usuariologin").c_str(),
                                  request.body().toStdString(), "application/json");
    if (!result) {
        return {};
    }
    const std::string cookie = result->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

// The statement that the server's generic read runs for the table.
inline std::string benchSelectDe(const TableDef &table)
{
    QStringList select;
    for (const TableColumn &c : table.columns) {
        select.append(table.sourceOf(c) + QStringLiteral(" AS ") + c.name);
    }
    const QString order = !table.orderBy.isEmpty() ? table.orderBy : table.key.join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(select.join(QStringLiteral(", ")), table.name, order)
        .toStdString();
}

// Steps the statement to its end, every value read as its column holds it; the rows read.
inline int benchRecorreSelect(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr);
    int read = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
                break;
            }
        }
        ++read;
    }
    sqlite3_finalize(statement);
    return read;
}

// The reference benchmark: the SELECT on the file, which must give that many rows.
inline void benchSqliteReferencia(benchmark::State &state, const QString &file, const std::string &sql,
                                  int rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the SQLite file does not open");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        if (benchRecorreSelect(db, sql) != rows) {
            state.SkipWithError("the table does not have the rows");
            break;
        }
    }
    sqlite3_close(db);
}

// The company record of the demo company as the client sends it.
inline OleVariant benchEmpresaDemo()
{
    return varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()), OleVariant(1),
                       OleVariant(QString()), OleVariant(QStringLiteral("DEMO")), OleVariant(1),
                       OleVariant(0)});
}

// A stand-in server of its own over a temporary data folder, or over the PostgreSQL database of
// a URL (the demo company is made when it starts), and ADMIN's session on it.
struct BenchServidor
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppServer> server;
    int port = 0;
    QString file;       // the demo company's SQLite file (none on PostgreSQL)
    std::string cookie; // ADMIN's session

    // Starts the server with that administrator's password and signs in; false when either fails.
    bool arranca(const QString &clave, const QString &computadora = QStringLiteral("PC-BANCO"),
                 const QString &databaseUrl = {})
    {
        dir = std::make_unique<QTemporaryDir>(benchPlantillaCarpeta());
        AppServerOptions options;
        options.dataDir = dir->path();
        options.databaseUrl = databaseUrl;
        options.adminPassword = clave;
        options.demoDia = benchDiaDemo();
        server = std::make_unique<AppServer>(std::move(options));
        port = server->start();
        file = databaseUrl.isEmpty() ? QDir(dir->path()).filePath(QStringLiteral("empresas/demo.db"))
                                     : QString();
        cookie = port > 0 ? benchLogin(port, clave, computadora) : std::string();
        return !cookie.empty();
    }
    QSqlDatabase demo() const { return server->storage().empresa(QStringLiteral("DEMO")); }
};

// The client's own HTTP transport (the one every module client posts through) with the server's
// session cookie.
class BenchTransporte final
{
public:
    explicit BenchTransporte(const BenchServidor &servidor)
        : m_origin(QStringLiteral("http://127.0.0.1:%1").arg(servidor.port))
        , m_http(RestSettings{})
    {
        SessionCookies::Cookie sesion;
        const std::size_t igual = servidor.cookie.find('=');
        sesion.name = QByteArray::fromStdString(servidor.cookie.substr(0, igual));
        sesion.value = QByteArray::fromStdString(servidor.cookie.substr(igual + 1));
        m_cookies.set(SessionCookies::originOf(QUrl(m_origin)), sesion);
        m_http.setSessionCookies(&m_cookies);
    }
    // The reply's body; an Error when the post fails.
    QByteArray post(ServerModule module, const char *resource, const QByteArray &body)
    {
        return m_http.post(m_origin + QString::fromStdString(benchRutaOperacion(module, resource)), body);
    }

private:
    QString m_origin;
    SessionCookies m_cookies;
    RestHttpClient m_http;
};

// The main of a benchmark program: large buffers kept for reuse, the Qt application, the
// benchmark's own flags (the repetitions interleaved, see benchInicializaIntercalado), the set-up
// (whose failure is reported and ends the program), the run, then the ratios that reporta prints
// and the servers' stop in termina.
inline int benchMain(int argc, char **argv, const std::function<bool()> &prepara,
                     const std::function<void(const BenchRatioReporter &)> &reporta,
                     const std::function<void()> &termina = {})
{
    keepLargeBuffersForReuse();
    QCoreApplication app(argc, argv);
    benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!prepara()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporta(reporter);
    if (termina) {
        termina();
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace cardo
