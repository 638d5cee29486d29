#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QString>
#include <QStringList>

#include <future>
#include <optional>

namespace cardo {

class APIClienteLogin;

// The user and the (scrambled) password of a start with credentials on its command line: one
// parameter, scrambled, whose text holds the user, a field that is skipped and the password,
// separated by "|" or blanks ("..." groups blanks into a field). False when there are none or
// they do not read so.
bool credencialesLineaComandos(const QStringList &parametros, QString &usuario, QString &claveCifrada);

// The values that the update check of the login sends for this program and the given address.
VelaParams parametrosActualizacionCliente(const QString &urlRestful);

// The login of a start with its credentials on the command line, sent while the main window is
// built: the update check, the directory login and the user's login go to the server one after
// the other on a thread of their own, with the values that the window's login will send and in
// its order, stopping where it would stop (an update to install, a directory login). The
// window's login then takes each reply in its turn instead of sending the call again, so that
// the server's time on the login runs beside the building of the window.
//
// A reply is taken only by the call with the same values, in order, and only when its call
// reached the server and came back; a call that failed, or any other call or order, finds
// nothing, and from then on the calls go to the server as always. For the program's main, where
// no connection-problem handler is installed: the calls on the thread raise what fails instead of
// asking the user.
class LoginAnticipado
{
public:
    struct Datos
    {
        QString usuario;
        QString clave; // as typed, unscrambled
        QString computadora;
        QString usuarioDominio;
        VelaParams actualizacion;
    };
    struct RespuestaLogin
    {
        LogReply respuesta = LogReply::lrNotFound;
        int valor = 0; // the login kind of the directory login, the attempts of the user's
        OleVariant datos;
        OleVariant autorizacion;
    };

    // Starts the calls.
    LoginAnticipado(const APIClienteLogin &servidor, Datos datos);
    // Waits for the calls still under way.
    ~LoginAnticipado();
    LoginAnticipado(const LoginAnticipado &) = delete;
    LoginAnticipado &operator=(const LoginAnticipado &) = delete;

    // The reply of each call, for the call with these values; nothing otherwise (see above).
    std::optional<VelaParams> tomaActualizacion(const VelaParams &parametros);
    std::optional<RespuestaLogin> tomaLoginAD(const QString &computadora, bool allowReentry, int tipo,
                                              const QString &usuarioDominio);
    std::optional<RespuestaLogin> tomaUsuarioLogin(const QString &usuario, const QString &clave,
                                                   const QString &computadora, bool allowReentry,
                                                   int intentos, bool registrarIngreso);
    // Whether a reply may still be taken.
    bool pendiente() const { return m_siguiente < kPasos && !m_descartado; }

private:
    static constexpr int kPasos = 3;
    struct Respuestas
    {
        int completas = 0; // the calls that came back, in order
        VelaParams actualizacion;
        RespuestaLogin loginAD;
        RespuestaLogin usuarioLogin;
    };
    static Respuestas envia(const APIClienteLogin &servidor, const Datos &datos);
    // The replies once the calls have ended, when the next one to take is the given step and
    // came back; otherwise nothing, and nothing more is taken.
    const Respuestas *toma(int paso, bool coincide);

    Datos m_datos;
    std::future<Respuestas> m_envio;
    std::optional<Respuestas> m_respuestas;
    int m_siguiente = 0;
    bool m_descartado = false;
};

} // namespace cardo
