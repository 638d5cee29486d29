#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the inviters: the tables it reads and writes and its
// operations. GrabaCatalogo writes these tables through the descriptors once they are here.
void catalogosInvitadoresTablas(TableCatalog &) {}

void catalogosInvitadoresOperaciones(CatalogosServidor &, ModuleTable &) {}

} // namespace cardo
