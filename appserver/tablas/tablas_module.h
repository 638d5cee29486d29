#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "server_api/tablas/tablas_numeros.h"

namespace cardo {

class RightsTable;
class ServerStorage;

// One lookup table as the client addresses it: its number, the right that guards its writes
// (0: none, so only the administrators write it) and its definition.
struct TablaNumerada
{
    int numero = 0;
    int derecho = 0;
    QString tabla;
};

// The server side of the module "tablas": the company's lookup tables by number (GetTabla,
// GrabaTabla), the deduction priorities of the savings and loan types, and the UMA values.
// Reads need a session with access to the company of the record; a write needs, on the
// table's right, the add, delete and modify bits of the changes it carries (the priorities,
// the modify bit on the rights of both savings and loan types). Saved deltas are applied as
// DataSetOperations says: a refused row is reported and rolled back alone. The numeric tables
// (GetNumerica, GrabaNumerica) are read and saved as TablasNumericas says.
class TablasModule final
{
public:
    static constexpr int kDerechoTAhorro = cardo::kDerechoTAhorro;
    static constexpr int kDerechoTPresta = cardo::kDerechoTPresta;

    // The tables of the module with their columns, keys and references.
    static const TableCatalog &catalogo();
    // The numbered tables; nullptr for a number that the server does not keep.
    static const TablaNumerada *numerada(int numero);

    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
