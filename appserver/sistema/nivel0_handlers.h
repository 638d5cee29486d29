#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The catalogue of confidentiality levels of the system database (table NIVEL0), as the module
// "sistema" serves it: read whole by every session (each table dialog with a confidentiality
// selector offers its levels), written as a delta with the reconcile of the refused rows under
// the right of the levels screen, with the add, delete and modify bits of the changes it carries.
class Nivel0Handlers final
{
public:
    static constexpr int kDerechoNivel0 = 282;

    static const TableCatalog &catalogo();
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
