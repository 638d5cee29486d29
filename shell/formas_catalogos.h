#pragma once

namespace cardo {

class DataModules;

// Registers the screens of the catalogs module under their registry class names and makes the
// catalogs module open its edit dialogs.
void registraFormasCatalogos(DataModules &dm);

} // namespace cardo
