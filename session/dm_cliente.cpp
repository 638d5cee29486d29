#include "session/dm_cliente.h"

namespace cardo {

DmCliente::DmCliente(QObject *parent)
    : BaseCliente(parent)
{}

DmCliente::~DmCliente() = default;

void DmCliente::actualizaClaveUsuario(const QString &sAnterior, const QString &sClave)
{
    BaseCliente::actualizaClaveUsuario(sAnterior, sClave);
    if (m_alCambiarEntidad) {
        m_alCambiarEntidad(entidad::kUsuarios);
    }
}

void DmCliente::setSeguridad(const OleVariant &valores)
{
    BaseCliente::setSeguridad(valores);
    if (m_alCambiarTimeout) {
        m_alCambiarTimeout(getSegundosTimeout());
    }
}

} // namespace cardo
