#include "server_api/core/tests/module_test_server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace cardo {

ModuleTestServer::ModuleTestServer()
    : m_body(R"({"Result":{},"Error":false})")
    , m_server([this](httplib::Server &s) {
        s.Post(R"(.*)", [this](const httplib::Request &, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            if (!m_setCookie.empty()) {
                res.set_header("Set-Cookie", m_setCookie);
            }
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

void ModuleTestServer::setCookie(std::string header)
{
    std::lock_guard lock(m_mutex);
    m_setCookie = std::move(header);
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

void ModuleTestServer::expectLastRequest(ServerModule module, QLatin1String resource,
                                         const std::string &body) const
{
    const RestTestServer::SeenRequest seen = lastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, pathOf(module, resource));
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.body, body);
}

OleVariant ModuleTestServer::empresa()
{
    return varArrayOf({OleVariant("Demo"), OleVariant(3)});
}

std::string ModuleTestServer::empresaArrayJson()
{
    return R"([{"Valor":"Demo","Tipo":"OleStr"},{"Valor":"3","Tipo":"Integer"},0])";
}

std::string ModuleTestServer::empresaObjectJson()
{
    return R"({"Content":)" + empresaArrayJson() + R"(,"tipo":"VarArray"})";
}

std::string ModuleTestServer::envelopeA(const QString &resultText)
{
    const QJsonObject envelope{{QStringLiteral("Result"), resultText}, {QStringLiteral("Error"), false}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::envelopeB(const std::string &resultJson)
{
    return R"({"Result":)" + resultJson + R"(,"Error":false})";
}

std::string ModuleTestServer::failureA(const QString &message)
{
    const QJsonObject envelope{{QStringLiteral("Result"), message},
                               {QStringLiteral("Error"), QStringLiteral("true")}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::failureB(const QString &message)
{
    const QJsonObject envelope{{QStringLiteral("Result"), QJsonObject()},
                               {QStringLiteral("Error"), true},
                               {QStringLiteral("ErrorDescription"), message}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::pathOf(ServerModule module, QLatin1String resource)
{
    const ServerModuleInfo &info = serverModuleInfo(module);
    return "/SistemaCardoAPI//" + std::string(info.libraryName.data(), size_t(info.libraryName.size())) +
           ".dll/cardo/" + std::string(info.applicationName.data(), size_t(info.applicationName.size())) +
           "/" + std::string(resource.data(), size_t(resource.size()));
}

} // namespace cardo
