/*
 * Turns each yearly payroll process into one remote call: a method makes a module client, gives
 * callOperation an operation constant with the arguments, and decodes the reply into the
 * OleVariant it returns. Processes, with or without a list, decode a variant array; the calls that
 * fetch a list or the declaration settings decode a stream. Both decoders give an OleVariant, so
 * the wrong one for an operation would still compile. Saving the declaration settings is the
 * exception, as it reads two named members of its reply and checks them.
 */
#include "server_api/danualnomina/api_cliente_danualnomina.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/danualnomina/danualnomina_operations.h"

namespace cardo {

APIClienteDAnualNomina &APIClienteDAnualNomina::getSingleton()
{
    // Built on the first call; if several threads arrive at once, the language makes the others
    // wait until it is complete.
    static APIClienteDAnualNomina facade;
    return facade;
}

OleVariant APIClienteDAnualNomina::calcularRepartoAhorro(const OleVariant &empresa,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // Nothing names the arguments in the braced list, so their order alone tells the company from
    // the parameters. The local client is destroyed on return and also when the call throws.
    return decodeVariantArray(
        callOperation(client, kDAnualNominaCalcularRepartoAhorro, {empresa, parametros}));
}

// The caller holds the list between fetching and paying: nothing of it is kept here, and
// pagarAhorroLista takes its list as an argument.
OleVariant APIClienteDAnualNomina::pagarAhorroGetLista(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaPagarAhorroGetLista, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::pagarAhorroLista(const OleVariant &empresa, const OleVariant &lista,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // The list goes between company and parameters. All three have the same type, so a swapped
    // pair would compile and reach the server in the wrong places.
    return decodeVariantArray(
        callOperation(client, kDAnualNominaPagarAhorroLista, {empresa, lista, parametros}));
}

// Sends no list: besides the company, parametros is all that the operation is given.
OleVariant APIClienteDAnualNomina::pagarAhorro(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaPagarAhorro, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::cerrarAhorros(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaCerrarAhorros, {empresa, parametros}));
}

// Differs from cerrarAhorros only in the operation constant. A mixed-up constant would still
// compile and would run the other closing process.
OleVariant APIClienteDAnualNomina::cerrarPrestamos(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaCerrarPrestamos, {empresa, parametros}));
}

// The calculation is the server's. Arguments are not checked on this side, so empty ones go on to
// callOperation as they are.
OleVariant APIClienteDAnualNomina::calcularPTU(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaCalcularPTU, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::ptuPago(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // If callOperation throws, the decoder does not run and the exception reaches the caller; no
    // method in this class catches one.
    return decodeVariantArray(callOperation(client, kDAnualNominaPTUPago, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::ptuPagoGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaPTUPagoGetLista, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::ptuPagoLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaPTUPagoLista, {empresa, lista, parametros}));
}

// The same trio as for savings and profit sharing: this one works from parameters, the next
// fetches a list, and the third sends a list back.
OleVariant APIClienteDAnualNomina::declaracionAnual(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaDeclaracionAnual, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::declaracionAnualGetLista(const OleVariant &empresa,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaDeclaracionAnualGetLista, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::declaracionAnualLista(const OleVariant &empresa, const OleVariant &lista,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(
        callOperation(client, kDAnualNominaDeclaracionAnualLista, {empresa, lista, parametros}));
}

OleVariant APIClienteDAnualNomina::getDeclaracionGlobales(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    // The one operation here with a single argument; the braces still make it a list of one.
    return decodeStream(callOperation(client, kDAnualNominaGetDeclaracionGlobales, {empresa}));
}

// Sends the changes in oDelta and gives back two results: the count through errorCount and the
// "Result" stream as the return value.
OleVariant APIClienteDAnualNomina::grabaDeclaracionGlobales(const OleVariant &empresa,
                                                            const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    // Kept in a local, unlike the other replies, because two members are read from it.
    const ReplyMembers reply(callOperation(client, kDAnualNominaGrabaDeclaracionGlobales, {empresa, oDelta}));
    // Assigned only once the reply has arrived and the number is read. A caller that passes 7
    // keeps 7 if the call throws, and gets 2 if the reply says 2.
    errorCount = reply.integer("ErrorCount");
    OleVariant resultado = reply.stream("Result");
    // Runs after errorCount is set, so the caller has the count even if this check throws; the
    // returned variant would then be lost.
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// A separate call from declaracionAnual. Nothing here records whether the declaration has been
// calculated, so the order of the two is up to the caller.
OleVariant APIClienteDAnualNomina::declaracionAnualCierre(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(
        callOperation(client, kDAnualNominaDeclaracionAnualCierre, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::declaraCredito(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaDeclaraCredito, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::creditoAplicado(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaCreditoAplicado, {empresa, parametros}));
}

// The similar constants are not interchangeable: the one of creditoAplicadoLista goes with three
// arguments and a variant array, this one with two and a stream.
OleVariant APIClienteDAnualNomina::creditoAplicadoGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaCreditoAplicadoGetLista, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::creditoAplicadoLista(const OleVariant &empresa, const OleVariant &lista,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(
        callOperation(client, kDAnualNominaCreditoAplicadoLista, {empresa, lista, parametros}));
}

// The reply is decoded in the same statement, so the calling thread is held until the whole
// operation has answered.
OleVariant APIClienteDAnualNomina::calcularAguinaldo(const OleVariant &empresa,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaCalcularAguinaldo, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::pagarAguinaldoGetLista(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaPagarAguinaldoGetLista, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::pagarAguinaldoLista(const OleVariant &empresa, const OleVariant &lista,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(
        callOperation(client, kDAnualNominaPagarAguinaldoLista, {empresa, lista, parametros}));
}

// Each call sends the operation again. Nothing here remembers an earlier payment, so guarding
// against a second run is not done at this level.
OleVariant APIClienteDAnualNomina::pagarAguinaldo(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaPagarAguinaldo, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::isptAnual(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaISPTAnual, {empresa, parametros}));
}

OleVariant APIClienteDAnualNomina::isptPagoGetLista(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeStream(callOperation(client, kDAnualNominaISPTPagoGetLista, {empresa, parametros}));
}

// As const methods with a local client, this and its neighbours write nothing to the shared
// facade, which lets several threads run them together.
OleVariant APIClienteDAnualNomina::isptPagoLista(const OleVariant &empresa, const OleVariant &lista,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(
        callOperation(client, kDAnualNominaISPTPagoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteDAnualNomina::isptPago(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaISPTPago, {empresa, parametros}));
}

// Shows the shape a further process would follow: a fresh client, its own constant, the arguments
// in the operation's order, and the decoder that fits the reply.
OleVariant APIClienteDAnualNomina::previoISR(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kDAnualNominaPrevioISR, {empresa, parametros}));
}

} // namespace cardo
