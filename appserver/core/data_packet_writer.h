#pragma once

#include "foundation/data_packet.h"
#include "foundation/field_def.h"

#include <QByteArray>
#include <QVariant>

#include <vector>

namespace cardo {

// Builds the data packets in which the server's rows travel (the byte-array values of the
// replies): the rows go into a packet's column store and the foundation codec writes them, so
// that the client's data sets read exactly what the server wrote.
//
// The server writes rows only (never deltas). Field names must be unique regardless of case and
// not empty; the types written are the integer types (but AutoInc), Float, the dates and times,
// Boolean, the texts and memos, the blobs and nested rows (a DataSet value is the data packet
// of the field's nested fields). A value that does not fit its field (an integer
// out of range, a number that is not finite, a date outside the calendar) is an Error.
class DataPacketWriter final
{
public:
    explicit DataPacketWriter(std::vector<FieldDef> fields, std::vector<int> keyFields = {});

    const std::vector<FieldDef> &fields() const { return m_content.fields; }
    int rowCount() const { return int(m_content.rows.slotCount()); }

    // One value per field; a null QVariant is a null value. Integers are taken from any
    // integral QVariant, numbers and dates (days) from a double, texts from a QString and
    // blobs from a QByteArray. A refused row leaves the rows added before it as they were.
    void addRow(const std::vector<QVariant> &values);

    QByteArray packet() const;

private:
    PacketContent m_content;
};

} // namespace cardo
