#include "session/rechazos_login.h"

namespace cardo {

namespace {

constexpr RechazoLogin kRechazosLogin[] = {
    {LogReply::lrLoggedIn, "¡ Usuario Ya Entró Al Sistema !",
     "Ya Hay Otro Usuario Con Esta Clave En El Sistema"},
    {LogReply::lrLockedOut, "¡ Usuario Bloqueado !", "El Administrador Ha Bloqueado Su Acceso Al Sistema"},
    {LogReply::lrInactiveBlock, "¡ Usuario Bloqueado !",
     "Usuario Ha Sido Bloqueado Por No Entrar Al Sistema Durante Mucho Tiempo"},
    {LogReply::lrSystemBlock, "¡ Sistema Bloqueado !", "El Administrador Ha Bloqueado el Acceso Al Sistema"},
    {LogReply::lrUserInactive, "¡ Usuario Desactivado !",
     "El Administrador Ha Desactivado el Acceso Al Sistema"},
};

} // namespace

const RechazoLogin *rechazoLogin(LogReply respuesta)
{
    for (const RechazoLogin &r : kRechazosLogin) {
        if (r.respuesta == respuesta) {
            return &r;
        }
    }
    return nullptr;
}

std::optional<bool> muestraClaveIncorrecta(LogReply respuestaAnterior)
{
    switch (respuestaAnterior) {
    case LogReply::lrNotFound:
    case LogReply::lrAccessDenied:
        return true;
    case LogReply::lrLoggedIn:
    case LogReply::lrLockedOut:
    case LogReply::lrChangePassword:
    case LogReply::lrExpiredPassword:
    case LogReply::lrInactiveBlock:
    case LogReply::lrSystemBlock:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace cardo
