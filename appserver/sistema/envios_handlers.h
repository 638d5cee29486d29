#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The scheduled report sendings of the module "sistema" (system database): the tasks of the
// session's company (CALENDARIO) with their users (CAL_USUARIO) and roles (CAL_ROL), the requests
// for an immediate sending of a task (CAL_SOLICITUD), the sendings' log (CAL_BITACORA) and the
// e-mails of the sendings (CAL_EMAIL, which the stand-in never sends: its rows stay as written). Every
// operation needs the sendings administrator's right: its consult bit to read, the bits of the
// changes to save; a task and its members are of the session's company only. A request and its
// cancellation are recorded under the session's user in the log; a request already finished or
// cancelled is not cancelled again.
class EnviosHandlers final
{
public:
    static constexpr int kDerechoEnvios = 755;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
