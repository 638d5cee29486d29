#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the payroll parameters and fixed perceptions: the tables it reads and writes and its
// operations. GrabaCatalogo writes these tables through the descriptors once they are here.
void catalogosParametrosTablas(TableCatalog &) {}

void catalogosParametrosOperaciones(CatalogosServidor &, ModuleTable &) {}

} // namespace cardo
