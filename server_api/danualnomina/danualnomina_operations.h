/*
 * Describes the module's server calls as compile-time constants, each tying an operation name to a
 * resource name, the request members in sending order, and the shape in which the reply is
 * decoded. Two member arrays serve nearly all of them: company record plus parameter list, and the
 * same pair with a byte list in between. The constants are then copied into one array, which
 * danualnominaOperations() exposes as a span for code that has to walk the whole module. Nothing
 * here changes at run time, so the only order that matters is that a member array stands before
 * the operations that use it.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "danualnomina" (library "DAnualNominaAPI", envelope A): the yearly
// payroll processes (year-end bonus, savings fund, profit sharing, salary credit, annual tax adjustment and
// declaration, tax preview) with their verification lists, and the annual-declaration settings. Every member
// goes in its bare form, never as a variant object; most resource names are the operation's in lower case, as
// the server spells them; GrabaDeclaracionGlobales does not send its out count.

inline constexpr RequestMember kDAnualNominaCalcularRepartoAhorroMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
// The first literal names the operation and the second the resource requested, here
// "CalcularRepartoAhorro" and "calcularrepartoahorro". The member array is shared by 21 operations
// of this module, so adding, renaming or reordering a member for one of them changes the request
// of the other twenty as well. An operation that needs something different needs an array of its
// own.
inline constexpr ServerOperation kDAnualNominaCalcularRepartoAhorro{
    QLatin1String("CalcularRepartoAhorro"), QLatin1String("calcularrepartoahorro"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

// Asks with the same two members as the calculation, but Stream means that the reply is read as
// bytes: ["QUJD"] gives the bytes "ABC", ["NULL"] gives a null variant and [] an empty one.
inline constexpr ServerOperation kDAnualNominaPagarAhorroGetLista{
    QLatin1String("PagarAhorroGetLista"), QLatin1String("pagarahorrogetlista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

// The order is part of the request text: Empresa, then Lista, then Parametros, which is also the
// argument order of the facade methods that use it. Six operations share this array.
inline constexpr RequestMember kDAnualNominaPagarAhorroListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Lista"), MemberKind::ByteArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
// Lista is a ByteArray member, so the bytes "ABC" go out as "Lista":["QUJD"] and a null list as
// "Lista":["NULL"]; the member is written in both cases. The reply is a process result again, not
// a stream.
inline constexpr ServerOperation kDAnualNominaPagarAhorroLista{
    QLatin1String("PagarAhorroLista"), QLatin1String("pagarahorrolista"),
    kDAnualNominaPagarAhorroListaMembers, ReplyShape::VariantArray};

// Differs from PagarAhorroLista in the request only: no Lista member is sent, and the reply has
// the same shape.
inline constexpr ServerOperation kDAnualNominaPagarAhorro{
    QLatin1String("PagarAhorro"), QLatin1String("pagarahorro"), kDAnualNominaCalcularRepartoAhorroMembers,
    ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaCerrarAhorros{
    QLatin1String("CerrarAhorros"), QLatin1String("cerrarahorros"), kDAnualNominaCalcularRepartoAhorroMembers,
    ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaCerrarPrestamos{
    QLatin1String("CerrarPrestamos"), QLatin1String("cerrarprestamos"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaCalcularPTU{
    QLatin1String("CalcularPTU"), QLatin1String("calcularptu"), kDAnualNominaCalcularRepartoAhorroMembers,
    ReplyShape::VariantArray};

// The three PTUPago resources differ only by suffix: "ptupago", "ptupagogetlista" and
// "ptupagolista". The suffix decides the shapes too: GetLista replies with a stream, while Lista
// sends one member more.
inline constexpr ServerOperation kDAnualNominaPTUPago{QLatin1String("PTUPago"), QLatin1String("ptupago"),
                                                      kDAnualNominaCalcularRepartoAhorroMembers,
                                                      ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaPTUPagoGetLista{
    QLatin1String("PTUPagoGetLista"), QLatin1String("ptupagogetlista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

inline constexpr ServerOperation kDAnualNominaPTUPagoLista{
    QLatin1String("PTUPagoLista"), QLatin1String("ptupagolista"), kDAnualNominaPagarAhorroListaMembers,
    ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaDeclaracionAnual{
    QLatin1String("DeclaracionAnual"), QLatin1String("declaracionanual"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaDeclaracionAnualGetLista{
    QLatin1String("DeclaracionAnualGetLista"), QLatin1String("declaracionanualgetlista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

inline constexpr ServerOperation kDAnualNominaDeclaracionAnualLista{
    QLatin1String("DeclaracionAnualLista"), QLatin1String("declaracionanuallista"),
    kDAnualNominaPagarAhorroListaMembers, ReplyShape::VariantArray};

inline constexpr RequestMember kDAnualNominaGetDeclaracionGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
};
// With Empresa as the sole member the body closes right after the company record. There is no
// Parametros member, not even an empty one.
inline constexpr ServerOperation kDAnualNominaGetDeclaracionGlobales{
    QLatin1String("GetDeclaracionGlobales"), QLatin1String("getdeclaracionglobales"),
    kDAnualNominaGetDeclaracionGlobalesMembers, ReplyShape::Stream};

// Member names are sent letter for letter, so the small "o" of "oDelta" has to stay. The facade
// method takes a third argument, the error count, which has no entry here: a caller's count of 6
// leaves no trace in the request.
inline constexpr RequestMember kDAnualNominaGrabaDeclaracionGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("oDelta"), MemberKind::ByteArray},
};
// The one operation here with OutParameters: its reply is an object such as
// {"ErrorCount":"1","Result":["..."]}, from which both the count and the returned stream are read.
// A bare ["QUJD"], correct for a Stream operation, is rejected as a bad reply.
inline constexpr ServerOperation kDAnualNominaGrabaDeclaracionGlobales{
    QLatin1String("GrabaDeclaracionGlobales"), QLatin1String("grabadeclaracionglobales"),
    kDAnualNominaGrabaDeclaracionGlobalesMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kDAnualNominaDeclaracionAnualCierre{
    QLatin1String("DeclaracionAnualCierre"), QLatin1String("declaracionanualcierre"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaDeclaraCredito{
    QLatin1String("DeclaraCredito"), QLatin1String("declaracredito"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaCreditoAplicado{
    QLatin1String("CreditoAplicado"), QLatin1String("creditoaplicado"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaCreditoAplicadoGetLista{
    QLatin1String("CreditoAplicadoGetLista"), QLatin1String("creditoaplicadogetlista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

inline constexpr ServerOperation kDAnualNominaCreditoAplicadoLista{
    QLatin1String("CreditoAplicadoLista"), QLatin1String("creditoaplicadolista"),
    kDAnualNominaPagarAhorroListaMembers, ReplyShape::VariantArray};

// From this operation to the end of the list the resource keeps the capitals of the operation
// name, whereas the ones above are in lower case. The request test compares "CalcularAguinaldo"
// and "ISPTPagoLista" in this spelling, so evening out the two styles would change the resource
// requested.
inline constexpr ServerOperation kDAnualNominaCalcularAguinaldo{
    QLatin1String("CalcularAguinaldo"), QLatin1String("CalcularAguinaldo"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaPagarAguinaldoGetLista{
    QLatin1String("PagarAguinaldoGetLista"), QLatin1String("PagarAguinaldoGetLista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

inline constexpr ServerOperation kDAnualNominaPagarAguinaldoLista{
    QLatin1String("PagarAguinaldoLista"), QLatin1String("PagarAguinaldoLista"),
    kDAnualNominaPagarAhorroListaMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaPagarAguinaldo{
    QLatin1String("PagarAguinaldo"), QLatin1String("PagarAguinaldo"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaISPTAnual{
    QLatin1String("ISPTAnual"), QLatin1String("ISPTAnual"), kDAnualNominaCalcularRepartoAhorroMembers,
    ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaISPTPagoGetLista{
    QLatin1String("ISPTPagoGetLista"), QLatin1String("ISPTPagoGetLista"),
    kDAnualNominaCalcularRepartoAhorroMembers, ReplyShape::Stream};

inline constexpr ServerOperation kDAnualNominaISPTPagoLista{
    QLatin1String("ISPTPagoLista"), QLatin1String("ISPTPagoLista"), kDAnualNominaPagarAhorroListaMembers,
    ReplyShape::VariantArray};

inline constexpr ServerOperation kDAnualNominaISPTPago{QLatin1String("ISPTPago"), QLatin1String("ISPTPago"),
                                                       kDAnualNominaCalcularRepartoAhorroMembers,
                                                       ReplyShape::VariantArray};

// The company record is written element by element with its type: a record holding just the double
// 0.25 goes out as [{"Valor":"0.25","Tipo":"Double"},0].
inline constexpr ServerOperation kDAnualNominaPrevioISR{
    QLatin1String("PrevioISR"), QLatin1String("PrevioISR"), kDAnualNominaCalcularRepartoAhorroMembers,
    ReplyShape::VariantArray};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kDAnualNominaOperations[] = {
    kDAnualNominaCalcularRepartoAhorro,
    kDAnualNominaPagarAhorroGetLista,
    kDAnualNominaPagarAhorroLista,
    kDAnualNominaPagarAhorro,
    kDAnualNominaCerrarAhorros,
    kDAnualNominaCerrarPrestamos,
    kDAnualNominaCalcularPTU,
    kDAnualNominaPTUPago,
    kDAnualNominaPTUPagoGetLista,
    kDAnualNominaPTUPagoLista,
    kDAnualNominaDeclaracionAnual,
    kDAnualNominaDeclaracionAnualGetLista,
    kDAnualNominaDeclaracionAnualLista,
    kDAnualNominaGetDeclaracionGlobales,
    kDAnualNominaGrabaDeclaracionGlobales,
    kDAnualNominaDeclaracionAnualCierre,
    kDAnualNominaDeclaraCredito,
    kDAnualNominaCreditoAplicado,
    kDAnualNominaCreditoAplicadoGetLista,
    kDAnualNominaCreditoAplicadoLista,
    kDAnualNominaCalcularAguinaldo,
    kDAnualNominaPagarAguinaldoGetLista,
    kDAnualNominaPagarAguinaldoLista,
    kDAnualNominaPagarAguinaldo,
    kDAnualNominaISPTAnual,
    kDAnualNominaISPTPagoGetLista,
    kDAnualNominaISPTPagoLista,
    kDAnualNominaISPTPago,
    kDAnualNominaPrevioISR,
};

// The view covers a constant with static storage, so it can be kept for the life of the program
// and nothing is copied. Its elements are copies of the named constants and have addresses of
// their own, so an operation has to be recognised by its contents, not by comparing pointers. A
// new operation needs its constant, an entry in the array, a call in the facade test, and a
// matching operationCount in the module's information, because a test compares the two numbers.
inline std::span<const ServerOperation> danualnominaOperations()
{
    return kDAnualNominaOperations;
}

} // namespace cardo
