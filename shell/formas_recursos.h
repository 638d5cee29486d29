#pragma once

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Registers the screens of the employee records in the shell's form registry, opens their edit
// dialogs through the employee records module and lets that module tell the shell what its saves
// changed (avisaCambio).
void registraFormasRecursos(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio);

} // namespace cardo
