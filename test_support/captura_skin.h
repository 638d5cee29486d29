#pragma once

#include <QString>

class QTabWidget;
class QWidget;

namespace cardo::testing {

// A picture of a state that a scenario test reaches, for a person to look at: with CARDO_CAPTURAS
// naming a folder, the widget is saved there as <nombre>.png under the program's skin
// (put on the application at the first picture); without it nothing happens. The screens that
// need no scenario are pictured by the capturas tool instead.
void capturaSiSePide(QWidget *widget, const QString &nombre);
// The same for every tab of the widget's tab control: <nombre>_<index>.png each, the current tab
// kept.
void capturaPestanasSiSePide(QWidget *widget, QTabWidget *tabs, const QString &nombre);

} // namespace cardo::testing
