/*
 * Gives a company a starting headcount budget: it sets the first two criteria and derives the
 * budget rows from the active employees, in one transaction.
 */
#include "appserver/consultas/demo_conteo.h"

#include "appserver/consultas/conteo_servidor.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

namespace cardo {

// A department with 3 active operators gets a budget of 5, one with a single driver gets 0, and
// other positions get their own count.
void DemoConteo::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // One existing row is enough to leave the budget and the criteria untouched, so a repeated
    // call changes nothing.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CONTEO")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    // Criterion 1 the org level 1, criterion 2 the position.
    for (const auto &[global, criterio] : {std::pair{ConteoServidor::kGlobalPrimerCriterio, 5},
                                           std::pair{ConteoServidor::kGlobalPrimerCriterio + 1, 1}}) {
        // Deleting first lets the insert work whether or not the setting already exists.
        sqlExec(base, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {global});
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {global, QString::number(criterio)});
    }
    // Operators are budgeted two more than there are, drivers one fewer.
    sqlExec(base,
            QStringLiteral("INSERT INTO CONTEO (CT_NIVEL_1, CT_NIVEL_2, CT_NIVEL_3, CT_NIVEL_4, "
                           "CT_NIVEL_5, CT_CUANTOS, US_CODIGO) SELECT CB_NIVEL1, CB_PUESTO, '', '', '', "
                           "COUNT(*) + CASE CB_PUESTO WHEN 'OPE' THEN 2 WHEN 'CHO' THEN -1 ELSE 0 END, 1 "
                           "FROM EMPLEADO WHERE CB_ACTIVO = 'S' AND CB_NIVEL1 IS NOT NULL AND CB_PUESTO IS "
                           "NOT NULL GROUP BY CB_NIVEL1, CB_PUESTO"));
    // Added only when the employees did not already produce this pair, which would repeat the key.
    // Nobody active holds it then, so it shows 2 vacancies.
    sqlExec(base, QStringLiteral("INSERT INTO CONTEO (CT_NIVEL_1, CT_NIVEL_2, CT_NIVEL_3, CT_NIVEL_4, "
                                 "CT_NIVEL_5, CT_CUANTOS, US_CODIGO) SELECT 'VTAS', 'SUP', '', '', '', 2, 1 "
                                 "WHERE NOT EXISTS (SELECT 1 FROM CONTEO WHERE CT_NIVEL_1 = 'VTAS' AND "
                                 "CT_NIVEL_2 = 'SUP')"));
    transaction.commit();
}

} // namespace cardo
