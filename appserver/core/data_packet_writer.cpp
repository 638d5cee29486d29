#include "appserver/core/data_packet_writer.h"

#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QSet>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace cardo {

namespace {

// The types that the server writes, by how their values are checked.
enum class DpwKind { Integer, Double, Boolean, Text, Bytes };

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
    case FieldType::DataSet:
        return DpwKind::Bytes;
    default:
        break;
    }
    throw std::logic_error("a field type that the server does not write");
}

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

[[noreturn]] void dpwBadValue(const FieldDef &field)
{
    throw Error(QStringLiteral("El valor no cabe en el campo %1 del paquete de datos").arg(field.name));
}

std::vector<StorageKind> dpwStorageKinds(const std::vector<FieldDef> &fields)
{
    std::vector<StorageKind> kinds;
    kinds.reserve(fields.size());
    for (const FieldDef &field : fields) {
        dpwKindOf(field.type);
        kinds.push_back(*storageKindOf(field.type));
    }
    return kinds;
}

} // namespace

DataPacketWriter::DataPacketWriter(std::vector<FieldDef> fields, std::vector<int> keyFields)
{
    if (fields.empty()) {
        throw std::logic_error("a data packet without fields");
    }
    QSet<QString> names;
    for (const FieldDef &field : fields) {
        const QString key = field.name.toCaseFolded();
        if (field.name.isEmpty() || names.contains(key) || field.size < 0) {
            throw std::logic_error("a data packet field without a name, repeated, or of a negative size");
        }
        names.insert(key);
    }
    for (const int key : keyFields) {
        if (key < 0 || key >= int(fields.size())) {
            throw std::logic_error("a data packet key outside the fields");
        }
    }
    m_content.rows = ColumnStore(dpwStorageKinds(fields));
    m_content.fields = std::move(fields);
    m_content.keyFields = std::move(keyFields);
}

void DataPacketWriter::addRow(const std::vector<QVariant> &values)
{
    const std::vector<FieldDef> &fields = m_content.fields;
    if (values.size() != fields.size()) {
        throw std::logic_error("a data packet row with the wrong number of values");
    }
    // Every value is checked before the row enters the store, which takes a row whole or not at all.
    struct Checked
    {
        qint64 integer = 0;
        double number = 0;
        QByteArray bytes;
    };
    std::vector<Checked> checked(values.size());
    for (std::size_t c = 0; c < values.size(); ++c) {
        const QVariant &value = values[c];
        const FieldDef &field = fields[c];
        if (value.isNull()) {
            continue;
        }
        switch (dpwKindOf(field.type)) {
        case DpwKind::Integer: {
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            qint64 low = 0;
            qint64 high = 0;
            dpwIntegerRange(field.type, low, high);
            if (!ok || number < low || number > high) {
                dpwBadValue(field);
            }
            checked[c].integer = number;
            break;
        }
        case DpwKind::Double: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok || !std::isfinite(number) ||
                (isDateTimeType(field.type) && !DateTime(number).isValid())) {
                dpwBadValue(field);
            }
            checked[c].number = number;
            break;
        }
        case DpwKind::Boolean:
            checked[c].integer = value.toBool() ? 1 : 0;
            break;
        case DpwKind::Text:
            checked[c].bytes = value.toString().toUtf8();
            break;
        case DpwKind::Bytes:
            checked[c].bytes = value.toByteArray();
            if (field.type == FieldType::DataSet) {
                const PacketContent nested = DataPacket::decode(checked[c].bytes);
                if (nested.kind != PacketKind::Data || nested.fields != field.nestedFields) {
                    dpwBadValue(field);
                }
            }
            break;
        }
        if (std::size_t(checked[c].bytes.size()) + m_content.rows.columnBytes(int(c)) >
            ColumnStore::kMaxColumnBytes) {
            dpwBadValue(field);
        }
    }
    if (std::size_t(m_content.rows.slotCount()) >= ColumnStore::kMaxSlots) {
        throw Error(QStringLiteral("El paquete de datos no admite más renglones"));
    }
    ColumnStore &store = m_content.rows;
    for (std::size_t c = 0; c < values.size(); ++c) {
        const int column = int(c);
        if (values[c].isNull()) {
            store.appendNull(column);
            continue;
        }
        switch (store.kind(column)) {
        case StorageKind::Int32:
            store.appendInt32(column, std::int32_t(checked[c].integer));
            break;
        case StorageKind::Int64:
            store.appendInt64(column, checked[c].integer);
            break;
        case StorageKind::Double:
            store.appendDouble(column, checked[c].number);
            break;
        case StorageKind::Bool:
            store.appendBool(column, checked[c].integer != 0);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            store.appendBytes(
                column, std::string_view(checked[c].bytes.constData(), std::size_t(checked[c].bytes.size())));
            break;
        }
    }
    store.endSlot();
}

QByteArray DataPacketWriter::packet() const
{
    std::vector<ColumnStore::Slot> slotList(m_content.rows.slotCount());
    std::iota(slotList.begin(), slotList.end(), ColumnStore::Slot(0));
    return DataPacket::encode(PacketKind::Data, m_content.fields, m_content.keyFields, m_content.rows,
                              slotList);
}

} // namespace cardo
