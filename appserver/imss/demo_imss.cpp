/*
 * Fills the settlement tables of the demo company with computed amounts. For each active employee
 * and each month it writes a LIQ_EMP row and its LIQ_MOV movements, then sums LIQ_EMP by
 * registration into LIQ_IMSS, so the employee rows must come first. Fixed months of 2009 and,
 * through demoImssSua, an accident and a credit follow. All of it runs in one transaction, and a
 * company that already has LIQ_IMSS rows is left as it is.
 */
#include "appserver/imss/demo_imss.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/ausencias_servidor.h"
#include "appserver/recursos/demo_plantilla.h"

#include <QDate>
#include <QVariant>

#include <cmath>

namespace cardo {

namespace {

// Rounds to two decimals, halves away from zero: 365.82 * 30 * 0.0095 = 104.2587 becomes 104.26.
double demoImssCentavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// What the SUA files of June take besides the staff: a work accident of the second employee of the
// staff (of a type of the work-accident class, which the risk premium counts) and the start of an
// Infonavit credit of his, with his record's credit fields.
void demoImssSua(const QSqlDatabase &base, int year)
{
    // The number after the first employee's. If the staff has no such employee, neither the
    // accident nor the credit is written.
    const int empleado = DemoPlantilla::kPrimerEmpleado + 1;
    if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
             .isValid()) {
        return;
    }
    // Added when the catalogue has no 'ATR' yet; an existing row keeps its own values. It has to
    // be there before the disability below, which refers to it.
    if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM INCIDEN WHERE TB_CODIGO = 'ATR'")).isValid()) {
        sqlExec(base, QStringLiteral(
                          "INSERT INTO INCIDEN (TB_CODIGO, TB_ELEMENT, TB_INCIDEN, TB_INCAPA, TB_PERMISO, "
                          "TB_SISTEMA) VALUES ('ATR', 'Accidente de trabajo', 2, 3, -1, 'N')"));
    }
    // Six days from 8 June are the 8th to the 13th, and addDays(6) gives the 14th: the end dates
    // hold the day after the last one.
    const QDate inicio(year, 6, 8);
    // IN_NOMNUME is the week of the year counted in sevens from 1 January: 8 June is day 159, or
    // 160 in a leap year, and (159 + 6) / 7 = 23 in whole numbers. Days 1 to 7 give week 1.
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_SUA_INI, IN_SUA_FIN, "
                "IN_FEC_RH, IN_TIPO, IN_MOTIVO, IN_FIN, IN_TASA_IP, IN_NUMERO, IN_COMENTA, IN_DIASSUB, "
                "IN_NOMYEAR, IN_NOMTIPO, IN_NOMNUME, IN_CAPTURA, US_CODIGO) VALUES (?, ?, 6, ?, ?, ?, ?, "
                "'ATR', 4, 1, 0, 'AT060801', ?, 6, ?, 1, ?, ?, 1)"),
            {empleado, inicio, inicio.addDays(6), inicio, inicio.addDays(6), inicio,
             QString::fromUtf8("Golpe en la mano en la línea 2"), year, (inicio.dayOfYear() + 6) / 7,
             inicio});
    // Called after the insert and on the same connection, so that the new disability is already
    // there for it.
    AusenciasServidor::sincronizaKardex(base, empleado, true);
    // The latest date used here. The caller picks the year by 15 June, which therefore covers the
    // accident's dates too.
    const QDate credito(year, 6, 15);
    // The credit's type, number, rate and 'N' appear here and again in the employee's record
    // below. Change them in both places, or the history and the record will disagree.
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO KARINF (CB_CODIGO, KI_FECHA, KI_TIPO, KI_FEC_SUA, KI_CAPTURA, KI_COMENTA, "
                "KI_NOTA, US_CODIGO, CB_INFTIPO, CB_INFCRED, CB_INFTASA, CB_INFDISM, CB_INF_ANT) VALUES "
                "(?, ?, 0, ?, ?, ?, ' ', 1, 1, '1503456789', 20, 'N', ?)"),
            {empleado, credito, credito, credito, QString::fromUtf8("Aviso de retención"), credito});
    sqlExec(base,
            QStringLiteral(
                "UPDATE EMPLEADO SET CB_INFTIPO = 1, CB_INFCRED = '1503456789', CB_INFTASA = 20, "
                "CB_INFDISM = 'N', CB_INF_INI = ?, CB_INF_ANT = ?, CB_INFACT = 'S' WHERE CB_CODIGO = ?"),
            {credito, credito, empleado});
}

} // namespace

// Fills the demo year once; see the check on LIQ_IMSS for repeated calls. The year comes from hoy,
// except for the accident and the credit, which may fall in the year before.
void DemoImss::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const int year = hoy.year();
    const QSqlDatabase base = storage.empresa(codigo);
    // A row of any year counts as filled. The totals are written near the end of the same
    // transaction as the rest, so their presence means that an earlier fill was committed.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM LIQ_IMSS")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    struct Empleado
    {
        int numero;
        QString patron;
        double salario;
    };
    std::vector<Empleado> empleados;
    // The staff is read into memory before the first insert, so the loop does not write while it
    // steps through a query. An employee without a registration goes to '1' and one without a
    // salary gets 0. The totals join RPATRON, so a registration unknown there gets no totals.
    QSqlQuery q =
        sqlExec(base, QStringLiteral("SELECT CB_CODIGO, COALESCE(CB_PATRON, '1'), COALESCE(CB_SALARIO, 0) "
                                     "FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    while (q.next()) {
        empleados.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    }
    for (const Empleado &e : empleados) {
        // A salary of zero or less is replaced by 350 a day, so that no employee ends up with
        // empty amounts.
        const double diario = e.salario > 0 ? e.salario : 350.0;
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate inicio(year, mes, 1);
            const int dias = inicio.daysInMonth();
            // Even months close a bimester: January and February make the first, and its amounts
            // are booked in February.
            const bool bimestre = mes % 2 == 0;
            // With the daily 350 this gives 365.82, the base of the amounts below.
            const double sbc = demoImssCentavos(diario * 1.0452);
            // Depends on the days alone, not on the salary: 30 * 108.57 * 0.204 = 664.45 after
            // rounding.
            const double fija = demoImssCentavos(dias * 108.57 * 0.204);
            // Charged on the part of the base above 325.71, which is three times the 108.57 used
            // above. For 365.82 and 30 days: 40.11 * 30 * 0.011 = 13.24. A lower base gives 0 and
            // not a negative amount.
            const double excedente = demoImssCentavos(std::max(0.0, sbc - 325.71) * dias * 0.011);
            const double dinero = demoImssCentavos(sbc * dias * 0.0095);
            const double especie = demoImssCentavos(sbc * dias * 0.01425);
            const double riesgos = demoImssCentavos(sbc * dias * 0.0054355);
            const double invalidez = demoImssCentavos(sbc * dias * 0.02375);
            const double guarder = demoImssCentavos(sbc * dias * 0.01);
            // Adds the rounded parts, so the total agrees with the columns stored beside it. The
            // employer's part is later taken as total minus obrero, so the two shares add up as
            // well.
            const double totalImss = fija + excedente + dinero + especie + riesgos + invalidez + guarder;
            const double obrero = demoImssCentavos(totalImss * 0.22);
            // The bimonthly amounts are 0 in odd months and use a flat 61 days in every bimester:
            // 365.82 * 61 * 0.02 = 446.30.
            const double retiro = bimestre ? demoImssCentavos(sbc * 61 * 0.02) : 0.0;
            const double cesantia = bimestre ? demoImssCentavos(sbc * 61 * 0.04241) : 0.0;
            const double infPat = bimestre ? demoImssCentavos(sbc * 61 * 0.05) : 0.0;
            // Employee 2 is the one with a credit to pay off here. At a base of 365.82 the charge
            // is 4016.70 and 97 % of it is 3896.20; the difference of 120.50 gives the Infonavit
            // adjustment something to find.
            const double amortiza = bimestre && e.numero == 2 ? demoImssCentavos(sbc * 61 * 0.18) : 0.0;
            const double acumula = bimestre && e.numero == 2 ? demoImssCentavos(amortiza * 0.97) : 0.0;
            // The four values identify a row of LIQ_EMP, so one already present would collide with
            // the insert that follows.
            sqlExec(
                base,
                QStringLiteral("DELETE FROM LIQ_EMP WHERE CB_CODIGO = ? AND LS_YEAR = ? AND LS_MONTH = ? AND "
                               "LS_TIPO = 0"),
                {e.numero, year, mes});
            // The bound values follow the order of the columns, with LS_TIPO and LE_APO_VOL as
            // literal zeros between them. LE_DIAS_BM counts the real days of both months, 31 + 30
            // = 61 in April; the month before is asked for in even months only, so mes - 1 never
            // becomes 0.
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO LIQ_EMP (CB_CODIGO, LS_YEAR, LS_MONTH, LS_TIPO, LS_PATRON, LE_TOT_IMS, "
                        "LE_TOT_RET, "
                        "LE_TOT_INF, LE_EYM_FIJ, LE_EYM_EXC, LE_EYM_DIN, LE_EYM_ESP, LE_RIESGOS, LE_INV_VID, "
                        "LE_GUARDER, LE_IMSS_OB, LE_IMSS_PA, LE_APO_VOL, LE_DIAS_CO, LE_DIAS_BM, LE_RETIRO, "
                        "LE_CES_VEJ, LE_INF_PAT, LE_INF_AMO, LE_ACUMULA, LE_BIM_ANT, LE_BIM_SIG, LE_VA_PAGO, "
                        "LE_VA_GOZO, LE_PROV) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                        "?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {e.numero,
                     year,
                     mes,
                     e.patron,
                     totalImss,
                     retiro + cesantia,
                     infPat + amortiza,
                     fija,
                     excedente,
                     dinero,
                     especie,
                     riesgos,
                     invalidez,
                     guarder,
                     obrero,
                     totalImss - obrero,
                     dias,
                     bimestre ? QDate(year, mes - 1, 1).daysInMonth() + dias : 0,
                     retiro,
                     cesantia,
                     infPat,
                     amortiza,
                     acumula,
                     bimestre && e.numero == 2 ? 120.5 : 0.0,
                     bimestre && e.numero == 2 ? -35.25 : 0.0,
                     bimestre && e.numero == 2 ? 812.4 : 0.0,
                     bimestre && e.numero == 2 ? 406.2 : 0.0,
                     bimestre && e.numero == 2 ? 406.2 : 0.0});
            // The month's base period, and for employee 1 a disability with a licence day inside it.
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO LIQ_MOV (LS_PATRON, LS_YEAR, LS_MONTH, LS_TIPO, CB_CODIGO, LM_FECHA, "
                        "LM_CLAVE, LM_DIAS, LM_BASE, LM_EYM_FIJ, LM_EYM_EXC, LM_EYM_DIN, LM_EYM_ESP, "
                        "LM_RIESGOS, LM_INV_VID, LM_GUARDER, LM_RETIRO, LM_CES_VEJ, LM_INF_PAT, "
                        "LM_INF_AMO) VALUES (?, ?, ?, 0, ?, ?, 'MB', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {e.patron, year, mes, e.numero, inicio, dias, sbc, fija, excedente, dinero, especie,
                     riesgos, invalidez, guarder, retiro, cesantia, infPat, amortiza});
            // Dated the 10th of every month, with one licence day and three of disability and no
            // days of its own. Its key '12' differs from 'MB', so it stands beside the base
            // period.
            if (e.numero == 1) {
                sqlExec(base,
                        QStringLiteral(
                            "INSERT INTO LIQ_MOV (LS_PATRON, LS_YEAR, LS_MONTH, LS_TIPO, CB_CODIGO, "
                            "LM_FECHA, LM_CLAVE, LM_DIAS, LM_LIC, LM_INCAPAC, LM_BASE) VALUES (?, ?, ?, 0, "
                            "?, ?, '12', 0, 1, 3, ?)"),
                        {e.patron, year, mes, e.numero, inicio.addDays(9), sbc});
            }
        }
    }
    // The registrations' totals, summed from their employees.
    sqlExec(
        base,
        QStringLiteral(
            "INSERT INTO LIQ_IMSS (LS_PATRON, LS_YEAR, LS_MONTH, LS_TIPO, LS_STATUS, US_CODIGO, LS_NUM_TRA, "
            "LS_DIAS_CO, LS_EYM_FIJ, LS_EYM_EXC, LS_EYM_DIN, LS_EYM_ESP, LS_GUARDER, LS_RIESGOS, LS_INV_VID, "
            "LS_SUB_IMS, LS_TOT_IMS, LS_TOT_MES, LS_FAC_ACT, LS_FAC_REC, LS_IMSS_OB, LS_IMSS_PA, LS_RETIRO, "
            "LS_CES_VEJ, LS_SUB_RET, LS_TOT_RET, LS_INF_ACR, LS_INF_AMO, LS_SUB_INF, LS_TOT_INF, LS_INF_NUM, "
            "LS_NUM_BIM, LS_DIAS_BM) "
            "SELECT L.LS_PATRON, L.LS_YEAR, L.LS_MONTH, L.LS_TIPO, 1, 1, COUNT(*), SUM(L.LE_DIAS_CO), "
            "SUM(L.LE_EYM_FIJ), SUM(L.LE_EYM_EXC), SUM(L.LE_EYM_DIN), SUM(L.LE_EYM_ESP), SUM(L.LE_GUARDER), "
            "SUM(L.LE_RIESGOS), SUM(L.LE_INV_VID), SUM(L.LE_TOT_IMS), SUM(L.LE_TOT_IMS), "
            "SUM(L.LE_TOT_IMS + L.LE_TOT_RET + L.LE_TOT_INF), 1.0, 0.0, SUM(L.LE_IMSS_OB), "
            "SUM(L.LE_IMSS_PA), "
            "SUM(L.LE_RETIRO), SUM(L.LE_CES_VEJ), SUM(L.LE_TOT_RET), SUM(L.LE_TOT_RET), SUM(L.LE_INF_PAT), "
            "SUM(L.LE_INF_AMO), SUM(L.LE_TOT_INF), SUM(L.LE_TOT_INF), "
            "SUM(CASE WHEN L.LE_INF_AMO > 0 THEN 1 ELSE 0 END), "
            "SUM(CASE WHEN L.LE_DIAS_BM > 0 THEN 1 ELSE 0 END), SUM(L.LE_DIAS_BM) "
            "FROM LIQ_EMP L JOIN RPATRON R ON R.TB_CODIGO = L.LS_PATRON WHERE L.LS_YEAR = ? "
            "GROUP BY L.LS_PATRON, L.LS_YEAR, L.LS_MONTH, L.LS_TIPO"),
        {year});
    // The decree months of 2009, where the discount, the financing and the instalments apply.
    sqlExec(base, QStringLiteral(
                      "INSERT INTO LIQ_IMSS (LS_PATRON, LS_YEAR, LS_MONTH, LS_TIPO, LS_STATUS, LS_NUM_TRA, "
                      "LS_TOT_IMS, LS_TOT_MES, LS_DES_20, LS_FINAN, LS_PARCIAL) VALUES "
                      "('1', 2009, 5, 0, 1, 3, 18250.4, 18250.4, 'S', 'N', 0), "
                      "('1', 2009, 6, 0, 1, 3, 18377.15, 24611.9, 'S', 'S', 1520.35), "
                      "('1', 2009, 8, 0, 1, 3, 18102.7, 24320.05, 'N', 'N', 1520.35)"));
    // June's accident and credit: of this year once they have happened, else of the year before.
    demoImssSua(base, hoy.anioHasta(6, 15));
    // Nothing above is permanent before this. Whatever is added to the fill has to go before it,
    // or it would fall outside the transaction.
    transaction.commit();
}

} // namespace cardo
