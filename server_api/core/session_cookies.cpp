/*
 * Keeps cookies in a map from origin to list, guarded by one mutex. A request copies its origin's
 * list with cookies(), and update() later merges back only the differences between what was sent
 * and what is held. A request that changed nothing therefore leaves alone what another stored
 * meanwhile.
 */
#include "server_api/core/session_cookies.h"

#include <algorithm>

namespace cardo {

namespace {

// The caller must hold the mutex. Replacing in place keeps at most one cookie per name and path.
void cookiesStore(std::vector<SessionCookies::Cookie> &cookies, const SessionCookies::Cookie &cookie)
{
    for (SessionCookies::Cookie &held : cookies) {
        if (held.sameKey(cookie)) {
            held = cookie;
            return;
        }
    }
    cookies.push_back(cookie);
}

} // namespace

SessionCookies &SessionCookies::processWide()
{
    static SessionCookies cookies;
    return cookies;
}

QString SessionCookies::originOf(const QUrl &url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty()) {
        return {};
    }
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(port);
}

std::vector<SessionCookies::Cookie> SessionCookies::cookies(const QString &origin) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_cookies.find(origin);
    return it == m_cookies.end() ? std::vector<Cookie>() : it->second;
}

bool SessionCookies::isEmpty() const
{
    std::lock_guard lock(m_mutex);
    return m_cookies.empty();
}

void SessionCookies::update(const QString &origin, const std::vector<Cookie> &sent,
                            const std::vector<Cookie> &held)
{
    if (origin.isEmpty()) {
        return;
    }
    std::lock_guard lock(m_mutex);
    std::vector<Cookie> &stored = m_cookies[origin];
    for (const Cookie &cookie : held) {
        // The comparison covers every field. If A=1 was sent and is still held while another
        // request stored A=2, it is skipped and A=2 stays.
        if (std::find(sent.begin(), sent.end(), cookie) == sent.end()) {
            cookiesStore(stored, cookie);
        }
    }
    for (const Cookie &gone : sent) {
        const bool stillHeld =
            std::any_of(held.begin(), held.end(), [&](const Cookie &cookie) { return cookie.sameKey(gone); });
        if (!stillHeld) {
            // Removed only as it was sent: a newer value came from another request.
            std::erase(stored, gone);
        }
    }
    // The lookup by operator[] may have created an empty entry; dropping it keeps isEmpty() true
    // when no cookie remains.
    if (stored.empty()) {
        m_cookies.erase(origin);
    }
}

void SessionCookies::set(const QString &origin, const Cookie &cookie)
{
    if (origin.isEmpty()) {
        return;
    }
    std::lock_guard lock(m_mutex);
    cookiesStore(m_cookies[origin], cookie);
}

void SessionCookies::forget(const QString &origin)
{
    std::lock_guard lock(m_mutex);
    m_cookies.erase(origin);
}

void SessionCookies::clear()
{
    std::lock_guard lock(m_mutex);
    m_cookies.clear();
}

} // namespace cardo
