#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"

namespace cardo {

// The legal entities (cdsRSocial): until their own code is here they have only what the data module gives
// every data set from its descriptor.
void instalaRazonesSociales(DmCatalogos &) {}

} // namespace cardo
