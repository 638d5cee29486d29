/*
 * Describes each stamping call as constant data: a member list gives the names, kinds and order of
 * the request values, and an operation joins that list to its name and reply shape. The facade
 * passes its arguments in the same order and picks its reader by the shape. The table at the end
 * gathers the operations so that they can be walked as one span.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "timbradonomina" (library "TimbradoNominaAPI", envelope B): stamping a
// payroll, the employee look-ups of the stamping screens, the stamping status of payrolls and the
// reconciliation of stamped receipts. The reconciliation start and apply send no company record.

inline constexpr RequestMember kTimbradoNominaTimbrarNominasListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// With the function value shape, the facade decodes the reply as a single value and has no
// by-reference parameter to fill.
inline constexpr ServerOperation kTimbradoNominaTimbrarNominasLista{
    QLatin1String("TimbrarNominasLista"), QLatin1String("TimbrarNominasLista"),
    kTimbradoNominaTimbrarNominasListaMembers, ReplyShape::FunctionValue};

// Same as the list above without Lista, so the parameters move up to second place in the argument
// list.
inline constexpr RequestMember kTimbradoNominaTimbrarNominasGetListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kTimbradoNominaTimbrarNominasGetLista{
    QLatin1String("TimbrarNominasGetLista"), QLatin1String("TimbrarNominasGetLista"),
    kTimbradoNominaTimbrarNominasGetListaMembers, ReplyShape::FunctionValue};

// Datos is a result, yet it stays in the request, where the facade fills it with an empty variant.
// Taking it out would shift TipoLookup to a position that the facade's argument list does not
// match.
inline constexpr RequestMember kTimbradoNominaGetLookupEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
    {QLatin1String("TipoLookup"), MemberKind::Integer},
};
// The reply holds Datos next to Result, so it has to be read by member name; hence the out
// parameter shape.
inline constexpr ServerOperation kTimbradoNominaGetLookupEmpleado{
    QLatin1String("GetLookupEmpleado"), QLatin1String("GetLookupEmpleado"),
    kTimbradoNominaGetLookupEmpleadoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sPista"), MemberKind::Text},
};
// The wire name has an underscore that the constant's name drops, so the one cannot be derived
// from the other.
inline constexpr ServerOperation kTimbradoNominaGetEmpleadosBuscadosDevExTimbrado{
    QLatin1String("GetEmpleadosBuscados_DevExTimbrado"), QLatin1String("GetEmpleadosBuscados_DevExTimbrado"),
    kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoMembers, ReplyShape::FunctionValue};

// The order of the text members has to stay in step with the facade's argument list. All six have
// the same kind, so a mismatch would not show up as a type error.
inline constexpr RequestMember kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzadaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("sPaterno"), MemberKind::Text},
    {QLatin1String("sMaterno"), MemberKind::Text},   {QLatin1String("sNombre"), MemberKind::Text},
    {QLatin1String("sRFC"), MemberKind::Text},       {QLatin1String("sNSS"), MemberKind::Text},
    {QLatin1String("sBanca"), MemberKind::Text},
};
inline constexpr ServerOperation kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzada{
    QLatin1String("GetEmpleadosBuscados_DevExTimbradoAvanzada"),
    QLatin1String("GetEmpleadosBuscados_DevExTimbradoAvanzada"),
    kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzadaMembers, ReplyShape::FunctionValue};

// A single member: the facade passes only the parameter list, and gets it back under the same name
// in the reply.
inline constexpr RequestMember kTimbradoNominaIniciarConciliacionTimbradoPeriodosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kTimbradoNominaIniciarConciliacionTimbradoPeriodos{
    QLatin1String("IniciarConciliacionTimbradoPeriodos"),
    QLatin1String("IniciarConciliacionTimbradoPeriodos"),
    kTimbradoNominaIniciarConciliacionTimbradoPeriodosMembers, ReplyShape::OutParameters};

// Uses the member list of the start operation, since both requests have the same layout. A member
// added there for one of them changes the other too.
inline constexpr ServerOperation kTimbradoNominaAplicarConciliacionTimbradoPeriodos{
    QLatin1String("AplicarConciliacionTimbradoPeriodos"),
    QLatin1String("AplicarConciliacionTimbradoPeriodos"),
    kTimbradoNominaIniciarConciliacionTimbradoPeriodosMembers, ReplyShape::OutParameters};

// The two integers go out as quoted text: year 2024 and month 6 become "iYear":"2024" and
// "iMes":"6".
inline constexpr RequestMember kTimbradoNominaObtenerPeriodosAConciliarTimbradoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iMes"), MemberKind::Integer},
    {QLatin1String("sRsCodigo"), MemberKind::Text},
};
inline constexpr ServerOperation kTimbradoNominaObtenerPeriodosAConciliarTimbrado{
    QLatin1String("ObtenerPeriodosAConciliarTimbrado"), QLatin1String("ObtenerPeriodosAConciliarTimbrado"),
    kTimbradoNominaObtenerPeriodosAConciliarTimbradoMembers, ReplyShape::FunctionValue};

// Params, XML and Error are each sent and then read back under the same names, so a renamed member
// has to change in the facade's reply reading as well.
inline constexpr RequestMember kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbradoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Params"), MemberKind::Variant},
    {QLatin1String("XML"), MemberKind::Text},
    {QLatin1String("Error"), MemberKind::Text},
};
inline constexpr ServerOperation kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbrado{
    QLatin1String("ObtenerXMLEmpleadosAConciliarTimbrado"),
    QLatin1String("ObtenerXMLEmpleadosAConciliarTimbrado"),
    kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbradoMembers, ReplyShape::OutParameters};

// Borrows the member list of TimbrarNominasLista, because it sends the same Empresa, Lista and
// Parametros in that order. Give it a list of its own before changing one of the two.
inline constexpr ServerOperation kTimbradoNominaSetEmpleadosPendienteTimbrado{
    QLatin1String("SetEmpleadosPendienteTimbrado"), QLatin1String("SetEmpleadosPendienteTimbrado"),
    kTimbradoNominaTimbrarNominasListaMembers, ReplyShape::FunctionValue};

// The only Params here with the matrix kind: it goes out as bare nested arrays such as
// [["C1","2"],["C2","3"]], without the Content and tipo wrapper of a variant.
inline constexpr RequestMember kTimbradoNominaGetXMLAutidoriaConceptoTimbradoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Params"), MemberKind::Matrix},
};
inline constexpr ServerOperation kTimbradoNominaGetXMLAutidoriaConceptoTimbrado{
    QLatin1String("GetXMLAutidoriaConceptoTimbrado"), QLatin1String("GetXMLAutidoriaConceptoTimbrado"),
    kTimbradoNominaGetXMLAutidoriaConceptoTimbradoMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kTimbradoNominaTimbradoConciliaManejarErrorNubeMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Params"), MemberKind::Variant},
};
// Although the facade returns a variant, Result is a plain Boolean beside Params, so the reply is
// read by member name.
inline constexpr ServerOperation kTimbradoNominaTimbradoConciliaManejarErrorNube{
    QLatin1String("TimbradoConcilia_ManejarErrorNube"), QLatin1String("TimbradoConcilia_ManejarErrorNube"),
    kTimbradoNominaTimbradoConciliaManejarErrorNubeMembers, ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kTimbradoNominaOperations[] = {
    kTimbradoNominaTimbrarNominasLista,
    kTimbradoNominaTimbrarNominasGetLista,
    kTimbradoNominaGetLookupEmpleado,
    kTimbradoNominaGetEmpleadosBuscadosDevExTimbrado,
    kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzada,
    kTimbradoNominaIniciarConciliacionTimbradoPeriodos,
    kTimbradoNominaAplicarConciliacionTimbradoPeriodos,
    kTimbradoNominaObtenerPeriodosAConciliarTimbrado,
    kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbrado,
    kTimbradoNominaSetEmpleadosPendienteTimbrado,
    kTimbradoNominaGetXMLAutidoriaConceptoTimbrado,
    kTimbradoNominaTimbradoConciliaManejarErrorNube,
};

// Gives callers the table without its length being written down anywhere: the span takes it from
// the array type.
inline std::span<const ServerOperation> timbradoNominaOperations()
{
    // The span owns nothing, but the array has static storage, so the view stays valid for the
    // whole run. The elements are copies of the constants above, so an element's address differs
    // from that of its named constant.
    return kTimbradoNominaOperations;
}

} // namespace cardo
