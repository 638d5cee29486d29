#pragma once

namespace cardo {

class DataModules;

// Registers the screens of the report catalogue under their registry class names.
void registraFormasReportes(DataModules &dm);

} // namespace cardo
