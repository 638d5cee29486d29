/*
 * Forwards each IMSS operation to the server in a single call and hands back what the reply holds.
 * The methods share one path: open a client for the module, call the operation with its arguments
 * in the descriptor's order, and decode the reply. Most replies are a lone function value; those
 * that also carry out parameters, a count or a number go through ReplyMembers, which is read by
 * member name. The calls do not depend on one another and leave nothing behind in this class.
 */
#include "server_api/imss/api_cliente_imss.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/imss/imss_operations.h"

namespace cardo {

// One shared instance, built on first use. The constructor is private, so this is the way callers
// reach the client.
APIClienteIMSS &APIClienteIMSS::getSingleton()
{
    static APIClienteIMSS facade;
    return facade;
}

// The arguments are matched to the request members by position. Four of them are plain integers,
// so swapping two would still compile and would send the wrong values under valid names.
OleVariant APIClienteIMSS::getIMSSDatosBim(const OleVariant &empresa, int year, int mes, int tipo,
                                           int empleadoNumero, const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetIMSSDatosBim, {empresa, year, mes, tipo, empleadoNumero, patron}));
}

// Takes the same arguments as getIMSSDatosBim, so the operation constant alone decides which data
// comes back.
OleVariant APIClienteIMSS::getMovIMSSDatosBim(const OleVariant &empresa, int year, int mes, int tipo,
                                              int empleadoNumero, const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetMovIMSSDatosBim, {empresa, year, mes, tipo, empleadoNumero, patron}));
}

OleVariant APIClienteIMSS::getIMSSDatosMen(const OleVariant &empresa, int year, int mes, int tipo,
                                           int empleadoNumero, const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetIMSSDatosMen, {empresa, year, mes, tipo, empleadoNumero, patron}));
}

OleVariant APIClienteIMSS::getMovIMSSDatosMen(const OleVariant &empresa, int year, int mes, int tipo,
                                              int empleadoNumero, const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetMovIMSSDatosMen, {empresa, year, mes, tipo, empleadoNumero, patron}));
}

// No employee number here: patron follows tipo directly, and the argument list is one shorter than
// in the reads above.
OleVariant APIClienteIMSS::getIMSSDatosTot(const OleVariant &empresa, int year, int mes, int tipo,
                                           const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetIMSSDatosTot, {empresa, year, mes, tipo, patron}));
}

OleVariant APIClienteIMSS::getIMSSHisMen(const OleVariant &empresa, int year, int mes, int tipo,
                                         const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssGetIMSSHisMen, {empresa, year, mes, tipo, patron}));
}

// Differs from getIMSSHisMen only in the operation constant; the two argument lists must stay
// alike.
OleVariant APIClienteIMSS::getMovIMSSHisMen(const OleVariant &empresa, int year, int mes, int tipo,
                                            const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetMovIMSSHisMen, {empresa, year, mes, tipo, patron}));
}

OleVariant APIClienteIMSS::getIMSSHisBim(const OleVariant &empresa, int year, int mes, int tipo,
                                         const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssGetIMSSHisBim, {empresa, year, mes, tipo, patron}));
}

OleVariant APIClienteIMSS::getMovIMSSHisBim(const OleVariant &empresa, int year, int mes, int tipo,
                                            const QString &patron) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssGetMovIMSSHisBim, {empresa, year, mes, tipo, patron}));
}

OleVariant APIClienteIMSS::grabaIMSSDatosTot(const OleVariant &empresa, const OleVariant &oDelta,
                                             int &errorCount) const
{
    DMBaseAPI client(module());
    // Unlike the count in the global settings writes, errorCount is also sent, so the caller has
    // to give it a value before the call.
    const ReplyMembers reply(callOperation(client, kImssGrabaIMSSDatosTot, {empresa, oDelta, errorCount}));
    // Works out both results of the save from the one reply: the returned packet and the new
    // errorCount.
    return resultadoGrabacion(reply, errorCount);
}

// The process values travel as one variant in a single member, so this code neither checks nor
// reorders them; their layout is a matter between the caller and the server.
OleVariant APIClienteIMSS::calcularTasaINFONAVIT(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssCalcularTasaINFONAVIT, {empresa, parametros}));
}

OleVariant APIClienteIMSS::calcularPagosIMSS(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssCalcularPagosIMSS, {empresa, parametros}));
}

OleVariant APIClienteIMSS::calcularRecargosIMSS(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssCalcularRecargosIMSS, {empresa, parametros}));
}

OleVariant APIClienteIMSS::revisarSUA(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssRevisarSUA, {empresa, parametros}));
}

// Returns five values from one reply: the process result as the function's value and four packets
// through the out parameters.
OleVariant APIClienteIMSS::exportarSUA(const OleVariant &empresa, const OleVariant &parametros,
                                       OleVariant &empleados, OleVariant &movimientos, OleVariant &infonavit,
                                       OleVariant &incapacidades) const
{
    // Clearing comes first because these variants are also sent as arguments: whatever the caller
    // had in them must not reach the server, nor remain if the call throws.
    empleados = OleVariant();
    movimientos = OleVariant();
    infonavit = OleVariant();
    incapacidades = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(
        client, kImssExportarSUA, {empresa, parametros, empleados, movimientos, infonavit, incapacidades}));
    // Each packet is fetched by its member name, so the order of the members in the reply does not
    // matter, but the names must match it exactly.
    empleados = reply.variant("Empleados");
    movimientos = reply.variant("Movimientos");
    infonavit = reply.variant("Infonavit");
    incapacidades = reply.variant("Incapacidades");
    return reply.variant("Result");
}

// The result is a plain double rather than a variant, so the reply is opened as members and Result
// is read as a number.
double APIClienteIMSS::getPrimaRiesgo(const OleVariant &empresa, DateTime fecha, const QString &patron) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kImssGetPrimaRiesgo, {empresa, fecha, patron}));
    return reply.floating("Result");
}

OleVariant APIClienteIMSS::calcularPrimaRiesgo(const OleVariant &empresa, const OleVariant &parametros,
                                               OleVariant &datos) const
{
    // Emptied before it goes out as the third argument, then filled from the reply's Datos; if the
    // call throws, the caller finds it empty.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kImssCalcularPrimaRiesgo, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

OleVariant APIClienteIMSS::getDatosConciliaInfo(const OleVariant &empresa, int imssYear, int imssMes,
                                                int empleado) const
{
    DMBaseAPI client(module());
    // Year, month and employee are all integers and are told apart only by their position, which
    // has to follow the operation's member table.
    return decodeFunctionValue(
        callOperation(client, kImssGetDatosConciliaInfo, {empresa, imssYear, imssMes, empleado}));
}

OleVariant APIClienteIMSS::ajusteRetInfonavit(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssAjusteRetInfonavit, {empresa, parametros}));
}

// Takes only the process values, while ajusteRetInfonavitLista also sends a list with them.
OleVariant APIClienteIMSS::ajusteRetInfonavitGetLista(const OleVariant &empresa,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kImssAjusteRetInfonavitGetLista, {empresa, parametros}));
}

// The list goes before the process values. Both are variants, so the compiler would not notice
// them exchanged, here or in validarMovimientosIDSE.
OleVariant APIClienteIMSS::ajusteRetInfonavitLista(const OleVariant &empresa, const OleVariant &lista,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kImssAjusteRetInfonavitLista, {empresa, lista, parametros}));
}

OleVariant APIClienteIMSS::validarMovimientosIDSE(const OleVariant &empresa, const OleVariant &lista,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // The answer is returned as decoded, without a look at its content, so judging the outcome of
    // the validation is left to the caller.
    return decodeFunctionValue(
        callOperation(client, kImssValidarMovimientosIDSE, {empresa, lista, parametros}));
}

} // namespace cardo
