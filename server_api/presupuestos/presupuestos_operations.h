#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "presupuestos" (library "PresupuestosAPI", envelope B): the budget
// scenarios.

inline constexpr RequestMember kPresupuestosGrabaEscenariosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kPresupuestosGrabaEscenarios{
    QLatin1String("GrabaEscenarios"), QLatin1String("GrabaEscenarios"), kPresupuestosGrabaEscenariosMembers,
    ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kPresupuestosOperations[] = {
    kPresupuestosGrabaEscenarios,
};

inline std::span<const ServerOperation> presupuestosOperations()
{
    return kPresupuestosOperations;
}

} // namespace cardo
