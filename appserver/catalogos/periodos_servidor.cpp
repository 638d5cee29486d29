#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the payroll periods and period types: the tables it reads and writes and its
// operations. GrabaCatalogo writes these tables through the descriptors once they are here.
void catalogosPeriodosTablas(TableCatalog &) {}

void catalogosPeriodosOperaciones(CatalogosServidor &, ModuleTable &) {}

} // namespace cardo
