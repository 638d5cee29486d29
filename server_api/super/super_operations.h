#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "super" (library "SuperAPI", envelope B): the supervisors' employee
// lists and the time cards of a period. The write names its count "iErrorCount" and sends it before the
// delta.

inline constexpr RequestMember kSuperGetEmpleadosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSuperGetEmpleados{QLatin1String("GetEmpleados"),
                                                    QLatin1String("GetEmpleados"), kSuperGetEmpleadosMembers,
                                                    ReplyShape::FunctionValue};

inline constexpr ServerOperation kSuperGetTarjetasPeriodo{
    QLatin1String("GetTarjetasPeriodo"), QLatin1String("GetTarjetasPeriodo"), kSuperGetEmpleadosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kSuperGrabaTarjetaPeriodoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("iErrorCount"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},
};
inline constexpr ServerOperation kSuperGrabaTarjetaPeriodo{
    QLatin1String("GrabaTarjetaPeriodo"), QLatin1String("GrabaTarjetaPeriodo"),
    kSuperGrabaTarjetaPeriodoMembers, ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kSuperOperations[] = {
    kSuperGetEmpleados,
    kSuperGetTarjetasPeriodo,
    kSuperGrabaTarjetaPeriodo,
};

inline std::span<const ServerOperation> superOperations()
{
    return kSuperOperations;
}

} // namespace cardo
