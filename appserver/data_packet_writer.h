#pragma once

#include "foundation/field_type.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace cardo {

// One column of a data packet that the server writes.
struct PacketField
{
    QString name;
    FieldType type = FieldType::WideString;
    int size = 0; // characters for texts; 0 where the type takes no size
    bool required = false;
    bool readOnly = false;
};

// Writes the data packets in which the server's rows travel (the byte-array values of the
// replies): the CBOR form that the client's data sets read, always with definite lengths:
//
//   packet  = array(7) [ "CardoDP", 1, 0 (data packet), rowCount, fields, key, rows ]
//   field   = array(6) [ name, FieldType code, size, flags (1 required, 2 read-only),
//                        non-null values in the column, UTF-8 or blob bytes of the column ]
//   key     = array of the positions of the key fields
//   row     = array(fieldCount) of values: null; an integer for the integer types; a float for
//             Float and for dates and times (days since 30 December 1899); a Boolean; a text
//             string (UTF-8) for the texts and memos; a byte string for the blobs.
//
// The server writes rows only (never deltas). Field names must be unique regardless of case and
// not empty; the types written are the integer types (but AutoInc), Float, the dates and
// times, Boolean, the texts and memos and the blobs. A value that does not fit its field (an
// integer out of range, a number that is not finite, a date outside the calendar) is an Error.
class DataPacketWriter final
{
public:
    explicit DataPacketWriter(std::vector<PacketField> fields, std::vector<int> keyFields = {});

    const std::vector<PacketField> &fields() const { return m_fields; }
    int rowCount() const { return int(m_rows.size()); }
    // The bytes of the values added so far (texts as UTF-8).
    qsizetype valueBytes() const { return m_valueBytes; }

    // One value per field; a null QVariant is a null value. Integers are taken from any
    // integral QVariant, numbers and dates (days) from a double, texts from a QString and
    // blobs from a QByteArray.
    void addRow(const std::vector<QVariant> &values);

    QByteArray packet() const;

private:
    std::vector<PacketField> m_fields;
    std::vector<int> m_keyFields;
    std::vector<std::vector<QVariant>> m_rows; // values as written: qint64, double, bool, QByteArray
    std::vector<quint64> m_valueCounts;
    std::vector<quint64> m_byteCounts;
    qsizetype m_valueBytes = 0;
};

} // namespace cardo
