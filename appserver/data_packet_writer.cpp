/*
 * Collects table rows, checks them against their field descriptions and encodes them as one CBOR
 * packet. The constructor validates the layout; addRow converts a row to its stored form and adds
 * to per-column tallies, and packet reads both back. The tallies are kept because the field heads,
 * which carry them, are written ahead of the rows. A single mapping from field type to storage
 * kind drives checking, conversion and encoding, so these stay in step. Misuse by the calling code
 * raises std::logic_error, while a value that does not fit raises Error.
 */
#include "appserver/data_packet_writer.h"

#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QCborStreamWriter>
#include <QSet>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace cardo {

namespace {

// How a value is stored and encoded. Text and Bytes both sit in a QByteArray, so it is the kind
// that decides which CBOR string type comes out.
enum class DpwKind { Integer, Double, Boolean, Text, Bytes };

// Throws for a type outside the five kinds, which makes it a validity test too. A new field type
// must be added here before it can be written.
DpwKind dpwKindOf(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
        return DpwKind::Integer;
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return DpwKind::Double;
    case FieldType::Boolean:
        return DpwKind::Boolean;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar:
    case FieldType::Memo:
    case FieldType::FmtMemo:
    case FieldType::WideMemo:
        return DpwKind::Text;
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
        return DpwKind::Bytes;
    default:
        break;
    }
    throw std::logic_error("a field type that the server does not write");
}

// Gives inclusive bounds. LargeInt takes the default, the whole qint64 range, so its check in
// addRow rests on the conversion alone.
void dpwIntegerRange(FieldType type, qint64 &low, qint64 &high)
{
    switch (type) {
    case FieldType::SmallInt:
        low = -32768;
        high = 32767;
        break;
    case FieldType::Word:
        low = 0;
        high = 65535;
        break;
    case FieldType::Integer:
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
        break;
    default:
        low = std::numeric_limits<qint64>::min();
        high = std::numeric_limits<qint64>::max();
        break;
    }
}

[[noreturn]] void dpwBadValue(const PacketField &field)
{
    throw Error(QStringLiteral("El valor no cabe en el campo %1 del paquete de datos").arg(field.name));
}

} // namespace

// The tallies are sized from m_fields, not from the moved parameter, so m_fields must stay
// declared before them in the class.
DataPacketWriter::DataPacketWriter(std::vector<PacketField> fields, std::vector<int> keyFields)
    : m_fields(std::move(fields))
    , m_keyFields(std::move(keyFields))
    , m_valueCounts(m_fields.size(), 0)
    , m_byteCounts(m_fields.size(), 0)
{
    if (m_fields.empty()) {
        throw std::logic_error("a data packet without fields");
    }
    QSet<QString> names;
    for (const PacketField &field : m_fields) {
        // Called for its exception; the kind itself is dropped.
        dpwKindOf(field.type);
        // Case folding makes Code and CODE the same name, so the pair is refused.
        const QString key = field.name.toCaseFolded();
        if (field.name.isEmpty() || names.contains(key) || field.size < 0) {
            throw std::logic_error("a data packet field without a name, repeated, or of a negative size");
        }
        names.insert(key);
    }
    for (const int key : m_keyFields) {
        // Positions count from 0: with three fields, 0 to 2 are accepted and 3 is refused.
        if (key < 0 || key >= int(m_fields.size())) {
            throw std::logic_error("a data packet key outside the fields");
        }
    }
}

void DataPacketWriter::addRow(const std::vector<QVariant> &values)
{
    if (values.size() != m_fields.size()) {
        throw std::logic_error("a data packet row with the wrong number of values");
    }
    // The row is built apart, and the members change after its last value has passed, so a refused
    // value leaves earlier rows and tallies as they were.
    std::vector<QVariant> row;
    row.reserve(values.size());
    std::vector<quint64> bytes(values.size(), 0);
    for (std::size_t c = 0; c < values.size(); ++c) {
        const QVariant &value = values[c];
        const PacketField &field = m_fields[c];
        if (value.isNull()) {
            row.emplace_back();
            continue;
        }
        switch (dpwKindOf(field.type)) {
        case DpwKind::Integer: {
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            qint64 low = 0;
            qint64 high = 0;
            dpwIntegerRange(field.type, low, high);
            // For a Word field 65535 passes, while 65536 and -1 are refused.
            if (!ok || number < low || number > high) {
                dpwBadValue(field);
            }
            row.emplace_back(number);
            break;
        }
        case DpwKind::Double: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok || !std::isfinite(number) ||
                (isDateTimeType(field.type) && !DateTime(number).isValid())) {
                dpwBadValue(field);
            }
            row.emplace_back(number);
            break;
        }
        case DpwKind::Boolean:
            row.emplace_back(value.toBool());
            break;
        case DpwKind::Text: {
            // Converted now, since the tally counts UTF-8 bytes and not characters: "año" has
            // three characters and adds 4.
            QByteArray utf8 = value.toString().toUtf8();
            bytes[c] = quint64(utf8.size());
            row.emplace_back(std::move(utf8));
            break;
        }
        case DpwKind::Bytes: {
            QByteArray raw = value.toByteArray();
            bytes[c] = quint64(raw.size());
            row.emplace_back(std::move(raw));
            break;
        }
        }
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (!row[c].isNull()) {
            ++m_valueCounts[c];
            m_byteCounts[c] += bytes[c];
            m_valueBytes += qsizetype(bytes[c]) + 8;
        }
    }
    m_rows.push_back(std::move(row));
}

QByteArray DataPacketWriter::packet() const
{
    QByteArray out;
    // An estimate that spares reallocations; the buffer still grows if it falls short. The byte
    // per cell, with the 8 that addRow counted, makes the 9 bytes of a CBOR double.
    out.reserve(m_valueBytes + qsizetype(m_rows.size() * m_fields.size()) + 64 * qsizetype(m_fields.size()));
    QCborStreamWriter writer(&out);
    // Arrays are opened with their exact count, so the appends must match it: one more item in the
    // packet means raising this 7.
    writer.startArray(7);
    writer.append(QLatin1String("CardoDP"));
    writer.append(quint64(1));
    writer.append(quint64(0));
    writer.append(quint64(m_rows.size()));
    writer.startArray(quint64(m_fields.size()));
    for (std::size_t c = 0; c < m_fields.size(); ++c) {
        const PacketField &field = m_fields[c];
        writer.startArray(6);
        writer.append(QStringView(field.name));
        writer.append(quint64(field.type));
        writer.append(quint64(field.size));
        writer.append(quint64((field.required ? 1 : 0) | (field.readOnly ? 2 : 0)));
        writer.append(m_valueCounts[c]);
        writer.append(m_byteCounts[c]);
        writer.endArray();
    }
    writer.endArray();
    writer.startArray(quint64(m_keyFields.size()));
    for (const int key : m_keyFields) {
        writer.append(quint64(key));
    }
    writer.endArray();
    writer.startArray(quint64(m_rows.size()));
    for (const std::vector<QVariant> &row : m_rows) {
        writer.startArray(quint64(row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) {
            const QVariant &value = row[c];
            if (value.isNull()) {
                writer.appendNull();
                continue;
            }
            switch (dpwKindOf(m_fields[c].type)) {
            case DpwKind::Integer:
                writer.append(value.toLongLong());
                break;
            case DpwKind::Double:
                writer.append(value.toDouble());
                break;
            case DpwKind::Boolean:
                writer.append(value.toBool());
                break;
            case DpwKind::Text: {
                const QByteArray utf8 = value.toByteArray();
                writer.appendTextString(utf8.constData(), utf8.size());
                break;
            }
            case DpwKind::Bytes:
                writer.appendByteString(value.toByteArray().constData(), value.toByteArray().size());
                break;
            }
        }
        writer.endArray();
    }
    writer.endArray();
    writer.endArray();
    return out;
}

} // namespace cardo
