#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace cardo {

// What a user would find wrong on a screen or dialog as it is laid out now, one line per fault,
// each naming the widget by its path of object names:
// - a visible grid column whose title is its field's raw name (a data set's field never labelled);
// - a column title wider than its column, a label, button or combo box narrower than its text
//   (its own size hint: the layout squeezed it), a widget reaching outside its parent;
// - "???" (a code the lookup did not find) in a label, an edit, a combo box or a grid cell.
// The contents of scroll areas may be larger than their view, and so are not clipping.
QStringList revisaPantalla(const QWidget &raiz);

} // namespace cardo
