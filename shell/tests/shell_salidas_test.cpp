/*
 * Runs the main window's print and export commands from end to end and checks the files they
 * produce. The fixture logs in against a test server, and the tests put callbacks in place of the
 * file dialog and the document opener. One test looks for grid texts in a printed PDF, one follows
 * a single export through its dialogs to the stored folder, and one sweeps the form registry. The
 * sweep reads each workbook with the small XLSX reader below and compares its cells with the grid
 * model's display texts, collecting mismatches so that one bad screen doesn't hide the next.
 */
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/impresion_reporte.h"
#include "session/vela_client_registry.h"
#include "reportes/motor/zip_partes.h"
#include "shell/cardo_shell.h"
#include "shell/forma_consulta.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/data/data_set_table_model.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/tab_form.h"
#include "shell/form_manager.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QXmlStreamReader>

#include <map>

namespace cardo {

namespace {

// A cell of a sheet as its XML holds it: "s" a shared text (resolved), "n" a number; its style.
struct CeldaHoja
{
    // The cell's t attribute as written, or "n" when it has none, which is the format's default;
    // other kinds pass through unchanged.
    QString tipo;
    QString valor;
    // Zero-based position in the styles part's cellXfs list; a cell without an s attribute gets 0.
    int estilo = 0;
};

// The first sheet's cells by reference ("B2"), and the styles whose number format shows a date.
struct HojaLeida
{
    // Holds only cells the sheet's XML contains, so a missing key means that no cell was written
    // there.
    std::map<QString, CeldaHoja> celdas;
    QSet<int> estilosFecha;
};

// Reads shared texts and styles before the sheet, because cells refer to both by index. Nothing is
// reported on failure: an archive that doesn't open gives an empty result, which callers see as
// missing cells.
HojaLeida leeHoja(const QString &archivo)
{
    HojaLeida hoja;
    PaqueteZip libro;
    if (!libro.abre(archivo)) {
        return hoja;
    }
    QStringList compartidos;
    {
        // An absent part becomes an empty document, on which the reader stops at once and the list
        // stays empty.
        QXmlStreamReader x(libro.parte(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
        QString actual;
        bool enSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                enSi = true;
                actual.clear();
            } else if (x.isStartElement() && x.name() == u"t" && enSi) {
                // One shared text may be split into several formatted runs, each with its own t:
                // "Kar" and "dex" join into "Kardex".
                actual += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                // Appended even when empty, since a cell finds its text by position in this list.
                compartidos << actual;
                enSi = false;
            }
        }
    }
    {
        QXmlStreamReader x(libro.parte(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
        // The format's built-in date and time ids are not declared as numFmt elements, so they
        // have to be known beforehand; declared formats are added below.
        QSet<int> formatosFecha = {14, 15, 16, 17, 18, 19, 20, 21, 22};
        // The styles part also has xf elements under cellStyleXfs. Counting those would shift the
        // numbering that cells use.
        bool enXfs = false;
        int xf = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt") {
                const QString codigo =
                    x.attributes().value(QStringLiteral("formatCode")).toString().toLower();
                // A custom code counts as a date when it has a year, day or hour letter:
                // "dd/mm/yyyy" does, "#,##0.00" doesn't.
                if (codigo.contains(u'y') || codigo.contains(u'd') || codigo.contains(u'h')) {
                    formatosFecha.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt());
                }
            } else if (x.isStartElement() && x.name() == u"cellXfs") {
                enXfs = true;
            } else if (x.isEndElement() && x.name() == u"cellXfs") {
                enXfs = false;
            } else if (x.isStartElement() && x.name() == u"xf" && enXfs) {
                if (formatosFecha.contains(x.attributes().value(QStringLiteral("numFmtId")).toInt())) {
                    hoja.estilosFecha.insert(xf);
                }
                // Advances for non-date styles too, because the index is the position among all
                // the entries.
                ++xf;
            }
        }
    }
    QXmlStreamReader x(libro.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray()));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            const QString ref = x.attributes().value(QStringLiteral("r")).toString();
            CeldaHoja c;
            c.tipo = x.attributes().hasAttribute(QStringLiteral("t"))
                         ? x.attributes().value(QStringLiteral("t")).toString()
                         : QStringLiteral("n");
            c.estilo = x.attributes().value(QStringLiteral("s")).toInt();
            // Consumes the whole cell, so a value in v and an inline text in a nested t are both
            // picked up. The atEnd test ends the loop on a truncated document.
            while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
                    c.valor = x.readElementText();
                }
            }
            if (c.tipo == u"s") {
                // The v of a shared text is an index; one outside the list yields an empty string
                // and so surfaces as a mismatch.
                c.valor = compartidos.value(c.valor.toInt());
            }
            hoja.celdas[ref] = c;
        }
    }
    return hoja;
}

// Builds a reference from a zero-based column and a one-based row. Letters have no zero digit,
// hence the c - 1 at each step: column 27 starts at c = 28, gives B, leaves c = 1, gives A, and so
// reads "AB".
QString referencia(int columna, int renglon)
{
    QString letras;
    for (int c = columna + 1; c > 0; c = (c - 1) / 26) {
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    }
    return letras + QString::number(renglon);
}

} // namespace

// What a screen prints and exports in the main window, against the stand-in server on the demo
// company: the grid print to a PDF file through the preview's "Imprimir", and the grid export to
// the file the user chooses.
class ShellSalidasTest : public ShellServidorTest
{
protected:
    // The order matters: preparaCliente writes the settings file and sets the path that creaShell
    // hands to the window, and beforeRun comes after the login. A failed login is a fatal failure,
    // so the test body doesn't run.
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
        shell->beforeRun();
    }

    // The callbacks capture locals of the test body by reference, so they are dropped before the
    // window is taken down.
    void TearDown() override
    {
        setDialogoArchivoPrueba({});
        setAbreDocumentoEscritorio({});
        ShellServidorTest::TearDown();
    }

    // Returns the form of whichever page is current after opening, or null when that page is not a
    // TabForm. It doesn't check that the form is the one asked for; the sweep does that itself.
    BaseConsulta *abre(int numero)
    {
        shell->abreFormaConsulta(numero);
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        return tab != nullptr ? tab->forma() : nullptr;
    }

    testing::TempDir salidas;
};

// "Imprimir" of a screen previews its grid; the preview's "Imprimir" goes through the print
// dialog to a PDF file, whose text holds the window's company, the screen's column titles and
// its rows.
TEST_F(ShellSalidasTest, aScreensGridPrintsToAPdfFileWithItsTitlesRowsAndTheWindowsCompany)
{
    BaseConsulta *puestos = abre(56);
    ASSERT_NE(puestos, nullptr);
    auto *grid = qobject_cast<QTableView *>(primerGridDeForma(*puestos));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    {
        // The answer is queued before doPrint because the box is modal. The block ends this script
        // before the preview is printed.
        DialogScript cajas;
        cajas.answer(mrYes);
        puestos->doPrint();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("¿ Desea Imprimir El Grid De La Pantalla Puestos ?"));
    }
    ASSERT_NE(previewAbierto(), nullptr);
    testing::capturaSiSePide(previewAbierto(), QStringLiteral("salidas_preview_puestos"));
    const QString pdf = salidas.filePath(QStringLiteral("puestos.pdf"));
    ASSERT_TRUE(imprimePreviewAPdf(pdf));
    const QString texto = testing::textoDePdf(pdf);
    const QString empresa = QString::fromUtf8("Empresa de Demostración, S.A. de C.V.");
    // Checking the title too ties the company in the PDF to the one the window shows.
    EXPECT_TRUE(shell->windowTitle().contains(empresa)) << shell->windowTitle().toStdString();
    EXPECT_TRUE(texto.contains(empresa)) << texto.toStdString();
    // Tests presence only; where the texts fall on the page is not checked.
    for (const QString &t : textosGrid(*grid, 3)) {
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    }
}

// "Exportar" of the kardex asks for the file, starting in the documents' folder with the screen's
// name, writes the spreadsheet there with the grid's titles and rows, keeps the folder in the
// client settings and offers to open it.
TEST_F(ShellSalidasTest, theKardexGridExportsToTheXlsxFileTheUserChooses)
{
    BaseConsulta *kardex = abre(14);
    ASSERT_NE(kardex, nullptr);
    auto *grid = qobject_cast<QTableView *>(primerGridDeForma(*kardex));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QString archivo = salidas.filePath(QStringLiteral("kardex.xlsx"));
    std::vector<PedidoArchivo> pedidos;
    // Answers in place of the file dialog and keeps each request, so the test can check that there
    // was just one and which suffix it proposed.
    setDialogoArchivoPrueba([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return RespuestaArchivo{true, archivo, 1};
    });
    QStringList abiertos;
    // Records the path instead of launching a program; returning true reports success.
    setAbreDocumentoEscritorio([&abiertos](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    {
        // Two kinds of boxes are answered here: DialogScript gives the mrYes, and VcdsTestDialogs
        // accepts the offer to open the file, which is what leads to the recorded path.
        DialogScript cajas;
        cajas.answer(mrYes);
        VcdsTestDialogs ofrece;
        ofrece.answer = true;
        kardex->doExportar();
        ASSERT_EQ(ofrece.shown.size(), 1);
        EXPECT_EQ(ofrece.shown[0],
                  QStringLiteral("sino|Reporte Exportado|El Archivo \" kardex.xlsx \" fue Exportado "
                                 "con Exito\r\n¿ Desea Verlo ?"));
    }
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(QFileInfo(pedidos[0].nombre).suffix(), QStringLiteral("xlsx"));
    EXPECT_EQ(abiertos, QStringList{archivo});
    esperaGridEnXlsx(*grid, archivo);
    // A new registry object over the same settings file shows that the folder was stored, not just
    // remembered by the window.
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = registro;
    EXPECT_EQ(VelaClientRegistry(opciones).carpetaSalida(), QFileInfo(archivo).absolutePath());
}

// Every screen of the form registry whose grid has rows exports it to XLSX through "Exportar": the
// sheet's first row holds the grid's headings, each over its own column, and each cell of the first
// rows holds what the grid shows there: a number of a number's column, a date of a date's, the text
// of the others, nothing where the grid shows nothing.
TEST_F(ShellSalidasTest, everyScreensGridExportsToXlsxWithEachHeadingOverItsOwnTypedColumn)
{
    QStringList problemas;
    int exportadas = 0;
    int fechas = 0;
    int blancos = 0;
    int numeros = 0;
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        // Numbers without a class, or whose class is not registered, have no screen to try.
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
            continue;
        }
        const QString prefijo = QStringLiteral("%1 (%2): ").arg(info.clase).arg(numero);
        {
            DialogScript cajas;
            // Answers for boxes that a screen may raise while opening. A screen that throws is
            // skipped, since opening is not what this test judges.
            cajas.answer({mrOk, mrOk, mrNo, mrNo});
            VcdsTestDialogs dialogos;
            try {
                shell->abreFormaConsulta(numero);
            } catch (const std::exception &) {
                continue;
            }
        }
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        BaseConsulta *forma = tab != nullptr ? tab->forma() : nullptr;
        // If nothing new opened, the current page may belong to something else. The class check
        // keeps that page from being exported, and from being closed by the guard below.
        if (forma == nullptr || FormManager::claseDe(forma) != info.clase) {
            continue;
        }
        // Closes the tab on every later exit from this iteration, including each continue.
        const auto cierra = qScopeGuard([this] { shell->cierraFormaActiva(); });
        auto *grid = qobject_cast<QTableView *>(primerGridDeForma(*forma));
        auto *modelo = grid != nullptr ? qobject_cast<DataSetTableModel *>(grid->model()) : nullptr;
        if (modelo == nullptr || modelo->rowCount() == 0) {
            continue;
        }
        // The grid's shown columns, in the order shown.
        std::vector<int> columnas;
        // Maps shown positions to model columns, as the header may order them differently: if
        // model column 2 is shown first, columnas[0] is 2 and its title is expected in A1.
        for (int visual = 0; visual < modelo->columnCount(); ++visual) {
            const int c = grid->horizontalHeader()->logicalIndex(visual);
            if (c >= 0 && !grid->isColumnHidden(c) && modelo->fieldAt(c) != nullptr &&
                modelo->fieldAt(c)->isVisible()) {
                columnas.push_back(c);
            }
        }
        const QString archivo = salidas.filePath(info.clase + QStringLiteral(".xlsx"));
        // Set again for each screen because the callback refers to this iteration's path.
        setDialogoArchivoPrueba([&](const PedidoArchivo &) { return RespuestaArchivo{true, archivo, 1}; });
        {
            DialogScript cajas;
            cajas.answer({mrYes, mrOk, mrOk});
            VcdsTestDialogs ofrece;
            ofrece.answer = false;
            try {
                forma->doExportar();
            } catch (const std::logic_error &) {
                continue; // a screen that exports nothing says so in a box of its own
            }
        }
        if (!QFileInfo(archivo).isFile()) {
            continue; // a screen whose export is no grid's (the explorer's own lists)
        }
        ++exportadas;
        const HojaLeida hoja = leeHoja(archivo);
        // Here j is the sheet's column and columnas[j] the model's.
        for (std::size_t j = 0; j < columnas.size(); ++j) {
            const QString titulo =
                modelo->headerData(columnas[j], Qt::Horizontal, Qt::DisplayRole).toString();
            const auto it = hoja.celdas.find(referencia(int(j), 1));
            if (it == hoja.celdas.end() || it->second.valor != titulo) {
                problemas << prefijo + QStringLiteral("la columna %1 no se titula \"%2\"").arg(j).arg(titulo);
                // Under a wrong heading the rows would only repeat the same problem, so they are
                // skipped.
                continue;
            }
            const Field *campo = modelo->fieldAt(columnas[j]);
            for (int r = 0; r < std::min(3, modelo->rowCount()); ++r) {
                const QString texto = modelo->index(r, columnas[j]).data(Qt::DisplayRole).toString();
                // Row 1 holds the headings and sheet rows count from one, so model row 0 of the
                // first column is A2.
                const QString ref = referencia(int(j), r + 2);
                const auto celda = hoja.celdas.find(ref);
                const QString donde = prefijo + ref + QStringLiteral(" (") + titulo + QStringLiteral("): ");
                if (texto.trimmed().isEmpty()) {
                    ++blancos;
                    // A blank must have no cell at all; even a cell with an empty value is
                    // reported.
                    if (celda != hoja.celdas.end()) {
                        problemas << donde + QStringLiteral("en blanco en el grid, tiene ") +
                                         celda->second.valor;
                    }
                    continue;
                }
                if (celda == hoja.celdas.end()) {
                    problemas << donde + QStringLiteral("vacía; el grid muestra ") + texto;
                    continue;
                }
                // A field with an onGetText handler may show something other than its number, so
                // it is compared as text.
                const bool numerico = campo->isNumericField() && !campo->events().onGetText;
                if (campo->isDateTimeField()) {
                    ++fechas;
                    // Dates are stored as plain numbers; only the style makes them show as dates,
                    // so both are required.
                    if (celda->second.tipo != u"n" || !hoja.estilosFecha.contains(celda->second.estilo)) {
                        problemas << donde + QStringLiteral("no es una fecha: ") + celda->second.valor;
                    } else if (campo->dataType() != FieldType::Time) {
                        // Serial days count from 30 December 1899, and the cast drops the time of
                        // day: 45000.75 gives 2023-03-15. Only the year is compared, so the order
                        // of day and month in the grid doesn't matter. Time fields are left out
                        // because they carry no year.
                        const QDate dia = QDate(1899, 12, 30).addDays(qint64(celda->second.valor.toDouble()));
                        if (!texto.contains(QString::number(dia.year()))) {
                            problemas << donde + QStringLiteral("la fecha %1 no es la del grid, %2")
                                                     .arg(dia.toString(Qt::ISODate), texto);
                        }
                    }
                } else if (numerico) {
                    ++numeros;
                    QString limpio = texto;
                    // Strips currency signs and thousands separators: "$1,234.50" becomes 1234.50.
                    // The tolerance allows for the grid's rounding, so a stored 1234.504 still
                    // matches.
                    limpio.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
                    if (celda->second.tipo != u"n" ||
                        qAbs(celda->second.valor.toDouble() - limpio.toDouble()) > 0.005) {
                        problemas << donde + QStringLiteral("%1 no es el número del grid, %2")
                                                 .arg(celda->second.valor, texto);
                    }
                } else if (celda->second.valor != texto) {
                    problemas << donde + QStringLiteral("\"%1\" no es el texto del grid, \"%2\"")
                                             .arg(celda->second.valor, texto);
                }
            }
        }
    }
    // Screens are skipped quietly above, so these floors keep the sweep from passing with little
    // exported or with one kind of cell never met.
    EXPECT_GT(exportadas, 40);
    EXPECT_GT(fechas, 0);
    EXPECT_GT(numeros, 0);
    EXPECT_GT(blancos, 0);
    // The count covers all the problems, while the listing stops at 60.
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n"
                                     << problemas.mid(0, 60).join(u'\n').toStdString();
}

} // namespace cardo
