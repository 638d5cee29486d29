/*
 * Answers the two login operations by which a verified authorizer approves a new version of a
 * payroll concept. Both handlers unpack Parametros and ask the session store who was verified
 * under the call's token. They then check that user in the system database and his group in the
 * rights table, while the approval itself is written to the company's KAR_CONCEP. A refusal is a
 * normal reply with ErrorCount 1 and a message, whereas a missing or malformed integer parameter
 * throws an Error.
 */
#include "appserver/login/autorizacion_conceptos_handlers.h"

#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// These messages contain accented letters in UTF-8 and must go through QString::fromUtf8. Where
// there are placeholders, the first takes the version and the second the concept, so the order of
// the arg calls matters.
const char *const kAutorizaSinVerificar =
    "No hay un usuario autorizador verificado en esta sesión: la versión del concepto no se aprobó";
const char *const kAutorizaOtroUsuario =
    "El usuario autorizador no es el que se verificó en esta sesión: la versión del concepto no se aprobó";
const char *const kAutorizaSinDerecho =
    "El usuario autorizador no tiene derecho a autorizar cambios en los conceptos de nómina";
const char *const kAutorizaSinVersion = "La versión %1 del concepto %2 no existe";
const char *const kAutorizaVersionCerrada =
    "La versión %1 del concepto %2 no es la última pendiente de autorizar: no se aprobó";

// The integer parameter of a list; a missing or non-integer one is refused.
int autorizaParametroEntero(const VelaParams &params, const char *nombre, const QString &operacion)
{
    const int i = params.indexOf(QLatin1String(nombre));
    if (i < 0) {
        throw Error(QStringLiteral("Falta el parámetro %1 en %2").arg(QLatin1String(nombre), operacion));
    }
    bool ok = false;
    // The conversion goes through text, so a number sent as the string 12 is accepted, while 1.5
    // or an empty value is refused and not taken as 0.
    const int valor = params.at(i).value.toString().toInt(&ok);
    if (!ok) {
        throw Error(QStringLiteral("El parámetro %1 de %2 no es un número entero")
                        .arg(QLatin1String(nombre), operacion));
    }
    return valor;
}

// A missing flag counts as false. For IMPORTACION that means the stricter path, where the named
// user must match the verified one.
bool autorizaParametroBooleano(const VelaParams &params, const char *nombre)
{
    const int i = params.indexOf(QLatin1String(nombre));
    return i >= 0 && params.at(i).value.toBool();
}

VelaParams autorizaParametros(const OperationCall &call)
{
    const RequestReader r(call.request, call.operationName);
    VelaParams params;
    params.setVarValues(r.variant(QLatin1String("Parametros")));
    return params;
}

// Builds the reply of both operations. An empty error text means success, and TieneDerecho is
// added only when the caller passes a value, so approval replies do not carry it.
void autorizaResponde(JsonWriter &out, const QString &error, std::optional<bool> tieneDerecho = std::nullopt)
{
    VelaParams respuesta;
    respuesta.addInteger(QStringLiteral("ErrorCount"), error.isEmpty() ? 0 : 1);
    respuesta.addString(QStringLiteral("MensajeError"), error);
    if (tieneDerecho) {
        respuesta.addBoolean(QStringLiteral("TieneDerecho"), *tieneDerecho);
    }
    oleVariantToJson(out, respuesta.varValues(), true);
}

// Holds references and owns nothing: the storage, the sessions and the rights table must outlive
// every operation row built on this object.
class AutorizacionConceptosServicio final
{
public:
    AutorizacionConceptosServicio(ServerStorage &storage, SessionStore &sessions, RightsTable &rights)
        : m_storage(storage)
        , m_sessions(sessions)
        , m_rights(rights)
    {}

    void getDerechoUsuarioAutorizacionConcepto(OperationCall &call, JsonWriter &out)
    {
        const VelaParams params = autorizaParametros(call);
        const int usuario = autorizaParametroEntero(params, "US_CODIGO", call.operationName);
        // Only the authorizer that this session verified is answered for; of anyone else the
        // answer tells nothing.
        const int verificado = m_sessions.autorizador(call.sessionToken);
        // The test for a positive number comes first because a session without an authorizer could
        // otherwise match a request for user 0. The database is asked only when both earlier
        // conditions hold.
        autorizaResponde(out, QString(),
                         verificado > 0 && usuario == verificado && puedeAutorizar(call, usuario));
    }

    void aprobarConceptoNomina(OperationCall &call, JsonWriter &out)
    {
        const VelaParams params = autorizaParametros(call);
        const int version = autorizaParametroEntero(params, "KC_VERSION", call.operationName);
        const int concepto = autorizaParametroEntero(params, "CO_NUMERO", call.operationName);
        // Required for imports too, although its value is then not compared.
        const int pedido = autorizaParametroEntero(params, "USAUTORIZA", call.operationName);
        const bool importacion = autorizaParametroBooleano(params, "IMPORTACION");
        const int verificado = m_sessions.autorizador(call.sessionToken);
        if (verificado <= 0) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaSinVerificar));
            return;
        }
        // An import may name another user, since the UPDATE below writes the verified one in any
        // case.
        if (!importacion && pedido != verificado) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaOtroUsuario));
            return;
        }
        // Checks the verified user and not the requested one, because with an import the two can
        // differ.
        if (!puedeAutorizar(call, verificado)) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaSinDerecho));
            return;
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Opened before the version is read, so that the check and the UPDATE belong to one
        // transaction. The refusals below return without reaching the commit.
        SqlTransaction transaction(db);
        // The time comes from the storage's clock, in milliseconds since the epoch, and is kept in
        // UTC.
        const QDateTime ahora = QDateTime::fromMSecsSinceEpoch(m_storage.clock()(), Qt::UTC);
        // Only the concept's latest version, while it waits for its approval: an old version or
        // one already approved is never approved (again) in another authoriser's name.
        QSqlQuery existe = sqlExec(
            db,
            QStringLiteral("SELECT AUTORIZADO, (SELECT MAX(KC_VERSION) FROM KAR_CONCEP WHERE CO_NUMERO = ?) "
                           "FROM KAR_CONCEP WHERE CO_NUMERO = ? AND KC_VERSION = ?"),
            {concepto, concepto, version});
        if (!existe.next()) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaSinVersion).arg(version).arg(concepto));
            return;
        }
        // With versions 1 to 3 and the third pending, a request for 2 fails because the maximum is
        // 3, and a second request for 3 fails because AUTORIZADO is already S. A NULL there reads
        // as empty text and counts as pending.
        const bool pendiente =
            existe.value(0).toString() != QLatin1String("S") && existe.value(1).toInt() == version;
        // Ends the read before the UPDATE runs on the same connection.
        existe.finish();
        if (!pendiente) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaVersionCerrada).arg(version).arg(concepto));
            return;
        }
        QSqlQuery query = sqlExec(db,
                                  QStringLiteral("UPDATE KAR_CONCEP SET AUTORIZADO = 'S', USAUTORIZA = ?, "
                                                 "FEC_AUTORI = ? WHERE CO_NUMERO = ? AND KC_VERSION = ?"),
                                  {verificado, ahora, concepto, version});
        // Covers a row that is no longer there to update. Qt also reports -1 when the count is
        // unknown, and that is refused as well.
        if (query.numRowsAffected() < 1) {
            autorizaResponde(out, QString::fromUtf8(kAutorizaSinVersion).arg(version).arg(concepto));
            return;
        }
        // Committed before the reply is written, so success is not reported for a change that is
        // still open.
        transaction.commit();
        autorizaResponde(out, QString());
    }

private:
    // The user is active, not locked, and his group holds the right in the call's company.
    bool puedeAutorizar(const OperationCall &call, int usuario)
    {
        QSqlQuery query = sqlExec(m_storage.sistema(),
                                  QStringLiteral("SELECT GR_CODIGO, US_ACTIVO, US_BLOQUEA FROM USUARIO "
                                                 "WHERE US_CODIGO = ?"),
                                  {usuario});
        if (!query.next()) {
            return false;
        }
        const int grupo = query.value(0).toInt();
        // The two flags treat a NULL differently: US_ACTIVO must be exactly S, so NULL refuses the
        // user, while US_BLOQUEA refuses only when it is S.
        const bool vigente = query.value(1).toString() == QLatin1String("S") &&
                             query.value(2).toString() != QLatin1String("S");
        query.finish();
        // The user comes from the system database, but the right is looked up for the company of
        // the call, so the same user may authorize in one company and not in another.
        return vigente &&
               m_rights.tieneDerecho(grupo, call.empresa, AutorizacionConceptosHandlers::kDerechoConceptos,
                                     AutorizacionConceptosHandlers::kBitAutorizaConceptos);
    }

    ServerStorage &m_storage;
    SessionStore &m_sessions;
    RightsTable &m_rights;
};

} // namespace

std::vector<OperationRow> AutorizacionConceptosHandlers::operacionesLogin(ServerStorage &storage,
                                                                          SessionStore &sessions,
                                                                          RightsTable &rights)
{
    // Each row's handler keeps its own copy of this pointer, so the service lives until the last
    // row is gone, well after this function returns.
    const auto servicio = std::make_shared<AutorizacionConceptosServicio>(storage, sessions, rights);
    using S = AutorizacionConceptosServicio;
    std::vector<OperationRow> rows;
    // Takes a pointer to a member function, so a further operation with the same signature needs
    // just one more add line.
    const auto add = [&](const char *operacion, void (S::*metodo)(OperationCall &, JsonWriter &)) {
        rows.push_back(
            {QString::fromLatin1(operacion), Acceso::ConSesion, 0, 0,
             [servicio, metodo](OperationCall &call, JsonWriter &out) { ((*servicio).*metodo)(call, out); },
             true});
    };
    add("GetDerechoUsuarioAutorizacionConcepto", &S::getDerechoUsuarioAutorizacionConcepto);
    add("AprobarConceptoNomina", &S::aprobarConceptoNomina);
    return rows;
}

} // namespace cardo
