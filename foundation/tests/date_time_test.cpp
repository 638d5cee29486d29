/*
 * Dates are checked as day counts from 30 December 1899 with the time as a fraction, and money as
 * a whole number of ten-thousandths. The tests go through conversions in both directions, rounding
 * at the edges, and the exceptions for impossible dates and for overflow.
 */
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(DateTime, countsDaysFromTheBaseDay)
{
    // The count is signed: 31 December 1899 is 1, the day before the base day is -1, and 1 January
    // of the year 1 is -693593.
    const struct
    {
        int y, m, d;
        double days;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2021, 1, 5, 44201}, {2000, 2, 29, 36585}, {1, 1, 1, -693593},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.days);
        const DateTime dt = DateTime::encodeDate(c.y, c.m, c.d);
        EXPECT_EQ(dt.days(), c.days);
        EXPECT_EQ(dt.toQDate(), QDate(c.y, c.m, c.d));
    }
    EXPECT_TRUE(DateTime().isEmpty());
}

TEST(DateTime, rejectsImpossibleDates)
{
    EXPECT_FALSE(DateTime::tryEncodeDate(2021, 2, 29));
    EXPECT_FALSE(DateTime::tryEncodeDate(2021, 13, 1));
    EXPECT_FALSE(DateTime::tryEncodeDate(0, 1, 1));
    EXPECT_TRUE(DateTime::tryEncodeDate(2024, 2, 29));
    EXPECT_THROW(DateTime::encodeDate(2021, 4, 31), ConversionError);
}

TEST(DateTime, splitsDateAndTimeLikeThePlatform)
{
    const DateTime noon = DateTime::encodeDate(2021, 1, 5) + 0.5;
    EXPECT_EQ(noon.toQDateTime(), QDateTime(QDate(2021, 1, 5), QTime(12, 0)));
    // Days of the week count from Sunday as 1, so Monday is 2 and Tuesday 3.
    EXPECT_EQ(noon.dayOfWeek(), 3); // a Tuesday
    // Before the base day the whole part is the date and the fraction still the time.
    const DateTime before(-1.25);
    EXPECT_EQ(before.toQDate(), QDate(1899, 12, 29));
    EXPECT_EQ(before.toQTime(), QTime(6, 0));
    EXPECT_EQ(DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).days(), -1.25);
    // A value a hair below midnight rounds to the next day, never to 24:00.
    const DateTime almost(44201.9999999999);
    EXPECT_EQ(almost.toQDateTime(), QDateTime(QDate(2021, 1, 6), QTime(0, 0)));
}

TEST(Currency, roundsFloatsToTenThousandthsTiesToEven)
{
    // Half of a ten-thousandth, 0.00005, is a tie and goes to the even 0, while 0.000051 is past
    // the tie and gives 1.
    const struct
    {
        double value;
        qint64 raw;
    } cases[] = {
        {1.5, 15000}, {0.00005, 0}, {-0.00005, 0}, {0.000051, 1}, {2.345, 23450}, {-1234.5678, -12345678},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw);
    }
    // 1e16 would need 1e20 ten-thousandths, more than a qint64 holds.
    EXPECT_THROW(Currency::fromDouble(1e16), ArithmeticError);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), ArithmeticError);
}

TEST(Currency, arithmeticRoundsAndRefusesOverflow)
{
    EXPECT_EQ((Currency::fromDouble(2.5) * Currency::fromDouble(0.3333)).raw(),
              8332); // 0.83325: the tie goes to even
    // The exact result 3.3333... is kept to four decimals, which is raw 33333.
    EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(3)).raw(), 33333);
    EXPECT_THROW(Currency::fromInt(1) / Currency(), ArithmeticError);
    // The sum throws and does not wrap round to a negative amount.
    EXPECT_THROW(Currency::fromRaw(std::numeric_limits<qint64>::max()) + Currency::fromRaw(1),
                 ArithmeticError);
}

} // namespace cardo
