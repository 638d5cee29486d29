#pragma once

#include <QString>

#include <functional>

namespace cardo {

class DmNomina;

// How the shell binds a command to its action's name.
using FijaComando = std::function<void(const QString &accion, std::function<void()> ejecuta)>;

// Installs the forms of the period-wide captures in the module's context beside those that
// instalaDialogosNomina installed. The day/hour and the amount grids are kept for the next opening
// of the same data modules, until the session's window goes (liberaFormasDeAplicacion) or
// liberaGridsPeriodoNomina; the others are made for each opening.
void instalaDialogosPeriodoNomina(DmNomina &dm);
// Frees the kept grids.
void liberaGridsPeriodoNomina();
// The shell's period commands of those captures: the day/hour, amount and global exceptions and
// the receipts paid, each behind its refusal.
void registraComandosPeriodoNomina(DmNomina &dm, const FijaComando &setComando);
// The active period's checks of a payroll process before its wizard opens: shows the refusal's box
// and answers false, or answers true.
bool validaProcesoPeriodo(const DmNomina &dm, int proceso);

} // namespace cardo
