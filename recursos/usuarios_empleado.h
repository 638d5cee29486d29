#pragma once

namespace cardo {

class DmRecursos;

// The system user linked to an employee: deactivated on a termination, reactivated on a rehire.
// Made by DmRecursos with itself and freed with it.
class UsuariosEmpleado final
{
public:
    explicit UsuariosEmpleado(DmRecursos &dm);
    ~UsuariosEmpleado();
    UsuariosEmpleado(const UsuariosEmpleado &) = delete;
    UsuariosEmpleado &operator=(const UsuariosEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

private:
    DmRecursos &m_dm;
};

} // namespace cardo
