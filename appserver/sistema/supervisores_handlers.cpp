#include "appserver/sistema/supervisores_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

TableCatalog supervisoresCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "SUPER",
        {columna("US_CODIGO", FieldType::Integer, 0, true), columna("CB_NIVEL", FieldType::String, 6, true)},
        {QStringLiteral("US_CODIGO"), QStringLiteral("CB_NIVEL")}));
    return catalog;
}

class SupervisoresServicio final
{
public:
    SupervisoresServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getUsuarioSupervisores(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        if (usuario != call.session->usuario &&
            !m_rights.tieneDerecho(call.session->grupo, call.empresa, SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta)) {
            throw Error(QStringLiteral("No tiene derecho para la operación %1").arg(call.operationName));
        }
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("US_CODIGO"), usuario}};
        const QByteArray packet = DataSetOperations::readTable(
            m_storage.empresaSoloLectura(call.empresa),
            SupervisoresHandlers::catalogo().table(QStringLiteral("SUPER")), read);
        DeltaRequest::writePacket(out, packet);
    }

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &SupervisoresHandlers::catalogo()
{
    static const TableCatalog catalog = supervisoresCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> SupervisoresHandlers::operacionesSistema(ServerStorage &storage,
                                                                   RightsTable &rights)
{
    using S = SupervisoresServicio;
    std::vector<OperationRow> rows = filasConSesion(std::make_shared<S>(storage, rights),
                                                    {{"GetUsuarioSupervisores", &S::getUsuarioSupervisores}});
    // The request names the company by its record: the router resolves it against the session.
    for (OperationRow &row : rows) {
        row.empresa = true;
    }
    return rows;
}

} // namespace cardo
