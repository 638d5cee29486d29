#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The competencies of the employees on the stand-in: the competencies each employee holds
// (EMP_COMPET) and their evaluations (EMP_EVALUA), each read for one employee and written through
// its own operation; the employee's training plan and the skills matrix, derived from those
// tables, the positions' competency groups and the groups' matrix with plain joins, their filters
// taken as bound values.
//
// A new row of a competency without revisions is refused under C_REV_COMP; a row must name an
// employee that exists and a level of its competency.
class CompetenciasEmpleadoServidor final
{
public:
    static constexpr int kDerechoCompetencias = 694;
    static constexpr int kDerechoPlan = 679;
    static constexpr int kDerechoMatriz = 695;

    static const TableCatalog &catalogo();
    // The definitions of the two derived reads (their columns and joins).
    static TableDef planCapacitacion();
    static TableDef matrizHabilidades();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
