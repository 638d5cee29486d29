#include "recursos/kardex.h"

#include "recursos/dm_recursos.h"

#include <gtest/gtest.h>

namespace cardo {

// Placeholder until the behaviour of this part is built: the module makes it with itself.
TEST(KardexRecursosTest, madeWithTheModule)
{
    DmRecursos dm{ContextoRecursos{}};
    EXPECT_EQ(&dm.kardex().dm(), &dm);
}

} // namespace cardo
