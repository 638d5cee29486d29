#pragma once

namespace cardo {

class DataModules;

// Registers the headcount budget's screen in the shell's form registry and gives the headcount
// module its dialogs: the budget editor and the criteria configuration.
void registraFormasOrganizacion(DataModules &dm);

} // namespace cardo
