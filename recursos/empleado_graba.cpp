/*
 * Saves the employee record in a fixed order: post, settle the biometric identifier, send to the
 * server, then run the follow-up steps. The session reaches it through three hooks, for the save,
 * the check before each post and the reconcile errors. Flags in EstadoRecursos steer the path:
 * esAlta marks a hire, cambiosMultiples selects another server operation, and tipoErrorEmpleado
 * carries a duplicate-key refusal from one save to the next. Identifiers are chosen before the
 * send but registered with the system module only after it, since a refused save must not leave a
 * registration.
 */
#include "recursos/empleado_graba.h"

#include "foundation/cifrado.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/datos_nomina.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "recursos/alta_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "recursos/validacion_salario_minimo.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/dialogos_sesion.h"
#include "session/dm_cliente.h"

#include <optional>

namespace cardo {

namespace {

const QString kGrabaIdBio = QStringLiteral("CB_ID_BIO");
const QString kGrabaGrupo = QStringLiteral("CB_GP_COD");

int grabaEntero(const ClientDataSet &m, const QString &campo)
{
    const Field *f = m.findField(campo);
    return f == nullptr ? 0 : f->asInteger();
}

QString grabaTexto(const ClientDataSet &m, const char *campo)
{
    const Field *f = m.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

// The field differs from its stored value (a new row has none).
bool grabaModificado(const ClientDataSet &m, const QString &campo)
{
    const Field *f = m.findField(campo);
    return f != nullptr && campoModificado(f->oldValue(), f->value(), false);
}

// Writes the identifier into the record and posts it.
void grabaEscribeIdBio(VelaClientDataSet &m, int idBio)
{
    // Only a browsing record is put into edit; one already being edited or inserted keeps its
    // state and is posted with the rest of its values.
    if (m.state() == DataSetState::Browse) {
        m.edit();
    }
    m.field(kGrabaIdBio).setAsInteger(idBio);
    m.post();
}

// Raises instead of returning null, so callers can use the result directly. When an identifier is
// being chosen, the raise comes before anything is sent to the server.
SistemaRecursos &grabaSistema(DmRecursos &dm)
{
    SistemaRecursos *sistema = dm.sistema();
    if (sistema == nullptr) {
        throw Error(QString::fromUtf8(
            "El identificador biométrico no se puede registrar: falta el módulo de sistema"));
    }
    return *sistema;
}

} // namespace

GrabaEmpleadoRecursos::GrabaEmpleadoRecursos(DmRecursos &dm)
    : m_dm(dm)
{}

GrabaEmpleadoRecursos::~GrabaEmpleadoRecursos()
{
    // The hooks capture this object, so they must be emptied before it dies. A null m_cliente
    // means that no session was ever connected.
    if (m_cliente != nullptr) {
        m_cliente->setGrabaEmpleado({});
        m_cliente->setAntesDePostEmpleado({});
        m_cliente->setAlErrorEmpleado({});
    }
}

// The record's save is connected to the session by conectaSesion: the module has nothing of its
// own to install.
void instalaGrabaEmpleado(DmRecursos &dm)
{
    static_cast<void>(dm);
}

void GrabaEmpleadoRecursos::conectaSesion(DmCliente &cliente)
{
    m_cliente = &cliente;
    cliente.setGrabaEmpleado([this] { grabaEmpleado(); });
    cliente.setAntesDePostEmpleado([this](ClientDataSet &empleado) { antesDePost(empleado); });
    cliente.setAlErrorEmpleado([this](bool llavePrimaria) { alErrorEmpleado(llavePrimaria); });
}

void GrabaEmpleadoRecursos::alErrorEmpleado(bool llavePrimaria)
{
    // Any refusal other than a duplicate key resets the mark, so only the latest error decides
    // whether the next save looks for a new identifier.
    m_dm.estadoModulo().tipoErrorEmpleado =
        llavePrimaria ? TipoErrorEmpleado::teLlavePrimaria : TipoErrorEmpleado::teNinguno;
}

void GrabaEmpleadoRecursos::advierte(const QString &caption, const QString &mensaje) const
{
    if (dialogos != nullptr) {
        dialogos->advertencia(caption, mensaje);
    } else {
        dsDialogoAdvertencia(caption, mensaje);
    }
}

void GrabaEmpleadoRecursos::antesDePost(ClientDataSet &empleado)
{
    // This check runs for changes as well as hires, which is why it stands before the return on
    // esAlta.
    if (const EstadoAlta &alta = m_dm.estado<EstadoAlta>(); alta.revisaAdicionales) {
        alta.revisaAdicionales(empleado);
    }
    if (!m_dm.estadoModulo().esAlta) {
        return;
    }
    const ContextoRecursos &c = m_dm.contexto();
    const QString modo =
        c.globalTexto ? c.globalTexto(ValidacionSalarioMinimo::kGlobalValidacion) : QString();
    const Field *salario = empleado.findField(QStringLiteral("CB_SALARIO"));
    // A missing salary field gives a zero amount, which ends the check below without asking the
    // server.
    const Currency diario = salario == nullptr ? Currency() : salario->asCurrency();
    // The salary data are asked only when the mode and the salary call for a check.
    if (!ValidacionSalarioMinimo::revisa(modo) || diario.isZero()) {
        return;
    }
    const Field *ingreso = empleado.findField(QStringLiteral("CB_FEC_ING"));
    const DateTime fecha = ingreso == nullptr || ingreso->isNull() ? DateTime() : ingreso->asDateTime();
    const DateTime inicio = c.periodoActivo ? c.periodoActivo().inicio : DateTime();
    const DatosSalario datos =
        cargaDatosSalario(m_dm.servidor().getDatosSalario(m_dm.empresa(), m_dm.empleado(), inicio, fecha));
    // What the check finds is shown through advierte; no result is read here, so a warning does
    // not by itself stop the post.
    ValidacionSalarioMinimo(diario, modo, datos)
        .validarSalarioMinimo(
            [this](const QString &caption, const QString &mensaje) { advierte(caption, mensaje); });
}

bool GrabaEmpleadoRecursos::enviaDatos(VelaClientDataSet &m)
{
    EstadoRecursos &e = m_dm.estadoModulo();
    int errores = 0;
    const OleVariant resultado = m_dm.servidor().grabaDatosEmpleado(
        m_dm.empresa(), m.deltaNull(), e.otrosDatos, e.listaPercepFijas, errores);
    // The result is reconciled before the error count is looked at, so refused rows reach the
    // error handlers. Both conditions are needed for the save to count as accepted.
    const bool aceptado = m.reconciliar(resultado);
    return aceptado && errores == 0;
}

void GrabaEmpleadoRecursos::grabaEmpleado()
{
    VelaClientDataSet *registro = m_dm.cdsDatosEmpleado();
    if (registro == nullptr || !registro->isActive()) {
        return;
    }
    VelaClientDataSet &m = *registro;
    EstadoRecursos &e = m_dm.estadoModulo();

    // These values are taken before postData, which ends the Insert state. Read afterwards, a new
    // row would no longer be recognised as a hire unless esAlta was also set.
    const bool lAlta = m.state() == DataSetState::Insert || e.esAlta;
    const bool pendiente = m.state() != DataSetState::Browse || m.changeCount() > 0;
    bool lBio = lAlta || (pendiente && (grabaModificado(m, kGrabaIdBio) || grabaModificado(m, kGrabaGrupo)));
    bool lGrupo = false;

    m.postData();
    // A post that leaves no change in the log ends the save: nothing is sent and no follow-up step
    // runs.
    if (m.changeCount() == 0) {
        return;
    }

    if (lBio) {
        const int idBio = grabaEntero(m, kGrabaIdBio);
        const QString grupo = grabaTexto(m, "CB_GP_COD").trimmed();
        // With neither identifier nor group there is no number to ask for, but lBio stays true and
        // the save still registers 0 further down.
        if (idBio == 0 && grupo.isEmpty()) {
            // Nothing to allocate.
        } else if (grabaModificado(m, kGrabaIdBio)) {
            // A changed identifier gives way to the server's next one: with 57 in the record and
            // 60 from the server, 60 is written and posted. If both are 60, the record is left
            // alone.
            const int siguiente = grabaSistema(m_dm).obtenMaxIdBio();
            if (siguiente != idBio) {
                grabaEscribeIdBio(m, siguiente);
            }
        } else if (grabaModificado(m, kGrabaGrupo)) {
            // Only the group changed, so the identifier is kept and just the group is sent on
            // after the save. A hire still takes the registration branch, because lAlta is tested
            // before lGrupo.
            lGrupo = true;
            lBio = false;
        } else {
            // Neither value differs from its stored one, as can happen in a hire whose row was
            // posted earlier. The number is still compared with the server's next one and replaced
            // when they differ.
            const int siguiente = grabaSistema(m_dm).obtenMaxIdBio();
            if (siguiente == idBio) {
                lBio = false;
            } else {
                grabaEscribeIdBio(m, siguiente);
            }
        }
    }

    // This path has its own server operation and leaves the function here, so none of the steps
    // after the plain save apply to it. The kardex refresh is requested only when no row was
    // refused.
    if (e.cambiosMultiples) {
        int errores = 0;
        const OleVariant resultado =
            m_dm.servidor().grabaCambiosMultiples(m_dm.empresa(), m.deltaNull(), e.otrosDatos, errores);
        if (m.reconciliar(resultado) && errores == 0) {
            m_dm.refrescoKardex().set();
        }
        return;
    }

    // After an insert refused on a duplicate number the identifier may have been handed out
    // meanwhile: the record takes the server's next one. It is registered only once the record
    // is saved, below, so that a refused save leaves no registration behind.
    if (e.tipoErrorEmpleado == TipoErrorEmpleado::teLlavePrimaria) {
        const int idBio = grabaEntero(m, kGrabaIdBio);
        if (idBio > 0) {
            const int siguiente = grabaSistema(m_dm).obtenMaxIdBio();
            // The number is replaced only when the server has moved past it: 60 against 63 becomes
            // 63, while 60 against 60 stays.
            if (idBio < siguiente) {
                grabaEscribeIdBio(m, siguiente);
            }
        }
        // Cleared before the send, because the reconcile inside enviaDatos may set it again for
        // the following save.
        e.tipoErrorEmpleado = TipoErrorEmpleado::teNinguno;
    }

    if (!enviaDatos(m)) {
        return;
    }

    const int empleado = grabaEntero(m, QStringLiteral("CB_CODIGO"));
    const QString grupo = grabaTexto(m, "CB_GP_COD");
    bool idRepetido = false;
    if (lAlta || lBio) {
        // The record's own identifier: the one allocated above, the one it kept, or 0.
        const int idBio = grabaEntero(m, kGrabaIdBio);
        // False means that the identifier already belongs to someone else. The record is saved by
        // then, so the number is taken off it instead of undoing the save.
        if (!grabaSistema(m_dm).actualizaIdBioRepetido(empleado, idBio, grupo, 0)) {
            quitaIdBio(m, empleado, idBio);
            idRepetido = true;
        }
    } else if (lGrupo) {
        grabaSistema(m_dm).actualizaIdBio(empleado, grabaEntero(m, kGrabaIdBio), grupo, 0);
    }
    // The record is saved: what follows a save runs even when its identifier was taken or its
    // e-mail refused; the first of those failures is raised at the end.
    std::optional<Error> fallo;
    if (idRepetido) {
        fallo.emplace(QString::fromUtf8("Identificador biométrico repetido"));
    }
    if (!e.esAlta) {
        try {
            m_dm.identificadores().guardarEmailEmpresarial(grabaTexto(m, "CB_E_INSTI"));
        } catch (const Error &error) {
            // A repeated identifier takes precedence: the e-mail's message is kept only when no
            // failure has been recorded yet.
            if (!fallo) {
                fallo.emplace(error.message());
            }
        }
    }
    m_dm.avisa({kEntidadEmpleado, kEntidadSupervisores});
    // The flag serves one save: the vacation history is closed and the flag lowered, so later
    // saves leave the history open.
    if (e.desconectaVaca) {
        m_dm.cdsHisVacacion().close();
        e.desconectaVaca = false;
    }
    // Uses the value taken at the start, since the saved row is no longer in Insert state.
    if (lAlta) {
        agregaSupervisor(m);
    }
    if (fallo) {
        throw *fallo;
    }
}

void GrabaEmpleadoRecursos::quitaIdBio(VelaClientDataSet &m, int empleado, int idBio)
{
    // The server completes a saved record from its movements: the change carries the key and the
    // identifier alone, so that it finds the row whatever else the server wrote into it.
    VelaClientDataSet cambio;
    cambio.setName(QStringLiteral("cdsEmpleadoIdBio"));
    cambio.addIntegerField(QStringLiteral("CB_CODIGO"));
    cambio.addIntegerField(kGrabaIdBio);
    cambio.createTempDataset();
    cambio.append();
    cambio.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
    cambio.field(kGrabaIdBio).setAsInteger(idBio);
    cambio.post();
    // Merging turns the appended row into the stored state, so the edit that follows yields an
    // update and not an insert. For employee 1200 with identifier 60, the delta says that row 1200
    // goes from 60 to 0.
    cambio.mergeChangeLog();
    cambio.edit();
    cambio.field(kGrabaIdBio).setAsInteger(0);
    cambio.post();
    cambio.events().onReconcileError = &DmRecursos::cdsReconcileError;
    int errores = 0;
    const OleVariant resultado = m_dm.servidor().grabaDatosEmpleado(m_dm.empresa(), cambio.deltaNull(),
                                                                    OleVariant(), QString(), errores);
    if (!cambio.reconciliar(resultado) || errores > 0) {
        return;
    }
    // The server's copy is already changed, so the local write is merged at once; otherwise it
    // would remain pending and go out again with the next save.
    grabaEscribeIdBio(m, 0);
    m.mergeChangeLog();
}

void GrabaEmpleadoRecursos::agregaSupervisor(VelaClientDataSet &m)
{
    const ContextoRecursos &c = m_dm.contexto();
    // Each hook is tested before it is called, and an unset one switches the enrolment off. The
    // level must be above 0 as well as the Boolean setting being on.
    if (!c.globalBooleano || !c.globalBooleano(kGlobalEnrolaSupervisores) || !c.globalEntero ||
        c.globalEntero(kGlobalNivelSupervisor) <= 0 || !c.dataSetCatalogos || !c.agregarSupervisor) {
        return;
    }
    VelaClientDataSet *puestos = c.dataSetCatalogos(QStringLiteral("cdsPuestos"));
    if (puestos == nullptr) {
        return;
    }
    puestos->conectar();
    const QString puesto = grabaTexto(m, "CB_PUESTO");
    // A blank or unknown position creates no supervisor. The locate also places the catalogue on
    // the row whose PU_CREASUP is read next.
    if (puesto.isEmpty() || !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return;
    }
    const Field *crea = puestos->findField(QStringLiteral("PU_CREASUP"));
    if (crea == nullptr || crea->asString() != QLatin1String("S")) {
        return;
    }
    c.agregarSupervisor(grabaTexto(m, "CB_NOMBRES"), grabaTexto(m, "CB_APE_PAT"),
                        grabaTexto(m, "CB_APE_MAT"));
}

} // namespace cardo
