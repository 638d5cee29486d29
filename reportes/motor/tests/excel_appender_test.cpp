/*
 * Runs ExcelAppender from template to saved file: a small workbook is written as a zip, the rows
 * of a data set are put into one of its sheets, and the saved copy is opened again and compared
 * part by part. The calls follow one order: set the destination, open the template, fill the
 * sheet, ask for the refresh if wanted, then showExcelApp, which writes the destination. The
 * function that builds the template also supplies the expected bytes of the parts that must stay
 * untouched. Template, output and data set belong to the fixture, so tests share no state.
 */
#include "reportes/motor/excel_appender.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/ole_variant.h"
#include "reportes/motor/tests/zip_prueba.h"
#include "reportes/motor/zip_partes.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace cardo;

namespace {

// The part numbers run against the workbook's order: sheet1.xml is Datos, which the workbook lists
// second, and sheet2.xml is Resumen, which it lists first. Tests that read a part directly have to
// use these names and not the sheet's position.
const char *const kHojaDatos = "xl/worksheets/sheet1.xml";
const char *const kHojaResumen = "xl/worksheets/sheet2.xml";

// A workbook with a "Datos" sheet holding old rows, a "Resumen" sheet whose formula sums
// Datos, and a pivot table over Datos.
QList<QPair<QString, QByteArray>> libro()
{
    const QByteArray ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    // A sheet is reached from its name to its r:id and from there to the relationship's Target.
    // The data makes shortcuts fail: Datos is second in the workbook yet has rId1, and the target
    // of Resumen is absolute (/xl/worksheets/sheet2.xml) while that of Datos is relative to xl/.
    // The order of this list counts too, since a test takes the Resumen sheet as libro().at(4).
    return {
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns +
             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Resumen" sheetId="2" r:id="rId2"/><sheet name="Datos" sheetId="1" r:id="rId1"/></sheets><calcPr calcId="191029"/><pivotCaches><pivotCache cacheId="1" r:id="rId3"/></pivotCaches></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="pivotCacheDefinition" Target="pivotCache/pivotCacheDefinition1.xml"/></Relationships>)"},
        {QString::fromLatin1(kHojaDatos),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns +
             R"(><dimension ref="A1:B2"/><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Viejo</t></is></c></row><row r="2"><c r="B2"><v>9</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)"},
        {QString::fromLatin1(kHojaResumen),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns +
             R"(><sheetData><row r="1"><c r="A1"><f>SUM(Datos!C:C)</f><v>9</v></c></row></sheetData></worksheet>)"},
        {QStringLiteral("xl/styles.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet " + ns +
             R"(><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs></styleSheet>)"},
        {QStringLiteral("xl/pivotCache/pivotCacheDefinition1.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pivotCacheDefinition " + ns +
             R"( recordCount="1"><cacheSource type="worksheet"><worksheetSource ref="A1:C3" sheet="Datos"/></cacheSource></pivotCacheDefinition>)"},
        {QStringLiteral("xl/pivotTables/pivotTable1.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pivotTableDefinition " + ns +
             R"( name="Tabla1" cacheId="1"/>)"},
    };
}

// GoogleTest builds a new fixture for each test, so rows and files don't carry over from one to
// the next. The temporary folder and what was written in it go away when the fixture is destroyed.
class ExcelAppenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes GoogleTest skip the test body, so a folder or template that
        // could not be made is reported as such and not as an error of ExcelAppender.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(prueba::escribeZip(plantilla(), libro()));
        // One field for each way a cell is written: text as an inline string, a number as a plain
        // value, a date as a serial number with a date style. The definitions come before
        // createDataSet, which leaves the set ready for append and without rows.
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 60});
        ds.addFieldDef({QStringLiteral("SUELDO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("INGRESO"), FieldType::Date});
        ds.createDataSet();
    }

    // Adds and posts one row. The names are UTF-8 in the source, hence fromUtf8 for the accents.
    // The date has no time of day, so its serial in the sheet is a whole number: 2021-03-05 comes
    // out as 44260.
    void renglon(const char *nombre, double sueldo, QDate ingreso)
    {
        ds.append();
        ds.field(QStringLiteral("NOMBRE")).setValue(OleVariant(QString::fromUtf8(nombre)));
        ds.field(QStringLiteral("SUELDO")).setValue(OleVariant(sueldo));
        ds.field(QStringLiteral("INGRESO")).setValue(OleVariant(DateTime::fromQDate(ingreso)));
        ds.post();
    }

    QString plantilla() const { return dir.filePath(QStringLiteral("NOMINA.xlsx")); }
    QString salida() const { return dir.filePath(QStringLiteral("SALIDA.xlsx")); }

    // A part that is not in the archive comes back empty, the same as an empty part. An archive
    // that does not open is recorded as a failure, but the test goes on.
    static QByteArray parte(const QString &archivo, const char *nombre)
    {
        PaqueteZip p;
        EXPECT_TRUE(p.abre(archivo));
        return p.parte(QString::fromLatin1(nombre)).value_or(QByteArray());
    }

    // The cells of a sheet part as "ref=value" (inline strings and values).
    static QStringList celdas(const QByteArray &xml)
    {
        QStringList out;
        QXmlStreamReader r(xml);
        // Keeps the reference of the last cell opened, because the value sits in a child element
        // read on a later turn. For the cell r="B2" holding v with 9 the result is "B2=9". A cell
        // without t or v adds nothing, so an exact comparison of the list also proves that no old
        // value is left.
        QString ref;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QStringLiteral("c")) {
                ref = r.attributes().value(QStringLiteral("r")).toString();
            } else if (r.isStartElement() &&
                       (r.name() == QStringLiteral("t") || r.name() == QStringLiteral("v"))) {
                out << ref + QLatin1Char('=') + r.readElementText();
            }
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return out;
    }

    // The deflate level that the archive's central directory records for an entry, from its
    // general purpose flags: 0 normal, 1 maximum, 2 fast, 3 super fast; -1 when it is not there.
    static int nivelCompresion(const QString &archivo, const char *nombre)
    {
        QFile f(archivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray zip = f.readAll();
        // Zip stores its numbers with the low byte first. The quint8 casts keep a byte above 127
        // from being extended as a negative number.
        const auto u16 = [&zip](qsizetype at) {
            return int(quint8(zip.at(at))) | int(quint8(zip.at(at + 1))) << 8;
        };
        // Walks the central directory by its entry signature. An entry's fixed part takes 46
        // bytes, with the flags at 8, the length of the name at 28 and the name itself right after
        // the fixed part; the size condition keeps these reads inside the array.
        for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= zip.size();
             at = zip.indexOf("PK\x01\x02", at + 4)) {
            const int largo = u16(at + 28);
            if (zip.mid(at + 46, largo) == nombre) {
                // The level is in bits 1 and 2 of the flags, so they are shifted down by one and
                // masked: flags of 2 give 1, and flags of 0 give 0.
                return (u16(at + 8) >> 1) & 3;
            }
        }
        return -1;
    }

    QTemporaryDir dir;
    ClientDataSet ds;
};

// Each row tries something different: characters that XML must escape, a whole number, the last
// day of 1999 next to the first of 2000 (serials 36525 and 36526), and a fraction with no exact
// decimal form.
TEST_F(ExcelAppenderTest, onlyTheNamedSheetChanges)
{
    renglon("Pérez & Hijos <SA>", 1234.5, QDate(2021, 3, 5));
    renglon("Núñez", 42, QDate(1999, 12, 31));
    renglon("Ávila", 98765.43, QDate(2000, 1, 1));
    renglon("Peña", 1.0 / 3.0, QDate(2000, 1, 1));
    ExcelAppender excel;
    excel.setDestino(salida());
    QString abierto;
    excel.setAbreDocumento([&abierto](const QString &a) { abierto = a; });
    ASSERT_TRUE(excel.abreArchivoBase(plantilla())) << excel.errorMessage().toStdString();
    EXPECT_EQ(excel.hojas(), (QStringList{QStringLiteral("Resumen"), QStringLiteral("Datos")}));
    // The third argument is the row and the fourth the column, so the titles start at B2 and the
    // four records fill rows 3 to 6. The old A1 and B2 must disappear, which the exact list of
    // cells below checks.
    ASSERT_TRUE(excel.vaciaDSWorkSheet(
        ds, QStringLiteral("Datos"), 2, 2,
        {QStringLiteral("Nombre"), QStringLiteral("Sueldo"), QStringLiteral("Ingreso")}));
    ASSERT_TRUE(excel.showExcelApp()) << excel.errorMessage().toStdString();
    EXPECT_EQ(abierto, salida());

    EXPECT_EQ(
        celdas(parte(salida(), kHojaDatos)),
        (QStringList{QStringLiteral("B2=Nombre"), QStringLiteral("C2=Sueldo"), QStringLiteral("D2=Ingreso"),
                     QString::fromUtf8("B3=Pérez & Hijos <SA>"), QStringLiteral("C3=1234.5"),
                     QStringLiteral("D3=44260"), QString::fromUtf8("B4=Núñez"), QStringLiteral("C4=42"),
                     QStringLiteral("D4=36525"), QString::fromUtf8("B5=Ávila"), QStringLiteral("C5=98765.43"),
                     QStringLiteral("D5=36526"), QString::fromUtf8("B6=Peña"),
                     QStringLiteral("C6=0.3333333333333333"), QStringLiteral("D6=36526")}))
        << "numbers are written in the fewest digits that read back as the same value";
    // Guards the expected text itself: 16 digits are enough for 1/3 to read back as the same
    // double.
    EXPECT_EQ(QStringLiteral("0.3333333333333333").toDouble(), 1.0 / 3.0);
    EXPECT_EQ(nivelCompresion(salida(), kHojaDatos), 0)
        << "the sheet written is deflated at zlib's usual level, not the slow best one";
    EXPECT_TRUE(parte(salida(), kHojaDatos).contains("<pageMargins left=\"0.7\""))
        << "the rest of the sheet is kept";
    // The template has a single cell style, index 0. The date style is added after it as index 1,
    // which is why the count in styles.xml goes from 1 to 2 and existing cells would keep their
    // style numbers.
    EXPECT_TRUE(parte(salida(), kHojaDatos).contains("<c r=\"D3\" s=\"1\">")) << "dates carry a date format";
    EXPECT_TRUE(parte(salida(), "xl/styles.xml").contains("<cellXfs count=\"2\">"));
    // Only the filled sheet and the styles may differ. Without refrescarWorkBook, the workbook and
    // the pivot parts also have to come out byte for byte as they went in.
    for (const auto &p : libro()) {
        if (p.first != QString::fromLatin1(kHojaDatos) && p.first != QStringLiteral("xl/styles.xml")) {
            EXPECT_EQ(parte(salida(), p.first.toUtf8().constData()), p.second) << p.first.toStdString();
        }
    }
    EXPECT_EQ(QFile(plantilla()).size() > 0, true);
    EXPECT_TRUE(parte(plantilla(), kHojaDatos).contains("Viejo")) << "the template is left as it was";
}

TEST_F(ExcelAppenderTest, refreshMarksCalculationAndPivotsOnLoad)
{
    renglon("Ana", 1, QDate(2021, 1, 1));
    ExcelAppender excel;
    excel.setDestino(salida());
    ASSERT_TRUE(excel.abreArchivoBase(plantilla()));
    ASSERT_TRUE(excel.vaciaDSWorkSheet(ds, QStringLiteral("Datos"), 1, 1, {QStringLiteral("Nombre")}));
    // Called after filling and before showExcelApp, which is what writes the file. It only adds
    // marks for the program that opens the book: the formula in Resumen keeps its stored 9 until
    // that program calculates again, as the last check of this test shows.
    excel.refrescarWorkBook();
    ASSERT_TRUE(excel.showExcelApp());
    EXPECT_TRUE(
        parte(salida(), "xl/workbook.xml").contains("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"));
    EXPECT_TRUE(
        parte(salida(), "xl/pivotCache/pivotCacheDefinition1.xml")
            .contains(
                "<pivotCacheDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "recordCount=\"1\" refreshOnLoad=\"1\">"));
    EXPECT_EQ(parte(salida(), kHojaResumen), libro().at(4).second);
}

TEST_F(ExcelAppenderTest, messagesLimitsAndAnEmptySet)
{
    // The same object goes through all the failures below, so the test also covers that a failed
    // opening does not stop a later one from working.
    ExcelAppender excel;
    excel.setDestino(salida());
    EXPECT_FALSE(excel.abreArchivoBase(dir.filePath(QStringLiteral("NOHAY.xlsx"))));
    EXPECT_EQ(excel.errorMessage(), QStringLiteral("El Documento %1 No Ha Sido Encontrado")
                                        .arg(dir.filePath(QStringLiteral("NOHAY.xlsx"))));
    QFile xls(dir.filePath(QStringLiteral("VIEJO.xls")));
    ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    xls.write("\xd0\xcf\x11\xe0");
    xls.close();
    EXPECT_FALSE(excel.abreArchivoBase(xls.fileName()));
    EXPECT_TRUE(excel.errorMessage().contains(QStringLiteral(".xls"))) << excel.errorMessage().toStdString();
    QFile roto(dir.filePath(QStringLiteral("ROTO.xlsx")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no soy un libro");
    roto.close();
    EXPECT_FALSE(excel.abreArchivoBase(roto.fileName()));
    EXPECT_EQ(excel.errorMessage(), QStringLiteral("Error al abrir archivo Excel"));

    ASSERT_TRUE(excel.abreArchivoBase(plantilla()));
    EXPECT_FALSE(excel.vaciaDSWorkSheet(ds, QStringLiteral("Nomina"), 1, 1, {QStringLiteral("Nombre")}));
    EXPECT_EQ(excel.errorMessage(), QStringLiteral("La hoja \"Nomina\" no existe"));
    // With no sheet filled after the failure, showExcelApp has to refuse and leave no file at the
    // destination.
    EXPECT_FALSE(excel.showExcelApp());
    EXPECT_FALSE(QFile::exists(salida()));

    // Past the last column: declining writes nothing and is not a success.
    renglon("Ana", 1, QDate(2021, 1, 1));
    QStringList muchas;
    for (int i = 0; i < 10; ++i) {
        muchas << QStringLiteral("C%1").arg(i);
    }
    int avisos = 0;
    bool acepta = false;
    // The callback takes acepta by reference, so changing the variable later changes the answer
    // without setting the callback again. The first attempt is declined and the second accepted.
    excel.setConfirma([&](const QString &caption, const QString &texto) {
        ++avisos;
        EXPECT_EQ(caption, QStringLiteral("Mail Merge - Microsoft Excel"));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("El numero de columnas excede el límite")));
        return acepta;
    });
    ASSERT_TRUE(excel.abreArchivoBase(plantilla()));
    EXPECT_FALSE(
        excel.vaciaDSWorkSheet(ds, QStringLiteral("Datos"), 1, ExcelAppender::kMaxColumnas - 1, muchas));
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(excel.showExcelApp());
    EXPECT_FALSE(QFile::exists(salida()));
    acepta = true;
    ASSERT_TRUE(excel.abreArchivoBase(plantilla()));
    // Ten titles starting at the last column but one leave room for two. XFD is column 16384, so
    // C0 and C1 land in XFC and XFD, and the record gives only its name and salary; the date and
    // the other eight titles are dropped.
    ASSERT_TRUE(
        excel.vaciaDSWorkSheet(ds, QStringLiteral("Datos"), 1, ExcelAppender::kMaxColumnas - 1, muchas));
    ASSERT_TRUE(excel.showExcelApp());
    EXPECT_EQ(celdas(parte(salida(), kHojaDatos)),
              (QStringList{QStringLiteral("XFC1=C0"), QStringLiteral("XFD1=C1"), QStringLiteral("XFC2=Ana"),
                           QStringLiteral("XFD2=1")}));

    // An empty set clears the sheet.
    ds.emptyDataSet();
    ExcelAppender vacio;
    vacio.setDestino(salida());
    ASSERT_TRUE(vacio.abreArchivoBase(plantilla()));
    ASSERT_TRUE(vacio.vaciaDSWorkSheet(ds, QStringLiteral("Datos"), 1, 1, {QStringLiteral("Nombre")}));
    // The destination already exists from the accepted attempt above, so this also replaces an
    // earlier file. With no records not even the title is written, while the margins after
    // sheetData stay.
    ASSERT_TRUE(vacio.showExcelApp());
    EXPECT_TRUE(celdas(parte(salida(), kHojaDatos)).isEmpty());
    EXPECT_TRUE(parte(salida(), kHojaDatos).contains("<sheetData></sheetData><pageMargins"));
}

} // namespace
