#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The cost-centre transfers one by one, as the transfers screen reads and writes them (table
// TRANSFER, the folio travels as TR_NUMERO and the destination as CC_CODIGO):
//
// - GetCosteoTransferencias: the transfers that the screen's filters keep ("FechaIni", "FechaFin",
//   "CCOrigen", "CCDestino", "Motivo", "Tipo" -1 all, "Globales" -1 all / 0 individual / 1 global,
//   "SoloNegativos": more hours than the day's attendance of that kind), every value bound, with the
//   day's card hours beside each.
// - GrabaCosteoTransferencias: writes the delta row by row and answers the refused rows, their
//   count and the new list under the same filters. The server stamps the capturing user and date
//   when a captured value changes and the approver and status date when the status changes, both
//   from the session; it checks the card gate of every date it writes or deletes, the employee,
//   the hours, the destination and the motive.
//
// Both refuse a company whose setting 294 names no cost level.
class TransferenciasHandlers final
{
public:
    static constexpr int kDerechoTransferencias = 631;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
