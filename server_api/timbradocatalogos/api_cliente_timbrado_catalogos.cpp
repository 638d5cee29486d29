/*
 * Carries out the two calls of the catalogue facade, a read and a save. The argument list of each
 * call follows the member order of its operation constant, and the reader follows that operation's
 * reply shape: the read decodes a bare stream, the save picks named members out of the reply.
 */
#include "server_api/timbradocatalogos/api_cliente_timbrado_catalogos.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"

namespace cardo {

APIClienteTimbradoCatalogos &APIClienteTimbradoCatalogos::getSingleton()
{
    static APIClienteTimbradoCatalogos facade;
    return facade;
}

OleVariant APIClienteTimbradoCatalogos::getRSocial(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kTimbradoCatalogosGetRSocial, {empresa}));
}

OleVariant APIClienteTimbradoCatalogos::grabaCatalogoRazonesSociales(const OleVariant &empresa, int iCatalogo,
                                                                     const OleVariant &oDelta,
                                                                     int &errorCount,
                                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kTimbradoCatalogosGrabaCatalogoRazonesSociales,
                                           {empresa, iCatalogo, oDelta, parametros}));
    // The count reaches the caller before the rows are read and checked, so it is already replaced
    // when a later step throws: a reply with ErrorCount "0" and Result {} ends in a ServerError
    // with errorCount at 0.
    errorCount = reply.integer("ErrorCount");
    OleVariant resultado = reply.stream("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

} // namespace cardo
