#pragma once

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Registers the IMSS screens in the shell's form registry and installs the module's dialogs;
// avisaCambio tells the shell what a save changed and refrescaIMSS brings the screens and the
// status bar up to date with new active IMSS values.
void registraFormasImss(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio,
                        std::function<void()> refrescaIMSS);
void liberaFormasImss();

} // namespace cardo
