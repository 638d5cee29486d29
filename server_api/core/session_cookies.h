#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <map>
#include <mutex>
#include <vector>

namespace cardo {

// The cookies of the client's session with the server, shared by every module client of the
// process on every thread. The server opens a session at login and names it in a cookie that it
// requires on every later call; each module client lives for one call only, so the cookie has
// to outlive it. The HTTP client sends the cookies held for a request's origin and applies what
// the server's answer changed (set, replaced, expired); a logout forgets the origin's cookies.
//
// Cookies are kept per origin (scheme, host and port), so a session is never offered to another
// server, and by name and path within it.
class SessionCookies final
{
public:
    struct Cookie final
    {
        QByteArray name;
        QByteArray value;
        QByteArray path = QByteArrayLiteral("/");
        bool secure = false;
        bool httpOnly = false;
        qint64 expires = 0; // seconds since 1970 (UTC); 0 for a cookie of the session

        bool sameKey(const Cookie &other) const { return name == other.name && path == other.path; }
        friend bool operator==(const Cookie &, const Cookie &) = default;
    };

    SessionCookies() = default;
    SessionCookies(const SessionCookies &) = delete;
    SessionCookies &operator=(const SessionCookies &) = delete;

    // The one that module clients use.
    static SessionCookies &processWide();

    // "scheme://host:port" in lower case, the port always written (80 and 443 by default); empty
    // for a URL without a host.
    static QString originOf(const QUrl &url);

    std::vector<Cookie> cookies(const QString &origin) const;
    bool isEmpty() const;

    // Applies what one request changed: 'sent' is what it was given, 'held' what the HTTP client
    // held for the origin when the answer had been read. A cookie that is new or different is
    // stored; one that was sent and is no longer held has expired and is removed, unless another
    // request has replaced it meanwhile.
    void update(const QString &origin, const std::vector<Cookie> &sent, const std::vector<Cookie> &held);
    void set(const QString &origin, const Cookie &cookie);
    // Forgets every cookie of the origin (a logout).
    void forget(const QString &origin);
    void clear();

private:
    mutable std::mutex m_mutex;
    std::map<QString, std::vector<Cookie>> m_cookies;
};

} // namespace cardo
