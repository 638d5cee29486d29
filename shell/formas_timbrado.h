#pragma once

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Gives the stamping module the shell's hooks (the refresh of what depends on the legal entities
// after each of their saves), installs the single RFC check in the employee screens, fills the
// mass RFC check's process slot and the concepts screen's audit.
void registraFormasTimbrado(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio);

// "Validar timbrado de nómina activa.": the active period's checks, the validation wizard and,
// when the stamping service answered, the server's stamping run.
void validaTimbradoNominaActiva(DataModules &dm);

} // namespace cardo
