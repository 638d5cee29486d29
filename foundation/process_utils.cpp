#include "foundation/process_utils.h"

#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <climits>

namespace cardo {

static void processUtilsCatchUpEvents()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app != nullptr && app->thread() == QThread::currentThread()) {
        QCoreApplication::processEvents();
    }
}

int ejecutaProgramaEspera(const QString &programa, const QStringList &argumentos, int limiteSegundos)
{
    const QFileInfo info(programa);
    if (programa.isEmpty() || !info.exists()) {
        return kProgramaNoExiste;
    }

    const int limit = std::max(limiteSegundos, 1);
    const int limitMsecs = int(std::min<qint64>(qint64(limit) * 1000, INT_MAX));

    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(argumentos);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(limitMsecs)) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        processUtilsCatchUpEvents();
        return kProgramaNoInicio;
    }
    if (!process.waitForFinished(limitMsecs) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        throw Error(
            QStringLiteral("El programa «%1» no terminó dentro del límite de espera de %2 s y se detuvo.")
                .arg(programa)
                .arg(limit));
    }
    processUtilsCatchUpEvents();
    return kProgramaTermino;
}

int ejecutaProgramaEspera(const QString &programa, const QString &parametros, int limiteSegundos)
{
    const QStringList argumentos =
        textoLleno(parametros) ? QProcess::splitCommand(parametros) : QStringList();
    return ejecutaProgramaEspera(programa, argumentos, limiteSegundos);
}

} // namespace cardo
