#pragma once

#include "foundation/date_time.h"

#include <functional>
#include <vector>

namespace cardo {

class AccionesShell;
class DataModules;

// Registers the cafeteria and gatehouse screens in the shell's form registry (daily meals, meals of
// the period, invitations, daily gatehouse punches), the commands of the two capture grids, installs
// the module's dialogs and gives the module the shell's change notice and attendance date.
void registraFormasCafeteria(DataModules &dm, AccionesShell &acciones,
                             std::function<void(const std::vector<int> &)> avisaCambio,
                             std::function<void(DateTime)> setAsistencia);

} // namespace cardo
