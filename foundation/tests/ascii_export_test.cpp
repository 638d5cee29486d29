/*
 * Exports rows held in memory to temporary files and compares what a caller gets back: the bytes
 * of the file, the count of records and the status text. A fake data set supplies the rows, and a
 * handler copies the current row into the exporter's columns before each line is written. The
 * shared run helper opens the file, exports, reads the status, closes and then reads the bytes, in
 * that order. Tests that need another order, or no open file, call the exporter directly.
 */
#include "foundation/ascii_export.h"
#include "foundation/error.h"

#include "test_support/temp_dir.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// Rows of values, one per column, walked as a data set; it can be told to fail on a row.
class AsciiExportTestDataSet final : public AsciiExportDataSet
{
public:
    explicit AsciiExportTestDataSet(std::vector<QStringList> rows)
        : m_rows(std::move(rows))
    {}

    QString name() const override { return QStringLiteral("cdsEmpleados"); }
    void open() override
    {
        m_open = true;
        ++m_opened;
    }
    void close() override { m_open = false; }
    void first() override { m_row = 0; }
    void next() override
    {
        // Fails before moving: with m_failOnNext = 2 the step from row 0 to row 1 works and the
        // step to row 2 throws, so two rows have been handed out by then.
        if (m_row + 1 == m_failOnNext) {
            throw Error(QStringLiteral("Registro ilegible"));
        }
        ++m_row;
    }
    // An empty set is at its end from the start, as 0 >= 0.
    bool eof() const override { return m_row >= int(m_rows.size()); }
    int recordCount() const override { return int(m_rows.size()); }

    // at() throws past the last row, so this may be called only while eof() is false.
    const QStringList &row() const { return m_rows.at(std::size_t(m_row)); }

    std::vector<QStringList> m_rows;
    int m_row = 0;
    // Zero-based row that next() refuses to reach; -1 never matches, because m_row + 1 is at least
    // 1.
    int m_failOnNext = -1;
    // Counts the calls of open, so that a test can tell an opened and closed set from one never
    // touched.
    int m_opened = 0;
    bool m_open = false;
};

// Sets each column's value from the current row.
static AsciiExport::ExportEvent asciiExportTestFill()
{
    return [](AsciiExport &sender, AsciiExportDataSet &dataSet) {
        // The cast is valid only because these tests pass exporta no other kind of data set.
        const QStringList &row = static_cast<AsciiExportTestDataSet &>(dataSet).row();
        for (int i = 0; i < sender.columnCount(); ++i) {
            // Values go to columns by position. value(i) gives an empty text past the end of the
            // row, so a short row leaves its last columns empty.
            sender.getColumn(i)->setDatos(row.value(i));
        }
    };
}

struct AsciiExportTestRun
{
    int count = 0;
    QString status;
    QByteArray bytes;
};

// Runs one whole export into a new file, always named e.txt, and keeps its results. The exporter
// comes from the caller, so columns, handler and separator carry over from one run to the next.
static AsciiExportTestRun asciiExportTestRun(AsciiExport &exporter, FormatoASCII formato,
                                             AsciiExportTestDataSet &dataSet)
{
    testing::TempDir dir;
    // EXPECT and not ASSERT: a fatal GoogleTest assertion can be used only in a function that
    // returns void.
    EXPECT_TRUE(exporter.abre(dir.filePath(QStringLiteral("e.txt")), true));
    AsciiExportTestRun run;
    run.count = exporter.exporta(formato, dataSet);
    run.status = exporter.status();
    exporter.cierra();
    // Read only after cierra, since the lines need not be on disk before the file is closed.
    run.bytes = dir.readFile(QStringLiteral("e.txt"));
    // Checked for each run, failing ones included: exporta must leave the data set closed.
    EXPECT_FALSE(dataSet.m_open);
    return run;
}

// The boolean and memo columns leave no trace in the line, although the handler fills them. Texts
// and dates are padded on the right, numbers on the left, and a text that is too long is cut:
// ABCDEFG in 5 characters gives ABCDE, while 7 in 3 gives two blanks and the 7.
TEST(AsciiExport, writesFixedWidthLines)
{
    AsciiExport exporter;
    exporter.agregaColumna(QStringLiteral("NOMBRE"), TipoGlobal::tgTexto, 5);
    exporter.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 3);
    exporter.agregaColumna(QStringLiteral("ACTIVO"), TipoGlobal::tgBooleano, 4);
    exporter.agregaColumna(QStringLiteral("FECHA"), TipoGlobal::tgFecha, 8);
    exporter.agregaColumna(QStringLiteral("SALARIO"), TipoGlobal::tgFloat, 7);
    exporter.agregaColumna(QStringLiteral("NOTAS"), TipoGlobal::tgMemo, 4);
    exporter.setAlExportarColumnas(asciiExportTestFill());
    AsciiExportTestDataSet dataSet({
        {QStringLiteral("ABCDEFG"), QStringLiteral("7"), QStringLiteral("S"), QStringLiteral("20240131"),
         QStringLiteral("1234.50"), QStringLiteral("memo")},
        {QString::fromUtf8("Núñez"), QStringLiteral("123"), QStringLiteral("N"), QStringLiteral("2024"),
         QString(), QStringLiteral("memo")},
    });
    const AsciiExportTestRun run = asciiExportTestRun(exporter, FormatoASCII::faASCIIFijo, dataSet);
    EXPECT_EQ(run.count, 2);
    EXPECT_EQ(run.status, QString());
    EXPECT_FALSE(exporter.hayError());
    EXPECT_EQ(exporter.renglones(), 2);
    // The fixed format leaves the separator empty, so the fields touch each other.
    EXPECT_EQ(exporter.separador(), QString());
    // Lines in CP850, 5 + 3 + 8 + 7 characters each.
    EXPECT_EQ(run.bytes, QByteArray("ABCDE  7202401311234.50\r\n"
                                    "N\xA3\xA4"
                                    "ez1232024           \r\n"));
}

// Widths play no part here: Juan stays whole in a column of 2. Texts and dates go between quotes
// even when empty, numbers go bare, and the boolean column is left out together with its
// separator.
TEST(AsciiExport, writesDelimitedLines)
{
    AsciiExport exporter;
    exporter.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 3);
    exporter.agregaColumna(QStringLiteral("NOMBRE"), TipoGlobal::tgTexto, 2);
    exporter.agregaColumna(QStringLiteral("ACTIVO"), TipoGlobal::tgBooleano, 1);
    exporter.agregaColumna(QStringLiteral("FECHA"), TipoGlobal::tgFecha, 1);
    exporter.setAlExportarColumnas(asciiExportTestFill());
    // The delimited format puts its own comma in place of this one, as the check of separador()
    // after the run shows.
    exporter.setSeparador(QStringLiteral(";"));
    AsciiExportTestDataSet dataSet({
        {QStringLiteral("10"), QStringLiteral("Juan"), QStringLiteral("S"), QStringLiteral("31/01/2024")},
        {QString(), QString::fromUtf8("Dice \"sí\""), QStringLiteral("N"), QString()},
    });
    const AsciiExportTestRun run = asciiExportTestRun(exporter, FormatoASCII::faASCIIDel, dataSet);
    EXPECT_EQ(run.count, 2);
    EXPECT_FALSE(exporter.hayError());
    EXPECT_EQ(exporter.separador(), QStringLiteral(","));
    // An empty first number still keeps its field, and a quote inside a text is doubled.
    EXPECT_EQ(run.bytes, QByteArray("10,\"Juan\",\"31/01/2024\"\r\n"
                                    ",\"Dice \"\"s\xA1\"\"\",\"\"\r\n"));

    // clear removes the columns but not the handler, which fills the new ones in the next run
    // without being set again. With the text first, its quotes open the line.
    exporter.clear();
    exporter.agregaColumna(QStringLiteral("NOMBRE"), TipoGlobal::tgTexto, 2);
    exporter.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 3);
    AsciiExportTestDataSet juan({{QStringLiteral("Juan"), QStringLiteral("10")}});
    EXPECT_EQ(asciiExportTestRun(exporter, FormatoASCII::faASCIIDel, juan).bytes,
              QByteArray("\"Juan\",10\r\n"));
}

// Each case exports three records with the bad one in the middle, which shows that a refused
// record is left out whole and that the export goes on after it. Numbers are refused where a text
// would be cut, because 12345 cut to 123 would be another number. In the delimited format numbers
// have no quotes, so a comma, a quote or a line break inside one would break up the record.
TEST(AsciiExport, reportsRecordsThatCannotBeWrittenWhole)
{
    const struct
    {
        FormatoASCII formato;
        TipoGlobal tipo;
        const char *value;
        // Text expected after "Registro 2: "; a %1 in it stands for the path, which is known only
        // once the temporary folder exists.
        const char *error;
    } cases[] = {
        {FormatoASCII::faASCIIFijo, TipoGlobal::tgNumero, "12345",
         "El valor «12345» de la columna COL no cabe en 3 caracteres"},
        {FormatoASCII::faASCIIFijo, TipoGlobal::tgFloat, "-1.50",
         "El valor «-1.50» de la columna COL no cabe en 3 caracteres"},
        {FormatoASCII::faASCIIFijo, TipoGlobal::tgTexto, "a\r\nb",
         "El valor de la columna COL tiene un salto de línea"},
        {FormatoASCII::faASCIIFijo, TipoGlobal::tgNumero, "1\n",
         "El valor de la columna COL tiene un salto de línea"},
        {FormatoASCII::faASCIIDel, TipoGlobal::tgFloat, "1,234.50",
         "El valor «1,234.50» de la columna COL contiene el separador o el delimitador"},
        {FormatoASCII::faASCIIDel, TipoGlobal::tgNumero, "1\"",
         "El valor «1\"» de la columna COL contiene el separador o el delimitador"},
        {FormatoASCII::faASCIIDel, TipoGlobal::tgNumero, "1\n2",
         "El valor «1\n2» de la columna COL contiene el separador o el delimitador"},
        {FormatoASCII::faASCIIDel, TipoGlobal::tgTexto, "Łódź",
         "Error Al Escribir Archivo %1: el carácter «Ł» no existe en la página de códigos del archivo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        AsciiExport exporter;
        exporter.agregaColumna(QStringLiteral("COL"), c.tipo, 3);
        exporter.setAlExportarColumnas(asciiExportTestFill());
        AsciiExportTestDataSet dataSet(
            {{QStringLiteral("7")}, {QString::fromUtf8(c.value)}, {QStringLiteral("8")}});
        testing::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        ASSERT_TRUE(exporter.abre(path, true));
        // Two of three: the records before and after the refused one.
        EXPECT_EQ(exporter.exporta(c.formato, dataSet), 2);
        EXPECT_TRUE(exporter.hayError());
        // The status names the data set, then the failed record counted from 1, then how many of
        // the total were left out.
        EXPECT_EQ(exporter.status(),
                  QStringLiteral("Error Al Exportar Archivo cdsEmpleados\r\nRegistro 2: ") +
                      QString::fromUtf8(c.error).replace(QStringLiteral("%1"), path) +
                      QStringLiteral("\r\nRegistros No Escritos: 1 De 3"));
        exporter.cierra();
        // The table holds only numbers, floats and texts, so whatever is not a text is expected in
        // the form of a number.
        const bool numero = c.tipo != TipoGlobal::tgTexto;
        const bool fijo = c.formato == FormatoASCII::faASCIIFijo;
        // The good values 7 and 8 in a width of 3: numbers to the right and texts to the left in
        // the fixed format, bare numbers and quoted texts in the delimited one.
        const QByteArray expected = numero ? (fijo ? "  7\r\n  8\r\n" : "7\r\n8\r\n")
                                           : (fijo ? "7  \r\n8  \r\n" : "\"7\"\r\n\"8\"\r\n");
        EXPECT_EQ(dir.readFile(QStringLiteral("e.txt")), expected);
    }
}

// An Error thrown by the handler costs only its own record. Fifteen records fail and the last one
// succeeds, which is more failures than the status lists one by one.
TEST(AsciiExport, leavesOutTheRecordsOfAFailingHandler)
{
    AsciiExport exporter;
    exporter.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 2);
    int calls = 0;
    exporter.setAlExportarColumnas([&](AsciiExport &sender, AsciiExportDataSet &dataSet) {
        ++calls;
        const QString value = static_cast<AsciiExportTestDataSet &>(dataSet).row().value(0);
        if (value.startsWith(QLatin1Char('x'))) {
            throw Error(QStringLiteral("Sin datos para ") + value);
        }
        // columnByName gives null for an unknown name, so this name must match the column added
        // above exactly, case included.
        sender.columnByName(QStringLiteral("NUMERO"))->setDatos(value);
    });
    std::vector<QStringList> rows;
    for (int i = 0; i < 15; ++i) {
        rows.push_back({QStringLiteral("x%1").arg(i)});
    }
    rows.push_back({QStringLiteral("1")});
    AsciiExportTestDataSet dataSet(rows);
    const AsciiExportTestRun run = asciiExportTestRun(exporter, FormatoASCII::faASCIIFijo, dataSet);
    // The handler is called for all 16 records, also after the limit of listed failures is passed.
    EXPECT_EQ(calls, 16);
    EXPECT_EQ(run.count, 1);
    EXPECT_EQ(run.bytes, QByteArray(" 1\r\n"));
    // The first ten failures are listed, all are counted.
    const QStringList lines = run.status.split(QStringLiteral("\r\n"));
    // One heading, ten listed failures and the closing count: 1 + 10 + 1 = 12.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), QStringLiteral("Error Al Exportar Archivo cdsEmpleados"));
    // Records are numbered from 1, so the row made with i = 0 is Registro 1.
    EXPECT_EQ(lines.at(1), QStringLiteral("Registro 1: Sin datos para x0"));
    EXPECT_EQ(lines.at(10), QStringLiteral("Registro 10: Sin datos para x9"));
    EXPECT_EQ(lines.last(), QStringLiteral("Registros No Escritos: 15 De 16"));
}

TEST(AsciiExport, reportsEmptyDataSetsAndFailures)
{
    AsciiExport exporter;
    exporter.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 2);
    exporter.setAlExportarColumnas(asciiExportTestFill());

    AsciiExportTestDataSet empty({});
    AsciiExportTestRun run = asciiExportTestRun(exporter, FormatoASCII::faASCIIFijo, empty);
    EXPECT_EQ(run.count, 0);
    EXPECT_EQ(run.status, QStringLiteral("No Hay Datos A Vaciar En El Archivo ASCII"));
    // Having no rows counts as an error, even though nothing failed.
    EXPECT_TRUE(exporter.hayError());
    EXPECT_EQ(run.bytes, QByteArray());
    // The set is opened once even when it has no rows.
    EXPECT_EQ(empty.m_opened, 1);

    // A data set that fails ends the export, keeping the lines written so far.
    AsciiExportTestDataSet failing({{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
    // Rows 0 and 1 are written before the step to row 2 throws.
    failing.m_failOnNext = 2;
    run = asciiExportTestRun(exporter, FormatoASCII::faASCIIFijo, failing);
    EXPECT_EQ(run.count, 2);
    // No record number and no closing count here: the failure belongs to the data set and not to
    // one record, so there is no going on to the next.
    EXPECT_EQ(run.status, QStringLiteral("Error Al Exportar Archivo cdsEmpleados\r\nRegistro ilegible"));
    EXPECT_EQ(run.bytes, QByteArray(" 1\r\n 2\r\n"));

    // Without a file open nothing is written and nothing counted.
    AsciiExport closed;
    closed.agregaColumna(QStringLiteral("NUMERO"), TipoGlobal::tgNumero, 2);
    AsciiExportTestDataSet one({{QStringLiteral("1")}});
    // No handler is set and abre was never called; the missing file is reported in the status and
    // not thrown to the caller.
    EXPECT_EQ(closed.exporta(FormatoASCII::faASCIIDel, one), 0);
    // The file name is empty, so the colon follows directly after "Archivo ".
    EXPECT_EQ(closed.status(),
              QStringLiteral("Error Al Exportar Archivo cdsEmpleados\r\nError Al Escribir Archivo "
                             ": el archivo no está abierto"));
    EXPECT_FALSE(one.m_open);

    // The status lives until the next export.
    AsciiExportTestDataSet good({{QStringLiteral("1")}});
    // Uses the exporter that failed above, so an empty status proves that a new export clears the
    // old one.
    EXPECT_EQ(asciiExportTestRun(exporter, FormatoASCII::faASCIIFijo, good).status, QString());
    EXPECT_FALSE(exporter.hayError());
}

// Lookups that find nothing give null instead of throwing, for an index below zero or past the end
// as well as for a name.
TEST(AsciiExport, keepsItsColumns)
{
    AsciiExport exporter;
    EXPECT_TRUE(exporter.oemConvert());
    EXPECT_EQ(exporter.columnCount(), 0);
    EXPECT_EQ(exporter.getColumn(0), nullptr);
    // The reference is compared after two more columns are added, so columns must keep their
    // address while the list grows.
    AsciiExportItem &nombre = exporter.agregaColumna(QStringLiteral("Nombre"), TipoGlobal::tgTexto, 30);
    exporter.agregaColumna(QStringLiteral("Numero"), TipoGlobal::tgNumero, 6);
    exporter.agregaColumna(QStringLiteral("Nombre"), TipoGlobal::tgFecha, 8);
    EXPECT_EQ(exporter.columnCount(), 3);
    // Two columns share this name; the first one added is found, and the other is reached only by
    // its index.
    EXPECT_EQ(exporter.columnByName(QStringLiteral("Nombre")), &nombre);
    // Names are compared with case.
    EXPECT_EQ(exporter.columnByName(QStringLiteral("NOMBRE")), nullptr);
    EXPECT_EQ(exporter.getColumn(0), &nombre);
    ASSERT_NE(exporter.getColumn(2), nullptr);
    EXPECT_EQ(exporter.getColumn(2)->tipo(), TipoGlobal::tgFecha);
    EXPECT_EQ(exporter.getColumn(1)->ancho(), 6);
    EXPECT_EQ(exporter.getColumn(3), nullptr);
    EXPECT_EQ(exporter.getColumn(-1), nullptr);
    exporter.clear();
    EXPECT_EQ(exporter.columnCount(), 0);
    EXPECT_EQ(exporter.columnByName(QStringLiteral("Nombre")), nullptr);
}

} // namespace cardo
