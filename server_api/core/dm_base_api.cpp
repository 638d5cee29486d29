/*
 * Builds the address of a module's resource and posts finished requests to it. The engine URL is
 * fixed at construction, while credentials come from a source that can be asked again; the session
 * cookies are one process-wide store, lent by pointer to each client.
 */
#include "server_api/core/dm_base_api.h"

#include "server_api/core/session_cookies.h"

#include <QUrl>

namespace cardo {

// m_engineUrl is built from m_module, so m_module must stay declared before it.
DMBaseAPI::DMBaseAPI(ServerModule module, const RestSettings &settings,
                     std::function<RestCredentials()> credentialSource)
    : m_module(&serverModuleInfo(module))
    , m_engineUrl(engineUrlFor(getServerApiUrl(settings), m_module->libraryName))
    , m_client(settings)
{
    m_client.setCredentialSource(std::move(credentialSource));
    m_client.setSessionCookies(&SessionCookies::processWide());
}

// The lambda reads the settings again whenever it is called, instead of keeping the credentials
// found at construction.
DMBaseAPI::DMBaseAPI(ServerModule module)
    : DMBaseAPI(module, currentRestSettings(), [] { return currentRestSettings().credentials; })
{}

QString DMBaseAPI::resourceUrl(QLatin1String resource) const
{
    return joinUrlPath(joinUrlPath(m_engineUrl, QString(m_module->applicationName)), QString(resource));
}

QByteArray DMBaseAPI::resourcePost(QLatin1String resource, RestRequest &request)
{
    request.finish();
    return m_client.post(resourceUrl(resource), request.body());
}

void DMBaseAPI::forgetSession()
{
    SessionCookies::processWide().forget(SessionCookies::originOf(QUrl(m_engineUrl)));
}

QString DMBaseAPI::engineUrlFor(const QString &baseUrl, QLatin1String libraryName)
{
    return baseUrl + u'/' + libraryName + QLatin1String(".dll/cardo");
}

QString DMBaseAPI::joinUrlPath(QStringView left, QStringView right)
{
    const bool leftSlash = left.endsWith(u'/');
    const bool rightSlash = right.startsWith(u'/');
    QString joined = left.toString();
    // "a/" and "/b" give "a/b", "a" and "b" also give "a/b", and an empty part adds no slash: ""
    // and "b" give "b".
    if (leftSlash && rightSlash) {
        joined.append(right.mid(1));
    } else if (leftSlash || rightSlash || left.isEmpty() || right.isEmpty()) {
        joined.append(right);
    } else {
        joined.append(u'/').append(right);
    }
    return joined;
}

} // namespace cardo
