#pragma once

#include "appserver/core/postgres_target.h"
#include "appserver/core/server_clock.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/storage_error.h"
#include "test_support/postgres_cluster.h"
#include "test_support/temp_dir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
    // A fresh target whose databases (the system database and its companies') start as copies
    // of those that make left on a target of its own, made on the first call under that key in
    // this process: a test pays for a copy instead of the migrations and the data that make
    // writes. make must close its connections before it returns.
    PostgresTarget copiedTarget(const QString &key, const std::function<void(const PostgresTarget &)> &make);
    // Makes the database named database (missing yet) a copy of the company codigo's database
    // that make left on a target of its own, made as copiedTarget's are.
    void copyCompany(const QString &key, const std::function<void(const PostgresTarget &)> &make,
                     const QString &codigo, const QString &database);

    AppserverPgCluster(const AppserverPgCluster &) = delete;
    AppserverPgCluster &operator=(const AppserverPgCluster &) = delete;
    ~AppserverPgCluster();

private:
    AppserverPgCluster() = default;
    // The cluster's superuser on that database.
    PostgresTarget on(const QString &database) const;
    // The system database that make left under key (made on the first call) and its companies'.
    QStringList madeDatabases(const QString &key, const std::function<void(const PostgresTarget &)> &make);
    void copyDatabase(const QString &from, const QString &to) const;
    // Empty when it runs, else the reason.
    QString start();

    // The folder first: members go in reverse order, so the cluster stops before its folder goes.
    std::unique_ptr<testing::TempDir> m_dir;
    PostgresCluster m_cluster;
    int m_nextDatabase = 1;
    std::map<QString, QString> m_templates; // key -> the system database that make left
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

inline QString AppserverPgCluster::start()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return QStringLiteral("Qt's PostgreSQL driver (QPSQL, package libqt6sql6-psql) is not installed");
    }
    m_dir = std::make_unique<testing::TempDir>();
    return m_cluster.arranca(m_dir->path());
}

inline AppserverPgCluster::~AppserverPgCluster() = default;

inline PostgresTarget AppserverPgCluster::on(const QString &database) const
{
    PostgresTarget target;
    target.host = QStringLiteral("127.0.0.1");
    target.port = m_cluster.port();
    target.user = QStringLiteral("postgres");
    target.database = database;
    return target;
}

inline PostgresTarget AppserverPgCluster::freshTarget()
{
    return on(QStringLiteral("cardo_prueba_%1").arg(m_nextDatabase++));
}

inline QStringList AppserverPgCluster::madeDatabases(const QString &key,
                                                     const std::function<void(const PostgresTarget &)> &make)
{
    auto made = m_templates.find(key);
    if (made == m_templates.end()) {
        const PostgresTarget original = freshTarget();
        make(original);
        made = m_templates.emplace(key, original.database).first;
    }
    const QString &original = made->second;
    QStringList databases;
    const QString connectionName = QStringLiteral("cardo-pg-plantillas");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        on(QStringLiteral("postgres")).configure(db);
        QString failure;
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT datname FROM pg_database ORDER BY datname"))) {
                failure = query.lastError().text();
            }
            while (query.next()) {
                const QString name = query.value(0).toString();
                if (name == original || name.startsWith(original + QLatin1Char('_'))) {
                    databases.append(name);
                }
            }
        }
        db.close();
        if (!failure.isEmpty()) {
            QSqlDatabase::removeDatabase(connectionName);
            throw StorageError(QStringLiteral("the test cluster's databases: ") + failure);
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return databases; // the system database first: its name is the others' beginning
}

inline void AppserverPgCluster::copyDatabase(const QString &from, const QString &to) const
{
    // Both names hold only letters, digits and "_" (freshTarget's and the companies' codes).
    on(QStringLiteral("postgres"))
        .runOnMaintenance(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(to, from));
}

inline PostgresTarget
AppserverPgCluster::copiedTarget(const QString &key, const std::function<void(const PostgresTarget &)> &make)
{
    const QStringList databases = madeDatabases(key, make);
    const PostgresTarget copy = freshTarget();
    for (const QString &name : databases) {
        copyDatabase(name, copy.database + name.mid(databases.front().size()));
    }
    return copy;
}

inline void AppserverPgCluster::copyCompany(const QString &key,
                                            const std::function<void(const PostgresTarget &)> &make,
                                            const QString &codigo, const QString &database)
{
    const QStringList databases = madeDatabases(key, make);
    copyDatabase(on(databases.front()).companyDatabase(codigo), database);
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
