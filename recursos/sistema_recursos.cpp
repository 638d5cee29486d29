/*
 * Reads, edits and sends the system users on behalf of the employee records module, along with
 * supervisor areas and biometric identifiers. Many operations first look for a hook in `sistema`
 * and hand the work over when it is set; otherwise they work on the data sets held in Datos
 * through the server API. The handlers wired in the constructor do the fetching and sending, so
 * `conectar`, `refrescar` and `enviar` on the users are what reach the server. Edits act on the
 * current row, which makes a successful `locate` the necessary first step before a user is
 * changed. Flows that may change an employee's user end by calling `empleadoCambio`.
 */
#include "recursos/sistema_recursos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/dm_recursos.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/sistema/biometricos_sesion.h"
#include "session/dialogos_sesion.h"

#include <QScopeGuard>

namespace cardo {

// Checks `isActive` instead of connecting, so asking for a name never makes this function load the
// users; callers must accept an empty name until something else has opened the lookup.
QString nombreUsuario(DmRecursos &dm, int usuario)
{
    if (usuario == 0 || dm.sistema() == nullptr) {
        return QString();
    }
    VelaLookupDataSet &usuarios = dm.sistema()->cdsUsuariosLookup();
    return usuarios.isActive() ? usuarios.getDescripcion(QString::number(usuario)) : QString();
}

namespace {

const QString kSisUsuario = QStringLiteral("US_CODIGO");
const QString kSisActivo = QStringLiteral("US_ACTIVO");
const QString kSisEmpleado = QStringLiteral("CB_CODIGO");
const QString kSisCompania = QStringLiteral("CM_CODIGO");
// The user group that sees every user (the administrators').
constexpr int kSisGrupoTodos = 1;
// Global settings of a new employee's user: its group, and whether it must change its password.
constexpr int kSisGlobalGrupoUsuario = 222;
constexpr int kSisGlobalCambiaClave = 225;

APIClienteSistema &sisApi()
{
    return APIClienteSistema::getSingleton();
}

// Enters edit mode only from Browse, so a row already being edited or inserted keeps the values
// typed so far.
void sisEdita(ClientDataSet &ds)
{
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
}

} // namespace

// State behind the public class. The biometric session gets lambdas rather than values, so
// company, user and confidentiality are taken from the DmRecursos when they are asked for, not
// when this object is built. They refer to that DmRecursos directly, as `dm` does, so it must
// outlive this object.
struct SistemaRecursosServidor::Datos
{
    explicit Datos(DmRecursos &d)
        : dm(d)
        , biometricos({.codigoEmpresa = [&d] { return codigoEmpresa(d.empresa()); },
                       .usuario = [&d] { return d.contexto().usuario ? d.contexto().usuario() : 0; },
                       .confidencialidad =
                           [&d] {
                               return d.contexto().confidencialidadUsuario
                                          ? d.contexto().confidencialidadUsuario()
                                          : QString();
                           }})
    {}

    DmRecursos &dm;
    BiometricosSesion biometricos;
    VelaClientDataSet usuarios;
    VelaLookupDataSet usuariosLookup;
    ClientDataSet areas;
    // Number given to the last `cargarUsuarioSupervisor` call handled here;
    // `reactivarUsuarioSupervisor` and `modificarUsuarioSupervisor` work on it. It is 0 until
    // then.
    int supervisor = 0;
    // Answer of `usuarioSuperBaja` when no hook gives one. Loading a supervisor sets it from
    // US_ACTIVO, `bajaUsuario` raises it while it runs, and the send handler of the users kept
    // here clears it.
    bool superBaja = false;
};

// Both bounds are tested before the element is read: an array with bounds 0 to 9 gives element 5,
// while one with bounds 0 to 4, or a value that is no array, gives an empty string.
QString SistemaRecursosServidor::codigoEmpresa(const OleVariant &empresa)
{
    constexpr int kPosicionCodigo = 5;
    return empresa.isArray() && empresa.lowBound() <= kPosicionCodigo &&
                   empresa.highBound() >= kPosicionCodigo
               ? empresa.at(kPosicionCodigo).toString()
               : QString();
}

QString SistemaRecursosServidor::preguntaBaja()
{
    return QString::fromUtf8("Empleado baja está relacionado con un Usuario/Supervisor activo, \r\n¿Desea "
                             "mantenerlo activo?");
}

SistemaRecursosServidor::SistemaRecursosServidor(DmRecursos &dm)
    : m_d(std::make_unique<Datos>(dm))
{
    VelaClientDataSet &u = m_d->usuarios;
    u.setName(QStringLiteral("cdsUsuarios"));
    u.setOwnerName(QStringLiteral("dmSistema"));
    // One fetch fills two sets: the users that the active group may see, and then those of the
    // group that sees everyone for the lookup. Names therefore resolve even for users outside the
    // active group. Without `grupoActivo` the first request goes out with group 0.
    u.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        int longitud = 0;
        bool bloqueo = false;
        const int grupo = grupoActivo ? grupoActivo() : 0;
        ds.setData(sisApi().getUsuarios(longitud, grupo, bloqueo).toByteArray());
        m_d->usuariosLookup.setData(sisApi().getUsuarios(longitud, kSisGrupoTodos, bloqueo).toByteArray());
    };
    u.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        // With nothing pending the server is not called, but the flag below is cleared all the
        // same.
        if (ds.changeCount() > 0) {
            const int usuario = m_d->dm.contexto().usuario ? m_d->dm.contexto().usuario() : 0;
            int errores = 0;
            ds.reconciliar(sisApi().grabaUsuarios(ds.deltaNull(), usuario, errores));
        }
        m_d->superBaja = false;
    };
    u.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // XAK1 in the server's text marks the duplicate user name, which gets a readable message.
        // The error arrives const, so a copy is changed and its other data reaches the common
        // handler untouched.
        if (!error.message.contains(QLatin1String("XAK1"))) {
            return DmRecursos::cdsReconcileError(row, kind, error);
        }
        ReconcileError otro = error;
        otro.message = QString::fromUtf8("¡ Nombre De Usuario Ya Existe !");
        return DmRecursos::cdsReconcileError(row, kind, otro);
    };
    VelaLookupDataSet &l = m_d->usuariosLookup;
    l.setName(QStringLiteral("cdsUsuariosLookup"));
    l.setOwnerName(QStringLiteral("dmSistema"));
    l.setLookupName(QStringLiteral("Usuarios"));
    l.setLookupKeyField(kSisUsuario);
    l.setLookupDescriptionField(QStringLiteral("US_NOMBRE"));
    l.setLookupActivoField(kSisActivo);
    // The lookup has no request of its own: refreshing it refreshes the users, whose fetch handler
    // fills both sets.
    l.alAdquirirDatos = [this](VelaClientDataSet &) { m_d->usuarios.refrescar(); };
}

SistemaRecursosServidor::~SistemaRecursosServidor() = default;

VelaClientDataSet &SistemaRecursosServidor::cdsUsuarios()
{
    // The choice is made at each call, so a set assigned to `sistema.usuarios` after construction
    // takes effect at once.
    return sistema.usuarios != nullptr ? *sistema.usuarios : m_d->usuarios;
}

void SistemaRecursosServidor::conectaUsuarios()
{
    cdsUsuarios().conectar();
}

VelaLookupDataSet &SistemaRecursosServidor::cdsUsuariosLookup()
{
    return sistema.usuariosLookup != nullptr ? *sistema.usuariosLookup : m_d->usuariosLookup;
}

// Connects first because the search runs over the rows already read. Employee and company are
// matched together, since the same employee number can exist in two companies. On success the
// found row is the current one, and callers edit it without searching again.
bool SistemaRecursosServidor::localizaUsuario(int empleado, const QString &compania)
{
    conectaUsuarios();
    return cdsUsuarios().locate(kSisEmpleado + QLatin1Char(';') + kSisCompania,
                                QList<OleVariant>{OleVariant(empleado), OleVariant(compania)});
}

// Changes whichever row is current, so the caller must have located the user beforehand.
void SistemaRecursosServidor::activaUsuario()
{
    VelaClientDataSet &u = cdsUsuarios();
    sisEdita(u);
    u.field(kSisActivo).setAsString(QStringLiteral("S"));
    u.post();
    enviaUsuarios();
}

void SistemaRecursosServidor::enviaUsuarios()
{
    cdsUsuarios().enviar();
}

void SistemaRecursosServidor::bajaUsuario(int empleado, bool quitarUsuario)
{
    // The hook takes over the whole termination, question included; only the notice that the
    // employee's user changed is still given here.
    if (sistema.bajaUsuario) {
        sistema.bajaUsuario(empleado, quitarUsuario);
        if (empleadoCambio) {
            empleadoCambio();
        }
        return;
    }
    VelaClientDataSet &u = m_d->usuarios;
    // The skipped checks are this flow's alone: they end however it ends.
    m_d->superBaja = true;
    const auto termina = qScopeGuard([this, &u] {
        m_d->superBaja = false;
        // An exception between the edit and the post would leave the row open, so the edit is
        // cancelled before the pending changes are looked at.
        if (u.state() != DataSetState::Browse) {
            u.cancel();
        }
        // A change the server refused is taken back: no later save sends it.
        if (u.changeCount() > 0) {
            u.cancelUpdates();
        }
    });
    if (localizaUsuario(empleado, codigoEmpresa(m_d->dm.empresa()))) {
        // Without dialogs the answer counts as No, so the user is deactivated.
        const bool mantener = dialogos != nullptr &&
                              dialogos->preguntaSiNo(QStringLiteral("Usuario"), preguntaBaja(), false, 0);
        // Clearing company and employee breaks the link: `localizaUsuario` no longer finds this
        // user for the employee.
        const auto desliga = [&u] {
            u.field(kSisCompania).setAsString(QString());
            u.field(kSisEmpleado).setAsInteger(0);
        };
        sisEdita(u);
        // Three outcomes. Yes: the user stays active but loses the link, whatever `quitarUsuario`
        // says. No with `quitarUsuario` true: inactive and unlinked. No with it false: inactive,
        // still linked to the employee.
        if (mantener) {
            desliga();
        } else {
            u.field(kSisActivo).setAsString(QStringLiteral("N"));
            if (quitarUsuario) {
                desliga();
            }
        }
        u.post();
        enviaUsuarios();
        if (mantener) {
            modificaUsuarios(false);
        } else {
            u.refrescar();
        }
    }
    // Reached also when the employee has no linked user.
    if (empleadoCambio) {
        empleadoCambio();
    }
}

void SistemaRecursosServidor::cargarUsuarioSupervisor(int empleado, int usuario)
{
    if (sistema.cargarUsuarioSupervisor) {
        sistema.cargarUsuarioSupervisor(empleado, usuario);
        return;
    }
    static_cast<void>(empleado);
    m_d->supervisor = usuario;
    // Closed before the request, so that an answer without data leaves no areas of the previous
    // supervisor behind; `verificarAreasUsuarioSupervisor` then returns false.
    m_d->areas.close();
    const OleVariant areas = sisApi().getUsuarioSupervisores(m_d->dm.empresa(), usuario);
    if (areas.isByteArray()) {
        m_d->areas.setData(areas.toByteArray());
    }
    conectaUsuarios();
    // A user that is not found counts as not inactive: the flag becomes true only for a row that
    // exists and whose US_ACTIVO is other than "S".
    m_d->superBaja = m_d->usuarios.locate(kSisUsuario, OleVariant(usuario)) &&
                     m_d->usuarios.field(kSisActivo).asString() != QLatin1String("S");
}

bool SistemaRecursosServidor::verificarAreasUsuarioSupervisor()
{
    if (sistema.verificarAreasUsuarioSupervisor) {
        return sistema.verificarAreasUsuarioSupervisor();
    }
    return m_d->areas.isActive() && !m_d->areas.isEmpty();
}

void SistemaRecursosServidor::reactivarUsuarioSupervisor()
{
    if (sistema.reactivarUsuarioSupervisor) {
        sistema.reactivarUsuarioSupervisor();
        return;
    }
    conectaUsuarios();
    if (!m_d->usuarios.locate(kSisUsuario, OleVariant(m_d->supervisor))) {
        // Stops here when the number is not among the users, because `activaUsuario` would
        // otherwise activate whatever row happens to be current.
        throw Error(QString::fromUtf8("No existe el usuario supervisor #%1").arg(m_d->supervisor));
    }
    activaUsuario();
}

void SistemaRecursosServidor::agregaUsuarioSupervisor()
{
    if (sistema.agregaUsuarioSupervisor) {
        sistema.agregaUsuarioSupervisor();
    }
}

void SistemaRecursosServidor::modificarUsuarioSupervisor()
{
    if (sistema.modificarUsuarioSupervisor) {
        sistema.modificarUsuarioSupervisor();
        return;
    }
    if (abreEdicionSupervisor) {
        abreEdicionSupervisor(m_d->supervisor);
    }
}

bool SistemaRecursosServidor::usuarioSuperBaja() const
{
    if (sistema.usuarioSuperBaja) {
        return sistema.usuarioSuperBaja();
    }
    return m_d->superBaja;
}

// Prepares a user for the active employee and passes on to `modificaUsuarios`. An employee who
// already has one gets a message naming it, and no row is added. Otherwise the server proposes the
// short name, password, e-mail and domain from the employee's record, and a new row is filled with
// them and with fixed defaults. That row is not posted here; this is left to the step that
// follows.
void SistemaRecursosServidor::agregaEmpleadoUsuario()
{
    const QString titulo = QString::fromUtf8("Creación del Usuario");
    DmRecursos &dm = m_d->dm;
    VelaClientDataSet &u = cdsUsuarios();
    const int empleado = dm.empleado();
    const QString compania = codigoEmpresa(dm.empresa());
    if (localizaUsuario(empleado, compania)) {
        const QString mensaje =
            QString::fromUtf8("Ya existe un Usuario asignado al Número de Empleado %1\r\nSi "
                              "desea un Usuario nuevo hay que borrar el Número de Empleado "
                              "del Usuario #%2")
                .arg(empleado)
                .arg(u.field(kSisUsuario).asInteger());
        if (dialogos != nullptr) {
            dialogos->informacion(titulo, mensaje);
        }
    } else {
        VelaClientDataSet *registro = dm.cdsDatosEmpleado();
        // A record set that is missing or closed is sent as empty data.
        const QByteArray datos =
            registro != nullptr && registro->isActive() ? registro->data() : QByteArray();
        VelaParams respuesta;
        respuesta.setVarValues(
            sisApi().getDatosEmpleadoUsuario(dm.empresa(), OleVariant::fromByteArray(datos)));
        const int error = respuesta.indexOf(QStringLiteral("Error"));
        // An "Error" parameter that is present but blank counts as success.
        if (error >= 0 && !respuesta.at(error).value.toString().trimmed().isEmpty()) {
            dsDialogoError(titulo, respuesta.at(error).value.toString());
        } else {
            const ContextoRecursos &c = dm.contexto();
            // A parameter absent from the answer becomes an empty string, so the field is left
            // empty instead of the lookup by name failing.
            const auto texto = [&respuesta](const char *nombre) {
                const int i = respuesta.indexOf(QLatin1String(nombre));
                return i < 0 ? QString() : respuesta.at(i).value.toString();
            };
            u.append();
            u.field(kSisUsuario).setAsInteger(sisApi().getNuevoUsuario());
            for (const char *campo : {"US_CORTO", "US_PASSWRD", "US_EMAIL", "US_DOMAIN"}) {
                u.field(QLatin1String(campo)).setAsString(texto(campo));
            }
            const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
            u.field(QStringLiteral("US_NOMBRE")).setAsString(info.nombre);
            u.field(kSisCompania).setAsString(compania);
            u.field(kSisEmpleado).setAsInteger(empleado);
            // The context's functions are optional: without them the group is 0, and US_CAMBIA
            // below becomes "N".
            u.field(QStringLiteral("GR_CODIGO"))
                .setAsInteger(c.globalEntero ? c.globalEntero(kSisGlobalGrupoUsuario) : 0);
            const bool cambia = c.globalBooleano && c.globalBooleano(kSisGlobalCambiaClave);
            u.field(QStringLiteral("US_CAMBIA"))
                .setAsString(cambia ? QStringLiteral("S") : QStringLiteral("N"));
            for (const char *campo : {"US_BLOQUEA", "US_USA_QTZ"}) {
                u.field(QLatin1String(campo)).setAsString(QStringLiteral("N"));
            }
            for (const char *campo : {"US_ACTIVO", "US_PORTAL", "US_ES_EMP", "US_A_CARDO"}) {
                u.field(QLatin1String(campo)).setAsString(QStringLiteral("S"));
            }
            u.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
        }
    }
    modificaUsuarios(false);
    if (empleadoCambio) {
        empleadoCambio();
    }
}

void SistemaRecursosServidor::modificaUsuarios(bool agregar)
{
    if (abreEdicionUsuario) {
        abreEdicionUsuario(agregar);
    } else {
        // With no dialog to save the row, the users are sent straight away and `agregar` has no
        // effect.
        enviaUsuarios();
    }
}

int SistemaRecursosServidor::obtenMaxIdBio()
{
    return m_d->biometricos.obtenMaxIdBio();
}

void SistemaRecursosServidor::actualizaIdBio(int empleado, int idBio, const QString &grupo, int invitador)
{
    // Drops the result, so a caller that must know whether the identifier was already taken has to
    // use `actualizaIdBioRepetido`.
    static_cast<void>(actualizaIdBioRepetido(empleado, idBio, grupo, invitador));
}

bool SistemaRecursosServidor::actualizaIdBioRepetido(int empleado, int idBio, const QString &grupo,
                                                     int invitador)
{
    return m_d->biometricos.actualizaIdBio(empleado, idBio, grupo, invitador);
}

void SistemaRecursosServidor::eliminaHuella(int empleado, int invitador, int tipo)
{
    m_d->biometricos.eliminaHuella(empleado, invitador, tipo);
}

// Sets only the dialogs. The other hooks stay empty, so the object returned works on its own users
// and sends edits without opening a screen.
std::unique_ptr<SistemaRecursos> sistemaRecursosConDialogos(DmRecursos &dm, DialogosSesion *dialogos)
{
    auto sistema = std::make_unique<SistemaRecursosServidor>(dm);
    sistema->dialogos = dialogos;
    return sistema;
}

} // namespace cardo
