/*
 * Provides two scanner sources behind one interface: one that talks to SANE and one that reads
 * picture files. The SANE source keeps nothing between calls: each call starts its own session, so
 * a device name from dispositivos is opened afresh in adquiere. Acquiring opens the device,
 * collects the raw bytes of one frame and copies them row by row into a QImage. Failures are
 * thrown as Error, and the device and the session are let go on the way out.
 */
#include "recursos/widgets/fuente_escaner.h"

#include "foundation/error.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstring>

#include <sane/sane.h>

#include <vector>

namespace cardo {

namespace {

// A scan larger than this is taken for a device that does not stop.
constexpr qint64 kEscanerMaximo = qint64(512) * 1024 * 1024;

QString escanerEstado(SANE_Status estado)
{
    return QString::fromUtf8(sane_strstatus(estado));
}

// SANE held for one question: initialised on construction, let go on destruction.
class SaneSesion final
{
public:
    SaneSesion()
    {
        SANE_Int version = 0;
        const SANE_Status estado = sane_init(&version, nullptr);
        // A throw here leaves the object unconstructed, so the destructor, and with it sane_exit,
        // does not run.
        if (estado != SANE_STATUS_GOOD) {
            throw Error(QStringLiteral("No se pudo iniciar el acceso a los escáneres: %1")
                            .arg(escanerEstado(estado)));
        }
    }
    ~SaneSesion() { sane_exit(); }
    SaneSesion(const SaneSesion &) = delete;
    SaneSesion &operator=(const SaneSesion &) = delete;
};

class FuenteEscanerSane final : public FuenteEscaner
{
public:
    QStringList dispositivos() override
    {
        const SaneSesion sesion;
        const SANE_Device **lista = nullptr;
        const SANE_Status estado = sane_get_devices(&lista, SANE_TRUE);
        if (estado != SANE_STATUS_GOOD) {
            throw Error(QStringLiteral("No se pudo consultar los escáneres: %1").arg(escanerEstado(estado)));
        }
        // SANE owns the list and its strings, so the names are copied before the session ends. A
        // null pointer marks the end of the list.
        QStringList nombres;
        for (int i = 0; lista != nullptr && lista[i] != nullptr; ++i) {
            nombres.append(QString::fromUtf8(lista[i]->name));
        }
        return nombres;
    }

    QImage adquiere(const QString &dispositivo) override
    {
        const SaneSesion sesion;
        SANE_Handle equipo = nullptr;
        const QByteArray nombre = dispositivo.toUtf8();
        SANE_Status estado = sane_open(nombre.constData(), &equipo);
        if (estado != SANE_STATUS_GOOD) {
            throw Error(
                QStringLiteral("No se pudo abrir el escáner %1: %2").arg(dispositivo, escanerEstado(estado)));
        }
        // The device has to be closed before sesion is destroyed and calls sane_exit, hence both
        // the normal path and the catch run this. sane_cancel comes first because SANE expects it
        // to end a scan, even one read to its end.
        const auto cierra = [equipo] {
            sane_cancel(equipo);
            sane_close(equipo);
        };
        try {
            QImage imagen = lee(equipo);
            cierra();
            return imagen;
        } catch (...) {
            cierra();
            throw;
        }
    }

private:
    static QImage lee(SANE_Handle equipo)
    {
        SANE_Status estado = sane_start(equipo);
        if (estado != SANE_STATUS_GOOD) {
            throw Error(QStringLiteral("El escáner no pudo empezar: %1").arg(escanerEstado(estado)));
        }
        SANE_Parameters p{};
        estado = sane_get_parameters(equipo, &p);
        if (estado != SANE_STATUS_GOOD) {
            throw Error(QStringLiteral("El escáner no dio el formato: %1").arg(escanerEstado(estado)));
        }
        const bool gris = p.format == SANE_FRAME_GRAY;
        // A row may be longer than its pixels need but not shorter, because the copy below reads
        // the full pixel width: 850 RGB pixels need 2550 bytes, so 2552 passes and 2549 throws.
        if ((!gris && p.format != SANE_FRAME_RGB) || p.depth != 8 || p.pixels_per_line <= 0 ||
            p.bytes_per_line < p.pixels_per_line * (gris ? 1 : 3)) {
            throw Error(QStringLiteral("El escáner entrega un formato que no se puede leer"));
        }
        QByteArray datos;
        std::vector<SANE_Byte> bloque(64 * 1024);
        for (;;) {
            SANE_Int leidos = 0;
            estado = sane_read(equipo, bloque.data(), SANE_Int(bloque.size()), &leidos);
            if (estado == SANE_STATUS_EOF) {
                break;
            }
            if (estado != SANE_STATUS_GOOD) {
                throw Error(QStringLiteral("Error al leer del escáner: %1").arg(escanerEstado(estado)));
            }
            // A read can fill less than the block, so only leidos bytes are kept. The limit is
            // checked after the append, so datos can pass it by at most one block.
            datos.append(reinterpret_cast<const char *>(bloque.data()), leidos);
            if (datos.size() > kEscanerMaximo) {
                throw Error(QStringLiteral("El escáner entrega más datos de los que caben en una imagen"));
            }
        }
        // The height comes from the bytes received, not from the announced line count, and an
        // incomplete last row is dropped: 25530 bytes at 2552 per line give 10 lines.
        const int lineas = int(datos.size() / p.bytes_per_line);
        if (lineas <= 0) {
            throw Error(QStringLiteral("El escáner no entregó ninguna imagen"));
        }
        QImage imagen(p.pixels_per_line, lineas, gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        if (imagen.isNull()) {
            throw Error(QStringLiteral("No hay memoria suficiente para la imagen del escáner"));
        }
        const int ancho = p.pixels_per_line * (gris ? 1 : 3);
        for (int y = 0; y < lineas; ++y) {
            // Rows are copied one at a time because the two sides pad differently: QImage aligns
            // its rows to 4 bytes, while the scanner's follow bytes_per_line. One copy of the
            // whole block could shift the rows.
            std::memcpy(imagen.scanLine(y), datos.constData() + qsizetype(y) * p.bytes_per_line,
                        std::size_t(ancho));
        }
        return imagen;
    }
};

} // namespace

std::shared_ptr<FuenteEscaner> fuenteEscanerSane()
{
    return std::make_shared<FuenteEscanerSane>();
}

QStringList FuenteEscanerArchivos::dispositivos()
{
    QStringList nombres;
    for (const QString &archivo : m_archivos) {
        nombres.append(QFileInfo(archivo).fileName());
    }
    return nombres;
}

QImage FuenteEscanerArchivos::adquiere(const QString &dispositivo)
{
    // The first file with the asked name is the one read, so the order of the list decides between
    // files of equal name in different folders.
    for (const QString &archivo : m_archivos) {
        if (QFileInfo(archivo).fileName() == dispositivo) {
            QImageReader lector(archivo);
            QImage imagen = lector.read();
            if (imagen.isNull()) {
                throw Error(QStringLiteral("El escáner %1 falló: %2").arg(dispositivo, lector.errorString()));
            }
            return imagen;
        }
    }
    throw Error(QStringLiteral("No existe el escáner %1").arg(dispositivo));
}

} // namespace cardo
