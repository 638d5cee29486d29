/*
 * Begins the transaction in the constructor and ends it in commit() or, if that was not reached or
 * threw, in the destructor.
 */
#include "appserver/sql_transaction.h"

#include "appserver/sql_exec.h"
#include "appserver/storage_error.h"

#include <QSqlDriver>
#include <QSqlError>

namespace cardo {

SqlTransaction::SqlTransaction(QSqlDatabase db)
    : m_db(std::move(db))
    , m_sqlite(m_db.driverName() == QLatin1String("QSQLITE"))
{
    if (m_sqlite) {
        sqlExec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!m_db.transaction()) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(m_db.lastError().text()));
    }
    // Set only once the begin has succeeded: a constructor that throws runs no destructor, so
    // nothing is rolled back.
    m_open = true;
}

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
    // Cleared last, so that a failed commit still leaves the rollback to the destructor.
    m_open = false;
}

} // namespace cardo
