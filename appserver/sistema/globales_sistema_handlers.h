#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

namespace cardo {

class RightsTable;
class ServerStorage;

// The operations behind the company settings pages that keep their data outside the global
// settings: in the module "sistema", the devices that a company uses (from the catalogue of
// devices of the system database) and the definitions of the additional employee fields (in
// the company database); in the module "kiosco", the self-service carousel with its pages and
// the kiosk's global values (system database).
//
// The company is the one the request's record names, checked by the router; the assignment rows
// of a save must all be of that company, or the save is refused whole. The kiosk's pages are
// written whole: the rows that a save sends replace the carousel's pages.
class GlobalesSistemaHandlers final
{
public:
    static constexpr int kDerechoDispositivos = 609;
    static constexpr int kDerechoMisDatos = 634;
    // The reset of an employee's kiosk PIN.
    static constexpr int kDerechoBorrarNIP = 693;
    static constexpr int kBitBorrarNIP = 1024;
    static constexpr int kDerechoCamposAdicionales = 490;
    // The number of kiosk global values.
    static constexpr int kGlobalesKiosco = 60;
    static constexpr int kTablaCarruseles = 18;

    static const TableCatalog &catalogoSistema();
    static const TableCatalog &catalogoEmpresa();

    // The rows to append to the tables of those modules.
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
    static ModuleTable tablaKiosco(ServerStorage &storage);
};

} // namespace cardo
