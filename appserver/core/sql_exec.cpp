/*
 * Runs SQL through Qt Sql and turns a failed prepare or run into a StorageError carrying the
 * driver's message, so callers need no error checks. Values go through sqlPrepare, which binds
 * them, and then sqlRun. Statements without values skip the prepare on PostgreSQL. sqlScalar
 * builds on sqlExec and reads one value.
 */
#include "appserver/core/sql_exec.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/storage_error.h"

#include <QSqlError>

namespace cardo {

namespace {

[[noreturn]] void sqlexecFail(const QSqlQuery &query)
{
    throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(query.lastError().text()));
}

} // namespace

QSqlQuery sqlPrepare(const QSqlDatabase &db, const QString &statement, std::initializer_list<QVariant> values)
{
    QSqlQuery query(db);
    // Set before the statement runs, so the driver need not cache rows already read; callers can
    // then only move forwards with next().
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        sqlexecFail(query);
    }
    int position = 0;
    for (const QVariant &value : values) {
        query.bindValue(position++, value);
    }
    return query;
}

void sqlRun(QSqlQuery &query)
{
    if (!query.exec()) {
        sqlexecFail(query);
    }
}

QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement, std::initializer_list<QVariant> values)
{
    if (values.size() == 0 && SqlDialect::isPostgres(db)) {
        // Qt's PostgreSQL driver prepares through SQL's PREPARE, which takes no DDL or SET:
        // a statement without values runs as it is.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(statement)) {
            sqlexecFail(query);
        }
        return query;
    }
    QSqlQuery query = sqlPrepare(db, statement, values);
    sqlRun(query);
    return query;
}

QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    if (values.isEmpty()) {
        // The empty braces pick the initializer_list overload, not this one, so a list that turned
        // out empty also gets the unprepared run on PostgreSQL.
        return sqlExec(db, statement, {});
    }
    QSqlQuery query = sqlPrepare(db, statement);
    for (const QVariant &v : values) {
        query.addBindValue(v);
    }
    sqlRun(query);
    return query;
}

QVariant sqlScalar(const QSqlDatabase &db, const QString &statement, std::initializer_list<QVariant> values)
{
    QSqlQuery query = sqlExec(db, statement, values);
    if (!query.next()) {
        return {};
    }
    return query.value(0);
}

} // namespace cardo
