/*
 * Works out which template a report means and opens the forms designer on it as a separate
 * process. The user is asked about a missing template before the program is looked for, and the
 * password is written only after the process has started.
 */
#include "reportes/widgets/disenador_formas.h"

#include "foundation/data_set_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace cardo {

QString plantillaDisenador(const QString &plantilla, const QString &dirPlantillas)
{
    QString nombre = plantilla.trimmed();
    if (nombre.isEmpty()) {
        nombre = QStringLiteral("DEFAULT.QR2");
    }
    // "carta" becomes "carta.QR2", while "carta.v1" already has a suffix and stays.
    if (QFileInfo(nombre).suffix().isEmpty()) {
        nombre += QStringLiteral(".QR2");
    }
    // Backslashes are changed only in a copy used to look for a folder; the name returned keeps
    // its own separators.
    const QString normal = QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normal.contains(QLatin1Char('/'))) {
        return nombre;
    }
    // The two texts are joined as they are, so dirPlantillas must already end in a separator.
    return dirPlantillas + nombre;
}

bool abreDisenadorFormas(const QString &caption, const QString &carpetaPrograma,
                         const SesionDisenador &sesion, const QString &plantilla,
                         const QString &dirPlantillas, QString &error, QProcess **proceso)
{
    error.clear();
    QString completa = plantillaDisenador(plantilla, dirPlantillas);
    if (!QFileInfo::exists(completa)) {
        if (!dsDialogoConfirmaSiNo(
                caption,
                QString::fromUtf8("La plantilla %1 no existe.\r\n ¿ Desea abrir el diseñador de "
                                  "formas para crearla ?")
                    .arg(completa),
                false)) {
            return false;
        }
        // An empty name reaches the designer as "PLANTILLA=" with nothing after it, instead of the
        // path of a file that does not exist.
        completa.clear();
    }
    const QString programa = QDir(carpetaPrograma).filePath(QStringLiteral("CardoDisena"));
    if (!QFileInfo(programa).isExecutable()) {
        error = QString::fromUtf8("No se encontró el Diseñador de Formas en \"%1\"").arg(programa);
        return false;
    }
    auto *p = new QProcess(QCoreApplication::instance());
    // The process object deletes itself after the program ends, so a caller that received the
    // pointer must not use it beyond that. Qt does not emit finished when a program fails to
    // start, hence the second connection.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            p->deleteLater();
        }
    });
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(programa,
             {QStringLiteral("EMPRESA=") + sesion.empresa, QStringLiteral("USUARIO=%1").arg(sesion.usuario),
              QStringLiteral("PLANTILLA=") + completa});
    // Blocks the calling thread for up to 10 seconds.
    if (!p->waitForStarted(10'000)) {
        error = QString::fromUtf8("No se pudo abrir el Diseñador de Formas \"%1\": %2")
                    .arg(programa, p->errorString());
        return false;
    }
    p->write((QStringLiteral("PASS=") + sesion.clave + QLatin1Char('\n')).toUtf8());
    // Closing the channel lets the pending password line go out first and then gives the designer
    // the end of its input.
    p->closeWriteChannel();
    if (proceso != nullptr) {
        *proceso = p;
    }
    return true;
}

} // namespace cardo
