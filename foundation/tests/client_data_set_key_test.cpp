#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"

#include <gtest/gtest.h>

#include <random>

namespace cardo {

struct CdsKeyTestKit
{
    static void define(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("DESCRIP"), FieldType::String, 10});
        ds.createDataSet();
    }

    static QString code(std::mt19937 &random) { return QStringLiteral("C%1").arg(random() % 4); }

    // Whether another live row has the key that the edited row holds now.
    static bool duplicates(ClientDataSet &ds, int group, const QString &company, RecordId self)
    {
        ClientDataSet clone;
        clone.cloneCursor(ds, true, false);
        for (clone.first(); !clone.eof(); clone.next()) {
            if (clone.bookmark() != self && clone.field(QStringLiteral("GR_CODIGO")).asInteger() == group &&
                clone.field(QStringLiteral("CM_CODIGO")).asString() == company) {
                return true;
            }
        }
        return false;
    }
};

// Through edits, inserts, deletes, undo and cancel, a post is refused exactly when its key is
// already another row's.
TEST(ClientDataSetKey, refusesExactlyTheDuplicatesThroughAnyChanges)
{
    std::mt19937 random(77);
    ClientDataSet ds;
    CdsKeyTestKit::define(ds);
    ds.setUniqueKeyFields(QStringLiteral("GR_CODIGO;CM_CODIGO"));
    int refused = 0;
    int posted = 0;
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        const int choice = int(random() % 10);
        if (choice < 6) {
            const bool editing = choice < 3 && !ds.isEmpty();
            if (editing) {
                ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
                ds.edit();
            } else {
                ds.append();
            }
            const int group = int(random() % 6);
            const QString company = CdsKeyTestKit::code(random);
            ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(group);
            ds.field(QStringLiteral("CM_CODIGO")).setAsString(company);
            const bool expected =
                CdsKeyTestKit::duplicates(ds, group, company, editing ? ds.bookmark() : kNoRecord);
            try {
                ds.post();
                EXPECT_FALSE(expected);
                ++posted;
            } catch (const DataSetError &e) {
                EXPECT_TRUE(expected);
                EXPECT_EQ(e.message(), QStringLiteral("Key violation."));
                ds.cancel();
                ++refused;
            }
        } else if (choice < 8 && !ds.isEmpty()) {
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
            ds.deleteRecord();
        } else if (choice < 9) {
            ds.undoLastChange(false);
        } else {
            const int other = int(random() % 8);
            if (other == 0) {
                ds.cancelUpdates();
            } else if (other < 4) {
                ds.setUniqueKeyFields(QStringLiteral("GR_CODIGO;CM_CODIGO")); // checked afresh from here
            } else {
                ds.mergeChangeLog();
            }
        }
    }
    EXPECT_GT(refused, 100);
    EXPECT_GT(posted, 100);
}

// A key that an undo brings back is checked as any other, also when the check was last made
// with the row's later key.
TEST(ClientDataSetKey, anUndoneChangeBringsItsKeyBack)
{
    ClientDataSet ds;
    CdsKeyTestKit::define(ds);
    auto add = [&ds](int group) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(group);
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("C0"));
        ds.post();
    };
    add(1);
    add(2);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
    ds.post();
    ds.setUniqueKeyFields(QStringLiteral("GR_CODIGO;CM_CODIGO"));
    EXPECT_THROW(add(2), DataSetError);
    ds.cancel();
    EXPECT_TRUE(ds.undoLastChange(false));
    EXPECT_THROW(add(1), DataSetError);
    ds.cancel();
    add(3);
    EXPECT_EQ(ds.recordCount(), 3);
}

// A lookup field reads the first row of its source's view with the key, through any change of the
// source's rows, filter or order.
TEST(ClientDataSetKey, lookupsFollowTheSourceThroughChanges)
{
    std::mt19937 random(91);
    ClientDataSet source;
    CdsKeyTestKit::define(source);
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 6});
    ds.createDataSet();
    Field &name = ds.addLookupField(QStringLiteral("NOMBRE"), source, QStringLiteral("GR_CODIGO;CM_CODIGO"),
                                    QStringLiteral("GR_CODIGO;CM_CODIGO"), QStringLiteral("DESCRIP"));
    for (int g = 0; g < 6; ++g) {
        for (int c = 0; c < 4; ++c) {
            ds.append();
            ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(g);
            ds.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("C%1").arg(c));
            ds.post();
        }
    }
    auto expected = [&source](int group, const QString &company) {
        ClientDataSet clone;
        clone.cloneCursor(source, false, false); // the same filter and order
        for (clone.first(); !clone.eof(); clone.next()) {
            if (clone.field(QStringLiteral("GR_CODIGO")).asInteger() == group &&
                clone.field(QStringLiteral("CM_CODIGO")).asString() == company) {
                return clone.field(QStringLiteral("DESCRIP")).asString();
            }
        }
        return QStringLiteral("~");
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const int choice = int(random() % 12);
        if (choice < 6 || source.isEmpty()) {
            if (choice < 3 && !source.isEmpty()) {
                source.setRecNo(1 + int(random() % std::uint32_t(source.recordCount())));
                source.edit();
            } else {
                source.append();
            }
            source.field(QStringLiteral("GR_CODIGO")).setAsInteger(int(random() % 6));
            source.field(QStringLiteral("CM_CODIGO")).setAsString(CdsKeyTestKit::code(random));
            source.field(QStringLiteral("DESCRIP")).setAsString(QStringLiteral("d%1").arg(step));
            source.post();
        } else if (choice < 8) {
            source.setRecNo(1 + int(random() % std::uint32_t(source.recordCount())));
            source.deleteRecord();
        } else if (choice < 9) {
            source.undoLastChange(false);
        } else if (choice < 10) {
            source.setFilter(random() % 2 ? QStringLiteral("GR_CODIGO <> 2") : QString());
            source.setFiltered(random() % 2 == 0);
        } else {
            source.setIndexFieldNames(random() % 2 ? QStringLiteral("DESCRIP") : QString());
        }
        ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
        const QString got = name.isNull() ? QStringLiteral("~") : name.asString();
        EXPECT_EQ(got, expected(ds.field(QStringLiteral("GR_CODIGO")).asInteger(),
                                ds.field(QStringLiteral("CM_CODIGO")).asString()));
    }
}

// Over thousands of rows, while the key's index grows from its first size many times, each
// repeated key is still found and each new one still taken.
TEST(ClientDataSetKey, findsTheRepeatedKeysAmongThousandsOfRows)
{
    ClientDataSet ds;
    CdsKeyTestKit::define(ds);
    ds.setUniqueKeyFields(QStringLiteral("GR_CODIGO;CM_CODIGO"));
    auto add = [&ds](int group, int company) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(group);
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("C%1").arg(company));
        try {
            ds.post();
            return true;
        } catch (const DataSetError &) {
            ds.cancel();
            return false;
        }
    };
    int refused = 0;
    for (int i = 0; i < 6000; ++i) {
        ASSERT_TRUE(add(i / 100, i % 100)) << i;
        if (i % 250 == 249) {
            SCOPED_TRACE(i);
            refused += add(i / 100, i % 100) ? 0 : 1;
            refused += add(0, 0) ? 0 : 1;
            refused += add((i / 2) / 100, (i / 2) % 100) ? 0 : 1;
        }
    }
    EXPECT_EQ(refused, 3 * (6000 / 250));
    EXPECT_EQ(ds.recordCount(), 6000);
    // The same rows read afresh: the index is built again over all of them at once.
    ds.setUniqueKeyFields(QStringLiteral("GR_CODIGO;CM_CODIGO"));
    EXPECT_FALSE(add(59, 99));
    EXPECT_TRUE(add(60, 0));
}

} // namespace cardo
