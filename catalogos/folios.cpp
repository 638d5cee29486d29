#include "catalogos/folios.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_data_set_tools.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

// The number proposed for a new series: the highest + 1, or 0 when all five exist (0 cannot be
// saved, so a sixth series never is).
struct EstadoFolios
{
    int maxFolio = 0;
};

void foliosAntesDeGrabar(ClientDataSet &d)
{
    if (d.field(QStringLiteral("FL_REPITE")).asString() == QLatin1String("S") &&
        d.field(QStringLiteral("FL_MONEDA")).asFloat() <= 0) {
        d.field(QStringLiteral("FL_MONEDA")).focusControl();
        throw DataSetError(QString::fromUtf8(folios::kMonedaCero));
    }
    const int codigo = d.field(QStringLiteral("FL_CODIGO")).asInteger();
    if (codigo < 1 || codigo > folios::kMaximoFolios) {
        d.field(QStringLiteral("FL_CODIGO")).focusControl();
        throw DataSetError(QString::fromUtf8(folios::kCodigoFueraDeRango).arg(folios::kMaximoFolios));
    }
}

} // namespace

std::vector<OrdenFolio> folios::cargaOrdenFolio(DmCatalogos &dm)
{
    VelaLookupDataSet &o = dm.cdsOrdFolios();
    std::vector<OrdenFolio> lista;
    if (!o.isActive()) {
        return lista;
    }
    for (; !o.eof(); o.next()) {
        lista.push_back({o.field(QStringLiteral("OF_CAMPO")).asString(),
                         o.field(QStringLiteral("OF_TITULO")).asString(),
                         o.field(QStringLiteral("OF_DESCEND")).asString() != QLatin1String("N") ? 1 : 0});
    }
    o.first();
    return lista;
}

void folios::agregaOrdenFolio(DmCatalogos &dm, int folio, const std::vector<OrdenFolio> &lista)
{
    VelaLookupDataSet &o = dm.cdsOrdFolios();
    o.first();
    while (!o.isEmpty()) {
        o.deleteRecord();
    }
    int posicion = 0;
    for (const OrdenFolio &item : lista) {
        o.append();
        o.field(QStringLiteral("FL_CODIGO")).setAsInteger(folio);
        o.field(QStringLiteral("OF_POSICIO")).setAsInteger(posicion++);
        o.field(QStringLiteral("OF_CAMPO")).setAsString(item.formula);
        o.field(QStringLiteral("OF_TITULO")).setAsString(item.titulo);
        o.field(QStringLiteral("OF_DESCEND"))
            .setAsString(item.direccionOrden != 0 ? QStringLiteral("S") : QStringLiteral("N"));
        o.post();
    }
}

// The receipt series with their order rows. A deletion is written at once; the dialog writes the
// rest. The order rows follow the series' cursor and travel in its change packet.
void instalaFolios(DmCatalogos &dm)
{
    VelaLookupDataSet &f = dm.cdsFolios();
    f.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getFolios(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("FL_CODIGO"));
    };
    f.alCrearCampos = [](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("FL_MONEDA")); };
    f.events().afterOpen = [&dm](ClientDataSet &d) {
        VelaLookupDataSet &o = dm.cdsOrdFolios();
        if (o.masterDataSet() != &d) {
            o.setDataSetField(&d.field(QStringLiteral("qryDetail")));
            o.setIndexFieldNames(QStringLiteral("OF_POSICIO"));
        }
    };
    f.events().beforeInsert = [&dm](ClientDataSet &d) {
        const qint64 siguiente = siguienteCodigo(d, QStringLiteral("FL_CODIGO"), 0);
        dm.estado<EstadoFolios>().maxFolio = siguiente > folios::kMaximoFolios ? 0 : int(siguiente);
    };
    f.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("FL_CODIGO")).setAsInteger(dm.estado<EstadoFolios>().maxFolio);
        d.field(QStringLiteral("FL_MONTO")).setAsString(QStringLiteral("NO_NETO"));
        d.field(QStringLiteral("FL_REPITE")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("FL_CEROS")).setAsString(QStringLiteral("N"));
    };
    f.events().beforePost = &foliosAntesDeGrabar;
    f.events().afterDelete = &DmCatalogos::enviaAlMomento;
    // The server's series replace the data set only after a write it took whole: after a refusal
    // the refused row stays with what the user typed, for the dialog to correct it.
    f.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        if (!dm.grabaCatalogo(d)) {
            return;
        }
        const OleVariant serie =
            d.isEmpty() ? OleVariant() : OleVariant(d.field(QStringLiteral("FL_CODIGO")).asInteger());
        d.refrescar();
        if (!serie.isNull()) {
            d.locate(QStringLiteral("FL_CODIGO"), serie);
        }
    };
}

} // namespace cardo
