#pragma once

namespace cardo {

class DataModules;

// Fills the wizard slots of the attendance processes that authorize hours and pre-payrolls, move
// holidays and import temporary classifications.
void registraWizardsAutorizacion(DataModules &dm);

} // namespace cardo
