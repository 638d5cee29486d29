/*
 * Checks the rounding, comparison, padding and text helpers for money against literal expected
 * results. Currency amounts are built and read as raw counts of ten-thousandths, so the
 * expectations are exact integers and no second floating-point conversion can blur them. Most
 * tests walk a local table, and SCOPED_TRACE puts the current row into any failure message. The
 * tests share no state and can run in any order.
 */
#include "foundation/error.h"
#include "foundation/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

TEST(Money, redondeaMontoHalfAwayFromZero)
{
    const struct
    {
        double value;
        int decimals;
        // Raw units are ten-thousandths: 2.345 at two decimals becomes 2.35, which is 23500. The
        // double nearest to 1.005 lies slightly below it, yet 10100 is expected, so rounding must
        // follow the decimal reading of the value, not its exact binary one.
        qint64 raw;
    } cases[] = {
        {2.345, 2, 23500},
        {-2.345, 2, -23500},
        {2.3449, 2, 23400},
        {1.005, 2, 10100},
        {2.675, 2, 26800},
        {1.115, 2, 11200},
        {0.125, 2, 1300},
        {2.5, 0, 30000},
        {-2.5, 0, -30000},
        {90.0 / 60.0, 2, 15000},
        {100.0 / 60.0, 2, 16700},
        {9.0e14, 2, 9000000000000000000LL},
        {-9.0e14, 2, -9000000000000000000LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(redondeaMonto(c.value, c.decimals).raw(), c.raw);
    }
    // 1.0e15 would need a raw count of 1e19, above the qint64 limit of about 9.22e18, whereas the
    // 9.0e14 rows need 9e18 and still fit.
    EXPECT_THROW(redondeaMonto(1.0e15, 2), ArithmeticError);
}

TEST(Money, redondeaPesosAndMontosIguales)
{
    // The largest raw value ends in 5807, so rounding to whole cents (multiples of 100) goes down
    // to 5800 and stays within range.
    const qint64 max = std::numeric_limits<qint64>::max();
    const struct
    {
        qint64 raw;
        qint64 rounded;
    } cases[] = {
        {10050, 10100},
        {-10050, -10100},
        {10049, 10000},
        {50, 100},
        {-49, 0},
        {12345678, 12345700},
        // Amounts whose float form times 10^6 no longer fits 64 bits keep their cents.
        {100000000000002500LL, 100000000000002500LL},
        {9223372036854775750LL, 9223372036854775800LL},
        {max, 9223372036854775800LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(redondeaPesos(Currency::fromRaw(c.raw)).raw(), c.rounded);
    }
    // Amounts count as equal while they differ by less than one cent: a gap of 99 raw units
    // passes, 100 does not, in either argument order.
    EXPECT_TRUE(montosIguales(Currency::fromRaw(10000), Currency::fromRaw(10099)));
    EXPECT_FALSE(montosIguales(Currency::fromRaw(10000), Currency::fromRaw(10100)));
    EXPECT_FALSE(montosIguales(Currency::fromRaw(10100), Currency::fromRaw(10000)));
    EXPECT_TRUE(montosIguales(Currency::fromRaw(-99), Currency()));
    // The distance between these two extremes does not fit in a qint64, so a plain subtraction
    // would overflow.
    EXPECT_FALSE(
        montosIguales(Currency::fromRaw(std::numeric_limits<qint64>::min()), Currency::fromRaw(max)));
}

TEST(Money, montoConCerosFillsOrStars)
{
    const struct
    {
        qint64 raw;
        // The width includes the decimal point. A number that is too long gives stars with the
        // point kept: 999.995 rounds to 1000.00, seven characters for a width of six. A negative
        // amount gives stars even where its digits and sign would fit, unless it rounds to zero.
        int width;
        int decimals;
        const char *text;
    } cases[] = {
        {125000, 6, 2, "012.50"},  {1234560000, 4, 0, "****"}, {1234560000, 6, 0, "123456"},
        {-120000, 6, 0, "******"}, {-125000, 6, 2, "***.**"},  {123450, 6, 2, "012.35"},
        {123440, 6, 2, "012.34"},  {50000, 2, 0, "05"},        {0, 3, 0, "000"},
        {9999950, 6, 2, "***.**"}, {-1, 6, 2, "000.00"},       {12345000, 18, 2, "000000000001234.50"},
        {70000, 0, 0, ""},         {5000, 1, 0, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " " << c.width << " " << c.decimals);
        EXPECT_EQ(montoConCeros(Currency::fromRaw(c.raw), c.width, c.decimals), QString::fromUtf8(c.text));
    }
}

TEST(Money, textoAFlotanteSwallowsBadText)
{
    const struct
    {
        // Blanks are dropped even between digits, while exponents, commas and words give 0 instead
        // of an error.
        const char *text;
        double value;
    } cases[] = {
        {" 12.5 ", 12.5}, {"1 234.5", 1234.5}, {"", 0},          {"   ", 0},   {"abc", 0},   {"1e3", 0},
        {"inf", 0},       {"nan", 0},          {"-3.25", -3.25}, {"\t7\n", 7}, {"1,234", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textoAFlotante(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(Money, numberHelpers)
{
    EXPECT_EQ(maxEntero(3, -4), 3);
    EXPECT_EQ(minEntero(3, -4), -4);
    EXPECT_EQ(maxReal(2.5, 2.25), 2.5);
    EXPECT_EQ(minReal(2.5, 2.25), 2.25);
    const struct
    {
        // The remainder takes the sign of the dividend: -7 mod 3 is -1, and 7 mod -3 is 1.
        double a, b, rest;
    } cases[] = {
        {400, 365.25, 34.75}, {-7, 3, -1}, {7, -3, 1}, {5.5, 2, 1.5}, {3, 5, 3}, {0, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " mod " << c.b);
        EXPECT_EQ(modReal(c.a, c.b), c.rest);
    }
    EXPECT_THROW(modReal(1, 0), ArithmeticError);
    EXPECT_THROW(modReal(std::numeric_limits<double>::infinity(), 2), ArithmeticError);
}

TEST(Money, booleanTexts)
{
    EXPECT_EQ(boolAEntero(true), 1);
    EXPECT_EQ(boolAEntero(false), 0);
    EXPECT_TRUE(enteroABool(-3));
    EXPECT_FALSE(enteroABool(0));
    EXPECT_EQ(boolAStrSN(true), QStringLiteral("S"));
    EXPECT_EQ(boolAStrSN(false), QStringLiteral("N"));
    EXPECT_EQ(boolAStrSINO(true), QStringLiteral("SI"));
    EXPECT_EQ(boolAStrSINO(false), QStringLiteral("NO"));
    EXPECT_EQ(boolATextoSiNo(true), QString::fromUtf8("Sí"));
    EXPECT_EQ(boolATextoSiNo(false), QStringLiteral("No"));
    EXPECT_TRUE(strSNABool(QStringLiteral("S")));
    // Only the exact capital S is true; the text is neither trimmed nor case-folded.
    for (const char *t : {"s", " S", "S ", "SI", "N", ""}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(strSNABool(QString::fromUtf8(t)));
    }
}

} // namespace cardo
