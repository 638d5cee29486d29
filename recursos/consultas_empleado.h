#pragma once

namespace cardo {

class DmRecursos;

// The small queries about employees (next number, status, classification and salary on a date, hire data) and
// the candidates of the recruiting company. Made by DmRecursos with itself and freed with it.
class ConsultasEmpleado final
{
public:
    explicit ConsultasEmpleado(DmRecursos &dm);
    ~ConsultasEmpleado();
    ConsultasEmpleado(const ConsultasEmpleado &) = delete;
    ConsultasEmpleado &operator=(const ConsultasEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

private:
    DmRecursos &m_dm;
};

} // namespace cardo
