#pragma once

#include "foundation/ole_variant.h"
#include "session/datos_sesion.h"

namespace cardo {

// The password and session rules of the user accounts, which the login server keeps apart from
// the company's settings. The session supplies them (see ServidorSeguridadSesion); tests supply
// their own. Failures are exceptions carrying the user's message.
class ServidorSeguridad
{
public:
    virtual ~ServidorSeguridad() = default;

    // Reloads the rules from the server.
    virtual DatosSeguridad getSeguridad() = 0;
    // The array of nine values of the rules.
    virtual void setSeguridad(const OleVariant &valores) = 0;
};

} // namespace cardo
