#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"

namespace cardo {

// The areas, read from the labour module; they never grant a right (descriptor).
void instalaAreas(DmCatalogos &) {}

} // namespace cardo
