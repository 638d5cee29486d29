/*
 * Writes four loans and three savings accounts for a handful of low-numbered employees, with the
 * charges and credits that explain their balances. The data sits in constant tables: llena()
 * inserts each loan or account if its employee exists, and then selects the keys of the charges
 * from those rows, so the charges must come second. Credits lower a loan's balance and charges
 * raise it, while in savings they work the other way round. The totals in the tables have to agree
 * with the single movements, since no code here adds them up.
 */
#include "appserver/recursos/demo_prestamos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

// A loan with its terms already worked out. For reference 1001, 5000 at 1.5 % a month over 10
// months is 750 of interest, so 5750 in all and 287.50 in each of 20 payments; the 2300 in total
// is eight of them.
struct DemoPrestamoFila
{
    int empleado;
    const char *tipo;
    const char *referencia;
    int mes;
    int dia;
    int status;
    const char *formula;
    double montoS;
    double tasa;
    double meses;
    double interes;
    double monto;
    int pagos;
    double pagPer;
    double total;
    double abonos;
    double cargos;
};

// PR_SALDO = PR_MONTO - PR_SALDO_I - PR_TOTAL - abonos + cargos.
const DemoPrestamoFila kDemoPrestamos[] = {
    {1, "P", "1001", 3, 1, 0, "287.50", 5000, 1.5, 10, 750, 5750, 20, 287.5, 2300, 500, 0},
    {2, "N", "FN-2231", 2, 10, 0, "", 12000, 0, 12, 0, 12000, 0, 0, 5000, 0, 0},
    {3, "P", "0877", 1, 16, 2, "150.00", 3000, 0, 10, 0, 3000, 20, 150, 2800, 200, 0},
    {8, "P", "1040", 5, 2, 0, "416.67", 4000, 2, 6, 480, 4480, 12, 373.33, 1120, 0, 120},
};

struct DemoCargoAbono
{
    int empleado;
    const char *tipo;
    const char *referencia;
    int mes;
    int dia;
    double cargo;
    double abono;
    const char *observa;
};

// The amounts here must add up to abonos and cargos in the loan's row above: 500 credited to 1001,
// 200 credited to 0877 and 120 charged to 1040.
const DemoCargoAbono kDemoCargosPrestamo[] = {
    {1, "P", "1001", 6, 15, 0, 500, "Abono de aguinaldo adelantado"},
    {3, "P", "0877", 9, 30, 0, 200, "Liquidación en efectivo"},
    {8, "P", "1040", 7, 1, 120, 0, "Comisión por apertura"},
};

struct DemoAhorroFila
{
    int empleado;
    const char *tipo;
    int mes;
    int dia;
    double total;
    double abonos;
    double cargos;
};

const DemoAhorroFila kDemoAhorros[] = {
    {1, "F", 1, 9, 4200, 300, 1000},
    {2, "C", 2, 1, 1800, 500, 0},
    {3, "F", 4, 20, 2650, 0, 0},
};

// The account rows above carry the sums of these: employee 1 has 1000 withdrawn and 300 added. The
// savings insert does not use referencia.
const DemoCargoAbono kDemoCargosAhorro[] = {
    {1, "F", "", 5, 31, 1000, 0, "Retiro parcial por gastos médicos"},
    {1, "F", "", 8, 15, 0, 300, "Aportación extraordinaria"},
    {2, "C", "", 6, 1, 0, 500, "Depósito en ventanilla"},
};

} // namespace

void DemoPrestamos::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Loans with PR_MONTO_S at zero do not stop the filling; a single savings row or one loan with
    // an amount does.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM AHORRO")).toInt() > 0 ||
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE PR_MONTO_S <> 0")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoPrestamoFila &f : kDemoPrestamos) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {f.empleado})
                 .isValid()) {
            continue;
        }
        // The insert below sets PR_SALDO_I to 0, so it has no term here. Loan 1001 leaves 5750 -
        // 2300 - 500 = 2950, and 0877 ends at exactly 0.
        const double saldo = f.monto - f.total - f.abonos + f.cargos;
        sqlExec(base,
                QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_FECHA, PR_STATUS, "
                               "PR_FORMULA, PR_MONTO_S, PR_TASA, PR_MESES, PR_INTERES, PR_MONTO, PR_PAGOS, "
                               "PR_PAG_PER, PR_SALDO_I, PR_TOTAL, PR_ABONOS, PR_CARGOS, PR_SALDO, US_CODIGO) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1)"),
                {f.empleado, QString::fromLatin1(f.tipo), QString::fromLatin1(f.referencia),
                 QDate(year, f.mes, f.dia), f.status, QString::fromLatin1(f.formula), f.montoS, f.tasa,
                 f.meses, f.interes, f.monto, f.pagos, f.pagPer, f.total, f.abonos, f.cargos, saldo});
    }
    // The key is selected from PRESTAMO, so a charge whose loan was skipped above inserts nothing
    // instead of an orphan row.
    for (const DemoCargoAbono &c : kDemoCargosPrestamo) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PCAR_ABO (CB_CODIGO, PR_TIPO, PR_REFEREN, CR_FECHA, CR_CAPTURA, "
                    "CR_CARGO, CR_ABONO, CR_OBSERVA, US_CODIGO) SELECT CB_CODIGO, PR_TIPO, PR_REFEREN, "
                    "?, ?, ?, ?, ?, 1 FROM PRESTAMO WHERE CB_CODIGO = ? AND PR_TIPO = ? AND "
                    "PR_REFEREN = ?"),
                {QDate(year, c.mes, c.dia), QDate(year, c.mes, c.dia), c.cargo, c.abono,
                 QString::fromUtf8(c.observa), c.empleado, QString::fromLatin1(c.tipo),
                 QString::fromLatin1(c.referencia)});
    }
    // March to August, the months after the loan's date of 10 February. Five months of 1000 and
    // one of 0 make the 5000 in that loan's total. Without the loan, nothing is inserted.
    for (int mes = 3; mes <= 8; ++mes) {
        // The payroll retained less than the schedule in the month of a disability.
        sqlExec(base,
                QStringLiteral("INSERT INTO PRE_FON_MES (CB_CODIGO, PR_REFEREN, PF_YEAR, PF_MES, PF_PAGO, "
                               "PF_NOMINA) SELECT CB_CODIGO, PR_REFEREN, ?, ?, 1000, ? FROM PRESTAMO WHERE "
                               "CB_CODIGO = 2 AND PR_REFEREN = 'FN-2231'"),
                {year, mes, mes == 6 ? 0.0 : 1000.0});
    }
    for (const DemoAhorroFila &a : kDemoAhorros) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {a.empleado})
                 .isValid()) {
            continue;
        }
        // The balance adds credits and subtracts charges: employee 1 ends with 4200 + 300 - 1000 =
        // 3500.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO AHORRO (CB_CODIGO, AH_TIPO, AH_FECHA, AH_NUMERO, AH_STATUS, "
                           "AH_SALDO_I, AH_TOTAL, AH_ABONOS, AH_CARGOS, AH_SALDO, US_CODIGO) VALUES (?, ?, "
                           "?, 0, 0, 0, ?, ?, ?, ?, 1)"),
            {a.empleado, QString::fromLatin1(a.tipo), QDate(year, a.mes, a.dia), a.total, a.abonos, a.cargos,
             a.total + a.abonos - a.cargos});
    }
    for (const DemoCargoAbono &c : kDemoCargosAhorro) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO ACAR_ABO (CB_CODIGO, AH_TIPO, CR_FECHA, CR_CAPTURA, CR_CARGO, "
                    "CR_ABONO, CR_OBSERVA, US_CODIGO) SELECT CB_CODIGO, AH_TIPO, ?, ?, ?, ?, ?, 1 FROM "
                    "AHORRO WHERE CB_CODIGO = ? AND AH_TIPO = ?"),
                {QDate(year, c.mes, c.dia), QDate(year, c.mes, c.dia), c.cargo, c.abono,
                 QString::fromUtf8(c.observa), c.empleado, QString::fromLatin1(c.tipo)});
    }
    transaction.commit();
}

} // namespace cardo
