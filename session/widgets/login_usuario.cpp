#include "session/widgets/login_usuario.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/rechazos_login.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"

#include <QCoreApplication>

namespace cardo {

// When the security settings allow no number of attempts, three are allowed.
static constexpr int kLoginIntentosPorOmision = 3;

bool revisaRespuestaLogin(LogReply respuesta, bool &continuar)
{
    continuar = true;
    switch (respuesta) {
    case LogReply::lrOK:
    case LogReply::lrChangePassword:
    case LogReply::lrExpiredPassword:
        return true;
    default:
        break;
    }
    if (const RechazoLogin *r = rechazoLogin(respuesta)) {
        dialogoError(QString::fromUtf8(r->titulo), QString::fromUtf8(r->texto), 0);
        continuar = false;
        return false;
    }
    suenaAviso();
    return false;
}

static LogReply loginIntento(const LoginUsuarioServicios &servicios, const QString &usuario,
                             const QString &clave)
{
    if (!servicios.getUsuario) {
        return LogReply::lrNotFound;
    }
    try {
        return servicios.getUsuario(usuario, clave);
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
        return LogReply::lrNotFound;
    }
}

LoginUsuarioResultado loginUsuarioDialogo(const LoginUsuarioServicios &servicios)
{
    LoginUsuarioResultado resultado;
    bool continuar = true;
    int intento = 1;
    int permitidos = 0;
    do {
        const std::unique_ptr<VUserLogin> forma = creaFormaLogin(servicios.dialogo);
        forma->setNumeroIntentosLogin(intento);
        forma->setRespuestaLogin(resultado.respuesta);
        ++resultado.intentos;
        if (ejecutaModal(*forma) == mrOk) {
            const CursorEspera espera;
            QCoreApplication::processEvents();
            resultado.usuario = forma->userName();
            resultado.respuesta = loginIntento(servicios, resultado.usuario, forma->userPassword());
            resultado.aceptado = revisaRespuestaLogin(resultado.respuesta, continuar);
            permitidos = servicios.passwordIntentos ? servicios.passwordIntentos() : 0;
        } else {
            continuar = false;
        }
        ++intento;
        if (continuar && !resultado.aceptado) {
            const int limite = permitidos < 1 ? kLoginIntentosPorOmision : permitidos;
            if (intento > limite) {
                continuar = false;
                if (permitidos > 0 && servicios.usuarioBloquea) {
                    try {
                        servicios.usuarioBloquea(resultado.usuario, intento);
                    } catch (const Error &e) {
                        dialogoError(QString(), e.message(), 0);
                    }
                }
            }
        }
    } while (!resultado.aceptado && continuar);
    return resultado;
}

} // namespace cardo
