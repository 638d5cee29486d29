#pragma once

#include <QString>

#include <functional>

namespace cardo {

class DmNomina;

// How the shell binds a command to its action's name.
using FijaComando = std::function<void(const QString &accion, std::function<void()> ejecuta)>;

// Installs the forms of the period-wide captures in the module's context (the grids are made for
// each opening) beside those that instalaDialogosNomina installed.
void instalaDialogosPeriodoNomina(DmNomina &dm);
// The shell's period commands of those captures: the day/hour, amount and global exceptions and
// the receipts paid, each behind its refusal.
void registraComandosPeriodoNomina(DmNomina &dm, const FijaComando &setComando);
// The active period's checks of a payroll process before its wizard opens: shows the refusal's box
// and answers false, or answers true.
bool validaProcesoPeriodo(const DmNomina &dm, int proceso);

} // namespace cardo
