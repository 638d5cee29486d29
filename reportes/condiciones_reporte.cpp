/*
 * Adds to a report's query the conditions that choose its rows: the filters of the report or of
 * its opener, and the limits of the user's session. agregaFiltrosReporte puts in the filters and
 * the confidentiality levels, agregaLimiteSupervisor the supervisor's employees, and both ask
 * aplicaLimitesEmpleado whether the limits concern the report. Their condition texts pass through
 * agrupaCondicion before they reach the agent.
 */
#include "reportes/condiciones_reporte.h"

#include "reportes/agrega_sql.h"
#include "reportes/entidades_con_empleados.h"
#include "reportes/sql_agente_client.h"

namespace cardo {

QString condicionSinEmpleado(int entidad, const QString &tabla)
{
    // The clause begins with "or" and is pasted behind a blank into a larger condition. For 106
    // and 109 it is empty, so their rows without an employee get no exception.
    switch (entidad) {
    case 81:
        return QStringLiteral(" or ") + tabla + QStringLiteral(".PO_NUMERO = 0");
    case 106:
    case 109:
        return {};
    case 114:
        return QStringLiteral("or INVITA.CB_CODIGO = 0");
    case 170:
    case 171:
    case 172:
    case 174:
        return QStringLiteral("or EXPEDIEN.CB_CODIGO = 0");
    default:
        return QStringLiteral(" or ") + tabla + QStringLiteral(".CB_CODIGO = 0");
    }
}

QString agrupaCondicion(const QString &condicion)
{
    const QString texto = condicion.trimmed();
    if (texto.isEmpty()) {
        return {};
    }
    // The mark has to stay first: "@A or B" becomes "@(A or B)".
    if (empiezaConArroba(texto)) {
        return QStringLiteral("@(") + texto.mid(1) + QStringLiteral(")");
    }
    return QStringLiteral("(") + texto + QStringLiteral(")");
}

bool aplicaLimitesEmpleado(const EncabezadoConsultaReporte &encabezado)
{
    return esEntidadConEmpleados(encabezado.entidad) || encabezado.nivel0;
}

bool agregaFiltrosReporte(SQLAgenteClient &agente, const EncabezadoConsultaReporte &encabezado,
                          const SesionConsultaReporte &sesion, int params)
{
    const bool especial = !encabezado.filtroEspecial.trimmed().isEmpty();
    if (especial) {
        agregaSQLFiltroFormula(agente, agrupaCondicion(encabezado.filtroEspecial), true, params);
    } else {
        agregaSQLFiltroFormula(agente, agrupaCondicion(encabezado.condicion), false, params);
        agregaSQLFiltroFormula(agente, agrupaCondicion(encabezado.filtro), false, params);
    }
    if (!sesion.confidencialidad.trimmed().isEmpty() && aplicaLimitesEmpleado(encabezado)) {
        // Both conditions need the same clause. With table T and the levels ('A','B') the second
        // reads (COLABORA.CB_NIVEL0 in ('A','B') or T.CB_CODIGO = 0); without the clause it would
        // drop the rows that the first one keeps.
        const QString sinEmpleado = condicionSinEmpleado(encabezado.entidad, encabezado.enTabla);
        agregaSQLFiltroFormula(agente,
                               agrupaCondicion(QStringLiteral("COLABORA.CB_CODIGO > 0 %1 ").arg(sinEmpleado)),
                               false, params);
        agregaSQLFiltroFormula(agente,
                               agrupaCondicion(QStringLiteral("COLABORA.CB_NIVEL0 in %1 %2 ")
                                                   .arg(sesion.confidencialidadListaIN, sinEmpleado)),
                               true, params);
    }
    return !especial;
}

void agregaLimiteSupervisor(SQLAgenteClient &agente, const EncabezadoConsultaReporte &encabezado,
                            const SesionConsultaReporte &sesion, int params)
{
    if (!sesion.modoSuper || !aplicaLimitesEmpleado(encabezado)) {
        return;
    }
    const QString campo = QStringLiteral("COLABORA.CB_CODIGO");
    agente.agregaColumna(campo, true, 10, TipoGlobal::tgNumero, 30, QStringLiteral("EMPLEADO_SUPERVISOR"),
                         TipoOperacionCampo::ocAutomatico, false, -1);
    // A supervisor without a list of employees sees none of them.
    const QString lista = sesion.listaEmpleados ? sesion.listaEmpleados(campo) : QString();
    // An unset function is not called, as that would throw; it counts as a blank list, and the
    // condition becomes COLABORA.CB_CODIGO < 0.
    agregaSQLFiltroFormula(
        agente, agrupaCondicion(lista.trimmed().isEmpty() ? campo + QStringLiteral(" < 0") : lista), true,
        params);
}

} // namespace cardo
