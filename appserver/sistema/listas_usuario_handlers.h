#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The four lists of org-chart codes that a user has in a company: its areas (SUP_AREA), its cost
// centres (SUP_CCOSTO), the areas it has in charge as a supervisor (SUPER) and the supervisor
// codes whose supervisors it supervises (SUP_SUPER).
//
// A read answers the session's own lists, or another user's with the users' right (204) to
// consult; the areas come with every area of the company, the user's number on those it has. A
// save takes the rows of its delta as the user's whole new list (none: an empty list), replaces
// the stored list in one transaction and logs the client's text of the change with the session's
// user. It needs the users' right to modify (the supervisor lists: or the right to add
// supervisors, 778, to modify), and a user that the session's groups see.
class ListasUsuarioHandlers final
{
public:
    static constexpr int kDerechoAgregarSupervisor = 778;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
