/*
 * Checks rows against a fixed list of fields and turns them into a binary data packet. The
 * constructor picks one of two routes: without a DataSet field each row goes straight into a
 * DataPacketStream, and with one the rows gather in a ColumnStore that packet() encodes. Rows of
 * QVariant are first turned into cells, so both addRow() overloads share one path, where withheld
 * columns become null and checkCell() passes a value before it is written. On the stream route
 * packet() closes the packet and no row may follow it.
 */
#include "appserver/core/data_packet_writer.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/table_catalog.h"
#include "foundation/date_time.h"
#include "foundation/field_name_key.h"
#include "foundation/error.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace cardo {

namespace {

// The types that the server writes, by how their values are checked.
enum class DpwKind { Integer, Double, Boolean, Text, Bytes, Currency };

// Dates and times count as Double because their cells carry a number; checkCell() then holds them
// to the range of DateTime as well.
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
    case FieldType::Currency:
        return DpwKind::Currency;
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
    // The constructor asks for the kind of each field, so an unsupported type fails there, before
    // any row is added.
    throw std::logic_error("a field type that the server does not write");
}

// The constructor calls this for fields of every type. Those that are not integers get the full
// 64-bit range, which checkCell() reads for the Integer kind alone.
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

// An Error reports data that does not fit its field; the logic_error thrown elsewhere reports a
// caller that broke the contract, such as a cell of the wrong kind.
[[noreturn]] void dpwBadValue(const FieldDef &field)
{
    throw Error(QStringLiteral("El valor no cabe en el campo %1 del paquete de datos").arg(field.name));
}

// The ten-thousandths of a cell for a Currency field; false when it does not fit.
bool dpwCurrencyRaw(const PacketCell &cell, qint64 &raw)
{
    switch (cell.kind) {
    case PacketCell::Kind::Currency:
        // The cell already counts ten-thousandths, so it is not scaled again.
        raw = cell.integer;
        return true;
    case PacketCell::Kind::Number:
        if (const std::optional<Currency> amount = monedaDeColumna(cell.number)) {
            raw = amount->raw();
            return true;
        }
        return false;
    case PacketCell::Kind::Integer:
        // The limit is divided by the scale, rather than the value multiplied, so that the test
        // itself cannot overflow. An integer 12 that passes becomes 120000 ten-thousandths.
        if (cell.integer > kMonedaMaxima / Currency::kScale ||
            cell.integer < -kMonedaMaxima / Currency::kScale) {
            return false;
        }
        raw = cell.integer * Currency::kScale;
        return true;
    default:
        break;
    }
    throw std::logic_error("a Currency field given a value that is not a number");
}

std::vector<StorageKind> dpwStorageKinds(const std::vector<FieldDef> &fields)
{
    std::vector<StorageKind> kinds;
    kinds.reserve(fields.size());
    for (const FieldDef &field : fields) {
        // Called for its exception alone: an unsupported type must stop here before the result of
        // storageKindOf() is dereferenced.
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
        // Names are compared by their folded key, so two spellings that fold to the same key count
        // as repeated.
        const QString key = foldedFieldName(field.name);
        if (field.name.isEmpty() || names.contains(key) || field.size < 0) {
            throw std::logic_error("a data packet field without a name, repeated, or of a negative size");
        }
        names.insert(key);
    }
    for (const int key : keyFields) {
        // Keys are positions in the field list: with three fields 0, 1 and 2 are valid and 3 is
        // refused.
        if (key < 0 || key >= int(fields.size())) {
            throw std::logic_error("a data packet key outside the fields");
        }
    }
    // One check per field, in field order, worked out once so that the row loops need not look up
    // the types again.
    m_checks.reserve(fields.size());
    for (const FieldDef &field : fields) {
        FieldCheck check;
        check.kind = quint8(dpwKindOf(field.type));
        check.storage = *storageKindOf(field.type);
        check.dateTime = isDateTimeType(field.type);
        check.nested = field.type == FieldType::DataSet;
        dpwIntegerRange(field.type, check.low, check.high);
        m_checks.push_back(check);
    }
    const bool nested =
        std::any_of(m_checks.begin(), m_checks.end(), [](const FieldCheck &c) { return c.nested; });
    // m_stream stays null on the nested route, and the other methods tell the two routes apart by
    // that.
    if (nested) {
        m_content.rows = ColumnStore(dpwStorageKinds(fields));
    } else {
        m_stream = std::make_unique<DataPacketStream>(fields, keyFields, 0);
        m_streamBytes.assign(fields.size(), 0);
    }
    // The withheld columns are settled once, from the Scope open on this thread now; one opened or
    // closed later does not change this writer. This must come before fields is moved away on the
    // next line.
    m_retenidos = CamposConfidenciales::retenidos(fields);
    m_content.fields = std::move(fields);
    m_content.keyFields = std::move(keyFields);
}

DataPacketWriter::DataPacketWriter(DataPacketWriter &&) noexcept = default;
DataPacketWriter &DataPacketWriter::operator=(DataPacketWriter &&) noexcept = default;
DataPacketWriter::~DataPacketWriter() = default;

int DataPacketWriter::rowCount() const
{
    return m_stream ? int(m_stream->rowCount()) : int(m_content.rows.slotCount());
}

std::size_t DataPacketWriter::columnBytes(std::size_t column) const
{
    // On the stream route only text and byte columns are counted and the others stay at 0, which
    // is enough because checkCell() asks for those kinds alone.
    return m_stream ? m_streamBytes[column] : m_content.rows.columnBytes(int(column));
}

// For text and bytes the returned cell is a view into the caller's bytes, which must outlive the
// cell and stay unchanged until the row is written.
PacketCell DataPacketWriter::cellOf(const FieldDef &field, const QVariant &value, QByteArray &bytes)
{
    if (value.isNull()) {
        return {};
    }
    // A failed conversion is not thrown here but marked, and checkCell() raises the Error. Since
    // addRow() blanks withheld columns before that, a bad value in one of them becomes null and
    // raises nothing. For an Integer field the text "12" gives 12 and "abc" gives Refused.
    PacketCell refused;
    refused.kind = PacketCell::Kind::Refused;
    switch (dpwKindOf(field.type)) {
    case DpwKind::Integer: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return ok ? PacketCell::ofInteger(number) : refused;
    }
    case DpwKind::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? PacketCell::ofNumber(number) : refused;
    }
    case DpwKind::Boolean:
        return PacketCell::ofInteger(value.toBool() ? 1 : 0);
    case DpwKind::Currency: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? PacketCell::ofNumber(number) : refused;
    }
    case DpwKind::Text:
        bytes = value.toString().toUtf8();
        break;
    case DpwKind::Bytes:
        bytes = value.toByteArray();
        break;
    }
    return PacketCell::ofBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void DataPacketWriter::addRow(const std::vector<QVariant> &values)
{
    const std::vector<FieldDef> &fields = m_content.fields;
    if (values.size() != fields.size()) {
        throw std::logic_error("a data packet row with the wrong number of values");
    }
    // Sized once with a buffer per column, so no buffer moves while a cell points into it; both
    // vectors live until the row has been written.
    std::vector<QByteArray> bytes(values.size());
    std::vector<PacketCell> cells(values.size());
    for (std::size_t c = 0; c < values.size(); ++c) {
        cells[c] = cellOf(fields[c], values[c], bytes[c]);
    }
    addRow(cells.data(), cells.size());
}

// Whether a value fits its field (an Error if not); a null always does.
Q_ALWAYS_INLINE void DataPacketWriter::checkCell(std::size_t c, const PacketCell &cell) const
{
    const std::vector<FieldDef> &fields = m_content.fields;
    if (cell.kind == PacketCell::Kind::Null) {
        return;
    }
    const FieldDef &field = fields[c];
    const FieldCheck &check = m_checks[c];
    // This comes before the switch, where a Refused cell would be taken for one of the wrong kind
    // and reported as a logic_error instead of an Error.
    if (cell.kind == PacketCell::Kind::Refused) {
        dpwBadValue(field);
    }
    switch (DpwKind(check.kind)) {
    case DpwKind::Integer: {
        if (cell.kind != PacketCell::Kind::Integer) {
            throw std::logic_error("an integer field given a value that is not an integer");
        }
        // A SmallInt field given 40000 stops here, as its upper limit is 32767.
        if (cell.integer < check.low || cell.integer > check.high) {
            dpwBadValue(field);
        }
        break;
    }
    case DpwKind::Double:
        if (cell.kind != PacketCell::Kind::Number) {
            throw std::logic_error("a number field given a value that is not a number");
        }
        // NaN and the infinities are refused for every field of this kind, and a date field also
        // needs a number that DateTime accepts.
        if (!std::isfinite(cell.number) || (check.dateTime && !DateTime(cell.number).isValid())) {
            dpwBadValue(field);
        }
        break;
    case DpwKind::Boolean:
        if (cell.kind != PacketCell::Kind::Integer) {
            throw std::logic_error("a Boolean field given a value that is not an integer");
        }
        break;
    case DpwKind::Currency: {
        qint64 raw = 0;
        // Just the verdict matters here; the amount is worked out again when it is written, where
        // the result can be ignored because this test has passed.
        if (!dpwCurrencyRaw(cell, raw)) {
            dpwBadValue(field);
        }
        break;
    }
    case DpwKind::Text:
    case DpwKind::Bytes:
        if (cell.kind != PacketCell::Kind::Bytes) {
            throw std::logic_error("a text or blob field given a value that is not bytes");
        }
        // A nested value must itself be a data packet whose fields equal the declared
        // nestedFields. fromRawData() decodes it in place without copying the cell's bytes.
        if (check.nested) {
            const PacketContent nested =
                DataPacket::decode(QByteArray::fromRawData(cell.bytes.data(), qsizetype(cell.bytes.size())));
            if (nested.kind != PacketKind::Data || nested.fields != field.nestedFields) {
                dpwBadValue(field);
            }
        }
        // columnBytes() covers the earlier rows, so the limit applies to the column's total: 900
        // bytes held and a cell of 200 are tested as 1100.
        if (cell.bytes.size() + columnBytes(c) > ColumnStore::kMaxColumnBytes) {
            dpwBadValue(field);
        }
        break;
    }
}

void DataPacketWriter::addRow(const PacketCell *cells, std::size_t count)
{
    const std::vector<FieldDef> &fields = m_content.fields;
    if (count != fields.size()) {
        throw std::logic_error("a data packet row with the wrong number of values");
    }
    // Only the stream route sets m_done, in packet(); with nested fields rows may still be added
    // after a packet has been taken.
    if (m_done) {
        throw std::logic_error("a data packet row added after its packet was written");
    }
    if (std::size_t(rowCount()) >= ColumnStore::kMaxSlots) {
        throw Error(QStringLiteral("El paquete de datos no admite más renglones"));
    }
    std::vector<PacketCell> sinConfidenciales;
    // The caller's cells are const, so the nulls go into a copy, made only when something is
    // withheld. The vector is declared outside this block because cells points into it until the
    // end of the method.
    if (!m_retenidos.empty()) {
        sinConfidenciales.assign(cells, cells + count);
        for (const int c : m_retenidos) {
            sinConfidenciales[std::size_t(c)] = {};
        }
        cells = sinConfidenciales.data();
    }
    if (m_stream) {
        streamRow(cells, count);
        return;
    }
    // Every value is checked before the row enters the store, which takes a row whole or not at all.
    for (std::size_t c = 0; c < count; ++c) {
        checkCell(c, cells[c]);
    }
    ColumnStore &store = m_content.rows;
    // Room grows by doubling, from at least 256 rows to 512, 1024 and so on up to kMaxSlots, so
    // that most rows need no new reservation.
    if (std::size_t(store.slotCount()) >= m_roomRows) {
        m_roomRows =
            std::min<std::size_t>(std::max<std::size_t>(256, m_roomRows * 2), ColumnStore::kMaxSlots);
        std::vector<std::size_t> bytes(count);
        for (std::size_t c = 0; c < count; ++c) {
            // Each column asks for twice its bytes plus the new cell and 4096 spare: with 10000
            // held and a cell of 50 that is 24146, cut at the column limit.
            bytes[c] = std::min<std::size_t>(store.columnBytes(int(c)) * 2 + cells[c].bytes.size() + 4096,
                                             ColumnStore::kMaxColumnBytes);
        }
        store.reserve(m_roomRows, bytes);
    }
    for (std::size_t c = 0; c < count; ++c) {
        const int column = int(c);
        const PacketCell &cell = cells[c];
        if (cell.kind == PacketCell::Kind::Null) {
            store.appendNull(column);
            continue;
        }
        switch (store.kind(column)) {
        case StorageKind::Int32:
            // The narrowing loses nothing for SmallInt, Word or Integer, since checkCell() has
            // held them to ranges that fit in 32 bits.
            store.appendInt32(column, std::int32_t(cell.integer));
            break;
        case StorageKind::Int64:
            // Currency and plain integers share this storage, so the field's kind decides: an
            // integer cell of 5 is stored as 50000 in a Currency field and as 5 in a LargeInt one.
            if (DpwKind(m_checks[c].kind) == DpwKind::Currency) {
                qint64 raw = 0;
                dpwCurrencyRaw(cell, raw);
                store.appendInt64(column, raw);
            } else {
                store.appendInt64(column, cell.integer);
            }
            break;
        case StorageKind::Double:
            store.appendDouble(column, cell.number);
            break;
        case StorageKind::Bool:
            store.appendBool(column, cell.integer != 0);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            store.appendBytes(column, cell.bytes);
            break;
        }
    }
    // Closes the row once each column has received exactly one value, nulls included.
    store.endSlot();
}

// One value into the packet, checked first.
Q_ALWAYS_INLINE void DataPacketWriter::streamCell(DataPacketStream &stream, std::size_t c,
                                                  const PacketCell &cell)
{
    const int field = int(c);
    if (cell.kind == PacketCell::Kind::Null) {
        // No column is passed with a null, so the cells of a row have to arrive in field order.
        stream.null();
        return;
    }
    checkCell(c, cell);
    switch (m_checks[c].storage) {
    case StorageKind::Int32:
        stream.integer(field, cell.integer);
        break;
    case StorageKind::Int64:
        if (DpwKind(m_checks[c].kind) == DpwKind::Currency) {
            qint64 raw = 0;
            dpwCurrencyRaw(cell, raw);
            stream.integer(field, raw);
        } else {
            stream.integer(field, cell.integer);
        }
        break;
    case StorageKind::Double:
        stream.real(field, cell.number);
        break;
    case StorageKind::Bool:
        stream.boolean(field, cell.integer != 0);
        break;
    case StorageKind::Text:
        stream.text(field, cell.bytes);
        // Counted after the write, so a cell that fails, in the check or in the stream, has added
        // nothing to the total.
        m_streamBytes[c] += cell.bytes.size();
        break;
    case StorageKind::Bytes:
        stream.bytes(field, cell.bytes);
        m_streamBytes[c] += cell.bytes.size();
        break;
    }
}

// A row into the packet, each value checked and written in its field's storage as the codec writes
// a column store's cell; a value that does not fit takes the row back.
void DataPacketWriter::streamRow(const PacketCell *cells, std::size_t count)
{
    DataPacketStream &stream = *m_stream;
    stream.beginRow();
    // Declared outside the try so that the handler knows how far the row got.
    std::size_t c = 0;
    try {
        for (; c < count; ++c) {
            streamCell(stream, c, cells[c]);
        }
    } catch (...) {
        // Checking and writing alternate on this route, so a failure can leave part of a row
        // behind. If the third cell fails, c is 2 and the bytes of columns 0 and 1 are taken off
        // again; without this the column limit would count bytes of a dropped row.
        for (std::size_t k = 0; k < c; ++k) {
            if (cells[k].kind == PacketCell::Kind::Bytes) {
                m_streamBytes[k] -= cells[k].bytes.size();
            }
        }
        stream.dropRow();
        throw;
    }
}

QByteArray DataPacketWriter::packet() const
{
    if (m_stream) {
        // finish() runs once; later calls return the same kept bytes.
        if (!m_done) {
            m_written = m_stream->finish();
            m_done = true;
        }
        return m_written;
    }
    // The nested route encodes afresh on each call, with the rows held by then. The slot list 0,
    // 1, 2 and so on keeps them in the order they were added.
    std::vector<ColumnStore::Slot> slotList(m_content.rows.slotCount());
    std::iota(slotList.begin(), slotList.end(), ColumnStore::Slot(0));
    return DataPacket::encode(PacketKind::Data, m_content.fields, m_content.keyFields, m_content.rows,
                              slotList);
}

} // namespace cardo
