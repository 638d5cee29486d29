#pragma once

#include "appserver/consultas/consulta_cupos.h"
#include "appserver/demo_company.h"
#include "appserver/core/http_server.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_clock.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/table_catalog.h"

#include <QDate>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace cardo {

struct AppServerOptions
{
    QString dataDir;
    // A postgresql:// URL: the databases live there, and dataDir is not used.
    QString databaseUrl;
    HttpServerOptions http;
    ConsultaCupos::Limites consultas; // free queries at once
    ServerClock clock = systemServerClock();
    qint64 sessionIdleMs = SessionStore::kInactividadMs;
    bool demo = true;      // make the demo installation in a fresh data folder
    QString adminPassword; // empty: generated
    QString userPassword;  // empty: generated
    // The day the demo company is made as of; invalid: the day of the clock (the machine's date).
    QDate demoDia;
    // Above 0: the iteration count of the passwords this server hashes, below the minimum of a
    // real installation. Only the tests' servers set it (see PasswordHasher::hashDePrueba).
    int testPasswordIterations = 0;
};

// What the handler files are built from.
struct PartesServidor
{
    ServerStorage &storage;
    SessionStore &sessions;
    RightsTable &rights;
    Router &router;
    ConsultaCupos &cupos;
};

// One handler file as the server registers it: the rows it adds to its module's table (when the
// server is made), or what it completes when the server starts (after every table is in), and
// the tables of the company and of the system database that its rows read and write.
struct RegistroHandlers
{
    ServerModule modulo = ServerModule::Login;
    std::vector<OperationRow> (*operaciones)(PartesServidor &) = nullptr;
    void (*completa)(PartesServidor &) = nullptr;
    const TableCatalog &(*tablasEmpresa)() = nullptr;
    const TableCatalog &(*tablasSistema)() = nullptr;
};

// The stand-in application server: its storage, sessions, rights, the module tables and the
// HTTP listener. It serves the modules login, global, consultas and tablas, and routes every other
// operation of the client's tables to an error that names it; further modules are added
// before start().
class AppServer final
{
public:
    explicit AppServer(AppServerOptions options);
    ~AppServer();
    AppServer(const AppServer &) = delete;
    AppServer &operator=(const AppServer &) = delete;

    void addModule(ModuleTable module);
    // Rows put ahead of those the module's handlers registered: an operation of them answers in
    // place of the module's own (tests that stand in for one operation of a served module).
    void addOperations(ServerModule module, std::vector<OperationRow> rows);

    // Every handler file of the server.
    static std::span<const RegistroHandlers> registroHandlers();

    // Opens and migrates the databases, makes the demo on a fresh data folder, and starts
    // listening; answers the port.
    int start();
    // Stops listening once the requests under way have been answered.
    void stop();

    // The demo users made by this start, with their passwords; empty on any later start.
    const std::vector<DemoCredencial> &demoCredentials() const { return m_demoCredentials; }

    ServerStorage &storage() { return m_storage; }
    SessionStore &sessions() { return m_sessions; }
    RightsTable &rights() { return m_rights; }
    // The dispatcher behind the listener: a request answered in process, as the listener would.
    const Router &router() const { return m_router; }
    ConsultaCupos &consultaCupos() { return m_cupos; }
    // The listener's own count of request bodies held: now, and the most at once.
    qint64 cuerposRetenidos() const { return m_http ? m_http->heldBodyBytes() : 0; }
    qint64 cuerposRetenidosMaximo() const { return m_http ? m_http->peakHeldBodyBytes() : 0; }

private:
    AppServerOptions m_options;
    ServerStorage m_storage;
    SessionStore m_sessions;
    RightsTable m_rights;
    ConsultaCupos m_cupos;
    Router m_router;
    std::unique_ptr<HttpServer> m_http;
    std::vector<DemoCredencial> m_demoCredentials;
};

} // namespace cardo
