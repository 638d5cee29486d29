#pragma once

#include "appserver/core/postgres_target.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

struct sqlite3_stmt;

namespace cardo {

// A statement that SqlConnections keeps prepared on a connection, lent for one use: bind its
// values, run it and read it. It is finished when this goes, so that it never holds a read of
// the database open, and it is free again for the next use on the thread.
class SqlRetenida final
{
public:
    struct Guardada
    {
        QSqlQuery query;
        bool prestada = false;
        quint64 uso = 0; // when it was last lent, to keep the connection's most used ones
    };

    explicit SqlRetenida(Guardada *guardada)
        : m_guardada(guardada)
        , m_query(&guardada->query)
    {
        m_guardada->prestada = true;
    }
    explicit SqlRetenida(QSqlQuery propia)
        : m_propia(std::move(propia))
        , m_query(&m_propia)
    {}
    ~SqlRetenida()
    {
        m_query->finish();
        if (m_guardada) {
            m_guardada->prestada = false;
        }
    }
    SqlRetenida(const SqlRetenida &) = delete;
    SqlRetenida &operator=(const SqlRetenida &) = delete;

    QSqlQuery &query() { return *m_query; }

private:
    Guardada *m_guardada = nullptr;
    QSqlQuery m_propia;
    QSqlQuery *m_query;
};

// A SQLite statement that SqlConnections keeps prepared on a connection, through SQLite's own
// interface, lent for one use; none (a null statement) where the connection keeps none. It is
// reset and its values cleared when this goes, so that it never holds a read of the database
// open, and it is free again for the next use on the thread.
class SqlSentenciaRetenida final
{
public:
    struct Guardada
    {
        sqlite3_stmt *statement = nullptr;
        bool prestada = false;
        quint64 uso = 0; // when it was last lent, in lends of its connection
        ~Guardada();
    };

    SqlSentenciaRetenida() = default;
    explicit SqlSentenciaRetenida(Guardada *guardada);
    ~SqlSentenciaRetenida();
    SqlSentenciaRetenida(SqlSentenciaRetenida &&other) noexcept;
    SqlSentenciaRetenida(const SqlSentenciaRetenida &) = delete;
    SqlSentenciaRetenida &operator=(const SqlSentenciaRetenida &) = delete;
    SqlSentenciaRetenida &operator=(SqlSentenciaRetenida &&) = delete;

    sqlite3_stmt *statement() const { return m_guardada ? m_guardada->statement : nullptr; }

private:
    Guardada *m_guardada = nullptr;
};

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

    // The statement prepared once on the calling thread's connection and kept with it, for the
    // statements that nearly every request runs (the session's lookup), lent for one use (see
    // SqlRetenida). While it is lent, the same statement asked again on the thread gets one of
    // its own. SQLite and PostgreSQL connections keep statements (on PostgreSQL each use is then one
    // round trip, not three); on others every call prepares anew.
    // StorageError when it does not prepare.
    SqlRetenida retenida(const QSqlDatabase &db, const QString &statement);

    // The statement prepared through SQLite's interface on that connection of the calling
    // thread and kept with it, for the reads that requests repeat with other values (a table's
    // read by its key, a derived read by its employee): SQLite parses and plans it once. None when
    // the connection is not one of a SqlConnections on this thread, is not SQLite, does not
    // prepare the statement (the caller's own prepare reports why) or has it lent already. A
    // connection keeps a bounded number, the least recently used going first.
    static SqlSentenciaRetenida sentencia(const QSqlDatabase &db, const QString &statement);

    // retenida() on the owner of that connection of the calling thread, for the reads that
    // requests repeat with other values on PostgreSQL (kept, each run is one round trip, not
    // three); a statement of its own when no SqlConnections of this thread owns the connection.
    // A connection keeps a bounded number, the least recently used going first.
    static SqlRetenida consulta(const QSqlDatabase &db, const QString &statement);

    // Called from the end of a thread: the connection is no longer in use by anyone.
    void forgetConnection(const QString &connectionName);

private:
    QSqlDatabase openConnection(const QString &key, const QString &connectionName);
    SqlSentenciaRetenida sentenciaDe(const QString &connectionName, const QSqlDatabase &db,
                                     const QString &statement);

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
    // The kept statements by connection name, then by text; dropped before the connection goes.
    std::map<QString, std::map<QString, std::unique_ptr<SqlRetenida::Guardada>>> m_retenidas;
    quint64 m_prestamosRetenidas = 0;
    // The SQLite statements kept the same way, and how many times each connection lent one.
    struct SqlcSentencias
    {
        std::map<QString, std::unique_ptr<SqlSentenciaRetenida::Guardada>> porTexto;
        quint64 prestamos = 0;
    };
    std::map<QString, SqlcSentencias> m_sentencias;
};

} // namespace cardo
