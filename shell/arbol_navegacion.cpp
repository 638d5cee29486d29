#include "shell/arbol_navegacion.h"

#include <QEvent>

namespace cardo {

bool ArbolNavegacion::viewportEvent(QEvent *event)
{
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
        palette().isEqual(QPalette::Active, QPalette::Inactive) &&
        viewport()->palette().isEqual(QPalette::Active, QPalette::Inactive)) {
        // The viewport's own handling still passes the change on to its children.
        return QAbstractScrollArea::viewportEvent(event);
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace cardo
