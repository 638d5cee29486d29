#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the shifts, schedules and holidays by shift: the tables it reads and writes and its
// operations. GrabaCatalogo writes these tables through the descriptors once they are here.
void catalogosTurnosTablas(TableCatalog &) {}

void catalogosTurnosOperaciones(CatalogosServidor &, ModuleTable &) {}

} // namespace cardo
