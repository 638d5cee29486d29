#pragma once

#include "foundation/enumeraciones.h"

#include <optional>

namespace cardo {

// A login reply that refuses the user for good (asking again makes no sense): the caption and
// text of its error box. The session's login and the authorization of concept changes show the
// same boxes.
struct RechazoLogin
{
    LogReply respuesta;
    const char *titulo; // UTF-8
    const char *texto;  // UTF-8
};

// The refusal of the reply; nullptr for a reply that is not one of them.
const RechazoLogin *rechazoLogin(LogReply respuesta);

// What a login dialog's "wrong user or password" label does after the previous attempt's reply:
// shown (true), hidden (false), or left as it is (nothing).
std::optional<bool> muestraClaveIncorrecta(LogReply respuestaAnterior);

} // namespace cardo
