/*
 * Checks that the fields of a ClientDataSet can be written and read as OleVariant, and that locate
 * and setRange take the same variants. The tests share one schema but no rows, since each fills a
 * dataset of its own. A value goes in through setValue, is converted to the field's type, and
 * comes back through value, oldValue or newValue. Order matters: a row is opened with append or
 * edit, written, then posted, and merging the change log turns it into the original data that old
 * values are read from.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

struct CdsVariantKit
{
    // Expects a fresh dataset. The definitions come first because createDataSet builds the dataset
    // from them; after it the caller can append rows.
    static void define(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ENTERO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CORTO"), FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("PALABRA"), FieldType::Word});
        ds.addFieldDef({QStringLiteral("GRANDE"), FieldType::LargeInt});
        ds.addFieldDef({QStringLiteral("REAL"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Currency});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean});
        // The size of 6 is what cuts "Muñoz García" to "Muñoz " in the first test, with the
        // trailing space kept.
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("FOTO"), FieldType::Blob});
        ds.createDataSet();
    }
};

TEST(FieldVariant, readsAndWritesEachTypeWithItsCode)
{
    ClientDataSet ds;
    CdsVariantKit::define(ds);
    ds.append();
    const struct
    {
        const char *field;
        OleVariant in;
        OleVariant out;
        // Checked apart from the value, so that a result with the right number but the wrong type
        // code still fails: a byte of 200 written to CORTO must come back as varSmallint.
        VarType type;
    } cases[] = {
        {"ENTERO", OleVariant(42), OleVariant(42), varInteger},
        {"ENTERO", OleVariant(QStringLiteral("007")), OleVariant(7), varInteger},
        {"ENTERO", OleVariant(2.5), OleVariant(2), varInteger}, // ties to even
        {"CORTO", OleVariant::fromByte(200), OleVariant::fromSmallint(200), varSmallint},
        {"PALABRA", OleVariant(65535), OleVariant::fromWord(65535), varWord},
        {"GRANDE", OleVariant(qint64(1) << 40), OleVariant(qint64(1) << 40), varInt64},
        {"REAL", OleVariant::fromSingle(0.5f), OleVariant(0.5), varDouble},
        {"MONTO", OleVariant(Currency::fromRaw(12345678)), OleVariant(Currency::fromRaw(12345678)),
         varCurrency},
        {"MONTO", OleVariant(3), OleVariant(Currency::fromInt(3)), varCurrency},
        {"FECHA", OleVariant(DateTime(45000.75)), OleVariant(DateTime(45000)), varDate},
        {"ACTIVO", OleVariant(true), OleVariant(true), varBoolean},
        {"NOMBRE", OleVariant(QStringLiteral("Muñoz García")), OleVariant(QStringLiteral("Muñoz ")),
         varOleStr},
        {"NOMBRE", OleVariant(17), OleVariant(QStringLiteral("17")), varOleStr},
        {"FOTO", OleVariant::fromByteArray(QByteArray("\x00\x01", 2)),
         OleVariant::fromByteArray(QByteArray("\x00\x01", 2)), varArray | varByte},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        Field &f = ds.field(QString::fromLatin1(c.field));
        f.setValue(c.in);
        const OleVariant v = f.value();
        EXPECT_EQ(v.varType(), c.type);
        EXPECT_EQ(v, c.out);
        // An unassigned variant clears the field just as Null does, and the cleared field reads
        // back as Null.
        f.setValue(OleVariant());
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(f.value().isNull());
        // Written again so that the Null below has a value to clear; otherwise the last check
        // would pass on a field that was already null.
        f.setValue(c.in);
        f.setValue(OleVariant::null());
        EXPECT_TRUE(f.isNull());
    }
    // Currency arrives exactly, never through a float.
    ds.field(QStringLiteral("MONTO")).setValue(OleVariant(Currency::fromRaw(922337203685477LL)));
    EXPECT_EQ(ds.field(QStringLiteral("MONTO")).asCurrency().raw(), 922337203685477LL);

    EXPECT_THROW(ds.field(QStringLiteral("ENTERO")).setValue(OleVariant(QStringLiteral("siete"))),
                 ConversionError);
    // 40000 is a proper number but above the SmallInt maximum of 32767, so the error is
    // DataSetError; the neighbouring cases, where no conversion exists, give ConversionError.
    EXPECT_THROW(ds.field(QStringLiteral("CORTO")).setValue(OleVariant(40000)), DataSetError);
    EXPECT_THROW(ds.field(QStringLiteral("ACTIVO")).setValue(OleVariant(DateTime(1.0))), ConversionError);
    EXPECT_THROW(ds.field(QStringLiteral("ENTERO")).setValue(varArrayOf({1, 2})), ConversionError);
    // Leaves the appended row without posting it. The write that follows has a valid value and
    // fails only because no row is being edited.
    ds.cancel();
    EXPECT_THROW(ds.field(QStringLiteral("ENTERO")).setValue(OleVariant(1)), DataSetError);
}

// Old values come from the original data; the new value of an untouched field is unassigned, which
// is not the Null of a cleared one.
TEST(FieldVariant, oldAndNewValuesTellUnassignedFromNull)
{
    ClientDataSet ds;
    CdsVariantKit::define(ds);
    ds.append();
    ds.field(QStringLiteral("ENTERO")).setValue(1);
    ds.field(QStringLiteral("NOMBRE")).setValue("uno");
    ds.field(QStringLiteral("REAL")).setValue(1.5);
    // A new row: every old value is Null, every new value assigned (Null where nothing was set).
    EXPECT_TRUE(ds.field(QStringLiteral("ENTERO")).oldValue().isNull());
    EXPECT_EQ(ds.field(QStringLiteral("ENTERO")).newValue(), OleVariant(1));
    EXPECT_TRUE(ds.field(QStringLiteral("MONTO")).newValue().isNull());
    ds.post();
    // Makes the posted row part of the original data, so the edit below has old values: ENTERO
    // then reads 1 as old, where the new row read Null.
    ds.mergeChangeLog();

    ds.edit();
    ds.field(QStringLiteral("ENTERO")).setValue(2);
    ds.field(QStringLiteral("NOMBRE")).clear();
    const Field &entero = ds.field(QStringLiteral("ENTERO"));
    const Field &nombre = ds.field(QStringLiteral("NOMBRE"));
    const Field &real = ds.field(QStringLiteral("REAL"));
    EXPECT_EQ(entero.oldValue(), OleVariant(1));
    EXPECT_EQ(entero.newValue(), OleVariant(2));
    EXPECT_EQ(nombre.oldValue(), OleVariant(QStringLiteral("uno")));
    EXPECT_TRUE(nombre.newValue().isNull());
    // A cleared field has Null assigned to it, so its new value is null but not empty. Code that
    // tells "set to nothing" from "not touched" depends on this pair of checks.
    EXPECT_FALSE(nombre.newValue().isEmpty());
    // REAL was not written in this edit: its new value is unassigned, while value still gives the
    // stored 1.5.
    EXPECT_TRUE(real.newValue().isEmpty());
    EXPECT_EQ(real.value(), OleVariant(1.5));
    ds.post();

    // The row view of a refused change reads the same way.
    const QByteArray answer = DataPacket::encodeReconcile(
        DataPacket::decode(ds.delta()).fields,
        {{DeltaStatus::Modified, quint64(ds.bookmark()), QStringLiteral("No"), QString()}});
    // Counts the calls of the handler. Without the count, the checks inside it would pass
    // unnoticed if it were never called.
    int asked = 0;
    ds.events().onReconcileError = [&asked](ClientDataSet &row, UpdateKind, const ReconcileError &) {
        ++asked;
        EXPECT_EQ(row.field(QStringLiteral("ENTERO")).newValue(), OleVariant(2));
        EXPECT_EQ(row.field(QStringLiteral("ENTERO")).oldValue(), OleVariant(1));
        EXPECT_TRUE(row.field(QStringLiteral("NOMBRE")).newValue().isNull());
        EXPECT_TRUE(row.field(QStringLiteral("REAL")).newValue().isEmpty());
        EXPECT_EQ(row.field(QStringLiteral("REAL")).value(), OleVariant(1.5));
        // Cancel drops the refused change, which is why ENTERO reads 1 again once reconcile
        // returns.
        return ReconcileAction::Cancel;
    };
    EXPECT_TRUE(ds.reconcile(answer));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ds.field(QStringLiteral("ENTERO")).value(), OleVariant(1));
}

TEST(FieldVariant, locateAndRangeTakeVariants)
{
    ClientDataSet ds;
    CdsVariantKit::define(ds);
    for (int i = 1; i <= 5; ++i) {
        ds.append();
        ds.field(QStringLiteral("ENTERO")).setValue(i);
        ds.field(QStringLiteral("MONTO")).setValue(Currency::fromRaw(i * 1234));
        ds.field(QStringLiteral("FECHA")).setValue(DateTime(45000 + i));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("N%1").arg(i));
        ds.post();
    }
    const struct
    {
        const char *fields;
        // One value for each name in the semicolon-separated list, in the same order; a row
        // matches only when all of them do, so 5 with "N4" finds nothing.
        QList<OleVariant> values;
        int found; // ENTERO of the row found; 0 for none
    } cases[] = {
        {"MONTO", {OleVariant(Currency::fromRaw(3 * 1234))}, 3},
        {"MONTO", {OleVariant(Currency::fromRaw(3 * 1234 + 1))}, 0},
        {"ENTERO", {OleVariant(QStringLiteral("004"))}, 4},
        {"FECHA", {OleVariant(DateTime(45002))}, 2},
        {"ENTERO;NOMBRE", {OleVariant(5), OleVariant("N5")}, 5},
        {"ENTERO;NOMBRE", {OleVariant(5), OleVariant("N4")}, 0},
        {"NOMBRE", {OleVariant::null()}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        // Puts the cursor on the row with ENTERO 1, which is where a failed locate must leave it.
        ds.first();
        EXPECT_EQ(ds.locate(QString::fromLatin1(c.fields), c.values), c.found != 0);
        EXPECT_EQ(ds.field(QStringLiteral("ENTERO")).asInteger(), c.found != 0 ? c.found : 1);
    }
    EXPECT_TRUE(ds.locate(QStringLiteral("NOMBRE"), "n2", {true, false}));
    EXPECT_EQ(ds.field(QStringLiteral("ENTERO")).asInteger(), 2);
    // A value that cannot become a date throws; it is not reported as a row not found.
    EXPECT_THROW(ds.locate(QStringLiteral("FECHA"), OleVariant(true)), ConversionError);

    ds.setIndexFieldNames(QStringLiteral("MONTO"));
    // The range follows the index on MONTO set just before, and both bounds are included: 2468 to
    // 4936 holds the rows 2, 3 and 4.
    ds.setRange(OleVariant(Currency::fromRaw(2 * 1234)), OleVariant(Currency::fromRaw(4 * 1234)));
    EXPECT_EQ(ds.recordCount(), 3);
    // One raw unit above row 2 is enough to leave it out, so rows 3 and 4 remain.
    ds.setRange(OleVariant(Currency::fromRaw(2 * 1234 + 1)), OleVariant(Currency::fromRaw(4 * 1234)));
    EXPECT_EQ(ds.recordCount(), 2);
    ds.cancelRange();
    EXPECT_EQ(ds.recordCount(), 5);
}

} // namespace cardo
