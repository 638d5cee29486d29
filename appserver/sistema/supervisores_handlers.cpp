/*
 * Answers five read requests about supervisor users by combining the system database, which holds
 * users and groups, with a company's database, which holds the areas in SUPER and the employees.
 * The operation rows bind request names to one service class, whose handlers read the request,
 * check rights, query and write a packet or a boolean. The rights check comes before the first
 * query in each handler, so a refused call has read no rows. The service keeps no state between
 * requests beyond its references to the storage and the rights.
 */
#include "appserver/sistema/supervisores_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/system_settings.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

TableCatalog supervisoresCreaCatalogo()
{
    TableCatalog catalog;
    // Both columns form the key, so a user in charge of two areas has two rows, and the same area
    // may appear under several users.
    catalog.add(tablaDef(
        "SUPER",
        {columna("US_CODIGO", FieldType::Integer, 0, true), columna("CB_NIVEL", FieldType::String, 6, true)},
        {QStringLiteral("US_CODIGO"), QStringLiteral("CB_NIVEL")}));
    return catalog;
}

// One instance is shared by the operation rows that point at it. It does not own the storage or
// the rights, so both must outlive those rows.
class SupervisoresServicio final
{
public:
    SupervisoresServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The user number comes from the request, so it is compared with the session's before anything
    // is read. A match skips the rights lookup; otherwise the right is asked for in the company of
    // the call, not in general.
    void getUsuarioSupervisores(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        if (usuario != call.session->usuario &&
            !m_rights.tieneDerecho(call.session->grupo, call.empresa, SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta)) {
            throw Error(textoSinDerecho());
        }
        // The equality on US_CODIGO is what limits the answer to one user. A user without areas
        // gives a packet without rows.
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("US_CODIGO"), usuario}};
        const QByteArray packet = DataSetOperations::readTable(
            m_storage.empresaSoloLectura(call.empresa),
            SupervisoresHandlers::catalogo().table(QStringLiteral("SUPER")), read);
        DeltaRequest::writePacket(out, packet);
    }

    // Reads the users of the visible groups as an encoded packet, decodes it, picks the slots to
    // keep and encodes those again with the same fields and keys. Two system settings travel
    // beside the packet in the same object.
    void getUsuariosSupervisor(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.integer(QLatin1String("Grupo")); // the session's group counts
        exigeSupervisores(call);
        // The users of the visible groups, and of those the ones without an employee.
        const PacketContent todos = DataPacket::decode(
            SistemaModule::leeDeGrupos(m_storage, *call.session, QStringLiteral("USUARIO_LISTA")));
        const int empleado = campoDelPaquete(todos, "CB_CODIGO");
        std::vector<ColumnStore::Slot> sinEmpleado;
        // Keeps slot numbers rather than copying rows, and in ascending order, so the kept users
        // stay in the order of the list. A CB_CODIGO that is null, 0 or negative counts as no
        // employee: of the values null, 0 and 15, the first two slots are kept and the third is
        // dropped.
        for (ColumnStore::Slot slot = 0; slot < todos.rows.slotCount(); ++slot) {
            const std::optional<qint64> numero = enteroDelPaquete(todos, empleado, slot);
            if (!numero || *numero <= 0) {
                sinEmpleado.push_back(slot);
            }
        }
        const QByteArray paquete =
            DataPacket::encode(PacketKind::Data, todos.fields, todos.keyFields, todos.rows, sinEmpleado);
        SystemSettings settings(m_storage);
        out.beginObject();
        out.name(QLatin1String("Longitud")).number(settings.reglasSeguridad().passwordLongitud);
        out.name(QLatin1String("BlockSistema")).boolean(settings.sistemaBloqueado());
        out.name(QLatin1String("Result"));
        oleVariantStreamToJson(out, OleVariant::fromByteArray(paquete));
        out.endObject();
    }

    // The request's group and company are read but play no part in the result, which depends on
    // the session alone.
    void getGruposSupervisores(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.integer(QLatin1String("Grupo"));
        r.text(QLatin1String("CodigoEmpresa"));
        exigeSupervisores(call);
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT GR_CODIGO, GR_DESCRIP FROM GRUPO WHERE GR_A_SUPER = 'S' ORDER BY "
                                   "GR_CODIGO"));
        // The query returns the flagged groups of the whole system, so this list must filter them
        // before they are written. With 1, 4 and 6 flagged and 4, 6 and 9 visible, the answer
        // holds 4 and 6, still in code order.
        const QList<int> visibles = sistemaGruposVisibles(m_storage, *call.session);
        DataPacketWriter w({{QStringLiteral("GR_CODIGO"), FieldType::Integer},
                            {QStringLiteral("GR_DESCRIP"), FieldType::String, 30}},
                           {0});
        while (q.next()) {
            if (visibles.contains(q.value(0).toInt())) {
                w.addRow({q.value(0).toInt(), q.value(1).toString()});
            }
        }
        q.finish();
        DeltaRequest::writePacket(out, w.packet());
    }

    void obtenerDatasetReporte(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        exigeSupervisores(call);
        QSqlQuery q = sqlExec(
            m_storage.empresaSoloLectura(call.empresa),
            QStringLiteral("SELECT CB_NOMBRES, CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado});
        DataPacketWriter w({{QStringLiteral("US_CORTO"), FieldType::String, 15}});
        // An employee number that is not found leaves the packet without rows; the caller still
        // gets a Result and no error.
        if (q.next()) {
            w.addRow({sistemaCortoLibre(m_storage, q.value(0).toString(), q.value(1).toString(), QString())});
        }
        q.finish();
        out.beginObject();
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, w.packet());
        out.endObject();
    }

    // Whether users of the group have areas in charge in the company (a group the session cannot
    // see, or a company it may not enter, has none that it may know of).
    void supervisoresRelacionadosGrupo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("iGrupo"));
        const QString empresa = r.text(QLatin1String("sCompany")).trimmed();
        r.boolean(QLatin1String("bValidarUsSupervisores"));
        sistemaExigeDerecho(m_rights, call, SistemaModule::kDerechoGrupos, DerechoConsulta);
        // Stays false when a condition below fails, so a hidden group, an unknown company and a
        // group without supervisors give the same answer. The conditions run left to right, and
        // the company's database is opened only once they all hold.
        bool hay = false;
        if (sistemaGruposVisibles(m_storage, *call.session).contains(grupo) &&
            m_storage.existeEmpresa(empresa) && m_rights.accesoEmpresa(call.session->grupo, empresa)) {
            QSqlQuery q =
                sqlExec(m_storage.sistema(),
                        QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE GR_CODIGO = ?"), {grupo});
            const QSqlDatabase db = m_storage.empresaSoloLectura(empresa);
            // Users and areas live in different databases, so they are matched user by user
            // instead of with a join. The loop ends at the first match: for users 3, 8 and 12 with
            // areas only for 8, it queries 3 and 8 and never reaches 12.
            while (!hay && q.next()) {
                hay = sqlScalar(db, QStringLiteral("SELECT 1 FROM SUPER WHERE US_CODIGO = ?"),
                                {q.value(0).toInt()})
                          .isValid();
            }
        }
        out.beginObject().name(QLatin1String("Result")).boolean(hay).endObject();
    }

private:
    // Either of the two rights is enough; the call is refused only when both are missing. Handlers
    // call this before their first query and go on right after it, so they depend on sistemaNiega
    // not returning.
    void exigeSupervisores(const OperationCall &call)
    {
        if (!sistemaTieneDerecho(m_rights, *call.session, SupervisoresHandlers::kDerechoSupervisores,
                                 DerechoConsulta) &&
            !sistemaTieneDerecho(m_rights, *call.session, SupervisoresHandlers::kDerechoAgregarSupervisor,
                                 DerechoConsulta)) {
            sistemaNiega(call);
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &SupervisoresHandlers::catalogo()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The language makes this first initialization safe across threads.
    static const TableCatalog catalog = supervisoresCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> SupervisoresHandlers::operacionesSistema(ServerStorage &storage,
                                                                   RightsTable &rights)
{
    using S = SupervisoresServicio;
    std::vector<OperationRow> rows = filasConSesion(std::make_shared<S>(storage, rights),
                                                    {{"GetUsuarioSupervisores", &S::getUsuarioSupervisores},
                                                     {"GetUsuariosSupervisor", &S::getUsuariosSupervisor},
                                                     {"ObtenerDatasetReporte", &S::obtenerDatasetReporte}});
    // The request names the company by its record: the router resolves it against the session.
    for (OperationRow &row : rows) {
        row.empresa = true;
    }
    // These two stay out of the loop above because their handlers do not use call.empresa: one
    // reads just the system database, the other takes its company from sCompany and checks access
    // to it itself.
    std::vector<OperationRow> grupos =
        filasConSesion(std::make_shared<S>(storage, rights),
                       {{"getgrupossupervisores", &S::getGruposSupervisores},
                        {"SupervisoresRelacionadosGrupo", &S::supervisoresRelacionadosGrupo}});
    rows.insert(rows.end(), grupos.begin(), grupos.end());
    return rows;
}

} // namespace cardo
