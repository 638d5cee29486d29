#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

namespace cardo {

class RightsTable;
class ServerStorage;

// The server side of the first operations of the module "catalogos": the payroll concepts
// (read only), the tools, the SAT concept types and the premium quotation tables of the medical
// insurance with their cost rows. GrabaCatalogo writes the catalogue of its number (23 tools,
// 73 SAT types, 63 quotation tables), GrabaCostosTablaAmort the cost rows. A write needs, on the
// catalogue's right, the bits of the changes it carries; a refused row is reported and rolled
// back alone. Deleting a quotation table deletes its cost rows.
class CatalogosModule final
{
public:
    static constexpr int kCatalogoTools = 23;
    static constexpr int kCatalogoTablasAmortizacion = 63;
    static constexpr int kCatalogoTiposSAT = 73;
    static constexpr int kDerechoTools = 284;
    static constexpr int kDerechoTablasAmortizacion = 664;
    static constexpr int kDerechoTiposSAT = 732;

    static const TableCatalog &catalogo();
    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
