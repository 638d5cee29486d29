/*
 * Checks format, which fills a pattern with %-style specifiers from a list of typed arguments. The
 * tests go from plain integers and texts through indexed arguments, grouped and rounded numbers
 * and custom settings to the patterns that must raise ConversionError. Every call stands alone, so
 * a failure points at one pattern and its arguments.
 */
#include "foundation/error.h"
#include "foundation/format_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

// For %d the precision is a minimum number of digits, filled with zeros and not counting the sign,
// so -5 with "%.3d" gives "-005". For %s it is a maximum, so "%.2s" cuts "abcd" to "ab". The width
// only pads, on the left unless a minus sign is given.
TEST(FormatText, integersAndTexts)
{
    EXPECT_EQ(format(QStringLiteral("%s"), {"abc"}), QStringLiteral("abc"));
    EXPECT_EQ(format(QStringLiteral("%d registros"), {42}), QStringLiteral("42 registros"));
    EXPECT_EQ(format(QStringLiteral("%2.2d"), {5}), QStringLiteral("05"));
    EXPECT_EQ(format(QStringLiteral("%4.4d"), {2530 - 2400}), QStringLiteral("0130"));
    EXPECT_EQ(format(QStringLiteral("%.3d"), {-5}), QStringLiteral("-005"));
    // The smallest qint64 has no positive counterpart, so code that negates the value before
    // writing its digits would overflow here.
    EXPECT_EQ(format(QStringLiteral("%d"), {std::numeric_limits<qint64>::min()}),
              QStringLiteral("-9223372036854775808"));
    for (int i : {0, 7, 15}) {
        EXPECT_EQ(format(QStringLiteral("RI_ITEM_%2.2d"), {i}),
                  QStringLiteral("RI_ITEM_%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(format(QStringLiteral("%5d|%-5d|"), {42, 42}), QStringLiteral("   42|42   |"));
    EXPECT_EQ(format(QStringLiteral("%5s|%.2s"), {"ab", QStringLiteral("abcd")}), QStringLiteral("   ab|ab"));
    EXPECT_EQ(format(QStringLiteral("100%% %s"), {QString::fromUtf8("Sí")}), QString::fromUtf8("100% Sí"));
    EXPECT_EQ(format(QStringLiteral("sin argumentos"), {}), QStringLiteral("sin argumentos"));
    EXPECT_EQ(format(QStringLiteral("%s|%s"), {QLatin1String("l1"), QChar(u'\u00f1')}),
              QString::fromUtf8("l1|ñ"));
}

TEST(FormatText, indexedArgumentsMoveTheNextOne)
{
    EXPECT_EQ(format(QStringLiteral("%1:s %0:s"), {"a", "b"}), QStringLiteral("b a"));
    // An index also moves the place from which the following arguments are read: 1 gives "b", the
    // next is 2 or "c", index 0 gives "a", and the next is 1, "b" again.
    EXPECT_EQ(format(QStringLiteral("%1:s %s %0:s %s"), {"a", "b", "c"}), QStringLiteral("b c a b"));
    EXPECT_EQ(format(QStringLiteral("%5:d-%0:d-%d"), {0, 1, 2, 3, 4, 5}), QStringLiteral("5-0-1"));
    EXPECT_EQ(format(QStringLiteral("%0:-4s|"), {"x"}), QStringLiteral("x   |"));
}

// Halves round away from zero as seen in decimal: 1.005 gives "1.01" although its binary value
// lies slightly below the half. A missing precision means two decimals, but a point with no digits
// after it means none. A result that rounds to zero loses its sign, and a width that is too small
// never cuts the number.
TEST(FormatText, numbersAreGroupedAndRounded)
{
    const struct
    {
        const char *pattern;
        double value;
        const char *text;
    } cases[] = {
        {"%14.2n", 1234.5, "      1,234.50"},
        {"%8.0n", 1234.4, "   1,234"},
        {"%14.n", 1234.5, "         1,235"},
        {"%14.3n", 1234.5, "     1,234.500"},
        {"%14.4n", 1234.5, "    1,234.5000"},
        {"%14.5n", 1234.5, "   1,234.50000"},
        {"%14n", 1234.5, "      1,234.50"},
        {"%2.2n", 1234567.125, "1,234,567.13"},
        {"Avance %4.1n", 25, "Avance 25.0"},
        {"%f", 2.5, "2.50"},
        {"%3.2f", 1.005, "1.01"},
        {"%.1f", 0.25, "0.3"},
        {"%.2f", 2.675, "2.68"},
        {"%.0f", 2.5, "3"},
        {"%f", -0.001, "0.00"},
        {"%f", 1234567.5, "1234567.50"},
        {"%m", 1234.5, "$1,234.50"},
        {"%m", -1234.5, "-$1,234.50"},
        {"%m", -0.001, "$0.00"},
        {"%.0m", 1234.5, "$1,235"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(format(QString::fromUtf8(c.pattern), {c.value}), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(format(QStringLiteral("%2.2n Horas Por Usuario %d"), {7.5, 3}),
              QStringLiteral("7.50 Horas Por Usuario 3"));
    EXPECT_EQ(format(QStringLiteral("%n"), {1234567}), QStringLiteral("1,234,567.00"));
    // The raw value counts ten-thousandths, so -12345050 is -1234.5050, which rounds away from
    // zero to -1234.51.
    EXPECT_EQ(format(QStringLiteral("%m"), {Currency::fromRaw(-12345050)}), QStringLiteral("-$1,234.51"));
    // Each star takes an argument of its own before the value: width 8, precision 3, then 2.675.
    EXPECT_EQ(format(QStringLiteral("%*.*f"), {8, 3, 2.675}), QStringLiteral("   2.675"));
    EXPECT_EQ(format(QStringLiteral("%*.*f"), {6, 1, 2.25}), QStringLiteral("   2.3"));
}

TEST(FormatText, usesTheGivenSettings)
{
    FormatSettings fs;
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QLatin1Char('.');
    fs.currencyString = QStringLiteral("MXN");
    fs.currencyFormat = 3;
    fs.negCurrFormat = 0;
    EXPECT_EQ(format(QStringLiteral("%n"), {1234.5}, fs), QStringLiteral("1.234,50"));
    // Format 3 puts the symbol after the amount with a space between. Negative format 0 uses
    // parentheses in place of the minus sign, with the symbol directly before the amount.
    EXPECT_EQ(format(QStringLiteral("%m|%m"), {1234.5, -5}, fs), QStringLiteral("1.234,50 MXN|(MXN5,00)"));
    const QList<FormatArg> args = {QStringLiteral("x"), 2};
    EXPECT_EQ(format(QStringLiteral("%s%d"), args), QStringLiteral("x2"));
}

TEST(FormatText, badPatternsAndArgumentsRaise)
{
    const QString pattern = QStringLiteral("%d");
    try {
        // A fractional number is refused for %d, not truncated. FAIL returns from the test without
        // throwing, so the handler below sees only the error from format.
        format(pattern, {1.5});
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Formato '%d' inválido o incompatible con el argumento"));
    }
    try {
        format(QStringLiteral("%d %d"), {1});
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No hay argumento para el formato '%d %d'"));
    }
    EXPECT_THROW(format(QStringLiteral("%s"), {5}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%f"), {"5"}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%x"), {5}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("abc %"), {5}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%5"), {5}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%7:d"), {1}), ConversionError);
    // A huge width is refused both when written in the pattern and when passed through a star;
    // honouring it would mean building a text of that length.
    EXPECT_THROW(format(QStringLiteral("%99999999d"), {1}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%*d"), {100000000, 1}), ConversionError);
    EXPECT_THROW(format(QStringLiteral("%*d"), {1.5, 1}), ConversionError);
}

} // namespace cardo
