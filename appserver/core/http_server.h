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
    int threads = 16;           // workers; each runs one request at a time
    int queuedConnections = 64; // complete requests waiting for a worker, at most; then 503
    qint64 maxBodyBytes = 64 * 1024 * 1024;
    // The bodies held at once, being read, waiting or being served: a request whose body would
    // take the sum past this is answered 503 before its body is read.
    qint64 maxHeldBodyBytes = 256 * 1024 * 1024;
    // The body of a request whose cookie names no live session (a login's): anything larger is
    // refused before it is read.
    qint64 anonymousBodyBytes = 64 * 1024;
    int maxHeaderBytes = 16 * 1024; // request line and headers
    int keepAliveRequests = 100;    // requests per kept-alive connection
    int keepAliveSeconds = 5;       // idle wait on a kept-alive connection
    // Whole-request deadlines, however slowly the bytes come: the request line and headers from
    // their first byte (or from the connection), then the body from the end of the headers.
    int headerDeadlineMs = 10'000;
    int bodyDeadlineMs = 60'000;
    int writeTimeoutSeconds = 30;    // the whole reply
    int connectionsPerAddress = 256; // open connections of one client address (offices share one)
    // Beyond these, a new connection takes the place of an idle one (kept alive, or silent since
    // it opened) of the address that holds the most; without one it waits in the system's backlog.
    int maxConnections = 1024;
};

// The HTTP/1.1 side of the server. One reading stage (a thread that polls every connection)
// accepts connections and reads each request, line, headers and body, under its deadlines;
// only a complete request takes a worker, so slow or idle clients hold no worker. A body is
// read only after the headers: one larger than a login's needs a cookie of a live session. The
// stage also watches the connections whose request is being served, and a client that goes
// away is marked as gone (RequestContext::clienteSeFue), so that a long statement stops and a
// queued request is dropped. Every POST goes to the dispatcher; anything else, and every
// request that the stage refuses (a body over the limit, a bad request line, a deadline
// passed), is answered with an error envelope. Requests beyond the bound of the waiting queue,
// and bodies beyond the bound of the bytes held, are answered 503. The stage only reads: the
// session check it makes must not write nor wait (a check that throws, as with the system
// database locked, is answered 503 and the stage goes on).
class HttpServer final
{
public:
    using Dispatcher = std::function<RoutedReply(const QByteArray &path, const QByteArray &cookieHeader,
                                                 const QByteArray &body)>;
    // Whether the cookie header carries the token of a live session. Without one, every body up
    // to maxBodyBytes is read.
    using SessionCheck = std::function<bool(const QByteArray &cookieHeader)>;

    HttpServer(HttpServerOptions options, Dispatcher dispatcher, SessionCheck sessionCheck = {});
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Binds and starts serving on threads of its own; answers the port. A port that cannot be
    // bound is an Error.
    int start();
    // Stops accepting, lets the requests under way finish and joins every thread.
    void stop();
    bool isRunning() const;

    // The bytes of the bodies held now, and the most held at once since the start.
    qint64 heldBodyBytes() const;
    qint64 peakHeldBodyBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace cardo
