#pragma once

#include <functional>

class QTreeWidget;

namespace cardo {

class ClientDataSet;

// The tree of a report's scheduled sendings with their subscribers, from the rows of the
// subscriptions of the report's sendings (one per member, grouped by sending and within it by
// role): each sending at the top with the folders "Usuarios" and "Roles" when it has members, each
// role with its users, each direct user under "Usuarios". Every node carries the ORDEN of its row
// (kRolOrden; the folders 0) and its image (kRolImagen: 0 users, 1 roles, 2 sending).
struct ArbolCalendarioReportes final
{
    static constexpr int kRolOrden = 0x0100; // Qt::UserRole
    static constexpr int kRolImagen = 0x0100 + 1;
    // Clears the tree and builds it from the data set's current row on; cuentaMiembros answers how
    // many members a sending has (no folders for none).
    static void llena(QTreeWidget &arbol, ClientDataSet &ds,
                      const std::function<int(int folio)> &cuentaMiembros);
    // Collapses the whole tree, or expands it.
    static void expande(QTreeWidget &arbol, bool compacta);
};

} // namespace cardo
