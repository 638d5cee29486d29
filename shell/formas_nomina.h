#pragma once

#include <functional>
#include <vector>

namespace cardo {

class AccionesShell;
class DataModules;
struct ContextoWizardNomina;

// What the payroll module asks of the main window.
struct ShellNomina final
{
    std::function<void(const std::vector<int> &)> avisaCambio;
    std::function<void(int tipo, int numero)> buscaNuevoPeriodo;
    std::function<void()> cambiaEmpleadoActivos;
    // Shows the session's active payroll type and period again.
    std::function<void()> cambiaPeriodoActivos;
    // Opens a screen of the navigation by its number.
    std::function<void(int forma)> abreFormaConsulta;
    // Brings the IMSS values of the open screens and of the header up to date.
    std::function<void()> refrescaIMSS;
};

// Registers the payroll capture screens in the shell's form registry, installs the module's
// dialogs and gives the ribbon's "Borrar Nómina Activa" its command.
void registraFormasNomina(DataModules &dm, AccionesShell &acciones, ShellNomina shell);
// What the process wizards opened from the shell are given: the process module and its starters,
// the session, the company settings and the stored conditions.
ContextoWizardNomina contextoWizardNomina(DataModules &dm);
// Frees the dialogs that the payroll module kept (before the module goes).
void liberaFormasNomina();

} // namespace cardo
