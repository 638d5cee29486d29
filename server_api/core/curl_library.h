#pragma once

#include <QString>

#include <curl/curl.h>

#include <thread>

namespace cardo {

// The libcurl functions the program uses, looked up in the shared library when first needed
// rather than linked into the program: libcurl brings some two dozen libraries of its own (TLS,
// HTTP/2, IDN, LDAP, Kerberos ...) whose loading would otherwise delay every start before the
// first window.
struct CurlLibrary final
{
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL *(*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL *curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL *curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL *curl, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL *curl) = nullptr;
    void (*easyReset)(CURL *curl) = nullptr;
    const char *(*easyStrerror)(CURLcode code) = nullptr;
    curl_slist *(*slistAppend)(curl_slist *list, const char *text) = nullptr;
    void (*slistFreeAll)(curl_slist *list) = nullptr;

    // The library's own name, as the program was built against it.
    static const char *const kFileName;

    // Opens the library file and looks up every function; on failure the message says which file
    // or function was missing, and nothing is kept open. The library is not initialised.
    static CurlLibrary open(const char *fileName, QString &error);
};

// The process's libcurl, opened and initialised (curl_global_init) once, on first use from any
// thread. Throws Error with the reason when the library cannot be loaded.
const CurlLibrary &curlLibrary();

// The options of a file download on a handle: the URL, http and https only (also for at most five
// redirects), the server's certificate and host name verified, no proxy, no signals, connecting
// bounded and a transfer that moves nothing for esperaSinAvance seconds ended. url must outlive
// the transfer.
void opcionesDescarga(CURL *curl, const char *url, long esperaConexion, long esperaSinAvance);

// Loads the process's libcurl on a thread of its own for as long as the object lives, so that the
// first request finds it ready; a failure is left for that request to report.
class CurlLibraryPreload final
{
public:
    CurlLibraryPreload();
    ~CurlLibraryPreload();
    CurlLibraryPreload(const CurlLibraryPreload &) = delete;
    CurlLibraryPreload &operator=(const CurlLibraryPreload &) = delete;

private:
    std::thread m_thread;
};

} // namespace cardo
