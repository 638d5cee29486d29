#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

namespace cardo {

class ServerStorage;

// The report definitions of the module "reporteadordd": the catalogue of the classifications a
// group may consult, a report's header and items, the lookup of every report, the users'
// favourites, and the saves and deletions of definitions.
//
// Rights come from the session: a group's mask on each classification (R_ACC_CLAS; the
// administrators hold every bit) lets it read (consult), add, modify and delete the reports filed
// there; a locked report (RE_CANDADO 1) changes only by its author (the user who saved it last)
// or an administrator; a confidential report (RE_CONFIDE 'S') is read or changed only by a
// session with right 268, and listed only when the request asks for it. A refused write changes
// nothing. A save numbers a new header, replaces the report's items with those the client sends
// (every row new, as the editors rebuild them) in the same transaction, and reports a name that
// another report holds as a unique-index error of that row.
class ReportesDD final
{
public:
    static constexpr int kClasifiFavoritos = 2147483647;
    static constexpr int kClasifiSuscripciones = 2147483646;

    static void agregaTablas(TableCatalog &catalog);
    static void agregaOperaciones(ModuleTable &table, ServerStorage &storage);

    // Whether a report's template (RE_REPORTE) is a plain file name: no folder, drive, ".." or
    // control character.
    static bool esNombreDePlantilla(const QString &nombre);
};

} // namespace cardo
