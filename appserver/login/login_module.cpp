/*
 * Answers the login module's operations: each handler reads its parameters from the request,
 * checks them against the session, works on the system database and writes a JSON reply.
 * LoginModule::tabla builds one LoginHandlers object and binds its methods into the operation
 * table, so the settings reader and the throttle are shared by all calls. A login passes the
 * throttle, then the password check, then the account and system checks, and only after those does
 * it get a user record and perhaps a session. Failed attempts are tracked twice: in the throttle
 * by name and address, and in US_FALLAS on the user's row, which leads to the lock. Several
 * handlers use call.session without testing it and so depend on the access level given to them in
 * the table.
 */
#include "appserver/login/login_module.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/login/login_throttle.h"
#include "appserver/core/password_hasher.h"
#include "appserver/core/request_context.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "foundation/cifrado.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace cardo {

namespace {

// Multiplied by day counts from the security rules to compare with millisecond timestamps. One day
// is 86,400,000 ms, so 25 days already exceed a 32-bit integer; the products below are therefore
// computed in qint64.
constexpr qint64 kLoginDiaMs = 24 * 60 * 60 * 1000;

const QLatin1String kLoginResult("Result");

// A user as the login needs it: the directory's row with the password and the login state.
struct LoginUsuario
{
    Usuario usuario;
    int nivel = 0;
    QString grupoDescripcion;
    // Hash, salt and iteration count as stored; the password itself is never read back, only
    // verified against these.
    ClaveGuardada clave;
    int fallas = 0;
    // Milliseconds since the epoch. Empty means that no registered login has been recorded, and
    // the inactivity check then does not apply.
    std::optional<qint64> ultimaEntrada;
    // Milliseconds since the epoch. Empty until a first accepted login or a password change fills
    // US_FEC_CLAVE, and an empty value never counts as expired.
    std::optional<qint64> ultimoCambioClave;
    // The user's navigation: "S" when the standard groups are shown beside the own tree, and the
    // node number selected when the tree opens (0: the default).
    QString arbol;
    int forma = 0;
};

// Keeps a NULL column apart from 0: read as 0, it would be a moment in 1970 and would trip the
// inactivity and expiry checks at once.
std::optional<qint64> loginOptionalMs(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

// fromMSecsSinceEpoch gives local time, so the date sent to the client is in the server's time
// zone.
DateTime loginDateTime(qint64 ms)
{
    return DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

// Reply of the operations that have nothing to return; a failure reaches the client as a thrown
// Error instead.
void loginWriteEmptyObject(JsonWriter &out)
{
    out.beginObject().endObject();
}

// The password rules of a new password, with the messages that the client also shows.
void loginCheckPasswordRules(const QString &clave, const ReglasSeguridad &reglas)
{
    // Independent of the configured rules: even with every minimum at 0, an empty password is
    // refused.
    if (clave.isEmpty()) {
        throw Error(QStringLiteral("La clave de acceso no puede quedar vacía"));
    }
    // A minimum length of 0 or less switches this rule off. With 8, a password of 7 characters is
    // refused and one of 8 passes.
    if (reglas.passwordLongitud >= 1 && clave.size() < reglas.passwordLongitud) {
        throw Error(QStringLiteral("Clave De Acceso Debe Tener Por Lo Menos %1 Caracteres")
                        .arg(reglas.passwordLongitud));
    }
    int letras = 0;
    int digitos = 0;
    // Only unaccented Latin letters and the digits 0 to 9 are counted; other characters add to the
    // length alone. "año2024" has length 7, 4 digits and 2 letters, because the ñ is not counted,
    // so a rule of 3 letters refuses it.
    for (const QChar c : clave) {
        if (c >= u'0' && c <= u'9') {
            ++digitos;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            ++letras;
        }
    }
    // The minimums for letters and digits work separately, and 0 turns either one off. The first
    // rule broken decides the message, in the order empty, length, letters, digits.
    if (reglas.passwordLetras > 0 && letras < reglas.passwordLetras) {
        throw Error(QStringLiteral("Clave De Acceso Debe Incluir Por Lo Menos %1 %2")
                        .arg(reglas.passwordLetras)
                        .arg(QStringLiteral("Letras")));
    }
    if (reglas.passwordDigitos > 0 && digitos < reglas.passwordDigitos) {
        throw Error(QStringLiteral("Clave De Acceso Debe Incluir Por Lo Menos %1 %2")
                        .arg(reglas.passwordDigitos)
                        .arg(QStringLiteral("Dígitos")));
    }
}

// The known-good addresses of the login throttle, in the system database (DIR_CONOCIDA).
LoginThrottle::Almacen almacenConocidas(ServerStorage &storage)
{
    // Both callbacks hold the storage by reference and are kept by the throttle, so the storage
    // must outlive the LoginHandlers object that owns it.
    LoginThrottle::Almacen almacen;
    almacen.carga = [&storage] {
        std::vector<LoginThrottle::Conocida> conocidas;
        QSqlQuery q =
            sqlExec(storage.sistema(),
                    QStringLiteral("SELECT DC_USUARIO, DC_DIRECCION, DC_MOMENTO FROM DIR_CONOCIDA"));
        while (q.next()) {
            conocidas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
        }
        return conocidas;
    };
    // Replaces the row for a user and address, so a repeated save refreshes DC_MOMENTO rather than
    // adding a duplicate.
    almacen.guarda = [&storage](const LoginThrottle::Conocida &c) {
        const QSqlDatabase sistema = storage.sistema();
        // The cut values serve both the DELETE and the INSERT. If the DELETE used the full text, a
        // name longer than 100 characters would never match its stored row and the rows would pile
        // up.
        const QString usuario = c.usuario.left(100);
        const QString direccion = c.direccion.left(64);
        // The old row's removal and the new row's insertion are committed together, so a failure
        // between them does not commit the loss of a known address.
        SqlTransaction transaction(sistema);
        sqlExec(sistema, QStringLiteral("DELETE FROM DIR_CONOCIDA WHERE DC_USUARIO = ? AND DC_DIRECCION = ?"),
                {usuario, direccion});
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO DIR_CONOCIDA (DC_USUARIO, DC_DIRECCION, DC_MOMENTO) VALUES (?, ?, ?)"),
                {usuario, direccion, c.momento});
        transaction.commit();
    };
    return almacen;
}

// One instance serves all operations of the module. What lasts from one call to the next sits in
// the throttle, the session store and the database; the handlers keep the data of a single call in
// local variables.
class LoginHandlers final
{
public:
    LoginHandlers(ServerStorage &storage, SessionStore &sessions, RightsTable &rights)
        : m_storage(storage)
        , m_sessions(sessions)
        , m_rights(rights)
        , m_settings(storage)
        , m_throttle(storage.clock(), LoginThrottle::Programa(), almacenConocidas(storage))
    {}

    void usuarioLogin(OperationCall &call, JsonWriter &out);
    void loginAD(OperationCall &call, JsonWriter &out);
    void usuarioLogout(OperationCall &call, JsonWriter &out);
    void usuarioBloquea(OperationCall &call, JsonWriter &out);
    void grabaBloqueoSistema(OperationCall &call, JsonWriter &out);
    void usuarioCambiaPswd(OperationCall &call, JsonWriter &out);
    void getCompanys(OperationCall &call, JsonWriter &out);
    void getAccesos(OperationCall &call, JsonWriter &out);
    void checkVersionDatos(OperationCall &call, JsonWriter &out);
    void getSeguridad(OperationCall &call, JsonWriter &out);
    void setSeguridad(OperationCall &call, JsonWriter &out);
    void getNotificacionAdvertencia(OperationCall &call, JsonWriter &out);
    void setNotificacionAdvertencia(OperationCall &call, JsonWriter &out);
    void getServicioReportesCorreos(OperationCall &call, JsonWriter &out);
    void setServicioReportesCorreos(OperationCall &call, JsonWriter &out);
    void getDatosActualizacionCliente(OperationCall &call, JsonWriter &out);

private:
    std::optional<LoginUsuario> buscaUsuario(const QString &corto);
    std::optional<LoginUsuario> buscaUsuario(int codigo);
    std::optional<LoginUsuario> leeUsuario(QSqlQuery &query);
    // Called by usuarioLogin for a wrong password on an active, unlocked account; a limite of 0 or
    // less counts without locking.
    int cuentaFalla(int codigo, int limite);
    QByteArray paqueteUsuario(const LoginUsuario &usuario, const ReglasSeguridad &reglas);

    // These three are borrowed, not owned. They must live as long as any copy of the operation
    // table, since its entries keep this object alive.
    ServerStorage &m_storage;
    SessionStore &m_sessions;
    RightsTable &m_rights;
    SystemSettings m_settings;
    // Must stay a member of the shared object: a throttle created per call would start without the
    // failures of earlier calls.
    LoginThrottle m_throttle;
};

// Turns the query's first row into a LoginUsuario, or returns nothing when there is no row. Values
// are taken by position, so the indexes 0 to 16 must follow the column order of
// loginUsuarioSelect; a column inserted in the middle shifts all those after it.
std::optional<LoginUsuario> LoginHandlers::leeUsuario(QSqlQuery &query)
{
    if (!query.next()) {
        return std::nullopt;
    }
    LoginUsuario u;
    u.usuario.codigo = query.value(0).toInt();
    u.usuario.corto = query.value(1).toString();
    u.usuario.nombre = query.value(2).toString();
    u.usuario.grupo = query.value(3).toInt();
    // Flags are true only for exactly "S". A NULL or any other text therefore reads as inactive
    // here, but as not locked and with no password change due in the two flags that follow.
    u.usuario.activo = query.value(4).toString() == QLatin1String("S");
    u.usuario.bloqueado = query.value(5).toString() == QLatin1String("S");
    u.usuario.cambiaClave = query.value(6).toString() == QLatin1String("S");
    // Hash and salt are stored as hexadecimal text and decoded to raw bytes for PasswordHasher.
    u.clave.hash = QByteArray::fromHex(query.value(7).toString().toLatin1());
    u.clave.salt = QByteArray::fromHex(query.value(8).toString().toLatin1());
    u.clave.iterations = query.value(9).toInt();
    u.nivel = query.value(10).toInt();
    u.fallas = query.value(11).toInt();
    u.ultimaEntrada = loginOptionalMs(query.value(12));
    u.ultimoCambioClave = loginOptionalMs(query.value(13));
    u.grupoDescripcion = query.value(14).toString();
    // Anything but "S", NULL included, becomes "N", so the client gets one of two values.
    u.arbol = query.value(15).toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    u.forma = query.value(16).toInt();
    // Releases the cursor once the values have been copied, so that it is not still open when the
    // caller goes on to update the same table.
    query.finish();
    return u;
}

// Common part of both buscaUsuario queries. It ends in a space because the callers append their
// WHERE clause directly. The LEFT JOIN keeps a user whose group has no row in GRUPO: the login
// still works and the group description is empty.
const QString &loginUsuarioSelect()
{
    static const QString select = QStringLiteral(
        "SELECT U.US_CODIGO, U.US_CORTO, U.US_NOMBRE, U.GR_CODIGO, U.US_ACTIVO, U.US_BLOQUEA, U.US_CAMBIA, "
        "U.US_CLAVE_HASH, U.US_CLAVE_SAL, U.US_CLAVE_ITER, U.US_NIVEL, U.US_FALLAS, U.US_FEC_IN, "
        "U.US_FEC_CLAVE, G.GR_DESCRIP, U.US_ARBOL, U.US_FORMA "
        "FROM USUARIO U LEFT JOIN GRUPO G ON G.GR_CODIGO = U.GR_CODIGO ");
    return select;
}

// Normalizes the name the same way as usuarioBloquea and the throttle key do, so one spelling
// reaches the same user in all three places.
std::optional<LoginUsuario> LoginHandlers::buscaUsuario(const QString &corto)
{
    QSqlQuery query =
        sqlExec(m_storage.sistema(), loginUsuarioSelect() + QStringLiteral("WHERE U.US_CORTO = ?"),
                {UserDirectory::normalizaNombre(corto)});
    return leeUsuario(query);
}

// Lookup by code, used by the password change, where the session already tells who the user is.
std::optional<LoginUsuario> LoginHandlers::buscaUsuario(int codigo)
{
    QSqlQuery query = sqlExec(m_storage.sistema(),
                              loginUsuarioSelect() + QStringLiteral("WHERE U.US_CODIGO = ?"), {codigo});
    return leeUsuario(query);
}

// The condition on a row of USUARIO that keeps the lock away from the last active administrator:
// locking them would leave no one to unlock anybody. Their failed attempts are still slowed down.
QString loginNoEsUltimoAdministrador()
{
    // The fragment refers to the table as USUARIO, so it fits an UPDATE on USUARIO without an
    // alias. With two active, unlocked administrators A and B, A can be locked because B remains;
    // after that, the subquery finds no one else for B, the condition is false and the UPDATE
    // changes no row.
    return QStringLiteral(
               "NOT (USUARIO.GR_CODIGO = %1 AND NOT EXISTS (SELECT 1 FROM USUARIO OTRO WHERE "
               "OTRO.GR_CODIGO = %1 AND OTRO.US_ACTIVO = 'S' AND COALESCE(OTRO.US_BLOQUEA, 'N') <> 'S' "
               "AND OTRO.US_CODIGO <> USUARIO.US_CODIGO))")
        .arg(RightsTable::kGrupoAdministradores);
}

// One more failed attempt in a row; at the limit of the security rules the user is locked.
// Answers the attempts counted so far.
int LoginHandlers::cuentaFalla(int codigo, int limite)
{
    const QSqlDatabase db = m_storage.sistema();
    SqlTransaction transaction(db);
    // The database does the addition, so the count does not depend on the value that buscaUsuario
    // read earlier, before the slow password check.
    sqlExec(db, QStringLiteral("UPDATE USUARIO SET US_FALLAS = US_FALLAS + 1 WHERE US_CODIGO = ?"), {codigo});
    const int fallas =
        sqlScalar(db, QStringLiteral("SELECT US_FALLAS FROM USUARIO WHERE US_CODIGO = ?"), {codigo}).toInt();
    // The count is compared after it was raised: with a limit of 3, the third wrong password in a
    // row gives fallas = 3 and sets the lock. The test is >= so that a count already past a
    // lowered limit locks as well.
    if (limite > 0 && fallas >= limite) {
        sqlExec(db,
                QStringLiteral("UPDATE USUARIO SET US_BLOQUEA = 'S' WHERE US_CODIGO = ? AND ") +
                    loginNoEsUltimoAdministrador(),
                {codigo});
    }
    transaction.commit();
    return fallas;
}

// The user record of an accepted login: one row with the fields that the session reads.
QByteArray LoginHandlers::paqueteUsuario(const LoginUsuario &u, const ReglasSeguridad &reglas)
{
    // The field list and the addRow call below must keep the same order and number of entries,
    // since values are matched to fields by position.
    DataPacketWriter writer({{QStringLiteral("US_CODIGO"), FieldType::Integer, 0, true},
                             {QStringLiteral("US_CORTO"), FieldType::String, 15},
                             {QStringLiteral("US_NOMBRE"), FieldType::String, 50},
                             {QStringLiteral("GR_CODIGO"), FieldType::Integer},
                             {QStringLiteral("US_NIVEL"), FieldType::SmallInt},
                             {QStringLiteral("US_ARBOL"), FieldType::String, 1},
                             {QStringLiteral("US_FORMA"), FieldType::Integer},
                             {QStringLiteral("LOGIN_AD"), FieldType::String, 1},
                             {QStringLiteral("GRUPODESCRIP"), FieldType::String, 30},
                             {QStringLiteral("US_FEC_IN"), FieldType::DateTime},
                             {QStringLiteral("TIMEOUT"), FieldType::Integer},
                             {QStringLiteral("LIMITEPASS"), FieldType::Integer},
                             {QStringLiteral("LETRASPASS"), FieldType::Integer},
                             {QStringLiteral("DIGITOPASS"), FieldType::Integer}},
                            {0});
    // LOGIN_AD is always "N", in line with loginAD, which never accepts anyone. US_FEC_IN carries
    // the previous login, because u was read before usuarioLogin updates the row, and is null on a
    // first login. The password minimums from the security rules travel in the same row.
    writer.addRow({u.usuario.codigo, u.usuario.corto, u.usuario.nombre, u.usuario.grupo, u.nivel, u.arbol,
                   u.forma, QStringLiteral("N"), u.grupoDescripcion,
                   u.ultimaEntrada ? QVariant(loginDateTime(*u.ultimaEntrada).days()) : QVariant(),
                   reglas.timeOut, reglas.passwordLongitud, reglas.passwordLetras, reglas.passwordDigitos});
    return writer.packet();
}

// Checks a name and password in one of two modes. With lRegistrarIngresoLogin true it records the
// login and opens a session; with false it only verifies, and inside an existing session it may
// also name an authorizer. Refusals by the throttle are thrown as errors, while the other outcomes
// go out as a LogReply number in "Result".
void LoginHandlers::usuarioLogin(OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const QString nombre = r.text(QLatin1String("NombreCorto"));
    // The password arrives enciphered and is decoded before it is verified against the stored
    // hash.
    const QString clave = descifraClave(r.text(QLatin1String("Clave")));
    const QString computadora = r.text(QLatin1String("ComputerName"));
    const bool allowReentry = r.boolean(QLatin1String("AllowReentry"));
    // The client's own count is read and dropped; what counts is US_FALLAS on the server.
    r.integer(QLatin1String("Intentos"));
    const bool registrar = r.boolean(QLatin1String("lRegistrarIngresoLogin"));

    // The check of a second user's password inside a session (the authorization of concept
    // changes) first forgets the authorizer that an earlier check left.
    const bool verificaAutorizador = !registrar && call.session.has_value();
    // Done before anything that can refuse or throw, so a check that is throttled or fails leaves
    // the session with no authorizer (0) instead of the earlier one.
    if (verificaAutorizador) {
        m_sessions.asignaAutorizador(call.sessionToken, 0);
    }

    // Before anything costs: a name or an address that has failed too often waits its turn.
    const QString nombreNormal = UserDirectory::normalizaNombre(nombre);
    // The normalized name and this address together are the key for all throttle calls below; they
    // must be given the same pair, or failures and successes would not meet.
    const QString direccion = RequestContext::direccion();
    // The wait is in milliseconds and is rounded up to whole seconds: 1 ms shows as 1, 1500 ms as
    // 2 and 2000 ms as 2, so the message never tells the user to wait 0 seconds.
    if (const qint64 espera = m_throttle.espera(nombreNormal, direccion); espera > 0) {
        throw Error(QString::fromUtf8("Demasiados intentos fallidos de ingreso; espere %1 segundos antes de "
                                      "intentar de nuevo")
                        .arg((espera + 999) / 1000));
    }

    const ReglasSeguridad reglas = m_settings.reglasSeguridad();
    // Read once, so the inactivity check, the expiry check and the stored timestamps all use the
    // same moment.
    const qint64 now = m_storage.clock()();
    const std::optional<LoginUsuario> encontrado = buscaUsuario(nombre);
    // Asked before either branch that computes a password hash, the expensive step of a login, and
    // for unknown names too.
    if (!m_throttle.turnoHash(nombreNormal, direccion)) {
        throw Error(
            QString::fromUtf8("El servidor recibe demasiados intentos de ingreso a la vez; intente de "
                              "nuevo en unos segundos"));
    }

    // The default covers both an unknown name and a wrong password. The branches below are ordered
    // so that the password is verified first: that an account is inactive or locked is told only
    // to someone who knows its password.
    int reply = LoginModule::lrAccessDenied;
    QByteArray datos;
    if (!encontrado) {
        // As costly as a wrong password, and the same answer: no reply tells which names exist.
        static const ClaveGuardada nadie = PasswordHasher::hash(QStringLiteral("-"));
        // The result is ignored on purpose; the call is made for the time it takes.
        PasswordHasher::verify(clave, nadie);
        m_throttle.falla(nombreNormal, direccion);
    } else if (const LoginUsuario &u = *encontrado; !PasswordHasher::verify(clave, u.clave)) {
        m_throttle.falla(nombreNormal, direccion);
        // Inactive or locked accounts gain no further count in US_FALLAS; the throttle has
        // recorded the failure in any case.
        if (u.usuario.activo && !u.usuario.bloqueado) {
            cuentaFalla(u.usuario.codigo, reglas.passwordIntentos);
        }
    } else if (!u.usuario.activo) {
        // From here on the password was right. The refusals in these branches neither add a
        // failure nor clear the earlier ones.
        reply = LoginModule::lrUserInactive;
    } else if (u.usuario.bloqueado) {
        reply = LoginModule::lrLockedOut;
    } else if (u.usuario.grupo != RightsTable::kGrupoAdministradores && m_settings.sistemaBloqueado()) {
        // Administrators pass while the system is blocked; otherwise nobody could log in to lift
        // the block through grabaBloqueoSistema.
        reply = LoginModule::lrSystemBlock;
    } else if (reglas.inactividad > 0 && u.ultimaEntrada &&
               now - *u.ultimaEntrada >= qint64(reglas.inactividad) * kLoginDiaMs) {
        // The limit itself counts as inactive: with a rule of 30 days, a last login 2,592,000,000
        // ms ago or more is refused. A rule of 0 disables the check.
        reply = LoginModule::lrInactiveBlock;
    } else if (registrar && !allowReentry && [&] {
                   // Runs only for a registered login without AllowReentry. A session on the same
                   // computer is no obstacle, as it is replaced further down; one on a different
                   // computer gives lrLoggedIn. The name is cut to 64 characters for the
                   // comparison.
                   const QStringList computadoras = m_sessions.computadorasActivas(u.usuario.codigo);
                   return std::any_of(computadoras.begin(), computadoras.end(),
                                      [&](const QString &otra) { return otra != computadora.left(64); });
               }()) {
        reply = LoginModule::lrLoggedIn;
    } else {
        // Three replies count as accepted: a password that must be changed or has expired still
        // gets the user record and, if registered, a session, which usuarioCambiaPswd needs. The
        // forced change is tested first, so it wins when both apply.
        if (u.usuario.cambiaClave) {
            reply = LoginModule::lrChangePassword;
        } else if (reglas.passwordExpiracion > 0 && u.ultimoCambioClave &&
                   now - *u.ultimoCambioClave >= qint64(reglas.passwordExpiracion) * kLoginDiaMs) {
            reply = LoginModule::lrExpiredPassword;
        } else {
            reply = LoginModule::lrOK;
        }
        // Being non-empty, this record is what sets an accepted login apart in "Datos"; the
        // refused branches leave it empty.
        datos = paqueteUsuario(u, reglas);
        m_throttle.acierto(nombreNormal, direccion);
        // The expiry of a password that was never changed counts from its first login.
        if (registrar) {
            // COALESCE keeps an existing password date and fills in only a missing one.
            sqlExec(
                m_storage.sistema(),
                QStringLiteral("UPDATE USUARIO SET US_FALLAS = 0, US_FEC_CLAVE = COALESCE(US_FEC_CLAVE, ?), "
                               "US_FEC_IN = ? WHERE US_CODIGO = ?"),
                {now, now, u.usuario.codigo});
        } else {
            // Same as above but without US_FEC_IN: verifying a password is not an entry, so it
            // must not restart the inactivity period or change the last login shown to the user.
            sqlExec(
                m_storage.sistema(),
                QStringLiteral("UPDATE USUARIO SET US_FALLAS = 0, US_FEC_CLAVE = COALESCE(US_FEC_CLAVE, ?) "
                               "WHERE US_CODIGO = ?"),
                {now, u.usuario.codigo});
        }
        // Only a password in force makes an authorizer: one to be changed or expired does not.
        if (verificaAutorizador && reply == LoginModule::lrOK) {
            m_sessions.asignaAutorizador(call.sessionToken, u.usuario.codigo);
        }
        if (registrar) {
            // A client that ended without a logout comes back from the same computer.
            m_sessions.cierraDeComputadora(u.usuario.codigo, computadora);
            // Opened after the old sessions of this computer are closed, so that the closing
            // cannot reach the new session.
            call.newSessionToken = m_sessions.abre(u.usuario, computadora);
        }
    }

    out.beginObject();
    out.name(QLatin1String("Datos"));
    // Refused logins have the same fields as accepted ones, with a null "Datos". "Autorizacion" is
    // always null.
    oleVariantToJson(out, datos.isEmpty() ? OleVariant() : OleVariant::fromByteArray(datos), true);
    out.name(QLatin1String("Autorizacion"));
    oleVariantToJson(out, OleVariant(), true);
    out.name(QLatin1String("Intentos")).number(reglas.passwordIntentos);
    out.name(kLoginResult).number(reply);
    out.endObject();
}

// Reads its parameters without using them and always answers lrNotFound with null data.
void LoginHandlers::loginAD(OperationCall &call, JsonWriter &out)
{
    // This server knows no Windows identities: the client goes on to its own login.
    const RequestReader r(call.request, call.operationName);
    r.text(QLatin1String("ComputerName"));
    r.boolean(QLatin1String("AllowReentry"));
    r.integer(QLatin1String("Tipo"));
    r.text(QLatin1String("sDominioUsuario"));
    out.beginObject();
    out.name(QLatin1String("Tipo")).number(0);
    out.name(QLatin1String("Datos"));
    oleVariantToJson(out, OleVariant(), true);
    out.name(QLatin1String("Autorizacion"));
    oleVariantToJson(out, OleVariant(), true);
    out.name(kLoginResult).number(int(LoginModule::lrNotFound));
    out.endObject();
}

void LoginHandlers::usuarioLogout(OperationCall &call, JsonWriter &out)
{
    // The session that the call carries ends; "Usuario" names no one else's.
    const RequestReader r(call.request, call.operationName);
    r.integer(QLatin1String("Usuario"));
    // Without a session nothing is ended or written, yet the reply is still 0, so a repeated
    // logout does no harm.
    call.endSession = call.session.has_value();
    if (call.endSession) {
        // US_FEC_OUT is bound as a date and time, unlike US_FEC_IN, which holds plain
        // milliseconds.
        sqlExec(m_storage.sistema(), QStringLiteral("UPDATE USUARIO SET US_FEC_OUT = ? WHERE US_CODIGO = ?"),
                {QDateTime::fromMSecsSinceEpoch(m_storage.clock()()), call.session->usuario});
    }
    out.beginObject().name(kLoginResult).number(0).endObject();
}

void LoginHandlers::usuarioBloquea(OperationCall &call, JsonWriter &out)
{
    // Anyone may ask, so the request decides nothing: a user is locked only when the server's
    // own count of failed attempts has reached the limit (the login has locked it then already).
    const RequestReader r(call.request, call.operationName);
    const QString nombre = r.text(QLatin1String("NombreCorto"));
    r.text(QLatin1String("ComputerName"));
    r.integer(QLatin1String("Intentos"));
    const int limite = m_settings.reglasSeguridad().passwordIntentos;
    // A limit of 0 means that users are never locked for failures; without this test, US_FALLAS >=
    // 0 would match anyone.
    if (limite > 0) {
        // This still has an effect when the limit was lowered: a user with 3 failures under a
        // limit of 5 is not locked, but once the limit is 3 this request locks them. An unknown
        // name matches no row and gets the same empty reply.
        sqlExec(
            m_storage.sistema(),
            QStringLiteral("UPDATE USUARIO SET US_BLOQUEA = 'S' WHERE US_CORTO = ? AND US_FALLAS >= ? AND ") +
                loginNoEsUltimoAdministrador(),
            {UserDirectory::normalizaNombre(nombre), limite});
    }
    loginWriteEmptyObject(out);
}

void LoginHandlers::grabaBloqueoSistema(OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const bool bloqueo = r.boolean(QLatin1String("lValorBloqueo"));
    // The table asks only for a session for this operation, so the restriction to administrators
    // rests on this test.
    if (call.session->grupo != RightsTable::kGrupoAdministradores) {
        throw Error(textoSinDerecho());
    }
    m_settings.setSistemaBloqueado(bloqueo);
    loginWriteEmptyObject(out);
}

// Changes the password of the session's own user, after verifying the current one. Every check
// comes before the transaction, so a refused change writes nothing.
void LoginHandlers::usuarioCambiaPswd(OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const int usuario = r.integer(QLatin1String("Usuario"));
    const QString actual = descifraClave(r.text(QLatin1String("ClaveActual")));
    const QString nueva = descifraClave(r.text(QLatin1String("ClaveNueva")));
    if (usuario != call.session->usuario) {
        throw Error(QStringLiteral("La operación %1 sólo cambia la clave del usuario de la sesión")
                        .arg(call.operationName));
    }
    const std::optional<LoginUsuario> u = buscaUsuario(usuario);
    // A user row that no longer exists gives the same message as a wrong current password.
    if (!u || !PasswordHasher::verify(actual, u->clave)) {
        throw Error(QStringLiteral("La clave de acceso actual no es correcta"));
    }
    loginCheckPasswordRules(nueva, m_settings.reglasSeguridad());
    const QSqlDatabase db = m_storage.sistema();
    SqlTransaction transaction(db);
    UserDirectory(m_storage).cambiaClave(usuario, nueva);
    const qint64 ahora = m_storage.clock()();
    // Clearing US_CAMBIA ends the lrChangePassword reply, and the new US_FEC_CLAVE restarts the
    // expiry period. That column takes milliseconds, while US_FEC_PWD takes the calendar date of
    // the same moment.
    sqlExec(
        db,
        QStringLiteral("UPDATE USUARIO SET US_CAMBIA = 'N', US_FALLAS = 0, US_FEC_CLAVE = ?, US_FEC_PWD = ? "
                       "WHERE US_CODIGO = ?"),
        {ahora, QDateTime::fromMSecsSinceEpoch(ahora).date(), usuario});
    transaction.commit();
    loginWriteEmptyObject(out);
}

void LoginHandlers::getCompanys(OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const int usuario = r.integer(QLatin1String("Usuario"));
    const int tipo = r.integer(QLatin1String("Tipo"));
    const Session &session = *call.session;
    // A code of 0 stands for the session's user; any other code must match it.
    if (usuario != 0 && usuario != session.usuario) {
        throw Error(QStringLiteral("La operación %1 sólo da las empresas del usuario de la sesión")
                        .arg(call.operationName));
    }
    // No database location or credential ever leaves the server: those fields go out empty. The
    // company's digit marks its badges and the files of its movements.
    DataPacketWriter writer({{QStringLiteral("CM_CODIGO"), FieldType::String, 10, true},
                             {QStringLiteral("CM_NOMBRE"), FieldType::String, 50},
                             {QStringLiteral("CM_DATOS"), FieldType::String, 255},
                             {QStringLiteral("CM_USRNAME"), FieldType::String, 30},
                             {QStringLiteral("CM_PASSWRD"), FieldType::String, 30},
                             {QStringLiteral("CM_NIVEL0"), FieldType::String, 255},
                             {QStringLiteral("CM_TIPO"), FieldType::SmallInt},
                             {QStringLiteral("CM_BD_ID"), FieldType::String, 16},
                             {QStringLiteral("CM_DIGITO"), FieldType::String, 1}},
                            {0});
    // Only active companies of the requested type are read. A NULL digit becomes an empty text.
    QSqlQuery query =
        sqlExec(m_storage.sistema(),
                QStringLiteral(
                    "SELECT CM_CODIGO, CM_NOMBRE, CM_NIVEL0, CM_TIPO, COALESCE(CM_DIGITO, '') FROM COMPANY "
                    "WHERE CM_TIPO = ? AND CM_ACTIVO = 'S' ORDER BY CM_NOMBRE, CM_CODIGO"),
                {tipo});
    std::vector<std::vector<QVariant>> rows;
    while (query.next()) {
        // Nine values in the order of the writer's fields: the three empty texts fill CM_DATOS,
        // CM_USRNAME and CM_PASSWRD, and CM_BD_ID is computed from the company code instead of
        // being read from the table.
        rows.push_back({query.value(0).toString(), query.value(1).toString(), QString(), QString(), QString(),
                        query.value(2).toString(), query.value(3).toInt(),
                        Router::llaveBaseDatos(query.value(0).toString()), query.value(4).toString()});
    }
    query.finish();
    // The rows were collected and the query finished first, so no cursor is open while the rights
    // are consulted. Companies closed to the session's group are left out silently; if none
    // remains, the packet has no rows.
    for (const std::vector<QVariant> &row : rows) {
        if (m_rights.accesoEmpresa(session.grupo, row[0].toString())) {
            writer.addRow(row);
        }
    }
    oleVariantToJson(out, OleVariant::fromByteArray(writer.packet()), true);
}

void LoginHandlers::getAccesos(OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const int grupo = r.integer(QLatin1String("Grupo"));
    const QString company = r.text(QLatin1String("Company"));
    const Session &session = *call.session;
    // Unlike in getCompanys, 0 has no special meaning here: the group must equal that of the
    // session.
    if (grupo != session.grupo) {
        throw Error(QStringLiteral("La operación %1 sólo da los derechos del grupo de la sesión")
                        .arg(call.operationName));
    }
    if (!m_rights.accesoEmpresa(session.grupo, company)) {
        throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(company.left(40)));
    }
    const bool todos = session.grupo == RightsTable::kGrupoAdministradores;
    // Administrators need no lookup, since the loop gives them every bit.
    const QHash<int, int> derechos = todos ? QHash<int, int>() : m_rights.derechos(session.grupo, company);
    // The array is indexed from 1, so a right's number is its position: right 501 is at index 501.
    OleVariant arreglo = OleVariant::createArray(1, LoginModule::kDerechosArreglo);
    for (int i = 1; i <= LoginModule::kDerechosArreglo; ++i) {
        // The mask keeps the low 15 bits, because each entry goes out as a signed 16-bit number:
        // 0x7FFF is 32767, its largest value, and one more bit would turn it negative. A right
        // missing from the hash reads as 0, which grants nothing.
        const int bits = todos ? 0x7FFF : (derechos.value(i) & 0x7FFF);
        arreglo.setAt(i, OleVariant::fromSmallint(qint16(bits)));
    }
    out.beginObject().name(kLoginResult);
    varArrayToJsonC(out, arreglo);
    out.endObject();
}

void LoginHandlers::checkVersionDatos(OperationCall &call, JsonWriter &out)
{
    // Puts the version of the call's company database beside the newest one this server knows;
    // call.empresa is why the operation is registered with its company flag set.
    VelaParams params;
    params.addInteger(QStringLiteral("VersionActual"), m_storage.versionEmpresa(call.empresa));
    params.addInteger(QStringLiteral("VersionUltima"), ServerStorage::ultimaVersionEmpresa());
    oleVariantToJson(out, params.varValues(), true);
}

// Any session may read these rules, whereas writing them through setSeguridad needs the modify bit
// of kDerechoSeguridad.
void LoginHandlers::getSeguridad(OperationCall &, JsonWriter &out)
{
    oleVariantToJson(out, m_settings.seguridad(), true);
}

void LoginHandlers::setSeguridad(OperationCall &call, JsonWriter &out)
{
    // The array is handed on whole, and the right to write has been demanded by the operation
    // table, not here.
    m_settings.setSeguridad(RequestReader(call.request, call.operationName).array(QLatin1String("Valores")));
    loginWriteEmptyObject(out);
}

void LoginHandlers::getNotificacionAdvertencia(OperationCall &, JsonWriter &out)
{
    oleVariantToJson(out, m_settings.notificacionAdvertencia(), true);
}

void LoginHandlers::setNotificacionAdvertencia(OperationCall &call, JsonWriter &out)
{
    m_settings.setNotificacionAdvertencia(
        RequestReader(call.request, call.operationName).array(QLatin1String("Valores")));
    loginWriteEmptyObject(out);
}

void LoginHandlers::getServicioReportesCorreos(OperationCall &call, JsonWriter &out)
{
    // Asked by the login dialog before anyone has logged in: without a session only the
    // password-recovery flag and the numbers go out, not the folders and the address.
    OleVariant valores = m_settings.servicioReportesCorreos();
    // The first three entries are blanked rather than removed, so the later values keep their
    // positions for the client. Only this local array changes, not the stored settings.
    if (!call.session) {
        for (int i = 0; i < 3; ++i) {
            valores.setAt(i, OleVariant(QString()));
        }
    }
    oleVariantToJson(out, valores, true);
}

void LoginHandlers::setServicioReportesCorreos(OperationCall &call, JsonWriter &out)
{
    // Shares its right with the notification settings: whoever may modify those may modify these.
    m_settings.setServicioReportesCorreos(
        RequestReader(call.request, call.operationName).array(QLatin1String("Valores")));
    loginWriteEmptyObject(out);
}

void LoginHandlers::getDatosActualizacionCliente(OperationCall &call, JsonWriter &out)
{
    // This server distributes no client builds: every build may stay.
    RequestReader(call.request, call.operationName).variant(QLatin1String("Parametros"));
    VelaParams params;
    // With Actualizar false, the path and the error message go out empty but present, so the reply
    // keeps its full set of names.
    params.addBoolean(QStringLiteral("Actualizar"), false);
    params.addString(QStringLiteral("Ruta"), QString());
    params.addString(QStringLiteral("MensajeError"), QString());
    oleVariantToJson(out, params.varValues(), true);
}

} // namespace

ModuleTable LoginModule::tabla(ServerStorage &storage, SessionStore &sessions, RightsTable &rights)
{
    // Each bound operation holds a copy of this pointer, so the handlers live as long as any entry
    // of the table, even after this function has returned.
    const auto handlers = std::make_shared<LoginHandlers>(storage, sessions, rights);
    const auto bind = [handlers](void (LoginHandlers::*method)(OperationCall &, JsonWriter &)) {
        return [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); };
    };
    ModuleTable table = ModuleTable::of(ServerModule::Login);
    using H = LoginHandlers;
    // Adds one operation. The right and its mask are given with Acceso::ConDerecho and are 0 for
    // the other access levels; empresa defaults to false.
    const auto add = [&](const char *operation, Acceso acceso, int derecho, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &), bool empresa = false) {
        table.operations.push_back(
            {QString::fromLatin1(operation), acceso, derecho, mascara, bind(method), empresa});
    };
    // The session is optional because the operation serves both a first login, which has none, and
    // the check of an authorizer inside an open session.
    add("usuariologin", Acceso::SesionOpcional, 0, 0, &H::usuarioLogin);
    add("LoginAD", Acceso::SinSesion, 0, 0, &H::loginAD);
    add("UsuarioLogout", Acceso::SesionOpcional, 0, 0, &H::usuarioLogout);
    add("UsuarioBloquea", Acceso::SinSesion, 0, 0, &H::usuarioBloquea);
    // ConSesion is a precondition of this handler and of the next three: they dereference
    // call.session without testing it, so loosening their access level would require a test in the
    // handler.
    add("GrabaBloqueoSistema", Acceso::ConSesion, 0, 0, &H::grabaBloqueoSistema);
    add("UsuarioCambiaPswd", Acceso::ConSesion, 0, 0, &H::usuarioCambiaPswd);
    add("getcompanys", Acceso::ConSesion, 0, 0, &H::getCompanys);
    add("GetAccesos", Acceso::ConSesion, 0, 0, &H::getAccesos);
    add("CheckVersionDatos", Acceso::ConSesion, 0, 0, &H::checkVersionDatos, true);
    add("GetSeguridad", Acceso::ConSesion, 0, 0, &H::getSeguridad);
    add("SetSeguridad", Acceso::ConDerecho, kDerechoSeguridad, DerechoModifica, &H::setSeguridad, true);
    add("GetNotificacionAdvertencia", Acceso::ConDerecho, kDerechoNotificacion, DerechoConsulta,
        &H::getNotificacionAdvertencia);
    add("SetNotificacionAdvertencia", Acceso::ConDerecho, kDerechoNotificacion, DerechoModifica,
        &H::setNotificacionAdvertencia, true);
    // Open without a session for the login dialog; the handler itself then reduces what it
    // returns.
    add("GetServicioReportesCorreos", Acceso::SesionOpcional, 0, 0, &H::getServicioReportesCorreos);
    add("SetServicioReportesCorreos", Acceso::ConDerecho, kDerechoNotificacion, DerechoModifica,
        &H::setServicioReportesCorreos, true);
    add("GetDatosActualizacionCliente", Acceso::SinSesion, 0, 0, &H::getDatosActualizacionCliente);
    return table;
}

// Gives other code the same check that usuarioCambiaPswd applies, so that the rules and messages
// for a new password stay in one place.
void LoginModule::revisaReglasClave(const QString &clave, const ReglasSeguridad &reglas)
{
    loginCheckPasswordRules(clave, reglas);
}

} // namespace cardo
