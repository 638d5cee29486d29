/*
 * Serves a single operation that reads the number and name of each row of USUARIO in the system
 * database and writes them as one data packet, with no filter by the caller's group.
 */
#include "appserver/sistema/usuarios_nombres_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

#include <QSqlQuery>

namespace cardo {

std::vector<OperationRow> UsuariosNombresHandlers::operacionesSistema(ServerStorage &storage)
{
    std::vector<OperationRow> rows;
    // The handler keeps a reference to storage, so the ServerStorage must outlive the returned
    // rows.
    rows.push_back({QStringLiteral("GetNombresUsuarios"), Acceso::ConSesion, 0, 0,
                    [&storage](OperationCall &, JsonWriter &out) {
                        DataPacketWriter writer({{QStringLiteral("US_CODIGO"), FieldType::Integer, 0, true},
                                                 {QStringLiteral("US_NOMBRE"), FieldType::String, 50}},
                                                {0});
                        QSqlQuery query = sqlExec(
                            storage.sistema(),
                            QStringLiteral("SELECT US_CODIGO, US_NOMBRE FROM USUARIO ORDER BY US_CODIGO"));
                        while (query.next()) {
                            // The values go in by position, so the SELECT must keep the order of
                            // the writer's columns.
                            writer.addRow({query.value(0), query.value(1)});
                        }
                        DeltaRequest::writePacket(out, writer.packet());
                    },
                    false});
    return rows;
}

} // namespace cardo
