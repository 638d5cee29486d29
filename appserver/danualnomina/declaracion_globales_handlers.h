#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class ServerStorage;

// The global settings of the annual declaration in the module "danualnomina": the formulas
// (GL_CODIGO, GL_FORMULA) of the company's table DECLARA_GLOBAL, read into a packet and saved
// from the client's delta. The screen sends every formula as a new row each time, so an insert
// whose number exists replaces that formula; a row the table refuses (a number missing, a
// formula too long) comes back in the reconcile packet and the others are kept. Both operations
// need the right of the declaration's process (85) in the company.
class DeclaracionGlobalesHandlers final
{
public:
    static constexpr int kProcesoDeclaracionAnual = 85;
    static const TableCatalog &catalogo();
    // The rows to append to the module's table.
    static std::vector<OperationRow> operaciones(ServerStorage &storage);
};

} // namespace cardo
