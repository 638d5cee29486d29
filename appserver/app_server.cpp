#include "appserver/app_server.h"

#include "appserver/consultas_module.h"
#include "appserver/global_module.h"
#include "appserver/login_module.h"
#include "appserver/reporteadordd_module.h"
#include "appserver/tablas_module.h"

namespace cardo {

AppServer::AppServer(AppServerOptions options)
    : m_options(std::move(options))
    , m_storage(m_options.dataDir, m_options.clock)
    , m_sessions(m_storage, m_options.sessionIdleMs)
    , m_rights(m_storage)
    , m_router(m_sessions, m_rights)
{
    m_router.addModule(LoginModule::tabla(m_storage, m_sessions, m_rights));
    m_router.addModule(GlobalModule::tabla(m_storage));
    m_router.addModule(ConsultasModule::tabla(m_storage));
    m_router.addModule(TablasModule::tabla(m_storage, m_rights));
    m_router.addModule(ReporteadorDDModule::tabla(m_storage));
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
    m_storage.open();
    m_sessions.depuraExpiradas();
    if (m_options.demo) {
        m_demoCredentials =
            DemoCompany::creaSiFalta(m_storage, m_options.adminPassword, m_options.userPassword);
    }
    m_http = std::make_unique<HttpServer>(
        m_options.http, [this](const QByteArray &path, const QByteArray &cookies, const QByteArray &body) {
            return m_router.dispatch(path, cookies, body);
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
