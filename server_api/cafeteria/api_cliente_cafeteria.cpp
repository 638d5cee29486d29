/*
 * Turns each call of the cafeteria facade into one request to the server module, and the reply
 * into the caller's values. A method builds a DMBaseAPI for the module and hands callOperation a
 * constant from cafeteria_operations.h with the values in the order of that constant's member
 * table. Reads that answer with a single value go through decodeFunctionValue; the period read and
 * the saves go through ReplyMembers, which gives the members by name. The values carry no names
 * here, so a value list and its member table must change together.
 */
#include "server_api/cafeteria/api_cliente_cafeteria.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/cafeteria/cafeteria_operations.h"

namespace cardo {

// The function-local static is built on the first call, and the language makes that construction
// happen once even when several threads arrive together. Callers share one object that lives until
// the program exits.
APIClienteCafeteria &APIClienteCafeteria::getSingleton()
{
    static APIClienteCafeteria facade;
    return facade;
}

OleVariant APIClienteCafeteria::getCafDiarias(const OleVariant &empresa, int empleado, DateTime dFecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaGetCafDiarias, {empresa, empleado, dFecha}));
}

OleVariant APIClienteCafeteria::getCafInvita(const OleVariant &empresa, int invitador, DateTime dFecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaGetCafInvita, {empresa, invitador, dFecha}));
}

OleVariant APIClienteCafeteria::getCafPeriodo(const OleVariant &empresa, int empleado, DateTime dFechaIni,
                                              DateTime dFechaFin, OleVariant &totales) const
{
    // Emptied before the value list is built, so an old packet in the caller's variable is not
    // sent: it goes out as an empty variant. For the same reason totales must not be the same
    // object as empresa, or the company would be emptied as well.
    totales = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCafeteriaGetCafPeriodo, {empresa, empleado, dFechaIni, dFechaFin, totales}));
    // Totales is read ahead of Result, so the caller's variable has already been replaced if
    // reading Result throws.
    totales = reply.variant("Totales");
    return reply.variant("Result");
}

OleVariant APIClienteCafeteria::getComidas(const OleVariant &empresa, DateTime fecha, bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaGetComidas, {empresa, fecha, lSoloAltas}));
}

// The count travels both ways. Its current value is sent as ErrorCount, and resultadoGrabacion
// replaces it from the reply: a caller that passes 5 and gets "0" back ends with 0. The other
// saves of this class work the same way and differ in the operation constant.
OleVariant APIClienteCafeteria::grabaCafDiarias(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCafeteriaGrabaCafDiarias, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCafeteria::grabaCafInvita(const OleVariant &empresa, const OleVariant &oDelta,
                                               int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCafeteriaGrabaCafInvita, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCafeteria::grabaComidas(const OleVariant &empresa, const OleVariant &oDelta,
                                             int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCafeteriaGrabaComidas, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCafeteria::comidasGrupales(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaComidasGrupales, {empresa, parametros}));
}

OleVariant APIClienteCafeteria::comidasGrupalesGetLista(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCafeteriaComidasGrupalesGetLista, {empresa, parametros}));
}

// Both lista and parametros are variants, so exchanging them still compiles and would send each
// under the other's member name.
OleVariant APIClienteCafeteria::comidasGrupalesLista(const OleVariant &empresa, const OleVariant &lista,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCafeteriaComidasGrupalesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteCafeteria::corregirFechasCafe(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaCorregirFechasCafe, {empresa, parametros}));
}

OleVariant APIClienteCafeteria::getCasDiarias(const OleVariant &empresa, int empleado, DateTime dFecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaGetCasDiarias, {empresa, empleado, dFecha}));
}

OleVariant APIClienteCafeteria::grabaCasDiarias(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCafeteriaGrabaCasDiarias, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCafeteria::getCaseta(const OleVariant &empresa, DateTime fecha, bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCafeteriaGetCaseta, {empresa, fecha, lSoloAltas}));
}

OleVariant APIClienteCafeteria::grabaCaseta(const OleVariant &empresa, const OleVariant &oDelta,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCafeteriaGrabaCaseta, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

} // namespace cardo
