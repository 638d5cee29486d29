#pragma once

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The cafeteria processes of the stand-in, applied to the meal tables with their run's record:
// the group meal (process 86) gives one meal of the date, time, type, count and station given to
// each employee that the filters keep (or that the verified list names), never over a meal the
// employee already has at that date and time; from a punch file (its lines sent with the run,
// "GenerarChecadas" False, one "employee,YYYYMMDD,HHMM,type,count[,station]" a line) it stores the
// meal of each good line and writes each bad line with its reason to the run's log, the run then
// ending with errors; the date correction (process 87) moves the meals of the filtered employees,
// the invitations, or both, from one date to another, leaving in place a meal whose time the
// employee already holds on the new date; the copy of a station's configuration (process 204)
// gives the categories named of a configured cafeteria of the company to the others named, which
// then read configured. Bad parameters refuse the run; a run that carries none of its own
// parameters is only recorded.
class ProcesosCafeteria final
{
public:
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
