#include "appserver/core/private_files.h"

#include "appserver/core/storage_error.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cardo {

namespace {

void pfChmod(const QString &path, mode_t mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0) {
        throw StorageError(QStringLiteral("No se pudieron restringir los permisos de %1").arg(path));
    }
}

} // namespace

void privateFolder(const QString &path)
{
    if (!QDir().mkpath(path)) {
        throw StorageError(QStringLiteral("No se pudo crear la carpeta de datos %1").arg(path));
    }
    pfChmod(path, S_IRWXU);
}

void privateDatabaseFile(const QString &path)
{
    // Created empty with the final mode, so that it is never readable by others, not even for
    // the moment between its creation and a chmod; SQLite takes an empty file as a new database.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw StorageError(QStringLiteral("No se pudo crear la base de datos %1").arg(path));
    }
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!ok) {
        throw StorageError(QStringLiteral("No se pudieron restringir los permisos de %1").arg(path));
    }
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion)) {
            pfChmod(companion, S_IRUSR | S_IWUSR);
        }
    }
}

} // namespace cardo
