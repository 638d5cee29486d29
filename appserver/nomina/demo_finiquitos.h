#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The severance simulations of the demo company: the simulation period 200 (setting 202) of the
// weekly and half-month payrolls with approval required (setting 242), simulations in each status,
// and employee 990, terminated in weekly period 3 with the settlement that his applied simulation
// left in that payroll.
class DemoFiniquitos final
{
public:
    static constexpr int kPeriodoSimulacion = 200;
    static constexpr int kEmpleadoLiquidado = 990;
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
