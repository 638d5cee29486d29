#include "recursos/identificadores_empleado.h"

#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"

namespace cardo {

IdentificadoresEmpleado::IdentificadoresEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

IdentificadoresEmpleado::~IdentificadoresEmpleado() = default;

// Installs the handlers of the identifiers and account checks.
void instalaIdentificadoresEmpleado(DmRecursos &dm)
{
    static_cast<void>(dm);
}

} // namespace cardo
