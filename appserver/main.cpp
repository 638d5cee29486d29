#include "appserver/app_server.h"
#include "foundation/error.h"
#include "server_api/codec/large_buffers.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

// "HOST:PORT" with a port from 0 to 65535.
bool mainParseListen(const QString &text, QString &host, int &port)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0) {
        return false;
    }
    bool ok = false;
    port = text.mid(colon + 1).toInt(&ok);
    host = text.left(colon);
    return ok && port >= 0 && port <= 65535;
}

int mainFail(const QString &message)
{
    std::fprintf(stderr, "cardo-appserver: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    cardo::keepLargeBuffersForReuse();
    // SIGINT and SIGTERM are taken by sigwait below; every thread started from here on
    // inherits the blocked mask, so none of them is interrupted by those signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cardo-appserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8("Servidor de aplicaciones de demostración de CARDO"));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QString::fromUtf8("Dirección y puerto (0: uno libre)."),
                                          QStringLiteral("host:puerto"), QStringLiteral("127.0.0.1:8090"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QString::fromUtf8("Carpeta de las bases de datos."),
                                        QStringLiteral("carpeta"));
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QString::fromUtf8("Base de datos PostgreSQL, postgresql://usuario[:clave]@host[:puerto]/base "
                          "(por omisión, archivos SQLite en la carpeta de --data)."),
        QStringLiteral("url"));
    const QCommandLineOption threadsOption(QStringLiteral("threads"), QString::fromUtf8("Hilos de atención."),
                                           QStringLiteral("n"), QStringLiteral("16"));
    const QCommandLineOption maxBodyOption(QStringLiteral("max-body"),
                                           QString::fromUtf8("Tamaño máximo de una solicitud, en bytes."),
                                           QStringLiteral("bytes"), QString::number(64 * 1024 * 1024));
    const QCommandLineOption adminPasswordOption(
        QStringLiteral("admin-password"),
        QString::fromUtf8(
            "Clave del usuario ADMIN de la empresa de demostración (por omisión, una al azar)."),
        QStringLiteral("clave"));
    const QCommandLineOption userPasswordOption(
        QStringLiteral("user-password"),
        QString::fromUtf8(
            "Clave del usuario USUARIO de la empresa de demostración (por omisión, una al azar)."),
        QStringLiteral("clave"));
    parser.addOptions(
        {listenOption, dataOption, dbOption, threadsOption, maxBodyOption, adminPasswordOption, userPasswordOption});
    parser.process(app);

    cardo::AppServerOptions options;
    if (!mainParseListen(parser.value(listenOption), options.http.host, options.http.port)) {
        return mainFail(QString::fromUtf8("--listen espera host:puerto"));
    }
    options.databaseUrl = parser.value(dbOption);
    if (parser.isSet(dbOption) && !cardo::PostgresTarget::isUrl(options.databaseUrl)) {
        return mainFail(QString::fromUtf8("--db espera una dirección postgresql://"));
    }
    if (options.databaseUrl.isEmpty() && (!parser.isSet(dataOption) || parser.value(dataOption).isEmpty())) {
        return mainFail(QString::fromUtf8("falta --data con la carpeta de las bases de datos"));
    }
    options.dataDir = parser.value(dataOption);
    bool ok = false;
    options.http.threads = parser.value(threadsOption).toInt(&ok);
    if (!ok || options.http.threads < 1 || options.http.threads > 1024) {
        return mainFail(QString::fromUtf8("--threads espera un número de 1 a 1024"));
    }
    options.http.maxBodyBytes = parser.value(maxBodyOption).toLongLong(&ok);
    if (!ok || options.http.maxBodyBytes < 1024) {
        return mainFail(QString::fromUtf8("--max-body espera un número de bytes, 1024 o más"));
    }
    options.adminPassword = parser.value(adminPasswordOption);
    options.userPassword = parser.value(userPasswordOption);

    const QString host = options.http.host;
    try {
        cardo::AppServer server(std::move(options));
        const int port = server.start();
        for (const cardo::DemoCredencial &credencial : server.demoCredentials()) {
            std::printf("%s\n", QString::fromUtf8("Empresa de demostración %1: usuario %2, clave %3")
                                    .arg(QString::fromLatin1(cardo::DemoCompany::kCodigo), credencial.usuario,
                                         credencial.clave)
                                    .toLocal8Bit()
                                    .constData());
        }
        std::printf("listening on %s:%d\n", host.toLocal8Bit().constData(), port);
        std::fflush(stdout);

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const cardo::Error &error) {
        return mainFail(error.message());
    }
    return 0;
}
