/*
 * Works out when a stored calendar next fires. The special date and the hourly repetition are
 * computed directly; the daily, weekly and monthly ones are searched day by day with a test that
 * looks only at the date. No state is kept between calls, and the current moment comes from the
 * caller.
 */
#include "appserver/sistema/proximo_envio.h"

#include <QSet>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace cardo {

namespace {

// Parts that are not whole numbers are skipped and repeats count once: "2, 4,x,4" gives {2, 4}.
QSet<int> numeros(const QString &lista)
{
    QSet<int> s;
    for (const QString &t : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok) {
            s.insert(n);
        }
    }
    return s;
}

// Sunday 1 to Saturday 7.
int diaSemana(const QDate &d)
{
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    return d.dayOfWeek() % 7 + 1;
}

bool diaDelCalendario(const CalendarioEnvio &c, const QDate &d)
{
    const QSet<int> dias = numeros(c.dias);
    switch (c.frecuencia) {
    case 0:
        // A repetition below 1 counts as 1, which also avoids a division by zero.
        return c.inicio.daysTo(d) % std::max(1, c.repeticion) == 0;
    case 1: {
        const QSet<int> semana = dias.isEmpty() ? QSet<int>{diaSemana(c.inicio)} : dias;
        // Weeks counted from the start's week (Sunday first).
        const QDate primera = c.inicio.addDays(-(diaSemana(c.inicio) - 1));
        const qint64 semanas = primera.daysTo(d) / 7;
        return semana.contains(diaSemana(d)) && semanas % std::max(1, c.repeticion) == 0;
    }
    case 2: {
        const QSet<int> meses = numeros(c.meses);
        if (!meses.isEmpty() && !meses.contains(d.month())) {
            return false;
        }
        if (c.tipoMes == 2) {
            const QSet<int> semanas = numeros(c.semanasMes);
            // The last week is the month's last seven days: 24 to 30 in a month of 30, so day 28
            // is in both the fourth week and the last.
            const bool ultima = d.addDays(7).month() != d.month();
            const bool enSemana = semanas.contains((d.day() - 1) / 7) || (ultima && semanas.contains(4));
            return dias.contains(diaSemana(d)) && enSemana;
        }
        const QSet<int> diasMes = numeros(c.diasMes);
        return diasMes.contains(d.day()) || (diasMes.contains(0) && d.day() == d.daysInMonth());
    }
    default:
        return false;
    }
}

} // namespace

QDateTime proximoEnvio(const CalendarioEnvio &c, const QDateTime &desde)
{
    const QTime hora(c.hora.left(2).toInt(), c.hora.mid(2, 2).toInt());
    if (!hora.isValid() || !c.inicio.isValid()) {
        return {};
    }
    const QDateTime inicio(c.inicio, QTime(0, 0));
    const QDateTime base = std::max(desde, inicio);
    if (c.frecuencia == 4) {
        const QDateTime especial(c.especial, hora);
        return c.especial.isValid() && especial >= base ? especial : QDateTime();
    }
    if (c.frecuencia == 3) {
        // Every so many hours from the start's hour.
        const qint64 paso = qint64(std::max(1, c.repeticion)) * 3600;
        const QDateTime primera(c.inicio, hora);
        if (primera >= base) {
            return primera;
        }
        // Rounds up to whole steps: with steps of 2 hours and 5 hours gone, 3 steps give the
        // moment 6 hours after the first.
        const qint64 pasados = (primera.secsTo(base) + paso - 1) / paso;
        return primera.addSecs(pasados * paso);
    }
    // The first day, from the base's, whose hour is not yet gone and that the calendar has.
    for (QDate d = base.date(); d <= base.date().addDays(800); d = d.addDays(1)) {
        const QDateTime momento(d, hora);
        if (momento >= base && diaDelCalendario(c, d)) {
            return momento;
        }
    }
    return {};
}

} // namespace cardo
