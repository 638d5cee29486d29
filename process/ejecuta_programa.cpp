/*
 * Runs an external program to its end, without a shell, and returns an empty text on success or
 * the message to show. The checks go from finding the program through its start, time limit and
 * exit to the file it had to create, and the first one that fails decides the message.
 */
#include "process/ejecuta_programa.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace cardo {

namespace {

const char *const kEjeNoEncontrado = "El programa: %1%2%3 no fué encontrado";
const char *const kEjeError = "Error al ejecutar el programa: %1%2";
const char *const kEjeArchivo = "Archivo %1 no fué creado";
const char *const kEjeNoInicia = "No se pudo iniciar: %1";
const char *const kEjeTerminoMal = "El programa terminó de forma anormal";
const char *const kEjeCodigo = "El programa terminó con el código %1";
const char *const kEjeLimite = "El programa no terminó en %1 segundos y fue detenido";

QString ejeError(const QString &programa, const QString &razon)
{
    return QString::fromUtf8(kEjeError).arg(programa, QStringLiteral("\r\n") + razon);
}

} // namespace

QStringList EjecutaPrograma::argumentos(const QString &parametros)
{
    // QProcess's own splitting: blanks and double quotes only, never a shell's expansions.
    return QProcess::splitCommand(parametros);
}

QString EjecutaPrograma::ejecuta(const QString &programa, const QString &parametros, const QString &archivo,
                                 int limiteMs)
{
    const QString nombre = programa.trimmed();
    const QFileInfo info(nombre);
    QString ejecutable;
    // A name with a slash is taken as a path and must be an executable file; a bare name is looked
    // up in the PATH.
    if (nombre.contains(u'/')) {
        if (info.isFile() && info.isExecutable()) {
            ejecutable = info.absoluteFilePath();
        }
    } else {
        ejecutable = QStandardPaths::findExecutable(nombre);
    }
    if (ejecutable.isEmpty()) {
        const QString carpeta =
            nombre.contains(u'/') ? QDir::toNativeSeparators(info.absolutePath()) : QString();
        return QString::fromUtf8(kEjeNoEncontrado)
            .arg(carpeta, carpeta.isEmpty() ? QString() : QStringLiteral("/"), info.fileName());
    }
    QProcess proceso;
    proceso.setProgram(ejecutable);
    proceso.setArguments(argumentos(parametros));
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    // A program that reads its input gets end of file at once instead of waiting for a user.
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start();
    if (!proceso.waitForStarted(limiteMs)) {
        return ejeError(nombre, QString::fromUtf8(kEjeNoInicia).arg(proceso.errorString()));
    }
    if (!proceso.waitForFinished(limiteMs)) {
        proceso.kill();
        // Gives the killed program up to five seconds to go before its QProcess is destroyed.
        proceso.waitForFinished(5000);
        // Whole seconds are shown without decimals: 30000 gives 30, and 1500 gives 1.5.
        return ejeError(
            nombre,
            QString::fromUtf8(kEjeLimite).arg(limiteMs / 1000.0, 0, 'f', limiteMs % 1000 == 0 ? 0 : 1));
    }
    if (proceso.exitStatus() != QProcess::NormalExit) {
        return ejeError(nombre, QString::fromUtf8(kEjeTerminoMal));
    }
    if (proceso.exitCode() != 0) {
        return ejeError(nombre, QString::fromUtf8(kEjeCodigo).arg(proceso.exitCode()));
    }
    // An exit code of 0 is not enough: the expected file must exist as well.
    if (!QFileInfo(archivo.trimmed()).isFile()) {
        return QString::fromUtf8(kEjeArchivo).arg(archivo.trimmed());
    }
    return QString();
}

} // namespace cardo
