#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QSqlDatabase>

#include <functional>
#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The medical insurance policies of the employees on the stand-in (EMP_POLIZA): read for one
// employee, written through their own operation with the rights of their entry, and the highest
// order number an employee holds under a policy and validity (GetMaxOrden).
//
// A new or changed row must name an employee that exists and a validity of the company's
// policies, carry a certificate, and cover a period inside that validity's dates; the server
// refuses it otherwise, whatever the client checked. A row read as "Vencida" is changed or
// deleted only with bit 32 of the entry.
class SegurosEmpleadoServidor final
{
public:
    static constexpr int kDerechoPolizas = 660;
    static constexpr int kDerechoVencidas = 32;
    static constexpr int kStatusVencida = 1;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

// The write of an employee record table through its own operation (members Delta and
// ErrorCount): the bits of the changes on the rights entry (refused with "<operation>: el usuario
// no tiene derecho a grabar <que>"), then the delta without the rows that rechazo refuses (their
// message; empty keeps the row), answered as a reconcile.
void grabaRegistrosEmpleado(ServerStorage &storage, RightsTable &rights, OperationCall &call, JsonWriter &out,
                            const TableCatalog &catalogo, const TableDef &tabla, int derecho,
                            const QString &que,
                            const std::function<QString(const QSqlDatabase &db, const PacketContent &delta,
                                                        ColumnStore::Slot s)> &rechazo);

} // namespace cardo
