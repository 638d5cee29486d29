#include "server_api/kiosco/api_cliente_kiosco.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/kiosco/kiosco_operations.h"

namespace cardo {

APIClienteKiosco &APIClienteKiosco::getSingleton()
{
    static APIClienteKiosco facade;
    return facade;
}

OleVariant APIClienteKiosco::getGlobales() const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kKioscoGetGlobales, RequestWriter()));
    return reply.variantArray("Result");
}

OleVariant APIClienteKiosco::grabaGlobales(const OleVariant &delta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kKioscoGrabaGlobales, {delta, errorCount}));
    errorCount = reply.integer("ErrorCount");
    OleVariant resultado = reply.stream("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

OleVariant APIClienteKiosco::getTabla(int tabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kKioscoGetTabla, {tabla}));
}

OleVariant APIClienteKiosco::getCarruselesInfo(const QString &codigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kKioscoGetCarruselesInfo, {codigo}));
}

OleVariant APIClienteKiosco::grabaCarruseles(const OleVariant &delta, const OleVariant &deltaCarruselInfo,
                                             const QString &codigo, OleVariant &carruselInfo, int &errorCount,
                                             int &errorCountInfo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kKioscoGrabaCarruseles,
                      {delta, deltaCarruselInfo, codigo, carruselInfo, errorCount, errorCountInfo}));
    carruselInfo = reply.variant("CarruselInfo");
    errorCount = reply.integer("ErrorCount");
    errorCountInfo = reply.integer("ErrorCountInfo");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    compruebaGrabacion(errorCountInfo, carruselInfo);
    return resultado;
}

int APIClienteKiosco::reseteaPassword(const OleVariant &empresa, const OleVariant &empleados) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kKioscoReseteaPassword, {empresa, empleados}));
    return reply.integer("Result");
}

} // namespace cardo
