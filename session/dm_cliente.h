#pragma once

#include "foundation/tipo_entidad.h"
#include "session/base_cliente.h"

#include <functional>

namespace cardo {

// The session as the program uses it: one object, created by the data-module owner and handed to
// the data modules and screens that need the session. It tells the shell what its changes mean
// for the rest of the program through the two notices below (none is sent while they are unset).
class DmCliente : public BaseCliente
{
    Q_OBJECT
public:
    explicit DmCliente(QObject *parent = nullptr);
    ~DmCliente() override;

    // The data of an entity changed (the users' after a password change).
    void setAlCambiarEntidad(std::function<void(TipoEntidad)> notice)
    {
        m_alCambiarEntidad = std::move(notice);
    }
    // The inactivity time-out changed: the shell restarts its timer with these seconds.
    void setAlCambiarTimeout(std::function<void(int segundos)> notice)
    {
        m_alCambiarTimeout = std::move(notice);
    }

    void actualizaClaveUsuario(const QString &sAnterior, const QString &sClave) override;
    void setSeguridad(const OleVariant &valores) override;

private:
    std::function<void(TipoEntidad)> m_alCambiarEntidad;
    std::function<void(int)> m_alCambiarTimeout;
};

} // namespace cardo
