#include "appserver/core/http_server.h"

#include "appserver/core/request_context.h"
#include "foundation/error.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cardo {

using HttpClock = std::chrono::steady_clock;

// The connections of the server, kept by its reading stage.
enum class HttpEstado {
    Espera,   // kept alive, no byte of the next request yet
    Cabecera, // reading the request line and headers
    Cuerpo,   // reading the body
    Cola,     // complete, waiting for a worker or held by one
    Cierre,   // refused: what the client still sends is read and dropped for a moment, so that
              // closing with unread bytes does not reset the connection before the reply is read
};

struct HttpConnection
{
    int fd = -1;
    std::string address;
    HttpEstado estado = HttpEstado::Cabecera;
    HttpClock::time_point deadline;
    std::string buffer; // bytes read and not yet used
    int served = 0;
    bool goneSeen = false;
    std::size_t dropped = 0; // bytes read and dropped while closing
    std::shared_ptr<std::atomic<bool>> gone = std::make_shared<std::atomic<bool>>(false);

    // The request being read or served.
    std::string method;
    QByteArray path;
    QByteArray cookies;
    std::size_t contentLength = 0;
    bool keepAlive = true;
    QByteArray body;
    std::size_t held = 0; // the bytes of the body counted as held
};

namespace {

const char *httpReason(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// The status line and headers of a reply; the body goes out after them from its own buffer.
std::string httpHead(const RoutedReply &reply, bool keepAlive)
{
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + ' ' + httpReason(reply.status) + "\r\n";
    out += "Content-Type: application/json\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!reply.setCookie.isEmpty()) {
        out += "Set-Cookie: " + reply.setCookie.toStdString() + "\r\n";
    }
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return out;
}

std::string httpResponse(const RoutedReply &reply, bool keepAlive)
{
    std::string out = httpHead(reply, keepAlive);
    out.append(reply.body.constData(), std::size_t(reply.body.size()));
    return out;
}

// Writes the head and then the body within the deadline, gathered into as few system calls as
// the socket takes (the body is never copied behind the head); false when the client does not
// take it in time.
bool httpSendAll(int fd, const std::string &head, QByteArrayView body, HttpClock::time_point deadline)
{
    const std::size_t total = head.size() + std::size_t(body.size());
    std::size_t sent = 0;
    while (sent < total) {
        iovec parts[2];
        int count = 0;
        if (sent < head.size()) {
            parts[count++] = {const_cast<char *>(head.data()) + sent, head.size() - sent};
        }
        const std::size_t bodySent = sent > head.size() ? sent - head.size() : 0;
        if (bodySent < std::size_t(body.size())) {
            parts[count++] = {const_cast<char *>(body.data()) + bodySent,
                              std::size_t(body.size()) - bodySent};
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = std::size_t(count);
        const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - HttpClock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, int(std::min<qint64>(left.count(), 1000))) < 0 && errno != EINTR) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

// The client has closed its side: reading would give the end of the stream.
bool httpPeerClosed(int fd)
{
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

std::string httpLower(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return text;
}

std::string httpTrim(const std::string &text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

} // namespace

struct HttpServer::Impl
{
    HttpServerOptions options;
    Dispatcher dispatcher;
    SessionCheck sessionCheck;

    std::mutex lifecycle;
    std::thread stage;
    std::vector<std::thread> workers;
    int listenFd = -1;
    int wakeFd = -1;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

    // Owned by the stage thread; a worker touches only the connection it was given.
    std::map<int, std::unique_ptr<HttpConnection>> connections;
    std::map<std::string, int> perAddress;

    // A worker waiting for a request. The one that waited last is woken first, so that requests
    // that come one after another run on the same thread, whose caches (its connections' pages
    // and prepared statements) are still warm, instead of going round every worker.
    struct IdleWorker
    {
        std::condition_variable ready;
        HttpConnection *request = nullptr;
    };
    std::mutex queueMutex;
    std::deque<HttpConnection *> queue;
    std::vector<IdleWorker *> idleWorkers; // the last to wait at the back
    bool workersDone = false;
    std::vector<std::pair<HttpConnection *, bool>> returned; // from the workers: keep alive?

    std::atomic<qint64> heldBytes{0};
    std::atomic<qint64> peakHeldBytes{0};

    // Counts the body's room as held, if the bound allows it.
    bool hold(HttpConnection &c, std::size_t bytes)
    {
        const qint64 now = heldBytes.fetch_add(qint64(bytes)) + qint64(bytes);
        if (now > options.maxHeldBodyBytes) {
            heldBytes.fetch_sub(qint64(bytes));
            return false;
        }
        c.held = bytes;
        qint64 peak = peakHeldBytes.load();
        while (now > peak && !peakHeldBytes.compare_exchange_weak(peak, now)) {
        }
        return true;
    }
    // Frees the body and what it held.
    void release(HttpConnection &c)
    {
        c.body = QByteArray();
        heldBytes.fetch_sub(qint64(std::exchange(c.held, 0)));
    }
    bool queueFull()
    {
        std::lock_guard lock(queueMutex);
        return int(queue.size()) >= std::max(1, options.queuedConnections);
    }

    void wake()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    void runStage();
    void acceptAll();
    bool hasIdleToEvict() const;
    bool evictIdle();
    void readFrom(HttpConnection &c);
    void advance(HttpConnection &c);
    bool parseHead(HttpConnection &c, std::size_t headEnd);
    void refuse(HttpConnection &c, int status, const QString &message);
    void close(HttpConnection &c);
    void closeConnection(int fd);
    void takeBack();
    void runWorker();
    bool serve(HttpConnection &c);
};

HttpServer::HttpServer(HttpServerOptions options, Dispatcher dispatcher, SessionCheck sessionCheck)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->options = std::move(options);
    m_impl->dispatcher = std::move(dispatcher);
    m_impl->sessionCheck = std::move(sessionCheck);
}

HttpServer::~HttpServer()
{
    stop();
}

int HttpServer::start()
{
    std::lock_guard lock(m_impl->lifecycle);
    Impl &impl = *m_impl;
    if (impl.stage.joinable()) {
        throw Error(QStringLiteral("El servidor HTTP ya está en marcha"));
    }
    // A client that goes away while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    const HttpServerOptions &options = impl.options;
    const QString failure =
        QStringLiteral("No se pudo escuchar en %1:%2").arg(options.host).arg(options.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string host = options.host.toStdString();
    const std::string port = std::to_string(options.port);
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        throw Error(failure);
    }
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    const bool bound = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                       ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 512) == 0;
    ::freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw Error(failure);
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length);
    const int boundPort = local.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6 &>(local).sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in &>(local).sin_port);

    impl.listenFd = fd;
    impl.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    impl.stopping = false;
    impl.workersDone = false;
    impl.running = true;
    for (int i = 0; i < std::max(1, options.threads); ++i) {
        impl.workers.emplace_back([&impl] { impl.runWorker(); });
    }
    impl.stage = std::thread([&impl] { impl.runStage(); });
    return boundPort;
}

void HttpServer::stop()
{
    std::lock_guard lock(m_impl->lifecycle);
    Impl &impl = *m_impl;
    if (!impl.stage.joinable()) {
        return;
    }
    impl.stopping = true;
    impl.wake();
    impl.stage.join();
    {
        std::lock_guard queueLock(impl.queueMutex);
        impl.workersDone = true;
        for (Impl::IdleWorker *idle : impl.idleWorkers) {
            idle->ready.notify_one();
        }
    }
    for (std::thread &worker : impl.workers) {
        worker.join();
    }
    impl.workers.clear();
    ::close(impl.wakeFd);
    impl.wakeFd = -1;
    impl.running = false;
}

bool HttpServer::isRunning() const
{
    return m_impl->running;
}

qint64 HttpServer::heldBodyBytes() const
{
    return m_impl->heldBytes.load();
}

qint64 HttpServer::peakHeldBodyBytes() const
{
    return m_impl->peakHeldBytes.load();
}

void HttpServer::Impl::runStage()
{
    std::vector<pollfd> fds;
    std::vector<int> owners; // the connection of each entry after the first two
    for (;;) {
        takeBack();
        const auto now = HttpClock::now();
        if (stopping) {
            if (listenFd >= 0) {
                ::close(listenFd);
                listenFd = -1;
            }
            // Requests that no worker has taken are dropped; those being served come back.
            std::deque<HttpConnection *> waiting;
            {
                std::lock_guard lock(queueMutex);
                waiting.swap(queue);
            }
            for (HttpConnection *c : waiting) {
                closeConnection(c->fd);
            }
            // Those being served are told their client is gone: a running statement stops at
            // once instead of at its limit, and the reply is what it says.
            std::vector<int> idle;
            for (const auto &[fd, c] : connections) {
                if (c->estado != HttpEstado::Cola) {
                    idle.push_back(fd);
                } else {
                    c->gone->store(true);
                }
            }
            for (const int fd : idle) {
                closeConnection(fd);
            }
            if (connections.empty()) {
                return;
            }
        }

        // Deadlines: a request not read in time, or an idle connection past its wait, goes.
        std::vector<int> late;
        for (const auto &[fd, c] : connections) {
            if (c->estado != HttpEstado::Cola && c->deadline <= now) {
                late.push_back(fd);
            }
        }
        for (const int fd : late) {
            HttpConnection &c = *connections.at(fd);
            if (c.estado == HttpEstado::Espera || c.estado == HttpEstado::Cierre) {
                closeConnection(fd);
            } else {
                refuse(c, 408, QStringLiteral("La solicitud no llegó completa a tiempo"));
            }
        }

        fds.clear();
        owners.clear();
        fds.push_back({wakeFd, POLLIN, 0});
        const bool accepting =
            listenFd >= 0 && (int(connections.size()) < options.maxConnections || hasIdleToEvict());
        fds.push_back({accepting ? listenFd : -1, POLLIN, 0});
        auto next = now + std::chrono::seconds(1);
        for (const auto &[fd, c] : connections) {
            short events = 0;
            switch (c->estado) {
            case HttpEstado::Espera:
            case HttpEstado::Cabecera:
            case HttpEstado::Cuerpo:
            case HttpEstado::Cierre:
                events = POLLIN;
                next = std::min(next, c->deadline);
                break;
            case HttpEstado::Cola:
                events = c->goneSeen ? 0 : POLLRDHUP;
                break;
            }
            if (events == 0) {
                continue;
            }
            fds.push_back({fd, events, 0});
            owners.push_back(fd);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), int(std::clamp<qint64>(wait + 1, 0, 1000)));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (fds[0].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd, &count, sizeof count);
        }
        if (fds[1].revents & POLLIN) {
            acceptAll();
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            const auto it = connections.find(owners[i - 2]);
            if (it == connections.end()) {
                continue;
            }
            HttpConnection &c = *it->second;
            if (c.estado == HttpEstado::Cola) {
                if (fds[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) {
                    // Only a client that has really gone counts; the flag stops its statements.
                    c.goneSeen = true;
                    c.gone->store(true);
                }
                continue;
            }
            readFrom(c);
        }
    }
}

namespace {

// A connection that holds a place and nothing else: kept alive without a request, or open without
// a byte yet.
bool httpIdle(const HttpConnection &c)
{
    return c.estado == HttpEstado::Espera || (c.estado == HttpEstado::Cabecera && c.buffer.empty());
}

} // namespace

bool HttpServer::Impl::hasIdleToEvict() const
{
    return std::any_of(connections.begin(), connections.end(),
                       [](const auto &entry) { return httpIdle(*entry.second); });
}

// At the bound of connections, an idle one of the address that holds the most goes, so that
// idle sockets kept open from a few addresses never keep the others out.
bool HttpServer::Impl::evictIdle()
{
    int chosen = -1;
    int most = 0;
    for (const auto &[fd, c] : connections) {
        if (!httpIdle(*c)) {
            continue;
        }
        const int held = perAddress.count(c->address) ? perAddress.at(c->address) : 0;
        if (held > most) {
            most = held;
            chosen = fd;
        }
    }
    if (chosen < 0) {
        return false;
    }
    closeConnection(chosen);
    return true;
}

void HttpServer::Impl::acceptAll()
{
    for (int i = 0; i < 64; ++i) {
        const bool full = int(connections.size()) >= options.maxConnections;
        if (full && !hasIdleToEvict()) {
            return; // the next ones wait in the system's backlog
        }
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(listenFd, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        if (full) {
            evictIdle();
        }
        char text[INET6_ADDRSTRLEN] = {};
        if (peer.ss_family == AF_INET6) {
            ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6 &>(peer).sin6_addr, text, sizeof text);
        } else {
            ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in &>(peer).sin_addr, text, sizeof text);
        }
        const int yes = 1;
        // Replies go out as one write; without this, Nagle's algorithm could still hold a tail.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<HttpConnection>();
        c->fd = fd;
        c->address = text;
        c->estado = HttpEstado::Cabecera;
        c->deadline = HttpClock::now() + std::chrono::milliseconds(options.headerDeadlineMs);
        HttpConnection &ref = *c;
        connections.emplace(fd, std::move(c));
        if (++perAddress[ref.address] > options.connectionsPerAddress) {
            refuse(ref, 503,
                   QStringLiteral("Demasiadas conexiones abiertas desde %1; intente más tarde")
                       .arg(QString::fromStdString(ref.address)));
        }
    }
}

void HttpServer::Impl::readFrom(HttpConnection &c)
{
    char chunk[65536];
    for (int rounds = 0; rounds < 64; ++rounds) {
        ssize_t n = 0;
        if (c.estado == HttpEstado::Cuerpo && c.buffer.empty() &&
            std::size_t(c.body.size()) < c.contentLength) {
            // A body's bytes are read straight into it (its room is reserved), never past its end:
            // the next request's bytes wait for the next read.
            const qsizetype antes = c.body.size();
            const std::size_t toma = std::min(c.contentLength - std::size_t(antes), std::size_t(1) << 20);
            c.body.resize(antes + qsizetype(toma));
            n = ::recv(c.fd, c.body.data() + antes, toma, 0);
            c.body.resize(antes + qsizetype(std::max<ssize_t>(n, 0)));
            if (n > 0) {
                if (std::size_t(c.body.size()) >= c.contentLength) {
                    break;
                }
                continue;
            }
        } else {
            n = ::recv(c.fd, chunk, sizeof chunk, 0);
        }
        if (n == 0) {
            closeConnection(c.fd);
            return;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                closeConnection(c.fd);
                return;
            }
            break;
        }
        if (c.estado == HttpEstado::Cierre) {
            c.dropped += std::size_t(n);
            if (c.dropped > 1024 * 1024) {
                closeConnection(c.fd);
                return;
            }
            continue;
        }
        c.buffer.append(chunk, std::size_t(n));
        if (c.estado == HttpEstado::Espera) {
            c.estado = HttpEstado::Cabecera;
            c.deadline = HttpClock::now() + std::chrono::milliseconds(options.headerDeadlineMs);
        }
        if (c.estado == HttpEstado::Cabecera && (c.buffer.size() > std::size_t(options.maxHeaderBytes) ||
                                                 c.buffer.find("\r\n\r\n") != std::string::npos)) {
            break;
        }
        if (c.estado == HttpEstado::Cuerpo &&
            c.buffer.size() + std::size_t(c.body.size()) >= c.contentLength) {
            break;
        }
    }
    if (c.estado != HttpEstado::Cierre) {
        advance(c);
    }
}

// Moves a connection on with what its buffer holds: parses a complete head, takes the body's
// bytes, and queues a complete request.
void HttpServer::Impl::advance(HttpConnection &c)
{
    if (c.estado == HttpEstado::Cabecera) {
        const std::size_t headEnd = c.buffer.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            if (c.buffer.size() > std::size_t(options.maxHeaderBytes)) {
                refuse(c, 431,
                       QStringLiteral("Los encabezados de la solicitud exceden %1 bytes")
                           .arg(options.maxHeaderBytes));
            }
            return;
        }
        if (headEnd > std::size_t(options.maxHeaderBytes)) {
            refuse(c, 431,
                   QStringLiteral("Los encabezados de la solicitud exceden %1 bytes")
                       .arg(options.maxHeaderBytes));
            return;
        }
        if (!parseHead(c, headEnd)) {
            return;
        }
    }
    if (c.estado == HttpEstado::Cuerpo) {
        const std::size_t take = std::min(c.buffer.size(), c.contentLength - std::size_t(c.body.size()));
        c.body.append(c.buffer.data(), qsizetype(take));
        c.buffer.erase(0, take);
        if (std::size_t(c.body.size()) < c.contentLength) {
            return;
        }
        std::unique_lock lock(queueMutex);
        if (idleWorkers.empty()) {
            if (int(queue.size()) >= std::max(1, options.queuedConnections)) {
                lock.unlock();
                refuse(c, 503,
                       QStringLiteral("El servidor tiene demasiadas solicitudes en espera; intente de "
                                      "nuevo en unos momentos"));
                return;
            }
            c.estado = HttpEstado::Cola;
            queue.push_back(&c);
            return;
        }
        c.estado = HttpEstado::Cola;
        IdleWorker *idle = idleWorkers.back();
        idleWorkers.pop_back();
        idle->request = &c;
        idle->ready.notify_one();
    }
}

bool HttpServer::Impl::parseHead(HttpConnection &c, std::size_t headEnd)
{
    const std::string head = c.buffer.substr(0, headEnd);
    c.buffer.erase(0, headEnd + 4);
    c.method.clear();
    c.path.clear();
    c.cookies.clear();
    c.body.clear();
    c.contentLength = 0;

    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t s1 = requestLine.find(' ');
    const std::size_t s2 = s1 == std::string::npos ? s1 : requestLine.find(' ', s1 + 1);
    const QString invalid =
        QStringLiteral("Solicitud inválida (HTTP %1): el servidor sólo atiende operaciones por POST");
    if (s1 == std::string::npos || s2 == std::string::npos ||
        requestLine.compare(s2 + 1, 7, "HTTP/1.") != 0) {
        refuse(c, 400, invalid.arg(400));
        return false;
    }
    c.method = requestLine.substr(0, s1);
    const std::string target = requestLine.substr(s1 + 1, s2 - s1 - 1);
    c.path =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(0, target.find('?')))).toUtf8();
    c.keepAlive = requestLine.compare(s2 + 1, std::string::npos, "HTTP/1.1") == 0;

    bool haveLength = false;
    bool expectContinue = false;
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line =
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t') {
            refuse(c, 400, invalid.arg(400));
            return false;
        }
        const std::string name = httpLower(line.substr(0, colon));
        const std::string value = httpTrim(line.substr(colon + 1));
        if (name == "content-length") {
            if (value.empty() || value.size() > 18 ||
                value.find_first_not_of("0123456789") != std::string::npos ||
                (haveLength && std::stoull(value) != c.contentLength)) {
                refuse(c, 400, invalid.arg(400));
                return false;
            }
            haveLength = true;
            c.contentLength = std::size_t(std::stoull(value));
        } else if (name == "transfer-encoding") {
            refuse(c, 411, QStringLiteral("La solicitud debe indicar su longitud (Content-Length)"));
            return false;
        } else if (name == "cookie") {
            if (!c.cookies.isEmpty()) {
                c.cookies.append("; ");
            }
            c.cookies.append(QByteArray::fromStdString(value));
        } else if (name == "connection") {
            const std::string v = httpLower(value);
            if (v.find("close") != std::string::npos) {
                c.keepAlive = false;
            } else if (v.find("keep-alive") != std::string::npos) {
                c.keepAlive = true;
            }
        } else if (name == "expect") {
            expectContinue = httpLower(value) == "100-continue";
        }
    }
    if (c.method != "POST") {
        refuse(c, 405, invalid.arg(405));
        return false;
    }
    // The body waits until the cookie is known: without a live session only a small one is read.
    qint64 limit = options.maxBodyBytes;
    if (qint64(c.contentLength) > std::min(options.anonymousBodyBytes, limit) && sessionCheck) {
        bool live = false;
        try {
            live = sessionCheck(c.cookies);
        } catch (...) {
            refuse(c, 503,
                   QStringLiteral("No se pudo verificar la sesión de la solicitud; intente de nuevo en "
                                  "unos momentos"));
            return false;
        }
        if (!live) {
            limit = std::min(options.anonymousBodyBytes, limit);
        }
    }
    if (qint64(c.contentLength) > limit) {
        refuse(c, 413, QStringLiteral("La solicitud excede el tamaño máximo de %1 bytes").arg(limit));
        return false;
    }
    // A request that could only wait behind a full queue, or whose body would take the bytes held
    // past their bound, is refused before its body is read.
    const QString ocupado = QStringLiteral(
        "El servidor está ocupado con demasiadas solicitudes; intente de nuevo en unos momentos");
    if (queueFull() || !hold(c, c.contentLength)) {
        refuse(c, 503, ocupado);
        return false;
    }
    if (expectContinue && c.contentLength > c.buffer.size()) {
        const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const ssize_t n =
            ::send(c.fd, proceed.data(), proceed.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // Within the limit just checked, the body gets its room at once rather than by doubling.
    c.body.reserve(qsizetype(c.contentLength));
    c.estado = HttpEstado::Cuerpo;
    c.deadline = HttpClock::now() + std::chrono::milliseconds(options.bodyDeadlineMs);
    return true;
}

// Answers an error envelope (one attempt: it is small) and closes the connection, whose
// remaining bytes are never read.
void HttpServer::Impl::refuse(HttpConnection &c, int status, const QString &message)
{
    const std::string response = httpResponse(Router::errorReply(Envelope::B, status, message), false);
    [[maybe_unused]] const ssize_t n =
        ::send(c.fd, response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(c.fd, SHUT_WR);
    c.estado = HttpEstado::Cierre;
    c.buffer.clear();
    release(c);
    c.deadline = HttpClock::now() + std::chrono::milliseconds(500);
}

void HttpServer::Impl::closeConnection(int fd)
{
    const auto it = connections.find(fd);
    if (it == connections.end()) {
        return;
    }
    if (--perAddress[it->second->address] <= 0) {
        perAddress.erase(it->second->address);
    }
    it->second->gone->store(true);
    release(*it->second);
    ::close(fd);
    connections.erase(it);
}

void HttpServer::Impl::takeBack()
{
    std::vector<std::pair<HttpConnection *, bool>> back;
    {
        std::lock_guard lock(queueMutex);
        back.swap(returned);
    }
    for (const auto &[c, keep] : back) {
        if (!keep || stopping || c->gone->load()) {
            closeConnection(c->fd);
            continue;
        }
        c->estado = c->buffer.empty() ? HttpEstado::Espera : HttpEstado::Cabecera;
        c->deadline =
            HttpClock::now() + (c->buffer.empty() ? std::chrono::milliseconds(options.keepAliveSeconds * 1000)
                                                  : std::chrono::milliseconds(options.headerDeadlineMs));
        advance(*c);
    }
}

void HttpServer::Impl::runWorker()
{
    IdleWorker self;
    for (;;) {
        HttpConnection *c = nullptr;
        {
            std::unique_lock lock(queueMutex);
            if (!queue.empty()) {
                c = queue.front();
                queue.pop_front();
            } else {
                if (workersDone) {
                    return;
                }
                idleWorkers.push_back(&self);
                self.ready.wait(lock, [this, &self] { return self.request != nullptr || workersDone; });
                c = std::exchange(self.request, nullptr);
                if (c == nullptr) {
                    idleWorkers.erase(std::find(idleWorkers.begin(), idleWorkers.end(), &self));
                    return;
                }
            }
        }
        const bool keep = serve(*c);
        {
            std::lock_guard lock(queueMutex);
            returned.emplace_back(c, keep);
        }
        wake();
    }
}

// Runs one request and writes its reply; answers whether the connection may stay open.
bool HttpServer::Impl::serve(HttpConnection &c)
{
    // A client that left while its request waited gets no work done for it.
    if (c.gone->load() || httpPeerClosed(c.fd)) {
        return false;
    }
    RoutedReply reply;
    {
        const std::shared_ptr<std::atomic<bool>> gone = c.gone;
        const RequestContext::Scope scope(QString::fromStdString(c.address), [gone] { return gone->load(); });
        try {
            reply = dispatcher(c.path, c.cookies, c.body);
        } catch (...) {
            reply = Router::errorReply(Envelope::B, 500, QStringLiteral("Error interno del servidor"));
        }
    }
    release(c);
    ++c.served;
    const bool keep = c.keepAlive && c.served < options.keepAliveRequests && !stopping;
    const std::string head = httpHead(reply, keep);
    const auto deadline = HttpClock::now() + std::chrono::seconds(options.writeTimeoutSeconds);
    return httpSendAll(c.fd, head, QByteArrayView(reply.body), deadline) && keep;
}

} // namespace cardo
