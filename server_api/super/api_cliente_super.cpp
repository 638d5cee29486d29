/*
 * Sends the calls of the super module and decodes their answers. Each method passes its arguments
 * by position to callOperation, together with the operation's description. The two reads decode
 * the whole result as one value, while the save reads named members.
 */
#include "server_api/super/api_cliente_super.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/super/super_operations.h"

namespace cardo {

// The local static is built on first use, and C++ runs that initialisation once even when several
// threads arrive together.
APIClienteSuper &APIClienteSuper::getSingleton()
{
    static APIClienteSuper facade;
    return facade;
}

OleVariant APIClienteSuper::getEmpleados(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSuperGetEmpleados, {empresa, parametros}));
}

OleVariant APIClienteSuper::getTarjetasPeriodo(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSuperGetTarjetasPeriodo, {empresa, parametros}));
}

OleVariant APIClienteSuper::grabaTarjetaPeriodo(const OleVariant &empresa, const OleVariant &parametros,
                                                int &iErrorCount, const OleVariant &oDelta) const
{
    DMBaseAPI client(module());
    // The values must stand in the order of kSuperGrabaTarjetaPeriodoMembers, with the count
    // before the delta.
    const ReplyMembers reply(
        callOperation(client, kSuperGrabaTarjetaPeriodo, {empresa, parametros, iErrorCount, oDelta}));
    // The name is passed because this answer calls its count "iErrorCount" and not "ErrorCount".
    return resultadoGrabacion(reply, iErrorCount, "iErrorCount");
}

} // namespace cardo
