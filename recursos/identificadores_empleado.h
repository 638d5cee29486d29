#pragma once

namespace cardo {

class DmRecursos;

// The identifiers of the employee record (RFC, CURP, social-security number) and the checks of its accounts.
// Made by DmRecursos with itself and freed with it.
class IdentificadoresEmpleado final
{
public:
    explicit IdentificadoresEmpleado(DmRecursos &dm);
    ~IdentificadoresEmpleado();
    IdentificadoresEmpleado(const IdentificadoresEmpleado &) = delete;
    IdentificadoresEmpleado &operator=(const IdentificadoresEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

private:
    DmRecursos &m_dm;
};

} // namespace cardo
