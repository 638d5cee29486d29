#pragma once

#include "appserver/core/postgres_target.h"
#include "appserver/core/server_clock.h"
#include "appserver/core/server_storage.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cardo {

// The backends that the storage tests run against.
enum class AppserverBackend { Sqlite, Postgres };

inline std::string appserverBackendName(const ::testing::TestParamInfo<AppserverBackend> &info)
{
    return info.param == AppserverBackend::Sqlite ? "Sqlite" : "Postgres";
}

// A throw-away PostgreSQL cluster for the tests of this process: initdb in a temporary folder,
// a postmaster listening on a free loopback port with its socket in that folder, trust
// authentication for the superuser "postgres". Started on first use and stopped when the tests
// end. As root (CI), initdb and the server run as the system user "postgres".
class AppserverPgCluster final
{
public:
    // The running cluster, or nullptr with the reason why there is none (no binaries, no
    // driver, or a start that failed).
    static AppserverPgCluster *shared(QString *whyNot);
    static void stopShared();

    // A target on a database of its own that nothing else in this process uses.
    PostgresTarget freshTarget();

    AppserverPgCluster(const AppserverPgCluster &) = delete;
    AppserverPgCluster &operator=(const AppserverPgCluster &) = delete;
    ~AppserverPgCluster();

private:
    AppserverPgCluster() = default;
    // Empty when it runs, else the reason.
    QString start();
    bool runTool(const QString &tool, const QStringList &arguments, QString *output) const;

    std::unique_ptr<testing::TempDir> m_dir;
    QString m_bin;
    QString m_data;
    int m_port = 0;
    bool m_asPostgresUser = false;
    bool m_running = false;
    int m_nextDatabase = 1;
};

// The storage of one test on one backend: a SQLite folder, or a fresh database of the shared
// cluster. unavailable() says why the backend cannot run here (the test then skips).
class AppserverBackendStorage final
{
public:
    AppserverBackendStorage(AppserverBackend backend, const ServerClock &clock);

    const std::optional<QString> &unavailable() const { return m_unavailable; }
    ServerStorage &storage() { return *m_storage; }
    // A second storage over the same databases, as a restarted server has.
    std::unique_ptr<ServerStorage> reopen(const ServerClock &clock) const;
    // A connection, under that name, to an empty database of this backend that the storage does
    // not use; the caller removes the connection.
    QSqlDatabase openBlank(const QString &connectionName) const;
    const testing::TempDir &dir() const { return m_dir; }
    AppserverBackend backend() const { return m_backend; }

private:
    AppserverBackend m_backend;
    testing::TempDir m_dir;
    std::optional<PostgresTarget> m_target;
    std::optional<QString> m_unavailable;
    std::unique_ptr<ServerStorage> m_storage;
};

// The cluster and the storages, defined here so that every test program that includes this
// header has them without a library of its own.
inline AppserverPgCluster *g_appserverPgCluster = nullptr;
inline QString g_appserverPgWhyNot;
inline bool g_appserverPgTried = false;

// Stops the cluster when the tests end, whichever test started it: registered when the cluster
// starts (GoogleTest tears down every environment it holds at the end of the run).
class AppserverPgEnvironment final : public ::testing::Environment
{
public:
    void TearDown() override { AppserverPgCluster::stopShared(); }
};

// The newest installed server's binaries.
inline QString appserverPgBinaries()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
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

inline int appserverPgFreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
}

inline AppserverPgCluster *AppserverPgCluster::shared(QString *whyNot)
{
    if (!g_appserverPgTried) {
        g_appserverPgTried = true;
        auto *cluster = new AppserverPgCluster;
        g_appserverPgWhyNot = cluster->start();
        if (g_appserverPgWhyNot.isEmpty()) {
            g_appserverPgCluster = cluster;
            ::testing::AddGlobalTestEnvironment(new AppserverPgEnvironment);
        } else {
            delete cluster;
        }
    }
    if (!g_appserverPgCluster && whyNot) {
        *whyNot = g_appserverPgWhyNot;
    }
    return g_appserverPgCluster;
}

inline void AppserverPgCluster::stopShared()
{
    delete g_appserverPgCluster;
    g_appserverPgCluster = nullptr;
}

inline bool AppserverPgCluster::runTool(const QString &tool, const QStringList &arguments,
                                        QString *output) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir->path()); // the postgres user may not enter the current one
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_bin + QLatin1Char('/') + tool;
    if (m_asPostgresUser) {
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
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

inline QString AppserverPgCluster::start()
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
        const QString options =
            QStringLiteral("-k %1 -p %2 -h 127.0.0.1 -c fsync=off -c full_page_writes=off")
                .arg(m_dir->path())
                .arg(m_port);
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

inline AppserverPgCluster::~AppserverPgCluster()
{
    if (m_running) {
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("-w"), QStringLiteral("stop")},
                nullptr);
    }
}

inline PostgresTarget AppserverPgCluster::freshTarget()
{
    PostgresTarget target;
    target.host = QStringLiteral("127.0.0.1");
    target.port = m_port;
    target.user = QStringLiteral("postgres");
    target.database = QStringLiteral("cardo_prueba_%1").arg(m_nextDatabase++);
    return target;
}

inline AppserverBackendStorage::AppserverBackendStorage(AppserverBackend backend, const ServerClock &clock)
    : m_backend(backend)
{
    if (backend == AppserverBackend::Sqlite) {
        m_storage = std::make_unique<ServerStorage>(m_dir.path(), clock);
        return;
    }
    QString whyNot;
    AppserverPgCluster *cluster = AppserverPgCluster::shared(&whyNot);
    if (!cluster) {
        m_unavailable = QStringLiteral("PostgreSQL backend skipped: ") + whyNot;
        m_storage = std::make_unique<ServerStorage>(m_dir.path(), clock);
        return;
    }
    m_target = cluster->freshTarget();
    m_storage = std::make_unique<ServerStorage>(*m_target, clock);
}

inline std::unique_ptr<ServerStorage> AppserverBackendStorage::reopen(const ServerClock &clock) const
{
    if (m_target) {
        return std::make_unique<ServerStorage>(*m_target, clock);
    }
    return std::make_unique<ServerStorage>(m_dir.path(), clock);
}

inline QSqlDatabase AppserverBackendStorage::openBlank(const QString &connectionName) const
{
    if (!m_target) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("blank.db")));
        db.open();
        return db;
    }
    const PostgresTarget blank = m_target->withDatabase(m_target->database + QStringLiteral("_blank"));
    blank.createDatabaseIfMissing(blank.database);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    blank.configure(db);
    db.open();
    return db;
}

// Skips the running test when its backend cannot run here.
#define APPSERVER_SKIP_UNAVAILABLE(backendStorage)                                                           \
    do {                                                                                                     \
        if ((backendStorage).unavailable()) {                                                                \
            GTEST_SKIP() << (backendStorage).unavailable()->toStdString();                                   \
        }                                                                                                    \
    } while (false)

} // namespace cardo
