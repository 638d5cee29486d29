#include "appserver/core/http_server.h"

#include "foundation/error.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cardo {

namespace {

// A fixed pool of workers over a bounded queue: enqueue blocks while the queue is full.
class HttpBoundedTaskQueue final : public httplib::TaskQueue
{
public:
    HttpBoundedTaskQueue(int threads, int capacity)
        : m_capacity(std::size_t(std::max(1, capacity)))
    {
        for (int i = 0; i < std::max(1, threads); ++i) {
            m_workers.emplace_back([this] { work(); });
        }
    }

    void enqueue(std::function<void()> fn) override
    {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [this] { return m_jobs.size() < m_capacity || m_shutdown; });
        m_jobs.push_back(std::move(fn));
        m_ready.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_shutdown = true;
        }
        m_ready.notify_all();
        m_space.notify_all();
        for (std::thread &worker : m_workers) {
            worker.join();
        }
        m_workers.clear();
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
                if (m_jobs.empty()) {
                    return;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_space.notify_one();
            }
            job();
        }
    }

    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_space;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    bool m_shutdown = false;
};

void httpWrite(httplib::Response &response, const RoutedReply &reply)
{
    response.status = reply.status;
    response.set_content(reply.body.constData(), std::size_t(reply.body.size()), "application/json");
    if (!reply.setCookie.isEmpty()) {
        response.set_header("Set-Cookie", reply.setCookie.toStdString());
    }
}

} // namespace

struct HttpServer::Impl
{
    HttpServerOptions options;
    Dispatcher dispatcher;
    httplib::Server server;
    std::thread listener;
    std::atomic<bool> listenerDone{false};
    std::mutex mutex;
};

HttpServer::HttpServer(HttpServerOptions options, Dispatcher dispatcher)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->options = std::move(options);
    m_impl->dispatcher = std::move(dispatcher);
}

HttpServer::~HttpServer()
{
    stop();
}

int HttpServer::start()
{
    std::lock_guard lock(m_impl->mutex);
    Impl &impl = *m_impl;
    if (impl.listener.joinable()) {
        throw Error(QStringLiteral("El servidor HTTP ya está en marcha"));
    }
    // A client that goes away while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    const HttpServerOptions &options = impl.options;
    httplib::Server &server = impl.server;
    server.new_task_queue = [threads = options.threads, queued = options.queuedConnections] {
        return new HttpBoundedTaskQueue(threads, queued);
    };
    // Replies go out as a header write and a body write: without this, Nagle's algorithm holds
    // the body back until the client's delayed acknowledgement of the headers.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(std::size_t(options.maxBodyBytes));
    server.set_keep_alive_max_count(std::size_t(options.keepAliveRequests));
    server.set_keep_alive_timeout(options.keepAliveSeconds);
    server.set_read_timeout(options.readTimeoutSeconds);
    server.set_write_timeout(options.writeTimeoutSeconds);

    server.Post(R"(.*)", [&impl](const httplib::Request &request, httplib::Response &response) {
        QByteArray cookies;
        for (std::size_t i = 0, n = request.get_header_value_count("Cookie"); i < n; ++i) {
            if (!cookies.isEmpty()) {
                cookies.append("; ");
            }
            cookies.append(QByteArray::fromStdString(request.get_header_value("Cookie", i)));
        }
        httpWrite(response, impl.dispatcher(QByteArray::fromStdString(request.path), cookies,
                                            QByteArray(request.body.data(), qsizetype(request.body.size()))));
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([&impl](const httplib::Request &, httplib::Response &response) {
            if (!response.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            const QString message =
                response.status == 413
                    ? QStringLiteral("La solicitud excede el tamaño máximo de %1 bytes")
                          .arg(impl.options.maxBodyBytes)
                    : QStringLiteral(
                          "Solicitud inválida (HTTP %1): el servidor sólo atiende operaciones por POST")
                          .arg(response.status);
            const int status = response.status;
            httpWrite(response, Router::errorReply(Envelope::B, status, message));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr) {
            httpWrite(response,
                      Router::errorReply(Envelope::B, 500, QStringLiteral("Error interno del servidor")));
        });

    const std::string host = options.host.toStdString();
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        port = -1;
    }
    if (port <= 0) {
        throw Error(QStringLiteral("No se pudo escuchar en %1:%2").arg(options.host).arg(options.port));
    }
    impl.listenerDone = false;
    impl.listener = std::thread([&impl] {
        impl.server.listen_after_bind();
        impl.listenerDone = true;
    });
    // stop() only acts on a server that is running, so start() returns once it is; the
    // listener marks it running as the first thing it does, or ends at once when it cannot.
    while (!server.is_running() && !impl.listenerDone) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.is_running()) {
        impl.listener.join();
        throw Error(QStringLiteral("No se pudo escuchar en %1:%2").arg(options.host).arg(port));
    }
    return port;
}

void HttpServer::stop()
{
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->listener.joinable()) {
        return;
    }
    m_impl->server.stop();
    m_impl->listener.join();
}

bool HttpServer::isRunning() const
{
    return m_impl->server.is_running();
}

} // namespace cardo
