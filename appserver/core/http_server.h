#pragma once

#include "appserver/core/router.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace cardo {

struct HttpServerOptions
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;               // 0: the system picks a free port
    int threads = 16;           // workers; each serves one connection at a time
    int queuedConnections = 64; // accepted connections waiting for a worker, at most
    qint64 maxBodyBytes = 64 * 1024 * 1024;
    int keepAliveRequests = 100; // requests per kept-alive connection
    int keepAliveSeconds = 5;    // idle wait on a kept-alive connection
    int readTimeoutSeconds = 30;
    int writeTimeoutSeconds = 30;
};

// The HTTP side of the server on cpp-httplib: every POST goes to the dispatcher; anything
// else, and every request that the library refuses itself (a body over the limit, a bad request
// line), is answered with an error envelope. The workers are a fixed pool; when all are busy and
// the queue is full the acceptor waits, so connections wait in the system's backlog instead of
// piling up in memory.
class HttpServer final
{
public:
    using Dispatcher = std::function<RoutedReply(const QByteArray &path, const QByteArray &cookieHeader,
                                                 const QByteArray &body)>;

    HttpServer(HttpServerOptions options, Dispatcher dispatcher);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Binds and starts serving on a thread of its own; answers the port. A port that cannot be
    // bound is an Error.
    int start();
    // Stops accepting, lets the requests under way finish and joins every thread.
    void stop();
    bool isRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace cardo
