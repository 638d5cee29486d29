#pragma once

#include "foundation/currency.h"
#include "foundation/ole_variant.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace cardo {

class ServerStorage;

// One bracket of a numeric table: its lower limit, fixed quota and rate in percent.
struct TramoNumerica
{
    double limite = 0;
    double cuota = 0;
    double tasa = 0;
};

// The stand-in's simplified payroll rules, one function per rule; every amount is rounded to
// cents half away from zero. They are the stand-in's rules, not the law (docs/stand-in-rules.md).
namespace ReglasNomina {

// The days paid: the period's days less the absences, never below zero.
double diasPagados(double diasPeriodo, double ausencias);
// The ordinary pay: daily salary × days paid.
Currency sueldo(double salarioDiario, double diasPagados);
// The overtime of the period from the captured hours of each week: up to 9 hours a week are
// paid double, the rest triple, at the daily salary / 8 an hour.
struct Extras
{
    double horasDobles = 0;
    double horasTriples = 0;
    Currency dobles;
    Currency triples;
};
Extras extras(double salarioDiario, const std::vector<double> &horasPorSemana);
// A fixed perception: its daily amount × days paid.
Currency percepcionFija(double montoDiario, double diasPagados);
// The share of a monthly table for a period of so many days: days / 30.4.
double factorMensual(double diasPeriodo);
// The tax of the monthly bracket table over a period's taxable income, the limits and quotas
// scaled by the factor (unrounded): quota × f + (base − limit × f) × rate / 100 of the highest
// bracket whose scaled limit the base reaches; 0 below the first.
double impuestoTabla(const std::vector<TramoNumerica> &tabla, double base, double factor);
// The employment subsidy of the monthly subsidy table (its quota column) scaled alike.
double subsidioTabla(const std::vector<TramoNumerica> &tabla, double base, double factor);
// ISR withheld and subsidy paid: the tax less the subsidy, rounded, withheld when positive and
// paid when negative (the other is 0).
struct Impuesto
{
    Currency isr;
    Currency subsidio;
};
Impuesto impuesto(double impuestoTabla, double subsidioTabla);
// The employee's IMSS quota: the integrated daily salary × days paid × 2.375 %.
Currency cuotaImss(double salarioIntegrado, double diasPagados);

} // namespace ReglasNomina

// The payroll calculation, posting and unposting of a period on the stand-in. The calculation
// (process 17, also the one-employee calculation of the amounts screen) fills the payroll header
// (NOMINA) and the calculated movements (MOVIMIEN rows of user 0) of the employees that the run
// names ("RangoLista", "Condicion", "Filtro" as FiltrosProceso reads them) among the period's
// payrolls and the active employees of its payroll type; posted payrolls are left as they are.
// A second calculation replaces the calculated movements; the captured ones (user other than 0)
// are kept and counted. Posting (18) adds the active movements of the named payrolls, with their
// totals (concepts 1000, 1001, 1002), to the month of the period in ACUMULA; unposting (22)
// subtracts them.
class CalculoNomina final
{
public:
    static constexpr int kConceptoSueldo = 1;
    static constexpr int kConceptoDobles = 2;
    static constexpr int kConceptoTriples = 3;
    static constexpr int kConceptoFijas = 4;
    static constexpr int kConceptoSubsidio = 7;
    static constexpr int kConceptoIsr = 51;
    static constexpr int kConceptoImss = 52;
    static constexpr int kConceptoPercepciones = 1000;
    static constexpr int kConceptoDeducciones = 1001;
    static constexpr int kConceptoNeto = 1002;
    // The numeric tables that the tax reads: the monthly ISR brackets and the employment subsidy.
    static constexpr int kTablaIsr = 1;
    static constexpr int kTablaSubsidio = 20;

    // Raises when the run's filters are refused; nothing is written.
    static void revisa(const QSqlDatabase &db, const OleVariant &parametros, const QString &operacion);
    // Calculates the run's payrolls in one transaction; the number of payrolls calculated.
    static int calcula(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                       int usuario, const QString &operacion);
    // Posts (afectar) or unposts the run's payrolls in one transaction; the number of payrolls.
    static int afecta(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                      const QString &operacion, bool afectar);
    // Stores the period's count of payrolls and the sums of their totals in PERIODO.
    static void guardaTotales(const QSqlDatabase &db, int year, int tipo, int numero);
};

} // namespace cardo
