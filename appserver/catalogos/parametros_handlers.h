#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The reads of two small catalogues of the module "catalogos": the payroll parameters (numbered
// formulas that the payroll adds as columns, table NOMPARAM) and the fixed perceptions paid with
// every payroll (table OTRASPER). Each read needs the consult bit of its catalogue's right; their
// rows are written by GrabaCatalogo with catalogue numbers 21 and 16.
class ParametrosHandlers final
{
public:
    static constexpr int kDerechoNomParam = 97;
    static constexpr int kDerechoOtrasPer = 138;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage);
    // The demo company's parameters (with their formulas, one inactive) and fixed perceptions
    // (amounts and rates with each treatment). Deterministic; does nothing when either table
    // already holds rows.
    static void llenaDemo(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
