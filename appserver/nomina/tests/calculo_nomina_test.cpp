/*
 * Drives the payroll calculation, its posting, unposting and deletion through the server's
 * operations and compares what they store with figures worked out by hand. SetUp writes one weekly
 * period and five employees into the demo company; calcula() and afecta() send the requests, while
 * encabezado(), movimientos() and acumulados() read the results back as short texts or a map, so
 * that one comparison covers a whole row or set. An employee has no payroll until calcula() has
 * run, and posting works on what it left. The TEST_P cases run once per back end, the rights case
 * once. The expected amounts derive from SetUp, so a changed figure there moves the results of
 * several tests.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace cardo {

namespace {

// Several queries below filter by the year alone, so they count on the test's period being the
// only one with data in this year.
constexpr int kCnTestYear = 2041;
constexpr int kCnTestTipo = 1;
constexpr int kCnTestNumero = 41;
// Covers the five employees of SetUp and nobody else; an employee added there needs a number
// inside this range to be calculated.
const char *const kCnTestTodos = "(CB_CODIGO>= 9001) AND (CB_CODIGO<= 9005)";

} // namespace

// A week of five employees whose figures were worked out by hand (period of 7 days, factor
// 7 / 30.4 for the monthly tables):
// - 9001: 500.00 a day, integrated 522.45, no absence: base 3 500.00 (15 200.00 a month, bracket
//   12 935.83 at 17.92 %), no subsidy;
// - 9002: 300.00 a day, integrated 300 × 1.0493, one unjustified absence and 12 overtime hours in
//   the week (9 double, 3 triple at 37.50 an hour);
// - 9003: 250.00 a day, two days of disability and one of leave without pay: 4 days, base
//   1 000.00 (bracket 746.05 at 6.40 %, subsidy of 3 537.88: 382.46), the subsidy above the tax paid;
// - 9004: 400.00 a day with fixed perceptions of 40.00 and 15.50 a day, a captured bonus of 150.00
//   (50.00 exempt), a captured deduction of 120.00 and an inactive captured amount of 200.00; its
//   IMSS quota 69.825 rounds half away from zero;
// - 9005: 1 200.00 a day with a captured ISR of 1 000.00 instead of the table's.
class CalculoNominaTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        // The base may have skipped or failed the test, and then there may be no server to write
        // to. Returning leaves m_admin null, which does no harm because the test's body does not
        // run either.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const QSqlDatabase db = demo();
        // PE_MES 10 is what makes the posting land in AC_MES_10, the column that acumulados()
        // reads. The period starts at status 2 and reaches 4 once calculated.
        sqlExec(db,
                QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_FEC_INI, "
                               "PE_FEC_FIN, PE_FEC_PAG, PE_ASI_INI, PE_ASI_FIN, PE_DIAS, PE_STATUS, PE_MES) "
                               "VALUES (?, ?, ?, 'Semana de prueba', '2041-10-07', '2041-10-13', "
                               "'2041-10-13', '2041-10-07', '2041-10-13', 7, 2, 10)"),
                {kCnTestYear, kCnTestTipo, kCnTestNumero});
        // The integrated salary of 0 for 9002 is deliberate: the calculation has to work it out,
        // 300 × 1.0493 = 314.79, and the first test reads that figure back from the payroll.
        const struct
        {
            int numero;
            double salario;
            double integrado;
        } empleados[] = {
            {9001, 500, 522.45}, {9002, 300, 0}, {9003, 250, 262.33}, {9004, 400, 420}, {9005, 1200, 1260}};
        for (const auto &e : empleados) {
            // The CB_NOMINA of 1 written in the statement has to stay equal to kCnTestTipo, or the
            // employees fall outside the period's payroll type.
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES, CB_ACTIVO, CB_NOMINA, "
                        "CB_SALARIO, CB_SAL_INT) VALUES (?, 'Prueba', 'Nómina', 'S', 1, ?, ?)"),
                    {e.numero, e.salario, e.integrado});
        }
        // Records one exception of the period: "D" rows count in days and "H" rows in hours, and
        // the other amount is 0. User 1 marks them as captured.
        const auto falta = [&db](int empleado, const char *fecha, const char *tipo, int motivo, double dias,
                                 double horas) {
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, "
                        "FA_DIA_HOR, FA_MOTIVO, FA_DIAS, FA_HORAS, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, 1)"),
                    {kCnTestYear, kCnTestTipo, kCnTestNumero, empleado, QString::fromLatin1(fecha),
                     QString::fromLatin1(tipo), motivo, dias, horas});
        };
        // One unjustified day leaves 6 of the 7 days paid, so 9002 earns 1 800.00 of salary.
        falta(9002, "2041-10-08", "D", 0, 1, 0);
        // Both entries add up to 12 hours whatever their motives: the first 9 of the week are
        // double and the other 3 triple, not 7 of one kind and 5 of the other.
        falta(9002, "2041-10-09", "H", 1, 0, 7);
        falta(9002, "2041-10-10", "H", 2, 0, 5);
        // A justified hour exception and a day of attendance change nothing.
        falta(9001, "2041-10-09", "H", 4, 0, 1);
        falta(9001, "2041-10-07", "D", 9, 2, 0);
        // The end date is the day after the last one: two days from the 8th are the 8th and the
        // 9th, and IN_FEC_FIN is the 10th. The leaves below are written the same way.
        sqlExec(db,
                QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO) "
                               "VALUES (9003, '2041-10-08', 2, '2041-10-10', 'EG')"));
        // PM_CLASIFI 1 is the leave without pay. With the two days of disability it leaves 9003
        // with 7 - 2 - 1 = 4 days, 1 000.00 at 250.00 a day.
        sqlExec(db,
                QStringLiteral("INSERT INTO PERMISO (CB_CODIGO, PM_FEC_INI, PM_DIAS, PM_FEC_FIN, PM_CLASIFI, "
                               "PM_TIPO) VALUES (9003, '2041-10-11', 1, '2041-10-12', 1, 'PSG')"));
        // A paid leave is paid.
        sqlExec(db,
                QStringLiteral("INSERT INTO PERMISO (CB_CODIGO, PM_FEC_INI, PM_DIAS, PM_FEC_FIN, PM_CLASIFI, "
                               "PM_TIPO) VALUES (9001, '2041-10-11', 1, '2041-10-12', 0, 'PCG')"));
        // The fixed perceptions below carry this row's employee, date and type, so the three
        // values have to agree in both tables.
        sqlExec(db, QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_SALARIO) VALUES "
                                   "(9004, '2041-01-01', 'ALTA', 400)"));
        // A code with a quote, a comma and a backslash goes to its movement as it is.
        for (const auto &[folio, codigo, monto] :
             {std::tuple{1, "DESPEN", 40.0}, std::tuple{2, "AY\"U,\\", 15.5}}) {
            // The monthly-looking amounts are per day: over 7 days 40.00 becomes 280.00 and 15.50
            // becomes 108.50. Both go to concept 4, told apart by KF_CODIGO as the movement's
            // reference.
            sqlExec(db,
                    QStringLiteral("INSERT INTO KAR_FIJA (CB_CODIGO, CB_FECHA, CB_TIPO, KF_FOLIO, KF_CODIGO, "
                                   "KF_MONTO) VALUES (9004, '2041-01-01', 'ALTA', ?, ?, ?)"),
                    {folio, QString::fromLatin1(codigo), monto});
        }
        // Writes a captured movement. US_CODIGO 1 sets it apart from the calculated ones, which
        // carry 0, and is what keeps it out of movimientos().
        const auto monto = [&db](int empleado, int concepto, double percepcion, double deduccion,
                                 double exento, const char *activo) {
            sqlExec(db,
                    QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                                   "MO_REFEREN, MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, "
                                   "US_CODIGO) VALUES (?, ?, ?, ?, ?, '', ?, 'N', ?, ?, ?, 1)"),
                    {kCnTestYear, kCnTestTipo, kCnTestNumero, empleado, concepto, QString::fromLatin1(activo),
                     percepcion, deduccion, exento});
        };
        // With this bonus the perceptions of 9004 are 2 800.00 + 280.00 + 108.50 + 150.00 = 3
        // 338.50. The inactive 200.00 of concept 11 must not enter that sum.
        monto(9004, 10, 150, 0, 50, "S");
        monto(9004, 62, 0, 120, 0, "S");
        monto(9004, 11, 200, 0, 0, "N");
        // Concept 51 is the tax. Since it is captured, the calculation must not write its own, so
        // movimientos(9005) shows 1 and 52 only, while the header's deductions do include the 1
        // 000.00.
        monto(9005, 51, 0, 1000, 0, "S");
        m_admin = admin();
    }

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // Sends a process over the test's period with "rango" as its employee filter. Without a client
    // it goes through m_admin; the test with two servers passes the other server's client instead.
    AppserverTestReply corre(ServerModule modulo, const char *operacion, const char *rango,
                             AppserverModuleClient *cliente = nullptr,
                             const OleVariant &empresa = demoAdmin())
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), kCnTestYear);
        p.addInteger(QStringLiteral("Tipo"), kCnTestTipo);
        p.addInteger(QStringLiteral("Numero"), kCnTestNumero);
        p.addString(QStringLiteral("RangoLista"), QString::fromLatin1(rango));
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addInteger(QStringLiteral("TipoCalculo"), 0);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return (cliente != nullptr ? cliente : m_admin.get())->post(modulo, operacion, request);
    }

    // A failed ASSERT leaves only this helper, and the test that called it goes on; the failure is
    // still recorded. A range with some posted payrolls is no error here, whereas a period posted
    // in full refuses the calculation.
    void calcula(const char *rango = kCnTestTodos)
    {
        const AppserverTestReply reply = corre(ServerModule::DCalcNomina, "CalculaNomina", rango);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
    }

    void afecta(bool afectar, const char *rango = kCnTestTodos)
    {
        // Posting and unposting take the same parameters and differ in the operation's name alone.
        const AppserverTestReply reply =
            corre(ServerModule::Nomina, afectar ? "AfectarNomina" : "DesafectarNomina", rango);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
    }

    // The calculated movements of an employee: "concept[/reference]=amount", by concept.
    QString movimientos(int empleado)
    {
        // US_CODIGO = 0 keeps the calculated rows and leaves out the captured ones. A movement is
        // either a perception or a deduction, so the sum of both columns is its amount.
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CO_NUMERO, MO_REFEREN, MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN "
                                   "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ? "
                                   "AND US_CODIGO = 0 ORDER BY CO_NUMERO, MO_REFEREN"),
                    {kCnTestYear, kCnTestTipo, kCnTestNumero, empleado});
        QStringList partes;
        while (q.next()) {
            const QString referencia = q.value(1).toString();
            partes << QStringLiteral("%1%2=%3")
                          .arg(q.value(0).toInt())
                          .arg(referencia.isEmpty() ? QString() : u'/' + referencia)
                          .arg(q.value(2).toDouble(), 0, 'f', 2);
        }
        return partes.join(u' ');
    }

    // The payroll header: days, absences, disability, overtime, totals and status.
    QString encabezado(int empleado)
    {
        QSqlQuery q = sqlExec(
            demo(),
            QStringLiteral("SELECT NO_DIAS, NO_DIAS_FI, NO_DIAS_IN, NO_EXTRAS, NO_DOBLES, NO_TRIPLES, "
                           "NO_PERCEPC, NO_DEDUCCI, NO_NETO, NO_STATUS FROM NOMINA WHERE PE_YEAR = ? "
                           "AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
            {kCnTestYear, kCnTestTipo, kCnTestNumero, empleado});
        // A distinct text for an employee without a payroll, so that a test can expect the absence
        // as it expects any other header.
        if (!q.next()) {
            return QStringLiteral("(sin nómina)");
        }
        QStringList partes;
        // The first six columns are days and hours, printed without trailing zeros ("7", "12");
        // the next three are money with two decimals, and the status closes the text. Tests read
        // the days as section 0 and the status as the last character.
        for (int i = 0; i < 6; ++i) {
            partes << QString::number(q.value(i).toDouble());
        }
        for (int i = 6; i < 9; ++i) {
            partes << QString::number(q.value(i).toDouble(), 'f', 2);
        }
        partes << q.value(9).toString();
        return partes.join(u' ');
    }

    // Every amount accumulated for the test's employees in the year: employee/concept → October.
    std::map<QString, double> acumulados()
    {
        std::map<QString, double> result;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CB_CODIGO, CO_NUMERO, AC_MES_10, AC_ANUAL FROM ACUMULA WHERE "
                                   "AC_YEAR = ? AND CB_CODIGO BETWEEN 9001 AND 9005"),
                    {kCnTestYear});
        while (q.next()) {
            // The test's period is the only one posted in its year, so October and the annual
            // total must agree in each row.
            EXPECT_DOUBLE_EQ(q.value(2).toDouble(), q.value(3).toDouble());
            // A row whose amount has returned to zero counts as absent, so the map is empty after
            // an unposting whether or not the rows remain. Rounding to cents lets the map be
            // compared with decimal literals.
            if (std::abs(q.value(2).toDouble()) > 0.0001) {
                result[QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt())] =
                    std::round(q.value(2).toDouble() * 100) / 100;
            }
        }
        return result;
    }

    // The values met in these tests are 4 for a calculated period, 5 for one posted in part and 6
    // for one posted in full.
    int statusPeriodo()
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                        "PE_NUMERO = ?"),
                         {kCnTestYear, kCnTestTipo, kCnTestNumero})
            .toInt();
    }

    std::unique_ptr<AppserverModuleClient> m_admin;
};

// The calculation, its posting and its deletion on each back end.
class CalculoNominaBackendTest : public CalculoNominaTest,
                                 public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    // The base's SetUp needs the back end to start the server, so the test's parameter is handed
    // over through this override.
    AppserverBackend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, CalculoNominaBackendTest, appserverBackends(), appserverBackendName);

TEST_P(CalculoNominaBackendTest, everyAmountOfTheHandTableToTheCentAndThePeriodTotalsTheirSum)
{
    // Each new payroll copies its employee's data, a tab, a backslash and a quote as they are.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_TURNO = ?, CB_PUESTO = ?, CB_NIVEL1 = ?, CB_ZONA_GE = ? "
                           "WHERE CB_CODIGO = 9001"),
            {QStringLiteral("T\t1"), QStringLiteral("P\\\"2"), QStringLiteral("ÑA"), QString()});
    // "\N" reaches the column as two plain characters, the text that PostgreSQL's COPY format
    // takes for null. It must arrive as text, and the empty CB_PATRON must arrive as empty, not as
    // null.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_CLASIFI = 'C3', CB_PATRON = '', CB_NIVEL2 = 'N2', "
                                   "CB_NIVEL3 = '\\N' WHERE CB_CODIGO = 9002"));
    calcula();
    // PostgreSQL fills last_analyze only for an ANALYZE that was asked for; the automatic one has
    // a column of its own. COUNT skips nulls, so 2 means that both tables were analyzed by a
    // command.
    if (backend() == AppserverBackend::Postgres) {
        // The period's first calculation left the statistics of both tables taken.
        EXPECT_EQ(
            sqlScalar(demo(), QStringLiteral("SELECT COUNT(last_analyze) FROM pg_stat_user_tables WHERE "
                                             "relname IN ('nomina', 'movimien')"))
                .toInt(),
            2);
    }
    // The first column counts the payrolls and the second those whose eight copied columns equal
    // the employee's. "~" stands in for null on both sides, so null matches null but not an empty
    // text. The last two count the employees that have a shift or a position.
    const QString copiados = QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN COALESCE(N.CB_TURNO, '~') = COALESCE(E.CB_TURNO, '~') AND "
        "COALESCE(N.CB_PUESTO, '~') = COALESCE(E.CB_PUESTO, '~') AND COALESCE(N.CB_CLASIFI, '~') = "
        "COALESCE(E.CB_CLASIFI, '~') AND COALESCE(N.CB_PATRON, '~') = COALESCE(E.CB_PATRON, '~') AND "
        "COALESCE(N.CB_NIVEL1, '~') = COALESCE(E.CB_NIVEL1, '~') AND COALESCE(N.CB_NIVEL2, '~') = "
        "COALESCE(E.CB_NIVEL2, '~') AND COALESCE(N.CB_NIVEL3, '~') = COALESCE(E.CB_NIVEL3, '~') AND "
        "COALESCE(N.CB_ZONA_GE, '~') = COALESCE(E.CB_ZONA_GE, '~') THEN 1 ELSE 0 END), COUNT(E.CB_TURNO), "
        "COUNT(E.CB_PUESTO) FROM NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? "
        "AND "
        "N.PE_TIPO = ? AND N.PE_NUMERO = ?");
    QSqlQuery copia = sqlExec(demo(), copiados, {kCnTestYear, kCnTestTipo, kCnTestNumero});
    ASSERT_TRUE(copia.next());
    // Without rows, or with nothing but nulls to compare, the equality between the two counts
    // would prove nothing; this check and the last one rule that out.
    EXPECT_GT(copia.value(0).toInt(), 0);
    EXPECT_EQ(copia.value(1).toInt(), copia.value(0).toInt());
    EXPECT_GT(copia.value(2).toInt() + copia.value(3).toInt(), 0);
    // Ends the open read before the test writes to the same tables again.
    copia.finish();
    // The figures can be followed by hand. For 9002: 6 × 300.00 = 1 800.00, 9 hours at 75.00 =
    // 675.00 and 3 at 112.50 = 337.50, in all 2 812.50; less 245.79 and 44.86 leaves 2 521.85. In
    // 9004 the quota of 69.825 must show as 69.83.
    const struct
    {
        int empleado;
        const char *encabezado; // days, unjustified, disability, overtime, double, triple, totals, status
        const char *movimientos;
    } casos[] = {
        {9001, "7 0 0 0 0 0 3500.00 452.66 3047.34 4", "1=3500.00 51=365.80 52=86.86"},
        {9002, "6 1 0 12 9 3 2812.50 290.65 2521.85 4", "1=1800.00 2=675.00 3=337.50 51=245.79 52=44.86"},
        {9003, "4 0 2 0 0 0 1031.76 24.92 1006.84 4", "1=1000.00 7=31.76 52=24.92"},
        {9004, "7 0 0 0 0 0 3338.50 517.73 2820.77 4",
         "1=2800.00 4/AY\"U,\\=108.50 4/DESPEN=280.00 51=327.90 52=69.83"},
        {9005, "7 0 0 0 0 0 8400.00 1209.48 7190.52 4", "1=8400.00 52=209.48"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empleado);
        EXPECT_EQ(encabezado(c.empleado), QString::fromLatin1(c.encabezado));
        EXPECT_EQ(movimientos(c.empleado), QString::fromLatin1(c.movimientos));
    }
    // The salary and the integrated salary the payroll was calculated with.
    EXPECT_DOUBLE_EQ(sqlScalar(demo(),
                               QStringLiteral("SELECT CB_SAL_INT FROM NOMINA WHERE PE_YEAR = ? AND "
                                              "CB_CODIGO = 9002"),
                               {kCnTestYear})
                         .toDouble(),
                     314.79);
    // The totals screen's read of the period: the sums of the rows (money in ten-thousandths).
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    request.addInteger(QLatin1String("iYear"), kCnTestYear);
    request.addInteger(QLatin1String("iTipo"), kCnTestTipo);
    request.addInteger(QLatin1String("iPeriodo"), kCnTestNumero);
    request.addText(QLatin1String("sConfiden"), QString());
    const AppserverTestReply totales = m_admin->post(ServerModule::Nomina, "GetDatosTotales", request);
    ASSERT_FALSE(totales.error()) << totales.body.constData();
    const AppserverTestPacket packet =
        appserverTestReadPacket(jsonToOleVariant(totales.result()).toByteArray());
    ASSERT_EQ(packet.rows.size(), 1);
    EXPECT_EQ(packet.value(0, QStringLiteral("PE_NUM_EMP")).toInt(), 5);
    // The five perceptions add up to it: 3 500.00 + 2 812.50 + 1 031.76 + 3 338.50 + 8 400.00 = 19
    // 082.76. The deductions are added the same way, and the net is the difference, 16 587.32.
    EXPECT_NEAR(packet.value(0, QStringLiteral("PE_TOT_PER")).toDouble() / 10000, 19082.76, 0.001);
    EXPECT_NEAR(packet.value(0, QStringLiteral("PE_TOT_DED")).toDouble() / 10000, 2495.44, 0.001);
    EXPECT_NEAR(packet.value(0, QStringLiteral("PE_TOT_NET")).toDouble() / 10000, 16587.32, 0.001);
    EXPECT_EQ(packet.value(0, QStringLiteral("PE_STATUS")).toInt(), 4);
    // Its stamping counts are the stamping screens': every calculated receipt is still to stamp;
    // then two stamped and one not to be stamped.
    const auto cuentas = [&] {
        // Asks again with the same request each time it is called, so the counts follow the
        // updates made in between: stamped, still to stamp and not to be stamped.
        const AppserverTestReply r = m_admin->post(ServerModule::Nomina, "GetDatosTotales", request);
        const AppserverTestPacket t = appserverTestReadPacket(jsonToOleVariant(r.result()).toByteArray());
        return QStringLiteral("%1 %2 %3")
            .arg(t.value(0, QStringLiteral("PE_TOT_TIM")).toInt())
            .arg(t.value(0, QStringLiteral("PE_TOT_PTI")).toInt())
            .arg(t.value(0, QStringLiteral("PE_TOT_NTI")).toInt());
    };
    EXPECT_EQ(cuentas(), QStringLiteral("0 5 0"));
    // NO_TIMBRO 2 counts as stamped and 7 as not to be stamped. 9004 and 9005 keep theirs and
    // remain to be stamped, hence "2 2 1".
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = CASE WHEN CB_CODIGO IN (9001, 9002) THEN 2 WHEN "
                           "CB_CODIGO = 9003 THEN 7 ELSE NO_TIMBRO END WHERE PE_YEAR = ?"),
            {kCnTestYear});
    EXPECT_EQ(cuentas(), QStringLiteral("2 2 1"));
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0 WHERE PE_YEAR = ?"), {kCnTestYear});
    // The captured amounts stay as they were captured.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_YEAR = ? AND US_CODIGO = 1"),
                        {kCnTestYear})
                  .toInt(),
              4);
}

TEST_P(CalculoNominaBackendTest, aRunOverAListLeavesTheOthersAndASecondCalculationReplaces)
{
    calcula();
    // Header and movements of each employee after the first calculation; later runs are measured
    // against this copy, not against literals.
    std::map<int, std::pair<QString, QString>> antes;
    for (int empleado = 9001; empleado <= 9005; ++empleado) {
        antes[empleado] = {encabezado(empleado), movimientos(empleado)};
    }
    // Counts calculated and captured rows alike, 18 and 4 here. The same total at the end shows
    // that recalculating replaced rows and did not add to them.
    const int filas =
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_YEAR = ?"), {kCnTestYear})
            .toInt();
    // The salaries change; a run over 9002 and 9004 calculates only those two.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_SALARIO = CB_SALARIO + 100 WHERE CB_CODIGO >= 9001 AND "
                           "CB_CODIGO <= 9005"));
    calcula("(CB_CODIGO in ( 9002, 9004 ))");
    for (int empleado = 9001; empleado <= 9005; ++empleado) {
        SCOPED_TRACE(empleado);
        const bool enLista = empleado == 9002 || empleado == 9004;
        // One comparison for both cases: a listed employee must have changed and any other must
        // not. All five salaries were raised, so an employee calculated by mistake would show up.
        EXPECT_EQ(encabezado(empleado) == antes[empleado].first, !enLista);
        EXPECT_EQ(movimientos(empleado) == antes[empleado].second, !enLista);
    }
    // At 400.00 a day 9002 earns 6 × 400.00 = 2 400.00; the hour is worth 50.00, so 9 double hours
    // give 900.00 and 3 triple ones 450.00.
    EXPECT_EQ(movimientos(9002), QStringLiteral("1=2400.00 2=900.00 3=450.00 51=416.92 52=59.81"));
    // The salaries back and every employee calculated again: the same rows, never doubled.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_SALARIO = CB_SALARIO - 100 WHERE CB_CODIGO >= 9001 AND "
                           "CB_CODIGO <= 9005"));
    // Twice in a row, so that the second run finds rows written by the same salaries and has to
    // replace them too.
    calcula();
    calcula();
    for (int empleado = 9001; empleado <= 9005; ++empleado) {
        SCOPED_TRACE(empleado);
        EXPECT_EQ(encabezado(empleado), antes[empleado].first);
        EXPECT_EQ(movimientos(empleado), antes[empleado].second);
    }
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_YEAR = ?"), {kCnTestYear})
            .toInt(),
        filas);
    // The one-employee calculation of the amounts screen: its filter names one employee.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_SALARIO = 600 WHERE CB_CODIGO = 9001"));
    // Built by hand because corre() leaves "Filtro" empty and fills "RangoLista"; here it is the
    // other way round.
    VelaParams p;
    p.addInteger(QStringLiteral("Year"), kCnTestYear);
    p.addInteger(QStringLiteral("Tipo"), kCnTestTipo);
    p.addInteger(QStringLiteral("Numero"), kCnTestNumero);
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QStringLiteral("CB_CODIGO = 9001"));
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
    const AppserverTestReply uno = m_admin->post(ServerModule::DCalcNomina, "CalculaNomina", request);
    ASSERT_FALSE(uno.error()) << uno.body.constData();
    // 7 × 600.00 = 4 200.00 of salary; the tax and the quota that follow are left out of the
    // comparison.
    EXPECT_TRUE(movimientos(9001).startsWith(QStringLiteral("1=4200.00 ")));
    EXPECT_EQ(movimientos(9002), antes[9002].second);
}

// Days before the hire are not paid; an employee hired after the period gets no payroll in it.
TEST_P(CalculoNominaBackendTest, theDaysBeforeTheHireAreNotPaid)
{
    QSqlQuery p =
        sqlExec(demo(),
                QStringLiteral("SELECT PE_FEC_INI, PE_FEC_FIN, PE_DIAS FROM PERIODO WHERE PE_YEAR = ? AND "
                               "PE_TIPO = ? AND PE_NUMERO = ?"),
                {kCnTestYear, kCnTestTipo, kCnTestNumero});
    ASSERT_TRUE(p.next());
    const QDate inicio = QDate::fromString(p.value(0).toString().left(10), Qt::ISODate);
    const QDate fin = QDate::fromString(p.value(1).toString().left(10), Qt::ISODate);
    p.finish();
    calcula();
    // The days paid are the first word of the header, 4 for 9003. The check below makes sure that
    // there are three to take away.
    const double antes = encabezado(9003).section(u' ', 0, 0).toDouble();
    const QString otro = encabezado(9001);
    ASSERT_GE(antes, 3.0);
    // Hired on the fourth day of the period, 2041-10-10, 9003 loses the three days before it and
    // goes from 4 to 1.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = ? WHERE CB_CODIGO = 9003"),
            {inicio.addDays(3).toString(Qt::ISODate)});
    // The day after the period's last one is the earliest hire date that leaves the whole period
    // out.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = ? WHERE CB_CODIGO = 9005"),
            {fin.addDays(1).toString(Qt::ISODate)});
    // Takes away the payroll left by the first calculation, so that its absence at the end shows
    // that the second one did not create it.
    sqlExec(
        demo(),
        QStringLiteral(
            "DELETE FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = 9005"),
        {kCnTestYear, kCnTestTipo, kCnTestNumero});
    calcula();
    EXPECT_EQ(encabezado(9003).section(u' ', 0, 0), QString::number(antes - 3))
        << encabezado(9003).toStdString();
    EXPECT_EQ(encabezado(9005), QStringLiteral("(sin nómina)"));
    EXPECT_EQ(encabezado(9001), otro);
}

TEST_P(CalculoNominaBackendTest, postUnpostAndPostAgainGiveTheSameAccumulationsAndAListPostsOnlyItself)
{
    calcula();
    // Calculating alone accumulates nothing; that is left to the posting.
    EXPECT_TRUE(acumulados().empty());
    afecta(true, "(CB_CODIGO in ( 9001, 9003 ))");
    std::map<QString, double> parte = acumulados();
    // Concepts 1000, 1001 and 1002 accumulate the payroll's totals of perceptions, deductions and
    // net: for 9001, 3 500.00 - 452.66 = 3 047.34. The rest are its movements, one entry per
    // concept.
    const std::map<QString, double> esperados = {
        {"9001/1", 3500.00},   {"9001/51", 365.80},    {"9001/52", 86.86},   {"9001/1000", 3500.00},
        {"9001/1001", 452.66}, {"9001/1002", 3047.34}, {"9003/1", 1000.00},  {"9003/7", 31.76},
        {"9003/52", 24.92},    {"9003/1000", 1031.76}, {"9003/1001", 24.92}, {"9003/1002", 1006.84},
    };
    EXPECT_EQ(parte, esperados);
    // Two of five payrolls posted make the period 5, posted in part: those two are at status 6 and
    // the others stay at 4.
    EXPECT_EQ(statusPeriodo(), 5);
    EXPECT_EQ(encabezado(9001).right(1), QStringLiteral("6"));
    EXPECT_EQ(encabezado(9002).right(1), QStringLiteral("4"));
    // A posted payroll is not calculated again.
    calcula();
    EXPECT_EQ(acumulados(), esperados);
    // The filter names all five, but 9001 and 9003 are already posted. If they were added a second
    // time, the single posting at the end of the test would give other amounts.
    afecta(true);
    EXPECT_EQ(statusPeriodo(), 6);
    const std::map<QString, double> todos = acumulados();
    EXPECT_EQ(todos.at(QStringLiteral("9004/10")), 150.00);
    EXPECT_EQ(todos.count(QStringLiteral("9004/11")), 0u) << "an inactive amount is not accumulated";
    EXPECT_EQ(todos.at(QStringLiteral("9005/51")), 1000.00);
    EXPECT_EQ(todos.at(QStringLiteral("9002/1002")), 2521.85);
    // Entries per employee from 9001 to 9005, the three totals included. 9004 has 9 and not 10
    // because its two movements of concept 4 are accumulated in a single one.
    EXPECT_EQ(todos.size(), 6u + 8u + 6u + 9u + 6u);
    afecta(false);
    EXPECT_TRUE(acumulados().empty());
    EXPECT_EQ(statusPeriodo(), 4);
    afecta(true);
    // Here all five are posted in one go, after an unposting, and must give what the posting in
    // two steps gave.
    EXPECT_EQ(acumulados(), todos);
}

// Two servers started over the same databases serve the company together: the session opened on
// one serves on the other, a payroll calculated by one and posted by the other is refused a second
// posting and a calculation by the first, and a record that both save in turn is reconciled as by
// one server: the later save over the values it read is refused as changed by another user, and
// saved once it reads them again.
TEST_P(CalculoNominaBackendTest, twoServersOverTheSameDatabasesServeTheCompanyTogether)
{
    AppServer otro(opciones());
    const int puerto = otro.start();
    ASSERT_GT(puerto, 0);
    AppserverModuleClient b(puerto);
    // The client of the second server never signs in: it carries the cookie of the session opened
    // on the first, so its calls work only if both servers find the same session.
    b.setCookie(m_admin->cookie());

    const AppserverTestReply calculo = corre(ServerModule::DCalcNomina, "CalculaNomina", kCnTestTodos, &b);
    ASSERT_FALSE(calculo.error()) << calculo.body.constData();
    EXPECT_EQ(statusPeriodo(), 4);
    afecta(true);
    EXPECT_EQ(statusPeriodo(), 6);
    const std::map<QString, double> posteados = acumulados();
    // Both requests go to the server that did not do the posting, so the refusal has to come from
    // what the database holds and not from something it remembers.
    for (const auto &[modulo, operacion, mensaje] :
         {std::tuple{ServerModule::Nomina, "AfectarNomina", "La Nómina Ya Fué Afectada"},
          std::tuple{ServerModule::DCalcNomina, "CalculaNomina",
                     "La Nómina Ya Fué Afectada, No Se Puede Calcular"}}) {
        SCOPED_TRACE(operacion);
        const AppserverTestReply otraVez = corre(modulo, operacion, kCnTestTodos, &b);
        EXPECT_TRUE(otraVez.error()) << otraVez.body.constData();
        EXPECT_EQ(otraVez.message(), QString::fromUtf8(mensaje));
    }
    EXPECT_EQ(acumulados(), posteados);

    const auto lee = [this](AppserverModuleClient &cliente, ClientDataSet &grid) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addBoolean(QLatin1String("lSoloAltas"), true);
        request.addText(QLatin1String("Campo"), QStringLiteral("CB_BAN_ELE"));
        const AppserverTestReply reply = cliente.post(ServerModule::Recursos, "GetBancaElectronica", request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        grid.setData(jsonToOleVariant(reply.result()).toByteArray());
    };
    // Changes the account of 9001 in the grid as a screen would and sends the delta, which carries
    // the values the grid had read. The messages of the reconcile packet are the result, and an
    // empty list means saved. A conflict arrives there too, in a reply that is itself no error.
    const auto graba = [this](AppserverModuleClient &cliente, ClientDataSet &grid, const char *cuenta) {
        EXPECT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(9001)));
        grid.edit();
        grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QString::fromLatin1(cuenta));
        grid.post();
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(grid.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        request.addText(QLatin1String("Campo"), QStringLiteral("CB_BAN_ELE"));
        const AppserverTestReply reply =
            cliente.post(ServerModule::Recursos, "GrabaBancaElectronica", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const PacketContent reconcile = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result")).toObject()).toByteArray());
        return QStringList(reconcile.messages.begin(), reconcile.messages.end());
    };
    const auto cuenta = [this] {
        return sqlScalar(demo(), QStringLiteral("SELECT CB_BAN_ELE FROM EMPLEADO WHERE CB_CODIGO = 9001"))
            .toString();
    };
    ClientDataSet enA;
    ClientDataSet enB;
    // Both grids read before either saves; that is what leaves the second one with an old value
    // when its turn comes.
    lee(*m_admin, enA);
    lee(b, enB);
    EXPECT_EQ(graba(*m_admin, enA, "A-100"), QStringList());
    EXPECT_EQ(cuenta(), QStringLiteral("A-100"));
    EXPECT_EQ(graba(b, enB, "B-200"), QStringList{DataSetOperations::mensajeRegistroCambiado()});
    EXPECT_EQ(cuenta(), QStringLiteral("A-100"));
    // A fresh grid brings the "A-100" that is now stored, so the same change is accepted.
    ClientDataSet deNuevo;
    lee(b, deNuevo);
    EXPECT_EQ(graba(b, deNuevo, "B-200"), QStringList());
    EXPECT_EQ(cuenta(), QStringLiteral("B-200"));

    // A read that runs while its session's lookup travels (the kardex) answers only for the session
    // that the lookup finds: one whose company was cleared meanwhile has the company chosen again as
    // any call does, and one closed on the first server is refused at once on the second.
    const auto kardex = [this](AppserverModuleClient &cliente) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addInteger(QLatin1String("EmpleadoNumero"), 9001);
        return cliente.post(ServerModule::Recursos, "GetHisKardex", request);
    };
    // The session's key inside the cookie, with which the test asks the first server for the
    // session and closes it there.
    const QByteArray token = Router::sessionToken(QByteArray::fromStdString(m_admin->cookie()));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO) VALUES (9001, ?, 'ALTA')"),
            {QDate(2040, 1, 15)});
    const AppserverTestReply primera = kardex(b);
    ASSERT_FALSE(primera.error()) << primera.body.constData();
    ClientDataSet historia;
    historia.setData(jsonToOleVariant(primera.result()).toByteArray());
    // SetUp writes a kardex row for 9004 only, so the one just inserted is the whole history of
    // 9001.
    EXPECT_EQ(historia.recordCount(), 1);
    EXPECT_EQ(kardex(b).body, primera.body);
    // Clears the chosen company from the sessions directly in the table, without going through
    // either server. The next call must answer the same and leave DEMO chosen again.
    sqlExec(server->storage().sistema(), QStringLiteral("UPDATE SESION SET CM_CODIGO = NULL"));
    EXPECT_EQ(kardex(b).body, primera.body);
    // value_or turns a session that is not found into an empty one, so the comparison fails
    // instead of raising an exception.
    EXPECT_EQ(server->sessions().busca(token).value_or(Session{}).empresa, QStringLiteral("DEMO"));
    server->sessions().cierra(token);
    // The second server is asked first: it did not close the session itself, so it has to find
    // that out on this very call.
    for (AppserverModuleClient *cliente : {&b, m_admin.get()}) {
        const AppserverTestReply cerrada = kardex(*cliente);
        EXPECT_TRUE(cerrada.message().startsWith(QStringLiteral("No hay una sesión activa")))
            << cerrada.body.constData();
    }
    otro.stop();
}

TEST_P(CalculoNominaBackendTest, aFilteredDeletionTakesOnlyItsPayrolls)
{
    calcula();
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    request.addInteger(QLatin1String("iUsuario"), 1);
    request.addText(QLatin1String("dFecha"), dateToJson(DateTime::fromQDate(QDate(2041, 10, 13))));
    request.addInteger(QLatin1String("iYear"), kCnTestYear);
    request.addInteger(QLatin1String("iTipo"), kCnTestTipo);
    request.addInteger(QLatin1String("iPeriodo"), kCnTestNumero);
    request.addBoolean(QLatin1String("BorraRegistros"), false);
    // The filter limits the deletion to one payroll; the other four must keep their rows and the
    // period its calculated status.
    request.addText(QLatin1String("Filtro"), QStringLiteral("CB_CODIGO = 9002"));
    const AppserverTestReply reply = m_admin->post(ServerModule::Nomina, "BorraNomina", request);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(encabezado(9002), QStringLiteral("(sin nómina)"));
    EXPECT_TRUE(movimientos(9002).isEmpty());
    EXPECT_EQ(movimientos(9001), QStringLiteral("1=3500.00 51=365.80 52=86.86"));
    EXPECT_EQ(statusPeriodo(), 4);
    // The period keeps its totals in its own row, so the deletion has to bring them up to date: 16
    // 587.32 - 2 521.85 = 14 065.47.
    EXPECT_NEAR(
        sqlScalar(demo(), QStringLiteral("SELECT PE_TOT_NET FROM PERIODO WHERE PE_YEAR = ?"), {kCnTestYear})
            .toDouble(),
        16587.32 - 2521.85, 0.001);
}

// The processes whose wizard names no right yet, the terminals' import (under the terminals' right
// to import them, 667 bit 32) and the pre-payroll check's fixed query: a group of consultation only
// is refused them, the administrators run them.
TEST_F(CalculoNominaTest, processesWithoutARightAndThePrePayrollQueryRunOnlyWhereAllowed)
{
    auto usuario = this->usuario();
    const struct
    {
        ServerModule modulo;
        const char *operacion;
        bool listaParametros = false; // the parameters travel as a bare parameter list
    } procesos[] = {
        {ServerModule::Imss, "CalcularTasaINFONAVIT"},
        {ServerModule::Sistema, "ImportaTerminales"},
    };
    appserverTestDerechosProcesos(*server);
    // Group 2 is the ordinary user's. With consultation alone on 667 it may look at the terminals
    // but not import them.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 667, DerechoConsulta);
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), kCnTestYear);
    const auto corre = [&parametros](AppserverModuleClient &cliente, const OleVariant &empresa,
                                     const auto &proceso) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (proceso.listaParametros) {
            velaParamsToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues());
        } else {
            oleVariantToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues(), true);
        }
        return cliente.post(proceso.modulo, proceso.operacion, request);
    };
    for (const auto &p : procesos) {
        SCOPED_TRACE(p.operacion);
        // Each process is tried by both clients with the same parameters, so the rights are what
        // separates the refusal from the answer.
        const AppserverTestReply negado = corre(*usuario, demoUsuario(), p);
        EXPECT_TRUE(negado.message().startsWith(QStringLiteral("No tiene derecho")))
            << negado.body.constData();
        const AppserverTestReply servido = corre(*m_admin, demoAdmin(), p);
        EXPECT_FALSE(servido.error()) << servido.body.constData();
    }
    // The arguments are the year, type and number of the test's period, written into the text, so
    // they have to follow the constants above.
    const QString prenomina =
        QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2041,1,41) as MODIFICACION_PRENOMINA");
    const auto consulta = [&prenomina](AppserverModuleClient &cliente, const OleVariant &empresa) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addText(QLatin1String("sSQL"), prenomina);
        return cliente.post(ServerModule::Consultas, "GetQueryGralTodos", request);
    };
    EXPECT_TRUE(consulta(*usuario, demoUsuario()).message().startsWith(QStringLiteral("No tiene derecho")));
    EXPECT_FALSE(consulta(*m_admin, demoAdmin()).error());
    // Consultation on right 56 is all that changes between the refusal above and the answer
    // expected now.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 56, DerechoConsulta);
    const AppserverTestReply permitida = consulta(*usuario, demoUsuario());
    EXPECT_FALSE(permitida.error()) << permitida.body.constData();
}

} // namespace cardo
