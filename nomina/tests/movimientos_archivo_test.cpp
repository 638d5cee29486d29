/*
 * Checks the payroll movements file from single lines up to a full round trip against the test
 * server. The line test calls the parser alone; the fixture's tests go through the process module
 * and the server calls. There a file is loaded as raw text lines, the server parses them into rows
 * with an error count, rows in error are dropped, and the rest is sent to be imported. The fixture
 * keeps weekly period 4 open and empty as the target, while period 3 supplies the movements to
 * export. Each test sets the company first, because the helpers pass it to the server.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/nomina/movimientos_archivo.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "nomina/tests/nomina_test_support.h"
#include "process/exporta_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/nomina/api_cliente_nomina.h"
#include "test_support/temp_dir.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

// The fields of a line in both layouts of the movements file, and what a line alone tells.
TEST(MovimientosArchivoLinea, readsBothLayoutsAndNamesEachProblem)
{
    // Layout 0 has no separators: the samples right-align the employee in nine characters and the
    // concept in five, so in "        7   10000000000000010.00" position alone tells concept 10
    // from the zeros of the amount. Layout 1 is comma separated with quoted text, where a doubled
    // quote stands for one.
    const struct
    {
        const char *linea;
        // A wrong field count leaves the whole line at zero, as with the five fields of
        // 5,1,2,5,"X". A bad single field leaves just that field at zero: "abc" gives employee 0
        // while concept 1 and amount 2.5 are still read.
        int formato;
        // When true the fourth field is a company code that must be present; when false it is a
        // reference that may be empty but has a limit of 8 characters. A reference that is too
        // long is reported and still returned whole.
        bool acumulados;
        const char *leido; // employee|concept|amount|fourth|errors
    } casos[] = {
        {"      123   45000000000001234.50ABC       ", 0, false, "123|45|1234.5|ABC|"},
        {"        7   10-00000000001234.56NEG       ", 0, false, "7|10|-1234.56|NEG|"},
        {"        7   10000000000000010.00", 0, false, "7|10|10||"},
        {"      123,   45,000000000001234.50,\"ABC\"", 1, false, "123|45|1234.5|ABC|"},
        {"        7,   10,-000000000001234.56,\"A\"\"B\"", 1, false, "7|10|-1234.56|A\"B|"},
        {"5,1,2.5,\"RS1\"", 1, true, "5|1|2.5|RS1|"},
        {"", 0, false, "0|0|0||Renglón vacío"},
        {"5,1,2,5,\"X\"", 1, false, "0|0|0||El renglón tiene 5 campos; se esperan 4"},
        {"abc,1,2.5,\"\"", 1, false, "0|1|2.5||Número de empleado inválido: 'abc'"},
        {"5,1,\"2,5\",\"\"", 1, false, "5|1|0||Monto inválido: '2,5'"},
        {"5,1,2.5,\"REFERENCIA\"", 1, false,
         "5|1|2.5|REFERENCIA|La referencia 'REFERENCIA' tiene más de 8 "
         "caracteres"},
        {"5,1,2.5,\"\"", 1, true, "5|1|2.5||Falta la razón social"},
        {"5,1,1e3,\"X", 1, false, "5|1|0|X|Falta la comilla que cierra el texto; Monto inválido: '1e3'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        const LineaMovimiento l =
            MovimientosArchivo::leeLinea(QString::fromUtf8(c.linea), c.formato, c.acumulados);
        // The amount prints without trailing zeros, so 1234.50 in the line is compared as 1234.5.
        // Errors are joined in the order found: in the last case the missing quote comes before
        // the bad amount.
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(l.empleado)
                      .arg(l.concepto)
                      .arg(l.monto)
                      .arg(l.cuarto, l.errores.join(QStringLiteral("; "))),
                  QString::fromUtf8(c.leido));
    }
}

// The payroll module's movements file on the stand-in: export, parse and import.
class MovimientosArchivoTest : public NominaEndToEndTest
{
protected:
    // The base set-up has to run first, since it reads the demo year that the insert below needs.
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        if (cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 4")) == 0) {
            sqlExec(demo(),
                    QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_STATUS) "
                                   "VALUES (?, 1, 4, 'Semana 4', 0)"),
                    {periodo.year});
        }
        // The period may already have been there with another status, so it is put back to 0
        // whether or not it was just inserted.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = 0 WHERE PE_TIPO = 1 AND PE_NUMERO = 4"));
        sqlExec(demo(), QStringLiteral("DELETE FROM MOVIMIEN WHERE PE_TIPO = 1 AND PE_NUMERO = 4"));
    }

    // "employee|concept|amount|reference" of the period's amounts.
    QStringList movimientos(int numero)
    {
        // Earnings and deductions stay as two values, so a row reads like "1|10|100|0|A". The
        // period is left out of the text, which lets the rows of period 3 be compared directly
        // with those of period 4.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CB_CODIGO, CO_NUMERO, MO_PERCEPC, MO_DEDUCCI, MO_REFEREN FROM "
                                   "MOVIMIEN WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? ORDER "
                                   "BY CB_CODIGO, CO_NUMERO, MO_REFEREN"),
                    {periodo.year, numero});
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < 5; ++i) {
                valores << q.value(i).toString();
            }
            filas << valores.join(u'|');
        }
        return filas;
    }

    // Operacion 0 is the starting value here. A test that wants the summing run adds the same name
    // again with 1 before it sends the parameters.
    VelaParams parametros(int numero, int formato, int importacion = 0)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), periodo.year);
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addInteger(QStringLiteral("Numero"), numero);
        p.addInteger(QStringLiteral("Formato"), formato);
        p.addInteger(QStringLiteral("Importacion"), importacion);
        p.addInteger(QStringLiteral("Operacion"), 0);
        p.addInteger(QStringLiteral("TipoMonto"), 0);
        p.addBoolean(QStringLiteral("ExcederLimites"), false);
        return p;
    }

    // The file's lines as the process module reads them, parsed by the server.
    void analiza(ClientDataSet &filas, const QString &archivo, const VelaParams &p, int &errores)
    {
        // The server expects raw text, one line per row in a single column; splitting into fields
        // happens there and not in this helper.
        ClientDataSet lineas;
        lineas.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
        ImportaArchivo::cargaArchivoEnDataSet(lineas, archivo, CodePage::Cp850);
        // The loaded lines become plain base rows, so the packet sent carries them as data and not
        // as pending insertions.
        lineas.mergeChangeLog();
        filas.setData(APIClienteNomina::getSingleton()
                          .importarMovimientosGetASCII(demo_, p.varValues(),
                                                       OleVariant::fromByteArray(lineas.data()), errores)
                          .toByteArray());
    }

    void importa(ClientDataSet &filas, const VelaParams &p)
    {
        // Rows flagged by the parser must go before the import, and the merge after it settles
        // those deletions so that the packet holds just the remaining rows.
        ImportaArchivo::borraRenglonesConError(filas);
        filas.mergeChangeLog();
        APIClienteNomina::getSingleton().importarMovimientos(demo_, p.varValues(),
                                                             OleVariant::fromByteArray(filas.data()));
    }

    // Set by each test before it calls analiza or importa.
    OleVariant demo_ = OleVariant();
    testing::TempDir dir;
};

TEST_F(MovimientosArchivoTest, anExportedPeriodImportsIntoAnotherWithTheSameMovements)
{
    demo_ = demoAdmin();
    // The ñ checks that the text survives writing and reading in code page 850, and 12.34 that the
    // cents do.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                           "MO_REFEREN, MO_PERCEPC, MO_DEDUCCI) VALUES (?, 1, 3, 2, 10, 'Peña-1', 12.34, 0)"),
            {periodo.year});
    const QStringList origen = movimientos(3);
    // Guards against a round trip that would pass by comparing lists with next to nothing in them.
    ASSERT_GE(origen.size(), 6);
    for (const int formato : {0, 1}) {
        SCOPED_TRACE(formato);
        // Without this the second layout could pass on the rows that the first one left in period
        // 4.
        sqlExec(demo(), QStringLiteral("DELETE FROM MOVIMIEN WHERE PE_TIPO = 1 AND PE_NUMERO = 4"));
        VelaParams p = parametros(3, formato);
        const QString archivo = dir.filePath(QStringLiteral("Movimien%1.Dat").arg(formato));
        p.addString(QStringLiteral("Archivo"), archivo);
        OleVariant datos;
        // The server only returns the data; writing the file named in Archivo is the work of the
        // process module in the next call.
        APIClienteNomina::getSingleton().exportarMovimientos(demo_, p.varValues(), datos);
        ClientDataSet cds;
        EXPECT_EQ(ExportaProcesos::exportaMovimientosNomina(p.varValues(), datos, cds),
                  QStringLiteral("\r\n%1 Movimientos Exportados").arg(origen.size()));

        // Starts at -1 so that the 0 expected below must have been written by the call.
        int errores = -1;
        ClientDataSet filas;
        // Exported from period 3 but parsed and imported with the parameters of period 4.
        analiza(filas, archivo, parametros(4, formato), errores);
        EXPECT_EQ(errores, 0);
        EXPECT_EQ(filas.recordCount(), origen.size());
        importa(filas, parametros(4, formato));
        EXPECT_EQ(movimientos(4), origen);
    }
}

TEST_F(MovimientosArchivoTest, badLinesComeBackWithTheirErrorsAndTheRestIsImported)
{
    demo_ = demoAdmin();
    // Five lines, of which the second has an unknown employee, the third an unknown concept and
    // the fourth is blank. The blank one still counts as a line, so the last keeps number 5.
    dir.writeFile(QStringLiteral("Mixto.Dat"), QByteArray("1,10,100.00,\"A\"\r\n"
                                                          "999,10,5.00,\"\"\r\n"
                                                          "1,9999,5.00,\"\"\r\n"
                                                          "\r\n"
                                                          "2,11,-3.50,\"B\"\r\n"));
    int errores = -1;
    ClientDataSet filas;
    analiza(filas, dir.filePath(QStringLiteral("Mixto.Dat")), parametros(4, 1), errores);
    EXPECT_EQ(errores, 3);
    QStringList vistas;
    // Narrows the view to the rows in error for the loop; it is lifted again afterwards so that
    // the good rows are in view for the import.
    ImportaArchivo::filtraErrores(filas, true);
    for (filas.first(); !filas.eof(); filas.next()) {
        vistas << filas.field(QStringLiteral("RENGLON")).asString() + u'|' +
                      filas.field(QStringLiteral("DESC_ERROR")).asString();
    }
    ImportaArchivo::filtraErrores(filas, false);
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("2|No Existe El Empleado #999"),
                                   QString::fromUtf8("3|No Existe el Concepto de Nómina #9999"),
                                   QString::fromUtf8("4|Renglón vacío")}));
    importa(filas, parametros(4, 1));
    // The negative amount keeps its sign and its column: -3.50 is stored as -3.5 under earnings,
    // not turned into a deduction.
    EXPECT_EQ(movimientos(4), (QStringList{QStringLiteral("1|10|100|0|A"), QStringLiteral("2|11|-3.5|0|B")}));

    // An empty file: no lines, nothing in error, nothing imported.
    dir.writeFile(QStringLiteral("Vacio.Dat"), QByteArray());
    ClientDataSet vacias;
    // The count still holds 3 from the first file, so the 0 below shows that it is written for an
    // empty file too.
    analiza(vacias, dir.filePath(QStringLiteral("Vacio.Dat")), parametros(4, 1), errores);
    EXPECT_EQ(errores, 0);
    EXPECT_EQ(vacias.recordCount(), 0);
}

TEST_F(MovimientosArchivoTest, theServerChecksTheRowsAgainAndRefusesAPostedPeriod)
{
    demo_ = demoAdmin();
    // Rows the client claims are good: an unknown employee is left out and named in the log.
    ClientDataSet filas;
    filas.addFieldDef({QStringLiteral("RENGLON"), FieldType::Integer});
    filas.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    filas.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    filas.addFieldDef({QStringLiteral("MO_MONTO"), FieldType::Float});
    filas.addFieldDef({QStringLiteral("MO_REFEREN"), FieldType::String, 10});
    filas.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    filas.createDataSet();
    for (const int empleadoFila : {1, 999}) {
        filas.append();
        filas.field(QStringLiteral("RENGLON")).setAsInteger(empleadoFila);
        filas.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleadoFila);
        filas.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
        filas.field(QStringLiteral("MO_MONTO")).setAsFloat(7);
        // Zero marks the row as good, so the client's own filter in importa lets employee 999
        // through to the server.
        filas.field(QStringLiteral("NUM_ERROR")).setAsInteger(0);
        filas.post();
    }
    VelaParams p = parametros(4, 1);
    p.addInteger(QStringLiteral("Operacion"), 1);
    importa(filas, p);
    importa(filas, p); // "Sumar" adds to what the first run wrote
    // Two runs of 7 add up to 14. The reference was never set, hence the empty last part.
    EXPECT_EQ(movimientos(4), QStringList{QStringLiteral("1|10|14|0|")});
    // One message for each of the two runs.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO_MSG WHERE PM_TEXTO LIKE "
                                    "'%Renglón 999 no importado: No Existe El Empleado #999%'")),
              2);

    // Status 6 is a period posted in full. The import must throw, and the amount must stay at 14
    // rather than grow to 21.
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 4"));
    EXPECT_THROW(importa(filas, p), Error);
    EXPECT_EQ(movimientos(4), QStringList{QStringLiteral("1|10|14|0|")});
}

} // namespace cardo
