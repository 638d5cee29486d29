/*
 * Installs the handlers that read, edit, check and send the leave records of the active employee.
 * While a row is edited, change handlers keep the start date, the number of days and the return
 * date in step; on posting, antesDePost checks the row and stamps it with the user and the date.
 * envia then sends the changes through enviaAusencia, and onReconcileError answers the refused
 * rows, both working on the PasesAusencia kept in the module's EstadoPermisos.
 */
#include "recursos/permisos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dias_asistencia.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QScopeGuard>

#include <cmath>

namespace cardo {

namespace {

const QString kPerCaption = QStringLiteral("Error al Registrar Permiso");

VelaLookupDataSet *perIncidencias(DmRecursos &dm)
{
    const auto &c = dm.contexto();
    return c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr;
}

// The hourglass for the life of the object.
class PerEspera final
{
public:
    explicit PerEspera(DmRecursos &dm)
        : m_dm(dm)
    {
        if (m_dm.contexto().cursorEspera) {
            m_dm.contexto().cursorEspera(true);
        }
    }
    // Being a destructor, this takes the hourglass off even when the calculation it covers throws.
    ~PerEspera()
    {
        if (m_dm.contexto().cursorEspera) {
            m_dm.contexto().cursorEspera(false);
        }
    }
    PerEspera(const PerEspera &) = delete;
    PerEspera &operator=(const PerEspera &) = delete;

private:
    DmRecursos &m_dm;
};

// A change handler taken off a field for the life of the object, so that the handler that sets
// the field does not run it back.
class PerSinCambio final
{
public:
    // The handler is moved out, not copied, so the field has none until the destructor puts it
    // back, also when setting the field throws. The object must not outlive the field.
    explicit PerSinCambio(Field &campo)
        : m_campo(campo)
        , m_handler(std::exchange(campo.events().onChange, {}))
    {}
    ~PerSinCambio() { m_campo.events().onChange = std::move(m_handler); }
    PerSinCambio(const PerSinCambio &) = delete;
    PerSinCambio &operator=(const PerSinCambio &) = delete;

private:
    Field &m_campo;
    std::function<void(Field &)> m_handler;
};

} // namespace

bool PermisosRecursos::validarMotivoPermisos(const QString &codigo, int tipo) const
{
    // An empty motive is valid for any class; antesDePost is what demands one when the row is
    // posted.
    if (codigo.trimmed().isEmpty()) {
        return true;
    }
    VelaLookupDataSet *incidencias = perIncidencias(m_dm);
    // Without an open catalogue the motive cannot be confirmed, so it counts as not valid and the
    // PM_CLASIFI handler clears it.
    if (incidencias == nullptr || !incidencias->isActive()) {
        return false;
    }
    QString descripcion;
    if (!incidencias->lookupKey(codigo.trimmed(), QString(), descripcion)) {
        return false;
    }
    const Field *clase = incidencias->findField(QStringLiteral("TB_PERMISO"));
    // A value of -1 means that the motive serves every class, and a catalogue without TB_PERMISO
    // is treated the same way. With TB_PERMISO 2, class 2 is accepted and class 1 is refused.
    const int permiso = clase == nullptr ? -1 : clase->asInteger();
    return permiso == -1 || permiso == tipo;
}

double PermisosRecursos::diasHabiles(int empleado, DateTime inicio, DateTime regreso) const
{
    if (DiasAsistencia *dias = m_dm.diasAsistencia()) {
        return dias->getPermisoDiasHabiles(empleado, inicio, regreso);
    }
    // Plain calendar days when there is no attendance service. floor drops a part of a day: from
    // the 10th at 0:00 to the 13th at 12:00 gives 3.
    return std::floor(regreso - inicio);
}

DateTime PermisosRecursos::fechaRegreso(int empleado, DateTime inicio, int dias) const
{
    if (DiasAsistencia *asistencia = m_dm.diasAsistencia()) {
        double rango = 0;
        return asistencia->getPermisoFechaRegreso(empleado, inicio, dias, rango);
    }
    return inicio + dias;
}

void PermisosRecursos::antesDePost(ClientDataSet &ds)
{
    const auto &c = m_dm.contexto();
    // The days are cut to a whole number before the test, so 0.5 counts as 0 and is refused, while
    // 1.5 passes.
    if (int(ds.field(QStringLiteral("PM_DIAS")).asFloat()) < 1) {
        throw DataSetError(QString::fromUtf8("Días de Permiso Debe Ser Mayor Que Cero"));
    }
    if (ds.field(QStringLiteral("PM_TIPO")).asString().trimmed().isEmpty()) {
        throw DataSetError(QStringLiteral("No Se Ha Especificado Un Tipo de Permiso"));
    }
    // A leave that starts on the 10th needs a return on the 11th or later; the same day is
    // refused.
    if (ds.field(QStringLiteral("PM_FEC_FIN")).asDateTime() <
        ds.field(QStringLiteral("PM_FEC_INI")).asDateTime() + 1) {
        throw DataSetError(
            QString::fromUtf8("Fecha de regreso debe ser mayor/igual a Fecha Inicio más 1 día"));
    }
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
    ds.field(QStringLiteral("PM_CAPTURA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
}

void PermisosRecursos::envia(VelaClientDataSet &ds)
{
    PasesAusencia &p = m_dm.estado<EstadoPermisos>().pases;
    // Cleared before each send, so that answers given during an earlier one do not carry over to
    // this one.
    p = PasesAusencia();
    ds.postData();
    if (ds.changeCount() == 0) {
        return;
    }
    const DescriptorRecursos *d = m_dm.descriptor(ds);
    const int tag = d == nullptr ? 15 : d->tag;
    int errores = 0;
    const bool escrito = enviaAusencia(
        ds, p,
        [this, tag](const OleVariant &delta, int &n) {
            return m_dm.servidor().grabaHistorial(m_dm.empresa(), tag, delta, n);
        },
        errores);
    // The flag stays as it was when nothing was written, since the kardex refresh that reads it
    // would otherwise run without a change.
    if (escrito) {
        m_dm.refrescoKardex().set();
    }
}

void PermisosRecursos::instala()
{
    // The handlers below capture the module and not this object: instalaPermisos calls instala on
    // a temporary that no longer exists when they run. That is why they build a new
    // PermisosRecursos for each call.
    DmRecursos &dm = m_dm;
    VelaClientDataSet &his = dm.cdsHisPermiso();
    his.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        if (VelaLookupDataSet *incidencias = perIncidencias(dm)) {
            incidencias->conectar();
        }
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
        d.setData(dm.servidor().getHisPermiso(dm.empresa(), dm.empleado()).toByteArray());
    };
    his.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("PM_CLASIFI"), ListasFijas::lfTipoPermiso);
        d.maskFecha(QStringLiteral("PM_FEC_INI"));
        d.maskFecha(QStringLiteral("PM_FEC_FIN"));
        VelaLookupDataSet *incidencias = perIncidencias(dm);
        if (incidencias != nullptr && incidencias->isActive()) {
            d.createSimpleLookup(*incidencias, QStringLiteral("TB_ELEMENT"), QStringLiteral("PM_TIPO"));
        } else {
            d.createCalculated(QStringLiteral("TB_ELEMENT"), FieldType::String, 30);
        }
        if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
            d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                 QStringLiteral("US_CODIGO"));
        } else {
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
        }
        // The start or the days give the return date, the return date gives the days; each handler
        // takes the other one's off while it writes, so neither runs back into the other.
        const auto regreso = [&dm](Field &f) {
            ClientDataSet &r = f.dataSet();
            const DateTime inicio = r.field(QStringLiteral("PM_FEC_INI")).asDateTime();
            const int dias = int(r.field(QStringLiteral("PM_DIAS")).asFloat());
            Field &fin = r.field(QStringLiteral("PM_FEC_FIN"));
            const PerSinCambio sin(fin);
            const PerEspera espera(dm);
            const auto &c = dm.contexto();
            // Without the global setting, 3 days from the 10th give a return on the 13th. With it,
            // fechaRegreso asks the attendance service, or does the same sum when there is none.
            if (c.globalBooleano && c.globalBooleano(kGlobalDiasHabiles)) {
                fin.setAsDateTime(PermisosRecursos(dm).fechaRegreso(dm.empleado(), inicio, dias));
            } else {
                fin.setAsDateTime(inicio + dias);
            }
        };
        d.field(QStringLiteral("PM_FEC_INI")).events().onChange = regreso;
        d.field(QStringLiteral("PM_DIAS")).events().onChange = regreso;
        d.field(QStringLiteral("PM_FEC_FIN")).events().onChange = [&dm](Field &f) {
            ClientDataSet &r = f.dataSet();
            Field &dias = r.field(QStringLiteral("PM_DIAS"));
            const PerSinCambio sin(dias);
            const PerEspera espera(dm);
            dias.setAsFloat(PermisosRecursos(dm).diasHabiles(
                dm.empleado(), r.field(QStringLiteral("PM_FEC_INI")).asDateTime(), f.asDateTime()));
        };
        d.field(QStringLiteral("PM_CLASIFI")).events().onChange = [&dm](Field &f) {
            Field &tipo = f.dataSet().field(QStringLiteral("PM_TIPO"));
            if (!PermisosRecursos(dm).validarMotivoPermisos(tipo.asString(), f.asInteger())) {
                tipo.setAsString(QString());
            }
        };
    };
    his.events().onNewRecord = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("PM_FEC_INI")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        // PM_FEC_FIN is not set here because the change handlers of the start and the days fill
        // it. The start is written first, so that this 1 already finds it and the return date
        // comes out from both.
        d.field(QStringLiteral("PM_DIAS")).setAsFloat(1);
        d.field(QStringLiteral("PM_CLASIFI")).setAsInteger(0);
        d.field(QStringLiteral("PM_GLOBAL")).setAsString(QStringLiteral("N"));
    };
    his.events().beforePost = [&dm](ClientDataSet &d) { PermisosRecursos(dm).antesDePost(d); };
    his.alEnviarDatos = [&dm](VelaClientDataSet &d) { PermisosRecursos(dm).envia(d); };
    his.events().onReconcileError = [&dm](ClientDataSet &row, UpdateKind, const ReconcileError &error) {
        // The adjustment counts days with the same diasHabiles as the edited row, and works on the
        // pases that envia cleared for this send.
        AjusteEncimado ajuste;
        ajuste.prefijo = QStringLiteral("PM_");
        ajuste.caption = kPerCaption;
        ajuste.diasHabiles = [&dm](int empleado, DateTime inicio, DateTime regreso) {
            return PermisosRecursos(dm).diasHabiles(empleado, inicio, regreso);
        };
        return ajustaAusenciaEncimada(row, error, ajuste, dm.estado<EstadoPermisos>().pases);
    };
    instalaEdicionAusencia(
        dm, his,
        [&dm] {
            // abreEdicion is looked up when the dialog is asked for, so it may be set after
            // installation; while it is unset, nothing opens.
            if (EstadoPermisos &e = dm.estado<EstadoPermisos>(); e.abreEdicion) {
                e.abreEdicion();
            }
        },
        QStringLiteral("PERM"));
}

void instalaPermisos(DmRecursos &dm)
{
    PermisosRecursos(dm).instala();
}

} // namespace cardo
