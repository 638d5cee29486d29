#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

// The payroll concepts in their basic columns: read here only, for the lookups of other tables;
// the concepts are edited by their own catalogue.
void instalaConceptos(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsConceptos();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getConceptos(dm.empresa()).toByteArray());
    };
    c.alEnviarDatos = nullptr;
    c.alModificar = nullptr;
    c.events().afterPost = nullptr;
    c.events().afterDelete = nullptr;
}

} // namespace cardo
