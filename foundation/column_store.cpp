#include "foundation/column_store.h"

#include "foundation/data_set_error.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

namespace cardo {

namespace {

// Both run once per cell of every load: inlined, a push is a compare and a store.
template <typename V> Q_ALWAYS_INLINE void colStoreGrowFor(V &v, std::size_t needed)
{
    ColumnStore::growFor(v, needed);
}

template <typename T> Q_ALWAYS_INLINE void colStorePush(ColumnBuffer<T> &v, T value)
{
    ColumnStore::growFor(v, v.size() + 1);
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

// Appends to a column's null bits (count of them so far) the bits of the chosen slots of from, a
// column's fromWords words of them, or of these very bits when from is null (a chosen slot then
// lies below the count reached when it is read).
void colStoreGatherNullBits(ColumnBuffer<std::uint64_t> &nulls, std::uint32_t &count,
                            const std::uint64_t *from, std::size_t fromWords, const ColumnStore::Slot *chosen,
                            std::size_t n)
{
    if (n == 0) {
        return;
    }
    const std::size_t words = (std::size_t(count) + n + 63) / 64;
    ColumnStore::growFor(nulls, words);
    const bool propios = from == nullptr;
    if (propios) {
        from = nulls.data();
        fromWords = (std::size_t(count) + 63) / 64;
    }
    // A column without a null gives zero bits: where its bits are fewer words than the slots
    // chosen, they are looked at first.
    bool sinNulos = fromWords <= n;
    for (std::size_t w = 0; sinNulos && w < fromWords; ++w) {
        sinNulos = from[w] == 0;
    }
    while (nulls.size() < words) {
        nulls.push_back(0);
    }
    if (sinNulos) {
        count += std::uint32_t(n);
        return;
    }
    std::uint64_t *bits = nulls.data();
    std::uint32_t index = count;
    // Each word is gathered in a register and stored once. A chosen slot of these very bits may
    // be one this loop appended before it: one in the word being gathered is read from it.
    std::uint64_t word = bits[index >> 6];
    for (std::size_t k = 0; k < n; ++k) {
        const ColumnStore::Slot s = chosen[k];
        const std::uint64_t fuente = propios && (s >> 6) == (index >> 6) ? word : from[s >> 6];
        word |= ((fuente >> (s & 63)) & 1u) << (index & 63);
        ++index;
        if ((index & 63) == 0) {
            bits[(index >> 6) - 1] = word;
            word = 0;
        }
    }
    if ((index & 63) != 0) {
        bits[index >> 6] = word;
    }
    count = index;
}

// UTF-8 well-formedness (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF) as an
// automaton whose states are bit offsets: the row of a byte holds, at the offset of each state, the
// offset of the state that follows, so one step is a table load and a shift.
enum ColStoreUtf8State : std::uint64_t {
    colStoreUtf8Accept = 0,
    colStoreUtf8Error = 6,
    colStoreUtf8Tail1 = 12, // one continuation byte to come
    colStoreUtf8Tail2 = 18,
    colStoreUtf8Tail3 = 24,
    colStoreUtf8AfterE0 = 30, // next A0..BF
    colStoreUtf8AfterED = 36, // next 80..9F
    colStoreUtf8AfterF0 = 42, // next 90..BF
    colStoreUtf8AfterF4 = 48, // next 80..8F
};

constexpr std::uint64_t colStoreUtf8Next(std::uint64_t state, unsigned b)
{
    const bool cont = b >= 0x80 && b <= 0xBF;
    switch (state) {
    case colStoreUtf8Accept:
        if (b < 0x80) {
            return colStoreUtf8Accept;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            return colStoreUtf8Tail1;
        }
        if (b == 0xE0) {
            return colStoreUtf8AfterE0;
        }
        if (b == 0xED) {
            return colStoreUtf8AfterED;
        }
        if (b >= 0xE1 && b <= 0xEF) {
            return colStoreUtf8Tail2;
        }
        if (b == 0xF0) {
            return colStoreUtf8AfterF0;
        }
        if (b >= 0xF1 && b <= 0xF3) {
            return colStoreUtf8Tail3;
        }
        if (b == 0xF4) {
            return colStoreUtf8AfterF4;
        }
        return colStoreUtf8Error;
    case colStoreUtf8Tail1:
        return cont ? colStoreUtf8Accept : colStoreUtf8Error;
    case colStoreUtf8Tail2:
        return cont ? colStoreUtf8Tail1 : colStoreUtf8Error;
    case colStoreUtf8Tail3:
        return cont ? colStoreUtf8Tail2 : colStoreUtf8Error;
    case colStoreUtf8AfterE0:
        return b >= 0xA0 && b <= 0xBF ? colStoreUtf8Tail1 : colStoreUtf8Error;
    case colStoreUtf8AfterED:
        return b >= 0x80 && b <= 0x9F ? colStoreUtf8Tail1 : colStoreUtf8Error;
    case colStoreUtf8AfterF0:
        return b >= 0x90 && b <= 0xBF ? colStoreUtf8Tail2 : colStoreUtf8Error;
    case colStoreUtf8AfterF4:
        return b >= 0x80 && b <= 0x8F ? colStoreUtf8Tail2 : colStoreUtf8Error;
    default:
        return colStoreUtf8Error;
    }
}

struct ColStoreUtf8Table
{
    std::uint64_t rows[256] = {};
    constexpr ColStoreUtf8Table()
    {
        for (unsigned b = 0; b < 256; ++b) {
            for (std::uint64_t s = 0; s <= colStoreUtf8AfterF4; s += 6) {
                rows[b] |= colStoreUtf8Next(s, b) << s;
            }
        }
    }
    constexpr std::uint64_t operator[](unsigned char b) const { return rows[b]; }
};

constexpr ColStoreUtf8Table kColStoreUtf8Table;

// The last 1 to 7 bytes of a text as one word, read by fixed-size loads that stay inside it (a
// copy of a variable length is a call to memcpy, which costs more than the hash of a short text).
inline std::uint64_t colStoreTail(const char *p, std::size_t n)
{
    if (n >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | (std::uint64_t(high) << (8 * (n - 4)));
    }
    std::uint64_t w = static_cast<unsigned char>(p[0]);
    if (n >= 2) {
        std::uint16_t last = 0;
        std::memcpy(&last, p + n - 2, 2);
        w |= std::uint64_t(last) << (8 * (n - 2));
    }
    return w;
}

// Whether two texts of the same length hold the same bytes; short ones, most of a shared
// column's, compared by a few fixed-size loads instead of a call to memcmp.
inline bool colStoreSameBytes(const char *a, const char *b, std::size_t n)
{
    if (n > 16) {
        return std::memcmp(a, b, n) == 0;
    }
    if (n >= 8) {
        std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return n == 0 || colStoreTail(a, n) == colStoreTail(b, n);
}

// The hash of a shared column's texts: a word at a time, mixed at the end.
std::uint64_t colStoreTextHash(std::string_view text)
{
    const char *p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    if (n != 0) {
        h = (h ^ colStoreTail(p, n)) * 0x94D049BB133111EBull;
    }
    h ^= h >> 29;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    return h;
}

// The most distinct texts a shared column keeps before it turns plain: all its codes fit in 16
// bits, and past a sixteenth of its rows the codes no longer save what the table costs.
std::size_t colStoreSharedLimit(std::size_t expectedRows, std::size_t rows)
{
    return std::min<std::size_t>(0xFFFE, std::max<std::size_t>(256, std::max(expectedRows, rows) / 16));
}

constexpr std::uint32_t kColStoreNoEntry = 0xFFFFFFFFu;

// The distinct texts of a shared column grow by doubling: they are small beside the rows, and
// growing them by a sixteenth would copy them over and over while a load fills them.
template <typename T> void colStoreGrowShared(ColumnBuffer<T> &v, std::size_t needed)
{
    if (needed > v.capacity()) {
        v.reserve(std::max<std::size_t>({needed, v.capacity() * 2, 64}));
    }
}

// Whether a text lies in a column's own buffer.
bool colStoreWithin(const ColumnBuffer<char> &buffer, std::string_view text)
{
    const auto p = reinterpret_cast<std::uintptr_t>(text.data());
    const auto base = reinterpret_cast<std::uintptr_t>(buffer.data());
    return !text.empty() && p >= base && p < base + buffer.capacity();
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

ColumnStore::ColumnStore(const std::vector<StorageKind> &kinds, TextLayout layout)
{
    m_columns.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Column &c = m_columns[i];
        c.kind = kinds[i];
        if (colStoreIsBytesKind(kinds[i])) {
            c.offsets.push_back(0);
        }
        if (layout == TextLayout::Shared && kinds[i] == StorageKind::Text) {
            // Entry 0, the empty text, is there from the start.
            c.shared = true;
            c.offsets.push_back(0);
            sharedRehash(c, 16);
        }
    }
}

std::uint32_t ColumnStore::sharedFind(const Column &c, std::string_view text, std::uint64_t hash)
{
    const std::size_t mask = c.table.size() - 1;
    const std::uint32_t tag = std::uint32_t(hash >> 48) << 16;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
        const std::uint32_t e = c.table[i];
        if (e == 0) {
            return kColStoreNoEntry;
        }
        if ((e & 0xFFFF0000u) == tag) {
            const std::uint32_t code = (e & 0xFFFFu) - 1;
            const std::uint32_t start = c.offsets[code];
            const std::uint32_t length = c.offsets[code + 1] - start;
            if (length == text.size() && colStoreSameBytes(c.bytes.data() + start, text.data(), length)) {
                return code;
            }
        }
    }
}

void ColumnStore::sharedRehash(Column &c, std::size_t tableSize)
{
    c.table.clear();
    c.table.resize(tableSize);
    std::memset(c.table.data(), 0, tableSize * sizeof(std::uint32_t));
    const std::size_t mask = tableSize - 1;
    const std::size_t entries = c.offsets.size() - 1;
    for (std::size_t code = 0; code < entries; ++code) {
        const std::string_view text(c.bytes.data() + c.offsets[code], c.offsets[code + 1] - c.offsets[code]);
        const std::uint64_t hash = colStoreTextHash(text);
        std::size_t i = std::size_t(hash) & mask;
        while (c.table[i] != 0) {
            i = (i + 1) & mask;
        }
        c.table[i] = (std::uint32_t(hash >> 48) << 16) | std::uint32_t(code + 1);
    }
}

bool ColumnStore::sharedCodeFor(Column &c, std::string_view text, std::uint16_t &code)
{
    // Rows sorted or grouped by a column repeat its text from one row to the next: the last
    // row's entry is looked at before the text is hashed (an entry's text has only that code).
    if (!c.codes.empty()) {
        const std::uint16_t last = c.codes.back();
        const std::uint32_t start = c.offsets[last];
        if (c.offsets[last + 1u] - start == text.size() &&
            colStoreSameBytes(c.bytes.data() + start, text.data(), text.size())) {
            code = last;
            return true;
        }
    }
    const std::uint64_t hash = colStoreTextHash(text);
    const std::uint32_t found = sharedFind(c, text, hash);
    if (found != kColStoreNoEntry) {
        code = std::uint16_t(found);
        return true;
    }
    const std::size_t entries = c.offsets.size() - 1;
    if (entries >= colStoreSharedLimit(c.expectedRows, c.count)) {
        makePlain(c);
        return false;
    }
    // The text is either already at the end of the bytes (a cell written in pieces) or comes from
    // elsewhere; a piece of this very buffer is copied out first, as the buffer may move.
    const char *base = c.bytes.data();
    const std::size_t entryEnd = c.offsets.back();
    if (!(text.data() == base + entryEnd && text.size() == c.bytes.size() - entryEnd)) {
        if (text.size() > kMaxColumnBytes - c.bytes.size()) {
            colStoreTooLarge();
        }
        if (colStoreWithin(c.bytes, text)) {
            const std::string copy(text);
            c.bytes.resize(entryEnd);
            colStoreGrowShared(c.bytes, entryEnd + copy.size());
            c.bytes.append(copy.data(), copy.size());
        } else {
            c.bytes.resize(entryEnd);
            colStoreGrowShared(c.bytes, entryEnd + text.size());
            c.bytes.append(text.data(), text.size());
        }
    }
    colStoreGrowShared(c.offsets, c.offsets.size() + 1);
    c.offsets.push_back(std::uint32_t(c.bytes.size()));
    code = std::uint16_t(entries);
    if ((entries + 1) * 2 > c.table.size()) {
        sharedRehash(c, c.table.size() * 2);
    } else {
        const std::size_t mask = c.table.size() - 1;
        std::size_t i = std::size_t(hash) & mask;
        while (c.table[i] != 0) {
            i = (i + 1) & mask;
        }
        c.table[i] = (std::uint32_t(hash >> 48) << 16) | std::uint32_t(entries + 1);
    }
    return true;
}

void ColumnStore::makePlain(Column &c)
{
    // A cell being written in pieces lies after the last entry; it stays at the end.
    const std::size_t entryEnd = c.offsets.back();
    const std::size_t pending = c.bytes.size() - entryEnd;
    if (c.cellBytes + pending > kMaxColumnBytes) {
        colStoreTooLarge();
    }
    ColumnBuffer<std::uint32_t> offsets;
    ColumnBuffer<char> bytes;
    offsets.reserveExact(std::max<std::size_t>(c.expectedRows, c.count) + 1);
    bytes.reserveExact(std::max(c.expectedBytes, c.cellBytes + pending));
    offsets.push_back(0);
    for (std::uint32_t s = 0; s < c.count; ++s) {
        const std::uint16_t code = c.codes[s];
        const std::uint32_t start = c.offsets[code];
        bytes.append(c.bytes.data() + start, c.offsets[code + 1] - start);
        offsets.push_back(std::uint32_t(bytes.size()));
    }
    bytes.append(c.bytes.data() + entryEnd, pending);
    c.offsets = std::move(offsets);
    c.bytes = std::move(bytes);
    c.codes = ColumnBuffer<std::uint16_t>();
    c.table = ColumnBuffer<std::uint32_t>();
    c.shared = false;
    c.cellBytes = 0;
}

int ColumnStore::sharedCode(int column, std::string_view text) const
{
    const Column &c = col(column);
    Q_ASSERT(c.shared);
    const std::uint32_t code = sharedFind(c, text, colStoreTextHash(text));
    return code == kColStoreNoEntry ? -1 : int(code);
}

void ColumnStore::reserve(std::size_t rows, const std::vector<std::size_t> &columnBytes)
{
    if (rows > kMaxSlots) {
        colStoreTooLarge();
    }
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        c.nulls.reserveExact((rows + 63) / 64);
        switch (c.kind) {
        case StorageKind::Int32:
            c.i32.reserveExact(rows);
            break;
        case StorageKind::Int64:
            c.i64.reserveExact(rows);
            break;
        case StorageKind::Double:
            c.f64.reserveExact(rows);
            break;
        case StorageKind::Bool:
            c.b8.reserveExact(rows);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            if (c.shared) {
                // The distinct texts are not known yet: only the codes are sized.
                c.codes.reserveExact(rows);
                c.expectedRows = rows;
                c.expectedBytes = i < columnBytes.size() ? columnBytes[i] : 0;
                if (c.expectedBytes > kMaxColumnBytes) {
                    colStoreTooLarge();
                }
                break;
            }
            c.offsets.reserveExact(rows + 1);
            if (i < columnBytes.size()) {
                if (columnBytes[i] > kMaxColumnBytes) {
                    colStoreTooLarge();
                }
                c.bytes.reserveExact(columnBytes[i]);
            }
            break;
        }
    }
}

Q_ALWAYS_INLINE void ColumnStore::pushZero(Column &c)
{
    switch (c.kind) {
    case StorageKind::Int32:
        colStorePush<std::int32_t>(c.i32, 0);
        break;
    case StorageKind::Int64:
        colStorePush<std::int64_t>(c.i64, 0);
        break;
    case StorageKind::Double:
        colStorePush<double>(c.f64, 0.0);
        break;
    case StorageKind::Bool:
        colStorePush<std::uint8_t>(c.b8, 0);
        break;
    case StorageKind::Text:
    case StorageKind::Bytes:
        if (c.shared) {
            colStorePush<std::uint16_t>(c.codes, 0);
        } else {
            colStorePush<std::uint32_t>(c.offsets, std::uint32_t(c.bytes.size()));
        }
        break;
    }
}

Q_ALWAYS_INLINE void ColumnStore::clearColumn(Column &c)
{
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
    if (c.shared) {
        c.codes.clear();
        c.cellBytes = 0;
        c.offsets.push_back(0);
        sharedRehash(c, 16);
    }
}

bool ColumnStore::isPlainOf(const std::vector<StorageKind> &kinds) const
{
    if (m_columns.size() != kinds.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (m_columns[i].kind != kinds[i] || m_columns[i].shared) {
            return false;
        }
    }
    return true;
}

void ColumnStore::clear()
{
    // Capacity is kept: the one-row edit buffer is cleared on every edit.
    for (Column &c : m_columns) {
        clearColumn(c);
    }
    m_slots = 0;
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
    pushZero(c);
    pushNullBit(c, true);
}

char *ColumnStore::extendBytes(int column, std::size_t length)
{
    Column &c = col(column);
    Q_ASSERT(colStoreIsBytesKind(c.kind));
    const std::size_t old = c.bytes.size();
    if (length > kMaxColumnBytes - old) {
        colStoreTooLarge();
    }
    if (c.shared) {
        colStoreGrowShared(c.bytes, old + length);
    } else {
        colStoreGrowFor(c.bytes, old + length);
    }
    c.bytes.resize(old + length);
    return c.bytes.data() + old;
}

void ColumnStore::finishBytes(int column)
{
    Column &c = col(column);
    if (c.shared) {
        const std::size_t entryEnd = c.offsets.back();
        const std::string_view text(c.bytes.data() + entryEnd, c.bytes.size() - entryEnd);
        const std::size_t length = text.size();
        const std::size_t entriesBefore = c.offsets.size();
        std::uint16_t code = 0;
        if (sharedCodeFor(c, text, code)) {
            if (c.offsets.size() == entriesBefore) {
                c.bytes.resize(entryEnd); // an entry that was there already
            }
            colStorePush<std::uint16_t>(c.codes, code);
            c.cellBytes += length;
            pushNullBit(c, false);
            return;
        }
    }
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
    Column &c = col(column);
    Q_ASSERT(colStoreIsBytesKind(c.kind));
    if (c.shared) {
        if (colStoreWithin(c.bytes, bytes)) [[unlikely]] {
            // Turning plain frees the shared bytes, so a piece of them is copied out first.
            const std::string copy(bytes);
            appendBytes(column, copy);
            return;
        }
        std::uint16_t code = 0;
        if (sharedCodeFor(c, bytes, code)) {
            colStorePush<std::uint16_t>(c.codes, code);
            c.cellBytes += bytes.size();
            pushNullBit(c, false);
            return;
        }
    }
    const std::size_t old = c.bytes.size();
    if (bytes.size() > kMaxColumnBytes - old) {
        colStoreTooLarge();
    }
    colStoreGrowFor(c.bytes, old + bytes.size());
    c.bytes.append(bytes.data(), bytes.size());
    // The column is plain here (a shared one that could not take the text has just turned plain),
    // so the cell ends as finishBytes ends a plain one.
    Q_ASSERT(!c.shared);
    colStorePush<std::uint32_t>(c.offsets, std::uint32_t(c.bytes.size()));
    pushNullBit(c, false);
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
        if (colStoreIsBytesKind(kind(i)) && !source.isNull(i, slot) &&
            source.bytesAt(i, slot).size() > kMaxColumnBytes - col(i).bytes.size()) {
            colStoreTooLarge();
        }
    }
    for (int i = 0; i < columnCount(); ++i) {
        if (source.isNull(i, slot)) {
            appendNull(i);
            continue;
        }
        switch (kind(i)) {
        case StorageKind::Int32:
            appendInt32(i, source.int32At(i, slot));
            break;
        case StorageKind::Int64:
            appendInt64(i, source.int64At(i, slot));
            break;
        case StorageKind::Double:
            appendDouble(i, source.doubleAt(i, slot));
            break;
        case StorageKind::Bool:
            appendBool(i, source.boolAt(i, slot));
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            appendBytes(i, source.bytesAt(i, slot));
            break;
        }
    }
    return endSlot();
}

namespace {

template <typename T> bool colStoreSameBuffer(const ColumnBuffer<T> &a, const ColumnBuffer<T> &b)
{
    return a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

bool ColumnStore::sameColumnAs(const ColumnStore &other, int column) const
{
    if (column < 0 || column >= columnCount() || column >= other.columnCount() || m_slots != other.m_slots) {
        return false;
    }
    const Column &a = col(column);
    const Column &b = other.col(column);
    return a.kind == b.kind && a.count == b.count && a.shared == b.shared &&
           colStoreSameBuffer(a.nulls, b.nulls) && colStoreSameBuffer(a.i32, b.i32) &&
           colStoreSameBuffer(a.i64, b.i64) && colStoreSameBuffer(a.f64, b.f64) &&
           colStoreSameBuffer(a.b8, b.b8) && colStoreSameBuffer(a.offsets, b.offsets) &&
           colStoreSameBuffer(a.bytes, b.bytes) && colStoreSameBuffer(a.codes, b.codes);
}

ColumnStore::Slot ColumnStore::appendSlotsFrom(const ColumnStore &source, const std::vector<Slot> &chosen)
{
    Q_ASSERT(source.columnCount() == columnCount() && &source != this);
    const std::size_t n = chosen.size();
    const Slot first = m_slots;
    if (n > kMaxSlots - m_slots) {
        colStoreTooLarge();
    }
    const int columns = columnCount();
    for (int i = 0; i < columns; ++i) {
        if (!colStoreIsBytesKind(kind(i))) {
            continue;
        }
        // A shared column may hold a text already; a plain one takes every cell's bytes.
        std::size_t total = 0;
        for (const Slot s : chosen) {
            const std::size_t length = source.isNull(i, s) ? 0 : source.bytesAt(i, s).size();
            total = col(i).shared ? std::max(total, length) : total + length;
            if (total > kMaxColumnBytes - col(i).bytes.size()) {
                colStoreTooLarge();
            }
        }
    }
    for (int i = 0; i < columns; ++i) {
        Column &c = col(i);
        const Column &from = source.col(i);
        const std::uint64_t *fromNulls = from.nulls.data();
        const auto nullAt = [fromNulls](Slot s) { return ((fromNulls[s >> 6] >> (s & 63)) & 1u) != 0; };
        // A null cell is written as appendNull writes it: zero.
        const auto copyValues = [&](auto &values, const auto &sourceValues) {
            using T = std::decay_t<decltype(sourceValues[0])>;
            const std::size_t old = values.size();
            colStoreGrowFor(values, old + n);
            values.resize(old + n);
            T *data = values.data();
            const T *given = sourceValues.data();
            for (std::size_t k = 0; k < n; ++k) {
                const Slot s = chosen[k];
                data[old + k] = nullAt(s) ? T(0) : given[s];
            }
            colStoreGatherNullBits(c.nulls, c.count, fromNulls, from.nulls.size(), chosen.data(), n);
        };
        switch (c.kind) {
        case StorageKind::Int32:
            copyValues(c.i32, from.i32);
            break;
        case StorageKind::Int64:
            copyValues(c.i64, from.i64);
            break;
        case StorageKind::Double:
            copyValues(c.f64, from.f64);
            break;
        case StorageKind::Bool:
            copyValues(c.b8, from.b8);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            for (const Slot s : chosen) {
                if (nullAt(s)) {
                    appendNull(i);
                } else {
                    appendBytes(i, source.bytesAt(i, s));
                }
            }
            break;
        }
    }
    m_slots += Slot(n);
    return first;
}

ColumnStore::Slot ColumnStore::appendSlotMixed(const ColumnStore &edits, Slot editSlot,
                                               const std::uint8_t *fromEdits, Slot base)
{
    Q_ASSERT(edits.columnCount() == columnCount() && base < m_slots);
    if (m_slots >= kMaxSlots) {
        colStoreTooLarge();
    }
    const int columns = columnCount();
    for (int i = 0; i < columns; ++i) {
        if (!colStoreIsBytesKind(kind(i))) {
            continue;
        }
        const std::size_t length = fromEdits[i] != 0
                                       ? (edits.isNull(i, editSlot) ? 0 : edits.bytesAt(i, editSlot).size())
                                       : bytesAt(i, base).size();
        if (length > kMaxColumnBytes - col(i).bytes.size()) {
            colStoreTooLarge();
        }
    }
    for (int i = 0; i < columns; ++i) {
        const bool own = fromEdits[i] != 0;
        const Column &from = own ? edits.col(i) : col(i);
        const Slot slot = own ? editSlot : base;
        Column &c = col(i);
        // A fixed-width cell is read before its column grows (the value may come from it); a
        // null one is written as appendNull writes it.
        const bool isNull = ((from.nulls[slot >> 6] >> (slot & 63)) & 1u) != 0;
        switch (c.kind) {
        case StorageKind::Int32:
            colStorePush<std::int32_t>(c.i32, isNull ? 0 : from.i32[slot]);
            break;
        case StorageKind::Int64:
            colStorePush<std::int64_t>(c.i64, isNull ? 0 : from.i64[slot]);
            break;
        case StorageKind::Double:
            colStorePush<double>(c.f64, isNull ? 0.0 : from.f64[slot]);
            break;
        case StorageKind::Bool:
            colStorePush<std::uint8_t>(c.b8, std::uint8_t(!isNull && from.b8[slot] != 0 ? 1 : 0));
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            appendCellFrom(i, own ? edits : *this, i, slot);
            continue;
        }
        pushNullBit(c, isNull);
    }
    return endSlot();
}

ColumnStore::Slot ColumnStore::appendSlotsMixed(const ColumnStore &edits, int column,
                                                const std::vector<Slot> &bases)
{
    const std::size_t n = bases.size();
    Q_ASSERT(edits.columnCount() == 1 && edits.kind(0) == kind(column) && edits.slotCount() >= n);
    const Slot first = m_slots;
    if (n > kMaxSlots - m_slots) {
        colStoreTooLarge();
    }
    const int columns = columnCount();
    // The bytes each text or byte column takes, checked before anything is appended; a base
    // appended by this call has the length its own cell was given.
    std::vector<std::size_t> columnBytes(std::size_t(columns), 0);
    std::vector<std::uint32_t> lengths;
    for (int i = 0; i < columns; ++i) {
        // A shared column copies codes: its texts are there already.
        if (!colStoreIsBytesKind(kind(i)) || (i != column && col(i).shared)) {
            continue;
        }
        lengths.assign(n, 0);
        std::size_t total = 0;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t length = 0;
            if (i == column) {
                length = edits.isNull(0, Slot(k)) ? 0 : edits.bytesAt(0, Slot(k)).size();
            } else if (bases[k] >= first) {
                length = lengths[bases[k] - first];
            } else {
                length = bytesAt(i, bases[k]).size();
            }
            lengths[k] = std::uint32_t(length);
            total += length;
            if (total > kMaxColumnBytes - col(i).bytes.size()) {
                colStoreTooLarge();
            }
        }
        columnBytes[std::size_t(i)] = total;
    }
    for (int i = 0; i < columns; ++i) {
        Column &c = col(i);
        if (i == column) {
            for (std::size_t k = 0; k < n; ++k) {
                appendCellFrom(i, edits, 0, Slot(k));
            }
            continue;
        }
        colStoreGrowFor(c.nulls, (c.count + n + 63) / 64);
        switch (c.kind) {
        case StorageKind::Int32:
            colStoreGrowFor(c.i32, c.i32.size() + n);
            break;
        case StorageKind::Int64:
            colStoreGrowFor(c.i64, c.i64.size() + n);
            break;
        case StorageKind::Double:
            colStoreGrowFor(c.f64, c.f64.size() + n);
            break;
        case StorageKind::Bool:
            colStoreGrowFor(c.b8, c.b8.size() + n);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            if (c.shared) {
                colStoreGrowFor(c.codes, c.codes.size() + n);
            } else {
                // Grown first: the bytes come from this very buffer.
                colStoreGrowFor(c.offsets, c.offsets.size() + n);
                colStoreGrowFor(c.bytes, c.bytes.size() + columnBytes[std::size_t(i)]);
            }
            break;
        }
        // Each cell copied as stored: a null cell holds zero or the empty text, as appendNull
        // would write it. Within the room grown above, nothing moves.
        const auto copyValues = [&](auto &values) {
            const std::size_t old = values.size();
            values.resize(old + n);
            auto *data = values.data();
            for (std::size_t k = 0; k < n; ++k) {
                data[old + k] = data[bases[k]];
            }
        };
        switch (c.kind) {
        case StorageKind::Int32:
            copyValues(c.i32);
            break;
        case StorageKind::Int64:
            copyValues(c.i64);
            break;
        case StorageKind::Double:
            copyValues(c.f64);
            break;
        case StorageKind::Bool:
            copyValues(c.b8);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            if (c.shared) {
                for (const Slot b : bases) {
                    const std::uint16_t code = c.codes[b];
                    c.codes.push_back(code);
                    c.cellBytes += c.offsets[code + 1] - c.offsets[code];
                }
                break;
            } else {
                const std::size_t oldOffsets = c.offsets.size();
                std::size_t at = c.bytes.size();
                c.offsets.resize(oldOffsets + n);
                c.bytes.resize(at + columnBytes[std::size_t(i)]);
                std::uint32_t *offsets = c.offsets.data();
                char *bytes = c.bytes.data();
                for (std::size_t k = 0; k < n; ++k) {
                    const Slot b = bases[k];
                    const std::uint32_t start = offsets[b];
                    const std::uint32_t length = offsets[b + 1] - start;
                    if (length != 0) {
                        std::memcpy(bytes + at, bytes + start, length);
                    }
                    at += length;
                    offsets[oldOffsets + k] = std::uint32_t(at);
                }
            }
            break;
        }
        colStoreGatherNullBits(c.nulls, c.count, nullptr, 0, bases.data(), n);
    }
    m_slots += Slot(n);
    return first;
}

void ColumnStore::appendCellFrom(int column, const ColumnStore &from, int fromColumn, Slot slot)
{
    Column &c = col(column);
    Q_ASSERT(from.kind(fromColumn) == c.kind && (&from != this || fromColumn == column));
    if (from.isNull(fromColumn, slot)) {
        appendNull(column);
        return;
    }
    switch (c.kind) {
    case StorageKind::Int32:
        appendFixed(column, StorageKind::Int32, &Column::i32, from.int32At(fromColumn, slot));
        return;
    case StorageKind::Int64:
        appendFixed(column, StorageKind::Int64, &Column::i64, from.int64At(fromColumn, slot));
        return;
    case StorageKind::Double:
        appendFixed(column, StorageKind::Double, &Column::f64, from.doubleAt(fromColumn, slot));
        return;
    case StorageKind::Bool:
        appendFixed(column, StorageKind::Bool, &Column::b8,
                    std::uint8_t(from.boolAt(fromColumn, slot) ? 1 : 0));
        return;
    case StorageKind::Text:
    case StorageKind::Bytes:
        break;
    }
    if (&from != this) {
        appendBytes(column, from.bytesAt(fromColumn, slot));
    } else if (c.shared) {
        colStorePush<std::uint16_t>(c.codes, c.codes[slot]);
        c.cellBytes += bytesAt(column, slot).size();
        pushNullBit(c, false);
    } else {
        // The bytes come from this very column, which may move as it grows: grow first.
        const std::size_t start = c.offsets[slot];
        const std::size_t length = c.offsets[slot + 1] - start;
        const std::size_t old = c.bytes.size();
        colStoreGrowFor(c.bytes, old + length);
        c.bytes.resize(old + length);
        if (length != 0) {
            std::memcpy(c.bytes.data() + old, c.bytes.data() + start, length);
        }
        finishBytes(column);
    }
}

ColumnStore::Slot ColumnStore::appendSlotFrom(const ColumnStore &source, Slot slot, int sourceColumn)
{
    Q_ASSERT(columnCount() == 1 && kind(0) == source.kind(sourceColumn));
    appendNull(0);
    endSlot();
    copyCell(0, m_slots - 1, source, sourceColumn, slot);
    return m_slots - 1;
}

void ColumnStore::assignSlotFrom(const ColumnStore &source, Slot slot)
{
    Q_ASSERT(source.columnCount() == columnCount());
    if (m_slots != 1) {
        clear();
        appendNullSlot();
    }
    for (int i = 0; i < columnCount(); ++i) {
        copyCell(i, 0, source, i, slot);
    }
}

ColumnStore::Slot ColumnStore::appendNullSlot()
{
    for (int i = 0; i < columnCount(); ++i) {
        appendNull(i);
    }
    return endSlot();
}

void ColumnStore::resetToNullSlot()
{
    // clear() and appendNullSlot() in one pass over the columns.
    for (Column &c : m_columns) {
        clearColumn(c);
        pushZero(c);
        pushNullBit(c, true);
    }
    m_slots = 1;
}

void ColumnStore::setNull(int column, Slot slot)
{
    Column &c = col(column);
    switch (c.kind) {
    case StorageKind::Int32:
        c.i32[slot] = 0;
        break;
    case StorageKind::Int64:
        c.i64[slot] = 0;
        break;
    case StorageKind::Double:
        c.f64[slot] = 0.0;
        break;
    case StorageKind::Bool:
        c.b8[slot] = 0;
        break;
    case StorageKind::Text:
    case StorageKind::Bytes:
        Q_ASSERT(slot + 1 == m_slots);
        if (c.shared) {
            c.cellBytes -= bytesAt(column, slot).size();
            c.codes[slot] = 0;
            break;
        }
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
    std::string copy;
    if (c.shared) {
        if (colStoreWithin(c.bytes, bytes)) {
            copy.assign(bytes);
            bytes = copy;
        }
        const std::size_t old = bytesAt(column, slot).size();
        std::uint16_t code = 0;
        if (sharedCodeFor(c, bytes, code)) {
            c.codes[slot] = code;
            c.cellBytes = c.cellBytes - old + bytes.size();
            setNullBit(c, slot, false);
            return;
        }
    }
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

void ColumnStore::copyCell(int column, Slot slot, const ColumnStore &source, int sourceColumn,
                           Slot sourceSlot)
{
    Q_ASSERT(kind(column) == source.kind(sourceColumn));
    if (source.isNull(sourceColumn, sourceSlot)) {
        setNull(column, slot);
        return;
    }
    switch (kind(column)) {
    case StorageKind::Int32:
        setInt32(column, slot, source.int32At(sourceColumn, sourceSlot));
        break;
    case StorageKind::Int64:
        setInt64(column, slot, source.int64At(sourceColumn, sourceSlot));
        break;
    case StorageKind::Double:
        setDouble(column, slot, source.doubleAt(sourceColumn, sourceSlot));
        break;
    case StorageKind::Bool:
        setBool(column, slot, source.boolAt(sourceColumn, sourceSlot));
        break;
    case StorageKind::Text:
    case StorageKind::Bytes:
        setBytes(column, slot, source.bytesAt(sourceColumn, sourceSlot));
        break;
    }
}

ColumnStore ColumnStore::compacted(const std::vector<Slot> &keep) const
{
    std::vector<StorageKind> kinds;
    kinds.reserve(m_columns.size());
    for (const Column &c : m_columns) {
        kinds.push_back(c.kind);
    }
    ColumnStore out(kinds);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].shared) {
            Column &o = out.m_columns[i];
            o.shared = true;
            o.offsets.push_back(0);
            sharedRehash(o, 16);
        }
    }
    std::vector<std::size_t> bytes(m_columns.size(), 0);
    for (int i = 0; i < columnCount(); ++i) {
        if (colStoreIsBytesKind(kind(i)) && !col(i).shared) {
            for (Slot s : keep) {
                bytes[std::size_t(i)] += col(i).offsets[s + 1] - col(i).offsets[s];
            }
        }
    }
    out.reserve(keep.size(), bytes);
    // Column by column. A shared column's entries keep their first-use order, as appending the
    // slots one by one would give them, but each distinct text is looked up once: a text seen
    // before takes the code it was given.
    std::vector<std::uint32_t> remap;
    for (int i = 0; i < columnCount(); ++i) {
        const Column &c = col(i);
        Column &o = out.col(i);
        if (colStoreIsBytesKind(c.kind) && !c.shared) {
            // Reserved above: each cell's bytes and offset go straight in.
            for (Slot s : keep) {
                const std::uint32_t start = c.offsets[s];
                const std::uint32_t length = c.offsets[s + 1] - start;
                if (length != 0) {
                    o.bytes.append(c.bytes.data() + start, length);
                }
                o.offsets.push_back(std::uint32_t(o.bytes.size()));
                if ((o.count & 63) == 0) {
                    o.nulls.push_back(0);
                }
                o.nulls[o.count >> 6] |= std::uint64_t(isNull(i, s)) << (o.count & 63);
                ++o.count;
            }
            continue;
        }
        if (!c.shared) {
            for (Slot s : keep) {
                out.appendCellFrom(i, *this, i, s);
            }
            continue;
        }
        remap.assign(c.offsets.size() - 1, kColStoreNoEntry);
        for (Slot s : keep) {
            const std::uint16_t code = c.codes[s];
            if (o.shared && remap[code] != kColStoreNoEntry && !isNull(i, s)) {
                colStorePush<std::uint16_t>(o.codes, std::uint16_t(remap[code]));
                o.cellBytes += c.offsets[code + 1] - c.offsets[code];
                pushNullBit(o, false);
                continue;
            }
            out.appendCellFrom(i, *this, i, s);
            if (o.shared && !isNull(i, s)) {
                remap[code] = o.codes.back();
            }
        }
    }
    out.m_slots = Slot(keep.size());
    return out;
}

std::size_t ColumnStore::allocatedBytes() const
{
    std::size_t total = m_columns.capacity() * sizeof(Column);
    for (const Column &c : m_columns) {
        total += c.nulls.capacity() * sizeof(std::uint64_t) + c.i32.capacity() * sizeof(std::int32_t) +
                 c.i64.capacity() * sizeof(std::int64_t) + c.f64.capacity() * sizeof(double) +
                 c.b8.capacity() + c.offsets.capacity() * sizeof(std::uint32_t) + c.bytes.capacity() +
                 c.codes.capacity() * sizeof(std::uint16_t) + c.table.capacity() * sizeof(std::uint32_t);
    }
    return total;
}

bool ColumnStore::isValidUtf8(const char *data, std::size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + length;
    std::uint64_t state = colStoreUtf8Accept;
    // Sixteen bytes at a time: a block of ASCII between characters is skipped whole; in any other,
    // the ASCII before its first other byte is skipped too, and sixteen bytes from there go through
    // the automaton without a branch per byte (accented text mixes the two at random, which defeats
    // branch prediction).
    constexpr std::uint64_t kAltos = 0x8080808080808080ull;
    // Codes and short names are mostly ASCII: two words that may overlap answer for them whole.
    if (length >= 4 && length < 16) {
        std::uint64_t a;
        std::uint64_t b;
        if (length >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, end - 8, 8);
        } else {
            std::uint32_t a4;
            std::uint32_t b4;
            std::memcpy(&a4, p, 4);
            std::memcpy(&b4, end - 4, 4);
            a = a4;
            b = b4;
        }
        if (((a | b) & kAltos) == 0) {
            return true;
        }
    }
    while (end - p >= 16) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        if ((state & 63) == colStoreUtf8Accept) {
            if (((a | b) & kAltos) == 0) {
                p += 16;
                continue;
            }
            // In little-endian order the lowest set bit is the first such byte.
            if constexpr (std::endian::native == std::endian::little) {
                const std::uint64_t altosA = a & kAltos;
                p += altosA != 0 ? std::countr_zero(altosA) / 8 : 8 + std::countr_zero(b & kAltos) / 8;
            }
            if (end - p < 16) {
                break;
            }
        }
        for (int k = 0; k < 16; ++k) {
            state = kColStoreUtf8Table[p[k]] >> (state & 63);
        }
        p += 16;
    }
    while (p < end) {
        state = kColStoreUtf8Table[*p++] >> (state & 63);
    }
    return (state & 63) == colStoreUtf8Accept;
}

bool ColumnStore::textColumnIsValid(int column) const
{
    const Column &c = col(column);
    if (!isValidUtf8(c.bytes.data(), c.bytes.size())) {
        return false;
    }
    // The whole buffer is well formed, so each cell is when none starts inside a character (in a
    // shared column every cell is one of the entries).
    const std::uint32_t cells = c.shared ? std::uint32_t(c.offsets.size() - 1) : c.count;
    for (std::uint32_t s = 0; s < cells; ++s) {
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
    case StorageKind::Int32:
        v = std::uint64_t(std::int64_t(int32At(column, slot)));
        break;
    case StorageKind::Int64:
        v = std::uint64_t(int64At(column, slot));
        break;
    case StorageKind::Double: {
        const double d = doubleAt(column, slot);
        std::memcpy(&v, &d, sizeof v);
        break;
    }
    case StorageKind::Bool:
        v = boolAt(column, slot) ? 1 : 2;
        break;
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
