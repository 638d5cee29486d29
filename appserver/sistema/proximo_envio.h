#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cardo {

// The calendar of a scheduled sending as it is stored: the frequency (0 daily, 1 weekly, 2 monthly,
// 3 hourly, 4 on a special date), the hour "hhnn", the start, the repetition (every so many days,
// weeks or hours), the days of the week (comma list, 1 Sunday to 7 Saturday), the monthly kind (1 by
// days of the month, 2 by weekdays of its weeks), the weeks of the month (0 the first to 3 the
// fourth, 4 the last), the months (1 to 12, none: every one), the days of the month (1 to 31, 0 the
// last) and the special date.
struct CalendarioEnvio final
{
    int frecuencia = 0;
    QString hora;
    QDate inicio;
    int repeticion = 1;
    QString dias;
    int tipoMes = 1;
    QString semanasMes;
    QString meses;
    QString diasMes;
    QDate especial;
};

// The first moment of the calendar at or after `desde` (and not before its start); an invalid one
// when the calendar has none (a special date gone, days that never come).
QDateTime proximoEnvio(const CalendarioEnvio &c, const QDateTime &desde);

} // namespace cardo
