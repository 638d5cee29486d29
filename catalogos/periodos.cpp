#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"

namespace cardo {

// The payroll periods (cdsPeriodo, cdsPeriodoOtro, cdsTemp, cdsPeriodoAd): until their own code is here they
// have only what the data module gives every data set from its descriptor.
void instalaPeriodos(DmCatalogos &) {}

} // namespace cardo
