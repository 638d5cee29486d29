#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The module "cafeteria" of the stand-in: the meals of the employees (CAF_COME) and of the
// inviters (CAF_INV) and the gatehouse punches (ACCESLOG) of the company's database.
//
// Each read and each save asks the right of its screen (the daily meals, the period's meals, the
// invitations, the daily punches) or of its capture grid; a save needs the bits of the rows it
// carries, and a capture grid's save that changes or deletes a stored row also needs those bits of
// the daily screen's right. The user of every row written is the session's, whatever the client
// sent. A save is one transaction: a refused row (a duplicate, an unknown employee or inviter) is
// reported in the reconcile and the others are kept.
class CafeteriaHandlers final
{
public:
    static constexpr int kDerechoCafDiarias = 241;
    static constexpr int kDerechoCafPeriodo = 242;
    static constexpr int kDerechoCafInvita = 243;
    static constexpr int kDerechoGridComidas = 250;
    static constexpr int kDerechoCasDiarias = 599;
    static constexpr int kDerechoGridCaseta = 600;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
