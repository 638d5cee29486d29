/*
 * Checks the conversion of floats and currency amounts to text, by pattern or in plain form, and
 * the reading of text back into floats. Pattern output and plain text depend on format settings,
 * which are passed in or taken from a process-wide current value, while the wire functions must
 * ignore that value. Expected texts are literals, so a change in rounding, sign or section choice
 * shows up as a differing string. One test replaces the process-wide settings and puts them back
 * before it goes on.
 */
#include "foundation/error.h"
#include "foundation/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cardo {

TEST(FormatFloat, followsThePatternsInUse)
{
    const struct
    {
        // Semicolons split a pattern into sections for positive, negative and zero values. A
        // negative section supplies its own sign, so «####0;####0» turns -7 into «7». If that
        // section is empty, the first one is used with a minus in front: «0;;#» gives «-5».
        const char *pattern;
        // The section depends on the rounded value: 0.001 under «#,0.00;;#» becomes zero at two
        // decimals and so takes the blank zero section. A percent sign is plain text and does not
        // multiply by 100.
        double value;
        // A 0 forces a digit and a # prints one only if it is needed, so 0.5 under «#.00» is «.50»
        // and zero under «###» is empty. The zeros furthest out decide: «#.######0.00» ignores its
        // second point and forces nine decimals. A comma among the digit positions turns on
        // grouping by three for the whole number.
        const char *text;
    } cases[] = {
        {"#,0.00", 1234.5, "1,234.50"},
        {"#,0.00", 0.5, "0.50"},
        {"#,0.00", 1234567.891, "1,234,567.89"},
        {"#,0.00;-#,0.00", -1234.5, "-1,234.50"},
        {"#0;-#0", 0, "0"},
        {"#0;-#0", -12.5, "-13"},
        {"#0;-#0;#", 0, ""},
        {"0;-0;#", 0, ""},
        {"0;;#", 0, ""},
        {"0;;#", -5, "-5"},
        {"#0.00;;#", 0, ""},
        {"#0.00;;#", 7.5, "7.50"},
        {"#,0.00;;#", 0.001, ""},
        {"#,0;;#", 1234, "1,234"},
        {"#,###,###,###,##0", 1234, "1,234"},
        {"#,###,###,###,##0", 0, "0"},
        {"#,###,###,###,##0", 1234567890123.0, "1,234,567,890,123"},
        {"000000000000000.00", 1234.5, "000000000001234.50"},
        {"#.00", 103.74 * 30.4, "3153.70"},
        {"#.00", 0.5, ".50"},
        {"#0.00", 1.5, "1.50"},
        {"#.######0.00", 1.5, "1.500000000"},
        {"0.00", 629.3, "629.30"},
        {"0", 1024, "1024"},
        {"0.00%", 12.5, "12.50%"},
        {"0.0 %", 12.5, "12.5 %"},
        {"#0.# %", 25, "25 %"},
        {"#0.# %", 25.25, "25.3 %"},
        {"###0.##", 1024, "1024"},
        {"###0.##", 3.14159, "3.14"},
        {"#,0.##### %", 12.5, "12.5 %"},
        {"#,0.000000", 1234.5, "1,234.500000"},
        {"#,0.", 1234.5, "1,235"},
        {"$#,0.0000", 1234.5, "$1,234.5000"},
        {"#,#0.00000", 1234.5, "1,234.50000"},
        {"$#,###.00", 1234.5, "$1,234.50"},
        {"$#,###.00", 0.5, "$.50"},
        {"$#,0.00", 1234.5, "$1,234.50"},
        {",0.00;-,0.00", -1234.5, "-1,234.50"},
        {",0.00%;-,0.00%", 12.5, "12.50%"},
        {"Registros:  0", 7, "Registros:  7"},
        {"Total e-mails: 0", 7, "Total e-mails: 7"},
        {"#,0.00;(#,0.00)", -1234.5, "(1,234.50)"},
        {"#,0.00;-#,0.00;#", 0, ""},
        {"$#,0.00;($#,0.00)", -5, "($5.00)"},
        {"$#,0.00;-$#,0.00", -5, "-$5.00"},
        {"$#,0.00;-$#,0.00;#", 0, ""},
        {"$#,0;-$#,0", 1234.5, "$1,235"},
        {"$#,0;($#,0)", -1234.4, "($1,234)"},
        {"0 %;-0 %", -12, "-12 %"},
        {"0.00 %;-0.00 %", 12.345, "12.35 %"},
        {"#0.00 %;-#0.00 %", -0.5, "-0.50 %"},
        {"#0.00000%;-#0.00000%", 1.5, "1.50000%"},
        {"##0.00;(##0.00)", -12.5, "(12.50)"},
        {"##,##0.00;(##,##0.00)", 1234.5, "1,234.50"},
        {"##,##0.00;(##,##0.00)", -1234.5, "(1,234.50)"},
        {"#,###,###,##0.00;(#,###,###,##0.00)", -1234.5, "(1,234.50)"},
        {"##0.0####\" %\"", 12.5, "12.5 %"},
        {"##0.0####\" %", 12.5, "12.5 %"},
        {"(##0.00###)\" %\"", 12.5, "(12.50) %"},
        {"####0;(####0)", -7, "(7)"},
        {"#########", 0, ""},
        {"#########", 123, "123"},
        {"###,###,###,##0.00###;(###,###,###,##0.00###)", -1234.56789, "(1,234.56789)"},
        {"##0.00##\" SMGDF\"", 1.5, "1.50 SMGDF"},
        {"##0.00##\" UMA\"", 103.7412, "103.7412 UMA"},
        {"#,0.000 %", 12.5, "12.500 %"},
        {"#,0.00000 %", 0.125, "0.12500 %"},
        {"####0;####0", -7, "7"},
        {"###", 0, ""},
        {"'#'0", 5, "#5"},
        {"\"Total: \"#,0", 1234, "Total: 1,234"},
        {"#,0.00;(#,0.00);Cero", 0, "Cero"},
    };
    for (const auto &c : cases) {
        // The pattern is traced along with the value because many rows share the same value.
        SCOPED_TRACE(testing::Message() << c.pattern << " of " << c.value);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text));
    }
}

// Values are first taken to fifteen significant digits, then ties go away from zero. 1.005 is
// stored slightly low but reads 1.00500000000000 at fifteen digits, so it becomes 1.01. The same
// step turns 123456789012345678 into 123456789012346000.
TEST(FormatFloat, roundsHalfAwayOnFifteenDigitsUnlikeQt)
{
    const struct
    {
        const char *pattern;
        double value;
        const char *text;
    } cases[] = {
        {"0.00", 1.005, "1.01"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.115, "1.12"},
        {"0.00", 0.125, "0.13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0", 3.5, "4"},
        {"#,0.00", 999.995, "1,000.00"},
        {"0.00", 0.1 + 0.2, "0.30"},
        {"#,0", 1e20, "100,000,000,000,000,000,000"},
        {"0.00", 123456789012345678.0, "123456789012346000.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " of " << c.value);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text));
    }
    // What the library's own number text gives for the same values.
    EXPECT_EQ(QString::number(1.005, 'f', 2), QStringLiteral("1.00"));
    // The stored double lies just below 2.675, so rounding its exact binary value goes down, while
    // formatFloat gives 2.68 for it.
    EXPECT_EQ(QString::number(2.675, 'f', 2), QStringLiteral("2.67"));
}

TEST(FormatFloat, negativeThatRoundsToZeroHasNoSign)
{
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00"), -0.001), QStringLiteral("0.00"));
    // The parentheses belong to the negative section, and they must not appear once the value has
    // rounded to zero.
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00;(#,0.00)"), -0.004), QStringLiteral("0.00"));
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00;(#,0.00);Cero"), -0.004), QStringLiteral("Cero"));
    EXPECT_EQ(formatFloat(QStringLiteral("0"), -0.0), QStringLiteral("0"));
    // The fifteen forced digits are filled with zeros and the minus goes in front of them, outside
    // that count.
    EXPECT_EQ(formatFloat(QStringLiteral("000000000000000.00"), -1234.5),
              QStringLiteral("-000000000001234.50"));
}

TEST(FormatFloat, exponentOnlyAfterADigitPosition)
{
    const struct
    {
        // E+ writes the sign of the exponent in both directions, E- writes only a minus: 1234.5
        // gives E+03 and E03. The letter keeps its case. In «Serie E-0» no digit position comes
        // before the E, so it is ordinary text and the 0 after it takes the value.
        const char *pattern;
        double value;
        // Rounding the mantissa can carry into the exponent: 9.999 with three digits becomes 10.0
        // and is written 1.00E+01.
        const char *text;
    } cases[] = {
        {"0.00E+00", 1234.5, "1.23E+03"}, {"0.00E-00", 1234.5, "1.23E03"}, {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", 9.999, "1.00E+01"},  {"0.00E+00", 0, "0.00E+00"},     {"0.00e-0", -0.5, "-5.00e-1"},
        {"Serie E-0", 3, "Serie E-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text));
    }
}

TEST(FormatFloat, usesTheGivenSettingsAndOddInput)
{
    // In a pattern the point and the comma only mark roles. The characters actually written come
    // from the settings, so the same pattern can give «1.234,50».
    FormatSettings fs;
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QLatin1Char('.');
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00"), 1234.5, fs), QStringLiteral("1.234,50"));
    EXPECT_EQ(floatToStr(1234.5, fs), QStringLiteral("1234,5"));
    // An empty pattern falls back to the plain text form.
    EXPECT_EQ(formatFloat(QString(), 1234.5), QStringLiteral("1234.5"));
    const QString money = QStringLiteral("#,0.00");
    EXPECT_EQ(formatFloat(money, std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(formatFloat(money, -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    // The largest double has 309 integer digits, which take 102 separators (308 / 3, rounded
    // down), plus the point and two decimals.
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00"), std::numeric_limits<double>::max()).size(),
              309 + 102 + 3);
    // Sections after the third are ignored.
    EXPECT_EQ(formatFloat(QStringLiteral("0;-0;zero;extra"), 0), QStringLiteral("zero"));
    // The quote opens literal text that never closes, and there is no digit position, so nothing
    // is written.
    EXPECT_EQ(formatFloat(QStringLiteral("\""), 5), QString());
}

TEST(FormatFloat, threeSignificantDigitsThenTwoDecimals)
{
    // 66.666... is cut to three significant digits, 66.7, before the pattern pads it to two
    // decimals. Formatting directly would give 66.67.
    EXPECT_EQ(formatFloat(QStringLiteral("0.00 %"), roundSignificantHalfAway(2.0 / 3.0 * 100.0, 3)),
              QStringLiteral("66.70 %"));
    EXPECT_EQ(formatFloat(QStringLiteral("0.00 %"), roundSignificantHalfAway(1.0 * 100.0, 3)),
              QStringLiteral("100.00 %"));
}

TEST(FormatFloat, readBackRoundingOfTwoDecimals)
{
    // The daily amount is rounded to 3153.70 by the trip through text, and only then multiplied:
    // 3153.70 * 12 is 37844.40. Without that trip, 3153.696 * 12 would print 37844.35.
    const double daily = strToFloat(formatFloat(QStringLiteral("#.00"), 103.74 * 30.4));
    EXPECT_EQ(formatFloat(QStringLiteral("#.00"), daily * 12), QStringLiteral("37844.40"));
}

TEST(FormatCurr, formatsExactAmounts)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const struct
    {
        const char *pattern;
        // Raw units are ten-thousandths, so 12345000 is 1234.5 and prints as 1235 without
        // decimals, while 4000 is 0.4, rounds to zero and takes the blank zero section. The
        // extreme rows need all nineteen digits, so the amount must not pass through the
        // fifteen-digit float path.
        qint64 raw;
        const char *text;
    } cases[] = {
        {"#0;-#0", 12345000, "1235"},
        {"#0;-#0;#", 0, ""},
        {"#,0;-#,0", -12340000, "-1,234"},
        {"#,0;-#,0;#", 4000, ""},
        {"$#,0;-$#,0", 12345000, "$1,235"},
        {"$#,0;-$#,0;#", -12345000, "-$1,235"},
        {"$#,0;($#,0)", -12345000, "($1,235)"},
        {"0 %;0 %", -50000, "5 %"},
        {"#,0.00", 50, "0.01"},
        {"#,0.00", 10050, "1.01"},
        {"0.00", 9000000000000050LL, "900000000000.01"},
        {"#,0.0000", max, "922,337,203,685,477.5807"},
        {"#,0.0000", min, "-922,337,203,685,477.5808"},
        {"#,0.00", max, "922,337,203,685,477.58"},
        {"#,0.000000", 12345, "1.234500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " of " << c.raw);
        EXPECT_EQ(formatCurr(QString::fromUtf8(c.pattern), Currency::fromRaw(c.raw)),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(formatCurr(QString(), Currency::fromRaw(12345000)), QStringLiteral("1234.5"));
}

TEST(FormatFixed, hasExactlyTheDecimalsAsked)
{
    // The last argument switches the thousands separators on; the decimals are padded or rounded
    // to the exact count.
    EXPECT_EQ(formatFixedFloat(1234.5, 2, true), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatFixedFloat(1234.5, 0, false), QStringLiteral("1235"));
    EXPECT_EQ(formatFixedFloat(-0.001, 2, false), QStringLiteral("0.00"));
    EXPECT_EQ(formatFixedFloat(0.5, 3, false), QStringLiteral("0.500"));
    EXPECT_EQ(formatFixedFloat(2.0 / 3.0 * 100.0, 2, false), QStringLiteral("66.67"));
    EXPECT_EQ(formatFixedCurr(Currency::fromRaw(-12345000), 2, true), QStringLiteral("-1,234.50"));
}

TEST(FloatToStr, writesFifteenSignificantDigits)
{
    const struct
    {
        // Plain notation holds from 0.0001 up to fifteen integer digits. Beyond that an exponent
        // is used: 0.00001 is «1E-5» and 1e15 is «1E15», though 123456789012345 stays plain.
        // Trailing zeros are dropped and negative zero loses its sign.
        double value;
        const char *text;
    } cases[] = {
        {1120.0 / 24.0, "46.6666666666667"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234.5, "1234.5"},
        {100, "100"},
        {37.55, "37.55"},
        {0, "0"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-0.000012345, "-1.2345E-5"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"},
        {1.5e300, "1.5E300"},
        {2.0 / 3.0 * 1e20, "6.66666666666667E19"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatToStr(c.value), QString::fromUtf8(c.text));
        // Under the default settings, wire text and display text are the same.
        EXPECT_EQ(floatToWireText(c.value), QString::fromUtf8(c.text));
    }
    // Ten additions of 0.1 end slightly below 1; fifteen digits hide that error.
    double sum = 0;
    for (int i = 0; i < 10; ++i) {
        sum += 0.1;
    }
    EXPECT_EQ(floatToStr(sum), QStringLiteral("1"));
    EXPECT_EQ(floatToStr(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(floatToStr(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

TEST(CurrToStr, writesTheExactAmount)
{
    EXPECT_EQ(currToStr(Currency::fromRaw(12345000)), QStringLiteral("1234.5"));
    EXPECT_EQ(currToStr(Currency::fromRaw(1000000)), QStringLiteral("100"));
    EXPECT_EQ(currToStr(Currency::fromRaw(-1)), QStringLiteral("-0.0001"));
    EXPECT_EQ(currToStr(Currency()), QStringLiteral("0"));
    // The magnitude of the smallest amount exceeds the largest qint64, so the sign cannot be
    // removed by negating the raw value.
    EXPECT_EQ(currToStr(Currency::fromRaw(std::numeric_limits<qint64>::min())),
              QStringLiteral("-922337203685477.5808"));
}

TEST(WireFloat, keepsThePointWhateverTheSettings)
{
    FormatSettings comma;
    comma.decimalSeparator = QLatin1Char(',');
    // The settings are shared by the whole process. They must be restored before the test ends, or
    // later tests would format with a comma. EXPECT macros let the test continue after a failure,
    // so the restoring line is still reached.
    const FormatSettings saved = FormatSettings::current();
    FormatSettings::setCurrent(comma);
    EXPECT_EQ(floatToWireText(1234.5), QStringLiteral("1234.5"));
    double v = 0;
    EXPECT_TRUE(tryWireTextToFloat(QStringLiteral("1234.5"), v));
    FormatSettings::setCurrent(saved);
    EXPECT_EQ(v, 1234.5);

    const struct
    {
        const char *text;
        double value;
    } good[] = {
        {"-2.5", -2.5}, {"1E-5", 0.00001}, {"1e3", 1000}, {"46.6666666666667", 46.6666666666667}, {"0", 0},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects, so the «0» row proves that the result was really
        // written.
        double value = -1;
        EXPECT_TRUE(tryWireTextToFloat(QString::fromUtf8(c.text), value));
        EXPECT_EQ(value, c.value);
    }
    // Wire text is strict: no surrounding blanks, no comma, no words for infinity, and a number
    // too large for a double is refused instead of becoming infinite.
    for (const char *bad : {"", "abc", "1.2.3", "1e", "inf", "nan", " 1", "1,5", "1e999"}) {
        SCOPED_TRACE(bad);
        double value = 0;
        EXPECT_FALSE(tryWireTextToFloat(QString::fromUtf8(bad), value));
    }
}

// Text from users follows other rules than wire text: outer blanks, a leading plus and a bare
// point at either end are accepted, but exponents are not. So the «1E-5» that floatToStr can write
// is not readable here.
TEST(StrToFloat, readsPlainNumbersOnly)
{
    const struct
    {
        const char *text;
        double value;
    } good[] = {
        {" 12.5 ", 12.5}, {"-3", -3}, {"+.5", 0.5}, {"5.", 5}, {"\t7\n", 7}, {"0001.250", 1.25},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_TRUE(tryStrToFloat(QString::fromUtf8(c.text), value));
        EXPECT_EQ(value, c.value);
    }
    for (const char *bad : {"", "  ", "1e3", "1E-5", "inf", "nan", "-inf", "1 234", "1,234.5", ".", "-",
                            "12a", "0x10", "1..2", "--1"}) {
        SCOPED_TRACE(bad);
        double value = 0;
        EXPECT_FALSE(tryStrToFloat(QString::fromUtf8(bad), value));
    }
    double value = 1;
    // A 1 followed by 400 zeros exceeds the largest double, about 1.8e308, and is refused. The
    // tiny number after it is below the smallest double and is accepted as 0.
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("1") + QString(400, QLatin1Char('0')), value));
    EXPECT_TRUE(
        tryStrToFloat(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QLatin1Char('1'), value));
    EXPECT_EQ(value, 0.0);

    FormatSettings comma;
    comma.decimalSeparator = QLatin1Char(',');
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("1,5"), value, comma));
    EXPECT_EQ(value, 1.5);
    // The separator in the settings replaces the point; it is not accepted in addition to it.
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("1.5"), value, comma));

    try {
        strToFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        // The error quotes the rejected text, so the wording is part of what callers can show.
        EXPECT_EQ(e.message(), QStringLiteral("'abc' no es un valor numérico válido"));
    }
}

} // namespace cardo
