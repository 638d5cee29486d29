#pragma once

// A throw-away PostgreSQL cluster for a benchmark program, made as the tests make theirs
// (PostgresCluster), in a temporary folder under /dev/shm when there is one, so the disk's speed is
// not what is measured. Stopped when the object goes. To look into a run, the environment's
// CARDO_BENCH_PG_OPCIONES goes to the server's command line (say "-c log_min_duration_statement=50")
// and CARDO_BENCH_PG_LOG names a file that the server's log is copied to when it stops.
#include "test_support/postgres_cluster.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace cardo {

class BenchPostgres final
{
public:
    BenchPostgres() = default;
    BenchPostgres(const BenchPostgres &) = delete;
    BenchPostgres &operator=(const BenchPostgres &) = delete;
    ~BenchPostgres() { detiene(); }

    // Empty when the cluster runs, else why it does not.
    QString arranca()
    {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/cardo-bench-pg-XXXXXX"));
        if (!m_dir->isValid()) {
            return QStringLiteral("no temporary folder for the cluster");
        }
        return m_cluster.arranca(m_dir->path(), qEnvironmentVariable("CARDO_BENCH_PG_OPCIONES"));
    }

    // The URL of a system database of that name on the cluster (the server makes it).
    QString url(const QString &database) const
    {
        return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_cluster.port()).arg(database);
    }

    void detiene()
    {
        if (m_cluster.corriendo()) {
            m_cluster.detiene();
            const QString log = qEnvironmentVariable("CARDO_BENCH_PG_LOG");
            if (!log.isEmpty()) {
                QFile::remove(log);
                QFile::copy(m_cluster.log(), log);
            }
        }
    }

private:
    // The folder first: members go in reverse order, so the cluster stops before its folder goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    PostgresCluster m_cluster;
};

} // namespace cardo
