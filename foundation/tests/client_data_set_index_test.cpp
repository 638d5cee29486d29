#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace cardo {

struct CdsIndexTestKit
{
    static void fill(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("QU_ORDEN"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("QU_DESCRIP"), FieldType::String, 10});
        ds.addFieldDef({QStringLiteral("CB_FECHA"), FieldType::Date});
        ds.createDataSet();
        const struct { int id; int orden; const char *descrip; int day; } rows[] = {
            {1, 2, "b", 3}, {2, 1, "á", 1}, {3, 2, "a", 2}, {4, -99, "Z", 2}, {5, 1, "á", 5}, {6, 2, nullptr, 4},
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
    const struct { const char *fields; const char *ids; } cases[] = {
        {"QU_ORDEN", "4,2,5,1,3,6"},
        {"QU_ORDEN;QU_DESCRIP", "4,2,5,6,3,1"},
        {"qu_descrip", "6,4,3,1,2,5"},
        {"CB_FECHA;ID", "2,3,4,1,6,5"},
        {"", "1,2,3,4,5,6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        ds.last();
        ds.setIndexFieldNames(QString::fromLatin1(c.fields));
        EXPECT_EQ(ds.recNo(), 1); // a new order starts at the first row
        EXPECT_EQ(CdsIndexTestKit::ids(ds), QString::fromLatin1(c.ids));
    }
    EXPECT_THROW(ds.setIndexFieldNames(QStringLiteral("QU_ORDEN;NO_EXISTE")), DataSetError);
    EXPECT_EQ(ds.indexFieldNames(), QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,2,3,4,5,6"));
}

TEST(ClientDataSetIndex, namedIndexesWithDescendingFields)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    ds.addIndex({QStringLiteral("CB_FECHAIndex"), QStringLiteral("CB_FECHA;ID"), QString(), true});
    ds.addIndex({QStringLiteral("Mixto"), QStringLiteral("QU_ORDEN;ID"), QStringLiteral("ID"), false});
    EXPECT_THROW(ds.addIndex({QStringLiteral("mixto"), QStringLiteral("ID"), QString(), false}), DataSetError);
    EXPECT_THROW(ds.addIndex({QStringLiteral("Malo"), QStringLiteral("NADA"), QString(), false}), DataSetError);
    ASSERT_EQ(ds.indexDefs().size(), 2u);

    ds.setIndexName(QStringLiteral("CB_FECHAIndex"));
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("5,6,1,4,3,2"));
    ds.setIndexName(QStringLiteral("Mixto"));
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,5,2,6,3,1"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    EXPECT_EQ(ds.indexName(), QString());
    ds.setIndexName(QStringLiteral("Mixto"));
    EXPECT_EQ(ds.indexFieldNames(), QString());
    ds.deleteIndex(QStringLiteral("MIXTO"));
    EXPECT_EQ(ds.indexName(), QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_THROW(ds.setIndexName(QStringLiteral("Mixto")), DataSetError);
}

TEST(ClientDataSetIndex, editedAndNewRowsTakeTheirPlace)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    ds.setIndexFieldNames(QStringLiteral("QU_ORDEN;ID"));
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(5);
    ds.post();
    // The cursor follows the row to its new place.
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 6);
    ds.first();
    ds.insert();
    ds.field(QStringLiteral("ID")).setAsInteger(7);
    ds.field(QStringLiteral("QU_ORDEN")).setAsInteger(2);
    ds.post();
    EXPECT_EQ(ds.recNo(), 6);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("2,5,1,3,6,7,4"));
    ds.undoLastChange(true);
    ds.undoLastChange(true);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,2,5,1,3,6"));
    // With a filter too.
    ds.setFilter(QStringLiteral("ID > 2"));
    ds.setFiltered(true);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("4,5,3,6"));
    ds.setIndexFieldNames(QString());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("3,4,5,6"));
}

TEST(ClientDataSetIndex, aRangeOnTheFirstIndexField)
{
    ClientDataSet ds;
    CdsIndexTestKit::fill(ds);
    EXPECT_THROW(ds.setRange(1, 2), DataSetError);
    ds.setIndexFieldNames(QStringLiteral("QU_ORDEN"));
    ds.setRange(1, 1);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("2,5"));
    ds.last();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 5);
    ds.setRange(QStringLiteral("2"), 999);
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("1,3,6"));
    ds.cancelRange();
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST(ClientDataSetIndex, theOrderSurvivesNewData)
{
    ClientDataSet source;
    CdsIndexTestKit::fill(source);
    ClientDataSet ds;
    ds.setIndexFieldNames(QStringLiteral("QU_DESCRIP"));
    ds.setData(source.data());
    EXPECT_EQ(CdsIndexTestKit::ids(ds), QStringLiteral("6,4,3,1,2,5"));
    // The packet keeps the natural order whatever the index.
    ClientDataSet copy;
    copy.setData(ds.data());
    EXPECT_EQ(CdsIndexTestKit::ids(copy), QStringLiteral("1,2,3,4,5,6"));
}

} // namespace cardo
