/*
 * Reads, converts, formats and writes the value of one column of a data set. Reads go through
 * cell(), which finds the store that holds the value and returns a view of it; the text and
 * variant functions work on that view. Each write calls beginWrite for the buffer to write to, one
 * store function that converts to the column's storage, and endWrite, which validates, marks the
 * row as modified and notifies. The data set owns the rows and the edit buffer, and both classes
 * share the state that tells which buffer cells are in use.
 */
#include "foundation/field.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/short_utf8.h"
#include "foundation/text_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cardo {

namespace {

// Where a type has a natural longest text, the width fits it: 6 for "-32768", 11 for
// "-2147483648", 5 for "65535". Text fields take their declared size, or 20 when none is declared.
int fieldDefaultWidth(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::SmallInt:
        return 6;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return 11;
    case FieldType::Word:
        return 5;
    case FieldType::LargeInt:
        return 15;
    case FieldType::Boolean:
        return 5;
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return 18;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar:
        return def.size > 0 ? def.size : 20;
    default:
        return 10;
    }
}

// The types whose declared size limits the text on writing; texts of other types are stored uncut
// by writeUtf8.
bool fieldTakesSize(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString ||
           t == FieldType::FixedWideChar;
}

[[noreturn]] void fieldNotInteger(const QString &text)
{
    throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
}

[[noreturn]] void fieldNotNumber(const QString &text)
{
    throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(text));
}

// Converting a double outside the range of qint64 is undefined, so the range is tested first. The
// upper test excludes its bound because 2^63 is a double but one more than the largest qint64. In
// the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
qint64 fieldRoundFloat(double value)
{
    if (!std::isfinite(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0) {
        fieldNotInteger(floatToStr(value));
    }
    return qint64(std::nearbyint(value));
}

} // namespace

Field::Field(ClientDataSet *dataSet, const FieldDef &def, FieldKind kind, int column, int index)
    : m_dataSet(dataSet)
    , m_def(def)
    , m_kind(kind)
    , m_column(column)
    , m_index(index)
    , m_alignment(isNumericType(def.type) ? FieldAlignment::Right : FieldAlignment::Left)
    , m_displayWidth(fieldDefaultWidth(def))
{}

// A calculated field reads its own row store, a data field whatever readCell picks for the current
// row, and a lookup field is searched for on each call. A view without a store stands for null but
// still carries the field's type.
CellView Field::cell() const
{
    if (m_kind == FieldKind::Lookup) {
        return lookupCell();
    }
    ColumnStore::Slot slot = 0;
    const ColumnStore *store = m_kind == FieldKind::Calculated ? m_dataSet->calculatedRow(slot)
                                                               : m_dataSet->readCell(m_column, slot);
    if (store == nullptr) {
        return CellView(nullptr, 0, 0, m_def.type);
    }
    return CellView(store, slot, m_column, m_def.type);
}

// Takes this row's key values and returns the result field of the first source row, in view order,
// whose keys equal them. A missing or closed source, unequal key lists, any null key or no match
// gives null. When the key columns are stored alike, an index by hash supplies the starting row;
// otherwise the scan starts at row 0.
CellView Field::lookupCell() const
{
    const ClientDataSet *source = m_lookupSource;
    if (source == nullptr || !source->isActive() || m_lookupResultField.isEmpty()) {
        return CellView(nullptr, 0, 0, m_def.type);
    }
    const std::vector<Field *> keys = m_dataSet->fieldList(m_keyFields);
    const std::vector<Field *> sourceKeys = source->fieldList(m_lookupKeyFields);
    const Field &result = source->field(m_lookupResultField);
    // The result is read straight from the source's row store by column number, which only a Data
    // field has there.
    if (keys.empty() || keys.size() != sourceKeys.size() || result.fieldKind() != FieldKind::Data) {
        return CellView(nullptr, 0, 0, m_def.type);
    }
    std::vector<CellView> wanted;
    wanted.reserve(keys.size());
    for (const Field *k : keys) {
        wanted.push_back(k->cell());
        if (wanted.back().isNull()) {
            return CellView(nullptr, 0, 0, m_def.type);
        }
    }
    std::size_t start = 0;
    bool indexed = true;
    std::vector<int> columns;
    for (std::size_t i = 0; i < keys.size() && indexed; ++i) {
        const Field *sk = sourceKeys[i];
        // The kind of storage is not enough to compare raw values: a LargeInt and a Currency are
        // both Int64, but 5 is held as 5 in one and as 50000 ten-thousandths in the other. Such a
        // pair turns the index off for the whole search.
        indexed = sk->fieldKind() == FieldKind::Data &&
                  storageKindOf(sk->m_def.type) == storageKindOf(keys[i]->m_def.type) &&
                  (sk->m_def.type == FieldType::LargeInt) == (keys[i]->m_def.type == FieldType::LargeInt);
        columns.push_back(sk->m_column);
    }
    if (indexed) {
        // Same storage on both sides: the first candidate comes from the source's index.
        std::uint64_t h = 0;
        for (const CellView &w : wanted) {
            // The hash depends on the order of the keys, so columns is filled in the same order.
            h = ClientDataSet::combineHash(h, w.m_store->cellHash(w.m_column, w.m_slot));
        }
        const ClientDataSet::LookupIndex &index = source->lookupIndex(columns);
        const auto it = index.firstPos.find(h);
        if (it == index.firstPos.end()) {
            return CellView(nullptr, 0, 0, m_def.type);
        }
        // No row before this position has the hash, so none can match. Rows from here on are still
        // compared, because different keys can share a hash.
        start = it->second;
    }
    const std::size_t rows = source->viewSize();
    for (std::size_t pos = start; pos < rows; ++pos) {
        // Reads the stored row, not the source's edit buffer, so an edit in progress there has no
        // effect on the lookup until it is stored.
        const ColumnStore::Slot slot = source->m_rows->current[source->viewAt(pos)];
        bool all = true;
        for (std::size_t i = 0; i < keys.size() && all; ++i) {
            const Field *sk = sourceKeys[i];
            if (sk->fieldKind() != FieldKind::Data) {
                return CellView(nullptr, 0, 0, m_def.type);
            }
            const CellView have(&source->m_rows->store, slot, sk->m_column, sk->m_def.type);
            const bool sameKind =
                storageKindOf(sk->m_def.type) == storageKindOf(keys[i]->m_def.type) &&
                (sk->m_def.type == FieldType::LargeInt) == (keys[i]->m_def.type == FieldType::LargeInt);
            // Keys stored differently are compared as text: an Integer 7 matches the string "7"
            // but not "07".
            all = sameKind ? have.sameAs(wanted[i])
                           : (!have.isNull() && have.asString() == wanted[i].asString());
        }
        if (all) {
            // The column is the result field's, but the view carries the lookup field's own type,
            // which decides how the value is read.
            return CellView(&source->m_rows->store, slot, result.m_column, m_def.type);
        }
    }
    return CellView(nullptr, 0, 0, m_def.type);
}

// On an inserted row, or one without an original, each data field counts as new, even one still
// null. Otherwise the value is compared with the original, so setting a field and then setting it
// back leaves no new value.
bool Field::hasNewValue() const
{
    if (m_kind != FieldKind::Data) {
        return false;
    }
    ColumnStore::Slot slot = 0;
    if (m_dataSet->m_state == DataSetState::Insert || m_dataSet->originalSlot(slot) == nullptr) {
        return true;
    }
    return !cell().sameAs(oldCell());
}

// The value from the row's original slot; null when there is no original or the field is not a
// data field.
CellView Field::oldCell() const
{
    if (m_kind != FieldKind::Data) {
        return CellView(nullptr, 0, 0, m_def.type);
    }
    ColumnStore::Slot slot = 0;
    const ColumnStore *store = m_dataSet->originalSlot(slot);
    if (store == nullptr) {
        return CellView(nullptr, 0, 0, m_def.type);
    }
    return CellView(store, slot, m_column, m_def.type);
}

// Starts a write and returns the store to write to, in slot 0. writeBuffer sets m_writeClaims when
// the buffer does not hold this field's value yet, so that until then it is read from the row. The
// old value is kept in m_saved only when there is an onValidate handler that could refuse the new
// one.
ColumnStore &Field::beginWrite(ColumnStore::Slot &slot)
{
    slot = 0;
    ColumnStore &store = m_dataSet->writeBuffer(*this, m_writeClaims);
    m_writeStore = &store;
    if (m_events.onValidate) {
        // The one-cell store of the old value is kept from write to write (its capacity too).
        const StorageKind kind = store.kind(m_column);
        if (m_saved.columnCount() == 1 && m_saved.kind(0) == kind) {
            m_saved.clear();
        } else {
            m_saved = ColumnStore({kind});
        }
        // While the cell is unclaimed, the buffer's own slot does not hold the old value, so it is
        // taken from the row being edited.
        if (m_writeClaims) {
            m_saved.appendSlotFrom(m_dataSet->m_rows->store, m_dataSet->m_bufferBase, m_column);
        } else {
            m_saved.appendSlotFrom(store, 0, m_column);
        }
    }
    return store;
}

// Completes a write, and must run only after the store function has succeeded. If a conversion
// throws, this is skipped: the cell is not claimed, no handler runs and the row is not marked as
// modified.
void Field::endWrite()
{
    // Taken into a local and reset before any handler runs, since a handler may write to this
    // field again.
    const bool claimed = m_writeClaims;
    m_writeClaims = false;
    if (claimed) {
        // Claimed before onValidate, so that the handler reads the new value from the buffer and
        // not the old one from the row.
        m_dataSet->m_bufferOwn[std::size_t(m_column)] = 1;
    }
    if (m_events.onValidate) {
        try {
            m_events.onValidate(*this);
        } catch (...) {
            if (claimed && m_dataSet->m_bufferBase != ColumnStore::kNoSlot) {
                // The row's value was never copied: reading it from the row again restores it.
                m_dataSet->m_bufferOwn[std::size_t(m_column)] = 0;
            } else if (m_writeStore != nullptr && m_saved.slotCount() == 1) {
                m_writeStore->copyCell(m_column, 0, m_saved, 0, 0);
            }
            // The old value is back in place by now, and the throw skips the modified flag,
            // onChange and the notification.
            throw;
        }
    }
    // A calculated value is not part of the stored row, so setting it neither marks the row as
    // modified nor notifies the data set.
    if (m_kind == FieldKind::Calculated) {
        if (m_events.onChange) {
            m_events.onChange(*this);
        }
        return;
    }
    m_dataSet->m_modified = true;
    ++m_dataSet->m_editVersion;
    if (m_events.onChange) {
        m_events.onChange(*this);
    }
    m_dataSet->notify(DataEvent::FieldChanged, this);
}

QString Field::displayText() const
{
    // The second argument tells the handler which text is wanted: true for display, false for
    // editing, as editText passes it.
    if (m_events.onGetText) {
        return m_events.onGetText(*this, true);
    }
    return displayTextOf(cell());
}

// Formats a view without calling onGetText. Null gives an empty text before any format is looked
// at, so it can be told from a formatted zero.
QString Field::displayTextOf(const CellView &c) const
{
    if (c.isNull()) {
        return QString();
    }
    if (!m_displayFormat.isEmpty()) {
        // Currency and BCD are formatted from their exact decimal value; going through a double
        // could change the last digits.
        if (m_def.type == FieldType::Currency || m_def.type == FieldType::BCD) {
            return formatCurr(m_displayFormat, c.asCurrency());
        }
        if (isNumericType(m_def.type)) {
            return formatFloat(m_displayFormat, c.asFloat());
        }
        if (isDateTimeType(m_def.type)) {
            return formatDateTime(m_displayFormat, c.asDateTime());
        }
    }
    return c.asString();
}

QString Field::displayText(int row) const
{
    return m_dataSet->textAtRow(row, [this] { return displayText(); });
}

// Only data fields can be read this way; calculated and lookup fields give null for any row.
CellView Field::cellAt(int row) const
{
    const CellView none(nullptr, 0, 0, m_def.type);
    if (m_kind != FieldKind::Data) {
        return none;
    }
    return m_dataSet->atRow(row, none, [this] { return cell(); });
}

// A result of -1 when a display format is set sends the caller to displayTextOf. onGetText is not
// considered here.
int Field::displayCharsOf(const CellView &value, char16_t *out) const
{
    // Without a display format displayTextOf gives asString's text, which numberChars writes.
    return m_displayFormat.isEmpty() ? value.numberChars(out) : -1;
}

// Fills out so that out[i] is the cell of row rowOf(i). It starts as all nulls, and rows outside
// the view are passed over, so the positions stay in step: with 10 rows, cellsFrom(8, 4) gives the
// cells of rows 8 and 9 and two nulls.
template <class RowOf> void Field::cellsOf(std::size_t count, RowOf rowOf, std::vector<CellView> &out) const
{
    const CellView none(nullptr, 0, 0, m_def.type);
    out.assign(count, none);
    const ClientDataSet &ds = *m_dataSet;
    if (m_kind != FieldKind::Data || !ds.isActive()) {
        return;
    }
    // What atRow does for each row: the row being edited reads its edit buffer, the others
    // their stored slot.
    const std::size_t size = ds.viewSize();
    // Outside the Edit state this is -1, which no row equals, as negative rows are skipped before
    // the comparison.
    const int editado = ds.m_state == DataSetState::Edit ? ds.m_pos : -1;
    const ColumnStore &store = ds.m_rows->store;
    const std::vector<ColumnStore::Slot> &current = ds.m_rows->current;
    for (std::size_t i = 0; i < count; ++i) {
        const int row = rowOf(i);
        if (row < 0 || std::size_t(row) >= size) {
            continue;
        }
        out[i] = row == editado
                     ? cellAt(row)
                     : CellView(&store, current[ds.viewAt(std::size_t(row))], m_column, m_def.type);
    }
}

void Field::cellsAt(std::span<const int> rows, std::vector<CellView> &out) const
{
    cellsOf(
        rows.size(), [rows](std::size_t i) { return rows[i]; }, out);
}

void Field::cellsFrom(int first, int count, std::vector<CellView> &out) const
{
    // A negative count would turn into a huge unsigned number, so it is taken as 0.
    cellsOf(
        std::size_t(std::max(count, 0)), [first](std::size_t i) { return first + int(i); }, out);
}

QString Field::editText(int row) const
{
    return m_dataSet->textAtRow(row, [this] { return editText(); });
}

void Field::focusControl() const
{
    m_dataSet->focusField(*this);
}

QString Field::editText() const
{
    if (m_events.onGetText) {
        return m_events.onGetText(*this, false);
    }
    return asString();
}

void Field::setText(const QString &text)
{
    // The handler replaces the write: nothing is stored here unless it sets the value itself.
    if (m_events.onSetText) {
        m_events.onSetText(*this, text);
        return;
    }
    setAsString(text);
}

void Field::outOfRange(const QString &value, qint64 low, qint64 high) const
{
    throw DataSetError(
        QStringLiteral("%1 no es un valor válido para el campo '%2'. El rango permitido es de %3 a %4")
            .arg(value, displayLabel())
            .arg(low)
            .arg(high));
}

// The declared size counts UTF-16 units, not bytes, and longer text is cut without an error. A cut
// through a surrogate pair would leave half a character, so that half goes too: with size 5,
// "ABCD" and one emoji is 6 units, is cut to 5, and then to "ABCD".
void Field::writeUtf8(ColumnStore &store, ColumnStore::Slot slot, const QString &text)
{
    QStringView kept = text;
    if (fieldTakesSize(m_def.type) && m_def.size > 0 && kept.size() > m_def.size) {
        kept.truncate(m_def.size);
        if (kept.back().isHighSurrogate()) {
            kept.chop(1);
        }
    }
    // Short texts without surrogates (nearly all that a screen types) are encoded on the stack;
    // the others go through Qt's encoder.
    const ShortUtf8 shortText(kept);
    if (shortText.ok()) {
        store.setBytes(m_column, slot, shortText.view());
        return;
    }
    const QByteArray utf8 = kept.toUtf8();
    store.setBytes(m_column, slot, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Int32 storage serves several field types, so the field's own range is checked before narrowing:
// 40000 fits a Word but is refused by a SmallInt. Other kinds take the number in their own form,
// and Bool turns any value but 0 into true.
void Field::writeInteger(ColumnStore &store, ColumnStore::Slot slot, qint64 value)
{
    switch (store.kind(m_column)) {
    case StorageKind::Int32: {
        qint64 low = std::numeric_limits<std::int32_t>::min();
        qint64 high = std::numeric_limits<std::int32_t>::max();
        if (m_def.type == FieldType::SmallInt) {
            low = -32768;
            high = 32767;
        } else if (m_def.type == FieldType::Word) {
            low = 0;
            high = 65535;
        }
        if (value < low || value > high) {
            outOfRange(QString::number(value), low, high);
        }
        store.setInt32(m_column, slot, std::int32_t(value));
        break;
    }
    case StorageKind::Int64:
        // A LargeInt is stored as it is and other Int64 fields as ten-thousandths: 5 becomes 5 or
        // 50000.
        store.setInt64(m_column, slot,
                       m_def.type == FieldType::LargeInt ? value : Currency::fromInt(value).raw());
        break;
    case StorageKind::Double:
        store.setDouble(m_column, slot, double(value));
        break;
    case StorageKind::Bool:
        store.setBool(m_column, slot, value != 0);
        break;
    case StorageKind::Text:
        writeUtf8(store, slot, QString::number(value));
        break;
    case StorageKind::Bytes: {
        const QByteArray b = QByteArray::number(value);
        store.setBytes(m_column, slot, std::string_view(b.constData(), std::size_t(b.size())));
        break;
    }
    }
}

// Null goes through the same steps as any value, so onValidate can refuse it.
void Field::clear()
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    store.setNull(m_column, slot);
    endWrite();
}

// Text and byte columns keep the string as given, so an empty one is an empty text and not null.
// For other kinds the text is trimmed first and an empty result becomes null. The conversions
// throw before anything is written, and their messages quote the text as it was typed.
void Field::storeString(ColumnStore &store, ColumnStore::Slot slot, const QString &value)
{
    const StorageKind kind = store.kind(m_column);
    if (kind == StorageKind::Text) {
        writeUtf8(store, slot, value);
        return;
    }
    if (kind == StorageKind::Bytes) {
        // Characters outside Latin-1 cannot be kept in a byte column.
        const QByteArray b = value.toLatin1();
        store.setBytes(m_column, slot, std::string_view(b.constData(), std::size_t(b.size())));
        return;
    }
    const QString text = trimControls(value);
    if (text.isEmpty()) {
        store.setNull(m_column, slot);
        return;
    }
    switch (kind) {
    case StorageKind::Int32: {
        int v = 0;
        if (!tryTextoAEntero(text, v)) {
            fieldNotInteger(value);
        }
        writeInteger(store, slot, v);
        break;
    }
    case StorageKind::Int64:
        if (m_def.type == FieldType::LargeInt) {
            // The first attempt fills an int, which cannot hold a number such as 5000000000; what
            // it refuses is read again as a 64-bit decimal.
            int small = 0;
            if (tryTextoAEntero(text, small)) {
                store.setInt64(m_column, slot, small);
            } else {
                bool ok = false;
                const qint64 v = text.toLongLong(&ok, 10);
                if (!ok) {
                    fieldNotInteger(value);
                }
                store.setInt64(m_column, slot, v);
            }
        } else {
            Currency c;
            if (!Currency::tryFromDouble(strToFloat(text), c)) {
                fieldNotNumber(value);
            }
            store.setInt64(m_column, slot, c.raw());
        }
        break;
    case StorageKind::Double:
        // Goes through storeDateTime so that a Date field drops the time and a Time field drops
        // the day.
        if (isDateTimeType(m_def.type)) {
            storeDateTime(store, slot, strToDateTime(text));
            return;
        } else {
            const double v = strToFloat(text);
            if (!std::isfinite(v)) {
                fieldNotNumber(value);
            }
            store.setDouble(m_column, slot, v);
        }
        break;
    case StorageKind::Bool: {
        // Only these four words are accepted, in any letter case; "1" or "0" raises a
        // ConversionError.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0) {
            store.setBool(m_column, slot, true);
        } else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                   text.compare(QLatin1String("f"), Qt::CaseInsensitive) == 0) {
            store.setBool(m_column, slot, false);
        } else {
            throw ConversionError(QStringLiteral("'%1' no es un valor booleano válido").arg(value));
        }
        break;
    }
    // Both kinds have returned above; the cases are here to complete the switch.
    case StorageKind::Text:
    case StorageKind::Bytes:
        break;
    }
}

void Field::storeLargeInt(ColumnStore &store, ColumnStore::Slot slot, qint64 value)
{
    writeInteger(store, slot, value);
}

// NaN and the infinities are refused for all kinds, before the switch.
void Field::storeFloat(ColumnStore &store, ColumnStore::Slot slot, double value)
{
    if (!std::isfinite(value)) {
        fieldNotNumber(floatToStr(value));
    }
    switch (store.kind(m_column)) {
    case StorageKind::Int32:
    case StorageKind::Int64:
        // Whole-number fields round with ties to even and then pass writeInteger's range check.
        // The remaining Int64 fields keep four decimals as a Currency.
        if (m_def.type == FieldType::LargeInt || store.kind(m_column) == StorageKind::Int32) {
            writeInteger(store, slot, fieldRoundFloat(value));
        } else {
            Currency c;
            if (!Currency::tryFromDouble(value, c)) {
                fieldNotNumber(floatToStr(value));
            }
            store.setInt64(m_column, slot, c.raw());
        }
        break;
    case StorageKind::Double:
        if (isDateTimeType(m_def.type)) {
            storeDateTime(store, slot, DateTime(value));
            return;
        }
        store.setDouble(m_column, slot, value);
        break;
    case StorageKind::Bool:
        store.setBool(m_column, slot, value != 0.0);
        break;
    case StorageKind::Text:
        writeUtf8(store, slot, floatToStr(value));
        break;
    case StorageKind::Bytes: {
        const QByteArray b = floatToStr(value).toLatin1();
        store.setBytes(m_column, slot, std::string_view(b.constData(), std::size_t(b.size())));
        break;
    }
    }
}

// Fields held as ten-thousandths take the raw value unchanged, without passing through a double. A
// LargeInt shares that storage but holds whole numbers, so it falls through to the rounding.
void Field::storeCurrency(ColumnStore &store, ColumnStore::Slot slot, Currency value)
{
    switch (store.kind(m_column)) {
    case StorageKind::Int64:
        if (m_def.type != FieldType::LargeInt) {
            store.setInt64(m_column, slot, value.raw());
            break;
        }
        [[fallthrough]];
    case StorageKind::Int32: {
        // Half to even on the ten-thousandths, as a float would round.
        const qint64 raw = value.raw();
        qint64 q = raw / Currency::kScale;
        const qint64 rem = raw % Currency::kScale;
        const qint64 twice = 2 * (rem < 0 ? -rem : rem);
        // 2.5 is raw 25000: q is 2, the remainder doubled equals the scale and q is even, so it
        // stays 2, while 3.5 becomes 4. The step's sign comes from the remainder because q may be
        // 0: for -0.6, q is 0 and the result is -1.
        if (twice > Currency::kScale || (twice == Currency::kScale && (q % 2) != 0)) {
            q += rem < 0 ? -1 : 1;
        }
        writeInteger(store, slot, q);
        break;
    }
    case StorageKind::Double:
        if (isDateTimeType(m_def.type)) {
            storeDateTime(store, slot, DateTime(value.toDouble()));
            return;
        }
        store.setDouble(m_column, slot, value.toDouble());
        break;
    case StorageKind::Bool:
        store.setBool(m_column, slot, !value.isZero());
        break;
    case StorageKind::Text:
        writeUtf8(store, slot, currToStr(value));
        break;
    case StorageKind::Bytes: {
        const QByteArray b = currToStr(value).toLatin1();
        store.setBytes(m_column, slot, std::string_view(b.constData(), std::size_t(b.size())));
        break;
    }
    }
}

// A Date field keeps only the day and a Time field only the fraction of the day, whatever the
// value given. Text and byte fields receive the date written out, and Boolean fields refuse it.
void Field::storeDateTime(ColumnStore &store, ColumnStore::Slot slot, DateTime value)
{
    if (!value.isValid()) {
        throw ConversionError(QStringLiteral("'%1' no es una fecha válida").arg(floatToStr(value.days())));
    }
    switch (store.kind(m_column)) {
    case StorageKind::Double:
        switch (m_def.type) {
        case FieldType::Date:
            store.setDouble(m_column, slot, value.datePart().days());
            break;
        case FieldType::Time:
            store.setDouble(m_column, slot, value.timeFraction());
            break;
        default:
            store.setDouble(m_column, slot, value.days());
            break;
        }
        break;
    case StorageKind::Int32:
    case StorageKind::Int64:
        if (m_def.type == FieldType::LargeInt || store.kind(m_column) == StorageKind::Int32) {
            // The day is truncated, not rounded, so that an afternoon stays on its day: 45000.75
            // gives 45000, where storeFloat would give 45001.
            writeInteger(store, slot, qint64(std::trunc(value.days())));
        } else {
            store.setInt64(m_column, slot, Currency::fromDouble(value.days()).raw());
        }
        break;
    case StorageKind::Bool:
        throw ConversionError(
            QStringLiteral("No se puede guardar una fecha en el campo '%1'").arg(displayLabel()));
    case StorageKind::Text:
        writeUtf8(store, slot, dateTimeToStr(value));
        break;
    case StorageKind::Bytes: {
        const QByteArray b = dateTimeToStr(value).toLatin1();
        store.setBytes(m_column, slot, std::string_view(b.constData(), std::size_t(b.size())));
        break;
    }
    }
}

// Text columns hold a Boolean as "T" or "F", which storeString reads back into a Boolean field.
// Numeric, date and byte columns refuse it.
void Field::storeBoolean(ColumnStore &store, ColumnStore::Slot slot, bool value)
{
    switch (store.kind(m_column)) {
    case StorageKind::Bool:
        store.setBool(m_column, slot, value);
        break;
    case StorageKind::Text:
        writeUtf8(store, slot, value ? QStringLiteral("T") : QStringLiteral("F"));
        break;
    default:
        throw ConversionError(
            QStringLiteral("No se puede guardar un valor booleano en el campo '%1'").arg(displayLabel()));
    }
}

void Field::storeBytes(ColumnStore &store, ColumnStore::Slot slot, const QByteArray &value)
{
    switch (store.kind(m_column)) {
    case StorageKind::Bytes:
        store.setBytes(m_column, slot, std::string_view(value.constData(), std::size_t(value.size())));
        return;
    case StorageKind::Text:
        // Checked before decoding, because fromUtf8 puts replacement characters in place of
        // invalid bytes instead of reporting them.
        if (!ColumnStore::isValidUtf8(value.constData(), std::size_t(value.size()))) {
            throw ConversionError(
                QStringLiteral("El texto para el campo '%1' no es UTF-8 válido").arg(displayLabel()));
        }
        writeUtf8(store, slot, QString::fromUtf8(value));
        return;
    default:
        storeString(store, slot, QString::fromUtf8(value));
        return;
    }
}

// The typed setters share this shape: the store function may throw between the two calls, and then
// endWrite does not run and the change is not announced.
void Field::setAsString(const QString &value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeString(store, slot, value);
    endWrite();
}

void Field::setAsLargeInt(qint64 value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeLargeInt(store, slot, value);
    endWrite();
}

void Field::setAsFloat(double value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeFloat(store, slot, value);
    endWrite();
}

void Field::setAsCurrency(Currency value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeCurrency(store, slot, value);
    endWrite();
}

void Field::setAsDateTime(DateTime value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeDateTime(store, slot, value);
    endWrite();
}

void Field::setAsBoolean(bool value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeBoolean(store, slot, value);
    endWrite();
}

void Field::setAsBytes(const QByteArray &value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeBytes(store, slot, value);
    endWrite();
}

// Picks the store function by the variant's type. It writes into a store and slot supplied by the
// caller and runs no handlers itself. Types not listed, strings among them, are stored through
// their text.
void Field::storeVariant(ColumnStore &store, ColumnStore::Slot slot, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        store.setNull(m_column, slot);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        storeBoolean(store, slot, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        storeLargeInt(store, slot, value.toLongLong());
        break;
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // A larger unsigned value would turn negative in the cast to qint64.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            fieldNotInteger(value.toString());
        }
        storeLargeInt(store, slot, qint64(u));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        storeFloat(store, slot, value.toDouble());
        break;
    case QMetaType::QByteArray:
        storeBytes(store, slot, value.toByteArray());
        break;
    case QMetaType::QDate:
        storeDateTime(store, slot, DateTime::fromQDate(value.toDate()));
        break;
    case QMetaType::QDateTime:
        storeDateTime(store, slot, DateTime::fromQDateTime(value.toDateTime()));
        break;
    default:
        storeString(store, slot, value.toString());
        break;
    }
}

// Copies a cell from any store, such as a row of a delta packet. Between columns stored alike the
// raw value is copied as it is, without the range check of writeInteger or the cut of writeUtf8.
// Otherwise the value travels as text and is converted by storeString.
void Field::assign(const CellView &value)
{
    if (value.isNull()) {
        clear();
        return;
    }
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    const ColumnStore &from = *value.m_store;
    const int c = value.m_column;
    const ColumnStore::Slot s = value.m_slot;
    // Two Int64 columns count as alike only when both or neither are LargeInt, since the others
    // hold ten-thousandths.
    const bool sameStorage = store.kind(m_column) == from.kind(c) &&
                             (store.kind(m_column) != StorageKind::Int64 ||
                              (m_def.type == FieldType::LargeInt) == (value.type() == FieldType::LargeInt));
    if (!sameStorage) {
        storeString(store, slot, value.asString());
        endWrite();
        return;
    }
    switch (from.kind(c)) {
    case StorageKind::Int32:
        store.setInt32(m_column, slot, from.int32At(c, s));
        break;
    case StorageKind::Int64:
        store.setInt64(m_column, slot, from.int64At(c, s));
        break;
    case StorageKind::Double:
        store.setDouble(m_column, slot, from.doubleAt(c, s));
        break;
    case StorageKind::Bool:
        store.setBool(m_column, slot, from.boolAt(c, s));
        break;
    case StorageKind::Text:
    case StorageKind::Bytes:
        store.setBytes(m_column, slot, from.bytesAt(c, s));
        break;
    }
    endWrite();
}

// The storage gives the raw value and the field type gives the variant's type, so SmallInt,
// Integer and Word stay distinct although all are Int32, and a date stored as a double comes out
// as a date.
OleVariant Field::variantOf(const CellView &cell)
{
    if (cell.isNull()) {
        return OleVariant::null();
    }
    const FieldType type = cell.type();
    switch (cell.kind()) {
    case StorageKind::Int32: {
        const std::int32_t v = cell.m_store->int32At(cell.m_column, cell.m_slot);
        if (type == FieldType::SmallInt) {
            return OleVariant::fromSmallint(qint16(v));
        }
        if (type == FieldType::Word) {
            return OleVariant::fromWord(quint16(v));
        }
        return OleVariant(int(v));
    }
    case StorageKind::Int64: {
        const std::int64_t v = cell.m_store->int64At(cell.m_column, cell.m_slot);
        if (type == FieldType::LargeInt) {
            return OleVariant(qint64(v));
        }
        return OleVariant(Currency::fromRaw(v));
    }
    case StorageKind::Double: {
        const double v = cell.m_store->doubleAt(cell.m_column, cell.m_slot);
        if (isDateTimeType(type)) {
            return OleVariant(DateTime(v));
        }
        return OleVariant(v);
    }
    case StorageKind::Bool:
        return OleVariant(cell.m_store->boolAt(cell.m_column, cell.m_slot));
    case StorageKind::Text:
        return OleVariant(cell.asString());
    case StorageKind::Bytes: {
        const std::string_view b = cell.rawBytes();
        return OleVariant::fromByteArray(QByteArray(b.data(), qsizetype(b.size())));
    }
    }
    return OleVariant::null();
}

OleVariant Field::value() const
{
    return variantOf(cell());
}

OleVariant Field::oldValue() const
{
    return variantOf(oldCell());
}

// An empty variant means that the field did not change, and a null one that it was changed to
// null; the two must not be confused.
OleVariant Field::newValue() const
{
    return hasNewValue() ? value() : OleVariant();
}

// Empty and null variants both store null here, so the difference that newValue makes between them
// is lost when its result is written back.
void Field::storeOle(ColumnStore &store, ColumnStore::Slot slot, const OleVariant &value)
{
    if (value.isEmpty() || value.isNull()) {
        store.setNull(m_column, slot);
        return;
    }
    // Byte arrays have to be taken before the isArray test below, which refuses arrays.
    if (value.isByteArray()) {
        storeBytes(store, slot, value.toByteArray());
        return;
    }
    if (value.isArray()) {
        throw ConversionError(
            QStringLiteral("No se puede guardar un arreglo en el campo '%1'").arg(displayLabel()));
    }
    switch (value.basicType()) {
    case varBoolean:
        storeBoolean(store, slot, value.toBool());
        break;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        storeLargeInt(store, slot, value.toInt64());
        break;
    case varSingle:
    case varDouble:
        storeFloat(store, slot, value.toDouble());
        break;
    // A currency has its own case so that its four decimals arrive exactly, without a double in
    // between.
    case varCurrency:
        storeCurrency(store, slot, value.toCurrency());
        break;
    case varDate:
        storeDateTime(store, slot, value.toDateTime());
        break;
    default:
        storeString(store, slot, value.toString());
        break;
    }
}

void Field::setValue(const OleVariant &value)
{
    ColumnStore::Slot slot;
    ColumnStore &store = beginWrite(slot);
    storeOle(store, slot, value);
    endWrite();
}

} // namespace cardo
