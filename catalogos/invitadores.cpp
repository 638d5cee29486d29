#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"

namespace cardo {

// The inviters (cdsInvitadores): until their own code is here they have only what the data module gives every
// data set from its descriptor.
void instalaInvitadores(DmCatalogos &) {}

} // namespace cardo
