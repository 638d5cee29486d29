/*
 * Checks how an amount of money is spelled out in Spanish words, with an optional currency word
 * and cents written as a fraction of 100. Ordinary amounts go through one helper that builds the
 * Currency from a double, while the extreme ones are built from raw units because a double cannot
 * hold all their digits. The tables cover the irregular number words, the scale words, and then
 * sign, cents and rounding.
 */
#include "foundation/monto_con_letra.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

// Going through Currency::fromDouble keeps four decimals, so half-cent inputs such as 0.995 reach
// the wording code intact and are rounded to cents there.
static QString montoConLetraTestWords(double amount, bool cents, const char *moneda = "")
{
    return montoConLetra(Currency::fromDouble(amount), QString::fromUtf8(moneda), cents);
}

TEST(MontoConLetra, wholeNumbers)
{
    const struct
    {
        double amount;
        // One is always the short «Un», also inside compounds and before «Mil». A group of exactly
        // 100 is «Cien», but 101 is «Ciento Un». Scales are long: 10^9 is «Un Mil Millones» and
        // 10^12 is «Un Billón».
        const char *words;
    } cases[] = {
        {1, "Un"},
        {16, "Dieciseis"},
        {20, "Veinte"},
        {21, "Veintiun"},
        {22, "Veintidos"},
        {29, "Veintinueve"},
        {31, "Treinta y Un"},
        {40, "Cuarenta"},
        {99, "Noventa y Nueve"},
        {100, "Cien"},
        {101, "Ciento Un"},
        {110, "Ciento Diez"},
        {121, "Ciento Veintiun"},
        {200, "Doscientos"},
        {999, "Novecientos Noventa y Nueve"},
        {1000, "Un Mil"},
        {1001, "Un Mil Un"},
        {20000, "Veinte Mil"},
        {21000, "Veintiun Mil"},
        {100000, "Cien Mil"},
        {101000, "Ciento Un Mil"},
        {999999, "Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve"},
        {1000000, "Un Millón"},
        {1000001, "Un Millón Un"},
        {2000000, "Dos Millones"},
        {1500000, "Un Millón Quinientos Mil"},
        {21000000, "Veintiun Millones"},
        {1000000000, "Un Mil Millones"},
        {1000001000, "Un Mil Millones Un Mil"},
        {2000000000, "Dos Mil Millones"},
        {1000000000000, "Un Billón"},
        {2000000000000, "Dos Billones"},
        {1000001000000, "Un Billón Un Millón"},
        {1001000000000, "Un Billón Un Mil Millones"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(montoConLetraTestWords(c.amount, false), QString::fromUtf8(c.words));
    }
}

TEST(MontoConLetra, scaleWordsFollowTheWholeCount)
{
    // The thousands of millions carry «Millones» even when the millions group is empty, so that
    // these two amounts read differently.
    EXPECT_EQ(montoConLetraTestWords(1002000000000, false), QString::fromUtf8("Un Billón Dos Mil Millones"));
    // The 2 sits in the plain thousands here and the count of millions is zero, so no «Millones»
    // may appear.
    EXPECT_EQ(montoConLetraTestWords(1000000002000, false), QString::fromUtf8("Un Billón Dos Mil"));
    // One thousand and one millions are plural.
    EXPECT_EQ(montoConLetraTestWords(1001000000, false), QString::fromUtf8("Un Mil Un Millones"));
    EXPECT_EQ(montoConLetraTestWords(1000002000000, false), QString::fromUtf8("Un Billón Dos Millones"));
    // The count of millions is 1001, built from two groups of three digits that share one closing
    // «Millones».
    EXPECT_EQ(montoConLetraTestWords(2001001000000, false),
              QString::fromUtf8("Dos Billones Un Mil Un Millones"));
}

TEST(MontoConLetra, centsSignAndCurrencyWord)
{
    const struct
    {
        double amount;
        // With cents, the amount is rounded before it is split, so 999.995 carries into «Un Mil
        // 00/100». Without cents the fraction is cut off: -12.99 gives «Menos Doce». The sign is
        // dropped when what remains is zero, as for -0.004 with cents and -0.5 without.
        bool cents;
        const char *moneda;
        const char *words;
    } cases[] = {
        {1234.56, true, "", "Un Mil Doscientos Treinta y Cuatro 56/100"},
        {1234.56, true, "Pesos", "Un Mil Doscientos Treinta y Cuatro Pesos 56/100"},
        {0, true, "", "Cero 00/100"},
        {0.5, true, "", "Cero 50/100"},
        {0, false, "Pesos", "Cero Pesos"},
        {-12.34, true, "", "Menos Doce 34/100"},
        {-12.99, false, "", "Menos Doce"},
        {0.005, true, "", "Cero 01/100"},
        {0.994, true, "", "Cero 99/100"},
        {0.995, true, "", "Un 00/100"},
        {999.995, true, "", "Un Mil 00/100"},
        {1.1, true, "M.N.", "Un M.N. 10/100"},
        {-0.004, true, "", "Cero 00/100"},
        {-0.5, false, "", "Cero"},
        {10000000000000.25, true, "", "Diez Billones 25/100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(montoConLetraTestWords(c.amount, c.cents, c.moneda), QString::fromUtf8(c.words));
    }
}

TEST(MontoConLetra, largestAmountsWithCents)
{
    // The largest raw value is 922337203685477.5807, whose fraction rounds to 58 cents.
    const QString words = QString::fromUtf8("Novecientos Veintidos Billones Trescientos Treinta y Siete Mil "
                                            "Doscientos Tres Millones Seiscientos Ochenta y Cinco Mil "
                                            "Cuatrocientos Setenta y Siete 58/100");
    EXPECT_EQ(montoConLetra(Currency::fromRaw(std::numeric_limits<qint64>::max()), QString(), true), words);
    // The smallest value has a magnitude one unit beyond the largest qint64, so it cannot simply
    // be negated. Its fraction .5808 also rounds to 58, hence the same words.
    EXPECT_EQ(montoConLetra(Currency::fromRaw(std::numeric_limits<qint64>::min()), QString(), true),
              QStringLiteral("Menos ") + words);
}

} // namespace cardo
