#pragma once

#include <QSqlDatabase>

#include <memory>
#include <mutex>

namespace cardo {

// One database transaction on one connection, rolled back unless committed. On SQLite it
// starts with BEGIN IMMEDIATE: the write lock is taken at once, so concurrent writers never fail
// when a read lock would have to be upgraded. Writers of one database inside this process
// also queue on a lock of their own first, with a bounded wait: SQLite's busy handler would make
// them sleep in growing steps, which under load costs far more than the writes themselves. The
// queue holds on PostgreSQL too, so that the checks that a write makes before its statements
// (a key that exists, a parent that is missing) see what no other writer of this process is
// changing at the same time.
class SqlTransaction final
{
public:
    explicit SqlTransaction(QSqlDatabase db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_sqlite = false;
    bool m_open = false;
    std::unique_lock<std::timed_mutex> m_writerTurn;
};

} // namespace cardo
