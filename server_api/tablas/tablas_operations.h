/*
 * Describes the requests and replies of the lookup tables module as constants. A RequestMember
 * array gives the names, kinds and order of the values that the facade passes by position, and a
 * ServerOperation joins it to the operation's names and the shape of its answer. FunctionValue
 * marks an answer that is one value as a whole, OutParameters one with named members. The facade
 * uses the single constants, and the tests walk the list of them all.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the lookup tables module ("tablas", library "TablasAPI", envelope B): the
// generic tables by number, the numeric tables with their Article 80 companion table, the
// priority of loan and savings deductions, and the UMA values. GetNumerica sends its out
// parameter "oArt80" (always empty); GrabaNumerica sends neither of its counters.

inline constexpr RequestMember kTablasGetTablaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iTabla"), MemberKind::Integer},
};
// The two texts are the resource and the name, which are equal for every operation of this module;
// a test holds them to that.
inline constexpr ServerOperation kTablasGetTabla{QLatin1String("GetTabla"), QLatin1String("GetTabla"),
                                                 kTablasGetTablaMembers, ReplyShape::FunctionValue};

// The count comes last, after the delta, and a caller's 4 goes out as "ErrorCount":"4". A change
// of order here needs the same change in the arguments of grabaTabla.
inline constexpr RequestMember kTablasGrabaTablaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iTabla"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kTablasGrabaTabla{QLatin1String("GrabaTabla"), QLatin1String("GrabaTabla"),
                                                   kTablasGrabaTablaMembers, ReplyShape::OutParameters};

// "Codigo" may be negative: -2 goes out as the text "-2".
inline constexpr RequestMember kTablasGetNumericaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Codigo"), MemberKind::Integer},
    {QLatin1String("oArt80"), MemberKind::Variant},
};
// The answer holds "oArt80" beside "Result", so it cannot be decoded as one value.
inline constexpr ServerOperation kTablasGetNumerica{QLatin1String("GetNumerica"),
                                                    QLatin1String("GetNumerica"), kTablasGetNumericaMembers,
                                                    ReplyShape::OutParameters};

// Carries two sets of rows, oDelta for the table and oArt80 for its companion. This list covers
// the request only: the facade reads ErrorCount, ErrorArt80, oArt80Result and Result from the
// answer by name.
inline constexpr RequestMember kTablasGrabaNumericaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oArt80"), MemberKind::Variant},
};
inline constexpr ServerOperation kTablasGrabaNumerica{QLatin1String("GrabaNumerica"),
                                                      QLatin1String("GrabaNumerica"),
                                                      kTablasGrabaNumericaMembers, ReplyShape::OutParameters};

// The company record is the whole request, and "Empresa" must stay the first member here as in the
// other lists.
inline constexpr RequestMember kTablasGetPrioridadDescuentoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kTablasGetPrioridadDescuento{
    QLatin1String("GetPrioridadDescuento"), QLatin1String("GetPrioridadDescuento"),
    kTablasGetPrioridadDescuentoMembers, ReplyShape::FunctionValue};

// Like GrabaTabla without the table number: the delta goes before the count, the reverse of the
// super module's save.
inline constexpr RequestMember kTablasGrabaPrioridadDescuentoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kTablasGrabaPrioridadDescuento{
    QLatin1String("GrabaPrioridadDescuento"), QLatin1String("GrabaPrioridadDescuento"),
    kTablasGrabaPrioridadDescuentoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kTablasGetUMAMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
// The packet itself is the result, with no member name around it.
inline constexpr ServerOperation kTablasGetUMA{QLatin1String("GetUMA"), QLatin1String("GetUMA"),
                                               kTablasGetUMAMembers, ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kTablasOperations[] = {
    kTablasGetTabla,
    kTablasGrabaTabla,
    kTablasGetNumerica,
    kTablasGrabaNumerica,
    kTablasGetPrioridadDescuento,
    kTablasGrabaPrioridadDescuento,
    kTablasGetUMA,
};

// The span views a constant that lives as long as the program, so a caller may keep it. The size
// must equal the module's operationCount, which a test compares.
inline std::span<const ServerOperation> tablasOperations()
{
    return kTablasOperations;
}

} // namespace cardo
