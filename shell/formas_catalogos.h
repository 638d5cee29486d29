#pragma once

#include <functional>
#include <vector>

namespace cardo {

class DataModules;

// Registers the screens of the catalogs module under their registry class names and makes the
// catalogs module open its edit dialogs; the periods and shifts read the session through dm and
// tell the shell of the entities they change through avisaCambio.
void registraFormasCatalogos(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio);

} // namespace cardo
