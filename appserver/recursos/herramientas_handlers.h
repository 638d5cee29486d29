#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The tools history of the module "recursos": the deliveries and returns of tools and work items
// kept in KAR_TOOL. GetHisTools reads the rows of one employee; GetGridTools gives the empty
// delivery grids (with the employee's name and the tool's description, which are never written);
// GetGridToolsBack the tools that one employee still holds; GrabaGridTools applies a delta of those
// rows. A new row of an employee that does not exist is refused. The tool code is not checked
// against a tools catalogue (the server keeps none).
//
// A tool delivered with a reference (a numbered item) that another employee still holds is lent
// ("Prestada"): the row is refused in the reconcile packet unless the request's parameter list
// says to ignore the conflict (Operacion 1). The user who records a row is the session's.
class HerramientasHandlers final
{
public:
    static constexpr int kDerechoHisTools = 287;
    static constexpr int kOperacionIgnorar = 1;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
