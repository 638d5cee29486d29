/*
 * Builds the payroll past of the first demo employees: weekly payrolls with their monthly
 * accumulated amounts and social-security settlements for employees 1 and 2, a housing credit for
 * employee 2 and alimony orders for employee 3. The weekly loop writes each payroll and adds its
 * amounts to maps by year and month; the accumulated rows are then written from those maps, so
 * both views come from the same figures. Rows in KARINF mean the work was done, and a single
 * transaction holds everything until the last pension is in.
 */
#include "appserver/recursos/demo_historiales.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace cardo {

namespace {

// An order carries a fixed amount, up to two percentages by type, or both. An empty type means
// there is no percentage in that place. The account is text so that its leading zeros survive.
struct DemoPensionFila
{
    int orden;
    const char *beneficiario;
    const char *expediente;
    const char *cuenta;
    const char *banco;
    double fija;
    const char *tipo1;
    double porcentaje1;
    const char *tipo2;
    double porcentaje2;
};

const DemoPensionFila kDemoPensiones[] = {
    {1, "Lucía Martínez Íñiguez", "EXP-1187/2021", "012580001234567890", "BBVA", 0, "PAG", 20, "PAF", 20},
    {2, "Andrés Martínez Peña", "EXP-0452/2023", "002580009876543210", "Banamex", 500, "PAS", 12.5, "", 0},
};

// Rounds to cents, halves away from zero. Amounts pass through here before they are stored or
// added up, so that totals match the stored parts.
double demoHisCentavos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

void DemoHistoriales::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const int year = hoy.year();
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM KARINF")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    // Twelve weekly payrolls of employees 1 and 2, paid by the administrator; their amounts are
    // the accumulated amounts of the concepts 1 (salary), 2 (overtime) and 51 (income tax). They
    // start at the first posted week, or earlier so that they end within the payroll year.
    const int desde = std::min(-2, DemoFecha::semanasDelAnio(year) - hoy.activa().numero - 11);
    for (const int empleado : {1, 2}) {
        const double diario = empleado == 1 ? 300.0 : 285.5;
        // By year (the first weeks may fall in the year before) and month.
        std::map<int, std::array<double, 13>> sueldos;
        // Reading a year that is not there yet creates its array filled with zeros, so the sums
        // below need no setup. Index 0 is January; index 12 gets nothing in this loop and is
        // stored as zero.
        std::map<int, std::array<double, 13>> extrasDe;
        std::map<int, std::array<double, 13>> isrDe;
        for (int orden = 1; orden <= 12; ++orden) {
            // Offsets count from the active week. With week 50 active in a year of 52, the start
            // is min(-2, 52 - 50 - 11) = -9 and the twelfth week has offset 2, which is week 52.
            // Up to week 43 the start stays at -2.
            const SemanaDemo semana = hoy.semana(desde + orden - 1);
            const int numero = semana.numero;
            const int anio = semana.year;
            // Integer remainder, which varies the weeks without randomness: employee 1 gets 1, 2,
            // 3, 0 hours in turn and employee 2 gets 2, 0, 2, 0.
            const double horasExtra = (orden * empleado) % 4;
            // Seven days of salary plus overtime at double the hourly rate, an eighth of the daily
            // salary. Employee 1 in the second week: 2100 + 2 * 300 / 8 * 2 = 2250, less 191.25 of
            // deductions, leaves 2058.75.
            const double percepciones = demoHisCentavos(diario * 7 + horasExtra * diario / 8 * 2);
            const double deducciones = demoHisCentavos(percepciones * 0.085);
            const QVariant pago = sqlScalar(
                base,
                QStringLiteral(
                    "SELECT PE_FEC_PAG FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                {anio, numero});
            const QVariant inicio = sqlScalar(
                base,
                QStringLiteral(
                    "SELECT PE_FEC_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                {anio, numero});
            // Removes the payroll this employee may already have in the week, so that the insert
            // replaces it and does not duplicate it.
            sqlExec(
                base,
                QStringLiteral("DELETE FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? AND "
                               "CB_CODIGO = ?"),
                {anio, numero, empleado});
            // The first ten weeks carry user 1 as payer and the last two carry 0, though the
            // period's payment date goes into all twelve.
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_HORAS, NO_EXTRAS, "
                        "NO_PERCEPC, NO_DEDUCCI, NO_NETO, NO_FEC_PAG, NO_USR_PAG) VALUES (?, 1, ?, ?, "
                        "48, ?, ?, ?, ?, ?, ?)"),
                    {anio, numero, empleado, horasExtra, percepciones, deducciones,
                     demoHisCentavos(percepciones - deducciones), pago, orden <= 10 ? 1 : 0});
            // A week counts whole in the month in which it starts, even when it ends in the next
            // one. Without a start date it goes to January.
            const int mes =
                inicio.isValid() ? QDate::fromString(inicio.toString().left(10), Qt::ISODate).month() : 1;
            sueldos[anio][mes - 1] += diario * 7;
            extrasDe[anio][mes - 1] += demoHisCentavos(horasExtra * diario / 8 * 2);
            isrDe[anio][mes - 1] += deducciones;
        }
        // Inserts one row of accumulated amounts. Column names and values grow side by side and
        // must stay in step, because the values are bound by position.
        const auto acumulado = [&](const QString &tabla, int anio, int concepto, const double *meses,
                                   const QVariant &razon) {
            QStringList columnas{QStringLiteral("CB_CODIGO"), QStringLiteral("AC_YEAR"),
                                 QStringLiteral("CO_NUMERO")};
            std::vector<QVariant> valores{empleado, anio, concepto};
            // Only ACUMULA_RS receives a value here; for ACUMULA the column is left out of the
            // statement altogether.
            if (razon.isValid()) {
                columnas.append(QStringLiteral("RS_CODIGO"));
                valores.push_back(razon);
            }
            // Adds the rounded months, not the raw ones, so the yearly amount agrees with the
            // thirteen columns stored.
            double anual = 0;
            for (int m = 0; m < 13; ++m) {
                columnas.append(QStringLiteral("AC_MES_%1").arg(m + 1, 2, 10, QLatin1Char('0')));
                valores.emplace_back(demoHisCentavos(meses[m]));
                anual += demoHisCentavos(meses[m]);
            }
            columnas.append(QStringLiteral("AC_ANUAL"));
            valores.emplace_back(anual);
            QStringList marcas;
            for (std::size_t i = 0; i < valores.size(); ++i) {
                marcas.append(QStringLiteral("?"));
            }
            QSqlQuery insercion = sqlPrepare(base, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                       .arg(tabla, columnas.join(u','), marcas.join(u',')));
            for (const QVariant &v : valores) {
                insercion.addBindValue(v);
            }
            sqlRun(insercion);
        };
        for (const QString &tabla : {QStringLiteral("ACUMULA"), QStringLiteral("ACUMULA_RS")}) {
            const QVariant razon =
                tabla == QLatin1String("ACUMULA") ? QVariant() : QVariant(QStringLiteral("BAJIO"));
            // The three maps were filled with the same years, so the keys of one serve for all.
            // Weeks on both sides of New Year give a set of rows for each year.
            for (const auto &[anio, sueldo] : sueldos) {
                acumulado(tabla, anio, 1, sueldo.data(), razon);
                acumulado(tabla, anio, 2, extrasDe[anio].data(), razon);
                acumulado(tabla, anio, 51, isrDe[anio].data(), razon);
            }
        }
        // Settlements for January to March of the demo year, on a month of 30.4 days. For employee
        // 1 the base is 9120, which gives 186.05, 182.40 and 456.00.
        for (int mes = 1; mes <= 3; ++mes) {
            const double base1 = demoHisCentavos(diario * 30.4 * 0.0204);
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO LIQ_EMP (CB_CODIGO, LS_YEAR, LS_MONTH, LS_TIPO, LE_TOT_IMS, LE_TOT_RET, "
                        "LE_TOT_INF) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                    {empleado, year, mes, base1, demoHisCentavos(diario * 30.4 * 0.02),
                     demoHisCentavos(diario * 30.4 * 0.05)});
        }
    }
    // Employee 2's Infonavit credit: a start, a suspension and its restart.
    const QString credito = QStringLiteral("1402856735");
    // The credit number, type, rate and original start date repeat in each movement; only the
    // date, movement type, SUA date and comment change.
    const auto movimiento = [&](const QDate &fecha, int tipo, const QDate &sua, const char *comentario) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO KARINF (CB_CODIGO, KI_FECHA, KI_TIPO, KI_FEC_SUA, KI_CAPTURA, KI_COMENTA, "
                    "KI_NOTA, US_CODIGO, CB_INFTIPO, CB_INFCRED, CB_INFTASA, CB_INFDISM, CB_INF_ANT) "
                    "VALUES (2, ?, ?, ?, ?, ?, ' ', 1, 2, ?, 850.5, 'N', ?)"),
                {fecha, tipo, sua, fecha, QString::fromUtf8(comentario), credito, QDate(year - 1, 2, 10)});
    };
    movimiento(QDate(year - 1, 2, 10), 0, QDate(year - 1, 2, 10), "Aviso de retención");
    movimiento(QDate(year - 1, 8, 20), 1, QDate(year - 1, 6, 30), "Suspensión por aviso");
    movimiento(QDate(year - 1, 10, 5), 2, QDate(year - 1, 10, 5), "Reinicio de descuento");
    // The employee record must agree with the history above: same credit and rate, the first
    // movement's date as start, and active because the last movement is the restart.
    sqlExec(base,
            QStringLiteral(
                "UPDATE EMPLEADO SET CB_INFTIPO = 2, CB_INFCRED = ?, CB_INFTASA = 850.5, CB_INFDISM = 'N', "
                "CB_INF_INI = ?, CB_INF_ANT = ?, CB_INFACT = 'S' WHERE CB_CODIGO = 2"),
            {credito, QDate(year - 1, 2, 10), QDate(year - 1, 2, 10)});
    // The order number also sets the date: order 1 starts on 1 April and order 2 on 1 May of the
    // year before.
    for (const DemoPensionFila &p : kDemoPensiones) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PEN_ALIM (CB_CODIGO, PS_ORDEN, PS_FECHA, PS_EXPEDIE, PS_FIJA, PS_ACTIVA, "
                    "PS_BENEFIC, PS_B_TEL, PS_CTA_1, PS_BANCO_1, PS_OBSERVA, US_CODIGO) VALUES (3, ?, ?, ?, "
                    "?, 'S', ?, '4421234567', ?, ?, ?, 1)"),
                {p.orden, QDate(year - 1, 3 + p.orden, 1), QString::fromUtf8(p.expediente), p.fija,
                 QString::fromUtf8(p.beneficiario), QString::fromUtf8(p.cuenta), QString::fromUtf8(p.banco),
                 QString::fromUtf8("Resolución del juzgado familiar")});
        for (const auto &[tipo, porcentaje] :
             {std::pair{p.tipo1, p.porcentaje1}, std::pair{p.tipo2, p.porcentaje2}}) {
            // The type decides, not the percentage: the first order gets two rows, the second only
            // its PAS row.
            if (*tipo != '\0') {
                sqlExec(base,
                        QStringLiteral(
                            "INSERT INTO PEN_PORCEN (CB_CODIGO, PS_ORDEN, TP_CODIGO, PP_PORCENT) VALUES "
                            "(3, ?, ?, ?)"),
                        {p.orden, QString::fromLatin1(tipo), porcentaje});
            }
        }
    }
    transaction.commit();
}

} // namespace cardo
