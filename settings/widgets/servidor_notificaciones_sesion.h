#pragma once

#include "settings/widgets/servidor_notificaciones.h"

#include <functional>

namespace cardo {

class BasicoCliente;

// The notification values of the logged-in session. The session shows its own failures and
// keeps the records it had, so the page reads whatever the session holds after each call.
class ServidorNotificacionesSesion final : public ServidorNotificaciones
{
public:
    ServidorNotificacionesSesion(BasicoCliente &cliente, std::function<void()> refrescaTerminales);

    DatosNotificacionAdvertencia getNotificacionAdvertencia() override;
    void setNotificacionAdvertencia(const OleVariant &valores) override;
    DatosServicioReportesCorreos getServicioReportesCorreos() override;
    void setServicioReportesCorreos(const OleVariant &valores) override;
    void grabaLimiteTemperaturaTerminales(double temperatura) override;
    void refrescaCatalogoTerminales() override;

private:
    BasicoCliente &m_cliente;
    std::function<void()> m_refrescaTerminales;
};

} // namespace cardo
