#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Connects the system data module to the shell: its saves tell the shell what changed, and its
// edit dialogs open from the registry of system dialogs by class name. A class that no screen
// has registered yet answers "Esta opción no ha sido implementada".
// abrePreferencias opens the navigation-tree preferences of a user (the user dialog's button).
void registraFormasSistema(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio,
                           std::function<void(int usuario)> abrePreferencias = {});
void liberaFormasSistema(DataModules &dm);

// Registers the edit dialog of a class of the system data module.
void registraEdicionSistema(const QString &clase, std::function<void()> abre);

} // namespace cardo
