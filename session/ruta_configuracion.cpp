#include "session/ruta_configuracion.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

namespace cardo {

namespace {

QMutex &rutaCfgMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &rutaCfgCarpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

QString nombreArchivoConfiguracion()
{
    return QStringLiteral("ConfiguracionSistemaCARDO_%1bits.ini").arg(QStringLiteral("64"));
}

void setCarpetaBaseConfiguracion(const QString &carpeta)
{
    const QMutexLocker lock(&rutaCfgMutex());
    rutaCfgCarpetaForzada() = carpeta;
}

QString carpetaBaseConfiguracion()
{
    {
        const QMutexLocker lock(&rutaCfgMutex());
        if (!rutaCfgCarpetaForzada().isEmpty()) {
            return rutaCfgCarpetaForzada();
        }
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString rutaArchivoConfiguracion()
{
    const QString base = carpetaBaseConfiguracion();
    if (base.isEmpty()) {
        return nombreArchivoConfiguracion();
    }
    const QString carpeta = base + QStringLiteral("/Vireo");
    if (!QFileInfo::exists(carpeta) && QDir().mkpath(carpeta)) {
        // The file holds server passwords, scrambled only: keep other users out of the folder.
        QFile::setPermissions(carpeta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return carpeta + QLatin1Char('/') + nombreArchivoConfiguracion();
}

} // namespace cardo
