/*
 * Runs four loopback servers for tests of the HTTP client: a plain and a TLS one built on
 * cpp-httplib, and two on raw sockets for a peer that stays silent or hangs up. Each constructor
 * lets the system pick a free port, throws if it cannot listen, and keeps the port for origin(),
 * which tests use as the base URL. Except for the silent listener, each server works on its own
 * thread, which the destructor stops and joins before the members go. That thread shares the
 * recorded requests with the test thread under a mutex, and the counters as atomics.
 */
#include "server_api/core/tests/rest_test_server.h"

#include "server_api/core/rest_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace cardo {

std::string RestTestServer::SeenRequest::header(const char *name) const
{
    // Header names compare without regard to case. A missing header gives the same empty string as
    // one sent empty; hasHeader() tells them apart.
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

static void restTestServerWait(const httplib::Server &server)
{
    // 500 rounds of 10 ms: returns after about 5 seconds even if the server is still not running.
    for (int i = 0; i < 500 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

RestTestServer::RestTestServer(const std::function<void(httplib::Server &)> &setup)
{
    m_server.set_keep_alive_timeout(1);
    // Answers go out in two writes (head, body): without it the body waits for the delayed ACK.
    m_server.set_tcp_nodelay(true);
    // Runs once the body has been read and before the response is written, so a request is on
    // record before its client sees the answer.
    m_server.set_post_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        // httplib calls this on its worker threads, so two requests can be recorded at the same
        // moment.
        std::lock_guard lock(m_mutex);
        m_requests.push_back({request.method, request.path, request.body, request.headers});
    });
    // A setup that installs its own post-routing handler replaces the one above, and requests()
    // then stays empty.
    setup(m_server);
    // Binding before the thread starts makes the port known when the constructor returns, and a
    // throw here leaves no thread to join.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        throw std::runtime_error("the test server could not bind to 127.0.0.1");
    }
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() only works once the server runs; the socket already queues connections meanwhile.
    restTestServerWait(m_server);
}

RestTestServer::~RestTestServer()
{
    // A kept-alive connection of an ended client would hold the server's stop for its whole
    // keep-alive wait.
    RestHttpClient::closeIdleConnections();
    m_server.stop();
    m_thread.join();
}

QString RestTestServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

std::vector<RestTestServer::SeenRequest> RestTestServer::requests() const
{
    // Returns a copy made under the lock, so a test can walk it while further requests arrive.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

TlsTestServer::TlsTestServer()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    if (key == nullptr || cert == nullptr) {
        throw std::runtime_error("no key or certificate for the test server");
    }
    // X.509 counts versions from zero: 2 means version 3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    // Points into the certificate: the entry added below changes it directly, and the name is not
    // freed separately.
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Clients match an address in the URL against this IP entry, so what fails is the trust in the
    // signer, not the host check.
    X509_EXTENSION *san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // The signature covers the fields set above; a change after this line would invalidate it.
    X509_sign(cert, key, EVP_sha256());

    // The server's TLS context holds its own references, so both objects can be released right
    // after.
    m_server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    m_server->Post(R"(.*)", [this](const httplib::Request &, httplib::Response &res) {
        // Reached only after a completed handshake, so a client that rejects the certificate
        // leaves the count at 0.
        ++m_handled;
        res.set_content(R"({"Result":"","Error":false})", "application/json");
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        throw std::runtime_error("the https test server could not bind to 127.0.0.1");
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    restTestServerWait(*m_server);
}

TlsTestServer::~TlsTestServer()
{
    m_server->stop();
    m_thread.join();
}

QString TlsTestServer::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

SilentTcpListener::SilentTcpListener()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // With port 0 the system chooses; getsockname then overwrites address with the real port. The
    // short-circuit stops at the first failing call.
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(m_socket, 8) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        // A throwing constructor gets no destructor call, so the socket is closed here.
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        throw std::runtime_error("the silent listener could not bind to 127.0.0.1");
    }
    // The port is in network byte order: 8080 read unconverted on a little-endian machine would be
    // 36895.
    m_port = ntohs(address.sin_port);
}

SilentTcpListener::~SilentTcpListener()
{
    ::close(m_socket);
}

QString SilentTcpListener::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

AnswerOnceTcpServer::AnswerOnceTcpServer()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(m_socket, 8) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        throw std::runtime_error("the answer-once server could not bind to 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

AnswerOnceTcpServer::~AnswerOnceTcpServer()
{
    // run() checks the flag between polls of at most 20 ms. The listening socket is closed only
    // after the join, so the loop does not poll a closed descriptor.
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
}

QString AnswerOnceTcpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void AnswerOnceTcpServer::run()
{
    struct Connection
    {
        int fd;
        std::string buffer;
    };
    std::vector<Connection> open;
    while (!m_stop) {
        // Rebuilt each round: entry 0 is the listener, entry i belongs to open[i - 1].
        std::vector<pollfd> fds{{m_socket, POLLIN, 0}};
        for (const Connection &c : open) {
            fds.push_back({c.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0) {
            continue;
        }
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(m_socket, nullptr, nullptr);
            if (fd >= 0) {
                ++m_connections;
                // Appended at the end, so the index pairing still holds; the new connection is
                // first polled in the next round.
                open.push_back({fd, {}});
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            Connection &c = open[i - 1];
            char chunk[4096];
            const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(c.fd);
                // Only marked here; erasing inside the loop would shift the later connections
                // against their poll entries.
                c.fd = -1;
                continue;
            }
            c.buffer.append(chunk, std::size_t(n));
            // A request is whole at its blank line and the body its Content-Length gives.
            const std::size_t headEnd = c.buffer.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                continue;
            }
            std::size_t bodyLength = 0;
            const std::size_t at = c.buffer.find("Content-Length:");
            if (at != std::string::npos && at < headEnd) {
                // "Content-Length:" has 15 characters; stoul skips the space and stops at the line
                // end.
                bodyLength = std::size_t(std::stoul(c.buffer.substr(at + 15)));
            }
            // With headEnd 120 and a body of 2 bytes, the request is whole at 126 bytes.
            if (c.buffer.size() < headEnd + 4 + bodyLength) {
                continue;
            }
            c.buffer.erase(0, headEnd + 4 + bodyLength);
            // Counts over all connections: a client that reconnects after being cut off sends
            // request 3 and is cut off again.
            if (++m_requests == 1) {
                const std::string body = R"({"Result":"ok","Error":false})";
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body;
                // Without MSG_NOSIGNAL, a client that has already gone would end the test process
                // with SIGPIPE.
                [[maybe_unused]] const ssize_t sent = ::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            } else {
                ::close(c.fd);
                c.fd = -1;
            }
        }
        open.erase(std::remove_if(open.begin(), open.end(), [](const Connection &c) { return c.fd < 0; }),
                   open.end());
    }
    for (const Connection &c : open) {
        ::close(c.fd);
    }
}

} // namespace cardo
