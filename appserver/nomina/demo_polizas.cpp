/*
 * Fills the journal headers and entries of the two weeks before the active one, unless POL_HEAD
 * already has rows. Headers and entries come from two separate tables in the code, tied together
 * by week number and journal type, and go in under one transaction so that no header is left
 * without its entries. Both turn the demo numbers 1 and 2 into real periods through the same
 * lambda: number 1 is week offset -2 and number 2 is offset -1.
 */
#include "appserver/nomina/demo_polizas.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>

namespace cardo {

namespace {

struct DemoPolizaAsiento
{
    int numero;
    const char *tipo;
    const char *cuenta;
    const char *comenta;
    double cargo;
    double abono;
};

// Rows of one journal must stay next to each other, because the loop numbers them by watching the
// key change. The NOMINA journals balance: in the first, 1210.35 + 285.40 + 9004.25 = 10500.00; in
// the second, 10500.00 + 640.00 = 1302.10 + 9837.90.
const DemoPolizaAsiento kDemoPolizaAsientos[] = {
    {1, "NOMINA", "5101-001", "Sueldos y salarios", 10500.00, 0},
    {1, "NOMINA", "2105-001", "ISR retenido por pagar", 0, 1210.35},
    {1, "NOMINA", "2105-002", "Cuotas IMSS obrero", 0, 285.40},
    {1, "NOMINA", "1102-001", "Bancos: nómina por pagar", 0, 9004.25},
    {2, "NOMINA", "5101-001", "Sueldos y salarios", 10500.00, 0},
    {2, "NOMINA", "5101-004", "Tiempo extra", 640.00, 0},
    {2, "NOMINA", "2105-001", "ISR retenido por pagar", 0, 1302.10},
    {2, "NOMINA", "1102-001", "Bancos: nómina por pagar", 0, 9837.90},
    {2, "CONCEP", "1", "Sueldo", 10500.00, 0},
    {2, "CONCEP", "51", "ISPT", 0, 1302.10},
};

} // namespace

void DemoPolizas::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM POL_HEAD")).toInt() > 0) {
        return;
    }
    // Numbers 1 and 2 are the two posted weeks before the active one; each policy is dated the
    // Monday after its week.
    const auto semana = [&hoy](int numero) { return hoy.semana(numero - 3); };
    SqlTransaction transaction(base);
    const struct
    {
        int numero;
        const char *tipo;
        const char *hora;
        int veces;
        int reporte;
    } cabezas[] = {
        {1, "NOMINA", "10:15:02", 1, 1},
        {2, "NOMINA", "09:40:51", 2, 1},
        {2, "CONCEP", "09:42:10", 1, 3},
    };
    for (const auto &c : cabezas) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO POL_HEAD (PE_YEAR, PE_TIPO, PE_NUMERO, PT_CODIGO, PH_FECHA, PH_HORA, "
                    "US_CODIGO, PH_VECES, PH_STATUS, PH_REPORTE) VALUES (?, 1, ?, ?, ?, ?, 1, ?, 0, ?)"),
                {semana(c.numero).year, semana(c.numero).numero, QString::fromLatin1(c.tipo),
                 hoy.inicioSemana(c.numero - 2).toString(Qt::ISODate), QString::fromLatin1(c.hora), c.veces,
                 c.reporte});
    }
    int renglon = 0;
    QString anterior;
    for (const DemoPolizaAsiento &a : kDemoPolizaAsientos) {
        const QString llave = QStringLiteral("%1/%2").arg(a.numero).arg(QLatin1String(a.tipo));
        // Entry numbers restart at 1 when the key changes: 2/NOMINA takes 1 to 4, then 2/CONCEP
        // takes 1 and 2.
        renglon = llave == anterior ? renglon + 1 : 1;
        anterior = llave;
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO POLIZA (PE_YEAR, PE_TIPO, PE_NUMERO, PT_CODIGO, PO_NUMERO, PO_CUENTA, "
                    "PO_COMENTA, PO_CARGO, PO_ABONO) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                {semana(a.numero).year, semana(a.numero).numero, QString::fromLatin1(a.tipo), renglon,
                 QString::fromLatin1(a.cuenta), QString::fromUtf8(a.comenta), a.cargo, a.abono});
    }
    transaction.commit();
}

} // namespace cardo
