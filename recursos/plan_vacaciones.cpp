#include "recursos/plan_vacaciones.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/dias_asistencia.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "recursos/vacaciones.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/base_cliente.h"

#include <QScopeGuard>

namespace cardo {

namespace {

int planEntero(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

DateTime planFecha(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? DateTime() : f->asDateTime();
}

void planPon(ClientDataSet &d, const char *campo, int valor)
{
    d.field(QLatin1String(campo)).setAsInteger(valor);
}

bool planDerecho(DmRecursos &dm, int bit)
{
    return dm.contexto().tieneDerecho && dm.contexto().tieneDerecho(PlanVacaciones::kDerechoPlan, bit);
}

void planEdita(ClientDataSet &d)
{
    if (!d.isEditing()) {
        d.edit();
    }
}

void planRecalculaDias(DmRecursos &dm, ClientDataSet &d)
{
    const ContextoRecursos &c = dm.contexto();
    DiasAsistencia *asistencia = dm.diasAsistencia();
    const bool calendario = c.globalEntero && c.globalEntero(VacacionesRecursos::kGlobalDiasVacaciones) != 0 &&
                            asistencia != nullptr;
    VacacionesRecursos::calculaDiasGozo(
        d, calendario,
        [asistencia](int empleado, DateTime inicio, DateTime fin) {
            return asistencia->getVacaDiasGozar(empleado, inicio, fin);
        },
        QStringLiteral("VP_"), QStringLiteral("VP_DIAS"));
}

void planCargaSaldos(DmRecursos &dm, ClientDataSet &d)
{
    const OleVariant s =
        dm.servidor().getSaldosVacacion(dm.empresa(), planEntero(d, "CB_CODIGO"), planFecha(d, "VP_FEC_INI"));
    const auto valor = [&s](int posicion) {
        const int i = s.isArray() ? s.lowBound() + posicion : -1;
        return i < 0 || i > s.highBound() ? Currency() : Currency::fromDouble(s.at(i).toDouble());
    };
    planEdita(d);
    d.field(QStringLiteral("VP_SAL_ANT"))
        .setAsCurrency(valor(VacacionesRecursos::kSaldoGozo) - valor(VacacionesRecursos::kSaldoProporcional));
    d.field(QStringLiteral("VP_SAL_PRO")).setAsCurrency(valor(VacacionesRecursos::kSaldoProporcional));
}

// CB_NOMINA of the current employee of the session's employee lookup; 0 without one.
int planTipoNominaLookup(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
    return lookup == nullptr || !lookup->isActive() || lookup->isEmpty() ? 0 : planEntero(*lookup, "CB_NOMINA");
}

// The payment period of a request whose period the user specifies.
void planPeriodoPago(DmRecursos &dm, ClientDataSet &d)
{
    if (d.field(QStringLiteral("VP_PAGO_US")).asString() != QLatin1String("S") || planEntero(d, "VP_NOMYEAR") != 0 ||
        planEntero(d, "VP_NOMNUME") != 0) {
        return;
    }
    const ContextoRecursos &c = dm.contexto();
    const int tipo = planTipoNominaLookup(dm);
    int year = 0;
    int periodo = 0;
    if (!dm.servidor().getPeriodoPlanVacacion(dm.empresa(), tipo, planFecha(d, "VP_FEC_INI"), year, periodo)) {
        year = c.yearDefault ? c.yearDefault() : 0;
        periodo = c.periodoActivo ? c.periodoActivo().numero : 0;
    }
    planPon(d, "VP_NOMYEAR", year);
    bool aceptable = planDerecho(dm, PlanVacaciones::kPagarAfectadas);
    if (!aceptable) {
        VelaClientDataSet *periodos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr;
        if (periodos != nullptr) {
            periodos->conectar();
            aceptable = periodos->locate(QStringLiteral("PE_NUMERO"), OleVariant(periodo)) &&
                        planEntero(*periodos, "PE_STATUS") < 5;
        }
    }
    planPon(d, "VP_NOMNUME", aceptable ? periodo : 0);
    planPon(d, "VP_NOMTIPO", tipo);
}

void planInstalaCambios(DmRecursos &dm, VelaClientDataSet &d)
{
    const auto al = [&d](const char *campo, std::function<void(Field &)> handler) {
        if (Field *f = d.findField(QLatin1String(campo))) {
            f->events().onChange = std::move(handler);
        }
    };
    al("CB_CODIGO", [&dm](Field &f) {
        ClientDataSet &r = f.dataSet();
        planRecalculaDias(dm, r);
        planCargaSaldos(dm, r);
        const ContextoRecursos &c = dm.contexto();
        QString nombre;
        if (!c.empleadoLookup || !c.empleadoLookup(f.asInteger(), nombre)) {
            nombre.clear();
        }
        if (Field *p = r.findField(QStringLiteral("PrettyName"))) {
            p->setAsString(nombre);
        }
    });
    al("VP_FEC_INI", [&dm](Field &f) {
        planRecalculaDias(dm, f.dataSet());
        planCargaSaldos(dm, f.dataSet());
    });
    al("VP_FEC_FIN", [&dm](Field &f) { planRecalculaDias(dm, f.dataSet()); });
    al("VP_STATUS", [&dm](Field &f) {
        ClientDataSet &r = f.dataSet();
        const int status = f.asInteger();
        if (status == PlanVacaciones::kAutorizada || status == PlanVacaciones::kRechazada) {
            planPon(r, "VP_AUT_USR", dm.contexto().usuario ? dm.contexto().usuario() : 0);
            r.field(QStringLiteral("VP_AUT_FEC"))
                .setAsDateTime(dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime());
        } else {
            planPon(r, "VP_AUT_USR", 0);
            r.field(QStringLiteral("VP_AUT_FEC")).clear();
        }
    });
    al("VP_PAGO_US", [&dm](Field &f) { planPeriodoPago(dm, f.dataSet()); });
    if (Field *tipo = d.findField(QStringLiteral("VP_NOMTIPO"))) {
        dm.attachValidaTipoNomina(*tipo);
    }
}

void planValida(ClientDataSet &d)
{
    if (planEntero(d, "CB_CODIGO") < 1) {
        d.field(QStringLiteral("CB_CODIGO")).focusControl();
        throw DataSetError(QString::fromUtf8("El empleado no puede quedar vacío"));
    }
    if (d.field(QStringLiteral("VP_DIAS")).asInteger() < 1) {
        d.field(QStringLiteral("VP_DIAS")).focusControl();
        throw DataSetError(QStringLiteral("Los dias de vacaciones tienen que ser mayores a cero"));
    }
    if (planFecha(d, "VP_FEC_INI") > planFecha(d, "VP_FEC_FIN")) {
        d.field(QStringLiteral("VP_FEC_INI")).focusControl();
        throw DataSetError(QStringLiteral("La fecha de inicio no puede ser mayor a la de regreso"));
    }
    Field &pagoUsuario = d.field(QStringLiteral("VP_PAGO_US"));
    if (planEntero(d, "VP_STATUS") != PlanVacaciones::kAutorizada && pagoUsuario.asString() != QLatin1String("N")) {
        pagoUsuario.setAsString(QStringLiteral("N"));
    }
    if (pagoUsuario.asString() == QLatin1String("S")) {
        if (planEntero(d, "VP_NOMYEAR") < 1) {
            throw DataSetError(QString::fromUtf8("El año del período de pago debe ser mayor que cero"));
        }
        if (planEntero(d, "VP_NOMNUME") < 1) {
            throw DataSetError(QString::fromUtf8("El número del período de pago debe ser mayor que cero"));
        }
        if (planEntero(d, "VP_NOMTIPO") < 1) {
            throw DataSetError(QString::fromUtf8("El tipo del período de pago no esta definido"));
        }
    } else {
        for (const char *campo : {"VP_NOMYEAR", "VP_NOMNUME", "VP_NOMTIPO"}) {
            if (planEntero(d, campo) != 0) {
                planPon(d, campo, 0);
            }
        }
    }
}

void planEnvia(DmRecursos &dm, VelaClientDataSet &d)
{
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant respuesta = dm.servidor().grabaPlanVacacion(dm.empresa(), d.deltaNull(), errores);
    if (d.reconciliar(respuesta)) {
        dm.avisa({PlanVacaciones::kEntidadPlan});
    }
}

} // namespace

void PlanVacaciones::refrescarPlanVacacion(DmRecursos &dm, const VelaParams &parametros)
{
    VelaClientDataSet &d = dm.cdsPlanVacacion();
    d.setData(dm.servidor().getPlanVacacion(dm.empresa(), parametros.varValues()).toByteArray());
    d.resetDataChange();
}

void PlanVacaciones::setAutorizarPlanVacacion(DmRecursos &dm, int tipoAutorizacion, bool todos)
{
    VelaClientDataSet &d = dm.cdsPlanVacacion();
    if (!d.isActive() || d.isEmpty()) {
        return;
    }
    {
        const ClientDataSet::ControlsDisabled quiet(d);
        const RecordId actual = d.bookmark();
        d.postData();
        // The posts of this loop, taken back when a request fails its checks.
        int cambiados = 0;
        const auto cambia = [&] {
            const int status = planEntero(d, "VP_STATUS");
            if (status == tipoAutorizacion || status == kProcesada) {
                return;
            }
            d.edit();
            planPon(d, "VP_STATUS", tipoAutorizacion);
            d.post();
            ++cambiados;
        };
        try {
            if (todos) {
                for (d.first(); !d.eof(); d.next()) {
                    cambia();
                }
                if (d.bookmarkValid(actual)) {
                    d.gotoBookmark(actual);
                }
            } else {
                cambia();
                d.next();
            }
        } catch (...) {
            if (d.isEditing()) {
                d.cancel();
            }
            while (cambiados-- > 0) {
                d.undoLastChange(false);
            }
            if (d.bookmarkValid(actual)) {
                d.gotoBookmark(actual);
            }
            throw;
        }
    }
    d.enviar();
}

bool PlanVacaciones::puedeVerNeto(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    return c.globalEntero && c.globalEntero(kGlobalPiramidacion) != 0 && c.tieneDerecho &&
           c.tieneDerecho(kDerechoConfidencial, 1);
}

void instalaPlanVacaciones(DmRecursos &dm)
{
    VelaClientDataSet &plan = dm.cdsPlanVacacion();
    plan.alCrearCampos = [&dm](VelaClientDataSet &d) {
        SistemaRecursos *sistema = dm.sistema();
        if (sistema != nullptr) {
            sistema->conectaUsuarios();
        }
        d.listaFija(QStringLiteral("VP_STATUS"), ListasFijas::lfStatusPlanVacacion);
        d.maskFecha(QStringLiteral("VP_FEC_INI"));
        d.maskFecha(QStringLiteral("VP_FEC_FIN"));
        d.maskHoras(QStringLiteral("VP_DIAS"));
        for (const auto &[nombre, llave] : {std::pair{"USR_AUT_DES", "VP_AUT_USR"}, std::pair{"USR_SOL_DES", "VP_SOL_USR"}}) {
            if (sistema != nullptr && sistema->cdsUsuariosLookup().isActive()) {
                d.createSimpleLookup(sistema->cdsUsuariosLookup(), QLatin1String(nombre), QLatin1String(llave));
            } else {
                d.createCalculated(QLatin1String(nombre), FieldType::String, 30);
            }
        }
        planInstalaCambios(dm, d);
    };
    plan.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        planPon(d, "VP_STATUS", PlanVacaciones::kPendiente);
        d.field(QStringLiteral("VP_FEC_INI")).setAsDateTime(hoy);
        d.field(QStringLiteral("VP_FEC_FIN")).setAsDateTime(hoy);
        planPon(d, "VP_SOL_USR", c.usuario ? c.usuario() : 0);
        d.field(QStringLiteral("VP_SOL_FEC")).setAsDateTime(hoy);
        d.field(QStringLiteral("VP_PAGO_US")).setAsString(QStringLiteral("N"));
    };
    plan.events().beforePost = [](ClientDataSet &d) { planValida(d); };
    plan.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        reconciliaErrorGeneral(row, kind, error);
        return ReconcileAction::Cancel;
    };
    plan.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    plan.alEnviarDatos = [&dm](VelaClientDataSet &d) { planEnvia(dm, d); };
    plan.alAgregar = [&dm](VelaClientDataSet &d) {
        d.append();
        if (!dm.abreForma(FormaRecursos::kRegPlanVacacion) && d.isEditing()) {
            d.cancel();
        }
    };
    plan.alModificar = [&dm](VelaClientDataSet &) {
        const ContextoRecursos &c = dm.contexto();
        if (c.setLookupEmpleado) {
            c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpNominas));
        }
        const auto regresa = qScopeGuard([&c] {
            if (c.resetLookupEmpleado) {
                c.resetLookupEmpleado();
            }
        });
        if (ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr) {
            lookup->close();
        }
        dm.abreForma(FormaRecursos::kEditPlanVacacion);
    };
}

} // namespace cardo
