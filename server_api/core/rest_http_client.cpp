#include "server_api/core/rest_http_client.h"

#include "server_api/codec/server_error.h"
#include "server_api/core/connection_error.h"
#include "server_api/core/curl_library.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace cardo {

namespace {

QString httpcErrorTitle()
{
    return QStringLiteral("¡ Se Encontró un Error !");
}

// An address of this machine: a dotted IPv4 address in 127.0.0.0/8 or the IPv6 loopback.
bool httpcLoopbackAddress(const QString &host)
{
    if (host == QLatin1String("::1")) {
        return true;
    }
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4) {
        return false;
    }
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || part.isEmpty() || part.size() > 3 || value < 0 || value > 255 || !part[0].isDigit()) {
            return false;
        }
    }
    return parts[0] == QLatin1String("127");
}

struct HttpcTransfer
{
    QByteArray body;
    qsizetype limit = 0;
    bool tooLarge = false;
    QByteArray statusLine; // of the last response, after redirects
    int requests = 0;      // requests sent (one more for each redirect followed)
    bool answered = false; // whether a byte of the answer to the last request came
    bool resendRefused = false;
};

qint64 httpcNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The handles of the clients that ended, each with the connection it last used still open,
// the one given back last at the end. A handle waits here at most RestHttpClient::kReuseMs;
// an older one is cleaned up (its connection closed) when a client next looks. Bounded: with
// more clients ending at once than it keeps, the oldest goes.
class HttpcIdleHandles final
{
public:
    struct Idle
    {
        CURL *curl = nullptr;
        qint64 lastAnswerMs = 0;
    };

    // The handle given back last, if it is still fresh; a null handle when there is none.
    Idle take()
    {
        const qint64 now = httpcNowMs();
        std::vector<CURL *> stale;
        Idle fresh;
        {
            std::lock_guard lock(m_mutex);
            const auto firstFresh = std::find_if(m_idle.begin(), m_idle.end(), [now](const Idle &i) {
                return now - i.lastAnswerMs <= RestHttpClient::kReuseMs;
            });
            for (auto it = m_idle.begin(); it != firstFresh; ++it) {
                stale.push_back(it->curl);
            }
            m_idle.erase(m_idle.begin(), firstFresh);
            if (!m_idle.empty()) {
                fresh = m_idle.back();
                m_idle.pop_back();
            }
        }
        cleanUp(stale);
        return fresh;
    }

    void giveBack(const Idle &idle)
    {
        std::vector<CURL *> surplus;
        {
            std::lock_guard lock(m_mutex);
            // Kept in the order of their last answers, so that the stale ones are at the front.
            const auto at = std::find_if(m_idle.begin(), m_idle.end(), [&idle](const Idle &i) {
                return i.lastAnswerMs > idle.lastAnswerMs;
            });
            m_idle.insert(at, idle);
            while (m_idle.size() > kMaxIdle) {
                surplus.push_back(m_idle.front().curl);
                m_idle.erase(m_idle.begin());
            }
        }
        cleanUp(surplus);
    }

    void closeAll()
    {
        std::vector<CURL *> all;
        {
            std::lock_guard lock(m_mutex);
            for (const Idle &idle : m_idle) {
                all.push_back(idle.curl);
            }
            m_idle.clear();
        }
        cleanUp(all);
    }

private:
    static constexpr std::size_t kMaxIdle = 8;

    static void cleanUp(const std::vector<CURL *> &handles)
    {
        for (CURL *curl : handles) {
            curlLibrary().easyCleanup(curl);
        }
    }

    std::mutex m_mutex;
    std::vector<Idle> m_idle;
};

// For the whole process and never destroyed: clients may end on any thread until the last moment.
HttpcIdleHandles &httpcIdleHandles()
{
    static auto *const idle = new HttpcIdleHandles;
    return *idle;
}

// Called by libcurl before it sends each request of a transfer. A second request that follows
// no answer at all is libcurl sending the request again because the kept connection died under
// it; it is refused, so that a request the server may have carried out is never repeated.
int httpcBeforeRequest(void *user, char *, char *, int, int)
{
    auto *transfer = static_cast<HttpcTransfer *>(user);
    if (transfer->requests > 0 && !transfer->answered) {
        transfer->resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    ++transfer->requests;
    transfer->answered = false;
    return CURL_PREREQFUNC_OK;
}

size_t httpcWriteBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<HttpcTransfer *>(user);
    const size_t bytes = size * count;
    if (bytes > size_t(transfer->limit - transfer->body.size())) {
        transfer->tooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

size_t httpcReadHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<HttpcTransfer *>(user);
    const size_t bytes = size * count;
    transfer->answered = true;
    if (bytes >= 5 && qstrncmp(data, "HTTP/", 5) == 0) {
        transfer->statusLine = QByteArray(data, qsizetype(qMin<size_t>(bytes, 512))).trimmed();
    } else if (bytes > 15 && qstrnicmp(data, "Content-Length:", 15) == 0) {
        // The body's room taken once, not grown by doubling through a reply of megabytes. Only
        // up to a bound: the header is the server's word, and a reply that claims a gigabyte
        // must send it before it gets the memory. A length over the limit is left to the body's
        // own check.
        constexpr qint64 kMaxReserved = 64 * 1024 * 1024;
        bool ok = false;
        const qint64 length = QByteArray(data + 15, qsizetype(bytes - 15)).trimmed().toLongLong(&ok);
        if (ok && length > transfer->body.capacity() && length <= transfer->limit) {
            transfer->body.reserve(qsizetype(std::min(length, kMaxReserved)));
        }
    }
    return bytes;
}

// The reason phrase of "HTTP/1.1 404 Not Found", kept to printable ASCII.
QString httpcReason(const QByteArray &statusLine)
{
    const qsizetype first = statusLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : statusLine.indexOf(' ', first + 1);
    if (second < 0) {
        return {};
    }
    QString reason;
    for (const char c : statusLine.mid(second + 1)) {
        if (c >= 0x20 && c < 0x7F) {
            reason.append(QLatin1Char(c));
        }
    }
    return reason.trimmed();
}

QString httpcStatusMessage(int status, const QString &reason)
{
    switch (status) {
    case 503:
        return httpcErrorTitle() + QStringLiteral("\r\nSe perdió la conexión con el servidor");
    case 500:
        return httpcErrorTitle() + QStringLiteral("\r\nSe generó un error interno en el servidor");
    case 404:
        return httpcErrorTitle() +
               QStringLiteral("\r\nNo se encontró el servicio correcto para este proceso");
    }
    if (reason.isEmpty()) {
        return QString::number(status);
    }
    return QStringLiteral("%1: %2").arg(status).arg(reason);
}

// Scheme, host and port: what a message may say about where a request went.
QString httpcServerName(const QUrl &url)
{
    const QString name = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                             QUrl::RemoveFragment);
    return name.isEmpty() ? QStringLiteral("(sin dirección)") : name;
}

ConnectionError httpcTransportError(CURLcode code, const char *detail, const QString &server,
                                    const HttpcTransfer &transfer)
{
    const CurlLibrary &lib = curlLibrary();
    using K = ConnectionError::Kind;
    K kind = K::Other;
    QString text;
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_LOGIN_DENIED:
        kind = K::BadAddress;
        text = QStringLiteral("La dirección del servidor no es válida: %1").arg(server);
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        kind = K::HostNotFound;
        text = QStringLiteral("No se encontró el servidor %1").arg(server);
        break;
    case CURLE_COULDNT_CONNECT:
        kind = K::ConnectFailed;
        text = QStringLiteral("No se pudo conectar con el servidor %1").arg(server);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        kind = K::Timeout;
        text = QStringLiteral("El servidor %1 no respondió dentro del tiempo de espera").arg(server);
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
        kind = K::Tls;
        text = QStringLiteral("No se pudo establecer una conexión segura con el servidor %1").arg(server);
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        kind = K::Interrupted;
        text = QStringLiteral("Se interrumpió la comunicación con el servidor %1 antes de recibir la "
                              "respuesta completa")
                   .arg(server);
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        kind = K::TooManyRedirects;
        text = QStringLiteral("El servidor %1 redirigió la solicitud demasiadas veces").arg(server);
        break;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            kind = K::ReplyTooLarge;
            text = QStringLiteral("La respuesta del servidor %1 excede el tamaño máximo de %2 bytes")
                       .arg(server)
                       .arg(transfer.limit);
            detail = nullptr;
            break;
        }
        [[fallthrough]];
    default:
        text = QStringLiteral("Error de comunicación con el servidor %1").arg(server);
        break;
    }
    QString why = detail != nullptr ? QString::fromLatin1(detail).trimmed() : QString();
    if (why.isEmpty() && code != CURLE_OK) {
        why = QString::fromLatin1(lib.easyStrerror(code));
    }
    if (!why.isEmpty() && kind != K::ReplyTooLarge) {
        text += QStringLiteral(" (%1)").arg(why);
    }
    return ConnectionError(kind, text);
}

QByteArray httpcBasicHeader(const RestCredentials &credentials)
{
    const QByteArray pair = credentials.userName.toUtf8() + ':' + credentials.password.toUtf8();
    return QByteArrayLiteral("Authorization: Basic ") + pair.toBase64();
}

// The process's libcurl; a library that cannot be loaded is a request that got no answer.
const CurlLibrary &httpcLibrary()
{
    try {
        return curlLibrary();
    } catch (const Error &problem) {
        throw ConnectionError(ConnectionError::Kind::Other, problem.message());
    }
}

// The cookie engine's line for a cookie of the host (Netscape format): domain, tail match, path,
// secure, expiry, name, value, separated by tabs; "#HttpOnly_" before the domain of one that
// scripts may not read.
QByteArray httpcCookieLine(const QByteArray &host, const SessionCookies::Cookie &cookie)
{
    QByteArray line;
    if (cookie.httpOnly) {
        line += "#HttpOnly_";
    }
    line += host + "\tFALSE\t" + (cookie.path.isEmpty() ? QByteArray("/") : cookie.path) + '\t' +
            (cookie.secure ? "TRUE" : "FALSE") + '\t' + QByteArray::number(cookie.expires) + '\t' +
            cookie.name + '\t' + cookie.value;
    return line;
}

// Gives the handle's cookie engine exactly the cookies held for the request's origin.
void httpcLoadCookies(CURL *curl, const QByteArray &host, const std::vector<SessionCookies::Cookie> &cookies)
{
    const CurlLibrary &lib = curlLibrary();
    lib.easySetopt(curl, CURLOPT_COOKIELIST, "ALL");
    for (const SessionCookies::Cookie &cookie : cookies) {
        const QByteArray line = httpcCookieLine(host, cookie);
        lib.easySetopt(curl, CURLOPT_COOKIELIST, line.constData());
    }
}

// The cookies that the engine holds for the host itself after a request.
std::vector<SessionCookies::Cookie> httpcHeldCookies(CURL *curl, const QByteArray &host)
{
    const CurlLibrary &lib = curlLibrary();
    std::vector<SessionCookies::Cookie> held;
    curl_slist *list = nullptr;
    if (lib.easyGetinfo(curl, CURLINFO_COOKIELIST, &list) != CURLE_OK) {
        return held;
    }
    for (const curl_slist *item = list; item != nullptr; item = item->next) {
        QByteArray line(item->data);
        SessionCookies::Cookie cookie;
        if (line.startsWith("#HttpOnly_")) {
            cookie.httpOnly = true;
            line.remove(0, 10);
        }
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 7) {
            continue;
        }
        QByteArray domain = fields[0];
        if (domain.startsWith('.')) {
            domain.remove(0, 1);
        }
        if (domain.compare(host, Qt::CaseInsensitive) != 0) {
            continue;
        }
        cookie.path = fields[2];
        cookie.secure = fields[3] == "TRUE";
        cookie.expires = fields[4].toLongLong();
        cookie.name = fields[5];
        cookie.value = fields[6];
        held.push_back(std::move(cookie));
    }
    lib.slistFreeAll(list);
    return held;
}

// Settings that hold for every request of one handle; answers whether the handle may keep its
// connection for another client (the library refuses to send a request again).
bool httpcConfigure(CURL *curl, int connectTimeoutMs, int totalTimeoutMs)
{
    const CurlLibrary &lib = curlLibrary();
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, long(RestHttpClient::kMaxRedirects));
    lib.easySetopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    lib.easySetopt(curl, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
    lib.easySetopt(curl, CURLOPT_COOKIEFILE, ""); // cookies kept in memory for the handle's life
    lib.easySetopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)); // 1.2 or newer
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easySetopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Requests go straight to the configured server: a proxy from the environment would see
    // the credentials of plain-http requests to this machine.
    lib.easySetopt(curl, CURLOPT_PROXY, "");
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
    lib.easySetopt(curl, CURLOPT_POST, 1L);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &httpcWriteBody);
    // Replies of data packets run to megabytes: a larger receive buffer takes them in a few
    // reads instead of one per 16 KiB.
    lib.easySetopt(curl, CURLOPT_BUFFERSIZE, long(256 * 1024));
    lib.easySetopt(curl, CURLOPT_HEADERFUNCTION, &httpcReadHeader);
    // One connection per handle, each new one to a name resolved afresh and with a whole TLS
    // handshake, as a handle of its own for every client would have.
    lib.easySetopt(curl, CURLOPT_MAXCONNECTS, 1L);
    lib.easySetopt(curl, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
    lib.easySetopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    // Without the check before each request a handle keeps no connection beyond its client.
    const bool checked = lib.easySetopt(curl, CURLOPT_PREREQFUNCTION, &httpcBeforeRequest) == CURLE_OK;
    lib.easySetopt(curl, CURLOPT_FORBID_REUSE, checked ? 0L : 1L);
    return checked;
}

} // namespace

RestHttpClient::RestHttpClient(const RestSettings &settings)
    : m_connectTimeoutMs(settings.connectTimeoutMs > 0 ? settings.connectTimeoutMs
                                                       : RestSettings::kDefaultConnectTimeoutMs)
    , m_totalTimeoutMs(settings.totalTimeoutMs > 0 ? settings.totalTimeoutMs
                                                   : RestSettings::kDefaultTotalTimeoutMs)
{
    const CurlLibrary &lib = httpcLibrary();
    const HttpcIdleHandles::Idle idle = httpcIdleHandles().take();
    CURL *curl = idle.curl;
    if (curl != nullptr) {
        // The cookies of the client that had the handle go with the engine, whose list of cookie
        // files a reset would lose without freeing; then every option back to its default. The
        // connection stays.
        lib.easySetopt(curl, CURLOPT_COOKIEFILE, static_cast<const char *>(nullptr));
        lib.easyReset(curl);
        m_lastAnswerMs = idle.lastAnswerMs;
    } else {
        curl = lib.easyInit();
    }
    if (curl == nullptr) {
        throw ConnectionError(ConnectionError::Kind::Other,
                              QStringLiteral("No se pudo iniciar el cliente HTTP"));
    }
    m_keepsConnection = httpcConfigure(curl, m_connectTimeoutMs, m_totalTimeoutMs);
    m_curl = curl;
    setCredentials(settings.credentials);
}

RestHttpClient::~RestHttpClient()
{
    auto *curl = static_cast<CURL *>(m_curl);
    if (m_keepsConnection && m_lastAnswerMs != 0) {
        httpcIdleHandles().giveBack({curl, m_lastAnswerMs});
        return;
    }
    curlLibrary().easyCleanup(curl);
}

void RestHttpClient::closeIdleConnections()
{
    httpcIdleHandles().closeAll();
}

void RestHttpClient::setCredentials(const RestCredentials &credentials)
{
    m_credentials = credentials;
    m_hasCredentials = !credentials.isEmpty();
}

void RestHttpClient::setCredentialSource(std::function<RestCredentials()> source)
{
    m_credentialSource = std::move(source);
}

bool RestHttpClient::credentialsAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    if (scheme != QLatin1String("http")) {
        return false;
    }
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    return httpcLoopbackAddress(host);
}

QByteArray RestHttpClient::post(const QString &url, const QByteArray &body)
{
    using K = ConnectionError::Kind;
    const QUrl parsed(url, QUrl::StrictMode);
    const QString server = httpcServerName(parsed);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw ConnectionError(K::BadAddress,
                              QStringLiteral("La dirección del servidor no es válida: %1").arg(server));
    }
    if (!parsed.userInfo().isEmpty()) {
        throw ConnectionError(K::BadAddress,
                              QStringLiteral("La dirección del servidor %1 no debe incluir usuario "
                                             "ni contraseña")
                                  .arg(server));
    }

    const CurlLibrary &lib = curlLibrary();
    auto *curl = static_cast<CURL *>(m_curl);
    const QByteArray urlBytes = parsed.toEncoded();
    const QString origin = SessionCookies::originOf(parsed);
    const QByteArray host = parsed.host(QUrl::FullyEncoded).toLower().toLatin1();
    bool sendCredentials = m_hasCredentials;
    for (int answers = 0;; ++answers) {
        if (sendCredentials && !m_credentials.isEmpty() && !credentialsAllowed(parsed)) {
            throw ConnectionError(K::InsecureCredentials,
                                  QStringLiteral("No se envían las credenciales sin cifrar al servidor %1: "
                                                 "use una dirección https")
                                      .arg(server));
        }
        curl_slist *headers = nullptr;
        headers = lib.slistAppend(headers, "Accept: */*");
        headers = lib.slistAppend(headers, "Content-Type: application/json");
        headers = lib.slistAppend(headers, "Expect:");
        QByteArray authorization;
        if (sendCredentials) {
            authorization = httpcBasicHeader(m_credentials);
            headers = lib.slistAppend(headers, authorization.constData());
        }
        HttpcTransfer transfer;
        transfer.limit = m_maxReplyBytes;
        char errorText[CURL_ERROR_SIZE] = {};
        lib.easySetopt(curl, CURLOPT_URL, urlBytes.constData());
        lib.easySetopt(curl, CURLOPT_POSTFIELDS, body.constData());
        lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
        lib.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
        lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
        lib.easySetopt(curl, CURLOPT_PREREQDATA, &transfer);
        // A connection idle for longer than the reuse wait is replaced by a new one.
        lib.easySetopt(curl, CURLOPT_FRESH_CONNECT,
                       m_lastAnswerMs != 0 && httpcNowMs() - m_lastAnswerMs <= kReuseMs ? 0L : 1L);
        std::vector<SessionCookies::Cookie> cookiesSent;
        if (m_sessionCookies != nullptr) {
            cookiesSent = m_sessionCookies->cookies(origin);
            httpcLoadCookies(curl, host, cookiesSent);
        }
        const CURLcode code = lib.easyPerform(curl);
        // A failed transfer closes its connection; one that ended well leaves it for the next.
        m_lastAnswerMs = code == CURLE_OK ? httpcNowMs() : 0;
        if (m_sessionCookies != nullptr && code == CURLE_OK) {
            m_sessionCookies->update(origin, cookiesSent, httpcHeldCookies(curl, host));
        }
        long status = 0;
        lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        lib.easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
        lib.easySetopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        lib.easySetopt(curl, CURLOPT_WRITEDATA, nullptr);
        lib.easySetopt(curl, CURLOPT_HEADERDATA, nullptr);
        lib.easySetopt(curl, CURLOPT_POSTFIELDS, nullptr);
        lib.easySetopt(curl, CURLOPT_PREREQDATA, nullptr);
        lib.slistFreeAll(headers);
        authorization.fill('\0');

        if (code == CURLE_ABORTED_BY_CALLBACK && transfer.resendRefused) {
            // The request went out on a kept connection that closed with no answer: what a
            // connection of its own would have reported.
            throw httpcTransportError(CURLE_GOT_NOTHING, "Empty reply from server", server, transfer);
        }
        if (code != CURLE_OK) {
            throw httpcTransportError(code, errorText, server, transfer);
        }
        if (status == 401 && answers < kMaxAuthAnswers) {
            // The challenge is answered with the credentials read again, empty names included.
            if (m_credentialSource) {
                setCredentials(m_credentialSource());
            }
            sendCredentials = true;
            continue;
        }
        if (status < 200 || status > 299) {
            throw ServerError(ServerError::Kind::HttpStatus,
                              httpcStatusMessage(int(status), httpcReason(transfer.statusLine)), int(status));
        }
        return std::move(transfer.body);
    }
}

} // namespace cardo
