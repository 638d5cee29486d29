#pragma once

#include <functional>
#include <vector>

namespace cardo {

class AccionesShell;
class DataModules;

// Registers the attendance screens in the shell's form registry (the daily card, the attendance
// calendar, the authorizations and the pre-payroll screen under both its numbers), the commands of
// the authorization and temporary-schedule grids, installs the module's dialogs and gives the module
// the shell's change notice.
void registraFormasAsistencia(DataModules &dm, AccionesShell &acciones,
                              std::function<void(const std::vector<int> &)> avisaCambio);

} // namespace cardo
