/*
 * Runs one throwaway PostgreSQL server for the whole test process and hands each test storage a
 * database name of its own on it. The first AppserverBackendStorage that asks for PostgreSQL
 * starts the server through shared(); later ones reuse it or get the same recorded reason why it
 * could not start. Without a server the storage falls back to a folder and keeps the reason in
 * m_unavailable. The server is stopped from the global test environment's TearDown, after the
 * tests have run.
 */
#include "appserver/tests/appserver_backend_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QTcpServer>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace cardo {

AppserverPgCluster *g_appserverPgCluster = nullptr;
QString g_appserverPgWhyNot;
// Set before the first start and not cleared afterwards, so a failed start is not repeated for
// each test, and shared() gives null once stopShared() has run.
bool g_appserverPgTried = false;

// Stops the cluster when the tests end, whichever test started it.
class AppserverPgEnvironment final : public ::testing::Environment
{
public:
    void TearDown() override { AppserverPgCluster::stopShared(); }
};

::testing::Environment *const g_appserverPgEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppserverPgEnvironment);

// The newest installed server's binaries.
QString appserverPgBinaries()
{
    // If this folder does not exist the list is empty, the loop does not run and the caller gets
    // an empty path.
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would come before "16"; 9, 10 and 16 are tried as 16,
    // 10, 9. A name that is not a number counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : std::as_const(versions)) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) &&
            QFile::exists(bin + QStringLiteral("/pg_ctl"))) {
            return bin;
        }
    }
    return {};
}

int appserverPgFreePort()
{
    // Port 0 lets the system pick a free port. The probe stops listening when it goes out of
    // scope, which frees the port for the server. 0 is returned if listening failed.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

AppserverPgCluster *AppserverPgCluster::shared(QString *whyNot)
{
    if (!g_appserverPgTried) {
        g_appserverPgTried = true;
        auto *cluster = new AppserverPgCluster;
        g_appserverPgWhyNot = cluster->start();
        if (g_appserverPgWhyNot.isEmpty()) {
            g_appserverPgCluster = cluster;
        } else {
            // m_running is still false here, so the destructor does not call pg_ctl.
            delete cluster;
        }
    }
    if (!g_appserverPgCluster && whyNot) {
        *whyNot = g_appserverPgWhyNot;
    }
    return g_appserverPgCluster;
}

void AppserverPgCluster::stopShared()
{
    delete g_appserverPgCluster;
    g_appserverPgCluster = nullptr;
}

bool AppserverPgCluster::runTool(const QString &tool, const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir->path()); // the postgres user may not enter the current one
    // Error output is merged in, so the text that start() returns on failure includes what the
    // tool wrote there.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_bin + QLatin1Char('/') + tool;
    if (m_asPostgresUser) {
        // The "--" ends runuser's own options, so those that follow, such as -D, reach the tool.
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), program} +
                                                     arguments);
    } else {
        process.start(program, arguments);
    }
    const bool finished = process.waitForFinished(120'000);
    if (output) {
        *output = QString::fromLocal8Bit(process.readAll());
    }
    // The exit code means something only after a normal exit. A tool that could not be started or
    // ran past 120 seconds counts as failed too.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Returns an empty string on success, otherwise the reason, which shared() keeps for later
// callers.
QString AppserverPgCluster::start()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return QStringLiteral("Qt's PostgreSQL driver (QPSQL, package libqt6sql6-psql) is not installed");
    }
    m_bin = appserverPgBinaries();
    if (m_bin.isEmpty()) {
        return QStringLiteral("the PostgreSQL server binaries (/usr/lib/postgresql/*/bin, package "
                              "postgresql) are not installed");
    }
    m_dir = std::make_unique<testing::TempDir>();
    m_data = m_dir->filePath(QStringLiteral("data"));
    if (geteuid() == 0) {
        // initdb refuses to run as root.
        const passwd *user = getpwnam("postgres");
        if (!user) {
            return QStringLiteral("running as root and there is no system user \"postgres\" to run initdb");
        }
        // Must come before initdb, which then runs as postgres and creates the data folder inside
        // this one.
        if (chown(QFile::encodeName(m_dir->path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            return QStringLiteral("cannot hand the cluster's folder to the user \"postgres\"");
        }
        m_asPostgresUser = true;
    }
    QString output;
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("postgres"),
                  QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                  QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                 &output)) {
        return QStringLiteral("initdb failed: ") + output;
    }
    // A port found free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        m_port = appserverPgFreePort();
        // The socket goes into the cluster's own folder, so the server needs no write access to a
        // system one. Turning fsync and full page writes off trades crash recovery for speed,
        // which suits data that lasts one run.
        const QString options =
            QStringLiteral("-k %1 -p %2 -h 127.0.0.1 -c fsync=off -c full_page_writes=off")
                .arg(m_dir->path())
                .arg(m_port);
        // With -w, pg_ctl returns once the server accepts connections or its 60 seconds are over,
        // well inside runTool's 120.
        m_running = runTool(QStringLiteral("pg_ctl"),
                            {QStringLiteral("-D"), m_data, QStringLiteral("-l"),
                             m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                             QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), options,
                             QStringLiteral("start")},
                            &output);
    }
    if (!m_running) {
        return QStringLiteral("the PostgreSQL server did not start: ") + output;
    }
    return {};
}

AppserverPgCluster::~AppserverPgCluster()
{
    // Runs before the members are destroyed, so m_dir and m_bin are still there for pg_ctl.
    // Immediate mode skips the shutdown checkpoint, as the data is not used again.
    if (m_running) {
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("-w"), QStringLiteral("stop")},
                nullptr);
    }
}

PostgresTarget AppserverPgCluster::freshTarget()
{
    PostgresTarget target;
    target.host = QStringLiteral("127.0.0.1");
    target.port = m_port;
    target.user = QStringLiteral("postgres");
    // The counter moves on with each call, so two targets of one cluster do not share a database:
    // at 3 it gives cardo_prueba_3, then cardo_prueba_4.
    target.database = QStringLiteral("cardo_prueba_%1").arg(m_nextDatabase++);
    return target;
}

AppserverBackendStorage::AppserverBackendStorage(AppserverBackend backend, const ServerClock &clock)
    : m_backend(backend)
{
    if (backend == AppserverBackend::Sqlite) {
        m_storage = std::make_unique<ServerStorage>(m_dir.path(), clock);
        return;
    }
    QString whyNot;
    AppserverPgCluster *cluster = AppserverPgCluster::shared(&whyNot);
    if (!cluster) {
        // m_target stays unset on this path, so reopen() and openBlank() also take their folder
        // and SQLite branches.
        m_unavailable = QStringLiteral("PostgreSQL backend skipped: ") + whyNot;
        m_storage = std::make_unique<ServerStorage>(m_dir.path(), clock);
        return;
    }
    m_target = cluster->freshTarget();
    m_storage = std::make_unique<ServerStorage>(*m_target, clock);
}

// Gives a second storage over the same folder or database as m_storage, with the clock passed in.
std::unique_ptr<ServerStorage> AppserverBackendStorage::reopen(const ServerClock &clock) const
{
    if (m_target) {
        return std::make_unique<ServerStorage>(*m_target, clock);
    }
    return std::make_unique<ServerStorage>(m_dir.path(), clock);
}

// The connection is returned even if open() failed, which isOpen() tells. Reusing a connection
// name replaces the earlier connection.
QSqlDatabase AppserverBackendStorage::openBlank(const QString &connectionName) const
{
    if (!m_target) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("blank.db")));
        db.open();
        return db;
    }
    // A separate database beside the storage's own, such as cardo_prueba_3_blank. It has to exist
    // before open(), because PostgreSQL does not create one on connecting, whereas SQLite creates
    // its file.
    const PostgresTarget blank = m_target->withDatabase(m_target->database + QStringLiteral("_blank"));
    blank.createDatabaseIfMissing(blank.database);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    blank.configure(db);
    db.open();
    return db;
}

} // namespace cardo
