/*
 * Runs the IMSS operations CalcularPrimaRiesgo and ExportarSUA over HTTP and checks both the
 * replies and the rows they leave in the DEMO company. Where a test needs a figure that can be
 * worked out by hand, it first reshapes DEMO by SQL, then takes a client from admin() and sends a
 * parameter list through llama(). The premium comes back as text and as a PRIESGO row, the export
 * as client data sets plus a folio that leads to the process log. Tests on the parameterized
 * fixture run once per back end, the others on the base fixture's own.
 */
#include "appserver/imss/procesos_imss.h"

#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>

#include <tuple>

namespace cardo {

// The risk premium and the refusals of the SUA export on the stand-in, through HTTP.
class ProcesosImssTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // Packs the list into the member Parametros, beside the company in Empresa, and posts it to
    // the IMSS module. The reply is returned unchecked, because some tests expect an error and
    // others a result.
    static AppserverTestReply llama(AppserverModuleClient &c, const char *operacion, const VelaParams &p)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c.post(ServerModule::Imss, operacion, request);
    }

    // Number of recorded processes in DEMO. Taken before and after a call, it shows whether a
    // refused run was recorded all the same.
    int procesos() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(); }
};

// Registration 2 with two workers the whole of 2021 (N = 2) and one work accident of 10 days: the
// premium by hand, with and without the STPS accreditation, and held to one point from the last.
// The IMSS processes on each back end.
class ProcesosImssBackendTest : public ProcesosImssTest,
                                public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    // The fixture asks this virtual method which back end to use, so the test parameter decides
    // where the data lives.
    AppserverBackend backend() const override { return GetParam(); }
};

// Without this line the TEST_P cases below would have no parameter to run with. Tests declared
// with TEST_F are not multiplied by it.
INSTANTIATE_TEST_SUITE_P(Backends, ProcesosImssBackendTest, appserverBackends(), appserverBackendName);

// Four runs for the same registration and premium date, each with its own disability rate,
// accreditation and previous premium. The stored inputs of the formula are checked beside the
// result, so a failure shows which term went wrong.
TEST_P(ProcesosImssBackendTest, theRiskPremiumComesFromTheYearsWorkAccidents)
{
    const QSqlDatabase db = demo();
    // Empties registration 2 first, so that no other worker of DEMO enters its average N.
    sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_PATRON = '1' WHERE CB_PATRON = '2'"));
    // Hired in 2015 and with no leaving date, both workers are present on every day of 2021, which
    // makes N exactly 2.
    sqlExec(db,
            QStringLiteral("UPDATE EMPLEADO SET CB_PATRON = '2', CB_ACTIVO = 'S', CB_FEC_ING = '2015-01-10', "
                           "CB_FEC_BAJ = NULL WHERE CB_CODIGO IN (1, 2)"));
    sqlExec(db,
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO, "
                           "IN_TASA_IP, IN_FIN) VALUES (1, '2021-05-03', 10, '2021-05-13', 'ATR', ?, 1)"),
            {0.0});
    // A disability of another class counts for nothing.
    sqlExec(db, QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO) "
                               "VALUES (2, '2021-07-05', 4, '2021-07-09', 'INC')"));
    const auto c = admin();
    const struct
    {
        double tasa;
        bool stps;
        double anterior;
        double prima;
    } casos[] = {
        // ((10 / 365) 2.3 / 2) 100 + 0.5
        {0, false, 3.0, 3.65068},
        // ((10 / 365) 2.2 / 2) 100 + 0.5
        {0, true, 3.0, 3.51370},
        // with a permanent disability of 25 % it would be 808.6; one point above the last
        {25, false, 2.0, 3.0},
        // ... and never above 15 %
        {25, false, 14.5, 15.0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.prima);
        // The accident row is shared by the four runs, so its rate must be set again before each
        // call.
        sqlExec(db,
                QStringLiteral("UPDATE INCAPACI SET IN_TASA_IP = ? WHERE CB_CODIGO = 1 AND IN_TIPO = 'ATR'"),
                {caso.tasa});
        VelaParams p;
        p.addString(QStringLiteral("Patron"), QStringLiteral("2"));
        p.addString(QStringLiteral("Archivo"), QStringLiteral("P_RIESGO.TXT"));
        p.addInteger(QStringLiteral("Year"), 2021);
        p.addFloat(QStringLiteral("Prima"), caso.anterior);
        p.addDate(QStringLiteral("FechaPrima"), DateTime::encodeDate(2022, 3, 1));
        p.addBoolean(QStringLiteral("AcreditaSTPS"), caso.stps);
        const AppserverTestReply reply = llama(*c, "CalcularPrimaRiesgo", p);
        // An error reply leaves nothing worth comparing, so the test stops here and prints the
        // body.
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT RT_PRIMA, RT_PTANT, RT_S, RT_I, RT_N, RT_F FROM PRIESGO WHERE "
                                   "TB_CODIGO = '2' AND RT_FECHA = ?"),
                    {QDate(2022, 3, 1)});
        ASSERT_TRUE(q.next());
        // The tolerance also checks the rounding to five decimals: the first case gives
        // 3.650684..., which is about 0.000005 away from 3.65068 and would fail if stored
        // unrounded.
        EXPECT_NEAR(q.value(0).toDouble(), caso.prima, 1e-9);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), caso.anterior);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10.0);
        // The rate is entered as a percentage but stored as a fraction: 25 becomes 0.25.
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), caso.tasa / 100.0);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), caso.stps ? 2.2 : 2.3);
        // The second to fourth runs repeat the key of the first, registration 2 on 2022-03-01, so
        // they must replace its row and not add another.
        EXPECT_FALSE(q.next());
        // The text for the user must carry the same premium with five decimals, so 3.0 is looked
        // for as 3.00000.
        const QString datos = jsonToOleVariant(reply.result().value(QStringLiteral("Datos"))).toString();
        EXPECT_TRUE(datos.contains(QStringLiteral("Prima nueva")) &&
                    datos.contains(QString::number(caso.prima, 'f', 5)))
            << datos.toStdString();
    }
}

TEST_F(ProcesosImssTest, aRunWithAnUnknownRegistrationOrMonthIsRefusedBeforeItIsRecorded)
{
    const auto c = admin();
    // Counted once the client exists, so that only the refused calls lie between the two counts.
    const int antes = procesos();
    // The first and last cases have an unknown registration, the second a month past 12, and the
    // third a range whose OR 1=1 would hold for every employee.
    const struct
    {
        const char *operacion;
        const char *patron;
        int mes;
        const char *rango;
    } casos[] = {
        {"ExportarSUA", "ZZ", 6, ""},
        {"ExportarSUA", "1", 13, ""},
        {"ExportarSUA", "1", 6, "(@TABLA.CB_CODIGO>= 1 OR 1=1)"},
        {"CalcularPrimaRiesgo", "ZZ", 0, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.patron);
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QLatin1String(caso.rango));
        p.addString(QStringLiteral("Patron"), QLatin1String(caso.patron));
        p.addInteger(QStringLiteral("Year"), 2021);
        p.addInteger(QStringLiteral("Mes"), caso.mes);
        p.addDate(QStringLiteral("FechaPrima"), DateTime::encodeDate(2022, 3, 1));
        const AppserverTestReply reply = llama(*c, caso.operacion, p);
        // EXPECT and not ASSERT, so that one accepted case does not hide the outcome of the rest.
        EXPECT_TRUE(reply.error()) << reply.body.constData();
    }
    EXPECT_EQ(procesos(), antes);
}

// An employee of the month without a social security number goes into no file: the log names him.
TEST_P(ProcesosImssBackendTest, theSuaExportNamesTheEmployeesItCannotSend)
{
    // The export needs a year that has IMSS settlements, so the latest one in the data is used
    // instead of a fixed year.
    const int year = sqlScalar(demo(), QStringLiteral("SELECT MAX(LS_YEAR) FROM LIQ_IMSS")).toInt();
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_SEGSOC = NULL WHERE CB_CODIGO = 102"));
    const auto c = admin();
    VelaParams p;
    p.addString(QStringLiteral("Patron"), QStringLiteral("1"));
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("Mes"), 6);
    p.addInteger(QStringLiteral("BorrarMovimientos"), 0);
    const AppserverTestReply reply = llama(*c, "ExportarSUA", p);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // Result is an array whose first element is the folio of the run, the key under which its log
    // is read below.
    const int folio = jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).at(0).toInt();
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
    ASSERT_TRUE(registro.has_value());
    bool nombrado = false;
    for (const ProcesoMensaje &m : registro->mensajes) {
        // Text and type must match in the same message; two messages that each meet one condition
        // do not count.
        nombrado = nombrado || (m.texto.contains(QStringLiteral("Empleado 102 no exportado")) && m.tipo == 1);
    }
    EXPECT_TRUE(nombrado);
    // The run counts the employees it sent.
    ClientDataSet asegurados;
    asegurados.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Empleados"))).toByteArray());
    // Guards the two comparisons below, which would also hold for a run that sent nobody and
    // counted zero.
    ASSERT_GT(asegurados.recordCount(), 1);
    // Both the total and the progress equal the rows sent, so the skipped employee 102 is in
    // neither.
    EXPECT_EQ(registro->maximo, asegurados.recordCount());
    EXPECT_EQ(registro->paso, asegurados.recordCount());
    ClientDataSet movimientos;
    movimientos.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Movimientos"))).toByteArray());
    for (movimientos.first(); !movimientos.eof(); movimientos.next()) {
        EXPECT_NE(movimientos.field(QStringLiteral("SUA_M_INCA")).asString(), QStringLiteral("AT060801"));
    }
}

// An employee hired in January whose salary was raised two weeks later: the asegurados line carries
// the hire's integrated salary with the hire date, not the one in force today.
TEST_F(ProcesosImssTest, theSuaAseguradosLineCarriesTheHiresIntegratedSalary)
{
    const int year = sqlScalar(demo(), QStringLiteral("SELECT MAX(LS_YEAR) FROM LIQ_IMSS")).toInt();
    // He must have a social security number, or the export would leave him out. With no such
    // employee MIN gives NULL, which reads as 0 and stops at the next check.
    const int numero =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_PATRON = '1' "
                                         "AND CB_ACTIVO = 'S' AND COALESCE(CB_SEGSOC, '') <> ''"))
            .toInt();
    ASSERT_GT(numero, 0);
    // The hire on 5 January and the raise on the 19th both fall in the exported month, so the
    // export has two salaries to choose from.
    const QDate ingreso(year, 1, 5);
    // The employee's own row holds the raised salary of 480; the hire's 450.75 exists in KARDEX
    // alone.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = ?, CB_SALARIO = 480, CB_FAC_INT = 1.0493, "
                           "CB_PER_VAR = 0 WHERE CB_CODIGO = ?"),
            {ingreso, numero});
    // Earlier movements of these types would compete with the two inserted below as the source of
    // the salary.
    sqlExec(demo(),
            QStringLiteral("DELETE FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO IN ('ALTA', 'CAMBIO', "
                           "'MULTIP')"),
            {numero});
    for (const auto &[fecha, tipo, salario] :
         {std::tuple{ingreso, "ALTA", 450.75}, std::tuple{ingreso.addDays(14), "CAMBIO", 480.0}}) {
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_GLOBAL, CB_REINGRE, "
                    "US_CODIGO, CB_SALARIO, CB_FAC_INT, CB_PER_VAR) VALUES (?, ?, ?, 5, 'N', 'N', 1, ?, "
                    "1.0493, 0)"),
                {numero, fecha, QString::fromLatin1(tipo), salario});
    }
    const auto c = admin();
    VelaParams p;
    p.addString(QStringLiteral("Patron"), QStringLiteral("1"));
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("Mes"), 1);
    p.addInteger(QStringLiteral("BorrarMovimientos"), 0);
    const AppserverTestReply reply = llama(*c, "ExportarSUA", p);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet asegurados;
    asegurados.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Empleados"))).toByteArray());
    // Moves the data set to his record. The field checks below read the current record, so they
    // would test somebody else if this failed.
    ASSERT_TRUE(asegurados.locate(QStringLiteral("SUA_E_ID"), QString::number(numero)));
    // 450.75 x 1.0493 = 472.971975, rounded to 472.97. The salary in force today would give 480 x
    // 1.0493 = 503.66.
    EXPECT_DOUBLE_EQ(asegurados.field(QStringLiteral("SUA_E_WAGE")).asFloat(), 472.97);
    EXPECT_EQ(asegurados.field(QStringLiteral("SUA_E_INGR")).asDateTime().toQDate(), ingreso);
}

} // namespace cardo
