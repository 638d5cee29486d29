#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>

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
    // The session's company; a session without one is an error.
    static QString empresaDeSesion(const OperationCall &call);
    // A task of the session's company; any other number is an error.
    static void exigeTarea(const OperationCall &call, const QSqlDatabase &db, int tarea);
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
