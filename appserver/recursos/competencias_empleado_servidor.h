#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;
class VelaParams;

// The competencies of the employees on the stand-in: the competencies each employee holds
// (EMP_COMPET) and their evaluations (EMP_EVALUA), each read for one employee and written through
// its own operation; the employee's training plan and the skills matrix, derived from those
// tables, the positions' competency groups and the groups' matrix with plain joins, their filters
// taken as bound values; the course matrix from the positions' training matrix and the course
// history.
//
// A new row of a competency without revisions is refused under C_REV_COMP; a row must name an
// employee that exists and a level of its competency.
class CompetenciasEmpleadoServidor final
{
public:
    static constexpr int kDerechoCompetencias = 694;
    static constexpr int kDerechoPlan = 679;
    static constexpr int kDerechoMatriz = 695;
    static constexpr int kDerechoMatrizCursos = 757;

    static const TableCatalog &catalogo();
    // The definitions of the two derived reads (their columns and joins).
    static TableDef planCapacitacion();
    // Each row of the skills matrix weighs 1 (PC_PESO) when the level held, the latest evaluation's
    // or else the recorded one, reaches the level the profile requires.
    static TableDef matrizHabilidades();
    static std::vector<TableColumn> nivelesEmpleado();
    // The course matrix: each active employee with each active course of the position's training
    // matrix, its programmed date (seniority plus the matrix's days), the last date taken and
    // whether it was taken (TOMADO), with the texts of the position, shift, course type and class
    // and the employee's org levels. "Opcionales" false leaves out the optional courses,
    // "SoloSTPS" true keeps the courses reported to the labour ministry; "Puesto", "Curso",
    // "Turno", "TipoCurso", "ClaseCurso" and "Nivel1" to "Nivel9" keep one code each. The
    // reference date colours the cells on the client and selects nothing.
    static std::vector<TableColumn> columnasMatrizCursos();
    static QByteArray leeMatrizCursos(const QSqlDatabase &db, const VelaParams &params);
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
