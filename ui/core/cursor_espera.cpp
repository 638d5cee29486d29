#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QCursor>

namespace cardo {

namespace {

bool cursorEsperaPuesto()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

} // namespace

CursorEspera::CursorEspera(Dibujo dibujo)
    : m_puesto(!cursorEsperaPuesto())
{
    if (m_puesto) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    if (dibujo == Dibujo::Ahora) {
        QCoreApplication::processEvents();
    }
}

CursorEspera::~CursorEspera()
{
    if (m_puesto) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace cardo
