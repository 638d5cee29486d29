#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/money.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmRecursos;

// The vacation history of the active employee: vacation records (type 1) and closings (type 0,
// the days of right granted at an anniversary) in cdsHisVacacion, the employee's summary, the
// balances by anniversary year with their totals and the read-only copy that the kardex opens for
// a vacation of an earlier employment period.
//
// While a record is inserted its rules chain: dates -> days enjoyed -> days paid -> premium days ->
// amounts. The server's balances answer of the record's start (an array, see kSaldo*) gives the
// salary, premium rate and flags that the amounts use. Days and amounts are fixed point (four
// decimals); money is rounded to whole cents half away from zero, and the total is the sum of
// the rounded amounts.
class VacacionesRecursos final
{
public:
    static constexpr int kTipoCierre = 0;
    static constexpr int kTipoVacacion = 1;
    static constexpr int kDerechoVacaciones = 18;
    static constexpr int kPagarAfectadas = 32; // on kDerechoVacaciones
    static constexpr int kGlobalDiasVacaciones = 127;
    static constexpr int kGlobalPrimaAniversario = 201;
    static constexpr int kGlobalSaldoExpediente = 296;

    // Positions of the balances answer (GetSaldosVacacion).
    enum Saldo : int {
        kSaldoGozo = 0,
        kSaldoPago = 1,
        kSaldoTablaSS = 2,
        kSaldoSalario = 3,
        kSaldoTasaPrima = 4,
        kSaldoSeptimoDia = 5,
        kSaldoPrimaSieteSextos = 6,
        kSaldoProporcional = 7,
        kSaldoPrima = 8,
        kSaldoProporcionalPrima = 9,
        kSaldoCierreGozoPago = 10,
        kSaldoCierrePrima = 11,
    };

    // ---- The arithmetic, on values ----
    // The days from inicio up to the return date fin (fractions kept); 0 unless fin is later.
    static Currency diasEntre(DateTime inicio, DateTime fin);
    // The pay of diasPago at salario (cents), the seventh day as a sixth of it when septimo
    // (cents), the premium of diasPrima at salario raised by seven sixths when sieteSextos (cents),
    // and the total with otros (cents).
    static MontosVacacion calculaMontos(Currency diasPago, Currency salario, Currency diasPrima,
                                        Currency otros, bool septimo, bool sieteSextos);

    // ---- The operations of the module ----
    // Whether vacations may be paid in that period of the catalogs' loaded periods.
    static bool puedePagarVacaciones(DmRecursos &dm, int periodo);
    // VA_GOZO of the current record from its dates (vacations only).
    static void recalculaVacaDiasGozados(DmRecursos &dm);
    // VA_FEC_FIN of the current record from VA_GOZO (vacations only); warns when the return date
    // covers fewer days than those enjoyed.
    static void recalculaVacaFechaRegreso(DmRecursos &dm);
    // The three balances of the last balances answer, at the anniversary or at the date; left
    // as given when none is loaded.
    static void setSaldosVacaciones(DmRecursos &dm, bool infoAniversario, Currency &gozo, Currency &pago,
                                    Currency &prima);
    // With the anniversary premium on: VA_P_PRIMA := prima when the start (the dialog's
    // "dd/mm/yy" text) falls on the seniority anniversary, else 0.
    static void setDiasPrimasVacaciones(DmRecursos &dm, const QString &fechaTexto, Currency prima);
    // The pending-vacation step of a rehire that moved the hire date after the seniority date:
    // a vacation row on the hire date; when its balances are not all 0 and the user accepts the
    // warning, the settle dialog opens on it; otherwise the row is dropped.
    static void saldaVacacionesReingreso(DmRecursos &dm, DateTime fecha, DateTime ingreso,
                                         DateTime antiguedad);

    // The day counts, by the attendance calendar when the company says so (global 127), else by
    // calendar days. CalculaDiasGozo writes the target field of the data set; the prefix names
    // its start and return fields (prefix + "FEC_INI", prefix + "FEC_FIN").
    using DiasFuncion = std::function<double(int empleado, DateTime inicio, DateTime fin)>;
    static void calculaDiasGozo(ClientDataSet &d, bool calendario, const DiasFuncion &dias,
                                const QString &prefijo, const QString &destino);
};

// The module's state of the vacation history.
struct EstadoVacaciones final
{
    OleVariant saldosVaca;              // the last balances answer; Null when none
    bool cambioVacaciones = false;      // a change was saved without refused rows
    bool vacaCalculaDiasGozados = true; // false while the return date is recomputed
    // The pending-vacation warning of a rehire (employee, rehire and seniority dates, the three
    // balances): true to settle them. Unset: the warning confirmation box.
    std::function<bool(int empleado, DateTime ingreso, DateTime antiguedad, Currency gozo, Currency pago,
                       Currency prima)>
        advertenciaPendientes;
};

} // namespace cardo
