#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QString>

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
};

// The competencies held and the evaluations of the active employee, the employee's training plan,
// the skills and course matrices of many employees and the selection of employee-competency pairs
// to evaluate.
//
// Every competency and evaluation row is stamped, on each post, with the start of the latest
// revision of the row's own competency: the latest start date among that competency's revisions
// in the catalogue, whatever their order and wherever the catalogue's cursor stands (the empty
// date when it has none, which the server refuses for a new row).
class CompetenciasEmpleado final
{
public:
    static constexpr int kEntidadCompetencias = 377;
    static constexpr int kEntidadPlan = 379;

    static EstadoCompetenciasEmpleado &estado(DmRecursos &dm);
    // The start date of the latest revision of a competency in the catalogs module's revisions.
    static DateTime ultimaRevision(DmRecursos &dm, const QString &competencia);
};

} // namespace cardo
