#include "foundation/ritmo.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

// The cycle as one letter per day (H working, S Saturday-type, D rest) and the schedule of
// each day joined with "/", to compare whole cycles at once.
static QString ritCycleText(const Ritmo &ritmo)
{
    QString kinds;
    QStringList schedules;
    for (qint64 i = 0; i < ritmo.diasCiclo(); ++i) {
        const RitmoDia &d = ritmo.dia(i);
        kinds.append(d.statusDia == StatusAusencia::auHabil    ? QLatin1Char('H')
                     : d.statusDia == StatusAusencia::auSabado ? QLatin1Char('S')
                                                               : QLatin1Char('D'));
        schedules.append(d.horario);
    }
    return kinds + QLatin1Char(' ') + schedules.join(QLatin1Char('/'));
}

TEST(Ritmo, answersDayByDayFromTheStart)
{
    Ritmo ritmo(QStringLiteral("T01"));
    EXPECT_EQ(ritmo.codigo(), QStringLiteral("T01"));
    const DateTime monday = DateTime::encodeDate(2021, 1, 4);
    ritmo.setPatron(monday, QStringLiteral("5,2"), QStringLiteral("A"), QStringLiteral("B"),
                    QStringLiteral("C"));
    EXPECT_EQ(ritmo.inicioRitmo(), monday);
    const struct
    {
        int day;
        StatusAusencia status;
        const char *horario;
    } cases[] = {
        {4, StatusAusencia::auHabil, "A"},
        {8, StatusAusencia::auHabil, "A"},
        {9, StatusAusencia::auDescanso, "B"},
        {10, StatusAusencia::auDescanso, "B"},
        {11, StatusAusencia::auHabil, "A"},
        {17, StatusAusencia::auDescanso, "B"},
        {18, StatusAusencia::auHabil, "A"},
        {1, StatusAusencia::auHabil, "A"}, // before the start: like the start
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        const StatusHorario s = ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, c.day));
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.horario, QString::fromLatin1(c.horario));
        EXPECT_EQ(s.diaVacacion, Currency::fromInt(-1));
    }
    EXPECT_EQ(ritmo.getStatusHorario(DateTime::encodeDate(2020, 12, 1)).status, StatusAusencia::auHabil);
    // Fractions of a day are cut off.
    EXPECT_EQ(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 8) + 0.999).status,
              StatusAusencia::auHabil);
    // Far dates and dates that are no number do not overflow.
    EXPECT_EQ(ritmo.getStatusHorario(monday + 7.0 * 100000).status, StatusAusencia::auHabil);
    EXPECT_EQ(ritmo.getStatusHorario(DateTime(std::numeric_limits<double>::quiet_NaN())).status,
              StatusAusencia::auHabil);
    EXPECT_EQ(ritmo.getStatusHorario(DateTime(1e300)).status, StatusAusencia::auHabil);
}

TEST(Ritmo, parsesPatterns)
{
    const struct
    {
        const char *patron;
        const char *cycle;
    } cases[] = {
        {"5,2", "HHHHHDD A/A/A/A/A/B/B"},
        {"#5,1,1", "HHHHHSD A/A/A/A/A/B/C"},
        {"R01#2,1,1", "HHSD A/A/B/C"},
        {"x#1,1#,1", "HD A/C"}, // only the first "#" starts the groups
        {"2:N3%0.5,1", "HHD N3/N3/B"},
        {"5 2", "HHHHHDD A/A/A/A/A/B/B"}, // blanks separate too
        {" 1 , 2 ", "HDD A/B/B"},         // blanks next to a comma make no group
        {"1,0,1", "HH A/A"},              // a group of 0 days still takes its kind
        {"1,,1", "HH A/A"},
        {"1, ,1", "HH A/A"},
        {"1,\" \",1", "HH A/A"}, // a group whose count is blank
        {"1,x,1", "HH A/A"},
        {"1,-3,1", "HH A/A"},
        {"70000,2", "DD B/B"},                  // more days than a group may hold
        {"\"2:X Y,Z\",1", "HHD X Y,Z/X Y,Z/B"}, // quotes keep blanks and commas
        {"\"1:a\"\"b\"", "H a\"b"},             // a doubled quote inside quotes
        {"1,\"2", "HDD A/B/B"},                 // an unclosed quote runs to the end
        {"1:,1: Q ", "HD /"},                   // an empty schedule stays empty
        {"1:X%,1%y", "HD X/B"},
        {"2\t3", "HHDDD A/A/B/B/B"},
    };
    for (const auto &c : cases) {
        const QString patron = QString::fromUtf8(c.patron);
        SCOPED_TRACE(c.patron);
        Ritmo ritmo;
        ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), patron, QStringLiteral("A"), QStringLiteral("B"),
                        QStringLiteral("C"));
        EXPECT_EQ(ritCycleText(ritmo), QString::fromUtf8(c.cycle));
    }
}

TEST(Ritmo, theCharacterZeroEndsThePattern)
{
    Ritmo ritmo;
    const QString patron = QStringLiteral("1,1") + QChar(u'\0') + QStringLiteral(",5");
    ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), patron, QStringLiteral("A"), QStringLiteral("B"),
                    QStringLiteral("C"));
    EXPECT_EQ(ritCycleText(ritmo), QStringLiteral("HD A/B"));
}

TEST(Ritmo, readsVacationValues)
{
    const struct
    {
        const char *patron;
        qint64 raw;
    } cases[] = {
        {"2:N3%0.5", 5000}, {"2%1.25", 12500}, {"2", -10000},       {"2:X", -10000},      {"2%", 0},
        {"2%abc", 0},       {"2%1;5", 0},      {"2%0.33333", 3333}, {"\"2% 2 \"", 20000}, {"2%-1", -10000},
        {"2%1e400", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patron);
        Ritmo ritmo;
        ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), QString::fromUtf8(c.patron), QStringLiteral("A"),
                        QStringLiteral("B"), QStringLiteral("C"));
        ASSERT_EQ(ritmo.diasCiclo(), 2);
        EXPECT_EQ(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 5)).diaVacacion,
                  Currency::fromRaw(c.raw));
    }
}

TEST(Ritmo, patternsWithoutDaysAreRefused)
{
    for (const char *patron : {"", "   ", "0", "0,0,0", "#", "abc#0,0", "x,y", ",", "-1", "\"\""}) {
        SCOPED_TRACE(patron);
        Ritmo ritmo;
        ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), QStringLiteral("1"), QStringLiteral("A"),
                        QStringLiteral("B"), QStringLiteral("C"));
        try {
            ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), QString::fromUtf8(patron), QStringLiteral("A"),
                            QStringLiteral("B"), QStringLiteral("C"));
            FAIL() << "no error";
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Error en Patrón de Turno Rítmico"));
        }
        // The cycle is then empty, and asking about it is an error, not a division by zero.
        EXPECT_EQ(ritmo.diasCiclo(), 0);
        EXPECT_THROW(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 4)), ValidationError);
    }
}

TEST(Ritmo, emptyCycleQueriesRaise)
{
    Ritmo ritmo(QStringLiteral("T02"));
    EXPECT_THROW(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 4)), ValidationError);
    EXPECT_THROW(ritmo.dia(0), ValidationError);
    ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), QStringLiteral("3,1"), QStringLiteral("A"),
                    QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_EQ(ritmo.diasCiclo(), 4);
    ritmo.limpiaLista();
    EXPECT_EQ(ritmo.diasCiclo(), 0);
    EXPECT_THROW(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 4)), ValidationError);
}

TEST(Ritmo, aNewPatternReplacesTheCycle)
{
    Ritmo ritmo;
    ritmo.setPatron(DateTime::encodeDate(2021, 1, 4), QStringLiteral("5,2"), QStringLiteral("A"),
                    QStringLiteral("B"), QStringLiteral("C"));
    ritmo.setPatron(DateTime::encodeDate(2021, 1, 6), QStringLiteral("#1,1,1"), QStringLiteral("M"),
                    QStringLiteral("S"), QStringLiteral("D"));
    EXPECT_EQ(ritCycleText(ritmo), QStringLiteral("HSD M/S/D"));
    EXPECT_EQ(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 10)).status, StatusAusencia::auSabado);
    EXPECT_EQ(ritmo.getStatusHorario(DateTime::encodeDate(2021, 1, 4)).horario, QStringLiteral("M"));
}

TEST(Ritmo, longCyclesStayCheap)
{
    // Many groups of the largest size: the cycle counts every day without holding one entry each.
    QStringList groups;
    for (int i = 0; i < 2000; ++i) {
        groups.append(QString::number(Ritmo::kMaxDiasGrupo));
    }
    Ritmo ritmo;
    const DateTime start = DateTime::encodeDate(2021, 1, 4);
    ritmo.setPatron(start, groups.join(QLatin1Char(',')), QStringLiteral("A"), QStringLiteral("B"),
                    QStringLiteral("C"));
    EXPECT_EQ(ritmo.diasCiclo(), qint64(2000) * Ritmo::kMaxDiasGrupo);
    EXPECT_EQ(ritmo.getStatusHorario(start + double(Ritmo::kMaxDiasGrupo)).status,
              StatusAusencia::auDescanso);
    EXPECT_EQ(ritmo.getStatusHorario(start + double(Ritmo::kMaxDiasGrupo) * 2 - 1).status,
              StatusAusencia::auDescanso);
    EXPECT_EQ(ritmo.getStatusHorario(start + double(Ritmo::kMaxDiasGrupo) * 2).status,
              StatusAusencia::auHabil);
}

} // namespace cardo
