#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace cardo {

// Small helpers over Qt Sql that turn every failure into a StorageError. Values are always
// bound, never spliced into the statement text.

// The statement prepared on the connection, with the values bound by position.
QSqlQuery sqlPrepare(const QSqlDatabase &db, const QString &statement,
                     std::initializer_list<QVariant> values = {});
// Runs a prepared statement.
void sqlRun(QSqlQuery &query);
// Prepares, binds and runs a statement; the query is returned positioned before its first row.
// On PostgreSQL a statement without values is run without preparing it.
QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement,
                  std::initializer_list<QVariant> values = {});
// The same with values that were gathered at run time (a statement built of optional clauses).
QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement, const QVariantList &values);
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant sqlScalar(const QSqlDatabase &db, const QString &statement,
                   std::initializer_list<QVariant> values = {});

} // namespace cardo
