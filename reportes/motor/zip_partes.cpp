#include "reportes/motor/zip_partes.h"

#include "foundation/error.h"

#include <QFile>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace cardo {

bool PaqueteZip::abre(const QString &archivo)
{
    if (m_zip != nullptr) {
        zip_discard(m_zip);
    }
    int codigo = 0;
    m_zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &codigo);
    return m_zip != nullptr;
}

PaqueteZip::~PaqueteZip()
{
    if (m_zip != nullptr) {
        zip_discard(m_zip);
    }
}

bool PaqueteZip::tieneParte(const QString &nombre) const
{
    return m_zip != nullptr && zip_name_locate(m_zip, nombre.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> PaqueteZip::parte(const QString &nombre) const
{
    if (!tieneParte(nombre)) {
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> f(zip_fopen(m_zip, nombre.toUtf8().constData(), 0),
                                                         zip_fclose);
    if (!f) {
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f.get(), buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, qsizetype(n));
    }
    if (n < 0) {
        return std::nullopt;
    }
    return bytes;
}

void escribeCopiaZip(const QString &origen, const QString &destino, const QHash<QString, QByteArray> &partes,
                     const QString &mensaje)
{
    const QString trabajo = destino + QStringLiteral(".tmp");
    QFile::remove(trabajo);
    if (!QFile::copy(origen, trabajo)) {
        throw Error(mensaje);
    }
    QFile(trabajo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    int codigo = 0;
    zip_t *out = zip_open(QFile::encodeName(trabajo).constData(), 0, &codigo);
    bool ok = out != nullptr;
    for (auto it = partes.cbegin(); ok && it != partes.cend(); ++it) {
        // The buffers live until zip_close, which reads them.
        zip_source_t *fuente =
            zip_source_buffer(out, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        ok = fuente != nullptr;
        const QByteArray nombre = it.key().toUtf8();
        const zip_int64_t indice = zip_name_locate(out, nombre.constData(), 0);
        if (ok) {
            const zip_int64_t nuevo =
                indice >= 0 ? (zip_file_replace(out, zip_uint64_t(indice), fuente, 0) == 0 ? indice : -1)
                            : zip_file_add(out, nombre.constData(), fuente, 0);
            ok = nuevo >= 0;
            if (!ok) {
                zip_source_free(fuente);
            } else {
                // zlib's usual level: the best one costs several times as much for a few bytes.
                // A replaced part that was deflated already is given libzip's default method (which
                // deflates too): naming deflate again counts as no change, and the level is then
                // dropped for libzip's own, the best one.
                zip_set_file_compression(out, zip_uint64_t(nuevo),
                                         indice >= 0 ? ZIP_CM_DEFAULT : ZIP_CM_DEFLATE, 6);
            }
        }
    }
    if (ok) {
        ok = zip_close(out) == 0;
    } else if (out != nullptr) {
        zip_discard(out);
    }
    if (!ok || (QFile::exists(destino) && !QFile::remove(destino)) || !QFile::rename(trabajo, destino)) {
        QFile::remove(trabajo);
        throw Error(mensaje);
    }
}

QByteArray zipEnMemoria(const std::vector<std::pair<QByteArray, QByteArray>> &partes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (memoria == nullptr) {
        return {};
    }
    // The package is written into memoria on closing: it outlives the archive.
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> fuente(memoria, zip_source_free);
    zip_source_keep(memoria);
    zip_error_init(&error);
    zip_t *paquete = zip_open_from_source(memoria, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (paquete == nullptr) {
        zip_source_free(memoria); // the reference the archive would have taken
        return {};
    }
    bool ok = true;
    for (const auto &[nombre, bytes] : partes) {
        // The buffers live until zip_close, which reads them.
        zip_source_t *parte = zip_source_buffer(paquete, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t indice =
            parte != nullptr ? zip_file_add(paquete, nombre.constData(), parte, 0) : -1;
        if (indice < 0) {
            zip_source_free(parte);
            ok = false;
            break;
        }
        zip_set_file_compression(paquete, zip_uint64_t(indice), ZIP_CM_DEFLATE, 6);
    }
    if (!ok || zip_close(paquete) != 0) {
        zip_discard(paquete);
        return {};
    }
    QByteArray bytes;
    if (zip_source_open(memoria) != 0) {
        return {};
    }
    if (zip_source_seek(memoria, 0, SEEK_END) == 0) {
        const zip_int64_t largo = zip_source_tell(memoria);
        if (largo > 0 && zip_source_seek(memoria, 0, SEEK_SET) == 0) {
            bytes.resize(qsizetype(largo));
            if (zip_source_read(memoria, bytes.data(), zip_uint64_t(largo)) != largo) {
                bytes.clear();
            }
        }
    }
    zip_source_close(memoria);
    return bytes;
}

} // namespace cardo
