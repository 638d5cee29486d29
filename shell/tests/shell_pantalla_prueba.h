#pragma once

#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

class QTabWidget;

namespace cardo {

// The marital-status lookup table (table 7 of the tables module) as a real query screen with its
// edit dialog, registered as the screen of that table. Kept in a unit of its own: the base forms'
// header kinds may not meet the session's in one unit.
class ShellPantallaPrueba final
{
public:
    explicit ShellPantallaPrueba(std::function<OleVariant()> empresa);
    ~ShellPantallaPrueba();

    // The rows of the grid of the screen in the active tab, "a|b" joined by new lines.
    static QString filasActiva(QTabWidget &paginas);
    // The window title of the screen in the active tab; empty without one.
    static QString tituloActiva(QTabWidget &paginas);
    // Edits the current row of the screen in the active tab: the code becomes codigo, OK is
    // pressed, the error box is answered and the dialog cancelled. The text of the box shown.
    static QString modificaCodigo(QTabWidget &paginas, const QString &codigo);
};

} // namespace cardo
