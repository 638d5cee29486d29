/*
 * Pairs a transaction's begin, commit and rollback with a process-wide turn for its database. The
 * constructor takes the turn and then begins; commit() ends the transaction and gives the turn
 * back, and the destructor rolls back whatever is still open. A thread must not open a second one
 * on the same database while it holds the first, since the turn is not recursive.
 */
#include "appserver/core/sql_transaction.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"

#include <QSqlDriver>
#include <QSqlError>

#include <chrono>
#include <map>

namespace cardo {

namespace {

// Process-wide write turns, one per database; entries live as long as the process.
std::timed_mutex &sqlTransactionWriterTurn(const QSqlDatabase &db)
{
    const QString databaseName = db.driverName() == QLatin1String("QSQLITE")
                                     ? db.databaseName()
                                     : QStringLiteral("%1 %2:%3/%4")
                                           .arg(db.driverName(), db.hostName())
                                           .arg(db.port())
                                           .arg(db.databaseName());
    static std::mutex guard;
    static std::map<QString, std::unique_ptr<std::timed_mutex>> turns;
    const std::lock_guard lock(guard);
    auto &turn = turns[databaseName];
    if (!turn) {
        turn = std::make_unique<std::timed_mutex>();
    }
    return *turn;
}

constexpr std::chrono::seconds kSqlTransactionWriterWait{30};

} // namespace

// When the begin fails the destructor does not run, but m_writerTurn is already a complete member,
// so its own destructor gives the turn back.
SqlTransaction::SqlTransaction(QSqlDatabase db)
    : m_db(std::move(db))
    , m_sqlite(m_db.driverName() == QLatin1String("QSQLITE"))
{
    m_writerTurn = std::unique_lock(sqlTransactionWriterTurn(m_db), std::defer_lock);
    if (!m_writerTurn.try_lock_for(kSqlTransactionWriterWait)) {
        throw StorageError(QStringLiteral("Error en la base de datos: la base de datos está ocupada"));
    }
    if (m_sqlite) {
        sqlExec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!m_db.transaction()) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(m_db.lastError().text()));
    }
    m_open = true;
}

// m_writerTurn is released after this body has run, so the next writer starts only once the
// rollback has been tried.
SqlTransaction::~SqlTransaction()
{
    if (!m_open) {
        return;
    }
    if (m_sqlite) {
        QSqlQuery rollback(m_db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.rollback();
    }
}

void SqlTransaction::commit()
{
    if (!m_open) {
        return;
    }
    if (m_sqlite) {
        sqlExec(m_db, QStringLiteral("COMMIT"));
    } else if (!m_db.commit()) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(m_db.lastError().text()));
    }
    // A commit that throws does not get here: m_open stays true and the destructor rolls back.
    m_open = false;
    if (m_writerTurn.owns_lock()) {
        m_writerTurn.unlock();
    }
}

} // namespace cardo
