#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the legal entities: the tables it reads and writes and its
// operations. GrabaCatalogo writes these tables through the descriptors once they are here.
void catalogosRazonesSocialesTablas(TableCatalog &) {}

void catalogosRazonesSocialesOperaciones(CatalogosServidor &, ModuleTable &) {}

} // namespace cardo
