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
class SupervisoresHandlers final
{
public:
    static const TableCatalog &catalogo();
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
