#pragma once

#include <QStringList>

class QWidget;

namespace cardo::testing {

// What a window's controls show, one text per label, line edit, combo box (its current text),
// check box and list item, each named by its class and object name, in the order of the
// window's children: for comparing two windows control by control.
QStringList textosDeControles(const QWidget &ventana);

} // namespace cardo::testing
