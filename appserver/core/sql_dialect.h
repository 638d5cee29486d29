#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace cardo {

// What differs between the two backends of the server, SQLite and PostgreSQL, kept in one
// place. The schema scripts and the statements of the server are written once, in the SQL
// that both accept (ON CONFLICT upserts, DOUBLE PRECISION, 'S'/'N' flags in CHAR(1), times as
// BIGINT); what one of them spells otherwise is translated here.
class SqlDialect final
{
public:
    static bool isPostgres(const QSqlDatabase &db);
    static bool isSqlite(const QSqlDatabase &db);

    // One statement of a schema script as the connection's backend takes it. On PostgreSQL,
    // outside quotes: BLOB becomes BYTEA, DATETIME becomes TIMESTAMP, "INTEGER PRIMARY KEY
    // AUTOINCREMENT" becomes an identity column and "INSERT OR IGNORE INTO" an insert with
    // "ON CONFLICT DO NOTHING"; PRAGMA statements are left out (the answer is empty). SQLite
    // gets the text as written. An explicit value in an identity column does not move
    // PostgreSQL's numbering: scripts let such a column number the rows they insert.
    // "ALTER TABLE t ALTER COLUMN c TYPE VARCHAR(n)" (a wider text column) is left out on SQLite,
    // whose text columns take any length.
    static QString schemaStatement(const QSqlDatabase &db, const QString &statement);

    // The columns of a table or view, in order, with their types: QSqlDatabase::record on SQLite.
    // Qt's PostgreSQL driver answers an empty record for every table there, so on PostgreSQL the
    // columns come from an empty run of the table, their names in capitals as the schema writes
    // them. A name that is not a plain identifier, or of no table, gives an empty record.
    static QSqlRecord record(const QSqlDatabase &db, const QString &table);

    // The columns of several tables or views, as record() gives each, in the order of the names,
    // and on PostgreSQL their primary keys as primaryKey() gives them: one read of the catalogue
    // answers them all there. On SQLite the key is not read (primaryKey() reads it).
    struct TableDescription
    {
        QSqlRecord record;
        std::optional<QStringList> primaryKey;
    };
    static std::vector<TableDescription> describe(const QSqlDatabase &db, const QStringList &tables);

    // The tables and views of the database, by name in order; on PostgreSQL those of the schema
    // "public", their names in capitals as the schema writes them.
    static QStringList tables(const QSqlDatabase &db);
    // One column of a table as SQLite's table_info gives it: the declared type in SQLite's
    // spelling (PostgreSQL's "character varying(30)" is "VARCHAR(30)", "bytea" is "BLOB",
    // "timestamp" is "DATETIME"), the default's literal (a quoted text keeps its quotes), and the
    // column's place in the primary key (1 for the first, 0 outside it).
    struct ColumnInfo
    {
        QString name;
        QString declaredType;
        bool notNull = false;
        QVariant defaultValue;
        int keyPosition = 0;
    };
    // The columns of a table or view in order; empty for a name of none.
    static std::vector<ColumnInfo> columns(const QSqlDatabase &db, const QString &table);
    // The columns of the table's primary key in the key's order (QSqlDatabase::primaryIndex
    // answers none on PostgreSQL); empty without one.
    static QStringList primaryKey(const QSqlDatabase &db, const QString &table);
    // A table or column name quoted for a statement: as it is on SQLite; on PostgreSQL in lower
    // case, as the unquoted names of the schema are kept there.
    static QString quoteName(const QSqlDatabase &db, const QString &name);

    // Run first inside a migration's transaction: keeps two processes from migrating one
    // database at once (SQLite's BEGIN IMMEDIATE already does).
    static void lockForMigration(const QSqlDatabase &db);

    // The kind of constraint that a failed statement broke, from SQLite's message or from
    // PostgreSQL's SQLSTATE.
    enum class Constraint {
        None,
        Duplicate,     // a primary key or unique index
        ForeignKey,    // the row points to a parent that does not exist
        ReferencedRow, // the row is still pointed to by a child (PostgreSQL only says so)
        NotNull,
        Check,
    };
    static Constraint constraintOf(const QSqlError &error);

    // PostgreSQL's SQLSTATE for a statement cancelled by its time limit, and for a write tried
    // in a read-only transaction.
    static bool isTimeout(const QSqlError &error);
    static bool isReadOnlyViolation(const QSqlError &error);
};

} // namespace cardo
