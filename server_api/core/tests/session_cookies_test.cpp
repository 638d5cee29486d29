#include "server_api/core/dm_base_api.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/session_cookies.h"
#include "server_api/core/tests/rest_test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace cardo {

static SessionCookies::Cookie sessionCookieOf(const char *name, const char *value)
{
    SessionCookies::Cookie cookie;
    cookie.name = name;
    cookie.value = value;
    return cookie;
}

TEST(SessionCookies, namesTheOriginOfAUrl)
{
    const struct
    {
        const char *url;
        const char *origin;
    } cases[] = {
        {"http://127.0.0.1:8080/SistemaCardoAPI//LoginAPI.dll", "http://127.0.0.1:8080"},
        {"HTTPS://Srv.Example/Cardo/", "https://srv.example:443"},
        {"http://localhost/x", "http://localhost:80"},
        {"https://srv.example:8443", "https://srv.example:8443"},
        {"/only/a/path", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SessionCookies::originOf(QUrl(QString::fromLatin1(c.url))).toStdString(), c.origin);
    }
}

TEST(SessionCookies, appliesWhatARequestChanged)
{
    const QString origin = QStringLiteral("http://127.0.0.1:1");
    SessionCookies jar;
    const auto a1 = sessionCookieOf("A", "1");
    const auto b1 = sessionCookieOf("B", "1");
    jar.update(origin, {}, {a1, b1});
    EXPECT_EQ(jar.cookies(origin), (std::vector{a1, b1}));

    // A replaced, B expired.
    const auto a2 = sessionCookieOf("A", "2");
    jar.update(origin, {a1, b1}, {a2});
    EXPECT_EQ(jar.cookies(origin), (std::vector{a2}));

    // A request that sent the old value and saw it expire does not remove the newer value that
    // another request stored meanwhile.
    jar.update(origin, {a1}, {});
    EXPECT_EQ(jar.cookies(origin), (std::vector{a2}));

    // The same name under another path is another cookie.
    auto a2Deep = a2;
    a2Deep.path = "/SistemaCardoAPI/";
    jar.set(origin, a2Deep);
    EXPECT_EQ(jar.cookies(origin).size(), 2u);

    // Other origins are untouched by a logout.
    const QString other = QStringLiteral("http://127.0.0.1:2");
    jar.set(other, b1);
    jar.forget(origin);
    EXPECT_TRUE(jar.cookies(origin).empty());
    EXPECT_EQ(jar.cookies(other), (std::vector{b1}));
    jar.update(other, {b1}, {});
    EXPECT_TRUE(jar.isEmpty());
}

// A login that opens a session in a cookie, an echo of the Cookie header, and a logout that
// expires it, as the application server does.
class SessionCookiesTestServer final
{
public:
    SessionCookiesTestServer()
        : m_server([](httplib::Server &s) {
            s.Post("/entrar", [](const httplib::Request &, httplib::Response &res) {
                res.set_header("Set-Cookie", "CARDOSESION=tok42; Path=/; HttpOnly; SameSite=Strict");
                res.set_content("{}", "application/json");
            });
            s.Post("/eco", [](const httplib::Request &req, httplib::Response &res) {
                res.set_content(req.get_header_value("Cookie"), "text/plain");
            });
            s.Post("/salir", [](const httplib::Request &, httplib::Response &res) {
                res.set_header("Set-Cookie", "CARDOSESION=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
                res.set_content("{}", "application/json");
            });
            s.Post("/falla", [](const httplib::Request &, httplib::Response &res) {
                res.status = 500;
                res.set_header("Set-Cookie", "OTRA=x; Path=/");
            });
        })
    {}

    QString url(const char *path) const { return m_server.origin() + QLatin1String(path); }
    QString origin() const { return SessionCookies::originOf(QUrl(m_server.origin())); }

private:
    RestTestServer m_server;
};

static RestSettings sessionCookiesTestSettings()
{
    RestSettings settings;
    settings.totalTimeoutMs = 10'000;
    return settings;
}

TEST(SessionCookies, carryTheSessionFromClientToClient)
{
    SessionCookiesTestServer server;
    SessionCookiesTestServer otherServer;
    SessionCookies jar;
    {
        RestHttpClient login(sessionCookiesTestSettings());
        login.setSessionCookies(&jar);
        login.post(server.url("/entrar"), "{}");
    }
    ASSERT_EQ(jar.cookies(server.origin()).size(), 1u);
    EXPECT_TRUE(jar.cookies(server.origin())[0].httpOnly);

    RestHttpClient later(sessionCookiesTestSettings());
    later.setSessionCookies(&jar);
    EXPECT_EQ(later.post(server.url("/eco"), "{}"), QByteArray("CARDOSESION=tok42"));
    // Never offered to another server (another port of the same host).
    EXPECT_EQ(later.post(otherServer.url("/eco"), "{}"), QByteArray());
    // A client without the holder keeps its own cookies only.
    RestHttpClient apart(sessionCookiesTestSettings());
    EXPECT_EQ(apart.post(server.url("/eco"), "{}"), QByteArray());

    // An answer with a failing status still sets its cookies.
    EXPECT_ANY_THROW(later.post(server.url("/falla"), "{}"));
    EXPECT_EQ(jar.cookies(server.origin()).size(), 2u);

    // The logout's expired cookie leaves the holder, also for clients made earlier.
    RestHttpClient logout(sessionCookiesTestSettings());
    logout.setSessionCookies(&jar);
    logout.post(server.url("/salir"), "{}");
    EXPECT_EQ(later.post(server.url("/eco"), "{}"), QByteArray("OTRA=x"));
    ASSERT_EQ(jar.cookies(server.origin()).size(), 1u);
    EXPECT_EQ(jar.cookies(server.origin())[0].name, QByteArray("OTRA"));
}

TEST(SessionCookies, serveModuleClientsOnSeveralThreads)
{
    SessionCookiesTestServer server;
    SessionCookies::processWide().clear();
    {
        RestSettings settings = sessionCookiesTestSettings();
        settings.serverUrl = server.url("/");
        RestHttpClient login(settings);
        login.setSessionCookies(&SessionCookies::processWide());
        login.post(server.url("/entrar"), "{}");
    }
    constexpr int kThreads = 4;
    std::vector<int> seen(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                RestHttpClient client(sessionCookiesTestSettings());
                client.setSessionCookies(&SessionCookies::processWide());
                try {
                    seen[t] += client.post(server.url("/eco"), "{}") == "CARDOSESION=tok42" ? 1 : 0;
                } catch (const std::exception &) {
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(seen, std::vector<int>(kThreads, 5));

    // A module client's logout forgets the session of its server.
    RestSettings settings = sessionCookiesTestSettings();
    settings.serverUrl = server.url("/SistemaCardoAPI/");
    DMBaseAPI(ServerModule::Login, settings).forgetSession();
    EXPECT_TRUE(SessionCookies::processWide().cookies(server.origin()).empty());
}

} // namespace cardo
