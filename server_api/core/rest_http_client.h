#pragma once

#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace cardo {

// The HTTP client that carries a module client's requests: one libcurl handle for the life of the
// object (its cookies live as long), blocking POSTs of JSON, finite connect and total waits, TLS 1.2
// or 1.3 with the certificate and the host name verified, redirects followed a bounded number of
// times, and optional pre-emptive Basic authentication.
//
// Connections are kept alive for a moment: a module client lives for one call, so when it ends
// its handle goes back to a small process-wide set of idle handles, with its connection open,
// and the next client made within kReuseMs takes it (cookies emptied, every option set anew)
// instead of opening a connection of its own. A connection that has been idle longer than
// kReuseMs is never used again: a server may close an idle connection once its own wait passes,
// and a request sent as it does would be lost. A request is sent once: when a kept connection
// dies before any byte of the answer comes, the post fails as a cut reply does, rather than
// being sent again on a new connection (the server may have carried it out).
//
// Credentials travel only where they are safe: over https, or over http to this machine itself
// (localhost or a loopback address); a request that would send them in clear elsewhere fails
// before anything is sent. They are never carried across a redirect to another host, port or
// scheme, never written to a log, and never part of a message.
//
// Failures are exceptions: ConnectionError when no answer came, ServerError for a status outside
// 200-299 (404, 500 and 503 with their fixed texts).
class RestHttpClient final
{
public:
    static constexpr int kMaxRedirects = 5;
    // Answers given to authentication challenges within one post.
    static constexpr int kMaxAuthAnswers = 2;
    static constexpr qsizetype kDefaultMaxReplyBytes = qsizetype(1) << 30;
    // How long an idle connection may wait for its next request.
    static constexpr int kReuseMs = 500;

    explicit RestHttpClient(const RestSettings &settings);
    ~RestHttpClient();
    RestHttpClient(const RestHttpClient &) = delete;
    RestHttpClient &operator=(const RestHttpClient &) = delete;

    // Installs the credentials sent with every later request; none when both are empty.
    void setCredentials(const RestCredentials &credentials);
    // Where the credentials are read again when the server challenges a request. Without one the
    // installed credentials answer the challenge (empty names when none are installed).
    void setCredentialSource(std::function<RestCredentials()> source);
    void setMaxReplyBytes(qsizetype bytes) { m_maxReplyBytes = bytes; }
    // Where the cookies of the session live: each request sends those held for its origin and
    // leaves there what the answer changed. Without a holder the cookies live as long as this
    // client. The holder must outlive the client.
    void setSessionCookies(SessionCookies *cookies) { m_sessionCookies = cookies; }

    // POSTs the body as "application/json" with Accept "*/*" and returns the reply body as it came
    // (the server's JSON in UTF-8).
    QByteArray post(const QString &url, const QByteArray &body);

    // Closes the connections of the idle handles now instead of when they go stale: a server that
    // stops, or a change of server, does not wait for them.
    static void closeIdleConnections();

    // Whether credentials may be sent to that URL: https, or http to a loopback host.
    static bool credentialsAllowed(const QUrl &url);

private:
    void *m_curl = nullptr; // CURL*, kept opaque so that users of this header need no curl headers
    // Whether the handle goes back to the idle handles when this ends: only where the library
    // can refuse to send a request again (older ones cannot).
    bool m_keepsConnection = false;
    // When the handle's connection last answered (milliseconds of the monotonic clock); 0 when
    // it has none that may be used.
    qint64 m_lastAnswerMs = 0;
    int m_connectTimeoutMs;
    int m_totalTimeoutMs;
    qsizetype m_maxReplyBytes = kDefaultMaxReplyBytes;
    bool m_hasCredentials = false;
    RestCredentials m_credentials;
    std::function<RestCredentials()> m_credentialSource;
    SessionCookies *m_sessionCookies = nullptr; // not owned
};

} // namespace cardo
