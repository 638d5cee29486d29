#include "server_api/core/rest_settings.h"

#include "foundation/text_utils.h"

namespace cardo {

QString getServerApiUrl(const RestSettings &settings)
{
    if (textoVacio(settings.serverUrl)) {
        return QStringLiteral("http://localhost/SistemaCardoAPI/");
    }
    return settings.serverUrl;
}

} // namespace cardo
