#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QCursor>

namespace cardo {

CursorEspera::CursorEspera(Dibujo dibujo)
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (dibujo == Dibujo::Ahora) {
        QCoreApplication::processEvents();
    }
}

CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}

} // namespace cardo
