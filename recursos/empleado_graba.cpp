#include "recursos/empleado_graba.h"

#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"

namespace cardo {

GrabaEmpleadoRecursos::GrabaEmpleadoRecursos(DmRecursos &dm)
    : m_dm(dm)
{}

GrabaEmpleadoRecursos::~GrabaEmpleadoRecursos() = default;

// Installs the handlers of the employee record's save.
void instalaGrabaEmpleado(DmRecursos &dm)
{
    static_cast<void>(dm);
}

} // namespace cardo
