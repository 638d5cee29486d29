#pragma once

namespace cardo {

class DataModules;
class ShellLookups;

// Registers the screens of the report catalogue under their registry class names.
void registraFormasReportes(DataModules &dm);
// What the formula and filter builders read: the dictionary's fields, functions and globals, the
// payroll parameters and concepts, the server's test of a formula, the entities' code searches and
// the session's active values.
void instalaFuentesConstructores(DataModules &dm, ShellLookups &lookups);

} // namespace cardo
