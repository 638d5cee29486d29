#pragma once

#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

namespace cardo {

class RightsTable;
class Router;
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
// - 159 (cancel programmed course): the global programming of the course;
// - 162 (number the training records): the course records of the period ("FechaInicio" to
//   "FechaFin") of the employees the run keeps that have no control number get one each, by date
//   taken, employee and course, from "FolioInicial" or, when higher, from the company's last
//   number plus one; with "ReinicioFolio" (process 179) every record of the period is numbered
//   again from "FolioInicial". Its verification list (FoliarCapacitacionesSTPSGetLista) has a row
//   per record it would number (employee, name, course, date taken, revision); a list sent back
//   keeps only its records;
// - 178 (review for the declaration): nothing is written; revisionStps gives the review;
// - 98 (import courses taken): each line of the list (its "TEXTO", or its first text column) in
//   the run's "Formato" (0 SDF, 1 delimited by ",") is CB_CODIGO: integer 9, SE_FOLIO: integer 9,
//   KC_EVALUA: number 10 (empty is 0); a good line gives the employee the course record of the
//   group (its course, dates, hours, revision, teacher and establishment, with SE_FOLIO) and the
//   group's approved count follows. A line that does not read, names no employee or group, has a
//   negative evaluation or meets a record of that course on that date writes nothing and is
//   named in the log with its line number ("RENGLON", or its place in the list) and the reason.
// All of a run in one transaction. Before the run, the import's parse (ImportarAsistenciaSesionesGetASCII)
// checks each line as the run will (and a line repeating an earlier good line's course), answering
// every line with its employee (CB_CODIGO), group (SE_SESION), text and its error, and the count of
// lines with errors; its list (ImportarAsistenciaSesionesGetLista) answers the employee, his name
// and the group (SE_FOLIO) of each line without errors, with the line and text the run reads.
class ProcesosCapacitacion final
{
public:
    // Refuses, before the run is recorded, a numbering whose period ends before it starts or whose
    // first number is below 1, and a review of a year up to 1900; a run without those values is
    // recorded and numbers nothing; and an import without a list of lines or without the format 0 or
    // 1.
    static void revisa(int proceso, const OleVariant &parametros, const OleVariant &lista,
                       const QString &operacion);
    // The review of process 178 as CSV text (a header line, then one line per finding): for the
    // course records of the year ("Year"), the employees without CURP or RFC, the courses without
    // their ministry key (CU_FOLIO), hours, objective, modality or teacher and, with
    // "Establecimiento", the records without an establishment; "Sin observaciones" when all is
    // complete. Empty for other processes.
    static QString revisionStps(ServerStorage &storage, const QString &empresa, int proceso,
                                const OleVariant &parametros);
    // Writes a run; the lines for its log (none for other processes).
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &lista, int usuario,
                              const QString &operacion);
    // The import's parse and list (the right of process 98) and the numbering's verification list
    // (the right of process 162).
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
