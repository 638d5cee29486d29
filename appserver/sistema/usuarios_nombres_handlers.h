#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class ServerStorage;

// The names of the system's users by their numbers, for the screens that show who changed a row.
// Any signed-in session may read them, whatever its group and rights: the packet carries the
// number and the name of each user and nothing else (no group, no rights, no password, no
// e-mail), so it tells nobody more than the rows that name a user already do.
class UsuariosNombresHandlers final
{
public:
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage);
};

} // namespace cardo
