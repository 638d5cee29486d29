#pragma once

namespace cardo {

class DmRecursos;

// The save of the employee record (hire and change), with its retries and the steps that follow it.
// Made by DmRecursos with itself and freed with it.
class GrabaEmpleadoRecursos final
{
public:
    explicit GrabaEmpleadoRecursos(DmRecursos &dm);
    ~GrabaEmpleadoRecursos();
    GrabaEmpleadoRecursos(const GrabaEmpleadoRecursos &) = delete;
    GrabaEmpleadoRecursos &operator=(const GrabaEmpleadoRecursos &) = delete;

    DmRecursos &dm() { return m_dm; }

private:
    DmRecursos &m_dm;
};

} // namespace cardo
