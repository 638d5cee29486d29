/*
 * Loads, edits, checks and saves the users who act as supervisors, and unlinks or reactivates them
 * when an employee leaves or returns. Three user data sets share one check, revisaSupervisor, and
 * are sent through grabaSupervisor, which writes the user, then the supervisor assignments and
 * then the employee's mail address. The edit callbacks note the data set in use in m_superActual
 * before the enrolment dialog opens. instalaSupervisores must run before any of this, and after
 * cdsUsuarios has received its reconcile handler, which it copies. m_tablas may be null and is
 * tested before use.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/text_utils.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/campos_sistema.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const char *const kSupSinParametros =
    "No se tiene configurados correctamente los parámetros en Globales | Supervisor.";
const char *const kSupSinDerecho = "No se cuenta con el derecho de acceso para configurar el usuario "
                                   "Supervisor.\r\nConsulte a su administrador.";

[[noreturn]] void supRechaza(const char *mensaje)
{
    throw DataSetError(QString::fromUtf8(mensaje));
}

} // namespace

// Takes the number from the context if it can give one, else reads it from the text: " 3 " gives
// 3, and blank or non-numeric text gives 0, as does a context with neither callback.
int DmSistema::globalEntero(int global) const
{
    if (contexto().globalEntero) {
        return contexto().globalEntero(global);
    }
    return contexto().globalTexto ? contexto().globalTexto(global).trimmed().toInt() : 0;
}

// Both are needed: a level above 0 and the enrolment switch on. A context without globalBooleano
// counts as not configured.
bool DmSistema::supervisoresConfigurados() const
{
    return globalEntero(kGlobalNivelSupervisores) > 0 && contexto().globalBooleano &&
           contexto().globalBooleano(kGlobalEnrolaSupervisores);
}

void DmSistema::instalaSupervisores()
{
    nombra(m_superEnrolamiento, "cdsUsuariosSuperEnrolamiento");
    nombra(m_superBackUp, "cdsUsuariosSuperEnrolamientoBackUp");
    nombra(m_supervisorEmp, "cdsUsuariosSupervisorEmp");
    nombra(m_gruposSupervisores, "cdsGruposSupervisores");
    nombra(m_usuarioReporte, "cdsUsuarioReporte");
    m_gruposSupervisores.setLookupName(QStringLiteral("Grupos de Usuarios"));
    m_gruposSupervisores.setLookupKeyField(QStringLiteral("GR_CODIGO"));
    m_gruposSupervisores.setLookupDescriptionField(QStringLiteral("GR_DESCRIP"));
    m_gruposSupervisores.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        const int grupo = contexto().grupoActivo ? contexto().grupoActivo() : 1;
        ds.setData(servidorSistema().getGruposSupervisores(grupo, empresaAbierta()).toByteArray());
    };
    // A copy taken now: a handler given to cdsUsuarios later does not reach these data sets.
    const auto reconcilia = cdsUsuarios().events().onReconcileError;
    // Both lookups get the same rows from one server call, made with group 1 whatever the active
    // group is. The length it returns is dropped, so the one the loaders pass to
    // setPasswordLongitud just before stays in force.
    const auto leeLookup = [this] {
        int longitud = 0;
        bool bloqueo = false;
        cdsUsuariosLookup().setData(servidorSistema().getUsuarios(longitud, 1, bloqueo).toByteArray());
        cdsUsuariosSupervisorLookup().setData(cdsUsuariosLookup().data());
    };
    // Common to the three sets: the same key, reconcile handler and check before a post, so a
    // change here reaches every way of editing a supervisor.
    for (VelaLookupDataSet *ds : {&m_superEnrolamiento, &m_superBackUp, &m_supervisorEmp}) {
        ds->setLookupName(QStringLiteral("Usuarios"));
        ds->setLookupKeyField(QStringLiteral("US_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("US_NOMBRE"));
        ds->events().onReconcileError = reconcilia;
        ds->events().beforePost = [this](ClientDataSet &d) { revisaSupervisor(d); };
        ds->events().beforeEdit = [this](ClientDataSet &d) { setClaveEncriptada(sisTexto(d, "US_PASSWRD")); };
        ds->events().afterOpen = [this](ClientDataSet &d) { instalaCamposUsuario(d); };
    }
    for (VelaLookupDataSet *ds : {&m_superEnrolamiento, &m_superBackUp}) {
        instalaDerechos(*ds, kDerechoAgregarSupervisor);
        ds->alAdquirirDatos = [this, leeLookup](VelaClientDataSet &d) {
            int longitud = 0;
            bool bloqueo = false;
            const int grupo = contexto().grupoActivo ? contexto().grupoActivo() : 1;
            d.setData(servidorSistema().getUsuarios(longitud, grupo, bloqueo).toByteArray());
            if (contexto().setPasswordLongitud) {
                contexto().setPasswordLongitud(longitud);
            }
            leeLookup();
        };
        ds->events().onNewRecord = [this](ClientDataSet &d) { nuevoSupervisor(d, true); };
        ds->alEnviarDatos = [this](VelaClientDataSet &d) { grabaSupervisor(d, true); };
        ds->alModificar = [this](VelaClientDataSet &d) {
            // Configuration and right are checked before anything is touched, so a refusal leaves
            // the data set and m_superActual as they were.
            if (!supervisoresConfigurados()) {
                dsDialogoError(QStringLiteral("Agregar supervisor"), QString::fromUtf8(kSupSinParametros));
                return;
            }
            if (!contexto().tieneDerecho || !contexto().tieneDerecho(kDerechoAgregarSupervisor, 1)) {
                dsDialogoError(QStringLiteral("Error"), QString::fromUtf8(kSupSinDerecho));
                return;
            }
            // Each edit works on its own data set, whichever was in use before.
            m_superActual = static_cast<VelaLookupDataSet *>(&d);
            // The rows are read again before the search, so a user already linked to the active
            // employee in the open company is found and not duplicated. If there is none, append
            // fires onNewRecord and nuevoSupervisor fills the row.
            d.refrescar();
            setClaveEncriptada(QString());
            if (d.locate(QStringLiteral("CB_CODIGO;CM_CODIGO"),
                         {OleVariant(contexto().empleadoActivo ? contexto().empleadoActivo() : 0),
                          OleVariant(empresaAbierta())})) {
                setClaveEncriptada(sisTexto(d, "US_PASSWRD"));
            } else {
                d.append();
            }
            abreEnrolamiento(kDerechoAgregarSupervisor);
        };
        ds->events().afterDelete = [](ClientDataSet &d) {
            // A deletion goes to the server at once, unless it happens during a send.
            auto &vela = static_cast<VelaClientDataSet &>(d);
            if (!vela.enviando()) {
                vela.enviar();
            }
        };
    }
    m_supervisorEmp.alAdquirirDatos = [this, leeLookup](VelaClientDataSet &d) {
        int longitud = 0;
        bool bloqueo = false;
        const int grupo = contexto().grupoActivo ? contexto().grupoActivo() : 1;
        d.setData(servidorSistema()
                      .getUsuariosSupervisor(longitud, grupo, bloqueo, contexto().empresa())
                      .toByteArray());
        if (contexto().setPasswordLongitud) {
            contexto().setPasswordLongitud(longitud);
        }
        leeLookup();
    };
    m_supervisorEmp.events().onNewRecord = [this](ClientDataSet &d) { nuevoSupervisor(d, false); };
    m_supervisorEmp.alEnviarDatos = [this](VelaClientDataSet &d) {
        // The row is always posted, and so checked.
        if (!d.isEditing() && !d.isEmpty()) {
            d.edit();
        }
        grabaSupervisor(d, false);
    };
    m_supervisorEmp.alModificar = [this](VelaClientDataSet &) {
        // Works on the current row: there is no search by employee, and the dialog opens under
        // kDerechoSupervisores, not under the right used by the two sets above.
        m_superActual = &m_supervisorEmp;
        abreEnrolamiento(kDerechoSupervisores);
    };
}

void DmSistema::agregaSupervisor()
{
    usaSupervisorBackUp();
    m_superBackUp.conectar();
    m_superBackUp.agregar();
}

void DmSistema::abreEnrolamiento(int derecho)
{
    // The right and the m_tablas flag have to be in place before abreEdicion runs.
    m_derechoEnrolamiento = derecho;
    if (m_tablas != nullptr) {
        m_tablas->setLAgregarSuper(true);
    }
    if (contexto().abreEdicion) {
        contexto().abreEdicion(claseEnrolamiento());
    }
}

// Gives a row just added its defaults. For an employee, US_ES_EMP and US_USA_QTZ start at S, a mix
// that revisaSupervisor accepts. Otherwise the three boxes start at N, and the row is refused
// until US_USA_QTZ or US_A_CARDO is marked.
void DmSistema::nuevoSupervisor(ClientDataSet &ds, bool deEmpleado)
{
    setClaveEncriptada(QString());
    sisAsigna(ds, "US_CODIGO", OleVariant(servidorSistema().getNuevoUsuario()));
    sisAsigna(ds, "US_CAMBIA", OleVariant(QStringLiteral("S")));
    sisAsigna(ds, "US_NIVEL", OleVariant(1));
    for (const char *campo : {"US_BLOQUEA", "US_DENTRO", "US_A_CARDO"}) {
        sisAsigna(ds, campo, OleVariant(QStringLiteral("N")));
    }
    sisAsigna(ds, "US_ACTIVO", OleVariant(QStringLiteral("S")));
    const QString marca = deEmpleado ? QStringLiteral("S") : QStringLiteral("N");
    sisAsigna(ds, "US_ES_EMP", OleVariant(marca));
    sisAsigna(ds, "US_USA_QTZ", OleVariant(marca));
    sisAsigna(ds, "GR_CODIGO", OleVariant(0));
    sisAsigna(ds, "CM_CODIGO", OleVariant(empresaAbierta()));
    const int empleado = deEmpleado && contexto().empleadoActivo ? contexto().empleadoActivo() : 0;
    sisAsigna(ds, "CB_CODIGO", OleVariant(empleado));
    sisAsigna(ds, "US_CORTO", OleVariant(deEmpleado ? obtenerUsuario() : QString()));
    if (deEmpleado) {
        cdsEmpresasPortal().conectar();
        getEmailEmpleadoColabora(ds, empleado, true);
    }
}

QString DmSistema::obtenerUsuario()
{
    // The formula acts here as a switch: its text is not passed on, and a blank one skips the
    // server call and leaves the short name to be typed. The name comes from the first row of the
    // server's result; no rows give a blank, which revisaSupervisor refuses.
    const QString formula =
        contexto().globalTexto ? contexto().globalTexto(kGlobalFormulaSupervisor).trimmed() : QString();
    if (formula.isEmpty()) {
        return QString();
    }
    const int empleado = contexto().empleadoActivo ? contexto().empleadoActivo() : 0;
    m_usuarioReporte.setData(
        servidorSistema().obtenerDatasetReporte(contexto().empresa(), empleado).toByteArray());
    m_usuarioReporte.first();
    return m_usuarioReporte.isEmpty() ? QString() : sisTexto(m_usuarioReporte, "US_CORTO");
}

// Runs before each post of the three supervisor sets. The first rule broken throws, and the
// exception keeps the row from being posted; the fields assigned here are written after the rules
// have been passed.
void DmSistema::revisaSupervisor(ClientDataSet &ds)
{
    const int empleado = sisEntero(ds, "CB_CODIGO");
    // An employee may belong to one user. Number 0 means no employee, so several users may carry
    // it.
    if (const int otro = otroUsuarioDelEmpleado(ds); otro != 0 && empleado != 0) {
        throw DataSetError(
            QStringLiteral("El Empleado %1 ya esta asignado al Usuario #%2").arg(empleado).arg(otro));
    }
    const bool esEmpleado = sisMarcado(ds, "US_ES_EMP");
    const bool qtz = sisMarcado(ds, "US_USA_QTZ");
    const bool cardo = sisMarcado(ds, "US_A_CARDO");
    // A user with no box marked gets the first message. Being an employee is not enough either,
    // which the second test covers, so from there on at least one of qtz and cardo is true.
    if (!esEmpleado && !qtz && !cardo) {
        supRechaza(
            "El usuario supervisor debe tener marcada al menos una casilla de \r\nEs Empleado, Usa Qtz o "
            "Acceso a CARDO para poder guardar el registro.");
    }
    if (esEmpleado && !qtz && !cardo) {
        supRechaza(
            "El usuario supervisor debe tener marcada la casilla de \r\nUsa Qtz o Acceso a CARDO para poder "
            "guardar el registro.");
    }
    const QString correo = sisTexto(ds, "US_EMAIL").trimmed();
    // A blank address passes here; further down it is refused if US_USA_QTZ is marked.
    if (!correo.isEmpty() && !validaEmail(correo)) {
        supRechaza(
            "El correo electrónico no es válido, debe estar capturado en el formato usuario@dominio.com");
    }
    if (sisEntero(ds, "US_CODIGO") < 1) {
        supRechaza("Número De Usuario Debe Ser Mayor A 0");
    }
    if (sisTexto(ds, "US_CORTO").trimmed().isEmpty()) {
        supRechaza("El Nombre Corto De Usuario No Puede Quedar Vacío");
    }
    if (esEmpleado && empleado < 1) {
        supRechaza("Se debe indicar un empleado para poder actualizar el registro.");
    }
    if (cardo && sisEntero(ds, "GR_CODIGO") < 1) {
        supRechaza("Se debe indicar un Grupo de usuario para poder actualizar el registro.");
    }
    if (qtz && correo.isEmpty()) {
        supRechaza("Se debe indicar un valor de correo electrónico para poder actualizar el registro.");
    }
    // Keeps a leaving employee from being linked again: actualizarBajaUsuarioSupervisor stores the
    // number in m_usuarioSuperProceso and raises the flag. The unlink itself gets through, because
    // it posts employee 0.
    if (esEmpleado && empleado > 0 && empleado == m_usuarioSuperProceso && usuarioSuperBaja()) {
        supRechaza("El empleado está en proceso de baja.");
    }
    if (!validarEmailBidireccional(ds, QStringLiteral("Usuario Supervisor"))) {
        throw SilentAbort();
    }
    // The server never sends a stored password: only a new user's must be given here, and a
    // typed one is checked below.
    if (cardo && ds.state() == DataSetState::Insert && sisTexto(ds, "US_PASSWRD").trimmed().isEmpty()) {
        supRechaza("La Clave De Acceso Del Usuario No Puede Quedar Vacía");
    }
    if (cardo && sisTexto(ds, "US_NOMBRE").trimmed().isEmpty()) {
        supRechaza("El Nombre Del Usuario No Puede Quedar Vacío");
    }
    // The result is kept and acted on last, once the domain check has returned and the other
    // fields are set, so a refusal by revisaDominio leaves guardaClave uncalled.
    const bool cambio = revisaClave(ds, false, true, true);
    const QString dominio = revisaDominio(ds);
    // An employee number has meaning within a company, so without a company the link is cleared.
    if (sisTexto(ds, "CM_CODIGO").trimmed().isEmpty()) {
        sisAsigna(ds, "CB_CODIGO", OleVariant(0));
    }
    sisAsigna(ds, "US_DOMAIN", OleVariant(dominio));
    sisAsigna(ds, "US_CORTO", OleVariant(sisTexto(ds, "US_CORTO").trimmed().toUpper()));
    if (cambio) {
        guardaClave(ds);
    }
}

void DmSistema::grabaSupervisor(VelaClientDataSet &ds, bool refrescaUsuarios)
{
    // The flag covers the whole save. The guard clears it and sends the change notice on every way
    // out, a failed save included.
    m_supervisorEnrolado = true;
    const auto termina = qScopeGuard([this] {
        m_supervisorEnrolado = false;
        actualizaInformacionUsuariosSupervisor();
    });
    ds.postData();
    int errores = 0;
    // Starts as true because assignments may have changed with the user row untouched: with no
    // pending changes the server call is skipped, and the block at the end still runs.
    bool grabado = true;
    if (ds.changeCount() > 0) {
        // Taken before reconciliation, since actualizaUsuariosEmpresa needs the same changes after
        // it.
        const OleVariant delta = ds.deltaNull();
        const int usuario = contexto().usuario ? contexto().usuario() : 0;
        grabado = ds.reconciliar(servidorSistema().grabaUsuarios(delta, usuario, errores));
        if (grabado) {
            if (!empresaAbierta().isEmpty() && errores == 0) {
                servidorSistema().actualizaUsuariosEmpresa(contexto().empresa(), delta);
            }
            if (refrescaUsuarios && cdsUsuarios().isActive()) {
                cdsUsuarios().refrescar();
            }
            // Read again so that a new or renamed user shows in both lookups.
            int longitud = 0;
            bool bloqueo = false;
            cdsUsuariosLookup().setData(servidorSistema().getUsuarios(longitud, 1, bloqueo).toByteArray());
            cdsUsuariosSupervisorLookup().setData(cdsUsuariosLookup().data());
        }
    }
    // Assignments and address follow a stored user, so a single error skips both. The address goes
    // on to the employee, hence the test for a linked one.
    if (grabado && errores == 0) {
        guardarInformacionUsuariosSupervisor(sisEntero(ds, "US_CODIGO"), false);
        if (sisEntero(ds, "CB_CODIGO") > 0) {
            guardarEmailEmpresarialBidireccionalSuperVisor(sisTexto(ds, "US_EMAIL"));
        }
    }
}

void DmSistema::guardarInformacionUsuariosSupervisor(int usuario, bool superSuper)
{
    if (m_tablas != nullptr) {
        m_tablas->grabaNivelUsuarioSuper(usuario, false);
        // Taken once the levels are saved and before the assignments are written.
        m_usrSprAntes = m_tablas->usrSprAntes();
        grabarUsuarioSupervisor(m_tablas->cdsAsignaEnrolamientoSupervisor(), false, usuario);
    }
    if (!superSuper) {
        grabarUsuarioSupervisor(m_asignaEnrolamiento, true, usuario);
    }
}

void DmSistema::supervisorDeUsuarioGrabado(ClientDataSet &ds)
{
    // With level 0 supervisor levels are not in use, and saving a user writes no assignments.
    if (globalEntero(kGlobalNivelSupervisores) > 0) {
        guardarInformacionUsuariosSupervisor(sisEntero(ds, "US_CODIGO"), false);
    }
}

void DmSistema::actualizaInformacionUsuariosSupervisor()
{
    if (contexto().avisaCambio) {
        contexto().avisaCambio(
            {kEntidadEmpleados, kEntidadUsuarios, kEntidadUsuariosSupervisor, kEntidadSupervisores});
    }
}

bool DmSistema::guardarEmailEmpresarialBidireccionalSuperVisor(const QString &email)
{
    VelaLookupDataSet &ds = cdsUsuariosSuperEnrolamiento();
    // The portal company comes from the row's own CM_CODIGO, not from the company that is open.
    return guardaCorreoEmpleado(ds, email, buildEmpresaPortal(sisTexto(ds, "CM_CODIGO").trimmed()));
}

bool DmSistema::supervisoresRelacionadosGrupo()
{
    const bool hay = servidorSistema().supervisoresRelacionadosGrupo(
        sisEntero(cdsGrupos(), "GR_CODIGO"), sisTexto(cdsEmpresasAccesos(), "CM_CODIGO"), true);
    restablecerSupervisoresRelacionadosGrupo(hay);
    return hay;
}

void DmSistema::restablecerSupervisoresRelacionadosGrupo(bool valor)
{
    // The mark goes one way: true sets GR_A_SUPER to S, false leaves what the group had.
    if (!valor) {
        return;
    }
    VelaLookupDataSet &grupos = cdsGrupos();
    if (!grupos.isEditing()) {
        grupos.edit();
    }
    grupos.field(QStringLiteral("GR_A_SUPER")).setAsString(QStringLiteral("S"));
}

void DmSistema::cambiarEstadoEnrolamiento()
{
    VelaLookupDataSet &ds = cdsUsuariosSuperEnrolamiento();
    // A row already being inserted or edited is left in that state.
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
}

void DmSistema::agregarNivelSupervisor(ClientDataSet &usuarios, ClientDataSet &nivel)
{
    // Handed to setLAgregarSuper by the guard: true when the user name is missing, false on the
    // other ways out. The guard also folds the new row into the base data, so it does not remain a
    // pending change.
    bool rechazado = false;
    const auto termina = qScopeGuard([this, &nivel, &rechazado] {
        nivel.mergeChangeLog();
        if (m_tablas != nullptr) {
            m_tablas->setLAgregarSuper(rechazado);
        }
    });
    QString base;
    QString nombre;
    const int empleado = sisEntero(usuarios, "CB_CODIGO");
    if (!sisMarcado(usuarios, "US_ES_EMP") || empleado < 1) {
        base = sisTexto(usuarios, "US_CORTO").trimmed();
        if (base.isEmpty()) {
            dsDialogoError(QStringLiteral("Agregar Registro"),
                           QStringLiteral("Se debe indicar un nombre de usuario"));
            rechazado = true;
            return;
        }
        nombre = base;
    } else {
        VelaLookupDataSet &empleados = cdsEmpleadosPortal();
        // An employee who cannot be found adds no level, but is not a refusal: rechazado stays
        // false.
        if (!empleados.isActive() || !empleados.locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado))) {
            return;
        }
        const QString nombres = sisTexto(empleados, "CB_NOMBRES").trimmed();
        const QString paterno = sisTexto(empleados, "CB_APE_PAT").trimmed();
        const QString materno = sisTexto(empleados, "CB_APE_MAT").trimmed();
        // Initials of the name and both surnames; without a second surname, the last letter of the
        // first takes its place. Juan Pérez López gives JPL, Ana Ruiz gives ARz.
        base = nombres.left(1) + paterno.left(1) + (materno.isEmpty() ? paterno.right(1) : materno.left(1));
        nombre = (nombres + QLatin1Char(' ') + paterno + QLatin1Char(' ') + materno).left(30);
    }
    // ARz becomes ARZ, and the short name mgarcia becomes MGA. The loop then takes the first free
    // number: with MGA1 and MGA2 present the code is MGA3, and a gap in the numbers is filled.
    const QString prefijo = base.left(3).toUpper();
    QString codigo;
    for (int n = 1;; ++n) {
        codigo = prefijo + QString::number(n);
        if (!nivel.locate(QStringLiteral("Codigo"), OleVariant(codigo))) {
            break;
        }
    }
    nivel.append();
    nivel.field(QStringLiteral("Codigo")).setAsString(codigo);
    nivel.field(QStringLiteral("Supervisor")).setAsString(nombre);
    for (const char *campo : {"Equipo", "Enabled", "Activo", "Temp"}) {
        nivel.field(QLatin1String(campo)).setAsBoolean(true);
    }
    nivel.post();
}

// ---- Leaving and re-hired employees ----

void DmSistema::cargarUsuarioSupervisor(int empleado, int usuario)
{
    static_cast<void>(empleado); // the user is looked up by its number in the open company
    VelaLookupDataSet &ds = cdsUsuariosSuperEnrolamiento();
    ds.conectar();
    ds.locate(QStringLiteral("US_CODIGO;CM_CODIGO"), {OleVariant(usuario), OleVariant(empresaAbierta())});
    enrolamientoSupervisor();
    if (m_tablas != nullptr) {
        m_tablas->enrolamientoSupervisor();
    }
    // Levels are loaded when they are in use and m_tablas is there to hold them.
    if (globalEntero(kGlobalNivelSupervisores) > 0 && m_tablas != nullptr) {
        if (VelaLookupDataSet *niveles = m_tablas->cdsSupervisores()) {
            cargarNivelesSupervisores(*niveles, usuario);
        }
        m_tablas->cargaSuperNiveles(usuario);
    }
}

bool DmSistema::verificarAreasUsuarioSupervisor()
{
    return (m_tablas != nullptr && m_tablas->verificarNiveles()) || verificarNiveles();
}

void DmSistema::modificarUsuarioSupervisor()
{
    cdsUsuariosSuperEnrolamiento().modificar();
}

// The result is false in one case, when neither level check gives a positive answer. A missing
// right or configuration shows a message and returns true, so true does not mean that the user was
// changed.
bool DmSistema::bajaTemporalUsuarioSupervisor(int empleado, int usuario)
{
    if (!contexto().tieneDerecho || !contexto().tieneDerecho(kDerechoAgregarSupervisor, 1)) {
        dsDialogoError(QStringLiteral("Error"), QString::fromUtf8(kSupSinDerecho));
        return true;
    }
    cdsEmpresasPortal().conectar();
    cargarUsuarioSupervisor(empleado, usuario);
    if (!verificarAreasUsuarioSupervisor()) {
        return false;
    }
    if (supervisoresConfigurados()) {
        modificarUsuarioSupervisor();
    } else {
        dsDialogoError(QStringLiteral("Baja"), QString::fromUtf8(kSupSinParametros));
    }
    return true;
}

void DmSistema::actualizarBajaUsuarioSupervisor()
{
    VelaLookupDataSet &ds = cdsUsuariosSuperEnrolamiento();
    // Read before the link is cut: once CB_CODIGO is 0, revisaSupervisor would have no employee
    // number to compare with.
    m_usuarioSuperProceso = sisEntero(ds, "CB_CODIGO");
    const int usuario = sisEntero(ds, "US_CODIGO");
    const QString correo = sisTexto(ds, "US_EMAIL");
    if (!ds.isEditing()) {
        ds.edit();
    }
    // US_USA_QTZ and US_A_CARDO are left as they are. A row that passed revisaSupervisor has one
    // of them marked, so it still meets the rule on boxes without the employee.
    sisAsigna(ds, "US_ES_EMP", OleVariant(QStringLiteral("N")));
    sisAsigna(ds, "CB_CODIGO", OleVariant(0));
    sisAsigna(ds, "US_EMAIL", OleVariant(correo));
    try {
        ds.enviar();
    } catch (...) {
        // A refused unlink is not left for a later save to send.
        if (ds.isEditing()) {
            // cancel drops the row still being edited; cancelUpdates drops what was posted but not
            // accepted.
            ds.cancel();
        }
        ds.cancelUpdates();
        throw;
    }
    // Changes can remain after a send that threw nothing, and they are dropped as well.
    if (ds.changeCount() > 0) {
        ds.cancelUpdates();
    }
    // The leaving employee may not be linked again while the dialog is open.
    setUsuarioSuperBaja(true, usuario);
    ds.mergeChangeLog();
}

void DmSistema::reactivarUsuarioSupervisor()
{
    cdsEmpresasPortal().conectar();
    VelaLookupDataSet &ds = cdsUsuariosSuperEnrolamiento();
    setUsuarioSuperBaja(true, sisEntero(ds, "US_CODIGO"));
    ds.edit();
    // Activation alone: the employee link and the boxes are not touched here, and the row still
    // has to pass revisaSupervisor when it is posted.
    sisAsigna(ds, "US_ACTIVO", OleVariant(QStringLiteral("S")));
    ds.enviar();
    if (ds.changeCount() > 0) {
        ds.cancelUpdates();
    }
}

void DmSistema::bajaUsuarioSupervisor(int empleado, int usuario)
{
    setUsuarioSuperBaja(true, usuario);
    cargarUsuarioSupervisor(empleado, usuario);
    if (m_tablas != nullptr) {
        // The second argument is true for a departure and false in
        // guardarInformacionUsuariosSupervisor, which handles an ordinary save.
        m_tablas->grabaNivelUsuarioSuper(usuario, true);
    }
    // The same two assignment sets as in an ordinary save are written, but with 0 as the user and
    // the leaving user in the extra last argument.
    if (globalEntero(kGlobalNivelSupervisores) >= 1) {
        if (m_tablas != nullptr) {
            grabarUsuarioSupervisor(m_tablas->cdsAsignaEnrolamientoSupervisor(), false, 0, usuario);
        }
        grabarUsuarioSupervisor(m_asignaEnrolamiento, true, 0, usuario);
    }
}

} // namespace cardo
