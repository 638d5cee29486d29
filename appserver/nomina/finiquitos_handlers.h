#pragma once

#include "appserver/core/operation_table.h"

#include <QList>
#include <QSqlDatabase>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The settlement of a leaving employee and the severance simulations, as the module "nomina"
// serves them: the settlement proposal of one employee for a period (the vacation and year-end
// bonus days it would pay, the open savings funds and loans) and its save into that period's
// payroll, the copy of an employee's simulation into the termination payroll, the simulations of
// the simulation period (global setting 202) with their totals, and the save of their approvals.
// It computes no payroll: a proposal is the days due by the calendar, and a save writes what the
// client sent.
//
// The server decides: a settlement of a period posted in part or in full is refused, and so is a
// termination date before the hire date or, for an employee already terminated, another date than
// the recorded one; a simulation is applied only for an employee that is no longer active, only
// into the payroll that the employee's termination recorded and, with setting 242 on, only once
// approved; approvals are written only in the simulation period and only with setting 242 on.
// Every operation asks the right of what it touches: the simulation's entries (521 per employee,
// 606 for the totals) in the simulation period, the payroll amounts (73) elsewhere.
class FiniquitosHandlers final
{
public:
    static constexpr int kDerechoPorEmpleado = 521;
    static constexpr int kDerechoTotales = 606;
    static constexpr int kDerechoMontos = 73;
    static constexpr int kGlobalPeriodoSimulacion = 202;
    static constexpr int kGlobalRequiereAprobacion = 242;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The employees whose simulation of the year could be applied now: terminated with their
    // termination payroll recorded, approved (or, without setting 242, not yet applied) and, with
    // reenviar, also those applied before.
    static QList<int> simulacionesPorAplicar(const QSqlDatabase &db, int year, bool reenviar);
    // Copies the employee's simulation of the year into the payroll of the recorded termination
    // and marks both applied; throws the reason when the rules above refuse it.
    static void aplicaSimulacion(const QSqlDatabase &db, int empleado, int year, int usuario, bool reenviar);
};

} // namespace cardo
