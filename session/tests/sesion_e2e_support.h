#pragma once

#include "appserver/core/rights_table.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <mutex>
#include <thread>

namespace cardo {

// A loopback forwarder in front of the stand-in server that keeps the body of every request, so
// that a test sees what the session sent. One serves a whole suite: each test points it at its
// own server (apunta), which also forgets the requests of the test before.
class SesionE2eForwarder final
{
public:
    SesionE2eForwarder()
    {
        // Longer than a client keeps a handle for reuse (RestHttpClient::kReuseMs); the stop does
        // not wait for it, the idle handles' connections are closed first.
        m_server.set_keep_alive_timeout(1);
        // Requests and answers go out in two writes each: without it each waits for the delayed ACK.
        m_server.set_tcp_nodelay(true);
        m_server.Post(R"(.*)", [this](const httplib::Request &request, httplib::Response &response) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.emplace_back(request.path, request.body);
            }
            httplib::Headers headers;
            if (request.has_header("Cookie")) {
                headers.emplace("Cookie", request.get_header_value("Cookie"));
            }
            const std::shared_ptr<httplib::Client> upstream = upstreamClient();
            if (upstream == nullptr) {
                response.status = 502;
                return;
            }
            const auto result = upstream->Post(request.path, headers, request.body, "application/json");
            if (!result) {
                response.status = 502;
                return;
            }
            response.status = result->status;
            if (result->has_header("Set-Cookie")) {
                response.set_header("Set-Cookie", result->get_header_value("Set-Cookie"));
            }
            response.set_content(result->body, result->get_header_value("Content-Type"));
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~SesionE2eForwarder()
    {
        RestHttpClient::closeIdleConnections();
        m_server.stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    // 0: no server (the forwarder answers 502).
    void apunta(int serverPort)
    {
        std::shared_ptr<httplib::Client> upstream;
        if (serverPort > 0) {
            upstream = std::make_shared<httplib::Client>("127.0.0.1", serverPort);
            upstream->set_connection_timeout(5);
            upstream->set_read_timeout(60);
            upstream->set_tcp_nodelay(true);
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_upstream = std::move(upstream);
        m_requests.clear();
    }
    // The body of the last request whose path ends with the resource.
    QJsonObject ultimo(const std::string &resource) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
            if (it->first.size() >= resource.size() &&
                it->first.compare(it->first.size() - resource.size(), resource.size(), resource) == 0) {
                return parseWireJson(QByteArray::fromStdString(it->second)).object();
            }
        }
        return {};
    }

    // How many requests went to paths ending with the resource.
    int cuenta(const std::string &resource) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto &request : m_requests) {
            if (request.first.size() >= resource.size() &&
                request.first.compare(request.first.size() - resource.size(), resource.size(), resource) ==
                    0) {
                ++n;
            }
        }
        return n;
    }

private:
    std::shared_ptr<httplib::Client> upstreamClient() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_upstream;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::shared_ptr<httplib::Client> m_upstream;
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_requests;
};

class SesionEndToEndTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        if (suiteForwarder() == nullptr) {
            suiteForwarder() = std::make_unique<SesionE2eForwarder>();
        }
        forwarder = suiteForwarder().get();
        ASSERT_GT(forwarder->port(), 0);
        forwarder->apunta(port);
        setRestSettingsSource(
            [url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(forwarder->port())] {
                RestSettings settings;
                settings.serverUrl = url;
                settings.connectTimeoutMs = 5'000;
                settings.totalTimeoutMs = 60'000;
                return settings;
            });
        setConnectionProblemHandler({});
        SessionCookies::processWide().clear();
        sesion.setManejadorExcepcion([this](const Error &error) { mostrados.append(error.message()); });
    }
    void TearDown() override
    {
        SessionCookies::processWide().clear();
        setRestSettingsSource({});
        forwarder->apunta(0);
        server->stop();
    }
    // The forwarder of the suite goes with its last test: its stop waits for the session's idle
    // connections to time out, once per suite instead of once per test.
    static void TearDownTestSuite() { suiteForwarder().reset(); }

    // The demo's user without administration rights, signed in.
    void entraComoUsuario()
    {
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                    QStringLiteral("PC-SESION"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
    }
    // The demo company chosen and its version checked, as the company dialog does.
    void eligeDemo()
    {
        ASSERT_GE(sesion.initCompany(), 1);
        ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
        sesion.setCompany();
        ASSERT_TRUE(sesion.checkVersion());
    }

    static std::unique_ptr<SesionE2eForwarder> &suiteForwarder()
    {
        static std::unique_ptr<SesionE2eForwarder> shared;
        return shared;
    }

    SesionE2eForwarder *forwarder = nullptr;
    DmCliente sesion;
    QStringList mostrados;
};

} // namespace cardo
