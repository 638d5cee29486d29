#pragma once

#include <QSqlDatabase>

namespace cardo {

// One database transaction on one connection, rolled back unless committed. On SQLite it
// starts with BEGIN IMMEDIATE: the write lock is taken at once, so concurrent writers wait on
// the busy timeout instead of failing when a read lock would have to be upgraded.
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
};

} // namespace cardo
