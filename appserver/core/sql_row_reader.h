#pragma once

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cardo {

// Sets SQLite up for a server whose requests run on many threads, each with connections of its
// own: no global memory statistics (their mutex is taken on every allocation and serialises
// every reader), the multi-thread mode (a connection is never shared between threads, so it
// needs no mutex of its own) and no shared cache (each connection keeps its own pages, which is
// what lets readers proceed side by side under write-ahead logging). It must run before SQLite
// is first used in the process; it runs once, and later calls do nothing. Answers whether the
// configuration was taken (false when SQLite was already in use).
bool configureSqliteForServer();

// The SQLite connection under a Qt Sql connection; nullptr for any other backend.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

// A value bound to a statement's parameter (from 1) as Qt Sql's SQLite driver binds it, so that a
// statement stepped through SQLite's interface selects the rows Qt Sql would; SQLite's result code.
int bindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value);

// Reads the rows of a SELECT into a data packet writer, one column of the statement per field
// of the writer, each value converted to its field as the table column says (integers, numbers,
// dates as days, Booleans, texts, blobs).
//
// On SQLite the rows are read through SQLite's own interface, straight from the statement into
// the writer with no QVariant per value; on PostgreSQL through libpq's results, from the text
// the server sends (a read with date-time columns or values goes through Qt Sql there); any
// other backend goes through Qt Sql. All give the same packet for the same rows: a value that
// the direct path does not take as it is stored (a text in a number column, a date in another
// shape) is converted as Qt Sql would.
class SqlRowReader final
{
public:
    enum class Path {
        Best,  // SQLite's or libpq's interface where the connection has it
        QtSql, // always Qt Sql (for comparing the two)
    };

    // values are bound to the statement's "?" in order. A statement that the database refuses
    // is a StorageError.
    static void read(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                     const std::vector<TableColumn> &columns, DataPacketWriter &writer,
                     Path path = Path::Best);

    // A value that Qt Sql read, as its column's type takes it (the Qt Sql path, value by value).
    static QVariant columnValue(const TableColumn &column, const QVariant &value);
};

} // namespace cardo
