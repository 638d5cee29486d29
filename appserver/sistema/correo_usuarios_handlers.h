#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The business e-mail of a user linked to an employee, kept in step with the employee record's
// corporate e-mail (CB_E_INSTI) by the module "sistema": the check of a user's address against
// the employee side before the user is posted, its copy into the employee record after the user
// was saved, and the read of the address that the employee record has.
//
// The employee's company is the request's CM_CODIGO (or, without one, the company of the record
// it carries), which the session's group must be able to enter and where it must hold the users'
// right (204) with the bits of what is done: consult to check or read, modify to write. A write
// copies only the address that the saved user holds, into the employee that the saved user is
// linked to, of a user that the session's groups see; the log user is the session's.
class CorreoUsuariosHandlers final
{
public:
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
