#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"

namespace cardo {

// The payroll parameters and fixed perceptions (cdsNomParam, cdsNomParamLookUp, cdsOtrasPer): until their own
// code is here they have only what the data module gives every data set from its descriptor.
void instalaParametrosNomina(DmCatalogos &) {}

} // namespace cardo
