/*
 * Runs the stamping service as a process of its own: it reads the listen address, builds the
 * server, prints the address it got and sleeps until SIGINT or SIGTERM. The server's constructor
 * starts the listening thread and its destructor stops it, so leaving the try block is what shuts
 * the service down.
 */
#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

// The stand-in stamping service on its own, for scripts/run: every operation answers a reply
// without events or errors.
int main(int argc, char **argv)
{
    // Blocked before any thread exists, because threads inherit the mask: a signal taken by a
    // server thread would kill the process without running the destructor, and sigwait needs its
    // signals blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("127.0.0.1:PUERTO (0: uno libre)"),
                                    QStringLiteral("direccion"), QStringLiteral("127.0.0.1:0"));
    const QCommandLineOption https(
        QStringLiteral("https"),
        QStringLiteral("https con un certificado propio, que ningún cliente reconoce"));
    parser.addOption(listen);
    parser.addOption(https);
    parser.process(app);

    const QString texto = parser.value(listen);
    const qsizetype dosPuntos = texto.lastIndexOf(u':');
    bool ok = false;
    cardo::ServicioTimbrado::Opciones opciones;
    opciones.https = parser.isSet(https);
    opciones.direccion = texto.left(dosPuntos);
    opciones.puerto = texto.mid(dosPuntos + 1).toInt(&ok);
    if (dosPuntos <= 0 || !ok || opciones.puerto < 0 || opciones.puerto > 65535) {
        std::fprintf(stderr, "cardo-timbrado: --listen espera HOST:PUERTO\n");
        return 1;
    }
    try {
        cardo::ServicioTimbrado servicio(opciones);
        std::printf("listening on %s:%d\n", opciones.direccion.toLocal8Bit().constData(), servicio.puerto());
        // Stdout to a pipe is buffered, so without the flush a reader would not see the port.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const cardo::Error &e) {
        std::fprintf(stderr, "cardo-timbrado: %s\n", e.what());
        return 1;
    }
    return 0;
}
