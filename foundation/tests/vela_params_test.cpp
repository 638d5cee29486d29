/*
 * Checks a list of named, typed parameters and its exchange format, a two-dimensional variant
 * array. Items are added or found by name without regard to case, so a second add with the same
 * name changes the item instead of making another. varValues turns the list into an array with one
 * column for each item, and setVarValues merges such an array back into a list. Malformed arrays
 * must be refused before the list is touched, which is why those tests start with an item already
 * in place.
 */
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// Column j of a parameter array: name, field-type code and value.
static void velaTestSetColumn(OleVariant &array, int j, const OleVariant &name, const OleVariant &code,
                              const OleVariant &value)
{
    // The first index is the row and the second the column, so one parameter is read downwards
    // through rows 0 to 2. The array must already have been created with a column j.
    array.setAt(0, j, name);
    array.setAt(1, j, code);
    array.setAt(2, j, value);
}

TEST(VelaParams, addFamilyGivesEachItemItsFieldType)
{
    const struct
    {
        const char *name;
        // The add call is kept as a function so that the same call can run on two lists, an empty
        // one and one that already has an item of that name.
        std::function<void(VelaParams &)> add;
        FieldType type;
        OleVariant value;
    } cases[] = {
        {"integer", [](VelaParams &p) { p.addInteger(QStringLiteral("P"), 12); }, FieldType::Integer,
         OleVariant(12)},
        {"float", [](VelaParams &p) { p.addFloat(QStringLiteral("P"), 2.5); }, FieldType::Float,
         OleVariant(2.5)},
        {"date", [](VelaParams &p) { p.addDate(QStringLiteral("P"), DateTime(44201)); }, FieldType::Date,
         OleVariant(DateTime(44201))},
        {"datetime", [](VelaParams &p) { p.addDateTime(QStringLiteral("P"), DateTime(44201.5)); },
         FieldType::DateTime, OleVariant(DateTime(44201.5))},
        {"string", [](VelaParams &p) { p.addString(QStringLiteral("P"), QStringLiteral("x")); },
         FieldType::String, OleVariant("x")},
        {"memo", [](VelaParams &p) { p.addMemo(QStringLiteral("P"), QStringLiteral("m")); }, FieldType::Memo,
         OleVariant("m")},
        {"boolean", [](VelaParams &p) { p.addBoolean(QStringLiteral("P"), true); }, FieldType::Boolean,
         OleVariant(true)},
        {"blob", [](VelaParams &p) { p.addBlob(QStringLiteral("P"), QByteArray("\x01\x02", 2)); },
         FieldType::Blob, OleVariant::fromByteArray(QByteArray("\x01\x02", 2))},
        {"variant", [](VelaParams &p) { p.addVariant(QStringLiteral("P"), OleVariant::null()); },
         FieldType::Variant, OleVariant::null()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VelaParams fresh;
        c.add(fresh);
        ASSERT_EQ(fresh.count(), 1);
        EXPECT_EQ(fresh.at(0).fieldType, c.type);
        EXPECT_EQ(fresh.at(0).value, c.value);
        // The variant type is compared as well as the value, so a value stored under another type
        // would fail even if the two compared as equal.
        EXPECT_EQ(fresh.at(0).value.varType(), c.value.varType());

        // An item of that name that held an integer takes the new type, except for a variant.
        VelaParams existing;
        // The name is lower case here and upper case in the add calls. The item must be found all
        // the same and keep the spelling it was created with.
        existing.addInteger(QStringLiteral("p"), 1);
        c.add(existing);
        ASSERT_EQ(existing.count(), 1);
        EXPECT_EQ(existing.at(0).name, QStringLiteral("p"));
        // addVariant changes the value only: the item that held the integer 1 ends with a null
        // value and is still of type Integer. The other add calls set both, so addString makes it
        // a String.
        EXPECT_EQ(existing.at(0).fieldType, c.type == FieldType::Variant ? FieldType::Integer : c.type);
        EXPECT_EQ(existing.at(0).value, c.value);
    }
}

TEST(VelaParams, findsNamesIgnoringCase)
{
    VelaParams params;
    params.addInteger(QStringLiteral("Empleado"), 1);
    // Finds the item of the line before and overwrites its 1 with 2, so together with the third
    // name the count is 2, not 3.
    params.addInteger(QStringLiteral("EMPLEADO"), 2);
    params.addString(QString::fromUtf8("Año"), QStringLiteral("x"));
    EXPECT_EQ(params.count(), 2);
    EXPECT_EQ(params.at(0).name, QStringLiteral("Empleado"));
    EXPECT_EQ(params.at(0).value, OleVariant(2));
    EXPECT_EQ(params.indexOf(QStringLiteral("empleado")), 0);
    // Ignoring case covers letters outside ASCII, so "AÑO" matches "Año". Accents still count, and
    // "Ano" is a different name.
    EXPECT_EQ(params.indexOf(QString::fromUtf8("AÑO")), 1);
    EXPECT_EQ(params.indexOf(QStringLiteral("Ano")), -1);
    EXPECT_EQ(params.indexOf(QStringLiteral("Falta")), -1);
    EXPECT_EQ(VelaParams().indexOf(QString()), -1);

    // For a name that exists, findCreateParam returns the item as it is: the requested Date is
    // ignored and the type stays Integer. This differs from the typed add calls, which change the
    // type. The type asked for matters only when the item is new, and its value then starts as
    // null.
    VelaParam &same = params.findCreateParam(FieldType::Date, QStringLiteral("EMPLEADO"));
    EXPECT_EQ(same.fieldType, FieldType::Integer);
    EXPECT_EQ(same.value, OleVariant(2));
    EXPECT_EQ(params.count(), 2);
    VelaParam &added = params.findCreateParam(FieldType::Date, QStringLiteral("Fecha"));
    EXPECT_EQ(added.fieldType, FieldType::Date);
    EXPECT_TRUE(added.value.isNull());
    EXPECT_EQ(params.indexOf(QStringLiteral("fecha")), 2);
}

TEST(VelaParams, readsAsATwoDimensionalArray)
{
    // An empty list still gives an array with two dimensions and three rows. Its columns run from
    // 0 to -1, which means none, so a reader can loop over the bounds without a special case.
    const OleVariant none = VelaParams().varValues();
    EXPECT_EQ(none.dimCount(), 2);
    EXPECT_EQ(none.lowBound(1), 0);
    EXPECT_EQ(none.highBound(1), 2);
    EXPECT_EQ(none.lowBound(2), 0);
    EXPECT_EQ(none.highBound(2), -1);

    VelaParams params;
    params.addInteger(QStringLiteral("Year"), 2021);
    params.addDate(QStringLiteral("Fecha"), DateTime(44201));
    // Creates the item without giving it a value, to see that its column carries the type code and
    // a null.
    params.findCreateParam(FieldType::String, QStringLiteral("SinValor"));
    const OleVariant values = params.varValues();
    EXPECT_EQ(values.varType(), varArray | varVariant);
    EXPECT_EQ(values.highBound(1), 2);
    EXPECT_EQ(values.highBound(2), 2);
    EXPECT_EQ(values.at(0, 0), OleVariant("Year"));
    // Type codes are written as small integers. The ones seen here are 3 for Integer, 9 for Date
    // and 1 for String.
    EXPECT_EQ(values.at(1, 0).varType(), varSmallint);
    EXPECT_EQ(values.at(1, 0).toInt(), 3);
    EXPECT_EQ(values.at(2, 0), OleVariant(2021));
    EXPECT_EQ(values.at(1, 1).toInt(), 9);
    EXPECT_EQ(values.at(2, 1).varType(), varDate);
    EXPECT_EQ(values.at(1, 2).toInt(), 1);
    EXPECT_TRUE(values.at(2, 2).isNull());
}

TEST(VelaParams, writingTheArrayMergesIntoTheList)
{
    VelaParams source;
    source.addInteger(QStringLiteral("Year"), 2021);
    source.addString(QStringLiteral("Nombre"), QStringLiteral("x"));
    // The value of this item is itself an array, so it has to travel as a single element of the
    // larger one.
    source.addVariant(QStringLiteral("Lista"), varArrayOf({1, "a"}));
    VelaParams copy;
    copy.setVarValues(source.varValues());
    ASSERT_EQ(copy.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.at(i).name, source.at(i).name);
        EXPECT_EQ(copy.at(i).fieldType, source.at(i).fieldType);
        EXPECT_EQ(copy.at(i).value, source.at(i).value);
    }

    // An existing name keeps its place and field type; new names are appended with the code's type.
    VelaParams target;
    target.addString(QStringLiteral("Primero"), QStringLiteral("a"));
    target.addInteger(QStringLiteral("year"), 1999);
    OleVariant array = OleVariant::createArray(0, 2, 0, 2);
    // "YEAR" matches "year", the second item in the list, so column 0 updates position 1. The code
    // 1 in the array is ignored and the field type stays Integer, while the value is stored as the
    // text "2022" without conversion.
    velaTestSetColumn(array, 0, "YEAR", OleVariant::fromSmallint(1), OleVariant("2022"));
    velaTestSetColumn(array, 1, "Ancho", OleVariant::fromSmallint(24), OleVariant("w"));
    // The code may also come as text: "2" is read as the number 2 and gives SmallInt. With two
    // names already present and two new ones, the list ends with 4 items.
    velaTestSetColumn(array, 2, "Corto", OleVariant("2"), OleVariant(5));
    target.setVarValues(array);
    ASSERT_EQ(target.count(), 4);
    EXPECT_EQ(target.at(0).name, QStringLiteral("Primero"));
    EXPECT_EQ(target.at(1).name, QStringLiteral("year"));
    EXPECT_EQ(target.at(1).fieldType, FieldType::Integer);
    EXPECT_EQ(target.at(1).value, OleVariant("2022"));
    EXPECT_EQ(target.at(2).fieldType, FieldType::WideString);
    EXPECT_EQ(target.at(3).fieldType, FieldType::SmallInt);
    EXPECT_EQ(target.at(3).value, OleVariant(5));

    // The same name twice in one array: one item with the last value.
    OleVariant twice = OleVariant::createArray(0, 2, 0, 1);
    // The first column creates the item with code 3, Integer. The second finds it as an existing
    // name, so its code 4 has no effect and only its value 2 is taken.
    velaTestSetColumn(twice, 0, "N", OleVariant::fromSmallint(3), 1);
    velaTestSetColumn(twice, 1, "n", OleVariant::fromSmallint(4), 2);
    VelaParams merged;
    merged.setVarValues(twice);
    ASSERT_EQ(merged.count(), 1);
    EXPECT_EQ(merged.at(0).fieldType, FieldType::Integer);
    EXPECT_EQ(merged.at(0).value, OleVariant(2));

    VelaParams unchanged;
    unchanged.addInteger(QStringLiteral("A"), 1);
    // An array without columns is valid input that changes nothing, so the array of an empty list
    // can be written back.
    unchanged.setVarValues(VelaParams().varValues());
    EXPECT_EQ(unchanged.count(), 1);
}

TEST(VelaParams, refusesMalformedArraysWithoutChangingTheList)
{
    // The first column is correct and names an item the list already has. If columns were merged
    // as they were read, its value would become 1 before the second column failed, so the whole
    // array has to be checked first.
    OleVariant badCode = OleVariant::createArray(0, 2, 0, 1);
    velaTestSetColumn(badCode, 0, "Nuevo", OleVariant::fromSmallint(3), 1);
    velaTestSetColumn(badCode, 1, "Otro", OleVariant("abc"), 2);
    OleVariant unknownCode = OleVariant::createArray(0, 2, 0, 0);
    velaTestSetColumn(unknownCode, 0, "Nuevo", 99, 1);
    OleVariant nullName = OleVariant::createArray(0, 2, 0, 0);
    velaTestSetColumn(nullName, 0, OleVariant::null(), 3, 1);
    // Two shapes that come close to the right one: rows 0 to 1 leave no place for the value, and
    // columns from 1 to 1 do not start at 0.
    const OleVariant twoRows = OleVariant::createArray(0, 1, 0, 0);
    const OleVariant fromOne = OleVariant::createArray(0, 2, 1, 1);

    const struct
    {
        const char *name;
        OleVariant value;
        // Tells the two kinds of refusal apart: a wrong shape raises VariantArrayError, and a
        // well-shaped array with an unusable name or code raises ConversionError.
        bool arrayError;
    } cases[] = {
        {"empty", OleVariant(), true},
        {"integer", OleVariant(5), true},
        {"one dimension", varArrayOf({"a", 3, 1}), true},
        {"byte array", OleVariant::fromByteArray("abc"), true},
        {"two rows", twoRows, true},
        {"columns from 1", fromOne, true},
        {"bad code", badCode, false},
        {"unknown code", unknownCode, false},
        {"null name", nullName, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VelaParams params;
        params.addInteger(QStringLiteral("Nuevo"), 7);
        if (c.arrayError) {
            EXPECT_THROW(params.setVarValues(c.value), VariantArrayError);
        } else {
            EXPECT_THROW(params.setVarValues(c.value), ConversionError);
        }
        ASSERT_EQ(params.count(), 1);
        // The 7 set before the call must still be there, which a check of the count alone would
        // not show.
        EXPECT_EQ(params.at(0).value, OleVariant(7));
    }
}

} // namespace cardo
