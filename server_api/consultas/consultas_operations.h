/*
 * Describes at compile time how each call of the queries module looks on the wire. An operation
 * joins a table of request members, each a name and a kind in sending order, with the shape of its
 * reply. APIClienteConsultas passes these constants to callOperation with a list of values in the
 * same order, so a table and the method that uses it must change together. kConsultasOperations
 * gathers the operations, and consultasOperations() gives them out as a span.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the queries module ("consultas", library "ConsultasAPI", envelope B): free
// queries, processes and their logs, the system log, the headcount budget and the dashboards.
// Every operation sends the company record first.

inline constexpr RequestMember kConsultasGetQueryGralMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sSQL"), MemberKind::Text},
    {QLatin1String("bDerechoCampoConfi"), MemberKind::Boolean},
};
// The two leading texts are the operation's resource and its name, which are equal throughout this
// module; the tests check that. With FunctionValue the reply's value is the packet itself, with no
// named members around it, and the client reads it with decodeFunctionValue.
inline constexpr ServerOperation kConsultasGetQueryGral{
    QLatin1String("GetQueryGral"), QLatin1String("GetQueryGral"), kConsultasGetQueryGralMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kConsultasGetQueryGralTodosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sSQL"), MemberKind::Text},
};
inline constexpr ServerOperation kConsultasGetQueryGralTodos{
    QLatin1String("GetQueryGralTodos"), QLatin1String("GetQueryGralTodos"),
    kConsultasGetQueryGralTodosMembers, ReplyShape::FunctionValue};

// Integer members travel as quoted digits, so a status of 5 is "Status":"5" and a usuario of -1 is
// "-1", while a Boolean is a bare true or false. A Date is a text with milliseconds, such as
// "2021-02-04T00:00:00.000Z".
inline constexpr RequestMember kConsultasGetProcessListMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("Status"), MemberKind::Integer},
    {QLatin1String("Proceso"), MemberKind::Integer},   {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("FechaInicial"), MemberKind::Date}, {QLatin1String("FechaFinal"), MemberKind::Date},
};
inline constexpr ServerOperation kConsultasGetProcessList{
    QLatin1String("GetProcessList"), QLatin1String("GetProcessList"), kConsultasGetProcessListMembers,
    ReplyShape::FunctionValue};

// Folio is the number of the process: 41 goes out as "41".
inline constexpr RequestMember kConsultasGetProcessMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetProcess{QLatin1String("GetProcess"),
                                                      QLatin1String("GetProcess"),
                                                      kConsultasGetProcessMembers, ReplyShape::FunctionValue};

// The same two members as GetProcess, in a table of its own, so that one request can change
// without touching the other.
inline constexpr RequestMember kConsultasGetProcessLogMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetProcessLog{
    QLatin1String("GetProcessLog"), QLatin1String("GetProcessLog"), kConsultasGetProcessLogMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kConsultasCancelaProcesoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
};
// None: the client reads no value from the reply, whatever it holds, and only a reported failure
// matters.
inline constexpr ServerOperation kConsultasCancelaProceso{QLatin1String("CancelaProceso"),
                                                          QLatin1String("CancelaProceso"),
                                                          kConsultasCancelaProcesoMembers, ReplyShape::None};

// Parametros is a VelaParams sent as a variant. Its "Content" holds the parameters under "0", "1"
// and so on, each with its key, its type and its value as text.
inline constexpr RequestMember kConsultasGetBitacoraMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kConsultasGetBitacora{
    QLatin1String("GetBitacora"), QLatin1String("GetBitacora"), kConsultasGetBitacoraMembers,
    ReplyShape::FunctionValue};

// The shortest request of the module: the company record and nothing else.
inline constexpr RequestMember kConsultasGetConteoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kConsultasGetConteo{QLatin1String("GetConteo"), QLatin1String("GetConteo"),
                                                     kConsultasGetConteoMembers, ReplyShape::FunctionValue};

// ErrorCount and oNewConteo travel both ways: they are sent here and come back under the same
// names. oNewConteo is sent even though it is empty, as {"Content":[],"tipo":"varEmpty"}, and
// oDelta carries the changes as a packet.
inline constexpr RequestMember kConsultasGrabaConteoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("oNewConteo"), MemberKind::Variant},
};
// OutParameters: the reply's value is an object with the out parameters by name and the function's
// own value as "Result", here "ErrorCount", "oNewConteo" and "Result".
inline constexpr ServerOperation kConsultasGrabaConteo{
    QLatin1String("GrabaConteo"), QLatin1String("GrabaConteo"), kConsultasGrabaConteoMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasSetSesionGraficasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// The one OutParameters operation here whose "Result" the client reads as a number; the others
// give a variant object.
inline constexpr ServerOperation kConsultasSetSesionGraficas{
    QLatin1String("SetSesionGraficas"), QLatin1String("SetSesionGraficas"),
    kConsultasSetSesionGraficasMembers, ReplyShape::OutParameters};

// consultasDashboard always sends three values: company, parameters and error count. An operation
// called through it must keep exactly these members in this order, and one that needs a fourth
// needs its own call in the client.
inline constexpr RequestMember kConsultasGetListaTablerosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetListaTableros{
    QLatin1String("GetListaTableros"), QLatin1String("GetListaTableros"), kConsultasGetListaTablerosMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasGetConsultaDashletsTableroMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetConsultaDashletsTablero{
    QLatin1String("GetConsultaDashletsTablero"), QLatin1String("GetConsultaDashletsTablero"),
    kConsultasGetConsultaDashletsTableroMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasEjecutarDashletMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// Nothing in the table names the dashlet: which one to run is told by the entries of Parametros,
// as is any other argument.
inline constexpr ServerOperation kConsultasEjecutarDashlet{
    QLatin1String("EjecutarDashlet"), QLatin1String("EjecutarDashlet"), kConsultasEjecutarDashletMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasGetRolTablerosConsultaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetRolTablerosConsulta{
    QLatin1String("GetRolTablerosConsulta"), QLatin1String("GetRolTablerosConsulta"),
    kConsultasGetRolTablerosConsultaMembers, ReplyShape::OutParameters};

// The role operations repeat the common three members instead of sharing one table, so each
// request is described in full beside its operation.
inline constexpr RequestMember kConsultasGetRolEmpresasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetRolEmpresas{
    QLatin1String("GetRolEmpresas"), QLatin1String("GetRolEmpresas"), kConsultasGetRolEmpresasMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasGetRolTablerosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kConsultasGetRolTableros{
    QLatin1String("GetRolTableros"), QLatin1String("GetRolTableros"), kConsultasGetRolTablerosMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kConsultasGrabaRolTableroMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// A save without an oDelta member, unlike GrabaConteo: its data is in Parametros. ErrorCount still
// comes back, and the client reads the reply as it does for the dashboard queries.
inline constexpr ServerOperation kConsultasGrabaRolTablero{
    QLatin1String("GrabaRolTablero"), QLatin1String("GrabaRolTablero"), kConsultasGrabaRolTableroMembers,
    ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kConsultasOperations[] = {
    kConsultasGetQueryGral,     kConsultasGetQueryGralTodos,
    kConsultasGetProcessList,   kConsultasGetProcess,
    kConsultasGetProcessLog,    kConsultasCancelaProceso,
    kConsultasGetBitacora,      kConsultasGetConteo,
    kConsultasGrabaConteo,      kConsultasSetSesionGraficas,
    kConsultasGetListaTableros, kConsultasGetConsultaDashletsTablero,
    kConsultasEjecutarDashlet,  kConsultasGetRolTablerosConsulta,
    kConsultasGetRolEmpresas,   kConsultasGetRolTableros,
    kConsultasGrabaRolTablero,
};

// A new operation must also be added to kConsultasOperations, or it is not seen here. The tests
// compare the size of this list, now 17, with the operationCount that serverModuleInfo gives for
// the module, so both change together.
inline std::span<const ServerOperation> consultasOperations()
{
    // The span is a view of an array with static storage, so it stays valid for the whole run and
    // costs no copy.
    return kConsultasOperations;
}

} // namespace cardo
