/*
 * Exercises the Fonacot month from raw text to closed totals: parsing a schedule line, importing
 * it into loans, deleting it, moving the month's status, and building the payment rows and
 * adjustment lists. Two tests call plain functions; the others share a fixture that works on the
 * demo company, whose expected figures are written out here. Data travels as packets: analiza
 * turns text lines into parsed rows, verificarEmpleadosCedulaFonacot proposes employees for
 * unmatched creditors, importarCedulasFonacot stores the result, and direct SQL confirms what was
 * written. The demo data gives the starting states: month 1 is calculated and open (status 2),
 * month 2 is closed (status 3), month 9 has no totals.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/nomina/fonacot_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "nomina/tests/nomina_test_support.h"
#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/core/session_cookies.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

// The fields of a schedule line in both layouts, and what a line alone tells.
TEST(FonacotCedulaLinea, readsBothLayoutsAndNamesEachProblem)
{
    // Each row gives a raw line, its layout (1 is one line per credit, 2 is one line per worker)
    // and the whole parse result flattened to text. A line with problems can still yield its
    // readable fields, so both are compared together: the layout 2 line for month 8 keeps its name
    // and its 980 while reporting the wrong month.
    const struct
    {
        const char *linea;
        int tipo;
        // An amount or employee number that is missing or can't be read shows as 0, so the list of
        // errors is what tells a bad '1,250.50' from a real zero. Several errors are joined with
        // "; " in the order the parser reports them, and that order is part of the check.
        const char *leido; // number|rfc|name|credit|amount|employee|errors
    } casos[] = {
        {"1300091,PEGJ800101AB1,PÉREZ GARCÍA JUAN,41020011,1250.50,102,24,7,N", 1,
         "1300091|PEGJ800101AB1|PÉREZ GARCÍA JUAN|41020011|1250.5|102|"},
        {"1300091,pegj800101ab1,\"PÉREZ, JUAN\",41020011,100,,24", 1,
         "1300091|PEGJ800101AB1|PÉREZ, JUAN|41020011|100|0|"},
        {"1024587,2026,7,1300091,PEGJ800101AB1,12345678901,PÉREZ JUAN,102,2,980.00", 2,
         "1300091|PEGJ800101AB1|PÉREZ JUAN||980|102|"},
        {"1024587,2026,8,1300091,PEGJ800101AB1,12345678901,PÉREZ JUAN,102,2,980.00", 2,
         "1300091|PEGJ800101AB1|PÉREZ JUAN||980|102|La cédula es del mes 8 del año 2026; el proceso es del "
         "mes "
         "7 del año 2026"},
        {"", 1, "||||0|0|Renglón vacío"},
        {"1300091,PEGJ800101AB1,JUAN", 1, "||||0|0|El renglón tiene 3 campos; se esperan de 7 a 9"},
        {"13A0091,PEGJ80,JUAN,410200119,\"1,250.50\",x,24", 1,
         "13A0091|PEGJ80|JUAN|410200119|0|0|Clave del empleado inválido: 'x'; El número de crédito "
         "'410200119' "
         "tiene más de 8 caracteres; Número Fonacot inválido: '13A0091'; RFC inválido: 'PEGJ80'; Retención "
         "mensual inválida: '1,250.50'"},
        {"1300091,PEGJ800101AB1,,,-5,102,24", 1,
         "1300091|PEGJ800101AB1|||0|102|Falta el número de crédito; Falta el nombre del acreditado; "
         "Retención "
         "mensual inválida: '-5'"},
        {"1300091,PEGJ800101AB1,\"JUAN,41020011,100,102,24", 1,
         "||||0|0|Falta la comilla que cierra el texto; El renglón tiene 3 campos; se esperan de 7 a 9"},
    };
    // The unclosed quote in the last row swallows the commas after it, so the seven values count
    // as three fields and two errors come out: the missing quote and the field count.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        // The year 2026 and month 7 stand for the process being run. Layout 2 carries its own year
        // and month in its second and third columns, so they are compared there; layout 1 has no
        // such columns and nothing to compare.
        const LineaCedula l = FonacotServidor::leeLinea(QString::fromUtf8(c.linea), c.tipo, 2026, 7);
        // The four texts go in through one arg call, which replaces %1 to %4 in a single pass, so
        // a percent sign inside a name can't be taken for a later placeholder. The amount prints
        // in its shortest form, which is why 1250.50 is expected as 1250.5.
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(l.noFonacot, l.rfc, l.nombre, l.credito)
                      .arg(l.retencion)
                      .arg(l.claveEmpleado)
                      .arg(l.errores.join(QStringLiteral("; "))),
                  QString::fromUtf8(c.leido));
    }
}

// The credit institute's cycle on the stand-in: the demo's schedules, the import, the deletion,
// the month's status and the payment rows.
class FonacotServidorTest : public NominaEndToEndTest
{
protected:
    // The base SetUp has to run first, because the query needs the demo database. A fatal
    // assertion here also keeps the test body from running.
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        // The year is read from the demo's schedules instead of being fixed, so the tests follow
        // whatever year the demo data holds. With no schedules MAX gives null, which toInt turns
        // into 0, and the next assertion stops the test.
        year = sqlScalar(demo(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_FON")).toInt();
        ASSERT_GT(year, 0);
    }

    // Builds the parameters shared by the parsing and the import of a schedule, so both steps see
    // the same year, month and layout. An empty razon means a schedule for all legal entities at
    // once, and the server treats that differently from a named one.
    VelaParams parametrosCedula(int mes, const QString &razon, int tipoArchivo)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Mes"), mes);
        p.addString(QStringLiteral("RazonSocial"), razon);
        p.addInteger(QStringLiteral("TipoArchivo"), tipoArchivo);
        p.addBoolean(QStringLiteral("NoSustituir"), false);
        p.addBoolean(QStringLiteral("SustituirRegistrosSinDeducciones"), true);
        p.addBoolean(QStringLiteral("SustituirTodos"), false);
        p.addBoolean(QStringLiteral("EmpleadosBaja"), false);
        return p;
    }

    // The lines parsed by the server, as the wizard sends them (the header left out).
    void analiza(ClientDataSet &leidas, const QStringList &lineas, const VelaParams &p, int &errores)
    {
        // The lines travel as a data set with one text column, one row per line. Its width of 4096
        // leaves ample room for a schedule line.
        ClientDataSet renglones;
        renglones.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
        renglones.createDataSet();
        for (const QString &linea : lineas) {
            renglones.append();
            renglones.field(QStringLiteral("Renglon")).setAsString(linea);
            renglones.post();
        }
        // Merging the change log makes the appended rows plain data before they are packed, so the
        // server receives a table of lines and not a list of pending inserts.
        renglones.mergeChangeLog();
        // The parsed rows replace whatever leidas held, so a test can use the same data set for
        // several schedules. The number of lines with errors comes back through errores.
        leidas.setData(APIClienteNomina::getSingleton()
                           .importarCedulasFonacotGetASCII(demoAdmin(), p.varValues(),
                                                           OleVariant::fromByteArray(renglones.data()),
                                                           errores)
                           .toByteArray());
    }

    // Reads one column from the first row to the last as text, which lets a test compare content
    // and order in one expectation. It moves the cursor and leaves it past the last row, so a
    // caller that then wants a single field must position it again.
    QStringList columna(ClientDataSet &ds, const QString &campo)
    {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            valores << ds.field(campo).asString();
        }
        return valores;
    }

    QString rfcDe(int empleado)
    {
        // The RFC is upper-cased because leeLinea also returns it in upper case.
        return sqlScalar(demo(), QStringLiteral("SELECT UPPER(CB_RFC) FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString();
    }
    QString fonacotDe(int empleado)
    {
        // COALESCE turns a null number into an empty string, so an employee without a creditor's
        // number can be tested with isEmpty.
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COALESCE(CB_FONACOT, '') FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString();
    }

    // Stays 0 until SetUp fills it from the demo, and the test bodies then use it for their
    // parameters and queries.
    int year = 0;
};

TEST_F(FonacotServidorTest, theDemoMonthsShowTheirLayoutTotalsAndDifferences)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    // The answer counts layouts from 0 while the TipoArchivo parameter counts from 1: a schedule
    // imported as 1 answers 0, one imported as 2 answers 1, and -1 means there is no schedule.
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 1, QStringLiteral("NORTE")), 0);
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 2, QStringLiteral("NORTE")), 1);
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 3, QStringLiteral("NORTE")), -1);
    // Month 1 has its schedules by legal entity, so asking for the one that covers all entities,
    // with an empty name, finds nothing even though NORTE has one.
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 1, QString()), -1);

    ClientDataSet totales;
    totales.setData(api.getTotalesFonacot(demoAdmin(), year, 1).toByteArray());
    ASSERT_EQ(totales.recordCount(), 1);
    EXPECT_EQ(totales.field(QStringLiteral("FT_STATUS")).asInteger(), 2);
    // The schedule asked for 6508.50 and the payroll retained 4843.38, which leaves the 1665.12
    // checked further down as the total difference. The 2165.75 of BAJIO plus the 4342.75 of NORTE
    // make up the same 6508.50.
    EXPECT_DOUBLE_EQ(totales.field(QStringLiteral("FT_RETENC")).asFloat(), 6508.5);
    EXPECT_DOUBLE_EQ(totales.field(QStringLiteral("FT_NOMINA")).asFloat(), 4843.38);
    EXPECT_EQ(totales.field(QStringLiteral("FT_CUANTOS")).asInteger(), 6);
    EXPECT_EQ(totales.field(QStringLiteral("FT_INCAPA")).asInteger(), 1);
    ClientDataSet porRazon;
    porRazon.setData(api.getTotalesFonacotRS(demoAdmin(), year, 1, QStringLiteral("BAJIO")).toByteArray());
    ASSERT_EQ(porRazon.recordCount(), 1);
    EXPECT_DOUBLE_EQ(porRazon.field(QStringLiteral("FT_RETENC")).asFloat(), 2165.75);
    EXPECT_EQ(porRazon.field(QStringLiteral("FT_STATUS")).asInteger(), 2);
    ClientDataSet vacio;
    // A month without a calculation answers with an empty data set, not with an error; the payroll
    // module relies on this to show its own "Sin Calcular" row.
    vacio.setData(api.getTotalesFonacot(demoAdmin(), year, 9).toByteArray());
    EXPECT_EQ(vacio.recordCount(), 0);

    // The detail whole and with only the differences; the filter takes its two shapes only.
    ClientDataSet detalle;
    detalle.setData(api.fonacotDetallePagoCedula(demoAdmin(), year, 1, QString(), QString()).toByteArray());
    EXPECT_EQ(detalle.recordCount(), 6);
    detalle.setData(
        api.fonacotDetallePagoCedula(demoAdmin(), year, 1, QString(), QStringLiteral(" AND DIFERENCIA <> 0 "))
            .toByteArray());
    EXPECT_EQ(
        columna(detalle, QStringLiteral("PR_REFEREN")),
        (QStringList{QStringLiteral("41060023"), QStringLiteral("41100031"), QStringLiteral("41180068")}));
    // A difference is what the schedule asked minus what the payroll retained: 980.50 - 735.38 =
    // 245.12 for credit 41060023, and 1320.75 - 1400.75 = -80 for 41180068, where too much was
    // retained.
    EXPECT_EQ(columna(detalle, QStringLiteral("DIFERENCIA")),
              (QStringList{QStringLiteral("245.12"), QStringLiteral("1500"), QStringLiteral("-80")}));
    EXPECT_EQ(columna(detalle, QStringLiteral("FE_IN_DESC")),
              (QStringList{QStringLiteral("Sin Incidencia"), QStringLiteral("Incapacidad"),
                           QStringLiteral("Sin Incidencia")}));
    // The last text is a harmless condition and is refused all the same: the filter is a choice
    // between no filter and the differences, not a place for free SQL.
    for (const char *filtro :
         {" OR 1=1", "AND DIFERENCIA <> 0; DELETE FROM FON_TOT", "AND CB_CODIGO = 110"}) {
        SCOPED_TRACE(filtro);
        EXPECT_THROW(
            api.fonacotDetallePagoCedula(demoAdmin(), year, 1, QString(), QString::fromLatin1(filtro)),
            Error);
    }
    detalle.setData(
        api.fonacotDetallePagoCedula(demoAdmin(), year, 1, QStringLiteral("BAJIO"), QString()).toByteArray());
    EXPECT_EQ(detalle.recordCount(), 2);

    ClientDataSet diferencias;
    diferencias.setData(api.fonacotDetalleDiferencias(demoAdmin(), year, 1, QString()).toByteArray());
    ASSERT_EQ(diferencias.recordCount(), 1);
    // The differences are split by cause: 1500 belongs to the credit marked with an incapacity,
    // and the rest is 245.12 - 80 = 165.12. One credit was overpaid and two were underpaid, which
    // gives PagoMas 1 and PagoMenos 2.
    EXPECT_DOUBLE_EQ(diferencias.field(QStringLiteral("Incapacidad")).asFloat(), 1500);
    EXPECT_DOUBLE_EQ(diferencias.field(QStringLiteral("Otro")).asFloat(), 165.12);
    EXPECT_DOUBLE_EQ(diferencias.field(QStringLiteral("Total")).asFloat(), 1665.12);
    EXPECT_EQ(diferencias.field(QStringLiteral("PagoMas")).asInteger(), 1);
    EXPECT_EQ(diferencias.field(QStringLiteral("PagoMenos")).asInteger(), 2);

    // The employee's month: totals and credits.
    ClientDataSet empleadoMes;
    // The last argument chooses the table that is returned: 26 gives one row with the employee's
    // totals, 27 gives a row for each credit. Another number, such as the 3 tried below, is
    // refused with an error.
    empleadoMes.setData(api.getDatosFonacot(demoAdmin(), year, 1, 110, 26).toByteArray());
    ASSERT_EQ(empleadoMes.recordCount(), 1);
    EXPECT_EQ(empleadoMes.field(QStringLiteral("FE_CUANTOS")).asInteger(), 2);
    EXPECT_EQ(empleadoMes.field(QStringLiteral("FE_INCIDE")).asString(), QStringLiteral("I"));
    ClientDataSet creditos;
    creditos.setData(api.getDatosFonacot(demoAdmin(), year, 1, 110, 27).toByteArray());
    EXPECT_EQ(columna(creditos, QStringLiteral("PR_REFEREN")),
              (QStringList{QStringLiteral("41100031"), QStringLiteral("41100047")}));
    EXPECT_THROW(api.getDatosFonacot(demoAdmin(), year, 1, 110, 3), Error);
}

TEST_F(FonacotServidorTest, eachLayoutImportsIntoTheEmployeesLoansWithTheCreditorsTied)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    // Employee 103 has no creditor's number: the schedule's creditor with his RFC is his.
    const QString rfc103 = rfcDe(103);
    // Both conditions must hold for the test to mean anything: without an RFC there is nothing to
    // match by, and with a creditor's number already stored the employee would not need to be
    // tied.
    ASSERT_FALSE(rfc103.isEmpty());
    ASSERT_TRUE(fonacotDe(103).isEmpty());
    const QString fon102 = fonacotDe(102);
    // Each line takes a different path: the first matches employee 102 by number, the second can
    // be matched by RFC alone, the third belongs to nobody, the fourth has an unreadable amount,
    // and the fifth repeats the credit of the first.
    const QStringList lineas = {
        fon102 + QStringLiteral(",") + rfcDe(102) +
            QStringLiteral(",EMPLEADO CIENTO DOS,51020011,1200.00,102,24,2,N"),
        QStringLiteral("7770001,") + rfc103 +
            QStringLiteral(",\"CIENTO TRES, EMPLEADO\",51030011,800.50,,12,0,N"),
        QStringLiteral("7770002,XAXX010101000,ACREDITADO SIN EMPLEADO,51990011,300,,12,0,N"),
        QStringLiteral("7770003,XAXX010101000,RENGLON MALO,51990012,12.3.4,,12,0,N"),
        fon102 + QStringLiteral(",") + rfcDe(102) +
            QStringLiteral(",EMPLEADO CIENTO DOS,51020011,99,102,24,2,N"),
    };
    const VelaParams p = parametrosCedula(5, QStringLiteral("NORTE"), 1);
    int errores = -1;
    ClientDataSet leidas;
    analiza(leidas, lineas, p, errores);
    // The two errors are the bad amount and the repeated credit. A creditor without an employee
    // isn't counted as an error, since the user can still assign one.
    EXPECT_EQ(errores, 2);
    EXPECT_EQ(columna(leidas, QStringLiteral("RENGLON")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("6")}));
    EXPECT_EQ(columna(leidas, QStringLiteral("CB_CODIGO")),
              (QStringList{QStringLiteral("102"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}));
    const QStringList descripciones = columna(leidas, QStringLiteral("DESC_ERROR"));
    EXPECT_EQ(descripciones.at(3), QString::fromUtf8("Retención mensual inválida: '12.3.4'"));
    EXPECT_EQ(descripciones.at(4), QString::fromUtf8("Crédito repetido: ya está en el renglón 2"));

    ClientDataSet creditores;
    creditores.setData(
        api.verificarEmpleadosCedulaFonacot(demoAdmin(), OleVariant::fromByteArray(leidas.data()))
            .toByteArray());
    // Five lines leave two creditors to settle: employee 102 is already linked, and the lines with
    // a bad amount or a repeated credit are left out.
    ASSERT_EQ(creditores.recordCount(), 2);
    creditores.first();
    EXPECT_EQ(creditores.field(QStringLiteral("NFonacotAntes")).asString(), QStringLiteral("7770001"));
    EXPECT_EQ(creditores.field(QStringLiteral("NEmpleadoActual")).asString(), QStringLiteral("103"));
    EXPECT_TRUE(creditores.field(QStringLiteral("Elegido")).asBoolean());
    EXPECT_FALSE(creditores.field(QStringLiteral("Mostrar")).asBoolean()); // matched by RFC
    EXPECT_TRUE(creditores.field(QStringLiteral("EmpleadosEncontrados"))
                    .asString()
                    .startsWith(QStringLiteral("103|")));
    creditores.next();
    EXPECT_EQ(creditores.field(QStringLiteral("NombreActual")).asString(), QStringLiteral("No encontrado"));
    EXPECT_TRUE(creditores.field(QStringLiteral("Mostrar")).asBoolean());
    // The user also ties the second creditor to employee 103: the server keeps the first tie only.
    creditores.edit();
    creditores.field(QStringLiteral("NEmpleadoActual")).setAsString(QStringLiteral("103"));
    creditores.field(QStringLiteral("Elegido")).setAsBoolean(true);
    creditores.post();
    // The edits are merged so that the packet holds the user's choices as its current rows when it
    // goes out with the import.
    creditores.mergeChangeLog();

    VelaParams importa = p;
    // The ties go inside the parameters as a packet of their own, beside the parsed lines. The
    // per-worker import further down does without them, since its valid line already names a known
    // employee.
    importa.addVariant(QStringLiteral("EmpleadosEncontrados"), OleVariant::fromByteArray(creditores.data()));
    api.importarCedulasFonacot(demoAdmin(), importa.varValues(), OleVariant::fromByteArray(leidas.data()));
    // The import also writes the creditor's number into the employee's record, so later schedules
    // can match employee 103 by number.
    EXPECT_EQ(fonacotDe(103), QStringLiteral("7770001"));
    // Two of the five lines are stored. The creditor whose tie was refused gets no row, and
    // neither do the two lines with errors.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO, PR_REFEREN, PF_PAGO FROM PCED_FON WHERE PE_MES = 5 ORDER BY "
                             "PF_RENGLON")),
        (QStringList{QStringLiteral("102|51020011|1200"), QStringLiteral("103|51030011|800.5")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT PR_TIPO, PR_STATUS, PR_PAG_PER FROM PRESTAMO WHERE PR_REFEREN IN "
                                   "('51020011', '51030011') ORDER BY CB_CODIGO")),
              (QStringList{QStringLiteral("N|0|1200"), QStringLiteral("N|0|800.5")}));
    // The month's record of each loan starts with the amount the schedule asks for and with 0 in
    // PF_NOMINA.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO, PF_PAGO, PF_NOMINA FROM PRE_FON_MES WHERE PF_MES = 5 AND "
                             "PR_REFEREN LIKE '510%' ORDER BY CB_CODIGO")),
        (QStringList{QStringLiteral("102|1200|0"), QStringLiteral("103|800.5|0")}));
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 5, QStringLiteral("NORTE")), 0);
    EXPECT_EQ(
        api.getConteoCedula(demoAdmin(), QString::number(year), QStringLiteral("5"), QStringLiteral("NORTE")),
        2);
    // The summary with the rows left unprocessed, the refused tie in the log.
    QString detalle;
    ClientDataSet sinProcesar;
    sinProcesar.setData(api.getDetalleImportacion(demoAdmin(), detalle).toByteArray());
    EXPECT_TRUE(detalle.contains(QString::fromUtf8("Nuevos: 2"))) << detalle.toStdString();
    // The 5 credits in total are the 2 new ones plus the 3 listed as not processed: the refused
    // tie, the bad amount and the repeated credit.
    EXPECT_TRUE(detalle.contains(QString::fromUtf8("Total de créditos: 5"))) << detalle.toStdString();
    EXPECT_EQ(columna(sinProcesar, QStringLiteral("NFonacot")),
              (QStringList{QStringLiteral("7770002"), QStringLiteral("7770003"), fon102}));
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO_MSG WHERE PM_TEXTO LIKE '%Acreditado 7770002 no "
                              "asignado: el empleado #103 ya tiene%'")),
        1);

    // The per-worker layout: year and month from each line; the worker's number makes the loan.
    const QString fon106 = fonacotDe(106);
    // The second line says month 7 while the process is for month 6, so it is counted as an error
    // and left out of the import.
    const QStringList porTrabajador = {
        QStringLiteral("1024587,%1,6,%2,%3,12345678901,EMPLEADO CIENTO SEIS,106,2,1450.75")
            .arg(year)
            .arg(fon106, rfcDe(106)),
        QStringLiteral("1024587,%1,7,%2,%3,12345678901,EMPLEADO CIENTO DOS,102,1,10")
            .arg(year)
            .arg(fon102, rfcDe(102)),
    };
    const VelaParams pt = parametrosCedula(6, QString(), 2);
    analiza(leidas, porTrabajador, pt, errores);
    EXPECT_EQ(errores, 1);
    api.importarCedulasFonacot(demoAdmin(), pt.varValues(), OleVariant::fromByteArray(leidas.data()));
    // The per-worker layout has no credit number, so the loan's reference is made from the last
    // eight characters of the worker's Fonacot number. PF_CREDITOS keeps the 2 from the line, the
    // number of credits that the single amount covers.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CB_CODIGO, PR_REFEREN, PF_PAGO, PF_CREDITOS FROM PCED_FON WHERE PE_MES = 6")),
              QStringList{QStringLiteral("106|%1|1450.75|2").arg(fon106.right(8))});
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 6, QString()), 1);
}

TEST_F(FonacotServidorTest, aClosedMonthAndAnIncompatibleEarlierScheduleRefuseTheImport)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    ClientDataSet leidas;
    int errores = 0;
    analiza(leidas, {QStringLiteral("1300091,PEGJ800101AB1,JUAN,41020011,100,,24")},
            parametrosCedula(1, QStringLiteral("NORTE"), 1), errores);
    // One packet serves all the imports in this test. The layout 1 line carries no month, so it
    // can be parsed for month 1 and still be imported into month 4.
    const OleVariant datos = OleVariant::fromByteArray(leidas.data());
    const struct
    {
        int mes;
        const char *razon;
        int tipo;
        const char *mensaje;
    } casos[] = {
        {2, "NORTE", 2, "cerrado (estatus de Afectada Total)"},
        {1, "NORTE", 2, "con el formato Cédula por crédito"},
        {1, "", 1, "por razón social"},
        {1, "NADA", 1, "No existe la razón social 'NADA'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        try {
            api.importarCedulasFonacot(
                demoAdmin(), parametrosCedula(c.mes, QString::fromLatin1(c.razon), c.tipo).varValues(),
                datos);
            ADD_FAILURE() << "la importación no se rechazó";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.mensaje)))
                << error.message().toStdString();
        }
    }
    // A schedule for all legal entities closes the month to the legal entities one by one.
    api.importarCedulasFonacot(demoAdmin(), parametrosCedula(4, QString(), 1).varValues(), datos);
    EXPECT_THROW(api.importarCedulasFonacot(
                     demoAdmin(), parametrosCedula(4, QStringLiteral("NORTE"), 1).varValues(), datos),
                 Error);
    // The accepted schedule for all entities leaves a single header in month 4, so the refused one
    // for NORTE added none. The 9 rows in months 1 and 2 likewise show that the earlier refusals
    // left nothing behind.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_ENC WHERE PE_MES = 4")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES IN (1, 2)")), 9);
}

TEST_F(FonacotServidorTest, aScheduleIsDeletedOnlyWithRecordsAndWithoutDeductions)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    const auto elimina = [&](int mes, const QString &razon) {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Mes"), mes);
        p.addString(QStringLiteral("RazonSocial"), razon);
        OleVariant datos;
        api.eliminarCedulaFonacot(demoAdmin(), p.varValues(), datos);
    };
    const QString y = QString::number(year);
    // Month 1 already has deductions made by the payroll, and that alone blocks the deletion.
    // Month 7 is refused for the opposite reason: there is nothing to delete.
    EXPECT_GT(api.getConteoCedulaAfectada(demoAdmin(), y, QStringLiteral("1"), QStringLiteral("NORTE")), 0);
    EXPECT_THROW(elimina(1, QStringLiteral("NORTE")), Error);
    EXPECT_EQ(api.getConteoCedula(demoAdmin(), y, QStringLiteral("7"), QStringLiteral("NORTE")), 0);
    EXPECT_THROW(elimina(7, QStringLiteral("NORTE")), Error);
    // Year and month reach this call as text, so text that isn't a number has to end in an error
    // and not in the query.
    EXPECT_THROW(api.getConteoCedula(demoAdmin(), QStringLiteral("1 OR 1=1"), QStringLiteral("7"), QString()),
                 Error);

    ClientDataSet leidas;
    int errores = 0;
    const VelaParams p = parametrosCedula(7, QStringLiteral("NORTE"), 1);
    analiza(leidas,
            {fonacotDe(102) + QStringLiteral(",") + rfcDe(102) + QStringLiteral(",DOS,61020011,500,102,12")},
            p, errores);
    api.importarCedulasFonacot(demoAdmin(), p.varValues(), OleVariant::fromByteArray(leidas.data()));
    EXPECT_EQ(api.getConteoCedula(demoAdmin(), y, QStringLiteral("7"), QStringLiteral("NORTE")), 1);
    EXPECT_EQ(api.getConteoCedulaAfectada(demoAdmin(), y, QStringLiteral("7"), QStringLiteral("NORTE")), 0);
    elimina(7, QStringLiteral("NORTE"));
    EXPECT_EQ(api.getConteoCedula(demoAdmin(), y, QStringLiteral("7"), QStringLiteral("NORTE")), 0);
    // The answer goes back to -1, so after the deletion the month can take a schedule of either
    // layout again.
    EXPECT_EQ(api.fonacotTipoCedula(demoAdmin(), year, 7, QStringLiteral("NORTE")), -1);
    // The loan itself survives the deletion: its status goes from the 0 it gets on import to 1,
    // while its row for the month disappears.
    EXPECT_EQ(filas(QStringLiteral("SELECT PR_STATUS FROM PRESTAMO WHERE PR_REFEREN = '61020011'")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRE_FON_MES WHERE PR_REFEREN = '61020011'")), 0);
}

TEST_F(FonacotServidorTest, theMonthClosesAndOpensOnlyByItsStatusAndTheRightsBits)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    // Changes one field of the month's totals as a client would: read the row, edit it, post it
    // and send back just the delta. It returns the server's error count, 0 for accepted and 1 for
    // refused; the starting -1 shows when the counter was not filled in. The month must have
    // totals, or there is no row to edit.
    const auto cambia = [&](const OleVariant &empresa, int mes, const char *campo, const QVariant &valor) {
        ClientDataSet totales;
        totales.setData(api.getTotalesFonacot(empresa, year, mes).toByteArray());
        totales.edit();
        // The type of the literal chooses the setter: 1.0 is written as a float for FT_RETENC, and
        // whole numbers as integers for the status.
        if (valor.typeId() == QMetaType::Double) {
            totales.field(QString::fromLatin1(campo)).setAsFloat(valor.toDouble());
        } else {
            totales.field(QString::fromLatin1(campo)).setAsInteger(valor.toInt());
        }
        totales.post();
        int errores = -1;
        api.grabaTotalesFonacot(empresa, OleVariant::fromByteArray(totales.delta()), errores);
        return errores;
    };
    // Reads the status straight from the table, so a refusal is confirmed by what is stored and
    // not just by the count returned.
    const auto status = [&](int mes) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT FT_STATUS FROM FON_TOT WHERE FT_YEAR = ? AND FT_MONTH = ?"),
                         {year, mes})
            .toInt();
    };
    EXPECT_EQ(cambia(demoAdmin(), 1, "FT_STATUS", 3), 0);
    EXPECT_EQ(status(1), 3);
    EXPECT_EQ(cambia(demoAdmin(), 1, "FT_STATUS", 1), 1); // 3 only goes back to 2
    EXPECT_EQ(cambia(demoAdmin(), 1, "FT_STATUS", 2), 0);
    EXPECT_EQ(status(1), 2);
    EXPECT_EQ(cambia(demoAdmin(), 1, "FT_STATUS", 0), 1);
    // An amount can't be changed this way even while the month is open, so a client can't alter
    // the calculated figures through the same call that moves the status.
    EXPECT_EQ(cambia(demoAdmin(), 1, "FT_RETENC", 1.0), 1);
    EXPECT_EQ(status(1), 2);

    // A closed month refuses the processes that would change it, whatever the client sends.
    VelaParams p;
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("Mes"), 2);
    EXPECT_THROW(api.ajusteRetFonacot(demoAdmin(), p.varValues()), Error);
    EXPECT_THROW(api.calcularPagoFonacot(demoAdmin(), p.varValues()), Error);
    EXPECT_THROW(api.ajusteRetFonacotCancelacion(demoAdmin(), p.varValues()), Error);
    VelaParams abierto;
    abierto.addInteger(QStringLiteral("Year"), year);
    abierto.addInteger(QStringLiteral("Mes"), 1);
    EXPECT_NO_THROW(api.ajusteRetFonacot(demoAdmin(), abierto.varValues()));
    EXPECT_NO_THROW(api.ajusteRetFonacotCancelacion(demoAdmin(), abierto.varValues()));
    // Deleting a closed month's calculation is refused; an open one goes with its detail.
    const auto borra = [&](int mes) {
        ClientDataSet totales;
        totales.setData(api.getTotalesFonacot(demoAdmin(), year, mes).toByteArray());
        totales.deleteRecord();
        int errores = -1;
        api.grabaTotalesFonacot(demoAdmin(), OleVariant::fromByteArray(totales.delta()), errores);
        return errores;
    };
    EXPECT_EQ(borra(2), 1);
    EXPECT_EQ(status(2), 3);

    // A user with the view bit only may neither close, open nor delete.
    RightsTable derechos(server->storage());
    // The bits are checked one at a time: 1 lets the user read the totals, 8 allows closing (2 to
    // 3) and 16 allows opening (3 to 2). Holding 8 without 16 lets the user close a month that he
    // then can't open again.
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), FonacotServidor::kDerechoTotales, 1);
    SessionCookies::processWide().clear();
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    EXPECT_EQ(cambia(demoUsuario(), 1, "FT_STATUS", 3), 1);
    EXPECT_EQ(cambia(demoUsuario(), 2, "FT_STATUS", 2), 1);
    EXPECT_EQ(status(1), 2);
    EXPECT_EQ(status(2), 3);
    // The new rights apply to the next call without another login, so the same user can go through
    // each combination.
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), FonacotServidor::kDerechoTotales, 1 | 8);
    EXPECT_EQ(cambia(demoUsuario(), 1, "FT_STATUS", 3), 0);
    EXPECT_EQ(cambia(demoUsuario(), 1, "FT_STATUS", 2), 1);
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), FonacotServidor::kDerechoTotales, 1 | 16);
    EXPECT_EQ(cambia(demoUsuario(), 1, "FT_STATUS", 2), 0);
    EXPECT_EQ(status(1), 2);
    // Without the employee screen's right the employee's month is not read.
    EXPECT_THROW(api.getDatosFonacot(demoUsuario(), year, 1, 110, 26), Error);
    // With no bits left even reading is refused, and here the refusal is an exception, while a
    // refused status change is reported through the error count.
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), FonacotServidor::kDerechoTotales, 0);
    EXPECT_THROW(api.fonacotDetallePagoCedula(demoUsuario(), year, 1, QString(), QString()), Error);
}

TEST_F(FonacotServidorTest, thePaymentRowsFollowTheLayoutOfTheImportedSchedule)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    // Generates the payment rows of a month and loads them into leidas. The rows come back in the
    // output argument, so the test reads them from there and not from the path given in
    // CedulaPago.
    const auto genera = [&](int mes, const QString &razon, ClientDataSet &leidas) {
        VelaParams p;
        p.addString(QStringLiteral("CedulaPago"), QStringLiteral("/tmp/no-se-escribe.csv"));
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Mes"), mes);
        p.addString(QStringLiteral("RazonSocial"), razon);
        p.addBoolean(QStringLiteral("IgnorarIncapacidades"), true);
        OleVariant datos;
        api.generarCedulaPagoFonacot(demoAdmin(), p.varValues(), datos);
        leidas.setData(datos.toByteArray());
    };
    ClientDataSet leidas;
    genera(1, QStringLiteral("NORTE"), leidas);
    EXPECT_EQ(columna(leidas, QStringLiteral("NO_CREDITO")),
              (QStringList{QStringLiteral("41020011"), QStringLiteral("41060023"), QStringLiteral("41100031"),
                           QStringLiteral("41100047")}));
    // These are the amounts the payroll really retained, not those the schedule asked for: credit
    // 41060023 shows 735.38 although 980.50 was asked, and 41100031 shows 0.
    EXPECT_EQ(columna(leidas, QStringLiteral("RETENCION_REAL")),
              (QStringList{QStringLiteral("1250"), QStringLiteral("735.38"), QStringLiteral("0"),
                           QStringLiteral("612.25")}));
    // The incidence belongs to the employee and so marks both credits of employee 110, including
    // 41100047, which was retained in full.
    EXPECT_EQ(columna(leidas, QStringLiteral("INCIDENCIA")),
              (QStringList{QString(), QString(), QStringLiteral("I"), QStringLiteral("I")}));
    // NORTE's schedule for month 2 is per worker, so the rows change shape and gain columns such
    // as NO_CT and MES_EMISION. Month 3 has no schedule to take a layout from and is refused.
    genera(2, QStringLiteral("NORTE"), leidas);
    ASSERT_NE(leidas.findField(QStringLiteral("NO_CT")), nullptr);
    EXPECT_EQ(columna(leidas, QStringLiteral("MES_EMISION")),
              QStringList(leidas.recordCount(), QStringLiteral("2")));
    EXPECT_THROW(genera(3, QStringLiteral("NORTE"), leidas), Error);
}

TEST(FonacotPorcentaje, isTheShareRetainedWithTwoDecimalsAtMost)
{
    const struct
    {
        double retenc, nomina, ajuste;
        // The share is what was retained plus the adjustment, over what was asked: (900 + 100) /
        // 1000 gives 100%, and 4843.38 / 6508.5 gives 74.42%. Trailing zeros are dropped, as in
        // 90%, but a zero on either side gives the fixed text 0.00%, which also covers division by
        // zero.
        const char *texto;
    } casos[] = {{1000, 900, 0, "90%"},        {1000, 0, 0, "0.00%"},    {0, 900, 0, "0.00%"},
                 {1000, 333.333, 0, "33.33%"}, {1000, 900, 100, "100%"}, {6508.5, 4843.38, 0, "74.42%"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DmNomina::porcentajeFonacot(c.retenc, c.nomina, c.ajuste), QString::fromLatin1(c.texto));
    }
}

// The payroll module's data sets of the month over the demo: totals, detail, status moves.
TEST_F(FonacotServidorTest, theModuleReadsTheMonthAndMovesItsStatusByTheRules)
{
    int mes = 1;
    // The month is captured by reference, so assigning mes later moves the whole module to another
    // month without setting the callback again. The callback is valid only while this test body
    // runs.
    dm->contexto().imssMes = [&mes] { return mes; };
    dm->contexto().imssYear = [this] { return year; };
    dm->contexto().razonSocial = [] { return QStringLiteral("NORTE"); };
    VelaClientDataSet &tot = dm->cdsFonTot();
    tot.conectar();
    EXPECT_EQ(tot.field(QStringLiteral("FT_STATUS")).displayText(), QStringLiteral("Calculada Total"));
    EXPECT_EQ(tot.field(QStringLiteral("FT_PORCENTAJE")).asString(), QStringLiteral("74.42%"));
    EXPECT_DOUBLE_EQ(tot.field(QStringLiteral("FT_DIFERENCIAS")).asFloat(), 1665.12);
    // Another month's status leaves the totals shown as they were.
    EXPECT_EQ(dm->getStatusFonacot(2, year), 3);
    EXPECT_EQ(tot.field(QStringLiteral("FT_MONTH")).asInteger(), 1);

    VelaClientDataSet &rs = dm->cdsFonTotRs();
    // The flag takes effect when the data set is read, so it is set before conectar and needs
    // refrescar after a change. NORTE alone gives 1250 + 980.50 + 1500 + 612.25 = 4342.75.
    dm->todasLasRazones = false;
    rs.conectar();
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("FT_RETENC")).asFloat(), 4342.75);
    dm->todasLasRazones = true;
    rs.refrescar();
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("FT_RETENC")).asFloat(), 6508.5);

    VelaClientDataSet &detalle = dm->cdsFonTotDetalle();
    detalle.conectar();
    EXPECT_EQ(detalle.recordCount(), 6);
    dm->fonacotSoloDiferencias = true;
    detalle.refrescar();
    EXPECT_EQ(detalle.recordCount(), 3);
    EXPECT_EQ(detalle.field(QStringLiteral("PR_STATUS")).displayText(), QStringLiteral("Activo"));

    dm->contexto().empleado = [] { return 110; };
    dm->cdsFonEmp().conectar();
    EXPECT_EQ(dm->cdsFonEmp().field(QStringLiteral("FE_INCIDE")).displayText(),
              QStringLiteral("Incapacidad"));
    dm->cdsFoncre().conectar();
    dm->cdsFoncre().last();
    EXPECT_DOUBLE_EQ(dm->cdsFoncre().field(QStringLiteral("FC_MONTO")).asFloat(), 612.25);

    // Closing asks first; from the wrong status it says which status it needs.
    dialogos.respuestasSiNo = {false, true, true, true};
    EXPECT_FALSE(dm->abreCierraCalculo(true));
    EXPECT_TRUE(dm->abreCierraCalculo(true));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT FT_STATUS FROM FON_TOT WHERE FT_MONTH = 1")), 3);
    // The month is closed by now, so closing it again fails on the status, whatever the user would
    // answer.
    EXPECT_FALSE(dm->abreCierraCalculo(true));
    EXPECT_EQ(
        dialogos.informaciones.last(),
        QString::fromUtf8("¡ Atención !|El status de cálculo Fonacot debe ser igual a Calculada Total"));
    // Deleting a closed month is refused before anything is asked.
    const int preguntas = int(dialogos.preguntas.size());
    dm->borraCalculoFonacot();
    EXPECT_EQ(dialogos.errores.last(), QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
    EXPECT_EQ(dialogos.preguntas.size(), preguntas);
    EXPECT_TRUE(dm->abreCierraCalculo(false));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT FT_STATUS FROM FON_TOT WHERE FT_MONTH = 1")), 2);

    // A month without totals shows one row "Sin Calcular" with nothing to delete.
    mes = 9;
    tot.refrescar();
    ASSERT_EQ(tot.recordCount(), 1);
    // The row shown for a month without totals must not count as a pending change, or it could
    // later be sent to the server as a new record.
    EXPECT_EQ(tot.changeCount(), 0);
    EXPECT_EQ(tot.field(QStringLiteral("FT_PORCENTAJE")).asString(), QStringLiteral("0.00%"));
    dm->borraCalculoFonacot();
    EXPECT_EQ(dialogos.informaciones.last(), QStringLiteral("Totales de Fonacot|No hay datos para borrar"));

    // The open month is deleted on Yes.
    mes = 1;
    // The data set still shows the made-up row of month 9, so it has to be read again before the
    // deletion can act on month 1.
    tot.refrescar();
    dialogos.respuestasSiNo = {true};
    dm->borraCalculoFonacot();
    EXPECT_TRUE(dialogos.preguntas.last().endsWith(
        QString::fromUtf8("¿Desea borrar completamente el Cálculo Fonacot de Enero de %1?").arg(year)));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FON_TOT WHERE FT_MONTH = 1")), 0);
    // The credits of the calculation must go with the totals; otherwise they would remain as
    // detail of a month that no longer has a calculation.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FON_CRE WHERE FT_MONTH = 1")), 0);
}

} // namespace cardo

namespace cardo {

// The adjustment's and the cancellation's verification lists: the month's credits of the employees
// the filters keep; the cancellation's, those with an adjustment recorded.
TEST_F(FonacotServidorTest, theAdjustmentListsNameTheMonthsCreditsOfTheEmployeesTheFiltersKeep)
{
    APIClienteNomina &api = APIClienteNomina::getSingleton();
    // Flattens a packet into one text per row, with the requested columns in the given order and
    // separated by spaces, so a whole list can be compared at once. The local list hides the
    // fixture's filas helper inside this lambda.
    const auto lista = [&](const OleVariant &paquete, const QStringList &campos) {
        ClientDataSet ds;
        ds.setData(paquete.toByteArray());
        QStringList filas;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (const QString &campo : campos) {
                celdas << ds.field(campo).asString();
            }
            filas << celdas.join(u' ');
        }
        return filas;
    };
    const QStringList ajuste{QStringLiteral("CB_CODIGO"),      QStringLiteral("K_PR_REFEREN"),
                             QStringLiteral("K_RETENCION"),    QStringLiteral("K_PAGO_FONACOT"),
                             QStringLiteral("K_AJUSTE_CARGO"), QStringLiteral("K_AJUSTE_FAVOR")};
    VelaParams p;
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("Mes"), 1);
    p.addString(QStringLiteral("TPrestamo"), QStringLiteral("N"));
    // The gap between what was asked and what was retained becomes a charge or a credit in favour,
    // and both are shown as positive numbers: 980.50 - 735.38 gives a charge of 245.12, and
    // 1400.75 - 1320.75 gives 80 in favour. Credits without a difference are listed too, with
    // zeros.
    EXPECT_EQ(lista(api.ajusteRetFonacotGetLista(demoAdmin(), p.varValues()), ajuste),
              (QStringList{QStringLiteral("102 41020011 1250 1250 0 0"),
                           QStringLiteral("106 41060023 735.38 980.5 245.12 0"),
                           QStringLiteral("110 41100031 0 1500 1500 0"),
                           QStringLiteral("110 41100047 612.25 612.25 0 0"),
                           QStringLiteral("114 41140052 845 845 0 0"),
                           QStringLiteral("118 41180068 1400.75 1320.75 0 80")}));
    // Employee 1 is in the range but has no credit in the month, so the range narrows the list and
    // can't add to it. The parameter stays in p and also limits the cancellation list below.
    p.addString(QStringLiteral("RangoLista"), QStringLiteral("CB_CODIGO IN (106, 118, 1)"));
    EXPECT_EQ(lista(api.ajusteRetFonacotGetLista(demoAdmin(), p.varValues()), {QStringLiteral("CB_CODIGO")}),
              (QStringList{QStringLiteral("106"), QStringLiteral("118")}));
    // The cancellation lists only the credits with an adjustment in the month.
    sqlExec(demo(), QStringLiteral(
                        "UPDATE FON_CRE SET FC_AJUSTE = -80 WHERE FT_MONTH = 1 AND PR_REFEREN = '41180068'"));
    EXPECT_EQ(lista(api.ajusteRetFonacotCancelacionGetLista(demoAdmin(), p.varValues()),
                    {QStringLiteral("CB_CODIGO"), QStringLiteral("K_PR_REFEREN"),
                     QStringLiteral("K_CARGO_CANCELAR"), QStringLiteral("K_ABONO_CANCELAR")}),
              (QStringList{QStringLiteral("118 41180068 0 80")}));
    VelaParams vacio;
    vacio.addInteger(QStringLiteral("Year"), year);
    vacio.addInteger(QStringLiteral("Mes"), 9);
    // A month without a calculation gives an empty list instead of an error.
    EXPECT_TRUE(lista(api.ajusteRetFonacotGetLista(demoAdmin(), vacio.varValues()), ajuste).isEmpty());
}

} // namespace cardo
