#include "appserver/sistema/usuarios_empresa_handlers.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

class UsuariosEmpresaServicio final
{
public:
    UsuariosEmpresaServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void suspendeUsuarios(OperationCall &call, JsonWriter &out) { bloquea(call, out, true); }
    void activaUsuarios(OperationCall &call, JsonWriter &out) { bloquea(call, out, false); }

    // The employee's user in the company of the record: iUsuario 0 leaves the employee without a
    // user; another number links that user, which must be visible to the session and free of
    // any other employee of the company, and takes the link from the employee's previous user.
    void grabaEmpleadoUsuario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        const int empleado = r.integer(QLatin1String("iEmpleado"));
        exige(call, DerechoModifica);
        // This operation names its company record oEmpresa: it is checked here as the router
        // checks the others.
        const QString empresa = Router::empresaDeRegistro(r.array(QLatin1String("oEmpresa")), *call.session,
                                                          m_rights, call.operationName);
        if (empleado <= 0 || usuario < 0) {
            throw Error(
                QStringLiteral("%1: el empleado %2 no es válido").arg(call.operationName).arg(empleado));
        }
        const QSqlDatabase db = m_storage.sistema();
        const QVariant anterior = usuarioDelEmpleado(empresa, empleado);
        if (anterior.isValid() && anterior.toInt() != usuario) {
            sistemaExigeUsuarioVisible(m_storage, call, anterior.toInt());
        }
        if (usuario > 0) {
            sistemaExigeUsuarioVisible(m_storage, call, usuario);
            exigeEmpleado(empresa, empleado);
        }
        SqlTransaction transaction(db);
        if (anterior.isValid() && anterior.toInt() != usuario) {
            sqlExec(db,
                    QStringLiteral("UPDATE USUARIO SET CM_CODIGO = '', CB_CODIGO = 0 WHERE US_CODIGO = ?"),
                    {anterior});
        }
        if (usuario > 0) {
            sqlExec(db, QStringLiteral("UPDATE USUARIO SET CM_CODIGO = ?, CB_CODIGO = ? WHERE US_CODIGO = ?"),
                    {empresa, empleado, usuario});
        }
        transaction.commit();
        oleVariantToJson(out, OleVariant(true), true);
    }

    // The proposal of a new user for the employee of the packet, read again from the company:
    // the short name from the initial of the first name and the paternal surname (with a number
    // when another user has it), the employee's e-mail and no domain name. No password is ever
    // proposed: the administrator types the first one.
    void getDatosEmpleadoUsuario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exige(call, DerechoAlta);
        const OleVariant datos = r.variant(QLatin1String("Datos"));
        VelaParams respuesta;
        const int empleado = empleadoDelPaquete(datos);
        QSqlQuery query = sqlExec(
            m_storage.empresaSoloLectura(call.empresa),
            QStringLiteral("SELECT CB_NOMBRES, CB_APE_PAT, CB_E_MAIL FROM EMPLEADO WHERE CB_CODIGO = ?"),
            {empleado});
        if (empleado <= 0 || !query.next()) {
            respuesta.addString(QStringLiteral("Error"),
                                QStringLiteral("No existe el empleado %1 en la empresa").arg(empleado));
        } else {
            respuesta.addString(QStringLiteral("Error"), QString());
            respuesta.addString(QStringLiteral("US_CORTO"),
                                sistemaCortoLibre(m_storage, query.value(0).toString(),
                                                  query.value(1).toString(), QStringLiteral("USUARIO")));
            respuesta.addString(QStringLiteral("US_PASSWRD"), QString());
            respuesta.addString(QStringLiteral("US_EMAIL"), query.value(2).toString().trimmed());
            respuesta.addString(QStringLiteral("US_DOMAIN"), QString());
        }
        query.finish();
        oleVariantToJson(out, respuesta.varValues(), true);
    }

    // Where the user of a dismissed employee is kept when the employee's company holds none: a
    // company that shares the employee's database (the same employees) and that the session may
    // enter, whose user of that employee number is visible to the session; empty without one.
    void getUserConfidencialidad(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("UserId"));
        const QString empresa = r.text(QLatin1String("Empresa")).trimmed();
        exige(call, DerechoConsulta);
        const Session &session = *call.session;
        if (!m_storage.existeEmpresa(empresa) || !m_rights.accesoEmpresa(session.grupo, empresa)) {
            throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(empresa.left(40)));
        }
        const QList<int> visibles = sistemaGruposVisibles(m_storage, session);
        QString encontrada;
        QSqlQuery query =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT CM_CODIGO, GR_CODIGO FROM USUARIO WHERE CB_CODIGO = ? "
                                   "AND CM_CODIGO <> ? ORDER BY CM_CODIGO"),
                    {empleado, empresa});
        while (empleado > 0 && encontrada.isEmpty() && query.next()) {
            const QString otra = query.value(0).toString();
            if (Router::llaveBaseDatos(otra) == Router::llaveBaseDatos(empresa) &&
                m_rights.accesoEmpresa(session.grupo, otra) && visibles.contains(query.value(1).toInt())) {
                encontrada = otra;
            }
        }
        query.finish();
        oleVariantToJson(out, OleVariant(encontrada), true);
    }

    // Called after a users' save that the system database accepted. The company's database keeps
    // no copy of the users (their employee links live with them), so the delta is only checked.
    void actualizaUsuariosEmpresa(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exige(call, DerechoConsulta);
        static_cast<void>(DeltaRequest::delta(r, QLatin1String("Delta")));
        oleVariantToJson(out, OleVariant(true), true);
    }

private:
    void exige(const OperationCall &call, int bits)
    {
        sistemaExigeDerecho(m_rights, call, SistemaModule::kDerechoUsuarios, bits);
    }

    // Blocks or unblocks the users that the session sees, all but its own, and answers them.
    void bloquea(OperationCall &call, JsonWriter &out, bool bloquear)
    {
        const RequestReader r(call.request, call.operationName);
        r.integer(QLatin1String("Usuario")); // the session's user counts
        r.integer(QLatin1String("Grupo"));   // and its group
        exige(call, DerechoModifica);
        const Session &session = *call.session;
        QStringList grupos;
        for (const int g : sistemaGruposVisibles(m_storage, session)) {
            grupos.append(QString::number(g));
        }
        if (!grupos.isEmpty()) {
            sqlExec(
                m_storage.sistema(),
                QStringLiteral("UPDATE USUARIO SET US_BLOQUEA = ? WHERE US_CODIGO <> ? AND GR_CODIGO IN (%1)")
                    .arg(grupos.join(QStringLiteral(", "))),
                {bloquear ? QStringLiteral("S") : QStringLiteral("N"), session.usuario});
        }
        sistemaEscribePaquete(
            out, SistemaModule::leeDeGrupos(m_storage, session, QStringLiteral("USUARIO_LISTA")));
    }

    QVariant usuarioDelEmpleado(const QString &empresa, int empleado)
    {
        return sqlScalar(
            m_storage.sistema(),
            QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE CM_CODIGO = ? AND CB_CODIGO = ?"),
            {empresa, empleado});
    }

    void exigeEmpleado(const QString &empresa, int empleado)
    {
        if (!sqlScalar(m_storage.empresaSoloLectura(empresa),
                       QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                 .isValid()) {
            throw Error(QStringLiteral("No existe el empleado %1 en la empresa").arg(empleado));
        }
    }

    // The employee number of the first row of an employee packet; 0 for anything else.
    static int empleadoDelPaquete(const OleVariant &datos)
    {
        if (!datos.isByteArray()) {
            return 0;
        }
        try {
            const PacketContent paquete = DataPacket::decode(datos.toByteArray());
            const int campo = campoDelPaquete(paquete, "CB_CODIGO");
            return campo < 0 || paquete.rows.slotCount() == 0 ? 0 : sistemaCelda(paquete, campo, 0).toInt();
        } catch (const Error &) {
            return 0;
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

std::vector<OperationRow> UsuariosEmpresaHandlers::operacionesSistema(ServerStorage &storage,
                                                                      RightsTable &rights)
{
    using S = UsuariosEmpresaServicio;
    const auto servicio = std::make_shared<S>(storage, rights);
    std::vector<OperationRow> rows =
        filasConSesion(servicio, {{"SuspendeUsuarios", &S::suspendeUsuarios},
                                  {"ActivaUsuarios", &S::activaUsuarios},
                                  {"GetUserConfidencialidad", &S::getUserConfidencialidad},
                                  {"GrabaEmpleadoUsuario", &S::grabaEmpleadoUsuario}});
    // These name the company by its record, which the router resolves against the session.
    std::vector<OperationRow> enEmpresa =
        filasConSesion(servicio, {{"GetDatosEmpleadoUsuario", &S::getDatosEmpleadoUsuario},
                                  {"ActualizaUsuariosEmpresa", &S::actualizaUsuariosEmpresa}});
    for (OperationRow &row : enEmpresa) {
        row.empresa = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace cardo
