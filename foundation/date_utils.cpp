/*
 * Computes calendar limits, anniversaries and time spans on DateTime values, writes them as
 * Spanish texts and reads dates and HHMM times back from text. Month lengths come from diasDelMes,
 * and where DateTime::encodeDate builds the result the time of day is dropped. The slash and
 * digit-key readers finish in codificaFechaValida and answer bad input with the empty date,
 * whereas textoAFechaFormato lets the conversion error through. Month and weekday names depend on
 * the process-wide FormatSettings, so ajustaFormatosFecha has to run before texts that need the
 * Spanish ones. The attendance helpers turn HHMM into minutes, add a day where needed and turn the
 * sum back into text.
 */
#include "foundation/date_utils.h"

#include "foundation/date_format.h"
#include "foundation/format_settings.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/rounding.h"
#include "foundation/text_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cardo {

namespace {

// The entry "Media Noche" of the schedule types: its exit falls after midnight.
constexpr int kTipoHorarioMediaNoche = 4;

constexpr double kDateUtilsMsecsPerDay = 86400000.0;

// A trimmed text of decimal digits only (at most nine); false for anything else, the empty text
// included, so a missing or mistyped part of a date never reads as 0.
bool dateUtilsLeeDecimal(const QString &text, int &value)
{
    const QString t = trimControls(text);
    // Nine digits give at most 999999999, which fits an int, so the accumulation below needs no
    // overflow test.
    if (t.isEmpty() || t.size() > 9) {
        return false;
    }
    value = 0;
    for (const QChar c : t) {
        // Compares code units instead of using QChar::isDigit, which would also accept digits of
        // other scripts and make the subtraction below meaningless.
        if (c.unicode() < u'0' || c.unicode() > u'9') {
            return false;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

bool dateUtilsEsDigito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A date plus a time that may pass one day, the time counted forward from the start of the day
// also before the base day (where the fraction of the value runs the other way).
DateTime dateUtilsSumaTiempo(DateTime date, double time)
{
    // Whole days are carried first because the sign test must look at the final day. Date -1 with
    // time 1.25 becomes day 0 plus 0.25, while date -2 with time 0.25 becomes -2.25, which is
    // 06:00 on 28 December 1899.
    const double wholeDays = std::floor(time);
    const DateTime day = date + wholeDays;
    const double fraction = time - wholeDays;
    return day.days() < 0 ? day - fraction : day + fraction;
}

// A count of 0 yields no text at all, so tiempoEnTexto can append the units one after another and
// the empty ones vanish.
QString dateUtilsCuenta(double n, const char *one, const char *many)
{
    if (n == 0) {
        return QString();
    }
    if (n == 1) {
        return QString::fromUtf8(one);
    }
    return QString::number(n, 'f', 0) + QString::fromUtf8(many);
}

} // namespace

// The split at 30 is fixed here and independent of the two-digit-year window in the format
// settings, which only textoAFechaFormato consults.
int anioCuatroDigitos(int year)
{
    if (year >= 0 && year <= 29) {
        return year + 2000;
    }
    if (year >= 30 && year <= 99) {
        return year + 1900;
    }
    return year;
}

DateTime codificaFechaValida(int year, int month, int day)
{
    // The year is expanded before the range test, otherwise 21 would fail as below 1900. The month
    // is tested before the day because diasDelMes answers 31 even for a month such as 13. With
    // these checks passed, encodeDate receives only dates that exist, so text readers get the
    // empty date instead of an exception.
    year = anioCuatroDigitos(year);
    if (year < 1900 || year > 2099 || month < 1 || month > 12 || !diaValidoEnMes(year, month, day)) {
        return DateTime();
    }
    return DateTime::encodeDate(year, month, day);
}

int anioDeFecha(DateTime date)
{
    return date.year();
}

int mesDeFecha(DateTime date)
{
    return date.month();
}

int diaDeFecha(DateTime date)
{
    return date.day();
}

int diasDelMes(int year, int month)
{
    if (month == 2) {
        return isLeapYear(year) ? 29 : 28;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        return 30;
    }
    return 31;
}

bool diaValidoEnMes(int year, int month, int day)
{
    return day >= 1 && day <= diasDelMes(year, month);
}

DateTime inicioMes(DateTime date)
{
    return DateTime::encodeDate(date.year(), date.month(), 1);
}

DateTime finMes(DateTime date)
{
    const int year = date.year();
    const int month = date.month();
    return DateTime::encodeDate(year, month, diasDelMes(year, month));
}

DateTime inicioOFinMes(DateTime date, bool inicio)
{
    return inicio ? inicioMes(date) : finMes(date);
}

DateTime fechaEnMes(DateTime date, int month)
{
    const int year = date.year();
    // Without the clipping, 31 March moved to April would ask encodeDate for 31 April and raise. A
    // month outside 1-12 is not caught here and still raises there.
    return DateTime::encodeDate(year, month, std::min(date.day(), diasDelMes(year, month)));
}

DateTime fechaMesAnterior(DateTime date)
{
    const int month = date.month();
    if (month == 1) {
        // December has 31 days, so any January day exists in it and no clipping is needed. The
        // other months go through fechaEnMes, where 31 March becomes 28 or 29 February.
        return DateTime::encodeDate(date.year() - 1, 12, date.day());
    }
    return fechaEnMes(date, month - 1);
}

DateTime inicioAnio(int year)
{
    return DateTime::encodeDate(year, 1, 1);
}

DateTime finAnio(int year)
{
    return DateTime::encodeDate(year, 12, 31);
}

DateTime fechaEnAnio(DateTime date, int year)
{
    if (year < 1) {
        return date;
    }
    const int month = date.month();
    int day = date.day();
    if (month == 2 && day == 29 && !isLeapYear(year)) {
        day = 28;
    }
    return DateTime::encodeDate(year, month, day);
}

DateTime ultimoAniversario(DateTime date, DateTime referencia)
{
    const int year = referencia.year();
    const DateTime aniversario = fechaEnAnio(date, year);
    // The anniversary carries no time of day, so a reference on that same day counts as having
    // reached it. For 10 June 1990 and a reference of 9 June 2021 the result is 10 June 2020.
    if (referencia < aniversario) {
        return fechaEnAnio(date, year - 1);
    }
    return aniversario;
}

DateTime inicioSemana(DateTime date)
{
    // Sunday is 1 and goes back six days; Monday is 2 and stays.
    return date - double((date.dayOfWeek() + 5) % 7);
}

DateTime inicioQuincena(DateTime date)
{
    return DateTime::encodeDate(date.year(), date.month(), date.day() <= 15 ? 1 : 16);
}

DateTime finQuincena(DateTime date)
{
    if (date.day() < 16) {
        return DateTime::encodeDate(date.year(), date.month(), 15);
    }
    return finMes(date);
}

DateTime inicioQuincenaAnterior(DateTime date)
{
    const int year = date.year();
    const int month = date.month();
    // From 20 March the previous fortnight starts on 1 March; from 10 March it starts on 16
    // February. In January the step back also changes the year: 10 January 2021 gives 16 December
    // 2020.
    if (date.day() > 15) {
        return DateTime::encodeDate(year, month, 1);
    }
    return month == 1 ? DateTime::encodeDate(year - 1, 12, 16) : DateTime::encodeDate(year, month - 1, 16);
}

DateTime finQuincenaAnterior(DateTime date)
{
    const int year = date.year();
    const int month = date.month();
    // The first half of a month looks back to the end of the month before, whose length varies, so
    // diasDelMes supplies it. December is written out with 31 because the year changes too.
    if (date.day() < 16) {
        return month == 1 ? DateTime::encodeDate(year - 1, 12, 31)
                          : DateTime::encodeDate(year, month - 1, diasDelMes(year, month - 1));
    }
    return DateTime::encodeDate(year, month, 15);
}

DateTime inicioBimestre(DateTime date)
{
    const int month = date.month();
    return DateTime::encodeDate(date.year(), month % 2 == 0 ? month - 1 : month, 1);
}

DateTime finBimestre(DateTime date)
{
    const int year = date.year();
    const int month = date.month();
    // An odd month is at most 11, so adding 1 never passes December and the year stays the same.
    const int even = month % 2 == 0 ? month : month + 1;
    return DateTime::encodeDate(year, even, diasDelMes(year, even));
}

bool esMesFinBimestre(int month)
{
    return month == 2 || month == 4 || month == 6 || month == 8 || month == 10 || month == 12;
}

int bimestreDeMes(int month)
{
    // Integer division pairs the months: 7 gives 6 / 2 + 1 = 4 and 8 gives 7 / 2 + 1 = 4, the
    // July-August period.
    return (month - 1) / 2 + 1;
}

bool fechaEnBimestre(DateTime date, DateTime referencia)
{
    return inicioBimestre(referencia) <= date && date <= finBimestre(referencia);
}

int diasEntreFechas(DateTime inicio, DateTime fin)
{
    if (inicio > fin) {
        return 0;
    }
    // The added 1 counts the starting day: 1 to 31 January differ by 30 and give 31.
    const double days = std::trunc(fin - inicio + 1.0);
    // Converting a double outside the int range is undefined in C++, so the range is tested first.
    // The negated form also sends NaN to 0, since its comparisons are false.
    if (!(days >= double(std::numeric_limits<int>::min()) &&
          days <= double(std::numeric_limits<int>::max()))) {
        return 0;
    }
    return int(days);
}

double diasAAnios(int days)
{
    // Uses the average year with one leap day in four, so 1461 days make exactly 4 years. The
    // result is a fraction; aniosCompletos counts real anniversaries instead.
    return days / 365.25;
}

double aniosEntreFechas(DateTime inicio, DateTime fin)
{
    return diasAAnios(diasEntreFechas(inicio, fin));
}

int aniosCompletos(DateTime inicio, DateTime fin)
{
    if (fin < inicio) {
        return 0;
    }
    int years = fin.year() - inicio.year();
    if (years <= 0) {
        return 0;
    }
    // The year difference counts this year's anniversary even if it is still to come, so it is
    // taken off again. From 10 June 2000 to 9 June 2021 the difference is 21 and the result 20. A
    // start on 29 February completes its year on 28 February in common years, through fechaEnAnio.
    if (fechaEnAnio(inicio, fin.year()) > fin) {
        --years;
    }
    return years;
}

QString tiempoEnTexto(double days, int detalle)
{
    if (!std::isfinite(days)) {
        return QString();
    }
    if (days == 0) {
        return QStringLiteral("Futuro");
    }
    // With detail 2, 400 days give 1 year and a remainder of 34.75, rounded to 35. That holds 1
    // month of 30.4375 days and leaves 4.5625, cut to 4: "1 Año 1 Mes 4 Días".
    double years = std::trunc(days / 365.25);
    double rest = roundHalfEven(modReal(days, 365.25));
    // A plain 365 days is less than 365.25 and would otherwise read as 11 months; here it becomes
    // one full year with nothing left over.
    if (rest == 365) {
        years += 1;
        rest = 0;
    }
    QString text = dateUtilsCuenta(years, "1 Año ", " Años ");
    // Any detail other than 1 or 2 stops at the first unit that is not 0. Detail 1 goes on to the
    // months, and reaches the days only when years and months are both 0.
    if (years != 0 && detalle != 1 && detalle != 2) {
        return text;
    }
    const double months = std::trunc(rest / 30.4375);
    text += dateUtilsCuenta(months, "1 Mes ", " Meses ");
    if ((years != 0 || months != 0) && detalle != 2) {
        return text;
    }
    text += dateUtilsCuenta(std::trunc(modReal(rest, 30.4375)), "1 Día", " Días");
    return text;
}

QString antiguedadEnTexto(DateTime inicio, DateTime fin, int detalle)
{
    if (inicio.isEmpty()) {
        return QStringLiteral("      ");
    }
    if (inicio > fin) {
        return QStringLiteral("Futuro");
    }
    // Both days count, so equal dates pass 1 and give "1 Día"; the 0 that tiempoEnTexto words as
    // "Futuro" cannot arise from this call.
    return tiempoEnTexto(fin - inicio + 1.0, detalle);
}

QString fechaCorta(DateTime date)
{
    if (date.isEmpty()) {
        return QStringLiteral(" ");
    }
    return formatDateTime(QStringLiteral("dd/mmm/yy"), date);
}

QString fechaLarga(DateTime date)
{
    // The quotes keep " de " literal; unquoted, its d would be taken as a day field.
    return formatDateTime(QStringLiteral("dd\" de \"mmmm\" de \"yyyy"), date);
}

QString fechaNumerica(DateTime date)
{
    return formatDateTime(QStringLiteral("dd/mm/yyyy"), date);
}

QString fechaAAAAMMDD(DateTime date)
{
    return formatDateTime(QStringLiteral("yyyymmdd"), date);
}

QString fechaMMDDAAAA(DateTime date)
{
    return formatDateTime(QStringLiteral("mm/dd/yyyy"), date);
}

QString formateaFecha(DateTime date, const QString &formato)
{
    return formatDateTime(formato, date);
}

QString fechaOHoraATexto(DateTime value, bool comoFecha)
{
    // Written as a negation so that NaN also gives the empty text.
    if (!(value.days() > 0)) {
        return QString();
    }
    return comoFecha ? fechaCorta(value) : timeToStr(value);
}

QString nombreDiaSemana(DateTime date)
{
    if (!(date.days() > 0) || !date.isValid()) {
        return QString();
    }
    // dayOfWeek runs from 1 for Sunday, so the array must hold Sunday at index 0.
    // ajustaFormatosFecha copies the lfDiasSemana list in its own order, which therefore has to
    // start with Sunday as well.
    return FormatSettings::current().longDayNames[std::size_t(date.dayOfWeek() - 1)];
}

QString nombreMes(int month)
{
    if (month < 1 || month > 12) {
        return QString::fromUtf8("Mes Inválido");
    }
    return obtieneElemento(ListasFijas::lfMeses, month - 1);
}

void ajustaFormatosFecha()
{
    // Works on a copy and installs it at the end, so fields not touched here keep their current
    // values and the new ones take effect together.
    FormatSettings fs = FormatSettings::current();
    fs.dateSeparator = QLatin1Char('/');
    fs.shortDateFormat = QStringLiteral("dd/mmm/yyyy");
    fs.longDateFormat = QStringLiteral("dddd, dd MMMM, yyyy");
    for (std::size_t i = 0; i < 12; ++i) {
        fs.longMonthNames[i] = obtieneElemento(ListasFijas::lfMeses, int(i));
        fs.shortMonthNames[i] = fs.longMonthNames[i].left(3);
    }
    for (std::size_t i = 0; i < 7; ++i) {
        fs.longDayNames[i] = obtieneElemento(ListasFijas::lfDiasSemana, int(i));
        fs.shortDayNames[i] = fs.longDayNames[i].left(3);
    }
    FormatSettings::setCurrent(fs);
}

DateTime textoAFecha(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    if (first < 0) {
        return DateTime();
    }
    const qsizetype second = text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0) {
        return DateTime();
    }
    int day = 0;
    int month = 0;
    int year = 0;
    // A third slash ends up in the year part, which then fails as not decimal, so "5/1/21/3" gives
    // the empty date.
    if (!dateUtilsLeeDecimal(text.left(first), day) ||
        !dateUtilsLeeDecimal(text.mid(first + 1, second - first - 1), month) ||
        !dateUtilsLeeDecimal(text.mid(second + 1), year)) {
        return DateTime();
    }
    return codificaFechaValida(year, month, day);
}

DateTime aaaammddAFecha(const QString &text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // A text shorter than eight characters leaves a part empty or cut short; an empty part is
    // refused by dateUtilsLeeDecimal. Characters after the eighth are not looked at.
    if (!dateUtilsLeeDecimal(text.mid(0, 4), year) || !dateUtilsLeeDecimal(text.mid(4, 2), month) ||
        !dateUtilsLeeDecimal(text.mid(6, 2), day)) {
        return DateTime();
    }
    return codificaFechaValida(year, month, day);
}

DateTime textoAFechaFormato(const QString &pattern, const QString &text, int start)
{
    return textoAFechaFormato(pattern, text, start, QDate::currentDate().year());
}

DateTime textoAFechaFormato(const QString &pattern, const QString &text, int start, int anioActual)
{
    static constexpr int kMaxValue = 999999999;
    qsizetype pos = std::max(start, 1) - 1;
    // Leading blanks and line breaks are skipped once, before matching, so they use up no pattern
    // characters.
    while (pos < text.size() && (text.at(pos) == QLatin1Char('\n') || text.at(pos) == QLatin1Char('\r') ||
                                 text.at(pos) == QLatin1Char(' '))) {
        ++pos;
    }
    const int window = FormatSettings::current().twoDigitYearCenturyWindow;
    double time = 0.0;
    int year = 0;
    int month = 0;
    int day = 0;
    qsizetype p = 0;
    while (p < pattern.size() && pos < text.size()) {
        const char16_t letter = pattern.at(p).unicode();
        // Only lowercase letters are fields; an uppercase D or M counts as a separator and skips
        // one character of the text.
        if (letter != u'd' && letter != u'm' && letter != u'y' && letter != u'h' && letter != u'n' &&
            letter != u's' && letter != u'z') {
            ++p;
            ++pos;
            continue;
        }
        qsizetype run = 1;
        while (p + run < pattern.size() && pattern.at(p + run).unicode() == letter) {
            ++run;
        }
        p += run;
        int value = 0;
        // The run length is a maximum. With "dd/mm/yyyy" and "5/1/2021" the day stops at the slash
        // after one digit, and the pattern's slash then skips it.
        for (qsizetype taken = 0; taken < run && pos < text.size() && dateUtilsEsDigito(text.at(pos));
             ++taken, ++pos) {
            // The product is formed in 64 bits and capped, so a long run of digits cannot overflow
            // the int.
            value = int(std::min<qint64>(kMaxValue, qint64(value) * 10 + (text.at(pos).unicode() - u'0')));
        }
        switch (letter) {
        case u'd':
            day = value;
            break;
        case u'm':
            month = value;
            break;
        case u'y':
            year = value;
            // The number of letters in the pattern decides, not the digits found: "yyyy" reading
            // 21 stays year 21. With current year 2024 and a window of 50 the limit is 1974, so 80
            // becomes 1980 and 30 first gives 1930, then 2030. A window of 0 keeps the value in
            // the current century.
            if (run <= 2) {
                const int century = anioActual - window;
                year = (century / 100) * 100 + value;
                if (window != 0 && year < century) {
                    year += 100;
                }
            }
            break;
        case u'h':
            time += value / 24.0;
            break;
        case u'n':
            time += value / 1440.0;
            break;
        case u's':
            time += value / 86400.0;
            break;
        default:
            time += value / kDateUtilsMsecsPerDay;
            break;
        }
    }
    if (year > 0 && month > 0 && day > 0) {
        // Times add up without a range check, so 25 hours moves the result to 01:00 of the
        // following day.
        return dateUtilsSumaTiempo(DateTime::encodeDate(year, month, day), time);
    }
    // Without a complete date the parts read are dropped and the time alone is returned, counted
    // from the base day.
    return DateTime(time);
}

QString normalizaHora(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    switch (t.size()) {
    case 0:
        return QStringLiteral("0000");
    case 1:
        return QLatin1Char('0') + t + QStringLiteral("00");
    case 2:
        return t + QStringLiteral("00");
    case 3:
        return QLatin1Char('0') + t;
    default:
        return t;
    }
}

bool horaValida(QString &hora, const QString &limite)
{
    // The caller's text is replaced before any test, so it stays normalised even when the result
    // is false.
    hora = normalizaHora(hora);
    int limit = 0;
    if (!dateUtilsLeeDecimal(limite, limit) || hora.size() != 4) {
        return false;
    }
    for (const QChar c : hora) {
        if (!dateUtilsEsDigito(c)) {
            return false;
        }
    }
    const int hours = (hora.at(0).unicode() - u'0') * 10 + (hora.at(1).unicode() - u'0');
    const int minutes = (hora.at(2).unicode() - u'0') * 10 + (hora.at(3).unicode() - u'0');
    // The limit is exclusive: with "24", "2359" passes and "2400" does not; "48" admits times of
    // the following day.
    return hours < limit && minutes < 60;
}

bool validaHoraHHMM(int limite, QString &hora)
{
    // Positions are fixed, so the text should already be in four-character form: "930" would be
    // read as hour 93 and minute 0. normalizaHora provides that form.
    const int minutes = textoAEntero(hora.mid(2, 2));
    if (minutes < 0 || minutes >= 60) {
        return false;
    }
    hora = hora.left(2) + numeroConCeros(minutes, 2);
    const int hours = textoAEntero(hora.left(2));
    if (hours < 0 || hours >= limite) {
        return false;
    }
    hora = numeroConCeros(hours, 2) + hora.mid(2, 2);
    return true;
}

bool validaHoraHHMMSS(int limite, QString &hora)
{
    // All three values are read before the text is rewritten, which is what leaves it unchanged on
    // failure.
    const int seconds = textoAEntero(hora.mid(4, 2));
    const int minutes = textoAEntero(hora.mid(2, 2));
    const int hours = textoAEntero(hora.left(2));
    if (seconds < 0 || seconds > 59 || minutes < 0 || minutes > 59 || hours < 0 || hours >= limite) {
        return false;
    }
    hora = numeroConCeros(hours, 2) + numeroConCeros(minutes, 2) + numeroConCeros(seconds, 2);
    return true;
}

int horaAMinutos(const QString &hora)
{
    if (hora.isEmpty()) {
        return 0;
    }
    int minutes = textoAEntero(hora.left(2)) * 60;
    if (hora.size() > 3) {
        minutes += textoAEntero(hora.mid(2, 2));
    }
    return minutes;
}

QString minutosATextoHora(int minutes)
{
    return numeroConCeros(minutes / 60, 2) + numeroConCeros(minutes % 60, 2);
}

double minutosAHoras(int minutes)
{
    return redondeaMonto(minutes / 60.0, 2).toDouble();
}

QString horaSiguienteDia(int tipoHorario, const QString &hora)
{
    if (tipoHorario != kTipoHorarioMediaNoche) {
        return hora;
    }
    // "0100" is 60 minutes; adding 1440 gives 1500, written as "2500".
    return minutosATextoHora(horaAMinutos(hora) + 1440);
}

QString horaSiguienteDiaSiMenor(int tipoHorario, const QString &entrada, const QString &salida)
{
    // The comparison is between texts and matches time order only while both have four digits with
    // leading zeros. Entry "2200" and exit "0600" give 360 + 1440 = 1800 minutes, "3000". Equal
    // times are not moved unless the schedule type is the midnight one.
    if (tipoHorario == kTipoHorarioMediaNoche || salida < entrada) {
        return minutosATextoHora(horaAMinutos(salida) + 1440);
    }
    return salida;
}

QString mascaraHora(const QString &hora)
{
    // The edit mask "00:00;0": the literal goes between the second and third characters, missing
    // characters become blanks, and characters beyond the mask stay at the end.
    static const QLatin1StringView mask("00:00");
    QString result = hora;
    qsizetype offset = 0;
    for (const char m : mask) {
        if (m == ':') {
            // Earlier passes have padded the text up to this offset, so the insertion never falls
            // past its end: "0930" becomes "09:30", and "9" becomes "9", a blank, the colon and
            // two blanks.
            result.insert(offset, QLatin1Char(':'));
        } else if (offset >= result.size()) {
            result.append(QLatin1Char(' '));
        }
        ++offset;
    }
    return result;
}

} // namespace cardo
