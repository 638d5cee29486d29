#include "session/inicia_instalador.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace cardo {

bool verificaFirmaInstalador(const QString &archivo, const QString &firma, const QString &llavero)
{
    if (!QFileInfo(archivo).isFile() || !QFileInfo(firma).isFile() || !QFileInfo(llavero).isFile()) {
        return false;
    }
    const QString gpgv = QStandardPaths::findExecutable(QStringLiteral("gpgv"));
    if (gpgv.isEmpty()) {
        return false;
    }
    QProcess proceso;
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(gpgv, {QStringLiteral("--keyring"), llavero, firma, archivo});
    if (!proceso.waitForStarted(10000)) {
        return false;
    }
    if (!proceso.waitForFinished(60000)) {
        proceso.kill();
        proceso.waitForFinished(5000);
        return false;
    }
    return proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
}

int iniciaInstalador(const QString &instalador, const QString &firma, const QString &llavero)
{
    if (!QFileInfo(instalador).isFile()) {
        return kInstaladorNoExiste;
    }
    if (!verificaFirmaInstalador(instalador, firma, llavero)) {
        return kInstaladorFirmaInvalida;
    }
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
        return kInstaladorNoExiste;
    }
    QFile::setPermissions(instalador, QFile::permissions(instalador) | QFileDevice::ExeOwner);
    return QProcess::startDetached(pkexec, {QFileInfo(instalador).absoluteFilePath()}) ? kInstaladorIniciado
                                                                                       : kInstaladorNoInicio;
}

QString llaveroActualizaciones()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/llaves/actualizaciones.gpg");
}

} // namespace cardo
