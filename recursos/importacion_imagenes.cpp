#include "recursos/importacion_imagenes.h"

#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "recursos/dm_recursos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace cardo {

namespace {

const QString kImgEmpleado = QStringLiteral("CB_CODIGO");
const QString kImgArchivo = QStringLiteral("colArchivo");
const QString kImgBlob = QStringLiteral("IM_BLOB");

// The employee number of a file name: its name without the last extension, in digits only, above 0.
int imgNumero(const QFileInfo &archivo)
{
    const QString base = archivo.completeBaseName();
    if (base.isEmpty() || base.size() > 9) {
        return 0;
    }
    for (const QChar c : base) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
    }
    return base.toInt();
}

// The canonical path of a file of the folder; empty when it is not directly in the folder once
// links are followed.
QString imgDentro(const QString &carpetaCanonica, const QFileInfo &archivo)
{
    const QString destino = archivo.canonicalFilePath();
    if (destino.isEmpty() || QFileInfo(destino).absolutePath() != carpetaCanonica) {
        return QString();
    }
    return destino;
}

QString imgCarpeta(const QString &directorio)
{
    const QString carpeta = QFileInfo(directorio).canonicalFilePath();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        throw Error(QStringLiteral("No existe el directorio %1").arg(directorio));
    }
    return carpeta;
}

// Whether the bytes start as one of the picture formats that the import takes.
bool imgEsImagen(const QByteArray &inicio)
{
    const auto empieza = [&inicio](const char *firma, int largo, int desde = 0) {
        return inicio.size() >= desde + largo &&
               std::memcmp(inicio.constData() + desde, firma, std::size_t(largo)) == 0;
    };
    return empieza("\xFF\xD8\xFF", 3) || empieza("\x89PNG\r\n\x1A\n", 8) || empieza("GIF8", 4) ||
           empieza("BM", 2) || empieza("II*\0", 4) || empieza("MM\0*", 4) ||
           (empieza("RIFF", 4) && empieza("WEBP", 4, 8));
}

bool imgEsNombreSimple(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           nombre != QLatin1String(".") && nombre != QLatin1String("..");
}

// Opens a file of the folder (canonical) for reading; raises an Error for a name that leaves the
// folder (a folder in it, or a link out of it) or a file that cannot be opened.
void imgAbre(QFile &f, const QString &carpeta, const QString &directorio, const QString &archivo)
{
    const QString destino =
        imgEsNombreSimple(archivo) ? imgDentro(carpeta, QFileInfo(QDir(carpeta), archivo)) : QString();
    if (destino.isEmpty()) {
        throw Error(QString::fromUtf8("El archivo %1 no está en el directorio %2").arg(archivo, directorio));
    }
    f.setFileName(destino);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("No se pudo leer el archivo %1: %2").arg(archivo, f.errorString()));
    }
}

// A picture's bytes read from its file straight into the packet's row; false when the file cannot
// be read whole, or holds other than the bytes it had when opened.
bool imgLeeEnPaquete(DataPacketStream &flujo, int campo, const QString &carpeta, const QString &directorio,
                     const QString &archivo)
{
    QFile f;
    try {
        imgAbre(f, carpeta, directorio, archivo);
    } catch (const Error &) {
        return false;
    }
    const qint64 tamano = f.size();
    char *destino = flujo.bytesRoom(campo, std::size_t(tamano));
    qint64 leidos = 0;
    while (leidos < tamano) {
        const qint64 n = f.read(destino + leidos, tamano - leidos);
        if (n <= 0) {
            break;
        }
        leidos += n;
    }
    char sobra = 0;
    return leidos == tamano && f.read(&sobra, 1) == 0;
}

} // namespace

void ImportacionImagenes::creaEstructuraImagenes(ClientDataSet &imagenes)
{
    imagenes.close();
    imagenes.setFilter(QString());
    imagenes.setFiltered(false);
    imagenes.setIndexFieldNames(QString());
    imagenes.clearFieldDefs();
    imagenes.addFieldDef({.name = kImgEmpleado, .type = FieldType::String, .size = 25});
    imagenes.addFieldDef({.name = QStringLiteral("colNombre"), .type = FieldType::String, .size = 50});
    imagenes.addFieldDef({.name = QStringLiteral("IM_TIPO"), .type = FieldType::String, .size = 25});
    imagenes.addFieldDef({.name = kImgArchivo, .type = FieldType::String, .size = kAnchoArchivo});
    imagenes.addFieldDef({.name = kImgBlob, .type = FieldType::Blob});
    imagenes.addFieldDef({.name = QStringLiteral("IM_OBSERVA"), .type = FieldType::String, .size = 30});
    imagenes.addFieldDef({.name = QStringLiteral("colExt"), .type = FieldType::String, .size = 30});
    imagenes.createDataSet();
    imagenes.setIndexFieldNames(kImgEmpleado);
}

int ImportacionImagenes::llena(ClientDataSet &imagenes, const QHash<int, QString> &empleados,
                               const QString &directorio, const QString &patron, const QString &tipo,
                               const QString &observaciones)
{
    if (!imgEsNombreSimple(patron)) {
        throw Error(QString::fromUtf8("El patrón de archivos no es válido: %1").arg(patron));
    }
    const QString carpeta = imgCarpeta(directorio);
    if (imagenes.fieldCount() == 0) {
        creaEstructuraImagenes(imagenes);
    }
    const ClientDataSet::ControlsDisabled quieto(imagenes);
    imagenes.emptyDataSet();
    const QString indice = imagenes.indexFieldNames();
    imagenes.setIndexFieldNames(QString());
    int filas = 0;
    QDirIterator it(carpeta, {patron}, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo archivo = it.fileInfo();
        const int numero = imgNumero(archivo);
        const auto empleado = numero > 0 ? empleados.constFind(numero) : empleados.constEnd();
        if (empleado == empleados.constEnd()) {
            continue;
        }
        // A file listed from the canonical folder is in it, unless it is a link.
        const QString destino = archivo.isSymLink() ? imgDentro(carpeta, archivo) : archivo.filePath();
        if (destino.isEmpty() || archivo.fileName().size() > kAnchoArchivo) {
            continue;
        }
        // Only the start of the file is read here: a file that cannot be opened, or that does
        // not start as a picture does, gives no row.
        QFile f(destino);
        if (!f.open(QIODevice::ReadOnly) || !imgEsImagen(f.read(12))) {
            continue;
        }
        imagenes.append();
        imagenes.field(kImgEmpleado).setAsString(QString::number(numero));
        imagenes.field(QStringLiteral("colNombre")).setAsString(empleado.value());
        imagenes.field(QStringLiteral("IM_TIPO")).setAsString(tipo);
        imagenes.field(kImgArchivo).setAsString(archivo.fileName());
        imagenes.field(QStringLiteral("IM_OBSERVA")).setAsString(observaciones);
        const QString extension = archivo.suffix();
        imagenes.field(QStringLiteral("colExt"))
            .setAsString(extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
        imagenes.post();
        ++filas;
    }
    imagenes.setIndexFieldNames(indice);
    imagenes.first();
    return filas;
}

QByteArray ImportacionImagenes::leeImagen(const QString &directorio, const QString &archivo)
{
    QFile f;
    imgAbre(f, imgCarpeta(directorio), directorio, archivo);
    return f.readAll();
}

ImportacionImagenes::PaqueteImagenes ImportacionImagenes::paqueteConImagenes(ClientDataSet &imagenes,
                                                                             const QString &directorio)
{
    const QString carpeta = imgCarpeta(directorio);
    const ClientDataSet::ControlsDisabled quieto(imagenes);
    const std::vector<FieldDef> &campos = imagenes.fieldDefs();
    const int columnas = int(campos.size());
    const Field &archivo = imagenes.field(kImgArchivo);
    const int blob = imagenes.field(kImgBlob).index();
    // Room for the pictures as they are now, so that the packet is written once, in place.
    std::size_t estimado = 4096;
    for (imagenes.first(); !imagenes.eof(); imagenes.next()) {
        estimado +=
            std::size_t(std::max<qint64>(0, QFileInfo(QDir(carpeta), archivo.asString()).size())) + 1024;
    }
    DataPacketStream flujo(campos, {}, estimado);
    std::vector<RecordId> caidas;
    for (imagenes.first(); !imagenes.eof(); imagenes.next()) {
        flujo.beginRow();
        bool completa = true;
        for (int c = 0; c < columnas && completa; ++c) {
            const Field &f = imagenes.fieldAt(c);
            if (c == blob) {
                completa = imgLeeEnPaquete(flujo, c, carpeta, directorio, archivo.asString());
            } else if (f.isNull()) {
                flujo.null();
            } else {
                switch (*storageKindOf(campos[std::size_t(c)].type)) {
                case StorageKind::Int32:
                case StorageKind::Int64:
                    flujo.integer(c, f.asLargeInt());
                    break;
                case StorageKind::Double:
                    flujo.real(c, f.asFloat());
                    break;
                case StorageKind::Bool:
                    flujo.boolean(c, f.asBoolean());
                    break;
                case StorageKind::Text: {
                    const QByteArray texto = f.asString().toUtf8();
                    flujo.text(c, std::string_view(texto.constData(), std::size_t(texto.size())));
                    break;
                }
                case StorageKind::Bytes: {
                    const QByteArray bytes = f.asBytes();
                    flujo.bytes(c, std::string_view(bytes.constData(), std::size_t(bytes.size())));
                    break;
                }
                }
            }
        }
        if (!completa) {
            flujo.dropRow();
            caidas.push_back(imagenes.bookmark());
        }
    }
    for (const RecordId id : caidas) {
        imagenes.gotoBookmark(id);
        imagenes.deleteRecord();
    }
    imagenes.mergeChangeLog();
    imagenes.first();
    PaqueteImagenes envio;
    envio.filas = int(flujo.rowCount());
    envio.paquete = flujo.finish();
    return envio;
}

bool ImportacionImagenes::cargaGridImagenesImportar(DmRecursos &dm, const VelaParams &parametros,
                                                    const QString &patron)
{
    const auto texto = [&parametros](const char *nombre) {
        const int i = parametros.indexOf(QLatin1String(nombre));
        return i < 0 ? QString() : parametros.at(i).value.toString();
    };
    try {
        VelaClientDataSet &empleados = dm.cdsGetEmpleadosImagenes();
        empleados.conectar();
        QHash<int, QString> nombres;
        nombres.reserve(empleados.recordCount());
        {
            const ClientDataSet::ControlsDisabled quieto(empleados);
            const Field &numero = empleados.field(kImgEmpleado);
            const Field &nombre = empleados.field(QStringLiteral("PRETTYNAME"));
            for (empleados.first(); !empleados.eof(); empleados.next()) {
                nombres.insert(numero.asInteger(), nombre.asString());
            }
        }
        llena(dm.cdsImagenes(), nombres, texto("Directorio"), patron, texto("Tipo"), texto("Observaciones"));
        return true;
    } catch (const Error &e) {
        dsMensajeError(e.message());
        return false;
    }
}

} // namespace cardo
