#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>
#include <QStringList>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;
struct PacketContent;

// The generic history write of the module "recursos": GrabaHistorial applies the delta of one of
// the employee's histories to the table of its history number. Only the histories whose tables
// this server keeps are written; any other number is refused with a message that names it, and
// nothing is written. A write needs, on the history's rights entry, the bits of the changes it
// carries (add, delete, modify).
class HistorialHandlers final
{
public:
    // One history that GrabaHistorial writes: its number, its table and its rights entry.
    struct Historial
    {
        int numero;
        const char *tabla;
        int derecho;
        // The catalogue that holds the table; nullptr: this file's own.
        const TableCatalog &(*catalogo)() = nullptr;
        // A check of the delta before it is written (the message refuses the whole write), and
        // what follows the write in its transaction; nullptr: none.
        QString (*revisa)(const QSqlDatabase &db, const PacketContent &delta) = nullptr;
        void (*despues)(const QSqlDatabase &db, const PacketContent &delta) = nullptr;
        // The message that refuses each change of the delta by slot (empty: kept); the refused
        // changes come back on the reconcile and the others are written. nullptr: none.
        QStringList (*rechaza)(const QSqlDatabase &db, const PacketContent &delta) = nullptr;
        // The table of the detail rows nested in each master row ("qryDetail"); nullptr: none.
        const char *detalle = nullptr;
    };

    static constexpr int kHistorialPrestamos = 16;
    static constexpr int kDerechoPrestamos = 25;
    static constexpr int kHistorialAhorros = 8;
    static constexpr int kDerechoAhorros = 24;

    // The history of a number; nullptr when this server writes none under it.
    static const Historial *historial(int numero);
    // The tables that the histories write.
    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
