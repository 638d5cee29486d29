#pragma once

#include <QString>

class QWidget;

namespace cardo::testing {

// Types the text into the widget as key events that carry it, one character at a time, accented
// letters included. QTest::keyClicks cannot be used for that: on Qt 6.4 its key table asserts on
// any character outside ASCII. Posted events are left for the caller to process.
void escribeTexto(QWidget *widget, const QString &texto);

// Replaces the text of an edit as the user does: its window becomes the active one, the edit
// takes the focus, its text is selected (a line edit's) and the new text is typed over it.
void reescribeTexto(QWidget *edit, const QString &texto);

} // namespace cardo::testing
