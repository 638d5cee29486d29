#pragma once

#include <QString>

#include <functional>

namespace cardo {

class DmRecursos;

// Makes the module open the dialogs and grids of what hangs off an employee besides the kardex:
// the savings and loan dialogs, the capture grids (loans, tools, disabilities, accounts), the
// alimony and medical insurance dialogs and the employee's competency and evaluation dialogs. A dialog is
// created on first use and kept for the module's life (hidden on close); a grid is created for each opening
// and freed after it.
void instalaFormasAnexos(DmRecursos &dm);
// Frees the dialogs (before the module goes).
void liberaFormasAnexos();

// The shell's actions whose command opens one of those grids ("dmRecursos.EditarGridPrestamos"
// and the like), each given its handler.
using FijaComandoRecursos = std::function<void(const QString &accion, std::function<void()> ejecuta)>;
void registraComandosAnexos(DmRecursos &dm, const FijaComandoRecursos &setComando);

} // namespace cardo
