/*
 * Writes the demo data that belongs to the active week as a whole. The run stops if MOV_GRAL
 * already holds rows; otherwise it inserts two global exceptions and then sets the paid marks on
 * that week's NOMINA rows in one transaction. The marks are updates, so the week's PERIODO and
 * NOMINA rows must be there before this runs.
 */
#include "appserver/nomina/demo_periodo_nomina.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QVariant>

namespace cardo {

void DemoPeriodoNomina::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // One existing row, whatever its period, stops the whole run, so a restart neither duplicates
    // exceptions nor resets paid marks.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM MOV_GRAL")).toInt() > 0) {
        return;
    }
    const SemanaDemo activa = hoy.activa();
    SqlTransaction transaction(base);
    const struct
    {
        int concepto;
        const char *fijo;
        double monto;
    } globales[] = {{11, "S", 150.0}, {5, "N", 0.0}};
    for (const auto &g : globales) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO MOV_GRAL (PE_YEAR, PE_TIPO, PE_NUMERO, CO_NUMERO, MG_FIJO, MG_MONTO, "
                           "US_CODIGO) VALUES (?, 1, ?, ?, ?, ?, 1)"),
            {activa.year, activa.numero, g.concepto, QString::fromLatin1(g.fijo), g.monto});
    }
    // The paid date is copied from the period's own PE_FEC_PAG, so it follows the demo calendar.
    sqlExec(base,
            QStringLiteral(
                "UPDATE NOMINA SET NO_FEC_PAG = (SELECT PE_FEC_PAG FROM PERIODO P WHERE P.PE_YEAR = "
                "NOMINA.PE_YEAR AND P.PE_TIPO = NOMINA.PE_TIPO AND P.PE_NUMERO = NOMINA.PE_NUMERO), "
                "NO_USR_PAG = 1 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? AND CB_CODIGO IN (1, 2)"),
            {activa.year, activa.numero});
    sqlExec(base,
            QStringLiteral(
                "UPDATE NOMINA SET NO_FEC_PAG = NULL, NO_USR_PAG = 0 WHERE PE_YEAR = ? AND PE_TIPO = 1 "
                "AND PE_NUMERO = ? AND CB_CODIGO NOT IN (1, 2)"),
            {activa.year, activa.numero});
    transaction.commit();
}

} // namespace cardo
