#pragma once

#include <QString>

#include <functional>

namespace cardo {

class SQLAgenteClient;

// What a report's query reads of the session to keep the user to the employees it may see.
struct SesionConsultaReporte final
{
    // The user's confidentiality levels; blank when the user sees every level.
    QString confidencialidad;
    // The same levels as an SQL list, "('A','B')".
    QString confidencialidadListaIN;
    // The supervisors' program: only the supervisor's employees.
    bool modoSuper = false;
    // The supervisor's employees as a condition on the column given.
    std::function<QString(const QString &campo)> listaEmpleados;
};

// The header values of a report that decide its conditions.
struct EncabezadoConsultaReporte final
{
    int entidad = 0;
    QString enTabla;
    // The main table carries the confidentiality level (EN_NIVEL0 = "S").
    bool nivel0 = false;
    // A condition given by the opener (one form for one record); it replaces the report's own
    // filters but never the session's limits.
    QString filtroEspecial;
    // The stored condition's formula (QU_FILTRO) and the report's free filter (RE_FILTRO).
    QString condicion;
    QString filtro;
};

// The extra clause that keeps rows without an employee in the confidentiality conditions.
QString condicionSinEmpleado(int entidad, const QString &tabla);

// The condition enclosed in parentheses of its own (after the "@" of the server's dialect), so
// that an OR inside it cannot widen the conditions joined with it; blank stays blank.
QString agrupaCondicion(const QString &condicion);

// Whether the session's limits apply to the report's rows.
bool aplicaLimitesEmpleado(const EncabezadoConsultaReporte &encabezado);

// The report's filters (the opener's condition alone, or the stored condition and the free
// filter) and the confidentiality conditions, each in parentheses; true when the report's own
// items go into the query as well (no opener's condition).
bool agregaFiltrosReporte(SQLAgenteClient &agente, const EncabezadoConsultaReporte &encabezado,
                          const SesionConsultaReporte &sesion, int params);

// In the supervisors' program: the employee column "EMPLEADO_SUPERVISOR" and the condition of the
// supervisor's employees.
void agregaLimiteSupervisor(SQLAgenteClient &agente, const EncabezadoConsultaReporte &encabezado,
                            const SesionConsultaReporte &sesion, int params);

} // namespace cardo
