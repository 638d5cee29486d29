#pragma once

#include "foundation/column_buffer.h"
#include "foundation/field_type.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace cardo {

// How a column keeps its values. Every field type maps to one of these (see storageKindOf).
enum class StorageKind : std::uint8_t {
    Int32,  // SmallInt, Integer, Word, AutoInc
    Int64,  // LargeInt, and Currency and BCD as ten-thousandths
    Double, // Float, FMTBcd, and dates and times as days since 30 December 1899
    Bool,
    Text,  // UTF-8, validated when it enters the store
    Bytes, // blobs, raw bytes
};

// The storage of a field type; std::nullopt for the types that no column can hold.
std::optional<StorageKind> storageKindOf(FieldType type);

// The values of a data set, by column: one typed vector per column plus a null bitmap, texts and
// blobs as one byte buffer per column with an offset per slot. A slot is one version of one row;
// slots are only ever appended (an edited row gets a new slot, so the original stays readable for
// the change log) and are compacted away when nothing refers to them any more. Fixed-width cells
// may be rewritten in place; a text or byte cell only in the last slot, which is what the one-row
// edit buffer needs.
//
// A text column may keep its texts shared instead (see TextLayout): each distinct text once, and a
// two-byte code per slot. Codes, payroll rows' short codes and names repeat over thousands of rows,
// and for them the code is a fraction of an offset and the bytes. A shared column turns into the
// plain layout by itself once its texts turn out to repeat too little to pay.
//
// Vectors grow by a sixteenth, not by doubling, so that the first edit after a load does not double
// the memory of every column (and that first growth after a load only by a sixty-fourth).
class ColumnStore final
{
public:
    using Slot = std::uint32_t;
    static constexpr Slot kNoSlot = 0xFFFFFFFFu;
    // Slots and text buffers are addressed with 32 bits.
    static constexpr std::size_t kMaxSlots = 0xFFFFFFF0u;
    static constexpr std::size_t kMaxColumnBytes = 0xFFFFFFF0u;

    // How the text columns of a store keep their texts: Plain, an offset per slot into the
    // column's bytes; Shared, a code per slot into the column's distinct texts while they repeat
    // enough (a decoded packet's rows take this).
    enum class TextLayout : std::uint8_t { Plain, Shared };

    ColumnStore() = default;
    explicit ColumnStore(const std::vector<StorageKind> &kinds, TextLayout layout = TextLayout::Plain);

    int columnCount() const { return int(m_columns.size()); }
    StorageKind kind(int column) const { return m_columns[std::size_t(column)].kind; }
    Slot slotCount() const { return m_slots; }

    // Sizes the vectors for this many slots and, per column, this many text or blob bytes (an
    // empty vector: no bytes reserved).
    void reserve(std::size_t rows, const std::vector<std::size_t> &columnBytes = {});
    void clear();
    // Whether the store has exactly these columns, in this order, with its texts kept plain: what
    // a store made from them would be once cleared.
    bool isPlainOf(const std::vector<StorageKind> &kinds) const;

    // Appending a row one column at a time, as a decoder does: every column gets exactly one
    // value, then endSlot() counts the row.
    void appendNull(int column);
    void appendInt32(int column, std::int32_t value)
    {
        appendFixed(column, StorageKind::Int32, &Column::i32, value);
    }
    void appendInt64(int column, std::int64_t value)
    {
        appendFixed(column, StorageKind::Int64, &Column::i64, value);
    }
    void appendDouble(int column, double value)
    {
        appendFixed(column, StorageKind::Double, &Column::f64, value);
    }
    void appendBool(int column, bool value)
    {
        appendFixed(column, StorageKind::Bool, &Column::b8, std::uint8_t(value ? 1 : 0));
    }
    void appendBytes(int column, std::string_view bytes);
    // A text or byte cell written in pieces: extendBytes gives room for the next piece, finishBytes
    // closes the cell. Nothing else may be appended to that column in between.
    char *extendBytes(int column, std::size_t length);
    void finishBytes(int column);
    // Gives back the last bytes of an unfinished cell that extendBytes reserved but were not used.
    void truncateBytes(int column, std::size_t unused);
    Slot endSlot();

    // Appends a copy of a slot of a store with the same columns; returns the new slot.
    Slot appendSlotFrom(const ColumnStore &source, Slot slot);
    // Appends copies of the chosen slots of another store with the same columns, in that order, as
    // appendSlotFrom would one by one, but column by column; returns the first new slot. Nothing
    // is appended when a column would outgrow its limit.
    Slot appendSlotsFrom(const ColumnStore &source, const std::vector<Slot> &chosen);
    // Appends a one-column slot copied from one cell of another store (this store having that
    // cell's kind as its only column); returns the new slot.
    Slot appendSlotFrom(const ColumnStore &source, Slot slot, int sourceColumn);
    // Makes this store one slot holding a copy of a slot of a store with the same columns; the
    // edit buffer of a data set is filled this way, rewriting its cells in place.
    void assignSlotFrom(const ColumnStore &source, Slot slot);
    // Appends a slot whose cells come from two places: the columns flagged in fromEdits (one flag
    // per column) from a slot of edits, a store with the same columns, and the others from base, a
    // slot of this store. Posting an edit this way reads each unchanged cell once, from where it
    // lies. Returns the new slot.
    Slot appendSlotMixed(const ColumnStore &edits, Slot editSlot, const std::uint8_t *fromEdits, Slot base);
    // Appends one slot per base: slot k of the one-column store edits in that column, the other
    // cells copied from bases[k], as appendSlotMixed would make each in turn, but column by
    // column. A base may be a slot this very call appends (one that comes earlier). Nothing is
    // appended when a column would outgrow its limit. Returns the first new slot.
    Slot appendSlotsMixed(const ColumnStore &edits, int column, const std::vector<Slot> &bases);
    // Asks the processor to start loading a slot's cells: a slot spans one cache line per column,
    // so reading scattered slots waits on memory unless the loads are started early.
    void prefetchSlot(Slot slot) const
    {
        for (const Column &c : m_columns) {
            prefetch(c.nulls.data() + (slot >> 6));
            switch (c.kind) {
            case StorageKind::Int32:
                prefetch(c.i32.data() + slot);
                break;
            case StorageKind::Int64:
                prefetch(c.i64.data() + slot);
                break;
            case StorageKind::Double:
                prefetch(c.f64.data() + slot);
                break;
            case StorageKind::Bool:
                prefetch(c.b8.data() + slot);
                break;
            case StorageKind::Text:
            case StorageKind::Bytes:
                if (c.shared) {
                    prefetch(c.codes.data() + slot);
                } else {
                    prefetch(c.offsets.data() + slot);
                }
                break;
            }
        }
    }
    // The same for the bytes of a slot's text and byte cells, once prefetchSlot has brought their
    // offsets in; skip (when given) flags the columns not to load, one flag per column.
    void prefetchSlotBytes(Slot slot, const std::uint8_t *skip = nullptr) const
    {
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const Column &c = m_columns[i];
            if ((c.kind == StorageKind::Text || c.kind == StorageKind::Bytes) &&
                (skip == nullptr || skip[i] == 0)) {
                const std::uint32_t entry = c.shared ? c.codes[slot] : slot;
                const std::uint32_t start = c.offsets[entry];
                const std::uint32_t end = c.offsets[entry + 1];
                if (start != end) {
                    prefetch(c.bytes.data() + start);
                    prefetch(c.bytes.data() + end - 1);
                }
            }
        }
    }
    // Asks for the cache line holding p. Not __builtin_prefetch: the compiler counts that as no
    // effect at all and deletes a loop that does nothing else (the prefetch loops above were
    // compiled away to nothing with it).
    Q_ALWAYS_INLINE static void prefetch(const void *p)
    {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(p)));
#elif defined(__aarch64__)
        asm volatile("prfm pldl1keep, %0" : : "Q"(*static_cast<const char *>(p)));
#else
        __builtin_prefetch(p);
#endif
    }
    // Appends a slot with every value null; returns it.
    Slot appendNullSlot();
    // Leaves one slot with every value null, as clear() and appendNullSlot() would, keeping the
    // capacity: a data set's edit buffer, emptied for each new row.
    void resetToNullSlot();

    bool isNull(int column, Slot slot) const
    {
        return (col(column).nulls[slot >> 6] >> (slot & 63)) & 1u;
    }
    std::int32_t int32At(int column, Slot slot) const
    {
        return col(column).i32[slot];
    }
    std::int64_t int64At(int column, Slot slot) const
    {
        return col(column).i64[slot];
    }
    double doubleAt(int column, Slot slot) const
    {
        return col(column).f64[slot];
    }
    bool boolAt(int column, Slot slot) const
    {
        return col(column).b8[slot] != 0;
    }
    std::string_view bytesAt(int column, Slot slot) const
    {
        const Column &c = col(column);
        const std::uint32_t entry = c.shared ? c.codes[slot] : slot;
        return std::string_view(c.bytes.data() + c.offsets[entry], c.offsets[entry + 1] - c.offsets[entry]);
    }
    // Whether a text column keeps its texts shared: then codeData gives a code per slot and
    // offsetData and byteData the distinct texts, code k spanning offsets k to k + 1.
    bool isShared(int column) const
    {
        return col(column).shared;
    }
    const std::uint16_t *codeData(int column) const
    {
        return col(column).codes.data();
    }
    // The code of a text in a shared column, or -1 when no cell holds it.
    int sharedCode(int column, std::string_view text) const;
    // Raw views of a column for the scans that must not pay for an accessor per cell.
    const std::uint64_t *nullBits(int column) const
    {
        return col(column).nulls.data();
    }
    const std::int32_t *int32Data(int column) const
    {
        return col(column).i32.data();
    }
    const std::int64_t *int64Data(int column) const
    {
        return col(column).i64.data();
    }
    const double *doubleData(int column) const
    {
        return col(column).f64.data();
    }
    const std::uint8_t *boolData(int column) const
    {
        return col(column).b8.data();
    }
    const std::uint32_t *offsetData(int column) const
    {
        return col(column).offsets.data();
    }
    const char *byteData(int column) const
    {
        return col(column).bytes.data();
    }

    // Bytes held by the text or blob cells of a column (the sum of the cells' lengths, whatever
    // the layout).
    std::size_t columnBytes(int column) const
    {
        const Column &c = col(column);
        return c.shared ? c.cellBytes : c.bytes.size();
    }

    // Rewriting a cell. For text and byte columns only the last slot may be rewritten.
    void setNull(int column, Slot slot);
    void setInt32(int column, Slot slot, std::int32_t value);
    void setInt64(int column, Slot slot, std::int64_t value);
    void setDouble(int column, Slot slot, double value);
    void setBool(int column, Slot slot, bool value);
    void setBytes(int column, Slot slot, std::string_view bytes);

    // Rewrites a cell with a copy of a cell of the same kind (the rules of the setters apply).
    void copyCell(int column, Slot slot, const ColumnStore &source, int sourceColumn, Slot sourceSlot);

    // Whether two cells of the same kind hold the same value (both null, or equal values; floats
    // bit for bit, so a NaN equals itself).
    static bool sameCell(const ColumnStore &a, int columnA, Slot slotA, const ColumnStore &b, int columnB,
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
        case StorageKind::Int32:
            return a.int32At(columnA, slotA) == b.int32At(columnB, slotB);
        case StorageKind::Int64:
            return a.int64At(columnA, slotA) == b.int64At(columnB, slotB);
        case StorageKind::Double: {
            const double x = a.doubleAt(columnA, slotA);
            const double y = b.doubleAt(columnB, slotB);
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case StorageKind::Bool:
            return a.boolAt(columnA, slotA) == b.boolAt(columnB, slotB);
        case StorageKind::Text:
        case StorageKind::Bytes:
            return a.bytesAt(columnA, slotA) == b.bytesAt(columnB, slotB);
        }
        return false;
    }

    // Whether a column of this store and the same column of another are kept byte for byte alike
    // (same kind, slots, nulls, values and layout), and so hold the same cells, as a copy of a
    // store does until one of them is written. False says nothing: equal cells may be kept apart.
    bool sameColumnAs(const ColumnStore &other, int column) const;

    // A hash of a cell that agrees with sameCell: equal cells hash alike.
    std::uint64_t cellHash(int column, Slot slot) const;

    // A new store holding the given slots, in that order (slot keep[i] becomes slot i).
    ColumnStore compacted(const std::vector<Slot> &keep) const;

    // Heap bytes held, for memory accounting.
    std::size_t allocatedBytes() const;

    // Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
    // U+10FFFF).
    static bool isValidUtf8(const char *data, std::size_t length);
    // Whether a text column holds only well-formed UTF-8 cells; run once after a bulk load.
    bool textColumnIsValid(int column) const;

    // Grows by a sixteenth (see the class comment): amortised constant time without doubling.
    template <typename V> Q_ALWAYS_INLINE static void growFor(V &v, std::size_t needed)
    {
        if (needed > v.capacity()) [[unlikely]] {
            growTo(v, needed);
        }
    }
    template <typename V> Q_NEVER_INLINE static void growTo(V &v, std::size_t needed)
    {
        std::size_t next = v.grownCapacity();
        if (next < needed) {
            next = needed;
        }
        v.reserve(next);
    }

private:
    struct Column
    {
        StorageKind kind = StorageKind::Int32;
        std::uint32_t count = 0;
        ColumnBuffer<std::uint64_t> nulls;
        ColumnBuffer<std::int32_t> i32;
        ColumnBuffer<std::int64_t> i64;
        ColumnBuffer<double> f64;
        ColumnBuffer<std::uint8_t> b8;
        ColumnBuffer<std::uint32_t> offsets; // count + 1 entries for text and blob columns
        ColumnBuffer<char> bytes;
        // A shared text column: offsets and bytes hold the distinct texts (entry 0 the empty
        // text, which null cells take), codes one entry per slot, table an open-addressing hash
        // of the entries (each slot the entry's code + 1 in its low half, zero when empty, and
        // the upper half of the text's hash).
        bool shared = false;
        ColumnBuffer<std::uint16_t> codes;
        ColumnBuffer<std::uint32_t> table;
        std::size_t cellBytes = 0;
        // What the load announced, for the moment a shared column turns plain.
        std::size_t expectedRows = 0;
        std::size_t expectedBytes = 0;
    };

    const Column &col(int column) const
    {
        return m_columns[std::size_t(column)];
    }
    Column &col(int column)
    {
        return m_columns[std::size_t(column)];
    }
    // Empties a column, keeping its capacity.
    static void clearColumn(Column &c);
    // Appends a null cell's value: zero, an empty text or blob (in a shared column, entry 0).
    static void pushZero(Column &c);
    Q_ALWAYS_INLINE static void pushNullBit(Column &c, bool isNull)
    {
        const std::uint32_t index = c.count;
        if ((index & 63) == 0) {
            growFor(c.nulls, c.nulls.size() + 1);
            c.nulls.push_back(0);
        }
        c.nulls[index >> 6] |= std::uint64_t(isNull) << (index & 63);
        ++c.count;
    }
    // Appending is the inner loop of every decoder, so it lives here where it can be inlined.
    template <typename T>
    Q_ALWAYS_INLINE void appendFixed(int column, [[maybe_unused]] StorageKind kind,
                                     ColumnBuffer<T> Column::*values, T value)
    {
        Column &c = col(column);
        Q_ASSERT(c.kind == kind);
        ColumnBuffer<T> &v = c.*values;
        growFor(v, v.size() + 1);
        v.push_back(value);
        pushNullBit(c, false);
    }
    static void setNullBit(Column &c, Slot slot, bool isNull);
    // The shared layout: the code of a text, adding it when new; false when the column had to turn
    // plain for it (the caller then writes the cell the plain way).
    static bool sharedCodeFor(Column &c, std::string_view text, std::uint16_t &code);
    static std::uint32_t sharedFind(const Column &c, std::string_view text, std::uint64_t hash);
    static void sharedRehash(Column &c, std::size_t tableSize);
    static void makePlain(Column &c);
    // Appends to one column a copy of a cell of a column of the same kind of from (this store or
    // another).
    void appendCellFrom(int column, const ColumnStore &from, int fromColumn, Slot slot);

    std::vector<Column> m_columns;
    Slot m_slots = 0;
};

} // namespace cardo
