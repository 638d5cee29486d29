#include "appserver/nomina/demo_fonacot.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/nomina/fonacot_servidor.h"
#include "foundation/vela_params.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

struct DemoCredito
{
    int mes;
    const char *razon;
    int empleado;
    const char *credito;
    double pago;
    double nomina;
    int plazo;
    int pagadas;
};

// The employees are those whose record holds a creditor's number.
const DemoCredito kDemoCreditos[] = {
    {1, "NORTE", 102, "41020011", 1250.00, 1250.00, 24, 7},
    {1, "NORTE", 106, "41060023", 980.50, 735.38, 18, 3},
    {1, "NORTE", 110, "41100031", 1500.00, 0.00, 36, 12},
    {1, "NORTE", 110, "41100047", 612.25, 612.25, 12, 10},
    {1, "BAJIO", 114, "41140052", 845.00, 845.00, 24, 1},
    {1, "BAJIO", 118, "41180068", 1320.75, 1400.75, 30, 15},
    {2, "NORTE", 102, "", 1250.00, 1250.00, 0, 0},
    {2, "NORTE", 106, "", 980.50, 980.50, 0, 0},
    {2, "NORTE", 122, "", 2105.40, 1579.05, 0, 0},
};

constexpr int kDemoCentroTrabajo = 1024587;

} // namespace

void DemoFonacot::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM PCED_FON")).toInt() > 0) {
        return;
    }
    {
        SqlTransaction transaction(base);
        sqlExec(
            base,
            QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, 'N', 1) ON "
                           "CONFLICT (GL_CODIGO) DO NOTHING"),
            {FonacotServidor::kGlobalTipoPrestamo});
        sqlExec(base,
                QStringLiteral(
                    "UPDATE PCED_ENC SET PC_TIPO = 1, PC_FECHA = ?, US_CODIGO = 1 WHERE PE_YEAR = ? AND "
                    "PE_MES = 2 AND RS_CODIGO = 'NORTE'"),
                {QDate(year, 2, 6), year});
        sqlExec(base,
                QStringLiteral(
                    "UPDATE PCED_ENC SET PC_FECHA = ?, US_CODIGO = 1 WHERE PE_YEAR = ? AND PE_MES = 1"),
                {QDate(year, 1, 8), year});
        int renglon = 0;
        for (const DemoCredito &c : kDemoCreditos) {
            QSqlQuery q = sqlExec(
                base,
                QStringLiteral("SELECT CB_FONACOT, CB_RFC, CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, "
                               "'') || ' ' || CB_NOMBRES, CB_SEGSOC FROM EMPLEADO WHERE CB_CODIGO = ? "
                               "AND COALESCE(CB_FONACOT, '') <> ''"),
                {c.empleado});
            if (!q.next()) {
                continue;
            }
            const QString noFonacot = q.value(0).toString();
            const bool porTrabajador = c.mes == 2;
            const QString referencia = porTrabajador ? noFonacot.right(FonacotServidor::kLargoReferencia)
                                                     : QString::fromLatin1(c.credito);
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_FECHA, PR_STATUS, "
                        "PR_FORMULA, PR_MONTO, PR_SALDO_I, PR_SALDO, PR_PAG_PER, PR_MESES, PR_OBSERVA, "
                        "US_CODIGO) VALUES (?, 'N', ?, ?, 0, '', 0, 0, 0, ?, ?, ?, 1) ON CONFLICT "
                        "(CB_CODIGO, PR_TIPO, PR_REFEREN) DO NOTHING"),
                    {c.empleado, referencia, QDate(year, c.mes, 1), c.pago, c.plazo,
                     QString::fromUtf8("Cédula Fonacot de %1").arg(year)});
            sqlExec(
                base,
                QStringLiteral("INSERT INTO PRE_FON_MES (CB_CODIGO, PR_REFEREN, PF_YEAR, PF_MES, PF_PAGO, "
                               "PF_NOMINA) VALUES (?, ?, ?, ?, ?, ?)"),
                {c.empleado, referencia, year, c.mes, c.pago, c.nomina});
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO PCED_FON (PE_YEAR, PE_MES, RS_CODIGO, PF_RENGLON, CB_CODIGO, PR_TIPO, "
                        "PR_REFEREN, PF_NO_FON, PF_RFC, PF_NOMBRE, PF_NO_SS, PF_NO_CT, PF_CREDITO, "
                        "PF_PAGO, PF_PLAZO, PF_PAGADAS, PF_CREDITOS, PF_REUBICA) VALUES (?, ?, ?, ?, ?, "
                        "'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {year, c.mes, QString::fromLatin1(c.razon), ++renglon, c.empleado, referencia, noFonacot,
                     q.value(1).toString().toUpper(), q.value(2).toString().toUpper(),
                     porTrabajador ? q.value(3).toString() : QString(),
                     porTrabajador ? kDemoCentroTrabajo : 0, QString::fromLatin1(c.credito), c.pago, c.plazo,
                     c.pagadas, porTrabajador ? 1 : 0, QStringLiteral("N")});
        }
        transaction.commit();
    }
    for (const int mes : {1, 2}) {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Mes"), mes);
        p.addString(QStringLiteral("TPrestamoAjus"), QStringLiteral("P"));
        FonacotServidor::aplica(storage, codigo, FonacotServidor::kProcesoPago, p.varValues(), {}, 1);
    }
    SqlTransaction transaction(base);
    // Employee 110 was on disability for part of January: his first credit was not retained.
    sqlExec(base,
            QStringLiteral(
                "UPDATE FON_EMP SET FE_INCIDE = 'I', FE_FECHA1 = ?, FE_FECHA2 = ? WHERE FT_YEAR = ? AND "
                "FT_MONTH = 1 AND CB_CODIGO = 110"),
            {QDate(year, 1, 9), QDate(year, 1, 27), year});
    sqlExec(base, QStringLiteral("UPDATE FON_TOT SET FT_INCAPA = 1 WHERE FT_YEAR = ? AND FT_MONTH = 1"),
            {year});
    sqlExec(base, QStringLiteral("UPDATE FON_TOT SET FT_STATUS = 3 WHERE FT_YEAR = ? AND FT_MONTH = 2"),
            {year});
    transaction.commit();
}

} // namespace cardo
