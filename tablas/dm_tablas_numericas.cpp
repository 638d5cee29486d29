// The numeric-table side of the lookup-tables module: one table at a time is held in three
// working sets (header, periods, the brackets of the current period nested in it) and saved in
// one call.
#include "tablas/dm_tablas.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_data_set_tools.h"
#include "server_api/tablas/api_cliente_tablas.h"

namespace cardo {

// Wires the list of numeric tables to the header, period and bracket sets, and looks up quotas in
// them. Adding, opening or deleting a list row first runs cargaNumerica, which refills the shared
// working sets; the dialog then edits those, and enviaNumerica posts them from the innermost
// outwards and sends header and periods together. Handlers on periods and brackets push the header
// into edit state, so a change below counts as a pending header edit. getNumericaCuota and
// cargaListaTArt80 rely on the ascending order by TI_INICIO that cargaNumerica sets.
void DmTablas::instalaNumericas()
{
    VelaLookupDataSet &lista = *lookup(QStringLiteral("cdsNumericas"));
    VelaClientDataSet &edita = *dataSet(QStringLiteral("cdsEditNumericas"));
    VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
    VelaClientDataSet &renglones = *dataSet(QStringLiteral("cdsArt80"));

    // The list has no save of its own besides the delete of a whole table.
    lista.events().beforePost = nullptr;
    lista.events().afterPost = nullptr;
    // A whole table is deleted through the numeric-table save, which takes its periods and
    // brackets with it; the list's own delete would be refused by the periods that refer to it.
    lista.events().beforeDelete = [this, &lista](ClientDataSet &) {
        // The table must be loaded while its row is still current: by the time afterDelete runs,
        // the list no longer stands on the deleted code, and the header set is what tells the
        // server which table to remove.
        cargaNumerica(lista.field(QStringLiteral("NU_CODIGO")).asInteger());
    };
    lista.events().afterDelete = [this, &lista, &edita](ClientDataSet &) {
        // No header came back for this code, so there is nothing to delete on the server; merging
        // the change log accepts the removal in the list alone.
        if (edita.isEmpty()) {
            lista.mergeChangeLog();
            return;
        }
        VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
        int errores = 0;
        int erroresArt80 = 0;
        OleVariant resultadoArt80;
        edita.first();
        edita.deleteRecord();
        // Only the header's delta, holding its deletion, is sent; the periods argument stays an
        // empty variant. If the server refuses, cancelUpdates below brings the row back into the
        // list.
        const OleVariant resultado = servidorTablas().grabaNumerica(
            m_contexto.empresa(), edita.deltaNull(), OleVariant(), errores, erroresArt80, resultadoArt80);
        if (edita.reconciliar(resultado)) {
            lista.mergeChangeLog();
            periodos.emptyDataSet();
            // Rewrites the cache file of the list.
            lista.enviar();
        } else {
            lista.cancelUpdates();
        }
    };
    lista.alAgregar = [this, &lista, &edita, &periodos](VelaClientDataSet &) {
        // Code 0 is loaded to give the working sets their fields; both are then emptied, so the
        // new table starts without rows whatever came back.
        cargaNumerica(0);
        edita.emptyDataSet();
        periodos.emptyDataSet();
        edita.append();
        // The code has to be set before the period is appended, because the period's onNewRecord
        // copies NU_CODIGO from the header. The new table thus opens with one period, starting on
        // the session's default date.
        edita.field(QStringLiteral("NU_CODIGO"))
            .setAsLargeInt(siguienteCodigo(lista, QStringLiteral("NU_CODIGO"), 1));
        periodos.append();
        periodos.post();
        if (abreEdicion) {
            abreEdicion(4);
        }
    };
    lista.alModificar = [this, &lista, &periodos](VelaClientDataSet &) {
        cargaNumerica(lista.field(QStringLiteral("NU_CODIGO")).asInteger());
        // Periods are sorted by start date, so the dialog opens on the newest one.
        periodos.last();
        if (abreEdicion) {
            abreEdicion(4);
        }
    };

    edita.alAdquirirDatos = nullptr;
    edita.alModificar = nullptr;
    // Adding and deleting asked of the header itself do nothing: a table is created through the
    // list's alAgregar and removed through the list's delete events.
    edita.alAgregar = [](VelaClientDataSet &) {};
    edita.alBorrar = [](VelaClientDataSet &) {};
    edita.events().afterPost = nullptr;
    edita.events().afterDelete = nullptr;
    edita.alEnviarDatos = [this](VelaClientDataSet &) { enviaNumerica(); };
    // Cancelling the header also drops the unsaved period changes, so the three sets go back
    // together.
    edita.events().afterCancel = [&periodos](ClientDataSet &) { periodos.cancelUpdates(); };

    periodos.alAdquirirDatos = nullptr;
    periodos.alEnviarDatos = nullptr;
    periodos.alModificar = [this, &renglones](VelaClientDataSet &) {
        // A bracket still being typed is posted before the period dialog opens; its afterPost
        // handler may in turn post the period.
        renglones.postData();
        if (abreEdicion) {
            abreEdicion(36);
        }
    };
    periodos.alBorrar = [](VelaClientDataSet &d) {
        if (d.isEmpty()) {
            return;
        }
        const QString texto = QStringLiteral("Se Borrará La Tabla Vigente Desde ") +
                              fechaCorta(d.field(QStringLiteral("TI_INICIO")).asDateTime()) +
                              QStringLiteral("\r\n\r\n¿ Seguro De Borrar El Registro ?");
        if (dsDialogoAtencion(texto)) {
            d.deleteRecord();
        }
    };
    // Runs for the period added with a new table too. Key and description are taken from the
    // header as it stands at that moment; a later change of NU_DESCRIP does not reach TI_DESCRIP
    // from here.
    periodos.events().onNewRecord = [this, &edita](ClientDataSet &d) {
        d.field(QStringLiteral("NU_CODIGO"))
            .setAsInteger(edita.field(QStringLiteral("NU_CODIGO")).asInteger());
        d.field(QStringLiteral("TI_INICIO")).setAsDateTime(m_contexto.fechaDefault());
        d.field(QStringLiteral("TI_DESCRIP"))
            .setAsString(edita.field(QStringLiteral("NU_DESCRIP")).asString());
    };
    // Brackets are removed one at a time before their period goes. Taking the first row until the
    // set is empty avoids stepping through rows that shift as they are deleted.
    periodos.events().beforeDelete = [&renglones](ClientDataSet &) {
        while (!renglones.isEmpty()) {
            renglones.first();
            renglones.deleteRecord();
        }
    };
    const auto aEdicion = [&edita](ClientDataSet &) {
        // Only a header at rest is switched to edit. One already in insert, as while alAgregar
        // posts the first period, keeps its state, and an empty or closed set is left alone.
        if (edita.isActive() && edita.state() == DataSetState::Browse && !edita.isEmpty()) {
            edita.edit();
        }
    };
    periodos.events().afterPost = aEdicion;
    periodos.events().afterDelete = aEdicion;
    periodos.events().beforePost = nullptr;
    periodos.events().afterCancel = nullptr;
    // The user sees the database message and the post is aborted, so the row is not stored. The
    // brackets copy this handler further down, so it must be assigned before that copy is made.
    periodos.events().onPostError = [](ClientDataSet &, const DataSetError &error, DataAction &action) {
        dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
        action = DataAction::Abort;
    };

    renglones.alAdquirirDatos = nullptr;
    renglones.alEnviarDatos = nullptr;
    renglones.events().beforePost = nullptr;
    // A bracket takes its key from the current period, so a period must be current when one is
    // added. Limit, quota and rate start at zero rather than null.
    renglones.events().onNewRecord = [&periodos](ClientDataSet &d) {
        d.field(QStringLiteral("NU_CODIGO"))
            .setAsInteger(periodos.field(QStringLiteral("NU_CODIGO")).asInteger());
        d.field(QStringLiteral("TI_INICIO"))
            .setAsDateTime(periodos.field(QStringLiteral("TI_INICIO")).asDateTime());
        for (const char *c : {"A80_LI", "A80_CUOTA", "A80_TASA"}) {
            d.field(QString::fromLatin1(c)).setAsFloat(0);
        }
    };
    renglones.events().afterInsert = aEdicion;
    renglones.events().afterEdit = aEdicion;
    // Changing a bracket can leave its period in edit state, and posting the period here closes
    // that edit. The handler outlives this method, so it holds its own copy of the local aEdicion,
    // while periodos refers to a data set owned by the module.
    const auto postPeriodo = [aEdicion, &periodos](ClientDataSet &d) {
        aEdicion(d);
        if (periodos.isEditing()) {
            periodos.post();
        }
    };
    renglones.events().afterPost = postPeriodo;
    renglones.events().afterDelete = postPeriodo;
    renglones.events().onPostError = periodos.events().onPostError;
    renglones.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("A80_LI"));
        d.maskPesos(QStringLiteral("A80_CUOTA"));
        d.maskTasa(QStringLiteral("A80_TASA"));
    };
}

// Replaces whatever the three working sets held, including unsaved changes. Header and periods
// arrive from one call, the periods through the art80 output argument.
void DmTablas::cargaNumerica(int codigo)
{
    VelaClientDataSet &edita = *dataSet(QStringLiteral("cdsEditNumericas"));
    VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
    VelaClientDataSet &renglones = *dataSet(QStringLiteral("cdsArt80"));
    OleVariant art80;
    const OleVariant encabezado = servidorTablas().getNumerica(m_contexto.empresa(), codigo, art80);
    // The brackets hang from a field of the periods set, so they are detached before that set
    // receives new data and attached to its qryDetail field afterwards.
    renglones.setDataSetField(nullptr);
    edita.setData(encabezado.toByteArray());
    periodos.setData(art80.toByteArray());
    periodos.setIndexFieldNames(QStringLiteral("TI_INICIO"));
    renglones.setDataSetField(&periodos.field(QStringLiteral("qryDetail")));
    // Ascending lower limits are required by getNumericaCuota, which keeps the last bracket that
    // valor reaches.
    renglones.setIndexFieldNames(QStringLiteral("A80_LI"));
}

void DmTablas::enviaNumerica()
{
    VelaClientDataSet &lista = *dataSet(QStringLiteral("cdsNumericas"));
    VelaClientDataSet &edita = *dataSet(QStringLiteral("cdsEditNumericas"));
    VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
    VelaClientDataSet &renglones = *dataSet(QStringLiteral("cdsArt80"));
    // The order matters: posting a bracket may post its period, and both put the header into edit
    // state, so the header has to be posted last or it would still be open when its changes are
    // counted.
    renglones.postData();
    periodos.postData();
    edita.postData();
    if (edita.changeCount() == 0 && periodos.changeCount() == 0) {
        return;
    }
    int errores = 0;
    int erroresArt80 = 0;
    OleVariant resultadoArt80;
    const OleVariant resultado = servidorTablas().grabaNumerica(
        m_contexto.empresa(), edita.deltaNull(), periodos.deltaNull(), errores, erroresArt80, resultadoArt80);
    // Both results are reconciled before either is tested, so a refused header does not keep the
    // period errors from being handled.
    const bool encabezadoBien = edita.reconciliar(resultado);
    const bool periodosBien = periodos.reconciliar(resultadoArt80);
    if (encabezadoBien && periodosBien && errores == 0) {
        const int codigo = edita.field(QStringLiteral("NU_CODIGO")).asInteger();
        // The list is refreshed only after a full success, then placed back on the saved code,
        // which may be a new one.
        lista.refrescar();
        lista.locate(QStringLiteral("NU_CODIGO"), codigo);
    }
}

// Moves the list to the table and loads it into the shared working sets, which hold that table
// afterwards.
double DmTablas::getNumericaCuota(int numerica, DateTime fecha, double valor)
{
    VelaClientDataSet &lista = *dataSet(QStringLiteral("cdsNumericas"));
    lista.conectar();
    if (!lista.locate(QStringLiteral("NU_CODIGO"), numerica)) {
        return 0;
    }
    cargaNumerica(numerica);
    VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
    VelaClientDataSet &renglones = *dataSet(QStringLiteral("cdsArt80"));
    double resultado = 0;
    // Later matches overwrite earlier ones, so the result comes from the newest period begun by
    // fecha that has a bracket at or below valor. With limits 0, 100 and 500 and quotas 10, 25 and
    // 60, a valor of 250 passes the first two and gives 25; exactly 500 gives 60. The quota is
    // returned as stored, without applying A80_TASA.
    for (periodos.first(); !periodos.eof(); periodos.next()) {
        if (fecha >= periodos.field(QStringLiteral("TI_INICIO")).asDateTime()) {
            for (renglones.first(); !renglones.eof(); renglones.next()) {
                if (valor >= renglones.field(QStringLiteral("A80_LI")).asFloat()) {
                    resultado = renglones.field(QStringLiteral("A80_CUOTA")).asFloat();
                }
            }
        }
    }
    return resultado;
}

QStringList DmTablas::cargaListaTArt80()
{
    QStringList lista;
    VelaClientDataSet &periodos = *dataSet(QStringLiteral("cdsTArt80"));
    if (!periodos.isActive()) {
        return lista;
    }
    periodos.disableControls();
    // The walk moves the cursor that the dialog shows, so the position is kept and restored before
    // the controls are enabled again.
    const RecordId marca = periodos.bookmark();
    for (periodos.last(); !periodos.bof(); periodos.prior()) {
        const DateTime inicio = periodos.field(QStringLiteral("TI_INICIO")).asDateTime();
        lista.append(fechaNumerica(inicio) + u'=' + fechaCorta(inicio));
        // Stops once the first record has been added. Periods starting in 2020 and 2021 give the
        // 2021 entry, then the 2020 one.
        if (periodos.recNo() <= 1) {
            break;
        }
    }
    if (periodos.bookmarkValid(marca)) {
        periodos.gotoBookmark(marca);
    }
    periodos.enableControls();
    return lista;
}

} // namespace cardo
