#include "server_api/core/tests/module_test_server.h"

#include <gtest/gtest.h>

namespace cardo {

ModuleTestServer::ModuleTestServer()
    : m_body(R"({"Result":{},"Error":false})")
    , m_server([this](httplib::Server &s) {
        s.Post(R"(.*)", [this](const httplib::Request &, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            res.set_content(m_body, "application/json; charset=utf-8");
        });
    })
{
    const RestSettings fixed = settings();
    setRestSettingsSource([fixed] { return fixed; });
}

ModuleTestServer::~ModuleTestServer()
{
    setRestSettingsSource({});
}

void ModuleTestServer::answer(std::string body)
{
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
}

RestSettings ModuleTestServer::settings() const
{
    RestSettings settings;
    settings.serverUrl = m_server.origin() + QStringLiteral("/SistemaCardoAPI/");
    settings.totalTimeoutMs = 10'000;
    return settings;
}

RestTestServer::SeenRequest ModuleTestServer::lastRequest() const
{
    const auto seen = m_server.requests();
    if (seen.empty()) {
        ADD_FAILURE() << "no request reached the server";
        return {};
    }
    return seen.back();
}

std::string ModuleTestServer::pathOf(ServerModule module, QLatin1String resource)
{
    const ServerModuleInfo &info = serverModuleInfo(module);
    return "/SistemaCardoAPI//" + std::string(info.libraryName.data(), size_t(info.libraryName.size())) +
           ".dll/cardo/" + std::string(info.applicationName.data(), size_t(info.applicationName.size())) +
           "/" + std::string(resource.data(), size_t(resource.size()));
}

} // namespace cardo
