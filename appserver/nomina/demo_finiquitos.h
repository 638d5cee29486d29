#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The severance simulations of the demo company: setting 202 names period 200 of the weekly and
// half-month payrolls as the simulation period, approval is required (setting 242), there are
// simulations in each status, and employee 990, terminated by the demo's day, has in the week
// after the active one the settlement that his applied simulation left. The two periods 200
// themselves are made by creaPeriodos, not by the demo: the catalogue's tests count and number the
// demo year's periods.
class DemoFiniquitos final
{
public:
    static constexpr int kPeriodoSimulacion = 200;
    static constexpr int kEmpleadoLiquidado = 990;
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
    static void creaPeriodos(const QSqlDatabase &base, int year);
};

} // namespace cardo
