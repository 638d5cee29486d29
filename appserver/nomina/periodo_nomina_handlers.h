#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The captures of a whole period, as the module "nomina" serves them: the day and hour exceptions
// and the amounts of every employee (read here, saved by the employee's own saves), the period's
// global exceptions (MOV_GRAL) and the receipts paid of its payrolls (NOMINA's NO_FEC_PAG and
// NO_USR_PAG), with the check of whether an employee has a payroll in a period.
//
// The server decides: a global exception of a period posted in part or in full (status 5 or 6) is
// refused, a fixed amount must respect its concept's active limits unless the group holds right
// 612, and the receipts of a period not calculated in full (status below 4) cannot be recorded;
// every written row takes the session's user.
class PeriodoNominaHandlers final
{
public:
    static constexpr int kDerechoDiasHoras = 77;
    static constexpr int kDerechoMontos = 78;
    static constexpr int kDerechoGlobales = 251;
    static constexpr int kDerechoRecibos = 75;
    static constexpr int kDerechoExcederLimites = 612;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // MOV_GRAL.
    static const TableCatalog &catalogo();
};

} // namespace cardo
