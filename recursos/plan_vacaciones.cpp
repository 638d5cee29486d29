/*
 * Holds the working rules of the vacation-request data set: how one field drives others, what a
 * row must satisfy before it is posted, and how changes reach the server. The installer hangs
 * handlers on cdsPlanVacacion; when its fields are made, the change handlers are attached and the
 * field pointers are stored in a CamposPlan in the module's state. The status handler, the checks
 * and the authorising loop all read those pointers, so the fields have to exist first. Edits
 * recalculate days, balances and payment period, posting runs planValida, and sending goes through
 * planEnvia, which reconciles the server's answer.
 */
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

// A column that the data set lacks reads as 0, so callers can compare the result without testing
// for the field.
int planEntero(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

// A missing or null date comes back as an empty DateTime, the same value for both cases.
DateTime planFecha(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? DateTime() : f->asDateTime();
}

void planPon(ClientDataSet &d, const char *campo, int valor)
{
    d.field(QLatin1String(campo)).setAsInteger(valor);
}

// Without a rights callback in the session context the answer is no, so a right is never assumed.
bool planDerecho(DmRecursos &dm, int bit)
{
    return dm.contexto().tieneDerecho && dm.contexto().tieneDerecho(PlanVacaciones::kDerechoPlan, bit);
}

// Writers may be called from a change handler, with the row already being edited or inserted, or
// on a row at rest; edit() is needed just in the second case.
void planEdita(ClientDataSet &d)
{
    if (!d.isEditing()) {
        d.edit();
    }
}

// The request's fields that the checks and the authorisation read on every row, found once when
// the fields are made.
struct CamposPlan
{
    // The pointers are borrowed from the data set and stay null until busca has run.
    Field *codigo = nullptr;
    Field *inicio = nullptr;
    Field *fin = nullptr;
    Field *dias = nullptr;
    Field *status = nullptr;
    Field *pagoUsuario = nullptr;
    Field *year = nullptr;
    Field *numero = nullptr;
    Field *tipo = nullptr;
    Field *autUsuario = nullptr;
    Field *autFecha = nullptr;

    // Runs each time the fields are made, so the pointers follow the new fields. A column that is
    // absent leaves nullptr, which planValor, planDia and planPonValor accept.
    void busca(ClientDataSet &d)
    {
        const auto f = [&d](const char *nombre) { return d.findField(QLatin1String(nombre)); };
        codigo = f("CB_CODIGO");
        inicio = f("VP_FEC_INI");
        fin = f("VP_FEC_FIN");
        dias = f("VP_DIAS");
        status = f("VP_STATUS");
        pagoUsuario = f("VP_PAGO_US");
        year = f("VP_NOMYEAR");
        numero = f("VP_NOMNUME");
        tipo = f("VP_NOMTIPO");
        autUsuario = f("VP_AUT_USR");
        autFecha = f("VP_AUT_FEC");
    }
};

int planValor(const Field *f)
{
    return f == nullptr ? 0 : f->asInteger();
}

DateTime planDia(const Field *f)
{
    return f == nullptr || f->isNull() ? DateTime() : f->asDateTime();
}

// Writes just on a real difference, so that checking a row does not touch fields that already hold
// the value. A null field counts as different: with valor 0, a null becomes 0 but an existing 0 is
// left alone.
void planPonValor(Field *f, int valor)
{
    if (f != nullptr && (f->isNull() || f->asInteger() != valor)) {
        f->setAsInteger(valor);
    }
}

void planRecalculaDias(DmRecursos &dm, ClientDataSet &d)
{
    const ContextoRecursos &c = dm.contexto();
    DiasAsistencia *asistencia = dm.diasAsistencia();
    // Counting through the attendance module needs both the company setting and the module itself.
    // The callback below uses asistencia without testing it, so it may be called just when this
    // flag is true.
    const bool calendario = c.globalEntero &&
                            c.globalEntero(VacacionesRecursos::kGlobalDiasVacaciones) != 0 &&
                            asistencia != nullptr;
    VacacionesRecursos::calculaDiasGozo(
        d, calendario,
        [asistencia](int empleado, DateTime inicio, DateTime fin) {
            return asistencia->getVacaDiasGozar(empleado, inicio, fin);
        },
        QStringLiteral("VP_"), QStringLiteral("VP_DIAS"));
}

// Reads the employee's balances as of the request's start date and stores them in the request, so
// both CB_CODIGO and VP_FEC_INI must hold their new values when this runs.
void planCargaSaldos(DmRecursos &dm, ClientDataSet &d)
{
    const OleVariant s =
        dm.servidor().getSaldosVacacion(dm.empresa(), planEntero(d, "CB_CODIGO"), planFecha(d, "VP_FEC_INI"));
    const auto valor = [&s](int posicion) {
        // Positions count from the array's lower bound. An answer that is not an array gives -1,
        // and a position past the upper bound is caught below; both read as a zero balance instead
        // of failing.
        const int i = s.isArray() ? s.lowBound() + posicion : -1;
        return i < 0 || i > s.highBound() ? Currency() : Currency::fromDouble(s.at(i).toDouble());
    };
    planEdita(d);
    // The proportional part is taken out of the first balance because it has a field of its own.
    // With 10 days to enjoy, 4 of them proportional, VP_SAL_ANT gets 6 and VP_SAL_PRO gets 4.
    d.field(QStringLiteral("VP_SAL_ANT"))
        .setAsCurrency(valor(VacacionesRecursos::kSaldoGozo) - valor(VacacionesRecursos::kSaldoProporcional));
    d.field(QStringLiteral("VP_SAL_PRO")).setAsCurrency(valor(VacacionesRecursos::kSaldoProporcional));
}

// CB_NOMINA of the current employee of the session's employee lookup; 0 without one.
int planTipoNominaLookup(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
    return lookup == nullptr || !lookup->isActive() || lookup->isEmpty() ? 0
                                                                         : planEntero(*lookup, "CB_NOMINA");
}

// The payment period of a request whose period the user specifies.
void planPeriodoPago(DmRecursos &dm, ClientDataSet &d)
{
    // Fills the period just when the user specifies it and neither year nor number is set, so a
    // period already chosen is not overwritten.
    if (d.field(QStringLiteral("VP_PAGO_US")).asString() != QLatin1String("S") ||
        planEntero(d, "VP_NOMYEAR") != 0 || planEntero(d, "VP_NOMNUME") != 0) {
        return;
    }
    const ContextoRecursos &c = dm.contexto();
    const int tipo = planTipoNominaLookup(dm);
    int year = 0;
    int periodo = 0;
    // When the server proposes no period for this payroll type and date, the session's default
    // year and active period take its place, or 0 where the context has no callback for them.
    if (!dm.servidor().getPeriodoPlanVacacion(dm.empresa(), tipo, planFecha(d, "VP_FEC_INI"), year,
                                              periodo)) {
        year = c.yearDefault ? c.yearDefault() : 0;
        periodo = c.periodoActivo ? c.periodoActivo().numero : 0;
    }
    planPon(d, "VP_NOMYEAR", year);
    // The kPagarAfectadas right accepts the period whatever its status. Without it the period must
    // be found in the catalogue with PE_STATUS below 5: a period 12 with status 5 leaves
    // VP_NOMNUME at 0, and planValida then refuses the request if it is authorised.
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
    // A handler is attached just where the column exists, so a data set with fewer columns still
    // installs the rest.
    const auto al = [&d](const char *campo, std::function<void(Field &)> handler) {
        if (Field *f = d.findField(QLatin1String(campo))) {
            f->events().onChange = std::move(handler);
        }
    };
    // An employee number that the session's employee lookup does not know is refused.
    if (Field *codigo = d.findField(QStringLiteral("CB_CODIGO"))) {
        codigo->events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
    }
    al("CB_CODIGO", [&dm](Field &f) {
        ClientDataSet &r = f.dataSet();
        // The day count and the balances both depend on the employee, so a new number renews them
        // before the name is shown.
        planRecalculaDias(dm, r);
        planCargaSaldos(dm, r);
        const ContextoRecursos &c = dm.contexto();
        QString nombre;
        if (!c.empleadoLookup || !c.empleadoLookup(f.asInteger(), nombre)) {
            // An unknown number must not keep the name of the employee typed before it.
            nombre.clear();
        }
        if (Field *p = r.findField(QStringLiteral("PrettyName"))) {
            p->setAsString(nombre);
        }
    });
    al("VP_FEC_INI", [&dm](Field &f) {
        // The start date moves the balances as well as the day count, since they are asked for as
        // of that date; the end date further down affects the days alone.
        planRecalculaDias(dm, f.dataSet());
        planCargaSaldos(dm, f.dataSet());
    });
    al("VP_FEC_FIN", [&dm](Field &f) { planRecalculaDias(dm, f.dataSet()); });
    al("VP_STATUS", [&dm](Field &f) {
        // The state is fetched when the handler runs, not when it is attached, because busca fills
        // it after this function has returned.
        const CamposPlan &c = dm.estado<CamposPlan>();
        const int status = f.asInteger();
        // Authorising or rejecting stamps the session's user and default date. A request that goes
        // back to pending loses both, so no earlier decision stays signed on it.
        if (status == PlanVacaciones::kAutorizada || status == PlanVacaciones::kRechazada) {
            planPonValor(c.autUsuario, dm.contexto().usuario ? dm.contexto().usuario() : 0);
            if (c.autFecha != nullptr) {
                c.autFecha->setAsDateTime(dm.contexto().fechaDefault ? dm.contexto().fechaDefault()
                                                                     : DateTime());
            }
        } else {
            planPonValor(c.autUsuario, 0);
            if (c.autFecha != nullptr) {
                c.autFecha->clear();
            }
        }
    });
    al("VP_PAGO_US", [&dm](Field &f) { planPeriodoPago(dm, f.dataSet()); });
    if (Field *tipo = d.findField(QStringLiteral("VP_NOMTIPO"))) {
        dm.attachValidaTipoNomina(*tipo);
    }
}

// Runs before each post and throws to stop it, after moving the focus to the field at fault where
// there is one to show. It also changes the row: a payment period that does not apply is wiped
// here.
void planValida(const CamposPlan &c)
{
    if (planValor(c.codigo) < 1) {
        c.codigo->focusControl();
        throw DataSetError(QString::fromUtf8("El empleado no puede quedar vacío"));
    }
    if (planValor(c.dias) < 1) {
        if (c.dias != nullptr) {
            c.dias->focusControl();
        }
        throw DataSetError(QStringLiteral("Los dias de vacaciones tienen que ser mayores a cero"));
    }
    // Equal dates pass this test; a request that comes to no days has already been refused above.
    if (planDia(c.inicio) > planDia(c.fin)) {
        c.inicio->focusControl();
        throw DataSetError(QStringLiteral("La fecha de inicio no puede ser mayor a la de regreso"));
    }
    if (c.pagoUsuario == nullptr) {
        return;
    }
    const bool especificado = c.pagoUsuario->asString() == QLatin1String("S");
    // A specified period survives just on an authorised request. A rejected one with \"S\", year
    // 2024 and number 12 is posted with \"N\" and with year, number and type at 0.
    if (planValor(c.status) != PlanVacaciones::kAutorizada &&
        c.pagoUsuario->asString() != QLatin1String("N")) {
        c.pagoUsuario->setAsString(QStringLiteral("N"));
    }
    // All three parts of the period are required here, so the 0 that planPeriodoPago leaves for a
    // period it could not accept stops the authorisation.
    if (especificado && planValor(c.status) == PlanVacaciones::kAutorizada) {
        if (planValor(c.year) < 1) {
            throw DataSetError(QString::fromUtf8("El año del período de pago debe ser mayor que cero"));
        }
        if (planValor(c.numero) < 1) {
            throw DataSetError(QString::fromUtf8("El número del período de pago debe ser mayor que cero"));
        }
        if (planValor(c.tipo) < 1) {
            throw DataSetError(QString::fromUtf8("El tipo del período de pago no esta definido"));
        }
    } else {
        planPonValor(c.year, 0);
        planPonValor(c.numero, 0);
        planPonValor(c.tipo, 0);
    }
}

void planEnvia(DmRecursos &dm, VelaClientDataSet &d)
{
    // An edit still open has to be posted first, or it would be missing from the delta sent below.
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant respuesta = dm.servidor().grabaPlanVacacion(dm.empresa(), d.deltaNull(), errores);
    // Other screens are told that the plan changed just when the reconciliation succeeds.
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
    if (!d.isActive() || d.isEmpty() || dm.estado<CamposPlan>().status == nullptr) {
        return;
    }
    {
        // The inner block ends before the send, so the controls are live again when the server's
        // refusals are shown.
        const ClientDataSet::ControlsDisabled quiet(d);
        const RecordId actual = d.bookmark();
        // Closes an edit the user left open. It happens before the try and is not counted, so the
        // rollback below leaves that edit in place, and a failure here stops everything before the
        // loop starts.
        d.postData();
        // The posts of this loop, taken back when a request fails its checks.
        int cambiados = 0;
        Field *campoStatus = dm.estado<CamposPlan>().status;
        const auto cambia = [&] {
            const int status = planValor(campoStatus);
            // Processed requests are never touched. Authorising rows with status 0, 1, 3 and 2
            // changes the first and the last, which makes cambiados 2.
            if (status == tipoAutorizacion || status == kProcesada) {
                return;
            }
            d.edit();
            campoStatus->setAsInteger(tipoAutorizacion);
            d.post();
            // Counted after post() has returned: a row refused by planValida is still in edit and
            // is cancelled, not undone.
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
                // Moves on to the following request, so that repeated use walks down the plan.
                d.next();
            }
        } catch (...) {
            // The refused edit has to be closed before the posted changes can be undone.
            if (d.isEditing()) {
                d.cancel();
            }
            // Takes back one change per counted post, newest first; if the third row fails after
            // two posts, two changes are undone. The count must therefore match the posts of this
            // loop exactly.
            while (cambiados-- > 0) {
                d.undoLastChange(false);
            }
            if (d.bookmarkValid(actual)) {
                d.gotoBookmark(actual);
            }
            // Passing the error on shows its message and skips the send.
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

// Attaches everything the plan needs to cdsPlanVacacion. The handlers keep a reference to dm, so
// the module has to outlive them.
void instalaPlanVacaciones(DmRecursos &dm)
{
    VelaClientDataSet &plan = dm.cdsPlanVacacion();
    plan.alCrearCampos = [&dm](VelaClientDataSet &d) {
        SistemaRecursos *sistema = dm.sistema();
        if (sistema != nullptr) {
            // The users must be connected before the loop below asks whether their lookup is
            // active.
            sistema->conectaUsuarios();
        }
        d.listaFija(QStringLiteral("VP_STATUS"), ListasFijas::lfStatusPlanVacacion);
        d.maskFecha(QStringLiteral("VP_FEC_INI"));
        d.maskFecha(QStringLiteral("VP_FEC_FIN"));
        d.maskHoras(QStringLiteral("VP_DIAS"));
        for (const auto &[nombre, llave] :
             {std::pair{"USR_AUT_DES", "VP_AUT_USR"}, std::pair{"USR_SOL_DES", "VP_SOL_USR"}}) {
            if (sistema != nullptr && sistema->cdsUsuariosLookup().isActive()) {
                d.createSimpleLookup(sistema->cdsUsuariosLookup(), QLatin1String(nombre),
                                     QLatin1String(llave));
            } else {
                // Without the users' lookup the same field name still exists as an empty
                // calculated text, so whatever shows it finds its field.
                d.createCalculated(QLatin1String(nombre), FieldType::String, 30);
            }
        }
        planInstalaCambios(dm, d);
        dm.estado<CamposPlan>().busca(d);
    };
    plan.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        // A new request starts pending, asked for by the session's user, on the default day and
        // with no payment period specified.
        planPon(d, "VP_STATUS", PlanVacaciones::kPendiente);
        d.field(QStringLiteral("VP_FEC_INI")).setAsDateTime(hoy);
        d.field(QStringLiteral("VP_FEC_FIN")).setAsDateTime(hoy);
        planPon(d, "VP_SOL_USR", c.usuario ? c.usuario() : 0);
        d.field(QStringLiteral("VP_SOL_FEC")).setAsDateTime(hoy);
        d.field(QStringLiteral("VP_PAGO_US")).setAsString(QStringLiteral("N"));
    };
    plan.events().beforePost = [&dm](ClientDataSet &) { planValida(dm.estado<CamposPlan>()); };
    plan.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        reconciliaErrorGeneral(row, kind, error);
        return ReconcileAction::Cancel;
    };
    plan.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        // A deletion is sent at once, except when it happens during a send, where another send
        // would start inside the first.
        if (!d.enviando()) {
            d.enviar();
        }
    };
    plan.alEnviarDatos = [&dm](VelaClientDataSet &d) { planEnvia(dm, d); };
    plan.alAgregar = [&dm](VelaClientDataSet &d) {
        d.append();
        // If the form does not open, the blank row just appended is dropped so that it does not
        // linger in the plan.
        if (!dm.abreForma(FormaRecursos::kRegPlanVacacion) && d.isEditing()) {
            d.cancel();
        }
    };
    plan.alModificar = [&dm](VelaClientDataSet &) {
        const ContextoRecursos &c = dm.contexto();
        if (c.setLookupEmpleado) {
            c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpNominas));
        }
        // Gives the employee lookup its former kind back on every way out, also when the form
        // throws.
        const auto regresa = qScopeGuard([&c] {
            if (c.resetLookupEmpleado) {
                c.resetLookupEmpleado();
            }
        });
        if (ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr) {
            // Closed after the switch, so that no rows read under the earlier kind are used in the
            // form.
            lookup->close();
        }
        dm.abreForma(FormaRecursos::kEditPlanVacacion);
    };
}

} // namespace cardo
