#pragma once

#include "foundation/enumeraciones.h"
#include "session/widgets/v_user_login.h"

#include <QString>

#include <functional>

namespace cardo {

// What the server's reply to a login means for the login loop: true when the user is accepted.
// A refusal shows its error box, or only beeps when the user may simply try again; `continuar`
// is set false for the refusals after which asking again makes no sense.
bool revisaRespuestaLogin(LogReply respuesta, bool &continuar);

// What the dialog loop of the login asks of the session.
struct LoginUsuarioServicios
{
    // One login attempt; a raised Error is shown and counts as lrNotFound.
    std::function<LogReply(const QString &usuario, const QString &clave)> getUsuario;
    // The failed attempts allowed (the security settings); below 1 means 3, and then nobody is
    // locked.
    std::function<int()> passwordIntentos;
    // Asks the server to lock the user after the allowed attempts.
    std::function<void(const QString &usuario, int intentos)> usuarioBloquea;
    // What each login dialog is given.
    VUserLogin::Servicios dialogo;
};

struct LoginUsuarioResultado
{
    bool aceptado = false;
    LogReply respuesta = LogReply::lrNotFound; // the last reply
    QString usuario;                           // the last user name typed
    int intentos = 0;                          // login dialogs shown
};

// The dialog loop of the login: a new login dialog for each attempt, told its number and the
// previous reply, until a reply is accepted, the user cancels, a refusal stops the asking or the
// allowed attempts are spent (the user is then locked when the security settings allow a
// number of attempts).
LoginUsuarioResultado loginUsuarioDialogo(const LoginUsuarioServicios &servicios);

} // namespace cardo
