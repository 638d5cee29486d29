#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"

namespace cardo {

APIClienteTimbradoSistema &APIClienteTimbradoSistema::getSingleton()
{
    static APIClienteTimbradoSistema facade;
    return facade;
}

OleVariant APIClienteTimbradoSistema::getCuentasTimbrado() const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kTimbradoSistemaGetCuentasTimbrado, RequestWriter()));
}

OleVariant APIClienteTimbradoSistema::grabaCuentasTimbrado(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kTimbradoSistemaGrabaCuentasTimbrado, {oDelta}));
    errorCount = reply.integer("ErrorCount");
    OleVariant resultado = reply.stream("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

void APIClienteTimbradoSistema::crearBitacora(const OleVariant &empresa, int tipo,
                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    callOperation(client, kTimbradoSistemaCrearBitacora, {empresa, tipo, parametros});
}

} // namespace cardo
