#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QSqlDatabase>

namespace cardo {

// The rows of a delta that only adds rows, written into their table through one INSERT prepared
// once. On SQLite the values go from the packet's columns straight to the library, without a
// QVariant or Qt's binding per value; on other databases through one prepared QSqlQuery.
//
// It takes only what the general save would write unchanged: every field a column that the
// client writes, of the column's kind, and no date or time (those the general save converts);
// no reference that the catalog checks by itself, no insert that replaces. Each row's values are
// checked as the general save checks them (a required column or a key without a value, a text
// longer than its column); a row that fails a check, or that the database refuses, raises a
// StorageError without wording it: the caller rolls back and lets the general save word it.
class SqlInsercionLote final
{
public:
    // Whether the delta may be written this way into the table.
    static bool admite(const TableDef &tabla, const PacketContent &renglones, const DeltaOptions &options);

    // Inserts every row of a delta that admite() took, in the packet's order. What was inserted
    // before a failing row stays: the caller's transaction or savepoint decides.
    static void inserta(const QSqlDatabase &db, const TableDef &tabla, const PacketContent &renglones);
};

} // namespace cardo
