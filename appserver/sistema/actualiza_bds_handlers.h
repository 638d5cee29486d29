#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class RightsTable;
class ServerStorage;

// The operations of the module "sistema" behind the database update screen: the list of the
// registered company databases with the structure version each has and the one this server
// brings (ConsultaActualizarBDs), and the update of one database (EjecutaMotorPatch), which
// applies the schema scripts that the database lacks, records the run as process 183 in that
// database's process log and answers the parameters it got with the new version, the error and
// warning counts and the process folio.
//
// Both need the consult right of the update screen for the session's group (the administrators
// hold it without a company); an update also needs the group to enter the database's company.
class ActualizaBDsHandlers final
{
public:
    static constexpr int kDerechoActualizarBDs = 717;
    static constexpr int kProcesoPatch = 183;

    // Adds the two rows to the module's table.
    static void agrega(ModuleTable &tabla, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
