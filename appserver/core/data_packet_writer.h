#pragma once

#include "foundation/currency.h"
#include "foundation/data_packet.h"
#include "foundation/field_def.h"

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <string_view>
#include <vector>

namespace cardo {

// One value of a row as a backend reads it, without a QVariant: an integer (a Boolean is 0 or 1),
// a number (dates and times in days), an amount (Currency, its ten-thousandths in integer), or
// bytes (texts in UTF-8, blobs, nested packets) that the caller keeps alive until the row is
// added. Refused is a value that could not be converted to its field; the row that holds it is
// refused as a value that does not fit.
struct PacketCell
{
    enum class Kind : quint8 { Null, Integer, Number, Bytes, Refused, Currency };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double number = 0;
    std::string_view bytes;

    static PacketCell ofInteger(qint64 value) { return {Kind::Integer, value, 0, {}}; }
    static PacketCell ofNumber(double value) { return {Kind::Number, 0, value, {}}; }
    static PacketCell ofBytes(std::string_view value) { return {Kind::Bytes, 0, 0, value}; }
    static PacketCell ofCurrency(Currency value) { return {Kind::Currency, value.raw(), 0, {}}; }
};

// Builds the data packets in which the server's rows travel (the byte-array values of the
// replies), in the foundation codec's bytes, so that the client's data sets read exactly what the
// server wrote. Without nested fields each row goes straight into the packet as it is added; with
// them the rows go into a packet's column store that the codec writes at the end.
//
// The server writes rows only (never deltas). Field names must be unique regardless of case and
// not empty; the types written are the integer types (but AutoInc), Float, Currency, the dates
// and times, Boolean, the texts and memos, the blobs and nested rows (a DataSet value is the data
// packet of the field's nested fields). A Currency field takes an amount as it is, a number as a
// money column's value (monedaDeColumna) and an integer as whole units. A value that does not fit
// its field (an integer out of range, a number that is not finite, a date outside the calendar,
// an amount beyond Currency or beyond what a money column keeps) is an Error. The fields that the
// call under way withholds as confidential (CamposConfidenciales) are written null.
class DataPacketWriter final
{
public:
    explicit DataPacketWriter(std::vector<FieldDef> fields, std::vector<int> keyFields = {});

    DataPacketWriter(DataPacketWriter &&) noexcept;
    DataPacketWriter &operator=(DataPacketWriter &&) noexcept;
    ~DataPacketWriter();

    const std::vector<FieldDef> &fields() const { return m_content.fields; }
    int rowCount() const;

    // One value per field; a null QVariant is a null value. Integers are taken from any
    // integral QVariant, numbers and dates (days) from a double, texts from a QString and
    // blobs from a QByteArray. A refused row leaves the rows added before it as they were.
    void addRow(const std::vector<QVariant> &values);
    // The same row as cells, one per field, with the same checks: integers for the integer fields
    // and Booleans, numbers for Float and the dates, amounts, numbers or integers for Currency,
    // bytes for texts (valid UTF-8) and blobs.
    void addRow(const PacketCell *cells, std::size_t count);

    // The cell of a QVariant for the field, with addRow's conversions; bytes holds what the cell
    // points to.
    static PacketCell cellOf(const FieldDef &field, const QVariant &value, QByteArray &bytes);

    // The packet of the rows added. Once it has been asked for, no more rows may be added.
    QByteArray packet() const;

private:
    // What a field's values are checked against, worked out once for all its rows.
    struct FieldCheck
    {
        quint8 kind = 0;
        StorageKind storage = StorageKind::Int32;
        bool dateTime = false;
        bool nested = false;
        qint64 low = 0;
        qint64 high = 0;
    };

    std::size_t columnBytes(std::size_t column) const;
    void checkCell(std::size_t column, const PacketCell &cell) const;
    void streamRow(const PacketCell *cells, std::size_t count);
    void streamCell(DataPacketStream &stream, std::size_t column, const PacketCell &cell);

    PacketContent m_content;
    std::vector<FieldCheck> m_checks;
    // The fields whose values the call under way withholds (CamposConfidenciales): written null.
    std::vector<int> m_retenidos;
    // Without nested fields: the packet the rows are written into, what each text or blob column
    // holds, and the packet once written (a stream gives its packet once).
    mutable std::unique_ptr<DataPacketStream> m_stream;
    std::vector<std::size_t> m_streamBytes;
    mutable QByteArray m_written;
    mutable bool m_done = false;
    // Rows that the store has room for: it grows by doubling here (its own growth is by a
    // sixteenth, for the data sets that are edited after they load).
    std::size_t m_roomRows = 0;
};

} // namespace cardo
