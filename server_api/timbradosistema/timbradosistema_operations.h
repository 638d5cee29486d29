#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "TimbradoSistema" (library "TimbradoSistemaAPI", envelope A): the
// stamping accounts and the server's process log. Resource names are in lower case; the writes do not send
// their out count; CrearBitacora reads only the envelope.

inline constexpr ServerOperation kTimbradoSistemaGetCuentasTimbrado{
    QLatin1String("GetCuentasTimbrado"), QLatin1String("getcuentastimbrado"), {}, ReplyShape::Stream};

inline constexpr RequestMember kTimbradoSistemaGrabaCuentasTimbradoMembers[] = {
    {QLatin1String("oDelta"), MemberKind::ByteArray},
};
inline constexpr ServerOperation kTimbradoSistemaGrabaCuentasTimbrado{
    QLatin1String("GrabaCuentasTimbrado"), QLatin1String("grabacuentastimbrado"),
    kTimbradoSistemaGrabaCuentasTimbradoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kTimbradoSistemaCrearBitacoraMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kTimbradoSistemaCrearBitacora{
    QLatin1String("CrearBitacora"), QLatin1String("crearbitacora"), kTimbradoSistemaCrearBitacoraMembers,
    ReplyShape::None};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kTimbradoSistemaOperations[] = {
    kTimbradoSistemaGetCuentasTimbrado,
    kTimbradoSistemaGrabaCuentasTimbrado,
    kTimbradoSistemaCrearBitacora,
};

inline std::span<const ServerOperation> timbradoSistemaOperations()
{
    return kTimbradoSistemaOperations;
}

} // namespace cardo
