#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The IMSS settlements as the module "imss" serves them: an employee's monthly and bimonthly
// amounts of a settlement with the movements behind them, the employer totals of a settlement
// (LIQ_IMSS) and their save, the monthly and bimonthly histories of a registration (the totals
// with one row per employee), the Infonavit conciliation of an employee and the risk premium of
// a registration on a date, and the credits of the Infonavit adjustment (under its process's
// right). The stand-in computes no quotas: it serves what is stored. Each read
// needs the consultation right of its screen; the save of the totals needs the bits of its
// changes on the totals' right, and only the decree values may change.
class ImssHandlers final
{
public:
    static constexpr int kDerechoDatosTot = 114;
    static constexpr int kDerechoDatosMensual = 115;
    static constexpr int kDerechoDatosBimestral = 116;
    static constexpr int kDerechoHisMensual = 118;
    static constexpr int kDerechoHisBimestral = 119;
    static constexpr int kDerechoConciliacion = 596;
    static constexpr int kProcesoAjusteRetInfonavit = 149;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // LIQ_IMSS, LIQ_MOV and the settlement columns of LIQ_EMP.
    static const TableCatalog &catalogo();
};

} // namespace cardo
