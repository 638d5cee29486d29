#pragma once

#include <QString>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cardo {

// A local HTTP server for the transport tests: cpp-httplib on 127.0.0.1 with a port chosen by
// the system, serving on its own thread, recording every request it receives.
class RestTestServer final
{
public:
    struct SeenRequest
    {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;

        std::string header(const char *name) const;
        bool hasHeader(const char *name) const { return headers.find(name) != headers.end(); }
    };

    // setup registers the handlers before the server starts.
    explicit RestTestServer(const std::function<void(httplib::Server &)> &setup);
    ~RestTestServer();
    RestTestServer(const RestTestServer &) = delete;
    RestTestServer &operator=(const RestTestServer &) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString origin() const;
    std::vector<SeenRequest> requests() const;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    std::vector<SeenRequest> m_requests;
};

// An https server on 127.0.0.1 with a self-signed certificate made when it starts (so no client
// trusts it); it answers every POST with an empty envelope and counts the requests that reach it.
class TlsTestServer final
{
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer &) = delete;
    TlsTestServer &operator=(const TlsTestServer &) = delete;

    // "https://127.0.0.1:<port>"
    QString origin() const;
    int handled() const { return m_handled; }

private:
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = -1;
    std::atomic<int> m_handled = 0;
};

// A socket on 127.0.0.1 that listens and never accepts: connections complete in the system's
// queue, requests are sent, and no answer ever comes.
class SilentTcpListener final
{
public:
    SilentTcpListener();
    ~SilentTcpListener();
    SilentTcpListener(const SilentTcpListener &) = delete;
    SilentTcpListener &operator=(const SilentTcpListener &) = delete;

    int port() const { return m_port; }
    QString origin() const;

private:
    int m_socket = -1;
    int m_port = -1;
};

// A plain HTTP/1.1 server on 127.0.0.1 that answers the first request it reads, keeping the
// connection alive, and closes the connection of every later request without answering, as a
// server does that goes away with a request in hand. It counts the requests read and the
// connections accepted.
class AnswerOnceTcpServer final
{
public:
    AnswerOnceTcpServer();
    ~AnswerOnceTcpServer();
    AnswerOnceTcpServer(const AnswerOnceTcpServer &) = delete;
    AnswerOnceTcpServer &operator=(const AnswerOnceTcpServer &) = delete;

    QString origin() const;
    int requests() const { return m_requests; }
    int connections() const { return m_connections; }

private:
    void run();

    int m_socket = -1;
    int m_port = -1;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_requests = 0;
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};

} // namespace cardo
