#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/field_events.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

namespace cardo {

namespace {

// What the payroll parameters keep between their events: the last number before an insert and
// whether a parameter is being inserted or edited (the grids then show no formulas).
struct EstadoParametrosNomina
{
    int ultimoParam = 0;
    bool editando = false;
};

const QString kParametrosFormula = QStringLiteral("NP_FORMULA");

// Copies the parameters into their lookup copy, which the lookups read while the parameters are
// edited.
void parametrosCopiaLookUp(DmCatalogos &dm)
{
    VelaLookupDataSet &lookUp = dm.cdsNomParamLookUp();
    lookUp.setData(dm.cdsNomParam().data());
    lookUp.setIndexFieldNames(QStringLiteral("NP_FOLIO"));
    lookUp.resetDataChange();
}

void instalaNomParam(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsNomParam();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getNomParam(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("NP_FOLIO"));
    };
    p.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("NP_TIPO"), ListasFijas::lfTipoGlobal);
        if (Field *formula = d.findField(kParametrosFormula)) {
            formula->events().onGetText = [&dm](const Field &f, bool) {
                return dm.estado<EstadoParametrosNomina>().editando ? QString() : f.asString();
            };
        }
    };
    p.events().beforeInsert = [&dm](ClientDataSet &d) {
        EstadoParametrosNomina &estado = dm.estado<EstadoParametrosNomina>();
        {
            const ClientDataSet::ControlsDisabled sinControles(d);
            d.last();
            estado.ultimoParam = d.isEmpty() ? 0 : d.field(QStringLiteral("NP_FOLIO")).asInteger();
        }
        parametrosCopiaLookUp(dm);
        estado.editando = true;
    };
    p.events().beforeEdit = [&dm](ClientDataSet &) { dm.estado<EstadoParametrosNomina>().editando = true; };
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("NP_FOLIO")).setAsInteger(dm.estado<EstadoParametrosNomina>().ultimoParam + 1);
        d.field(QStringLiteral("NP_TIPO")).setAsInteger(1);
        d.field(QStringLiteral("NP_ACTIVO")).setAsString(QStringLiteral("S"));
    };
    // A parameter is a column of the payroll: it needs a number and a name, and its formula is
    // kept on one line.
    p.events().beforePost = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("NP_FOLIO")).asInteger() < 1) {
            d.field(QStringLiteral("NP_FOLIO")).focusControl();
            throw DataSetError(QStringLiteral("El Folio Debe Ser Mayor A Cero"));
        }
        if (d.field(QStringLiteral("NP_NOMBRE")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("NP_NOMBRE")).focusControl();
            throw DataSetError(QString::fromUtf8("El Nombre de Columna No Puede Quedar Vacío"));
        }
        Field &formula = d.field(kParametrosFormula);
        QString texto = formula.asString();
        texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (texto != formula.asString()) {
            formula.setAsString(texto);
        }
    };
    // The write refetches the lookup copy once the server took every change.
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() > 0 && dm.grabaCatalogo(d)) {
            dm.cdsNomParamLookUp().refrescar();
        }
    };
    // Each post and each deletion reaches the server at once; whatever happens, the parameter is
    // no longer being edited.
    const auto graba = [&dm](ClientDataSet &d) {
        const auto fin = qScopeGuard([&dm] { dm.estado<EstadoParametrosNomina>().editando = false; });
        DmCatalogos::enviaAlMomento(d);
    };
    p.events().afterPost = graba;
    p.events().afterDelete = graba;
    p.events().afterCancel = [&dm](ClientDataSet &) { dm.estado<EstadoParametrosNomina>().editando = false; };

    VelaLookupDataSet &lookUp = dm.cdsNomParamLookUp();
    lookUp.alAdquirirDatos = [&dm](VelaClientDataSet &) {
        VelaLookupDataSet &parametros = dm.cdsNomParam();
        if (parametros.state() == DataSetState::Insert) {
            return;
        }
        parametros.conectar();
        parametrosCopiaLookUp(dm);
    };
    lookUp.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("NP_TIPO"), ListasFijas::lfTipoGlobal);
    };
    // The copy is read only: its rows are written through the parameters.
    lookUp.alEnviarDatos = nullptr;
    lookUp.alModificar = nullptr;
}

void instalaOtrasPer(DmCatalogos &dm)
{
    VelaLookupDataSet &o = dm.cdsOtrasPer();
    o.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getOtrasPer(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    o.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("TB_MONTO"));
        d.maskPesos(QStringLiteral("TB_TASA"));
        d.listaFija(QStringLiteral("TB_TIPO"), ListasFijas::lfTipoOtrasPer);
        d.listaFija(QStringLiteral("TB_IMSS"), ListasFijas::lfIMSSOtrasPer);
        d.listaFija(QStringLiteral("TB_ISPT"), ListasFijas::lfISPTOtrasPer);
    };
    o.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_TIPO")).setAsString(QStringLiteral("0"));
        d.field(QStringLiteral("TB_IMSS")).setAsInteger(1);
        d.field(QStringLiteral("TB_ISPT")).setAsInteger(1);
    };
}

} // namespace

// The payroll parameters with their lookup copy, and the fixed perceptions (whose empty-code check
// and writes at once come from their descriptor).
void instalaParametrosNomina(DmCatalogos &dm)
{
    instalaNomParam(dm);
    instalaOtrasPer(dm);
}

} // namespace cardo
