#pragma once

namespace cardo {

class DataModules;

// Fills the slots of the attendance process wizards (the clock poll, card processing, the
// pre-payroll calculation, automatic punches, date correction and card recalculation), so that
// each ribbon action opens its wizard.
void registraWizardsAsistencia(DataModules &dm);

} // namespace cardo
