/*
 * Binds libcurl at run time and keeps one initialised copy for the process. curlLibrary() runs
 * curlLoad() once, which opens the file, fills the function pointers and then calls globalInit;
 * the outcome, good or bad, is kept. CurlLibraryPreload triggers that same step early on another
 * thread, and opcionesDescarga sets up handles through the resulting table.
 */
#include "server_api/core/curl_library.h"

#include "foundation/error.h"

#include <dlfcn.h>

namespace cardo {

namespace {

const QString kCurlNoCarga = QStringLiteral("No se pudo cargar la biblioteca de comunicaciones %1: %2");
const QString kCurlNoInicia = QStringLiteral("No se pudo iniciar la biblioteca de comunicaciones %1");

// Only the first missing name is kept, so the error names one function even when several are
// absent. The pointer's type comes from the CurlLibrary field passed in.
template <typename Function>
void curlLookUp(void *handle, const char *name, Function &function, QString &missing)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr && missing.isEmpty()) {
        missing = QString::fromLatin1(name);
    }
}

struct CurlLoaded
{
    CurlLibrary library;
    QString error;
};

CurlLoaded curlLoad()
{
    CurlLoaded loaded;
    loaded.library = CurlLibrary::open(CurlLibrary::kFileName, loaded.error);
    // The error test must come first: after a failed open the pointers are null and globalInit
    // cannot be called.
    if (loaded.error.isEmpty() && loaded.library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = kCurlNoInicia.arg(QString::fromLatin1(CurlLibrary::kFileName));
    }
    return loaded;
}

} // namespace

// The soname of the libcurl ABI the headers describe.
const char *const CurlLibrary::kFileName = "libcurl.so.4";

CurlLibrary CurlLibrary::open(const char *fileName, QString &error)
{
    error.clear();
    const QString file = QString::fromLocal8Bit(fileName);
    // Opened for good: the library is never closed, as handles and callbacks may outlive any
    // owner.
    void *handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *why = dlerror();
        error = kCurlNoCarga.arg(file, why != nullptr ? QString::fromLocal8Bit(why) : QString());
        return {};
    }
    CurlLibrary library;
    QString missing;
    curlLookUp(handle, "curl_global_init", library.globalInit, missing);
    curlLookUp(handle, "curl_easy_init", library.easyInit, missing);
    curlLookUp(handle, "curl_easy_setopt", library.easySetopt, missing);
    curlLookUp(handle, "curl_easy_perform", library.easyPerform, missing);
    curlLookUp(handle, "curl_easy_getinfo", library.easyGetinfo, missing);
    curlLookUp(handle, "curl_easy_cleanup", library.easyCleanup, missing);
    curlLookUp(handle, "curl_easy_reset", library.easyReset, missing);
    curlLookUp(handle, "curl_easy_strerror", library.easyStrerror, missing);
    curlLookUp(handle, "curl_slist_append", library.slistAppend, missing);
    curlLookUp(handle, "curl_slist_free_all", library.slistFreeAll, missing);
    if (!missing.isEmpty()) {
        dlclose(handle);
        error = kCurlNoCarga.arg(file, QStringLiteral("falta la función %1").arg(missing));
        return {};
    }
    return library;
}

const CurlLibrary &curlLibrary()
{
    // A static is initialised once even when threads arrive together; the others wait for it. A
    // failure is stored too, so each later call throws the same text without a new attempt.
    static const CurlLoaded loaded = curlLoad();
    if (!loaded.error.isEmpty()) {
        throw Error(loaded.error);
    }
    return loaded.library;
}

CurlLibraryPreload::CurlLibraryPreload()
    : m_thread([] {
        try {
            curlLibrary();
        } catch (const Error &) {
            // The first request reports it.
        }
    })
{}

CurlLibraryPreload::~CurlLibraryPreload()
{
    // Destroying a thread that is still joinable calls std::terminate, so the destructor waits
    // until loading has ended.
    m_thread.join();
}

void opcionesDescarga(CURL *curl, const char *url, long esperaConexion, long esperaSinAvance)
{
    const CurlLibrary &lib = curlLibrary();
    // easySetopt is variadic, so numbers must be passed as long; a plain int could be read with
    // the wrong size.
    lib.easySetopt(curl, CURLOPT_URL, url);
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easySetopt(curl, CURLOPT_NOPROXY, "*");
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, esperaConexion);
    // Below 1 byte per second for esperaSinAvance seconds, the transfer ends with a time-out; a
    // slow but moving download may take as long as it needs.
    lib.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, esperaSinAvance);
}

} // namespace cardo
