#pragma once

#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

namespace cardo {

class ServerStorage;

// The global course processes on the stand-in, over the employees of their verification lists
// (ListasProcesosRecursos), only those of the list the client sends back when it sends one:
// - 9 (course taken): a course record of the run's course, dates, hours, evaluation, revision and
//   teacher, marked as written globally (KC_GLOBAL "S"); an employee who already has the course on
//   that date is left as he was and named in the log;
// - 84 (cancel course taken): the global records of the course (and teacher, when given) whose
//   first day falls in the run's dates;
// - 158 (programmed course): the course programmed for the date, marked global (EP_GLOBAL "S"),
//   unless the employee has it programmed already;
// - 159 (cancel programmed course): the global programming of the course.
// All of a run in one transaction.
class ProcesosCapacitacion final
{
public:
    // Writes a run; the lines for its log (none for other processes).
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &lista, int usuario,
                              const QString &operacion);
};

} // namespace cardo
