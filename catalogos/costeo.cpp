/*
 * Loads, validates and saves the costing groups, the criteria and the concepts assigned to each
 * pair of the two, and feeds the concept chooser. The current pair lives in EstadoCosteo and must
 * be set before concepts are fetched, added or applied, since the handlers read it at that moment.
 * costeoAgregaConceptos refreshes the offer and opens the chooser, conceptosListaCosteo turns the
 * offer into checkable items, and aplicaConceptosCosteo writes the checks back as inserts and
 * deletions in a single send.
 */
#include "catalogos/costeo.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/tipo_entidad.h"
#include "session/derechos_acceso.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>
#include <QStringList>

namespace cardo {

namespace {

constexpr int kCosteoMaximoConcepto = 999;

// Concept types (eTipoConcepto) of each list.
constexpr int kCoPercepcion = 1;
constexpr int kCoDeduccion = 2;
constexpr int kCoObligacion = 3;
constexpr int kCoPrestacion = 4;
constexpr int kCoCalculo = 5;
constexpr int kCoCaptura = 6;
constexpr int kCoResultados = 7;

// An installed setDataChange replaces the module's own notice, it does not add to it. stNinguno
// keeps the fallback to the entity given, so the rows of the notice table that react to the system
// state do not fire on that account.
void costeoAvisa(DmCatalogos &dm, int entidad)
{
    EstadoCosteo &e = estadoCosteo(dm);
    if (e.setDataChange) {
        e.setDataChange({entidad});
    } else {
        dm.notifyDataChange({entidad}, TipoEstado::stNinguno);
    }
}

// The reconcile of groups and concept rows: a key violation reads "¡ Código Ya Existe !".
void costeoReconcilia(VelaClientDataSet &ds, const QString &camposLlave)
{
    // The handler is stored in the data set it refers to, so the captured reference stays valid as
    // long as the handler does; camposLlave is copied because the caller passes a temporary.
    ds.events().onReconcileError = [&ds, camposLlave](ClientDataSet &row, UpdateKind kind,
                                                      const ReconcileError &error) {
        return ds.reconciliaError(row, kind, error, camposLlave, DmCatalogos::textoErrorReconcilia(error));
    };
}

void costeoInstalaGrupos(DmCatalogos &dm)
{
    VelaLookupDataSet &g = dm.cdsCosteoGrupos();
    g.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCosteoGrupos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("GpoCostoCodigo"));
    };
    g.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("GpoCostoActivo")).setAsString(QStringLiteral("S"));
    };
    g.events().beforePost = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("GpoCostoCodigo")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("GpoCostoCodigo")).focusControl();
            throw DataSetError(QString::fromUtf8(kCosteoCodigoVacio));
        }
    };
    // postData comes first so that a row still being edited counts as a change. The code is read
    // before the write because refrescar reloads the rows and loses the position; locate then
    // finds the row again by code, its identifier being new. After a refusal the early return
    // skips the reload and keeps the pending row.
    g.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        const QString codigo = d.field(QStringLiteral("GpoCostoCodigo")).asString();
        if (!dm.grabaCatalogo(d)) {
            return;
        }
        costeoAvisa(dm, entidad::kGruposCosteo);
        // The server gives a new group its identifier: the list is read again and stays on it.
        d.refrescar();
        if (!d.isEmpty()) {
            d.locate(QStringLiteral("GpoCostoCodigo"), OleVariant(codigo));
        }
    };
    // A deletion is sent at once through alEnviarDatos above, unless a send is already running.
    g.events().afterDelete = &DmCatalogos::enviaAlMomento;
    costeoReconcilia(g, QStringLiteral("GpoCostoCodigo"));
}

void costeoInstalaCriterios(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsCosteoCriterios();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCosteoCriterios(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("CritCostoID"));
    };
    c.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("CritCostoActivo")).setAsString(QStringLiteral("S"));
    };
    c.events().beforePost = [](ClientDataSet &d) {
        Field &codigo = d.field(QStringLiteral("CritCostoID"));
        if (codigo.asString().trimmed().isEmpty()) {
            codigo.focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("CritCostoID"));
        if (d.field(QStringLiteral("CritCostoNombre")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("CritCostoNombre")).focusControl();
            throw DataSetError(QString::fromUtf8(kCosteoNombreCriterioVacio));
        }
        // Negative numbers are refused here while 0 passes; the blank case was already stopped by
        // validaCodigo.
        if (codigo.asInteger() < 0) {
            codigo.focusControl();
            throw DataSetError(QString::fromUtf8(kCosteoCriterioNegativo));
        }
    };
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        if (dm.grabaCatalogo(d)) {
            costeoAvisa(dm, entidad::kCriteriosCosteo);
        }
    };
    c.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

void costeoInstalaConceptos(DmCatalogos &dm)
{
    VelaClientDataSet &c = dm.cdsCosteoCriteriosPorConcepto();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCosteoCriteriosGrupos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        // Rows sort by group, then criterion, then concept number, so the concepts of one pair lie
        // together.
        d.setIndexFieldNames(QStringLiteral("GpoCostoCodigo;CritCostoID;CO_NUMERO"));
    };
    c.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // Both source catalogues are opened before the lookups that read them are created.
        dm.cdsConceptos().conectar();
        dm.cdsCosteoCriterios().conectar();
        d.createSimpleLookup(dm.cdsConceptos(), QStringLiteral("Descripcion"), QStringLiteral("CO_NUMERO"));
        d.createSimpleLookup(dm.cdsCosteoCriterios(), QStringLiteral("DescripcionCriterios"),
                             QStringLiteral("CritCostoID"));
    };
    // Fills the pair of a new concept row from EstadoCosteo, which is how the append in
    // aplicaConceptosCosteo gets its group and criterion. The state holds the group's code but the
    // row needs its identifier, so the group is located first, which moves the cursor of
    // cdsCosteoGrupos. When the code is not found, neither field is set.
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        const EstadoCosteo &e = estadoCosteo(dm);
        VelaLookupDataSet &grupos = dm.cdsCosteoGrupos();
        grupos.conectar();
        if (grupos.locate(QStringLiteral("GpoCostoCodigo"), OleVariant(e.grupoDeCosteo))) {
            d.field(QStringLiteral("GpoCostoID"))
                .setAsInteger(grupos.field(QStringLiteral("GpoCostoID")).asInteger());
            d.field(QStringLiteral("CritCostoID")).setAsInteger(e.criterioDeCosteo);
        }
    };
    c.events().beforePost = [](ClientDataSet &d) {
        // Concept numbers start at 1, so 0 and negative values count as no concept chosen.
        if (d.field(QStringLiteral("CO_NUMERO")).asInteger() < 1) {
            d.field(QStringLiteral("CO_NUMERO")).focusControl();
            throw DataSetError(QString::fromUtf8(kCosteoConceptoVacio));
        }
    };
    // A row still being inserted is posted too: it would otherwise stay behind unsent.
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) { dm.grabaCatalogo(d); };
    // aplicaConceptosCosteo takes this handler off while it works, so that its deletions wait for
    // the common send.
    c.events().afterDelete = &DmCatalogos::enviaAlMomento;
    costeoReconcilia(c, QStringLiteral("CO_NUMERO;GpoCostoID"));
}

} // namespace

EstadoCosteo &estadoCosteo(DmCatalogos &dm)
{
    return dm.estado<EstadoCosteo>();
}

QString filtroListaCosteo(ListaCosteo lista)
{
    QString tipos;
    switch (lista) {
    case ListaCosteo::Percepciones:
        tipos = QStringLiteral("( CO_TIPO = %1 or CO_TIPO = %2 )").arg(kCoPercepcion).arg(kCoPrestacion);
        break;
    case ListaCosteo::Deducciones:
        tipos = QStringLiteral("( CO_TIPO = %1 or CO_TIPO = %2 )").arg(kCoDeduccion).arg(kCoObligacion);
        break;
    case ListaCosteo::Otros:
        tipos = QStringLiteral("( CO_TIPO = %1 or CO_TIPO = %2 or CO_TIPO = %3 )")
                    .arg(kCoCalculo)
                    .arg(kCoCaptura)
                    .arg(kCoResultados);
        break;
    }
    // The parentheses in tipos matter because "and" binds tighter than "or"; without them the
    // limit would apply to the last type only. Percepciones gives "( CO_TIPO = 1 or CO_TIPO = 4 )
    // and CO_NUMERO <= 999".
    return QStringLiteral("%1 and CO_NUMERO <= %2").arg(tipos).arg(kCosteoMaximoConcepto);
}

QString filtroGrupoCriterioCosteo(const QString &grupo, int criterio)
{
    // Group A1 with criterion 3 gives "GpoCostoCodigo = 'A1' and CritCostoID = 3".
    return QStringLiteral("GpoCostoCodigo = %1 and CritCostoID = %2")
        .arg(agregaApostrofes(grupo))
        .arg(criterio);
}

// Either part may be missing, unlike in filtroGrupoCriterioCosteo: group A1 with criterion 0 gives
// only the group part, and no group with criterion 3 gives "CritCostoID = 3".
QString filtroPantallaCosteo(const QString &grupo, int criterio)
{
    QStringList partes;
    if (!grupo.isEmpty()) {
        partes.append(QStringLiteral("GpoCostoCodigo = %1").arg(agregaApostrofes(grupo)));
    }
    if (criterio != 0) {
        partes.append(QStringLiteral("CritCostoID = %1").arg(criterio));
    }
    return partes.join(QStringLiteral(" AND "));
}

std::vector<ConceptoCosteo> conceptosListaCosteo(DmCatalogos &dm, ListaCosteo lista)
{
    VelaLookupDataSet &d = dm.cdsConceptosDisponibles();
    std::vector<ConceptoCosteo> items;
    // The data set is not opened here: the list is empty until someone, such as
    // costeoAgregaConceptos, has loaded it.
    if (!d.isActive()) {
        return items;
    }
    // The filter sits on a data set shared with the rest of the module, so it is removed on every
    // exit, exceptions included. Left on, it would hide the concepts of the other two lists.
    const auto quita = qScopeGuard([&d] {
        d.setFiltered(false);
        d.setFilter(QString());
    });
    d.setFilter(filtroListaCosteo(lista));
    d.setFiltered(true);
    for (d.first(); !d.eof(); d.next()) {
        const int numero = d.field(QStringLiteral("CO_NUMERO")).asInteger();
        items.push_back(
            {numero,
             QStringLiteral("%1=%2").arg(numero).arg(d.field(QStringLiteral("CO_DESCRIP")).asString()),
             d.field(QStringLiteral("Encendido")).asInteger() != 0});
    }
    return items;
}

// Compares each item with the rows of the pair and touches only the differences. If the pair holds
// 10 and 20 and the lists bring 10 unchecked, 20 and 30 checked, then 10 is deleted, 20 is left
// alone and 30 is added, and one send carries both changes.
void aplicaConceptosCosteo(DmCatalogos &dm, const std::vector<std::vector<ConceptoCosteo>> &listas)
{
    VelaClientDataSet &c = dm.cdsCosteoCriteriosPorConcepto();
    const EstadoCosteo &e = estadoCosteo(dm);
    c.conectar();
    // With the handler in place, each deleteRecord would send on its own. It is cleared explicitly
    // because a moved-from function has no guaranteed state, and the guard below puts it back even
    // if a post throws.
    auto afterDelete = std::move(c.events().afterDelete);
    c.events().afterDelete = nullptr;
    const auto restituye = qScopeGuard([&] {
        c.setFiltered(false);
        c.setFilter(QString());
        c.events().afterDelete = std::move(afterDelete);
    });
    for (const std::vector<ConceptoCosteo> &lista : listas) {
        // locate searches by concept number alone, so the filter must first narrow the rows to the
        // pair; otherwise the same concept under another pair would count as present.
        c.setFilter(filtroGrupoCriterioCosteo(e.grupoDeCosteo, e.criterioDeCosteo));
        c.setFiltered(true);
        for (const ConceptoCosteo &item : lista) {
            const bool esta = c.locate(QStringLiteral("CO_NUMERO"), OleVariant(item.numero));
            if (esta && !item.marcado) {
                c.deleteRecord();
            } else if (!esta && item.marcado) {
                c.append();
                c.field(QStringLiteral("CO_NUMERO")).setAsInteger(item.numero);
                c.post();
            }
        }
        c.setFiltered(false);
        c.setFilter(QString());
    }
    c.enviar();
    // The new rows take their group's code and name from the server.
    if (c.changeCount() == 0) {
        // Reached only when no change is pending, since a reload with refused rows still waiting
        // would drop them.
        c.refrescar();
    }
}

void costeoAgregaConceptos(DmCatalogos &dm)
{
    const ContextoCatalogos &contexto = dm.contexto();
    const auto informa = [&contexto](const char *mensaje) {
        if (contexto.dialogoInformacion) {
            contexto.dialogoInformacion(QString::fromUtf8(kCosteoCaptionConceptos),
                                        QString::fromUtf8(mensaje));
        }
    };
    VelaLookupDataSet &disponibles = dm.cdsConceptosDisponibles();
    disponibles.refrescar();
    if (disponibles.isEmpty()) {
        informa(kCosteoSinDisponibles);
        return;
    }
    constexpr int derecho = descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).derecho;
    const auto tiene = [&contexto](int bit) {
        return contexto.tieneDerecho && contexto.tieneDerecho(derecho, bit);
    };
    // Applying the chooser can both insert and delete rows, so all three rights are required
    // before it opens. A context without tieneDerecho grants none of them.
    if (!tiene(kBitAlta) || !tiene(kBitBaja) || !tiene(kBitModificacion)) {
        informa(kCosteoSinDerechos);
        return;
    }
    if (estadoCosteo(dm).muestraAgregaConceptos) {
        estadoCosteo(dm).muestraAgregaConceptos();
    }
}

void instalaCosteo(DmCatalogos &dm)
{
    costeoInstalaGrupos(dm);
    costeoInstalaCriterios(dm);
    costeoInstalaConceptos(dm);
    // The pair is read at each fetch, not when the handler is installed, so changing EstadoCosteo
    // and calling refrescar is enough to get the offer for another pair.
    dm.cdsConceptosDisponibles().alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const EstadoCosteo &e = estadoCosteo(dm);
        d.setData(dm.servidorCatalogos()
                      .getCosteoConceptosDisponibles(dm.empresa(), e.grupoDeCosteo, e.criterioDeCosteo)
                      .toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    };
}

} // namespace cardo
