#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QDate>
#include <QSqlDatabase>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The vacation history (VACACION) and the vacation plan (VACAPLAN) on the stand-in, with the
// attendance day counts that vacations and leaves ask for.
//
// The stand-in computes no vacation rights. What it answers follows plain rules over what the
// history holds:
//   - the days of right are those that the closings (type 0) record; the vacations (type 1)
//     consume them; a balance at a date takes the rows that start on or before it;
//   - nothing accrues between anniversaries (the proportional days are 0); a new closing repeats
//     the days of the employee's last closing, or, without one, those of the first year of the
//     employee's benefits table (PRESTACI);
//   - the salary and the benefits table are the employee's; the premium rate and the seventh-day
//     and seven-sixths flags are those of the benefits table (SSOCIAL);
//   - the balances by anniversary give each closing the vacations that start from it up to the
//     next one; a year's balance expires eighteen months after its anniversary;
//   - the history read shows the rows from the employee's hire date on; a vacation of an earlier
//     employment period is read alone by its date (GetHisVacacionAFecha).
// The attendance calendar of every employee rests on Sundays: the vacation days and the working
// days of a leave between two dates are the days that are not Sundays, and a return date is the
// first day after as many such days as the whole days asked for (the days the range covers come
// back with it).
//
// A vacation save writes, in the same transaction, the kardex shadow rows (type VACA, one per
// vacation on its start date) and the employee's vacation summary. Paying a vacation in a posted
// period (status above 4) and deleting one paid there need bit 32 of the vacation history's right;
// authorising, rejecting or cancelling a plan request needs bit 32 of the plan's right, and a
// request paid in a posted period bit 128. The requesting and authorising users of a request are
// the session's. The plan read's "Condicion" is a condition's filter over the employee's fields.
class VacacionesServidor final
{
public:
    static constexpr int kDerechoVacaciones = 18;
    static constexpr int kPagarAfectadas = 32; // on kDerechoVacaciones
    static constexpr int kDerechoPlan = 508;
    static constexpr int kPlanAutorizar = 32;  // on kDerechoPlan
    static constexpr int kPlanAfectadas = 128; // on kDerechoPlan
    static constexpr int kDerechoAsistencia = 0;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // Brings the employee's kardex shadow rows and vacation summary up to the history.
    static void sincroniza(const QSqlDatabase &db, int empleado);

    // The demo history's day counts, on a week that rests on Sundays: the days from inicio up to
    // the return date fin that are not Sundays; the return date after the whole days of dias,
    // with the days counted. The attendance module answers the employees' own questions by
    // their shifts.
    static int diasHabiles(const QDate &inicio, const QDate &fin);
    static QDate fechaRegreso(const QDate &inicio, double dias, double &diasRango);
};

} // namespace cardo
