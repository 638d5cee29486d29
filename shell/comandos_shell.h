#pragma once

#include <QString>

#include <vector>

namespace cardo {

class CardoShell;
class DataModules;
struct AccionShellInfo;

// What one command action of the main window runs. Every action of the action table whose target
// is a command has one row here, which says where its handler comes from: this table (with the
// dialog or screen class it opens, for its check), the window itself (its moves, closes and
// menus, cardo_shell_ribbon.cpp and cardo_shell_enlaces.cpp), a module's registration of its
// capture grids, or nobody yet: then the row names the later screen it waits for, and the action
// stays disabled with the hint "Esta opción no ha sido implementada".
struct ComandoShell final
{
    enum class Origen {
        Tabla,   // the handler below
        Ventana, // the main window's own handler
        Modulo,  // a module's registration (the capture grids of employees and payroll, attendance)
        Espera,  // not built yet: `abre` names what it waits for
    };
    struct Contexto
    {
        CardoShell &shell;
        DataModules &dm;
        const AccionShellInfo &info;
    };
    using Ejecuta = void (*)(Contexto &contexto);

    const char *accion;
    Origen origen;
    // Tabla: the class of the dialog or screen it opens ("" when it only moves the focus or asks a
    // question first); Espera: the later screen.
    const char *abre;
    Ejecuta ejecuta = nullptr; // Tabla only
};

// Every row, in the order of the action table.
const std::vector<ComandoShell> &comandosShellTabla();
// The row of an action; null when it has none.
const ComandoShell *comandoShell(const QString &accion);

// Gives the window's actions the handlers of the table's rows.
void registraComandosShell(CardoShell &shell, DataModules &dm);

} // namespace cardo
