/*
 * Installs loading, numbering, defaults, checks and sending for the period types, and answers
 * queries about their classifications and descriptions. The hooks pass data to one another through
 * the EstadoTiposPeriodo kept by dm. Loading stores the last number and raises a flag,
 * beforeInsert uses up that flag to take the next number, and the send raises it again. In the
 * same way beforeEdit saves the classification that tiposPeriodoAntesDeGrabar later compares. The
 * defaults come from one table indexed by classification.
 */
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/periodos.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

const QString kTiposPeriodoAdvertencia = QStringLiteral("Advertencia");
const QString kTiposPeriodoCambioClasificacion = QString::fromUtf8(
    "Al modificar la propiedad de Clasificación, los procesos que se apliquen al periodo serán \n"
    "de acuerdo a la Clasificación configurada. Para que los cambios se vean reflejados en el sistema "
    "debe ingresar de nuevo a la empresa. \n"
    "¿Desea continuar?");
const QString kTiposPeriodoCambios =
    QString::fromUtf8("Los cambios realizados se verán reflejados en el sistema \n"
                      "hasta que se ingrese de nuevo a la empresa.");
const QString kTiposPeriodoNoBorra =
    QString::fromUtf8("No es posible eliminar un tipo de periodo que ha sido \n"
                      "utilizado para crear periodos de nómina.");

// The defaults of each classification, in the order of the classifications.
struct TiposPeriodoDefaults
{
    int dias;
    // Fractional, unlike the other day counts: the table holds values such as 15.2 and 10.13.
    double dias7;
    // Equals dias times 8 in each row of the table (13 days, 104 hours). Nothing computes it, so a
    // change to dias needs this value changed by hand.
    int horas;
    int diasBt;
    const char *horasJo;
};

// The position in the array is the value of TP_CLAS, so reordering the rows would give a
// classification the defaults of another. Classification 3 takes the fourth row: 13 days, 15.2,
// 104 hours, 0 and "S".
constexpr TiposPeriodoDefaults kTiposPeriodoDefaults[] = {
    {1, 1, 8, 0, "N"},       {6, 7, 48, 0, "N"},      {12, 14, 96, 0, "N"},
    {13, 15.2, 104, 0, "S"}, {26, 30.4, 208, 0, "S"}, {9, 10.13, 72, 0, "S"},
};

void tiposPeriodoDefaults(ClientDataSet &ds, int clasificacion)
{
    // The table has six rows, so 0 to 5 are valid. With -1 or 6 the row keeps its values, and the
    // array is not read outside its bounds.
    if (clasificacion < 0 || clasificacion >= int(std::size(kTiposPeriodoDefaults))) {
        return;
    }
    const TiposPeriodoDefaults &d = kTiposPeriodoDefaults[clasificacion];
    ds.field(QStringLiteral("TP_DIAS")).setAsInteger(d.dias);
    ds.field(QStringLiteral("TP_DIAS_7")).setAsFloat(d.dias7);
    ds.field(QStringLiteral("TP_HORAS")).setAsFloat(d.horas);
    ds.field(QStringLiteral("TP_DIAS_BT")).setAsInteger(d.diasBt);
    ds.field(QStringLiteral("TP_HORASJO")).setAsString(QString::fromLatin1(d.horasJo));
}

// Refuses the post by throwing: DataSetError for a missing name, SilentAbort when the user
// declines a change of classification.
void tiposPeriodoAntesDeGrabar(DmCatalogos &dm, ClientDataSet &d)
{
    const QString codigo = QStringLiteral("TP_TIPO");
    if (d.field(codigo).asString().trimmed().isEmpty()) {
        d.field(codigo).focusControl();
    }
    DmCatalogos::validaCodigo(d, codigo);
    if (d.field(QStringLiteral("TP_NOMBRE")).asString().trimmed().isEmpty()) {
        d.field(QStringLiteral("TP_NOMBRE")).focusControl();
        throw DataSetError(QString::fromUtf8("El nombre del periodo no debe quedar vacío"));
    }
    const EstadoTiposPeriodo &e = TiposPeriodoCatalogos::estado(dm);
    // periodosClas is saved by beforeEdit, so it says nothing about a row being inserted; hence
    // the test of the state. An edit from 1 to 3 asks for confirmation, while an edit of the name
    // alone goes on to the notice below.
    if (d.state() != DataSetState::Insert &&
        d.field(QStringLiteral("TP_CLAS")).asInteger() != e.periodosClas) {
        if (!dsDialogoAdvertenciaConfirma(kTiposPeriodoAdvertencia, kTiposPeriodoCambioClasificacion)) {
            throw SilentAbort();
        }
        // The question already told the user to enter the company again, so the general notice is
        // skipped.
        return;
    }
    const EstadoPeriodos &p = PeriodosCatalogos::estado(dm);
    // Reached by inserts and by edits that keep the classification. The callback is optional;
    // without it the post goes on with no notice.
    if (p.advertencia) {
        p.advertencia(kTiposPeriodoAdvertencia, kTiposPeriodoCambios);
    }
}

} // namespace

EstadoTiposPeriodo &TiposPeriodoCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoTiposPeriodo>();
}

// The explicit call gives the defaults without relying on the onChange handler of TP_CLAS, which
// runs the same function. Running it twice writes the same values.
void TiposPeriodoCatalogos::aplicaClasificacion(ClientDataSet &ds, int clasificacion)
{
    ds.field(QStringLiteral("TP_CLAS")).setAsInteger(clasificacion);
    tiposPeriodoDefaults(ds, clasificacion);
}

QString TiposPeriodoCatalogos::descripcionCorta(const QString &descripcion)
{
    const qsizetype barra = descripcion.indexOf(u'/');
    // Only the first "/" counts, and it must have a non-blank character on each side:
    // "Semanal/Sem" gives "Semanal", while "Semanal / Sem", "/Sem" and "Semanal/" stay whole. The
    // position tests come first so that both at() calls stay inside the text.
    if (barra > 0 && barra + 1 < descripcion.size() && !descripcion.at(barra - 1).isSpace() &&
        !descripcion.at(barra + 1).isSpace()) {
        return descripcion.left(barra);
    }
    return descripcion;
}

bool TiposPeriodoCatalogos::usaClasifiPeriodo(DmCatalogos &dm, int clasificacion)
{
    VelaLookupDataSet &t = dm.cdsTPeriodos();
    t.conectar();
    // The filter object needs a name: a nameless temporary would be destroyed at the semicolon,
    // before isEmpty is read. For classification 2 the text is ( TP_CLAS = 2 ) and ( TP_DESCRIP <>
    // '' ), so rows without a description do not count.
    const FiltroTemporal conClasificacion(t, QStringLiteral("( TP_CLAS = %1 ) and ( TP_DESCRIP <> %2 )")
                                                 .arg(clasificacion)
                                                 .arg(QStringLiteral("''")));
    return !t.isEmpty();
}

void instalaTiposPeriodo(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTPeriodos();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTPeriodos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TP_TIPO"));
        // The index on TP_TIPO must be set before this move, since the last row is taken as the
        // one with the last number. An empty table gives 0, which makes the first new number 1.
        d.last();
        EstadoTiposPeriodo &e = TiposPeriodoCatalogos::estado(dm);
        e.ultimoTipoPeriodo = d.isEmpty() ? 0 : d.field(QStringLiteral("TP_TIPO")).asInteger();
        e.ultimoTipoPeriodoBandera = true;
    };
    t.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("TP_CLAS"), ListasFijas::lfClasifiPeriodoConfidencial);
        for (const auto &[campo, etiqueta] :
             {std::pair{"TP_TIPO", "Código"}, std::pair{"TP_NOMBRE", "Nombre"},
              std::pair{"TP_DESCRIP", "Descripción"}, std::pair{"TP_CLAS", "Clasificación"}}) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(etiqueta));
            }
        }
        // A classification chosen brings its default days, hours and kind of base days.
        if (Field *clas = d.findField(QStringLiteral("TP_CLAS"))) {
            clas->events().onChange = [](Field &f) { tiposPeriodoDefaults(f.dataSet(), f.asInteger()); };
        }
    };
    t.events().beforeInsert = [&dm](ClientDataSet &d) {
        const ClientDataSet::ControlsDisabled sinControles(d);
        d.last();
        EstadoTiposPeriodo &e = TiposPeriodoCatalogos::estado(dm);
        // The flag lets the number rise once for each load or sent insert. If the last number is
        // 7, an insert takes 8; cancelled and tried again, it takes 8 once more, leaving no gap.
        if (e.ultimoTipoPeriodoBandera) {
            ++e.ultimoTipoPeriodo;
            e.ultimoTipoPeriodoBandera = false;
        }
    };
    t.events().onNewRecord = [&dm](ClientDataSet &d) {
        // Uses the number that beforeInsert has just settled, so that hook has to run first.
        // Classification 0 then brings 1 day and 8 hours.
        d.field(QStringLiteral("TP_TIPO")).setAsInteger(TiposPeriodoCatalogos::estado(dm).ultimoTipoPeriodo);
        TiposPeriodoCatalogos::aplicaClasificacion(d, 0);
    };
    t.events().beforeEdit = [&dm](ClientDataSet &d) {
        TiposPeriodoCatalogos::estado(dm).periodosClas = d.field(QStringLiteral("TP_CLAS")).asInteger();
    };
    t.events().beforePost = [&dm](ClientDataSet &d) { tiposPeriodoAntesDeGrabar(dm, d); };
    t.events().afterPost = &DmCatalogos::enviaAlMomento;
    t.events().afterDelete = &DmCatalogos::enviaAlMomento;
    // The dialog's OK posts and sends once: the post inside the send does not send again, so a
    // refused row is sent and reported a single time.
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // The state is read before grabaCatalogo because the post inside the send ends the insert,
        // and the next new row would then repeat this number.
        if (d.state() == DataSetState::Insert) {
            TiposPeriodoCatalogos::estado(dm).ultimoTipoPeriodoBandera = true;
        }
        dm.grabaCatalogo(d);
    };
    t.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // A refused deletion shows one fixed explanation, whatever the error says, and is
        // cancelled. Other kinds of change go to the general handler.
        if (kind == UpdateKind::Delete) {
            dsDialogoError(QStringLiteral("Error al ") +
                               obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                           kTiposPeriodoNoBorra);
            return ReconcileAction::Cancel;
        }
        return reconciliaErrorGeneral(row, kind, error);
    };
    t.onLookupDescription = [](VelaLookupDataSet &d, QString &descripcion) {
        descripcion =
            TiposPeriodoCatalogos::descripcionCorta(d.field(QStringLiteral("TP_DESCRIP")).asString());
    };
}

} // namespace cardo
