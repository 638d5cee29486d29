#pragma once

#include "appserver/core/postgres_target.h"
#include "appserver/core/server_clock.h"
#include "appserver/core/server_storage.h"
#include "test_support/temp_dir.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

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

// Skips the running test when its backend cannot run here.
#define APPSERVER_SKIP_UNAVAILABLE(backendStorage)                                                           \
    do {                                                                                                     \
        if ((backendStorage).unavailable()) {                                                                \
            GTEST_SKIP() << (backendStorage).unavailable()->toStdString();                                   \
        }                                                                                                    \
    } while (false)

} // namespace cardo
