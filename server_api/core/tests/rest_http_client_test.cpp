#include "server_api/codec/server_error.h"
#include "server_api/core/connection_error.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/tests/rest_test_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace cardo {

static RestSettings restClientTestSettings(int totalTimeoutMs = 10'000)
{
    RestSettings settings;
    settings.connectTimeoutMs = 5'000;
    settings.totalTimeoutMs = totalTimeoutMs;
    return settings;
}

static RestSettings restClientTestSettings(const QString &user, const QString &password)
{
    RestSettings settings = restClientTestSettings();
    settings.credentials = {user, password};
    return settings;
}

static void restClientTestReplyJson(httplib::Server &server)
{
    server.Post(R"(.*)", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"Result":"ok","Error":false})", "application/json");
    });
}

// The ConnectionError a post raises; fails the test when it raises nothing else.
template <typename Post> static std::optional<ConnectionError> restClientTestConnectionError(Post post)
{
    try {
        post();
    } catch (const ConnectionError &e) {
        return e;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "another exception: " << e.what();
    }
    return std::nullopt;
}

template <typename Post> static std::optional<ServerError> restClientTestServerError(Post post)
{
    try {
        post();
    } catch (const ServerError &e) {
        return e;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "another exception: " << e.what();
    }
    return std::nullopt;
}

TEST(RestHttpClient, postsJsonAndReturnsTheReplyBody)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(
                "{\"Result\":\"Pe\303\261a\",\"Error\":false,\"n\":" + std::to_string(req.body.size()) + "}",
                "application/json");
        });
    });
    const QByteArray body = "{\"sFiltro\":\"\\u00F1\\/" + QByteArray(3000, 'x') + "\"}";
    const QString url =
        server.origin() + QStringLiteral("/SistemaCardoAPI//GlobalAPI.dll/cardo/global/GetGlobales");
    RestHttpClient client(restClientTestSettings());
    const QByteArray reply = client.post(url, body);
    EXPECT_EQ(reply,
              "{\"Result\":\"Pe\303\261a\",\"Error\":false,\"n\":" + QByteArray::number(body.size()) + "}");

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/SistemaCardoAPI//GlobalAPI.dll/cardo/global/GetGlobales");
    EXPECT_EQ(seen[0].header("Accept"), "*/*");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, body.toStdString());
    EXPECT_FALSE(seen[0].hasHeader("Authorization"));
    EXPECT_FALSE(seen[0].hasHeader("Expect"));
}

TEST(RestHttpClient, carriesALargeBodyWhole)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(req.body, "application/json");
        });
    });
    QByteArray body(10 * 1024 * 1024, 'A');
    for (qsizetype i = 0; i < body.size(); i += 4093) {
        body[i] = char('a' + i % 26);
    }
    RestHttpClient client(restClientTestSettings());
    EXPECT_TRUE(client.post(server.origin() + QStringLiteral("/eco"), body) == body);
}

TEST(RestHttpClient, authenticatesPreemptivelyWithBasic)
{
    const struct
    {
        const char *user;
        const char *password;
        const char *header;
    } cases[] = {
        {"usuario", "claveñ", "Basic dXN1YXJpbzpjbGF2ZcOx"},
        {"usuario", "", "Basic dXN1YXJpbzo="},
        {"", "secreto", "Basic OnNlY3JldG8="},
        {"administrador.general@empresa.com.mx", "Contraseña-Muy-Larga-2024!",
         "Basic YWRtaW5pc3RyYWRvci5nZW5lcmFsQGVtcHJlc2EuY29tLm14OkNvbnRyYXNlw7FhLU11eS1MYXJnYS0yMDI0IQ=="},
        {"", "", nullptr},
    };
    RestTestServer server(restClientTestReplyJson);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        const std::size_t before = server.requests().size();
        RestHttpClient client(
            restClientTestSettings(QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
        client.post(server.origin() + QStringLiteral("/op"), "{}");
        const auto seen = server.requests();
        ASSERT_EQ(seen.size(), before + 1);
        if (c.header != nullptr) {
            EXPECT_EQ(seen.back().header("Authorization"), c.header);
        } else {
            EXPECT_FALSE(seen.back().hasHeader("Authorization"));
        }
    }
}

TEST(RestHttpClient, mapsHttpStatusesToTheirTexts)
{
    const struct
    {
        int status;
        const char *message;
    } cases[] = {
        {503, "¡ Se Encontró un Error !\r\nSe perdió la conexión con el servidor"},
        {500, "¡ Se Encontró un Error !\r\nSe generó un error interno en el servidor"},
        {404, "¡ Se Encontró un Error !\r\nNo se encontró el servicio correcto para este proceso"},
        {502, "502: Bad Gateway"},
        {400, "400: Bad Request"},
        {403, "403: Forbidden"},
    };
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(/estado/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content(R"({"Result":"no debe leerse","Error":false})", "application/json");
        });
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        RestHttpClient client(restClientTestSettings(QStringLiteral("ana"), QStringLiteral("secreto")));
        const auto error = restClientTestServerError(
            [&] { client.post(server.origin() + QStringLiteral("/estado/%1").arg(c.status), "{}"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ServerError::Kind::HttpStatus);
        EXPECT_EQ(error->httpStatus(), c.status);
        EXPECT_EQ(error->message().toStdString(), c.message);
    }
    // A path that the server does not know at all is the same missing service.
    RestHttpClient client(restClientTestSettings());
    const auto missing =
        restClientTestServerError([&] { client.post(server.origin() + QStringLiteral("/otro"), "{}"); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->httpStatus(), 404);
}

TEST(RestHttpClient, answersChallengesABoundedNumberOfTimes)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &, httplib::Response &res) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"cardo\"");
        });
    });
    std::atomic<int> reads = 0;
    RestHttpClient client(restClientTestSettings());
    client.setCredentialSource([&reads] {
        ++reads;
        return RestCredentials{};
    });
    const auto error =
        restClientTestServerError([&] { client.post(server.origin() + QStringLiteral("/op"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->httpStatus(), 401);
    EXPECT_EQ(error->message().toStdString(), "401: Unauthorized");
    EXPECT_EQ(reads, RestHttpClient::kMaxAuthAnswers);
    const auto seen = server.requests();
    ASSERT_EQ(int(seen.size()), 1 + RestHttpClient::kMaxAuthAnswers);
    EXPECT_FALSE(seen[0].hasHeader("Authorization"));
    // Nothing stored: the challenge is answered with an empty user name and password.
    EXPECT_EQ(seen[1].header("Authorization"), "Basic Og==");
}

TEST(RestHttpClient, answersAChallengeWithTheCredentialsReadAgain)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            if (req.get_header_value("Authorization") != "Basic YW5hOm51ZXZh") {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"cardo\"");
                return;
            }
            res.set_content(R"({"Result":"ok","Error":false})", "application/json");
        });
    });
    RestHttpClient client(restClientTestSettings(QStringLiteral("ana"), QStringLiteral("vieja")));
    client.setCredentialSource([] {
        return RestCredentials{QStringLiteral("ana"), QStringLiteral("nueva")};
    });
    EXPECT_EQ(client.post(server.origin() + QStringLiteral("/op"), "{}"),
              QByteArray(R"({"Result":"ok","Error":false})"));
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Authorization"), "Basic YW5hOnZpZWph");
    EXPECT_EQ(seen[1].header("Authorization"), "Basic YW5hOm51ZXZh");
    // The credentials read again stay installed for the next request.
    client.post(server.origin() + QStringLiteral("/op"), "{}");
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(RestHttpClient, keepsCredentialsWithinTheirOriginAcrossRedirects)
{
    RestTestServer other(restClientTestReplyJson);
    const std::string otherOrigin = other.origin().toStdString();
    RestTestServer server([&otherOrigin](httplib::Server &s) {
        s.Post("/afuera", [&otherOrigin](const httplib::Request &, httplib::Response &res) {
            res.set_redirect(otherOrigin + "/destino", 307);
        });
        s.Post("/adentro",
               [](const httplib::Request &, httplib::Response &res) { res.set_redirect("/fin", 307); });
        s.Post("/fin", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"Result":"fin","Error":false})", "application/json");
        });
    });
    RestHttpClient client(restClientTestSettings(QStringLiteral("ana"), QStringLiteral("secreto")));

    client.post(server.origin() + QStringLiteral("/afuera"), R"({"a":"1"})");
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_EQ(other.requests()[0].path, "/destino");
    EXPECT_EQ(other.requests()[0].body, R"({"a":"1"})");
    EXPECT_FALSE(other.requests()[0].hasHeader("Authorization"));
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Basic YW5hOnNlY3JldG8=");

    EXPECT_EQ(client.post(server.origin() + QStringLiteral("/adentro"), "{}"),
              QByteArray(R"({"Result":"fin","Error":false})"));
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].path, "/fin");
    EXPECT_EQ(seen[2].header("Authorization"), "Basic YW5hOnNlY3JldG8=");
}

TEST(RestHttpClient, stopsFollowingRedirectsAfterAFew)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post("/bucle",
               [](const httplib::Request &, httplib::Response &res) { res.set_redirect("/bucle", 307); });
    });
    RestHttpClient client(restClientTestSettings());
    const auto error =
        restClientTestConnectionError([&] { client.post(server.origin() + QStringLiteral("/bucle"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ConnectionError::Kind::TooManyRedirects);
    EXPECT_EQ(int(server.requests().size()), 1 + RestHttpClient::kMaxRedirects);
}

TEST(RestHttpClient, keepsCookiesForItsOwnLife)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post("/entrar", [](const httplib::Request &, httplib::Response &res) {
            res.set_header("Set-Cookie", "sesion=abc123; Path=/");
            res.set_content("{}", "application/json");
        });
        s.Post("/eco", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
    });
    {
        RestHttpClient client(restClientTestSettings());
        client.post(server.origin() + QStringLiteral("/entrar"), "{}");
        EXPECT_EQ(client.post(server.origin() + QStringLiteral("/eco"), "{}"), QByteArray("sesion=abc123"));
    }
    RestHttpClient fresh(restClientTestSettings());
    EXPECT_EQ(fresh.post(server.origin() + QStringLiteral("/eco"), "{}"), QByteArray());
}

TEST(RestHttpClient, givesUpOnAServerThatNeverAnswers)
{
    SilentTcpListener silent;
    RestHttpClient client(restClientTestSettings(1'000));
    const auto error =
        restClientTestConnectionError([&] { client.post(silent.origin() + QStringLiteral("/op"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ConnectionError::Kind::Timeout);
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("El servidor %1 no respondió dentro del tiempo de espera").arg(silent.origin())))
        << error->what();
}

TEST(RestHttpClient, reportsARefusedConnectionWithoutCredentials)
{
    // A port that was free a moment ago: nothing listens there.
    int port = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length), 0);
        port = ntohs(address.sin_port);
        ::close(s);
    }
    RestHttpClient client(restClientTestSettings(QStringLiteral("ana"), QStringLiteral("secreto")));
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const auto error =
        restClientTestConnectionError([&] { client.post(origin + QStringLiteral("/op"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ConnectionError::Kind::ConnectFailed);
    EXPECT_TRUE(
        error->message().startsWith(QStringLiteral("No se pudo conectar con el servidor %1").arg(origin)))
        << error->what();
    EXPECT_FALSE(error->message().contains(QStringLiteral("secreto")));
    EXPECT_FALSE(error->message().contains(QStringLiteral("YW5hOnNlY3JldG8")));
}

TEST(RestHttpClient, aReplyCutShortIsAnError)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post("/largo", [](const httplib::Request &, httplib::Response &res) {
            res.set_content_provider(100, "application/json",
                                     [](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset == 0) {
                                             sink.write(R"({"Result":"corta)", 17);
                                             return true;
                                         }
                                         return false;
                                     });
        });
        s.Post("/trozos", [](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink &sink) {
                if (offset == 0) {
                    sink.write(R"({"Result":)", 10);
                    return true;
                }
                return false;
            });
        });
    });
    for (const char *path : {"/largo", "/trozos"}) {
        SCOPED_TRACE(path);
        RestHttpClient client(restClientTestSettings());
        const auto error = restClientTestConnectionError(
            [&] { client.post(server.origin() + QString::fromLatin1(path), "{}"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ConnectionError::Kind::Interrupted) << error->what();
    }
}

// A request goes out once: when the kept connection it went out on closes with no answer (the
// server may have carried it out), the post fails as a cut reply does and nothing is sent again,
// whether the connection is the client's own or one that an ended client left open.
TEST(RestHttpClient, aRequestIsNeverSentTwice)
{
    for (const bool sameClient : {true, false}) {
        SCOPED_TRACE(sameClient ? "the same client" : "the next client");
        AnswerOnceTcpServer server;
        const QString url = server.origin() + QStringLiteral("/op");
        auto first = std::make_unique<RestHttpClient>(restClientTestSettings());
        EXPECT_EQ(first->post(url, "{}"), QByteArray(R"({"Result":"ok","Error":false})"));
        if (!sameClient) {
            first.reset();
        }
        std::optional<RestHttpClient> next;
        RestHttpClient &client = sameClient ? *first : next.emplace(restClientTestSettings());
        const auto error = restClientTestConnectionError([&] { client.post(url, "{}"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ConnectionError::Kind::Interrupted) << error->what();
        EXPECT_TRUE(error->message().startsWith(
            QString::fromUtf8(
                "Se interrumpió la comunicación con el servidor %1 antes de recibir la respuesta "
                "completa")
                .arg(server.origin())))
            << error->what();
        EXPECT_EQ(server.requests(), 2);
    }
}

// Clients on many threads at once, each made for one call as module clients are: every post gets
// the answer to its own request, however the connections that ended clients left are taken.
TEST(RestHttpClient, clientsOnManyThreadsEachGetTheirOwnAnswer)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(req.body, "application/json");
        });
    });
    constexpr int kThreads = 8;
    constexpr int kCalls = 40;
    std::atomic<int> wrong = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const QByteArray body = "{\"hilo\":" + QByteArray::number(t) +
                                        ",\"llamada\":" + QByteArray::number(i) + ",\"relleno\":\"" +
                                        QByteArray(i * 97 % 3000, 'x') + "\"}";
                try {
                    RestHttpClient client(restClientTestSettings());
                    if (client.post(server.origin() + QStringLiteral("/eco"), body) != body) {
                        ++wrong;
                    }
                } catch (const std::exception &) {
                    ++failed;
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(int(server.requests().size()), kThreads * kCalls);
}

TEST(RestHttpClient, refusesAReplyBeyondItsLimit)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(std::string(1000, 'x'), "application/json");
        });
    });
    RestHttpClient client(restClientTestSettings());
    client.setMaxReplyBytes(999);
    const auto error =
        restClientTestConnectionError([&] { client.post(server.origin() + QStringLiteral("/op"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ConnectionError::Kind::ReplyTooLarge);
    client.setMaxReplyBytes(1000);
    EXPECT_EQ(client.post(server.origin() + QStringLiteral("/op"), "{}").size(), 1000);
}

TEST(RestHttpClient, refusesACertificateItCannotVerify)
{
    TlsTestServer server;
    RestHttpClient client(restClientTestSettings(QStringLiteral("ana"), QStringLiteral("secreto")));
    const auto error =
        restClientTestConnectionError([&] { client.post(server.origin() + QStringLiteral("/op"), "{}"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ConnectionError::Kind::Tls) << error->what();
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("No se pudo establecer una conexión segura con el servidor %1").arg(server.origin())))
        << error->what();
    EXPECT_EQ(server.handled(), 0);
}

TEST(RestHttpClient, refusesBadAddressesBeforeSending)
{
    const struct
    {
        const char *url;
        ConnectionError::Kind kind;
    } cases[] = {
        {"", ConnectionError::Kind::BadAddress},
        {"no es una dirección", ConnectionError::Kind::BadAddress},
        {"ftp://127.0.0.1:1/archivo", ConnectionError::Kind::BadAddress},
        {"file:///etc/passwd", ConnectionError::Kind::BadAddress},
        {"http:///sin-servidor", ConnectionError::Kind::BadAddress},
        {"http://ana:secreto@127.0.0.1:1/op", ConnectionError::Kind::BadAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        RestHttpClient client(restClientTestSettings());
        const auto error =
            restClientTestConnectionError([&] { client.post(QString::fromUtf8(c.url), "{}"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_FALSE(error->message().contains(QStringLiteral("secreto"))) << error->what();
    }
}

} // namespace cardo
