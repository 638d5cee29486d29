#pragma once

#include "foundation/date_time.h"
#include "foundation/ritmo.h"

#include <QString>

#include <array>
#include <optional>

namespace cardo {

class ClientDataSet;

// The rules of the shifts, their daily schedules and their holidays that need no server: the
// rhythm pattern equivalent to a weekly shift, the rhythm data of a shift row, the hours of a
// schedule and the dates of a holiday.

// The pattern equivalent to a week of schedule codes and day kinds (0 working day, 1 Saturday,
// 2 rest day), day 1 first: one entry per run of days alike, with as many empty "0" entries
// before it as bring the pattern's cycle of kinds to the run's kind.
QString patronSemanal(const std::array<QString, 7> &horarios, const std::array<int, 7> &tipos);
// The same from TU_HOR_1..7 and TU_TIP_1..7 of the current row of a shift data set.
QString patronSemanal(const ClientDataSet &turnos);

// The first day of a weekly shift's pattern: the first day of the company's week (1 Sunday to
// 7 Saturday) on or next to 1 January 1990, a Monday.
DateTime inicioSemanal(int primerDiaSemana);

// The rhythm data of the current row of a shift data set: its own pattern and start when it has
// a pattern, else the weekly pattern from the week's first day; the three default schedules
// from TU_HOR_1..3.
DatosRitmo datosRitmoTurno(const ClientDataSet &turnos, int primerDiaSemana);

// The minutes of a four-digit time text "HHMM"; nothing for another text or an hour that does
// not exist.
std::optional<int> minutosHora(const QString &hora);
// The hours of a schedule's day from its entry and exit times and its meal minutes, rounded to
// two decimals; an exit before the entry is on the next day. Raises a ValidationError when a
// time is not a time of day or the day comes to no hours at all.
double jornadaHorario(const QString &entrada, const QString &salida, int comer);

// The message that refuses a holiday's month and day in its year (0 holds every year, and then
// 29 February exists); nothing when the date exists.
std::optional<QString> errorFechaFestivo(int mes, int dia, int year);
// The holiday's date in a year; the empty date when the day does not exist in that year
// (29 February of a year that is not a leap year, a month outside 1 to 12).
DateTime fechaFestivo(int mes, int dia, int year);
// A month's name, or nothing for a month outside 1 to 12.
QString nombreMesFestivo(int mes);

} // namespace cardo
