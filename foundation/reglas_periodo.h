#pragma once

#include "foundation/currency.h"
#include "foundation/datos_periodo.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QString>

namespace cardo {

// Small rules about payroll periods and time cards that the payroll, attendance and HR modules
// share. They keep no state and show nothing: a refusal returns its verdict and sets the message
// (an out parameter) that the caller shows; on acceptance the message is left as it was.

// "<payroll type> # <number> de <year>", the type's text from lfTipoNomina; empty for a negative type.
QString nombrePeriodo(int year, int tipo, int numero);

// The days that a period classification (ClasifiPeriodo, 0 to 5) stands for: 1, 7, 14, 15.2, 30.4,
// 10.13. Any other classification has no days and raises a ValidationError: an invented amount
// would pass silently into the payroll arithmetic.
Currency diasPorTipoPeriodo(int clasificacion);

// The days of a period from its dates: end minus start plus one, at least 1 and at most 999; 1
// when either date is missing (0).
int diasDePeriodo(DateTime inicio, DateTime fin);

// The text of the status in lfStatusPeriodo.
QString statusPeriodoTexto(StatusPeriodo status);

// Inicio <= fecha <= Fin.
bool fechaEnRango(DateTime fecha, const DatosPeriodo &periodo);

// True when allowed, or when both dates are after the limit date; otherwise sets the message and
// returns false.
bool validaFechaLimiteTarjeta(DateTime fechaInicial, DateTime fechaFinal, DateTime fechaLimite,
                              bool permitido, QString &mensaje);

// True when the payroll's status is not above the highest status that still lets time cards change;
// otherwise sets the message and returns false.
bool validaStatusNominaTarjeta(StatusPeriodo status, StatusPeriodo statusMaximo, QString &mensaje);

// What the refused payroll exceptions would have been done with, for the message.
enum class AccionExcepcion : quint8 { importar, capturar };

// True when the payroll exceptions of the employee must be refused in the period (the message is
// then set). An active employee is never refused. primeraEspecial is the first special payroll
// number; year, tipo and numero are the employee's last payroll.
bool validaExcepcionBaja(bool activo, int year, int tipo, int numero, int primeraEspecial, DateTime fechaBaja,
                         const DatosPeriodo &periodo, AccionExcepcion accion, QString &mensaje);

// True when a terminated employee whose last payroll is (year, tipo, numero) still belongs to the
// period.
bool bajaAfectaPeriodo(int year, int tipo, int numero, int primeraEspecial, DateTime fechaBaja,
                       const DatosPeriodo &periodo);

// The column of the annual declaration's data table for a result code, counted from the base code
// (TD_DATA_01 ... TD_DATA_99, TD_DATA_A0, TD_MES_INI, TD_MES_FIN). A code outside those 102
// columns has none: the result is an empty text.
QString campoTablaDatos(int codigo, int codigoBase);

} // namespace cardo
