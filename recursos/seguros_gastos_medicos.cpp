/*
 * Installs the handlers of the employee's medical insurance history: reading, display fields,
 * defaults, checks, sending and editing. A send first posts the row, which runs the checks of
 * sgmRevisa() and stamps date and user, and then passes the delta to the server. After a clean
 * reconcile the policies are announced as changed, and an insert or deletion is read again. A
 * deletion starts its own send. Policy data comes from catalogues reached through the module's
 * context, which may be absent.
 */
#include "recursos/seguros_gastos_medicos.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

namespace {

// Null when the context has no catalogue hook, when the hook gives no data set, or when what it
// gives is not a lookup data set; dynamic_cast passes a null through. Callers must test the
// result.
VelaLookupDataSet *sgmCatalogo(DmRecursos &dm, const char *nombre)
{
    VelaClientDataSet *ds = dm.contexto().dataSetCatalogos
                                ? dm.contexto().dataSetCatalogos(QString::fromLatin1(nombre))
                                : nullptr;
    return dynamic_cast<VelaLookupDataSet *>(ds);
}

void sgmRequerido(ClientDataSet &d, const char *campo, const char *mensaje)
{
    Field &f = d.field(QString::fromLatin1(campo));
    // A value made only of blanks counts as empty. The focus is set before the throw, since
    // nothing runs after it.
    if (f.asString().trimmed().isEmpty()) {
        f.focusControl();
        throw DataSetError(QString::fromUtf8(mensaje));
    }
}

// The before-post check of a row. The first rule that fails throws, so the user sees one message
// at a time and the stamps at the end are not written on a refused row.
void sgmRevisa(DmRecursos &dm, ClientDataSet &d)
{
    sgmRequerido(d, "PM_CODIGO", "Código de Póliza no puede quedar Vacío");
    sgmRequerido(d, "PV_REFEREN", "Referencia de Póliza no puede quedar Vacío");
    if (d.field(QStringLiteral("EP_TIPO")).asInteger() == 1 &&
        d.field(QStringLiteral("PA_RELACIO")).asInteger() == 0 &&
        d.field(QStringLiteral("PA_FOLIO")).asInteger() == 0) {
        throw DataSetError(QStringLiteral("Seleccionar Dependiente"));
    }
    sgmRequerido(d, "EP_CERTIFI", "Certificado de Póliza no puede quedar Vacío");
    const DateTime inicio = d.field(QStringLiteral("EP_FEC_INI")).asDateTime();
    const DateTime fin = d.field(QStringLiteral("EP_FEC_FIN")).asDateTime();
    // Compares whole days, so a time of day plays no part. The end must be later: 10 March to 10
    // March is refused, 10 March to 11 March passes.
    if (inicio.days() >= fin.days()) {
        d.field(QStringLiteral("EP_FEC_FIN")).focusControl();
        throw DataSetError(QStringLiteral("Fecha Final debe ser Mayor a la Fecha Inicial"));
    }
    // The coverage is compared with the validity of the row's own policy and reference; without
    // one there is nothing to lie inside of.
    const QString poliza = d.field(QStringLiteral("PM_CODIGO")).asString();
    const QString referencia = d.field(QStringLiteral("PV_REFEREN")).asString();
    VelaLookupDataSet *vigencias = sgmCatalogo(dm, "cdsVigenciasSGM");
    // A missing catalogue, a closed one and an unknown policy and reference end in the same
    // message. The order of the tests matters: the pointer is checked before it is used, and the
    // successful locate leaves the catalogue on the row whose dates are read next.
    if (vigencias == nullptr || !vigencias->isActive() ||
        !vigencias->locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                           {OleVariant(poliza), OleVariant(referencia)})) {
        d.field(QStringLiteral("PV_REFEREN")).focusControl();
        throw DataSetError(QString::fromUtf8("No Existe la Vigencia %1 de la Póliza %2")
                               .arg(referencia.trimmed(), poliza.trimmed()));
    }
    // Both limits are inclusive. For a validity of 1 January to 31 December, coverage over exactly
    // those dates passes, while an end on the following 1 January is refused.
    if (vigencias->field(QStringLiteral("PV_FEC_INI")).asDateTime().days() > inicio.days() ||
        fin.days() > vigencias->field(QStringLiteral("PV_FEC_FIN")).asDateTime().days()) {
        throw DataSetError(
            QString::fromUtf8("Las Fechas de Vigencia estan fuera de Rango de la Póliza Seleccionada"));
    }
    // The cancellation date and reason are demanded only when the row is marked as cancelled; day
    // 0 stands for no date.
    if (d.field(QStringLiteral("EP_CANCELA")).asString() == QLatin1String("S")) {
        if (d.field(QStringLiteral("EP_CAN_FEC")).asDateTime().days() == 0) {
            d.field(QStringLiteral("EP_CAN_FEC")).focusControl();
            throw DataSetError(QString::fromUtf8("Fecha de Cancelación es requerida"));
        }
        sgmRequerido(d, "EP_CAN_MOT", "Motivo de Cancelación No Puede Quedar Vacío");
    }
    const ContextoRecursos &c = dm.contexto();
    // Written at each accepted post, so an edit replaces the date and user of the earlier save.
    // Without the hooks they become an empty date and user 0.
    d.field(QStringLiteral("EP_FEC_REG")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
    d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
}

void sgmEnvia(DmRecursos &dm, VelaClientDataSet &d)
{
    // Read before postData(), which ends the edit state. An insert, or a deletion that arrives
    // here while browsing, gives false and leads to the new read below.
    const bool editando = d.state() == DataSetState::Edit;
    // The key is copied now because the refresh replaces the rows; it serves to look for the same
    // row afterwards.
    const QList<OleVariant> renglon{OleVariant(d.field(QStringLiteral("PM_CODIGO")).asString()),
                                    OleVariant(d.field(QStringLiteral("PV_REFEREN")).asString()),
                                    OleVariant(d.field(QStringLiteral("EP_ORDEN")).asInteger())};
    d.postData();
    // Nothing pending means no server call, no notice and no refresh.
    if (d.changeCount() == 0) {
        return;
    }
    bool limpio = false;
    {
        // The block ends before the notice is sent, so controls are enabled again when other views
        // react to it.
        const ClientDataSet::ControlsDisabled quiet(d);
        int errores = d.changeCount();
        limpio = d.reconciliar(dm.servidor().grabaSegurosGastosMedicos(dm.empresa(), d.deltaNull(), errores));
    }
    if (limpio) {
        dm.avisa({SegurosGastosMedicosRecursos::kEntidadPolizas});
    }
    // A new row or a deletion comes back as the server numbered and stored it; rows it refused
    // stay as they were typed, so nothing is read over them.
    if (!editando && limpio) {
        const ClientDataSet::ControlsDisabled quiet(d);
        d.refrescar();
        d.locate(QStringLiteral("PM_CODIGO;PV_REFEREN;EP_ORDEN"), renglon);
    }
}

} // namespace

// The highest order the server holds for the active employee within one policy and reference.
int SegurosGastosMedicosRecursos::getMaxOrdenPolizas(const QString &poliza, const QString &referencia) const
{
    return m_dm.servidor().getMaxOrden(m_dm.empresa(), poliza, referencia, m_dm.empleado());
}

void instalaHisSeguros(DmRecursos &dm)
{
    VelaClientDataSet &p = dm.cdsHisSGM();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // Users are connected before the rows arrive, because the field handler below builds the
        // user lookup only if that data set is already active.
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
        d.setData(dm.servidor().getSegurosGastosMedicos(dm.empresa(), dm.empleado()).toByteArray());
        // The server judges a repeated order: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
    };
    p.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (VelaLookupDataSet *polizas = sgmCatalogo(dm, "cdsSegGastosMed")) {
            polizas->conectar();
            d.createSimpleLookup(*polizas, QStringLiteral("PM_DESCRIP"), QStringLiteral("PM_CODIGO"));
        } else {
            // The fallback field has the same name as the lookup, so screens that use PM_DESCRIP
            // still find it when the catalogue is absent.
            d.createCalculated(QStringLiteral("PM_DESCRIP"), FieldType::String, 40);
        }
        if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
            d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                 QStringLiteral("US_CODIGO"));
        } else {
            // Same fallback for the user's description when the users could not be connected.
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
        }
        for (const char *fecha : {"EP_FEC_INI", "EP_FEC_FIN", "EP_CAN_FEC", "EP_FEC_REG"}) {
            d.maskFecha(QString::fromLatin1(fecha));
        }
        for (const char *monto : {"EP_CFIJO", "EP_CPOLIZA", "EP_CTITULA", "EP_CEMPRES", "EP_CAN_MON"}) {
            d.maskPesos(QString::fromLatin1(monto));
        }
        d.listaFija(QStringLiteral("EP_TIPO"), ListasFijas::lfTipoEmpSGM);
        d.listaFija(QStringLiteral("EP_STATUS"), ListasFijas::lfStatusSGM);
        Field &relacion = d.field(QStringLiteral("PA_RELACIO"));
        // The stored value is a number but the column shows a word, so it is aligned like text.
        relacion.setAlignment(FieldAlignment::Left);
        // The relation shows only on rows insured as a relative.
        relacion.events().onGetText = [](const Field &f, bool paraMostrar) -> QString {
            if (!paraMostrar || f.dataSet().field(QStringLiteral("EP_ASEGURA")).asInteger() != 1) {
                return QString();
            }
            return obtieneElemento(ListasFijas::lfTipoPariente, f.asInteger());
        };
    };
    // A new row starts as not cancelled, with status 0 and order 1; a repeated order is left to
    // the server to refuse.
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("EP_TIPO")).setAsInteger(0);
        d.field(QStringLiteral("EP_ASEGURA")).setAsInteger(0);
        d.field(QStringLiteral("PA_RELACIO")).setAsInteger(0);
        d.field(QStringLiteral("PA_FOLIO")).setAsInteger(0);
        d.field(QStringLiteral("EP_CANCELA")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("EP_FEC_INI")).setAsDateTime(hoy);
        // Adds 365 days, not a calendar year: 1 January 2023 gives 1 January 2024, but 1 January
        // 2024 gives 31 December 2024. The end falls after the start, as the before-post check
        // requires.
        d.field(QStringLiteral("EP_FEC_FIN")).setAsDateTime(hoy + 365);
        d.field(QStringLiteral("EP_CAN_FEC")).setAsDateTime(DateTime());
        d.field(QStringLiteral("EP_FEC_REG")).setAsDateTime(hoy);
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        d.field(QStringLiteral("EP_STATUS")).setAsInteger(0);
        d.field(QStringLiteral("EP_ORDEN")).setAsInteger(1);
    };
    p.events().beforePost = [&dm](ClientDataSet &d) { sgmRevisa(dm, d); };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) { sgmEnvia(dm, d); };
    p.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisSeguroGastosMedicos); };
    p.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        // A deletion is sent at once, except while a send is already running; without this test, a
        // delete raised inside a send would start another one within it.
        if (!d.enviando()) {
            d.enviar();
        }
    };
}

} // namespace cardo
