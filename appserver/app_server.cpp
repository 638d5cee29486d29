#include "appserver/app_server.h"

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/consultas/consultas_module.h"
#include "appserver/danualnomina/declaracion_globales_handlers.h"
#include "appserver/procesos/listas_importacion.h"
#include "appserver/global/global_module.h"
#include "appserver/login/login_module.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/sistema/nivel0_handlers.h"
#include "appserver/core/pending_operations.h"
#include "appserver/recursos/recursos_handlers.h"
#include "appserver/recursos/herramientas_handlers.h"
#include "appserver/sistema/globales_sistema_handlers.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/login/sesion_handlers.h"
#include "appserver/reporteadordd/reporteadordd_module.h"
#include "appserver/tablas/tablas_module.h"
#include "appserver/consultas/tablero_handlers.h"
#include "appserver/login/valores_activos_handlers.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/kiosco/kiosco_operations.h"
#include "server_api/labor/labor_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/super/super_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"
#include "server_api/catalogos/catalogos_operations.h"
#include "server_api/consultas/consultas_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/global/global_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/login/login_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/tablas/tablas_operations.h"

#include <algorithm>

namespace cardo {

namespace {

ServerStorage appserverStorage(const AppServerOptions &options)
{
    if (!options.databaseUrl.isEmpty()) {
        return ServerStorage(PostgresTarget::parse(options.databaseUrl), options.clock);
    }
    return ServerStorage(options.dataDir, options.clock);
}

} // namespace

AppServer::AppServer(AppServerOptions options)
    : m_options(std::move(options))
    , m_storage(appserverStorage(m_options))
    , m_sessions(m_storage, m_options.sessionIdleMs)
    , m_rights(m_storage)
    , m_cupos({.porSesion = m_options.consultas.porSesion,
               .total = m_options.consultas.total > 0 ? m_options.consultas.total
                                                      : std::max(1, m_options.http.threads - 2)})
    , m_router(m_sessions, m_rights)
{
    ModuleTable login = LoginModule::tabla(m_storage, m_sessions, m_rights);
    for (OperationRow &row : SesionHandlers::tabla(m_storage).operations) {
        login.operations.push_back(std::move(row));
    }
    m_router.addModule(std::move(login));
    m_router.addModule(GlobalModule::tabla(m_storage));
    m_router.addModule(ConsultasModule::tabla(m_storage, m_cupos));
    for (OperationRow &row : TableroHandlers::operaciones(m_storage)) {
        m_router.moduleTable(ServerModule::Consultas).operations.push_back(std::move(row));
    }
    m_router.addModule(TablasModule::tabla(m_storage, m_rights));
    ModuleTable sistema = SistemaModule::tabla(m_storage, m_rights);
    for (OperationRow &row : GlobalesSistemaHandlers::operacionesSistema(m_storage, m_rights)) {
        sistema.operations.push_back(std::move(row));
    }
    for (OperationRow &row : TableroHandlers::operacionesSistema(m_storage)) {
        sistema.operations.push_back(std::move(row));
    }
    for (OperationRow &row : Nivel0Handlers::operacionesSistema(m_storage, m_rights)) {
        sistema.operations.push_back(std::move(row));
    }
    m_router.addModule(std::move(sistema));
    m_router.addModule(GlobalesSistemaHandlers::tablaKiosco(m_storage));
    m_router.addModule(ReporteadorDDModule::tabla(m_storage));
    m_router.addModule(RecursosHandlers::tabla(m_storage, m_rights));
    m_router.addModule(CatalogosModule::tabla(m_storage, m_rights));
    for (OperationRow &row : DeclaracionGlobalesHandlers::operaciones(m_storage)) {
        m_router.moduleTable(ServerModule::DAnualNomina).operations.push_back(std::move(row));
    }
    for (OperationRow &row : ValoresActivosHandlers::operacionesLogin(m_storage)) {
        m_router.moduleTable(ServerModule::Login).operations.push_back(std::move(row));
    }
    for (OperationRow &row : ValoresActivosHandlers::operacionesCatalogos(m_storage)) {
        m_router.moduleTable(ServerModule::Catalogos).operations.push_back(std::move(row));
    }
    for (OperationRow &row : HerramientasHandlers::operaciones(m_storage, m_rights)) {
        m_router.moduleTable(ServerModule::Recursos).operations.push_back(std::move(row));
    }
}

AppServer::~AppServer()
{
    stop();
}

void AppServer::addModule(ModuleTable module)
{
    m_router.addModule(std::move(module));
}

int AppServer::start()
{
    // Every operation of the client's tables is routed, those without a handler to an error that
    // names them; this runs after every module table has been added.
    ProcesosHandlers::agrega(m_router, m_storage);
    ListasImportacion::agrega(m_router);
    routePendingOperations(m_router, ServerModule::Login, loginOperations());
    routePendingOperations(m_router, ServerModule::Global, globalOperations());
    routePendingOperations(m_router, ServerModule::Consultas, consultasOperations());
    routePendingOperations(m_router, ServerModule::Tablas, tablasOperations());
    routePendingOperations(m_router, ServerModule::Sistema, sistemaOperations());
    routePendingOperations(m_router, ServerModule::ReporteadorDD, reporteadorDDOperations());
    routePendingOperations(m_router, ServerModule::Catalogos, catalogosOperations());
    routePendingOperations(m_router, ServerModule::Recursos, recursosOperations());
    routePendingOperations(m_router, ServerModule::Imss, imssOperations());
    routePendingOperations(m_router, ServerModule::DCalcNomina, dcalcnominaOperations());
    routePendingOperations(m_router, ServerModule::Asistencia, asistenciaOperations());
    routePendingOperations(m_router, ServerModule::Cafeteria, cafeteriaOperations());
    routePendingOperations(m_router, ServerModule::DAnualNomina, danualnominaOperations());
    routePendingOperations(m_router, ServerModule::Kiosco, kioscoOperations());
    routePendingOperations(m_router, ServerModule::Labor, laborOperations());
    routePendingOperations(m_router, ServerModule::Nomina, nominaOperations());
    routePendingOperations(m_router, ServerModule::Presupuestos, presupuestosOperations());
    routePendingOperations(m_router, ServerModule::Super, superOperations());
    routePendingOperations(m_router, ServerModule::TimbradoNomina, timbradoNominaOperations());
    routePendingOperations(m_router, ServerModule::TimbradoCatalogos, timbradoCatalogosOperations());
    routePendingOperations(m_router, ServerModule::TimbradoSistema, timbradoSistemaOperations());
    m_storage.open();
    m_sessions.depuraExpiradas();
    if (m_options.demo) {
        m_demoCredentials =
            DemoCompany::creaSiFalta(m_storage, m_options.adminPassword, m_options.userPassword);
    }
    m_http = std::make_unique<HttpServer>(
        m_options.http, [this](const QByteArray &path, const QByteArray &cookies, const QByteArray &body) {
            return m_router.dispatch(path, cookies, body);
        },
        [this](const QByteArray &cookies) {
            const QByteArray token = Router::sessionToken(cookies);
            return SessionStore::tokenBienFormado(token) && m_sessions.busca(token).has_value();
        });
    return m_http->start();
}

void AppServer::stop()
{
    if (m_http) {
        m_http->stop();
        m_http.reset();
    }
}

} // namespace cardo
