/*
 * Completes a module's table with rows that only raise an error, one for each named resource of
 * the client's list that has no row yet. The set of routed names starts with the table's own rows,
 * which is why these win over the added ones and a second run finds nothing to add.
 */
#include "appserver/core/pending_operations.h"

#include "appserver/core/router.h"
#include "foundation/error.h"

#include <QSet>

namespace cardo {

QString pendingOperationMessage()
{
    return QString::fromUtf8("Esta función aún no tiene servicio en este servidor.");
}

void routePendingOperations(Router &router, ServerModule module,
                            std::span<const ServerOperation> clientOperations)
{
    ModuleTable &table = router.moduleTable(module);
    QSet<QString> routed;
    for (const OperationRow &row : table.operations) {
        routed.insert(row.operation);
    }
    for (const ServerOperation &operation : clientOperations) {
        const QString resource(operation.resource);
        if (resource.isEmpty() || routed.contains(resource)) {
            continue;
        }
        // Noted at once, so that a resource listed twice by the client gets a single row.
        routed.insert(resource);
        OperationRow row;
        row.operation = resource;
        row.acceso = Acceso::ConSesion;
        row.handler = [](OperationCall &call, JsonWriter &) {
            // The operation's name stays in the server's log.
            qWarning("cardo-appserver: %s: sin servicio", qPrintable(call.operationName));
            throw Error(pendingOperationMessage());
        };
        table.operations.push_back(std::move(row));
    }
}

} // namespace cardo
