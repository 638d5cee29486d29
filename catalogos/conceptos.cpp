/*
 * Wires the payroll concept data sets of the catalogs module: how each is read, numbered,
 * validated, written and approved. The list and the one-row detail share the same handlers, so a
 * posted or deleted row goes through the before-event checks, then enviar and alEnviarDatos, and
 * ends in ConceptosCatalogos::escribe. That routine saves, refreshes the related data sets and
 * asks for the approval of the new version. EstadoConceptos, one per DmCatalogos, carries the last
 * number, the deletion flag and the session's hooks between these steps, while
 * AutorizacionConceptos carries the import and approval flags. instalaConceptos must run before
 * the data sets are opened, because it installs the handlers that fetch their rows.
 */
#include "catalogos/conceptos.h"

#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace cardo {

namespace {

const char *const kConceptosReservado = "Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\n"
                                        "Indicar un Número de Concepto Menor o Igual a 999";
const char *const kConceptosMayorCero = "El número de concepto debe ser mayor que cero";
const char *const kConceptosLimites = "El Límite Inferior no puede ser mayor al Límite Superior";
const char *const kConceptosTipoPositivo =
    "Tipo de Percepción/Deducción en Montos Positivos no puede quedar vacío";
const char *const kConceptosTipoNegativo =
    "Tipo de Percepción/Deducción en Montos Negativos no puede quedar vacío";
const char *const kConceptosPuente = "Concepto para Gravado/Exento debe estar capturado";
const char *const kConceptosCambioTipo = "No es posible cambiar el Tipo de concepto ya que se pueden afectar "
                                         "los montos que ya se cuentan calculados.";
const char *const kConceptosCambioIdentidad =
    "No se puede modificar Identidad ya que el concepto cuenta con montos calculados o en acumulados.";
const char *const kConceptosNoBorrar = "No es posible eliminar el concepto ya que cuenta con montos "
                                       "calculados, acumulados o tiene Identidad reservada asignada";
// Handed to the search hook when modoBusqueda is 3, so that the search offers the concepts that
// can serve as the bridge of an exemption.
const char *const kConceptosFiltroPuente = "( CO_TIPO = 3 ) and ( CO_SAT_CLP = 3 )";
// Narrows the priorities data set, which is fetched with the full concept query, on the client
// side.
const char *const kConceptosFiltroPrevision = "CO_PS_TIPO = 1 ";

// The entities that a concept save changes for the rest of the client.
const std::vector<int> kConceptosEntidades = {1, 120};

// The data sets of the concepts read only some columns: a rule that needs a field the data set
// lacks leaves it alone.
Field *conceptosCampo(ClientDataSet &ds, const char *nombre)
{
    // Returns nullptr for a column the data set did not read; callers must test it before use.
    return ds.findField(QString::fromLatin1(nombre));
}

// A missing column reads as 0, the same as "no class", "no exemption" or "no bridge", so the rules
// of revisaValores that test those codes do not fire for it.
int conceptosEntero(ClientDataSet &ds, const char *nombre)
{
    const Field *f = conceptosCampo(ds, nombre);
    return f == nullptr ? 0 : f->asInteger();
}

// A missing column reads as an empty string, so a flag compared with "S" counts as not set.
QString conceptosTexto(ClientDataSet &ds, const char *nombre)
{
    const Field *f = conceptosCampo(ds, nombre);
    return f == nullptr ? QString() : f->asString();
}

// Does nothing when the column is missing, which lets one list of defaults serve data sets with
// different columns.
void conceptosPon(ClientDataSet &ds, const char *nombre, int valor)
{
    if (Field *f = conceptosCampo(ds, nombre)) {
        f->setAsInteger(valor);
    }
}

void conceptosPon(ClientDataSet &ds, const char *nombre, const char *valor)
{
    if (Field *f = conceptosCampo(ds, nombre)) {
        f->setAsString(QString::fromLatin1(valor));
    }
}

// The highest user concept number (1 to 999) of a data set in browse mode; 0 when it has none.
int conceptosUltimo(ClientDataSet &ds)
{
    // The search moves the cursor and narrows the rows, so the controls stay disabled until the
    // function returns and the user's row is restored at the end. The CO_NUMERO index is left in
    // place.
    const ClientDataSet::ControlsDisabled sinControles(ds);
    const RecordId actual = ds.bookmark();
    ds.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    // The range leaves out the system's concepts: with 5, 40 and 1200 in the list, the last row in
    // range is 40 and the next concept becomes 41.
    ds.setRange(OleVariant(1), OleVariant(ConceptosCatalogos::kPrimerReservado - 1));
    ds.last();
    const int ultimo = ds.isEmpty() ? 0 : ds.field(QStringLiteral("CO_NUMERO")).asInteger();
    ds.cancelRange();
    // An empty list gives no bookmark to return to, hence the test before moving.
    if (actual != kNoRecord && ds.bookmarkValid(actual)) {
        ds.gotoBookmark(actual);
    }
    return ultimo;
}

// Numbering: the next number follows the highest user concept of the whole list, also when the
// insert is into the one-row detail (whose own rows say nothing of the others); the lookup then
// copies the list, so it also shows the rows being inserted into.
void conceptosAntesDeInsertar(DmCatalogos &dm, ClientDataSet &ds)
{
    // Runs before the row exists, while the list can still be searched. conceptosAlNuevo then
    // reads the number left here in ultimoConcepto.
    EstadoConceptos &e = ConceptosCatalogos::estado(dm);
    VelaLookupDataSet &lista = dm.cdsConceptos();
    // The detail can be opened without the list, but the numbering needs the list's rows.
    if (&ds != &lista && !lista.isActive()) {
        lista.conectar();
    }
    // An import gives each concept its number and reads the lookup when it ends.
    if ((&ds == &lista || !lista.isEditing()) && !autorizacionConceptos(dm).importando) {
        // Skipped when the list is itself in the middle of an edit, since moving its cursor would
        // disturb that row. The detail then reuses the number found when the list began its
        // insert, so both rows get the same one.
        e.ultimoConcepto = conceptosUltimo(lista);
        dm.cdsConceptosLookUp().copiaDatos(lista);
    }
}

// Fills the defaults of a new row, and when the row belongs to the detail opens a matching one in
// the list.
void conceptosAlNuevo(DmCatalogos &dm, ClientDataSet &ds)
{
    const EstadoConceptos &e = ConceptosCatalogos::estado(dm);
    // With 412 as the highest number the row gets 413. Once 999 is taken no number is proposed,
    // because 1000 belongs to the system, and the user has to type a free one.
    if (e.ultimoConcepto < ConceptosCatalogos::kPrimerReservado - 1) {
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(e.ultimoConcepto + 1);
    }
    conceptosPon(ds, "CO_TIPO", 1);
    for (const char *si : {"CO_ACTIVO", "CO_CALCULA", "CO_A_PTU"}) {
        conceptosPon(ds, si, "S");
    }
    for (const char *no : {"CO_MENSUAL", "CO_G_IMSS"}) {
        conceptosPon(ds, no, "N");
    }
    for (const char *si : {"CO_G_ISPT", "CO_IMPRIME", "CO_LISTADO"}) {
        conceptosPon(ds, si, "S");
    }
    conceptosPon(ds, "CO_LIM_SUP", 0);
    conceptosPon(ds, "CO_LIM_INF", 0);
    for (const char *no : {"CO_VER_SUP", "CO_VER_INF", "CO_VER_ACC"}) {
        conceptosPon(ds, no, "N");
    }
    conceptosPon(ds, "CO_GPO_ACC", "");
    for (const char *no : {"CO_ISN", "CO_CAMBIA"}) {
        conceptosPon(ds, no, "N");
    }
    conceptosPon(ds, "CO_SUMRECI", "S");
    for (const char *cero : {"CO_SAT_CLP", "CO_SAT_CLN", "CO_SAT_EXE"}) {
        conceptosPon(ds, cero, 0);
    }
    // The bridge concept is a number: none is 0.
    conceptosPon(ds, "CO_SAT_TPP", "");
    conceptosPon(ds, "CO_SAT_TPN", "");
    conceptosPon(ds, "CO_SAT_CON", 0);
    conceptosPon(ds, "CO_PS_TIPO", 0);
    conceptosPon(ds, "CO_TIMBRA", "S");
    conceptosPon(ds, "CO_D_NOM", "");
    conceptosPon(ds, "CO_NOTA", "");
    // The numbers the server needs that the list above leaves to the table.
    for (const char *cero : {"CO_USO_NOM", "CO_PS_PRIO", "ID_NUMERO"}) {
        // Filled only when still null, so a value that the row already carries is kept.
        if (Field *f = conceptosCampo(ds, cero); f != nullptr && f->isNull()) {
            f->setAsInteger(0);
        }
    }
    VelaLookupDataSet &lista = dm.cdsConceptos();
    // The list shows a provisional row while the dialog inserts; escribe cancels it after the
    // detail is sent. The list's own append comes back through this function but stops at the
    // first test, so there is no endless loop. A list already being edited is left as it is.
    if (&ds == &dm.cdsConceptoDetalle() && lista.isActive() && !lista.isEditing()) {
        lista.append();
    }
}

// Last gate before a post: an exception here keeps the row in edit mode and nothing is sent. The
// checks on type and identity apply to edits, because a new concept has no earlier values to
// protect.
void conceptosAntesDeGrabar(DmCatalogos &dm, ClientDataSet &ds)
{
    const AutorizacionConceptos &a = autorizacionConceptos(dm);
    const bool insertando = ds.state() == DataSetState::Insert;
    const bool editando = ds.state() == DataSetState::Edit;
    Field &numero = ds.field(QStringLiteral("CO_NUMERO"));
    // The field's own validation lets a blank number through, so an insert without one is stopped
    // here, with the focus on the number.
    if (insertando && numero.asInteger() < 1) {
        numero.focusControl();
        throw DataSetError(QString::fromUtf8(kConceptosMayorCero));
    }
    // Comes before the authorization step, so that a row with inconsistent values is refused
    // first. It may also rewrite the note and the document name.
    ConceptosCatalogos::revisaValores(ds);
    if (editando) {
        // Calculated amounts are looked up under the number the concept had before this edit. If
        // 50 is being renumbered to 60, the question is asked about 50.
        const int concepto = numero.oldValue().isNull() ? numero.asInteger() : numero.oldValue().toInt();
        Field &tipo = ds.field(QStringLiteral("CO_TIPO"));
        // The old type must exist and differ before the amounts are asked for, so an edit that
        // leaves the type alone skips that check.
        if (!tipo.oldValue().isNull() && tipo.oldValue().toInt() != tipo.asInteger() &&
            validaConceptoCalculado(dm, concepto)) {
            if (!a.exportarConcepto) {
                throw DataSetError(QString::fromUtf8(kConceptosCambioTipo));
            }
            VelaLookupDataSet &detalle = dm.cdsConceptoDetalle();
            // An export may change the type even with amounts calculated. The detail is then read
            // again and put in edit mode, except when it is the data set being posted, whose
            // pending values a refresh would lose.
            if (&ds != &detalle) {
                detalle.refrescar();
                detalle.edit();
            }
        }
        if (!a.exportarConcepto) {
            if (const Field *identidad = conceptosCampo(ds, "ID_NUMERO")) {
                const int anterior = identidad->oldValue().isNull() ? 0 : identidad->oldValue().toInt();
                // Giving an identity to a concept that had none is allowed: 0 to 5 passes, while 5
                // to 8, or 5 to 0, is refused when the concept has amounts.
                if (anterior > 0 && anterior != identidad->asInteger() &&
                    validaConceptoCalculado(dm, concepto)) {
                    throw DataSetError(QString::fromUtf8(kConceptosCambioIdentidad));
                }
            }
            autorizaConceptoValidacion(dm, ds);
        }
    }
    if (insertando) {
        autorizaConceptoValidacion(dm, ds);
    }
}

// Throwing from here stops the deletion before the row leaves the data set. System concepts are
// refused first, without asking about amounts.
void conceptosAntesDeBorrar(DmCatalogos &dm, ClientDataSet &ds)
{
    const int numero = ds.field(QStringLiteral("CO_NUMERO")).asInteger();
    if (numero >= ConceptosCatalogos::kPrimerReservado) {
        throw DataSetError(QString::fromUtf8(kConceptosReservado));
    }
    if (validaConceptoCalculado(dm, numero) || esIdentidadReservada(dm, conceptosEntero(ds, "ID_NUMERO"))) {
        throw DataSetError(QString::fromUtf8(kConceptosNoBorrar));
    }
}

// The approvals of a clean save that changed more than the note: in a production database the
// new version by the authorizing user, unless the concept came approved in an import, which is
// approved (in any database) with the import's user and date.
void conceptosAprueba(DmCatalogos &dm)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    // Without the hook the database counts as production, so the approval steps run unless the
    // session says that it is a test one.
    const bool produccion = !(a.sesion.baseDatosPrueba && a.sesion.baseDatosPrueba());
    if (produccion) {
        // A concept that arrived approved skips the user's approval here and gets the import's
        // below. For that reason importarConceptoAutorizado must not be cleared before this test.
        if (!a.importarConceptoAutorizado && a.autorizarConceptoProduccion) {
            if (a.importando) {
                // The version that the save made is the one approved; nothing shows the list.
                dm.cdsConceptosVersion().refrescar();
                autorizarConceptoUsuario(dm);
            } else {
                // The version data is brought up to date before the approval, so that it includes
                // the version just saved, and again afterwards to take in the result.
                actualizarDatosVersionConcepto(dm);
                autorizarConceptoUsuario(dm);
                actualizarDatosVersionConcepto(dm);
            }
        }
        // Cleared even when no approval was made, so that the request does not carry over to the
        // next save.
        a.autorizarConceptoProduccion = false;
    }
    if (a.importarConceptoAutorizado) {
        autorizarConceptoUsuarioImportacion(dm, a.usAutorizaImportacion, a.fecAutorizaImportacion);
        a.importarConceptoAutorizado = false;
    }
}

// Binds the general write routine to the module's own list, detail and lookup.
void conceptosEscribe(DmCatalogos &dm, VelaClientDataSet &ds)
{
    ConceptosCatalogos::escribe(dm, ds,
                                {dm.cdsConceptos(), dm.cdsConceptoDetalle(), dm.cdsConceptosLookUp()});
}

// Runs when a data set's fields are created and attaches their validation, texts, lookups and
// dependencies. Each column is tested first, since the list and the detail do not have to carry
// the same ones.
void conceptosAlCrearCampos(DmCatalogos &dm, VelaClientDataSet &d)
{
    if (Field *numero = d.findField(QStringLiteral("CO_NUMERO"))) {
        // Checks the number as it is entered: 1 to 999 pass, 0 and 1000 throw. Null is let
        // through, so the field can be emptied while editing.
        numero->events().onValidate = [](Field &f) {
            if (f.isNull()) {
                return;
            }
            if (f.asInteger() >= ConceptosCatalogos::kPrimerReservado) {
                throw DataSetError(QString::fromUtf8(kConceptosReservado));
            }
            if (f.asInteger() <= 0) {
                throw DataSetError(QString::fromUtf8(kConceptosMayorCero));
            }
        };
    }
    d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
    d.listaFija(QStringLiteral("CO_SAT_CLP"), ListasFijas::lfClaseConceptosSAT);
    d.listaFija(QStringLiteral("CO_SAT_CLN"), ListasFijas::lfClaseConceptosSAT);
    d.listaFija(QStringLiteral("CO_SAT_EXE"), ListasFijas::lfTipoExentoSAT);
    d.listaFija(QStringLiteral("CO_PS_TIPO"), ListasFijas::lfPrevisionSocialClasifi);
    if (Field *uso = d.findField(QStringLiteral("CO_USO_NOM"))) {
        // Only the display text is translated; an editor asking for the raw text gets the stored
        // code.
        uso->events().onGetText = [](const Field &f, bool displayText) {
            if (!displayText) {
                return f.asString();
            }
            return f.isNull() ? QString() : obtieneElemento(ListasFijas::lfUsoConceptoNomina, f.asInteger());
        };
    }
    VelaLookupDataSet &tipos = dm.cdsTiposSAT();
    if (d.findField(QStringLiteral("CO_SAT_TPP")) != nullptr) {
        d.createSimpleLookup(tipos, QStringLiteral("POS_NAME"), QStringLiteral("CO_SAT_TPP"));
    }
    if (d.findField(QStringLiteral("CO_SAT_TPN")) != nullptr) {
        d.createSimpleLookup(tipos, QStringLiteral("NEG_NAME"), QStringLiteral("CO_SAT_TPN"));
    }
    // The list's grid names the SAT types, the treatment and the bridge concept; none of these is
    // stored or sent.
    if (&d == &dm.cdsConceptos() && d.findField(QStringLiteral("CO_SAT_CON")) != nullptr &&
        d.findField(QStringLiteral("Tipo_SAT")) == nullptr) {
        d.createSimpleLookup(tipos, QStringLiteral("Tipo_SAT"), QStringLiteral("CO_SAT_TPP"));
        d.createSimpleLookup(tipos, QStringLiteral("Tipo_SAT_2"), QStringLiteral("CO_SAT_TPN"));
        d.createCalculated(QStringLiteral("Tratamiento"), FieldType::String, 30);
        d.createCalculated(QStringLiteral("CO_Exento_Gravado"), FieldType::String, 30);
        d.events().onCalcFields = [&dm](ClientDataSet &ds) {
            const Field &exento = ds.field(QStringLiteral("CO_SAT_EXE"));
            ds.field(QStringLiteral("Tratamiento"))
                .setAsString(exento.isNull() || exento.asInteger() == 0
                                 ? QString()
                                 : obtieneElemento(ListasFijas::lfTipoExentoSAT, exento.asInteger()));
            // The grid shows the bridge concept's description, or its number when the lookup does
            // not know it: an unknown 57 shows "57" and 0 shows nothing. The lookup is opened the
            // first time it is needed.
            const int puente = ds.field(QStringLiteral("CO_SAT_CON")).asInteger();
            QString descripcion;
            if (puente > 0) {
                VelaLookupDataSet &lookup = dm.cdsConceptosLookUp();
                if (!lookup.isActive()) {
                    lookup.conectar();
                }
                if (!lookup.lookupKey(QString::number(puente), QString(), descripcion)) {
                    descripcion = QString::number(puente);
                }
            }
            ds.field(QStringLiteral("CO_Exento_Gravado")).setAsString(descripcion);
        };
    }
    // A change of a class empties what depended on it; the bridge concept is kept only for the
    // exemption kinds that use it; a concept that is not stamped keeps no SAT data.
    for (const auto &[clase, tipo] :
         {std::pair{"CO_SAT_CLP", "CO_SAT_TPP"}, std::pair{"CO_SAT_CLN", "CO_SAT_TPN"}}) {
        if (Field *f = conceptosCampo(d, clase)) {
            // A structured binding cannot be captured by a lambda in C++17, so the name goes
            // through a plain pointer. It points to a string literal and stays valid for as long
            // as the handler exists.
            const char *dependiente = tipo;
            // Positive and negative amounts have their own type but share the exemption and the
            // bridge, so changing either class empties both of these. The SAT type of the other
            // class is kept.
            f->events().onChange = [dependiente](Field &campo) {
                ClientDataSet &ds = campo.dataSet();
                conceptosPon(ds, dependiente, "");
                conceptosPon(ds, "CO_SAT_EXE", 0);
                conceptosPon(ds, "CO_SAT_CON", 0);
            };
        }
    }
    if (Field *exento = conceptosCampo(d, "CO_SAT_EXE")) {
        exento->events().onChange = [](Field &campo) {
            // Kinds 3 and 6 are the ones for which revisaValores demands a bridge concept; both
            // places must name the same kinds, or a required bridge would be erased or a stale one
            // kept.
            if (campo.asInteger() != 3 && campo.asInteger() != 6) {
                conceptosPon(campo.dataSet(), "CO_SAT_CON", 0);
            }
        };
    }
    if (Field *timbra = conceptosCampo(d, "CO_TIMBRA")) {
        timbra->events().onChange = [](Field &campo) {
            // Any value other than "S", blank included, counts as not stamped. With the classes
            // and the exemption at 0, the SAT rules of revisaValores ask for nothing more.
            if (campo.asString() == QLatin1String("S")) {
                return;
            }
            ClientDataSet &ds = campo.dataSet();
            conceptosPon(ds, "CO_SAT_TPN", "");
            conceptosPon(ds, "CO_SAT_TPP", "");
            for (const char *cero : {"CO_SAT_CLP", "CO_SAT_CLN", "CO_SAT_EXE", "CO_SAT_CON"}) {
                conceptosPon(ds, cero, 0);
            }
        };
    }
}

// The handlers that cdsConceptos and cdsConceptoDetalle share.
void conceptosInstalaEdicion(DmCatalogos &dm, VelaLookupDataSet &c)
{
    c.alCrearCampos = [&dm](VelaClientDataSet &d) { conceptosAlCrearCampos(dm, d); };
    c.events().beforeInsert = [&dm](ClientDataSet &d) { conceptosAntesDeInsertar(dm, d); };
    c.events().onNewRecord = [&dm](ClientDataSet &d) { conceptosAlNuevo(dm, d); };
    c.events().beforePost = [&dm](ClientDataSet &d) { conceptosAntesDeGrabar(dm, d); };
    c.events().beforeDelete = [&dm](ClientDataSet &d) { conceptosAntesDeBorrar(dm, d); };
    const auto escribe = [](ClientDataSet &d) {
        auto &v = static_cast<VelaClientDataSet &>(d);
        // Sending posts the pending row, and that post fires afterPost again; without this test
        // the send would start a second time from within itself.
        if (!v.enviando()) {
            v.enviar();
        }
    };
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        conceptosEscribe(dm, d);
    };
    c.events().afterPost = escribe;
    c.events().afterDelete = [&dm, escribe](ClientDataSet &d) {
        EstadoConceptos &e = ConceptosCatalogos::estado(dm);
        // Tells escribe that the change is a deletion, which needs no approval. The guard lowers
        // the flag even if sending throws; left raised, it would make later edits skip their
        // approval.
        e.borrando = true;
        const auto fin = qScopeGuard([&e] { e.borrando = false; });
        escribe(d);
    };
}

} // namespace

// Checks one row's values against each other and throws at the first rule broken. The two
// clean-ups at the start apply to edits and change the row, so it must be in a state that accepts
// writes.
void ConceptosCatalogos::revisaValores(ClientDataSet &ds)
{
    if (ds.state() == DataSetState::Edit) {
        // A note that is null, empty or all blanks is stored as a single space.
        if (Field *nota = conceptosCampo(ds, "CO_NOTA");
            nota != nullptr && nota->asString().trimmed().isEmpty()) {
            nota->setAsString(QStringLiteral(" "));
        }
        if (Field *documento = conceptosCampo(ds, "CO_D_NOM");
            documento != nullptr && !documento->asString().isEmpty()) {
            // Keeps the file name without its folders. Backslashes become slashes first, because
            // QFileInfo does not take them as separators on every platform: "C:\docs\nota.pdf"
            // gives "nota.pdf". The field is written only if the name differs, so an unchanged
            // document is not marked as modified.
            const QString nombre =
                QFileInfo(QString(documento->asString()).replace(QLatin1Char('\\'), QLatin1Char('/')))
                    .fileName();
            if (nombre != documento->asString()) {
                documento->setAsString(nombre);
            }
        }
    }
    const Field *superior = conceptosCampo(ds, "CO_LIM_SUP");
    const Field *inferior = conceptosCampo(ds, "CO_LIM_INF");
    // The limits are compared when both are switched on: an upper limit of 100 with a lower one of
    // 200 throws, and equal limits pass.
    if (conceptosTexto(ds, "CO_VER_INF") == QLatin1String("S") &&
        conceptosTexto(ds, "CO_VER_SUP") == QLatin1String("S") && superior != nullptr &&
        inferior != nullptr && superior->asFloat() < inferior->asFloat()) {
        throw DataSetError(QString::fromUtf8(kConceptosLimites));
    }
    // Classes 1 and 2 need a SAT type, checked separately for positive and negative amounts; a
    // type made of blanks counts as missing.
    const auto claseConTipo = [](int clase) { return clase == 1 || clase == 2; };
    if (claseConTipo(conceptosEntero(ds, "CO_SAT_CLP")) &&
        conceptosTexto(ds, "CO_SAT_TPP").trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8(kConceptosTipoPositivo));
    }
    if (claseConTipo(conceptosEntero(ds, "CO_SAT_CLN")) &&
        conceptosTexto(ds, "CO_SAT_TPN").trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8(kConceptosTipoNegativo));
    }
    const int exento = conceptosEntero(ds, "CO_SAT_EXE");
    if ((exento == 3 || exento == 6) && conceptosEntero(ds, "CO_SAT_CON") == 0) {
        throw DataSetError(QString::fromUtf8(kConceptosPuente));
    }
}

// Saves the pending changes of ds and brings the rest of the family up to date. The second half
// also runs when there was nothing to save, so closing the detail without changes still removes
// the list's provisional row.
void ConceptosCatalogos::escribe(DmCatalogos &dm, VelaClientDataSet &ds, const FamiliaConceptos &familia)
{
    EstadoConceptos &e = ConceptosCatalogos::estado(dm);
    // An import reads the lists and renumbers the priorities once, when it ends.
    const bool importando = autorizacionConceptos(dm).importando;
    if (ds.changeCount() > 0) {
        // Asked before the save, while ds still holds its pending changes. A save that touched
        // only the note asks for no approval.
        const bool soloNota = soloCambioUnCampoAutorizacionConcepto(dm, QStringLiteral("CO_NOTA"), ds);
        const RecordId posicion = ds.bookmark();
        // When the save fails, none of the notices, refreshes or approvals below take place.
        if (dm.grabaCatalogo(ds)) {
            if (e.sesion.setDataChange) {
                e.sesion.setDataChange(kConceptosEntidades);
            }
            e.pUltimoConcepto = ds.isEmpty() ? 0 : ds.field(QStringLiteral("CO_NUMERO")).asInteger();
            if (!importando) {
                familia.lookup.refrescar();
                // Runs on the server after the save, so that the new or changed concept is taken
                // into account.
                dm.servidorCatalogos().setPrioridadConceptoNomina(dm.empresa(), 3, 0);
            }
            // A deletion leaves no version to approve.
            if (!soloNota && !e.borrando) {
                conceptosAprueba(dm);
            }
            if (e.sesion.olvidaCodigoAnterior) {
                e.sesion.olvidaCodigoAnterior();
            }
        }
        // The refreshes and the approval may move the cursor. After a deletion the bookmark may no
        // longer be valid, and the cursor then stays where it is.
        if (!ds.isEmpty() && posicion != kNoRecord && ds.bookmarkValid(posicion)) {
            ds.gotoBookmark(posicion);
        }
    }
    VelaLookupDataSet &detalle = familia.detalle;
    if (&ds == &detalle) {
        VelaLookupDataSet &lista = familia.lista;
        // Drops the row that conceptosAlNuevo opened in the list. The refresh below brings the
        // saved concept, so keeping both would show it twice. An import also needs this step,
        // hence its return comes afterwards.
        if (lista.state() == DataSetState::Insert) {
            lista.cancel();
        }
        if (importando) {
            return;
        }
        // A refresh would discard edits or unsent changes of the list, so it is done only when
        // there are none.
        if (!lista.isEditing() && lista.changeCount() == 0) {
            lista.refrescar();
        }
        if (!detalle.isEmpty()) {
            // Leaves the list on the concept that the detail shows, since the next read of the
            // detail takes its number from the list's current row.
            lista.locate(QStringLiteral("CO_NUMERO"),
                         OleVariant(detalle.field(QStringLiteral("CO_NUMERO")).asInteger()));
        }
    }
}

// The state belongs to the module instance, so two DmCatalogos do not share numbers or hooks.
EstadoConceptos &ConceptosCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoConceptos>();
}

void ConceptosCatalogos::setSesion(DmCatalogos &dm, SesionConceptos sesion)
{
    estado(dm).sesion = std::move(sesion);
}

// Uses the list's current concept; the other form takes the concept's data set from the caller.
void ConceptosCatalogos::cargaListaGrupos(DmCatalogos &dm, std::vector<GrupoConcepto> &lista)
{
    cargaListaGrupos(dm, dm.cdsConceptos(), lista);
}

void ConceptosCatalogos::cargaListaGrupos(DmCatalogos &dm, const ClientDataSet &concepto,
                                          std::vector<GrupoConcepto> &lista)
{
    // A local data set, so filtering and sorting the groups disturbs no other one.
    VelaClientDataSet grupos;
    grupos.setData(dm.servidorCatalogos().getGruposConceptos(dm.empresa()).toByteArray());
    grupos.setFilter(QStringLiteral("( GR_CODIGO <> %1 )").arg(1));
    grupos.setFiltered(true);
    grupos.setIndexFieldNames(QStringLiteral("GR_CODIGO"));
    lista.clear();
    for (grupos.first(); !grupos.eof(); grupos.next()) {
        lista.push_back({grupos.field(QStringLiteral("GR_CODIGO")).asString() + QLatin1Char('=') +
                             grupos.field(QStringLiteral("GR_DESCRIP")).asString(),
                         0});
    }
    const QString codigos = concepto.field(QStringLiteral("CO_GPO_ACC")).asString();
    for (const QString &parte : codigos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString codigo = parte.trimmed();
        if (codigo.isEmpty() || codigo == QLatin1String("1")) {
            continue;
        }
        bool hallado = false;
        for (GrupoConcepto &g : lista) {
            if (g.nombre() == codigo) {
                g.marca = 1;
                hallado = true;
            }
        }
        if (!hallado) {
            // A code whose group no longer comes from the server stays in the list, marked, so
            // that descargaListaGrupos writes it back instead of losing it. A repeated code finds
            // this entry and is not added twice.
            lista.push_back({codigo + QStringLiteral("= ???"), 1});
        }
    }
}

void ConceptosCatalogos::descargaListaGrupos(DmCatalogos &dm, const std::vector<GrupoConcepto> &lista)
{
    descargaListaGrupos(dm.cdsConceptos(), lista);
}

// The reverse of cargaListaGrupos: marks on 2 and 7 give "2,7", and no marks give an empty text.
// The row is left in edit mode for the caller to post or cancel.
void ConceptosCatalogos::descargaListaGrupos(ClientDataSet &c, const std::vector<GrupoConcepto> &lista)
{
    if (!c.isEditing()) {
        c.edit();
    }
    QStringList codigos;
    for (const GrupoConcepto &g : lista) {
        if (g.marca > 0 && g.nombre().trimmed() != QLatin1String("1")) {
            codigos << g.nombre();
        }
    }
    c.field(QStringLiteral("CO_GPO_ACC")).setAsString(codigos.join(QLatin1Char(',')));
}

// The payroll concepts: the list and the dialog's concept are edited and written here; the lookup
// and the priorities are read only.
void instalaConceptos(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsConceptos();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The SAT types are opened before the concepts because the lookup fields made in
        // conceptosAlCrearCampos take their names from them.
        dm.cdsTiposSAT().conectar();
        d.setData(dm.servidorCatalogos().getConceptosBasico(dm.empresa()).toByteArray());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    };
    conceptosInstalaEdicion(dm, c);

    VelaLookupDataSet &detalle = dm.cdsConceptoDetalle();
    detalle.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet &lista = dm.cdsConceptos();
        // The detail follows the list's current row; 0 stands for a list that is closed or empty.
        const int numero =
            lista.isActive() && !lista.isEmpty() ? lista.field(QStringLiteral("CO_NUMERO")).asInteger() : 0;
        dm.cdsTiposSAT().conectar();
        d.setData(dm.servidorCatalogos().getConceptoDetalle(dm.empresa(), numero).toByteArray());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
        // When the server returns no such concept the detail starts a new one. This is how the
        // dialog inserts: with the list on a provisional 413, nothing is found, the append runs
        // conceptosAlNuevo, and the detail takes 413 too.
        if (!d.locate(QStringLiteral("CO_NUMERO"), OleVariant(numero))) {
            d.append();
        }
    };
    conceptosInstalaEdicion(dm, detalle);

    VelaLookupDataSet &lookup = dm.cdsConceptosLookUp();
    lookup.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        dm.cdsTiposSAT().conectar();
        d.setData(dm.servidorCatalogos().getConceptosBasico(dm.empresa()).toByteArray());
        d.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    };
    // With no send or modify handler this data set is not written from here; escribe and
    // conceptosAntesDeInsertar renew its rows.
    lookup.alEnviarDatos = nullptr;
    lookup.alModificar = nullptr;
    lookup.onLookupSearch = [&dm](VelaLookupDataSet &ds, bool &ok, const QString &, QString &codigo,
                                  QString &descripcion) {
        const EstadoConceptos &e = ConceptosCatalogos::estado(dm);
        const QString filtro = e.modoBusqueda == 3 ? QString::fromLatin1(kConceptosFiltroPuente) : QString();
        // The filter goes to the search hook as an argument, and the data set's own is cleared so
        // that an earlier one does not hide rows. Without the hook the search reports nothing
        // found.
        ds.setFilter(QString());
        ok = e.buscaConceptos && e.buscaConceptos(ds, filtro, codigo, descripcion);
    };

    VelaLookupDataSet &prioridades = dm.cdsConceptosPrioridades();
    prioridades.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        dm.cdsTiposSAT().conectar();
        d.setData(dm.servidorCatalogos().getConceptos(dm.empresa()).toByteArray());
        // Filtering and sorting happen after the data is set, so the controls wait until the rows
        // are in their final order.
        const ClientDataSet::ControlsDisabled sinControles(d);
        d.setFilter(QString::fromLatin1(kConceptosFiltroPrevision));
        d.setFiltered(true);
        d.setIndexFieldNames(QStringLiteral("CO_PS_PRIO"));
    };
    prioridades.alEnviarDatos = nullptr;
    prioridades.alModificar = nullptr;
}

} // namespace cardo
