/*
 * Runs a table of calendars through proximoEnvio with one fixed moment as the present, so the
 * results do not depend on the clock of the machine. A row fills the fields that its frecuencia
 * uses and leaves the others at the defaults of CalendarioEnvio.
 */
#include "appserver/sistema/proximo_envio.h"

#include <gtest/gtest.h>

namespace cardo {

// The next run of each kind of calendar, from Wednesday 11 March 2026 at 10:15.
TEST(ProximoEnvio, eachFrequencyGivesTheFirstMomentOfItsCalendar)
{
    const QDateTime ahora(QDate(2026, 3, 11), QTime(10, 15));
    // In dias the digit 2 gives a Monday, 4 a Wednesday and 6 a Friday. In diasMes 0 gives the
    // last day, 31 March. In semanasMes 4 gives the last Monday, 30 March, and not the fourth one,
    // 23 March.
    const struct
    {
        const char *caso;
        // A repeticion counts from inicio, not from ahora. Every 3 days from 1 March passes 4, 7
        // and 10 and gives 13 March; every 9 hours from 00:00 passes 09:00 and gives 18:00; every
        // 2 weeks takes Friday 6 March, skips the 13th and gives the 20th.
        CalendarioEnvio calendario;
        // A default QDateTime, which is invalid, stands for a calendar with no run left.
        QDateTime esperado;
    } casos[] = {
        {"weekly on Monday, made on a Wednesday",
         {.frecuencia = 1,
          .hora = QStringLiteral("0800"),
          .inicio = {2026, 3, 11},
          .dias = QStringLiteral("2")},
         {QDate(2026, 3, 16), QTime(8, 0)}},
        {"weekly on Wednesday, the hour still to come",
         {.frecuencia = 1,
          .hora = QStringLiteral("1800"),
          .inicio = {2026, 3, 11},
          .dias = QStringLiteral("4")},
         {QDate(2026, 3, 11), QTime(18, 0)}},
        {"weekly every 2 weeks on Friday",
         {.frecuencia = 1,
          .hora = QStringLiteral("0900"),
          .inicio = {2026, 3, 1},
          .repeticion = 2,
          .dias = QStringLiteral("6")},
         {QDate(2026, 3, 20), QTime(9, 0)}},
        {"daily, today's hour gone",
         {.frecuencia = 0, .hora = QStringLiteral("0700"), .inicio = {2026, 3, 1}},
         {QDate(2026, 3, 12), QTime(7, 0)}},
        {"daily every 3 days from the start",
         {.frecuencia = 0, .hora = QStringLiteral("2300"), .inicio = {2026, 3, 1}, .repeticion = 3},
         {QDate(2026, 3, 13), QTime(23, 0)}},
        {"monthly on the last day of the month",
         {.frecuencia = 2,
          .hora = QStringLiteral("0800"),
          .inicio = {2026, 1, 1},
          .tipoMes = 1,
          .diasMes = QStringLiteral("0")},
         {QDate(2026, 3, 31), QTime(8, 0)}},
        {"monthly on day 1 of July",
         {.frecuencia = 2,
          .hora = QStringLiteral("0800"),
          .inicio = {2026, 1, 1},
          .tipoMes = 1,
          .meses = QStringLiteral("7"),
          .diasMes = QStringLiteral("1")},
         {QDate(2026, 7, 1), QTime(8, 0)}},
        {"monthly on the last Monday",
         {.frecuencia = 2,
          .hora = QStringLiteral("1830"),
          .inicio = {2026, 1, 1},
          .dias = QStringLiteral("2"),
          .tipoMes = 2,
          .semanasMes = QStringLiteral("4")},
         {QDate(2026, 3, 30), QTime(18, 30)}},
        {"hourly every 9 hours from the start's hour",
         {.frecuencia = 3, .hora = QStringLiteral("0000"), .inicio = {2026, 3, 11}, .repeticion = 9},
         {QDate(2026, 3, 11), QTime(18, 0)}},
        {"special tomorrow",
         {.frecuencia = 4, .hora = QStringLiteral("0600"), .inicio = {2026, 3, 1}, .especial = {2026, 3, 12}},
         {QDate(2026, 3, 12), QTime(6, 0)}},
        {"special date gone",
         {.frecuencia = 4, .hora = QStringLiteral("0600"), .inicio = {2026, 3, 1}, .especial = {2026, 3, 10}},
         {}},
        {"a start still to come",
         {.frecuencia = 1,
          .hora = QStringLiteral("0800"),
          .inicio = {2026, 4, 1},
          .dias = QStringLiteral("2")},
         {QDate(2026, 4, 6), QTime(8, 0)}},
    };
    for (const auto &c : casos) {
        // Names the row in a failure message; EXPECT_EQ lets the remaining rows run after one
        // fails.
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(proximoEnvio(c.calendario, ahora), c.esperado);
    }
}

} // namespace cardo
