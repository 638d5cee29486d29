/*
 * Gives the job valuation data sets their behaviour by assigning hooks that load, default, check,
 * save and delete their rows. Templates hold factors, subfactors and levels, and a valuation holds
 * answers that each pick a level. EstadoValuacion links them: the active template decides which
 * factors and subfactors are read and which template new rows belong to, and setPlantillaActiva
 * announces its change. A valuation and its answers are edited as one unit, so a change in an
 * answer opens the valuation, a cancel drops both and valGrabaValuacion sends both in one call.
 * agregaCopiaValuacion adds or copies a valuation and then opens it.
 */
#include "catalogos/valuacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/perfiles.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const QString kValNoDiseno = QString::fromUtf8("No se Puede %1 a una Plantilla que No este en Diseño");
const QString kValNoLiberada = QStringLiteral("No se Puede %1 a una Plantilla que No este Liberada");
const QString kValFactorVacio = QString::fromUtf8("El Factor No Puede Quedar Vacío");
const QString kValBorraPlantilla =
    QString::fromUtf8("Al Borrar la Plantilla se borrarán todos los datos incluidos en sus Factores y "
                      "Subfactores Incluyendo las "
                      "Valuaciones de Puestos ya realizadas ¿ Desea Continuar ?");
const QString kValBorraRegistro = QStringLiteral("¿ Desea Borrar Este Registro ? ");
const QString kValAdvertencia = QStringLiteral("¡ Advertencia !");
const QString kValRepetida = QString::fromUtf8("¡ Valuación ya Registrada con el Puesto: %1 y Fecha: %2 !");

Field &valCampo(ClientDataSet &d, const char *nombre)
{
    return d.field(QString::fromLatin1(nombre));
}

void valAvisa(DmCatalogos &dm, int entidad)
{
    const EstadoValuacion &e = ValuacionCatalogos::estado(dm);
    // Without a listener the change goes unannounced, and the save that led here still stands.
    if (e.setDataChange) {
        e.setDataChange({entidad});
    }
}

void valMemos(ClientDataSet &d, std::initializer_list<const char *> memos)
{
    for (const char *m : memos) {
        DmCatalogos::validaMemoField(d, QString::fromLatin1(m));
    }
}

// The codes of factors, subfactors and levels are kept in upper case; the order numbers show
// blank until the server gives them.
void valCamposOrdenados(VelaClientDataSet &d, const char *codigo, const char *orden)
{
    if (Field *f = d.findField(QString::fromLatin1(codigo))) {
        // The handler changes the text as it is entered, so the row already holds capitals before
        // it is posted.
        f->events().onSetText = [](Field &campo, const QString &texto) {
            campo.setAsString(texto.toUpper());
        };
    }
    if (Field *f = d.findField(QString::fromLatin1(orden))) {
        // New rows start with 0 in the order field, and this shows that 0 as an empty text; the
        // stored value stays 0.
        f->events().onGetText = [](const Field &campo, bool) {
            return campo.asInteger() == 0 ? QString() : QString::number(campo.asInteger());
        };
    }
}

int valPlantillaActiva(DmCatalogos &dm)
{
    return ValuacionCatalogos::estado(dm).plantillaActiva;
}

// Deletes a factor, subfactor or level after asking, and stands on the row that took the
// deleted row's place once the list is read again with its new numbers.
void valBorraOrdenado(VelaClientDataSet &d, const char *campoOrden)
{
    if (d.isEmpty()) {
        return;
    }
    // This must be read before the delete, which changes both the row number and the count.
    const bool ultimo = d.recNo() == d.recordCount();
    if (!dsDialogoAtencion(kValBorraRegistro)) {
        return;
    }
    d.deleteRecord();
    d.enviar();
    // Changes still pending mean that the delete was not accepted, and then the list is not read
    // again. After deleting the last row there is no following row to look for.
    if (!ultimo && d.changeCount() == 0 && !d.isEmpty()) {
        // The cursor now stands on the following row with its old number. Deleting 2 out of 1 to 4
        // leaves it on 3, which the server's new numbering makes 2, hence the search for one less.
        const int siguiente = valCampo(d, campoOrden).asInteger();
        d.refrescar();
        d.locate(QString::fromLatin1(campoOrden), OleVariant(siguiente - 1));
    }
}

void valEnviaOrdenado(DmCatalogos &dm, VelaClientDataSet &d, int catalogo, const char *campoOrden,
                      int entidad)
{
    // The shared saving routine supplies the delta and takes back the error count and the order;
    // this function only adds the company and the catalogue number that tells factors, subfactors
    // and levels apart.
    const bool enviado = PerfilesCatalogos::enviaConOrden(
        d, QString::fromLatin1(campoOrden),
        [&dm, catalogo](const OleVariant &delta, int &errores, int &orden) {
            return dm.servidorCatalogos().grabaCamposVal(dm.empresa(), catalogo, delta, errores, orden);
        });
    if (!enviado) {
        return;
    }
    // Levels come with entity 0 and announce nothing yet. They raise a flag that the subfactors'
    // alModificar turns into one notice when editing ends, however many levels were saved.
    if (entidad > 0) {
        valAvisa(dm, entidad);
    } else {
        ValuacionCatalogos::estado(dm).cambioNiveles = true;
    }
}

void valInstalaPlantillas(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsValPlantilla();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getValPlantilla(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("VL_CODIGO"));
        // With no template chosen yet, the one with the highest code becomes active. The index
        // must be set before this, because last() depends on the order by VL_CODIGO.
        if (valPlantillaActiva(dm) == 0 && !d.isEmpty()) {
            d.last();
            ValuacionCatalogos::setPlantillaActiva(dm, valCampo(d, "VL_CODIGO").asInteger());
        }
    };
    p.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("VL_FECHA"));
        d.listaFija(QStringLiteral("VL_STATUS"), ListasFijas::lfStatusPlantilla);
        d.maskPesos(QStringLiteral("VL_MAX_PTS"));
        d.maskPesos(QStringLiteral("VL_MIN_PTS"));
    };
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoCatalogos &c = dm.contexto();
        valCampo(d, "VL_FECHA").setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        // Status 0 is the one plantillaEnDiseno asks for, so a new template can be worked on at
        // once.
        valCampo(d, "VL_STATUS").setAsInteger(0);
        valCampo(d, "VL_TAB_PTS").setAsInteger(0);
    };
    p.events().beforePost = [](ClientDataSet &d) { valMemos(d, {"VL_COMENTA"}); };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // This must be read before postData, which ends the insert state and with it the only sign
        // that the row is new.
        const bool insertando = d.state() == DataSetState::Insert;
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        if (!dm.grabaCatalogo(d)) {
            return;
        }
        valAvisa(dm, ValuacionCatalogos::kEntidadPlantillas);
        // The list is read again and its last row is taken as the new template, which relies on
        // the new code being the highest. That template then becomes the active one.
        if (insertando) {
            d.refrescar();
            d.last();
            ValuacionCatalogos::setPlantillaActiva(dm, valCampo(d, "VL_CODIGO").asInteger());
        }
    };
    p.alBorrar = [](VelaClientDataSet &d) {
        // The confirmation comes before the row is touched, so a refusal leaves no pending change.
        // The delete is sent straight away, through alEnviarDatos above.
        if (!d.isEmpty() && dsDialogoAdvertenciaConfirma(kValAdvertencia, kValBorraPlantilla)) {
            d.deleteRecord();
            d.enviar();
        }
    };
}

void valInstalaFactores(DmCatalogos &dm)
{
    VelaLookupDataSet &f = dm.cdsValFactores();
    f.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The templates must be connected first: their load may choose the active template, whose
        // code goes into the next call. Without it the factors could be asked for template 0.
        dm.cdsValPlantilla().conectar();
        d.setData(dm.servidorCatalogos().getValFactores(dm.empresa(), valPlantillaActiva(dm)).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("VF_ORDEN"));
    };
    f.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("VF_MAX_PTS"));
        valCamposOrdenados(d, "VF_CODIGO", "VF_ORDEN");
    };
    f.events().onNewRecord = [&dm](ClientDataSet &d) {
        valCampo(d, "VL_CODIGO").setAsInteger(valPlantillaActiva(dm));
        // Order 0 marks a row that the server has not numbered yet.
        valCampo(d, "VF_ORDEN").setAsInteger(0);
    };
    f.events().beforePost = [](ClientDataSet &d) { valMemos(d, {"VF_DESCRIP", "VF_DES_ING"}); };
    f.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        valEnviaOrdenado(dm, d, ValuacionCatalogos::kCatalogoFactores, "VF_ORDEN",
                         ValuacionCatalogos::kEntidadFactores);
    };
    f.alBorrar = [](VelaClientDataSet &d) { valBorraOrdenado(d, "VF_ORDEN"); };
}

void valInstalaSubfactores(DmCatalogos &dm)
{
    VelaLookupDataSet &s = dm.cdsSubfactores();
    s.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        dm.cdsValPlantilla().conectar();
        // The current order number is taken before setData replaces the rows, so that the cursor
        // can return to the same subfactor afterwards.
        const int actual = d.isActive() && !d.isEmpty() ? valCampo(d, "VS_ORDEN").asInteger() : 0;
        d.setData(
            dm.servidorCatalogos().getValSubFactores(dm.empresa(), valPlantillaActiva(dm)).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("VS_ORDEN"));
        if (actual > 0) {
            d.locate(QStringLiteral("VS_ORDEN"), OleVariant(actual));
        }
    };
    s.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The factor name is a lookup field, so its source must be connected before the field is
        // created. The test for the field keeps it from being added twice when the hook runs
        // again.
        dm.cdsValFactores().conectar();
        if (d.findField(QStringLiteral("VF_NOMBRE")) == nullptr) {
            d.createLookup(dm.cdsValFactores(), QStringLiteral("VF_NOMBRE"), QStringLiteral("VF_ORDEN"),
                           QStringLiteral("VF_ORDEN"), QStringLiteral("VF_NOMBRE"));
        }
        d.maskPesos(QStringLiteral("VS_MAX_PTS"));
        valCamposOrdenados(d, "VS_CODIGO", "VS_ORDEN");
    };
    s.events().onNewRecord = [&dm](ClientDataSet &d) {
        valCampo(d, "VL_CODIGO").setAsInteger(valPlantillaActiva(dm));
        valCampo(d, "VS_ORDEN").setAsInteger(0);
        // A new subfactor has no factor, and beforePost refuses the row until the user picks one.
        valCampo(d, "VF_ORDEN").setAsInteger(0);
    };
    s.events().beforePost = [](ClientDataSet &d) {
        valMemos(d, {"VS_DESCRIP", "VS_DES_ING"});
        Field &factor = valCampo(d, "VF_ORDEN");
        if (factor.asInteger() == 0) {
            // The focus moves to the factor before the exception, because the throw ends the post
            // and leaves the user in the row to correct it.
            factor.focusControl();
            throw DataSetError(kValFactorVacio);
        }
    };
    s.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        valEnviaOrdenado(dm, d, ValuacionCatalogos::kCatalogoSubfactores, "VS_ORDEN",
                         ValuacionCatalogos::kEntidadSubfactores);
    };
    s.alModificar = [&dm](VelaClientDataSet &d) {
        EstadoValuacion &e = ValuacionCatalogos::estado(dm);
        // The guard runs however the editing ends, also when abreEdicion throws. It clears the
        // flag before sending the notice, so an old level change is not announced again after the
        // next edit.
        const auto alCerrar = qScopeGuard([&dm, &e] {
            const bool cambio = e.cambioNiveles;
            e.cambioNiveles = false;
            if (cambio) {
                valAvisa(dm, ValuacionCatalogos::kEntidadPlantillaActiva);
            }
        });
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
    };
    s.alBorrar = [](VelaClientDataSet &d) { valBorraOrdenado(d, "VS_ORDEN"); };
}

void valInstalaNiveles(DmCatalogos &dm)
{
    VelaLookupDataSet &n = dm.cdsValNiveles();
    // The data set argument is unused because conectaNiveles loads cdsValNiveles itself, the same
    // data set that this hook belongs to. Without a current subfactor it asks for subfactor 0.
    n.alAdquirirDatos = [&dm](VelaClientDataSet &) {
        VelaLookupDataSet &s = dm.cdsSubfactores();
        const int subfactor = s.isActive() && !s.isEmpty() ? valCampo(s, "VS_ORDEN").asInteger() : 0;
        ValuacionCatalogos::conectaNiveles(dm, valPlantillaActiva(dm), subfactor);
    };
    n.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("VN_PUNTOS"));
        valCamposOrdenados(d, "VN_CODIGO", "VN_ORDEN");
    };
    n.events().onNewRecord = [&dm](ClientDataSet &d) {
        valCampo(d, "VL_CODIGO").setAsInteger(valPlantillaActiva(dm));
        // The level belongs to the subfactor on which the subfactor list stands, so that list must
        // be on the right row when a level is added.
        valCampo(d, "VS_ORDEN").setAsInteger(valCampo(dm.cdsSubfactores(), "VS_ORDEN").asInteger());
        valCampo(d, "VN_ORDEN").setAsInteger(0);
        valCampo(d, "VN_PUNTOS").setAsFloat(0);
        valCampo(d, "VN_COLOR").setAsInteger(0);
    };
    n.events().beforePost = [](ClientDataSet &d) { valMemos(d, {"VN_DESCRIP", "VN_DES_ING"}); };
    n.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        valEnviaOrdenado(dm, d, ValuacionCatalogos::kCatalogoNiveles, "VN_ORDEN", 0);
    };
    n.alBorrar = [](VelaClientDataSet &d) { valBorraOrdenado(d, "VN_ORDEN"); };

    VelaLookupDataSet &p = dm.cdsPuntosNivel();
    // The levels come from the template of the current valuation, which need not be the active
    // one. They are loaded with subfactor 0 and sorted by subfactor and level, and the VT_CUAL
    // handler searches them by both numbers.
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaClientDataSet &v = dm.cdsValuaciones();
        const int plantilla = v.isActive() && !v.isEmpty() ? valCampo(v, "VL_CODIGO").asInteger() : 0;
        d.setData(dm.servidorCatalogos().getValNiveles(dm.empresa(), plantilla, 0).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("VS_ORDEN;VN_ORDEN"));
    };
    p.alCrearCampos = [](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("VN_PUNTOS")); };
}

// Saves the valuation with its answers in one call: the totals of the answers go in the
// valuation's delta, then both reconcile and the totals stay shown without a new change.
void valGrabaValuacion(DmCatalogos &dm, VelaClientDataSet &v)
{
    VelaClientDataSet &puntos = dm.cdsValPuntos();
    const bool conPuntos = puntos.isActive();
    if (conPuntos) {
        // An answer still being edited is posted first, so that it counts in the changes and in
        // the totals below.
        puntos.postData();
    }
    const int p = conPuntos ? puntos.changeCount() : 0;
    const bool editando = v.state() == DataSetState::Edit || v.state() == DataSetState::Insert;
    // When only answers changed, the valuation is opened for editing so that the new totals can be
    // written to it.
    if (conPuntos && p > 0 && !editando && !v.isEmpty()) {
        v.edit();
    }
    const bool conTotales = (editando || p > 0) && conPuntos && !v.isEmpty();
    if (conTotales) {
        const RecordId marca = puntos.isEmpty() ? RecordId() : puntos.bookmark();
        // Answers with 30 points, no level chosen and 45 points give VP_PUNTOS 75 and VP_NUM_FIN
        // 2.
        const ValuacionCatalogos::Totales t = ValuacionCatalogos::obtieneTotales(dm);
        if (!puntos.isEmpty()) {
            puntos.gotoBookmark(marca);
        }
        valCampo(v, "VP_PUNTOS").setAsFloat(t.puntos);
        valCampo(v, "VP_NUM_FIN").setAsInteger(t.respuestas);
    }
    // The valuation is posted after the totals are written, so that they travel in its delta.
    v.postData();
    const int c = v.changeCount();
    // Either side may have changes alone, so the save is skipped only when both have none.
    if (c <= 0 && p <= 0) {
        return;
    }
    int folio = 0;
    int errores = c;
    int erroresPuntos = p;
    OleVariant valor;
    // One call carries both deltas. The answer to the valuation's delta is the return value, and
    // the answer to the points' delta comes back in valor.
    const OleVariant respuesta = dm.servidorCatalogos().grabaValuacion(
        dm.empresa(), v.deltaNull(), conPuntos ? puntos.deltaNull() : OleVariant(), folio, errores,
        erroresPuntos, valor);
    // The valuation is reconciled first. If it is refused, it goes back to edit with its changes
    // and the method ends before the answers are reconciled, so their changes stay pending for the
    // next attempt.
    if (v.changeCount() > 0 && !v.reconciliar(respuesta)) {
        if (v.changeCount() > 0) {
            v.edit();
        }
        return;
    }
    // By now the valuation may be accepted and back in browse. If answers are still pending it is
    // opened again, so the user remains in an edit that can be saved or cancelled.
    if (p > 0 && !puntos.reconciliar(valor)) {
        if (puntos.changeCount() > 0 && v.state() == DataSetState::Browse) {
            v.edit();
        }
        return;
    }
    // Reached only when what was sent has been reconciled, so a refused save is not announced.
    valAvisa(dm, ValuacionCatalogos::kEntidadValuaciones);
}

void valInstalaValuaciones(DmCatalogos &dm)
{
    VelaClientDataSet &v = dm.cdsValuaciones();
    v.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The position and template names are lookup fields, so both sources must be connected
        // before the fields are created.
        dm.cdsPuestos().conectar();
        dm.cdsValPlantilla().conectar();
        if (d.findField(QStringLiteral("PU_DESCRIP")) == nullptr) {
            d.createSimpleLookup(dm.cdsPuestos(), QStringLiteral("PU_DESCRIP"), QStringLiteral("PU_CODIGO"));
        }
        if (d.findField(QStringLiteral("VL_NOMBRE")) == nullptr) {
            d.createSimpleLookup(dm.cdsValPlantilla(), QStringLiteral("VL_NOMBRE"),
                                 QStringLiteral("VL_CODIGO"));
        }
        d.maskFecha(QStringLiteral("VP_FECHA"));
        d.maskPesos(QStringLiteral("VP_PUNTOS"));
        d.listaFija(QStringLiteral("VP_STATUS"), ListasFijas::lfStatusValuacion);
    };
    v.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoCatalogos &c = dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        // Folio 0 stands until the server assigns one, which agregaCopiaValuacion writes into the
        // row.
        valCampo(d, "VP_FOLIO").setAsInteger(0);
        valCampo(d, "VL_CODIGO").setAsInteger(valPlantillaActiva(dm));
        valCampo(d, "US_CODIGO").setAsInteger(c.usuarioActivo ? c.usuarioActivo().codigo : 0);
        for (const char *f : {"VP_FECHA", "VP_FEC_INI", "VP_FEC_FIN"}) {
            valCampo(d, f).setAsDateTime(hoy);
        }
        valCampo(d, "VP_STATUS").setAsInteger(0);
        valCampo(d, "VP_PUNTOS").setAsFloat(0);
        valCampo(d, "VP_NUM_FIN").setAsInteger(0);
        valCampo(d, "VP_GRADO").setAsInteger(0);
    };
    v.events().beforePost = [](ClientDataSet &d) { valMemos(d, {"VP_COMENTA"}); };
    // The answers are edited as part of the valuation, so cancelling it must drop their pending
    // changes too; otherwise they would go out with the next save.
    v.events().afterCancel = [&dm](ClientDataSet &) {
        VelaClientDataSet &puntos = dm.cdsValPuntos();
        if (puntos.isActive()) {
            puntos.cancelUpdates();
        }
    };
    v.alEnviarDatos = [&dm](VelaClientDataSet &d) { valGrabaValuacion(dm, d); };
    v.events().afterDelete = &DmCatalogos::enviaAlMomento;
    // A violation of a unique index is shown as a valuation already registered for that position
    // and date; other errors keep the general message.
    v.events().onReconcileError = [&v](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // The refused row names the position and the date, whatever row the list stands on.
        const QString texto = esErrorIndiceUnico(error.message)
                                  ? kValRepetida.arg(valCampo(row, "PU_CODIGO").asString(),
                                                     fechaCorta(valCampo(row, "VP_FECHA").asDateTime()))
                                  : mensajeErrorReconcilia(error);
        v.reconciliaError(row, kind, error, QStringLiteral("VP_FOLIO"), texto);
        return ReconcileAction::Cancel;
    };

    VelaClientDataSet &puntos = dm.cdsValPuntos();
    puntos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The subfactors are read again before the answers, because VS_NOMBRE takes each answer's
        // name from them by matching VT_ORDEN with VS_ORDEN.
        dm.cdsSubfactores().refrescar();
        VelaClientDataSet &val = dm.cdsValuaciones();
        // The answers belong to the valuation on which the list stands, so the list must be on its
        // row before this data set is refreshed. Folio 0 is asked for when there is none.
        const int folio = val.isActive() && !val.isEmpty() ? valCampo(val, "VP_FOLIO").asInteger() : 0;
        d.setData(dm.servidorCatalogos().getValPuntos(dm.empresa(), folio).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("VT_ORDEN"));
        dm.cdsValFactores().conectar();
    };
    puntos.alCrearCampos = [&dm](VelaClientDataSet &d) {
        dm.cdsSubfactores().conectar();
        if (d.findField(QStringLiteral("VS_NOMBRE")) == nullptr) {
            d.createLookup(dm.cdsSubfactores(), QStringLiteral("VS_NOMBRE"), QStringLiteral("VT_ORDEN"),
                           QStringLiteral("VS_ORDEN"), QStringLiteral("VS_NOMBRE"));
        }
        // The points follow the chosen level of the answer's subfactor.
        valCampo(d, "VT_CUAL").events().onChange = [&dm, &d](Field &cual) {
            // The points stay 0 when no level is chosen or none matches, so clearing an answer
            // also clears its points. For VT_ORDEN 3 and VT_CUAL 2 the loop takes VN_PUNTOS from
            // the row with VS_ORDEN 3 and VN_ORDEN 2.
            double puntosNivel = 0;
            if (cual.asInteger() >= 1) {
                VelaLookupDataSet &niveles = dm.cdsPuntosNivel();
                niveles.conectar();
                const int subfactor = valCampo(d, "VT_ORDEN").asInteger();
                for (int i = 0; i < niveles.recordCount(); ++i) {
                    if (valCampo(niveles, "VS_ORDEN").cellAt(i).asInteger() == subfactor &&
                        valCampo(niveles, "VN_ORDEN").cellAt(i).asInteger() == cual.asInteger()) {
                        puntosNivel = valCampo(niveles, "VN_PUNTOS").cellAt(i).asFloat();
                        break;
                    }
                }
            }
            valCampo(d, "VT_PUNTOS").setAsFloat(puntosNivel);
        };
    };
    // Adding, editing or deleting an answer puts the valuation in edit as well, so that its save
    // or cancel also covers the answers. A valuation already in edit or insert is left as it is.
    const auto editaValuacion = [&dm](ClientDataSet &) {
        VelaClientDataSet &val = dm.cdsValuaciones();
        if (val.state() == DataSetState::Browse && !val.isEmpty()) {
            val.edit();
        }
    };
    puntos.events().afterInsert = editaValuacion;
    puntos.events().afterEdit = editaValuacion;
    puntos.events().afterDelete = editaValuacion;
    puntos.events().beforePost = [](ClientDataSet &d) { valMemos(d, {"VT_COMENTA"}); };
}

OleVariant valValor(const VelaParams &p, const char *nombre)
{
    // A parameter that was not given yields an empty value, which callers test with isEmpty before
    // they convert it.
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i < 0 ? OleVariant() : p.at(i).value;
}

} // namespace

EstadoValuacion &ValuacionCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoValuacion>();
}

void ValuacionCatalogos::setPlantillaActiva(DmCatalogos &dm, int plantilla)
{
    EstadoValuacion &e = estado(dm);
    // Choosing the same template again sends no notice, so listeners do not reload for nothing.
    if (e.plantillaActiva == plantilla) {
        return;
    }
    // The new code is stored before the notice, so a listener that reads the state already finds
    // it.
    e.plantillaActiva = plantilla;
    valAvisa(dm, kEntidadPlantillaActiva);
}

namespace {

bool valPlantillaEn(DmCatalogos &dm, int plantilla, int status, QString &mensaje, const QString &texto,
                    const QString &accion)
{
    VelaLookupDataSet &p = dm.cdsValPlantilla();
    p.conectar();
    // A template that is not in the list and one in another status fail alike and get the same
    // message. The search moves the cursor of the template list.
    const bool si = p.locate(QStringLiteral("VL_CODIGO"), OleVariant(plantilla)) &&
                    valCampo(p, "VL_STATUS").asInteger() == status;
    if (!si) {
        // The caller's text is written only on failure: with the action "Modificar" and a template
        // not in design it begins "No se Puede Modificar a una Plantilla".
        mensaje = texto.arg(accion);
    }
    return si;
}

} // namespace

bool ValuacionCatalogos::plantillaEnDiseno(DmCatalogos &dm, int plantilla, QString &mensaje,
                                           const QString &accion)
{
    return valPlantillaEn(dm, plantilla, 0, mensaje, kValNoDiseno, accion);
}

bool ValuacionCatalogos::plantillaLiberada(DmCatalogos &dm, int plantilla, QString &mensaje,
                                           const QString &accion)
{
    return valPlantillaEn(dm, plantilla, 1, mensaje, kValNoLiberada, accion);
}

void ValuacionCatalogos::conectaNiveles(DmCatalogos &dm, int plantilla, int subfactor)
{
    VelaLookupDataSet &n = dm.cdsValNiveles();
    // The rows are set directly, without the alAdquirirDatos hook, so a caller can load the levels
    // of a template and subfactor other than the current ones.
    n.setData(dm.servidorCatalogos().getValNiveles(dm.empresa(), plantilla, subfactor).toByteArray());
    n.setUniqueKeyFields(QString());
    n.setIndexFieldNames(QStringLiteral("VN_ORDEN"));
}

ValuacionCatalogos::Totales ValuacionCatalogos::obtieneTotales(DmCatalogos &dm)
{
    Totales t;
    VelaClientDataSet &p = dm.cdsValPuntos();
    if (!p.isActive()) {
        return t;
    }
    for (int i = 0; i < p.recordCount(); ++i) {
        // An answer counts once a level is chosen, even if that level is worth 0 points. The cells
        // are read by row number.
        if (valCampo(p, "VT_CUAL").cellAt(i).asInteger() != 0) {
            t.puntos += valCampo(p, "VT_PUNTOS").cellAt(i).asFloat();
            ++t.respuestas;
        }
    }
    return t;
}

void ValuacionCatalogos::refrescarValuacion(DmCatalogos &dm, const VelaParams &parametros)
{
    // The parameters are kept so that agregaCopiaValuacion can read the same list again after a
    // copy.
    estado(dm).parametrosLista = parametros;
    VelaClientDataSet &v = dm.cdsValuaciones();
    // The folio is taken before setData replaces the rows, so that the list can return to the same
    // valuation.
    const int actual = v.isActive() && !v.isEmpty() ? valCampo(v, "VP_FOLIO").asInteger() : 0;
    {
        // The inner block ends the life of this object as soon as the list is loaded, before the
        // search for the old row.
        const EsperaCatalogos espera(dm.contexto());
        v.setData(dm.servidorCatalogos().getValuaciones(dm.empresa(), parametros.varValues()).toByteArray());
        v.setUniqueKeyFields(QString());
        v.setIndexFieldNames(QStringLiteral("VP_FOLIO"));
    }
    if (actual > 0) {
        v.locate(QStringLiteral("VP_FOLIO"), OleVariant(actual));
    }
}

void ValuacionCatalogos::agregaCopiaValuacion(DmCatalogos &dm, const VelaParams &parametros)
{
    VelaClientDataSet &v = dm.cdsValuaciones();
    int folio = valValor(parametros, "Folio").isEmpty() ? 0 : valValor(parametros, "Folio").toInt();
    // A Folio other than 0 means that this valuation is to be copied; without one, the pending row
    // is added as a new valuation.
    const bool copia = folio != 0;
    v.postData();
    if (v.changeCount() > 0) {
        int errores = 0;
        if (copia) {
            // The scratch row of the copy dialog is not a valuation of its own.
            v.cancelUpdates();
            // From here folio is the number that copiaValuacion returns, no longer that of the
            // source, so the copy is what opens at the end.
            folio = dm.servidorCatalogos().copiaValuacion(dm.empresa(), parametros.varValues(), errores);
            valAvisa(dm, kEntidadValuaciones);
        } else {
            const OleVariant plantilla = valValor(parametros, "Plantilla");
            int nuevo = 0;
            const OleVariant respuesta = dm.servidorCatalogos().agregaValuacion(
                dm.empresa(), v.deltaNull(), errores, nuevo,
                plantilla.isEmpty() ? valPlantillaActiva(dm) : plantilla.toInt());
            folio = 0;
            if (v.reconciliar(respuesta)) {
                // The row the user appended holds the folio the server gave.
                if (nuevo > 0 && !v.isEmpty()) {
                    v.edit();
                    // The folio came from the server, so after the post mergeChangeLog absorbs the
                    // edit; otherwise it would remain as a change to be sent again.
                    valCampo(v, "VP_FOLIO").setAsInteger(nuevo);
                    v.post();
                    v.mergeChangeLog();
                }
                folio = nuevo;
                valAvisa(dm, kEntidadValuaciones);
            }
        }
    }
    // A refused insert leaves the folio at 0, and then there is no valuation to open.
    if (folio <= 0) {
        return;
    }
    if (copia) {
        // The copy is read with the list so that its row is there to open.
        refrescarValuacion(dm, estado(dm).parametrosLista);
    }
    EstadoValuacion &e = estado(dm);
    const auto alCerrar = qScopeGuard([&e] { e.agregandoVal = true; });
    // The list must stand on the valuation before the answers are refreshed, because their load
    // takes the folio from the current row. Only then is the valuation opened.
    v.locate(QStringLiteral("VP_FOLIO"), OleVariant(folio));
    dm.cdsValPuntos().refrescar();
    v.modificar();
}

bool ValuacionCatalogos::recalculaGrado(DmCatalogos &dm, double puntos)
{
    VelaClientDataSet &v = dm.cdsValuaciones();
    VelaLookupDataSet &p = dm.cdsValPlantilla();
    p.conectar();
    // The grade needs the valuation's own template, because that row gives the table to use;
    // without it nothing is changed.
    if (v.isEmpty() ||
        !p.locate(QStringLiteral("VL_CODIGO"), OleVariant(valCampo(v, "VL_CODIGO").asInteger()))) {
        return false;
    }
    if (v.state() == DataSetState::Browse) {
        v.edit();
    }
    const EstadoValuacion &e = estado(dm);
    // The points come from the caller, not from VP_PUNTOS, so a grade can be worked out before the
    // totals are written. Without a cuotaNumerica function the grade is 0.
    const double grado = e.cuotaNumerica ? e.cuotaNumerica(valCampo(p, "VL_TAB_PTS").asInteger(),
                                                           valCampo(v, "VP_FECHA").asDateTime(), puntos)
                                         : 0;
    // Adding half towards the sign before the cut rounds halves away from zero: 3.5 gives 4, 2.4
    // gives 2 and -2.5 gives -3. The row stays in edit, and posting it is left to the caller.
    valCampo(v, "VP_GRADO").setAsInteger(int(grado + (grado >= 0 ? 0.5 : -0.5)));
    return true;
}

// The job valuation: templates, factors, subfactors and levels, valuations and their answers.
void instalaValuacion(DmCatalogos &dm)
{
    // These calls only assign hooks and read no data, so the hooks can refer to each other's data
    // sets whatever the order here.
    valInstalaPlantillas(dm);
    valInstalaFactores(dm);
    valInstalaSubfactores(dm);
    valInstalaNiveles(dm);
    valInstalaValuaciones(dm);
}

} // namespace cardo
