/*
 * Has the session reload its security record before returning it, and passes new rules to the
 * session unchanged.
 */
#include "settings/widgets/servidor_seguridad_sesion.h"

#include "session/basico_cliente.h"

namespace cardo {

DatosSeguridad ServidorSeguridadSesion::getSeguridad()
{
    m_cliente.getSeguridad();
    return m_cliente.datosSeguridad();
}

void ServidorSeguridadSesion::setSeguridad(const OleVariant &valores)
{
    m_cliente.setSeguridad(valores);
}

} // namespace cardo
