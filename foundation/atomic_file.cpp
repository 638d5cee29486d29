#include "foundation/atomic_file.h"

#include "foundation/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace cardo {

static QString atomicFileReason(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::OpenError:
        return QStringLiteral("no se pudo crear en su carpeta");
    case QFileDevice::PermissionsError:
        return QStringLiteral("no hay permiso para escribir en su carpeta");
    case QFileDevice::ResourceError:
        return QStringLiteral("no hay espacio suficiente en el disco");
    case QFileDevice::RenameError:
        return QStringLiteral("no se pudo reemplazar el archivo anterior");
    case QFileDevice::WriteError:
        return QStringLiteral("no se pudo escribir su contenido");
    case QFileDevice::ReadError:
        return QStringLiteral("no se pudo leer el contenido que lo reemplaza");
    default:
        return QStringLiteral("falló la escritura");
    }
}

[[noreturn]] static void atomicFileFail(const QString &path, QFileDevice::FileError error)
{
    throw Error(QStringLiteral("No se pudo guardar el archivo «%1»: %2.").arg(path, atomicFileReason(error)));
}

// Opens the temporary file beside path, lets escribe fill it (false: a write failed) and puts it in
// place; any failure cancels it and raises.
template <typename Escribe>
static void atomicFileWrite(const QString &path, std::optional<QFileDevice::Permissions> permissions,
                            Escribe escribe)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        atomicFileFail(path, file.error());
    }
    if (permissions && !file.setPermissions(*permissions)) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        atomicFileFail(path, error == QFileDevice::NoError ? QFileDevice::PermissionsError : error);
    }
    if (!escribe(file)) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        atomicFileFail(path, error == QFileDevice::NoError ? QFileDevice::WriteError : error);
    }
    if (!file.commit()) {
        atomicFileFail(path, file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error());
    }
}

void writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions)
{
    atomicFileWrite(path, permissions, [&](QSaveFile &file) { return file.write(bytes) == bytes.size(); });
}

void copyFileAtomically(const QString &source, const QString &path)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        atomicFileFail(path, QFileDevice::ReadError);
    }
    atomicFileWrite(path, std::nullopt, [&](QSaveFile &file) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = input.read(chunk.data(), chunk.size());
            if (n < 0) {
                return false;
            }
            if (n == 0) {
                return true;
            }
            if (file.write(chunk.constData(), n) != n) {
                return false;
            }
        }
    });
}

[[noreturn]] static void atomicFileRefuseName(const QString &folder, const QString &name)
{
    throw ValidationError(
        QStringLiteral("El nombre «%1» sale de la carpeta «%2»; no se puede usar.").arg(name, folder));
}

static bool atomicFileIsInside(const QString &path, const QString &root)
{
    if (root == QLatin1String("/")) {
        return path.startsWith(QLatin1Char('/'));
    }
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

QString safeChildPath(const QString &folder, const QString &name)
{
    if (name.isEmpty()) {
        throw ValidationError(QStringLiteral("Falta el nombre del archivo en la carpeta «%1».").arg(folder));
    }
    if (name.contains(QChar(0)) || QDir::isAbsolutePath(name)) {
        atomicFileRefuseName(folder, name);
    }
    QStringList steps;
    for (const QString &step : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("..")) {
            atomicFileRefuseName(folder, name);
        }
        if (step != QLatin1String(".")) {
            steps.append(step);
        }
    }
    if (steps.isEmpty()) {
        // "." or "./" names the folder itself, not an entry in it.
        atomicFileRefuseName(folder, name);
    }

    const QString absoluteFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const QString root = QFileInfo(absoluteFolder).canonicalFilePath();
    if (!root.isEmpty()) {
        // Walk the part of the path that exists; every link on it must stay below the folder.
        QString current = root;
        for (const QString &step : std::as_const(steps)) {
            current = current == QLatin1String("/") ? current + step : current + QLatin1Char('/') + step;
            const QFileInfo info(current);
            if (info.isSymLink()) {
                const QString target = info.canonicalFilePath();
                if (target.isEmpty() || !atomicFileIsInside(target, root)) {
                    atomicFileRefuseName(folder, name);
                }
                current = target;
            } else if (!info.exists()) {
                break;
            }
        }
    }
    return QDir::cleanPath(absoluteFolder + QLatin1Char('/') + steps.join(QLatin1Char('/')));
}

} // namespace cardo
