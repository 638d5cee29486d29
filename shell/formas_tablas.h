#pragma once

#include <QString>

#include <vector>

namespace cardo {

class DataModules;

// A screen of the lookup tables under its name in the form registry.
struct FormaTabla final
{
    const char *clase;
    const char *dataSet;
};

// Every lookup-table screen that the form registry names, with the data set it shows: the
// tables whose descriptor names a form class.
std::vector<FormaTabla> formasTablas();

// Registers each lookup-table screen under its registry class name, built on the lookup-tables
// module, and makes that module open its edit dialogs (which look up the payroll concepts in the
// catalogs module).
void registraFormasTablas(DataModules &dm);

} // namespace cardo
