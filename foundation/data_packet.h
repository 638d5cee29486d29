#pragma once

#include "foundation/column_store.h"
#include "foundation/field_def.h"

#include <QByteArray>

#include <vector>

namespace cardo {

// Data packets: the bytes in which a data set's rows travel to and from the server, sit in the
// local cache files and carry a change log's delta. One format, CBOR (RFC 8949), always with
// definite lengths:
//
//   packet  = array(7) [ signature, version, kind, rowCount, fields, key, rows ]
//   signature = text "CardoDP"          version = unsigned 1
//   kind    = unsigned: 0 data packet, 1 delta
//   rowCount = unsigned: the number of entries in rows
//   fields  = array of field, at least one, each
//             array(6) [ name: text, type: unsigned (FieldType code), size: unsigned,
//                        flags: unsigned (1 required, 2 read-only),
//                        valueCount: unsigned (non-null values in the column),
//                        byteCount: unsigned (UTF-8 or blob bytes of the column's values) ]
//   key     = array of unsigned: positions (0-based) of the fields of the unique key, or empty
//   rows    = array(rowCount) of row
//   row     = data packet: array(fieldCount) [ value... ]
//             delta:       array(fieldCount + 1) [ status: unsigned, value... ]
//   value   = null, or by the field's storage:
//             SmallInt, Integer, Word, AutoInc, LargeInt: integer within the type's range
//             Currency, BCD: integer, the amount in ten-thousandths
//             Float, FMTBcd: finite float
//             Date, Time, DateTime, TimeStamp: finite float, days since 30 December 1899
//             Boolean: true / false
//             texts and memos: text string (UTF-8)      blobs: byte string
//
// The counts in the header let a reader size every column once. Delta statuses: 1 the original
// values of a modified row, always followed by 2 its new values, in which `undefined` marks a
// value that did not change; 3 an inserted row; 4 the original values of a deleted row.
//
// Reading is defensive: anything that breaks this grammar or the header's counts (a truncated
// packet, a wrong type, an absurd length, nesting where a value belongs, bad UTF-8, trailing
// bytes) raises a DataSetError naming what was wrong, and no partial result is ever returned.
enum class PacketKind : std::uint8_t { Data = 0, Delta = 1 };

enum class DeltaStatus : std::uint8_t { Original = 1, Modified = 2, Inserted = 3, Deleted = 4 };

// A decoded packet: its fields, its rows (one slot each, in packet order) and, for a delta, the
// status of every row and which values of the modified rows were set.
struct PacketContent final
{
    PacketKind kind = PacketKind::Data;
    std::vector<FieldDef> fields;
    std::vector<int> keyFields;
    ColumnStore rows;
    std::vector<DeltaStatus> status;
    // For a Modified row: one flag per field, true when the value did not change.
    std::vector<bool> unchanged;

    bool isUnchanged(ColumnStore::Slot row, int field) const
    {
        return !unchanged.empty() && unchanged[std::size_t(row) * fields.size() + std::size_t(field)];
    }
};

class DataPacket final
{
public:
    // The packet of the given slots of a store whose columns follow the fields. For a delta,
    // status gives each slot's status; a Modified slot follows its Original slot, and values
    // equal to the original are written as undefined.
    static QByteArray encode(PacketKind kind, const std::vector<FieldDef> &fields, const std::vector<int> &keyFields,
                             const ColumnStore &store, const std::vector<ColumnStore::Slot> &slotList,
                             const std::vector<DeltaStatus> &status = {});
    // Reads a whole packet; raises a DataSetError when the bytes are not one.
    static PacketContent decode(const QByteArray &bytes);
};

} // namespace cardo
