#include "foundation/column_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cardo {

namespace {

// The same writes go to a store with shared texts and to a plain one; every cell must read the
// same from both after each kind of write, whether the shared column keeps its layout or turns
// plain on the way.
struct ColumnStoreTwin
{
    ColumnStore shared{{StorageKind::Int32, StorageKind::Text}, ColumnStore::TextLayout::Shared};
    ColumnStore plain{{StorageKind::Int32, StorageKind::Text}};

    template <typename F> void both(F f)
    {
        f(shared);
        f(plain);
    }

    void expectSame(const char *step) const
    {
        ASSERT_EQ(shared.slotCount(), plain.slotCount()) << step;
        EXPECT_EQ(shared.columnBytes(1), plain.columnBytes(1)) << step;
        for (ColumnStore::Slot s = 0; s < plain.slotCount(); ++s) {
            ASSERT_EQ(shared.isNull(1, s), plain.isNull(1, s)) << step << " slot " << s;
            ASSERT_EQ(shared.bytesAt(1, s), plain.bytesAt(1, s)) << step << " slot " << s;
        }
    }
};

} // namespace

TEST(ColumnStoreTest, SharedTextsReadAsPlainOnes)
{
    struct Case
    {
        const char *name;
        int rows;
        int distinct; // texts cycle through this many values
        std::size_t reserved;
        bool staysShared;
        int run = 1; // rows in a row with the same text, as in a column the rows are sorted by
    };
    const Case cases[] = {
        {"few codes", 3000, 7, 3000, true},
        {"names that repeat", 6000, 300, 6000, true},
        {"every text distinct", 3000, 3000, 3000, false},
        {"nothing reserved, distinct", 1000, 1000, 0, false},
        {"runs of one text, as a sorted column", 3000, 7, 3000, true, 40},
        {"runs of texts that are all distinct", 3000, 3000, 3000, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnStoreTwin t;
        t.both([&](ColumnStore &s) { s.reserve(c.reserved); });
        for (int r = 0; r < c.rows; ++r) {
            const std::string text = "Peña " + std::to_string(r / c.run % c.distinct);
            t.both([&](ColumnStore &s) {
                s.appendInt32(0, r);
                if (r % 11 == 0) {
                    s.appendNull(1);
                } else if (r % 5 == 0) {
                    // In pieces, as the decoder writes a long text.
                    char *p = s.extendBytes(1, text.size() + 3);
                    text.copy(p, text.size());
                    s.truncateBytes(1, 3);
                    s.finishBytes(1);
                } else if (r % 7 == 0) {
                    s.appendBytes(1, std::string_view());
                } else {
                    s.appendBytes(1, text);
                }
                s.endSlot();
            });
        }
        t.expectSame("load");
        EXPECT_EQ(t.shared.isShared(1), c.staysShared);
        EXPECT_FALSE(t.plain.isShared(1));

        // A posted edit: a new slot from the edit buffer for the text, the rest from the row.
        ColumnStore edits({StorageKind::Int32, StorageKind::Text});
        edits.appendInt32(0, 1);
        edits.appendBytes(1, "Ávila nuevo");
        edits.endSlot();
        const std::uint8_t fromEdits[] = {0, 1};
        const std::uint8_t fromRow[] = {1, 0};
        t.both([&](ColumnStore &s) {
            s.appendSlotMixed(edits, 0, fromEdits, 4);
            s.appendSlotMixed(edits, 0, fromRow, 12);
        });
        t.expectSame("posted edits");

        // The last slot rewritten: a new text, a piece of its own text, an old text, null.
        t.both([&](ColumnStore &s) {
            const ColumnStore::Slot last = s.slotCount() - 1;
            s.setBytes(1, last, "Zúñiga");
            s.setBytes(1, last, s.bytesAt(1, last).substr(0, 3));
            s.setBytes(1, last, s.bytesAt(1, 1));
        });
        t.expectSame("rewritten");
        t.both([&](ColumnStore &s) { s.setNull(1, s.slotCount() - 1); });
        t.expectSame("set null");

        std::vector<ColumnStore::Slot> keep;
        for (ColumnStore::Slot s = 0; s < t.plain.slotCount(); s += 3) {
            keep.push_back(s);
        }
        ColumnStoreTwin kept;
        kept.shared = t.shared.compacted(keep);
        kept.plain = t.plain.compacted(keep);
        kept.expectSame("compacted");
        EXPECT_TRUE(kept.shared.textColumnIsValid(1));

        // Code lookups agree with the cells.
        if (t.shared.isShared(1)) {
            const int code = t.shared.sharedCode(1, t.shared.bytesAt(1, 1));
            ASSERT_GE(code, 0);
            EXPECT_EQ(t.shared.codeData(1)[1], code);
            EXPECT_EQ(t.shared.sharedCode(1, "no existe"), -1);
        }
    }
}

// Many edited rows appended at once, one column from the edits and the rest from each row (a row
// edited twice building on the slot its first edit made), read as appending them one at a time.
TEST(ColumnStoreTest, ManyMixedSlotsReadAsAppendingEachInTurn)
{
    const std::vector<StorageKind> kinds{StorageKind::Int32, StorageKind::Text, StorageKind::Double,
                                         StorageKind::Text};
    for (const auto layout : {ColumnStore::TextLayout::Shared, ColumnStore::TextLayout::Plain}) {
        for (const int column : {0, 1, 3}) {
            SCOPED_TRACE(column);
            ColumnStore store(kinds, layout);
            store.reserve(400);
            for (int r = 0; r < 400; ++r) {
                store.appendInt32(0, r);
                store.appendBytes(1, "Peña " + std::to_string(r % 9));
                store.appendDouble(2, r * 0.25);
                if (r % 4 == 0) {
                    store.appendNull(3);
                } else {
                    store.appendBytes(3, "nota " + std::to_string(r));
                }
                store.endSlot();
            }
            ColumnStore edits({kinds[std::size_t(column)]});
            std::vector<ColumnStore::Slot> bases;
            for (int k = 0; k < 300; ++k) {
                if (column == 0) {
                    edits.appendInt32(0, -k);
                } else if (k % 7 == 0) {
                    edits.appendNull(0);
                } else {
                    edits.appendBytes(0, "Ávila " + std::to_string(k % (column == 1 ? 5 : 300)));
                }
                edits.endSlot();
                // Every tenth edit goes again to the row of the edit before it.
                bases.push_back(k % 10 == 9 ? ColumnStore::Slot(400 + k - 1)
                                            : ColumnStore::Slot((k * 37) % 400));
            }
            ColumnStore oneByOne = store;
            ColumnStore full(kinds);
            std::vector<std::uint8_t> fromEdits(kinds.size(), 0);
            fromEdits[std::size_t(column)] = 1;
            for (int k = 0; k < 300; ++k) {
                full.clear();
                full.appendNullSlot();
                full.copyCell(column, 0, edits, 0, ColumnStore::Slot(k));
                oneByOne.appendSlotMixed(full, 0, fromEdits.data(), bases[std::size_t(k)]);
            }
            EXPECT_EQ(store.appendSlotsMixed(edits, column, bases), 400u);
            ASSERT_EQ(store.slotCount(), oneByOne.slotCount());
            for (ColumnStore::Slot s = 0; s < store.slotCount(); ++s) {
                for (int c = 0; c < int(kinds.size()); ++c) {
                    ASSERT_TRUE(ColumnStore::sameCell(store, c, s, oneByOne, c, s))
                        << "slot " << s << " column " << c;
                }
            }
            EXPECT_EQ(store.columnBytes(1), oneByOne.columnBytes(1));
            EXPECT_EQ(store.columnBytes(3), oneByOne.columnBytes(3));
        }
    }
}

// A one-row buffer emptied for a new row reads as one cleared and given a null slot, whatever it
// held before: every cell null, and a row written into it afterwards copies out the same.
TEST(ColumnStoreTest, aBufferResetToANullSlotReadsAsOneClearedAndGivenANullSlot)
{
    const std::vector<StorageKind> kinds{StorageKind::Int32, StorageKind::Int64, StorageKind::Double,
                                         StorageKind::Bool,  StorageKind::Text,  StorageKind::Bytes};
    const int columns = int(kinds.size());
    ColumnStore row(kinds);
    row.appendInt32(0, -7);
    row.appendInt64(1, std::int64_t(1) << 40);
    row.appendDouble(2, 2.5);
    row.appendBool(3, true);
    row.appendBytes(4, "Peña Núñez");
    row.appendBytes(5, std::string("\0\1\2", 3));
    row.endSlot();
    for (const auto layout : {ColumnStore::TextLayout::Shared, ColumnStore::TextLayout::Plain}) {
        ColumnStore reset(kinds, layout);
        ColumnStore cleared(kinds, layout);
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            SCOPED_TRACE(vuelta);
            reset.resetToNullSlot();
            cleared.clear();
            cleared.appendNullSlot();
            ASSERT_EQ(reset.slotCount(), 1u);
            for (int c = 0; c < columns; ++c) {
                EXPECT_TRUE(reset.isNull(c, 0)) << "column " << c;
                EXPECT_TRUE(ColumnStore::sameCell(reset, c, 0, cleared, c, 0)) << "column " << c;
            }
            // Some cells written (all of them from the second round on), the others left null.
            for (int c = 0; c < columns; ++c) {
                if (vuelta > 0 || c % 2 == 0) {
                    reset.copyCell(c, 0, row, c, 0);
                    cleared.copyCell(c, 0, row, c, 0);
                }
            }
            ColumnStore fromReset(kinds);
            ColumnStore fromCleared(kinds);
            fromReset.appendSlotFrom(reset, 0);
            fromCleared.appendSlotFrom(cleared, 0);
            for (int c = 0; c < columns; ++c) {
                EXPECT_TRUE(ColumnStore::sameCell(fromReset, c, 0, fromCleared, c, 0)) << "column " << c;
                EXPECT_EQ(fromReset.isNull(c, 0), vuelta == 0 && c % 2 == 1) << "column " << c;
            }
        }
    }
}

// Slots of one store copied into another at once, in any order and repeated, read as copying each
// in turn; null cells come as appendNull writes them (zero), whatever the source cell held.
TEST(ColumnStoreTest, ManySlotsCopiedAtOnceReadAsCopyingEachInTurn)
{
    // The last column has no null at all.
    const std::vector<StorageKind> kinds{StorageKind::Int32,  StorageKind::Text, StorageKind::Int64,
                                         StorageKind::Double, StorageKind::Bool, StorageKind::Bytes,
                                         StorageKind::Int32};
    for (const auto from : {ColumnStore::TextLayout::Shared, ColumnStore::TextLayout::Plain}) {
        for (const auto to : {ColumnStore::TextLayout::Shared, ColumnStore::TextLayout::Plain}) {
            ColumnStore source(kinds, from);
            for (int r = 0; r < 200; ++r) {
                source.appendInt32(0, r);
                source.appendBytes(1, "Muñoz " + std::to_string(r % 7));
                source.appendInt64(2, qint64(r) << 33);
                source.appendDouble(3, r * 0.5);
                source.appendBool(4, r % 2 == 0);
                source.appendBytes(5, std::string(std::size_t(r % 5), char(r)));
                source.appendInt32(6, -r);
                source.endSlot();
            }
            // A null written over a value keeps the old value behind its bit.
            source.setNull(0, 7);
            source.setNull(2, 7);
            source.setNull(3, 7);
            source.setNull(4, 8);
            source.setNull(1, 199);
            // A few slots after one, and two whole words of null bits after one.
            for (const int antes : {1, 64}) {
                SCOPED_TRACE(antes);
                ColumnStore target(kinds, to);
                for (int k = 0; k < antes; ++k) {
                    target.appendNullSlot();
                }
                ColumnStore oneByOne = target;
                std::vector<ColumnStore::Slot> chosen{7, 199, 8, 0, 7, 150, 3, 3, 198};
                for (int k = 0; antes == 64 && k < 119; ++k) {
                    chosen.push_back(ColumnStore::Slot((k * 13) % 200));
                }
                for (const ColumnStore::Slot s : chosen) {
                    oneByOne.appendSlotFrom(source, s);
                }
                EXPECT_EQ(target.appendSlotsFrom(source, chosen), ColumnStore::Slot(antes));
                ASSERT_EQ(target.slotCount(), oneByOne.slotCount());
                for (ColumnStore::Slot s = 0; s < target.slotCount(); ++s) {
                    for (int c = 0; c < int(kinds.size()); ++c) {
                        ASSERT_TRUE(ColumnStore::sameCell(target, c, s, oneByOne, c, s))
                            << "slot " << s << " column " << c;
                    }
                }
                EXPECT_EQ(target.int32Data(0)[antes], 0);
                EXPECT_EQ(target.int64Data(2)[antes], 0);
                EXPECT_EQ(target.columnBytes(1), oneByOne.columnBytes(1));
                EXPECT_EQ(target.columnBytes(5), oneByOne.columnBytes(5));
            }
        }
    }
}

TEST(ColumnStoreTest, SharedTextsTakeLessMemoryThanPlainOnes)
{
    // Short codes over many rows: the reason the shared layout exists.
    ColumnStore shared({StorageKind::Text}, ColumnStore::TextLayout::Shared);
    ColumnStore plain({StorageKind::Text});
    const std::size_t rows = 200000;
    shared.reserve(rows, {rows * 3});
    plain.reserve(rows, {rows * 3});
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string code = "D" + std::to_string(r % 40);
        shared.appendBytes(0, code);
        shared.endSlot();
        plain.appendBytes(0, code);
        plain.endSlot();
    }
    ASSERT_TRUE(shared.isShared(0));
    EXPECT_LT(shared.allocatedBytes() * 2, plain.allocatedBytes());
}

// A copy keeps every column alike until one cell of it is written, even with the value it had
// (a null over a zero, a text in a shared column); the other columns stay alike.
TEST(ColumnStoreTest, aCopyKeepsItsColumnsAlikeUntilOneIsWritten)
{
    for (const ColumnStore::TextLayout layout :
         {ColumnStore::TextLayout::Shared, ColumnStore::TextLayout::Plain}) {
        SCOPED_TRACE(layout == ColumnStore::TextLayout::Shared ? "shared" : "plain");
        ColumnStore store({StorageKind::Int32, StorageKind::Text, StorageKind::Double}, layout);
        for (int i = 0; i < 300; ++i) {
            store.appendInt32(0, i);
            store.appendBytes(1, i % 3 == 0 ? std::string_view("P01") : std::string_view("P02"));
            if (i % 7 == 0) {
                store.appendNull(2);
            } else {
                store.appendDouble(2, i * 0.5);
            }
            store.endSlot();
        }
        struct Case
        {
            const char *name;
            int column;
            void (*write)(ColumnStore &);
        };
        const Case cases[] = {
            {"an integer", 0, [](ColumnStore &s) { s.setInt32(0, 17, 18); }},
            {"a null over a zero", 0, [](ColumnStore &s) { s.setNull(0, 0); }},
            {"the last text", 1, [](ColumnStore &s) { s.setBytes(1, 299, "P03"); }},
            {"a double to minus zero", 2, [](ColumnStore &s) { s.setDouble(2, 0, -0.0); }},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            ColumnStore copia = store;
            for (int col = 0; col < 3; ++col) {
                EXPECT_TRUE(copia.sameColumnAs(store, col)) << col;
            }
            c.write(copia);
            for (int col = 0; col < 3; ++col) {
                EXPECT_EQ(copia.sameColumnAs(store, col), col != c.column) << col;
                EXPECT_EQ(store.sameColumnAs(copia, col), col != c.column) << col;
            }
        }
        ColumnStore corta = store;
        corta.appendInt32(0, 1);
        corta.appendNull(1);
        corta.appendNull(2);
        corta.endSlot();
        EXPECT_FALSE(corta.sameColumnAs(store, 1));
        EXPECT_FALSE(store.sameColumnAs(store, 3));
    }
}

} // namespace cardo
