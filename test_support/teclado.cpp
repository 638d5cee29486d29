/*
 * Sends key events straight to a widget, and builds on that to replace an edit's whole text.
 */
#include "test_support/teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace cardo::testing {

void escribeTexto(QWidget *widget, const QString &texto)
{
    for (const QChar c : texto) {
        // The character travels in the event's text, so no key code is needed for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void reescribeTexto(QWidget *edit, const QString &texto)
{
    QApplication::setActiveWindow(edit->window());
    // Lets the activation take effect before the focus is asked for.
    QCoreApplication::processEvents();
    edit->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        line->selectAll();
    }
    escribeTexto(edit, texto);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace cardo::testing
