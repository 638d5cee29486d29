/*
 * Marks three payrolls of the demo company's earliest weekly period with payrolls as signed, in
 * the year of the week two before the demo's, unless some payroll is already signed.
 */
#include "appserver/asistencia/demo_autorizacion_prenomina.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

namespace cardo {

void DemoAutorizacionPrenomina::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_SUP_OK <> 0")).toInt() > 0) {
        return;
    }
    const int year = hoy.semana(-2).year;
    const QVariant numero = sqlScalar(
        base, QStringLiteral("SELECT MIN(PE_NUMERO) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1"), {year});
    // MIN over no payrolls still returns a row, holding NULL, so a year without them is recognised
    // here.
    if (numero.isNull()) {
        return;
    }
    // The administrator signed the first three employees of the period.
    SqlTransaction transaction(base);
    // The subquery picks the three lowest employee numbers, which is why year and period are bound
    // twice.
    sqlExec(
        base,
        QStringLiteral("UPDATE NOMINA SET NO_SUP_OK = 1 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? "
                       "AND CB_CODIGO IN (SELECT CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 "
                       "AND PE_NUMERO = ? ORDER BY CB_CODIGO LIMIT 3)"),
        {year, numero, year, numero});
    transaction.commit();
}

} // namespace cardo
