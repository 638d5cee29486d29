#pragma once

#include "shell/cardo_shell.h"

#include <memory>

namespace cardo {

class DataModules;

// The services that the running program installs once, before its first window: the search of a
// code table behind every magnifier of a key lookup, the message dialog of the data sets' boxes,
// the connection problem dialog of the calls that may be retried, the help files of the session
// dialogs and Qt's own texts in Spanish (its file chooser, print dialog and editing menus). A second call
// installs the same services again and no second translator. Main thread, with the application object made.
void instalaServiciosPrograma();

// The main window as the program starts it: the program's services, the session's employee search
// (the magnifier of every employee box), the window with its screens, dialogs and report output,
// and the commands of its actions from the command table. main() and the end-to-end tests both
// start the window here, so a test sees what the user gets.
std::unique_ptr<CardoShell> arrancaVentanaPrincipal(DataModules &dm, CardoShell::Opciones opciones);

} // namespace cardo
