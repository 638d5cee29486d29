#pragma once

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Registers the attendance screens in the shell's form registry (the daily card, the attendance
// calendar and the pre-payroll screen under both its numbers), installs the module's dialogs and
// gives the module the shell's change notice.
void registraFormasAsistencia(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio);

} // namespace cardo
