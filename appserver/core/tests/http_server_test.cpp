#include "appserver/app_server.h"
#include "appserver/core/folio_counter.h"
#include "appserver/tests/appserver_test_support.h"
#include "test_support/temp_dir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

namespace cardo {

// A client of the server under test, on loopback only, with bounded waits.
class HttpTestClient final
{
public:
    explicit HttpTestClient(int port)
        : m_client("127.0.0.1", port)
    {
        m_client.set_connection_timeout(5);
        m_client.set_read_timeout(30);
        m_client.set_write_timeout(30);
        m_client.set_keep_alive(true);
        m_client.set_tcp_nodelay(true);
    }

    httplib::Result post(const std::string &path, const std::string &body, const std::string &token = {})
    {
        httplib::Headers headers;
        if (!token.empty()) {
            headers.emplace("Cookie", "CARDOSESION=" + token);
        }
        return m_client.Post(path.c_str(), headers, body, "application/json");
    }

    httplib::Client &client() { return m_client; }

private:
    httplib::Client m_client;
};

QJsonObject httpTestEnvelope(const httplib::Result &result)
{
    if (!result) {
        ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
        return {};
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

const std::string kHttpTestBase = "/SistemaCardoAPI//PruebaAPI.dll/cardo/prueba/";

// A server in process on a free loopback port, over a fresh data folder.
class HttpServerTest : public ::testing::Test
{
protected:
    void SetUp() override { port = startServer(); }

    int startServer(QString adminClave = appserverTestAdminClave())
    {
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.http.threads = 4;
        options.http.maxBodyBytes = 4096;
        options.http.keepAliveSeconds = 1; // an idle kept-alive connection holds stop() this long
        options.adminPassword = std::move(adminClave);
        options.userPassword = appserverTestUsuarioClave();
        server = std::make_unique<AppServer>(std::move(options));
        server->addModule(appserverTestModule(server->storage(), server->sessions(),
                                              QStringLiteral("PruebaAPI"), QStringLiteral("prueba"),
                                              Envelope::B));
        return server->start();
    }

    std::string login(HttpTestClient &client, const QString &usuario, const QString &clave)
    {
        const QJsonObject request{{QStringLiteral("Usuario"), usuario}, {QStringLiteral("Clave"), clave}};
        const auto result =
            client.post(kHttpTestBase + "Entra", QJsonDocument(request).toJson().toStdString());
        if (!result) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        const QByteArray cookie = QByteArray::fromStdString(result->get_header_value("Set-Cookie"));
        EXPECT_TRUE(cookie.contains("HttpOnly")) << cookie.constData();
        return Router::sessionToken(cookie.split(';').first()).toStdString();
    }

    testing::TempDir dir;
    AppserverTestClock clock;
    std::unique_ptr<AppServer> server;
    int port = 0;
};

TEST_F(HttpServerTest, servesOperationsWithTheSessionCookie)
{
    ASSERT_GT(port, 0);
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ASSERT_EQ(token.size(), 64u);
    for (int i = 0; i < 3; ++i) { // one kept-alive connection
        const auto result = client.post(kHttpTestBase + "Quien", R"({"x":"\u00f1"})", token);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        const QJsonObject reply = httpTestEnvelope(result);
        EXPECT_EQ(reply.value(QStringLiteral("Error")), QJsonValue(false));
        EXPECT_EQ(reply.value(QStringLiteral("Result")).toObject().value(QStringLiteral("Usuario")).toInt(),
                  2);
        EXPECT_NE(result->body.find(R"("x":"\u00F1")"), std::string::npos) << result->body;
    }
    const auto refused = client.post(kHttpTestBase + "Quien", "{}");
    ASSERT_TRUE(refused);
    EXPECT_EQ(httpTestEnvelope(refused).value(QStringLiteral("Error")), QJsonValue(true));
}

TEST_F(HttpServerTest, refusesABodyOverTheLimitAndKeepsServing)
{
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("ADMIN"), appserverTestAdminClave());
    const std::string big = "{\"x\":\"" + std::string(5000, 'a') + "\"}";
    {
        HttpTestClient bigClient(port);
        const auto result = bigClient.post(kHttpTestBase + "Quien", big, token);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 413);
        const QJsonObject reply = httpTestEnvelope(result);
        EXPECT_EQ(reply.value(QStringLiteral("Error")), QJsonValue(true));
        EXPECT_TRUE(
            reply.value(QStringLiteral("ErrorDescription")).toString().contains(QStringLiteral("4096")));
    }
    HttpTestClient next(port);
    const auto result = next.post(kHttpTestBase + "Quien", "{}", token);
    ASSERT_TRUE(result);
    EXPECT_EQ(httpTestEnvelope(result).value(QStringLiteral("Error")), QJsonValue(false));
}

TEST_F(HttpServerTest, answersWhatIsNoOperationWithAnErrorEnvelope)
{
    HttpTestClient client(port);
    const auto get = client.client().Get((kHttpTestBase + "Quien").c_str());
    ASSERT_TRUE(get);
    EXPECT_GE(get->status, 400);
    EXPECT_EQ(httpTestEnvelope(get).value(QStringLiteral("Error")), QJsonValue(true));

    const auto unknown = client.post("/SistemaCardoAPI//PruebaAPI.dll/cardo/prueba/NoExiste", "{}");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(httpTestEnvelope(unknown).value(QStringLiteral("Error")), QJsonValue(true));

    // A path as long as the library accepts.
    const auto longPath =
        client.post("/" + std::string(8000, 'x') + "/PruebaAPI.dll/cardo/prueba/Quien", "{}");
    ASSERT_TRUE(longPath);
    EXPECT_EQ(httpTestEnvelope(longPath).value(QStringLiteral("Error")), QJsonValue(true));

    const auto malformed = client.post(kHttpTestBase + "Entra", "{\"Usuario\":");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    EXPECT_EQ(httpTestEnvelope(malformed).value(QStringLiteral("Error")), QJsonValue(true));
}

TEST_F(HttpServerTest, servesConcurrentClientsWithoutLosingUpdates)
{
    HttpTestClient setup(port);
    const std::string token = login(setup, QStringLiteral("ADMIN"), appserverTestAdminClave());
    ASSERT_TRUE(setup.post(kHttpTestBase + "Empresa", R"({"Empresa":"DEMO"})", token));

    constexpr int kClients = 8;
    constexpr int kCalls = 25;
    std::mutex mutex;
    std::set<int> values;
    int failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&] {
            HttpTestClient client(port);
            for (int i = 0; i < kCalls; ++i) {
                const auto result = client.post(kHttpTestBase + "Cuenta", "{}", token);
                std::lock_guard lock(mutex);
                const QJsonObject reply =
                    result ? QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object()
                           : QJsonObject();
                if (!result || reply.value(QStringLiteral("Error")) != QJsonValue(false)) {
                    ++failures;
                } else {
                    values.insert(reply.value(QStringLiteral("Result")).toInt());
                }
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(values.size(), std::size_t(kClients * kCalls));
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), kClients * kCalls);
    EXPECT_EQ(
        FolioCounter::actual(server->storage().empresa(QStringLiteral("DEMO")), QStringLiteral("CUENTA")),
        kClients * kCalls);
}

TEST_F(HttpServerTest, stopsListeningOnStop)
{
    HttpTestClient client(port);
    ASSERT_TRUE(client.post(kHttpTestBase + "Quien", "{}"));
    server->stop();
    HttpTestClient after(port);
    EXPECT_FALSE(after.post(kHttpTestBase + "Quien", "{}"));
}

TEST(AppServerDemo, generatesThePasswordsOnceOnTheFirstStart)
{
    testing::TempDir dir;
    AppserverTestClock clock;
    std::vector<DemoCredencial> first;
    {
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        AppServer server(options);
        server.start();
        first = server.demoCredentials();
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0].usuario, QStringLiteral("ADMIN"));
        EXPECT_EQ(first[1].usuario, QStringLiteral("USUARIO"));
        EXPECT_NE(first[0].clave, first[1].clave);
        for (const DemoCredencial &credencial : first) {
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^[A-Za-z2-9]{12}$")).match(credencial.clave).hasMatch());
        }
        EXPECT_EQ(server.storage().empresas(), QStringList{QStringLiteral("DEMO")});
    }
    AppServerOptions options;
    options.dataDir = dir.path();
    options.clock = clock.clock();
    options.adminPassword = QStringLiteral("ignorada");
    AppServer server(options);
    server.start();
    EXPECT_TRUE(server.demoCredentials().empty());
    UserDirectory users(server.storage());
    const auto admin = users.autentica(first[0].usuario, first[0].clave);
    ASSERT_TRUE(admin.has_value());
    EXPECT_EQ(admin->grupo, RightsTable::kGrupoAdministradores);
    EXPECT_FALSE(users.autentica(first[0].usuario, QStringLiteral("ignorada")).has_value());
    const auto usuario = users.autentica(first[1].usuario, first[1].clave);
    ASSERT_TRUE(usuario.has_value());
    EXPECT_TRUE(server.rights().tieneDerecho(usuario->grupo, QStringLiteral("DEMO"), 1, DerechoConsulta));
    EXPECT_FALSE(server.rights().tieneDerecho(usuario->grupo, QStringLiteral("DEMO"), 1, DerechoAlta));
}

// The executable: prints its port, serves, and ends cleanly on SIGTERM.
TEST(AppServerExecutable, printsItsPortAndStopsOnSigterm)
{
    testing::TempDir dir;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        QProcess process;
        process.setProgram(QStringLiteral(CARDO_APPSERVER_EXE));
        process.setArguments({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                              QStringLiteral("--data"), dir.path(), QStringLiteral("--admin-password"),
                              QStringLiteral("Clave-X")});
        process.start();
        ASSERT_TRUE(process.waitForStarted(30000));
        QByteArray output;
        int port = 0;
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)\\n"));
        while (port == 0 && process.waitForReadyRead(30000)) {
            output += process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                port = match.captured(1).toInt();
            }
        }
        ASSERT_GT(port, 0) << output.constData() << process.readAllStandardError().constData();
        EXPECT_EQ(output.contains("usuario ADMIN, clave Clave-X"), start == 0) << output.constData();
        EXPECT_EQ(output.contains("usuario USUARIO, clave "), start == 0) << output.constData();

        {
            HttpTestClient client(port);
            const auto result = client.post("/SistemaCardoAPI//LoginAPI.dll/cardo/login/NoExiste", "{}");
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 404);
            EXPECT_EQ(httpTestEnvelope(result).value(QStringLiteral("Error")), QJsonValue(true));
        }

        process.terminate();
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }
}

} // namespace cardo
