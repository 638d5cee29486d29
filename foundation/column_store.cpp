#include "foundation/column_store.h"

#include "foundation/data_set_error.h"

#include <QString>

#include <cstring>

namespace cardo {

namespace {

// Grows by a sixteenth (see the class comment): amortised constant time without doubling.
template <typename T>
void colStoreGrowFor(std::vector<T> &v, std::size_t needed)
{
    if (needed > v.capacity()) {
        const std::size_t cap = v.capacity();
        std::size_t next = cap + cap / 16 + 16;
        if (next < needed) {
            next = needed;
        }
        v.reserve(next);
    }
}

template <typename T>
void colStorePush(std::vector<T> &v, T value)
{
    colStoreGrowFor(v, v.size() + 1);
    v.push_back(value);
}

[[noreturn]] void colStoreTooLarge()
{
    throw DataSetError(QStringLiteral("El data set excede el tamaño máximo que puede guardar en memoria"));
}

bool colStoreIsBytesKind(StorageKind k)
{
    return k == StorageKind::Text || k == StorageKind::Bytes;
}

} // namespace

std::optional<StorageKind> storageKindOf(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return StorageKind::Int32;
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::BCD:
        return StorageKind::Int64;
    case FieldType::Float:
    case FieldType::FMTBcd:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return StorageKind::Double;
    case FieldType::Boolean:
        return StorageKind::Bool;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar:
    case FieldType::Memo:
    case FieldType::FmtMemo:
    case FieldType::WideMemo:
        return StorageKind::Text;
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::DataSet: // the nested rows' packet
        return StorageKind::Bytes;
    case FieldType::Unknown:
    case FieldType::Variant:
        break;
    }
    return std::nullopt;
}

ColumnStore::ColumnStore(const std::vector<StorageKind> &kinds)
{
    m_columns.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        m_columns[i].kind = kinds[i];
        if (colStoreIsBytesKind(kinds[i])) {
            m_columns[i].offsets.push_back(0);
        }
    }
}

void ColumnStore::reserve(std::size_t rows, const std::vector<std::size_t> &columnBytes)
{
    if (rows > kMaxSlots) {
        colStoreTooLarge();
    }
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        c.nulls.reserve((rows + 63) / 64);
        switch (c.kind) {
        case StorageKind::Int32: c.i32.reserve(rows); break;
        case StorageKind::Int64: c.i64.reserve(rows); break;
        case StorageKind::Double: c.f64.reserve(rows); break;
        case StorageKind::Bool: c.b8.reserve(rows); break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            c.offsets.reserve(rows + 1);
            if (i < columnBytes.size()) {
                if (columnBytes[i] > kMaxColumnBytes) {
                    colStoreTooLarge();
                }
                c.bytes.reserve(columnBytes[i]);
            }
            break;
        }
    }
}

void ColumnStore::clear()
{
    // Capacity is kept: the one-row edit buffer is cleared on every edit.
    for (Column &c : m_columns) {
        c.count = 0;
        c.nulls.clear();
        c.i32.clear();
        c.i64.clear();
        c.f64.clear();
        c.b8.clear();
        c.bytes.clear();
        c.offsets.clear();
        if (colStoreIsBytesKind(c.kind)) {
            c.offsets.push_back(0);
        }
    }
    m_slots = 0;
}

void ColumnStore::pushNullBit(Column &c, bool isNull)
{
    const std::uint32_t index = c.count;
    if ((index & 63) == 0) {
        colStorePush<std::uint64_t>(c.nulls, 0);
    }
    if (isNull) {
        c.nulls[index >> 6] |= std::uint64_t(1) << (index & 63);
    }
    ++c.count;
}

void ColumnStore::setNullBit(Column &c, Slot slot, bool isNull)
{
    const std::uint64_t bit = std::uint64_t(1) << (slot & 63);
    if (isNull) {
        c.nulls[slot >> 6] |= bit;
    } else {
        c.nulls[slot >> 6] &= ~bit;
    }
}

void ColumnStore::appendNull(int column)
{
    Column &c = col(column);
    switch (c.kind) {
    case StorageKind::Int32: colStorePush<std::int32_t>(c.i32, 0); break;
    case StorageKind::Int64: colStorePush<std::int64_t>(c.i64, 0); break;
    case StorageKind::Double: colStorePush<double>(c.f64, 0.0); break;
    case StorageKind::Bool: colStorePush<std::uint8_t>(c.b8, 0); break;
    case StorageKind::Text:
    case StorageKind::Bytes: colStorePush<std::uint32_t>(c.offsets, std::uint32_t(c.bytes.size())); break;
    }
    pushNullBit(c, true);
}

void ColumnStore::appendInt32(int column, std::int32_t value)
{
    Column &c = col(column);
    Q_ASSERT(c.kind == StorageKind::Int32);
    colStorePush(c.i32, value);
    pushNullBit(c, false);
}

void ColumnStore::appendInt64(int column, std::int64_t value)
{
    Column &c = col(column);
    Q_ASSERT(c.kind == StorageKind::Int64);
    colStorePush(c.i64, value);
    pushNullBit(c, false);
}

void ColumnStore::appendDouble(int column, double value)
{
    Column &c = col(column);
    Q_ASSERT(c.kind == StorageKind::Double);
    colStorePush(c.f64, value);
    pushNullBit(c, false);
}

void ColumnStore::appendBool(int column, bool value)
{
    Column &c = col(column);
    Q_ASSERT(c.kind == StorageKind::Bool);
    colStorePush<std::uint8_t>(c.b8, value ? 1 : 0);
    pushNullBit(c, false);
}

char *ColumnStore::extendBytes(int column, std::size_t length)
{
    Column &c = col(column);
    Q_ASSERT(colStoreIsBytesKind(c.kind));
    const std::size_t old = c.bytes.size();
    if (length > kMaxColumnBytes - old) {
        colStoreTooLarge();
    }
    colStoreGrowFor(c.bytes, old + length);
    c.bytes.resize(old + length);
    return c.bytes.data() + old;
}

void ColumnStore::finishBytes(int column)
{
    Column &c = col(column);
    colStorePush<std::uint32_t>(c.offsets, std::uint32_t(c.bytes.size()));
    pushNullBit(c, false);
}

void ColumnStore::truncateBytes(int column, std::size_t unused)
{
    Column &c = col(column);
    Q_ASSERT(unused <= c.bytes.size() - c.offsets.back());
    c.bytes.resize(c.bytes.size() - unused);
}

void ColumnStore::appendBytes(int column, std::string_view bytes)
{
    if (!bytes.empty()) {
        std::memcpy(extendBytes(column, bytes.size()), bytes.data(), bytes.size());
    }
    finishBytes(column);
}

ColumnStore::Slot ColumnStore::endSlot()
{
#ifndef QT_NO_DEBUG
    for (const Column &c : m_columns) {
        Q_ASSERT(c.count == m_slots + 1);
    }
#endif
    if (m_slots >= kMaxSlots) {
        colStoreTooLarge();
    }
    return m_slots++;
}

ColumnStore::Slot ColumnStore::appendSlotFrom(const ColumnStore &source, Slot slot)
{
    Q_ASSERT(source.columnCount() == columnCount());
    // Checked before anything is appended, so that a refusal leaves every column as it was.
    if (m_slots >= kMaxSlots) {
        colStoreTooLarge();
    }
    for (int i = 0; i < columnCount(); ++i) {
        if (colStoreIsBytesKind(kind(i)) && !source.isNull(i, slot)
            && source.bytesAt(i, slot).size() > kMaxColumnBytes - col(i).bytes.size()) {
            colStoreTooLarge();
        }
    }
    for (int i = 0; i < columnCount(); ++i) {
        if (source.isNull(i, slot)) {
            appendNull(i);
            continue;
        }
        switch (kind(i)) {
        case StorageKind::Int32: appendInt32(i, source.int32At(i, slot)); break;
        case StorageKind::Int64: appendInt64(i, source.int64At(i, slot)); break;
        case StorageKind::Double: appendDouble(i, source.doubleAt(i, slot)); break;
        case StorageKind::Bool: appendBool(i, source.boolAt(i, slot)); break;
        case StorageKind::Text:
        case StorageKind::Bytes: appendBytes(i, source.bytesAt(i, slot)); break;
        }
    }
    return endSlot();
}

ColumnStore::Slot ColumnStore::appendSlotFrom(const ColumnStore &source, Slot slot, int sourceColumn)
{
    Q_ASSERT(columnCount() == 1 && kind(0) == source.kind(sourceColumn));
    appendNull(0);
    endSlot();
    copyCell(0, m_slots - 1, source, sourceColumn, slot);
    return m_slots - 1;
}

ColumnStore::Slot ColumnStore::appendNullSlot()
{
    for (int i = 0; i < columnCount(); ++i) {
        appendNull(i);
    }
    return endSlot();
}

void ColumnStore::setNull(int column, Slot slot)
{
    Column &c = col(column);
    switch (c.kind) {
    case StorageKind::Int32: c.i32[slot] = 0; break;
    case StorageKind::Int64: c.i64[slot] = 0; break;
    case StorageKind::Double: c.f64[slot] = 0.0; break;
    case StorageKind::Bool: c.b8[slot] = 0; break;
    case StorageKind::Text:
    case StorageKind::Bytes:
        Q_ASSERT(slot + 1 == m_slots);
        c.bytes.resize(c.offsets[slot]);
        c.offsets[slot + 1] = c.offsets[slot];
        break;
    }
    setNullBit(c, slot, true);
}

void ColumnStore::setInt32(int column, Slot slot, std::int32_t value)
{
    Column &c = col(column);
    c.i32[slot] = value;
    setNullBit(c, slot, false);
}

void ColumnStore::setInt64(int column, Slot slot, std::int64_t value)
{
    Column &c = col(column);
    c.i64[slot] = value;
    setNullBit(c, slot, false);
}

void ColumnStore::setDouble(int column, Slot slot, double value)
{
    Column &c = col(column);
    c.f64[slot] = value;
    setNullBit(c, slot, false);
}

void ColumnStore::setBool(int column, Slot slot, bool value)
{
    Column &c = col(column);
    c.b8[slot] = value ? 1 : 0;
    setNullBit(c, slot, false);
}

void ColumnStore::setBytes(int column, Slot slot, std::string_view bytes)
{
    Column &c = col(column);
    Q_ASSERT(colStoreIsBytesKind(c.kind) && slot + 1 == m_slots);
    const std::size_t start = c.offsets[slot];
    if (bytes.size() > kMaxColumnBytes - start) {
        colStoreTooLarge();
    }
    colStoreGrowFor(c.bytes, start + bytes.size());
    c.bytes.resize(start + bytes.size());
    if (!bytes.empty()) {
        // The bytes may come from this very cell (a field assigned its own value).
        std::memmove(c.bytes.data() + start, bytes.data(), bytes.size());
    }
    c.offsets[slot + 1] = std::uint32_t(c.bytes.size());
    setNullBit(c, slot, false);
}

void ColumnStore::copyCell(int column, Slot slot, const ColumnStore &source, int sourceColumn, Slot sourceSlot)
{
    Q_ASSERT(kind(column) == source.kind(sourceColumn));
    if (source.isNull(sourceColumn, sourceSlot)) {
        setNull(column, slot);
        return;
    }
    switch (kind(column)) {
    case StorageKind::Int32: setInt32(column, slot, source.int32At(sourceColumn, sourceSlot)); break;
    case StorageKind::Int64: setInt64(column, slot, source.int64At(sourceColumn, sourceSlot)); break;
    case StorageKind::Double: setDouble(column, slot, source.doubleAt(sourceColumn, sourceSlot)); break;
    case StorageKind::Bool: setBool(column, slot, source.boolAt(sourceColumn, sourceSlot)); break;
    case StorageKind::Text:
    case StorageKind::Bytes: setBytes(column, slot, source.bytesAt(sourceColumn, sourceSlot)); break;
    }
}

bool ColumnStore::sameCell(const ColumnStore &a, int columnA, Slot slotA, const ColumnStore &b, int columnB,
                           Slot slotB)
{
    Q_ASSERT(a.kind(columnA) == b.kind(columnB));
    const bool nullA = a.isNull(columnA, slotA);
    if (nullA != b.isNull(columnB, slotB)) {
        return false;
    }
    if (nullA) {
        return true;
    }
    switch (a.kind(columnA)) {
    case StorageKind::Int32: return a.int32At(columnA, slotA) == b.int32At(columnB, slotB);
    case StorageKind::Int64: return a.int64At(columnA, slotA) == b.int64At(columnB, slotB);
    case StorageKind::Double: {
        const double x = a.doubleAt(columnA, slotA);
        const double y = b.doubleAt(columnB, slotB);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case StorageKind::Bool: return a.boolAt(columnA, slotA) == b.boolAt(columnB, slotB);
    case StorageKind::Text:
    case StorageKind::Bytes: return a.bytesAt(columnA, slotA) == b.bytesAt(columnB, slotB);
    }
    return false;
}

ColumnStore ColumnStore::compacted(const std::vector<Slot> &keep) const
{
    std::vector<StorageKind> kinds;
    kinds.reserve(m_columns.size());
    for (const Column &c : m_columns) {
        kinds.push_back(c.kind);
    }
    ColumnStore out(kinds);
    std::vector<std::size_t> bytes(m_columns.size(), 0);
    for (int i = 0; i < columnCount(); ++i) {
        if (colStoreIsBytesKind(kind(i))) {
            for (Slot s : keep) {
                bytes[std::size_t(i)] += col(i).offsets[s + 1] - col(i).offsets[s];
            }
        }
    }
    out.reserve(keep.size(), bytes);
    for (Slot s : keep) {
        out.appendSlotFrom(*this, s);
    }
    return out;
}

std::size_t ColumnStore::allocatedBytes() const
{
    std::size_t total = m_columns.capacity() * sizeof(Column);
    for (const Column &c : m_columns) {
        total += c.nulls.capacity() * sizeof(std::uint64_t) + c.i32.capacity() * sizeof(std::int32_t)
                 + c.i64.capacity() * sizeof(std::int64_t) + c.f64.capacity() * sizeof(double)
                 + c.b8.capacity() + c.offsets.capacity() * sizeof(std::uint32_t) + c.bytes.capacity();
    }
    return total;
}

bool ColumnStore::isValidUtf8(const char *data, std::size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + length;
    while (p < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) {
                break;
            }
            p += 8;
        }
        if (p >= end) {
            break;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        std::size_t need;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b == 0xE0) {
            need = 2;
            lo = 0xA0;
        } else if (b >= 0xE1 && b <= 0xEC) {
            need = 2;
        } else if (b == 0xED) {
            need = 2;
            hi = 0x9F;
        } else if (b >= 0xEE && b <= 0xEF) {
            need = 2;
        } else if (b == 0xF0) {
            need = 3;
            lo = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            need = 3;
        } else if (b == 0xF4) {
            need = 3;
            hi = 0x8F;
        } else {
            return false;
        }
        if (std::size_t(end - p) <= need) {
            return false;
        }
        if (p[1] < lo || p[1] > hi) {
            return false;
        }
        for (std::size_t k = 2; k <= need; ++k) {
            if ((p[k] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += need + 1;
    }
    return true;
}

bool ColumnStore::textColumnIsValid(int column) const
{
    const Column &c = col(column);
    if (!isValidUtf8(c.bytes.data(), c.bytes.size())) {
        return false;
    }
    // The whole buffer is well formed, so each cell is when none starts inside a character.
    for (std::uint32_t s = 0; s < c.count; ++s) {
        const std::uint32_t start = c.offsets[s];
        if (start < c.offsets[s + 1] && (static_cast<unsigned char>(c.bytes[start]) & 0xC0) == 0x80) {
            return false;
        }
    }
    return true;
}

std::uint64_t ColumnStore::cellHash(int column, Slot slot) const
{
    if (isNull(column, slot)) {
        return 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t v = 0;
    switch (kind(column)) {
    case StorageKind::Int32: v = std::uint64_t(std::int64_t(int32At(column, slot))); break;
    case StorageKind::Int64: v = std::uint64_t(int64At(column, slot)); break;
    case StorageKind::Double: {
        const double d = doubleAt(column, slot);
        std::memcpy(&v, &d, sizeof v);
        break;
    }
    case StorageKind::Bool: v = boolAt(column, slot) ? 1 : 2; break;
    case StorageKind::Text:
    case StorageKind::Bytes: {
        // FNV-1a over the bytes.
        v = 0xCBF29CE484222325ull;
        for (char ch : bytesAt(column, slot)) {
            v = (v ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
        }
        break;
    }
    }
    // A final mix, so that nearby integers spread over the buckets.
    v ^= v >> 33;
    v *= 0xFF51AFD7ED558CCDull;
    v ^= v >> 33;
    return v;
}

} // namespace cardo
