/*
 * Exports a small two-page report, or pages and books built in the test, to the supported formats
 * and reads the files back with independent readers: libzip, Qt's XML, HTML and image classes, and
 * the project's PDF reader. Options travel through a file: a test writes keys with ExportIniFile,
 * and the next export reads them from there. Tests of messages go through aplicaSalidaReporte,
 * with the dialogs captured and the opening of documents replaced in ServiciosSalida. That object
 * is shared by the whole process, so the fixture fills it before each test and resets it
 * afterwards.
 */
#include "reportes/motor/exportacion.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/motor/documento_pdf.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/motor/zip_partes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstring>

namespace cardo {
namespace {

// Both pages have titles at y 36, a line at 48 and values at 50, in points. Many expected values
// below come from this layout. The texts are 0 Número, 1 Nombre, 2 the page number, 3 the person
// and 4 the amount; pages differ only in 2 and 3, so a test can tell which page it has by the
// name.
ReportePreparado reporteDePrueba()
{
    ReportePreparado r;
    r.titulo = QStringLiteral("Pantalla: Empleados");
    for (int p = 0; p < 2; ++p) {
        PaginaPreparada pagina;
        const auto texto = [&](double x, double y, const QString &t, Qt::Alignment a = Qt::AlignLeft) {
            ItemPagina i;
            // All the texts are 120 wide, so the first one reaches from 36 to 156 and overlaps the
            // next, which starts at 100. The writers have to tell columns apart even so.
            i.rect = QRectF(x, y, 120, 12);
            i.texto = t;
            i.fuente = QFont(QStringLiteral("Arial"), 8);
            i.alineacion = a | Qt::AlignTop;
            pagina.items.push_back(i);
        };
        texto(36, 36, QStringLiteral("Número"));
        texto(100, 36, QStringLiteral("Nombre & <Apellidos>"));
        texto(36, 50, QString::number(p + 1));
        texto(100, 50, p == 0 ? QStringLiteral("Núñez Peña, María") : QStringLiteral("Ávila Ruiz, José"));
        // Has a thousands comma and a trailing zero on purpose: spreadsheets must store the number
        // 1500.5, while RTF must keep the text as it is.
        texto(250, 50, QStringLiteral("1,500.50"), Qt::AlignRight);
        ItemPagina linea;
        linea.clase = ItemPagina::Clase::Linea;
        linea.rect = QRectF(36, 48, 500, 0);
        pagina.items.push_back(linea);
        r.paginas.push_back(std::move(pagina));
    }
    return r;
}

class ExportacionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        opciones = dir.filePath(QStringLiteral("3Formatos.INI"));
        ServiciosSalida::actuales().archivoOpciones = opciones;
        // The callback holds this fixture's address and lives in a process-wide object. TearDown
        // has to replace that object, or a later export could call into a fixture already
        // destroyed.
        ServiciosSalida::actuales().abreDocumento = [this](const QString &a) { abiertos << a; };
    }
    void TearDown() override { ServiciosSalida::actuales() = ServiciosSalida{}; }

    QString ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    // A part of a workbook (a zip), empty when it is not there.
    static QByteArray parteDeLibro(const QString &archivo, const char *nombre)
    {
        QByteArray bytes;
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
        if (!zip)
            return bytes;
        // A part that is not found leaves bytes empty and the archive is still closed. The loop
        // ends on 0 (end of the part) and on a negative result (read error) alike.
        if (zip_file_t *f = zip_fopen(zip, nombre, 0)) {
            char buffer[4096];
            zip_int64_t n = 0;
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, qsizetype(n));
            zip_fclose(f);
        }
        zip_close(zip);
        return bytes;
    }
    static QByteArray lee(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes a new engine on the options file each time, so keys written just before the call take
    // effect. The result is the path of the first file written, which can differ from the one
    // asked for: "rep.png" gives "rep1.png".
    QString exporta(TipoFormato formato, const char *archivo)
    {
        return DmExportEngine(opciones).exporta(reporteDePrueba(), formato, ruta(archivo));
    }

    QTemporaryDir dir;
    QString opciones;
    QStringList abiertos;
};

TEST_F(ExportacionTest, PdfSeLeeSinAdvertencias)
{
    const QString archivo = exporta(TipoFormato::tfPDF, "reporte.pdf");
    EXPECT_EQ(archivo, ruta("reporte.pdf"));
    const QByteArray bytes = lee(archivo);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // The signature alone does not prove that a PDF can be used, so the document is parsed: both
    // pages must be there, and the reader must have had nothing to warn about.
    const LecturaPdf pdf = leePdf(bytes);
    ASSERT_TRUE(pdf.legible) << pdf.error.toStdString();
    EXPECT_EQ(pdf.paginas, 2);
    EXPECT_FALSE(pdf.cifrado);
    EXPECT_FALSE(pdf.advertencias);
}

TEST_F(ExportacionTest, PdfCifradoGuardaSuClaveYPermisos)
{
    ExportIniFile ini(opciones);
    // Keys belong to the format selected here, so this call goes before the writes. The two spaces
    // in the encryption level's key are part of its name.
    ini.setFormato(TipoFormato::tfPDF);
    ini.escribeLogico(QStringLiteral("Encryption Enabled"), true);
    ini.escribeEntero(QStringLiteral("Encryption  Level"), 1);
    ini.escribeClave(QStringLiteral("Encryption Pass User"), QStringLiteral("usuario"));
    ini.escribeClave(QStringLiteral("Encryption Pass Owner"), QStringLiteral("dueño"));
    ini.escribeLogico(QStringLiteral("UserPermissionCopy"), false);
    ini.escribeEntero(QStringLiteral("Page Mode"), 3);
    // Scrambled in the file, never in the clear.
    EXPECT_FALSE(lee(opciones).contains("usuario"));

    const QByteArray bytes = lee(exporta(TipoFormato::tfPDF, "cifrado.pdf"));
    // Without a password the document must not open. The user's password and the owner's both open
    // it, and the permissions are checked on the copy opened with the user's, where copying was
    // turned off and printing was left at its default.
    EXPECT_FALSE(leePdf(bytes).legible);
    const LecturaPdf pdf = leePdf(bytes, QStringLiteral("usuario"));
    ASSERT_TRUE(pdf.legible) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.cifrado);
    EXPECT_TRUE(pdf.aes);
    EXPECT_FALSE(pdf.permiteCopiar);
    EXPECT_TRUE(pdf.permiteImprimir);
    EXPECT_TRUE(pdf.permiteModificar);
    EXPECT_FALSE(pdf.permiteAnotar);
    EXPECT_EQ(pdf.modoPagina, QStringLiteral("/FullScreen"));
    EXPECT_FALSE(pdf.advertencias);
    EXPECT_TRUE(leePdf(bytes, QString::fromUtf8("dueño")).legible);
}

TEST_F(ExportacionTest, PdfConTransicionYNivelDeCompresion)
{
    ExportIniFile ini(opciones);
    ini.setFormato(TipoFormato::tfPDF);
    // Exported before any key is written, to have a document with the default options to compare
    // with: it must carry no transition.
    const QByteArray normal = lee(exporta(TipoFormato::tfPDF, "normal.pdf"));
    // Page by page: dissolve in 3 seconds; streams packed at the fastest level.
    ini.escribeEntero(QStringLiteral("Page Transition Effect"), 13);
    ini.escribeEntero(QStringLiteral("Page Transition Duration"), 3);
    ini.escribeEntero(QStringLiteral("Compression Level"), 0);
    const QByteArray bytes = lee(exporta(TipoFormato::tfPDF, "presentacion.pdf"));
    const LecturaPdf pdf = leePdf(bytes);
    ASSERT_TRUE(pdf.legible) << pdf.error.toStdString();
    EXPECT_FALSE(pdf.advertencias);
    EXPECT_EQ(pdf.paginas, 2);
    EXPECT_EQ(pdf.transicion, QStringLiteral("/Dissolve"));
    EXPECT_EQ(pdf.duracionTransicion, 3);
    EXPECT_TRUE(leePdf(normal).transicion.isEmpty());
    // An effect outside the list is none.
    ini.escribeEntero(QStringLiteral("Page Transition Effect"), 17);
    EXPECT_TRUE(leePdf(lee(exporta(TipoFormato::tfPDF, "fuera.pdf"))).transicion.isEmpty());
}

TEST_F(ExportacionTest, ImagenesUnaPorPagina)
{
    const struct
    {
        TipoFormato formato;
        const char *archivo;
        const char *primero;
    } casos[] = {
        {TipoFormato::tfPNG, "rep.png", "rep1.png"},
        {TipoFormato::tfJPEG, "rep", "rep1.jpg"},
        {TipoFormato::tfBMP, "rep.bmp", "rep1.bmp"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.primero);
        // Only the first page's path is returned. The second file is found by changing the number
        // in that name.
        EXPECT_EQ(exporta(caso.formato, caso.archivo), ruta(caso.primero));
        QImage imagen;
        ASSERT_TRUE(imagen.load(ruta(caso.primero)));
        EXPECT_GT(imagen.width(), 600);
        QString segundo = ruta(caso.primero);
        segundo.replace(QStringLiteral("rep1."), QStringLiteral("rep2."));
        EXPECT_TRUE(QFile::exists(segundo));
    }
}

TEST_F(ExportacionTest, TiffEsUnSoloArchivoConUnaImagenPorPagina)
{
    // TIFF holds several images in one file, so the name gets the extension but no page number,
    // and the absence of rep1.tif is checked too.
    EXPECT_EQ(exporta(TipoFormato::tfTIF, "rep"), ruta("rep.tif"));
    EXPECT_FALSE(QFile::exists(ruta("rep1.tif")));
    QImageReader lector(ruta("rep.tif"), "tiff");
    ASSERT_TRUE(lector.canRead()) << lector.errorString().toStdString();
    EXPECT_EQ(lector.imageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(lector.jumpToImage(p));
        const QImage imagen = lector.read();
        ASSERT_FALSE(imagen.isNull()) << lector.errorString().toStdString();
        // A letter page at 120 dots per inch: 8.5 × 120 = 1020 wide and 11 × 120 = 1320 high. Qt
        // keeps the resolution in dots per metre, so multiplying by 0.0254 turns it back into dots
        // per inch, rounded because the stored value is a whole number.
        EXPECT_EQ(imagen.size(), QSize(1020, 1320));
        EXPECT_EQ(qRound(imagen.dotsPerMeterX() * 0.0254), 120);
        // White paper, and the line under the titles (48 points = 80 pixels down) drawn.
        EXPECT_EQ(imagen.pixelColor(5, 5), QColor(Qt::white));
        bool linea = false;
        // Looks at a band of rows around 48 × 120 / 72 = 80, since rounding and the pen's width
        // can move the line by some pixels. Column 300 is 180 points from the left, inside the
        // line that runs from 36 to 536.
        for (int y = 75; y <= 85 && !linea; ++y)
            linea = qGray(imagen.pixel(300, y)) < 200;
        EXPECT_TRUE(linea);
    }
}

TEST_F(ExportacionTest, SvgYXhtmlSonXmlYHtmlGuardaLosTextos)
{
    for (const auto &[formato, archivo] :
         {std::pair{TipoFormato::tfSVG, "rep1.svg"}, std::pair{TipoFormato::tfHTM, "rep.htm"}}) {
        SCOPED_TRACE(archivo);
        // SVG holds one page per file, so "rep.svg" comes out as rep1.svg, while XHTML keeps all
        // its pages in the file asked for.
        const QString escrito = exporta(formato, formato == TipoFormato::tfSVG ? "rep.svg" : "rep.htm");
        EXPECT_EQ(escrito, ruta(archivo));
        QXmlStreamReader xml(lee(escrito));
        // The texts are joined over the whole document, because the reader may hand them over in
        // pieces. It also resolves the entities, so the expected "Nombre & <Apellidos>" is the
        // plain text and not its escaped form.
        QString textos;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::Characters)
                textos += xml.text();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Núñez Peña, María")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Nombre & <Apellidos>")));
    }
    // HTML need not be well-formed XML, so it is read by Qt's HTML parser and not by the XML
    // reader used above.
    QTextDocument html;
    html.setHtml(QString::fromUtf8(lee(exporta(TipoFormato::tfHTML, "rep.html"))));
    EXPECT_TRUE(html.toPlainText().contains(QStringLiteral("Ávila Ruiz, José")));
}

TEST_F(ExportacionTest, XlsxGuardaLasCeldas)
{
    const QString archivo = exporta(TipoFormato::tfXLS, "rep.xlsx");
    const auto parte = [&](const char *nombre) { return parteDeLibro(archivo, nombre); };
    const QString cadenas = QString::fromUtf8(parte("xl/sharedStrings.xml"));
    const QString hoja = QString::fromUtf8(parte("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(cadenas.contains(QStringLiteral("Núñez Peña, María")));
    // The parts are compared as raw XML, so the expected text has its entities still escaped.
    EXPECT_TRUE(cadenas.contains(QStringLiteral("Nombre &amp; &lt;Apellidos&gt;")));
    EXPECT_TRUE(hoja.contains(QStringLiteral("<v>1500.5</v>")));
    EXPECT_FALSE(hoja.contains(QStringLiteral("gridLines=\"1\"")));
}

// A book of typed columns: every part well-formed and named in the content types, the headings
// bold, each value in its cell as its kind says, with its column's number format.
TEST_F(ExportacionTest, ElLibroDeColumnasGuardaCadaValorConSuTipoYFormato)
{
    const std::vector<ColumnaLibro> columnas = {
        {QStringLiteral("Nombre"), QString()},
        {QStringLiteral("Salario & bono"), QStringLiteral("#,##0.00")},
        {QStringLiteral("Fecha"), QString()},
        {QStringLiteral("Hora"), QStringLiteral("hh:mm")}};
    // The rows cover the awkward values: a leading space, quotes and a control character; an empty
    // text; an integer in a decimal column; a date with a time; a text equal to a heading; and
    // cells with no value.
    const std::vector<std::vector<QVariant>> filas = {
        {QStringLiteral(" Núñez \"<Ana>\"\x01"), 1500.5, QDate(2026, 3, 15), QTime(6, 0)},
        {QString(), 2, QDateTime(QDate(1900, 1, 1), QTime(12, 0)), QVariant()},
        {QStringLiteral("Salario & bono"), QVariant(), QVariant(), QVariant()},
    };
    const QString archivo = ruta("columnas.xlsx");
    {
        // The inner block closes the file, and so writes out its buffer, before libzip opens it by
        // name. The other tests that write an archive do the same.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(libroXlsxDeColumnas(columnas, filas));
    }
    const QString tipos = QString::fromUtf8(parteDeLibro(archivo, "[Content_Types].xml"));
    for (const char *nombre :
         {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
          "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        SCOPED_TRACE(nombre);
        const QByteArray parte = parteDeLibro(archivo, nombre);
        ASSERT_FALSE(parte.isEmpty());
        QXmlStreamReader xml(parte);
        // Reads to the end only to let the parser find errors; hasError is asked afterwards.
        while (!xml.atEnd()) {
            xml.readNext();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // The content types are checked only for the parts under xl/ that are not relationships.
        if (QByteArray(nombre).startsWith("xl/") && !QByteArray(nombre).startsWith("xl/_rels")) {
            EXPECT_TRUE(tipos.contains(QStringLiteral("PartName=\"/") + QString::fromLatin1(nombre)));
        }
    }
    const QString hoja = QString::fromUtf8(parteDeLibro(archivo, "xl/worksheets/sheet1.xml"));
    const QString cadenas = QString::fromUtf8(parteDeLibro(archivo, "xl/sharedStrings.xml"));
    const QString estilos = QString::fromUtf8(parteDeLibro(archivo, "xl/styles.xml"));
    // Styles: 1 the bold of the headings, then the formats in their first use's order.
    const struct
    {
        const char *parte;
        const char *texto;
    } esperados[] = {
        {"hoja", "<dimension ref=\"A1:D4\"/>"},
        {"hoja", "<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"},
        {"hoja", "<c r=\"D1\" s=\"1\" t=\"s\"><v>3</v></c>"},
        {"hoja", "<c r=\"A2\" t=\"s\"><v>4</v></c>"},
        {"hoja", "<c r=\"B2\" s=\"2\"><v>1500.5</v></c>"},
        {"hoja", "<c r=\"C2\" s=\"3\"><v>46096</v></c>"},
        {"hoja", "<c r=\"D2\" s=\"4\"><v>0.25</v></c>"},
        {"hoja", "<row r=\"3\"><c r=\"B3\" s=\"2\"><v>2</v></c><c r=\"C3\" s=\"3\"><v>1.5</v></c></row>"},
        {"hoja", "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>1</v></c></row>"},
        {"cadenas", "count=\"6\" uniqueCount=\"5\""},
        {"cadenas", "<si><t>Salario &amp; bono</t></si>"},
        {"cadenas", "<si><t xml:space=\"preserve\"> Núñez &quot;&lt;Ana&gt;&quot;_x0001_</t></si>"},
        {"estilos", "<numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/>"},
        {"estilos", "<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy\"/>"},
        {"estilos", "<numFmt numFmtId=\"166\" formatCode=\"hh:mm\"/>"},
        {"estilos", "<cellXfs count=\"5\">"},
    };
    for (const auto &e : esperados) {
        const QString &parte = std::strcmp(e.parte, "hoja") == 0      ? hoja
                               : std::strcmp(e.parte, "cadenas") == 0 ? cadenas
                                                                      : estilos;
        // On failure the message includes the whole part, since a missing fragment alone would not
        // show what was written in its place.
        EXPECT_TRUE(parte.contains(QString::fromUtf8(e.texto))) << e.texto << "\n" << parte.toStdString();
    }
    EXPECT_FALSE(hoja.contains(QStringLiteral("r=\"A3\""))) << "an empty text leaves no cell";
}

// The parts repeated from one package to the next are copied deflated from the first one: each
// package still holds, whole and unchanged, the bytes it was given for each part, deflated.
TEST_F(ExportacionTest, LosPaquetesSeguidosGuardanCadaUnoSusPartes)
{
    // 6 + 200 × 9 + 7 = 1813 bytes of repeated text, so its deflated size must be clearly smaller,
    // as checked at the end.
    const QByteArray fija = QByteArray("<fija>") + QByteArray("repetida ").repeated(200) + "</fija>";
    const struct
    {
        const char *archivo;
        QByteArray estilos;
        QByteArray hoja;
    } paquetes[] = {
        {"uno.zip", "<estilos a=\"1\"/>", "<hoja>1</hoja>"},
        {"dos.zip", "<estilos a=\"1\"/>", "<hoja>2</hoja>"},
        {"tres.zip", "<estilos a=\"2\"/>", "<hoja>3</hoja>"},
    };
    for (const auto &p : paquetes) {
        SCOPED_TRACE(p.archivo);
        const QString archivo = ruta(p.archivo);
        {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(zipEnMemoria(
                {{"fija.xml", fija, true}, {"estilos.xml", p.estilos, true}, {"hoja.xml", p.hoja}}));
        }
        EXPECT_EQ(parteDeLibro(archivo, "fija.xml"), fija);
        EXPECT_EQ(parteDeLibro(archivo, "estilos.xml"), p.estilos);
        EXPECT_EQ(parteDeLibro(archivo, "hoja.xml"), p.hoja);
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
        ASSERT_NE(zip, nullptr);
        EXPECT_EQ(zip_get_num_entries(zip, 0), 3);
        zip_stat_t info;
        // A part could read back correctly even if it were only stored, so the entry's method and
        // sizes are looked at as well.
        ASSERT_EQ(zip_stat(zip, "fija.xml", 0, &info), 0);
        EXPECT_EQ(info.comp_method, ZIP_CM_DEFLATE);
        EXPECT_LT(info.comp_size, info.size);
        zip_close(zip);
    }
}

// Each part a package made in memory holds is deflated as libzip deflates it at the same level
// (the same bytes, size and checksum): empty, shorter than its deflation, and longer than one of
// libzip's reads.
TEST_F(ExportacionTest, LasPartesVanDesinfladasComoLasDesinflaLibzip)
{
    QByteArray larga;
    // The remainder makes values between 0 and 1012 that don't follow an obvious sequence (i = 1
    // gives 7919 % 1013 = 828), so the part is long without being the same text over and over.
    for (int i = 0; i < 6000; ++i) {
        larga +=
            "<c r=\"A" + QByteArray::number(i) + "\"><v>" + QByteArray::number(i * 7919 % 1013) + "</v></c>";
    }
    const std::vector<ParteZip> partes = {{"vacia.xml", QByteArray()},
                                          {"corta.xml", "x"},
                                          {"larga.xml", larga},
                                          {"fija.xml", larga.left(900), true}};
    const QString nuestro = ruta("nuestro.zip");
    {
        QFile f(nuestro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zipEnMemoria(partes));
    }
    const QString suyo = ruta("suyo.zip");
    {
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(suyo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        for (const ParteZip &p : partes) {
            // The last argument, 0, leaves the buffer in the hands of the caller. libzip reads it
            // when the archive is closed, so partes must stay alive and unchanged until zip_close.
            zip_source_t *fuente =
                zip_source_buffer(zip, p.bytes.constData(), zip_uint64_t(p.bytes.size()), 0);
            const zip_int64_t indice = zip_file_add(zip, p.nombre.constData(), fuente, 0);
            ASSERT_GE(indice, 0);
            // Level 6 is fixed here because the comparison is of deflated bytes: another level
            // could give other bytes for the same content.
            zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_DEFLATE, 6);
        }
        // This is where the archive is really written, so the result of closing is part of the
        // test.
        ASSERT_EQ(zip_close(zip), 0);
    }
    const auto desinflada = [](const QString &archivo, const char *nombre, zip_stat_t &info) {
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
        QByteArray bytes;
        if (zip == nullptr || zip_stat(zip, nombre, 0, &info) != 0) {
            return bytes;
        }
        // With ZIP_FL_COMPRESSED libzip hands over the bytes as they are stored, without inflating
        // them. That is why comp_size, and not size, is the length to read.
        zip_file_t *f = zip_fopen(zip, nombre, ZIP_FL_COMPRESSED);
        bytes.resize(qsizetype(info.comp_size));
        if (f == nullptr || zip_fread(f, bytes.data(), info.comp_size) != zip_int64_t(info.comp_size)) {
            bytes = "(no se leyó)";
        }
        if (f != nullptr) {
            zip_fclose(f);
        }
        zip_close(zip);
        return bytes;
    };
    for (const ParteZip &p : partes) {
        SCOPED_TRACE(p.nombre.constData());
        zip_stat_t nuestra;
        zip_stat_t suya;
        // zip_stat fills nuestra and suya as a side effect of getting the bytes, so both calls
        // have to run before the sizes and checksums are compared.
        const QByteArray bytes = desinflada(nuestro, p.nombre.constData(), nuestra);
        EXPECT_EQ(bytes, desinflada(suyo, p.nombre.constData(), suya));
        EXPECT_EQ(nuestra.comp_method, ZIP_CM_DEFLATE);
        EXPECT_EQ(nuestra.comp_method, suya.comp_method);
        EXPECT_EQ(nuestra.size, zip_uint64_t(p.bytes.size()));
        EXPECT_EQ(nuestra.crc, suya.crc);
        // Equal deflated bytes are not the only check: the part must also inflate to exactly what
        // was given.
        EXPECT_EQ(parteDeLibro(nuestro, p.nombre.constData()), p.bytes);
    }
}

TEST_F(ExportacionTest, LasCeldasQueSonNumerosSeEscribenComoNumeros)
{
    // A text per row, one column: a number where the whole text (without its thousands commas)
    // reads as one, the text itself otherwise.
    const struct
    {
        const char *texto;
        const char *celda; // the sheet's value; nullptr: kept as text
    } casos[] = {
        {"1500", "1500"},
        {"-12.25", "-12.25"},
        {"1,234,567.89", "1234567.89"},
        {"  007 ", "7"},
        {"1e3", "1000"},
        {"+5", "5"},
        {"5.", "5"},
        {"-.5", "-0.5"},
        {"Norte", nullptr},
        {"05/Mar/21", nullptr},
        {"12 500", nullptr},
        {"1.2.3", nullptr},
        {"-", nullptr},
        {"Núñez", nullptr},
    };
    ReportePreparado r;
    PaginaPreparada pagina;
    // Each text is 12 points high and starts 14 below the one before, so no two share a line and
    // case n falls in row n + 1.
    double y = 36;
    for (const auto &c : casos) {
        ItemPagina i;
        i.rect = QRectF(36, y, 120, 12);
        i.texto = QString::fromUtf8(c.texto);
        pagina.items.push_back(i);
        y += 14;
    }
    r.paginas.push_back(std::move(pagina));
    const QString archivo = DmExportEngine(opciones).exporta(r, TipoFormato::tfXLS, ruta("numeros.xlsx"));
    const QString hoja = QString::fromUtf8(parteDeLibro(archivo, "xl/worksheets/sheet1.xml"));
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        SCOPED_TRACE(casos[n].texto);
        // The closing quote is part of the search, so that A1 does not also match A10.
        const QString celda = QStringLiteral("<c r=\"A%1\"").arg(n + 1);
        const qsizetype en = hoja.indexOf(celda);
        ASSERT_GE(en, 0);
        const QString xml = hoja.mid(en, hoja.indexOf(QStringLiteral("</c>"), en) - en);
        // A number must have neither a type nor a style attribute, hence the exact comparison. A
        // text is recognized by t="s", its value being an index into the shared strings.
        if (casos[n].celda)
            EXPECT_EQ(xml, celda + QStringLiteral("><v>") + QString::fromLatin1(casos[n].celda) +
                               QStringLiteral("</v>"));
        else
            EXPECT_TRUE(xml.contains(QStringLiteral("t=\"s\""))) << xml.toStdString();
    }
}

TEST_F(ExportacionTest, LasClavesDeHojaAcomodanLasCeldas)
{
    ExportIniFile ini(opciones);
    // The keys are kept apart by format, which is why Column Spacing is written a second time
    // further down, once the format has changed to SLK.
    ini.setFormato(TipoFormato::tfXLS);
    ini.escribeEntero(QStringLiteral("Column Spacing"), 1);
    ini.escribeEntero(QStringLiteral("Row Spacing"), 2);
    ini.escribeLogico(QStringLiteral("Auto Format Cells"), true);
    ini.escribeLogico(QStringLiteral("Print Grid Lines"), true);
    ini.escribeEntero(QStringLiteral("Pages Per Worksheet"), 1);
    const QString archivo = exporta(TipoFormato::tfXLS, "hojas.xlsx");
    const auto parte = [&](const char *nombre) { return parteDeLibro(archivo, nombre); };
    const QString hoja1 = QString::fromUtf8(parte("xl/worksheets/sheet1.xml"));
    const QString hoja2 = QString::fromUtf8(parte("xl/worksheets/sheet2.xml"));
    const QString estilos = QString::fromUtf8(parte("xl/styles.xml"));
    // A page per sheet; the titles on row 1, two empty rows, the values on row 4; a column
    // between each.
    ASSERT_FALSE(hoja2.isEmpty());
    // Spacing counts the empty lines left between two used ones: with 2 rows the values go from
    // row 2 to 1 + 2 + 1 = 4, and with 1 column the second title goes from B to C.
    EXPECT_TRUE(hoja1.contains(QStringLiteral("gridLines=\"1\"")));
    EXPECT_TRUE(hoja1.contains(QStringLiteral("<c r=\"A4\"")));
    EXPECT_FALSE(hoja1.contains(QStringLiteral("<row r=\"2\"")));
    EXPECT_TRUE(hoja1.contains(QStringLiteral("<c r=\"C1\"")));
    EXPECT_FALSE(hoja1.contains(QStringLiteral("<c r=\"B1\"")));
    EXPECT_TRUE(hoja1.contains(QStringLiteral("<v>1500.5</v>")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("formatCode=\"#,##0.00\"")));

    // The same keys in the text spreadsheets.
    ini.setFormato(TipoFormato::tfSLK);
    ini.escribeEntero(QStringLiteral("Column Spacing"), 1);
    const QByteArray slk = lee(exporta(TipoFormato::tfSLK, "rep.slk"));
    // In SLK the position is given as Y for the row and X for the column, so the second title must
    // be at X3 and nothing at X2.
    EXPECT_TRUE(slk.contains("C;Y1;X3;K")) << slk.constData();
    EXPECT_FALSE(slk.contains("C;Y1;X2;K"));
}

TEST_F(ExportacionTest, TextoRtfDifYSlk)
{
    const QString txt = QString::fromUtf8(lee(exporta(TipoFormato::tfTXT, "rep.txt")));
    EXPECT_TRUE(txt.contains(QStringLiteral("Núñez Peña, María")));
    // The form feed marks the change from one page to the next in plain text.
    EXPECT_TRUE(txt.contains(u'\f'));
    EXPECT_TRUE(lee(exporta(TipoFormato::tfRTF, "rep.rtf")).startsWith("{\\rtf1"));
    const QByteArray dif = lee(exporta(TipoFormato::tfDIF, "rep.dif"));
    EXPECT_TRUE(dif.startsWith("TABLE\r\n0,1\r\n"));
    EXPECT_TRUE(dif.contains("0,1500.5\r\nV\r\n"));
    // The text spreadsheets keep the accents in the encoding their readers here take them in: DIF
    // in Windows-1252, SLK in UTF-8 (the encoding of the system, which a spreadsheet reads it in).
    EXPECT_TRUE(dif.contains(QStringLiteral("\"Núñez Peña, María\"").toLatin1())) << dif.constData();
    const QByteArray slk = lee(exporta(TipoFormato::tfSLK, "rep.slk"));
    EXPECT_TRUE(slk.contains("K1500.5"));
    EXPECT_TRUE(slk.contains(QStringLiteral(";K\"Núñez Peña, María\"").toUtf8())) << slk.constData();
}

// Headings that the page sets edge to edge (a right-aligned one ending where the next starts) stay
// apart in the text.
TEST_F(ExportacionTest, TextoSeparaLosTitulosQueSeTocan)
{
    ReportePreparado r;
    PaginaPreparada pagina;
    const auto texto = [&pagina](double x, double ancho, const QString &t, Qt::Alignment a) {
        ItemPagina i;
        i.rect = QRectF(x, 36, ancho, 12);
        i.texto = t;
        i.fuente = QFont(QStringLiteral("Arial"), 8);
        i.alineacion = a | Qt::AlignTop;
        pagina.items.push_back(i);
    };
    // Each rectangle ends exactly where the next begins: 30 + 20 = 50 and 50 + 60 = 110. No gap
    // can be measured between them, so the space in the output has to be added by the writer.
    texto(30, 20, QString::fromUtf8("Días"), Qt::AlignRight);
    texto(50, 60, QStringLiteral("Percepciones"), Qt::AlignLeft);
    texto(110, 60, QStringLiteral("Deducciones"), Qt::AlignLeft);
    r.paginas.push_back(std::move(pagina));
    const QString archivo = DmExportEngine(opciones).exporta(r, TipoFormato::tfTXT, ruta("titulos.txt"));
    const QString txt = QString::fromUtf8(lee(archivo));
    EXPECT_TRUE(txt.contains(QString::fromUtf8("Días Percepciones Deducciones"))) << txt.toStdString();
}

TEST_F(ExportacionTest, RtfEnPosicionExactaOFacilDeEditar)
{
    ReportePreparado r = reporteDePrueba();
    ItemPagina logo;
    logo.clase = ItemPagina::Clase::Imagen;
    // The goal sizes in the RTF come from this rectangle and not from the image's pixels: 100 × 50
    // points are 2000 × 1000 twips, at 20 per point, while picw and pich keep the 20 × 10 pixels.
    logo.rect = QRectF(400, 36, 100, 50);
    logo.imagen = QImage(20, 10, QImage::Format_RGB32);
    logo.imagen.fill(Qt::blue);
    r.paginas[0].items.push_back(logo);
    const auto rtf = [&](const char *archivo) {
        return lee(DmExportEngine(opciones).exporta(r, TipoFormato::tfRTF, ruta(archivo)));
    };
    // By default every item is framed where the page has it: "Número" at 36 points (720 twips)
    // from the left and top, in its font; the picture's bytes raw.
    const QByteArray exacto = rtf("exacto.rtf");
    EXPECT_TRUE(exacto.startsWith("{\\rtf1"));
    EXPECT_TRUE(exacto.contains("{\\f1\\fnil Arial;}"));
    // The rectangle of 120 × 12 points gives 2400 and 240 twips; the negative height means exactly
    // that height. The font size is in half points, so 8 is written as fs16. The letter ú is code
    // 250, followed by the ? shown by readers that don't know the escape.
    EXPECT_TRUE(exacto.contains(
        "\\pvpg\\phpg\\posx720\\posy720\\absw2400\\absh-240\\ql\\f1\\fs16 N\\u250?mero\\par}"))
        << exacto.left(800).constData();
    EXPECT_TRUE(exacto.contains("\\qr\\f1\\fs16 1,500.50"));
    EXPECT_TRUE(exacto.contains("\\pngblip\\picw20\\pich10\\picwgoal2000\\pichgoal1000\\bin"));
    EXPECT_TRUE(exacto.contains("\x89PNG"));
    EXPECT_TRUE(exacto.contains("\\dpline"));
    // Two pages need one break between them and none after the last.
    EXPECT_EQ(exacto.count("\\page\n"), 1);

    ExportIniFile ini(opciones);
    ini.setFormato(TipoFormato::tfRTF);
    ini.escribeLogico(QStringLiteral("Graphic Data In Binary"), false);
    const QByteArray hexadecimal = rtf("hex.rtf");
    EXPECT_FALSE(hexadecimal.contains("\\bin"));
    // The same picture written as hexadecimal digits: 89504e47 are the four bytes checked raw
    // above.
    EXPECT_TRUE(hexadecimal.contains("\n89504e47"));

    ini.escribeEntero(QStringLiteral("Document Enconding Type"), 1);
    // The picture option stays as it was set; this key alone changes the layout. Without exact
    // positions no frame coordinates may be left, but the accents are escaped in the same way.
    const QByteArray editable = rtf("editable.rtf");
    EXPECT_FALSE(editable.contains("\\posx"));
    EXPECT_TRUE(editable.contains("N\\u250?mero"));
}

TEST_F(ExportacionTest, PaginasAExportarYArchivoPorPaginaEnHtml)
{
    ExportIniFile ini(opciones);
    ini.setFormato(TipoFormato::tfHTML);
    ini.escribeLogico(QStringLiteral("Single File"), false);
    ini.escribeTexto(QStringLiteral("Pages To Render"), QStringLiteral("2"));
    // The files are numbered by their order of output, not by their page in the report: page 2
    // alone goes to uno1.html, and its text proves that it is the second page.
    EXPECT_EQ(exporta(TipoFormato::tfHTML, "uno.html"), ruta("uno1.html"));
    EXPECT_FALSE(QFile::exists(ruta("uno2.html")));
    EXPECT_TRUE(QString::fromUtf8(lee(ruta("uno1.html"))).contains(QStringLiteral("Ávila")));
    ini.escribeTexto(QStringLiteral("Pages To Render"), QStringLiteral("1,x"));
    // A list with something that is not a number is an error as a whole; the valid 1 before it is
    // not exported by itself.
    EXPECT_THROW(exporta(TipoFormato::tfHTML, "dos.html"), Error);
    // Pages are counted from 1 in the option and from 0 in the result. Of the range 5-7 only 5 and
    // 6 exist in a report of six pages, so 7 is left out without an error.
    EXPECT_EQ(paginasARenderizar(QStringLiteral("1,3,5-7"), 6), (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(ExportacionTest, CadaPaginaHtmlLlevaSuNavegador)
{
    ExportIniFile ini(opciones);
    ini.setFormato(TipoFormato::tfHTM);
    ini.escribeLogico(QStringLiteral("Single File"), false);
    ASSERT_EQ(exporta(TipoFormato::tfHTM, "nav.htm"), ruta("nav1.htm"));
    // The links of each page: first, previous, next, last, in the link font's default texts.
    const auto ligas = [this](const char *archivo) {
        QStringList destinos, textos;
        QXmlStreamReader xml(lee(ruta(archivo)));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("a")) {
                destinos << xml.attributes().value(QStringLiteral("href")).toString();
                textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return std::make_pair(destinos, textos);
    };
    // At the ends the link points to its own page: the first page's "previous" is nav1.htm and the
    // last page's "next" is nav2.htm. There are always four links, so their positions in the list
    // can be relied on.
    const auto [primera, textos] = ligas("nav1.htm");
    EXPECT_EQ(primera, (QStringList{QStringLiteral("nav1.htm"), QStringLiteral("nav1.htm"),
                                    QStringLiteral("nav2.htm"), QStringLiteral("nav2.htm")}));
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Ù"), QStringLiteral("×"), QStringLiteral("Ø"),
                                   QStringLiteral("Ú")}));
    EXPECT_EQ(ligas("nav2.htm").first, (QStringList{QStringLiteral("nav1.htm"), QStringLiteral("nav1.htm"),
                                                    QStringLiteral("nav2.htm"), QStringLiteral("nav2.htm")}));
    const QString html = QString::fromUtf8(lee(ruta("nav1.htm")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'Wingdings';font-size:14pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#000080"))) << "navy, blue in the high byte";
    EXPECT_TRUE(html.contains(QStringLiteral(".navegador a:hover{background:#0000ff;color:#ffffff}")));
    EXPECT_TRUE(html.contains(QStringLiteral("position:fixed;top:0;left:0")));

    // Pictures for the links, fitted to the page at its bottom right, vertical.
    ini.escribeLogico(QStringLiteral("NavLinks - Use Text"), false);
    ini.escribeTexto(QStringLiteral("NavLinks - Next Graphic"), QStringLiteral("siguiente.png"));
    ini.escribeTexto(QStringLiteral("NavLinks - Last Graphic"), QStringLiteral("ultima.png"));
    ini.escribeEntero(QStringLiteral("Navigator Type"), 1);
    ini.escribeEntero(QStringLiteral("Navigator Position"), 8);
    ini.escribeEntero(QStringLiteral("Navigator Orientation"), 1);
    // The low byte is the red one, so 255 comes out as #ff0000.
    ini.escribeEntero(QStringLiteral("Font Color"), 255);
    exporta(TipoFormato::tfHTM, "img.htm");
    const QString conImagenes = QString::fromUtf8(lee(ruta("img1.htm")));
    EXPECT_TRUE(conImagenes.contains(
        QStringLiteral("<a href=\"img2.htm\" title=\"Siguiente\"><img src=\"siguiente.png\"")));
    EXPECT_TRUE(conImagenes.contains(
        QStringLiteral("<a href=\"img2.htm\" title=\"Última\"><img src=\"ultima.png\"")));
    EXPECT_TRUE(conImagenes.contains(
        QStringLiteral("position:absolute;bottom:0;right:0;display:flex;flex-direction:column")));
    EXPECT_TRUE(conImagenes.contains(QStringLiteral("color:#ff0000")));
    EXPECT_EQ(ligas("img1.htm").second.at(0), QStringLiteral("Ù"))
        << "a link without a picture keeps its text";

    // One file: no navigator.
    ini.escribeLogico(QStringLiteral("Single File"), true);
    exporta(TipoFormato::tfHTM, "uno.htm");
    EXPECT_FALSE(QString::fromUtf8(lee(ruta("uno.htm"))).contains(QStringLiteral("navegador")));
}

TEST_F(ExportacionTest, FormatosRechazadosNoEscribenNada)
{
    // Catches the message boxes while it is alive, so none waits for an answer. Each one is kept
    // in shown as its kind, title and text separated by bars.
    VcdsTestDialogs dialogos;
    for (const TipoFormato f :
         {TipoFormato::tfWMF, TipoFormato::tfEMF, TipoFormato::tfWB1, TipoFormato::tfWK2}) {
        DatosImpresion datos;
        datos.tipo = f;
        datos.exportacion = ruta("rechazado.out");
        // Each format is tried twice: through aplicaSalidaReporte, which turns the failure into a
        // box and false, and straight on the engine, which throws. Only the first way adds a box,
        // hence four for four formats.
        EXPECT_FALSE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
        EXPECT_THROW(exporta(f, "rechazado.out"), Error);
    }
    // The folder must be completely empty, which means that not even the options file is created
    // by reading it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    ASSERT_EQ(dialogos.shown.size(), 4);
    EXPECT_EQ(dialogos.shown[0],
              QStringLiteral("error|Exportando...|El formato WMF no está disponible en este "
                             "sistema.\r\nPor favor escoja otro formato de exportación."));
}

TEST_F(ExportacionTest, UnaFallaDejaElArchivoAnterior)
{
    VcdsTestDialogs dialogos;
    const QString archivo = ruta("viejo.rtf");
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido anterior");
    }
    class Falla final : public EscritorDocumento
    {
    public:
        QString extensionDefault() const override { return QStringLiteral("rtf"); }
        std::vector<Archivo> escribe(const ReportePreparado &, const std::vector<int> &,
                                     const OpcionesExportacion &) const override
        {
            throw Error(QStringLiteral("sin espacio"));
        }
    };
    // The writer is registered for the whole process. The checks up to the call with nullptr don't
    // end the test early, so the failing writer is removed again before any later export to RTF.
    DmExportEngine::registraEscritor(TipoFormato::tfRTF, [] { return std::make_unique<Falla>(); });
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfRTF;
    datos.exportacion = archivo;
    EXPECT_FALSE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
    DmExportEngine::registraEscritor(TipoFormato::tfRTF, nullptr);
    EXPECT_EQ(lee(archivo), QByteArray("contenido anterior"));
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].startsWith(QStringLiteral(
        "error|Exportando...|El archivo \" viejo.rtf \" no pudo ser exportado .\r\n\r\nProbablemente "
        "alguna aplicación lo está usando.")));

    // A folder that cannot hold files: the same box, nothing written.
    dialogos.shown.clear();
    datos.tipo = TipoFormato::tfPDF;
    // The parent "folder" is a regular file, so nothing can be created under it on any system. The
    // real PDF writer runs this time, and the failure comes from writing the file.
    datos.exportacion = archivo + QStringLiteral("/dentro.pdf");
    EXPECT_FALSE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("\" dentro.pdf \" no pudo ser exportado")));
    EXPECT_EQ(lee(archivo), QByteArray("contenido anterior"));
}

TEST_F(ExportacionTest, ExportarOfreceAbrirYElArchivoPreliminarSeReabre)
{
    VcdsTestDialogs dialogos;
    // Answers yes to the question, which is what makes the path reach the callback that fills
    // abiertos.
    dialogos.answer = true;
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfPDF;
    datos.exportacion = ruta("abre.pdf");
    EXPECT_TRUE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("sino|Reporte Exportado|El Archivo \" abre.pdf \" fue Exportado con "
                                         "Exito\r\n¿ Desea Verlo ?")});
    EXPECT_EQ(abiertos, QStringList{ruta("abre.pdf")});

    datos.tipo = TipoFormato::tfQRP;
    datos.exportacion = ruta("rep.qrp");
    EXPECT_TRUE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
    // The saved pages are read back as a report. The fourth text of the second page is the
    // person's name, so the check covers both the page order and the text order.
    const ReportePreparado leido = leeArchivoPaginas(lee(ruta("rep.qrp")));
    ASSERT_EQ(leido.cuantasPaginas(), 2);
    EXPECT_EQ(leido.textosEnOrden(1)[3]->texto, QStringLiteral("Ávila Ruiz, José"));
    // Valid JSON is not enough: a file that declares another format is rejected with an error.
    EXPECT_THROW(leeArchivoPaginas("{\"formato\":\"otro\"}"), Error);

    datos.tipo = TipoFormato::tfXLSQR;
    datos.exportacion = ruta("hoja.xml");
    EXPECT_TRUE(aplicaSalidaReporte(reporteDePrueba(), datos, false, QStringLiteral("X")));
    QXmlStreamReader xml(lee(ruta("hoja.xml")));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError());
    EXPECT_TRUE(QString::fromUtf8(lee(ruta("hoja.xml")))
                    .contains(QStringLiteral("<Data ss:Type=\"Number\">1500.5</Data>")));
}

TEST_F(ExportacionTest, ArchivoDeOpcionesFaltanteDaLosDefaults)
{
    // The options file does not exist at this point, so the values read below come from the
    // defaults, and reading them must not create it.
    ExportIniFile ini(opciones);
    const OpcionesExportacion xls = OpcionesExportacion::lee(ini, TipoFormato::tfXLS);
    // Defaults depend on the format: figures are left out of spreadsheets and included in PDF.
    EXPECT_FALSE(xls.renderFiguras);
    const OpcionesExportacion pdf = OpcionesExportacion::lee(ini, TipoFormato::tfPDF);
    EXPECT_TRUE(pdf.renderFiguras);
    EXPECT_EQ(pdf.permisos, 1 | 2 | 4);
    EXPECT_FALSE(pdf.cifrado);
    // Asked right after the PDF options are read, without a setFormato here, and answers for PDF.
    EXPECT_EQ(ini.descripcionFormato(), QStringLiteral("PDF  (Documento de Acrobat)"));
    EXPECT_EQ(pdf.nivelCompresion, 2);
    EXPECT_EQ(pdf.efectoTransicion, 0);
    const OpcionesExportacion html = OpcionesExportacion::lee(ini, TipoFormato::tfHTML);
    EXPECT_TRUE(html.navegador.mostrar);
    EXPECT_EQ(html.navegador.fondo, QColor(Qt::white));
    EXPECT_EQ(html.navegador.fondoEncima, QColor(Qt::blue));
    EXPECT_EQ(html.navegador.colorFuente, QColor(0, 0, 128));
    EXPECT_EQ(html.navegador.fuente, QStringLiteral("Wingdings"));
    EXPECT_EQ(html.navegador.tamanoFuente, 14);
    EXPECT_EQ(html.navegador.textos[0] + html.navegador.textos[1] + html.navegador.textos[2] +
                  html.navegador.textos[3],
              QStringLiteral("Ù×ØÚ"));
    EXPECT_EQ(xls.espacioColumnas, 0);
    EXPECT_EQ(xls.espacioRenglones, -1);
    EXPECT_FALSE(xls.formatoCeldas || xls.lineasCuadricula || xls.margenesPagina);
    EXPECT_EQ(xls.paginasPorHoja, 0);
    const OpcionesExportacion rtf = OpcionesExportacion::lee(ini, TipoFormato::tfRTF);
    EXPECT_TRUE(rtf.graficosBinarios);
    EXPECT_EQ(rtf.codificacionRtf, 0);
    EXPECT_EQ(colorDeOpciones(16711680), QColor(0, 0, 255)) << "blue in the high byte";
    EXPECT_FALSE(QFile::exists(opciones));
    // The first write creates the file. It can hold the scrambled PDF passwords, and neither the
    // group nor other users may have read permission on it.
    ini.escribeEntero(QStringLiteral("Compression Level"), 1);
    EXPECT_EQ(QFile(opciones).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

} // namespace
} // namespace cardo
