#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The users' operations of the module "sistema" beyond their reads and saves: blocking and
// unblocking every user at once, the link between a user and an employee of a company, the
// proposal of a new user for an employee, the company where a dismissed employee's user is
// kept, and the update of a company after a users' save.
//
// Each operation needs a session and the users' right (204) with the bits of what it does. A
// session changes only the users of its own group and the groups below it, never blocks its own
// user, and links users only to employees of the companies it may enter. The link lives in the
// system database (CM_CODIGO, CB_CODIGO of the user), where one employee belongs to one user.
class UsuariosEmpresaHandlers final
{
public:
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
