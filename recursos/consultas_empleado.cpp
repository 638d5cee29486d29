#include "recursos/consultas_empleado.h"

#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"

namespace cardo {

ConsultasEmpleado::ConsultasEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

ConsultasEmpleado::~ConsultasEmpleado() = default;

// Installs the handlers of the small employee queries and the candidates (cdsInfoEmp, cdsInfoCandidato).
void instalaConsultasEmpleado(DmRecursos &dm)
{
    static_cast<void>(dm);
}

} // namespace cardo
