#include "shell/ayuda_shell.h"
#include "shell/cardo_shell.h"

namespace cardo {

// What the main window hands the program's parts when it is created: the help handler (message
// boxes and F1).
void CardoShell::instalaEnlaces()
{
    new AyudaShell(QString(), this);
}

void CardoShell::quitaEnlaces() {}

} // namespace cardo
