#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace cardo {

// Date helpers shared by the payroll, attendance, IMSS and report screens: parts and limits of
// dates (weeks Monday to Sunday, fortnights 1-15 and 16-end, two-month periods Jan-Feb ... Nov-Dec),
// anniversaries and seniority, the program's date texts, dates read from texts, and the HHMM time
// texts of the attendance module (hours may pass 23 for times after midnight: 0100 of the next day
// is 2500). Results carry no time of day unless said otherwise. Operations that build a date that
// cannot exist (a month 13, a year outside 1-9999) raise the ConversionError of DateTime.

// Building and taking dates apart.

// 0-29 → 2000-2029, 30-99 → 1930-1999, any other value unchanged.
int anioCuatroDigitos(int year);
// The date when, after anioCuatroDigitos, the year is 1900-2099, the month 1-12 and the day valid in
// that month; otherwise the empty date.
DateTime codificaFechaValida(int year, int month, int day);
int anioDeFecha(DateTime date);
int mesDeFecha(DateTime date);
int diaDeFecha(DateTime date);
// 28 or 29 for month 2, 30 for 4, 6, 9 and 11, 31 for any other month number.
int diasDelMes(int year, int month);
// The day is at least 1 and not above diasDelMes.
bool diaValidoEnMes(int year, int month, int day);
DateTime inicioMes(DateTime date);
DateTime finMes(DateTime date);
DateTime inicioOFinMes(DateTime date, bool inicio);
// The same day in another month of the same year, clipped to that month's last day.
DateTime fechaEnMes(DateTime date, int month);
DateTime fechaMesAnterior(DateTime date);
DateTime inicioAnio(int year);
DateTime finAnio(int year);
// The same day and month in another year (29 February → 28 February when that year is not a leap
// year); a year below 1 gives the date unchanged.
DateTime fechaEnAnio(DateTime date, int year);
// The anniversary of the date in the reference's year, or in the year before when the reference
// comes before it.
DateTime ultimoAniversario(DateTime date, DateTime referencia);
// The Monday of the date's week (a Sunday gives the Monday six days before); the time part stays.
DateTime inicioSemana(DateTime date);
DateTime inicioQuincena(DateTime date);
DateTime finQuincena(DateTime date);
DateTime inicioQuincenaAnterior(DateTime date);
DateTime finQuincenaAnterior(DateTime date);
DateTime inicioBimestre(DateTime date);
DateTime finBimestre(DateTime date);
bool esMesFinBimestre(int month);
int bimestreDeMes(int month);
// inicioBimestre(referencia) <= date <= finBimestre(referencia).
bool fechaEnBimestre(DateTime date, DateTime referencia);

// Spans of time.

// Both days counted; 0 when the start comes after the end.
int diasEntreFechas(DateTime inicio, DateTime fin);
double diasAAnios(int days);
double aniosEntreFechas(DateTime inicio, DateTime fin);
// The anniversaries of the start that fall on or before the end.
int aniosCompletos(DateTime inicio, DateTime fin);
// A span of days in words: detail 0 gives the largest unit that is not 0, 1 years and months, 2
// years, months and days ("1 Año 1 Mes 4 Días"); 0 days give "Futuro". A span that is not a finite
// number gives the empty text.
QString tiempoEnTexto(double days, int detalle);
// Six blanks for the empty start, "Futuro" when the start comes after the end, else the span with
// both days counted in words.
QString antiguedadEnTexto(DateTime inicio, DateTime fin, int detalle);

// Date texts, under the program's format settings.

// "dd/mmm/yy" (05/Ene/21); one blank for the empty date.
QString fechaCorta(DateTime date);
// dd" de "mmmm" de "yyyy (05 de Enero de 2021).
QString fechaLarga(DateTime date);
// "dd/mm/yyyy".
QString fechaNumerica(DateTime date);
// "yyyymmdd", the server's date key in texts.
QString fechaAAAAMMDD(DateTime date);
// "mm/dd/yyyy", the form of dates inside SQL texts.
QString fechaMMDDAAAA(DateTime date);
QString formateaFecha(DateTime date, const QString &formato);
// Empty for 0 or a negative value; fechaCorta with the flag; else the time in the long time format.
QString fechaOHoraATexto(DateTime value, bool comoFecha);
// Domingo ... Sábado; empty for 0 or a negative value.
QString nombreDiaSemana(DateTime date);
// Enero ... Diciembre for 1-12; "Mes Inválido" otherwise.
QString nombreMes(int month);
// Sets the date fields of the process-wide format settings: separator "/", short format
// "dd/mmm/yyyy", long format "dddd, dd MMMM, yyyy", the Spanish month and weekday names (short names
// their first three characters). Separators of numbers and the time formats are left as they are.
void ajustaFormatosFecha();

// Reading dates from texts.

// Day, month and year separated by "/" (5/1/21, 05/01/2021), each part a decimal number after
// trimming, then codificaFechaValida. A missing part or one that is not a number gives the empty date.
DateTime textoAFecha(const QString &text);
// Characters 1-4 the year, 5-6 the month, 7-8 the day, each a decimal number, then
// codificaFechaValida; any failure gives the empty date.
DateTime aaaammddAFecha(const QString &text);
// The date-time that the text writes in the layout of the pattern, read from the 1-based start
// position: runs of d, m (always the month), y, h, n, s and z read up to one digit per letter; any
// other pattern character skips one character of the text. A year of one or two letters is placed
// with the settings' two-digit-year window counted back from the current year. The date is added
// only when day, month and year were all read above 0; a date that cannot exist raises the
// ConversionError of DateTime. The overload without a current year takes it from the clock.
DateTime textoAFechaFormato(const QString &pattern, const QString &text, int start = 1);
DateTime textoAFechaFormato(const QString &pattern, const QString &text, int start, int anioActual);

// HHMM time texts.

// Blanks removed, then "" → "0000", "9" → "0900", "12" → "1200", "930" → "0930"; longer unchanged.
QString normalizaHora(const QString &text);
// Normalises the text in place; true when it is four digits whose hours are below the limit (an
// integer text, "24" or "48") and whose minutes are below 60, compared as numbers.
bool horaValida(QString &hora, const QString &limite);
// Rewrites the minutes (characters 3-4), then the hours (characters 1-2), as two digits; false when
// the minutes are not 0-59 (text unchanged) or the hours not 0 up to the limit (minutes rewritten).
bool validaHoraHHMM(int limite, QString &hora);
// HHMMSS: false (text unchanged) when seconds or minutes are not 0-59 or hours not below the limit;
// else the text becomes the three values as two digits each.
bool validaHoraHHMMSS(int limite, QString &hora);
// Hours (characters 1-2) × 60 plus the minutes (characters 3-4) when the text has more than three.
int horaAMinutos(const QString &hora);
// Hours (may pass 23) and minutes, two digits each: 1500 → "2500".
QString minutosATextoHora(int minutes);
// The hours as a number rounded half away from zero to two decimals.
double minutosAHoras(int minutes);
// The time plus 24 hours for the midnight schedule type (4); otherwise unchanged.
QString horaSiguienteDia(int tipoHorario, const QString &hora);
// The exit plus 24 hours for the midnight schedule type or when it sorts before the entry.
QString horaSiguienteDiaSiMenor(int tipoHorario, const QString &entrada, const QString &salida);
// The HHMM text laid out as HH:MM (edit mask "00:00;0"); missing characters are blanks.
QString mascaraHora(const QString &hora);

} // namespace cardo
