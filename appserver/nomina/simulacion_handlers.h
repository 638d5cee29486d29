#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// What the payroll simulation of budget scenarios reads and writes on the stand-in: the scenarios,
// their test cases and each case's events (module "sistema"), the payroll periods a run walks
// (module "dcalcnomina": the ordinary periods of the year whose month lies in the range, of the
// payroll types that have employees, each with its position in its month) and the company log in
// which the run leaves what it could not do (module "TimbradoSistema"). The periods' steps are the
// payroll processes that ProcesosHandlers records.
//
// The events of the test cases read, in module "nomina", the ordinary period that holds a date
// (GetPeriodoFecha, the date bound as a date). The period list and the period of a date need the
// right of the simulation (787); the scenario reads that or the scenarios' own right (784), under
// which their saves go, with the bits of the changes they carry; the log is written under the session's user,
// whatever the request says.
class SimulacionHandlers final
{
public:
    static constexpr int kDerechoSimulacion = 787;
    // The test scenarios' catalogue, whose screens read and write the scenarios, cases and events.
    static constexpr int kDerechoEscenarios = 784;

    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
    static std::vector<OperationRow> operacionesCalculo(ServerStorage &storage, RightsTable &rights);
    // The budgets module: the save of the scenarios, as the system module's.
    static std::vector<OperationRow> operacionesPresupuestos(ServerStorage &storage, RightsTable &rights);
    static std::vector<OperationRow> operacionesNomina(ServerStorage &storage);
    static std::vector<OperationRow> operacionesBitacora(ServerStorage &storage);
    static const TableCatalog &catalogo();
};

} // namespace cardo
