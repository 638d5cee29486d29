#include "reportes/motor/zip_partes.h"

#include "foundation/error.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// The deflation of libzip's own (zlib's usual level, a raw stream with the largest window and
// memory), made by one stream for every part, reset between them: libzip starts a stream of its
// own for each part, whose buffers cost more to get and clear than a sheet's few bytes to deflate.
// The same parameters and a single call that finishes give the same bytes libzip writes.
class Desinflador final
{
public:
    Desinflador()
    {
        m_listo =
            deflateInit2(&m_flujo, 6, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Desinflador()
    {
        if (m_listo) {
            deflateEnd(&m_flujo);
        }
    }
    Desinflador(const Desinflador &) = delete;
    Desinflador &operator=(const Desinflador &) = delete;

    // The bytes deflated; none when zlib cannot deflate them here.
    std::optional<QByteArray> desinfla(const QByteArray &bytes)
    {
        if (!m_listo || quint64(bytes.size()) > UINT_MAX / 2 || deflateReset(&m_flujo) != Z_OK) {
            return std::nullopt;
        }
        // Room for the whole stream, so that one call finishes it.
        QByteArray salida(qsizetype(deflateBound(&m_flujo, uLong(bytes.size()))), Qt::Uninitialized);
        m_flujo.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        m_flujo.avail_in = uInt(bytes.size());
        m_flujo.next_out = reinterpret_cast<Bytef *>(salida.data());
        m_flujo.avail_out = uInt(salida.size());
        if (deflate(&m_flujo, Z_FINISH) != Z_STREAM_END) {
            return std::nullopt;
        }
        salida.resize(qsizetype(m_flujo.total_out));
        return salida;
    }

private:
    z_stream m_flujo{};
    bool m_listo = false;
};

Desinflador &desinflador()
{
    static Desinflador d;
    return d;
}

// A part already deflated, as the package's source of it: the package copies its bytes as they
// are, with their size and checksum, and the time the part was made, as the source of its bytes
// alone would give.
struct ParteComprimida
{
    QByteArray comprimida;
    zip_uint64_t largo = 0;
    zip_uint32_t crc = 0;
    time_t momento = 0;
    zip_uint64_t leidos = 0;
};

zip_int64_t fuenteComprimida(void *datos, void *destino, zip_uint64_t largo, zip_source_cmd_t orden)
{
    auto *parte = static_cast<ParteComprimida *>(datos);
    switch (orden) {
    case ZIP_SOURCE_OPEN:
        parte->leidos = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(largo, zip_uint64_t(parte->comprimida.size()) - parte->leidos);
        std::memcpy(destino, parte->comprimida.constData() + parte->leidos, std::size_t(n));
        parte->leidos += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (largo < sizeof(zip_stat_t)) {
            return -1;
        }
        auto *info = static_cast<zip_stat_t *>(destino);
        zip_stat_init(info);
        info->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                      ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        info->size = parte->largo;
        info->comp_size = zip_uint64_t(parte->comprimida.size());
        info->comp_method = ZIP_CM_DEFLATE;
        info->crc = parte->crc;
        info->mtime = parte->momento;
        info->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (largo < sizeof(zip_file_attributes_t)) {
            return -1;
        }
        // What libzip's deflation tells of its parts at this level: deflate's version, no options.
        auto *atributos = static_cast<zip_file_attributes_t *>(destino);
        atributos->valid |=
            ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        atributos->version_needed = 20;
        atributos->general_purpose_bit_flags = 0;
        atributos->general_purpose_bit_mask = 0x0006;
        return sizeof(zip_file_attributes_t);
    }
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        return -1;
    }
}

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
    // The parts deflated here, read by the package until zip_close.
    std::vector<std::unique_ptr<ParteComprimida>> comprimidas;
    for (const ParteZip &p : partes) {
        const ParteDesinflada *hecha = p.repetida ? desinflada(p) : nullptr;
        std::optional<QByteArray> comprimida;
        if (hecha == nullptr) {
            comprimida = desinflador().desinfla(p.bytes);
        }
        zip_source_t *parte = nullptr;
        if (hecha != nullptr) {
            // The whole deflated part of the other package (offset 0, length -1), as it is.
            parte = zip_source_zip(paquete, hecha->zip, 0, 0, 0, -1);
        } else if (comprimida) {
            auto c = std::make_unique<ParteComprimida>();
            c->comprimida = std::move(*comprimida);
            c->largo = zip_uint64_t(p.bytes.size());
            c->crc = zip_uint32_t(
                crc32(0, reinterpret_cast<const Bytef *>(p.bytes.constData()), uInt(p.bytes.size())));
            c->momento = std::time(nullptr);
            parte = zip_source_function(paquete, fuenteComprimida, c.get());
            comprimidas.push_back(std::move(c));
        } else {
            // Deflated by libzip; the buffer lives until zip_close, which reads it.
            parte = zip_source_buffer(paquete, p.bytes.constData(), zip_uint64_t(p.bytes.size()), 0);
        }
        const zip_int64_t indice =
            parte != nullptr ? zip_file_add(paquete, p.nombre.constData(), parte, 0) : -1;
        if (indice < 0) {
            zip_source_free(parte);
            ok = false;
            break;
        }
        if (hecha == nullptr && !comprimida) {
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
