/*
 * Carries out the calls of the payroll stamping facade, each through a local module client and one
 * operation constant. Operations with the function value shape go straight through
 * decodeFunctionValue; those with out parameters are wrapped in ReplyMembers, which is read member
 * by member. No state is kept between calls, so what one call returns reaches another only through
 * the caller's variables.
 */
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"

namespace cardo {

APIClienteTimbradoNomina &APIClienteTimbradoNomina::getSingleton()
{
    // A function-local static is built on the first call, and the language makes that construction
    // happen once even when several threads arrive together.
    static APIClienteTimbradoNomina facade;
    return facade;
}

OleVariant APIClienteTimbradoNomina::timbrarNominasLista(const OleVariant &empresa, const OleVariant &lista,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kTimbradoNominaTimbrarNominasLista, {empresa, lista, parametros}));
}

OleVariant APIClienteTimbradoNomina::timbrarNominasGetLista(const OleVariant &empresa,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kTimbradoNominaTimbrarNominasGetLista, {empresa, parametros}));
}

bool APIClienteTimbradoNomina::getLookupEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos,
                                                 int tipoLookup) const
{
    // Cleared before the request is built, so the caller's old value is never sent: a byte packet
    // held in datos still goes out as an empty variant. It also means that a call that throws
    // leaves datos empty rather than unchanged.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kTimbradoNominaGetLookupEmpleado, {empresa, empleado, datos, tipoLookup}));
    // The data is replaced even when Result is false, and before Result is read. A Result of the
    // wrong type therefore throws after datos has changed.
    datos = reply.variant("Datos");
    return reply.boolean("Result");
}

OleVariant APIClienteTimbradoNomina::getEmpleadosBuscadosDevExTimbrado(const OleVariant &empresa,
                                                                       const QString &sPista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kTimbradoNominaGetEmpleadosBuscadosDevExTimbrado, {empresa, sPista}));
}

OleVariant APIClienteTimbradoNomina::getEmpleadosBuscadosDevExTimbradoAvanzada(
    const OleVariant &empresa, const QString &sPaterno, const QString &sMaterno, const QString &sNombre,
    const QString &sRFC, const QString &sNSS, const QString &sBanca) const
{
    DMBaseAPI client(module());
    // The values are matched to the request members by position. Six neighbouring arguments share
    // the type QString, so a swapped pair would compile and send, for example, the RFC under sNSS.
    return decodeFunctionValue(callOperation(client, kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzada,
                                             {empresa, sPaterno, sMaterno, sNombre, sRFC, sNSS, sBanca}));
}

bool APIClienteTimbradoNomina::iniciarConciliacionTimbradoPeriodos(OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // The parameter list is the whole request here, with no company record in front of it.
    const ReplyMembers reply(
        callOperation(client, kTimbradoNominaIniciarConciliacionTimbradoPeriodos, {parametros}));
    // The caller's list is overwritten whatever Result says, so a false return does not mean that
    // parametros is unchanged. A caller that needs the list it sent must keep its own copy.
    parametros = reply.variant("Parametros");
    return reply.boolean("Result");
}

bool APIClienteTimbradoNomina::aplicarConciliacionTimbradoPeriodos(OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // Same request and reply layout as the start of the reconciliation; the operation constant
    // alone tells the server which step is meant.
    const ReplyMembers reply(
        callOperation(client, kTimbradoNominaAplicarConciliacionTimbradoPeriodos, {parametros}));
    parametros = reply.variant("Parametros");
    return reply.boolean("Result");
}

OleVariant APIClienteTimbradoNomina::obtenerPeriodosAConciliarTimbrado(const OleVariant &empresa, int iYear,
                                                                       int iMes,
                                                                       const QString &sRsCodigo) const
{
    DMBaseAPI client(module());
    // Year and month are both plain integers, so their order here is what keeps 2024 under iYear
    // and 6 under iMes.
    return decodeFunctionValue(callOperation(client, kTimbradoNominaObtenerPeriodosAConciliarTimbrado,
                                             {empresa, iYear, iMes, sRsCodigo}));
}

OleVariant APIClienteTimbradoNomina::obtenerXMLEmpleadosAConciliarTimbrado(const OleVariant &empresa,
                                                                           OleVariant &params, QString &xml,
                                                                           QString &error) const
{
    DMBaseAPI client(module());
    // All three by-reference values go out with what the caller holds, unlike datos in
    // getLookupEmpleado, which is cleared first.
    const ReplyMembers reply(callOperation(client, kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbrado,
                                           {empresa, params, xml, error}));
    // The assignments run one after another, so if a later read throws, the earlier parameters
    // already hold the reply's values.
    params = reply.variant("Params");
    xml = reply.text("XML");
    error = reply.text("Error");
    return reply.variant("Result");
}

OleVariant APIClienteTimbradoNomina::setEmpleadosPendienteTimbrado(const OleVariant &empresa,
                                                                   const OleVariant &lista,
                                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kTimbradoNominaSetEmpleadosPendienteTimbrado, {empresa, lista, parametros}));
}

OleVariant APIClienteTimbradoNomina::getXMLAutidoriaConceptoTimbrado(const OleVariant &empresa,
                                                                     const OleVariant &params) const
{
    DMBaseAPI client(module());
    // This operation declares Params as a matrix, so params has to be a two-dimensional array, not
    // a parameter list as in other calls.
    return decodeFunctionValue(
        callOperation(client, kTimbradoNominaGetXMLAutidoriaConceptoTimbrado, {empresa, params}));
}

OleVariant APIClienteTimbradoNomina::timbradoConciliaManejarErrorNube(const OleVariant &empresa,
                                                                      OleVariant &params) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kTimbradoNominaTimbradoConciliaManejarErrorNube, {empresa, params}));
    params = reply.variant("Params");
    // The reply carries a plain JSON Boolean, which is read as such and then wrapped, because the
    // method's return type is a variant: true becomes OleVariant(true).
    return OleVariant(reply.boolean("Result"));
}

} // namespace cardo
