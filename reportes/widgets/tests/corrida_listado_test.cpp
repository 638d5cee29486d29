/*
 * Runs one listing definition through CorridaListado and checks what each output leaves behind: a
 * preview, a file, a chart or an exception. The fixture supplies the definition, the data module,
 * the context, a temporary folder and a forwarder that keeps the requests sent to the server. A
 * test picks the output with salida() or by editing the report's dataset, calls ejecuta() and then
 * reads the results. definicion, dm and the recorded lists live for the whole test, so each step
 * starts from what the earlier ones left.
 */
#include "reportes/widgets/corrida_listado.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"

#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/grafica.h"
#include "reportes/motor/tests/zip_prueba.h"
#include "reportes/motor/zip_partes.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cardo {

// The runner over the demo listing.
class CorridaListadoTest : public ListadoDemoTest
{
};

TEST_F(CorridaListadoTest, aListingRunsToThePreviewPdfXlsxDelimitedTextAndTheChart)
{
    // One runner serves every step of this test, so a format set with salida() between two runs
    // has to be picked up by the next ejecuta().
    CorridaListado corrida(*dm, contexto);
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpPreview));
    ASSERT_EQ(previews.size(), 1U);
    EXPECT_EQ(nombres, QStringList{QStringLiteral("Empleados activos")});
    EXPECT_EQ(dm->cdsResultados().recordCount(), activos());
    // Without active employees the comparison above would pass as 0 against 0 and prove nothing
    // about the rows.
    EXPECT_GT(activos(), 0);

    VcdsTestDialogs dialogos;
    // Questions are answered with no from here on, and the texts shown are collected, so a failed
    // run can print them.
    dialogos.answer = false;
    const QString pdf = carpeta.filePath(QStringLiteral("activos.pdf"));
    salida(TipoFormato::tfPDF, pdf);
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpImpresora))
        << dialogos.shown.join('\n').toStdString();
    EXPECT_EQ(corrida.archivoEscrito(), pdf);
    // The text is extracted from the finished PDF: finding a column heading shows that the page
    // was really drawn, which the file's existence would not.
    const QString texto = testing::textoDePdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Apellido paterno"))) << texto.left(400).toStdString();

    const QString xlsx = carpeta.filePath(QStringLiteral("activos.xlsx"));
    salida(TipoFormato::tfXLS, xlsx);
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpImpresora));
    QFile libro(xlsx);
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    // An xlsx is a zip package, and a zip with entries starts with the bytes PK.
    EXPECT_EQ(libro.read(2), QByteArray("PK"));

    const QString txt = carpeta.filePath(QStringLiteral("activos.txt"));
    salida(TipoFormato::tfASCIIDel, txt);
    // Cleared so that the exact comparison below sees the messages of this run alone.
    dialogos.shown.clear();
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpImpresora));
    // A text format confirms what it wrote.
    EXPECT_EQ(
        dialogos.shown,
        QStringList{
            QStringLiteral("informacion|Archivos Ascii|El Archivo: %1\r\nfue Exportado con Exito").arg(txt)});
    QFile delimitado(txt);
    ASSERT_TRUE(delimitado.open(QIODevice::ReadOnly));
    // A final newline makes split() add an empty last piece: three ended lines give four pieces.
    // That is why the count below is a minimum and not an equality.
    const QList<QByteArray> lineas = delimitado.readAll().split('\n');
    EXPECT_GE(lineas.size(), activos());

    // value(1) is the second line, or an empty array if the file is shorter, so a short file fails
    // the match instead of reading out of range. The line must start with "1," and hold a date
    // with a short month name, such as 01/Feb/2010.
    EXPECT_TRUE(
        QString::fromLatin1(lineas.value(1)).contains(QRegularExpression(QStringLiteral("^1,.*,01/Feb/20"))))
        << lineas.value(1).toStdString();

    QStringList graficas;
    // The hook notes one title for each chart handed to it, so a non-empty list shows that the run
    // reached the chart.
    Grafica::setMuestra([&graficas](Grafica &g) { graficas << g.windowTitle(); });
    // The sum stays in definicion, so any run added after this point would also use it.
    definicion.campos[0].operacion = TipoOperacionCampo::ocSuma;
    // A false result is tolerated if a chart was recorded; the next line then requires the chart
    // in either case.
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpGrafica) || !graficas.isEmpty());
    EXPECT_FALSE(graficas.isEmpty());
}

TEST_F(CorridaListadoTest, theSessionsLimitsReachTheServerAndAnEmptyResultShowsOnTheFilters)
{
    contexto.sesion.confidencialidad = QStringLiteral("1");
    // The list is ready-made SQL, parentheses and quotes included, and appears after "in" just as
    // written here.
    contexto.sesion.confidencialidadListaIN = QStringLiteral("('1')");
    contexto.sesion.modoSuper = true;
    // The function gets the field's name and returns a whole condition: COLABORA.CB_CODIGO becomes
    // "COLABORA.CB_CODIGO in (1, 2)", the text looked for below.
    contexto.sesion.listaEmpleados = [](const QString &campo) {
        return campo + QStringLiteral(" in (1, 2)");
    };
    CorridaListado corrida(*dm, contexto);
    // An empty result throws, and the catch keeps that from ending the test, because the checks
    // that follow need only the request that was sent.
    try {
        corrida.ejecuta(definicion, PantallaReporte::tpPreview);
    } catch (const ErrorEnPagina &e) {
        // The demo's employees may all lack level 1: then the result is empty.
        EXPECT_EQ(e.pagina(), PaginaEditor::peFiltros);
    }
    // Compact JSON leaves single quotes and parentheses unescaped, so pieces of SQL can be
    // searched for literally, wherever they sit in the request.
    const QString enviado =
        QString::fromUtf8(QJsonDocument(forwarder->ultimo("GeneraSQL")).toJson(QJsonDocument::Compact));
    // The match is exact, down to the two spaces before "or". Code 0 is let through whatever its
    // level.
    EXPECT_TRUE(enviado.contains(QStringLiteral("(COLABORA.CB_NIVEL0 in ('1')  or COLABORA.CB_CODIGO = 0)")))
        << enviado.left(2000).toStdString();
    EXPECT_TRUE(enviado.contains(QStringLiteral("(COLABORA.CB_CODIGO in (1, 2))")))
        << enviado.left(2000).toStdString();
    EXPECT_TRUE(enviado.contains(QStringLiteral("EMPLEADO_SUPERVISOR")));

    VelaClientDataSet &h = dm->cdsEditReporte();
    h.edit();
    h.field(QStringLiteral("RE_FILTRO")).setAsString(QStringLiteral("COLABORA.CB_CODIGO < 0"));
    h.post();
    // The new context has none of the limits set above, so the empty result comes from the filter
    // just posted.
    CorridaListado vacia(*dm, ContextoCorridaListado{});
    try {
        // Returning at all is a failure here, even with false: an empty result has to arrive as an
        // exception that names the filters page.
        vacia.ejecuta(definicion, PantallaReporte::tpPreview);
        ADD_FAILURE() << "a listing without rows ran";
    } catch (const ErrorEnPagina &e) {
        EXPECT_EQ(e.pagina(), PaginaEditor::peFiltros);
        EXPECT_EQ(e.message(), QStringLiteral("No Hay Registros que Cumplan con los Filtros Especificados"));
    }
    // previews has been gathering since the test began, so it is empty only if neither run reached
    // the preview.
    EXPECT_TRUE(previews.empty());
}

TEST_F(CorridaListadoTest, eachOutputCheckRefusesBeforeAnyQueryIsSent)
{
    // The total is compared with itself at the end, so requests made earlier by the set-up do not
    // matter.
    const int consultas = forwarder->cuenta("GeneraSQL") + forwarder->cuenta("EvaluaParam");
    // One refusal: prepara spoils a single condition, in the context or in the fixture, and the
    // rest is what the exception must carry. A null mensaje means that only the page is compared.
    struct Caso
    {
        const char *nombre;
        std::function<void(ContextoCorridaListado &)> prepara;
        PaginaEditor pagina;
        const char *mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin impresoras",
         [this](ContextoCorridaListado &c) {
             salida(TipoFormato::tfImpresora, {});
             c.hayImpresoras = [] { return false; };
         },
         PaginaEditor::peImpresora, "La Computadora No tiene Impresoras Instaladas"},
        {"carpeta que no existe",
         [this](ContextoCorridaListado &) {
             // The missing part is the folder "no", not just the file, so the directory check is
             // the one that must answer.
             salida(TipoFormato::tfPDF, carpeta.filePath(QStringLiteral("no/hay.pdf")));
         },
         PaginaEditor::peImpresora, "El Directorio No Existe"},
        {"diálogo cancelado",
         [this](ContextoCorridaListado &c) {
             salida(TipoFormato::tfPDF, QStringLiteral("activos.pdf"));
             // Returning false plays the user closing the file dialog. The run must turn that into
             // an exception, not a false result.
             c.escogeArchivo = [](TipoFormato, QString &) { return false; };
         },
         PaginaEditor::peImpresora, "Listado cancelado por el usuario"},
        {"documento que no existe",
         [this](ContextoCorridaListado &) {
             salida(TipoFormato::tfMailMerge, carpeta.filePath(QStringLiteral("datos.txt")));
         },
         PaginaEditor::peImpresora, nullptr},
        {"sin columnas", [this](ContextoCorridaListado &) { definicion.campos.clear(); },
         PaginaEditor::peCampos, "No se agregó ninguna Columna"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ContextoCorridaListado c;
        // Copied before prepara, because the case without columns empties the fixture's own
        // definition. Restoring it after the catch gives the next case its columns back.
        DefinicionListado guardada = definicion;
        caso.prepara(c);
        // Built after prepara, so the runner receives the context with the case's hooks already in
        // place.
        CorridaListado corrida(*dm, c);
        try {
            corrida.ejecuta(definicion, PantallaReporte::tpImpresora);
            ADD_FAILURE() << "it ran";
        } catch (const ErrorEnPagina &e) {
            EXPECT_EQ(e.pagina(), caso.pagina);
            if (caso.mensaje != nullptr) {
                EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensaje));
            }
        }
        definicion = guardada;
    }
    EXPECT_EQ(forwarder->cuenta("GeneraSQL") + forwarder->cuenta("EvaluaParam"), consultas);
}

TEST_F(CorridaListadoTest, aFormulaTheServerRefusesShowsItsMessage)
{
    definicion.campos[1].formula = QStringLiteral("COLABORA.NO_EXISTE_ESTE_CAMPO");
    CorridaListado corrida(*dm, contexto);
    try {
        corrida.ejecuta(definicion, PantallaReporte::tpPreview);
        ADD_FAILURE() << "it ran";
    } catch (const Error &e) {
        // The stand-in refuses the query with its own message.
        EXPECT_FALSE(e.message().trimmed().isEmpty());
    }
    EXPECT_TRUE(previews.empty());
    // A failed run must leave the formula as the user typed it.
    EXPECT_EQ(definicion.campos[1].formula, QStringLiteral("COLABORA.NO_EXISTE_ESTE_CAMPO"));
}

// The Word merge writes the merged document at the file the user named (as a .docx) and hands it
// to the desktop's opener; the Excel merge heads its columns with the listing's captions.
TEST_F(CorridaListadoTest, theMergesReachTheUsersFileAndTheOpenerWithTheCaptionsAsHeadings)
{
    const QByteArray w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    const QString carta = carpeta.filePath(QStringLiteral("CARTA.docx"));
    // The smallest package the merge needs here: the content types and one document part. The
    // MERGEFIELD instruction names the column by its caption, Apellido paterno, and its quotes are
    // written as &quot; because they sit inside an XML attribute.
    ASSERT_TRUE(prueba::escribeZip(
        carta,
        {{QStringLiteral("[Content_Types].xml"),
          R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
         {QStringLiteral("word/document.xml"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + w +
              R"(><w:body><w:p><w:r><w:t xml:space="preserve">Estimado(a) </w:t></w:r><w:fldSimple w:instr=" MERGEFIELD &quot;Apellido paterno&quot; "><w:r><w:t>«Apellido paterno»</w:t></w:r></w:fldSimple></w:p><w:sectPr/></w:body></w:document>)"}}));
    QStringList abiertos;
    // Paths are collected here instead of being opened on the desktop.
    ServiciosSalida::actuales().abreDocumento = [&abiertos](const QString &archivo) { abiertos << archivo; };
    VelaClientDataSet &h = dm->cdsEditReporte();
    h.edit();
    h.field(QStringLiteral("RE_REPORTE")).setAsString(carta);
    h.post();
    salida(TipoFormato::tfMailMerge, carpeta.filePath(QStringLiteral("cartas.txt")));
    CorridaListado corrida(*dm, contexto);
    ASSERT_TRUE(corrida.ejecuta(definicion, PantallaReporte::tpImpresora));
    // The name given was cartas.txt: folder and base name are kept and the extension changes.
    const QString combinado = carpeta.filePath(QStringLiteral("cartas.docx"));
    EXPECT_EQ(abiertos, QStringList{combinado});
    EXPECT_EQ(corrida.archivoEscrito(), combinado);
    {
        PaqueteZip paquete;
        ASSERT_TRUE(paquete.abre(combinado));
        // A missing part becomes empty text, so the checks below fail with a message instead of
        // reading an absent value.
        const QString documento =
            QString::fromUtf8(paquete.parte(QStringLiteral("word/document.xml")).value_or(""));
        // The expected surname is read from the server's own storage, first active employee by
        // code, so the test does not depend on a fixed name.
        const QString apellido =
            sqlScalar(
                server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("SELECT CB_APE_PAT FROM COLABORA WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"))
                .toString()
                .trimmed();
        EXPECT_TRUE(documento.contains(apellido)) << documento.left(600).toStdString();
        EXPECT_FALSE(documento.contains(QStringLiteral("MERGEFIELD")));
    }
    EXPECT_TRUE(QFileInfo(combinado).isFile());

    // The Excel merge: the template's sheet takes the rows under the captions.
    const QByteArray ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const QString libro = carpeta.filePath(QStringLiteral("LIBRO.xlsx"));
    // The parts are chained: workbook.xml ties the sheet Datos to rId1, and the relationships file
    // leads rId1 to worksheets/sheet1.xml. sheetData starts empty, so whatever the sheet holds
    // afterwards was put there by the merge.
    ASSERT_TRUE(prueba::escribeZip(
        libro,
        {{QStringLiteral("[Content_Types].xml"),
          R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
         {QStringLiteral("xl/workbook.xml"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns +
              R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Datos" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + "><sheetData/></worksheet>"}}));
    // Emptied so that the count of one below refers to the Excel merge and not to the Word
    // document.
    abiertos.clear();
    h.edit();
    h.field(QStringLiteral("RE_REPORTE")).setAsString(libro);
    // This field receives the name of the template's sheet, and it has to match the one in
    // workbook.xml.
    h.field(QStringLiteral("RE_FONTNAM")).setAsString(QStringLiteral("Datos"));
    h.post();
    // No output path is given, so the result can only be found through the path handed to the
    // opener.
    salida(TipoFormato::tfMailMergeXLS, {});
    CorridaListado excel(*dm, contexto);
    ASSERT_TRUE(excel.ejecuta(definicion, PantallaReporte::tpImpresora));
    ASSERT_EQ(abiertos.size(), 1);
    PaqueteZip paquete;
    ASSERT_TRUE(paquete.abre(abiertos[0]));
    const QString hoja =
        QString::fromUtf8(paquete.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(""));
    // Captions are compared in escaped form, as they stand inside the XML: "A & B" would be looked
    // for as "A &amp; B".
    for (const CampoListado &c : definicion.campos) {
        EXPECT_TRUE(
            hoja.contains(QStringLiteral("<t xml:space=\"preserve\">%1</t>").arg(c.titulo.toHtmlEscaped())))
            << c.titulo.toStdString() << "\n"
            << hoja.left(800).toStdString();
    }
    EXPECT_FALSE(hoja.contains(QStringLiteral("COLUMNA0")));
}

} // namespace cardo
