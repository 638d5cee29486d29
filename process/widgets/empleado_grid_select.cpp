#include "process/widgets/empleado_grid_select.h"

namespace cardo {

EmpleadoGridSelect::EmpleadoGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("EmpleadoGridSelect"));
    setWindowTitle(QStringLiteral("Seleccione Los Empleados Deseados"));
}

} // namespace cardo
