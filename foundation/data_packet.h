#pragma once

#include "foundation/column_store.h"
#include "foundation/field_def.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>

#include <vector>

namespace cardo {

// Data packets: the bytes in which a data set's rows travel to and from the server, sit in the
// local cache files and carry a change log's delta. One format, CBOR (RFC 8949), always with
// definite lengths:
//
//   packet  = array(7) [ signature, version, kind, rowCount, fields, key, rows ]
//   signature = text "CardoDP"          version = unsigned 1
//   kind    = unsigned: 0 data packet, 1 delta, 2 reconcile, 3 data with its change log
//   rowCount = unsigned: the number of entries in rows
//   fields  = array of field, at least one, each
//             array(6) [ name: text, type: unsigned (FieldType code), size: unsigned,
//                        flags: unsigned (1 required, 2 read-only),
//                        valueCount: unsigned (non-null values in the column),
//                        byteCount: unsigned (UTF-8 or blob bytes of the column's values) ]
//             a DataSet field (type 29) has a seventh element, the fields of its nested rows
//             (the same grammar, at most 16 levels deep)
//   key     = array of unsigned: positions (0-based) of the fields of the unique key, or empty
//   rows    = array(rowCount) of row
//   row     = data packet: array(fieldCount) [ value... ]
//             delta and data with change log:
//                          array(fieldCount + 2) [ status: unsigned, recordId: unsigned, value... ]
//             reconcile:   array(4) [ status: unsigned, recordId: unsigned, message: text, context: text ]
//                          or array(6) [ ..., field: unsigned, nested: byte string ]: the refusal of
//                          nested rows only, field the position of a DataSet field and nested a
//                          reconcile packet of its nested rows (their record ids are those of the
//                          nested delta); the master row's own values were taken
//   value   = null, or by the field's storage:
//             SmallInt, Integer, Word, AutoInc, LargeInt: integer within the type's range
//             Currency, BCD: integer, the amount in ten-thousandths
//             Float, FMTBcd: finite float
//             Date, Time, DateTime, TimeStamp: finite float, days since 30 December 1899
//             Boolean: true / false
//             texts and memos: text string (UTF-8)      blobs: byte string
//             DataSet: byte string holding a whole packet of the nested rows, with the
//                      field's nested fields: a data packet in a data packet and in the
//                      original (1) and deleted (4) rows of a delta; a delta of the nested
//                      rows in the modified (2) and inserted (3) rows of a delta; either a data
//                      packet or a data packet with change log in a data packet with change log
//
// The counts in the header let a reader size every column once. Delta statuses: 1 the original
// values of a modified row, always followed by 2 its new values, in which `undefined` marks a
// value that did not change; 3 an inserted row; 4 the original values of a deleted row. The
// record id names the row in the data set that made the delta (a modified row's two entries
// carry the same id). A reconcile packet is a server's answer to a delta: the changes it
// refused, each by its status (2 modified, 3 inserted, 4 deleted) and record id, with the
// error's message and context; its fields are the delta's, with counts of 0.
//
// A reconcile packet may have an eighth element, after its rows: a byte string holding a delta
// (kind 1) of inserted rows (status 3) only, the values that the server itself stored in rows it
// took (stamped dates and users, generated keys, defaults), each row by the record id of the row
// taken, with the fields that the server set. The client writes them into its rows once it has
// merged them, so that its next delta starts from what was stored. A server writes it only when it
// set some value; without it the packet is as it always was.
//
// A data packet with its change log (kind 3) is how a data set keeps the nested rows of a master
// row while they have pending changes: its rows are those of a delta plus status 0 for a row
// without changes, and carry whole values (no `undefined`). It never travels to a server: the
// data packet and the delta of the master are made from it.
//
// Reading is defensive: anything that breaks this grammar or the header's counts (a truncated
// packet, a wrong type, an absurd length, nesting where a value belongs, bad UTF-8, trailing
// bytes) raises a DataSetError naming what was wrong, and no partial result is ever returned.
enum class PacketKind : std::uint8_t { Data = 0, Delta = 1, Reconcile = 2, Logged = 3 };

enum class DeltaStatus : std::uint8_t {
    Unchanged = 0,
    Original = 1,
    Modified = 2,
    Inserted = 3,
    Deleted = 4
};

// A decoded packet: its fields, its rows (one slot each, in packet order) and, for a delta, the
// status of every row and which values of the modified rows were set.
struct PacketContent final
{
    PacketKind kind = PacketKind::Data;
    std::vector<FieldDef> fields;
    std::vector<int> keyFields;
    ColumnStore rows;
    // Deltas and reconcile packets: per row.
    std::vector<DeltaStatus> status;
    std::vector<quint64> recordIds;
    // Reconcile packets: per row.
    std::vector<QString> messages;
    std::vector<QString> contexts;
    // Reconcile packets: per row, the DataSet field whose nested rows were refused (-1: the row
    // itself) and the reconcile packet of those rows.
    std::vector<int> nestedFields;
    std::vector<QByteArray> nestedAnswers;
    // For a Modified row: one flag per field, true when the value did not change.
    std::vector<bool> unchanged;
    // Reconcile packets: the delta of the values that the server set in the rows it took (the
    // eighth element), empty when none.
    QByteArray serverValues;
    // A delta that a server decoded: the delta as it came, before the server set values of its own
    // in it; null otherwise. Copies and parts of the delta share it.
    std::shared_ptr<const PacketContent> received;

    bool isUnchanged(ColumnStore::Slot row, int field) const
    {
        return !unchanged.empty() && unchanged[std::size_t(row) * fields.size() + std::size_t(field)];
    }
};

// One change that a server refused, for a reconcile packet.
struct ReconcileEntry final
{
    DeltaStatus status = DeltaStatus::Modified;
    quint64 recordId = 0;
    QString message;
    QString context;
    // For a refusal of nested rows only: the position of the DataSet field and the reconcile
    // packet of its nested rows.
    int nestedField = -1;
    QByteArray nested = {};
};

// A data packet (kind Data) written value by value, for a writer that holds or reads its rows in
// a form of its own: no column store between the rows and the bytes, which are those that
// DataPacket::encode writes for the same fields and values. The rows come first, and the fields
// only at the end, so that a writer may learn them from the rows. Each row is beginRow() and then
// one value per field, in order, of the field's storage (integer for the integer types, real for
// Float and the dates, boolean, text as UTF-8 for the texts, bytes for the blobs); the caller
// checks the values as a column store's writer would. Fields of type DataSet are not taken.
//
// A value written in another storage than its field's is converted when the packet is finished:
// an integer in a Float field becomes that number; an integer or a number in a text or blob field
// its text (a number's shortest); a text in a blob field its bytes. Any other mismatch is a logic
// error.
class DataPacketStream final
{
public:
    // estimate: the bytes the rows are expected to take, a start that grows as needed.
    DataPacketStream(std::size_t fieldCount, std::size_t estimate);
    ~DataPacketStream();
    DataPacketStream(const DataPacketStream &) = delete;
    DataPacketStream &operator=(const DataPacketStream &) = delete;

    void beginRow();
    void null();
    void integer(int field, qint64 value);
    void real(int field, double value);
    void boolean(int field, bool value);
    void text(int field, std::string_view utf8);
    void bytes(int field, std::string_view raw);
    std::size_t rowCount() const;
    // The packet of the rows written with these fields (as many as values in a row).
    QByteArray finish(const std::vector<FieldDef> &fields, const std::vector<int> &keyFields = {});

    // A stream whose fields are known before its rows: the header goes first and each row straight
    // after it into the packet's one buffer, which finish() gives without copying the rows again.
    // Its values must come in their fields' storage (nothing is converted). An estimate that holds
    // the whole packet spares it growing.
    DataPacketStream(const std::vector<FieldDef> &fields, const std::vector<int> &keyFields,
                     std::size_t estimate);
    // Room for size bytes of a blob field's value, in place: the caller writes them there before
    // it writes anything else. Only in a stream whose fields came first.
    char *bytesRoom(int field, std::size_t size);
    // Takes back the row begun last, with its values. Only in a stream whose fields came first.
    void dropRow();
    // The packet of a stream whose fields came first; finish(fields, keyFields) gives the same.
    QByteArray finish();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

class DataPacket final
{
public:
    // The packet of the given slots of a store whose columns follow the fields. For a delta,
    // status gives each slot's status; a Modified slot follows its Original slot, and values
    // equal to the original are written as undefined; recordIds gives each slot's record id.
    // compareColumns, when given, has one mask per slot: for a Modified slot, a clear bit c (of
    // the first 64 columns) says that column c is known to equal the original, which then is not
    // compared.
    static QByteArray encode(PacketKind kind, const std::vector<FieldDef> &fields,
                             const std::vector<int> &keyFields, const ColumnStore &store,
                             const std::vector<ColumnStore::Slot> &slotList,
                             const std::vector<DeltaStatus> &status = {},
                             const std::vector<quint64> &recordIds = {},
                             const std::vector<std::uint64_t> &compareColumns = {});
    // The reconcile packet of the refused changes of a delta with these fields.
    static QByteArray encodeReconcile(const std::vector<FieldDef> &fields,
                                      const std::vector<ReconcileEntry> &entries);
    // The reconcile packet with the delta of the values the server set as its eighth element;
    // the packet itself when values is empty.
    static QByteArray withServerValues(const QByteArray &reconcile, const QByteArray &values);
    // Reads a whole packet; raises a DataSetError when the bytes are not one.
    static PacketContent decode(const QByteArray &bytes);
    // The same, a data packet of one row at most whose columns are those of spare, a store the
    // caller no longer needs, read into that store: its buffers are kept instead of made anew. The
    // spare is left empty when taken, and may be taken by a packet that then proves bad.
    static PacketContent decode(const QByteArray &bytes, ColumnStore &spare);

    // The forms of the nested rows that a master's packets carry, made from the cells that a data
    // set keeps for them (a data packet, or one with its change log).
    // The current rows, as a data packet.
    static QByteArray nestedCurrent(std::string_view cell);
    // The original rows, as a data packet.
    static QByteArray nestedOriginal(std::string_view cell);
    // The changes from original to current as a delta: the change log's own when current has one,
    // else every original row deleted and every current one inserted (an empty originalCell: all
    // inserted).
    static QByteArray nestedDelta(std::string_view originalCell, std::string_view currentCell);
};

} // namespace cardo
