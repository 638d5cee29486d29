/*
 * Describes, as compile-time data, what each cafeteria request carries and which kind of reply it
 * expects. A RequestMember table gives names and kinds in sending order, and a ServerOperation
 * ties a table to its operation names and reply shape. The facade supplies the values by position,
 * so reordering a table means reordering the value lists of the methods that use it. Several
 * operations share one table, and a change to such a table reaches all of them.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "cafeteria" (library "CafeteriaAPI", envelope A): the cafeteria and
// gatehouse records of an employee or a day, invitations, the records of a period with their totals, and the
// group-meals and date-correction processes. Every variant, sent or read, is the variant object whose byte
// array is the array form; the writes answer with their count and reconcile packet in the text of "Result".

inline constexpr RequestMember kCafeteriaGetCafDiariasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
};
// FunctionValue marks a reply that is the return value alone, which the facade passes to
// decodeFunctionValue. OutParameters marks a reply with named members, where the return value sits
// under "Result" beside the var parameters.
inline constexpr ServerOperation kCafeteriaGetCafDiarias{
    QLatin1String("GetCafDiarias"), QLatin1String("GetCafDiarias"), kCafeteriaGetCafDiariasMembers,
    ReplyShape::FunctionValue};

// The kinds are those of the GetCafDiarias table, but the second member is called Invitador
// instead of Empleado, so that table can't be reused here.
inline constexpr RequestMember kCafeteriaGetCafInvitaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Invitador"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
};
inline constexpr ServerOperation kCafeteriaGetCafInvita{
    QLatin1String("GetCafInvita"), QLatin1String("GetCafInvita"), kCafeteriaGetCafInvitaMembers,
    ReplyShape::FunctionValue};

// Totales is an output, yet it is listed because it is also part of the request; the facade
// empties it first, so it goes out as an empty variant.
inline constexpr RequestMember kCafeteriaGetCafPeriodoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("dFechaIni"), MemberKind::Date},  {QLatin1String("dFechaFin"), MemberKind::Date},
    {QLatin1String("Totales"), MemberKind::Variant},
};
// The reply brings Totales as well as Result, hence OutParameters although this is a read.
inline constexpr ServerOperation kCafeteriaGetCafPeriodo{
    QLatin1String("GetCafPeriodo"), QLatin1String("GetCafPeriodo"), kCafeteriaGetCafPeriodoMembers,
    ReplyShape::OutParameters};

// Shared with GetCaseta. Both take a day and a flag, and neither names an employee.
inline constexpr RequestMember kCafeteriaGetComidasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("lSoloAltas"), MemberKind::Boolean},
};
inline constexpr ServerOperation kCafeteriaGetComidas{QLatin1String("GetComidas"),
                                                      QLatin1String("GetComidas"),
                                                      kCafeteriaGetComidasMembers, ReplyShape::FunctionValue};

// Shared by the five saves of the module. ErrorCount is listed because the caller's count is sent
// too, and the reply returns the new one under the same name.
inline constexpr RequestMember kCafeteriaGrabaCafDiariasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kCafeteriaGrabaCafDiarias{
    QLatin1String("GrabaCafDiarias"), QLatin1String("GrabaCafDiarias"), kCafeteriaGrabaCafDiariasMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kCafeteriaGrabaCafInvita{
    QLatin1String("GrabaCafInvita"), QLatin1String("GrabaCafInvita"), kCafeteriaGrabaCafDiariasMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kCafeteriaGrabaComidas{
    QLatin1String("GrabaComidas"), QLatin1String("GrabaComidas"), kCafeteriaGrabaCafDiariasMembers,
    ReplyShape::OutParameters};

// Shared by ComidasGrupales, ComidasGrupalesGetLista and CorregirFechasCafe, so a member added for
// one of them would be sent by the other two as well.
inline constexpr RequestMember kCafeteriaComidasGrupalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kCafeteriaComidasGrupales{
    QLatin1String("ComidasGrupales"), QLatin1String("ComidasGrupales"), kCafeteriaComidasGrupalesMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCafeteriaComidasGrupalesGetLista{
    QLatin1String("ComidasGrupalesGetLista"), QLatin1String("ComidasGrupalesGetLista"),
    kCafeteriaComidasGrupalesMembers, ReplyShape::FunctionValue};

// Lista stands between the two members of the shorter table, so this one can't be made by
// appending to it. The facade passes empresa, lista and parametros in this order.
inline constexpr RequestMember kCafeteriaComidasGrupalesListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kCafeteriaComidasGrupalesLista{
    QLatin1String("ComidasGrupalesLista"), QLatin1String("ComidasGrupalesLista"),
    kCafeteriaComidasGrupalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCafeteriaCorregirFechasCafe{
    QLatin1String("CorregirFechasCafe"), QLatin1String("CorregirFechasCafe"),
    kCafeteriaComidasGrupalesMembers, ReplyShape::FunctionValue};

// Reuses the GetCafDiarias table: company, employee and date have the same names, kinds and order
// in both requests.
inline constexpr ServerOperation kCafeteriaGetCasDiarias{
    QLatin1String("GetCasDiarias"), QLatin1String("GetCasDiarias"), kCafeteriaGetCafDiariasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCafeteriaGrabaCasDiarias{
    QLatin1String("GrabaCasDiarias"), QLatin1String("GrabaCasDiarias"), kCafeteriaGrabaCafDiariasMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kCafeteriaGetCaseta{QLatin1String("GetCaseta"), QLatin1String("GetCaseta"),
                                                     kCafeteriaGetComidasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCafeteriaGrabaCaseta{
    QLatin1String("GrabaCaseta"), QLatin1String("GrabaCaseta"), kCafeteriaGrabaCafDiariasMembers,
    ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kCafeteriaOperations[] = {
    kCafeteriaGetCafDiarias,        kCafeteriaGetCafInvita,       kCafeteriaGetCafPeriodo,
    kCafeteriaGetComidas,           kCafeteriaGrabaCafDiarias,    kCafeteriaGrabaCafInvita,
    kCafeteriaGrabaComidas,         kCafeteriaComidasGrupales,    kCafeteriaComidasGrupalesGetLista,
    kCafeteriaComidasGrupalesLista, kCafeteriaCorregirFechasCafe, kCafeteriaGetCasDiarias,
    kCafeteriaGrabaCasDiarias,      kCafeteriaGetCaseta,          kCafeteriaGrabaCaseta,
};

// The span covers the whole array, which has static storage, so it stays valid for the life of the
// program. A new operation has to be added to the array to appear here, and the tests compare this
// size with the module's operationCount.
inline std::span<const ServerOperation> cafeteriaOperations()
{
    return kCafeteriaOperations;
}

} // namespace cardo
