#pragma once

#include "server_api/codec/rest_request.h"
#include "server_api/codec/server_module.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/rest_settings.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <functional>

namespace cardo {

// The client side of one server module for one call: its own HTTP client, pointed at the module's
// engine URL (<base>/<library>.dll/cardo) and given the user's credentials. Made afresh for every
// call from the settings of that moment, so a change of the settings counts from the next call,
// and calls from several threads share nothing but the session's cookies (SessionCookies), which
// every module client sends and keeps up to date, and the connections that calls just ended left
// open (RestHttpClient), each taken by one call at a time.
class DMBaseAPI final
{
public:
    // From the settings of this moment (currentRestSettings()); a challenge re-reads them.
    explicit DMBaseAPI(ServerModule module);
    // credentialSource re-reads the stored credentials when the server challenges a request.
    DMBaseAPI(ServerModule module, const RestSettings &settings,
              std::function<RestCredentials()> credentialSource = {});

    const ServerModuleInfo &moduleInfo() const { return *m_module; }
    const QString &engineUrl() const { return m_engineUrl; }
    // <engine URL>/<application>/<resource>.
    QString resourceUrl(QLatin1String resource) const;

    // Finishes the request and POSTs it to the resource; returns the reply body as it came.
    QByteArray resourcePost(QLatin1String resource, RestRequest &request);
    // Forgets the session cookies of this module client's server (after a logout).
    void forgetSession();

    // The base URL, "/", the library name and ".dll/cardo", joined as plain text (a base URL
    // that ends in "/" gives "//" before the library name, and it is sent that way).
    static QString engineUrlFor(const QString &baseUrl, QLatin1String libraryName);
    // Two parts of a path with one "/" between them, added only where they do not already meet in
    // one.
    static QString joinUrlPath(QStringView left, QStringView right);

private:
    const ServerModuleInfo *m_module;
    QString m_engineUrl;
    RestHttpClient m_client;
};

} // namespace cardo
