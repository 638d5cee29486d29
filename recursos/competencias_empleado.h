#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmRecursos;

// What the employee competencies keep in the module: the filters that the two matrix screens put
// there before a fetch, and whether the skills matrix screen is appending to the evaluation
// selection.
struct EstadoCompetenciasEmpleado
{
    VelaParams filtroMatHabilidades;
    VelaParams filtroMatCursos;
    bool agregandoMatriz = false;

    // ---- Hooks of the shell ----
    // The org levels in use and their names (1 to numNiveles); unset: none.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    // Makes the employee the session's active one; false when it does not exist.
    std::function<bool(int empleado)> setEmpleadoNumero;
    // The user's setting of the course matrix's filter kinds, a comma list; unset, the list is kept
    // in filtroCursos only.
    std::function<QString()> leeFiltroCursos;
    std::function<void(const QString &lista)> grabaFiltroCursos;
    QString filtroCursos = QStringLiteral("1,2,3,4");
};

// The competencies held and the evaluations of the active employee, the employee's training plan,
// the skills and course matrices of many employees and the selection of employee-competency pairs
// to evaluate.
//
// Every competency and evaluation row is stamped, on each post, with the start of the latest
// revision of the row's own competency: the latest start date among that competency's revisions
// in the catalogue, whatever their order and wherever the catalogue's cursor stands (the empty
// date when it has none, which the server refuses for a new row).
// The compliance of a training plan, in percent with four decimals: of the individual
// competencies, of the position's profile, and their average (only of the parts that have rows).
struct PorcentajesPlan final
{
    double individual = 0;
    double puesto = 0;
    double total = 0;
};

// The status of a cell of the plan of programmed courses, by which it is coloured.
enum class EstatusCeldaCurso : quint8 { Ninguno, Tomado, Programado, PorVencer, Vencido };

class CompetenciasEmpleado final
{
public:
    static constexpr int kEntidadCompetencias = 377;
    static constexpr int kEntidadPlan = 379;

    static EstadoCompetenciasEmpleado &estado(DmRecursos &dm);
    // The start date of the latest revision of a competency in the catalogs module's revisions.
    static DateTime ultimaRevision(DmRecursos &dm, const QString &competencia);

    // The compliance of the plan's rows (PC_GLOBAL "Individual" or a profile's; a row is met when
    // it has an evaluation, EC_FECHA, at the required level NC_NIVEL or above, EC_NIVEL). The
    // plan's cursor does not move.
    static PorcentajesPlan porcentajesPlan(const ClientDataSet &plan);
    // A percentage as the plan screen shows it: two decimals, " %" (as the skills matrix).
    static QString textoPorcentaje(double porcentaje);
    // Puts the individual competencies on the plan row's competence and level; false when the row
    // is not an individual competence (or there is none).
    static bool ubicaCompetenciaIndividual(DmRecursos &dm);

    // The status of a course cell: taken when its value (the share of TOMADO) is above 0; for an
    // employee's cell without a date taken, overdue once the reference date is past the date
    // programmed, about to fall due within the warning days before it, programmed otherwise.
    static EstatusCeldaCurso estatusCeldaCurso(double valor, bool deEmpleado, DateTime tomado,
                                               DateTime programado, DateTime referencia, int diasAviso);
};

} // namespace cardo
