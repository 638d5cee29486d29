#pragma once

#include "foundation/ole_variant.h"
#include "session/datos_sesion.h"

namespace cardo {

// The system-wide values that the notifications page edits beside its company settings: the
// warning mail account, the report-mail service and the terminals' temperature limit. The session
// supplies them (see ServidorNotificacionesSesion); tests supply their own. Failures are
// exceptions carrying the user's message.
class ServidorNotificaciones
{
public:
    virtual ~ServidorNotificaciones() = default;

    virtual DatosNotificacionAdvertencia getNotificacionAdvertencia() = 0;
    // The array of eight values of the warning notifications.
    virtual void setNotificacionAdvertencia(const OleVariant &valores) = 0;
    virtual DatosServicioReportesCorreos getServicioReportesCorreos() = 0;
    // The array of six values of the report-mail service.
    virtual void setServicioReportesCorreos(const OleVariant &valores) = 0;
    virtual void grabaLimiteTemperaturaTerminales(double temperatura) = 0;
    // Tells the program that the terminals catalogue changed.
    virtual void refrescaCatalogoTerminales() = 0;
};

} // namespace cardo
