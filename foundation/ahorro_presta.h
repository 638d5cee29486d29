#pragma once

#include <QString>

namespace cardo {

// One kind of savings or loan as the employee screens offer it.
struct AhorroPresta final
{
    QString tipo;
    bool confirmar = false;
    bool esAhorro = false;
};

} // namespace cardo
