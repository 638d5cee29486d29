#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/date_time.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The training side of the module "recursos" on the stand-in: the employees' individual course
// schedules (EMP_PROG), the sessions with their enrolment (INSCRITO), the approved lists and the
// course history (KARCURSO), classroom reservations (RESERVA) with the attendance of each
// (CUR_ASIS), and the employees' certifications (KAR_CERT). Sessions and course records are the
// tables of the catalogs module (CapacitacionServidor).
//
// What the screens read and nobody stores is derived with plain joins: the employees offered for
// enrolment in a session, the attendance of a session's employees, the scheduled courses and
// certifications of an employee from the matrices and the employee's position (and organisation
// unit, when global 125 or 228 programs by unit), the employees due for a certification on a
// date, and whether a reservation overlaps another of the same classroom (CONFLICTO: how many
// others cross its days and hours).
//
// Each save is one transaction. The session counters SE_INSCRITO and SE_APROBADO are kept here,
// from the enrolment and the session's course records, in the transaction of the save that
// changes them. Rights: sessions, enrolment, approved lists and attendance 395, reservations
// 472, the course history 21, the individual schedule 215, the employees' certifications 505,
// their scheduled certifications 591.
class CapacitacionRecursosServidor final
{
public:
    static constexpr int kDerechoHisCursos = 21;
    static constexpr int kDerechoCursosProg = 215;
    static constexpr int kDerechoReservas = 472;
    static constexpr int kDerechoKarCertificaciones = 505;
    static constexpr int kDerechoCertificacionesProg = 591;
    static constexpr int kHistorialCertificaciones = 95;
    static constexpr int kGlobalUnidadCursos = 125;
    static constexpr int kGlobalUnidadCertificaciones = 228;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The employee's column that a programming unit (global 125 or 228) names: 1 the
    // classification, 2 the shift, 3 to 11 the levels 1 to 9; empty for 0 and any other value.
    static QString columnaUnidad(int unidad);
    // What the enrolment's candidate list shows ("MOSTRAR"): the employees with the course
    // programmed, those who failed it, everybody.
    static constexpr int kMostrarProgramados = 0;
    static constexpr int kMostrarReprobados = 1;
    static constexpr int kMostrarTodos = 2;
    // The join of the employees offered for a session, none of them enrolled in it yet: the active
    // employees whose position's course matrix holds the course (by unit when programmed so);
    // those enrolled in another session of the course who did not pass it (no course record of
    // that session); or every active employee. Bound values: the session's folio, twice.
    static QString sqlEmpleadosAInscribir(int unidad, int mostrar);
    // The join of the active employees whose position requires the certification (by unit when
    // programmed so), with their seniority date, the position's days, and their last
    // certification and its renewal days. Bound value: the certification.
    static QString sqlCertificacionesGlobal(int unidad);
    // The employees due for the certification on the date, from the rows of that join: an
    // employee without a certification is due from seniority + the position's days; one with a
    // certification that renews, from its date + its renewal days; one whose last certification
    // does not renew is never due.
    static QByteArray certificacionesGlobal(const QSqlDatabase &db, const QString &certificacion,
                                            DateTime fecha);
};

} // namespace cardo
