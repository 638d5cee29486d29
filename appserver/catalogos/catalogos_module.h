#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "server_api/catalogos/catalogos_numeros.h"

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
    static constexpr int kCatalogoTools = cardo::kCatalogoTools.numero;
    static constexpr int kCatalogoTablasAmortizacion = cardo::kCatalogoTablasAmortizacion.numero;
    static constexpr int kCatalogoTiposSAT = cardo::kCatalogoTiposSAT.numero;
    static constexpr int kDerechoTools = cardo::kCatalogoTools.derecho;
    static constexpr int kDerechoTablasAmortizacion = cardo::kCatalogoTablasAmortizacion.derecho;
    static constexpr int kDerechoTiposSAT = cardo::kCatalogoTiposSAT.derecho;

    static const TableCatalog &catalogo();
    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
