#include "appserver/app_server.h"
#include "foundation/error.h"
#include "server_api/codec/large_buffers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/stat.h>
#include <tuple>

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

constexpr const char *kMainAdminPasswordVariable = "CARDO_ADMIN_PASSWORD";
constexpr const char *kMainUserPasswordVariable = "CARDO_USER_PASSWORD";

// A demo password from its file (the first line) or its environment variable, which is then
// taken out of the environment so that no child process inherits it. Empty when neither is given.
QString mainPassword(const QCommandLineParser &parser, const QCommandLineOption &fileOption,
                     const char *variable, QString &failure)
{
    QString password = qEnvironmentVariable(variable);
    qunsetenv(variable);
    if (parser.isSet(fileOption)) {
        QFile file(parser.value(fileOption));
        if (!file.open(QIODevice::ReadOnly)) {
            failure = QString::fromUtf8("no se pudo leer el archivo de la clave %1").arg(file.fileName());
            return {};
        }
        password = QString::fromUtf8(file.readLine(4096)).remove(u'\n').remove(u'\r');
    }
    return password;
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

    // Whatever the umask of whoever starts the server, what it creates is its own.
    ::umask(S_IRWXG | S_IRWXO);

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
    // A password on the command line is seen by anyone who lists the processes: these two are
    // kept only to refuse them with where the password goes instead.
    const QCommandLineOption adminPasswordOption(
        QStringLiteral("admin-password"), QString::fromUtf8("No se acepta: vea --admin-password-file."),
        QStringLiteral("clave"));
    const QCommandLineOption userPasswordOption(QStringLiteral("user-password"),
                                                QString::fromUtf8("No se acepta: vea --user-password-file."),
                                                QStringLiteral("clave"));
    const QCommandLineOption adminPasswordFileOption(
        QStringLiteral("admin-password-file"),
        QString::fromUtf8(
            "Archivo con la clave del usuario ADMIN de la empresa de demostración (o la variable "
            "de entorno %1; por omisión, una al azar).")
            .arg(QLatin1String(kMainAdminPasswordVariable)),
        QStringLiteral("archivo"));
    const QCommandLineOption userPasswordFileOption(
        QStringLiteral("user-password-file"),
        QString::fromUtf8("Archivo con la clave del usuario USUARIO de la empresa de demostración (o la "
                          "variable de entorno %1; por omisión, una al azar).")
            .arg(QLatin1String(kMainUserPasswordVariable)),
        QStringLiteral("archivo"));
    parser.addOptions({listenOption, dataOption, dbOption, threadsOption, maxBodyOption, adminPasswordOption,
                       userPasswordOption, adminPasswordFileOption, userPasswordFileOption});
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
    for (const auto &[option, file, variable] :
         {std::tuple(&adminPasswordOption, &adminPasswordFileOption, kMainAdminPasswordVariable),
          std::tuple(&userPasswordOption, &userPasswordFileOption, kMainUserPasswordVariable)}) {
        if (parser.isSet(*option)) {
            return mainFail(
                QString::fromUtf8("--%1 no se acepta: la clave en la línea de órdenes la ve cualquiera "
                                  "que liste los procesos. Póngala en la variable de entorno %2 o en "
                                  "un archivo legible sólo por usted y dé --%3 archivo")
                    .arg(option->names().constFirst(), QLatin1String(variable), file->names().constFirst()));
        }
    }
    QString failure;
    options.adminPassword =
        mainPassword(parser, adminPasswordFileOption, kMainAdminPasswordVariable, failure);
    if (failure.isEmpty()) {
        options.userPassword =
            mainPassword(parser, userPasswordFileOption, kMainUserPasswordVariable, failure);
    }
    if (!failure.isEmpty()) {
        return mainFail(failure);
    }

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
