/*
 * Loads, checks and saves the medical insurance policies and their validities, kept in two data
 * sets that one server call fills together. Changes to a validity put its policy in edit, so both
 * are saved or cancelled from the policy. A save posts the two sets locally, sends the policy, and
 * then sends the validities through their own operation. Refused rows come back through
 * reconciliation, where a policy still assigned to employees gets its own message.
 */
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

// A value made only of spaces counts as empty.
bool sgmVacio(ClientDataSet &d, const char *campo)
{
    return d.field(QString::fromLatin1(campo)).asString().trimmed().isEmpty();
}

// The focus moves before the throw, so the user lands on the field that the message is about.
void sgmRequerido(ClientDataSet &d, const char *campo, const char *mensaje)
{
    if (sgmVacio(d, campo)) {
        d.field(QString::fromLatin1(campo)).focusControl();
        throw DataSetError(QString::fromUtf8(mensaje));
    }
}

void sgmRevisaVigencia(ClientDataSet &d)
{
    DmCatalogos::validaMemoField(d, QStringLiteral("PV_CONDIC"));
    if (sgmVacio(d, "PV_REFEREN")) {
        d.field(QStringLiteral("PV_REFEREN")).focusControl();
        throw DataSetError(QString::fromUtf8("Referencia No Puede Quedar Vacía"));
    }
    const DateTime inicio = d.field(QStringLiteral("PV_FEC_INI")).asDateTime();
    const DateTime fin = d.field(QStringLiteral("PV_FEC_FIN")).asDateTime();
    // Whole days are compared, so a validity that starts and ends on the same day is refused
    // whatever the hours. This test comes before the ones for missing dates: when both dates have
    // day number 0, the message is the one about the final date.
    if (inicio.days() >= fin.days()) {
        d.field(QStringLiteral("PV_FEC_FIN")).focusControl();
        throw DataSetError(QStringLiteral("La Fecha Final de Vigencia debe ser Mayor a la Inicial"));
    }
    // Reached when the start is missing but the end is filled in, since 0 is then below the end's
    // day and the comparison above lets it through.
    if (inicio.days() == 0) {
        d.field(QStringLiteral("PV_FEC_INI")).focusControl();
        throw DataSetError(QStringLiteral("La Fecha Inicial es Obligatoria"));
    }
    if (fin.days() == 0) {
        d.field(QStringLiteral("PV_FEC_FIN")).focusControl();
        throw DataSetError(QStringLiteral("La Fecha Final es Obligatoria"));
    }
}

void sgmPonEnEdicion(VelaLookupDataSet &polizas)
{
    // A policy being inserted is already in an editing state and must stay there; calling edit is
    // only for one that is browsing.
    if (polizas.isActive() && !polizas.isEditing()) {
        polizas.edit();
    }
}

void sgmInstalaVigencias(DmCatalogos &dm)
{
    // Written with their policy's right through their own operation (GrabaVigencias).
    VelaLookupDataSet &v = dm.cdsVigenciasSGM();
    v.alCrearCampos = [](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("PV_CFIJO")) != nullptr) {
            d.maskPesos(QStringLiteral("PV_CFIJO"));
        }
    };
    v.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoCatalogos &c = dm.contexto();
        // Without a default date function the row starts from an empty DateTime, and the user has
        // to fill in the dates before the post is accepted.
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        d.field(QStringLiteral("PM_CODIGO"))
            .setAsString(dm.cdsSegGastosMed().field(QStringLiteral("PM_CODIGO")).asString());
        d.field(QStringLiteral("PV_FEC_INI")).setAsDateTime(hoy);
        // Adds 365 days, not a calendar year: from 10 May the end is 10 May of the next year, or 9
        // May when a 29 February lies between.
        d.field(QStringLiteral("PV_FEC_FIN")).setAsDateTime(hoy + 365);
        d.field(QStringLiteral("PV_CFIJO")).setAsFloat(0);
    };
    v.events().beforePost = &sgmRevisaVigencia;
    v.events().beforeDelete = [](ClientDataSet &d) {
        // One assigned holder or one assigned dependent is enough to keep the validity; the
        // exception stops the deletion before the row is removed.
        if (d.field(QStringLiteral("PV_STITULA")).asInteger() >= 1 ||
            d.field(QStringLiteral("PV_SDEPEND")).asInteger() >= 1) {
            throw DataSetError(QString::fromUtf8("No se Puede Borrar Vigencia, Existen Pólizas Asignadas."));
        }
    };
    // With the policy in edit, cancelling it also reaches the afterCancel handler that drops the
    // pending validity changes.
    v.events().afterPost = [&dm](ClientDataSet &) { sgmPonEnEdicion(dm.cdsSegGastosMed()); };
    v.events().afterDelete = [&dm](ClientDataSet &) {
        if (dm.cdsSegGastosMed().state() == DataSetState::Browse) {
            sgmPonEnEdicion(dm.cdsSegGastosMed());
        }
    };
    v.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        int errores = 0;
        // The server's answer goes to reconciliar, which deals with the refused rows; errores is
        // only passed to the call and not read afterwards.
        d.reconciliar(dm.servidorCatalogos().grabaVigencias(dm.empresa(), d.deltaNull(), errores));
    };
}

} // namespace

// The company's medical insurance policies with their validities: both arrive in one call, and a
// policy's dialog saves the policy first and its validities only when the policy was accepted
// (validities of a refused new policy would land on no policy, or on another of that code).
void instalaSegurosGastosMedicos(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsSegGastosMed();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        OleVariant vigencias;
        // The call returns the policies and fills vigencias on the way, so both sets come from the
        // same read and the validities need no load handler here.
        const OleVariant polizas = dm.servidorCatalogos().getSeguroGastosMedicos(dm.empresa(), vigencias);
        d.setData(polizas.toByteArray());
        d.setIndexFieldNames(QStringLiteral("PM_CODIGO"));
        VelaLookupDataSet &v = dm.cdsVigenciasSGM();
        v.setData(vigencias.toByteArray());
        v.setUniqueKeyFields(QString());
        // Ordering by policy code first keeps the validities of one policy together.
        v.setIndexFieldNames(QStringLiteral("PM_CODIGO;PV_REFEREN"));
    };
    p.alCrearCampos = [](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("PM_TIPO")) != nullptr) {
            d.listaFija(QStringLiteral("PM_TIPO"), ListasFijas::lfTipoSGM);
        }
    };
    p.events().onNewRecord = [](ClientDataSet &d) { d.field(QStringLiteral("PM_TIPO")).setAsInteger(0); };
    p.events().beforePost = [](ClientDataSet &d) {
        if (sgmVacio(d, "PM_CODIGO")) {
            d.field(QStringLiteral("PM_CODIGO")).focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("PM_CODIGO"));
        DmCatalogos::validaMemoField(d, QStringLiteral("PM_OBSERVA"));
        sgmRequerido(d, "PM_NUMERO", "No. Póliza No Puede Quedar Vacío");
        sgmRequerido(d, "PM_DESCRIP", "Descripción No Puede Quedar Vacía");
    };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet &v = dm.cdsVigenciasSGM();
        d.postData();
        // Posted before anything is sent: a validity refused by sgmRevisaVigencia throws here, and
        // the server receives neither the policy nor its validities.
        v.postData();
        if (dm.grabaCatalogo(d)) {
            // When the policy is refused this is skipped, and the validities stay pending in the
            // local set for another try.
            v.enviar();
        }
    };
    p.events().afterDelete = &DmCatalogos::enviaAlMomento;
    p.events().afterCancel = [&dm](ClientDataSet &) {
        if (dm.cdsVigenciasSGM().isActive()) {
            dm.cdsVigenciasSGM().cancelUpdates();
        }
    };
    p.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // Only a foreign key error gets the message below; every other error follows the general
        // treatment.
        if (!esErrorLlaveForanea(error.message)) {
            return reconciliaErrorGeneral(row, kind, error);
        }
        // The text names the policy by code and description: "P1" and "Básica" are shown as "P1 :
        // Básica".
        dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                       QString::fromUtf8("No se Puede Borrar Póliza: %1 Tiene Asignadas Pólizas de Empleado")
                           .arg(row.field(QStringLiteral("PM_CODIGO")).asString().trimmed() +
                                QStringLiteral(" : ") +
                                row.field(QStringLiteral("PM_DESCRIP")).asString().trimmed()));
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    };
    sgmInstalaVigencias(dm);
}

} // namespace cardo
