#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

namespace cardo {

class ConsultaCupos;
class ServerStorage;

// The server side of the module "reporteadordd" for the company's report data dictionary: its
// entities (tables) with their classifications and modules, their fields, the relations to
// the entities they look up, the fields a new report starts with, the fixed value lists, and
// the rights of a user group on entities and classifications. The fields are written through
// GrabaDiccion, the rights through GrabaAccesosEntidad and GrabaAccesosClasifi, as deltas that
// DataSetOperations applies (a refused row is reported alone).
//
// Confidential entities and fields are shown only to the administrators' group, and to them
// only where the request asks for them (or the operation carries no such flag). Writes and
// the rights of a group belong to the administrators; a rights delta may only name the group
// of its request. The report definitions are served by ReportesDD; the queries of a report's
// rows and parameters (GeneraSQL, EvaluaParam) take a place among the free queries
// (ConsultaCupos) while they run.
class ReporteadorDDModule final
{
public:
    // The dictionary's tables: the reads (some of them joins) and the tables written.
    static const TableCatalog &catalogo();

    static ModuleTable tabla(ServerStorage &storage, ConsultaCupos &cupos);
};

} // namespace cardo
