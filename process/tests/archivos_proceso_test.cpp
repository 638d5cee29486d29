/*
 * These tests run the SUA export, the Fonacot schedule, the review and log texts and the
 * end-of-process messages against real files in a temporary folder, and compare bytes, result
 * texts and counters. A typical test builds data packets from literal rows, packs them behind the
 * parameters in one variant array, hands that array to the class under test and reads back what
 * was written. Expected bytes are spelled out per column, so a change of width, code page,
 * rounding or order shows up as a failure. The desktop opener and the format settings are global
 * to the process, so a test that replaces one has to put it back before it ends.
 */
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/money.h"
#include "foundation/shell_tools.h"
#include "foundation/vela_params.h"
#include "process/cedula_fonacot.h"
#include "process/dm_procesos.h"
#include "process/exporta_procesos.h"
#include "process/exporta_sua.h"
#include "process/process_info.h"
#include "process/textos_proceso.h"

#include "test_support/temp_dir.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// Holds no state: its members are static builders of input and a file reader, so a test can mix
// them freely. The column lists and the literal rows are tied together by position alone, which
// means that inserting a column here shifts the meaning of the cells after it in the tests that
// use it.
struct ArchivosProcesoKit
{
    // The position of a Campo in its list is what links it to a cell of a row. The type decides
    // both how the field is created and which setter fills it, so the same literal can be tried as
    // text, integer or amount by changing the type alone.
    struct Campo
    {
        const char *nombre;
        FieldType tipo;
    };

    // A data packet of the fields and rows; an invalid QVariant leaves the cell null.
    static OleVariant paquete(const std::vector<Campo> &campos,
                              const std::vector<std::vector<QVariant>> &filas)
    {
        ClientDataSet ds;
        for (const Campo &c : campos) {
            // Texts get room for 120 characters and the other types take size 0. The longest text
            // in these tests has 99 characters (eight times twelve, plus FIN); a longer one would
            // need a larger size here first, or the test would depend on how the data set treats
            // the overflow.
            ds.addFieldDef({QString::fromLatin1(c.nombre), c.tipo, c.tipo == FieldType::String ? 120 : 0});
        }
        ds.createDataSet();
        for (const auto &fila : filas) {
            ds.append();
            // The loop stops at the shorter of the two lists. A row with fewer cells than columns
            // leaves the remaining fields null, and surplus cells are ignored without a failure,
            // so a miscounted row shows up as wrong bytes in the output instead of an error here.
            for (std::size_t i = 0; i < fila.size() && i < campos.size(); ++i) {
                Field &f = ds.field(QString::fromLatin1(campos[i].nombre));
                const QVariant &v = fila[i];
                if (!v.isValid()) {
                    continue;
                }
                switch (campos[i].tipo) {
                case FieldType::String:
                case FieldType::Memo:
                    f.setAsString(v.toString());
                    break;
                case FieldType::Integer:
                case FieldType::SmallInt:
                    f.setAsInteger(v.toInt());
                    break;
                case FieldType::LargeInt:
                    f.setAsLargeInt(v.toLongLong());
                    break;
                case FieldType::Float:
                case FieldType::Currency:
                    f.setAsFloat(v.toDouble());
                    break;
                case FieldType::Boolean:
                    f.setAsBoolean(v.toBool());
                    break;
                case FieldType::Date:
                    // A number is the days themselves, fraction included.
                    f.setAsDateTime(v.typeId() == QMetaType::Double ? DateTime(v.toDouble())
                                                                    : DateTime::fromQDate(v.toDate()));
                    break;
                default:
                    break;
                }
            }
            // The row is posted after its cells are set, including a row whose cells are all null.
            // That case is used on purpose by the schedule tests, which expect a line of empty
            // texts and zeros for it.
            ds.post();
        }
        return OleVariant::fromByteArray(ds.data());
    }

    // A text left-aligned in its width, as a fixed column shows it.
    static QByteArray fx(const char *texto, int ancho)
    {
        // The last argument makes leftJustified cut as well as pad, so the result has exactly
        // ancho bytes. Widths count bytes, which suits the single-byte code pages of the files:
        // the P\x90REZ form takes one byte per accented letter, where UTF-8 would take two and
        // shift the columns after it.
        return QByteArray(texto).leftJustified(ancho, ' ', true);
    }

    // One credit with a value in the thirteen columns of a type 0 schedule, except an empty
    // FECHA_FIN. The amounts 1234.5 and 0.125 are exact in binary, so their expected text does not
    // depend on rounding, and the accented name shows which code page the file was written in.
    static OleVariant creditosFonacot()
    {
        return paquete({{"NO_FONACOT", FieldType::String},
                        {"RFC", FieldType::String},
                        {"NOMBRE", FieldType::String},
                        {"NO_CREDITO", FieldType::String},
                        {"RETENCION_MENSUAL", FieldType::Float},
                        {"CLAVE_EMPLEADO", FieldType::Integer},
                        {"PLAZO", FieldType::Integer},
                        {"MESES", FieldType::Integer},
                        {"RETENCION_REAL", FieldType::Float},
                        {"INCIDENCIA", FieldType::String},
                        {"FECHA_INI_BAJA", FieldType::String},
                        {"FECHA_FIN", FieldType::String},
                        {"REUBICADO", FieldType::String}},
                       {{"F123", "PEGJ800101AB1", QString::fromUtf8("PÉREZ JOSÉ"), "C-1", 1234.5, 7, 12, 3,
                         0.125, "B", "01/03/2020", "", "N"}});
    }

    // A file that cannot be opened yields the marker <no existe> instead of an empty array. An
    // absent file and an empty one therefore compare differently, which the tests need when they
    // assert that an export was not made.
    static QByteArray lee(const QString &archivo)
    {
        QFile file(archivo);
        if (!file.open(QIODevice::ReadOnly)) {
            return QByteArray("<no existe>");
        }
        // The file is opened without text mode, so no line end is translated and the CR LF pairs
        // that the expected strings spell out are compared as they are on disk.
        return file.readAll();
    }

    // Packs the parameters at index 0 and the elements from index 1, in the order given. For the
    // SUA export the four elements are employees, movements, credits and disabilities; an empty
    // OleVariant keeps the place of one that the test does not use, so that the later ones stay at
    // their index.
    static OleVariant cargo(const VelaParams &p, const std::vector<OleVariant> &elementos)
    {
        // The second argument is the highest index, not a count. With four elements the array runs
        // from 0 to 4: one slot for the parameters and four for the packets.
        OleVariant arreglo = OleVariant::createArray(0, int(elementos.size()));
        arreglo.setAt(0, p.varValues());
        for (std::size_t i = 0; i < elementos.size(); ++i) {
            arreglo.setAt(int(i) + 1, elementos[i]);
        }
        return arreglo;
    }

    // Twenty-three columns shared by two files. The insured workers' line takes the first
    // fourteen, up to SUA_E_LOAN, while the affiliation line takes the first two and then the nine
    // from SUA_E_CODP on. A row written for this list must give its cells in this same order.
    static std::vector<Campo> asegurados()
    {
        return {{"SUA_E_PAT", FieldType::String},   {"SUA_E_SS", FieldType::String},
                {"SUA_E_RFC", FieldType::String},   {"SUA_E_CUR", FieldType::String},
                {"SUA_E_NOMB", FieldType::String},  {"SUA_E_MODP", FieldType::Integer},
                {"SUA_E_JORN", FieldType::Integer}, {"SUA_E_INGR", FieldType::Date},
                {"SUA_E_WAGE", FieldType::Float},   {"SUA_E_ID", FieldType::String},
                {"SUA_E_CRED", FieldType::String},  {"SUA_E_FE_P", FieldType::Date},
                {"SUA_E_TIPO", FieldType::Integer}, {"SUA_E_LOAN", FieldType::Float},
                {"SUA_E_CODP", FieldType::String},  {"SUA_E_FE_N", FieldType::Date},
                {"SUA_E_LNAC", FieldType::String},  {"SUA_E_CNAC", FieldType::String},
                {"SUA_E_CLIN", FieldType::String},  {"SUA_E_OCUP", FieldType::String},
                {"SUA_E_SEXO", FieldType::String},  {"SUA_E_T_SA", FieldType::Integer},
                {"SUA_E_HORA", FieldType::String}};
    }

    // Points the six output files into the test's own folder and fixes the period at March 2020,
    // so the tests can state their dates literally. Several neighbouring arguments are plain bools
    // and ints that convert into one another silently, so a call must be checked by position:
    // employees, movements, movement deletion, bimonthly, licence, version, employee deletion.
    static VelaParams parametrosSua(const testing::TempDir &dir, bool empleados, bool movimientos,
                                    int borrarMov, bool bimestral, bool licencia, int version = 0,
                                    bool borrarEmp = false)
    {
        VelaParams p;
        p.addString(QStringLiteral("NumeroRegistro"), QStringLiteral("A1234567890"));
        p.addBoolean(QStringLiteral("EnviarEmpleados"), empleados);
        p.addString(QStringLiteral("ArchivoEmpleados"), dir.filePath(QStringLiteral("Aseg.txt")));
        p.addString(QStringLiteral("ArchivoDatosAfiliatorios"), dir.filePath(QStringLiteral("Afil.txt")));
        p.addString(QStringLiteral("ArchivoInfonavit"), dir.filePath(QStringLiteral("Cred.txt")));
        p.addBoolean(QStringLiteral("BorrarEmpleados"), borrarEmp);
        p.addBoolean(QStringLiteral("EnviarMovimientos"), movimientos);
        p.addString(QStringLiteral("ArchivoIncapacidad"), dir.filePath(QStringLiteral("Inca.txt")));
        p.addString(QStringLiteral("ArchivoMovimientos"), dir.filePath(QStringLiteral("Movtos.txt")));
        p.addInteger(QStringLiteral("BorrarMovimientos"), borrarMov);
        // Year and Mes give the cut-off that the tests look for: with 2020 and 3 the limit date is
        // 1 March 2020, and the February and January rows of the sample packets fall before it.
        // Changing either one changes which sample rows count as history.
        p.addInteger(QStringLiteral("Year"), 2020);
        p.addInteger(QStringLiteral("Mes"), 3);
        p.addInteger(QStringLiteral("VersionSUA"), version);
        p.addBoolean(QStringLiteral("EsBimestral"), bimestral);
        p.addBoolean(QStringLiteral("IncluirLicencia140"), licencia);
        return p;
    }

    // Two rows in March and one in February, placed between them, so a filter by date has to drop
    // a middle row and keep the order of the rest. The values exercise the columns: 1.6 days
    // becomes 02, 123.45 becomes 0012345 in cents, and the negative amount cannot be shown in its
    // column and becomes asterisks.
    static OleVariant movimientosSua()
    {
        return paquete({{"SUA_M_PAT", FieldType::String},
                        {"SUA_M_SS", FieldType::String},
                        {"SUA_M_TIPO", FieldType::String},
                        {"SUA_M_DATE", FieldType::Date},
                        {"SUA_M_INCA", FieldType::String},
                        {"SUA_M_DIAS", FieldType::Float},
                        {"SUA_M_MONT", FieldType::Float}},
                       {{"A1234567890", "12345678901", "07", QDate(2020, 3, 2), "", 7.0, 123.45},
                        {"A1234567890", "12345678901", "02", QDate(2020, 2, 28), "", 0.0, 10.0},
                        {"A1234567890", "98765432109", "11", QDate(2020, 3, 31), "INC00001", 1.6, -5.0}});
    }

    // Two disabilities start in March and one in January. The percentages test rounding to three
    // digits: 59.5 is written 060 and 0.4 is written 000. With the history included, the three
    // rows count as three disabilities, or as two plus one Licencia 140 Bis when that flag is on.
    static OleVariant incapacidadesSua()
    {
        return paquete({{"SUA_I_PAT", FieldType::String},
                        {"SUA_I_SS", FieldType::String},
                        {"SUA_I_TIPO", FieldType::Integer},
                        {"SUA_I_FINI", FieldType::Date},
                        {"SUA_I_FOLIO", FieldType::String},
                        {"SUA_I_DIAS", FieldType::Integer},
                        {"SUA_I_INCA", FieldType::Float},
                        {"SUA_I_RAMA", FieldType::Integer},
                        {"SUA_I_RSGO", FieldType::Integer},
                        {"SUA_I_SCLA", FieldType::Integer},
                        {"SUA_I_CTIN", FieldType::Integer},
                        {"SUA_I_FFIN", FieldType::Date}},
                       {{"A1234567890", "12345678901", 2, QDate(2020, 3, 4), "AB123456", 5, 59.5, 1, 0, 0, 0,
                         QDate(2020, 3, 8)},
                        {"A1234567890", "12345678901", 2, QDate(2020, 3, 10), "AB123457", 12, 0.4, 4, 0, 0, 0,
                         QDate(2020, 3, 21)},
                        {"A1234567890", "12345678901", 2, QDate(2020, 1, 10), "AB000001", 3, 0.0, 1, 0, 0, 0,
                         QDate(2020, 1, 12)}});
    }

    // The discount type selects the scale of an eight-digit value. Type 2 multiplies by 1000, so
    // 1234.5 gives 01234500; type 1 multiplies by 10000, so 25.0 gives 00250000. The last row,
    // 10000.0 of type 1, would need the nine digits of 100000000 and comes out as eight asterisks.
    static OleVariant creditosSua()
    {
        return paquete(
            {{"SUA_F_PAT", FieldType::String},
             {"SUA_F_SS", FieldType::String},
             {"SUA_F_CRED", FieldType::String},
             {"SUA_F_TMOV", FieldType::String},
             {"SUA_F_FMOV", FieldType::Date},
             {"SUA_F_TDES", FieldType::Integer},
             {"SUA_F_VDES", FieldType::Float},
             {"SUA_F_DISM", FieldType::String}},
            {{"A1234567890", "12345678901", "1234567890", "15", QDate(2020, 3, 1), 2, 1234.5, "N"},
             {"A1234567890", "98765432109", "0000000001", "15", QDate(2020, 3, 1), 1, 25.0, "S"},
             {"A1234567890", "98765432109", "0000000002", "15", QDate(2020, 3, 1), 1, 10000.0, "S"}});
    }
};

TEST(ExportaSua, insuredWorkersAndAffiliationLinesAreByteExact)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    const OleVariant empleados = K::paquete(
        K::asegurados(),
        {
            // No credit: blanks in the credit columns and eight zeros; an accent in the OEM code page.
            {"A1234567890",
             "12345678901",
             "PEGJ800101AB1",
             "PEGJ800101HDFRRN09",
             QString::fromUtf8("PÉREZ$MUÑOZ$JOSÉ"),
             1,
             0,
             QDate(2020, 3, 15),
             123.45,
             "",
             "9999999999",
             QDate(2019, 1, 2),
             2,
             0.00001,
             "22000",
             QDate(1980, 1, 1),
             "JALISCO",
             "14",
             "001",
             "PROGRAMADOR",
             "M",
             1,
             "N"},
            // A type 2 credit: the value x 1000; a wage that does not fit becomes asterisks.
            {"A1234567890",
             "98765432109",
             "XAXX010101000",
             "XAXX010101HDFXXX01",
             "NOMBRE",
             1,
             0,
             QDate(2019, 12, 31),
             100000.0,
             "ID1",
             "1234567890",
             QDate(2019, 1, 2),
             2,
             1234.5,
             "",
             QVariant(),
             "",
             "",
             "",
             "",
             "F",
             2,
             ""},
            // A type 1 credit: the value x 10000; a name longer than its column keeps its start.
            {"A1234567890",
             "11111111111",
             "",
             "",
             QString(60, QLatin1Char('N')) + QStringLiteral("FIN"),
             2,
             6,
             QDate(2001, 7, 4),
             0.004,
             "",
             "0000000001",
             QDate(2018, 5, 6),
             1,
             25.0,
             "",
             QVariant(),
             "",
             "",
             "",
             "",
             "",
             0,
             ""},
        });
    // Employees are the one export switched on here. It produces two files, the insured workers
    // and their affiliation data, from the same packet; the other three elements of the array can
    // therefore stay empty.
    const VelaParams p = K::parametrosSua(dir, true, false, 0, false, false);
    ClientDataSet cds;
    ExportaSua sua(QStringLiteral("/sua/"));
    const QString resultado = sua.termina(K::cargo(p, {empleados, {}, {}, {}}), cds);
    EXPECT_EQ(resultado,
              QStringLiteral("\r\n\r\n3 Empleados Exportados\r\n\r\n3 Datos afiliatorios exportados"));

    const QByteArray aseg = K::lee(dir.filePath(QStringLiteral("Aseg.txt")));
    // The column widths add up to 164: 11, 11, 13, 18, 50, 1, 1, 8, 7, 17, 10, 8, 1 and 8. The
    // first row does carry a credit number, a date and type 2, but its loan of 0.00001 rounds to
    // nothing, so those columns are blanked. Its wage of 123.45 is 0012345 in cents; 100000.00
    // needs eight digits in a column of seven and becomes asterisks, and 0.004 rounds to zeros.
    const QByteArray esperado = "A1234567890"
                                "12345678901"
                                "PEGJ800101AB1"
                                "PEGJ800101HDFRRN09" +
                                K::fx("P\x90REZ$MU\xA5OZ$JOS\x90", 50) +
                                "1"
                                "0"
                                "15032020"
                                "0012345" +
                                K::fx("", 17) + K::fx("", 10) + K::fx("", 8) +
                                " "
                                "00000000"
                                "\r\n" +
                                "A1234567890"
                                "98765432109"
                                "XAXX010101000"
                                "XAXX010101HDFXXX01" +
                                K::fx("NOMBRE", 50) +
                                "1"
                                "0"
                                "31122019" +
                                "*******" + K::fx("ID1", 17) +
                                "1234567890"
                                "02012019"
                                "2"
                                "01234500"
                                "\r\n" +
                                "A1234567890"
                                "11111111111" +
                                K::fx("", 13) + K::fx("", 18) + QByteArray(50, 'N') +
                                "2"
                                "6"
                                "04072001"
                                "0000000" +
                                K::fx("", 17) +
                                "0000000001"
                                "06052018"
                                "1"
                                "00250000"
                                "\r\n";
    EXPECT_EQ(aseg, esperado);
    // Splitting at the line feed leaves the CR at the end of each piece and an empty piece after
    // the last line, which is skipped. The check on length is separate from the comparison above
    // so that a shifted column is told apart from a wrong value.
    for (const QByteArray &linea : aseg.split('\n')) {
        if (!linea.isEmpty()) {
            EXPECT_EQ(linea.size(), 165); // 164 and the CR
        }
    }
    const QByteArray afil = K::lee(dir.filePath(QStringLiteral("Afil.txt")));
    // An affiliation line has 80 bytes before its CR: 11, 11, 5, 8, 25, 2, 3, 12 and three columns
    // of one. PROGRAMADOR has eleven letters, so it is padded with one blank up to its twelve.
    EXPECT_EQ(afil.split('\n').at(0), "A1234567890"
                                      "12345678901"
                                      "22000"
                                      "01011980" +
                                          K::fx("JALISCO", 25) +
                                          "14"
                                          "001" +
                                          K::fx("PROGRAMADOR", 12) +
                                          "M"
                                          "1"
                                          "N\r");
    // This row has a null birth date and empty texts, which must still fill their widths: the 55
    // blanks stand for the six columns from the postal code to the occupation. Without them the F
    // and the 2 would move to the left and be read as other columns.
    EXPECT_EQ(afil.split('\n').at(1), "A1234567890"
                                      "98765432109" +
                                          K::fx("", 5 + 8 + 25 + 2 + 3 + 12) +
                                          "F"
                                          "2"
                                          " \r");
    // Neither movements nor credits were asked for.
    EXPECT_EQ(K::lee(dir.filePath(QStringLiteral("Movtos.txt"))), QByteArray("<no existe>"));
}

// Lines whose values all fit are put together straight in CP850, the others through the exporter:
// both kinds of row mixed in one file, texts repeated (shared) and many distinct (plain), cut in
// the middle of accented letters, a line that only Windows-1252 holds, line breaks before and
// after the cut, a character no code page holds, dates at the calendar's edges and with a time.
TEST(ExportaSua, everyRowOfALongFileIsByteExactWhicheverWayItsLineIsBuilt)
{
    using K = ArchivosProcesoKit;
    // Fills the columns that this test does not vary and leaves the rest as arguments. The birth
    // date is a QVariant so that a row can give a date, a fractional day number or a null. With
    // credit type 0 the credit number is empty and its date null; the parameter salario feeds
    // SUA_E_T_SA, a column of one character.
    const auto fila = [](const QVariant &nacimiento, const QString &lugar, const QString &ocupacion,
                         int salario, double sueldo = 100.0, int tipoCredito = 0, double prestamo = 0.0) {
        return std::vector<QVariant>{"A1234567890",
                                     "12345678901",
                                     "",
                                     "",
                                     "NOMBRE",
                                     1,
                                     0,
                                     QDate(2020, 1, 1),
                                     sueldo,
                                     "",
                                     tipoCredito != 0 ? QStringLiteral("1400000001") : QString(),
                                     tipoCredito != 0 ? QVariant(QDate(2019, 5, 6)) : QVariant(),
                                     tipoCredito,
                                     prestamo,
                                     "22000",
                                     nacimiento,
                                     lugar,
                                     "14",
                                     "001",
                                     ocupacion,
                                     "M",
                                     salario,
                                     "N"};
    };
    // Builds the affiliation line that fila should produce. The texts arrive already encoded,
    // because their cut to 25 and 12 has to happen on code page bytes; fecha is not padded, so it
    // must come with its eight digits. The 14001 in the middle is the 14 and the 001 that fila
    // fixes.
    const auto linea = [](const QByteArray &fecha, const QByteArray &lugar, const QByteArray &ocupacion,
                          char salario) {
        return "A1234567890"
               "12345678901"
               "22000" +
               fecha + lugar.leftJustified(25, ' ', true) + "14001" + ocupacion.leftJustified(12, ' ', true) +
               "M" + salario + "N\r\n";
    };
    const QString mexico = QString::fromUtf8("CIUDAD DE MÉXICO");
    const QString almacen = QString::fromUtf8("AUX. ALMACÉN");
    const QString cafe = QString::fromUtf8("CAFÉ € ÑOÑO");
    // Texts chosen by code page. The letters of raros and the box drawing of caja have a byte in
    // CP850, while the euro sign of cafe does not and pushes its whole line to Windows-1252. The
    // forty letters of nanas are cut at 25 on an accented letter, so a cut made on UTF-8 bytes
    // would give a different result.
    const QString raros = QString::fromUtf8("ƒıÇüÑ");
    const QString nanas = QString::fromUtf8("ÑAÑA").repeated(10);
    const QString caja = QString::fromUtf8("╔═╗ CAJA");
    // Eleven rows, of which 6, 7 and 8 must not reach the affiliation file. Row 7 has its line
    // break after thirty letters, beyond the 25 that the column shows, and is refused all the same
    // because the whole value is examined. Row 5 gives its date as 43831.9999999999, a few
    // microseconds short of a midnight, and is written as the following day, 2 January 2020.
    std::vector<std::vector<QVariant>> filas = {
        fila(QDate(2000, 2, 29), mexico, almacen, 1),
        fila(QDate(1900, 3, 1), raros, raros, 2),
        fila(QDate(9999, 12, 31), nanas, nanas, 0),
        fila(QDate(1, 1, 1), caja, caja, 1),
        fila(43831.9999999999, cafe, cafe, 1),
        fila(43831.5, QStringLiteral("LINEA\rDOS"), QStringLiteral("X"), 1),
        fila(QVariant(), QString(30, QLatin1Char('A')) + QStringLiteral("\nB"), QStringLiteral("X"), 1),
        fila(QDate(2020, 3, 2), QString::fromUtf8("😀 CARA"), QStringLiteral("X"), 1),
        fila(QDate(2020, 3, 2), mexico, QStringLiteral("X"), 10),
        fila(QDate(2020, 3, 2), cafe, almacen, 1),
        fila(QDate(2020, 3, 2), mexico, QString::fromUtf8("ÑOÑO"), 1),
    };
    // Eight lines for the eleven rows. Row 10 shows that the code page is chosen per line: its
    // place of birth holds the euro sign, so the accent of its occupation is the Windows-1252 byte
    // C9 instead of the CP850 byte 90 used in row 1. The literals are split after some hex escapes
    // because a following A would be read as one more hex digit.
    QByteArray esperado = linea("29022000", "CIUDAD DE M\x90XICO", "AUX. ALMAC\x90N", '1') +
                          linea("01031900", "\x9f\xd5\x80\x81\xa5", "\x9f\xd5\x80\x81\xa5", '2') +
                          linea("31129999",
                                QByteArray("\xa5"
                                           "A")
                                    .repeated(20),
                                QByteArray("\xa5"
                                           "A")
                                    .repeated(20),
                                '0') +
                          linea("01010001", "\xc9\xcd\xbb CAJA", "\xc9\xcd\xbb CAJA", '1') +
                          // Windows-1252: the euro sign has no byte in CP850.
                          linea("02012020", "CAF\xc9 \x80 \xd1O\xd1O", "CAF\xc9 \x80 \xd1O\xd1O", '1') +
                          linea("02032020", "CIUDAD DE M\x90XICO", "X", '0') +
                          linea("02032020", "CAF\xc9 \x80 \xd1O\xd1O", "AUX. ALMAC\xc9N", '1') +
                          linea("02032020", "CIUDAD DE M\x90XICO", "\xa5O\xa5O", '1');
    // Enough distinct occupations for their column to keep each text apart; wages and credits with
    // halves and thousandths, their digits as the rounding of amounts gives them.
    struct Monto
    {
        double valor;
        double factor;
        int ancho;
    };
    std::vector<std::pair<Monto, Monto>> montos;
    // Every third row has a credit, alternating type 1 and type 2: i = 0 gives 1, i = 3 gives 2, i
    // = 6 gives 1. The wages are built to land on awkward fractions; at i = 3 the wage is 280.285,
    // which times 100 is half a unit, and the loan is 12.34935, written 00012349 at the factor
    // 1000.
    for (int i = 0; i < 300; ++i) {
        const QDate fecha = QDate(2021, 1, 1).addDays(i * 37);
        const double sueldo = 278.8 + i * 0.37 + (i % 8) * 0.125 + (i % 3) * 0.005;
        const int tipo = i % 3 == 0 ? 1 + i % 2 : 0;
        const double prestamo = tipo == 0 ? 0.0 : 12.3456 + i * 0.00125;
        filas.push_back(fila(fecha, QStringLiteral("JALISCO"),
                             QString::fromUtf8("OPERADOR Ñ%1").arg(i, 3, 10, QLatin1Char('0')), 1, sueldo,
                             tipo, prestamo));
        // The occupation has thirteen characters and its column twelve, so the last of the three
        // digits is lost: row 123 is written OPERADOR Ñ12. That is why the expected text keeps two
        // digits, although the three hundred source texts are distinct.
        esperado += linea(fecha.toString(QStringLiteral("ddMMyyyy")).toLatin1(), "JALISCO",
                          "OPERADOR \xa5" + QByteArray::number(i).rightJustified(3, '0').left(2), '1');
        // For a row without credit the factor stored is the one of type 1, but it has no effect:
        // its loan is 0.0, and the check further down then expects blanks and zeros without
        // calling for the digits.
        montos.push_back({{sueldo, 100.0, 7}, {prestamo, tipo == 2 ? 1000.0 : 10000.0, 8}});
    }
    testing::TempDir dir;
    const VelaParams p = K::parametrosSua(dir, true, false, 0, false, false);
    ClientDataSet cds;
    ExportaSua sua(QStringLiteral("/sua/"));
    const QString resultado = sua.termina(K::cargo(p, {K::paquete(K::asegurados(), filas), {}, {}, {}}), cds);
    const QString afil = dir.filePath(QStringLiteral("Afil.txt"));
    // The counts come first and cover the 311 rows of the packet, eleven special and three hundred
    // generated; the rows not written are listed below with their number in the packet, starting
    // at 1. The insured workers' file has no notices, since the columns that cause them belong to
    // the affiliation file. Row 9 is still written, with the last digit of its 10, and is counted
    // apart as cut.
    EXPECT_EQ(resultado,
              QString::fromUtf8("\r\n\r\n311 Empleados Exportados\r\n\r\n311 Datos afiliatorios exportados"
                                "\r\nError Al Exportar Archivo cdsDataSet"
                                "\r\nRegistro 6: El valor de la columna SUA_E_LNAC tiene un salto de línea"
                                "\r\nRegistro 7: El valor de la columna SUA_E_LNAC tiene un salto de línea"
                                "\r\nRegistro 8: Error Al Escribir Archivo ") +
                  afil +
                  QString::fromUtf8(": el carácter «😀» no existe en la página de códigos del archivo"
                                    "\r\nRegistros No Escritos: 3 De 311"
                                    "\r\nRegistro 9: el valor «10» de la columna SUA_E_T_SA no cabe en 1 "
                                    "caracteres; se escribió «0»"
                                    "\r\nRegistros Con Valores Recortados: 1 De 311"));
    EXPECT_EQ(K::lee(afil), esperado);
    const QList<QByteArray> aseg = K::lee(dir.filePath(QStringLiteral("Aseg.txt"))).split('\n');
    // The 311 lines and the empty piece after the last line end. It is an ASSERT because the loop
    // below indexes into this list and would otherwise run on lines that are not there.
    ASSERT_EQ(aseg.size(), 312);
    for (std::size_t i = 0; i < montos.size(); ++i) {
        SCOPED_TRACE(i);
        // The first eleven lines belong to the special rows, so the amounts of generated row i are
        // on line i + 11.
        const QByteArray &renglon = aseg.at(qsizetype(i) + 11);
        // The expected digits come from the shared money functions and not from literals, so this
        // checks that the export rounds as those functions do. It would not notice a change in the
        // rounding made in the functions themselves.
        const auto digitos = [](const Monto &m) {
            return montoConCeros(redondeaMonto(m.valor * m.factor, 0), m.ancho, 0).toLatin1();
        };
        // The wage starts at 113, after the columns of 11, 11, 13, 18, 50, 1, 1 and 8, and takes
        // seven. Seventeen more lead to 137, where number, date, type and value of the credit take
        // 10, 8, 1 and 8, the 27 compared next. Without a credit, the first nineteen are blank and
        // the value is eight zeros.
        EXPECT_EQ(renglon.mid(113, 7), digitos(montos[i].first));
        const bool credito = montos[i].second.valor != 0.0;
        EXPECT_EQ(renglon.mid(137, 27), credito
                                            ? "140000000106052019" + QByteArray::number(i % 2 == 0 ? 1 : 2) +
                                                  digitos(montos[i].second)
                                            : QByteArray(19, ' ') + "00000000");
    }
}

// Whole numbers behave differently from amounts: an amount that does not fit turns into asterisks,
// while an integer keeps its last digits and the loss is reported in the result. Here 12 is
// written as 2 and 10 as 0, each in a column of one character and in a different file.
TEST(ExportaSua, aNumberWiderThanItsColumnKeepsItsLastDigitsAndIsReported)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    const OleVariant empleados = K::paquete(K::asegurados(), {{"A1234567890",
                                                               "12345678901",
                                                               "",
                                                               "",
                                                               "UNO",
                                                               12,
                                                               0,
                                                               QDate(2020, 3, 15),
                                                               1.0,
                                                               "",
                                                               "",
                                                               QVariant(),
                                                               0,
                                                               0.0,
                                                               "",
                                                               QVariant(),
                                                               "",
                                                               "",
                                                               "",
                                                               "",
                                                               "",
                                                               3,
                                                               ""},
                                                              {"A1234567890",
                                                               "22222222222",
                                                               "",
                                                               "",
                                                               "DOS",
                                                               1,
                                                               0,
                                                               QDate(2020, 3, 15),
                                                               1.0,
                                                               "",
                                                               "",
                                                               QVariant(),
                                                               0,
                                                               0.0,
                                                               "",
                                                               QVariant(),
                                                               "",
                                                               "",
                                                               "",
                                                               "",
                                                               "",
                                                               10,
                                                               ""}});
    const VelaParams p = K::parametrosSua(dir, true, false, 0, false, false);
    ClientDataSet cds;
    ExportaSua sua(QStringLiteral("/sua/"));
    const QString resultado = sua.termina(K::cargo(p, {empleados, {}, {}, {}}), cds);
    // Each file's notices follow its own count, so the same packet gives a notice on row 1 in the
    // first file and on row 2 in the second. A row that was cut is still written, which is why
    // both counts remain 2.
    EXPECT_EQ(resultado,
              QString::fromUtf8("\r\n\r\n2 Empleados Exportados\r\n"
                                "Registro 1: el valor «12» de la columna SUA_E_MODP no cabe en 1 caracteres; "
                                "se escribió «2»\r\nRegistros Con Valores Recortados: 1 De 2"
                                "\r\n\r\n2 Datos afiliatorios exportados\r\n"
                                "Registro 2: el valor «10» de la columna SUA_E_T_SA no cabe en 1 caracteres; "
                                "se escribió «0»\r\nRegistros Con Valores Recortados: 1 De 2"));
    const QList<QByteArray> aseg = K::lee(dir.filePath(QStringLiteral("Aseg.txt"))).split('\n');
    ASSERT_EQ(aseg.size(), 3);
    // The offset, 103, adds the five text columns before SUA_E_MODP. Two characters are taken to
    // include SUA_E_JORN, whose 0 must still be in its place: a 12 written in full would push it
    // one column to the right.
    EXPECT_EQ(aseg.at(0).mid(11 + 11 + 13 + 18 + 50, 2), QByteArray("20"));
    EXPECT_EQ(aseg.at(1).mid(11 + 11 + 13 + 18 + 50, 2), QByteArray("10"));
    const QList<QByteArray> afil = K::lee(dir.filePath(QStringLiteral("Afil.txt"))).split('\n');
    ASSERT_EQ(afil.size(), 3);
    EXPECT_EQ(afil.at(0).size(), 81);
    // SUA_E_T_SA is at offset 78, after 77 bytes of columns and the one of SUA_E_SEXO, which is
    // blank in this row.
    EXPECT_EQ(afil.at(1).mid(78, 1), QByteArray("0"));
}

// Two runs over the same packets. The monthly one keeps what starts in March and writes no credit
// file; the bimonthly one, with movement deletion 1, writes the earlier rows as well, separates
// the Licencia 140 Bis and adds the credits. The table gives the full contents of each file, so
// the order of the rows is checked along with the filter.
TEST(ExportaSua, movementsDisabilitiesAndCreditsFollowTheMonthAndTheFlags)
{
    using K = ArchivosProcesoKit;
    const struct
    {
        const char *nombre;
        int borrarMov;
        bool bimestral;
        bool licencia;
        const char *movtos;
        const char *inca;
        bool hayCred;
        int movimientos;
        int incidencias;
        int licencia140;
        // The line for Licencia 140 Bis appears in the result even when its count is 0, whereas
        // the one for Infonavit appears just in the run that writes the credit file.
        const char *resultado;
    } casos[] = {
        {"mensual, desde el mes", 0, false, false,
         "A1234567890"
         "12345678901"
         "07"
         "02032020"
         "        "
         "07"
         "0012345"
         "\r\n"
         "A1234567890"
         "98765432109"
         "11"
         "31032020"
         "INC00001"
         "02"
         "*******"
         "\r\n",
         "A1234567890"
         "12345678901"
         "2"
         "04032020"
         "AB123456"
         "005"
         "060"
         "1"
         "0"
         "0"
         "0"
         "08032020"
         "\r\n"
         "A1234567890"
         "12345678901"
         "2"
         "10032020"
         "AB123457"
         "012"
         "000"
         "4"
         "0"
         "0"
         "0"
         "21032020"
         "\r\n",
         false, 2, 2, 0,
         "\r\n2 Movimientos exportados\r\n\r\n2 Datos de Incapacidades exportados\r\n"
         "0 Datos de Licencia 140 Bis exportados"},
        {"bimestral, todo, con licencia", 1, true, true,
         "A1234567890"
         "12345678901"
         "07"
         "02032020"
         "        "
         "07"
         "0012345"
         "\r\n"
         "A1234567890"
         "12345678901"
         "02"
         "28022020"
         "        "
         "00"
         "0001000"
         "\r\n"
         "A1234567890"
         "98765432109"
         "11"
         "31032020"
         "INC00001"
         "02"
         "*******"
         "\r\n",
         "A1234567890"
         "12345678901"
         "2"
         "04032020"
         "AB123456"
         "005"
         "060"
         "1"
         "0"
         "0"
         "0"
         "08032020"
         "\r\n"
         "A1234567890"
         "12345678901"
         "2"
         "10032020"
         "AB123457"
         "012"
         "000"
         "4"
         "0"
         "0"
         "0"
         "21032020"
         "\r\n"
         "A1234567890"
         "12345678901"
         "2"
         "10012020"
         "AB000001"
         "003"
         "000"
         "1"
         "0"
         "0"
         "0"
         "12012020"
         "\r\n",
         true, 3, 2, 1,
         "\r\n3 Movimientos exportados\r\n\r\n2 Datos de Incapacidades exportados\r\n"
         "1 Datos de Licencia 140 Bis exportados\r\n\r\n3 Datos de Infonavit exportados"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        testing::TempDir dir;
        const VelaParams p = K::parametrosSua(dir, false, true, c.borrarMov, c.bimestral, c.licencia);
        ClientDataSet cds;
        ExportaSua sua(QStringLiteral("/sua/"));
        // The credits are handed over in both runs. In the monthly one the missing file is
        // therefore due to the bimonthly flag and not to a lack of data.
        const QString resultado =
            sua.termina(K::cargo(p, {{}, K::movimientosSua(), K::creditosSua(), K::incapacidadesSua()}), cds);
        EXPECT_EQ(resultado, QString::fromLatin1(c.resultado));
        EXPECT_EQ(K::lee(dir.filePath(QStringLiteral("Movtos.txt"))), QByteArray(c.movtos));
        EXPECT_EQ(K::lee(dir.filePath(QStringLiteral("Inca.txt"))), QByteArray(c.inca));
        EXPECT_EQ(sua.movimientos(), c.movimientos);
        EXPECT_EQ(sua.incidencias(), c.incidencias);
        EXPECT_EQ(sua.licencia140Bis(), c.licencia140);
        // A default DateTime stands for no limit, which is how deletion mode 1 lets the February
        // and January rows through. In the other run the limit is the first day of the month, and
        // that day itself would still be inside the range.
        EXPECT_EQ(sua.fechaLimiteMovSua(), c.borrarMov ? DateTime() : DateTime::encodeDate(2020, 3, 1));
        if (c.hayCred) {
            EXPECT_EQ(K::lee(dir.filePath(QStringLiteral("Cred.txt"))), QByteArray("A1234567890"
                                                                                   "12345678901"
                                                                                   "1234567890"
                                                                                   "15"
                                                                                   "01032020"
                                                                                   "2"
                                                                                   "01234500"
                                                                                   "N"
                                                                                   "\r\n"
                                                                                   "A1234567890"
                                                                                   "98765432109"
                                                                                   "0000000001"
                                                                                   "15"
                                                                                   "01032020"
                                                                                   "1"
                                                                                   "00250000"
                                                                                   "S"
                                                                                   "\r\n"
                                                                                   "A1234567890"
                                                                                   "98765432109"
                                                                                   "0000000002"
                                                                                   "15"
                                                                                   "01032020"
                                                                                   "1"
                                                                                   "********"
                                                                                   "S"
                                                                                   "\r\n"));
        } else {
            EXPECT_EQ(K::lee(dir.filePath(QStringLiteral("Cred.txt"))), QByteArray("<no existe>"));
        }
        // The data set belongs to the caller and is used as working space. It has to come back
        // closed, so that the last packet is not left open in it after the export.
        EXPECT_FALSE(cds.isActive());
    }
}

// The deletion itself is a callback given to the constructor, so the test needs no SUA database.
// Version 0 deletes nothing, version 1 calls the callback once, and version 2 answers with a text
// that no deletion exists for it. An Error thrown by the callback does not leave termina: its
// message becomes a part of the result, after the folder concerned.
TEST(ExportaSua, deletionByVersionReportsItsOutcome)
{
    using K = ArchivosProcesoKit;
    const struct
    {
        int version;
        bool falla;
        int llamadas;
        const char *resultado;
    } casos[] = {
        {0, false, 0, ""},
        {1, false, 1, ""},
        {1, true, 1, "\r\nError Al Borrar Archivos de SUA En\r\n/sua/\r\nBase de datos ocupada"},
        {2, false, 0, "\r\nNo se tiene implementado mecanismo de borrado para esta versión de SUA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.version);
        testing::TempDir dir;
        const VelaParams p = K::parametrosSua(dir, false, false, 0, false, false, c.version, true);
        int llamadas = 0;
        BorradoSua visto;
        // Copies the request so that it can be examined after the call. The throw comes after the
        // copy, so the failing case checks the same contents as the successful one.
        ExportaSua sua(QStringLiteral("/sua/"), [&](const BorradoSua &datos) {
            ++llamadas;
            visto = datos;
            if (c.falla) {
                throw Error(QStringLiteral("Base de datos ocupada"));
            }
        });
        ClientDataSet cds;
        // No export was asked for, so the result holds nothing but what the deletion has to say
        // and is empty when it went well or was not called for.
        EXPECT_EQ(sua.termina(K::cargo(p, {{}, {}, {}, {}}), cds), QString::fromUtf8(c.resultado));
        EXPECT_EQ(llamadas, c.llamadas);
        if (llamadas > 0) {
            EXPECT_EQ(visto.patron, QStringLiteral("A1234567890"));
            EXPECT_TRUE(visto.empleados);
            // The parameters ask for the employees to be deleted and give 0 for the movements,
            // which has to arrive as bsNinguno. The path is the one given to the constructor, not
            // the folder of the output files.
            EXPECT_EQ(visto.borrarMovimientos, BorrarMovimSUA::bsNinguno);
            EXPECT_EQ(visto.path, QStringLiteral("/sua/"));
            EXPECT_EQ(visto.year, 2020);
            EXPECT_EQ(visto.mes, 3);
        }
    }
}

TEST(ExportaSua, theMovementsWrittenMatchWhatTheDeletionLeavesInSua)
{
    using K = ArchivosProcesoKit;
    const struct
    {
        bool borrarEmpleados;
        int borrarMovimientos;
        // True when the earlier rows must be written too. That happens when the employees are
        // deleted, whatever the movement mode, or when the movement mode is 1; mode 2 on its own
        // keeps the limit at the month. Writing too little after a deletion would leave SUA
        // without its history, and writing too much without one would repeat rows.
        bool historia;
    } casos[] = {
        {false, 0, false}, {false, 1, true}, {false, 2, false},
        {true, 0, true},   {true, 1, true},  {true, 2, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.borrarEmpleados).arg(c.borrarMovimientos).toStdString());
        testing::TempDir dir;
        // The version is 0 and no callback is given, so nothing is deleted. The choice of rows
        // depends on the deletion flags alone, not on whether a deletion took place.
        const VelaParams p =
            K::parametrosSua(dir, false, true, c.borrarMovimientos, false, false, 0, c.borrarEmpleados);
        ClientDataSet cds;
        ExportaSua sua(QStringLiteral("/sua/"));
        sua.termina(K::cargo(p, {{}, K::movimientosSua(), K::creditosSua(), K::incapacidadesSua()}), cds);
        // The month has two movements and two disabilities; the history one more of each.
        EXPECT_EQ(sua.movimientos(), c.historia ? 3 : 2);
        // The licence flag is off, so all three sample rows can count as disabilities; the other
        // test that includes the history has it on and gets 2 plus 1.
        EXPECT_EQ(sua.incidencias(), c.historia ? 3 : 2);
        EXPECT_EQ(sua.fechaLimiteMovSua(), c.historia ? DateTime() : DateTime::encodeDate(2020, 3, 1));
    }
}

TEST(ExportaSua, aRegistrationNumberThatCouldLeaveTheFolderIsRefusedBeforeAnyFile)
{
    using K = ArchivosProcesoKit;
    // Slashes of both kinds and two dots in a row, alone or inside the number. Such a text would
    // change the folder if it became part of a file name.
    for (const char *numero : {"A12/45", "..", "A1\\2", "A..B"}) {
        SCOPED_TRACE(numero);
        testing::TempDir dir;
        VelaParams p = K::parametrosSua(dir, true, true, 0, true, false);
        // The name is already in the parameters, so the test relies on this second value taking
        // the place of the first. If the earlier number were the one read, nothing would be
        // thrown.
        p.addString(QStringLiteral("NumeroRegistro"), QString::fromLatin1(numero));
        ClientDataSet cds;
        ExportaSua sua(QStringLiteral("/sua/"));
        // Every kind of export is switched on, with the credits included by the bimonthly flag. If
        // the check came after the first file had been written, the folder would not be empty
        // below.
        EXPECT_THROW(sua.termina(K::cargo(p, {K::paquete(K::asegurados(), {}), K::movimientosSua(),
                                              K::creditosSua(), K::incapacidadesSua()}),
                                 cds),
                     Error);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(ExportaSua, aFileThatCannotBeWrittenGetsAResultLineAndTheOthersAreWritten)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    VelaParams p = K::parametrosSua(dir, true, true, 0, false, false);
    // The folder no/existe is not created beforehand, which makes opening the file fail. The other
    // files keep their own paths in the test folder and must not be affected.
    const QString sinCarpeta = dir.filePath(QStringLiteral("no/existe/Aseg.txt"));
    p.addString(QStringLiteral("ArchivoEmpleados"), sinCarpeta);
    ClientDataSet cds;
    ExportaSua sua(QStringLiteral("/sua/"));
    const QString resultado = sua.termina(K::cargo(p, {K::paquete(K::asegurados(), {}), K::movimientosSua(),
                                                       K::creditosSua(), K::incapacidadesSua()}),
                                          cds);
    // The result starts with a line break, so the piece at 0 is empty, 1 names the file and 2
    // gives the cause. The cause is checked just for being present, since its wording depends on
    // the system. The employee packet has columns but no rows, which explains the 0 affiliation
    // data expected alongside a file that does exist.
    const QStringList lineas = resultado.split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.at(1), QStringLiteral("Error Al Exportar Archivo ") + sinCarpeta);
    EXPECT_FALSE(lineas.at(2).isEmpty());
    EXPECT_TRUE(resultado.contains(QStringLiteral("0 Datos afiliatorios exportados")));
    EXPECT_TRUE(resultado.contains(QStringLiteral("2 Movimientos exportados")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Afil.txt"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Movtos.txt"))));
}

// The folder is kept up to its last slash and the old name is dropped, then the prefix, the
// registration number, the month in two digits and the year are joined by underscores. A path
// without a folder gives a bare name, and one that ends in a slash counts as a folder without a
// name.
TEST(ExportaSua, fileNamesAreBuiltFromTheFolderPartOfTheCurrentName)
{
    const struct
    {
        const char *actual;
        int mes;
        const char *nombre;
    } casos[] = {
        {"/sua/Aseg_viejo.txt", 3, "/sua/Aseg_Y5412345101_03_2021.txt"},
        {"sin_carpeta.txt", 11, "Aseg_Y5412345101_11_2021.txt"},
        {"/sua/", 1, "/sua/Aseg_Y5412345101_01_2021.txt"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.actual);
        EXPECT_EQ(ExportaSua::nombreArchivo(QString::fromLatin1(c.actual), QStringLiteral("Aseg"),
                                            QStringLiteral("Y5412345101"), c.mes, 2021),
                  QString::fromLatin1(c.nombre));
    }
}

TEST(ExportaSua, theBusyWindowShowsWhileWritingAndClosesInEveryCase)
{
    using K = ArchivosProcesoKit;
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        testing::TempDir dir;
        // Empty parameters are the way to make termina throw: the values it needs are not there.
        // In the other run the parameters are complete but ask for no export, so the window is
        // shown even though there is nothing to write.
        const VelaParams p = falla ? VelaParams() : K::parametrosSua(dir, false, false, 0, false, false);
        QStringList eventos;
        ExportaSua sua(QStringLiteral("/sua/"));
        sua.setEspera(
            {[&eventos](const QString &mensaje) { eventos << QStringLiteral("muestra ") + mensaje; },
             [&eventos] { eventos << QStringLiteral("cierra"); }});
        ClientDataSet cds;
        if (falla) {
            EXPECT_ANY_THROW(sua.termina(K::cargo(p, {{}, {}, {}, {}}), cds));
        } else {
            EXPECT_EQ(sua.termina(K::cargo(p, {{}, {}, {}, {}}), cds), QString());
        }
        // Compares the complete list of events, so a second message, a missing close or a close
        // before the message would fail. In the run that throws, the list proves that the window
        // was closed while the exception was leaving.
        EXPECT_EQ(eventos, (QStringList{QStringLiteral("muestra Exportando SUA"), QStringLiteral("cierra")}));
    }
}

// The schedule type selects both the header and the columns read: thirteen for type 0 and fifteen
// for type 1. The header is fixed text, so its No_FONACOT differs in case from the field
// NO_FONACOT. Quotation marks in a name are copied as they are, and 100.0 is written without
// decimals.
TEST(CedulaFonacot, bothSchedulesAreCommaSeparatedWithAHeaderAndNoQuotes)
{
    using K = ArchivosProcesoKit;
    const OleVariant creditos = K::creditosFonacot();
    const OleVariant empleados = K::paquete(
        {{"NO_CT", FieldType::Integer},
         {"ANIO_EMISION", FieldType::Integer},
         {"MES_EMISION", FieldType::Integer},
         {"NO_FONACOT", FieldType::String},
         {"RFC", FieldType::String},
         {"NO_SS", FieldType::String},
         {"NOMBRE", FieldType::String},
         {"CLAVE_EMPLEADO", FieldType::Integer},
         {"CTD_CREDITOS", FieldType::Integer},
         {"RETENCION_MENSUAL", FieldType::Float},
         {"TIPO", FieldType::String},
         {"RETENCION_REAL", FieldType::Float},
         {"FECHA_BAJA", FieldType::String},
         {"FECHA_INI", FieldType::String},
         {"FECHA_FIN", FieldType::String}},
        {{15, 2020, 3, "F9", "XAXX010101000", "12345678901", "A \"B\"", 8, 2, 100.0, "1", -3.5, "", "", ""}});
    // A packet without rows, and with one column instead of thirteen. The columns that are missing
    // do not matter while there is no row to read, and the file still gets its header.
    const OleVariant vacio = K::paquete({{"NO_FONACOT", FieldType::String}}, {});
    const struct
    {
        int tipo;
        OleVariant datos;
        const char *bytes;
        const char *cuenta;
    } casos[] = {
        {0, creditos,
         "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,"
         "INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n"
         "F123,PEGJ800101AB1,P\x90REZ JOS\x90,C-1,1234.5,7,12,3,0.125,B,01/03/2020,,N\r\n",
         "1"},
        {1, empleados,
         "NO_CT,ANIO_EMISION,MES_EMISION,NO_FONACOT,RFC,NO_SS,NOMBRE,CLAVE_EMPLEADO,CTD_CREDITOS,"
         "RETENCION_MENSUAL,TIPO,RETENCION_REAL,FECHA_BAJA,FECHA_INI,FECHA_FIN\r\n"
         "15,2020,3,F9,XAXX010101000,12345678901,A \"B\",8,2,100,1,-3.5,,,\r\n",
         "1"},
        {0, vacio,
         "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,"
         "INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n",
         "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bytes);
        testing::TempDir dir;
        const QString archivo = dir.filePath(QStringLiteral("Cedula_03_Pago.csv"));
        VelaParams p;
        p.addString(QStringLiteral("CedulaPago"), archivo);
        p.addInteger(QStringLiteral("TipoCedula"), c.tipo);
        ClientDataSet cds;
        QString ruta;
        // The third argument is an output: genera puts there the path taken from the parameter
        // CedulaPago, which is then checked along with the file.
        const QString resultado = CedulaFonacot::genera(K::cargo(p, {c.datos}), cds, ruta);
        EXPECT_EQ(ruta, archivo);
        EXPECT_EQ(K::lee(archivo), QByteArray(c.bytes));
        QString esperado = QStringLiteral("Se generaron: \r\n") + QString::fromLatin1(c.cuenta) +
                           QString::fromUtf8(" registros en la cédula de pago Fonacot\r\nArchivo: ") +
                           archivo;
        // A schedule without rows counts as a success with 0 records and adds a last line to the
        // result. The header file is left in place.
        if (QByteArray(c.cuenta) == "0") {
            esperado += QStringLiteral("\r\nNo Hay Datos A Vaciar En El Archivo ASCII");
        }
        EXPECT_EQ(resultado, esperado);
    }
}

// Amounts take a point under a ',' decimal separator; a text with a comma, CR or LF leaves its row
// out, named; the count is of rows written; a file that cannot be created is the result.
TEST(CedulaFonacot, rowsThatWouldShiftTheColumnsAreLeftOutAndFailuresAreTheResult)
{
    using K = ArchivosProcesoKit;
    FormatSettings coma = FormatSettings::current();
    // The settings are shared by the whole process, so the original is kept before the copy is
    // changed. With a comma as decimal separator, an amount formatted with the current settings
    // would give 1234,5 and add a column to the line.
    const FormatSettings antes = coma;
    coma.decimalSeparator = QLatin1Char(',');
    coma.thousandSeparator = QLatin1Char('.');
    FormatSettings::setCurrent(coma);
    const OleVariant creditos =
        K::paquete({{"NO_FONACOT", FieldType::String},
                    {"RFC", FieldType::String},
                    {"NOMBRE", FieldType::String},
                    {"NO_CREDITO", FieldType::String},
                    {"RETENCION_MENSUAL", FieldType::Float},
                    {"CLAVE_EMPLEADO", FieldType::Integer},
                    {"PLAZO", FieldType::Integer},
                    {"MESES", FieldType::Integer},
                    {"RETENCION_REAL", FieldType::Float},
                    {"INCIDENCIA", FieldType::String},
                    {"FECHA_INI_BAJA", FieldType::String},
                    {"FECHA_FIN", FieldType::String},
                    {"REUBICADO", FieldType::String}},
                   {{"1300091", "PEGJ800101AB1", QString::fromUtf8("PEÑA GÓMEZ JULIÁN"), "41020011", 1234.5,
                     102, 24, 7, 1000.25, "", "", "", "N"},
                    {"1300092", "PEGJ800101AB2", QString::fromUtf8("PÉREZ, JUAN"), "41020012", 100.0, 103, 12,
                     1, 100.0, "", "", "", "N"},
                    {"1300093", "PEGJ800101AB3", QStringLiteral("LOPEZ\r\nRUIZ"), "41020013", 0.5, 104, 12, 1,
                     0.0, "I", "01/02/2026", "10/02/2026", "N"},
                    {"1300094", "PEGJ800101AB4", QStringLiteral("SOTO RUIZ ANA"), "41020014", 1e6, 105, 12, 1,
                     999999.99, "", "", "", "N"}});
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Cedula_Enero_Pago.csv"));
    VelaParams p;
    p.addString(QStringLiteral("CedulaPago"), archivo);
    p.addInteger(QStringLiteral("TipoCedula"), 0);
    ClientDataSet cds;
    QString ruta;
    const QString resultado = CedulaFonacot::genera(K::cargo(p, {creditos}), cds, ruta);
    // Restored straight after the call and before the checks, so that a failed check cannot leave
    // the comma in force for the tests that run later.
    FormatSettings::setCurrent(antes);
    EXPECT_EQ(K::lee(archivo),
              QByteArray("No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,"
                         "RETENCION_REAL,INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n"
                         "1300091,PEGJ800101AB1,PE\xA5"
                         "A G\xE0MEZ JULI\xB5N,41020011,1234.5,102,24,7,1000.25,,,,N\r\n"
                         "1300094,PEGJ800101AB4,SOTO RUIZ ANA,41020014,1000000,105,12,1,999999.99,,,,N\r\n"));
    // The rows are numbered by their place in the packet and also named by their Fonacot number,
    // so the user can find them. The count at the start is 2 and not 4, because the two rows left
    // out are not part of it.
    EXPECT_EQ(resultado,
              QString::fromUtf8("Se generaron: \r\n2 registros en la cédula de pago Fonacot\r\nArchivo: ") +
                  archivo +
                  QString::fromUtf8(
                      "\r\nNo se escribieron 2 registros:\r\nRenglón 2 (No. Fonacot 1300092): el campo "
                      "NOMBRE lleva una coma o un salto de línea\r\nRenglón 3 (No. Fonacot 1300093): "
                      "el campo NOMBRE lleva una coma o un salto de línea"));

    // A folder that does not exist: nothing written, the failure is the result.
    VelaParams falla;
    const QString imposible = dir.filePath(QStringLiteral("no/existe/Cedula.csv"));
    falla.addString(QStringLiteral("CedulaPago"), imposible);
    falla.addInteger(QStringLiteral("TipoCedula"), 0);
    // The same data set is used again after the first run, so genera has to load it anew each
    // time. The output path is set even though the file could not be created.
    const QString error = CedulaFonacot::genera(K::cargo(falla, {creditos}), cds, ruta);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error Al Abrir Archivo ") + imposible))
        << error.toStdString();
    EXPECT_EQ(ruta, imposible);
    EXPECT_EQ(K::lee(imposible), QByteArray("<no existe>"));
}

// A value that does not read as its column's kind leaves out its row, reported, and the others are
// written.
TEST(CedulaFonacot, aValueThatDoesNotConvertLeavesOutItsRowAlone)
{
    using K = ArchivosProcesoKit;
    std::vector<K::Campo> campos;
    for (const char *campo :
         {"NO_FONACOT", "RFC", "NOMBRE", "NO_CREDITO", "RETENCION_MENSUAL", "CLAVE_EMPLEADO", "PLAZO",
          "MESES", "RETENCION_REAL", "INCIDENCIA", "FECHA_INI_BAJA", "FECHA_FIN", "REUBICADO"}) {
        // The columns are declared as text, numbers included, so the conversion happens while the
        // schedule is written and not when the packet is built. A text such as 102 is accepted and
        // written as a number.
        campos.push_back({campo, FieldType::String});
    }
    const OleVariant creditos =
        K::paquete(campos, {{"1300091", "R1", "UNO", "41", "10", "102", "12", "1", "10", "", "", "", "N"},
                            {"1300092", "R2", "DOS", "42", "10", "ABC", "12", "1", "10", "", "", "", "N"},
                            {"1300093", "R3", "TRES", "43", "10", "104", "12", "1", "10", "", "", "", "N"}});
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Cedula_Pago.csv"));
    VelaParams p;
    p.addString(QStringLiteral("CedulaPago"), archivo);
    p.addInteger(QStringLiteral("TipoCedula"), 0);
    ClientDataSet cds;
    QString ruta;
    const QString resultado = CedulaFonacot::genera(K::cargo(p, {creditos}), cds, ruta);
    EXPECT_EQ(K::lee(archivo),
              QByteArray("No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,"
                         "RETENCION_REAL,INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n"
                         "1300091,R1,UNO,41,10,102,12,1,10,,,,N\r\n"
                         "1300093,R3,TRES,43,10,104,12,1,10,,,,N\r\n"));
    // The row is named as the second of the packet and the cause quotes the value that did not
    // convert. The rows around it are written, which shows that the error is caught per row and
    // does not end the run.
    EXPECT_EQ(resultado,
              QString::fromUtf8("Se generaron: \r\n2 registros en la cédula de pago Fonacot\r\n"
                                "Archivo: ") +
                  archivo +
                  QString::fromUtf8("\r\nNo se escribieron 1 registros:\r\nRenglón 2 (No. Fonacot "
                                    "1300092): el campo CLAVE_EMPLEADO: 'ABC' no es un valor entero "
                                    "válido"));
}

// The rows of a long schedule, most of them ordinary and some whose values need more than the
// ordinary formatting, each row giving its line (or being left out) as it would alone.
TEST(CedulaFonacot, everyRowOfALongScheduleIsByteExactWhicheverWayItsLineIsBuilt)
{
    using K = ArchivosProcesoKit;
    const std::vector<K::Campo> campos = {
        {"NO_FONACOT", FieldType::String},       {"RFC", FieldType::String},
        {"NOMBRE", FieldType::String},           {"NO_CREDITO", FieldType::String},
        {"RETENCION_MENSUAL", FieldType::Float}, {"CLAVE_EMPLEADO", FieldType::Integer},
        {"PLAZO", FieldType::Integer},           {"MESES", FieldType::Integer},
        {"RETENCION_REAL", FieldType::Float},    {"INCIDENCIA", FieldType::String},
        {"FECHA_INI_BAJA", FieldType::String},   {"FECHA_FIN", FieldType::String},
        {"REUBICADO", FieldType::String}};
    // Names with accents and shared prefixes, and their bytes in CP850.
    const std::pair<const char *, const char *> nombres[] = {
        {"PEÑA GÓMEZ JULIÁN", "PE\xA5"
                              "A G\xE0MEZ JULI\xB5N"},
        {"PEÑA GÓMEZ JULIO", "PE\xA5"
                             "A G\xE0MEZ JULIO"},
        {"NÚÑEZ RUIZ MARÍA", "N\xE9\xA5"
                             "EZ RUIZ MAR\xD6"
                             "A"},
        {"MARTÍNEZ LÓPEZ ANA", "MART\xD6NEZ L\xE0PEZ ANA"},
        {"SOTO RUIZ ANA", "SOTO RUIZ ANA"},
        {"MÜLLER ÇELIK", "M\x9ALLER \x80"
                         "ELIK"},
    };
    // Quarters are exact in binary, so the text of these amounts can be joined from the whole part
    // and one of these endings without using a number formatter. The first is empty because a
    // whole amount is written without a point.
    const char *const cuartos[] = {"", ".25", ".5", ".75"};
    struct Caso
    {
        std::vector<QVariant> valores;
        // The line's bytes, or what the result says of the row left out.
        QByteArray linea;
        // Null when the row must be written; otherwise the reason that follows the row's number in
        // the result. In that case linea stays empty and is not used.
        const char *omitido;
    };
    // This name has 99 characters but 155 bytes in UTF-8, since seven of every twelve letters take
    // two. It fits its field, and it goes past a buffer sized by characters if the text is handled
    // as UTF-8.
    const QString largo = QString::fromUtf8("ÁÉÍÓÚ ÑANDÚ ").repeated(8) + QStringLiteral("FIN");
    const QByteArray largoBytes = QByteArray("\xB5\x90\xD6\xE0\xE9 \xA5"
                                             "AND\xE9 ")
                                      .repeated(8) +
                                  "FIN";
    // The amounts show fifteen significant digits at most: a third is written with fifteen threes.
    // Large and tiny values pass to an exponent, 1E15 and 1E-7, while 123456789012.34 keeps its
    // plain form, and a negative zero loses its sign. The smallest integer is written as a
    // subtraction because 2147483648 does not fit in an int as a literal.
    const Caso casos[] = {
        // Characters of CP850 only, of two and of three bytes in UTF-8.
        {{"901", "XAXX010101000", QString::fromUtf8("ÑANDÚ ─░ ƒ"), "C-1", 0.125, 7, 12, 3, 1.0 / 3, "B",
          "01/03/2020", "", "N"},
         "901,XAXX010101000,\xA5"
         "AND\xE9 \xC4\xB0 \x9F,C-1,0.125,7,12,3,0.333333333333333,B,01/03/2020,,N",
         nullptr},
        // A character CP850 lacks: the whole line in Windows-1252.
        {{"902", "XAXX010101000", QString::fromUtf8("MUÑOZ € É"), "C-2", -0.5, -5, 0, 0, 0.0, "", "", "", ""},
         "902,XAXX010101000,MU\xD1OZ \x80 \xC9,C-2,-0.5,-5,0,0,0,,,,",
         nullptr},
        // Neither code page holds the line.
        {{"903", "XAXX010101000", QString::fromUtf8("─ €"), "C-3", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": tiene un carácter que el archivo no puede llevar"},
        {{"904", "XAXX010101000", QString::fromUtf8("ŁUKASZ"), "C-4", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": tiene un carácter que el archivo no puede llevar"},
        {{"905", "XAXX010101000", QString::fromUtf8("ANA 😀"), "C-5", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": tiene un carácter que el archivo no puede llevar"},
        // A comma, CR or LF anywhere in any text, at the start, in the middle and at the end of an
        // eight-byte stretch.
        {{"906", "PEGJ,800101", "ANA", "C-6", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": el campo RFC lleva una coma o un salto de línea"},
        {{"907", "XAXX010101000", "ABCDEFGH,I", "C-7", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": el campo NOMBRE lleva una coma o un salto de línea"},
        {{"908", "XAXX010101000", QString::fromUtf8("ÁBCDEFGHIJKLMNO,"), "C-8", 1.0, 1, 1, 1, 1.0, "", "", "",
          "N"},
         {},
         ": el campo NOMBRE lleva una coma o un salto de línea"},
        {{"909", "XAXX010101000", "ANA", "C-9", 1.0, 1, 1, 1, 1.0, "\r", "", "", "N"},
         {},
         ": el campo INCIDENCIA lleva una coma o un salto de línea"},
        {{"910", "XAXX010101000", "ANA", "C-10", 1.0, 1, 1, 1, 1.0, "", "", "", "\n"},
         {},
         ": el campo REUBICADO lleva una coma o un salto de línea"},
        {{",911", "XAXX010101000", "ANA", "C-11", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         {},
         ": el campo NO_FONACOT lleva una coma o un salto de línea"},
        // Other ASCII is written as it is: quotes, a tab, DEL, texts of every length around eight.
        {{"912", "A\"B\"\t\x7F", "ABCDEFG", "ABCDEFGH", 0.01, 2147483647, -2147483647 - 1, 0, 0.1,
          "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "N"},
         "912,A\"B\"\t\x7F,ABCDEFG,ABCDEFGH,0.01,2147483647,-2147483648,0,0.1,ABCDEFGHI,ABCDEFGHIJKLMNOP,"
         "ABCDEFGHIJKLMNOPQ,N",
         nullptr},
        // Amounts: cents, fractions of a cent, big, tiny and negative ones, a negative zero.
        {{"913", "R", "N", "C", 999999999.99, 1, 1, 1, -1234.56, "", "", "", ""},
         "913,R,N,C,999999999.99,1,1,1,-1234.56,,,,",
         nullptr},
        {{"914", "R", "N", "C", 0.005, 1, 1, 1, 123456789012.34, "", "", "", ""},
         "914,R,N,C,0.005,1,1,1,123456789012.34,,,,",
         nullptr},
        {{"915", "R", "N", "C", 1e15, 1, 1, 1, 1e-7, "", "", "", ""},
         "915,R,N,C,1E15,1,1,1,1E-7,,,,",
         nullptr},
        {{"916", "R", "N", "C", -0.0, 1, 1, 1, 12345678.905, "", "", "", ""},
         "916,R,N,C,0,1,1,1,12345678.905,,,,",
         nullptr},
        // Nulls: empty texts and zeros.
        {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
          QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
         ",,,,0,0,0,0,0,,,,",
         nullptr},
        // A long name of accented letters.
        {{"917", "R", largo, "C", 1.0, 1, 1, 1, 1.0, "", "", "", "N"},
         "917,R," + largoBytes + ",C,1,1,1,1,1,,,,N",
         nullptr},
    };
    std::vector<std::vector<QVariant>> filas;
    QByteArray esperado = "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,"
                          "RETENCION_REAL,INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n";
    QStringList omitidos;
    int escritos = 0;
    std::size_t siguiente = 0;
    // Six hundred ordinary rows with a special one put in after every row where i leaves 5 when
    // divided by 31: i = 5, 36, 67 and so on. That gives twenty places for the eighteen cases, so
    // a special row has ordinary rows before and after it and anything it left behind would show
    // in the next line.
    for (int i = 0; i < 600; ++i) {
        const auto &[nombre, bytes] = nombres[i % int(std::size(nombres))];
        const int entero = 100 + i % 2500;
        const double monto = entero + (i % 4) * 0.25;
        const bool baja = i % 5 == 0;
        filas.push_back({QString::number(1300000 + i),
                         QStringLiteral("PEGJ%1AB%2").arg(800101 + i).arg(i % 10), QString::fromUtf8(nombre),
                         QString::number(41000000 + i), monto, 100 + i, 24, i % 24, baja ? 0.0 : monto,
                         baja ? "I" : "", baja ? "09/01/2026" : "", baja ? "27/01/2026" : "", "N"});
        const QByteArray texto = QByteArray::number(entero) + cuartos[i % 4];
        esperado += QByteArray::number(1300000 + i) + ",PEGJ" + QByteArray::number(800101 + i) + "AB" +
                    QByteArray::number(i % 10) + "," + bytes + "," + QByteArray::number(41000000 + i) + "," +
                    texto + "," + QByteArray::number(100 + i) + ",24," + QByteArray::number(i % 24) + "," +
                    (baja ? QByteArray("0,I,09/01/2026,27/01/2026") : texto + ",,,") + ",N\r\n";
        ++escritos;
        if (i % 31 == 5 && siguiente < std::size(casos)) {
            const Caso &c = casos[siguiente++];
            filas.push_back(c.valores);
            if (c.omitido == nullptr) {
                esperado += c.linea + "\r\n";
                ++escritos;
            } else {
                // The row number is the size of the list after the row was added, so it starts at
                // 1 and counts the special rows too. The first one left out follows i = 67: 68
                // ordinary rows, two earlier cases and itself make row 71.
                omitidos << QStringLiteral("Renglón %1 (No. Fonacot %2)")
                                    .arg(filas.size())
                                    .arg(c.valores[0].toString()) +
                                QString::fromUtf8(c.omitido);
            }
        }
    }
    // If the number of cases outgrew the places in the loop, the last ones would be left untested
    // in silence; this stops the test instead.
    ASSERT_EQ(siguiente, std::size(casos));
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Cedula_Largo_Pago.csv"));
    VelaParams p;
    p.addString(QStringLiteral("CedulaPago"), archivo);
    p.addInteger(QStringLiteral("TipoCedula"), 0);
    ClientDataSet cds;
    QString ruta;
    const QString resultado = CedulaFonacot::genera(K::cargo(p, {K::paquete(campos, filas)}), cds, ruta);
    const QList<QByteArray> escritas = K::lee(archivo).split('\n');
    const QList<QByteArray> esperadas = esperado.split('\n');
    // Compares line by line to name the first line that differs, where one comparison of the whole
    // file would print hundreds. The loop goes up to the longer list, and value gives an empty
    // array past the end of the shorter one, so missing and surplus lines are reported as well.
    for (qsizetype i = 0; i < std::max(escritas.size(), esperadas.size()); ++i) {
        EXPECT_EQ(escritas.value(i), esperadas.value(i)) << "línea " << i + 1;
    }
    // The count is formatted with the exporter's own function, so the test follows its way of
    // writing numbers. There are 609 rows written, the six hundred and nine special ones, and nine
    // left out, listed in the order of the packet.
    EXPECT_EQ(resultado,
              QStringLiteral("Se generaron: \r\n") + ExportaProcesos::cuentaTexto(escritos) +
                  QString::fromUtf8(" registros en la cédula de pago Fonacot\r\nArchivo: ") + archivo +
                  QString::fromUtf8("\r\nNo se escribieron %1 registros:\r\n").arg(omitidos.size()) +
                  omitidos.join(QStringLiteral("\r\n")));
}

// Columns of other types, or named in another case, read as a data set's fields read them; a
// missing column leaves every row out.
TEST(CedulaFonacot, columnsOfOtherTypesReadAsTheirFieldsDo)
{
    using K = ArchivosProcesoKit;
    // Each column has a type other than the usual one, or a name in another case. The text 0102
    // becomes the number 102, the float 7.0 becomes 7, and the boolean in a text column is written
    // True. The row of nulls gives empty texts and zeros according to the kind of the schedule's
    // column, not the field's: PLAZO gives 0 and FECHA_FIN, a float here, gives an empty text.
    const OleVariant creditos =
        K::paquete({{"no_fonacot", FieldType::Integer},
                    {"Rfc", FieldType::Memo},
                    {"NOMBRE", FieldType::String},
                    {"NO_CREDITO", FieldType::LargeInt},
                    {"RETENCION_MENSUAL", FieldType::Currency},
                    {"CLAVE_EMPLEADO", FieldType::String},
                    {"PLAZO", FieldType::SmallInt},
                    {"MESES", FieldType::Float},
                    {"RETENCION_REAL", FieldType::Integer},
                    {"INCIDENCIA", FieldType::Boolean},
                    {"FECHA_INI_BAJA", FieldType::Integer},
                    {"FECHA_FIN", FieldType::Float},
                    {"REUBICADO", FieldType::String}},
                   {{1300091, "PEGJ800101AB1", QString::fromUtf8("PEÑA"), qint64(9000000000LL), 1234.5678,
                     "0102", 24, 7.0, 500, true, -3, 2.5, "N"},
                    {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    // Eleven columns are missing, but a row is reported once, for the first one missing in the
    // order of the schedule: NO_FONACOT and RFC are there, so it is NOMBRE. The header is still
    // written and the count is 0.
    const OleVariant sinColumna = K::paquete({{"NO_FONACOT", FieldType::String}, {"RFC", FieldType::String}},
                                             {{"1300091", "PEGJ800101AB1"}, {"1300092", "PEGJ800101AB2"}});
    const struct
    {
        OleVariant datos;
        const char *bytes;
        const char *resultado;
    } casos[] = {
        {creditos,
         "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,"
         "INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n"
         "1300091,PEGJ800101AB1,PE\xA5"
         "A,9000000000,1234.5678,102,24,7,500,True,-3,2.5,N\r\n"
         ",,,,0,0,0,0,0,,,,\r\n",
         "2 registros en la cédula de pago Fonacot\r\nArchivo: "},
        {sinColumna,
         "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,"
         "INCIDENCIA,FECHA_INI_BAJA,FECHA_FIN,REUBICADO\r\n",
         "0 registros en la cédula de pago Fonacot\r\nArchivo: "},
    };
    for (const auto &c : casos) {
        testing::TempDir dir;
        const QString archivo = dir.filePath(QStringLiteral("Cedula_Tipos_Pago.csv"));
        VelaParams p;
        p.addString(QStringLiteral("CedulaPago"), archivo);
        p.addInteger(QStringLiteral("TipoCedula"), 0);
        ClientDataSet cds;
        QString ruta;
        const QString resultado = CedulaFonacot::genera(K::cargo(p, {c.datos}), cds, ruta);
        EXPECT_EQ(K::lee(archivo), QByteArray(c.bytes));
        QString esperado = QStringLiteral("Se generaron: \r\n") + QString::fromUtf8(c.resultado) + archivo;
        if (c.datos == sinColumna) {
            esperado +=
                QString::fromUtf8("\r\nNo se escribieron 2 registros:\r\nRenglón 1 (No. Fonacot 1300091): "
                                  "falta el campo NOMBRE\r\nRenglón 2 (No. Fonacot 1300092): falta el "
                                  "campo NOMBRE");
        }
        EXPECT_EQ(resultado, esperado);
    }
}

TEST(TextosProceso, reviewAndLogFilesAreSavedAndOpened)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    QList<QUrl> abiertos;
    // Replaces the desktop opener with one that notes the address and answers that it succeeded,
    // so no program is started. It keeps a reference to the list above, which ties it to this
    // test's lifetime.
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos << url;
        return true;
    });
    const struct
    {
        bool respuesta;
        int abiertos;
    } casos[] = {{false, 0}, {true, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        abiertos.clear();
        // The reply names another file: the wizard's own is written.
        VelaParams p;
        const QString archivo = dir.filePath(QStringLiteral("stps.txt"));
        const QString delServidor = dir.filePath(QStringLiteral("otro.txt"));
        p.addString(QStringLiteral("Archivo"), delServidor);
        QString caption;
        QString texto;
        // The question is a callback that receives the title and the text and returns the answer.
        // The file is written before the answer counts: with false it exists too, and it is just
        // not opened. The question shows the bare file name, not its folder.
        const QString resultado = TextosProceso::guardaRevisionStps(
            K::cargo(p, {OleVariant(QString::fromUtf8("Línea 1\nLínea 2"))}), archivo,
            [&](const QString &cap, const QString &tx) {
                caption = cap;
                texto = tx;
                return c.respuesta;
            });
        EXPECT_TRUE(resultado.isEmpty());
        // The line feeds of the text become CR LF, the last line gets one as well, and the accents
        // are written as one byte each (ED for the accented i).
        EXPECT_EQ(K::lee(archivo), QByteArray("L\xEDnea 1\r\nL\xEDnea 2\r\n"));
        EXPECT_FALSE(QFileInfo::exists(delServidor));
        EXPECT_EQ(caption, QString::fromUtf8("Revisión de Datos para STPS"));
        EXPECT_EQ(texto, QString::fromUtf8("El archivo 'stps.txt' fué Creado con Éxito.\r\n¿Desea verlo?"));
        ASSERT_EQ(abiertos.size(), c.abiertos);
    }

    // The process number decides the name of the log. Process 92 stands for those without one: its
    // name is empty, and saving its text opens nothing.
    const struct
    {
        int proceso;
        const char *nombre;
    } bitacoras[] = {{91, "ActualizarTarjeta.log"},
                     {224, "ActualizarGafete.log"},
                     {225, "ActualizarTarjetaB2.log"},
                     {180, "ImportaTerminales.log"},
                     {92, ""}};
    // The folder has to end in a slash, because the expected path is the folder and the name
    // joined as they are.
    const QString carpeta = dir.path() + QLatin1Char('/');
    for (const auto &b : bitacoras) {
        SCOPED_TRACE(b.proceso);
        abiertos.clear();
        const QString esperado = *b.nombre ? carpeta + QString::fromLatin1(b.nombre) : QString();
        EXPECT_EQ(TextosProceso::archivoBitacora(b.proceso, carpeta), esperado);
        TextosProceso::guardaBitacoraProceso(b.proceso, QStringLiteral("primera"), carpeta);
        TextosProceso::guardaBitacoraProceso(b.proceso, QStringLiteral("Tarjeta 5 actualizada"), carpeta);
        if (!esperado.isEmpty()) {
            // Each run replaces the previous log.
            EXPECT_EQ(K::lee(esperado), QByteArray("Tarjeta 5 actualizada\r\n"));
            // Saved twice, opened twice: a log is opened without asking, unlike the review file
            // above.
            ASSERT_EQ(abiertos.size(), 2);
            EXPECT_EQ(abiertos.at(1).toLocalFile(), esperado);
        } else {
            EXPECT_TRUE(abiertos.isEmpty());
        }
    }
    // An empty function takes the opener away again. It holds a reference to a local list, so it
    // must not be there when a later test opens a file.
    instalaAbridorEscritorio({});
}

// Goes through DmProcesos instead of calling the schedule directly. Process 210 has to lead to it
// with the array as it came, return its result text as the messages and keep the path, which
// rutaArchivoGenerado then gives to whoever needs the file.
TEST(DmProcesosArchivos, endOfAFonacotRunWritesTheScheduleAndKeepsItsPath)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Cedula_05_Pago.csv"));
    VelaParams p;
    p.addString(QStringLiteral("CedulaPago"), archivo);
    p.addInteger(QStringLiteral("TipoCedula"), 0);
    DmProcesos dm([] { return ContextoProceso{}; });
    ProcessInfo info;
    info.setProceso(210);
    info.setCargo(K::cargo(p, {K::creditosFonacot()}));
    const QString mensajes = dm.getMensajesProceso(info);
    EXPECT_TRUE(mensajes.startsWith(QStringLiteral("Se generaron: \r\n1 registros")))
        << mensajes.toStdString();
    EXPECT_EQ(dm.rutaArchivoGenerado(), archivo);
    EXPECT_TRUE(K::lee(archivo).startsWith("No_FONACOT,RFC,NOMBRE,No_CREDITO,"));
}

} // namespace cardo

namespace cardo {

// Process 43 saves its text, opens the file without a question and returns no message. The menu
// callback must run exactly once during the call, which is why it is counted and not just noted.
TEST(DmProcesosArchivos, theRiskPremiumTraceIsSavedThenOpenedThroughTheDesktop)
{
    using K = ArchivosProcesoKit;
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("P_RIESGO.TXT"));
    VelaParams p;
    p.addString(QStringLiteral("Archivo"), archivo);
    std::vector<QUrl> abiertos;
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos.push_back(url);
        return true;
    });
    // The guard takes the opener away on every way out, also when the ASSERT below returns early.
    // It is declared after the list that the opener refers to, so it runs before the list is
    // destroyed.
    const auto quita = qScopeGuard([] { instalaAbridorEscritorio({}); });
    int reconexiones = 0;
    DmProcesos dm([] { return ContextoProceso{}; });
    dm.setReconectaMenu([&reconexiones] { ++reconexiones; });
    ProcessInfo info;
    info.setProceso(43);
    info.setCargo(K::cargo(p, {OleVariant(QStringLiteral("Prima anterior 0.5\nPrima nueva 0.75"))}));
    EXPECT_EQ(dm.getMensajesProceso(info), QString());
    EXPECT_EQ(K::lee(archivo), QByteArray("Prima anterior 0.5\r\nPrima nueva 0.75\r\n"));
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos.front(), QUrl::fromLocalFile(archivo));
    EXPECT_EQ(reconexiones, 1);
}

} // namespace cardo
