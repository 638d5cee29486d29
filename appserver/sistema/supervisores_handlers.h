#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The areas of the supervisor users of the module "sistema" (table SUPER of the company's
// database): GetUsuarioSupervisores answers the areas a user has in charge in the company of the
// request. A session reads its own user's areas; another user's need the users' consult right.
//
// The supervisor users' reads: the users without an employee of the groups the session sees
// (GetUsuariosSupervisor, with the supervisors' right, 783, or the right to add supervisors, 778,
// to consult), the groups the session sees that apply to supervisors (GetGruposSupervisores), and
// the short name proposed for an employee's supervisor user (ObtenerDatasetReporte: the initial of
// the first name and the paternal surname, with a number when another user has it).
class SupervisoresHandlers final
{
public:
    static constexpr int kDerechoAgregarSupervisor = 778;
    static constexpr int kDerechoSupervisores = 783;

    static const TableCatalog &catalogo();
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
