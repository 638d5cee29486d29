#include "foundation/error.h"
#include "foundation/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace cardo {

TEST(Rounding, textRoundingWorksOnFifteenSignificantDigits)
{
    const struct
    {
        double value;
        int decimals;
        double rounded;
    } cases[] = {
        // The binary values lie just below the half; their 15-digit form does not.
        {1.005, 2, 1.01}, {2.675, 2, 2.68},   {1.115, 2, 1.12},     {0.125, 2, 0.13},
        {2.5, 0, 3},      {-2.5, 0, -3},      {0.5, 0, 1},          {0.05, 0, 0},
        {0.049, 1, 0.0},  {9.995, 2, 10},     {999.9996, 3, 1000},  {-999.9996, 3, -1000},
        {1e-20, 2, 0},    {1234.5, -2, 1200}, {0.1 + 0.2, 15, 0.3}, {2.3449, 2, 2.34},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(digitsToDouble(roundForText(c.value, c.decimals)), c.rounded);
    }
}

TEST(Rounding, digitsOfFloatsAndAmounts)
{
    const DecimalDigits a = decimalDigits15(1.005);
    EXPECT_EQ(std::string(a.digits, size_t(a.count)), "1005");
    EXPECT_EQ(a.pointPos, 1);
    const DecimalDigits b = decimalDigits15(-0.00012);
    EXPECT_TRUE(b.negative);
    EXPECT_EQ(std::string(b.digits, size_t(b.count)), "12");
    EXPECT_EQ(b.pointPos, -3);
    EXPECT_TRUE(decimalDigits15(0.0).isZero());
    EXPECT_TRUE(decimalDigits15(-0.0).isZero());

    const DecimalDigits m = decimalDigitsOf(Currency::fromRaw(std::numeric_limits<qint64>::min()));
    EXPECT_TRUE(m.negative);
    EXPECT_EQ(std::string(m.digits, size_t(m.count)), "9223372036854775808");
    EXPECT_EQ(m.pointPos, 15);
    const DecimalDigits n = decimalDigitsOfScaled(1200, 4);
    EXPECT_EQ(std::string(n.digits, size_t(n.count)), "12");
    EXPECT_EQ(n.pointPos, 0);
}

// The 15-significant-digit form as printf writes it: "d.dddddddddddddde+xx", trailing zeros dropped.
static std::pair<std::string, int> roundingPrintfDigits(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return {digits, std::atoi(p + 1) + 1};
}

// Amounts, rates and quantities of a few decimals take a shorter road to their digits than other
// floats; both must give the digits of the correctly rounded 15-digit form, under any rounding
// mode of the thread, including for the floats one step beside such a decimal.
TEST(Rounding, floatsOfFewDecimalsHaveTheDigitsOfTheirFifteenDigitForm)
{
    std::mt19937_64 random(20261217);
    std::vector<double> values = {0.0001,
                                  0.00015,
                                  0.00005,
                                  1e-300,
                                  5e-324,
                                  0.1 + 0.2,
                                  99999999999.9999,
                                  100000000000.0,
                                  99999999999.99995,
                                  999999999999999.0,
                                  1e15,
                                  123456789.1234,
                                  0.3,
                                  2.675,
                                  1e22,
                                  4503599627370497.0};
    for (int i = 0; i < 20000; ++i) {
        const int decimals = int(random() % 6);
        const std::int64_t scaled = std::int64_t(random() % 1000000000000000ULL) >> (random() % 40);
        const double exact = double(scaled) / std::pow(10.0, decimals);
        values.push_back(exact);
        values.push_back(std::nextafter(exact, 0.0));
        values.push_back(std::nextafter(exact, 1e300));
        // Any finite float, by its bits.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) {
            values.push_back(bits);
        }
    }
    const int mode = std::fegetround();
    for (const double v : {1.0, -1.0}) {
        for (const double magnitude : values) {
            const double value = v * magnitude;
            const auto [digits, pointPos] = roundingPrintfDigits(value);
            for (const int round : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
                std::fesetround(round);
                const DecimalDigits d = decimalDigits15(value);
                std::fesetround(mode);
                const std::string got(d.digits, std::size_t(d.count));
                if (got != digits || (!d.isZero() && (d.pointPos != pointPos || d.negative != (value < 0)))) {
                    ADD_FAILURE() << std::hexfloat << value << " in mode " << round << ": " << got << " at "
                                  << d.pointPos << ", not " << digits << " at " << pointPos;
                    return;
                }
            }
        }
    }
}

TEST(Rounding, moneyRoundsHalfAwayOnTenThousandths)
{
    const struct
    {
        double value;
        int decimals;
        qint64 raw;
    } cases[] = {
        {2.345, 2, 23500},
        {-2.345, 2, -23500},
        {2.3449, 2, 23400},
        {1.005, 2, 10100},
        {-1.005, 2, -10100},
        {0.005, 2, 100},
        {2.5, 0, 30000},
        {-2.5, 0, -30000},
        {3.5, 0, 40000},
        {0.0, 2, 0},
        {1.23455, 4, 12346},
        {1.234565, 5, 12346},
        {50.0 / 60.0, 2, 8300},
        {0.00004, 4, 0},
        {0.00005, 4, 1},
        // Far beyond what x * 10^d * 10000 can hold in 64 bits.
        {9.0e14, 2, 9000000000000000000LL},
        {-9.0e14, 5, -9000000000000000000LL},
        {922337203685477.0, 0, 9223372036854770000LL},
        {900000000000.125, 2, 9000000000001300LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(roundMoneyHalfAway(c.value, c.decimals).raw(), c.raw);
    }
    EXPECT_THROW(roundMoneyHalfAway(1.0e15, 2), ArithmeticError);
    EXPECT_THROW(roundMoneyHalfAway(std::numeric_limits<double>::quiet_NaN(), 2), ArithmeticError);
    EXPECT_THROW(roundMoneyHalfAway(std::numeric_limits<double>::infinity(), 0), ArithmeticError);
    EXPECT_THROW(roundMoneyHalfAway(1.0, 6), ValidationError);
    EXPECT_THROW(roundMoneyHalfAway(1.0, -1), ValidationError);
}

TEST(Rounding, amountsRoundExactly)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const struct
    {
        qint64 raw;
        int decimals;
        qint64 rounded;
    } cases[] = {
        {10050, 2, 10100},
        {-10050, 2, -10100},
        {10049, 2, 10000},
        {25000, 0, 30000},
        {-25000, 0, -30000},
        {24999, 0, 20000},
        {12345, 4, 12345},
        {12345, 3, 12350},
        {max, 2, 9223372036854775800LL},
        {min, 2, -9223372036854775800LL},
        {9223372036854775750LL, 2, 9223372036854775800LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(roundCurrencyHalfAway(Currency::fromRaw(c.raw), c.decimals).raw(), c.rounded);
    }
    EXPECT_THROW(roundCurrencyHalfAway(Currency::fromRaw(max), 0), ArithmeticError);
    EXPECT_THROW(roundCurrencyHalfAway(Currency::fromRaw(1), 5), ValidationError);
}

TEST(Rounding, nearestTiesToEvenAndTruncation)
{
    const struct
    {
        double value;
        double even;
        double trunc;
    } cases[] = {
        {2.5, 2, 2},    {3.5, 4, 3},
        {-2.5, -2, -2}, {-3.5, -4, -3},
        {0.5, 0, 0},    {1.5, 2, 1},
        {2.4999, 2, 2}, {2.6, 3, 2},
        {-2.9, -3, -2}, {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    };
    // The rules must not follow the thread's rounding mode.
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.even);
        EXPECT_EQ(truncTowardZero(c.value), c.trunc);
    }
    EXPECT_EQ(roundMoneyHalfAway(2.345, 2).raw(), 23500);
    std::fesetround(mode);
}

TEST(Rounding, significantDigits)
{
    EXPECT_EQ(roundSignificantHalfAway(2.0 / 3.0 * 100.0, 3), 66.7);
    EXPECT_EQ(roundSignificantHalfAway(100.0, 3), 100.0);
    EXPECT_EQ(roundSignificantHalfAway(99.95, 3), 100.0);
    EXPECT_EQ(roundSignificantHalfAway(0.0012345, 3), 0.00123);
    EXPECT_EQ(roundSignificantHalfAway(-0.0012355, 3), -0.00124);
}

} // namespace cardo
