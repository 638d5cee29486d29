/*
 * Checks a variant value that carries a type code next to its content: how it is built, converted,
 * compared and used as an array. Conversions go through the typed getters or through asType, and
 * both report failure by throwing ConversionError, while misuse of bounds or dimensions throws
 * VariantArrayError. Empty converts to zero, false or empty text, but Null is refused by the typed
 * getters, and many tables hold both to keep that difference fixed. Text conversions of dates and
 * numbers are compared with the formatting functions of the same library, so they depend on the
 * process-wide settings. Each test builds its own variants.
 */
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/ole_variant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace cardo {

// Standard containers such as std::vector move their elements on growth only if the move cannot
// throw; otherwise they copy them, which for a variant may mean a whole array.
static_assert(std::is_nothrow_move_constructible_v<OleVariant>);
static_assert(std::is_nothrow_move_assignable_v<OleVariant>);
// Puts a ceiling on the size, since arrays of variants store many of them side by side.
static_assert(sizeof(OleVariant) <= 48);

TEST(OleVariant, keepsTheTypeCodeOfEachKind)
{
    const struct
    {
        // The narrow types need named factories because a plain int or double argument selects
        // Integer or Double. The string literal row matters too: a character pointer converts to
        // bool by a built-in conversion, which C++ prefers over building a QString, so without a
        // matching constructor it would become a Boolean.
        OleVariant value;
        VarType type;
        const char *name;
    } cases[] = {
        {OleVariant(), varEmpty, "Empty"},
        {OleVariant::null(), varNull, "Null"},
        {OleVariant::fromSmallint(5), varSmallint, "Smallint"},
        {OleVariant(5), varInteger, "Integer"},
        {OleVariant::fromSingle(1.5f), varSingle, "Single"},
        {OleVariant(1.5), varDouble, "Double"},
        {OleVariant(Currency::fromInt(2)), varCurrency, "Currency"},
        {OleVariant(DateTime(44201)), varDate, "Date"},
        {OleVariant(QStringLiteral("x")), varOleStr, "OleStr"},
        {OleVariant("literal"), varOleStr, "OleStr"},
        {OleVariant(true), varBoolean, "Boolean"},
        {OleVariant::fromShortInt(-5), varShortInt, "ShortInt"},
        {OleVariant::fromByte(200), varByte, "Byte"},
        {OleVariant::fromWord(60000), varWord, "Word"},
        {OleVariant::fromLongWord(4000000000u), varLongWord, "Cardinal"},
        {OleVariant(qint64(1) << 40), varInt64, "Int64"},
        {OleVariant::fromByteArray("ab"), varArray | varByte, "Array Byte"},
        {OleVariant::createArray(0, 1), varArray | varVariant, "Array Variant"},
        {OleVariant::createArray(0, 1, varInteger), varArray | varInteger, "Array Integer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.varType(), c.type);
        EXPECT_EQ(c.value.typeName(), QString::fromLatin1(c.name));
        // The array mark is a separate bit, combined with the code of the element type.
        EXPECT_EQ(c.value.isArray(), (c.type & varArray) != 0);
    }
    // These values have their top bit set. Read as signed, 60000 in 16 bits would turn into -5536,
    // and 4000000000 in 32 bits into -294967296.
    EXPECT_EQ(OleVariant::fromWord(60000).toInt(), 60000);
    EXPECT_EQ(OleVariant::fromLongWord(4000000000u).toInt64(), 4000000000LL);
    EXPECT_EQ(OleVariant::fromShortInt(-5).toInt(), -5);
}

TEST(OleVariant, namesTypeCodesAsThePlatformWritesThem)
{
    const struct
    {
        // A flag is written as a prefix before the name of the base type. Codes without a name
        // appear in hexadecimal, with two digits for 15 and four for 99.
        VarType type;
        const char *name;
    } cases[] = {
        {varString, "String"},
        {257, "Any"},
        {varUString, "UnicodeString"},
        {15, "$0F"},
        {21, "UInt64"},
        {varByRef | varInteger, "ByRef Integer"},
        {99, "$0063"},
        {varArray | varOleStr, "Array OleStr"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(varTypeName(c.type), QString::fromLatin1(c.name));
    }
}

TEST(OleVariant, convertsToIntegersRoundingTiesToEven)
{
    const struct
    {
        // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike the half-away rule
        // of the money helpers. Currency 2.5001 is past the tie and gives 3. True converts to -1,
        // not 1. Text may have outer blanks, a $ prefix for hexadecimal, or a fraction, which is
        // rounded in the same way.
        OleVariant value;
        int expected;
    } cases[] = {
        {OleVariant(), 0},
        {OleVariant(7), 7},
        {OleVariant(2.5), 2},
        {OleVariant(3.5), 4},
        {OleVariant(-2.5), -2},
        {OleVariant(-3.5), -4},
        {OleVariant(2.4999), 2},
        {OleVariant(Currency::fromDouble(2.5)), 2},
        {OleVariant(Currency::fromDouble(3.5)), 4},
        {OleVariant(Currency::fromDouble(-2.5)), -2},
        {OleVariant(Currency::fromDouble(2.5001)), 3},
        {OleVariant(DateTime(1.5)), 2},
        {OleVariant(true), -1},
        {OleVariant(false), 0},
        {OleVariant(" 42 "), 42},
        {OleVariant("-17"), -17},
        {OleVariant("$1F"), 31},
        {OleVariant("2.5"), 2},
        {OleVariant("3.5"), 4},
        {OleVariant(qint64(INT_MIN)), INT_MIN},
        {OleVariant(2147483647.0), INT_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.toInt(), c.expected);
        EXPECT_EQ(c.value.toInt64(), c.expected);
    }
}

TEST(OleVariant, refusesIntegersThatDoNotConvertOrFit)
{
    // The range is checked after rounding: 2147483647.5 is a tie whose even neighbour is
    // 2147483648, one more than an int can hold. Empty would give 0 here, but Null and empty text
    // are errors.
    const OleVariant bad[] = {
        OleVariant::null(),
        OleVariant(""),
        OleVariant("abc"),
        OleVariant("12abc"),
        OleVariant(qint64(INT_MAX) + 1),
        OleVariant(3e9),
        OleVariant(2147483647.5),
        OleVariant(std::numeric_limits<double>::quiet_NaN()),
        OleVariant(std::numeric_limits<double>::infinity()),
        OleVariant::createArray(0, 0),
        OleVariant::fromByteArray("a"),
    };
    for (const auto &v : bad) {
        SCOPED_TRACE(v.typeName().toStdString());
        EXPECT_THROW(v.toInt(), ConversionError);
    }
    // This text has to be read as an integer. As a double it would become 9223372036854775808 and
    // no longer fit.
    EXPECT_EQ(OleVariant("9223372036854775807").toInt64(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(OleVariant("-9223372036854775808").toInt64(), std::numeric_limits<qint64>::min());
    EXPECT_THROW(OleVariant("9223372036854775808").toInt64(), ConversionError);
    // 9.3e18 lies just outside the 64-bit limit of about 9.22e18.
    EXPECT_THROW(OleVariant(9.3e18).toInt64(), ConversionError);
    EXPECT_THROW(OleVariant(-9.3e18).toInt64(), ConversionError);
}

TEST(OleVariant, castsToEachIntegerTypeWithinItsRange)
{
    const struct
    {
        VarType type;
        // The limits are held in 64 bits, so stepping one past either end below cannot overflow,
        // not even for INT_MIN.
        qint64 low, high;
    } cases[] = {
        {varShortInt, -128, 127},       {varByte, 0, 255},
        {varSmallint, -32768, 32767},   {varWord, 0, 65535},
        {varInteger, INT_MIN, INT_MAX}, {varLongWord, 0, 4294967295LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(varTypeName(c.type).toStdString());
        const OleVariant low = OleVariant(c.low).asType(c.type);
        const OleVariant high = OleVariant(c.high).asType(c.type);
        EXPECT_EQ(low.varType(), c.type);
        EXPECT_EQ(high.varType(), c.type);
        EXPECT_EQ(low.toInt64(), c.low);
        EXPECT_EQ(high.toInt64(), c.high);
        // A value one step outside the range must raise an error instead of wrapping round to the
        // other end.
        EXPECT_THROW(OleVariant(c.low - 1).asType(c.type), ConversionError);
        EXPECT_THROW(OleVariant(c.high + 1).asType(c.type), ConversionError);
    }
}

TEST(OleVariant, convertsToFloatsAndCurrency)
{
    EXPECT_EQ(OleVariant().toDouble(), 0.0);
    EXPECT_EQ(OleVariant(3).toDouble(), 3.0);
    EXPECT_EQ(OleVariant("2.5").toDouble(), 2.5);
    EXPECT_EQ(OleVariant(Currency::fromRaw(12345)).toDouble(), 1.2345);
    EXPECT_EQ(OleVariant(DateTime(44201.25)).toDouble(), 44201.25);
    EXPECT_EQ(OleVariant(true).toDouble(), -1.0);
    // Widening a Single keeps its error, so the result equals double(0.1f) and not 0.1.
    EXPECT_DOUBLE_EQ(OleVariant::fromSingle(0.1f).toDouble(), double(0.1f));

    const struct
    {
        OleVariant value;
        // Raw counts ten-thousandths, and the fifth decimal is rounded: 1.23456 gives 12346.
        // 0.00005 is half a unit and goes to the even 0.
        qint64 raw;
    } cases[] = {
        {OleVariant(), 0},
        {OleVariant(5), 50000},
        {OleVariant(-5), -50000},
        {OleVariant(1.23456), 12346},
        {OleVariant(0.00005), 0},
        {OleVariant("12.5"), 125000},
        {OleVariant("15.2"), 152000},
        {OleVariant(true), -10000},
        {OleVariant(qint64(922337203685477)), 9223372036854770000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(c.value.toCurrency().raw(), c.raw);
        EXPECT_EQ(c.value.asType(varCurrency).varType(), varCurrency);
    }
    // 922337203685478 times 10000 is 9223372036854780000, beyond the qint64 maximum that ends in
    // 5807. One less, in the table above, still fits.
    const OleVariant bad[] = {
        OleVariant::null(),
        OleVariant("abc"),
        OleVariant(qint64(922337203685478)),
        OleVariant(1e16),
        OleVariant(std::numeric_limits<double>::quiet_NaN()),
        OleVariant::createArray(0, 0),
    };
    for (const auto &v : bad) {
        SCOPED_TRACE(v.typeName().toStdString());
        EXPECT_THROW(v.toCurrency(), ConversionError);
    }
    EXPECT_THROW(OleVariant::null().toDouble(), ConversionError);
    EXPECT_THROW(OleVariant("1,5x").toDouble(), ConversionError);
    // The largest Single is about 3.4e38, so 1e39 is an overflow, whereas the loss of precision in
    // the next line is accepted.
    EXPECT_THROW(OleVariant(1e39).asType(varSingle), ConversionError);
    EXPECT_EQ(OleVariant(0.1).asType(varSingle).toDouble(), double(0.1f));
}

TEST(OleVariant, convertsToDates)
{
    // A date is a count of days with the time as its fraction: 44201 is 5 January 2021, and adding
    // 0.5 gives noon.
    const DateTime noon = DateTime::encodeDate(2021, 1, 5) + 0.5;
    EXPECT_TRUE(OleVariant().toDateTime().isEmpty());
    EXPECT_EQ(OleVariant(44201).toDateTime(), DateTime::encodeDate(2021, 1, 5));
    EXPECT_EQ(OleVariant(44201.5).toDateTime(), noon);
    EXPECT_EQ(OleVariant(noon).toDateTime(), noon);
    EXPECT_EQ(OleVariant(noon).toDouble(), 44201.5);
    // Text goes through the process date settings both ways.
    EXPECT_EQ(OleVariant(noon).toString(), dateTimeToStr(noon));
    EXPECT_EQ(OleVariant(dateTimeToStr(noon)).toDateTime(), noon);
    EXPECT_EQ(OleVariant(dateTimeToStr(noon)).asType(varDate).varType(), varDate);
    EXPECT_THROW(OleVariant("no es fecha").toDateTime(), ConversionError);
    // A finite number can still be too large to be a date.
    EXPECT_THROW(OleVariant(1e12).toDateTime(), ConversionError);
    EXPECT_THROW(OleVariant::null().toDateTime(), ConversionError);
    EXPECT_THROW(OleVariant::createArray(0, 0).toDateTime(), ConversionError);
}

TEST(OleVariant, convertsToBooleans)
{
    const struct
    {
        // A number is true if it is anything but zero, without rounding first: 0.1 and a Currency
        // of one raw unit both count. Text may be True or False in either case, or a number judged
        // by the same rule.
        OleVariant value;
        bool expected;
    } cases[] = {
        {OleVariant(), false},           {OleVariant(0), false},
        {OleVariant(5), true},           {OleVariant(-1), true},
        {OleVariant(0.0), false},        {OleVariant(0.1), true},
        {OleVariant(Currency()), false}, {OleVariant(Currency::fromRaw(1)), true},
        {OleVariant(DateTime()), false}, {OleVariant("True"), true},
        {OleVariant("true"), true},      {OleVariant("FALSE"), false},
        {OleVariant("False"), false},    {OleVariant("1"), true},
        {OleVariant("0"), false},        {OleVariant("2.5"), true},
        {OleVariant(true), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.toBool(), c.expected);
    }
    // The Spanish word is not recognised, and empty text is an error instead of false.
    EXPECT_THROW(OleVariant("Si").toBool(), ConversionError);
    EXPECT_THROW(OleVariant("").toBool(), ConversionError);
    EXPECT_THROW(OleVariant::null().toBool(), ConversionError);
}

TEST(OleVariant, convertsToText)
{
    const struct
    {
        OleVariant value;
        // Expected texts come from the library's own formatters, so a variant must read the same
        // as its bare value. The Single holding 0.1f is written as 0.1: its shorter precision is
        // respected, as widening it first would show 0.100000001490116.
        QString text;
    } cases[] = {
        {OleVariant(), QString()},
        {OleVariant(42), QStringLiteral("42")},
        {OleVariant(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808")},
        {OleVariant::fromByte(255), QStringLiteral("255")},
        {OleVariant(true), QStringLiteral("True")},
        {OleVariant(false), QStringLiteral("False")},
        {OleVariant(2.5), floatToStr(2.5)},
        {OleVariant(1120.0 / 24), floatToStr(1120.0 / 24)},
        {OleVariant::fromSingle(0.1f), floatToStr(0.1)},
        {OleVariant(Currency::fromRaw(12345)), currToStr(Currency::fromRaw(12345))},
        {OleVariant(DateTime(44201)), dateTimeToStr(DateTime(44201))},
        {OleVariant(QString::fromUtf8("Año")), QString::fromUtf8("Año")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.value.toString(), c.text);
        EXPECT_EQ(c.value.asType(varString).toString(), c.text);
        // The string type codes all lead to the one stored text type, so asking for varUString
        // reports varOleStr.
        EXPECT_EQ(c.value.asType(varUString).varType(), varOleStr);
    }
    EXPECT_THROW(OleVariant::null().toString(), ConversionError);
    EXPECT_THROW(OleVariant::createArray(0, 1).toString(), ConversionError);
    // varToStr is the lenient way to get text: Null becomes an empty string, where toString
    // throws.
    EXPECT_EQ(varToStr(OleVariant::null()), QString());
    EXPECT_EQ(varToStr(OleVariant()), QString());
    EXPECT_EQ(varToStr(OleVariant(7)), QStringLiteral("7"));
}

TEST(OleVariant, conversionErrorsNameBothTypes)
{
    const struct
    {
        OleVariant value;
        VarType target;
        // Three forms of message are fixed here. A value of the right kind that is too large, such
        // as 300 for a Byte, reports an overflow. An impossible conversion names both types, and
        // if the source is text, the text is appended in quotes.
        const char *message;
    } cases[] = {
        {OleVariant::null(), varInteger,
         "No se puede convertir una variante de tipo (Null) al tipo (Integer)"},
        {OleVariant::createArray(0, 1), varOleStr,
         "No se puede convertir una variante de tipo (Array Variant) al tipo (OleStr)"},
        {OleVariant("abc"), varDouble,
         "No se puede convertir una variante de tipo (OleStr) al tipo (Double): 'abc'"},
        {OleVariant(300), varByte,
         "Desbordamiento al convertir una variante de tipo (Integer) al tipo (Byte)"},
        {OleVariant(1.5), 9, "No se puede convertir una variante de tipo (Double) al tipo (Dispatch)"},
    };
    for (const auto &c : cases) {
        try {
            c.value.asType(c.target);
            // Records the failure without leaving the test, so the remaining rows are still
            // checked.
            ADD_FAILURE() << c.message;
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(OleVariant, castsBetweenKinds)
{
    // The type code is compared directly because variants of different number types can be equal,
    // so an equality check alone would not prove the cast.
    EXPECT_EQ(OleVariant(5).asType(varSmallint).varType(), varSmallint);
    EXPECT_EQ(OleVariant("5").asType(varInteger), OleVariant(5));
    EXPECT_EQ(OleVariant(5).asType(varOleStr), OleVariant("5"));
    EXPECT_EQ(OleVariant(5).asType(varBoolean), OleVariant(true));
    // Asking for varVariant leaves the value with the type it has.
    EXPECT_EQ(OleVariant(5).asType(varVariant).varType(), varInteger);
    // Casting to Empty or Null discards the value. Null itself can be cast to Null, but not to
    // text.
    EXPECT_TRUE(OleVariant(5).asType(varEmpty).isEmpty());
    EXPECT_TRUE(OleVariant(5).asType(varNull).isNull());
    EXPECT_TRUE(OleVariant::null().asType(varNull).isNull());
    EXPECT_THROW(OleVariant::null().asType(varOleStr), ConversionError);
    const OleVariant array = OleVariant::createArray(0, 1);
    EXPECT_EQ(array.asType(varArray | varVariant), array);
    // An array is only accepted for its own exact array type; its elements are not converted, and
    // a scalar is not wrapped into an array.
    EXPECT_THROW(array.asType(varArray | varInteger), ConversionError);
    EXPECT_THROW(OleVariant(5).asType(varArray | varVariant), ConversionError);
}

TEST(OleVariant, holdsArraysWithBounds)
{
    // Both bounds are inclusive, so 1 to 3 makes three elements, each Empty at first.
    OleVariant a = OleVariant::createArray(1, 3);
    EXPECT_EQ(a.dimCount(), 1);
    EXPECT_EQ(a.elementType(), varVariant);
    EXPECT_EQ(a.lowBound(), 1);
    EXPECT_EQ(a.highBound(), 3);
    EXPECT_TRUE(a.at(2).isEmpty());
    a.setAt(1, 10);
    a.setAt(3, "c");
    EXPECT_EQ(a.at(1), OleVariant(10));
    EXPECT_EQ(a.at(3), OleVariant("c"));

    // Four numbers give two dimensions, 0 to 2 and 5 to 6. Dimensions are numbered from 1 when
    // their bounds are asked for.
    OleVariant m = OleVariant::createArray(0, 2, 5, 6);
    EXPECT_EQ(m.dimCount(), 2);
    EXPECT_EQ(m.lowBound(2), 5);
    EXPECT_EQ(m.highBound(2), 6);
    m.setAt(2, 6, OleVariant::null());
    // An element can itself be an array, with bounds unrelated to those of its container.
    m.setAt(0, 5, a);
    EXPECT_TRUE(m.at(2, 6).isNull());
    EXPECT_EQ(m.at(0, 5), a);
    EXPECT_TRUE(m.at(1, 5).isEmpty());

    // A high bound one below the low bound is legal and means that the dimension has no elements.
    const OleVariant none = OleVariant::createArray(0, 2, 0, -1);
    EXPECT_EQ(none.highBound(1), 2);
    EXPECT_EQ(none.highBound(2), -1);
    EXPECT_EQ(OleVariant::createArray(0, -1).highBound(), -1);

    const OleVariant list = varArrayOf({1, "a", OleVariant::null()});
    EXPECT_EQ(list.lowBound(), 0);
    EXPECT_EQ(list.highBound(), 2);
    EXPECT_EQ(list.at(1), OleVariant("a"));
    EXPECT_TRUE(list.at(2).isNull());
    // The list holds pairs of low and high bounds, one pair for each dimension.
    EXPECT_EQ(varArrayCreate({-2, 2}, varVariant).lowBound(), -2);
    EXPECT_EQ(varArrayCreate({0, 2, 0, 3}, varOleStr).highBound(2), 3);
}

TEST(OleVariant, refusesMisusedArrays)
{
    OleVariant a = OleVariant::createArray(1, 3);
    OleVariant m = OleVariant::createArray(0, 2, 5, 6);
    OleVariant scalar(5);
    EXPECT_THROW(a.at(0), VariantArrayError);
    EXPECT_THROW(a.at(4), VariantArrayError);
    // Subtracting the low bound 1 from INT_MIN would overflow an int, so the index must be
    // rejected without relying on that subtraction.
    EXPECT_THROW(a.at(INT_MIN), VariantArrayError);
    EXPECT_THROW(a.setAt(4, 1), VariantArrayError);
    // The number of indexes must match the number of dimensions, here and in the matrix call with
    // a single index below.
    EXPECT_THROW(a.at(1, 1), VariantArrayError);
    EXPECT_THROW(a.lowBound(2), VariantArrayError);
    EXPECT_THROW(a.highBound(0), VariantArrayError);
    EXPECT_THROW(m.at(0), VariantArrayError);
    EXPECT_THROW(m.at(3, 5), VariantArrayError);
    EXPECT_THROW(m.at(0, 4), VariantArrayError);
    EXPECT_THROW(m.setAt(0, 7, 1), VariantArrayError);
    // A value that is not an array has no elements or bounds, but dimCount and elementType still
    // answer, with 0 and varEmpty.
    EXPECT_THROW(scalar.at(0), VariantArrayError);
    EXPECT_THROW(scalar.setAt(0, 1), VariantArrayError);
    EXPECT_THROW(scalar.lowBound(), VariantArrayError);
    EXPECT_THROW(OleVariant().highBound(), VariantArrayError);
    EXPECT_EQ(scalar.dimCount(), 0);
    EXPECT_EQ(scalar.elementType(), varEmpty);

    // A high bound may be at most one below the low bound, so 3 to 1 is refused and so is 0 to -2.
    EXPECT_THROW(OleVariant::createArray(3, 1), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(0, 1, 0, -2), VariantArrayError);
    // Large counts must be computed in a wide type and then refused before memory is requested: 0
    // to INT_MAX is 2^31 elements, and 100001 squared is over ten thousand million.
    EXPECT_THROW(OleVariant::createArray(0, INT_MAX), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(INT_MIN, INT_MAX, varByte), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(0, 100000, 0, 100000), VariantArrayError);
    // Each dimension has 2^32 elements, so the product is 2^64. In 64 bits that wraps to 0, which
    // would look like a valid empty array.
    EXPECT_THROW(OleVariant::createArray(INT_MIN, INT_MAX, INT_MIN, INT_MAX), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(0, 0, INT_MIN, INT_MAX, varByte), VariantArrayError);
    // Null, Empty and array codes cannot be element types.
    EXPECT_THROW(OleVariant::createArray(0, 1, varNull), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(0, 1, varEmpty), VariantArrayError);
    EXPECT_THROW(OleVariant::createArray(0, 1, varArray | varVariant), VariantArrayError);
    // The list must have an even length, and no more than two dimensions are accepted.
    EXPECT_THROW(varArrayCreate({0}, varVariant), VariantArrayError);
    EXPECT_THROW(varArrayCreate({0, 1, 0, 1, 0, 1}, varVariant), VariantArrayError);
}

TEST(OleVariant, convertsElementsOfTypedArrays)
{
    // A typed array converts each value as it is written, so its elements keep the type of the
    // array. They start at the zero value of that type instead of Empty.
    OleVariant ints = OleVariant::createArray(0, 1, varInteger);
    EXPECT_EQ(ints.at(0).varType(), varInteger);
    EXPECT_EQ(ints.at(0).toInt(), 0);
    ints.setAt(0, "12");
    EXPECT_EQ(ints.at(0).varType(), varInteger);
    EXPECT_EQ(ints.at(0).toInt(), 12);
    ints.setAt(1, 7);
    // The conversion happens before the element is replaced, so a failed write leaves the 7 in
    // place.
    EXPECT_THROW(ints.setAt(1, "abc"), ConversionError);
    EXPECT_EQ(ints.at(1).toInt(), 7);

    OleVariant texts = OleVariant::createArray(0, 1, varOleStr);
    // The default element is an empty text, which is a different value from Empty.
    EXPECT_EQ(texts.at(1), OleVariant(QString()));
    texts.setAt(0, 5);
    EXPECT_EQ(texts.at(0), OleVariant("5"));
    EXPECT_EQ(OleVariant::createArray(0, 0, varBoolean).at(0), OleVariant(false));
    EXPECT_EQ(OleVariant::createArray(0, 0, varDate).at(0).varType(), varDate);
}

TEST(OleVariant, copiesArraysByValue)
{
    OleVariant a = varArrayOf({1, 2});
    OleVariant b = a;
    // Writing to the copy must not reach the original, even if both share their storage until
    // then.
    b.setAt(0, 9);
    EXPECT_EQ(a.at(0), OleVariant(1));
    EXPECT_EQ(b.at(0), OleVariant(9));

    // An array put into itself holds its former value.
    a.setAt(1, a);
    EXPECT_EQ(a.at(1), varArrayOf({1, 2}));
    // The inner array still holds 2 at this place, so the insertion neither changed it nor made a
    // loop.
    EXPECT_EQ(a.at(1).at(1), OleVariant(2));

    // The source is not read again after the move, since its content is no longer relied on.
    OleVariant moved = std::move(b);
    EXPECT_EQ(moved.at(0), OleVariant(9));
}

TEST(OleVariant, holdsByteArrays)
{
    // The length is given explicitly because the first byte is zero and would otherwise end the
    // data at once.
    const QByteArray bytes("\x00\xff\x10", 3);
    OleVariant v = OleVariant::fromByteArray(bytes);
    EXPECT_TRUE(v.isByteArray());
    EXPECT_EQ(v.dimCount(), 1);
    EXPECT_EQ(v.lowBound(), 0);
    EXPECT_EQ(v.highBound(), 2);
    EXPECT_EQ(v.at(1).varType(), varByte);
    // Bytes are unsigned: 0xff must read as 255, not as the -1 that a signed char would give.
    EXPECT_EQ(v.at(1).toInt(), 255);
    EXPECT_EQ(v.toByteArray(), bytes);

    v.setAt(0, 65);
    EXPECT_EQ(v.toByteArray(), QByteArray("A\xff\x10", 3));
    // QByteArray shares its data between copies, so the write above has to detach first or it
    // would change the caller's bytes.
    EXPECT_EQ(bytes.at(0), '\0');
    // Values outside 0 to 255 are refused, not cut to eight bits, and the stored 65 stays.
    EXPECT_THROW(v.setAt(0, 256), ConversionError);
    EXPECT_THROW(v.setAt(0, -1), ConversionError);
    EXPECT_EQ(v.at(0).toInt(), 65);

    const OleVariant none = OleVariant::fromByteArray(QByteArray());
    EXPECT_EQ(none.varType(), varArray | varByte);
    EXPECT_EQ(none.highBound(), -1);
    EXPECT_TRUE(none.toByteArray().isEmpty());

    const OleVariant zeros = OleVariant::createArray(1, 3, varByte);
    EXPECT_EQ(zeros.lowBound(), 1);
    // The bytes come out in order from the low bound, whatever that bound is, so three elements
    // starting at 1 give three bytes.
    EXPECT_EQ(zeros.toByteArray(), QByteArray(3, '\0'));

    // Empty gives no bytes at all, but Null, a number and an array with Variant elements are
    // errors, even if that array holds only small integers.
    EXPECT_TRUE(OleVariant().toByteArray().isEmpty());
    EXPECT_THROW(OleVariant(5).toByteArray(), ConversionError);
    EXPECT_THROW(OleVariant::null().toByteArray(), ConversionError);
    EXPECT_THROW(varArrayOf({1}).toByteArray(), ConversionError);
}

TEST(OleVariant, comparesLikeThePlatformWhereItIsPlain)
{
    const auto eq = std::partial_ordering::equivalent;
    const auto lt = std::partial_ordering::less;
    const auto gt = std::partial_ordering::greater;
    const auto un = std::partial_ordering::unordered;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        OleVariant a, b;
        // Numbers compare by value across their types, dates included. The largest qint64 must be
        // less than 9223372036854775808.0, so it cannot be turned into a double first, as that
        // would make the two equal. Text is compared by character code, which puts «a» after «A».
        // Booleans and arrays are only equal or unordered, and text never equals a number.
        std::partial_ordering order;
    } cases[] = {
        {OleVariant(5), OleVariant::fromSmallint(5), eq},
        {OleVariant(5), OleVariant(5.0), eq},
        {OleVariant(5), OleVariant(Currency::fromInt(5)), eq},
        {OleVariant(Currency::fromDouble(2.5)), OleVariant(2.5), eq},
        {OleVariant(Currency::fromRaw(10001)), OleVariant(1), gt},
        {OleVariant(5), OleVariant(6.5), lt},
        {OleVariant(std::numeric_limits<qint64>::max()), OleVariant(9223372036854775808.0), lt},
        {OleVariant(DateTime(2)), OleVariant(2.0), eq},
        {OleVariant(nan), OleVariant(nan), un},
        {OleVariant("a"), OleVariant("a"), eq},
        {OleVariant("a"), OleVariant("b"), lt},
        {OleVariant("a"), OleVariant("A"), gt},
        {OleVariant("5"), OleVariant(5), un},
        {OleVariant(), OleVariant(), eq},
        {OleVariant::null(), OleVariant::null(), eq},
        {OleVariant(), OleVariant::null(), un},
        {OleVariant(), OleVariant(0), un},
        {OleVariant(true), OleVariant(true), eq},
        {OleVariant(true), OleVariant(false), un},
        {OleVariant(true), OleVariant(-1), un},
        {varArrayOf({1, "a"}), varArrayOf({1, "a"}), eq},
        {varArrayOf({1, "a"}), varArrayOf({1, "b"}), un},
        {varArrayOf({1}), OleVariant::createArray(1, 1), un},
        {OleVariant::fromByteArray("ab"), OleVariant::fromByteArray("ab"), eq},
        {OleVariant::fromByteArray("ab"), OleVariant::fromByteArray("ac"), un},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
        EXPECT_EQ(c.a <=> c.b, c.order);
        // Equality must agree with the ordering: it holds exactly when the order is equivalent, so
        // unordered pairs, NaN with itself included, are unequal.
        EXPECT_EQ(c.a == c.b, c.order == eq);
    }
}

} // namespace cardo
