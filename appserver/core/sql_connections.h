#pragma once

#include "appserver/core/postgres_target.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <mutex>

namespace cardo {

// The databases of the server by key, and one open connection per database and thread: a Qt
// Sql connection may only be used on the thread that opened it, so every thread that asks for
// a database gets its own, opened on first use and removed when that thread ends or when this
// object goes. Destroy this object only after the threads that use it have stopped using it.
//
// SQLite connections are opened with foreign keys on, write-ahead logging and a busy timeout
// (a read-only one leaves the journal mode as the writers set it). PostgreSQL connections need
// none of that (foreign keys are always enforced, and concurrency is the server's); a read-only
// one makes every transaction read-only by default.
class SqlConnections final
{
public:
    explicit SqlConnections(int busyTimeoutMs = 10000);
    ~SqlConnections();
    SqlConnections(const SqlConnections &) = delete;
    SqlConnections &operator=(const SqlConnections &) = delete;

    // Makes the SQLite file known under the key (the file is created on first open). A
    // read-only key opens the file with SQLite's read-only flag and "query_only" on: nothing
    // done on such a connection can change the file, and a missing file is not created.
    void addSqliteDatabase(const QString &key, const QString &filePath, bool readOnly = false);
    // Makes the PostgreSQL database of the target known under the key. The database must exist.
    void addPostgresDatabase(const QString &key, const PostgresTarget &target, bool readOnly = false);
    bool hasDatabase(const QString &key) const;

    // The calling thread's open connection to the database of that key.
    QSqlDatabase connection(const QString &key);

    // Called from the end of a thread: the connection is no longer in use by anyone.
    void forgetConnection(const QString &connectionName);

private:
    QSqlDatabase openConnection(const QString &key, const QString &connectionName);

    const quint64 m_id;
    const int m_busyTimeoutMs;
    mutable std::mutex m_mutex;
    struct SqlcFile
    {
        QString path; // SQLite's file; empty for PostgreSQL
        PostgresTarget postgres;
        bool readOnly = false;
    };
    QHash<QString, SqlcFile> m_files;
    QStringList m_connectionNames;
    quint64 m_nextConnection = 1;
};

} // namespace cardo
