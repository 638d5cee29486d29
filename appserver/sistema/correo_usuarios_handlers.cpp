/*
 * Answers three operations on a user's business e-mail: a check of the address, its copy into the
 * employee record, and a read of that record. Each reads its parameters through corUsParametros
 * and then passes empresaEmpleado, which settles the company and the rights before any query on
 * users or employees. Who may hold an address is decided by the CorreoEmpresarial object that
 * check and save share. Refusals about the address or the link go back as a message with an error
 * flag, while missing rights or an unknown company end the call.
 */
#include "appserver/sistema/correo_usuarios_handlers.h"

#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/correo_empresarial.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <memory>

namespace cardo {

namespace {

const QLatin1String kCorUsError("ERRROR");
const QLatin1String kCorUsMensaje("MENSAJE");

// Absent, null and empty values all read as a null string, so callers need one isEmpty() test. The
// index is tested first because p.at() must not be reached with -1.
QString corUsTexto(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? QString() : p.at(i).value.toString();
}

// Zero stands for absent, null and empty alike, which is why callers take an employee number of
// zero or less as no employee.
int corUsEntero(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? 0 : p.at(i).value.toInt();
}

// The parameters in the parameter-list form that the users' client sends, or in the variant form.
VelaParams corUsParametros(const OperationCall &call, const RequestReader &r)
{
    VelaParams p;
    try {
        // An Error from either decoding step selects the second form. Errors of that fallback, and
        // exceptions of other types, reach the caller.
        p.setVarValues(jsonToVelaParams(call.request.value(QLatin1String("Parametros"))));
        return p;
    } catch (const Error &) {
        return r.parametros();
    }
}

// One instance serves the three operations, so it keeps nothing of a request in its members. The
// storage and the rights table are held by reference and must outlive it.
class CorreoUsuariosServicio final
{
public:
    CorreoUsuariosServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Refused when another employee holds the address; a user without an employee may not take
    // an address that any employee holds.
    void validar(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = corUsParametros(call, r);
        // The right is settled before the first query, so nothing about who holds an address is
        // looked up for a session without the consult bit.
        const QString empresa = empresaEmpleado(call, p, DerechoConsulta);
        const int empleado = corUsEntero(p, "CB_CODIGO");
        const QString correo = corUsTexto(p, "CB_E_INSTI").trimmed();
        // A user left without its employee keeps the address it had: that is no new holder.
        const bool suyo = (empresa.isEmpty() || empleado <= 0) && !correo.isEmpty() &&
                          sqlScalar(m_storage.sistema(),
                                    QStringLiteral("SELECT 1 FROM USUARIO WHERE US_CODIGO = ? AND "
                                                   "LOWER(TRIM(US_EMAIL)) = ?"),
                                    {corUsEntero(p, "US_CODIGO"), correo.toLower()})
                              .isValid();
        const QString mensaje =
            suyo ? QString() : m_correos.rechazo(empresa, empresa.isEmpty() ? 0 : empleado, correo);
        VelaParams respuesta;
        respuesta.addString(kCorUsMensaje, mensaje);
        respuesta.addBoolean(kCorUsError, !mensaje.isEmpty());
        respuesta.addBoolean(QStringLiteral("ADVERTENCIA"), false);
        velaParamsToJson(out, respuesta.varValues());
    }

    // The checks run from the request to the stored user to the company, and both transactions
    // open after the link and the address have been confirmed. An empty message in the answer
    // means that the copy was committed.
    void guardar(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = corUsParametros(call, r);
        const QString empresa = empresaEmpleado(call, p, DerechoModifica);
        const int usuario = corUsEntero(p, "US_CODIGO");
        const int empleado = corUsEntero(p, "CB_CODIGO");
        const QString correo = corUsTexto(p, "CB_E_INSTI").trimmed();
        if (empresa.isEmpty() || empleado <= 0) {
            throw Error(
                QStringLiteral("%1: el usuario %2 no tiene empleado").arg(call.operationName).arg(usuario));
        }
        // The COALESCEs give an unlinked user '' and 0. Neither can equal the request's values,
        // already known to be non-empty and positive, so such a user is not taken as linked.
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT GR_CODIGO, COALESCE(CM_CODIGO, ''), COALESCE(CB_CODIGO, 0), "
                                   "COALESCE(TRIM(US_EMAIL), '') FROM USUARIO WHERE US_CODIGO = ?"),
                    {usuario});
        if (!q.next()) {
            throw Error(QStringLiteral("%1: el usuario %2 no existe").arg(call.operationName).arg(usuario));
        }
        const int grupo = q.value(0).toInt();
        const bool ligado = q.value(1).toString().trimmed() == empresa && q.value(2).toInt() == empleado;
        const QString guardado = q.value(3).toString();
        // The values are copied out first, because finish() ends the result set and frees the
        // connection for the queries that follow.
        q.finish();
        // Group visibility is tested before the messages below, which reveal the user's link and
        // address. The rest of the method relies on sistemaNiega not returning.
        if (!sistemaGruposVisibles(m_storage, *call.session).contains(grupo)) {
            sistemaNiega(call);
        }
        if (!ligado) {
            escribe(out, QString::fromUtf8("El usuario %1 no está asignado al empleado %2 de la empresa %3")
                             .arg(usuario)
                             .arg(empleado)
                             .arg(empresa));
            return;
        }
        if (guardado.compare(correo, Qt::CaseInsensitive) != 0) {
            escribe(out,
                    QString::fromUtf8("El correo empresarial %1 no es el que tiene grabado el usuario %2")
                        .arg(correo.left(255))
                        .arg(usuario));
            return;
        }
        if (!m_correos.tieneCorreos(empresa)) {
            escribe(out, QString::fromUtf8("La empresa %1 no guarda el correo empresarial").arg(empresa));
            return;
        }
        // The check, the employee's record and the address's record go together: two saves of one
        // address cannot both pass, and a refused employee write records nothing.
        const QSqlDatabase sistema = m_storage.sistema();
        SqlTransaction transaction(sistema);
        const QString mensaje = m_correos.rechazo(empresa, empleado, correo);
        if (!mensaje.isEmpty()) {
            escribe(out, mensaje);
            return;
        }
        const QSqlDatabase db = m_storage.empresa(empresa);
        SqlTransaction enEmpresa(db);
        // The employee number must match exactly one row. Zero rows means that the company has no
        // such employee, and the return leaves both transactions uncommitted.
        if (sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = ? WHERE CB_CODIGO = ?"),
                    {correo, empleado})
                .numRowsAffected() != 1) {
            escribe(out,
                    QStringLiteral("No existe el empleado %1 en la empresa %2").arg(empleado).arg(empresa));
            return;
        }
        m_correos.registra(empresa, empleado, correo, call.session->usuario);
        // Both commits wait until the address is registered. An error raised by the company's
        // commit leaves the system transaction uncommitted.
        enEmpresa.commit();
        transaction.commit();
        escribe(out, QString());
    }

    void leer(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = corUsParametros(call, r);
        const QString empresa = empresaEmpleado(call, p, DerechoConsulta);
        const int empleado = corUsEntero(p, "CB_CODIGO");
        VelaParams respuesta;
        QString correo;
        QString mensaje;
        // A user without a company, or a company that keeps no business e-mail, gets an empty
        // EMAIL and no error.
        if (!empresa.isEmpty() && m_correos.tieneCorreos(empresa)) {
            const QVariant valor = sqlScalar(
                m_storage.empresaSoloLectura(empresa),
                QStringLiteral("SELECT COALESCE(TRIM(CB_E_INSTI), '') FROM EMPLEADO WHERE CB_CODIGO = ?"),
                {empleado});
            // An employee with a NULL address gives empty text through COALESCE, so an invalid
            // value is left to mean that no row was found.
            if (!valor.isValid()) {
                mensaje =
                    QStringLiteral("No existe el empleado %1 en la empresa %2").arg(empleado).arg(empresa);
            }
            correo = valor.toString();
        }
        respuesta.addBoolean(kCorUsError, !mensaje.isEmpty());
        respuesta.addString(kCorUsMensaje, mensaje);
        respuesta.addString(QStringLiteral("EMAIL"), correo);
        oleVariantToJson(out, respuesta.varValues(), true);
    }

private:
    // The flag is derived from the message, so the two cannot disagree: empty text is success.
    static void escribe(JsonWriter &out, const QString &mensaje)
    {
        VelaParams respuesta;
        respuesta.addBoolean(kCorUsError, !mensaje.isEmpty());
        respuesta.addString(kCorUsMensaje, mensaje);
        velaParamsToJson(out, respuesta.varValues());
    }

    // The employee's company, checked against the session; empty for a user without one, whose
    // request names no company.
    QString empresaEmpleado(const OperationCall &call, const VelaParams &p, int bits)
    {
        const Session &session = *call.session;
        QString empresa = corUsTexto(p, "CM_CODIGO").trimmed();
        const int i = p.indexOf(QLatin1String("EMPRESA_EMPLEADO"));
        const OleVariant registro = i < 0 ? OleVariant() : p.at(i).value;
        // The record is compared with CM_CODIGO when both came, so a request cannot name one
        // company and carry the record of another.
        if (registro.isArray() && !empresa.isEmpty()) {
            const QString delRegistro =
                Router::empresaDeRegistro(registro, session, m_rights, call.operationName);
            if (delRegistro.compare(empresa, Qt::CaseInsensitive) != 0) {
                throw Error(
                    QStringLiteral("El registro de la empresa de la operación %1 no es el de la empresa %2")
                        .arg(call.operationName, empresa.left(40)));
            }
        }
        // With no company to look the right up in, it is checked for the session as a whole, and
        // the empty result tells the caller that there is no company.
        if (empresa.isEmpty()) {
            if (!sistemaTieneDerecho(m_rights, session, SistemaModule::kDerechoUsuarios, bits)) {
                sistemaNiega(call);
            }
            return QString();
        }
        // An unknown company and one that the group may not enter give the same error, so the
        // answer does not tell which codes exist.
        if (!m_storage.existeEmpresa(empresa) || !m_rights.accesoEmpresa(session.grupo, empresa)) {
            throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(empresa.left(40)));
        }
        // The administrators' group passes without a look-up; other groups need the bits in this
        // very company.
        if (session.grupo != RightsTable::kGrupoAdministradores &&
            !m_rights.tieneDerecho(session.grupo, empresa, SistemaModule::kDerechoUsuarios, bits)) {
            sistemaNiega(call);
        }
        return empresa;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    // Built from m_storage, so it must stay declared below it: members are initialised in the
    // order of their declaration.
    CorreoEmpresarial m_correos{m_storage};
};

} // namespace

std::vector<OperationRow> CorreoUsuariosHandlers::operacionesSistema(ServerStorage &storage,
                                                                     RightsTable &rights)
{
    using S = CorreoUsuariosServicio;
    // The methods dereference call.session without a test, so these rows must be run with a
    // session.
    return filasConSesion(std::make_shared<S>(storage, rights),
                          {{"ValidarEmailEmpresarialBidireccional", &S::validar},
                           {"GuardarEmailEmpresarialBidireccional", &S::guardar},
                           {"GetEmailEmpleadoColabora", &S::leer}});
}

} // namespace cardo
