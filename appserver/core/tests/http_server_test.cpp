/*
 * Runs the application server against real loopback sockets and checks what comes back on the
 * wire. The fixtures build an AppServer over a fresh folder with a test clock, add one test module
 * and start it; the tests then log in, carry the session cookie and read the JSON envelope of each
 * reply. The hardening fixture starts nothing by itself, so its tests call start() with their own
 * limits before using the port. The standalone tests give an HttpServer a handler of their own,
 * restart an AppServer on one folder, or run the executable as a child process.
 */
#include "appserver/app_server.h"
#include "appserver/core/folio_counter.h"
#include "appserver/core/http_server.h"
#include "appserver/core/password_hasher.h"
#include "appserver/core/request_context.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "appserver/sistema/demo_sistema.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/appserver_test_support.h"
#include "test_support/temp_dir.h"

#include <QJsonDocument>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cardo {

// A client of the server under test, on loopback only, with bounded waits.
class HttpTestClient final
{
public:
    // The timeouts turn a server that has stopped answering into a failed result instead of a hung
    // test. Keep-alive lets successive posts share one connection, which then also counts towards
    // the server's connection limits while it stays open.
    explicit HttpTestClient(int port)
        : m_client("127.0.0.1", port)
    {
        m_client.set_connection_timeout(5);
        m_client.set_read_timeout(30);
        m_client.set_write_timeout(30);
        m_client.set_keep_alive(true);
        m_client.set_tcp_nodelay(true);
    }

    // With an empty token no Cookie header is sent at all, so the call is anonymous. The result is
    // false only when no HTTP reply came; a refusal with an error status is still a reply, and
    // callers test the two apart.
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

// A missing reply is recorded as a failure here and gives an empty object. A body that is not a
// JSON object also gives an empty one, whose "Error" is undefined and so equals neither true nor
// false: every check on it fails instead of passing by default.
QJsonObject httpTestEnvelope(const httplib::Result &result)
{
    if (!result) {
        ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
        return {};
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

// Operation names are appended directly, so the final slash has to stay. The PruebaAPI and prueba
// parts have to match the names that the fixtures give to the test module.
const std::string kHttpTestBase = "/SistemaCardoAPI//PruebaAPI.dll/cardo/prueba/";

// A server in process on a free loopback port, over a fresh data folder.
class HttpServerTest : public ::testing::Test
{
protected:
    void SetUp() override { port = startServer(); }

    // The order matters: the installation is copied into the folder before the server is built on
    // it, the module needs the storage and sessions of a built server, and start() comes last. The
    // options are moved into the server, so every setting has to be made before that.
    int startServer()
    {
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.http.threads = 4;
        // Low enough for a test to exceed with a small string; one of them also looks for this
        // number in the text of the refusal.
        options.http.maxBodyBytes = 4096;
        options.http.keepAliveSeconds = 1; // an idle kept-alive connection holds stop() this long
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        // Lowers the cost of hashing a password, since nearly every test logs in at least once.
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        server->addModule(appserverTestModule(server->storage(), server->sessions(),
                                              QStringLiteral("PruebaAPI"), QStringLiteral("prueba"),
                                              Envelope::B));
        return server->start();
    }

    // Posts the credentials and takes the token out of Set-Cookie. Only the part before the first
    // semicolon is parsed, which leaves out attributes such as HttpOnly. A refused login without a
    // cookie fails the HttpOnly check; the split still yields one empty element, so first() has
    // something to return.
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
    // Declared after dir and clock because members are destroyed in reverse order: the server goes
    // while the folder and the clock it was given still exist.
    std::unique_ptr<AppServer> server;
    int port = 0;
};

TEST_F(HttpServerTest, servesOperationsWithTheSessionCookie)
{
    ASSERT_GT(port, 0);
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // The hardening test that forges a token builds it with this same length, so the two have to
    // change together.
    ASSERT_EQ(token.size(), 64u);
    for (int i = 0; i < 3; ++i) { // one kept-alive connection
        const auto result = client.post(kHttpTestBase + "Quien", R"({"x":"\u00f1"})", token);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        const QJsonObject reply = httpTestEnvelope(result);
        EXPECT_EQ(reply.value(QStringLiteral("Error")), QJsonValue(false));
        // The reply carries the user as a number, not as the name that logged in. toInt() gives 0
        // for a missing or non-numeric value, so a malformed result cannot match.
        EXPECT_EQ(reply.value(QStringLiteral("Result")).toObject().value(QStringLiteral("Usuario")).toInt(),
                  2);
        EXPECT_NE(result->body.find(R"("x":"\u00F1")"), std::string::npos) << result->body;
    }
    // The same client without the token is refused: the session belongs to the cookie of each
    // request, not to the connection that carried earlier authorised ones.
    const auto refused = client.post(kHttpTestBase + "Quien", "{}");
    ASSERT_TRUE(refused);
    EXPECT_EQ(httpTestEnvelope(refused).value(QStringLiteral("Error")), QJsonValue(true));
}

TEST_F(HttpServerTest, refusesABodyOverTheLimitAndKeepsServing)
{
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("ADMIN"), appserverTestAdminClave());
    // The wrapper adds 8 characters to the 5000, so the body is 5008 bytes against a limit of
    // 4096.
    const std::string big = "{\"x\":\"" + std::string(5000, 'a') + "\"}";
    {
        // The oversized body gets a connection of its own, so whatever the server does with that
        // connection after refusing cannot disturb the calls that follow.
        HttpTestClient bigClient(port);
        const auto result = bigClient.post(kHttpTestBase + "Quien", big, token);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 413);
        const QJsonObject reply = httpTestEnvelope(result);
        EXPECT_EQ(reply.value(QStringLiteral("Error")), QJsonValue(true));
        EXPECT_TRUE(
            reply.value(QStringLiteral("ErrorDescription")).toString().contains(QStringLiteral("4096")));
    }
    // A new connection with the old token shows both that the server still serves and that the
    // refusal did not end the session.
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
    // Any error status will do for a GET; what is fixed is that the body is still an error
    // envelope, so a client can parse refusals the same way as replies.
    EXPECT_GE(get->status, 400);
    EXPECT_EQ(httpTestEnvelope(get).value(QStringLiteral("Error")), QJsonValue(true));

    const auto unknown = client.post("/SistemaCardoAPI//PruebaAPI.dll/cardo/prueba/NoExiste", "{}");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(httpTestEnvelope(unknown).value(QStringLiteral("Error")), QJsonValue(true));

    // A path as long as the library accepts.
    const auto longPath =
        client.post("/" + std::string(8000, 'x') + "/PruebaAPI.dll/cardo/prueba/Quien", "{}");
    // The path has 1 + 8000 + 33 = 8034 characters. Its status is left open; the reply only has to
    // exist and be an error envelope.
    ASSERT_TRUE(longPath);
    EXPECT_EQ(httpTestEnvelope(longPath).value(QStringLiteral("Error")), QJsonValue(true));

    // Cut off after the colon, so it is not valid JSON. It goes to the login operation, which can
    // be called without a session, so a refusal for lack of one cannot stand in for the parse
    // error.
    const auto malformed = client.post(kHttpTestBase + "Entra", "{\"Usuario\":");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    EXPECT_EQ(httpTestEnvelope(malformed).value(QStringLiteral("Error")), QJsonValue(true));
}

TEST_F(HttpServerTest, servesConcurrentClientsWithoutLosingUpdates)
{
    HttpTestClient setup(port);
    const std::string token = login(setup, QStringLiteral("ADMIN"), appserverTestAdminClave());
    // Selects the company for the session. All the threads below use this one token, so they all
    // draw numbers from the counter of DEMO.
    ASSERT_TRUE(setup.post(kHttpTestBase + "Empresa", R"({"Empresa":"DEMO"})", token));

    constexpr int kClients = 8;
    constexpr int kCalls = 25;
    std::mutex mutex;
    std::set<int> values;
    int failures = 0;
    std::vector<std::thread> threads;
    // Eight clients with 25 calls each make 200 requests, over one connection per thread and with
    // twice as many clients as the server has workers.
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&] {
            HttpTestClient client(port);
            for (int i = 0; i < kCalls; ++i) {
                const auto result = client.post(kHttpTestBase + "Cuenta", "{}", token);
                // Taken only after the reply has arrived, so the requests themselves overlap; the
                // lock guards nothing but the shared set and the failure count.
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
    // The set drops duplicates, so 200 distinct values with lowest 1 and highest 200 can only be 1
    // to 200 without gaps. If two calls read the same old value, both would return the same number
    // and the size would fall to 199.
    EXPECT_EQ(values.size(), std::size_t(kClients * kCalls));
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), kClients * kCalls);
    // Compares the stored counter as well: right replies alone would not show that the last
    // increment was saved.
    EXPECT_EQ(
        FolioCounter::actual(server->storage().empresa(QStringLiteral("DEMO")), QStringLiteral("CUENTA")),
        kClients * kCalls);
}

TEST_F(HttpServerTest, stopsListeningOnStop)
{
    HttpTestClient client(port);
    // An error envelope counts as a reply here. This call only proves that the server was
    // answering, so that the failure after stop() can be put down to the stop.
    ASSERT_TRUE(client.post(kHttpTestBase + "Quien", "{}"));
    server->stop();
    // A fresh client has to open a new connection, so this tests the listening port and not what
    // became of the old connection.
    HttpTestClient after(port);
    EXPECT_FALSE(after.post(kHttpTestBase + "Quien", "{}"));
}

// A raw connection for the clients that a library would not imitate: slow, silent, gone.
class HttpRawSocket final
{
public:
    // From another loopback address (127.0.0.2, ...) where one is given.
    explicit HttpRawSocket(int port, const char *desde = nullptr)
    {
        // SOCK_CLOEXEC keeps the descriptor out of the child processes that other tests start; an
        // inherited copy would hold the connection open after close().
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (desde != nullptr) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, desde, &local.sin_addr);
            // The local port is left at zero, so the system picks a free one and only the source
            // address is fixed. This lets many sockets come from the same chosen address.
            EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        // Every wait of a test is bounded.
        timeval timeout{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~HttpRawSocket() { close(); }
    HttpRawSocket(const HttpRawSocket &) = delete;
    HttpRawSocket &operator=(const HttpRawSocket &) = delete;

    void send(const std::string &bytes)
    {
        // The bytes have to be taken in a single call; a partial send is recorded as a failure.
        // MSG_NOSIGNAL turns writing to a connection the server has closed into an error return,
        // where SIGPIPE would end the whole test program.
        EXPECT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // What the server sends until it closes (or the bounded wait ends).
    std::string reply()
    {
        std::string all;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            // Zero means the server closed, a negative value an error or ten seconds without data.
            // What has arrived is returned in each case, so callers judge by the text. On a
            // connection the server keeps open this returns only once it closes it or the wait
            // ends, hence the "Connection: close" in the requests.
            if (n <= 0) {
                return all;
            }
            all.append(chunk, std::size_t(n));
        }
    }
    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            // Resetting the descriptor makes a second close harmless: the destructor also calls
            // close(), and by then the number could belong to another open file.
            m_fd = -1;
        }
    }
    // Whether the server has answered or closed within the wait.
    bool answered(int ms) const
    {
        // poll() also reports a hang-up or an error that was not asked for, so a bare close counts
        // as answered. Nothing is read, so reply() still gets every byte; a wait of 0 just looks
        // at the present state.
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

private:
    int m_fd = -1;
};

// A request as bytes: its head for a body of that length (which the caller sends), or, with
// requestText, a whole one with an empty object. The server closes after answering.
std::string httpTestRequest(const std::string &operation, std::size_t length, const std::string &token = {})
{
    std::string head =
        "POST " + kHttpTestBase + operation +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n";
    if (!token.empty()) {
        head += "Cookie: CARDOSESION=" + token + "\r\n";
    }
    // The length is only announced and is not tied to what is sent afterwards. Tests use this to
    // promise 60 MB and send none of it, or to stop partway through a body.
    return head + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

std::string httpTestRequestText(const std::string &operation)
{
    return httpTestRequest(operation, 2) + "{}";
}

class HttpHardeningTest : public HttpServerTest
{
protected:
    // Keeps the base fixture from starting a server with its fixed options. Until a test calls
    // start(), server is null and port is 0.
    void SetUp() override {}

    // Builds the server in the same order as the base fixture, with tighter limits. The caller's
    // function runs after the defaults are set and before the options are moved away, so what it
    // sets wins and what it leaves alone keeps the values below.
    void start(const std::function<void(HttpServerOptions &)> &adjust)
    {
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.http.threads = 2;
        options.http.maxBodyBytes = 4096;
        // Kept below maxBodyBytes so that a body between 1024 and 4096 bytes is accepted with a
        // session and refused without one; several tests send 3008 bytes for this reason.
        options.http.anonymousBodyBytes = 1024;
        options.http.keepAliveSeconds = 1;
        // Short deadlines, so the tests that wait for them to expire take fractions of a second.
        // Tests that need a connection to stay half finished raise them.
        options.http.headerDeadlineMs = 400;
        options.http.bodyDeadlineMs = 400;
        adjust(options.http);
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        server->addModule(appserverTestModule(server->storage(), server->sessions(),
                                              QStringLiteral("PruebaAPI"), QStringLiteral("prueba"),
                                              Envelope::B));
        port = server->start();
        ASSERT_GT(port, 0);
    }

    // A legitimate call with a client that waits 20 seconds at most: far more than it needs even
    // on a busy machine (its login hashes a password), far less than slow clients held workers.
    bool legitimateCall()
    {
        // Each call opens a new connection, logs in and runs one operation. A failure is returned
        // and not recorded, so a caller can try again while the server is still releasing
        // connections.
        HttpTestClient client(port);
        client.client().set_read_timeout(20);
        const QJsonObject entra{{QStringLiteral("Usuario"), QStringLiteral("USUARIO")},
                                {QStringLiteral("Clave"), appserverTestUsuarioClave()}};
        const auto login = client.post(kHttpTestBase + "Entra", QJsonDocument(entra).toJson().toStdString());
        if (!login || login->status != 200) {
            return false;
        }
        const QByteArray cookie = QByteArray::fromStdString(login->get_header_value("Set-Cookie"));
        const std::string token = Router::sessionToken(cookie.split(';').first()).toStdString();
        const auto result = client.post(kHttpTestBase + "Quien", "{}", token);
        return result && result->status == 200 &&
               QJsonDocument::fromJson(QByteArray::fromStdString(result->body))
                       .object()
                       .value(QStringLiteral("Error")) == QJsonValue(false);
    }
};

TEST_F(HttpHardeningTest, slowAndSilentClientsHoldNoWorkerAndMeetTheirDeadlines)
{
    // All the sockets come from one address, as does the legitimate client, so the limit per
    // address is raised to keep it from being what refuses them.
    start([](HttpServerOptions &o) { o.connectionsPerAddress = 64; });
    // More slow clients than workers: some stuck in the headers, some in the body, some silent.
    std::vector<std::unique_ptr<HttpRawSocket>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(std::make_unique<HttpRawSocket>(port));
        // The twelve sockets split into three groups of four: 0, 3, 6 and 9 stop inside the
        // headers, 1, 4, 7 and 10 send 11 of the 100 bytes announced, and the rest send nothing.
        if (i % 3 == 0) {
            slow.back()->send("POST " + kHttpTestBase + "Quien HTTP/1.1\r\nHost: a");
        } else if (i % 3 == 1) {
            slow.back()->send(httpTestRequest("Entra", 100) + "{\"Usuario\":");
        }
    }
    // With two workers and twelve unfinished requests this can only succeed if a request takes up
    // a worker once it is complete and not while it is arriving.
    EXPECT_TRUE(legitimateCall());
    // Each slow one is answered at its deadline and closed.
    for (std::size_t i = 0; i < slow.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string reply = slow[i]->reply();
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // reply begins with this text. The other raw replies are checked the same way.
        EXPECT_EQ(reply.rfind("HTTP/1.1 408 ", 0), 0u) << reply;
    }
    EXPECT_TRUE(legitimateCall());
}

TEST_F(HttpHardeningTest, readsABodyOnlyAfterTheSessionIsCheckedAndLimitsConnectionsPerAddress)
{
    start([](HttpServerOptions &o) { o.connectionsPerAddress = 6; });
    // Without a session only a login's body is taken; the rest is refused before it is sent.
    {
        HttpRawSocket anonimo(port);
        // Only the head is sent. A reply therefore proves that the refusal rests on the announced
        // length, without waiting for a body.
        anonimo.send(httpTestRequest("Quien", 60 * 1024 * 1024));
        const std::string reply = anonimo.reply();
        EXPECT_EQ(reply.rfind("HTTP/1.1 413 ", 0), 0u) << reply;
        // The text has to name the 1024 bytes of the anonymous limit; the general limit of 4096
        // would refuse this length too, so the status alone would not tell which of them applied.
        EXPECT_NE(reply.find("1024 bytes"), std::string::npos) << reply;
    }
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // 3008 bytes, above the anonymous limit and below the general one. The same body is then sent
    // with a real session and with a forged one, so only the session decides.
    const std::string body = "{\"x\":\"" + std::string(3000, 'a') + "\"}";
    {
        HttpRawSocket conSesion(port);
        conSesion.send(httpTestRequest("Quien", body.size(), token) + body);
        const std::string reply = conSesion.reply();
        EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
        EXPECT_NE(reply.find("\"Error\":false"), std::string::npos) << reply;
    }
    HttpTestClient otro(port);
    // A token of the usual length that no login issued gets the anonymous limit: having a cookie
    // is not enough, its session has to exist.
    const auto forged = otro.post(kHttpTestBase + "Quien", body, std::string(64, 'a'));
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 413);

    // One address holds so many connections at most; the next is told so.
    std::vector<std::unique_ptr<HttpRawSocket>> held;
    for (int i = 0; i < 6; ++i) {
        held.push_back(std::make_unique<HttpRawSocket>(port));
    }
    // Sends nothing, so the 503 has to come from the connection alone. It must connect while the
    // six are still held, since each of those is closed at its own header deadline of 400 ms.
    HttpRawSocket extra(port);
    const std::string refused = extra.reply();
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    EXPECT_NE(refused.find("Demasiadas conexiones abiertas desde 127.0.0.1"), std::string::npos) << refused;
    held.clear();
    bool served = false;
    // The server learns of the closed sockets in its own time, so the first calls may still be
    // refused. The loop allows up to 100 attempts with 20 ms between them.
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        served = legitimateCall();
        if (!served) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_TRUE(served);
}

// Forty signed-in clients announce bodies of 3 MB at once: the listener holds at most the 10 MB
// its bound allows (three bodies, 9 MB, by its own count of the bytes it holds), answers the rest
// 503 before reading them, and serves the three once they have come.
TEST_F(HttpHardeningTest, fortyLargeBodiesStayUnderTheBoundOfTheBytesHeld)
{
    constexpr std::size_t kCuerpo = 3 * 1024 * 1024;
    constexpr qint64 kTecho = 10 * 1024 * 1024;
    // The deadlines are raised to 30 seconds because the bodies stay unfinished while the test
    // polls for up to 400 rounds of 50 ms, about 20 seconds. With the fixture's 400 ms the waiting
    // ones would be answered 408.
    start([](HttpServerOptions &o) {
        o.maxBodyBytes = 4 * 1024 * 1024;
        o.maxHeldBodyBytes = kTecho;
        o.connectionsPerAddress = 64;
        o.headerDeadlineMs = 30'000;
        o.bodyDeadlineMs = 30'000;
    });
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // The wrapper takes 8 characters, so the whole body is exactly the length that the head
    // announces.
    const std::string body = "{\"x\":\"" + std::string(kCuerpo - 8, 'a') + "\"}";
    ASSERT_EQ(body.size(), kCuerpo);
    std::vector<std::unique_ptr<HttpRawSocket>> sockets;
    for (int i = 0; i < 40; ++i) {
        sockets.push_back(std::make_unique<HttpRawSocket>(port));
        // One byte of the body is sent and the rest kept back, so an accepted request stays in the
        // reading stage and keeps its share of the bound.
        sockets.back()->send(httpTestRequest("Quien", kCuerpo, token) + body.substr(0, 1));
    }
    // The refused ones are answered at once; the others wait for the rest of their bodies.
    std::vector<bool> respondidos(sockets.size(), false);
    std::size_t cuantos = 0;
    // Ends once 37 of the 40 have been answered. Each round only looks at the sockets without
    // waiting, because the three accepted ones say nothing until their bodies are complete.
    for (int ronda = 0; ronda < 400 && cuantos < sockets.size() - 3; ++ronda) {
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            if (!respondidos[i] && sockets[i]->answered(0)) {
                respondidos[i] = true;
                ++cuantos;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::vector<HttpRawSocket *> retenidos;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (!respondidos[i]) {
            retenidos.push_back(sockets[i].get());
            continue;
        }
        const std::string reply = sockets[i]->reply();
        EXPECT_EQ(reply.rfind("HTTP/1.1 503 ", 0), 0u) << reply;
    }
    // Three bodies make 9 MB and fit under 10 MB; a fourth would make 12 MB. More than three left
    // here would also mean that some refusal never came.
    ASSERT_EQ(retenidos.size(), 3u);
    // Each of the three has sent a single byte, yet 9 MB are counted: a body weighs its announced
    // length from the moment it is accepted, not what has arrived so far.
    EXPECT_EQ(server->cuerposRetenidos(), qint64(3 * kCuerpo));
    EXPECT_LE(server->cuerposRetenidosMaximo(), kTecho);
    for (HttpRawSocket *socket : retenidos) {
        socket->send(body.substr(1));
        const std::string reply = socket->reply();
        EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply.substr(0, 200);
    }
    // The bytes have to be given back by the time the last reply is complete and its connection
    // closed; anything left over would shrink the room for later bodies for good.
    EXPECT_EQ(server->cuerposRetenidos(), 0);
    EXPECT_LE(server->cuerposRetenidosMaximo(), kTecho);
}

// The reading stage only reads: with the system database held by another process's write, a
// large body whose session is due for its extension is read (the extension, a write, waits on a
// worker), the stage goes on answering others meanwhile, and once the lock goes everything is
// served; nothing ends the server.
TEST_F(HttpHardeningTest, aLockedSystemDatabaseNeitherStallsNorEndsTheServer)
{
    start([](HttpServerOptions &o) { o.connectionsPerAddress = 64; });
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // Past half of the inactivity period but short of the whole: the session is still valid, and
    // its next use is due to write an extension.
    clock.advance(SessionStore::kInactividadMs / 2 + 1000);

    sqlite3 *otro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("sistema.db"))).constData(), &otro),
              SQLITE_OK);
    // Takes SQLite's write lock at once without changing anything. Other connections can still
    // read, so a session can be looked up, but nothing else can write until the transaction ends.
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string body = "{\"x\":\"" + std::string(3000, 'a') + "\"}";
    HttpRawSocket grande(port);
    // At 3008 bytes the body is over the anonymous limit, so the session has to be checked before
    // it is read, while the lock is held.
    grande.send(httpTestRequest("Quien", body.size(), token) + body);
    // The stage answers another caller while the large request waits for the lock.
    HttpRawSocket anonimo(port);
    anonimo.send(httpTestRequest("Quien", 60 * 1024 * 1024));
    const std::string refused = anonimo.reply();
    EXPECT_EQ(refused.rfind("HTTP/1.1 413 ", 0), 0u) << refused;
    // Still without an answer: the request was neither refused nor failed because of the lock.
    EXPECT_FALSE(grande.answered(0));
    // The lock has to go before the wait for the large request, whose own write cannot get through
    // until then.
    ASSERT_EQ(sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(otro);
    const std::string reply = grande.reply();
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
    EXPECT_TRUE(legitimateCall());
}

// Idle sockets held open from one address up to the bound of connections keep nobody else out:
// a new caller takes the place of an idle one of the address that holds the most, at once rather
// than at their header deadline.
TEST_F(HttpHardeningTest, idleSocketsOfOneAddressDoNotFillTheServerForOthers)
{
    // The limit per address stays far above the eight sockets, so only the total can be reached.
    // The 60 seconds of both waits exceed the 20 that the legitimate client allows, so its success
    // cannot come from idle sockets running out of time.
    start([](HttpServerOptions &o) {
        o.maxConnections = 8;
        o.connectionsPerAddress = 64;
        o.headerDeadlineMs = 60'000;
        o.keepAliveSeconds = 60;
    });
    std::vector<std::unique_ptr<HttpRawSocket>> ociosos;
    for (int i = 0; i < 8; ++i) {
        ociosos.push_back(std::make_unique<HttpRawSocket>(port, "127.0.0.2"));
    }
    EXPECT_TRUE(legitimateCall());
    EXPECT_TRUE(legitimateCall());
}

// The queue of complete requests waiting for a worker is bounded: with the one worker busy and two
// requests waiting, a third is answered 503 at once; the others are served when the worker frees.
TEST(HttpServerQueue, aRequestBeyondTheQueuedBoundIsAnswered503)
{
    // The handler captures these by reference from the worker thread. They are declared before the
    // server and so outlive it.
    std::mutex mutex;
    std::condition_variable changed;
    bool dentro = false;
    bool suelta = false;
    HttpServerOptions options;
    options.threads = 1;
    options.queuedConnections = 2;
    // Reports that it is running and then blocks until suelta is set. wait() releases the mutex
    // meanwhile, so the test can take it; once the flag is set, later requests pass straight
    // through.
    HttpServer server(options, [&](const QByteArray &, const QByteArray &, const QByteArray &) {
        std::unique_lock lock(mutex);
        dentro = true;
        changed.notify_all();
        changed.wait(lock, [&] { return suelta; });
        RoutedReply reply;
        reply.status = 200;
        reply.body = "{}";
        return reply;
    });
    const int port = server.start();
    HttpRawSocket primera(port);
    primera.send(httpTestRequestText("Quien"));
    {
        std::unique_lock lock(mutex);
        // The worker has to be inside the handler before the next three are sent. Otherwise the
        // first request could still be taking one of the two places in the queue, and two of the
        // three would be refused.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return dentro; }));
    }
    std::vector<std::unique_ptr<HttpRawSocket>> siguientes;
    for (int i = 0; i < 3; ++i) {
        siguientes.push_back(std::make_unique<HttpRawSocket>(port));
        siguientes.back()->send(httpTestRequestText("Quien"));
    }
    // Exactly one of the three finds the queue full, whichever the listener reads last.
    std::size_t rechazada = siguientes.size();
    // An index equal to the size means that none has been refused yet. The accepted ones cannot
    // answer while the handler blocks, so the first socket with something to read is the refused
    // one. The wait is about 20 seconds at most.
    for (int ronda = 0; ronda < 400 && rechazada == siguientes.size(); ++ronda) {
        for (std::size_t i = 0; i < siguientes.size(); ++i) {
            if (siguientes[i]->answered(0)) {
                rechazada = i;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(rechazada, siguientes.size());
    if (rechazada < siguientes.size()) {
        const std::string refused = siguientes[rechazada]->reply();
        EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    }
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the handler cannot miss the change between testing the flag and
        // going to sleep.
        suelta = true;
        changed.notify_all();
    }
    EXPECT_EQ(primera.reply().rfind("HTTP/1.1 200 ", 0), 0u);
    for (std::size_t i = 0; i < siguientes.size(); ++i) {
        if (i != rechazada) {
            const std::string reply = siguientes[i]->reply();
            EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
        }
    }
    server.stop();
}

// A session check that throws is answered 503 and the listener goes on.
TEST(HttpServerSessionCheck, aCheckThatThrowsIsAnswered503AndTheListenerGoesOn)
{
    HttpServerOptions options;
    options.threads = 1;
    options.maxBodyBytes = 4096;
    // This limit decides which requests need the session check: the bodies of 100 bytes do and
    // meet the exception, while the 2 bytes of the last request do not.
    options.anonymousBodyBytes = 16;
    HttpServer server(
        options,
        [](const QByteArray &, const QByteArray &, const QByteArray &) {
            RoutedReply reply;
            reply.status = 200;
            reply.body = "{}";
            return reply;
        },
        [](const QByteArray &) -> bool { throw StorageError(QStringLiteral("database is locked")); });
    const int port = server.start();
    // Repeated on new connections: a listener that the first exception had ended would leave the
    // second without an answer.
    for (int i = 0; i < 3; ++i) {
        HttpRawSocket socket(port);
        socket.send(httpTestRequest("Quien", 100) + std::string(100, ' '));
        const std::string reply = socket.reply();
        EXPECT_EQ(reply.rfind("HTTP/1.1 503 ", 0), 0u) << reply;
    }
    HttpRawSocket pequeno(port);
    pequeno.send(httpTestRequestText("Quien"));
    const std::string reply = pequeno.reply();
    // The same throwing check is still installed. This request succeeds because a body within the
    // anonymous limit is taken without asking it.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
    server.stop();
}

// A body read straight into its request leaves what follows it for the next one: two requests
// sent in one piece on a kept-alive connection are both answered, in order.
TEST_F(HttpHardeningTest, aRequestSentRightAfterABodyIsServedToo)
{
    start([](HttpServerOptions &) {});
    HttpTestClient client(port);
    const std::string token = login(client, QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const std::string body = "{\"x\":\"" + std::string(3000, 'a') + "\"}";
    HttpRawSocket socket(port);
    std::string primera = httpTestRequest("Quien", body.size(), token);
    // The helper always writes "Connection: close", whose 17 characters are replaced here. Only
    // the first request is changed; the second keeps the close, which is what ends reply() below.
    primera.replace(primera.find("Connection: close"), 17, "Connection: keep-alive");
    // Everything goes out in one call, so the second head can reach the server together with the
    // end of the first body. A reader that took more than the 3008 announced bytes and dropped the
    // excess would lose it.
    socket.send(primera + body + httpTestRequest("Quien", 2, token) + "{}");
    const std::string replies = socket.reply();
    std::size_t first = replies.find("HTTP/1.1 200 ");
    ASSERT_EQ(first, 0u) << replies;
    // The search starts after the first status line, so it finds that of the second reply. The
    // last check starts from there too, so the first reply's envelope cannot satisfy it.
    const std::size_t second = replies.find("HTTP/1.1 200 ", first + 1);
    ASSERT_NE(second, std::string::npos) << replies;
    EXPECT_NE(replies.find("\"Error\":false"), std::string::npos);
    EXPECT_NE(replies.find("\"Error\":false", second), std::string::npos) << replies;
}

// Replies of megabytes, more than the socket takes at once, go out head and body and arrive
// whole, one after the other on one kept-alive connection; the small ones between them too.
TEST(HttpServerReplies, largeRepliesArriveWholeOnAKeptAliveConnection)
{
    // Builds a repeatable pattern in which a lost, repeated or swapped piece shows. Neighbouring
    // bytes differ by 7 letters, and i / 4099 shifts the pattern by one more every 4099 bytes, so
    // it does not just repeat every 26. For example, i = 4 gives 28 % 26 = 2, the letter c.
    const auto cuerpo = [](int size) {
        QByteArray body(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) {
            body[i] = char('a' + (i * 7 + i / 4099) % 26);
        }
        return body;
    };
    HttpServerOptions options;
    options.threads = 2;
    HttpServer server(options, [&](const QByteArray &path, const QByteArray &, const QByteArray &) {
        RoutedReply reply;
        // The path carries the size: "/10" without its slash is 10, so one handler serves every
        // case. The status is not set, and the check for 200 relies on the default of RoutedReply.
        reply.body = cuerpo(path.mid(1).toInt());
        reply.setCookie = "CARDOSESION=x";
        return reply;
    });
    const int port = server.start();
    HttpTestClient client(port);
    // Large and small sizes alternate on one connection, so leftovers of a large reply would
    // corrupt the next. The last case, 0, checks that an empty body is framed properly too.
    for (const int size : {6 * 1024 * 1024, 10, 9 * 1024 * 1024 + 1, 0}) {
        SCOPED_TRACE(size);
        const auto result = client.post("/" + std::to_string(size), "{}");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Set-Cookie"), "CARDOSESION=x");
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies, megabytes of
        // them, on a failure.
        EXPECT_TRUE(QByteArray::fromStdString(result->body) == cuerpo(size));
    }
    server.stop();
}

// Follows one worker through four requests: one that notices its client leave while it runs, one
// that keeps the worker busy, one abandoned in the queue and one that waits its turn. The count of
// handler calls tells which of them ran.
TEST(HttpServerClientGone, aRunningRequestSeesItsClientGoAndAQueuedOneIsDropped)
{
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    bool sawGone = false;
    bool release = false;
    HttpServerOptions options;
    options.threads = 1;
    HttpServer server(options, [&](const QByteArray &path, const QByteArray &, const QByteArray &) {
        std::unique_lock lock(mutex);
        ++calls;
        changed.notify_all();
        // Paths ending in /Espera hold the worker until the test releases it; the others poll for
        // the departure of their client. Both waits end after about 20 seconds at the latest.
        if (path.endsWith("/Espera")) {
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        } else {
            // Bounded: the client goes within milliseconds.
            for (int i = 0; i < 20000 && !RequestContext::clienteSeFue(); ++i) {
                // The mutex is dropped during each pause. Held throughout, it would keep the test
                // from seeing the new value of calls, and so from closing the client that this
                // loop waits for.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                lock.lock();
            }
            sawGone = RequestContext::clienteSeFue();
            changed.notify_all();
        }
        return Router::errorReply(Envelope::B, 200, QStringLiteral("listo"));
    });
    const int port = server.start();
    {
        HttpRawSocket client(port);
        client.send(httpTestRequestText("Largo"));
        {
            std::unique_lock lock(mutex);
            // The client is closed at the end of the enclosing block, so this wait makes sure that
            // its request is already running and not still in the queue.
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls == 1; }));
        }
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return sawGone; }));
    }

    // The only worker is busy; a request that waits for it and whose client leaves is dropped.
    HttpRawSocket busy(port);
    busy.send(httpTestRequestText("Espera"));
    {
        std::unique_lock lock(mutex);
        // The second call has to hold the worker before the next requests are sent; this is what
        // forces them to queue.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls == 2; }));
    }
    {
        HttpRawSocket leaves(port);
        // The socket closes as soon as this block ends, while the worker is still busy, so the
        // request is left in the queue without a client.
        leaves.send(httpTestRequestText("Otro"));
    }
    HttpRawSocket stays(port);
    stays.send(httpTestRequestText("Espera"));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_EQ(busy.reply().rfind("HTTP/1.1 200 ", 0), 0u);
    {
        std::unique_lock lock(mutex);
        // The first request, busy and stays make three calls. Had the abandoned one been served
        // too, there would be a fourth, which the check after stop() would catch.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls == 3; }));
    }
    server.stop();
    // Read without the mutex, which relies on stop() having ended the worker.
    EXPECT_EQ(calls, 3);
}

TEST(AppServerDemo, generatesThePasswordsOnceOnTheFirstStart)
{
    testing::TempDir dir;
    AppserverTestClock clock;
    std::vector<DemoCredencial> first;
    {
        // No passwords are given, so the server has to generate them. The block destroys this
        // server before a second one opens the same folder.
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        AppServer server(options);
        server.start();
        first = server.demoCredentials();
        ASSERT_EQ(first.size(), 3u);
        EXPECT_EQ(first[0].usuario, QStringLiteral("ADMIN"));
        EXPECT_EQ(first[1].usuario, QStringLiteral("USUARIO"));
        EXPECT_EQ(first[2].usuario, QStringLiteral("SUPERVISOR"));
        EXPECT_NE(first[0].clave, first[1].clave);
        EXPECT_NE(first[1].clave, first[2].clave);
        EXPECT_NE(first[0].clave, first[2].clave);
        for (const DemoCredencial &credencial : first) {
            // Twelve letters or digits, without 0 and 1.
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^[A-Za-z2-9]{12}$")).match(credencial.clave).hasMatch());
        }
        EXPECT_EQ(server.storage().empresas(), QStringList{QStringLiteral("DEMO")});
    }
    AppServerOptions options;
    options.dataDir = dir.path();
    options.clock = clock.clock();
    options.demoDia = appserverTestDiaDemo(clock.now());
    // The users already exist in this folder, so this password must have no effect; the checks
    // below show that the generated one still works and that this one does not.
    options.adminPassword = QStringLiteral("ignorada");
    AppServer server(options);
    server.start();
    // The generated passwords are handed out by the first start alone, so a restart has none to
    // show.
    EXPECT_TRUE(server.demoCredentials().empty());
    UserDirectory users(server.storage());
    const auto admin = users.autentica(first[0].usuario, first[0].clave);
    ASSERT_TRUE(admin.has_value());
    EXPECT_EQ(admin->grupo, RightsTable::kGrupoAdministradores);
    EXPECT_FALSE(users.autentica(first[0].usuario, QStringLiteral("ignorada")).has_value());
    const auto usuario = users.autentica(first[1].usuario, first[1].clave);
    ASSERT_TRUE(usuario.has_value());
    // The ordinary user may consult but not add, so the demo rights have to tell the two apart and
    // not grant or deny everything.
    EXPECT_TRUE(server.rights().tieneDerecho(usuario->grupo, QStringLiteral("DEMO"), 1, DerechoConsulta));
    EXPECT_FALSE(server.rights().tieneDerecho(usuario->grupo, QStringLiteral("DEMO"), 1, DerechoAlta));
    const auto supervisor = users.autentica(first[2].usuario, first[2].clave);
    ASSERT_TRUE(supervisor.has_value());
    EXPECT_EQ(supervisor->grupo, DemoSistema::kGrupoSupervisores);
    // A server that no test option lowers hashes at the full count (the tests' servers use fewer).
    QSqlQuery iteraciones =
        sqlExec(server.storage().sistema(), QStringLiteral("SELECT DISTINCT US_CLAVE_ITER FROM USUARIO"));
    ASSERT_TRUE(iteraciones.next());
    EXPECT_EQ(iteraciones.value(0).toInt(), PasswordHasher::kIteraciones);
    // DISTINCT leaves one row for each different count, so a single row means that every stored
    // user was hashed with the full one.
    EXPECT_FALSE(iteraciones.next());
}

// The executable: prints its port, serves, and ends cleanly on SIGTERM.
TEST(AppServerExecutable, printsItsPortAndStopsOnSigterm)
{
    testing::TempDir dir;
    // Both rounds use the same folder: the first creates the users and prints their passwords, the
    // second finds them and must print none.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        QProcess process;
        process.setProgram(QStringLiteral(CARDO_APPSERVER_EXE));
        // Port 0 lets the system choose a free one, so the test has to learn the real port from
        // the output.
        process.setArguments({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                              QStringLiteral("--data"), dir.path()});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CARDO_ADMIN_PASSWORD"), QStringLiteral("Clave-X"));
        process.setProcessEnvironment(environment);
        process.start();
        ASSERT_TRUE(process.waitForStarted(30000));
        QByteArray output;
        int port = 0;
        // The line break is part of the pattern. Output can arrive in pieces, and without it a
        // line cut after the first digits would give a wrong port.
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)\\n"));
        // Output is gathered across reads because a line can be split between them. The wait fails
        // when time runs out or the process ends, which leaves port at 0 for the check below.
        while (port == 0 && process.waitForReadyRead(120000)) {
            output += process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                port = match.captured(1).toInt();
            }
        }
        ASSERT_GT(port, 0) << output.constData() << process.readAllStandardError().constData();
        // The administrator's password comes from the environment, so the whole line is known; the
        // other user's is generated, so only the start of its line can be checked.
        EXPECT_EQ(output.contains("usuario ADMIN, clave Clave-X"), start == 0) << output.constData();
        EXPECT_EQ(output.contains("usuario USUARIO, clave "), start == 0) << output.constData();

        {
            // The block closes the kept-alive connection before the process is told to stop, so
            // the shutdown does not have to wait for an idle client.
            HttpTestClient client(port);
            const auto result = client.post("/SistemaCardoAPI//LoginAPI.dll/cardo/login/NoExiste", "{}");
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 404);
            EXPECT_EQ(httpTestEnvelope(result).value(QStringLiteral("Error")), QJsonValue(true));
        }

        process.terminate();
        ASSERT_TRUE(process.waitForFinished(30000));
        // On Unix terminate() sends SIGTERM. A process killed by the signal would be reported as a
        // crash, so a normal exit with code 0 shows that it caught the signal and shut down by
        // itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }
    // Started under the test's umask, the folder is still the owner's only.
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(AppServerExecutable, refusesAPasswordOnTheCommandLineAndSaysWhereItGoes)
{
    testing::TempDir dir;
    // A folder apart from the password file, so that nothing but the server writes into it.
    testing::TempDir data;
    const QString archivo = dir.path() + QStringLiteral("/clave");
    {
        // The block closes the file, which flushes it to disk before the executable reads it.
        QFile file(archivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Clave-Archivo\n");
    }
    const struct
    {
        const char *option;
        const char *message;
    } cases[] = {
        {"--admin-password",
         "--admin-password no se acepta: la clave en la línea de órdenes la ve cualquiera que "
         "liste los procesos. Póngala en la variable de entorno CARDO_ADMIN_PASSWORD o en un "
         "archivo legible sólo por usted y dé --admin-password-file archivo"},
        {"--user-password",
         "Póngala en la variable de entorno CARDO_USER_PASSWORD o en un archivo legible sólo "
         "por usted y dé --user-password-file archivo"},
    };
    // Each case expects exit code 1, the advice on the error output and no database: the option is
    // refused before the server creates anything.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        QProcess process;
        process.start(QStringLiteral(CARDO_APPSERVER_EXE),
                      {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                       data.path(), QString::fromLatin1(c.option), QStringLiteral("Clave-X")});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QString::fromUtf8(c.message)));
        EXPECT_FALSE(QFile::exists(data.path() + QStringLiteral("/sistema.db")));
    }

    // From a file: the first line.
    QProcess process;
    // The refused runs left no database behind, so this is the first start on the folder, the one
    // that prints the passwords.
    process.start(QStringLiteral(CARDO_APPSERVER_EXE),
                  {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                   data.path(), QStringLiteral("--admin-password-file"), archivo});
    QByteArray output;
    while (!output.contains("listening on") && process.waitForReadyRead(120000)) {
        output += process.readAllStandardOutput();
    }
    // The loop stops at the listening line, so this relies on the passwords being printed no later
    // than that line.
    EXPECT_TRUE(output.contains("usuario ADMIN, clave Clave-Archivo\n")) << output.constData();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
}

} // namespace cardo
