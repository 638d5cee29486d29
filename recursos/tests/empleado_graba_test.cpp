#include "recursos/empleado_graba.h"

#include "recursos/dm_recursos.h"

#include <gtest/gtest.h>

namespace cardo {

// Placeholder until the behaviour of this part is built: the module makes it with itself.
TEST(GrabaEmpleadoRecursosTest, madeWithTheModule)
{
    DmRecursos dm{ContextoRecursos{}};
    EXPECT_EQ(&dm.grabaEmpleado().dm(), &dm);
}

} // namespace cardo
