/*
 * Sorting, closing and change-tracking helpers are run here against small in-memory data sets.
 * Each test owns its ClientDataSet and has the shared kit fill it, which leaves four merged rows
 * with the cursor on Carla, code 3. The sort tests then read the row order back as a joined list
 * of codes. The delta tests edit that first row and post it, so what counts as a change is what
 * happened after the merge inside fill.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/data_set_tools.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace cardo {

struct DataSetToolsTestKit
{
    // Rows 1..4 with CB_CODIGO, PRETTYNAME and a date; merged, so that each row has an original.
    static void fill(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 20});
        ds.addFieldDef({QStringLiteral("CB_FEC_ING"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Currency});
        ds.addFieldDef({QStringLiteral("CB_FOTO"), FieldType::Blob});
        ds.addFieldDef({QStringLiteral("CB_NOTAS"), FieldType::Memo});
        ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::Boolean});
        ds.createDataSet();
        // The rows go in as 3, 1, 4, 2, which is neither ascending nor descending, so a sort that
        // does nothing shows up. Names and dates rise together with the codes, so an ascending
        // sort on any of the three fields gives 1,2,3,4.
        const struct
        {
            int codigo;
            const char *nombre;
            int day;
        } rows[] = {
            {3, "Carla", 3},
            {1, "Ana", 1},
            {4, "Dora", 4},
            {2, "Beto", 2},
        };
        // Only three of the seven fields are set. Salary, photo, notes and the active flag stay
        // null, and the delta tests rely on that.
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(r.codigo);
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromLatin1(r.nombre));
            ds.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::encodeDate(2020, 1, r.day));
            ds.post();
        }
        // Without the merge the rows would still count as inserted, and their set values would be
        // reported as new, as the last case of the blob test shows for an appended row.
        ds.mergeChangeLog();
        ds.first();
    }

    // Walks the rows in the order of the current index, so the result shows the sort: "3,1,4,2"
    // straight after fill. It moves the cursor and leaves it on the first row, so any check of the
    // cursor position has to come before this call.
    static QString codes(ClientDataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("CB_CODIGO")).asString();
        }
        ds.first();
        return out.join(QLatin1Char(','));
    }
};

TEST(DataSetToolsSort, togglesTheDirectionOfOneField)
{
    ClientDataSet ds;
    DataSetToolsTestKit::fill(ds);
    const QString campo = QStringLiteral("CB_CODIGO");
    ordenaDataSet(ds, campo);
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ds.indexName(), QStringLiteral("CB_CODIGOIndex"));
    // The same field again while its ascending index is current turns the order round.
    ordenaDataSet(ds, campo);
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("4,3,2,1"));
    ds.last();
    ordenaDataSet(ds, campo);
    // The cursor stood on the last row before the sort, so record 1 shows that the sort itself
    // goes to the top. This is read before codes, which would move there anyway.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));
    ASSERT_EQ(ds.indexDefs().size(), 1u);

    // Another field starts ascending, and coming back to the first one does too.
    ordenaDataSet(ds, campo);
    // The field is found whatever the letter case, and the index name below takes the spelling of
    // the field definition. The code index was descending at this point, and that direction does
    // not carry over.
    ordenaDataSet(ds, QStringLiteral("prettyname"));
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ds.indexName(), QStringLiteral("PRETTYNAMEIndex"));
    ordenaDataSet(ds, campo);
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));
    // Each sort replaces the index of the one before, so switching fields does not pile up
    // definitions.
    ASSERT_EQ(ds.indexDefs().size(), 1u);
}

TEST(DataSetToolsSort, replacesOtherIndexesAndRefusesUnknownFields)
{
    ClientDataSet ds;
    DataSetToolsTestKit::fill(ds);
    // A descending index of that very name sorts ascending next.
    ds.addIndex({QStringLiteral("CB_CODIGOIndex"), QStringLiteral("CB_CODIGO"), QString(), true});
    ds.setIndexName(QStringLiteral("CB_CODIGOIndex"));
    ordenaDataSet(ds, QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));

    // An index of the new name that is not current does not stand in the way.
    ds.addIndex({QStringLiteral("PRETTYNAMEIndex"), QStringLiteral("PRETTYNAME"), QString(), false});
    ds.addIndex({QStringLiteral("Otro"), QStringLiteral("CB_FEC_ING"), QString(), false});
    // Otro is now current while PRETTYNAMEIndex merely exists, so the sort has to cope with a name
    // that is already taken.
    ds.setIndexName(QStringLiteral("Otro"));
    ordenaDataSet(ds, QStringLiteral("PRETTYNAME"));
    EXPECT_EQ(ds.indexName(), QStringLiteral("PRETTYNAMEIndex"));
    EXPECT_EQ(DataSetToolsTestKit::codes(ds), QStringLiteral("1,2,3,4"));

    EXPECT_THROW(ordenaDataSet(ds, QStringLiteral("NO_EXISTE")), DataSetError);
    // The refused call leaves the previous index current.
    EXPECT_EQ(ds.indexName(), QStringLiteral("PRETTYNAMEIndex"));
}

TEST(DataSetToolsClose, closesEveryDataSetOfTheModule)
{
    ClientDataSet a;
    ClientDataSet b;
    DataSetToolsTestKit::fill(a);
    DataSetToolsTestKit::fill(b);
    ClientDataSet closed;
    // The list holds a null pointer before &b and a data set that was never opened. Neither may
    // stop the loop, or b would stay open.
    cierraDataSets({&a, nullptr, &b, &closed});
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_FALSE(closed.isActive());
}

TEST(DataSetToolsDelta, valuesOfAChangedRow)
{
    ClientDataSet ds;
    DataSetToolsTestKit::fill(ds);
    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Carlota"));
    // The salary was null until here, so this is a change from null to a value.
    ds.field(QStringLiteral("CB_SALARIO")).setAsCurrency(Currency::fromInt(250));
    ds.post();

    // Set values: the new one.
    const OleVariant nombre = valorCampoDelta(ds.field(QStringLiteral("PRETTYNAME")));
    EXPECT_EQ(nombre.varType(), varOleStr);
    EXPECT_EQ(nombre.toString(), QStringLiteral("Carlota"));
    const OleVariant salario = valorCampoDeltaOle(ds.field(QStringLiteral("CB_SALARIO")));
    EXPECT_EQ(salario.varType(), varCurrency);
    EXPECT_EQ(salario.toCurrency(), Currency::fromInt(250));
    // Unchanged values: the old one, a date as a date, a null old value as 0 or an empty text.
    const OleVariant codigo = valorCampoDelta(ds.field(QStringLiteral("CB_CODIGO")));
    EXPECT_EQ(codigo.varType(), varInteger);
    EXPECT_EQ(codigo.toInt(), 3);
    const OleVariant fecha = valorCampoDelta(ds.field(QStringLiteral("CB_FEC_ING")));
    EXPECT_EQ(fecha.varType(), varDate);
    EXPECT_EQ(fecha.toDateTime(), DateTime::encodeDate(2020, 1, 3));
    // These fields are null both before and after the edit. The boolean comes back as the integer
    // 0, the blob and the memo as an empty text, so the caller gets a typed value and not a null.
    const struct
    {
        const char *field;
        VarType type;
    } nulls[] = {
        {"CB_ACTIVO", varInteger},
        {"CB_FOTO", varOleStr},
        {"CB_NOTAS", varOleStr},
    };
    for (const auto &c : nulls) {
        SCOPED_TRACE(c.field);
        const OleVariant value = valorCampoDelta(ds.field(QString::fromLatin1(c.field)));
        EXPECT_EQ(value.varType(), c.type);
        EXPECT_EQ(value.toString(), c.type == varInteger ? QStringLiteral("0") : QString());
    }

    EXPECT_TRUE(campoCambio(ds.field(QStringLiteral("PRETTYNAME"))));
    EXPECT_TRUE(campoCambio(ds.field(QStringLiteral("CB_SALARIO"))));
    EXPECT_FALSE(campoCambio(ds.field(QStringLiteral("CB_CODIGO"))));
    EXPECT_FALSE(campoCambio(ds.field(QStringLiteral("CB_FEC_ING"))));
    EXPECT_FALSE(campoCambio(ds.field(QStringLiteral("CB_FOTO"))));
}

TEST(DataSetToolsDelta, valuesOfNewBlobAndNulledFields)
{
    ClientDataSet ds;
    DataSetToolsTestKit::fill(ds);
    ds.edit();
    // The length is given because the data starts with a zero byte; read as a C string it would be
    // empty.
    ds.field(QStringLiteral("CB_FOTO")).setAsBytes(QByteArray("\x00\x01\x02", 3));
    ds.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::encodeDate(2021, 5, 1));
    ds.field(QStringLiteral("PRETTYNAME")).clear();
    ds.post();
    const OleVariant foto = valorCampoDelta(ds.field(QStringLiteral("CB_FOTO")));
    EXPECT_TRUE(foto.isByteArray());
    EXPECT_EQ(foto.toByteArray(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(valorCampoDelta(ds.field(QStringLiteral("CB_FEC_ING"))).toDateTime(),
              DateTime::encodeDate(2021, 5, 1));
    // A field cleared by the edit gives a null, not the old name Carla, while campoCambio below
    // answers false for it. The two answers differ for this case.
    EXPECT_TRUE(valorCampoDelta(ds.field(QStringLiteral("PRETTYNAME"))).isNull());
    EXPECT_TRUE(campoCambio(ds.field(QStringLiteral("CB_FOTO"))));
    EXPECT_TRUE(campoCambio(ds.field(QStringLiteral("CB_FEC_ING"))));
    EXPECT_FALSE(campoCambio(ds.field(QStringLiteral("PRETTYNAME"))));

    // A row inserted since the merge: every set value is new.
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(valorCampoDelta(ds.field(QStringLiteral("CB_CODIGO"))).toInt(), 9);
    EXPECT_TRUE(campoCambio(ds.field(QStringLiteral("CB_CODIGO"))));
    // Even in an inserted row, a field that was never set does not count as changed.
    EXPECT_FALSE(campoCambio(ds.field(QStringLiteral("CB_SALARIO"))));
}

} // namespace cardo
