/*
 * Date and time values are written as text through letter patterns, read back from user text, and
 * exchanged in ISO form. Each test runs a table of cases, and a small helper builds the expected
 * values from calendar parts. Calls without a FormatSettings argument use the process-wide
 * settings, while the other tests pass their own object. The reading functions come in pairs: the
 * try form reports failure through its result, the plain form throws ConversionError.
 */
#include "foundation/date_format.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

static DateTime dateFormatTestValue(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // Before the base day the fraction runs the other way: -1.25 is 29 December 1899 at 06:00.
    const DateTime date = DateTime::encodeDate(y, mo, d);
    // The time is a fraction of a day: 13:30 is 0.5625, so 5 January 2021 at 13:30 becomes
    // 44201.5625.
    const double time = DateTime::encodeTime(h, mi, s, ms).days();
    return date.days() < 0 ? date - time : date + time;
}

TEST(FormatDateTime, writesThePatternsOfTheSystem)
{
    // A Tuesday with a one-digit day and month and an afternoon hour, so that padding and the
    // twelve-hour clock both show in the texts.
    const DateTime value = dateFormatTestValue(2021, 1, 5, 13, 30, 0);
    // The number of letters picks the form: d gives 5, dd gives 05, ddd the short name and dddd
    // the full one. An AM/PM marker turns the hours to the twelve-hour clock even though it comes
    // after them, so the pattern has to be looked through ahead of the hour token. Two m's after
    // an hour are minutes, but mmm stays the month name. A quote that is never closed runs to the
    // end of the pattern, and letters without a meaning, such as x, are copied.
    const struct
    {
        const char *pattern;
        const char *text;
    } cases[] = {
        {"dd/mmm/yy", "05/Ene/21"},
        {"dd/mmm/yyyy", "05/Ene/2021"},
        {"dd\" de \"mmmm\" de \"yyyy", "05 de Enero de 2021"},
        {"dddd, dd MMMM, yyyy", "Martes, 05 Enero, 2021"},
        {"dd/mm/yyyy", "05/01/2021"},
        {"dd/mm/yy", "05/01/21"},
        {"mm/dd/yyyy", "01/05/2021"},
        {"MM/dd/yyyy", "01/05/2021"},
        {"yyyymmdd", "20210105"},
        {"ddmmyyyy", "05012021"},
        {"ddmmyy-hhnnss", "050121-133000"},
        {"hh:nn:ss AM/PM dd/mmm/yy", "01:30:00 PM 05/Ene/21"},
        {"hh:nn:ss AM/PM dd/mmm/yyyy", "01:30:00 PM 05/Ene/2021"},
        {"dd/MMMMM/yyyy hh:nn:ss AM/PM", "05/Enero/2021 01:30:00 PM"},
        {"dd/mmm/yyyy hh:nn", "05/Ene/2021 13:30"},
        {"hh:nn", "13:30"},
        {"hh:nn AM/PM", "01:30 PM"},
        {"hh:nn am/pm", "01:30 pm"},
        {"h:nn a/p", "1:30 p"},
        {"hh:nn ampm", "01:30 PM"},
        // An m after an hour token is the minutes, whatever stands between them.
        {"hh:mm:ss", "13:30:00"},
        {"hh:mm", "13:30"},
        {"dd/mm/yyyy hh:mm:ss AM/PM", "05/01/2021 01:30:00 PM"},
        {"hh mmm", "13 Ene"},
        // The report date list.
        {"d/m", "5/1"},
        {"d/m/yy", "5/1/21"},
        {"d-mmm-yy", "5-Ene-21"},
        {"dd-mmm-yy", "05-Ene-21"},
        {"mmm-yy", "Ene-21"},
        {"mmmm-yy", "Enero-21"},
        {"mmmm d, yyyy", "Enero 5, 2021"},
        // Names, nested formats and the rest of the tokens.
        {"ddd dddd", "Mar Martes"},
        {"ddddd", "05/Ene/2021"},
        {"dddddd", "Martes, 05 Enero, 2021"},
        {"c", "05/Ene/2021 13:30:00"},
        {"t|tt", "13:30|13:30:00"},
        {"y yyy", "21 2021"},
        {"'h' hh \"mm\" nn", "h 13 mm 30"},
        {"hh 'unterminated", "13 unterminated"},
        {"[d] x", "[5] x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), value), QString::fromUtf8(c.text));
    }
}

TEST(FormatDateTime, coversTheCalendarAndTheClock)
{
    // Each row has its own value. Five past midnight prints as 12:05 AM and noon as 12:00 PM,
    // since the twelve-hour clock has no hour 0. With 7 milliseconds zzz pads to 007 and z prints
    // 7. For the NaN both names come out empty, which leaves just the two blanks of the pattern
    // before 00.
    const struct
    {
        DateTime value;
        const char *pattern;
        const char *text;
    } cases[] = {
        {DateTime(), "MM/dd/yyyy", "12/30/1899"},
        {DateTime(), "dddd dd/mmm/yyyy hh:nn", "Sábado 30/Dic/1899 00:00"},
        {dateFormatTestValue(2024, 2, 29), "ddd dd/mmm/yyyy", "Jue 29/Feb/2024"},
        {dateFormatTestValue(2021, 9, 1), "dddd dd/mmm/yyyy mmmm", "Miércoles 01/Sep/2021 Septiembre"},
        {dateFormatTestValue(2021, 12, 31), "dd/mmm/yyyy", "31/Dic/2021"},
        {dateFormatTestValue(5, 3, 7), "d/m/yyyy yy", "7/3/0005 05"},
        {dateFormatTestValue(2021, 1, 5, 0, 5), "hh:nn AM/PM", "12:05 AM"},
        {dateFormatTestValue(2021, 1, 5, 12, 0), "hh:nn AM/PM", "12:00 PM"},
        {dateFormatTestValue(2021, 1, 5, 23, 59, 59, 7), "hh:nn:ss.zzz z", "23:59:59.007 7"},
        // Before the base day the fraction is still the time of that day.
        {DateTime(-1.25), "dd/mm/yyyy hh:nn", "29/12/1899 06:00"},
        // A value outside the calendar prints zeros and no names rather than failing.
        {DateTime(1e9), "dd/mmm/yyyy", "00//0000"},
        {DateTime(std::numeric_limits<double>::quiet_NaN()), "dddd mmmm hh", "  00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text));
    }
}

TEST(FormatDateTime, usesTheGivenSettings)
{
    FormatSettings fs;
    // In a pattern the slash and the colon stand for these separators, not for themselves. That is
    // why "yyyy/mm/dd" prints 2021-01-05 below.
    fs.dateSeparator = QLatin1Char('-');
    fs.timeSeparator = QLatin1Char('.');
    fs.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    fs.longTimeFormat = QStringLiteral("hh:nn:ss ampm");
    // The ampm token takes its text from here, while a literal AM/PM in a pattern prints its own
    // letters.
    fs.timePMString = QStringLiteral("p.m.");
    const DateTime value = dateFormatTestValue(2021, 1, 5, 13, 30, 0);
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), value, fs),
              QStringLiteral("05-01-2021 13.30"));
    EXPECT_EQ(dateToStr(value, fs), QStringLiteral("2021-01-05"));
    EXPECT_EQ(timeToStr(value, fs), QStringLiteral("01.30.00 p.m."));
    EXPECT_EQ(dateTimeToStr(value, fs), QStringLiteral("2021-01-05 01.30.00 p.m."));
    // At midnight the time is left out altogether, so the text holds the date alone.
    EXPECT_EQ(dateTimeToStr(DateTime::encodeDate(2021, 1, 5), fs), QStringLiteral("2021-01-05"));
    // A pattern of QString() gives the same text as dateTimeToStr.
    EXPECT_EQ(formatDateTime(QString(), value, fs), QStringLiteral("2021-01-05 01.30.00 p.m."));
}

TEST(FormatDateTime, expandsFormatsThatNameThemselvesOnlyOnce)
{
    FormatSettings fs;
    // The short date refers to itself directly through ddddd and again through c, and the long
    // time below refers to itself through tt. Expanded without a limit, either would never end.
    fs.shortDateFormat = QStringLiteral("ddddd c");
    fs.longTimeFormat = QStringLiteral("tt");
    const DateTime value = dateFormatTestValue(2021, 1, 5, 13, 30, 0);
    // A format met again inside its own expansion writes nothing, so just the blanks between the
    // tokens are left: two inside the brackets.
    EXPECT_EQ(formatDateTime(QStringLiteral("[ddddd]"), value, fs), QStringLiteral("[  ]"));
    EXPECT_EQ(dateTimeToStr(value, fs), QStringLiteral("   "));
}

TEST(StrToDateTime, readsDatesInTheShortDateOrder)
{
    const FormatSettings fs;
    // The order day, month, year comes from the default short date format. The month may be a
    // number or a short or full name in any letter case. Two-digit years split at 30: 29 becomes
    // 2029 and 30 becomes 1930, whereas 0029 is taken as the year 29. The digits after the seconds
    // are a decimal fraction, so .25 means 250 milliseconds. An hour alone is accepted with a
    // marker, as in 12 PM.
    const struct
    {
        const char *text;
        DateTime value;
    } cases[] = {
        {"05/Ene/2021", dateFormatTestValue(2021, 1, 5)},
        {" 5/ene/21 ", dateFormatTestValue(2021, 1, 5)},
        {"05/ENERO/2021", dateFormatTestValue(2021, 1, 5)},
        {"05/01/2021", dateFormatTestValue(2021, 1, 5)},
        {"31/Dic/1899", dateFormatTestValue(1899, 12, 31)},
        {"30/Dic/1899", DateTime()},
        {"29/feb/2024", dateFormatTestValue(2024, 2, 29)},
        {"1/Sep/29", dateFormatTestValue(2029, 9, 1)},
        {"1/Sep/30", dateFormatTestValue(1930, 9, 1)},
        {"1/Sep/0029", dateFormatTestValue(29, 9, 1)},
        {"5/1/21 13:30", dateFormatTestValue(2021, 1, 5, 13, 30)},
        {"05/Ene/2021 13:30:15", dateFormatTestValue(2021, 1, 5, 13, 30, 15)},
        {"05/Ene/2021 13:30:15.25", dateFormatTestValue(2021, 1, 5, 13, 30, 15, 250)},
        {"05/Ene/2021 01:30:00 PM", dateFormatTestValue(2021, 1, 5, 13, 30)},
        {"05/Ene/2021 12:10 am", dateFormatTestValue(2021, 1, 5, 0, 10)},
        {"05/Ene/2021 12 PM", dateFormatTestValue(2021, 1, 5, 12, 0)},
        {"29/Dic/1899 06:00", DateTime(-1.25)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The start value is one that no row expects, so a call that returns true without storing
        // a result is caught. A default DateTime would hide that for 30/Dic/1899.
        DateTime value(-99);
        ASSERT_TRUE(tryStrToDateTime(QString::fromUtf8(c.text), value, fs));
        EXPECT_EQ(value, c.value);
    }
}

TEST(StrToDateTime, refusesBadTexts)
{
    const FormatSettings fs;
    // The texts fail for different reasons: parts that are missing, days the month does not have,
    // a month 13, a separator other than the one in the settings, an hour alone without AM or PM,
    // 13 together with PM, four digits of milliseconds, and years above 9999. The 1e3 row makes
    // sure that a day in floating-point notation is not taken for a number.
    const char *const cases[] = {
        "",
        "   ",
        "05/Ene",
        "05/Ene/",
        "/Ene/2021",
        "29/Feb/2021",
        "31/Abr/2021",
        "0/Ene/2021",
        "05/13/2021",
        "05/Xyz/2021",
        "05-Ene-2021",
        "1e3/1/2021",
        "05/Ene/2021 25:00",
        "05/Ene/2021 13:60",
        "05/Ene/2021 13",
        "05/Ene/2021 13:30 x",
        "05/Ene/2021 13:30 PM",
        "05/Ene/2021 10:00:00.1234",
        "05/Ene/1234567890",
        "05/Ene/10000",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        DateTime value;
        EXPECT_FALSE(tryStrToDateTime(QString::fromUtf8(text), value, fs));
    }
    try {
        strToDateTime(QStringLiteral("31/Abr/2021"), fs);
        // Reached only if the call above did not throw, so a missing exception fails the test.
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("'31/Abr/2021' no es una fecha válida"));
    }
}

TEST(StrToDateTime, readsBackWhatTheSettingsWrite)
{
    const struct
    {
        const char *shortDate;
        const char *longTime;
    } layouts[] = {
        {"dd/mmm/yyyy", "hh:nn:ss"}, {"dd/mm/yyyy", "hh:nn:ss AM/PM"}, {"mm/dd/yyyy", "h:nn:ss.zzz"},
        {"yyyy/mm/dd", "hh:nn:ss"},  {"d/mmmm/yy", "hh:nn:ss ampm"},
    };
    // The values stop at whole seconds because four of the five layouts write no milliseconds and
    // would lose them. The list includes the base day, a leap day, a time just after midnight,
    // noon and half past midnight.
    const DateTime values[] = {
        DateTime(),
        dateFormatTestValue(2021, 1, 5, 13, 30, 0),
        dateFormatTestValue(2024, 2, 29, 0, 0, 1),
        dateFormatTestValue(2021, 12, 31, 23, 59, 59),
        dateFormatTestValue(2000, 3, 1, 12, 0, 0),
        dateFormatTestValue(1999, 9, 30, 0, 30, 0),
        dateFormatTestValue(2029, 11, 30, 11, 59, 0),
    };
    for (const auto &layout : layouts) {
        FormatSettings fs;
        fs.shortDateFormat = QString::fromUtf8(layout.shortDate);
        fs.longTimeFormat = QString::fromUtf8(layout.longTime);
        for (const DateTime value : values) {
            // The slash in the test matters: "dd/mmm/yyyy" also ends in yy, but not in "/yy". Just
            // the layout "d/mmmm/yy" is picked.
            const bool twoDigitYear = fs.shortDateFormat.endsWith(QLatin1String("/yy"));
            // These limits are the window the reader uses for two digits. Of the values above,
            // only the base day in 1899 falls outside it; November 2029 is at the upper edge and
            // is still checked.
            if (twoDigitYear && (value.year() < 1930 || value.year() > 2029)) {
                continue; // two digits cannot carry the century
            }
            const QString text = dateTimeToStr(value, fs);
            SCOPED_TRACE(text.toStdString());
            DateTime read;
            ASSERT_TRUE(tryStrToDateTime(text, read, fs));
            EXPECT_EQ(read, value);
        }
    }
}

TEST(IsoText, writesTheWireForm)
{
    // The text always has three millisecond digits and a Z. The base day at midnight is the empty
    // date and has no text.
    const struct
    {
        DateTime value;
        const char *text;
    } cases[] = {
        {DateTime(), ""},
        {dateFormatTestValue(2021, 1, 5, 13, 30, 0), "2021-01-05T13:30:00.000Z"},
        {dateFormatTestValue(2024, 2, 29, 23, 59, 59, 999), "2024-02-29T23:59:59.999Z"},
        {dateFormatTestValue(2021, 1, 5), "2021-01-05T00:00:00.000Z"},
        {DateTime(-1.25), "1899-12-29T06:00:00.000Z"},
        {dateFormatTestValue(5, 1, 2, 3, 4, 5, 6), "0005-01-02T03:04:05.006Z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateTimeToIsoText(c.value), QString::fromUtf8(c.text));
        if (!c.value.isEmpty()) {
            EXPECT_EQ(isoTextToDateTime(QString::fromUtf8(c.text)), c.value);
        }
    }
    // formatDateTime prints zeros for such values, but the ISO writer throws, so that no unusable
    // date goes out.
    EXPECT_THROW(dateTimeToIsoText(DateTime(1e9)), ConversionError);
    EXPECT_THROW(dateTimeToIsoText(DateTime(std::numeric_limits<double>::quiet_NaN())), ConversionError);
}

TEST(IsoText, readsAsUtc)
{
    // An offset is taken off to reach UTC: 07:30 at -06:00 is 13:30, 23:30 at +02:00 is 21:30, and
    // 20:00 at -06:00 runs into 02:00 of the next day. A text without an offset counts as UTC
    // already, so no local clock change can shift it.
    const struct
    {
        const char *text;
        DateTime value;
    } cases[] = {
        {"", DateTime()},
        {"2021-01-05T13:30:00.000Z", dateFormatTestValue(2021, 1, 5, 13, 30)},
        {"2021-01-05T07:30:00.000-06:00", dateFormatTestValue(2021, 1, 5, 13, 30)},
        {"2021-01-05T23:30:00+02:00", dateFormatTestValue(2021, 1, 5, 21, 30)},
        {"2021-01-05T20:00:00-06:00", dateFormatTestValue(2021, 1, 6, 2, 0)},
        {"2021-01-05T13:30:00", dateFormatTestValue(2021, 1, 5, 13, 30)},
        {"2021-03-14T02:30:00", dateFormatTestValue(2021, 3, 14, 2, 30)}, // a daylight-saving gap elsewhere
        {"2021-01-05", dateFormatTestValue(2021, 1, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DateTime value(-99);
        ASSERT_TRUE(tryIsoTextToDateTime(QString::fromUtf8(c.text), value));
        EXPECT_EQ(value, c.value);
    }
    // Text left over after the Z or the T is refused, as are an offset of 25 hours and a date that
    // does not exist.
    for (const char *bad : {"2021-13-05T13:30:00Z", "05/Ene/2021", "2021-02-30", "x",
                            "2021-01-05T13:30:00+25:00", "2021-01-05T13:30:00Zjunk", "2021-01-05Tjunk"}) {
        SCOPED_TRACE(bad);
        DateTime value;
        EXPECT_FALSE(tryIsoTextToDateTime(QString::fromUtf8(bad), value));
    }
    EXPECT_THROW(isoTextToDateTime(QStringLiteral("x")), ConversionError);
}

} // namespace cardo
