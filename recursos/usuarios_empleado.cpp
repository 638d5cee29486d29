#include "recursos/usuarios_empleado.h"

#include "recursos/dm_recursos.h"

namespace cardo {

UsuariosEmpleado::UsuariosEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

UsuariosEmpleado::~UsuariosEmpleado() = default;

} // namespace cardo
