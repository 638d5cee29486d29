/*
 * Narrows the grid to two columns each time it is shown, picking them by the field name behind
 * each column and not by position.
 */
#include "process/widgets/empleado_grid_select.h"

#include "foundation/field.h"
#include "ui/data/vela_grid.h"

namespace cardo {

EmpleadoGridSelect::EmpleadoGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("EmpleadoGridSelect"));
    setWindowTitle(QStringLiteral("Seleccione Los Empleados Deseados"));
}

void EmpleadoGridSelect::showEvent(QShowEvent *event)
{
    for (int c = 0; c < grid()->model()->columnCount(); ++c) {
        const Field *campo = grid()->tableModel()->fieldAt(c);
        // A column without a field gets an empty name, matches neither of the two and is hidden.
        const QString nombre = campo != nullptr ? campo->fieldName() : QString();
        grid()->setColumnHidden(c,
                                nombre.compare(QStringLiteral("CB_CODIGO"), Qt::CaseInsensitive) != 0 &&
                                    nombre.compare(QStringLiteral("PRETTYNAME"), Qt::CaseInsensitive) != 0);
    }
    BaseGridSelect::showEvent(event);
}

} // namespace cardo
