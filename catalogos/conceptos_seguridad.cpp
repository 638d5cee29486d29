/*
 * Wires the three concept data sets that work under concept security: how they load, number and
 * fill a new row, check it and write it. The list and the detail share one set of handlers, so a
 * rule changed in seguridadInstalaEdicion holds for both. An insert runs beforeInsert, which finds
 * the last number, and then onNewRecord, which uses it; a post runs the checks and the
 * authorization first and the write afterwards. The detail loads the concept on which the list
 * stands, and the lookup is a copy of the list.
 */
#include "catalogos/conceptos.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

namespace cardo {

// The payroll concepts under concept security: cdsConceptosSeguridad (the concepts the user may
// see, in their basic columns), cdsConceptoSeguridadDetalle (one of them whole) and
// cdsConceptosSeguridadLookUp (a copy of the first). A user who may add or modify concepts reads
// every concept; anyone else only those that his group may use, as the server decides.

namespace {

const char *const kSeguridadReservado = "Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\n"
                                        "Indicar un Número de Concepto Menor o Igual a 999";
const char *const kSeguridadMayorCero =
    "Se recomienda que el número de concepto sea mayor que cero\n¿ Desea Continuar ?";
const char *const kSeguridadCambioTipo =
    "Al cambiar el Tipo de concepto se pueden afectar los montos que ya se cuentan calculados.";

constexpr int kSeguridadDerecho = 144;
constexpr int kSeguridadPrimerReservado = 1000;

// Asked at each load, so a changed right takes effect at the next refresh. Without the rights hook
// the answer is false and the restricted reading is used.
bool seguridadTodos(const DmCatalogos &dm)
{
    const auto &derecho = dm.contexto().tieneDerecho;
    return derecho && (derecho(kSeguridadDerecho, 8) || derecho(kSeguridadDerecho, 2));
}

// The highest user concept (1 to 999) of the data set being inserted into; 0 when none.
int seguridadUltimo(ClientDataSet &ds)
{
    int ultimo = 0;
    const ClientDataSet::ControlsDisabled sinControles(ds);
    const RecordId actual = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next()) {
        const int n = ds.field(QStringLiteral("CO_NUMERO")).asInteger();
        if (n < kSeguridadPrimerReservado && n > ultimo) {
            ultimo = n;
        }
    }
    // An empty set has no row to go back to, and a bookmark that is no longer valid must not be
    // followed.
    if (actual != kNoRecord && ds.bookmarkValid(actual)) {
        ds.gotoBookmark(actual);
    }
    return ultimo;
}

// Carries the number from beforeInsert to onNewRecord: the search moves the cursor, so it has to
// finish before the new row opens. The list and the detail share the one value kept in the module.
struct EstadoSeguridad
{
    int ultimoConcepto = 0;
};

void seguridadAlCrearCampos(VelaClientDataSet &d)
{
    d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
    if (Field *numero = d.findField(QStringLiteral("CO_NUMERO"))) {
        // Runs whenever the number is set, by the user or by code: 999 passes and 1000 is refused.
        numero->events().onValidate = [](Field &f) {
            if (f.asInteger() >= kSeguridadPrimerReservado) {
                throw DataSetError(QString::fromUtf8(kSeguridadReservado));
            }
        };
    }
}

// Skips a field that the data set lacks, because the basic list and the whole detail do not carry
// the same columns. The type of the value picks the setter: 0 goes in as an integer and "N" as
// text.
void seguridadPon(ClientDataSet &ds, const char *nombre, const QVariant &valor)
{
    if (Field *f = ds.findField(QString::fromLatin1(nombre))) {
        if (valor.typeId() == QMetaType::Int) {
            f->setAsInteger(valor.toInt());
        } else {
            f->setAsString(valor.toString());
        }
    }
}

// The defaults of a new concept up to the receipt flag: the SAT classes, the stamping flag, the
// document and the note are left to the server.
void seguridadAlNuevo(DmCatalogos &dm, ClientDataSet &ds)
{
    const int ultimo = dm.estado<EstadoSeguridad>().ultimoConcepto;
    // After 120 the new concept gets 121. After 999 no number is proposed, because 1000 would be
    // refused by the field's own check.
    if (ultimo < kSeguridadPrimerReservado - 1) {
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(ultimo + 1);
    }
    const struct
    {
        const char *campo;
        QVariant valor;
    } valores[] = {
        {"CO_TIPO", 1},      {"CO_ACTIVO", "S"},  {"CO_CALCULA", "S"}, {"CO_A_PTU", "S"},
        {"CO_MENSUAL", "N"}, {"CO_G_IMSS", "N"},  {"CO_G_ISPT", "S"},  {"CO_IMPRIME", "S"},
        {"CO_LISTADO", "S"}, {"CO_LIM_SUP", 0},   {"CO_LIM_INF", 0},   {"CO_VER_SUP", "N"},
        {"CO_VER_INF", "N"}, {"CO_VER_ACC", "N"}, {"CO_GPO_ACC", ""},  {"CO_ISN", "N"},
        {"CO_CAMBIA", "N"},  {"CO_SUMRECI", "S"},
    };
    for (const auto &v : valores) {
        seguridadPon(ds, v.campo, v.valor);
    }
    // What the server requires beyond them: the numbers none, and the stamping of the plain
    // concepts.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        Field &f = ds.fieldAt(i);
        if (f.fieldKind() == FieldKind::Data && f.isRequired() && f.isNull() && f.isNumericField()) {
            f.setAsInteger(0);
        }
    }
    if (Field *timbra = ds.findField(QStringLiteral("CO_TIMBRA")); timbra != nullptr && timbra->isNull()) {
        timbra->setAsString(QStringLiteral("S"));
    }
}

// The authorization comes last for two reasons: nobody is asked to log in for a row that the other
// checks refuse, and its comparison sees the note and the document as revisaValores leaves them.
void seguridadAntesDeGrabar(DmCatalogos &dm, ClientDataSet &ds)
{
    const AutorizacionConceptos &a = autorizacionConceptos(dm);
    const bool insertando = ds.state() == DataSetState::Insert;
    if (insertando && ds.field(QStringLiteral("CO_NUMERO")).asInteger() < 1 &&
        !dsDialogoAtencion(QString::fromUtf8(kSeguridadMayorCero))) {
        throw SilentAbort();
    }
    // The note, the document, the limits and the SAT checks of every concept data set.
    ConceptosCatalogos::revisaValores(ds);
    if (ds.state() == DataSetState::Edit) {
        const Field &tipo = ds.field(QStringLiteral("CO_TIPO"));
        // The conditions go from cheap to costly, and the question appears only when all hold: no
        // export is running, the type had a value, it really differs (say from 1 to 2) and the
        // concept is already calculated. Answering No abandons the post.
        if (!a.exportarConcepto && !tipo.oldValue().isNull() && tipo.oldValue().toInt() != tipo.asInteger() &&
            validaConceptoCalculado(dm, ds.field(QStringLiteral("CO_NUMERO")).asInteger()) &&
            !dsDialogoAdvertenciaConfirma(QStringLiteral("Advertencia"),
                                          QString::fromUtf8(kSeguridadCambioTipo))) {
            throw SilentAbort();
        }
    }
    autorizaConceptoValidacion(dm, ds);
}

// The write of the concepts' own family, on the data sets under concept security.
void seguridadEscribe(DmCatalogos &dm, VelaClientDataSet &ds, bool borrando)
{
    // The flag belongs to the state of the plain concepts, which escribe reads to tell a deletion
    // from a save. The guard lowers it even when the write throws; left up, the next save would
    // pass for a deletion.
    EstadoConceptos &e = ConceptosCatalogos::estado(dm);
    e.borrando = borrando;
    const auto fin = qScopeGuard([&e] { e.borrando = false; });
    ConceptosCatalogos::escribe(
        dm, ds,
        {dm.cdsConceptosSeguridad(), dm.cdsConceptoSeguridadDetalle(), dm.cdsConceptosSeguridadLookUp()});
}

void seguridadInstalaEdicion(DmCatalogos &dm, VelaLookupDataSet &c)
{
    c.alCrearCampos = &seguridadAlCrearCampos;
    c.events().beforeInsert = [&dm](ClientDataSet &ds) {
        dm.estado<EstadoSeguridad>().ultimoConcepto = seguridadUltimo(ds);
        VelaLookupDataSet &lista = dm.cdsConceptosSeguridad();
        // The copy is made while the list does not have the new row yet. The lookup's own loading
        // leaves it alone during the insertion.
        if (lista.isActive()) {
            dm.cdsConceptosSeguridadLookUp().copiaDatos(lista);
        }
    };
    c.events().onNewRecord = [&dm](ClientDataSet &ds) { seguridadAlNuevo(dm, ds); };
    c.events().beforePost = [&dm](ClientDataSet &ds) { seguridadAntesDeGrabar(dm, ds); };
    // Reserved concepts cannot be deleted. The detail is read here because it loads by the list's
    // current row, which is still present before the deletion.
    c.events().beforeDelete = [&dm](ClientDataSet &ds) {
        if (ds.field(QStringLiteral("CO_NUMERO")).asInteger() >= kSeguridadPrimerReservado) {
            throw DataSetError(QString::fromUtf8(kSeguridadReservado));
        }
        dm.cdsConceptoSeguridadDetalle().refrescar();
    };
    c.events().afterPost = [&dm](ClientDataSet &ds) {
        // The event hands over the base type; the cast holds because these handlers are installed
        // only on the lookup data sets given to this function.
        seguridadEscribe(dm, static_cast<VelaClientDataSet &>(ds), false);
    };
    c.events().afterDelete = [&dm](ClientDataSet &ds) {
        seguridadEscribe(dm, static_cast<VelaClientDataSet &>(ds), true);
    };
    // The write is done by afterPost and afterDelete, so no separate sending step is set.
    c.alEnviarDatos = nullptr;
}

} // namespace

void instalaConceptosSeguridad(DmCatalogos &dm)
{
    VelaLookupDataSet &lista = dm.cdsConceptosSeguridad();
    lista.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        APIClienteCatalogos &s = dm.servidorCatalogos();
        const OleVariant datos = seguridadTodos(dm) ? s.getConceptosRedizaBasico(dm.empresa())
                                                    : s.getConceptosSeguridadBasico(dm.empresa());
        d.setData(datos.toByteArray());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    };
    seguridadInstalaEdicion(dm, lista);

    VelaLookupDataSet &detalle = dm.cdsConceptoSeguridadDetalle();
    // Loads by number and not by the user's choice of row: the list must stand on the concept
    // wanted. An export reads the whole concept whatever the user's rights.
    detalle.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet &l = dm.cdsConceptosSeguridad();
        const int numero =
            l.isActive() && !l.isEmpty() ? l.field(QStringLiteral("CO_NUMERO")).asInteger() : 0;
        APIClienteCatalogos &s = dm.servidorCatalogos();
        const OleVariant datos = seguridadTodos(dm) || autorizacionConceptos(dm).exportarConcepto
                                     ? s.getConceptoRedizaDetalle(dm.empresa(), numero)
                                     : s.getConceptoSeguridadDetalle(dm.empresa(), numero);
        d.setData(datos.toByteArray());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
        // When the concept is not in the data, or the list is empty and the number is 0, a new row
        // is opened, which runs the insert handlers and their defaults. The detail thus ends on a
        // row that can be edited.
        if (!d.locate(QStringLiteral("CO_NUMERO"), OleVariant(numero))) {
            d.append();
        }
    };
    seguridadInstalaEdicion(dm, detalle);

    VelaLookupDataSet &lookup = dm.cdsConceptosSeguridadLookUp();
    lookup.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet &l = dm.cdsConceptosSeguridad();
        // While the list is inserting, the lookup keeps the copy that beforeInsert made, and the
        // half-filled new row stays out of it. Otherwise the list is opened if needed and copied,
        // with no query of its own.
        if (l.state() != DataSetState::Insert) {
            l.conectar();
            d.copiaDatos(l);
        }
    };
    lookup.alEnviarDatos = nullptr;
}

} // namespace cardo
