/*
 * Holds the reader that supplies the REST settings and derives values from what it returns.
 * setRestSettingsSource swaps the reader under a mutex; currentRestSettings copies the shared
 * pointer under that mutex and calls the reader after releasing it. The other two functions work
 * only on the settings passed in.
 */
#include "server_api/core/rest_settings.h"

#include "foundation/text_utils.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace cardo {

namespace {

struct RestSettingsSourceHolder
{
    std::mutex mutex;
    // Shared ownership keeps a reader alive while a call runs it, even if another thread installs
    // a new one. Null means none is installed.
    std::shared_ptr<const RestSettingsSource> source;
};

RestSettingsSourceHolder &restSettingsSourceHolder()
{
    static RestSettingsSourceHolder holder;
    return holder;
}

} // namespace

QString getServerApiUrl(const RestSettings &settings)
{
    if (textoVacio(settings.serverUrl)) {
        return QStringLiteral("http://localhost/SistemaCardoAPI/");
    }
    return settings.serverUrl;
}

RestSettings longStepSettings(RestSettings settings)
{
    // 300,000 becomes 3,600,000, while 7,200,000 stays.
    settings.totalTimeoutMs = std::max(settings.totalTimeoutMs, RestSettings::kLongStepTotalTimeoutMs);
    return settings;
}

void setRestSettingsSource(RestSettingsSource source)
{
    RestSettingsSourceHolder &holder = restSettingsSourceHolder();
    auto installed = source ? std::make_shared<const RestSettingsSource>(std::move(source)) : nullptr;
    std::lock_guard lock(holder.mutex);
    holder.source = std::move(installed);
}

RestSettings currentRestSettings()
{
    RestSettingsSourceHolder &holder = restSettingsSourceHolder();
    std::shared_ptr<const RestSettingsSource> source;
    {
        std::lock_guard lock(holder.mutex);
        source = holder.source;
    }
    // Called outside the lock: a source may take its time reading the settings file.
    return source ? (*source)() : RestSettings{};
}

} // namespace cardo
