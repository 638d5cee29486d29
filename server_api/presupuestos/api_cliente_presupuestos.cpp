/*
 * Sends the budget scenarios' changes to the server module and hands back the save's result,
 * through one shared facade object that is built on first use.
 */
#include "server_api/presupuestos/api_cliente_presupuestos.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/presupuestos/presupuestos_operations.h"

namespace cardo {

APIClientePresupuestos &APIClientePresupuestos::getSingleton()
{
    static APIClientePresupuestos facade;
    return facade;
}

OleVariant APIClientePresupuestos::grabaEscenarios(const OleVariant &empresa, const OleVariant &oDelta,
                                                   int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kPresupuestosGrabaEscenarios, {empresa, oDelta, errorCount}));
    // Sets errorCount from the reply and returns its Result, so a reply with a count of 3 leaves 3
    // in the caller's variable.
    return resultadoGrabacion(reply, errorCount);
}

} // namespace cardo
