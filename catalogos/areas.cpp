#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "server_api/labor/api_cliente_labor.h"

namespace cardo {

// The areas come from the labour module; they never grant a right (descriptor).
void instalaAreas(DmCatalogos &dm)
{
    dm.cdsAreas().alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(APIClienteLabor::getSingleton().getAreas(dm.empresa()).toByteArray());
    };
}

} // namespace cardo
