#include "session/descarga_instalador.h"

#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/os_utils.h"
#include "server_api/core/curl_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <array>
#include <memory>

namespace cardo {

QString tamanoLegible(qint64 bytes)
{
    static const std::array<const char *, 9> unidades = {"Bytes", "KB", "MB", "GB", "TB",
                                                         "PB",    "EB", "ZB", "YB"};
    double valor = double(bytes);
    std::size_t unidad = 0;
    while (unidad + 1 < unidades.size() && valor > 1024.0) {
        valor /= 1024.0;
        ++unidad;
    }
    return formatFloat(QStringLiteral("###0.##"), valor) + u' ' + QLatin1String(unidades[unidad]);
}

namespace {

struct DescCurlDeleter
{
    void operator()(CURL *curl) const { curlLibrary().easyCleanup(curl); }
};
using DescCurl = std::unique_ptr<CURL, DescCurlDeleter>;

// What one request saw: its status line, the range header and, for a GET, where the body goes.
struct DescTransfer
{
    QByteArray statusLine;
    bool aceptaRangos = false;
    QFile *archivo = nullptr;
    bool pidioRango = false;
    bool empezado = false;
    bool escribe = false;
    bool falloEscritura = false;
    CURL *curl = nullptr;
    const DescargaInstalador::Progreso *progreso = nullptr;
};

size_t descLeeEncabezado(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<DescTransfer *>(user);
    const size_t bytes = size * count;
    const QByteArray linea = QByteArray(data, qsizetype(qMin<size_t>(bytes, 1024))).trimmed();
    if (linea.startsWith("HTTP/")) {
        // A new response (after a redirect or a 100 Continue) replaces what came before.
        t->statusLine = linea;
        t->aceptaRangos = false;
    } else {
        const qsizetype dosPuntos = linea.indexOf(':');
        if (dosPuntos > 0 &&
            linea.left(dosPuntos).trimmed().compare("Accept-Ranges", Qt::CaseInsensitive) == 0) {
            t->aceptaRangos = linea.mid(dosPuntos + 1).trimmed().compare("bytes", Qt::CaseInsensitive) == 0;
        }
    }
    return bytes;
}

size_t descEscribeCuerpo(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<DescTransfer *>(user);
    const size_t bytes = size * count;
    if (!t->empezado) {
        t->empezado = true;
        long codigo = 0;
        curlLibrary().easyGetinfo(t->curl, CURLINFO_RESPONSE_CODE, &codigo);
        t->escribe = codigo >= 200 && codigo <= 299;
        if (t->escribe && t->pidioRango && codigo != 206) {
            // The server sent the whole file instead of the range: start the file again.
            if (!t->archivo->resize(0) || !t->archivo->seek(0)) {
                t->falloEscritura = true;
                return 0;
            }
        }
    }
    if (!t->escribe || t->archivo == nullptr) {
        return bytes; // an error page: read and dropped
    }
    if (t->archivo->write(data, qint64(bytes)) != qint64(bytes)) {
        t->falloEscritura = true;
        return 0;
    }
    return bytes;
}

int descProgreso(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<DescTransfer *>(user);
    if (t->progreso != nullptr && *t->progreso && t->escribe) {
        (*t->progreso)(qint64(dltotal), qint64(dlnow));
    }
    return 0;
}

int descStatus(const QByteArray &statusLine, QString &texto)
{
    const QList<QByteArray> partes = statusLine.split(' ');
    const int codigo = partes.size() > 1 ? partes[1].toInt() : 0;
    const qsizetype segundo = statusLine.indexOf(' ', statusLine.indexOf(' ') + 1);
    texto = segundo < 0 ? QString() : QString::fromLatin1(statusLine.mid(segundo + 1));
    return codigo;
}

DescCurl descNuevaPeticion(const QString &origen, int esperaConexion, int esperaSinAvance,
                           DescTransfer &transfer)
{
    const CurlLibrary &lib = curlLibrary();
    DescCurl curl(lib.easyInit());
    if (!curl) {
        throw Error(QStringLiteral("No se pudo preparar la descarga."));
    }
    CURL *c = curl.get();
    transfer.curl = c;
    const QByteArray url = origen.toUtf8();
    opcionesDescarga(c, url.constData(), long(esperaConexion), long(esperaSinAvance));
    lib.easySetopt(c, CURLOPT_HEADERFUNCTION, descLeeEncabezado);
    lib.easySetopt(c, CURLOPT_HEADERDATA, &transfer);
    lib.easySetopt(c, CURLOPT_WRITEFUNCTION, descEscribeCuerpo);
    lib.easySetopt(c, CURLOPT_WRITEDATA, &transfer);
    return curl;
}

void descEjecuta(CURL *curl, const DescTransfer &transfer)
{
    const CURLcode rc = curlLibrary().easyPerform(curl);
    if (transfer.falloEscritura) {
        throw Error(QStringLiteral("No se pudo escribir el archivo de la descarga."));
    }
    QString texto;
    const int codigo = descStatus(transfer.statusLine, texto);
    if (rc != CURLE_OK && codigo == 0) {
        throw Error(QString::fromUtf8(curlLibrary().easyStrerror(rc)));
    }
    if (codigo < 200 || codigo > 299) {
        throw Error(QStringLiteral("Server error %1: %2").arg(codigo).arg(texto));
    }
    if (rc != CURLE_OK) {
        throw Error(QString::fromUtf8(curlLibrary().easyStrerror(rc)));
    }
}

} // namespace

DescargaInstalador::DescargaInstalador(Progreso progreso)
    : m_progreso(std::move(progreso))
{}

bool DescargaInstalador::download(const QString &origen, const QString &destino)
{
    m_inicio = -1;
    m_fin = -1;
    m_longitud = -1;
    if (QFileInfo::exists(destino)) {
        throw Error(QStringLiteral("the file %1 alredy exists").arg(destino));
    }
    const QUrl url(origen);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        throw Error(QStringLiteral("La dirección de descarga no es http ni https: %1").arg(origen));
    }
    const QString parcial = destino + QStringLiteral(".parts");

    DescTransfer cabeza;
    {
        DescCurl curl = descNuevaPeticion(origen, m_esperaConexion, m_esperaSinAvance, cabeza);
        curlLibrary().easySetopt(curl.get(), CURLOPT_NOBODY, 1L);
        descEjecuta(curl.get(), cabeza);
        curl_off_t longitud = -1;
        curlLibrary().easyGetinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
        m_longitud = qint64(longitud);
    }
    const bool rangos = cabeza.aceptaRangos;

    QFile archivo(parcial);
    const bool existia = archivo.exists();
    if (!archivo.open(QIODevice::ReadWrite)) {
        throw Error(QStringLiteral("No se pudo abrir %1: %2").arg(parcial, archivo.errorString()));
    }
    qint64 posicion = existia && rangos ? archivo.size() : 0;
    if (m_longitud >= 0 && posicion > m_longitud) {
        posicion = 0; // a partial file of another, longer file: start again
    }
    if (posicion == 0 && !archivo.resize(0)) {
        throw Error(QStringLiteral("No se pudo abrir %1: %2").arg(parcial, archivo.errorString()));
    }
    archivo.seek(posicion);
    m_inicio = posicion;
    m_fin = m_longitud;

    if (m_longitud > 0 && posicion < m_longitud) {
        DescTransfer cuerpo;
        cuerpo.archivo = &archivo;
        cuerpo.progreso = &m_progreso;
        DescCurl curl = descNuevaPeticion(origen, m_esperaConexion, m_esperaSinAvance, cuerpo);
        QByteArray rango;
        if (posicion > 0) {
            rango = QByteArray::number(posicion) + '-' + QByteArray::number(m_longitud - 1);
            curlLibrary().easySetopt(curl.get(), CURLOPT_RANGE, rango.constData());
            cuerpo.pidioRango = true;
        }
        curlLibrary().easySetopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curlLibrary().easySetopt(curl.get(), CURLOPT_XFERINFOFUNCTION, descProgreso);
        curlLibrary().easySetopt(curl.get(), CURLOPT_XFERINFODATA, &cuerpo);
        descEjecuta(curl.get(), cuerpo);
    }

    const qint64 tamano = archivo.size();
    archivo.close();
    if (tamano > 0 && tamano == m_longitud) {
        QFile final(parcial);
        if (!final.rename(destino)) {
            throw Error(
                QStringLiteral("RenameFile from %1 to %2: %3").arg(parcial, destino, final.errorString()));
        }
        return true;
    }
    return false;
}

QString destinoLibre(const QString &carpeta, const QString &nombre)
{
    QString destino = carpeta + nombre;
    for (int n = 2; QFileInfo::exists(destino); ++n) {
        destino = carpeta + QStringLiteral("(%1) %2").arg(n).arg(nombre);
    }
    return destino;
}

ResultadoDescarga descargaArchivo(DescargaInstalador &descarga, const QString &origen, const QString &carpeta,
                                  const QString &nombre)
{
    const QString fallo = QStringLiteral("Error al descargar archivo: %1").arg(nombre);
    try {
        const QString temporal = nombreArchivoTemporal(QStringLiteral("REC"), QStringLiteral("zip"));
        if (!QDir(carpeta).exists() && !QDir().mkdir(carpeta)) {
            return {QString(), fallo};
        }
        const QString destino = destinoLibre(carpeta, nombre);
        if (!descarga.download(origen, temporal)) {
            return {QString(), fallo};
        }
        // A move that fails is a failed download: the caller must not start a file that is
        // not there.
        if (!QFile::rename(temporal, destino)) {
            QFile::remove(temporal);
            return {QString(), fallo};
        }
        return {destino, QString()};
    } catch (const std::exception &) {
        return {QString(), fallo};
    }
}

} // namespace cardo
