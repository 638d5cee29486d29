/*
 * Carries a user record from the server's read through defaults, checks and save, and handles the
 * user of an employee who leaves. The read fills the main data set and two lookups; the duplicate
 * checks search a lookup, so an accepted save reloads them. The steps share three pieces of state:
 * the stored password remembered when an edit starts, the minimum password length from the server,
 * and the flag and user number that let setBajaUsuario skip most checks. The base class runs the
 * general flow and calls DmSistema for further defaults and checks.
 */
#include "foundation/cifrado.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/text_utils.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDateTime>
#include <QScopeGuard>

#include <cmath>
#include <utility>

namespace cardo {

namespace {

// The group that sees every user.
constexpr int kUsuGrupoTodos = 1;
// The company code's place in a company record.
constexpr int kUsuPosicionEmpresa = 5;

Field *usuCampo(ClientDataSet &ds, const char *campo)
{
    return ds.findField(QString::fromLatin1(campo));
}

// A missing field and a null one both read as empty, so the checks treat them as not captured.
QString usuTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = usuCampo(ds, campo);
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Missing and null read as 0, which the callers' "< 1" tests then refuse.
int usuEntero(ClientDataSet &ds, const char *campo)
{
    const Field *f = usuCampo(ds, campo);
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

bool usuMarcado(ClientDataSet &ds, const char *campo)
{
    return usuTexto(ds, campo) == QLatin1String("S");
}

// A field that the data set lacks is passed over without an error.
void usuAsigna(ClientDataSet &ds, const char *campo, const OleVariant &valor)
{
    if (Field *f = usuCampo(ds, campo)) {
        f->setValue(valor);
    }
}

// The number of the user of the lookup whose fields hold the values, when it is not the user
// given; 0 when there is none. The server keeps each of those values to one user.
int usuOtroUsuario(VelaLookupDataSet &lookup, const QString &campos, const QList<OleVariant> &valores,
                   int usuario)
{
    // A lookup that is not active reports no other user. The search moves the lookup's cursor, and
    // the number is read from the row found.
    if (!lookup.isActive() || !lookup.locate(campos, valores)) {
        return 0;
    }
    const int encontrado = usuEntero(lookup, "US_CODIGO");
    // Saving user 7, a match on row 7 gives 0 and a match on row 9 gives 9.
    return encontrado == usuario ? 0 : encontrado;
}

[[noreturn]] void usuRechaza(const char *mensaje)
{
    throw DataSetError(QString::fromUtf8(mensaje));
}

} // namespace

// Empty stands for no open company. The bounds are tested before reading, so a record with
// positions 0 to 4 gives an empty code instead of a read past its end.
QString DmBaseSistema::empresaAbierta() const
{
    const OleVariant empresa = m_contexto.empresa ? m_contexto.empresa() : OleVariant();
    return empresa.isArray() && empresa.lowBound() <= kUsuPosicionEmpresa &&
                   empresa.highBound() >= kUsuPosicionEmpresa
               ? empresa.at(kUsuPosicionEmpresa).toString().trimmed()
               : QString();
}

void DmBaseSistema::instalaUsuarios()
{
    nombra(m_usuarios, "cdsUsuarios");
    nombra(m_usuariosLookup, "cdsUsuariosLookup");
    nombra(m_usuariosSupervisorLookup, "cdsUsuariosSupervisorLookup");
    for (VelaLookupDataSet *ds : {&m_usuarios, &m_usuariosLookup, &m_usuariosSupervisorLookup}) {
        ds->setLookupName(QStringLiteral("Usuarios"));
        ds->setLookupKeyField(QStringLiteral("US_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("US_NOMBRE"));
        ds->setLookupActivoField(QStringLiteral("US_ACTIVO"));
    }
    // Has to follow the loop, which has just set US_NOMBRE for this lookup too.
    m_usuariosSupervisorLookup.setLookupDescriptionField(QStringLiteral("US_CORTO"));
    instalaDerechos(m_usuarios, kDerechoUsuarios);

    // The main rows are those for the active group, while the lookups are read with the group that
    // sees every user; a duplicate check can thus find a user that the main rows do not show.
    m_usuarios.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        int longitud = 0;
        bool bloqueo = false;
        const int grupo = m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0;
        ds.setData(servidorSistema().getUsuarios(longitud, grupo, bloqueo).toByteArray());
        // Kept before the second read, which receives the same two variables again.
        m_passwordLongitud = longitud;
        m_bloqueoSistema = bloqueo;
        if (m_contexto.setPasswordLongitud) {
            m_contexto.setPasswordLongitud(longitud);
        }
        m_usuariosLookup.setData(
            servidorSistema().getUsuarios(longitud, kUsuGrupoTodos, bloqueo).toByteArray());
        // The second lookup reuses the first one's rows, which spares a third call to the server.
        m_usuariosSupervisorLookup.setData(m_usuariosLookup.data());
    };
    // The lookups are filled by the users' read.
    m_usuariosLookup.alAdquirirDatos = [this](VelaClientDataSet &) { m_usuarios.refrescar(); };
    m_usuariosSupervisorLookup.alAdquirirDatos = m_usuariosLookup.alAdquirirDatos;
    m_usuarios.events().beforeEdit = [this](ClientDataSet &ds) {
        m_claveEncriptada = usuTexto(ds, "US_PASSWRD");
    };
    // Clearing the remembered password keeps the one of a row edited earlier out of the new row's
    // checks.
    m_usuarios.events().onNewRecord = [this](ClientDataSet &ds) {
        m_claveEncriptada.clear();
        usuAsigna(ds, "US_CODIGO", OleVariant(servidorSistema().getNuevoUsuario()));
        usuAsigna(ds, "US_CAMBIA", OleVariant(QStringLiteral("S")));
        usuAsigna(ds, "US_NIVEL", OleVariant(1));
        usuAsigna(ds, "US_BLOQUEA", OleVariant(QStringLiteral("N")));
        usuAsigna(ds, "US_DENTRO", OleVariant(QStringLiteral("N")));
        usuAsigna(ds, "US_ACTIVO", OleVariant(QStringLiteral("S")));
        nuevoUsuarioSistema(ds);
    };
    m_usuarios.events().beforePost = [this](ClientDataSet &ds) { revisaUsuario(ds); };
    m_usuarios.events().afterOpen = [this](ClientDataSet &ds) { instalaCamposUsuario(ds); };
    m_usuarios.alEnviarDatos = [this](VelaClientDataSet &ds) { grabaUsuarios(ds); };
    // A deletion goes to the server at once. The test on enviando keeps a deletion made during a
    // send from starting a second one.
    m_usuarios.events().afterDelete = [this](ClientDataSet &) {
        if (!m_usuarios.enviando()) {
            m_usuarios.enviar();
        }
    };
    // An error whose message contains XAK1 is shown as a repeated user name; the others pass
    // unchanged. The text is replaced in a copy because the error received is const.
    m_usuarios.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind,
                                              const ReconcileError &error) {
        if (!error.message.contains(QLatin1String("XAK1"))) {
            return reconciliaErrorGeneral(row, kind, error);
        }
        ReconcileError otro = error;
        otro.message = QString::fromUtf8("¡ Nombre De Usuario Ya Existe !");
        return reconciliaErrorGeneral(row, kind, otro);
    };
}

// Runs before each post and refuses it by throwing. The checks come first, then the normalised
// values, then the password.
void DmBaseSistema::revisaUsuario(ClientDataSet &ds)
{
    // The skipped checks hold only for the row of the flow that skips them.
    const bool completa =
        !m_usuarioSuperBaja || (m_usuarioBaja != 0 && usuEntero(ds, "US_CODIGO") != m_usuarioBaja);
    // An inactive user skips this block only: the password, domain and company checks below still
    // apply to it.
    if (completa && usuMarcado(ds, "US_ACTIVO")) {
        const bool empleado = usuMarcado(ds, "US_ES_EMP");
        const bool qtz = usuMarcado(ds, "US_USA_QTZ");
        const bool cardo = usuMarcado(ds, "US_A_CARDO");
        // Together the two refusals demand Qtz or CARDO; being an employee only changes the
        // message.
        if (!empleado && !qtz && !cardo) {
            usuRechaza(
                "El usuario debe tener marcada al menos una casilla de \r\nEs Empleado, Usa Qtz o Acceso "
                "a CARDO para poder guardar el registro.");
        }
        if (empleado && !qtz && !cardo) {
            usuRechaza("El usuario debe tener marcada la casilla de \r\nUsa Qtz o Acceso a CARDO para poder "
                       "guardar el registro.");
        }
        if (usuEntero(ds, "US_CODIGO") < 1) {
            usuRechaza("Número De Usuario Debe Ser Mayor A 0");
        }
        if (qtz) {
            const QString correo = usuTexto(ds, "US_EMAIL").trimmed();
            if (correo.isEmpty()) {
                usuRechaza(
                    "Para que el usuario use Qtz, se debe capturar una dirección de correo electrónico");
            }
            if (!validaEmail(correo)) {
                usuRechaza("El correo electrónico no es válido, debe estar capturado en el formato "
                           "usuario@dominio.com");
            }
        }
        if (cardo && usuTexto(ds, "US_NOMBRE").trimmed().isEmpty()) {
            usuRechaza("El Nombre Del Usuario No Puede Quedar Vacío");
        }
        if (usuTexto(ds, "US_CORTO").trimmed().isEmpty()) {
            usuRechaza("El Nombre Corto De Usuario No Puede Quedar Vacío");
        }
        if (empleado && usuEntero(ds, "CB_CODIGO") < 1) {
            usuRechaza("Se debe indicar un empleado para poder actualizar el registro.");
        }
        if (cardo && usuEntero(ds, "GR_CODIGO") < 1) {
            usuRechaza("Se debe indicar un Grupo de usuario para poder actualizar el registro.");
        }
        // Stops the post with SilentAbort, which carries no message from here.
        if (!revisaCorreoUsuario(ds)) {
            throw SilentAbort();
        }
    }

    // The server never sends a stored password: a new row's password is always new, and so is
    // one typed over the stored (scrambled) value or its clear text. The supervisor operations'
    // posts touch no password.
    const bool cardo = usuMarcado(ds, "US_A_CARDO");
    // When the checks are skipped, revisaClave does not run and cambio stays false, so the stored
    // scrambled value is not scrambled again. A user without access to CARDO may leave the
    // password blank as far as exigeClave goes, and its characters are not checked.
    const bool cambio = completa && revisaClave(ds, true, cardo, cardo);

    // The values the checks normalise are written only once every check passed, so that a
    // refused post leaves what was typed.
    const bool sinEmpresa = usuTexto(ds, "CM_CODIGO").trimmed().isEmpty();
    const QString dominio = completa ? revisaDominio(ds) : usuTexto(ds, "US_DOMAIN");
    // Runs for the skipped row as well, so the link between employee and user is checked even
    // then.
    revisaUsuarioSistema(ds, m_usuariosLookup);
    if (completa) {
        if (sinEmpresa) {
            usuAsigna(ds, "CB_CODIGO", OleVariant(0));
        }
        usuAsigna(ds, "US_DOMAIN", OleVariant(dominio));
        usuAsigna(ds, "US_CORTO", OleVariant(usuTexto(ds, "US_CORTO").trimmed().toUpper()));
    }
    // Last, so that a refused post never leaves a scrambled value in the field.
    if (cambio) {
        guardaClave(ds);
    }
}

// Attaches the handlers that date a password change and an exit. They keep references to ds and to
// this module, so both must outlive the handlers.
void DmBaseSistema::instalaCamposUsuario(ClientDataSet &ds)
{
    const auto ahora = [this] {
        return m_contexto.ahora ? m_contexto.ahora() : DateTime::fromQDateTime(QDateTime::currentDateTime());
    };
    if (Field *clave = usuCampo(ds, "US_PASSWRD")) {
        // Stores the typed text itself before dating it. Rounding down drops the hour: 46000.75 is
        // written as 46000.0.
        clave->events().onSetText = [&ds, ahora](Field &f, const QString &texto) {
            f.setAsString(texto);
            if (Field *fecha = ds.findField(QStringLiteral("US_FEC_PWD"))) {
                fecha->setValue(OleVariant(DateTime(std::floor(ahora().days()))));
            }
        };
    }
    if (Field *dentro = usuCampo(ds, "US_DENTRO")) {
        dentro->events().onChange = [&ds, ahora](Field &f) {
            // Any value other than S counts as an exit, an empty one included, but only while the
            // row is being edited. The full moment is stored here, hour included.
            if (ds.isEditing() && f.asString() != QLatin1String("S")) {
                if (Field *salida = ds.findField(QStringLiteral("US_FEC_OUT"))) {
                    salida->setValue(OleVariant(ahora()));
                }
            }
        };
    }
}

// Returns whether the field holds a clear password that guardaClave must scramble, and checks it
// when it is really new. Suppose the stored value is X1 and its clear text is abc. X1 left in the
// field returns false; typing abc returns true without any check, since the password is the same;
// typing xyz is checked and returns true. With nuevoRegistroCambia, an inserted row is always
// checked. The remembered value must come from the row being posted.
bool DmBaseSistema::revisaClave(ClientDataSet &ds, bool nuevoRegistroCambia, bool exigeClave,
                                bool validaCaracteres)
{
    const QString guardada = m_claveEncriptada;
    const QString tecleada = usuTexto(ds, "US_PASSWRD");
    const bool nuevoRegistro = nuevoRegistroCambia && ds.state() == DataSetState::Insert;
    const bool cambio = nuevoRegistro || tecleada != guardada;
    if (cambio && (nuevoRegistro || tecleada != descifraClave(guardada))) {
        if (exigeClave && tecleada.trimmed().isEmpty()) {
            usuRechaza("La Clave De Acceso Del Usuario No Puede Quedar Vacía");
        }
        // The length counts the text untrimmed. With a minimum of 8, seven characters are refused;
        // a minimum of 0 turns the rule off.
        if (m_passwordLongitud > 0 && tecleada.size() < m_passwordLongitud) {
            throw DataSetError(QString::fromUtf8("Clave De Acceso Debe Tener Por Lo Menos %1 Caracteres")
                                   .arg(m_passwordLongitud));
        }
        QString mensaje;
        // Without a callback there is no rule on characters; with one, the callback supplies the
        // text of the refusal.
        if (validaCaracteres && m_contexto.validaCaracteresClave &&
            !m_contexto.validaCaracteresClave(tecleada, mensaje)) {
            throw DataSetError(mensaje);
        }
    }
    return cambio;
}

// Expects clear text in the field. The scrambled value is remembered too, so that a later post of
// the same row finds no difference and does not scramble it again.
void DmBaseSistema::guardaClave(ClientDataSet &ds)
{
    const QString cifrada = cifraClave(usuTexto(ds, "US_PASSWRD"));
    usuAsigna(ds, "US_PASSWRD", OleVariant(cifrada));
    m_claveEncriptada = cifrada;
}

// Returns the domain trimmed and in upper case without writing it, so that the caller can assign
// it after the remaining checks. Without a lookup given, it searches the general one.
QString DmBaseSistema::revisaDominio(ClientDataSet &ds, VelaLookupDataSet *lookup)
{
    VelaLookupDataSet &todos = lookup != nullptr ? *lookup : m_usuariosLookup;
    // A domain name that another user has is refused however the session logged in.
    const QString dominio = usuTexto(ds, "US_DOMAIN").trimmed().toUpper();
    const int usuario = usuEntero(ds, "US_CODIGO");
    // The value this user already has in the lookup. Only a domain that differs from it is
    // searched among the other users, so saving an unchanged one is never refused here.
    const QString antes = todos.isActive() && todos.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario))
                              ? usuTexto(todos, "US_DOMAIN").trimmed().toUpper()
                              : QString();
    if (!dominio.isEmpty() && dominio != antes &&
        usuOtroUsuario(todos, QStringLiteral("US_DOMAIN"), {OleVariant(dominio)}, usuario) != 0) {
        throw DataSetError(QString::fromUtf8("El Usuario del Dominio: %1 está repetido").arg(dominio));
    }
    return dominio;
}

// Gives 0 both when no other user has the employee and when the row has no complete link, that is,
// when the company is blank or the employee is 0.
int DmBaseSistema::otroUsuarioDelEmpleado(ClientDataSet &ds)
{
    const QString empresa = usuTexto(ds, "CM_CODIGO").trimmed();
    const int empleado = usuEntero(ds, "CB_CODIGO");
    if (empresa.isEmpty() || empleado == 0) {
        return 0;
    }
    return usuOtroUsuario(m_usuariosLookup, QStringLiteral("CM_CODIGO;CB_CODIGO"),
                          {OleVariant(empresa), OleVariant(empleado)}, usuEntero(ds, "US_CODIGO"));
}

void DmBaseSistema::grabaUsuarios(VelaClientDataSet &ds)
{
    const auto termina = [this] { m_usuarioSuperBaja = false; };
    // Read before postData, which ends the edit.
    const bool posteo = ds.isEditing();
    // The supervisor relations edited in the dialog go with this save only.
    const bool grabarSuper = std::exchange(m_grabarSuper, false);
    // The flag that skips checks must still be on here, because posting an open row runs
    // revisaUsuario; it is turned off only afterwards.
    ds.postData();
    if (ds.changeCount() == 0) {
        termina();
        return;
    }
    // Taken before reconciliar, as the company copy needs the same changes after the save.
    const OleVariant delta = ds.deltaNull();
    const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
    int errores = 0;
    const bool grabado = ds.reconciliar(servidorSistema().grabaUsuarios(delta, usuario, errores));
    termina();
    // A refused save ends here: the company, the lookups and the listeners keep what they had.
    if (!grabado) {
        return;
    }
    const bool enEmpresa = errores == 0 && !empresaAbierta().isEmpty();
    if (enEmpresa) {
        servidorSistema().actualizaUsuariosEmpresa(m_contexto.empresa(), delta);
    }
    // These two answers are dropped; this read serves only to bring the lookups up to date with
    // the save.
    int longitud = 0;
    bool bloqueo = false;
    m_usuariosLookup.setData(servidorSistema().getUsuarios(longitud, kUsuGrupoTodos, bloqueo).toByteArray());
    m_usuariosSupervisorLookup.setData(m_usuariosLookup.data());
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio({kEntidadUsuarios});
    }
    // The relations are saved only when the save began with the row open for editing, as posteo
    // recorded.
    if (posteo && grabarSuper) {
        supervisorDeUsuarioGrabado(ds);
    }
    // Last: a refused copy leaves the user saved, and the lookups already follow the save.
    if (usuEntero(ds, "CB_CODIGO") > 0 && (enEmpresa || (posteo && grabarSuper))) {
        correoUsuarioGrabado(ds);
    }
}

// With these defaults a new user is an employee with access to CARDO, so revisaUsuario will ask
// for an employee, a name and a group before the first save.
void DmSistema::nuevoUsuarioSistema(ClientDataSet &ds)
{
    usuAsigna(ds, "US_PORTAL", OleVariant(QStringLiteral("S")));
    usuAsigna(ds, "US_ES_EMP", OleVariant(QStringLiteral("S")));
    usuAsigna(ds, "US_USA_QTZ", OleVariant(QStringLiteral("N")));
    usuAsigna(ds, "US_A_CARDO", OleVariant(QStringLiteral("S")));
}

// The lookup is a parameter because the users and the security users each check against their own.
void DmSistema::revisaUsuarioSistema(ClientDataSet &ds, VelaLookupDataSet &lookup)
{
    const QString empresa = usuTexto(ds, "CM_CODIGO").trimmed();
    if (!empresa.isEmpty()) {
        const int empleado = usuEntero(ds, "CB_CODIGO");
        if (empleado == 0) {
            usuRechaza("El Campo De Empleado No Puede Quedar Vacío");
        }
        // Employee 120 held by user 9 is refused when saving user 7, and accepted when user 7
        // itself holds it.
        const int otro =
            usuOtroUsuario(lookup, QStringLiteral("CM_CODIGO;CB_CODIGO"),
                           {OleVariant(empresa), OleVariant(empleado)}, usuEntero(ds, "US_CODIGO"));
        if (otro != 0) {
            throw DataSetError(
                QStringLiteral("El Empleado %1 ya esta asignado al Usuario #%2").arg(empleado).arg(otro));
        }
    }
    const ContextoAdministracion &c = contexto();
    if (c.soloLoginAD && c.soloLoginAD() && usuTexto(ds, "US_DOMAIN").trimmed().isEmpty()) {
        usuRechaza("El Usuario del Dominio No Puede Quedar Vacío");
    }
    // A blank US_JEFE only warns, and the post goes on. With supervisor enrolment on in the open
    // company there is no warning.
    if (tomaEditandoUsuarios()) {
        const bool enrola =
            !empresaAbierta().isEmpty() && c.globalBooleano && c.globalBooleano(kGlobalEnrolaSupervisores);
        if (!enrola && usuEntero(ds, "US_JEFE") < 1 && c.advertencia) {
            c.advertencia(QStringLiteral("Advertencia"),
                          QStringLiteral("El Campo De Reporta A No Puede Quedar Vacío"));
        }
    }
}

QString DmSistema::preguntaBajaUsuario()
{
    return QString::fromUtf8("Empleado baja está relacionado con un Usuario/Supervisor activo, \r\n¿Desea "
                             "mantenerlo activo?");
}

void DmSistema::modificaUsuarios(bool navegacion)
{
    // Set before the dialog opens, so that it is already in place while the dialog runs.
    m_navegacionUsuarios = navegacion;
    if (contexto().abreEdicion) {
        contexto().abreEdicion(claseEdicionUsuarios());
    }
}

// Tries the open company first, and asks the server for another one only when setBajaUsuario finds
// no user there. The notice of change goes out in either case.
void DmSistema::bajaUsuario(int empleado, bool quitarUsuario)
{
    const QString empresa = empresaAbierta();
    if (!setBajaUsuario(empleado, empresa, quitarUsuario)) {
        // The server answers by employee and company; its answer counts only when it is one of
        // the session's companies.
        const QString otra =
            servidorSistema().getUserConfidencialidad(empleado, empresa).toString().trimmed();
        VelaLookupDataSet &empresas = cdsEmpresas();
        empresas.conectar();
        if (!otra.isEmpty() && otra != empresa &&
            empresas.locate(QStringLiteral("CM_CODIGO"), OleVariant(otra)) &&
            setBajaUsuario(empleado, otra, quitarUsuario)) {
            // User 0 removes the employee's link in the open company, after the user was handled
            // under the other one.
            grabaEmpleadoUsuario(empleado, 0);
        }
    }
    if (contexto().avisaCambio) {
        contexto().avisaCambio({kEntidadUsuarios});
    }
}

// Returns true once a user was found, even if the server then refuses the change, so that
// bajaUsuario does not go on to another company. False means that no user has this employee and
// company.
bool DmSistema::setBajaUsuario(int empleado, const QString &empresa, bool quitarUsuario)
{
    VelaLookupDataSet &usuarios = cdsUsuarios();
    // The checks stay skipped only for this employee's user, and only until this flow ends,
    // however it ends.
    setUsuarioSuperBaja(true);
    // The filter is lifted because it could hide the user from locate, and its state is kept to be
    // put back.
    const bool filtrado = usuarios.isFiltered();
    usuarios.setFiltered(false);
    const auto termina = qScopeGuard([this, &usuarios, filtrado] {
        setUsuarioSuperBaja(false);
        // A post refused by a check throws with the row still in edit; cancelling drops those
        // changes before the filter returns.
        if (usuarios.state() != DataSetState::Browse) {
            usuarios.cancel();
        }
        usuarios.setFiltered(filtrado);
    });
    usuarios.conectar();
    if (empresa.isEmpty() || empleado <= 0 ||
        !usuarios.locate(QStringLiteral("CB_CODIGO;CM_CODIGO"),
                         {OleVariant(empleado), OleVariant(empresa)})) {
        return false;
    }
    // Without a confirma callback the answer counts as no, and the user is deactivated.
    const bool mantener =
        contexto().confirma && contexto().confirma(QStringLiteral("Usuario"), preguntaBajaUsuario());
    const auto desliga = [&usuarios] {
        usuAsigna(usuarios, "CM_CODIGO", OleVariant(QString()));
        usuAsigna(usuarios, "CB_CODIGO", OleVariant(0));
    };
    const int usuario = usuEntero(usuarios, "US_CODIGO");
    // Narrows the skipping from every row to this user, now that its number is known.
    setUsuarioSuperBaja(true, usuario);
    if (mantener && bajaTemporalUsuarioSupervisor(empleado, usuario)) {
        // The supervisor user stays, without the employee, through its own dialog.
        return true;
    }
    usuarios.edit();
    if (mantener) {
        // Kept without its employee, the user is no longer an employee's user: its next save
        // would otherwise be refused for want of an employee.
        desliga();
        usuAsigna(usuarios, "US_ES_EMP", OleVariant(QStringLiteral("N")));
    } else {
        usuAsigna(usuarios, "US_ACTIVO", OleVariant(QStringLiteral("N")));
        bajaUsuarioSupervisor(empleado, usuario);
        // Otherwise the inactive user keeps its company and employee.
        if (quitarUsuario) {
            desliga();
        }
    }
    usuarios.post();
    // The send goes through grabaUsuarios, which also turns the skipping off, so a dialog opened
    // below saves under the full checks.
    usuarios.enviar();
    if (usuarios.changeCount() > 0) {
        // Refused by the server, whose reconcile has told why: the change is taken back, so
        // that no later save of another user sends it.
        usuarios.revertRecord();
        return true;
    }
    if (mantener) {
        modificaUsuarios(false);
    } else {
        usuarios.refrescar();
    }
    return true;
}

// The server call takes the user before the employee, the reverse of this method's order.
void DmSistema::grabaEmpleadoUsuario(int empleado, int usuario)
{
    servidorSistema().grabaEmpleadoUsuario(contexto().empresa(), usuario, empleado);
}

// The server's answer replaces the rows of the main data set; the lookups are not read again here.
void DmBaseSistema::suspendeUsuarios()
{
    const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
    const int grupo = m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0;
    m_usuarios.setData(servidorSistema().suspendeUsuarios(usuario, grupo).toByteArray());
}

void DmBaseSistema::activaUsuarios()
{
    const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
    const int grupo = m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0;
    m_usuarios.setData(servidorSistema().activaUsuarios(usuario, grupo).toByteArray());
}

// Gives 0 when the data set is closed or has no rows, so a caller need not test for a current row.
int DmBaseSistema::usuarioPosicionado()
{
    return m_usuarios.isActive() && !m_usuarios.isEmpty() ? usuEntero(m_usuarios, "US_CODIGO") : 0;
}

// Only the session's own row needs the special right: user 7 on row 8 gets true at once, and on
// row 7 depends on kBitModificaSuUsuario. Without a tieneDerecho callback the own row is refused.
bool DmBaseSistema::puedeModificarUsuarioPropio(ClientDataSet &ds) const
{
    const int propio = m_contexto.usuario ? m_contexto.usuario() : 0;
    if (usuEntero(ds, "US_CODIGO") != propio) {
        return true;
    }
    return m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoUsuarios, kBitModificaSuUsuario);
}

} // namespace cardo
