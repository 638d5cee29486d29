/*
 * Installs the handlers of the benefit tables (cdsSSocial) and of their year rows (cdsPrestaci),
 * which live in a nested field of the table and travel to the server inside it. Row handlers
 * propose a new year from the last one and compute the factor again when an input changes; table
 * handlers post the rows first, then themselves, then write both. The two sides share one
 * EstadoPrestaciones: the last year and days seen before a row insert, and the flags that decide
 * whether closing the dialog offers the salary recalculation. The table must be open before the
 * rows are used, because its opening links them.
 */
#include "catalogos/prestaciones.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/catalogos/factor_integracion.h"

namespace cardo {

namespace {

const QString kPrestacionesDetalle = QStringLiteral("qryDetail");
const QString kPrestacionesFueraDeRango = QString::fromUtf8("El Año tiene que estar dentro del rango (1-99)");
const QString kPrestacionesCaption = QString::fromUtf8("Información");
const QString kPrestacionesRecalcular = QString::fromUtf8("¿ Desea recalcular salarios integrados ?");

// The general values of a table and the year-row field each one fills.
constexpr std::pair<const char *, const char *> kPrestacionesGenerales[] = {
    {"TB_PRIMAVA", "PT_PRIMAVA"}, {"TB_DIAS_AG", "PT_DIAS_AG"}, {"TB_PAGO_7", "PT_PAGO_7"},
    {"TB_PRIMA_7", "PT_PRIMA_7"}, {"TB_PRIMADO", "PT_PRIMADO"}, {"TB_DIAS_AD", "PT_DIAS_AD"},
};

// The inputs of a year row's factor: a change of any of them computes it again.
constexpr const char *kPrestacionesEntradas[] = {"PT_DIAS_VA", "PT_PRIMAVA", "PT_DIAS_AG", "PT_DIAS_AD",
                                                 "PT_PRIMADO", "PT_PAGO_7",  "PT_PRIMA_7"};

// Copies by the kind of the destination field: numbers go as floats, while a non-numeric field,
// such as one holding "S" or "N", goes as text. The row must already be in edit or insert state.
void prestacionesCopiaGenerales(ClientDataSet &tabla, ClientDataSet &renglon)
{
    for (const auto &[general, campo] : kPrestacionesGenerales) {
        const Field &origen = tabla.field(QString::fromLatin1(general));
        Field &destino = renglon.field(QString::fromLatin1(campo));
        if (destino.isNumericField()) {
            destino.setAsFloat(origen.asFloat());
        } else {
            destino.setAsString(origen.asString());
        }
    }
}

void prestacionesInstalaRenglones(DmCatalogos &dm)
{
    VelaLookupDataSet &r = dm.cdsPrestaci();
    r.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskNumerico(QStringLiteral("PT_FACTOR"), QStringLiteral("#,0.0000"));
        d.maskTasa(QStringLiteral("PT_PRIMAVA"));
        d.maskTasa(QStringLiteral("PT_PRIMADO"));
        for (const char *entrada : kPrestacionesEntradas) {
            if (Field *f = d.findField(QString::fromLatin1(entrada))) {
                // PT_FACTOR is not one of the inputs, so writing it here does not start this
                // handler again. The handler keeps a reference to its data set and must not
                // outlive it.
                f->events().onChange = [&d](Field &) {
                    d.field(QStringLiteral("PT_FACTOR")).setAsFloat(PrestacionesCatalogos::factorRenglon(d));
                };
            }
        }
    };
    // The last row has to be read now, since by the time onNewRecord runs the current row is the
    // new one. The index on PT_YEAR makes the last row the one with the highest year.
    r.events().beforeInsert = [&dm](ClientDataSet &d) {
        EstadoPrestaciones &e = PrestacionesCatalogos::estado(dm);
        const ClientDataSet::ControlsDisabled sinControles(d);
        if (d.isEmpty()) {
            e.ultimoYear = 0;
            e.ultimaVaca = 0;
            return;
        }
        d.last();
        e.ultimoYear = d.field(QStringLiteral("PT_YEAR")).asInteger();
        e.ultimaVaca = d.field(QStringLiteral("PT_DIAS_VA")).asFloat();
    };
    // With a last row of year 5 and 14 days, the new row starts as year 6 with 14 days. In an
    // empty table it starts as year 1 with 0 days.
    r.events().onNewRecord = [&dm](ClientDataSet &d) {
        const EstadoPrestaciones &e = PrestacionesCatalogos::estado(dm);
        VelaLookupDataSet &tabla = dm.cdsSSocial();
        d.field(QStringLiteral("TB_CODIGO")).setAsString(tabla.field(QStringLiteral("TB_CODIGO")).asString());
        d.field(QStringLiteral("PT_YEAR")).setAsInteger(e.ultimoYear + 1);
        d.field(QStringLiteral("PT_DIAS_VA")).setAsFloat(e.ultimaVaca);
        prestacionesCopiaGenerales(tabla, d);
    };
    // Years 1 and 99 pass; null, 0 and 100 are refused. A row added after year 99 is proposed as
    // 100, so it cannot be posted until its year is changed.
    r.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("TB_CODIGO"));
        const Field &year = d.field(QStringLiteral("PT_YEAR"));
        if (year.isNull() || year.asInteger() < 1 || year.asInteger() > 99) {
            d.field(QStringLiteral("PT_YEAR")).focusControl();
            throw DataSetError(kPrestacionesFueraDeRango);
        }
    };
    // A deleted row changes its table, which is written with its next write.
    r.events().afterDelete = [&dm](ClientDataSet &) {
        VelaLookupDataSet &tabla = dm.cdsSSocial();
        // A table already being edited or inserted is left as it is. One in browse goes into Edit,
        // the state that alEnviarDatos looks for when it decides whether an existing table
        // changed.
        if (tabla.isActive() && tabla.state() == DataSetState::Browse && !tabla.isEmpty()) {
            tabla.edit();
        }
    };
    // The rows reach the server inside their table.
    r.alEnviarDatos = [](VelaClientDataSet &d) { d.postData(); };
}

} // namespace

// The handlers of both data sets reach their shared state through here, so a flag set by one is
// seen by the others.
EstadoPrestaciones &PrestacionesCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoPrestaciones>();
}

// Reads the row's current values, including those not yet posted, and changes nothing; the
// const_cast only gives access to field().
double PrestacionesCatalogos::factorRenglon(const ClientDataSet &renglon)
{
    auto &r = const_cast<ClientDataSet &>(renglon);
    const auto numero = [&r](const char *campo) { return r.field(QString::fromLatin1(campo)).asFloat(); };
    // Only an exact "S" counts as yes; any other text, empty included, is no.
    const auto si = [&r](const char *campo) {
        return r.field(QString::fromLatin1(campo)).asString() == QLatin1String("S");
    };
    PrestacionAnual p;
    p.diasVacaciones = numero("PT_DIAS_VA");
    p.primaVacacional = numero("PT_PRIMAVA");
    p.diasAguinaldo = numero("PT_DIAS_AG");
    p.diasAdicionales = numero("PT_DIAS_AD");
    p.primaDominical = numero("PT_PRIMADO");
    p.pagaSeptimo = si("PT_PAGO_7");
    p.primaSeptimo = si("PT_PRIMA_7");
    return factorIntegracion(p);
}

// Overwrites the general values of every year row with the table's, and the change handlers bring
// each factor up to date. The years and their vacation days stay. Nothing is sent here: the rows
// wait for the table's write.
void PrestacionesCatalogos::aplicaSSocial(DmCatalogos &dm)
{
    VelaLookupDataSet &tabla = dm.cdsSSocial();
    VelaLookupDataSet &r = dm.cdsPrestaci();
    const ClientDataSet::ControlsDisabled sinControles(r);
    for (r.first(); !r.eof(); r.next()) {
        r.edit();
        prestacionesCopiaGenerales(tabla, r);
        try {
            r.post();
        } catch (...) {
            // The refused row keeps its values as they were; the rows before it keep the new ones.
            r.cancel();
            throw;
        }
    }
}

// The benefit tables with their year rows: the table's defaults, the rows' defaults taken from
// the last row and the table's general values, the factor kept up to date, and the write of a
// table with its rows in one change packet. Only a change to an existing table that the server
// took without refusing anything offers the recalculation of the integrated salaries.
void instalaPrestaciones(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsSSocial();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getPrestaciones(dm.empresa()).toByteArray());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    t.alCrearCampos = [](VelaClientDataSet &d) { d.maskTasa(QStringLiteral("TB_PRIMAVA")); };
    t.events().afterOpen = [&dm](ClientDataSet &d) {
        VelaLookupDataSet &r = dm.cdsPrestaci();
        // Linked only when the master is not this table yet, so opening it again keeps the
        // existing link.
        if (r.masterDataSet() != &d) {
            r.setDataSetField(&d.field(kPrestacionesDetalle));
        }
        r.setIndexFieldNames(QStringLiteral("PT_YEAR"));
    };
    // Marks the coming write as a new table, which offers no recalculation. The mark lasts until a
    // write or a cancel clears it.
    t.events().beforeInsert = [&dm](ClientDataSet &) {
        EstadoPrestaciones &e = PrestacionesCatalogos::estado(dm);
        if (!e.cambioPrestaciones) {
            e.soloInsercion = true;
        }
    };
    // These defaults also reach the year rows: the first row added to an untouched new table takes
    // 25, 15, "S", "N", 0 and 0 from here.
    t.events().onNewRecord = [](ClientDataSet &d) {
        const auto texto = [&d](const char *campo, const char *valor) {
            d.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
        };
        const auto numero = [&d](const char *campo, double valor) {
            d.field(QString::fromLatin1(campo)).setAsFloat(valor);
        };
        texto("TB_ACTIVO", "S");
        numero("TB_PRIMAVA", 25);
        numero("TB_DIAS_AG", 15);
        texto("TB_PAGO_7", "S");
        texto("TB_PRIMA_7", "N");
        numero("TB_PRIMADO", 0);
        numero("TB_DIAS_AD", 0);
    };
    // A row still being edited is posted first, so that its values are in the table when the table
    // itself is posted.
    t.events().beforePost = [&dm](ClientDataSet &d) {
        dm.cdsPrestaci().postData();
        if (d.field(QStringLiteral("TB_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("TB_CODIGO")).focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("TB_CODIGO"));
    };
    t.events().afterCancel = [&dm](ClientDataSet &) {
        VelaLookupDataSet &r = dm.cdsPrestaci();
        if (r.isActive()) {
            // Two steps are needed: cancel drops the row being edited, and cancelUpdates undoes
            // the rows already posted but not yet sent.
            r.cancel();
            r.cancelUpdates();
        }
        PrestacionesCatalogos::estado(dm).soloInsercion = false;
    };
    t.events().beforeDelete = [&dm](ClientDataSet &) {
        VelaLookupDataSet &r = dm.cdsPrestaci();
        r.first();
        // There is no next() because each deletion already moves the cursor to a remaining row;
        // the loop ends when none is left.
        while (!r.isEmpty()) {
            r.deleteRecord();
        }
    };
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        EstadoPrestaciones &e = PrestacionesCatalogos::estado(dm);
        // Must be taken before postData, which ends the Edit state. Editing an existing table
        // gives true; a newly inserted one gives false.
        const bool cambio = !e.soloInsercion && d.state() == DataSetState::Edit;
        dm.cdsPrestaci().postData();
        d.postData();
        // With nothing to send, both flags stay as they were.
        if (d.changeCount() <= 0) {
            return;
        }
        const bool limpio = dm.grabaCatalogo(d);
        // A refused row is still pending with its message: nothing of it reached the salaries.
        e.cambioPrestaciones = cambio && limpio;
        e.soloInsercion = false;
    };
    // The flag is cleared before the dialog opens, so if it is true afterwards, a write made in
    // the meantime set it. An earlier write cannot bring up the question.
    t.alModificar = [&dm](VelaClientDataSet &d) {
        EstadoPrestaciones &e = PrestacionesCatalogos::estado(dm);
        e.cambioPrestaciones = false;
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
        const ContextoCatalogos &c = dm.contexto();
        // The order matters: the user is asked only after a write that changed an existing table
        // and only with the right to run the process. Each callback is tested before its call, as
        // calling an empty std::function throws.
        if (e.cambioPrestaciones && c.tieneDerecho &&
            c.tieneDerecho(PrestacionesCatalogos::kDerechoSalarioIntegrado, 1) && e.confirma &&
            e.confirma(kPrestacionesCaption, kPrestacionesRecalcular) && e.muestraWizardProceso) {
            e.muestraWizardProceso(PrestacionesCatalogos::kProcesoSalarioIntegrado);
        }
        // Cleared whatever the answer was, because beforeInsert does not mark a new table while
        // this flag is set.
        e.cambioPrestaciones = false;
    };
    prestacionesInstalaRenglones(dm);
}

} // namespace cardo
