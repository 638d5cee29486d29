#include "reportes/motor/zip_partes.h"

#include "foundation/error.h"

#include <QFile>

#include <zip.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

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

namespace {

// A part deflated once, alone in a package of its own kept open: the packages made later with the
// same part copy its deflated bytes instead of deflating them again.
struct ParteDesinflada
{
    QByteArray paquete; // read by the archive
    zip_t *zip = nullptr;
    ParteDesinflada() = default;
    ParteDesinflada(const ParteDesinflada &) = delete;
    ParteDesinflada &operator=(const ParteDesinflada &) = delete;
    ~ParteDesinflada()
    {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

// The parts that repeat from one package to the next (a book's fixed parts), by their name and
// bytes; at most kMaxDesinfladas, the later ones deflated each time.
constexpr std::size_t kMaxDesinfladas = 64;

std::mutex &desinfladasMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<QByteArray, std::unique_ptr<ParteDesinflada>> &desinfladas()
{
    static std::map<QByteArray, std::unique_ptr<ParteDesinflada>> partes;
    return partes;
}

QByteArray zipDesinflado(const std::vector<ParteZip> &partes);

// The package of the part alone, opened for copying; none when libzip cannot make it.
const ParteDesinflada *desinflada(const ParteZip &parte)
{
    QByteArray llave = parte.nombre;
    llave += '\0';
    llave += parte.bytes;
    auto &partes = desinfladas();
    if (const auto it = partes.find(llave); it != partes.end()) {
        return it->second.get();
    }
    if (partes.size() >= kMaxDesinfladas) {
        return nullptr;
    }
    auto nueva = std::make_unique<ParteDesinflada>();
    nueva->paquete = zipDesinflado({{parte.nombre, parte.bytes}});
    if (nueva->paquete.isEmpty()) {
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *fuente =
        zip_source_buffer_create(nueva->paquete.constData(), zip_uint64_t(nueva->paquete.size()), 0, &error);
    if (fuente != nullptr) {
        nueva->zip = zip_open_from_source(fuente, ZIP_RDONLY, &error);
        if (nueva->zip == nullptr) {
            zip_source_free(fuente);
        }
    }
    zip_error_fini(&error);
    if (nueva->zip == nullptr || zip_get_num_entries(nueva->zip, 0) != 1) {
        return nullptr;
    }
    return partes.emplace(std::move(llave), std::move(nueva)).first->second.get();
}

QByteArray zipDesinflado(const std::vector<ParteZip> &partes)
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
    for (const ParteZip &p : partes) {
        const ParteDesinflada *hecha = p.repetida ? desinflada(p) : nullptr;
        // The whole deflated part of the other package (offset 0, length -1) is copied as it is;
        // the buffers live until zip_close, which reads them.
        zip_source_t *parte = hecha != nullptr ? zip_source_zip(paquete, hecha->zip, 0, 0, 0, -1)
                                               : zip_source_buffer(paquete, p.bytes.constData(),
                                                                   zip_uint64_t(p.bytes.size()), 0);
        const zip_int64_t indice =
            parte != nullptr ? zip_file_add(paquete, p.nombre.constData(), parte, 0) : -1;
        if (indice < 0) {
            zip_source_free(parte);
            ok = false;
            break;
        }
        if (hecha == nullptr) {
            zip_set_file_compression(paquete, zip_uint64_t(indice), ZIP_CM_DEFLATE, 6);
        }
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

} // namespace

QByteArray zipEnMemoria(const std::vector<ParteZip> &partes)
{
    // The packages of the parts already deflated are read by one package at a time.
    const std::lock_guard<std::mutex> candado(desinfladasMutex());
    return zipDesinflado(partes);
}

} // namespace cardo
