/*
 * Stateless text functions that turn the server settings of an older installation into addresses.
 * A host is cut out of a URL or a computer name and placed in the REST base address, with the
 * local address as the fallback when no host is left. They work on the text alone and contact no
 * server.
 */
#include "session/url_servidor.h"

#include "foundation/text_utils.h"

namespace cardo {

QString urlRestfulLocal()
{
    return QStringLiteral("http://localhost/SistemaCardoAPI/");
}

QString hostDeUrl(const QString &url)
{
    const QString text = trimControls(url);
    QString rest = text;
    bool conEsquema = true;
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        rest = text.mid(scheme + 3);
    } else if (text.startsWith(QLatin1String("//"))) {
        rest = text.mid(2);
    } else {
        conEsquema = false;
    }
    qsizetype end = rest.size();
    // The earliest of the three separators ends the host: in "srv?x=/a" the "?" at 3 wins over the
    // "/" at 6.
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = rest.indexOf(stop);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    QString host = rest.left(end);
    // Cuts at the last "@", so a user part that itself contains one leaves no remainder in the
    // host.
    const qsizetype userInfo = host.lastIndexOf(QLatin1Char('@'));
    if (userInfo >= 0) {
        host = host.mid(userInfo + 1);
    }
    host = trimControls(host);
    // Without a scheme or a "/", a text that names a library is a file, not a host.
    if (!conEsquema && end == rest.size() && host.contains(QLatin1String(".dll"), Qt::CaseInsensitive)) {
        return {};
    }
    return host;
}

QString hostDeNombreComputadora(const QString &nombre)
{
    QString host = trimControls(nombre);
    qsizetype start = 0;
    while (start < host.size() &&
           (host.at(start) == QLatin1Char('\\') || host.at(start) == QLatin1Char('/'))) {
        ++start;
    }
    // The leading slashes go first; otherwise the search below would find a backslash at 0 and cut
    // the whole name away.
    host = host.mid(start);
    const qsizetype instance = host.indexOf(QLatin1Char('\\'));
    if (instance >= 0) {
        host.truncate(instance);
    }
    return trimControls(host);
}

QString urlRestfulDeServidorAnterior(TipoConexion tipo, const QString &serverUrl, const QString &computerName)
{
    if (tipo == TipoConexion::conxDCOM) {
        const QString host = hostDeNombreComputadora(computerName);
        return host.isEmpty() ? urlRestfulLocal() : QStringLiteral("http://%1/SistemaCardoAPI/").arg(host);
    }
    const QString host = hostDeUrl(serverUrl);
    return host.isEmpty() ? urlRestfulLocal() : QStringLiteral("https://%1/SistemaCardoAPI/").arg(host);
}

QString normalizaUrlServidor(const QString &serverUrl)
{
    QString url = trimControls(serverUrl);
    const qsizetype dll = url.indexOf(QLatin1String(".dll"), 0, Qt::CaseInsensitive);
    if (dll >= 0) {
        // Searched backwards from the extension, so a slash in a query after the library is not
        // taken for the end of the folder.
        const qsizetype slash = url.lastIndexOf(QLatin1Char('/'), dll);
        url = slash >= 0 ? url.left(slash + 1) : QString();
    }
    return agregaDiagonal(url) + QStringLiteral("CardoHTTPSrvr.dll");
}

} // namespace cardo
