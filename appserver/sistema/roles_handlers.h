#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The roles catalogue with the members of each role, and the roles of one user, kept in the
// system database (ROL, USER_ROL; the catalogue's read is the start board's).
//
// A role's save carries its row's change and the role's whole member list, stored together in
// one transaction; it needs the roles' right (581) with the bits of the change. The session sees
// and names only the users of its own group and the groups below it: a list that names another
// user is refused, and the members it cannot see stay as they were. A user's roles are read with
// the users' right (204) to consult, or the session's own, and saved whole with its right to
// modify, only for a user the session sees and only with roles of the catalogue.
class RolesHandlers final
{
public:
    static constexpr int kDerechoRoles = 581;

    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
