#pragma once

#include <QDate>

class QSqlDatabase;

namespace cardo {

// A weekly payroll period of the demo: its year and number.
struct SemanaDemo
{
    int year = 0;
    int numero = 0;
};

// The day the demo company is made as of, and the demo's weekly periods around it. The demo's
// weeks start on Mondays: week 1 of a year on its first Monday, and the year has as many weeks as
// fit before the next year's first Monday (52, or 53 when the year holds 53 Mondays). The days
// before a year's first Monday belong to the last week of the year before.
class DemoFecha final
{
public:
    explicit DemoFecha(const QDate &hoy);

    const QDate &hoy() const { return m_hoy; }
    // The payroll year: that of the week holding hoy.
    int year() const { return m_activa.year; }
    // The active week, the one holding hoy.
    const SemanaDemo &activa() const { return m_activa; }
    // The week `desde` weeks from the active one (negative: before it), across years.
    SemanaDemo semana(int desde) const;
    // The first day of the week `desde` weeks from the active one.
    QDate inicioSemana(int desde) const;
    // The year of a story of the demo that ends on that month and day: this year when that day is
    // not after hoy, else the year before, so that what it tells has happened by hoy.
    int anioHasta(int mes, int dia) const;
    // A day of a story of the demo that ends on `fin`, moved back by whole weeks (so each day
    // keeps its weekday) as far as the story needs to end by hoy; unmoved when it already does.
    QDate hastaHoy(const QDate &dia, const QDate &fin) const { return recorre(dia, fin, m_hoy); }
    // The same for a story that must end by `limite`.
    static QDate recorre(const QDate &dia, const QDate &fin, const QDate &limite);

    static QDate primerLunes(int year);
    // The general minimum wage (zones B and C of the company's table; zone A is the northern
    // border's) in force on the day: the table's latest row from that day back, so a year past
    // the table keeps its last wage; 0 before the table's first row.
    static double salarioMinimo(const QSqlDatabase &db, const QDate &dia);
    static int semanasDelAnio(int year);

private:
    QDate m_hoy;
    SemanaDemo m_activa;
};

} // namespace cardo
