/*
 * Sends the calls of the lookup tables module and turns their answers into variants and counts.
 * Each method makes a DMBaseAPI for its one call and passes the arguments in the order of the
 * operation's member list. Answers with a single value are decoded whole, and those with out
 * parameters are read by member name through ReplyMembers.
 */
#include "server_api/tablas/api_cliente_tablas.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/tablas/tablas_operations.h"

namespace cardo {

APIClienteTablas &APIClienteTablas::getSingleton()
{
    static APIClienteTablas facade;
    return facade;
}

OleVariant APIClienteTablas::getTabla(const OleVariant &empresa, int iTabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kTablasGetTabla, {empresa, iTabla}));
}

OleVariant APIClienteTablas::grabaTabla(const OleVariant &empresa, int iTabla, const OleVariant &oDelta,
                                        int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kTablasGrabaTabla, {empresa, iTabla, oDelta, errorCount}));
    // Without a name the count is read from "ErrorCount".
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteTablas::getNumerica(const OleVariant &empresa, int codigo, OleVariant &oArt80) const
{
    // Cleared first because the request sends this very variable, which must go out empty, and
    // because a failed call must not leave the rows of an earlier table in it.
    oArt80 = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kTablasGetNumerica, {empresa, codigo, oArt80}));
    oArt80 = reply.variant("oArt80");
    return reply.variant("Result");
}

OleVariant APIClienteTablas::grabaNumerica(const OleVariant &empresa, const OleVariant &oDelta,
                                           const OleVariant &oArt80, int &errorCount, int &errorArt80,
                                           OleVariant &oArt80Result) const
{
    // Cleared so that a failed save does not leave an older packet with the caller. oArt80 must be
    // another variable, or it would be emptied here before it is sent.
    oArt80Result = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kTablasGrabaNumerica, {empresa, oDelta, oArt80}));
    // Each member is stored as soon as it is read. If "ErrorArt80" is missing, errorCount already
    // has the new value while errorArt80 keeps the caller's.
    errorCount = reply.integer("ErrorCount");
    errorArt80 = reply.integer("ErrorArt80");
    oArt80Result = reply.variant("oArt80Result");
    OleVariant resultado = reply.variant("Result");
    // Both checks wait until all four members are read, so the caller has the counts and the
    // companion packet even when a check refuses them. Each count is paired with its own packet.
    compruebaGrabacion(errorCount, resultado);
    compruebaGrabacion(errorArt80, oArt80Result);
    return resultado;
}

OleVariant APIClienteTablas::getPrioridadDescuento(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kTablasGetPrioridadDescuento, {empresa}));
}

OleVariant APIClienteTablas::grabaPrioridadDescuento(const OleVariant &empresa, const OleVariant &oDelta,
                                                     int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kTablasGrabaPrioridadDescuento, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteTablas::getUMA(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kTablasGetUMA, {empresa}));
}

} // namespace cardo
