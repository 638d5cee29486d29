#include "recursos/usuarios_empleado.h"

#include "recursos/dm_recursos.h"

#include <gtest/gtest.h>

namespace cardo {

// Placeholder until the behaviour of this part is built: the module makes it with itself.
TEST(UsuariosEmpleadoTest, madeWithTheModule)
{
    DmRecursos dm{ContextoRecursos{}};
    EXPECT_EQ(&dm.usuariosEmpleado().dm(), &dm);
}

} // namespace cardo
