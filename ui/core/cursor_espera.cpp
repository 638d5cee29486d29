#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMetaObject>

#include <memory>
#include <vector>

namespace cardo {

namespace {

bool cursorEsperaPuesto()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Whether the hourglass of a wait that ended is still up, its restore left to the event loop, and
// whether that restore is queued already.
bool s_cursorEsperaPendiente = false;
bool s_cursorEsperaEnCola = false;

// The hourglass of the wait that ended goes, unless a wait began since and took it over. Under
// cursors set after it, it is taken from below them, and they are set again as they were.
void cursorEsperaQuita()
{
    s_cursorEsperaEnCola = false;
    if (!s_cursorEsperaPendiente) {
        return;
    }
    s_cursorEsperaPendiente = false;
    std::vector<QCursor> encima;
    while (QGuiApplication::overrideCursor() != nullptr && !cursorEsperaPuesto()) {
        encima.push_back(*QGuiApplication::overrideCursor());
        QGuiApplication::restoreOverrideCursor();
    }
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    for (auto cursor = encima.rbegin(); cursor != encima.rend(); ++cursor) {
        QGuiApplication::setOverrideCursor(*cursor);
    }
}

} // namespace

CursorEspera::CursorEspera(Dibujo dibujo)
    : m_puesto(s_cursorEsperaPendiente && cursorEsperaPuesto())
    , m_solo(true)
{
    if (m_puesto) {
        // The hourglass of the wait that has just ended is still up: this one keeps it.
        s_cursorEsperaPendiente = false;
    } else if (!cursorEsperaPuesto()) {
        m_puesto = true;
        m_solo = QGuiApplication::overrideCursor() == nullptr;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    if (dibujo == Dibujo::Ahora) {
        // What waits to be painted is painted now, the hourglass with it; the rest of the event
        // loop (input, timers, the window system's notices) waits for the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

CursorEspera::~CursorEspera()
{
    if (!m_puesto) {
        return;
    }
    // Under another cursor of the program's, the hourglass goes at once: whoever set that one
    // takes it back by the same stack.
    if (!m_solo || !cursorEsperaPuesto() || QCoreApplication::instance() == nullptr) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // The hourglass goes when the program is back in its event loop: a wait that begins before
    // then (the next part of the same command) keeps it, and the cursor of every window is not
    // changed twice for nothing.
    s_cursorEsperaPendiente = true;
    if (!s_cursorEsperaEnCola) {
        s_cursorEsperaEnCola = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &cursorEsperaQuita, Qt::QueuedConnection);
    }
}

void cursorEsperaModulos(bool on)
{
    static std::vector<std::unique_ptr<CursorEspera>> esperas;
    if (on) {
        esperas.push_back(std::make_unique<CursorEspera>());
    } else if (!esperas.empty()) {
        esperas.pop_back();
    }
}

} // namespace cardo
