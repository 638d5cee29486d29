#pragma once

#include <optional>
#include <vector>

namespace cardo {

// Which data entities (TipoEntidad numbers) each process changes, for the shell to read again
// once the process ended. A process that changes nothing the client holds has no entry: the
// shell is not told at all; an empty change set still reconnects the active screen.
class RefrescaProcesos final
{
public:
    // The process's change set; none for a process without an entry and for the two that do
    // something else (32 reinitialises the active period first, then changes 54; 79 makes the
    // first employee active).
    static std::optional<std::vector<int>> cambios(int proceso);
    // Whether the payroll and pre-payroll calculations also change the vacation plan when the
    // company's global setting 193 is on.
    static bool cambiaPlanVacaciones(int proceso) { return proceso == 12 || proceso == 17; }
    static constexpr int kGlobalPlanVacaciones = 193;
};

} // namespace cardo
