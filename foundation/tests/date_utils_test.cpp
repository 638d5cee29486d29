/*
 * The date helpers of the program are checked here: calendar arithmetic, spans in words, date
 * texts, and clock times kept as digit texts. Most tests walk a table of inputs and expected
 * results, and expected dates are built with encodeDate or compared as text. Failure takes two
 * forms that callers have to tell apart: some helpers answer with the empty date, others throw
 * ConversionError. Tests that touch the process-wide FormatSettings use the fixture, which saves
 * and restores them, because other tests read the same settings.
 */
#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/format_settings.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

static DateTime dateUtilsTestDate(int y, int m, int d)
{
    return DateTime::encodeDate(y, m, d);
}

// Formats with a fresh FormatSettings, not the current one, so the text stays the same while a
// test has changed the process-wide settings. It serves for trace messages and for comparing
// values down to the millisecond.
static std::string dateUtilsTestText(DateTime value)
{
    return formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), value, FormatSettings()).toStdString();
}

// Tests that change the process-wide settings put them back afterwards.
class DateUtilsSettingsTest : public ::testing::Test
{
protected:
    // The copy is taken before the test body runs. The test framework calls TearDown even when an
    // assertion ends the body early, so a failure does not leak altered settings into later tests.
    void SetUp() override { m_saved = FormatSettings::current(); }
    void TearDown() override { FormatSettings::setCurrent(m_saved); }

private:
    // Held by value: a reference to the current settings would change along with them and leave
    // nothing to restore.
    FormatSettings m_saved;
};

TEST(DateUtils, expandsTwoDigitYears)
{
    // Only 0 to 99 are expanded, with the split at 30: 29 gives 2029 and 30 gives 1930. From 100
    // up, and below zero, the year is returned as it is.
    const struct
    {
        int in, out;
    } cases[] = {
        {0, 2000}, {21, 2021}, {29, 2029}, {30, 1930}, {99, 1999}, {100, 100}, {1999, 1999}, {-1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(anioCuatroDigitos(c.in), c.out);
    }
}

TEST(DateUtils, encodesOnlyValidDatesOfTheTwoCenturies)
{
    // A two-digit year is expanded first, so 24 means 2024 and 0 means 2000. After that the year
    // must lie in 1900 to 2099, which is why 31 December 1899 is refused although it is a real
    // date. A nullptr row expects the empty date and no exception. 1900 was not a leap year, so
    // its 29 February is refused too.
    const struct
    {
        int y, m, d;
        const char *date;
    } cases[] = {
        {21, 2, 29, nullptr},    {24, 2, 29, "2024-02-29"},   {1899, 12, 31, nullptr},
        {2100, 1, 1, nullptr},   {1900, 1, 1, "1900-01-01"},  {2099, 12, 31, "2099-12-31"},
        {0, 1, 1, "2000-01-01"}, {2000, 2, 29, "2000-02-29"}, {1900, 2, 29, nullptr},
        {2021, 13, 1, nullptr},  {2021, 0, 1, nullptr},       {2021, 4, 31, nullptr},
        {2021, 4, 0, nullptr},   {2021, 4, -1, nullptr},      {2021, 4, 30, "2021-04-30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const DateTime date = codificaFechaValida(c.y, c.m, c.d);
        if (c.date == nullptr) {
            EXPECT_TRUE(date.isEmpty());
        } else {
            EXPECT_EQ(formatDateTime(QStringLiteral("yyyy-mm-dd"), date), QString::fromLatin1(c.date));
        }
    }
}

TEST(DateUtils, countsTheDaysOfMonths)
{
    // A month outside 1 to 12, such as 0 or 13, counts as having 31 days. The century rule shows
    // in the February rows: 2000 has 29 days, 1900 has 28.
    const struct
    {
        int y, m, days;
    } cases[] = {
        {2021, 1, 31}, {2021, 2, 28}, {2024, 2, 29},  {2000, 2, 29},  {1900, 2, 28}, {2021, 4, 30},
        {2021, 6, 30}, {2021, 9, 30}, {2021, 11, 30}, {2021, 12, 31}, {2021, 0, 31}, {2021, 13, 31},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m);
        EXPECT_EQ(diasDelMes(c.y, c.m), c.days);
        // The valid range runs from 1 to the count of the month, both included. For the months 0
        // and 13 this accepts day 31, so the call does not check the month itself.
        EXPECT_TRUE(diaValidoEnMes(c.y, c.m, c.days));
        EXPECT_FALSE(diaValidoEnMes(c.y, c.m, c.days + 1));
        EXPECT_FALSE(diaValidoEnMes(c.y, c.m, 0));
        EXPECT_FALSE(diaValidoEnMes(c.y, c.m, -1));
    }
    // The half day checks that a time of noon does not shift the year, month or day.
    const DateTime d = dateUtilsTestDate(2021, 1, 5) + 0.5;
    EXPECT_EQ(anioDeFecha(d), 2021);
    EXPECT_EQ(mesDeFecha(d), 1);
    EXPECT_EQ(diaDeFecha(d), 5);
}

TEST(DateUtils, findsTheLimitsOfMonthsAndYears)
{
    // Starting at noon shows that the limits come back at midnight: the expected dates have no
    // time part.
    const DateTime noon = dateUtilsTestDate(2024, 2, 10) + 0.5;
    EXPECT_EQ(inicioMes(noon), dateUtilsTestDate(2024, 2, 1));
    EXPECT_EQ(finMes(noon), dateUtilsTestDate(2024, 2, 29));
    // The flag true asks for the start of the month, false for the end.
    EXPECT_EQ(inicioOFinMes(noon, true), dateUtilsTestDate(2024, 2, 1));
    EXPECT_EQ(inicioOFinMes(noon, false), dateUtilsTestDate(2024, 2, 29));
    EXPECT_EQ(finMes(dateUtilsTestDate(2021, 2, 1)), dateUtilsTestDate(2021, 2, 28));
    EXPECT_EQ(finMes(dateUtilsTestDate(2021, 12, 1)), dateUtilsTestDate(2021, 12, 31));
    EXPECT_EQ(inicioAnio(2021), dateUtilsTestDate(2021, 1, 1));
    EXPECT_EQ(finAnio(2021), dateUtilsTestDate(2021, 12, 31));
    // The year 0 throws here; it is not expanded to 2000 as in codificaFechaValida.
    EXPECT_THROW(inicioAnio(0), ConversionError);

    // The day of the month is kept where the target month has it and cut to the last day where it
    // does not: 31 January 2021 moved to February becomes the 28th, in 2024 the 29th. The last row
    // shows that the time is dropped.
    const struct
    {
        DateTime in;
        int month;
        DateTime out;
    } inMonth[] = {
        {dateUtilsTestDate(2021, 1, 31), 2, dateUtilsTestDate(2021, 2, 28)},
        {dateUtilsTestDate(2024, 1, 31), 2, dateUtilsTestDate(2024, 2, 29)},
        {dateUtilsTestDate(2021, 5, 31), 4, dateUtilsTestDate(2021, 4, 30)},
        {dateUtilsTestDate(2021, 2, 15) + 0.5, 12, dateUtilsTestDate(2021, 12, 15)},
    };
    for (const auto &c : inMonth) {
        SCOPED_TRACE(dateUtilsTestText(c.in));
        EXPECT_EQ(fechaEnMes(c.in, c.month), c.out);
    }
    EXPECT_THROW(fechaEnMes(dateUtilsTestDate(2021, 1, 31), 13), ConversionError);

    // The same cut applies when going one month back, so 31 March 2021 gives 28 February. From
    // January the result falls in December of the year before.
    const struct
    {
        DateTime in, out;
    } previous[] = {
        {dateUtilsTestDate(2021, 3, 31), dateUtilsTestDate(2021, 2, 28)},
        {dateUtilsTestDate(2024, 3, 31), dateUtilsTestDate(2024, 2, 29)},
        {dateUtilsTestDate(2021, 1, 15), dateUtilsTestDate(2020, 12, 15)},
        {dateUtilsTestDate(2021, 1, 31), dateUtilsTestDate(2020, 12, 31)},
        {dateUtilsTestDate(2021, 5, 31), dateUtilsTestDate(2021, 4, 30)},
    };
    for (const auto &c : previous) {
        SCOPED_TRACE(dateUtilsTestText(c.in));
        EXPECT_EQ(fechaMesAnterior(c.in), c.out);
    }
}

TEST(DateUtils, movesDatesBetweenYearsAndCountsAnniversaries)
{
    EXPECT_EQ(fechaEnAnio(dateUtilsTestDate(2020, 2, 29), 2021), dateUtilsTestDate(2021, 2, 28));
    EXPECT_EQ(fechaEnAnio(dateUtilsTestDate(2020, 2, 29), 2024), dateUtilsTestDate(2024, 2, 29));
    // A move to another year drops the time, unlike the call with year 0 below.
    EXPECT_EQ(fechaEnAnio(dateUtilsTestDate(2021, 6, 10) + 0.5, 1990), dateUtilsTestDate(1990, 6, 10));
    // The year 0 means no move: the date comes back unchanged, with its noon.
    EXPECT_EQ(fechaEnAnio(dateUtilsTestDate(2021, 6, 10) + 0.5, 0), dateUtilsTestDate(2021, 6, 10) + 0.5);

    const DateTime birth = dateUtilsTestDate(1990, 6, 10);
    // The result is the latest anniversary not after the second date. On 9 June 2021 the one of
    // that year is still a day away, so 2020 is returned; on the 10th the day itself counts.
    EXPECT_EQ(ultimoAniversario(birth, dateUtilsTestDate(2021, 6, 9)), dateUtilsTestDate(2020, 6, 10));
    EXPECT_EQ(ultimoAniversario(birth, dateUtilsTestDate(2021, 6, 10)), dateUtilsTestDate(2021, 6, 10));
    // Someone born on 29 February has the anniversary on the 28th in a year without a leap day.
    EXPECT_EQ(ultimoAniversario(dateUtilsTestDate(2020, 2, 29), dateUtilsTestDate(2021, 3, 1)),
              dateUtilsTestDate(2021, 2, 28));

    // A year counts from the anniversary itself: 9 June 2021 gives 30 and 10 June gives 31. An end
    // before the start gives 0, not a negative number. A start on 29 February completes its year
    // on 28 February 2021.
    const struct
    {
        DateTime start, end;
        int years;
    } complete[] = {
        {birth, dateUtilsTestDate(2021, 6, 9), 30},
        {birth, dateUtilsTestDate(2021, 6, 10), 31},
        {birth, dateUtilsTestDate(2021, 6, 10) + 0.5, 31},
        {birth, dateUtilsTestDate(1991, 6, 9), 0},
        {birth, birth, 0},
        {birth, dateUtilsTestDate(1980, 1, 1), 0},
        {dateUtilsTestDate(2020, 2, 29), dateUtilsTestDate(2021, 2, 28), 1},
        {dateUtilsTestDate(2020, 2, 29), dateUtilsTestDate(2021, 2, 27), 0},
    };
    for (const auto &c : complete) {
        SCOPED_TRACE(dateUtilsTestText(c.end));
        EXPECT_EQ(aniosCompletos(c.start, c.end), c.years);
    }
}

TEST(DateUtils, findsWeeksFortnightsAndTwoMonthPeriods)
{
    // 4 January 2021 is a Monday.
    EXPECT_EQ(inicioSemana(dateUtilsTestDate(2021, 1, 10)), dateUtilsTestDate(2021, 1, 4));
    // Weeks begin on Monday, so a Monday is its own start. The Sunday checked above, 10 January,
    // closes the same week.
    EXPECT_EQ(inicioSemana(dateUtilsTestDate(2021, 1, 4)), dateUtilsTestDate(2021, 1, 4));
    EXPECT_EQ(inicioSemana(dateUtilsTestDate(2021, 1, 9)), dateUtilsTestDate(2021, 1, 4));
    // 1 January 2021 is a Friday, and four days back lie in the previous year.
    EXPECT_EQ(inicioSemana(dateUtilsTestDate(2021, 1, 1)), dateUtilsTestDate(2020, 12, 28));
    // Unlike inicioMes, the week start keeps the time of day. A caller who needs midnight has to
    // drop it.
    EXPECT_EQ(inicioSemana(dateUtilsTestDate(2021, 1, 10) + 0.75), dateUtilsTestDate(2021, 1, 4) + 0.75);

    // The first half of a month runs from day 1 to 15, the second from 16 to the last day, however
    // long the month is. For 10 March 2021 the previous one is 16 to 28 February, in 2024 it ends
    // on the 29th, and for 10 January it lies in December of the year before. The row with a noon
    // time shows that the results are plain dates.
    const struct
    {
        DateTime in, start, end, prevStart, prevEnd;
    } fortnights[] = {
        {dateUtilsTestDate(2021, 1, 10), dateUtilsTestDate(2021, 1, 1), dateUtilsTestDate(2021, 1, 15),
         dateUtilsTestDate(2020, 12, 16), dateUtilsTestDate(2020, 12, 31)},
        {dateUtilsTestDate(2021, 1, 15), dateUtilsTestDate(2021, 1, 1), dateUtilsTestDate(2021, 1, 15),
         dateUtilsTestDate(2020, 12, 16), dateUtilsTestDate(2020, 12, 31)},
        {dateUtilsTestDate(2021, 1, 16), dateUtilsTestDate(2021, 1, 16), dateUtilsTestDate(2021, 1, 31),
         dateUtilsTestDate(2021, 1, 1), dateUtilsTestDate(2021, 1, 15)},
        {dateUtilsTestDate(2021, 3, 10), dateUtilsTestDate(2021, 3, 1), dateUtilsTestDate(2021, 3, 15),
         dateUtilsTestDate(2021, 2, 16), dateUtilsTestDate(2021, 2, 28)},
        {dateUtilsTestDate(2024, 3, 10), dateUtilsTestDate(2024, 3, 1), dateUtilsTestDate(2024, 3, 15),
         dateUtilsTestDate(2024, 2, 16), dateUtilsTestDate(2024, 2, 29)},
        {dateUtilsTestDate(2024, 2, 29) + 0.5, dateUtilsTestDate(2024, 2, 16), dateUtilsTestDate(2024, 2, 29),
         dateUtilsTestDate(2024, 2, 1), dateUtilsTestDate(2024, 2, 15)},
        {dateUtilsTestDate(2021, 4, 30), dateUtilsTestDate(2021, 4, 16), dateUtilsTestDate(2021, 4, 30),
         dateUtilsTestDate(2021, 4, 1), dateUtilsTestDate(2021, 4, 15)},
    };
    for (const auto &c : fortnights) {
        SCOPED_TRACE(dateUtilsTestText(c.in));
        EXPECT_EQ(inicioQuincena(c.in), c.start);
        EXPECT_EQ(finQuincena(c.in), c.end);
        EXPECT_EQ(inicioQuincenaAnterior(c.in), c.prevStart);
        EXPECT_EQ(finQuincenaAnterior(c.in), c.prevEnd);
    }

    // The periods start in odd months: January with February, March with April, and so on. 1 April
    // therefore belongs to the one that began on 1 March.
    const struct
    {
        DateTime in, start, end;
    } periods[] = {
        {dateUtilsTestDate(2021, 1, 15), dateUtilsTestDate(2021, 1, 1), dateUtilsTestDate(2021, 2, 28)},
        {dateUtilsTestDate(2024, 2, 29), dateUtilsTestDate(2024, 1, 1), dateUtilsTestDate(2024, 2, 29)},
        {dateUtilsTestDate(2021, 4, 1), dateUtilsTestDate(2021, 3, 1), dateUtilsTestDate(2021, 4, 30)},
        {dateUtilsTestDate(2021, 12, 15), dateUtilsTestDate(2021, 11, 1), dateUtilsTestDate(2021, 12, 31)},
    };
    for (const auto &c : periods) {
        SCOPED_TRACE(dateUtilsTestText(c.in));
        EXPECT_EQ(inicioBimestre(c.in), c.start);
        EXPECT_EQ(finBimestre(c.in), c.end);
        // The second argument picks the period and the first is the date looked for in it. The
        // first and last day are inside, and the checks below step one day beyond each of them.
        EXPECT_TRUE(fechaEnBimestre(c.start, c.in));
        EXPECT_TRUE(fechaEnBimestre(c.end, c.in));
        EXPECT_FALSE(fechaEnBimestre(c.start - 1, c.in));
        EXPECT_FALSE(fechaEnBimestre(c.end + 1, c.in));
    }
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(esMesFinBimestre(month), month % 2 == 0);
        // Integer division pairs the months: for 5 it is 6 / 2 = 3, for 6 it is 7 / 2 = 3 as well.
        EXPECT_EQ(bimestreDeMes(month), (month + 1) / 2);
    }
    // 0 and 14 are even but are no months, so testing for an even number alone would not do.
    EXPECT_FALSE(esMesFinBimestre(0));
    EXPECT_FALSE(esMesFinBimestre(14));
}

TEST(DateUtils, measuresSpansWithBothDaysCounted)
{
    const DateTime day = dateUtilsTestDate(2021, 1, 5);
    // Both ends count, so one day to itself is 1. A start one day after the end gives -1 + 1 = 0,
    // which the span texts show as Futuro.
    EXPECT_EQ(diasEntreFechas(day, day), 1);
    EXPECT_EQ(diasEntreFechas(day + 1, day), 0);
    EXPECT_EQ(diasEntreFechas(dateUtilsTestDate(2021, 1, 1), dateUtilsTestDate(2021, 12, 31)), 365);
    EXPECT_EQ(diasEntreFechas(dateUtilsTestDate(2024, 1, 1), dateUtilsTestDate(2024, 12, 31)), 366);
    // Whole elapsed days are counted, not calendar days: from 0.5 to 1.25 is 0.75, cut to 0, plus
    // 1. Counting the calendar days 5 and 6 would give 2.
    EXPECT_EQ(diasEntreFechas(day + 0.5, day + 1.25), 1);
    // An infinite end has no whole number of days and gives 0.
    EXPECT_EQ(diasEntreFechas(DateTime(), DateTime(std::numeric_limits<double>::infinity())), 0);
    // A year is taken as 365.25 days, so 1461 days are exactly 4. The next check reaches the same
    // 1461 by counting both end days of 2020 to 2023, one of them a leap year.
    EXPECT_DOUBLE_EQ(diasAAnios(1461), 4.0);
    EXPECT_DOUBLE_EQ(aniosEntreFechas(dateUtilsTestDate(2020, 1, 1), dateUtilsTestDate(2023, 12, 31)), 4.0);
    EXPECT_DOUBLE_EQ(aniosEntreFechas(day + 1, day), 0.0);
}

TEST(DateUtils, writesSpansInWords)
{
    // The detail sets how far the text goes: 0 stops at the largest unit, 1 adds the months and 2
    // the days. Spans under a month print days at any detail. Take 400 days: less 365.25 leaves
    // 34.75, rounded to 35, which becomes 1 month and 4 days. The blank after a year or month is
    // part of the result, even at the end of the text. NaN and infinity give no words.
    const struct
    {
        double days;
        int detail;
        const char *text;
    } cases[] = {
        {400, 0, "1 Año "},
        {400, 1, "1 Año 1 Mes "},
        {400, 2, "1 Año 1 Mes 4 Días"},
        {20, 0, "20 Días"},
        {20, 1, "20 Días"},
        {1, 0, "1 Día"},
        {0, 2, "Futuro"},
        {45, 0, "1 Mes "},
        {45, 2, "1 Mes 14 Días"},
        {31, 2, "1 Mes "},
        {365, 0, "1 Año "},
        {365, 2, "1 Año "},
        {800, 0, "2 Años "},
        {800, 1, "2 Años 2 Meses "},
        {800, 2, "2 Años 2 Meses 9 Días"},
        // The rest of the year is rounded to the nearest day with ties to even.
        {375.75, 2, "1 Año 10 Días"},
        {376.75, 2, "1 Año 12 Días"},
        {std::numeric_limits<double>::quiet_NaN(), 2, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " detail " << c.detail);
        EXPECT_EQ(tiempoEnTexto(c.days, c.detail), QString::fromUtf8(c.text));
    }

    const DateTime start = dateUtilsTestDate(2020, 1, 1);
    // Without a start date the result is six blanks.
    EXPECT_EQ(antiguedadEnTexto(DateTime(), start, 2), QStringLiteral("      "));
    // The start lies one day after the end, which counts as 0 days.
    EXPECT_EQ(antiguedadEnTexto(start + 1, start, 2), QStringLiteral("Futuro"));
    EXPECT_EQ(antiguedadEnTexto(start, start, 2), QString::fromUtf8("1 Día"));
    // From 1 January 2020 to 4 February 2021 is 400 days, 401 with both ends, one more than the
    // 400 in the table above; hence 5 days and not 4.
    EXPECT_EQ(antiguedadEnTexto(start, dateUtilsTestDate(2021, 2, 4), 2),
              QString::fromUtf8("1 Año 1 Mes 5 Días"));
}

TEST_F(DateUtilsSettingsTest, writesTheDateTextsOfTheProgram)
{
    // Sets the process-wide date formats that the texts below depend on, so it has to come first.
    ajustaFormatosFecha();
    const DateTime day = dateUtilsTestDate(2021, 1, 5);
    const DateTime afternoon = day + DateTime::encodeTime(13, 30, 0).days();
    EXPECT_EQ(fechaCorta(afternoon), QStringLiteral("05/Ene/21"));
    // The empty date gives a single blank here, but fechaLarga and fechaMMDDAAAA below print it as
    // the base day in 1899.
    EXPECT_EQ(fechaCorta(DateTime()), QStringLiteral(" "));
    EXPECT_EQ(fechaLarga(day), QStringLiteral("05 de Enero de 2021"));
    EXPECT_EQ(fechaLarga(DateTime()), QStringLiteral("30 de Diciembre de 1899"));
    EXPECT_EQ(fechaNumerica(day), QStringLiteral("05/01/2021"));
    EXPECT_EQ(fechaAAAAMMDD(day), QStringLiteral("20210105"));
    EXPECT_EQ(fechaMMDDAAAA(day), QStringLiteral("01/05/2021"));
    EXPECT_EQ(fechaMMDDAAAA(DateTime()), QStringLiteral("12/30/1899"));
    EXPECT_EQ(formateaFecha(day, QStringLiteral("mmmm d, yyyy")), QStringLiteral("Enero 5, 2021"));
    // The flag picks the part: true writes the date, false the time. The empty date and a negative
    // value give no text in either form checked below.
    EXPECT_EQ(fechaOHoraATexto(afternoon, true), QStringLiteral("05/Ene/21"));
    EXPECT_EQ(fechaOHoraATexto(afternoon, false), QStringLiteral("13:30:00"));
    EXPECT_EQ(fechaOHoraATexto(DateTime(), true), QString());
    EXPECT_EQ(fechaOHoraATexto(DateTime(-3), false), QString());

    // 3 January 2021 is a Sunday, so the first seven rows cover a full week. The base day, days
    // before it and values beyond the calendar get no name, although formatDateTime does name the
    // base day Sábado.
    const struct
    {
        DateTime date;
        const char *name;
    } days[] = {
        {dateUtilsTestDate(2021, 1, 3), "Domingo"},
        {dateUtilsTestDate(2021, 1, 4), "Lunes"},
        {dateUtilsTestDate(2021, 1, 5), "Martes"},
        {dateUtilsTestDate(2021, 1, 6), "Miércoles"},
        {dateUtilsTestDate(2021, 1, 7), "Jueves"},
        {dateUtilsTestDate(2021, 1, 8), "Viernes"},
        {dateUtilsTestDate(2021, 1, 9), "Sábado"},
        {DateTime(), ""},
        {DateTime(-10), ""},
        {DateTime(1e9), ""},
    };
    for (const auto &c : days) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nombreDiaSemana(c.date), QString::fromUtf8(c.name));
    }

    // The position in the list is the month number. Slots 0 and 13 hold the text for a wrong
    // month, so the loop can index with the numbers just outside the valid range as well.
    const char *const months[] = {"Mes Inválido", "Enero",     "Febrero",   "Marzo",       "Abril",
                                  "Mayo",         "Junio",     "Julio",     "Agosto",      "Septiembre",
                                  "Octubre",      "Noviembre", "Diciembre", "Mes Inválido"};
    for (int month = 0; month <= 13; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(nombreMes(month), QString::fromUtf8(months[month]));
    }
    EXPECT_EQ(nombreMes(-1), QString::fromUtf8("Mes Inválido"));
}

TEST_F(DateUtilsSettingsTest, setsOnlyTheDateFieldsOfTheSettings)
{
    // The fields are filled with values the program does not use, so that each one shows
    // afterwards whether it was replaced or left alone.
    FormatSettings other;
    other.dateSeparator = QLatin1Char('-');
    other.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    other.longDateFormat = QStringLiteral("d");
    other.decimalSeparator = QLatin1Char(',');
    other.longTimeFormat = QStringLiteral("hh.nn");
    for (auto &name : other.longMonthNames) {
        name = QStringLiteral("month");
    }
    for (auto &name : other.shortMonthNames) {
        name = QStringLiteral("mon");
    }
    for (auto &name : other.longDayNames) {
        name = QStringLiteral("day");
    }
    for (auto &name : other.shortDayNames) {
        name = QStringLiteral("dy");
    }
    FormatSettings::setCurrent(other);
    // This has to run before ajustaFormatosFecha, because afterwards the settings hold the same
    // names and the two sources could not be told apart.
    EXPECT_EQ(nombreMes(9), QStringLiteral("Septiembre")); // from the program's fixed list

    ajustaFormatosFecha();
    const FormatSettings &fs = FormatSettings::current();
    EXPECT_EQ(fs.dateSeparator, QLatin1Char('/'));
    EXPECT_EQ(fs.shortDateFormat, QStringLiteral("dd/mmm/yyyy"));
    EXPECT_EQ(fs.longDateFormat, QStringLiteral("dddd, dd MMMM, yyyy"));
    // The decimal separator and the long time format keep the values given above, since they are
    // no date fields.
    EXPECT_EQ(fs.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(fs.longTimeFormat, QStringLiteral("hh.nn"));
    const char *const shortMonths[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                       "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(fs.shortMonthNames[i], QString::fromLatin1(shortMonths[i]));
        // The array counts from 0 and the months from 1, hence the + 1.
        EXPECT_EQ(fs.longMonthNames[i], nombreMes(int(i) + 1));
    }
    // The day names start with Sunday, so position 0 is Dom.
    const char *const shortDays[] = {"Dom", "Lun", "Mar", "Mié", "Jue", "Vie", "Sáb"};
    const char *const longDays[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(fs.shortDayNames[i], QString::fromUtf8(shortDays[i]));
        EXPECT_EQ(fs.longDayNames[i], QString::fromUtf8(longDays[i]));
    }
    const DateTime day = dateUtilsTestDate(2021, 1, 5);
    // No settings are passed, so this shows that the new process-wide formats are really in use.
    EXPECT_EQ(dateToStr(day), QStringLiteral("05/Ene/2021"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dddddd"), day), QStringLiteral("Martes, 05 Enero, 2021"));
    EXPECT_EQ(fechaLarga(day), QStringLiteral("05 de Enero de 2021"));
}

TEST(DateUtils, readsDayMonthYearTexts)
{
    // The order is fixed as day, month, year. Blanks around a part are ignored and a short year
    // goes through the split at 30, so 1/2/3 is 1 February 2003. A written 0 is the year 2000.
    // Signs, other characters and extra parts make the text unreadable, as does a year outside
    // 1900 to 2099. What cannot be read gives the empty date, not an exception.
    const struct
    {
        const char *text;
        const char *date;
    } cases[] = {
        {"5/1/21", "2021-01-05"},
        {"05/01/2021", "2021-01-05"},
        {"1/2/3", "2003-02-01"},
        {"31/12/29", "2029-12-31"},
        {"1/1/30", "1930-01-01"},
        {" 5 / 1 / 21 ", "2021-01-05"},
        {"5/1/0", "2000-01-05"},
        {"29/2/2024", "2024-02-29"},
        {"29/2/2021", nullptr},
        {"1/13/2020", nullptr},
        {"1/1/1899", nullptr},
        {"1/1/2100", nullptr},
        {"31/4/2021", nullptr},
        {"0/1/2021", nullptr},
        {"05012021", nullptr},
        {"", nullptr},
        // A missing or mistyped year is not the year 2000.
        {"12/5", nullptr},
        {"5/1/", nullptr},
        {"5/1/ ", nullptr},
        {"5/1/xx", nullptr},
        {"5/1/2021/7", nullptr},
        {"5/1/-21", nullptr},
        {"5/1/2021 10:00", nullptr},
        {"5/$1/2021", nullptr},
        {"/1/2021", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime date = textoAFecha(QString::fromUtf8(c.text));
        if (c.date == nullptr) {
            EXPECT_TRUE(date.isEmpty());
        } else {
            EXPECT_EQ(formatDateTime(QStringLiteral("yyyy-mm-dd"), date), QString::fromLatin1(c.date));
        }
    }
}

TEST(DateUtils, readsServerDateKeys)
{
    // The first eight characters must be digits for year, month and day; what follows is ignored,
    // as with the 1230 in the third row. Seven digits, leading blanks or letters give the empty
    // date, and so does a year below 1900.
    const struct
    {
        const char *text;
        const char *date;
    } cases[] = {
        {"20210105", "2021-01-05"}, {"20240229", "2024-02-29"}, {"202101051230", "2021-01-05"},
        {"20211305", nullptr},      {"20210229", nullptr},      {"", nullptr},
        {"2021010", nullptr},       {"    0105", nullptr},      {"2021ab05", nullptr},
        {"18991231", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime date = aaaammddAFecha(QString::fromUtf8(c.text));
        if (c.date == nullptr) {
            EXPECT_TRUE(date.isEmpty());
        } else {
            EXPECT_EQ(formatDateTime(QStringLiteral("yyyy-mm-dd"), date), QString::fromLatin1(c.date));
        }
    }
}

TEST_F(DateUtilsSettingsTest, readsTextsInAPatternLayout)
{
    const char *const isoPattern = "yyyy-mm-dd hh:nn:ss";
    // The start position counts from 1, and 0 works like 1. With "ID:20210105" the date begins at
    // position 4; a start beyond the end gives the empty date. A date that breaks off gives the
    // empty date too, while a missing time is midnight. Hours are not limited to 23: 30 hours on 5
    // January become 06:00 on the 6th.
    const struct
    {
        const char *pattern;
        const char *text;
        int start;
        // Compared in the form of dateUtilsTestText, where the empty date reads "1899-12-30
        // 00:00:00.000".
        const char *value;
    } cases[] = {
        {isoPattern, "2021-01-05 13:30:00", 1, "2021-01-05 13:30:00.000"},
        {isoPattern, "2021-01-05T13:30:00", 1, "2021-01-05 13:30:00.000"},
        {isoPattern, "\r\n  2021-01-05", 1, "2021-01-05 00:00:00.000"},
        {isoPattern, "2021-01", 1, "1899-12-30 00:00:00.000"},
        {isoPattern, "", 1, "1899-12-30 00:00:00.000"},
        {"yyyymmdd", "ID:20210105", 4, "2021-01-05 00:00:00.000"},
        {"yyyymmdd", "20210105", 0, "2021-01-05 00:00:00.000"},
        {"yyyymmdd", "20210105", 9, "1899-12-30 00:00:00.000"},
        {"dd/mm/yyyy", "5/1/2021", 1, "2021-01-05 00:00:00.000"},
        {"hh:nn:ss.zzz", "13:30:00.250", 1, "1899-12-30 13:30:00.250"},
        {"yyyy-mm-dd hh", "2021-01-05 30", 1, "2021-01-06 06:00:00.000"},
        {"yyyy-mm-dd hh", "1899-12-29 06", 1, "1899-12-29 06:00:00.000"},
        // Only the lower-case letters read numbers.
        {"YYYY-MM-DD", "2021-01-05", 1, "1899-12-30 00:00:00.000"},
        // Two-digit years fall within the 50 years before the current year (2021 here).
        {"dd/mm/yy", "05/01/21", 1, "2021-01-05 00:00:00.000"},
        {"dd/mm/yy", "05/01/70", 1, "2070-01-05 00:00:00.000"},
        {"dd/mm/yy", "05/01/71", 1, "1971-01-05 00:00:00.000"},
        {"dd/mm/y", "05/01/9", 1, "2009-01-05 00:00:00.000"},
        {"dd/mm/yyy", "05/01/21", 1, "0021-01-05 00:00:00.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " | " << c.text);
        // The last argument is the year that the two-digit window is placed around. Passing 2021
        // keeps the results from moving with the calendar. The window starts at 2021 - 50 = 1971,
        // so 71 is 1971 and 70 is 2070.
        const DateTime value =
            textoAFechaFormato(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), c.start, 2021);
        EXPECT_EQ(dateUtilsTestText(value), c.value);
    }
    const QString iso = QString::fromUtf8(isoPattern);
    // The short call leaves out the start and the year. It can be compared because the pattern has
    // a four-digit year, which no window affects.
    EXPECT_EQ(textoAFechaFormato(iso, QStringLiteral("2021-01-05 13:30:00")),
              textoAFechaFormato(iso, QStringLiteral("2021-01-05 13:30:00"), 1, 2021));
    EXPECT_EQ(textoAFechaFormato(QStringLiteral("dd/mm/yy"), QStringLiteral("05/01/99"), 1, 2021),
              dateUtilsTestDate(1999, 1, 5));

    FormatSettings noWindow = FormatSettings::current();
    // With a window of 0 a two-digit year stays in the century of the given year, so 99 now reads
    // as 2099 and no longer as 1999.
    noWindow.twoDigitYearCenturyWindow = 0;
    FormatSettings::setCurrent(noWindow);
    EXPECT_EQ(textoAFechaFormato(QStringLiteral("dd/mm/yy"), QStringLiteral("05/01/99"), 1, 2021),
              dateUtilsTestDate(2099, 1, 5));
    EXPECT_EQ(textoAFechaFormato(QStringLiteral("dd/mm/yy"), QStringLiteral("05/01/21"), 1, 2021),
              dateUtilsTestDate(2021, 1, 5));

    // A text that is complete but names an impossible date throws, whereas one that breaks off
    // gives the empty date. Callers have to handle both.
    EXPECT_THROW(textoAFechaFormato(QStringLiteral("yyyy-mm-dd"), QStringLiteral("2021-13-05"), 1, 2021),
                 ConversionError);
    EXPECT_THROW(textoAFechaFormato(QStringLiteral("yyyy-mm-dd"), QStringLiteral("2021-04-31"), 1, 2021),
                 ConversionError);
    // A year of twenty digits does not fit an integer and must end in the same exception.
    EXPECT_THROW(textoAFechaFormato(QStringLiteral("yyyyyyyyyyyyyyyyyyyy-mm-dd"),
                                    QStringLiteral("99999999999999999999-01-01"), 1, 2021),
                 ConversionError);
}

TEST_F(DateUtilsSettingsTest, readsBackTheDatesItWrites)
{
    ajustaFormatosFecha();
    // The list has dates near both ends of the window 1971 to 2070, dates outside it, and the days
    // around the end of February.
    const DateTime dates[] = {
        dateUtilsTestDate(1900, 1, 1),  dateUtilsTestDate(1971, 12, 31), dateUtilsTestDate(2000, 2, 29),
        dateUtilsTestDate(2021, 1, 5),  dateUtilsTestDate(2021, 2, 28),  dateUtilsTestDate(2021, 3, 1),
        dateUtilsTestDate(2024, 2, 29), dateUtilsTestDate(2069, 6, 30),  dateUtilsTestDate(2099, 12, 31),
    };
    const char *const patterns[] = {"yyyy-mm-dd hh:nn:ss",     "dd/mm/yyyy",   "yyyymmdd", "ddmmyyyy",
                                    "mm/dd/yyyy hh:nn:ss.zzz", "ddmmyy-hhnnss"};
    for (const DateTime date : dates) {
        // The time has seconds and milliseconds, so each pattern has something to keep or to drop.
        const DateTime value = date + DateTime::encodeTime(13, 30, 15, 250).days();
        SCOPED_TRACE(dateUtilsTestText(value));
        EXPECT_EQ(textoAFecha(fechaNumerica(date)), date);
        EXPECT_EQ(aaaammddAFecha(fechaAAAAMMDD(date)), date);
        for (const char *pattern : patterns) {
            SCOPED_TRACE(pattern);
            const QString p = QString::fromLatin1(pattern);
            // Of the patterns, "ddmmyy-hhnnss" is the one without a four-digit year. For it the
            // dates in 1900 and 2099 are skipped.
            if (!p.contains(QLatin1String("yyyy")) && (date.year() < 1971 || date.year() > 2070)) {
                continue; // two digits only reach the window 1971-2070 of the year 2021
            }
            const DateTime read = textoAFechaFormato(p, formatDateTime(p, value), 1, 2021);
            // The texts are compared and not the values, because a pattern such as "yyyymmdd"
            // drops the time and reads back as midnight. The date itself must survive in full,
            // which the next check covers.
            EXPECT_EQ(formatDateTime(p, read), formatDateTime(p, value));
            EXPECT_EQ(read.datePart(), date);
        }
    }
}

TEST(DateUtils, normalisesAndChecksTimeTexts)
{
    // Blanks are removed first. One or three digits get a leading zero, and the text is then
    // filled with zeros on the right to four places: 9 becomes 09 and then 0900, 930 becomes 0930,
    // 12 becomes 1200. Nothing is checked, so 2530 passes, and longer texts stay as they are.
    const struct
    {
        const char *in, *out;
    } normal[] = {
        {"", "0000"},   {" 9 ", "0900"},  {"930", "0930"},      {"12 30", "1230"},
        {"12", "1200"}, {"2530", "2530"}, {"123456", "123456"},
    };
    for (const auto &c : normal) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(normalizaHora(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }

    // Hours and minutes are compared as numbers: a text comparison would take 10 as below "9" and
    // 99 as not below "100".
    const struct
    {
        const char *in;
        const char *limit;
        bool valid;
        const char *out;
    } valid[] = {
        {"2359", "24", true, "2359"},   {"2400", "24", false, "2400"}, {"1260", "24", false, "1260"},
        {"930", "24", true, "0930"},    {"", "24", true, "0000"},      {"4759", "48", true, "4759"},
        {"4800", "48", false, "4800"},  {"1000", "9", false, "1000"},  {"0830", "9", true, "0830"},
        {"99 59", "100", true, "9959"}, {"0a30", "24", false, "0a30"}, {"12345", "24", false, "12345"},
        {"2359", "", false, "2359"},    {"2359", "x", false, "2359"},  {"-130", "24", false, "-130"},
    };
    for (const auto &c : valid) {
        SCOPED_TRACE(testing::Message() << c.in << " < " << c.limit);
        QString text = QString::fromLatin1(c.in);
        // The limit is the first hour that is no longer allowed: with 24, 2359 passes and 2400
        // does not. Minutes must be below 60. A limit that is not a number refuses every time
        // tried here.
        EXPECT_EQ(horaValida(text, QString::fromLatin1(c.limit)), c.valid);
        // The text is changed in place to its normal form even when the answer is false: 930 comes
        // back as 0930.
        EXPECT_EQ(text, QString::fromLatin1(c.out));
    }

    // These texts are read two characters at a time, and a blank inside a pair becomes a leading
    // zero: " 9" and " 5" give 0905. The text is rewritten here as well, also on refusal, as 7
    // turning into 700 shows.
    const struct
    {
        int limit;
        const char *in;
        bool valid;
        const char *out;
    } hhmm[] = {
        {24, " 9 5", true, "0905"}, {24, "0960", false, "0960"}, {24, "2400", false, "2400"},
        {24, "2359", true, "2359"}, {48, "2530", true, "2530"},  {24, "", true, "00"},
        {24, "7", false, "700"},    {24, "-130", false, "-130"},
    };
    for (const auto &c : hhmm) {
        SCOPED_TRACE(c.in);
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(validaHoraHHMM(c.limit, text), c.valid);
        EXPECT_EQ(text, QString::fromLatin1(c.out));
    }

    // The same reading by pairs, with seconds: "1 ", "2 " and "3 " give 010203. Missing pairs are
    // filled with zeros, so 1230 becomes 123000. A limit of 48 lets 250000 through, an hour of the
    // following day.
    const struct
    {
        int limit;
        const char *in;
        bool valid;
        const char *out;
    } hhmmss[] = {
        {24, "235959", true, "235959"},  {24, "1 2 3 ", true, "010203"},  {24, "236000", false, "236000"},
        {24, "235960", false, "235960"}, {24, "240000", false, "240000"}, {48, "250000", true, "250000"},
        {24, "", true, "000000"},        {24, "1230", true, "123000"},
    };
    for (const auto &c : hhmmss) {
        SCOPED_TRACE(c.in);
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(validaHoraHHMMSS(c.limit, text), c.valid);
        EXPECT_EQ(text, QString::fromLatin1(c.out));
    }
}

TEST(DateUtils, convertsTimeTextsAndMinutes)
{
    // The first two characters are the hours, so 130 is 13 hours and 0 minutes, 780 in all, and
    // not 1:30. A text has to be in four-digit form before it comes here to mean the latter.
    const struct
    {
        const char *text;
        int minutes;
    } toMinutes[] = {
        {"0130", 90}, {"1", 60}, {"", 0}, {"2500", 1500}, {"130", 780}, {"0000", 0},
    };
    for (const auto &c : toMinutes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(horaAMinutos(QString::fromLatin1(c.text)), c.minutes);
    }
    // Hours are not wrapped at 24: 1500 minutes are 2500. From 100 hours on the text grows to five
    // characters, as with 6000 minutes.
    const struct
    {
        int minutes;
        const char *text;
    } toText[] = {
        {1500, "2500"}, {0, "0000"}, {90, "0130"}, {59, "0059"}, {6000, "10000"},
    };
    for (const auto &c : toText) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(minutosATextoHora(c.minutes), QString::fromLatin1(c.text));
    }
    // The hours are rounded to two decimals, 100 / 60 = 1.666... to 1.67, and negative minutes
    // round the same way with the sign kept.
    const struct
    {
        int minutes;
        double hours;
    } toHours[] = {
        {90, 1.5}, {100, 1.67}, {50, 0.83}, {1, 0.02}, {0, 0.0}, {-100, -1.67}, {20, 0.33}, {-1, -0.02},
    };
    for (const auto &c : toHours) {
        SCOPED_TRACE(c.minutes);
        EXPECT_DOUBLE_EQ(minutosAHoras(c.minutes), c.hours);
    }

    // Type 4 moves the time to the next day by adding 24 hours, so 0100 becomes 2500. Type 1
    // leaves it alone.
    EXPECT_EQ(horaSiguienteDia(4, QStringLiteral("0100")), QStringLiteral("2500"));
    EXPECT_EQ(horaSiguienteDia(4, QStringLiteral("2330")), QStringLiteral("4730"));
    EXPECT_EQ(horaSiguienteDia(1, QStringLiteral("0100")), QStringLiteral("0100"));
    // For type 1 an exit earlier than the entry is taken to lie on the next day: 0600 after 2200
    // becomes 3000. An equal time is not moved. Type 4 adds the 24 hours even when the exit is
    // later, so 1700 becomes 4100.
    const struct
    {
        int type;
        const char *entry, *exit, *result;
    } nextDay[] = {
        {1, "2200", "0600", "3000"},
        {1, "0800", "1700", "1700"},
        {1, "0800", "0800", "0800"},
        {4, "0800", "1700", "4100"},
    };
    for (const auto &c : nextDay) {
        SCOPED_TRACE(c.exit);
        EXPECT_EQ(horaSiguienteDiaSiMenor(c.type, QString::fromLatin1(c.entry), QString::fromLatin1(c.exit)),
                  QString::fromLatin1(c.result));
    }

    // The colon goes in after the second character, and short texts are filled with blanks on the
    // right. No zero is put in front, so 930 shows as 93:0 and a blank; a text longer than four
    // characters keeps its whole tail.
    const struct
    {
        const char *in, *out;
    } masks[] = {
        {"0930", "09:30"}, {"2530", "25:30"}, {"930", "93:0 "}, {"", "  :  "}, {"12345", "12:345"},
    };
    for (const auto &c : masks) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(mascaraHora(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

} // namespace cardo
