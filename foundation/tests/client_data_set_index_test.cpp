/*
 * Checks how ClientDataSet orders its rows: by a list of field names, by named index definitions,
 * within a range or filter, and through cursors that share rows. The small tests fill six fixed
 * rows with CdsIndexTestKit, change the order and compare the ids read from first() to eof() with
 * a list written by hand. The later ones generate rows from a fixed seed, keep a copy of them in a
 * vector, and compare the view with an order worked out from that copy. For that reason a change
 * to a data set must be repeated in the vector, at the right position, before the next comparison.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <random>

namespace cardo {

// Static helpers shared by the tests: a three-way comparison for the expected orders, the six-row
// data set, and a walk that turns a view into a string of ids.
struct CdsIndexTestKit
{
    // -1, 0 or 1 for two optional values, a missing one first.
    static constexpr auto nullsFirst = [](const auto &a, const auto &b) {
        // With either side missing, the difference of the two presence flags decides: missing
        // against present is 0 - 1 = -1, present against missing is 1, and both missing give 0, a
        // tie. Neither optional is dereferenced on this path.
        if (!a || !b) {
            return int(bool(a)) - int(bool(b));
        }
        // Uses only operator<, so values that are unequal in bits but not ordered, such as -0.0
        // and 0.0, come out as 0 and count as a tie.
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    };

    // Defines the fields, creates the empty data set and posts six records whose ids follow the
    // order of insertion. The rows are chosen for their ties and nulls: 1, 3 and 6 share order 2,
    // 2 and 5 share both order 1 and the text "á", row 4 has no order and row 6 no text. Many
    // expected strings below depend on these values, so changing one row means working them out
    // again.
    static void fill(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("QU_ORDEN"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("QU_DESCRIP"), FieldType::String, 10});
        ds.addFieldDef({QStringLiteral("CB_FECHA"), FieldType::Date});
        ds.createDataSet();
        // Two marks stand for null here: -99 in orden and nullptr in descrip. Such a field is not
        // assigned between append() and post(), and the tests then expect it to be null.
        const struct
        {
            int id;
            int orden;
            const char *descrip;
            int day;
        } rows[] = {
            {1, 2, "b", 3},   {2, 1, "á", 1}, {3, 2, "a", 2},
            {4, -99, "Z", 2}, {5, 1, "á", 5}, {6, 2, nullptr, 4},
        };
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(r.id);
            if (r.orden != -99) {
                ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(r.orden);
            }
            if (r.descrip) {
                ds.field(QStringLiteral("QU_DESCRIP")).setAsString(QString::fromUtf8(r.descrip));
            }
            ds.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2024, 1, r.day));
            ds.post();
        }
    }

    // Joins the ids in the order of the current view, so index, filter and range all show in the
    // result. It moves the cursor and leaves it at eof, so a test that cares about the position
    // must read recNo() before calling this or set the cursor again afterwards.
    static QString ids(ClientDataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("ID")).asString();
        }
        return out.join(QLatin1Char(','));
    }
};

TEST(ClientDataSetIndex, sortsStablyWithNullsFirstAndTextsByCodePoint)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // For QU_ORDEN the rows fall into null (4), 1 (2 and 5) and 2 (1, 3 and 6), with ties in
    // insertion order. Adding QU_DESCRIP reorders only the last group: null (6), "a" (3), "b" (1).
    // In the text order "Z" comes before "a" and "á" comes last, as their code points do. The
    // lower-case qu_descrip shows that field names match without regard to case, and the empty
    // list gives the insertion order.
    const struct
    {
        const char *fields;
        const char *ids;
    } cases[] = {
        {"QU_ORDEN", "4,2,5,1,3,6"},   {"QU_ORDEN;QU_DESCRIP", "4,2,5,6,3,1"},
        {"qu_descrip", "6,4,3,1,2,5"}, {"CB_FECHA;ID", "2,3,4,1,6,5"},
        {"", "1,2,3,4,5,6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        // Moves off the first row, so that recNo() being 1 below can only come from the change of
        // order.
        ds.last();
        ds.setIndexFieldNames(QString::fromLatin1(c.fields));
        EXPECT_EQ(ds.recNo(), 1); // a new order starts at the first row
        EXPECT_EQ(CdsIndexTestKit::ids(ds), QString::fromLatin1(c.ids));
    }
    // One unknown name rejects the whole list, although QU_ORDEN before it exists. The last case
    // left the empty list in force, so the rows must still be in insertion order after the
    // exception.
    EXPECT_THROW(ds.setIndexFieldNames(QStringLiteral("QU_ORDEN;NO_EXISTE")), DataSetError);
    EXPECT_EQ(ds.indexFieldNames(), QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,2,3,4,5,6"));
}

TEST(ClientDataSetIndex, namedIndexesWithDescendingFields)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // The final true makes the whole index descending, ID included: the two rows of day 2 come out
    // as 4,3 and not 3,4.
    ds.addIndex({QStringLiteral("CB_FECHAIndex"), QStringLiteral("CB_FECHA;ID"), QString(), true});
    // Here the third value names the fields that descend, so QU_ORDEN rises while ID falls within
    // each equal order: 4, then 5,2, then 6,3,1.
    ds.addIndex({QStringLiteral("Mixto"), QStringLiteral("QU_ORDEN;ID"), QStringLiteral("ID"), false});
    // Index names are unique without regard to case, so "mixto" collides with "Mixto". This
    // definition and the next one, which names an unknown field, must both be rejected without
    // leaving anything in the list, hence the size of 2.
    EXPECT_THROW(ds.addIndex({QStringLiteral("mixto"), QStringLiteral("ID"), QString(), false}),
                 DataSetError);
    EXPECT_THROW(ds.addIndex({QStringLiteral("Malo"), QStringLiteral("NADA"), QString(), false}),
                 DataSetError);
    ASSERT_EQ(ds.indexDefs().size(), 2u);

    ds.setIndexName(QStringLiteral("CB_FECHAIndex"));
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("5,6,1,4,3,2"));
    ds.setIndexName(QStringLiteral("Mixto"));
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,5,2,6,3,1"));
    // A field list and a named index exclude each other: setting one empties the other, in both
    // directions.
    ds.setIndexFieldNames(QStringLiteral("ID"));
    EXPECT_EQ(ds.indexName(), QString());
    ds.setIndexName(QStringLiteral("Mixto"));
    EXPECT_EQ(ds.indexFieldNames(), QString());
    // Deletes the index in use, again with another case in its name. The data set falls back to
    // insertion order, and the name can no longer be selected.
    ds.deleteIndex(QStringLiteral("MIXTO"));
    EXPECT_EQ(ds.indexName(), QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_THROW(ds.setIndexName(QStringLiteral("Mixto")), DataSetError);
}

TEST(ClientDataSetIndex, editedAndNewRowsTakeTheirPlace)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // The starting order is 4,2,5,1,3,6. Row 4 is first because its QU_ORDEN is null, so giving it
    // the value 5 must send it to the far end, position 6.
    ds.setIndexFieldNames(QStringLiteral("QU_ORDEN;ID"));
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(5);
    ds.post();
    // The cursor follows the row to its new place.
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 6);
    ds.first();
    // The insert starts at the first row, but the posted values decide the place: order 2 with ID
    // 7 goes after 1, 3 and 6 and before row 4, which now has order 5. That is position 6 of
    // seven.
    ds.insert();
    ds.field(QStringLiteral("ID")).setAsInteger(7);
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(2);
    ds.post();
    EXPECT_EQ(ds.recNo(), 6);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("2,5,1,3,6,7,4"));
    // The first undo takes back the insert of row 7 and the second the edit of row 4, whose null
    // returns it to the front. The inserts made by fill() are older changes and stay.
    ds.undoLastChange(true);
    ds.undoLastChange(true);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,2,5,1,3,6"));
    // With a filter too.
    ds.setFilter(QStringLiteral("ID > 2"));
    // The filter removes rows 1 and 2 without disturbing the index order of the rest. Clearing the
    // index afterwards leaves the filter on, so the same four rows come back in insertion order.
    ds.setFiltered(true);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,5,3,6"));
    ds.setIndexFieldNames(QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("3,4,5,6"));
}

TEST(ClientDataSetIndex, aRangeOnTheFirstIndexField)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // A range applies to the leading index field, so asking for one with no index in force is an
    // error.
    EXPECT_THROW(ds.setRange(1, 2), DataSetError);
    ds.setIndexFieldNames(QStringLiteral("QU_ORDEN"));
    ds.setRange(1, 1);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("2,5"));
    ds.last();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 5);
    // The bounds need not have the type of the field: the text "2" works as the integer 2. The new
    // range replaces the former one without a cancelRange() between them, and row 4, whose value
    // is null, stays out.
    ds.setRange(QStringLiteral("2"), 999);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,3,6"));
    ds.cancelRange();
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST(ClientDataSetIndex, runsOfEqualValuesAlongTheView)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // Lists the zero-based positions in the current view where the value of a field differs from
    // the row before. Position 0 starts the first run, and a view without rows gives an empty
    // string.
    const auto starts = [&ds](const char *field) {
        QStringList out;
        for (int pos : ds.valueRunStarts(ds.field(QString::fromLatin1(field)))) {
            out << QString::number(pos);
        }
        return out.join(QLatin1Char(','));
    };
    // Runs depend on neighbours in the view, not on distinct values: in insertion order QU_ORDEN
    // has six runs of one row although it holds only null, 1 and 2. For CB_FECHA the days are 1,
    // 2, 2, 3, 4, 5, so only position 2 is missing from the list.
    const struct
    {
        const char *index;
        const char *filter;
        const char *field;
        const char *starts;
    } cases[] = {
        {"", "", "QU_ORDEN", "0,1,2,3,4,5"},           // 2,1,2,null,1,2: no two alike in a row
        {"QU_ORDEN", "", "QU_ORDEN", "0,1,3"},         // null | 1,1 | 2,2,2
        {"QU_ORDEN", "ID > 2", "QU_ORDEN", "0,1,2"},   // null | 1 | 2,2
        {"QU_DESCRIP", "", "QU_DESCRIP", "0,1,2,3,4"}, // null, Z, a, b | á,á
        {"CB_FECHA;ID", "", "CB_FECHA", "0,1,3,4,5"},  {"QU_ORDEN", "ID > 99", "QU_ORDEN", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.index) + " / " + c.filter);
        ds.setIndexFieldNames(QString::fromLatin1(c.index));
        ds.setFilter(QString::fromLatin1(c.filter));
        // An empty filter text switches filtering off, so no case inherits the filter of the one
        // before it.
        ds.setFiltered(*c.filter != '\0');
        EXPECT_EQ(starts(c.field), QString::fromLatin1(c.starts));
    }
    // An unposted edit is not a stored value yet.
    ds.setFiltered(false);
    ds.setIndexFieldNames(QStringLiteral("QU_ORDEN"));
    // The first row in this order is row 4, with a null. While its new value 1 is only in the edit
    // buffer the runs stay null | 1,1 | 2,2,2. After post() it joins the ones, giving 1,1,1 |
    // 2,2,2.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(1);
    EXPECT_EQ(starts("QU_ORDEN"), QStringLiteral("0,1,3"));
    ds.post();
    EXPECT_EQ(starts("QU_ORDEN"), QStringLiteral("0,3"));
    // The second data set has the same field names, so the exception shows that the field must
    // belong to the data set asked and that an equal name is not enough.
    ClientDataSet otro;
    CdsIndexTestKit::fill(otro);
    EXPECT_THROW(ds.valueRunStarts(otro.field(QStringLiteral("ID"))), DataSetError);
}

TEST(ClientDataSetIndex, theOrderSurvivesNewData)
{
    ClientDataSet source;
    CdsIndexTestKit::fill(source);
    ClientDataSet ds;
    // The index is named before the data set has any fields. The name is kept and takes effect
    // once setData() brings in the fields and rows.
    ds.setIndexFieldNames(QStringLiteral("QU_DESCRIP"));
    ds.setData(source.data());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("6,4,3,1,2,5"));
    // The packet keeps the natural order whatever the index.
    ClientDataSet copy;
    copy.setData(ds.data());
    EXPECT_EQ(CdsIndexTestKit::ids(copy), QStringLiteral("1,2,3,4,5,6"));
}

} // namespace cardo

namespace cardo {

TEST(ClientDataSetClone, sharesRowsWithACursorOrderAndFilterOfItsOwn)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    // Folds the six inserts of fill() into the base data, so that changeCount() further down
    // counts only the changes this test makes.
    ds.mergeChangeLog();
    ds.setIndexFieldNames(QStringLiteral("QU_DESCRIP"));
    ds.setFilter(QStringLiteral("ID < 6"));
    ds.setFiltered(true);

    ClientDataSet copied;
    // With both flags false the clone takes over the source's index and filter: row 6 falls to ID
    // < 6, and the others come in text order.
    copied.cloneCursor(ds, false, false);
    EXPECT_TRUE(copied.sharesRows());
    EXPECT_EQ(copied.indexFieldNames(), QStringLiteral("QU_DESCRIP"));
    EXPECT_EQ(CdsIndexTestKit::ids(copied), QStringLiteral("4,3,1,2,5"));

    ClientDataSet clone;
    clone.setIndexFieldNames(QStringLiteral("ID"));
    // With the first flag true the clone starts with no index and no filter, even though it had an
    // index of its own before the call and the second flag is true as well.
    clone.cloneCursor(ds, true, true);
    EXPECT_EQ(clone.indexFieldNames(), QString());
    EXPECT_FALSE(clone.isFiltered());
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("1,2,3,4,5,6"));
    clone.setIndexFieldNames(QStringLiteral("QU_ORDEN;ID"));
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("4,2,5,1,3,6"));

    ClientDataSet kept;
    kept.setIndexFieldNames(QStringLiteral("CB_FECHA"));
    // With only the second flag true the clone keeps the index it already had instead of taking
    // the source's.
    kept.cloneCursor(ds, false, true);
    EXPECT_EQ(kept.indexFieldNames(), QStringLiteral("CB_FECHA"));

    // Edits through any cursor are seen by all, each in its own order; the cursors stay put.
    ds.first();
    clone.last();
    EXPECT_EQ(clone.field(QStringLiteral("ID")).asInteger(), 6);
    ds.edit();
    // The change from null to 0 leaves row 4 ahead of the rows with order 1, so the clone's list
    // is the same before and after. Its cursor, resting on row 6, must not have moved.
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(0);
    ds.post();
    EXPECT_EQ(clone.field(QStringLiteral("ID")).asInteger(), 6);
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("4,2,5,1,3,6"));
    clone.first();
    clone.deleteRecord(); // row 4
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("3,1,2,5"));
    // The new row passes the filter ID < 6, and its text "0" has a lower code point than "a", so
    // it appears first in the view of ds, although it was appended through the clone.
    clone.append();
    clone.field(QStringLiteral("ID")).setAsInteger(0);
    clone.field(QStringLiteral("QU_DESCRIP")).setAsString(QStringLiteral("0"));
    clone.post();
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("0,3,1,2,5"));
    // One change log: three changes, seen from either cursor.
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(clone.delta(), ds.delta());

    // A footer sum walks a clone without moving the screen's cursor.
    ds.setRecNo(2);
    int sum = 0;
    for (clone.first(); !clone.eof(); clone.next()) {
        sum += clone.field(QStringLiteral("ID")).asInteger();
    }
    EXPECT_EQ(sum, 0 + 1 + 2 + 3 + 5 + 6);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST(ClientDataSetClone, anEditOfARowDeletedElsewhereIsDroppedAndNewDataDetaches)
{
    // Held by pointer so that the test can destroy the source data set halfway while its clones
    // live on.
    auto ds = std::make_unique<ClientDataSet>();
    CdsIndexTestKit::fill(*ds);
    ClientDataSet clone;
    clone.cloneCursor(*ds, true, false);
    // Neither cursor has an index, so position 3 is row 3 in both, and the deletion below hits the
    // very row the clone is editing. The pending edit is discarded and the clone returns to browse
    // state.
    clone.setRecNo(3);
    clone.edit();
    clone.field(QStringLiteral("QU_DESCRIP")).setAsString(QStringLiteral("x"));
    ds->setRecNo(3);
    ds->deleteRecord();
    EXPECT_EQ(clone.state(), DataSetState::Browse);
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("1,2,4,5,6"));
    // The undo is shared too.
    EXPECT_TRUE(clone.undoLastChange(true));
    EXPECT_EQ(CdsIndexTestKit::ids(*ds), QStringLiteral("1,2,3,4,5,6"));

    ClientDataSet other;
    CdsIndexTestKit::fill(other);
    other.first();
    other.deleteRecord();
    // Loading a packet gives ds rows of its own, without row 1. The clone keeps the former six,
    // which shows that the load replaces the rows of ds and does not overwrite the shared ones.
    ds->setData(other.data());
    EXPECT_FALSE(ds->sharesRows());
    EXPECT_EQ(CdsIndexTestKit::ids(*ds), QStringLiteral("2,3,4,5,6"));
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("1,2,3,4,5,6"));
    // The clone outlives the data set it came from.
    ClientDataSet second;
    // A clone of a clone shares the same rows, so once ds is destroyed a deletion made through the
    // second must still show in the first.
    second.cloneCursor(clone, true, false);
    ds.reset();
    second.first();
    second.deleteRecord();
    EXPECT_EQ(CdsIndexTestKit::ids(clone), QStringLiteral("2,3,4,5,6"));
}

} // namespace cardo

namespace cardo {

// The order of an index over random values, with nulls, shared text prefixes, negative and
// signed zero floats and extreme integers, is exactly a stable sort by the values.
TEST(ClientDataSetIndex, sortsRandomValuesExactly)
{
    // The expected contents of one record, with an empty optional for null. The vector of these is
    // the model that the index order is compared with.
    struct Row
    {
        int id;
        std::optional<qint64> big;
        std::optional<double> real;
        std::optional<QByteArray> text;
        std::optional<bool> flag;
    };
    // The seed is fixed and the standard defines the sequence of mt19937, so the values repeat
    // from run to run. Adding or moving a call to random() changes all the values after it.
    std::mt19937 random(99);
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("BIG"), FieldType::LargeInt});
    ds.addFieldDef({QStringLiteral("REAL"), FieldType::Float});
    ds.addFieldDef({QStringLiteral("TXT"), FieldType::String, 20});
    ds.addFieldDef({QStringLiteral("FLAG"), FieldType::Boolean});
    ds.createDataSet();
    std::vector<Row> rows;
    const qint64 bigs[] = {std::numeric_limits<qint64>::min(), -1, 0, 1, std::numeric_limits<qint64>::max()};
    const double reals[] = {-1e300, -2.5, -0.0, 0.0, 1e-300, 3.0};
    // Several texts agree in their first eight bytes and differ only in length or in the ninth
    // byte, so comparing a prefix does not settle their order. The empty text must also stay apart
    // from null, which sorts before it.
    const char *const texts[] = {"",        "abcdefgh", "abcdefghi", "abcdefghA",
                                 "abcdefg", "ñandú",    "Z",         "abcdefgh\x01"};
    for (int i = 0; i < 300; ++i) {
        Row r{i, {}, {}, {}, {}};
        // A nonzero remainder assigns a value, so about one row in five has a null here, and about
        // one in four for FLAG below.
        if (random() % 5) {
            r.big = bigs[random() % 5];
        }
        if (random() % 5) {
            r.real = reals[random() % 6];
        }
        if (random() % 5) {
            r.text = QByteArray(texts[random() % 8]);
        }
        if (random() % 4) {
            r.flag = random() % 2 == 0;
        }
        ds.append();
        ds.field(QStringLiteral("ID")).setAsInteger(i);
        if (r.big) {
            ds.field(QStringLiteral("BIG")).setAsLargeInt(*r.big);
        }
        if (r.real) {
            ds.field(QStringLiteral("REAL")).setAsFloat(*r.real);
        }
        if (r.text) {
            ds.field(QStringLiteral("TXT")).setAsBytes(*r.text);
        }
        if (r.flag) {
            ds.field(QStringLiteral("FLAG")).setAsBoolean(*r.flag);
        }
        ds.post();
        rows.push_back(r);
    }
    const auto &cmp = CdsIndexTestKit::nullsFirst;
    // Negating the comparison for a descending field moves nulls to the end as well. Rows that tie
    // still give 0 and keep their insertion order, also in a descending index.
    const struct
    {
        const char *fields;
        const char *desc;
        std::function<int(const Row &, const Row &)> compare;
    } cases[] = {
        {"BIG", "", [&](const Row &a, const Row &b) { return cmp(a.big, b.big); }},
        {"REAL", "", [&](const Row &a, const Row &b) { return cmp(a.real, b.real); }},
        {"TXT", "", [&](const Row &a, const Row &b) { return cmp(a.text, b.text); }},
        {"TXT", "TXT", [&](const Row &a, const Row &b) { return -cmp(a.text, b.text); }},
        {"REAL", "REAL", [&](const Row &a, const Row &b) { return -cmp(a.real, b.real); }},
        {"FLAG;TXT", "TXT",
         [&](const Row &a, const Row &b) {
             const int c = cmp(a.flag, b.flag);
             return c != 0 ? c : -cmp(a.text, b.text);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        SCOPED_TRACE(c.desc);
        std::vector<Row> expected = rows;
        std::stable_sort(expected.begin(), expected.end(),
                         [&c](const Row &a, const Row &b) { return c.compare(a, b) < 0; });
        // The name joins fields and descending fields, because TXT is indexed twice and names must
        // be unique: the two become "ITXT" and "ITXTTXT".
        const QString name =
            QStringLiteral("I%1%2").arg(QString::fromLatin1(c.fields), QString::fromLatin1(c.desc));
        IndexDef def{name, QString::fromLatin1(c.fields), QString::fromLatin1(c.desc), false};
        // The model compares texts byte by byte, so the index has to use code points. Without this
        // the definition would sort in Spanish order and the two would disagree.
        def.codePoint = true;
        ds.addIndex(def);
        ds.setIndexName(name);
        std::vector<int> got;
        for (ds.first(); !ds.eof(); ds.next()) {
            got.push_back(ds.field(QStringLiteral("ID")).asInteger());
        }
        std::vector<int> want;
        for (const Row &r : expected) {
            want.push_back(r.id);
        }
        EXPECT_EQ(got, want);
    }
}

// Index definitions sort texts as a Spanish user reads them; code points only when asked.
TEST(ClientDataSetIndex, textsOfIndexDefinitionsInSpanishOrder)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 30});
    ds.createDataSet();
    // The ids count from 0 in this order. ANA, ana and Ana are 12, 13 and 14, which the last check
    // of this test relies on.
    const char *const nombres[] = {"Zúñiga", "Ñúñez",  "Núñez",   "Nuñez",    "Ángel", "angel",
                                   "Angel",  "Andrés", "Anzures", "",         nullptr, " Ana",
                                   "ANA",    "ana",    "Ana",     "Ana María"};
    int id = 0;
    for (const char *nombre : nombres) {
        ds.append();
        ds.field(QStringLiteral("ID")).setAsInteger(id++);
        if (nombre != nullptr) {
            ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromUtf8(nombre));
        }
        ds.post();
    }
    const struct
    {
        const char *name;
        bool descending;
        bool caseInsensitive;
        bool codePoint;
        const char *order; // the names in order, null as "~"
    } cases[] = {
        {"Español", false, false, false,
         "~||[ Ana]|ana|Ana|ANA|Ana María|Andrés|angel|Angel|Ángel|Anzures|Nuñez|Núñez|Ñúñez|Zúñiga"},
        // Ignoring case, the rows that differ only in case keep the order in which they came.
        {"SinMayusculas", false, true, false,
         "~||[ Ana]|ANA|ana|Ana|Ana María|Andrés|angel|Angel|Ángel|Anzures|Nuñez|Núñez|Ñúñez|Zúñiga"},
        {"Descendente", true, false, false,
         "Zúñiga|Ñúñez|Núñez|Nuñez|Anzures|Ángel|Angel|angel|Andrés|Ana María|ANA|Ana|ana|[ Ana]||~"},
        {"Binario", false, false, true,
         "~||[ Ana]|ANA|Ana|Ana María|Andrés|Angel|Anzures|Nuñez|Núñez|Zúñiga|ana|angel|Ángel|Ñúñez"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IndexDef def{QString::fromUtf8(c.name), QStringLiteral("NOMBRE"), QString(), c.descending};
        def.caseInsensitive = c.caseInsensitive;
        def.codePoint = c.codePoint;
        ds.addIndex(def);
        ds.setIndexName(def.name);
        QStringList got;
        for (ds.first(); !ds.eof(); ds.next()) {
            // Makes the hard cases visible in the joined string: null becomes "~", a leading space
            // is shown by brackets, and an empty name leaves two bars together. So "~||[ Ana]"
            // reads as null, empty, " Ana".
            const Field &f = ds.field(QStringLiteral("NOMBRE"));
            const QString t = f.asString();
            got << (f.isNull()
                        ? QStringLiteral("~")
                        : (t.startsWith(QLatin1Char(' ')) ? QLatin1Char('[') + t + QLatin1Char(']') : t));
        }
        EXPECT_EQ(got.join(QLatin1Char('|')), QString::fromUtf8(c.order));
    }
    // The field names of setIndexFieldNames keep the code-point order.
    ds.setIndexFieldNames(QStringLiteral("NOMBRE"));
    // The last row tells the two orders apart: by code point "Ñ" is above "Z", so Ñúñez ends the
    // list, while in Spanish order Zúñiga does.
    ds.last();
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Ñúñez"));
    // A case-insensitive field named alone, beside a case-sensitive one.
    IndexDef mixto{QStringLiteral("Mixto"), QStringLiteral("NOMBRE;ID"), QStringLiteral("ID")};
    mixto.caseInsFields = QStringLiteral("nombre");
    ds.addIndex(mixto);
    ds.setIndexName(QStringLiteral("Mixto"));
    QStringList ids;
    for (ds.first(); !ds.eof(); ds.next()) {
        ids << ds.field(QStringLiteral("ID")).asString();
    }
    EXPECT_EQ(ids.mid(3, 3).join(QLatin1Char(',')), QStringLiteral("14,13,12"))
        << "Ana, ana, ANA by descending ID";
}

// Sorting with ties: indexes of several fields, descending and case-insensitive ones, texts that
// share long starts, few distinct values and equal rows, after inserts, edits and deletes,
// against a plain stable sort by the same rules (Qt's own collator for the Spanish order).
TEST(ClientDataSetIndex, sortsWithTiesExactlyAsAPlainStableSort)
{
    enum class Orden { Binario, Espanol, EspanolSinMayusculas };
    struct Row
    {
        int id;
        std::optional<int> k;
        std::optional<int> n;
        std::optional<QString> t;
        std::optional<QString> u;
        std::optional<QString> v; // hardly ever repeats
    };
    std::mt19937 random(2027);
    const char *const starts[] = {"",
                                  "GARCIA",
                                  "GARCIA HERNANDEZ",
                                  "GARCIA HERNANDEZ JUAN ",
                                  "abcdefg",
                                  "abcdefgh",
                                  "abcdefghijklmn",
                                  "Núñez",
                                  "Nuñez",
                                  "ÑANDÚ",
                                  "ángel"};
    const char *const tails[] = {"", "a", "A", "á", "b", "ñ", "n", " ", "z", "Z", "é", "e"};
    const char *const codes[] = {"A", "a", "B", "á", "Á", "", "AB"};
    // Returns null about once in twelve calls; otherwise one of the starts followed by 0 to `most`
    // tails. Few tails give many repeated texts and twelve give few. The longest result has 22 +
    // 12 = 34 characters, below the sizes of the fields that hold them.
    auto text = [&](int most) -> std::optional<QString> {
        if (random() % 12 == 0) {
            return std::nullopt;
        }
        QString t = QString::fromUtf8(starts[random() % std::size(starts)]);
        const int more = int(random() % std::uint32_t(most + 1));
        for (int i = 0; i < more; ++i) {
            t += QString::fromUtf8(tails[random() % std::size(tails)]);
        }
        return t;
    };
    // Makes new random values for a given id, which lets the edits below change a record
    // completely and still find it by its id.
    auto row = [&](int id) {
        Row r{id, {}, {}, {}, {}, {}};
        if (random() % 9) {
            r.k = int(random() % 3) - 1;
        }
        if (random() % 9) {
            r.n = int(random() % 40);
        }
        r.t = text(3);
        r.v = text(12);
        if (random() % 9) {
            r.u = QString::fromUtf8(codes[random() % std::size(codes)]);
        }
        return r;
    };

    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("K"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("N"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("T"), FieldType::String, 60});
    ds.addFieldDef({QStringLiteral("U"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("V"), FieldType::String, 80});
    ds.createDataSet();
    // Writes every field and clears those without a value. The clearing matters for edits, where
    // the record may still hold a value from before.
    const auto put = [&ds](const Row &r) {
        ds.field(QStringLiteral("ID")).setAsInteger(r.id);
        const auto setInt = [&ds](const char *name, const std::optional<int> &v) {
            Field &f = ds.field(QString::fromLatin1(name));
            v ? f.setAsInteger(*v) : f.clear();
        };
        const auto setText = [&ds](const char *name, const std::optional<QString> &v) {
            Field &f = ds.field(QString::fromLatin1(name));
            v ? f.setAsString(*v) : f.clear();
        };
        setInt("K", r.k);
        setInt("N", r.n);
        setText("T", r.t);
        setText("U", r.u);
        setText("V", r.v);
    };
    std::vector<Row> rows; // in the order the records were made
    int nextId = 0;
    for (int i = 0; i < 5000; ++i) {
        rows.push_back(row(nextId++));
        ds.append();
        put(rows.back());
        ds.post();
    }
    // A few rows inserted in the middle, so that records and the natural order differ.
    for (int i = 0; i < 40; ++i) {
        // These rows are inserted somewhere in the first 4000 positions but go to the end of the
        // vector. The model therefore settles ties by the order in which records were made, not by
        // their place in the natural order.
        ds.setRecNo(1 + int(random() % 4000));
        ds.insert();
        rows.push_back(row(nextId++));
        put(rows.back());
        ds.post();
    }

    QCollator exacto{QLocale(QLocale::Spanish, QLocale::Mexico)};
    exacto.setCaseSensitivity(Qt::CaseSensitive);
    QCollator sinMayusculas{QLocale(QLocale::Spanish, QLocale::Mexico)};
    sinMayusculas.setCaseSensitivity(Qt::CaseInsensitive);
    // One field of the expected order, named by its first letter, with 'I' for ID. Orden matters
    // only for texts; the numeric keys leave it at its default.
    struct Key
    {
        char field;
        bool descending;
        Orden orden;
    };
    // Compares two rows by one key. Missing values are settled first, and the descending flag is
    // applied last, to the whole result, so that nulls go to the end in a descending key.
    const auto compareKey = [&](const Key &key, const Row &a, const Row &b) {
        const auto nulls = [](bool x, bool y) { return int(!y) - int(!x); }; // nulls first
        int c = 0;
        if (key.field == 'K' || key.field == 'N') {
            const auto &x = key.field == 'K' ? a.k : a.n;
            const auto &y = key.field == 'K' ? b.k : b.n;
            c = (!x || !y) ? nulls(bool(x), bool(y)) : (*x < *y ? -1 : (*y < *x ? 1 : 0));
        } else if (key.field == 'I') {
            c = a.id < b.id ? -1 : (b.id < a.id ? 1 : 0);
        } else {
            const auto &x = key.field == 'T' ? a.t : (key.field == 'U' ? a.u : a.v);
            const auto &y = key.field == 'T' ? b.t : (key.field == 'U' ? b.u : b.v);
            if (!x || !y) {
                c = nulls(bool(x), bool(y));
            } else if (key.orden == Orden::Binario) {
                // The byte order of UTF-8 is the order of code points, so comparing the encoded
                // bytes gives the order that an index with codePoint must follow.
                c = x->toUtf8().compare(y->toUtf8());
            } else {
                c = (key.orden == Orden::Espanol ? exacto : sinMayusculas).compare(*x, *y);
            }
            // The compare functions promise only a sign, so the result is reduced to -1, 0 or 1
            // before it may be negated.
            c = c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        return key.descending ? -c : c;
    };
    // The keys of a case must say the same as its index texts: a field in desc has descending
    // true, one in caseIns uses EspanolSinMayusculas, and codePoint turns every text key into
    // Binario. A mismatch here would look like a sorting error.
    const struct
    {
        const char *fields;
        const char *desc;
        const char *caseIns;
        bool codePoint;
        std::vector<Key> keys;
    } cases[] = {
        {"T", "", "", false, {{'T', false, Orden::Espanol}}},
        {"T", "T", "", false, {{'T', true, Orden::Espanol}}},
        {"T", "", "", true, {{'T', false, Orden::Binario}}},
        {"K", "", "", false, {{'K', false, Orden::Espanol}}},
        {"K;T", "", "T", false, {{'K', false, Orden::Espanol}, {'T', false, Orden::EspanolSinMayusculas}}},
        {"K;N;T", "N", "", false, {{'K', false, {}}, {'N', true, {}}, {'T', false, Orden::Espanol}}},
        {"U;T;K",
         "U;K",
         "U",
         false,
         {{'U', true, Orden::EspanolSinMayusculas}, {'T', false, Orden::Espanol}, {'K', true, {}}}},
        {"T;U;N",
         "T",
         "",
         true,
         {{'T', true, Orden::Binario}, {'U', false, Orden::Binario}, {'N', false, {}}}},
        {"U;K;ID", "", "", false, {{'U', false, Orden::Espanol}, {'K', false, {}}, {'I', false, {}}}},
        {"V;K", "", "", false, {{'V', false, Orden::Espanol}, {'K', false, {}}}},
        {"V", "V", "", true, {{'V', true, Orden::Binario}}},
    };
    // Sorts a copy of the model, reads the ids through the index and compares the two. It works on
    // a copy because the order of `rows` is what settles ties in later comparisons.
    const auto expectOrder = [&](const auto &c) {
        std::vector<Row> live = rows;
        std::stable_sort(live.begin(), live.end(), [&](const Row &a, const Row &b) {
            // The first key that tells the rows apart decides. When none does, returning false
            // makes them equal, and stable_sort leaves them in the order they were made.
            for (const Key &key : c.keys) {
                if (const int r = compareKey(key, a, b); r != 0) {
                    return r < 0;
                }
            }
            return false;
        });
        std::vector<int> want;
        for (const Row &r : live) {
            want.push_back(r.id);
        }
        std::vector<int> got;
        for (ds.first(); !ds.eof(); ds.next()) {
            got.push_back(ds.field(QStringLiteral("ID")).asInteger());
        }
        // Must come before std::mismatch, which is given no end for the second sequence and would
        // read past it if that were shorter. A failure here leaves only this lambda, not the test.
        ASSERT_EQ(got.size(), want.size());
        const auto at = std::mismatch(got.begin(), got.end(), want.begin());
        EXPECT_TRUE(at.first == got.end()) << "first difference at row " << (at.first - got.begin());
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        SCOPED_TRACE(c.desc);
        IndexDef def{QStringLiteral("I%1").arg(n++), QString::fromLatin1(c.fields),
                     QString::fromLatin1(c.desc), false};
        def.caseInsFields = QString::fromLatin1(c.caseIns);
        def.codePoint = c.codePoint;
        ds.addIndex(def);
        ds.setIndexName(def.name);
        expectOrder(c);
        // Edited and deleted rows take their place in the order in force.
        for (int e = 0; e < 25; ++e) {
            // Positions run from 1 to recordCount(), which shrinks as rows are deleted, so the
            // limit is read anew each time.
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
            const int id = ds.field(QStringLiteral("ID")).asInteger();
            auto it = std::find_if(rows.begin(), rows.end(), [id](const Row &r) { return r.id == id; });
            ASSERT_TRUE(it != rows.end());
            // One round in five deletes, so a case makes 20 edits and 5 deletions. The changes
            // remain for the cases that follow, which then sort the altered records.
            if (e % 5 == 4) {
                ds.deleteRecord();
                rows.erase(it);
                continue;
            }
            // Keeps the id and, below, the element's place in the vector: an edited record is
            // still the same record, so it keeps its rank among ties.
            Row changed = row(id);
            ds.edit();
            put(changed);
            ds.post();
            *it = changed;
        }
        expectOrder(c);
    }
}

} // namespace cardo

namespace cardo {

// Large views (the sizes where the sort goes by key bytes and splits by the highest byte first):
// integer keys of few values, wide signed values, a key that never changes and floats, with
// nulls, descending fields and records out of their natural order, against a plain stable sort.
// Keys narrow enough to go together into one word (a few hundred signed values, floats of few
// values with -0, large integers close to each other) are sorted with and without a wide key
// after them, and so is a key whose few other values and nulls lie in rows far apart.
// Another data set sorted on the same thread between two looks leaves the first one's order alone.
TEST(ClientDataSetIndex, sortsLargeViewsByKeyBytesExactly)
{
    struct Row
    {
        int id;
        std::optional<int> s; // five values
        std::optional<int> w; // any 32-bit value
        std::optional<double> f;
        std::optional<int> h;          // a few hundred values about zero
        std::optional<double> g;       // few values, -0 among them
        std::optional<std::int64_t> l; // near ten thousand million
        std::optional<int> r;          // 3 but in a few rows
    };
    std::mt19937 random(20261216);
    const double floats[] = {-2.5, -0.0, 0.0, 1.0, 1e9};
    const double narrowFloats[] = {-0.0, 0.0, 1.0, 1.5, 2.0, 3.0};
    const auto row = [&](int id) {
        // R starts as 3 and changes only in rows picked by id, without using random(): ids 17,
        // 9990 and so on hold -5, ids 5, 7924 and so on are null, and ids 9, 11012 and so on hold
        // 1 << 20. That makes 24 odd rows among some seventy thousand.
        Row r{id, {}, {}, {}, {}, {}, {}, 3};
        if (id % 9973 == 17) {
            r.r = -5;
        } else if (id % 7919 == 5) {
            r.r.reset();
        } else if (id % 11003 == 9) {
            r.r = 1 << 20;
        }
        if (random() % 10) {
            r.s = int(random() % 5);
        }
        if (random() % 10) {
            // The conversion through 32 unsigned bits spreads the values over the whole range of
            // int, negative ones included.
            r.w = int(std::uint32_t(random()));
        }
        if (random() % 10) {
            r.f = floats[random() % 5];
        }
        if (random() % 10) {
            r.h = int(random() % 300) - 150;
        }
        if (random() % 10) {
            r.g = narrowFloats[random() % 6];
        }
        if (random() % 10) {
            r.l = 10'000'000'000LL + std::int64_t(random() % 1000);
        }
        return r;
    };
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("S"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("W"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("F"), FieldType::Float});
    ds.addFieldDef({QStringLiteral("C"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("H"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("G"), FieldType::Float});
    ds.addFieldDef({QStringLiteral("L"), FieldType::LargeInt});
    ds.addFieldDef({QStringLiteral("R"), FieldType::Integer});
    ds.createDataSet();
    ds.setLogChanges(false);
    // Fields are addressed by position, so these numbers must follow the order of the
    // addFieldDef() calls above: 0 is ID and 8 is R. C, at 4, gets the same 7 in every row and has
    // no member in Row, since it can't affect an order.
    const auto put = [&ds](const Row &r) {
        ds.fieldAt(0).setAsInteger(r.id);
        r.s ? ds.fieldAt(1).setAsInteger(*r.s) : ds.fieldAt(1).clear();
        r.w ? ds.fieldAt(2).setAsInteger(*r.w) : ds.fieldAt(2).clear();
        r.f ? ds.fieldAt(3).setAsFloat(*r.f) : ds.fieldAt(3).clear();
        ds.fieldAt(4).setAsInteger(7);
        r.h ? ds.fieldAt(5).setAsInteger(*r.h) : ds.fieldAt(5).clear();
        r.g ? ds.fieldAt(6).setAsFloat(*r.g) : ds.fieldAt(6).clear();
        r.l ? ds.fieldAt(7).setAsLargeInt(*r.l) : ds.fieldAt(7).clear();
        r.r ? ds.fieldAt(8).setAsInteger(*r.r) : ds.fieldAt(8).clear();
    };
    std::vector<Row> rows;
    for (int i = 0; i < 70'000; ++i) {
        rows.push_back(row(i));
        ds.append();
        put(rows.back());
        ds.post();
    }
    for (int i = 0; i < 30; ++i) {
        // As the record is inserted among the earlier ones but added to the end of the vector,
        // ties are again expected in the order the records were made.
        ds.setRecNo(1 + int(random() % 60'000));
        ds.insert();
        rows.push_back(row(70'000 + i));
        put(rows.back());
        ds.post();
    }
    ClientDataSet other;
    other.addFieldDef({QStringLiteral("X"), FieldType::Integer});
    other.createDataSet();
    for (int i = 0; i < 3'000; ++i) {
        other.append();
        other.fieldAt(0).setAsInteger(int(random() % 7));
        other.post();
    }

    const auto &cmp = CdsIndexTestKit::nullsFirst;
    // The comparisons must match fields and desc by hand. In "C;S" only S is compared, because C
    // is the same in all rows.
    const struct
    {
        const char *fields;
        const char *desc;
        std::function<int(const Row &, const Row &)> compare;
    } cases[] = {
        {"S", "", [&](const Row &a, const Row &b) { return cmp(a.s, b.s); }},
        {"S;W", "S",
         [&](const Row &a, const Row &b) {
             const int c = -cmp(a.s, b.s);
             return c != 0 ? c : cmp(a.w, b.w);
         }},
        {"W", "W", [&](const Row &a, const Row &b) { return -cmp(a.w, b.w); }},
        {"C;S", "", [&](const Row &a, const Row &b) { return cmp(a.s, b.s); }},
        {"F;S;W", "W",
         [&](const Row &a, const Row &b) {
             // -0 and +0 are one value.
             const auto fa = a.f ? std::optional<double>(*a.f + 0.0) : std::nullopt;
             // Adding 0.0 turns -0.0 into 0.0 and leaves the other values as they are, so both
             // zeros tie and the next key, S, decides between them.
             const auto fb = b.f ? std::optional<double>(*b.f + 0.0) : std::nullopt;
             int c = cmp(fa, fb);
             c = c != 0 ? c : cmp(a.s, b.s);
             return c != 0 ? c : -cmp(a.w, b.w);
         }},
        {"S;H", "H",
         [&](const Row &a, const Row &b) {
             const int c = cmp(a.s, b.s);
             return c != 0 ? c : -cmp(a.h, b.h);
         }},
        {"H;W", "",
         [&](const Row &a, const Row &b) {
             const int c = cmp(a.h, b.h);
             return c != 0 ? c : cmp(a.w, b.w);
         }},
        {"G;L", "G",
         [&](const Row &a, const Row &b) {
             const auto ga = a.g ? std::optional<double>(*a.g + 0.0) : std::nullopt;
             const auto gb = b.g ? std::optional<double>(*b.g + 0.0) : std::nullopt;
             const int c = -cmp(ga, gb);
             return c != 0 ? c : cmp(a.l, b.l);
         }},
        {"R;S", "R",
         [&](const Row &a, const Row &b) {
             const int c = -cmp(a.r, b.r);
             return c != 0 ? c : cmp(a.s, b.s);
         }},
    };
    // Reads the first field of the whole view, which must be the integer ID, and leaves the cursor
    // at eof. Calling it again on ds reads the order anew from the data set.
    const auto ids = [](ClientDataSet &d) {
        std::vector<int> got;
        got.reserve(std::size_t(d.recordCount()));
        for (d.first(); !d.eof(); d.next()) {
            got.push_back(d.fieldAt(0).asInteger());
        }
        return got;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        SCOPED_TRACE(c.desc);
        std::vector<Row> expected = rows;
        std::stable_sort(expected.begin(), expected.end(),
                         [&c](const Row &a, const Row &b) { return c.compare(a, b) < 0; });
        std::vector<int> want;
        for (const Row &r : expected) {
            want.push_back(r.id);
        }
        const QString name =
            QStringLiteral("G%1%2").arg(QString::fromLatin1(c.fields), QString::fromLatin1(c.desc));
        IndexDef def{name, QString::fromLatin1(c.fields), QString::fromLatin1(c.desc), false};
        ds.addIndex(def);
        ds.setIndexName(name);
        std::vector<int> got = ids(ds);
        ASSERT_EQ(got.size(), want.size());
        EXPECT_TRUE(got == want) << "first difference at row "
                                 << (std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin());
        // Runs after the first case only, told by the address of the element. The other data set
        // is sorted and put back in natural order, and ds is then walked again without choosing
        // its index anew, so its order must have survived the other sort.
        if (&c == &cases[0]) {
            other.setIndexFieldNames(QStringLiteral("X"));
            other.setIndexFieldNames(QString());
            EXPECT_TRUE(ids(ds) == want) << "another data set's sort changed this one's order";
        }
    }
}

// Views of more rows than the caches hold take the sort's other road (words written past the
// caches, parts gathered a cache line at a time); their order must not differ.
TEST(ClientDataSetIndex, sortsViewsLargerThanTheCachesExactly)
{
    struct Row
    {
        int id;
        std::optional<int> s; // five values
        int n;                // twenty bits
    };
    std::mt19937 random(20261219);
    const auto row = [&random](int id) {
        // N lies between 0 and 999,999, below 2^20 = 1,048,576, which the keys further down rely
        // on when they put S above it in one number. About one row in fifty has a null S.
        Row r{id, {}, int(random() % 1'000'000)};
        if (random() % 50) {
            r.s = int(random() % 5);
        }
        return r;
    };
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("S"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("N"), FieldType::Integer});
    ds.createDataSet();
    ds.setLogChanges(false);
    const auto put = [&ds](const Row &r) {
        ds.fieldAt(0).setAsInteger(r.id);
        r.s ? ds.fieldAt(1).setAsInteger(*r.s) : ds.fieldAt(1).clear();
        ds.fieldAt(2).setAsInteger(r.n);
    };
    constexpr int kRows = 530'000;
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(row(i));
    }
    // Adds the records in one call, with the callback filling in the record of the given index.
    // Rows must be complete before this point, and record i gets id i, so an id is also an index
    // into the vector.
    ds.appendRecords(kRows, [&](qsizetype i, bool) { put(rows[std::size_t(i)]); });
    // Each case's order as one number per row, nulls first, a descending field's bits flipped;
    // the rows were added in the order of their ids, so the view must go by that number, then id.
    const struct
    {
        const char *fields;
        const char *desc;
        std::uint64_t (*key)(std::uint64_t status, std::uint64_t n);
    } cases[] = {
        {"S;N", "", [](std::uint64_t s, std::uint64_t n) { return s << 20 | n; }},
        {"S;N", "S", [](std::uint64_t s, std::uint64_t n) { return (7 - s) << 20 | n; }},
        {"N", "N", [](std::uint64_t, std::uint64_t n) { return 1'000'000 - n; }},
        // So few bits that the split alone sorts them: no digit pass moves the words.
        {"S", "", [](std::uint64_t s, std::uint64_t) { return s; }},
        // Too wide to pack together: N's words are sorted, then each run of one N by ID.
        {"N;ID", "", [](std::uint64_t, std::uint64_t n) { return n; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        SCOPED_TRACE(c.desc);
        const QString name =
            QStringLiteral("L%1%2").arg(QString::fromLatin1(c.fields), QString::fromLatin1(c.desc));
        ds.addIndex(IndexDef{name, QString::fromLatin1(c.fields), QString::fromLatin1(c.desc), false});
        ds.setIndexName(name);
        // Marks the ids already met. An id in range, none repeated, and a final count equal to the
        // number of rows together prove that the view shows every row exactly once.
        std::vector<bool> seen(rows.size());
        std::size_t count = 0;
        // Starts below any possible row: even key 0 with id 0 is greater than {0, -1}, so the
        // first row passes the strict comparison.
        std::pair<std::uint64_t, int> last{0, -1};
        bool ordered = true;
        // Checks the order in a single walk, with no second sort of the rows. The increment also
        // runs after a failing row, so `count` in the message is the position of that row counted
        // from 1.
        for (ds.first(); !ds.eof() && ordered; ds.next(), ++count) {
            const int id = ds.fieldAt(0).asInteger();
            // The range is tested before the id is used as an index, and && stops at the first
            // failure, so a wrong id does not read outside the vectors.
            ordered = id >= 0 && std::size_t(id) < rows.size() && !seen[std::size_t(id)];
            if (ordered) {
                seen[std::size_t(id)] = true;
                const Row &r = rows[std::size_t(id)];
                const std::pair<std::uint64_t, int> at{
                    c.key(r.s ? std::uint64_t(*r.s) + 1 : 0, std::uint64_t(r.n)), id};
                // Pairs compare by key and then by id, so this asks for a rising key and, among
                // equal keys, rising ids, which is what a stable sort of rows added in id order
                // must give.
                ordered = last < at;
                last = at;
            }
        }
        EXPECT_TRUE(ordered && count == rows.size()) << "out of order at row " << count;
    }
}

} // namespace cardo
