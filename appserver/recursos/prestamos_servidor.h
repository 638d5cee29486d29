#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The loans and savings of the module "recursos": the employee's loans (PRESTAMO) and savings
// (AHORRO), each read with its charges and credits nested in the row (the field "qryDetail"),
// the monthly Fonacot schedule of one loan, and the two loan saves (the employee's loans with
// their charges and credits, and the capture grid of new loans for many employees).
//
// A new loan must meet the fixed rules (an employee who exists and is active, no other active loan
// of the same type) and, while the company's setting 246 is on, the active rules of the
// loan-rules catalogue on what they state plainly: the loan types a rule covers, the employee's
// status, the seniority range in days at the loan's date, the number of loans held and a ceiling
// that is a plain number (a ceiling formula, the condition and the filter are not evaluated here).
// A broken rule refuses the row with the rule's message, which the answer's Mensaje also lists.
// The request's flag to record a loan anyway counts only when the session's group holds bit 32 of
// the loans' rights entry; otherwise it is ignored and the rules still apply. An employee that
// does not exist is refused whatever the flag says.
//
// The amounts of loans, savings, their charges and credits and the Fonacot schedule are money
// columns (Currency, see monedaEnColumna); the rate and the months are plain numbers. The Fonacot
// totals are summed as amounts and answered with their four decimals.
class PrestamosServidor final
{
public:
    static constexpr int kDerechoPrestamos = 25;
    static constexpr int kPrestamoSinReglas = 32; // on kDerechoPrestamos
    static constexpr int kDerechoAhorros = 24;
    static constexpr int kGlobalValidaReglas = 246;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // PRESTAMO and AHORRO (each with its nested "qryDetail" column), PCAR_ABO, ACAR_ABO and
    // PRE_FON_MES.
    static const TableCatalog &catalogo();
};

} // namespace cardo
