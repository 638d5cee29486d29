#include "foundation/path_utils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cardo {

QString agregaArchivoARuta(const QString &ruta, const QString &archivo)
{
    if (ruta.isEmpty()) {
        return archivo;
    }
    if (ruta.endsWith(QLatin1Char('/')) || archivo.startsWith(QLatin1Char('/'))) {
        if (ruta.endsWith(QLatin1Char('/')) && archivo.startsWith(QLatin1Char('/'))) {
            return ruta + archivo.mid(1);
        }
        return ruta + archivo;
    }
    return ruta + QLatin1Char('/') + archivo;
}

QString directorioPrograma()
{
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString rutaEnDirectorioPrograma(const QString &archivo)
{
    return agregaArchivoARuta(directorioPrograma(), archivo);
}

} // namespace cardo
