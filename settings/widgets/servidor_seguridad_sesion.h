#pragma once

#include "settings/widgets/servidor_seguridad.h"

namespace cardo {

class BasicoCliente;

// The security rules of the logged-in session. The session shows its own failures and keeps the
// record it had, so the page reads whatever the session holds after each call.
class ServidorSeguridadSesion final : public ServidorSeguridad
{
public:
    explicit ServidorSeguridadSesion(BasicoCliente &cliente)
        : m_cliente(cliente)
    {}

    DatosSeguridad getSeguridad() override;
    void setSeguridad(const OleVariant &valores) override;

private:
    BasicoCliente &m_cliente;
};

} // namespace cardo
