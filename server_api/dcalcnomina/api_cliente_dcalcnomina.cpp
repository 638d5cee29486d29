/*
 * Implements the payroll-calculation facade: each operation opens its own DMBaseAPI client for the
 * module, sends the arguments through callOperation with the matching descriptor, and decodes the
 * reply. Where the result is the only thing returned, decodeFunctionValue reads it directly; the
 * two methods that also return a value through an argument read named members with ReplyMembers.
 * getPeriodosSimulacion alone writes its request members itself. No method here keeps anything in
 * the facade between calls.
 */
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"

#include "server_api/codec/json_values.h"
#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"

namespace cardo {

APIClienteDCalcNomina &APIClienteDCalcNomina::getSingleton()
{
    // Built on the first call and kept until the program ends; C++ guarantees that concurrent
    // first calls construct it once. The private constructor leaves this as the way to obtain the
    // facade.
    static APIClienteDCalcNomina facade;
    return facade;
}

OleVariant APIClienteDCalcNomina::calculaNomina(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kDCalcNominaCalculaNomina, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::rastreaConcepto(const OleVariant &empresa, const OleVariant &parametros,
                                                  OleVariant &rastreo) const
{
    // Clearing comes before the request, so an old trace is neither sent nor left with the caller
    // if the call throws. For the same reason rastreo must not be the same variable as empresa or
    // parametros: they are references and would be emptied before being sent.
    rastreo = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kDCalcNominaRastreaConcepto, {empresa, parametros, rastreo}));
    rastreo = reply.variant("Rastreo");
    return reply.variant("Result");
}

OleVariant APIClienteDCalcNomina::calculaNetoBruto(const OleVariant &empresa, OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kDCalcNominaCalculaNetoBruto, {empresa, parametros}));
    // Assigned only once callOperation has returned and the reply has been opened, so a call that
    // throws leaves the caller's list as it was sent. The old list is replaced, not merged.
    parametros = reply.variant("Parametros");
    return reply.variant("Result");
}

OleVariant APIClienteDCalcNomina::calculaPreNomina(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kDCalcNominaCalculaPreNomina, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::poll(const OleVariant &empresa, const OleVariant &parametros,
                                       const OleVariant &listaASCII) const
{
    DMBaseAPI client(module());
    // The ASCII list goes last here, whereas calculaRetroactivoLista places its list between the
    // company and the parameters.
    return decodeFunctionValue(callOperation(client, kDCalcNominaPoll, {empresa, parametros, listaASCII}));
}

OleVariant APIClienteDCalcNomina::procesarTarjetasPendientes(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaProcesarTarjetasPendientes, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::recalcularTarjetas(const OleVariant &empresa,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kDCalcNominaRecalcularTarjetas, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::registrosAutomaticos(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaRegistrosAutomaticos, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::transferencia(const OleVariant &empresa, const OleVariant &empresaDestino,
                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // Both company records have the same type, so the compiler would accept them swapped; the
    // company itself goes first and the destination second.
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaTransferencia, {empresa, empresaDestino, parametros}));
}

OleVariant APIClienteDCalcNomina::calculaRetroactivo(const OleVariant &empresa,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kDCalcNominaCalculaRetroactivo, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::calculaRetroactivoGetLista(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaCalculaRetroactivoGetLista, {empresa, parametros}));
}

OleVariant APIClienteDCalcNomina::calculaRetroactivoLista(const OleVariant &empresa, const OleVariant &lista,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaCalculaRetroactivoLista, {empresa, lista, parametros}));
}

// The one operation whose variants go in the array form: the company record and the parameter
// list have the same text in either form, a byte array would not.
OleVariant APIClienteDCalcNomina::getPeriodosSimulacion(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // Holds pointers, so the arguments are not copied. The order must be that of the descriptor's
    // members, because the loop below pairs names and values purely by position.
    const OleVariant *values[] = {&empresa, &parametros};
    return decodeFunctionValue(
        callOperation(client, kDCalcNominaGetPeriodosSimulacion, [&](RestRequest &request) {
            const OleVariant *const *value = values;
            // The loop is driven by the descriptor and not by the array, so the descriptor may
            // list no more members than values has entries, which is two.
            for (const RequestMember &member : kDCalcNominaGetPeriodosSimulacion.members) {
                // The postfix increment applies to the cursor, not to the variant: the first pass
                // writes empresa and moves on, the second writes parametros.
                oleVariantToJson(request.addMember(member.name), **value++, false);
            }
        }));
}

} // namespace cardo
