/*
 * Describes the module's requests as compile-time constants, pairing each operation with its
 * resource, the table of its request members and the shape of its reply. The client supplies
 * arguments by position, so the order of a member table and of the argument list in the matching
 * client method must change together. The reply shape has to agree with the decoder that the
 * method uses. A final array gathers the operations for code that walks the whole module.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the global settings module ("global", library "GlobalAPI", envelope A). The
// company record goes out as the variant object where the module reads and as the bare
// variant-array form where it writes; the writes send their delta under the name "Delta".

inline constexpr RequestMember kGlobalGetGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kGlobalGetGlobales{QLatin1String("GetGlobales"),
                                                    QLatin1String("GetGlobales"), kGlobalGetGlobalesMembers,
                                                    ReplyShape::VariantArray};

// A variant array goes out as one Valor/Tipo object per element followed by the low bound: 2001
// and "Sí" become two objects and then 0.
inline constexpr RequestMember kGlobalGrabaGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Delta"), MemberKind::VariantArray},
    {QLatin1String("ActualizaDiccion"), MemberKind::Boolean},
};
// The second name is the resource that the request is sent to, and in the writes it differs from
// the operation's name: GrabaGlobales goes to globales.
inline constexpr ServerOperation kGlobalGrabaGlobales{QLatin1String("GrabaGlobales"),
                                                      QLatin1String("globales"), kGlobalGrabaGlobalesMembers,
                                                      ReplyShape::WriteReply};

inline constexpr RequestMember kGlobalGetFechaLimiteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kGlobalGetFechaLimite{
    QLatin1String("GetFechaLimite"), QLatin1String("GetFechaLimite"), kGlobalGetFechaLimiteMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kGlobalSetFechaLimiteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Fecha"), MemberKind::Date},
};
inline constexpr ServerOperation kGlobalSetFechaLimite{
    QLatin1String("SetFechaLimite"), QLatin1String("fechalimite"), kGlobalSetFechaLimiteMembers,
    ReplyShape::BooleanMember};

// Here Delta is a matrix, sent as plain rows of texts such as [["1","Uno"]], with neither types
// nor bounds.
inline constexpr RequestMember kGlobalGrabaDescripcionesGVMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Delta"), MemberKind::Matrix},
    {QLatin1String("ActualizaDiccion"), MemberKind::Boolean},
};
inline constexpr ServerOperation kGlobalGrabaDescripcionesGV{
    QLatin1String("GrabaDescripcionesGV"), QLatin1String("descripcionesgv"),
    kGlobalGrabaDescripcionesGVMembers, ReplyShape::WriteReply};

inline constexpr RequestMember kGlobalGetDescripcionesGVMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kGlobalGetDescripcionesGV{
    QLatin1String("GetDescripcionesGV"), QLatin1String("GetDescripcionesGV"),
    kGlobalGetDescripcionesGVMembers, ReplyShape::Matrix};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kGlobalOperations[] = {
    kGlobalGetGlobales,    kGlobalGrabaGlobales,        kGlobalGetFechaLimite,
    kGlobalSetFechaLimite, kGlobalGrabaDescripcionesGV, kGlobalGetDescripcionesGV,
};

// The span only views the constant array, which lives as long as the program. An operation missing
// from that array is not seen by callers that walk the module.
inline std::span<const ServerOperation> globalOperations()
{
    return kGlobalOperations;
}

} // namespace cardo
