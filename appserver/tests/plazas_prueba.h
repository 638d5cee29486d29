#pragma once

#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace cardo {

// The small org chart the position tests work on, in place of the company's own: 1 the plant
// manager (held by employee 1), 2 and 3 supervisors under it (2 held by employee 2, 3 vacant), 4 to
// 6 operators (4 held by employee 3 under 2; 5 vacant under 2; 6 vacant and temporary under 3), 7
// the warehouse (employee 8) under 1 and 8 a temporary plaza under 1 no longer valid. Every other
// plaza, movement and employee's plaza is removed; each plaza takes the conditions of its holder
// (the vacant ones those of employee 1), valid from the company's first plaza's start; the plaza
// no longer valid ended the day before that start's second anniversary.
inline void siembraPlazasDePrueba(const QSqlDatabase &base)
{
    struct Plaza
    {
        int folio;
        const char *nombre;
        const char *puesto;
        int reporta;
        int titular; // 0: vacant
        int tipo;    // 0 permanent, 1 temporary
        bool vencida;
    };
    static const Plaza kPlazas[] = {
        {1, "Gerente de planta", "GER", 0, 1, 0, false},
        {2, "Supervisor de línea A", "SUP", 1, 2, 0, false},
        {3, "Supervisor de línea B", "SUP", 1, 0, 0, false},
        {4, "Operador de producción A1", "OPE", 2, 3, 0, false},
        {5, "Operador de producción A2", "OPE", 2, 0, 0, false},
        {6, "Operador de producción B1", "OPE", 3, 0, 1, false},
        {7, "Almacenista", "ALM", 1, 8, 0, false},
        {8, "Auxiliar de oficina temporal", "AUX", 1, 0, 1, true},
    };
    SqlTransaction transaction(base);
    const QDate inicio = QDate::fromString(
        sqlScalar(base, QStringLiteral("SELECT MIN(PL_FEC_INI) FROM PLAZA")).toString().left(10),
        Qt::ISODate);
    sqlExec(base, QStringLiteral("DELETE FROM PLAZA_MOV"));
    sqlExec(base, QStringLiteral("DELETE FROM PLAZA"));
    sqlExec(base, QStringLiteral("UPDATE EMPLEADO SET CB_PLAZA = 0"));
    sqlExec(base, QStringLiteral("UPDATE KARDEX SET CB_PLAZA = 0"));
    for (const Plaza &p : kPlazas) {
        const int condiciones = p.titular > 0 ? p.titular : 1;
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PLAZA (PL_FOLIO, PL_ORDEN, PL_NOMBRE, PU_CODIGO, CB_CODIGO, PL_REPORTA, "
                    "PL_TIREP, PL_TIPO, PL_ZONA_GE, PL_FEC_INI, PL_FEC_FIN, PL_CLASIFI, PL_TURNO, PL_PATRON, "
                    "PL_NIVEL1, PL_TABULA, PL_SALARIO) SELECT ?, ?, ?, ?, ?, ?, 0, ?, 'A', ?, ?, "
                    "COALESCE(E.CB_CLASIFI, ''), COALESCE(E.CB_TURNO, ''), COALESCE(E.CB_PATRON, ''), "
                    "COALESCE(E.CB_NIVEL1, ''), 'S', COALESCE((SELECT C.TB_SALARIO FROM CLASIFI C WHERE "
                    "C.TB_CODIGO = E.CB_CLASIFI), 0) FROM EMPLEADO E WHERE E.CB_CODIGO = ?"),
                {p.folio, p.folio, QString::fromUtf8(p.nombre), QString::fromLatin1(p.puesto), p.titular,
                 p.reporta, p.tipo, inicio, p.vencida ? inicio.addYears(2).addDays(-1) : QDate(1899, 12, 30),
                 condiciones});
        if (p.titular > 0) {
            sqlExec(base, QStringLiteral("UPDATE KARDEX SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, p.titular});
            sqlExec(base, QStringLiteral("UPDATE EMPLEADO SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, p.titular});
        }
    }
    transaction.commit();
}

} // namespace cardo
