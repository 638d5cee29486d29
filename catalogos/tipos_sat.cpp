/*
 * Installs on the SAT concept types dataset its loading in TB_CODIGO order, the fixed list for
 * TB_SAT_CLA, the defaults of a new row and the check that the code is not empty.
 */
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

// The SAT concept types: the dialog's OK sends a post; a deletion is sent at once.
void instalaTiposSat(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTiposSAT();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTiposSAT(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    t.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("TB_SAT_CLA"), ListasFijas::lfClaseConceptosSAT);
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        // A new row starts active and with classification 0, so the code is the one value that the
        // check below still asks for.
        d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("TB_SAT_CLA")).setAsInteger(0);
    };
    t.events().beforePost = [](ClientDataSet &d) {
        // The trim makes a code of blanks count as empty. The focus moves first because the throw
        // leaves the handler.
        if (d.field(QStringLiteral("TB_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("TB_CODIGO")).focusControl();
            throw DataSetError(QString::fromUtf8("Código no puede quedar vacío"));
        }
    };
    t.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

} // namespace cardo
