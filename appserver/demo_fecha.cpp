/*
 * Does the calendar arithmetic that ties the demo's stories to one day. The constructor finds the
 * week holding that day, and semana and inicioSemana count from it, with first Mondays as the year
 * boundaries.
 */
#include "appserver/demo_fecha.h"

#include "appserver/core/sql_exec.h"

#include <QSqlDatabase>
#include <QVariant>

namespace cardo {

QDate DemoFecha::primerLunes(int year)
{
    QDate d(year, 1, 1);
    while (d.dayOfWeek() != Qt::Monday) {
        d = d.addDays(1);
    }
    return d;
}

double DemoFecha::salarioMinimo(const QSqlDatabase &db, const QDate &dia)
{
    return sqlScalar(db,
                     QStringLiteral("SELECT SM_ZONA_C FROM SAL_MIN WHERE SM_FEC_INI <= ? ORDER BY SM_FEC_INI "
                                    "DESC LIMIT 1"),
                     {dia.toString(Qt::ISODate)})
        .toDouble();
}

int DemoFecha::semanasDelAnio(int year)
{
    return int(primerLunes(year).daysTo(primerLunes(year + 1)) / 7);
}

DemoFecha::DemoFecha(const QDate &hoy)
    : m_hoy(hoy)
{
    // 2 January 2025 comes before the first Monday, the 6th, so the count starts on 1 January
    // 2024: 367 days give week 53 of 2024.
    int year = hoy.year();
    if (hoy < primerLunes(year)) {
        --year;
    }
    m_activa = {year, int(primerLunes(year).daysTo(hoy) / 7) + 1};
}

SemanaDemo DemoFecha::semana(int desde) const
{
    SemanaDemo s{m_activa.year, m_activa.numero + desde};
    // Adds the weeks of the year just entered: week 0 of 2025 becomes week 53 of 2024.
    while (s.numero < 1) {
        --s.year;
        s.numero += semanasDelAnio(s.year);
    }
    while (s.numero > semanasDelAnio(s.year)) {
        s.numero -= semanasDelAnio(s.year);
        ++s.year;
    }
    return s;
}

int DemoFecha::anioHasta(int mes, int dia) const
{
    return QDate(m_hoy.year(), mes, dia) <= m_hoy ? m_hoy.year() : m_hoy.year() - 1;
}

QDate DemoFecha::recorre(const QDate &dia, const QDate &fin, const QDate &limite)
{
    const qint64 sobran = limite.daysTo(fin);
    // Rounds up to whole weeks: an end 10 days past the limit moves the day back 14.
    return sobran <= 0 ? dia : dia.addDays(-7 * ((sobran + 6) / 7));
}

QDate DemoFecha::inicioSemana(int desde) const
{
    const SemanaDemo s = semana(desde);
    return primerLunes(s.year).addDays(7 * (s.numero - 1));
}

} // namespace cardo
