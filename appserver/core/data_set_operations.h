#pragma once

#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace cardo {

// What a read selects besides the table: conditions that the server sets (the company's or
// the session's values, bound) and a filter that the request carries (client text, parsed by
// SqlFilter). Both are joined with AND.
struct TableRead
{
    std::vector<std::pair<QString, QVariant>> equals; // column = value
    QString filter;
    QString operationName; // for the messages of a refused filter
};

struct DeltaOptions
{
    // The database name that messages give (the company's code).
    QString database;
    // An insert whose key already exists updates that row instead of being refused: for
    // tables that the client always sends whole as new rows.
    bool insertReplaces = false;
    // The caller holds a transaction on the connection, in which the delta is applied and which
    // the caller commits: for saves that write several tables together.
    bool inTransaction = false;
};

struct DeltaResult
{
    int errorCount = 0;
    QByteArray reconcile; // the reconcile packet of the refused rows, always a packet
    // The delta of the values that the server set in the rows it took (stamps, keys, defaults),
    // against the delta as the client sent it; empty when none. The answer carries it in its
    // reconcile packet (DataPacket::withServerValues).
    QByteArray serverValues = {};
};

// The generic operations to which most module operations reduce: a table (or a join) read into
// a data packet, and a client's delta applied to a table.
//
// A delta is applied in one transaction, each row inside a savepoint of its own: a row that
// fails is rolled back alone and reported, the other rows are kept and committed. That is what
// the client's reconcile expects: it merges every change that the reconcile packet does not
// list, and keeps the listed ones pending with the server's message. The messages of refused
// rows use the words of a SQL Server, which the client's error classification looks for:
//   Violation of PRIMARY KEY constraint 'PK_T'. Cannot insert duplicate key in object 'dbo.T'. ...
//   The INSERT statement conflicted with the FOREIGN KEY constraint "FK". ...
//   The DELETE statement conflicted with the REFERENCE constraint "FK". ...
// The checks run before each statement from what the catalog declares; a constraint that the
// database itself reports is worded the same way. A modified or deleted row is found by its
// original key and must still hold the original values that the delta carries (blobs aside):
// otherwise it is reported as changed by another user. A delta that names a column the table
// does not have, lacks a key column, or is not a delta, is refused whole with an Error, and so
// is any failure of the database that is not a row's constraint: nothing is then written.
class DataSetOperations final
{
public:
    static QByteArray readTable(const QSqlDatabase &db, const TableDef &table, const TableRead &read = {});

    // The delta of a request, checked to be one.
    static PacketContent decodeDelta(const QByteArray &bytes);
    // The rights bits (add, delete, modify) that applying the delta needs.
    static int bitsNeeded(const PacketContent &delta);

    static DeltaResult applyDelta(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
                                  const PacketContent &delta, const DeltaOptions &options = {});

    // The message of a row changed or deleted by someone else since the client read it.
    static QString mensajeRegistroCambiado();
};

} // namespace cardo
