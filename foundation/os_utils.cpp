#include "foundation/os_utils.h"

#include "foundation/atomic_file.h"
#include "foundation/error.h"
#include "foundation/path_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <atomic>

#include <dlfcn.h>
#include <unistd.h>

namespace cardo {

static std::atomic<ManejadorAviso> osUtilsManejadorAviso{nullptr};

QString bitsPlataforma()
{
    return QString::number(QT_POINTER_SIZE * 8);
}

QString nombreArchivoConfiguracion()
{
    return QStringLiteral("ConfiguracionSistemaCARDO_%1bits.ini").arg(bitsPlataforma());
}

static QMutex &osUtilsCarpetaMutex()
{
    static QMutex mutex;
    return mutex;
}

static QString &osUtilsCarpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

void setCarpetaBaseConfiguracion(const QString &carpeta)
{
    const QMutexLocker lock(&osUtilsCarpetaMutex());
    osUtilsCarpetaForzada() = carpeta;
}

QString carpetaBaseConfiguracion()
{
    {
        const QMutexLocker lock(&osUtilsCarpetaMutex());
        if (!osUtilsCarpetaForzada().isEmpty()) {
            return osUtilsCarpetaForzada();
        }
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString rutaArchivoConfiguracion()
{
    // The generic configuration folder (~/.config, or XDG_CONFIG_HOME) rather than the
    // application-data one: the latter depends on the name each program gives itself, and the
    // client, its tools and its tests must all find the same per-user file.
    const QString base = carpetaBaseConfiguracion();
    if (base.isEmpty()) {
        return nombreArchivoConfiguracion();
    }
    const QString folder = agregaArchivoARuta(base, QStringLiteral("Vireo"));
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(base);
        QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return agregaArchivoARuta(folder, nombreArchivoConfiguracion());
}

QString combinaRuta(const QString &ruta, const QString &archivo)
{
    return agregaArchivoARuta(ruta, archivo);
}

QString extensionSinPunto(const QString &archivo)
{
    const qsizetype dot = archivo.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < archivo.lastIndexOf(QLatin1Char('/'))) {
        return QString();
    }
    return archivo.mid(dot + 1);
}

QString nombreArchivoTemporal(const QString &prefijo, const QString &extension)
{
    const QString folder = directorioTemporal();
    const QString shortPrefix = prefijo.left(3);
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    if (shortPrefix.contains(QLatin1Char('/')) || suffix.contains(QLatin1Char('/'))) {
        throw ValidationError(QStringLiteral("El nombre «%1» sale de la carpeta «%2»; no se puede usar.")
                                  .arg(shortPrefix + suffix, folder));
    }
    QTemporaryFile file(safeChildPath(folder, shortPrefix + QStringLiteral("XXXXXX") + suffix));
    if (!file.open()) {
        throw Error(QStringLiteral("No se pudo crear un archivo temporal en la carpeta «%1».").arg(folder));
    }
    const QString name = file.fileName();
    file.close();
    file.remove();
    return name;
}

static void osUtilsSetTime(const QDateTime &time, DateTime &out)
{
    if (time.isValid()) {
        out = DateTime::fromQDateTime(time.toLocalTime());
    }
}

bool fechasArchivo(const QString &ruta, DateTime &creacion, DateTime &ultimoAcceso, DateTime &ultimaEscritura)
{
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Local time by the calendar of each date (summer time included), so that the times read
    // as the user's clock showed them.
    osUtilsSetTime(file.fileTime(QFileDevice::FileBirthTime), creacion);
    osUtilsSetTime(file.fileTime(QFileDevice::FileAccessTime), ultimoAcceso);
    osUtilsSetTime(file.fileTime(QFileDevice::FileModificationTime), ultimaEscritura);
    return true;
}

QString nombreComputadora()
{
    const QString host = QSysInfo::machineHostName();
    const QString shortName = host.section(QLatin1Char('.'), 0, 0).left(15);
    if (shortName.isEmpty()) {
        throw Error(QStringLiteral("No se pudo obtener el nombre de la computadora."));
    }
    return shortName;
}

QString directorioSistema()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&::getpid), &info) != 0 && info.dli_fname != nullptr) {
        const QString library = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
        if (!library.isEmpty()) {
            return QFileInfo(library).absolutePath();
        }
    }
    throw Error(QStringLiteral("No se pudo obtener la carpeta del sistema."));
}

QString directorioTemporal()
{
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        throw Error(QStringLiteral("No se pudo obtener la carpeta de archivos temporales."));
    }
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

QString directorioDocumentos()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

static bool osUtilsBlockDeviceRemovable(const QString &device)
{
    const QString name = QFileInfo(device).fileName();
    const QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty()) {
        return false;
    }
    // A partition has no removable flag of its own; the disk that holds it does.
    QString flagPath = sysPath + QStringLiteral("/removable");
    if (!QFileInfo::exists(flagPath)) {
        flagPath = QFileInfo(sysPath).absolutePath() + QStringLiteral("/removable");
    }
    QFile flag(flagPath);
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

bool esDiscoFijo(const QString &raiz)
{
    if (raiz.isEmpty() || !QFileInfo::exists(raiz)) {
        return false;
    }
    const QStorageInfo storage(raiz);
    if (!storage.isValid() || !storage.isReady() ||
        storage.rootPath() != QFileInfo(raiz).canonicalFilePath()) {
        return false;
    }
    const QString device = QFileInfo(QFile::decodeName(storage.device())).canonicalFilePath();
    if (!device.startsWith(QLatin1String("/dev/")) || device.startsWith(QLatin1String("/dev/loop"))) {
        return false;
    }
    return !osUtilsBlockDeviceRemovable(device);
}

static QStorageInfo osUtilsVolume(const QString &ruta)
{
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) {
        return QStorageInfo();
    }
    return QStorageInfo(ruta);
}

Currency tamanoDisco(const QString &ruta)
{
    const QStorageInfo storage = osUtilsVolume(ruta);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() < 0) {
        return Currency();
    }
    return bytesAGigas(storage.bytesTotal());
}

Currency espacioLibreDisco(const QString &ruta)
{
    const QStorageInfo storage = osUtilsVolume(ruta);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0) {
        return Currency();
    }
    return bytesAGigas(storage.bytesAvailable());
}

Currency bytesAGigas(qint64 bytes)
{
    // In whole numbers, so that no byte count loses precision on its way through a float.
    constexpr quint64 kMask = (quint64(1) << 30) - 1;
    constexpr quint64 kHalf = quint64(1) << 29;
    const bool negative = bytes < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(bytes) : quint64(bytes);
    const quint64 scaledRest = (magnitude & kMask) * quint64(Currency::kScale);
    quint64 fraction = scaledRest >> 30;
    const quint64 remainder = scaledRest & kMask;
    if (remainder > kHalf || (remainder == kHalf && (fraction & 1) != 0)) {
        ++fraction;
    }
    const qint64 raw = qint64((magnitude >> 30) * quint64(Currency::kScale) + fraction);
    return Currency::fromRaw(negative ? -raw : raw);
}

double bytesAMegas(qint64 bytes)
{
    return double(bytes) / 1048576.0;
}

void suenaAviso()
{
    if (const ManejadorAviso manejador = osUtilsManejadorAviso.load()) {
        manejador();
    }
}

void instalaManejadorAviso(ManejadorAviso manejador)
{
    osUtilsManejadorAviso.store(manejador);
}

} // namespace cardo
