#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "labor" (library "LaborAPI", envelope A): the labor areas.

inline constexpr RequestMember kLaborGetAreasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kLaborGetAreas{QLatin1String("GetAreas"), QLatin1String("GetAreas"),
                                                kLaborGetAreasMembers, ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kLaborOperations[] = {
    kLaborGetAreas,
};

inline std::span<const ServerOperation> laborOperations()
{
    return kLaborOperations;
}

} // namespace cardo
