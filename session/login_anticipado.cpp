#include "session/login_anticipado.h"

#include "foundation/cifrado.h"
#include "foundation/client_tools.h"
#include "server_api/login/api_cliente_login.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace cardo {

bool credencialesLineaComandos(const QStringList &parametros, QString &usuario, QString &claveCifrada)
{
    if (parametros.size() != 1) {
        return false;
    }
    try {
        const QString texto = descifraClave(parametros.at(0));
        QStringList items;
        QString actual;
        bool comillas = false;
        for (const QChar c : texto) {
            if (c == u'"') {
                comillas = !comillas;
            } else if (!comillas && (c == u'|' || c == u' ')) {
                items.append(actual);
                actual.clear();
            } else {
                actual += c;
            }
        }
        items.append(actual);
        if (items.size() < 3) {
            return false;
        }
        usuario = items.at(0).trimmed();
        claveCifrada = items.at(2).trimmed();
        return !usuario.isEmpty() && !claveCifrada.isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

VelaParams parametrosActualizacionCliente(const QString &urlRestful)
{
    VelaParams parametros;
    parametros.addString(QStringLiteral("WebServer"), urlRestful);
    parametros.addString(QStringLiteral("ApplicationName"),
                         QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    parametros.addString(QStringLiteral("Build"), buildTexto().mid(6));
    parametros.addString(QStringLiteral("Arquitectura"), QStringLiteral("64"));
    return parametros;
}

LoginAnticipado::LoginAnticipado(const APIClienteLogin &servidor, Datos datos)
    : m_datos(std::move(datos))
    , m_envio(
          std::async(std::launch::async, &LoginAnticipado::envia, std::cref(servidor), std::cref(m_datos)))
{}

LoginAnticipado::~LoginAnticipado()
{
    if (m_envio.valid()) {
        m_envio.wait();
    }
}

LoginAnticipado::Respuestas LoginAnticipado::envia(const APIClienteLogin &servidor, const Datos &datos)
{
    Respuestas r;
    try {
        r.actualizacion = servidor.getDatosActualizacionCliente(datos.actualizacion);
        r.completas = 1;
        // An update to install ends the window's login here.
        const int actualizar = r.actualizacion.indexOf(QStringLiteral("Actualizar"));
        if (actualizar >= 0 && r.actualizacion.at(actualizar).value.toBool()) {
            return r;
        }
        r.loginAD.valor = int(TipoLogin::tlLoginCardo);
        r.loginAD.respuesta = servidor.loginAD(datos.computadora, false, r.loginAD.valor, r.loginAD.datos,
                                               r.loginAD.autorizacion, datos.usuarioDominio);
        r.completas = 2;
        // A directory login needs no password.
        if (r.loginAD.valor == int(TipoLogin::tlAD) || r.loginAD.valor == int(TipoLogin::tlADLoginCardo)) {
            return r;
        }
        r.usuarioLogin.respuesta = servidor.usuarioLogin(
            datos.usuario, cifraClave(datos.clave), datos.computadora, false, r.usuarioLogin.datos,
            r.usuarioLogin.autorizacion, r.usuarioLogin.valor, true);
        r.completas = 3;
    } catch (const std::exception &) {
        // The call that failed is sent again by the window's login, which shows what fails.
    }
    return r;
}

const LoginAnticipado::Respuestas *LoginAnticipado::toma(int paso, bool coincide)
{
    if (m_descartado || paso != m_siguiente || !coincide) {
        m_descartado = true;
        return nullptr;
    }
    if (!m_respuestas) {
        m_respuestas = m_envio.get();
    }
    if (m_respuestas->completas <= paso) {
        m_descartado = true;
        return nullptr;
    }
    ++m_siguiente;
    return &*m_respuestas;
}

std::optional<VelaParams> LoginAnticipado::tomaActualizacion(const VelaParams &parametros)
{
    const bool coincide = parametros.varValues() == m_datos.actualizacion.varValues();
    if (const Respuestas *r = toma(0, coincide)) {
        return r->actualizacion;
    }
    return std::nullopt;
}

std::optional<LoginAnticipado::RespuestaLogin> LoginAnticipado::tomaLoginAD(const QString &computadora,
                                                                            bool allowReentry, int tipo,
                                                                            const QString &usuarioDominio)
{
    const bool coincide = computadora == m_datos.computadora && !allowReentry &&
                          tipo == int(TipoLogin::tlLoginCardo) && usuarioDominio == m_datos.usuarioDominio;
    if (const Respuestas *r = toma(1, coincide)) {
        return r->loginAD;
    }
    return std::nullopt;
}

std::optional<LoginAnticipado::RespuestaLogin>
LoginAnticipado::tomaUsuarioLogin(const QString &usuario, const QString &clave, const QString &computadora,
                                  bool allowReentry, int intentos, bool registrarIngreso)
{
    const bool coincide = usuario == m_datos.usuario && clave == m_datos.clave &&
                          computadora == m_datos.computadora && !allowReentry && intentos == 0 &&
                          registrarIngreso;
    if (const Respuestas *r = toma(2, coincide)) {
        return r->usuarioLogin;
    }
    return std::nullopt;
}

} // namespace cardo
