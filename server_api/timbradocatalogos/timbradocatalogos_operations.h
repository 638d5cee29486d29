#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "TimbradoCatalogos" (library "TimbradoCatalogosAPI", envelope A): the
// legal entities that issue payroll receipts. Members go in their bare forms; the write does not send its out
// count.

inline constexpr RequestMember kTimbradoCatalogosGetRSocialMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
};
inline constexpr ServerOperation kTimbradoCatalogosGetRSocial{
    QLatin1String("GetRSocial"), QLatin1String("GetRSocial"), kTimbradoCatalogosGetRSocialMembers,
    ReplyShape::Stream};

inline constexpr RequestMember kTimbradoCatalogosGrabaCatalogoRazonesSocialesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("iCatalogo"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::ByteArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
inline constexpr ServerOperation kTimbradoCatalogosGrabaCatalogoRazonesSociales{
    QLatin1String("GrabaCatalogoRazonesSociales"), QLatin1String("GrabaCatalogoRazonesSociales"),
    kTimbradoCatalogosGrabaCatalogoRazonesSocialesMembers, ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kTimbradoCatalogosOperations[] = {
    kTimbradoCatalogosGetRSocial,
    kTimbradoCatalogosGrabaCatalogoRazonesSociales,
};

inline std::span<const ServerOperation> timbradoCatalogosOperations()
{
    return kTimbradoCatalogosOperations;
}

} // namespace cardo
