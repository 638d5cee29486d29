/*
 * Pins down the exact SQL text the filter helpers produce: quoted literals, dates, joined
 * conditions, ranges and lists for IN. Results are compared character by character, since callers
 * put these pieces together into larger conditions. A rule shared by several helpers is that a
 * blank input adds no condition, so optional filters can be passed without testing them first.
 */
#include "foundation/date_time.h"
#include "foundation/sql_filter.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(SqlFilter, quotesTextLiterals)
{
    const struct
    {
        // Inner quotes are doubled before the text is wrapped: two quotes become four, and six
        // with the outer pair.
        const char *value;
        const char *quoted;
        // Differs from quoted only for the empty text, which stays empty instead of becoming a
        // pair of quotes. A single blank still counts as text.
        const char *quotedIfAny;
    } cases[] = {
        {"S", "'S'", "'S'"},
        {"O'Brien", "'O''Brien'", "'O''Brien'"},
        {"", "''", ""},
        {" ", "' '", "' '"},
        {"''", "''''''", "''''''"},
        {"x' OR '1'='1", "'x'' OR ''1''=''1'", "'x'' OR ''1''=''1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(agregaApostrofes(QString::fromLatin1(c.value)), QString::fromLatin1(c.quoted));
        EXPECT_EQ(agregaApostrofesSiHay(QString::fromLatin1(c.value)), QString::fromLatin1(c.quotedIfAny));
    }
}

TEST(SqlFilter, writesDatesMonthFirst)
{
    EXPECT_EQ(fechaComillasSQL(DateTime::encodeDate(2021, 12, 31)), QStringLiteral("'12/31/2021'"));
    EXPECT_EQ(fechaComillasSQL(DateTime::encodeDate(2021, 1, 5)), QStringLiteral("'01/05/2021'"));
    // The 0.75 is 18:00 of that day; the literal keeps the day alone.
    EXPECT_EQ(fechaComillasSQL(DateTime::encodeDate(2024, 2, 29) + 0.75), QStringLiteral("'02/29/2024'"));
    EXPECT_EQ(fechaComillasSQL(DateTime::encodeDate(5, 3, 7)), QStringLiteral("'03/07/0005'"));
    // A default DateTime is day zero, 30 December 1899, and is written like any other date.
    EXPECT_EQ(fechaComillasSQL(DateTime()), QStringLiteral("'12/30/1899'"));
    // A value outside the calendar has no date text, so it gives no literal.
    EXPECT_EQ(fechaComillasSQL(DateTime(1e9)), QString());
}

TEST(SqlFilter, joinsConditions)
{
    const struct
    {
        const char *a;
        const char *b;
        // With one side blank the other comes back untouched, without parentheses. With both blank
        // the first is returned as it is, so a single blank stays a blank.
        const char *joined;
    } cases[] = {
        {"", "A=1", "A=1"},
        {"A=1", "  ", "A=1"},
        {"A=1", "B=2", "(A=1) AND (B=2)"},
        {"  ", "B=2", "B=2"},
        {"", "", ""},
        {" ", "", " "},
        // An OR on either side keeps its meaning.
        {"A=1 OR B=2", "C=3", "(A=1 OR B=2) AND (C=3)"},
        {"A=1", "B=2 OR C=3", "(A=1) AND (B=2 OR C=3)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(uneFiltrosAnd(QString::fromLatin1(c.a), QString::fromLatin1(c.b)),
                  QString::fromLatin1(c.joined));
    }
    // concatenaFiltro adds no parentheses of its own, so the caller wraps each side first to keep
    // an OR inside it together.
    EXPECT_EQ(concatenaFiltro(entreParentesis(QStringLiteral("A=1")), entreParentesis(QStringLiteral("B=2")),
                              QStringLiteral(" OR ")),
              QStringLiteral("(A=1) OR (B=2)"));
    EXPECT_EQ(entreParentesis(QString()), QStringLiteral("()"));
}

TEST(SqlFilter, buildsRanges)
{
    const QString f1 = QStringLiteral("CB_CODIGO");
    const QString f2 = QStringLiteral("CB_FIN");
    // The first field goes with the lower bound and the second with the upper one. Values are
    // inserted as given, so text has to arrive already quoted, like 'Z' below.
    EXPECT_EQ(filtroRango(f1, f1, QStringLiteral("10"), QStringLiteral("20")),
              QStringLiteral("CB_CODIGO>=10 AND CB_CODIGO<=20"));
    EXPECT_EQ(filtroRango(f1, f2, QStringLiteral("10"), QStringLiteral(" ")),
              QStringLiteral("CB_CODIGO>=10"));
    EXPECT_EQ(filtroRango(f1, f2, QString(), QStringLiteral("'Z'")), QStringLiteral("CB_FIN<='Z'"));
    EXPECT_EQ(filtroRango(f1, f2, QStringLiteral("  "), QString()), QString());
}

TEST(SqlFilter, quotesCommaLists)
{
    EXPECT_EQ(listaComillas(QStringLiteral("A, B,C")), QStringLiteral("'A','B','C'"));
    EXPECT_EQ(listaConfidencialidadIN(QStringLiteral("A, B,C")), QStringLiteral("('A','B','C')"));
    EXPECT_EQ(listaComillas(QString()), QString());
    // An empty list gives no text at all instead of an empty pair of parentheses, which SQL does
    // not accept after IN.
    EXPECT_EQ(listaConfidencialidadIN(QString()), QString());
    EXPECT_EQ(listaConfidencialidadIN(QStringLiteral("   ")), QString());
    // Blanks separate items just as commas do, except inside double quotes, so the comma in
    // O'Brien, J stays in one item. Its apostrophe is doubled afterwards.
    EXPECT_EQ(listaComillas(QStringLiteral(" \"O'Brien, J\" X ")), QStringLiteral("'O''Brien, J','X'"));
    EXPECT_EQ(listaConfidencialidadIN(QStringLiteral("1")), QStringLiteral("('1')"));
}

} // namespace cardo
