#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The stand-in server's side of stamping a payroll ("TimbradoNomina"), under the stamping right
// of process 182 (773) in the call's company:
//
// - "TimbrarNominasGetLista": the payrolls of the period ("Year", "Tipo", "Numero") and legal
//   entity ("RazonSocial") in status "StatusAnterior" that the selection keeps ("RangoLista",
//   "Condicion", "Filtro", read by FiltrosProceso), ordered by "Orden" (known columns only), as a
//   packet of Empleado, PRETTYNAME, NO_TIMBRO;
// - "SetEmpleadosPendienteTimbrado": the payrolls of the period and legal entity of the employees
//   of "Lista" (a packet with a column Empleado, CB_CODIGO or NUMERO) move to "StatusNuevo";
// - the runs of processes 182 and 217 ("TimbrarNominasLista"): checked before they are recorded,
//   then the payrolls of the invoices of the list move to "StatusNuevo" (with the invoice's UUID
//   outside test mode), the errors, warnings and notices of the service's answer become the
//   run's messages and the receipts of the list are the items the run went through.
//
// A text that is not what its parameter allows, a status outside 0 to 10 or a list that is no
// packet refuses the call before anything changes.
class TimbradoNominaHandlers final
{
public:
    static constexpr int kProcesoTimbrarNomina = 182;
    static constexpr int kProcesoTimbrarNominaPruebas = 217;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    static void revisa(ServerStorage &storage, const QString &empresa, int proceso, const OleVariant &valores,
                       const OleVariant &lista, const QString &operacion);
    // The run's messages (kind 0 normal, 1 warning, 2 error, 4 notice) and the receipts of the list
    // as the items it went through; nothing for another process.
    static HechosProceso aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                const OleVariant &valores, const OleVariant &lista);
};

} // namespace cardo
