/*
 * Streams one HTTP answer through libcurl into a QSaveFile, whose target name is touched only by
 * commit. The write callback judges the status on the first block, then writes, counts and reports
 * each block; it ends the transfer by returning 0 and leaves the reason in a DescargaTransfer
 * shared with descargaArchivo. Once the transfer is over, descargaArchivo weighs those flags, the
 * status and the announced length, in that order, and ends in true, false or an Error.
 */
#include "timbrado/descarga_archivo.h"

#include "foundation/error.h"
#include "server_api/core/curl_library.h"

#include <QSaveFile>
#include <QUrl>

#include <chrono>
#include <memory>

namespace cardo {

namespace {

// Lives on descargaArchivo's stack and owns nothing: its pointers need to hold only while
// easyPerform runs.
struct DescargaTransfer
{
    CURL *curl = nullptr;
    QSaveFile *archivo = nullptr;
    const ProgressCallback *callback = nullptr;
    const QString *fileName = nullptr;
    const std::atomic<bool> *cancelar = nullptr;
    std::uint32_t inicio = 0;
    bool empezado = false;
    bool estadoBueno = false;
    // Set by cancelar and by a false from the callback alike; both end in false, while
    // falloEscritura ends in an Error.
    bool detenido = false;
    bool falloEscritura = false;
    qint64 leidos = 0;
};

// Milliseconds of a steady clock cut to 32 bits, so the count wraps after some 49.7 days and
// serves only for differences.
std::uint32_t descargaTicks()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

size_t descargaEscribe(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<DescargaTransfer *>(user);
    const size_t bytes = size * count;
    const CurlLibrary &lib = curlLibrary();
    // The status is already known when the first block of the body comes. An answer without a body
    // never gets here, which is why descargaArchivo asks for the status again.
    if (!t->empezado) {
        t->empezado = true;
        long codigo = 0;
        lib.easyGetinfo(t->curl, CURLINFO_RESPONSE_CODE, &codigo);
        t->estadoBueno = codigo >= 200 && codigo <= 299;
    }
    if (!t->estadoBueno) {
        return 0; // an error page: nothing of it is kept
    }
    if (t->cancelar != nullptr && t->cancelar->load()) {
        t->detenido = true;
        return 0;
    }
    if (t->archivo->write(data, qint64(bytes)) != qint64(bytes)) {
        t->falloEscritura = true;
        return 0;
    }
    t->leidos += qint64(bytes);
    if (t->callback != nullptr && *t->callback) {
        curl_off_t longitud = -1;
        lib.easyGetinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
        if (!(*t->callback)(*t->fileName, longitud > 0 ? std::uint32_t(longitud) : 0u,
                            std::uint32_t(t->leidos), t->inicio)) {
            t->detenido = true;
            return 0;
        }
    }
    return bytes;
}

struct DescargaCurlDeleter
{
    void operator()(CURL *c) const { curlLibrary().easyCleanup(c); }
};

} // namespace

bool descargaArchivo(const QString &url, const QString &localFile, const ProgressCallback &callback,
                     const QString &fileName, const std::atomic<bool> *cancelar)
{
    const QUrl direccion(url, QUrl::StrictMode);
    const QString esquema = direccion.scheme().toLower();
    // Checked before the file is opened, so a rejected address leaves nothing on disk.
    if (!direccion.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        throw Error(QStringLiteral("La dirección de descarga no es http ni https: %1").arg(url));
    }
    QSaveFile archivo(localFile);
    if (!archivo.open(QIODevice::WriteOnly)) {
        throw Error(
            QStringLiteral("No se pudo crear el archivo %1: %2").arg(localFile, archivo.errorString()));
    }
    const CurlLibrary &lib = curlLibrary();
    const std::unique_ptr<CURL, DescargaCurlDeleter> curl(lib.easyInit());
    if (!curl) {
        throw Error(QStringLiteral("No se pudo preparar la descarga."));
    }
    DescargaTransfer t;
    t.curl = curl.get();
    t.archivo = &archivo;
    t.callback = &callback;
    t.fileName = &fileName;
    t.cancelar = cancelar;
    t.inicio = descargaTicks();
    char errorTexto[CURL_ERROR_SIZE] = {};
    const QByteArray bytesUrl = url.toUtf8();
    CURL *c = curl.get();
    opcionesDescarga(c, bytesUrl.constData(), 30L, 60L);
    lib.easySetopt(c, CURLOPT_FRESH_CONNECT, 1L);
    lib.easySetopt(c, CURLOPT_WRITEFUNCTION, &descargaEscribe);
    lib.easySetopt(c, CURLOPT_WRITEDATA, &t);
    lib.easySetopt(c, CURLOPT_ERRORBUFFER, errorTexto);
    const CURLcode rc = lib.easyPerform(c);
    // Has to come first: a failed write also ends as CURLE_WRITE_ERROR, which below would give
    // false.
    if (t.falloEscritura) {
        throw Error(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(localFile, archivo.errorString()));
    }
    long codigo = 0;
    lib.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    // The server answered, even if the transfer broke later: a timeout after a status of 200 gives
    // false, while a refused connection has status 0 and goes on to the Error.
    if (rc == CURLE_OK || rc == CURLE_WRITE_ERROR || rc == CURLE_PARTIAL_FILE || codigo != 0) {
        curl_off_t longitud = -1;
        lib.easyGetinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
        // With 1000 bytes announced and 800 read this is false; with no length announced (-1) the
        // count is not compared.
        const bool completo = rc == CURLE_OK && codigo >= 200 && codigo <= 299 && !t.detenido &&
                              (longitud < 0 || longitud == t.leidos);
        if (!completo) {
            archivo.cancelWriting();
            return false;
        }
        if (!archivo.commit()) {
            throw Error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                            .arg(localFile, archivo.errorString()));
        }
        return true;
    }
    archivo.cancelWriting();
    throw Error(QStringLiteral("No se pudo descargar %1: %2")
                    .arg(url, errorTexto[0] != 0 ? QString::fromUtf8(errorTexto)
                                                 : QString::fromUtf8(lib.easyStrerror(rc))));
}

} // namespace cardo
