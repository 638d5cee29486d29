/*
 * Sets up how payroll concepts are assigned to costing groups and criteria, and adds two loan
 * rules. Groups and criteria are written with fixed ids, and the assignment rows refer to those
 * ids, so the three arrays must agree. Rows that depend on other catalogues, the concepts and the
 * loan type, are written through a SELECT on those catalogues and simply don't appear when the
 * source row is missing.
 */
#include "appserver/catalogos/demo_costeo.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

namespace cardo {

void DemoCosteo::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Only the groups are checked, so existing groups also keep the loan rules from being written.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM COSTEO_GRUPO")).toInt() > 0) {
        return;
    }
    const struct
    {
        // Written explicitly, not generated, because the assignments below name the group by this
        // number.
        int id;
        const char *codigo;
        const char *nombre;
        // MANTTO is the one inactive group, and no assignment below uses it.
        const char *activo;
    } grupos[] = {
        {1, "PROD", "Producción", "S"},
        {2, "ADMON", "Administración", "S"},
        {3, "VENTAS", "Ventas y distribución", "S"},
        {4, "MANTTO", "Mantenimiento", "N"},
    };
    const struct
    {
        int id;
        const char *nombre;
        const char *activo;
    } criterios[] = {
        {1, "Centro de costo", "S"},
        {2, "Línea de producción", "S"},
        {3, "Proyecto", "S"},
    };
    // Each entry is one group, criterion and concept. Group 1 under criterion 1 takes concepts 1,
    // 2, 3, 51 and 52, while under criterion 2 it takes only 1 and 2.
    const struct
    {
        int grupo;
        int criterio;
        int concepto;
    } conceptos[] = {
        {1, 1, 1}, {1, 1, 2}, {1, 1, 3},  {1, 1, 51}, {1, 1, 52}, {1, 2, 1},  {1, 2, 2},
        {2, 1, 1}, {2, 1, 3}, {2, 1, 51}, {2, 1, 52}, {3, 3, 1},  {3, 3, 51},
    };
    SqlTransaction transaction(base);
    for (const auto &g : grupos) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO COSTEO_GRUPO (GpoCostoID, GpoCostoCodigo, GpoCostoNombre, "
                           "GpoCostoActivo) VALUES (?, ?, ?, ?)"),
            {g.id, QString::fromUtf8(g.codigo), QString::fromUtf8(g.nombre), QString::fromUtf8(g.activo)});
    }
    for (const auto &c : criterios) {
        sqlExec(base,
                QStringLiteral("INSERT INTO COSTEO_CRITERIO (CritCostoID, CritCostoNombre, CritCostoActivo) "
                               "VALUES (?, ?, ?)"),
                {c.id, QString::fromUtf8(c.nombre), QString::fromUtf8(c.activo)});
    }
    // Only the concepts that the company has: a demo without one of them still starts.
    for (const auto &c : conceptos) {
        // The SELECT returns the two bound ids next to the concept's number, or no row at all.
        // Without concept 52, groups 1 and 2 would each lose one row and the loop would go on.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO COSTEO_CONCEPTO (GpoCostoID, CritCostoID, CO_NUMERO) SELECT ?, ?, "
                           "CO_NUMERO FROM CONCEPTO WHERE CO_NUMERO = ?"),
            {c.grupo, c.criterio, c.concepto});
    }
    // The limit of 2 and the 90 in RP_ANT_INI match the message shown to the user. RP_TOPE holds
    // an expression as text, not an amount: with a SALARIO of 500 it works out to 45000.
    sqlExec(base,
            QStringLiteral("INSERT INTO REGLAPREST (RP_CODIGO, RP_LETRERO, RP_ACTIVO, RP_LIMITE, RP_TOPE, "
                           "RP_VAL_FEC, RP_PRE_STS, RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN, RP_ORDEN) "
                           "VALUES (1, ?, 'S', 2, ?, 'N', 0, 'S', 0, 90, 32767, 1)"),
            {QString::fromUtf8("Sólo se permiten dos préstamos personales activos con 90 días de antigüedad"),
             QStringLiteral("3 * SALARIO * 30")});
    // The wider rule: a limit of 5, no minimum in RP_ANT_INI and an empty RP_TOPE. It has RP_LISTA
    // N and gets no row in PRESTAXREG.
    sqlExec(base,
            QStringLiteral("INSERT INTO REGLAPREST (RP_CODIGO, RP_LETRERO, RP_ACTIVO, RP_LIMITE, RP_TOPE, "
                           "RP_VAL_FEC, RP_PRE_STS, RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN, RP_ORDEN) "
                           "VALUES (2, ?, 'S', 5, '', 'N', 1, 'N', 0, 0, 32767, 2)"),
            {QString::fromUtf8("No se permiten más de cinco préstamos por empleado")});
    // Ties rule 1, the one with RP_LISTA S, to loan type P. If TPRESTA has no such type, nothing
    // is inserted and the rule is left without a type.
    sqlExec(base, QStringLiteral(
                      "INSERT INTO PRESTAXREG (RP_CODIGO, TB_CODIGO) SELECT 1, TB_CODIGO FROM TPRESTA WHERE "
                      "TB_CODIGO = 'P'"));
    transaction.commit();
}

} // namespace cardo
