#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

// The tools: each post and each deletion reaches the server at once (descriptor).
void instalaTools(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTools();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTools(dm.empresa()).toByteArray());
        // The server is the judge of duplicate keys: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TO_CODIGO"));
    };
    t.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *c : {"TO_NUMERO", "TO_COSTO", "TO_VAL_REP", "TO_VAL_BAJ"}) {
            d.maskPesos(QString::fromLatin1(c));
        }
        d.listaFija(QStringLiteral("TO_DESCTO"), ListasFijas::lfDescuentoTools);
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TO_DESCTO")).setAsInteger(0);
        d.field(QStringLiteral("TO_VIDA")).setAsInteger(0);
    };
    t.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("TO_CODIGO"));
        if (d.field(QStringLiteral("TO_DESCTO")).asInteger() != 0 &&
            d.field(QStringLiteral("TO_VIDA")).asInteger() < 1) {
            d.field(QStringLiteral("TO_VIDA")).focusControl();
            throw DataSetError(QStringLiteral("Eligió Tipo De Descuento Que Requiere Indicar La Vida Util"));
        }
    };
}

} // namespace cardo
