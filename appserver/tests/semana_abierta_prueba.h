#pragma once

#include "appserver/core/sql_exec.h"

#include <QSqlDatabase>
#include <QString>

namespace cardo {

// The demo's open week (weekly period 3) as the demo has it before its last step calculates it:
// its payrolls pending with no amounts, no calculated movement (the captured ones stay) and the
// period new. For the tests of capturing and calculating an open period from the start.
inline void demoSemanaAbiertaSinCalcular(const QSqlDatabase &db)
{
    const QString semana = QStringLiteral(" WHERE PE_TIPO = 1 AND PE_NUMERO = 3");
    sqlExec(db, QStringLiteral("DELETE FROM MOVIMIEN") + semana + QStringLiteral(" AND US_CODIGO = 0"));
    sqlExec(db,
            QStringLiteral("UPDATE NOMINA SET CB_SAL_INT = ROUND(CAST(CB_SALARIO * 1.0452 AS NUMERIC), 2), "
                           "NO_DIAS = 7, NO_DIAS_SS = 7, NO_DIAS_FI = 0, NO_DIAS_IN = 0, NO_EXTRAS = 0, "
                           "NO_DOBLES = 0, NO_TRIPLES = 0, NO_PERCEPC = 0, NO_DEDUCCI = 0, NO_NETO = 0, "
                           "NO_STATUS = 2") +
                semana);
    sqlExec(db, QStringLiteral(
                    "UPDATE PERIODO SET PE_STATUS = 0, PE_TOT_PER = 0, PE_TOT_DED = 0, PE_TOT_NET = 0") +
                    semana);
}

} // namespace cardo
