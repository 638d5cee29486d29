#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class ServerStorage;

// The dashboards of the start page, as the module "consultas" serves them: the dashboard
// session, the list of boards, the dashlet definitions of a board and the result of one dashlet.
//
// A dashboard session keeps what the client sent when it opened it (user, company, payroll
// period, attendance date); it belongs to the login session's user, and a call with another
// user's dashboard session is refused. Sessions live in memory while the server runs.
//
// The boards and their dashlets are fixed here; every dashlet is a query of the company's
// employees, kardex and periods that takes nothing from the request but the ids, so no client
// text ever reaches a statement.
//
// A user sees the boards that his roles hold in the company (system tables USER_ROL and
// ROL_TABLERO). The boards by role are listed, assigned and withdrawn here too, under the rights
// of their screen; the roles catalogue that they pick from is read through the system module.
class TableroHandlers final
{
public:
    // The operations, to be added to the table of the module "consultas".
    static std::vector<OperationRow> operaciones(ServerStorage &storage);
    // The roles catalogue (GetRoles), to be added to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage);
};

} // namespace cardo
