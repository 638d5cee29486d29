#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "kiosco" (library "KioscoAPI", envelope B): the employee kiosk's
// settings, its carousels and the reset of an employee's PIN. Only ReseteaPassword sends the company record;
// GetGlobales posts {} and reads the bare array in "Result".

inline constexpr ServerOperation kKioscoGetGlobales{
    QLatin1String("GetGlobales"), QLatin1String("GetGlobales"), {}, ReplyShape::Scalar};

inline constexpr RequestMember kKioscoGrabaGlobalesMembers[] = {
    {QLatin1String("Delta"), MemberKind::VariantArray},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kKioscoGrabaGlobales{QLatin1String("GrabaGlobales"),
                                                      QLatin1String("GrabaGlobales"),
                                                      kKioscoGrabaGlobalesMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kKioscoGetTablaMembers[] = {
    {QLatin1String("Tabla"), MemberKind::Integer},
};
inline constexpr ServerOperation kKioscoGetTabla{QLatin1String("GetTabla"), QLatin1String("GetTabla"),
                                                 kKioscoGetTablaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kKioscoGetCarruselesInfoMembers[] = {
    {QLatin1String("Codigo"), MemberKind::Text},
};
inline constexpr ServerOperation kKioscoGetCarruselesInfo{
    QLatin1String("GetCarruselesInfo"), QLatin1String("GetCarruselesInfo"), kKioscoGetCarruselesInfoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kKioscoGrabaCarruselesMembers[] = {
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("DeltaCarruselInfo"), MemberKind::Variant},
    {QLatin1String("Codigo"), MemberKind::Text},
    {QLatin1String("CarruselInfo"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorCountInfo"), MemberKind::Integer},
};
inline constexpr ServerOperation kKioscoGrabaCarruseles{
    QLatin1String("GrabaCarruseles"), QLatin1String("GrabaCarruseles"), kKioscoGrabaCarruselesMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kKioscoReseteaPasswordMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleados"), MemberKind::Variant},
};
inline constexpr ServerOperation kKioscoReseteaPassword{QLatin1String("ReseteaPassword"),
                                                        QLatin1String("ReseteaPassword"),
                                                        kKioscoReseteaPasswordMembers, ReplyShape::Scalar};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kKioscoOperations[] = {
    kKioscoGetGlobales,       kKioscoGrabaGlobales,   kKioscoGetTabla,
    kKioscoGetCarruselesInfo, kKioscoGrabaCarruseles, kKioscoReseteaPassword,
};

inline std::span<const ServerOperation> kioscoOperations()
{
    return kKioscoOperations;
}

} // namespace cardo
