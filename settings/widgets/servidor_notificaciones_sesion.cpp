/*
 * Forwards the notification page's calls to the session object. Each read first has the session
 * load its record and only then returns what it holds, so the order of the two calls matters;
 * writes hand their values over unchanged. The catalogue refresh goes to the function given at
 * construction, and the session must outlive this object.
 */
#include "settings/widgets/servidor_notificaciones_sesion.h"

#include "session/basico_cliente.h"

namespace cardo {

ServidorNotificacionesSesion::ServidorNotificacionesSesion(BasicoCliente &cliente,
                                                           std::function<void()> refrescaTerminales)
    : m_cliente(cliente)
    , m_refrescaTerminales(std::move(refrescaTerminales))
{}

DatosNotificacionAdvertencia ServidorNotificacionesSesion::getNotificacionAdvertencia()
{
    m_cliente.getNotificacionAdvertencia();
    return m_cliente.datosNotificacionAdvertencia();
}

void ServidorNotificacionesSesion::setNotificacionAdvertencia(const OleVariant &valores)
{
    m_cliente.setNotificacionAdvertencia(valores);
}

DatosServicioReportesCorreos ServidorNotificacionesSesion::getServicioReportesCorreos()
{
    m_cliente.getServicioReportesCorreos();
    return m_cliente.datosServicioReportesCorreos();
}

void ServidorNotificacionesSesion::setServicioReportesCorreos(const OleVariant &valores)
{
    m_cliente.setServicioReportesCorreos(valores);
}

void ServidorNotificacionesSesion::grabaLimiteTemperaturaTerminales(double temperatura)
{
    m_cliente.grabaLimiteTemperaturaTerminales(temperatura);
}

void ServidorNotificacionesSesion::refrescaCatalogoTerminales()
{
    // The function may be empty; calling it then would throw std::bad_function_call.
    if (m_refrescaTerminales) {
        m_refrescaTerminales();
    }
}

} // namespace cardo
