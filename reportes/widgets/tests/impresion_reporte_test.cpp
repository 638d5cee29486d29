/*
 * Checks how grids, models and whole screens become reports, and how these are previewed, printed
 * to PDF or exported to a workbook. The fixture shows a small data set in a table view and
 * replaces the services that would open windows: prepared reports are kept in previews, and a
 * lambda answers the save dialog. Tests then look at the prepared page's texts or read back the
 * file written, as PDF text or as the sheet's XML. The replaced services are shared by the whole
 * program, so what a test installs has to be undone, in TearDown or by the test itself.
 */
#include "reportes/widgets/impresion_reporte.h"

#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/forms/salida_forma.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/documento_pdf.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/motor/zip_partes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/preview.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/data/data_set_table_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>

namespace cardo {
namespace {

class ImpresionGridTest : public ::testing::Test
{
protected:
    // The state of the report functions is shared by the whole program, so it starts afresh here,
    // and the company name is then the answer to whichever global a report asks for. Labels, masks
    // and visibility are set after createDataSet, on the fields it made.
    void SetUp() override
    {
        EstadoFuncionesReporte::programa() = EstadoFuncionesReporte{};
        EstadoFuncionesReporte::programa().global = [](int) {
            return ValorExpr::deTexto(QStringLiteral("Compañía Demo"));
        };
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 80});
        ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("CB_FEC_ING"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::Boolean});
        ds.addFieldDef({QStringLiteral("OCULTO"), FieldType::String, 10});
        ds.createDataSet();
        ds.field(QStringLiteral("CB_CODIGO")).setDisplayWidth(12);
        ds.field(QStringLiteral("CB_CODIGO")).setDisplayLabel(QStringLiteral("Número"));
        ds.field(QStringLiteral("PRETTYNAME")).setDisplayLabel(QStringLiteral("Nombre Completo"));
        ds.field(QStringLiteral("CB_SALARIO")).setEditMask(QStringLiteral("$#,0.00"));
        ds.field(QStringLiteral("OCULTO")).setVisible(false);
        const char *personas[] = {"Núñez Peña, María", "Ávila Ruiz, José", "Peña Gómez, Íñigo"};
        // The salaries are 1000.5, 2001 and 3001.5, which add up to 6003, and the dates are the
        // first three days of February 2021. The texts and cell values expected by the tests are
        // worked out from these numbers.
        for (int i = 0; i < 3; ++i) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(i + 1);
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(personas[i]));
            ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(1000.5 * (i + 1));
            ds.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::fromQDate(QDate(2021, 2, 1 + i)));
            ds.field(QStringLiteral("CB_ACTIVO")).setAsBoolean(true);
            ds.post();
        }
        modelo = std::make_unique<DataSetTableModel>(&ds);
        grid.setModel(modelo.get());
        // Stands in for the preview window: the report and its name are kept and nothing is shown.
        // Tests that call instalaSalidaReportes get another preview in its place.
        ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r,
                                                     const QString &nombre, bool) {
            previews.push_back(r);
            nombres << nombre;
        };
        ServiciosSalida::actuales().archivoOpciones = carpeta.filePath(QStringLiteral("3Formatos.INI"));
    }
    // The installed lambdas hold this fixture's address. Left in place, they would be called by a
    // later test after the fixture is gone.
    void TearDown() override
    {
        ServiciosSalida::actuales() = ServiciosSalida{};
        setDialogoArchivoPrueba({});
        instalaCarpetaSalida({}, {});
        setAbreDocumentoEscritorio({});
    }

    // The save dialog answered with a file of the folder (empty: cancelled); what it was asked
    // is kept.
    void eligeArchivo(const QString &nombre)
    {
        setDialogoArchivoPrueba([this, nombre](const PedidoArchivo &p) {
            pedidos.push_back(p);
            // An empty name answers as a refused dialog. Another one is placed under the temporary
            // folder and may include a subfolder.
            return RespuestaArchivo{!nombre.isEmpty(),
                                    nombre.isEmpty() ? QString() : carpeta.filePath(nombre), 1};
        });
    }

    // Reads the last report previewed, so one must have been captured before: back() on an empty
    // vector is undefined. The items belong to that report, which previews keeps alive.
    QStringList textos(int pagina = 0) const
    {
        QStringList t;
        for (const ItemPagina *i : previews.back()->textosEnOrden(pagina))
            t << i->texto;
        return t;
    }

    // The order of these three matters, because members are destroyed backwards: first the view,
    // then the model it shows, then the data set that the model reads.
    ClientDataSet ds;
    std::unique_ptr<DataSetTableModel> modelo;
    QTableView grid;
    testing::TempDir carpeta;
    std::vector<std::shared_ptr<ReportePreparado>> previews;
    QStringList nombres;
    std::vector<PedidoArchivo> pedidos;
    ServiciosForma respaldoServicios;
};

TEST_F(ImpresionGridTest, ColumnasVisiblesEnSuOrdenConSusAnchosYMascaras)
{
    // Only the visual position changes. The logical columns keep their numbers, so the 3 in the
    // next line still means the date, and camposDeGrid has to follow what the user sees.
    grid.horizontalHeader()->moveSection(1, 0); // the name first
    grid.setColumnHidden(3, true);              // the date
    const auto campos = camposDeGrid(grid);
    QStringList formulas;
    for (const auto &c : campos)
        formulas << c->formula;
    EXPECT_EQ(formulas, (QStringList{QStringLiteral("PRETTYNAME"), QStringLiteral("CB_CODIGO"),
                                     QStringLiteral("CB_SALARIO"), QStringLiteral("CB_ACTIVO")}));
    // The name of 80 characters is limited to 50, and the number's display width of 12 comes out
    // as 10. An integer without a mask of its own gets #0;-#0, while the salary keeps the mask of
    // its field.
    EXPECT_EQ(campos[0]->ancho, 50);
    EXPECT_EQ(campos[0]->titulo, QStringLiteral("Nombre Completo"));
    EXPECT_EQ(campos[1]->ancho, 10);
    EXPECT_EQ(campos[1]->mascara, QStringLiteral("#0;-#0"));
    EXPECT_EQ(campos[2]->mascara, QStringLiteral("$#,0.00"));
    EXPECT_EQ(campos[2]->opImp, TipoOperacionCampo::ocSuma);
    EXPECT_EQ(campos[3]->tipoImp, TipoGlobal::tgBooleano);
    for (const auto &c : campos)
        EXPECT_EQ(c->posAgente, -1);
}

TEST_F(ImpresionGridTest, ImprimirPrevisualizaElListadoConSuEncabezado)
{
    ServiciosForma::Encabezado e;
    // Each text goes with a kind that gives its label: 12 with stEmpleado becomes Empleado : 12.
    // The two lines travel in one text item joined by CR LF, so they are compared together as
    // t[2].
    e.texto1 = QStringLiteral("12");
    e.tipo1 = TipoEstado::stEmpleado;
    e.texto2 = QStringLiteral("01/feb/21");
    e.tipo2 = TipoEstado::stFecha;
    ASSERT_TRUE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), e));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(nombres, QStringList{QStringLiteral("Pantalla: Empleados")});
    const QStringList t = textos();
    ASSERT_GE(t.size(), 8);
    EXPECT_EQ(t[0], QStringLiteral("Compañía Demo"));
    EXPECT_EQ(t[1], QStringLiteral("Pantalla: Empleados"));
    EXPECT_EQ(t[2], QStringLiteral("Empleado : 12\r\nFecha : 01/feb/21"));
    EXPECT_EQ(t.mid(t.size() - 2), (QStringList{QString::fromUtf8("Página"), QStringLiteral("1")}));
    EXPECT_TRUE(t.contains(QStringLiteral("Nombre Completo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Núñez Peña, María")));
    EXPECT_TRUE(t.contains(QStringLiteral("$3,001.50")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/02/2021")));
    // No group list: no totals.
    EXPECT_FALSE(t.contains(QStringLiteral("$6,003.00")));
    Preview vista(previews.back(), nombres.back());
    testing::capturaSiSePide(&vista, QStringLiteral("listado_grid"));
}

// The listings of the report editors' family keep text columns up to 500 characters, the screens'
// quick listings up to 50; floats are totalled either way, hidden columns and fields left out.
TEST_F(ImpresionGridTest, ElListadoDeLaFamiliaDeEditoresAdmiteTextosDeQuinientos)
{
    const struct
    {
        int ancho;
        int pantalla;
        int listado;
    } casos[] = {{30, 30, 30}, {80, 50, 80}, {500, 50, 500}, {700, 50, 500}};
    // The width changes on the live field and the columns are built twice, once with each limit. A
    // width of 80 gives 50 on a screen's listing and stays 80 on the editors'; 700 is over both
    // limits and gives 50 and 500.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ancho);
        ds.field(QStringLiteral("PRETTYNAME")).setDisplayWidth(c.ancho);
        EXPECT_EQ(camposDeGrid(grid)[1]->ancho, c.pantalla);
        const auto campos = camposDeGrid(grid, kAnchoTextoListado);
        EXPECT_EQ(campos[1]->ancho, c.listado);
        EXPECT_EQ(campos[2]->operacion, TipoOperacionCampo::ocSuma);
        EXPECT_EQ(campos.size(), 5u) << "the hidden field is left out";
    }

    VelaParams params;
    params.addInteger(QStringLiteral("Año"), 2026);
    params.addString(QStringLiteral("Turno"), QStringLiteral("Matutino"));
    ASSERT_TRUE(imprimirGridListadoParams(grid, &ds, QStringLiteral("Empleados"), params));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(textos().value(2).trimmed(), QStringLiteral("Año=2026\r\nTurno=Matutino"))
        << textos().join('|').toStdString();

    // The book's numbers are those the grid shows, rounded as shown, so its sums are the screen's.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(1000.456);
    ds.post();
    eligeArchivo(QStringLiteral("empleados.xlsx"));
    VcdsTestDialogs dialogos;
    ASSERT_TRUE(
        exportarGridListadoParams(grid, &ds, params, QStringLiteral("Empleados"), TipoFormato::tfXLS));
    PaqueteZip libro;
    ASSERT_TRUE(libro.abre(carpeta.filePath(QStringLiteral("empleados.xlsx"))));
    // A workbook is a zip of XML parts, and this one is its first sheet. A missing part becomes an
    // empty string, so the checks below fail and print what they got.
    const QString hoja =
        QString::fromUtf8(libro.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(""));
    EXPECT_TRUE(hoja.contains(QStringLiteral("<v>1000.46</v>"))) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains(QStringLiteral("1000.456"))) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(QStringLiteral("<v>2001</v>"))) << hoja.toStdString();
}

// A grid's dates, times and moments go to the book as the spreadsheet's numbers of days, each
// in its own kind; a blank one leaves its cell out.
TEST_F(ImpresionGridTest, LasFechasYHorasDelGridVanComoNumerosDeDias)
{
    ClientDataSet fechas;
    fechas.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    fechas.addFieldDef({QStringLiteral("HORA"), FieldType::Time});
    fechas.addFieldDef({QStringLiteral("MOMENTO"), FieldType::DateTime});
    fechas.createDataSet();
    fechas.append();
    fechas.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2021, 2, 1)));
    // The days are counted from 30 December 1899, so a time set on that date keeps only its
    // fraction: 6:00 is 6 / 24 = 0.25.
    fechas.field(QStringLiteral("HORA"))
        .setAsDateTime(DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(6, 0))));
    fechas.field(QStringLiteral("MOMENTO"))
        .setAsDateTime(DateTime::fromQDateTime(QDateTime(QDate(2021, 2, 1), QTime(18, 0))));
    fechas.post();
    // A record without values. It would be row 3 of the sheet, after the titles in row 1 and the
    // record above in row 2.
    fechas.append();
    fechas.post();
    DataSetTableModel modeloFechas(&fechas);
    QTableView gridFechas;
    gridFechas.setModel(&modeloFechas);
    eligeArchivo(QStringLiteral("fechas.xlsx"));
    VcdsTestDialogs dialogos;
    ASSERT_TRUE(exportarGrid(gridFechas, &fechas, QStringLiteral("Fechas"), {}, TipoFormato::tfXLS));
    PaqueteZip libro;
    ASSERT_TRUE(libro.abre(carpeta.filePath(QStringLiteral("fechas.xlsx"))));
    const QString hoja =
        QString::fromUtf8(libro.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(""));
    // 1 February 2021 is day 44228, and 18:00 adds 18 / 24 = 0.75. The s attribute chooses the
    // cell's style; it differs for the date, the time and the moment because the value alone is
    // just a number and would not say how to show it.
    for (const char *celda : {"<c r=\"A2\" s=\"2\"><v>44228</v></c>", "<c r=\"B2\" s=\"3\"><v>0.25</v></c>",
                              "<c r=\"C2\" s=\"4\"><v>44228.75</v></c>"}) {
        EXPECT_TRUE(hoja.contains(QString::fromLatin1(celda))) << celda << "\n" << hoja.toStdString();
    }
    EXPECT_FALSE(hoja.contains(QStringLiteral("r=\"A3\""))) << hoja.toStdString();
}

TEST_F(ImpresionGridTest, GridVacioDaSuMensaje)
{
    VcdsTestDialogs dialogos;
    ds.emptyDataSet();
    EXPECT_FALSE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), {}));
    EXPECT_FALSE(exportarGrid(grid, &ds, QStringLiteral("Empleados"), {}, TipoFormato::tfXLS));
    // Printing and exporting give the same message, with Imprimir as the title in both cases.
    EXPECT_EQ(dialogos.shown, (QStringList{QStringLiteral("error|Imprimir|El Grid Empleados está Vacío"),
                                           QStringLiteral("error|Imprimir|El Grid Empleados está Vacío")}));
    EXPECT_TRUE(previews.empty());
}

TEST_F(ImpresionGridTest, LosRenglonesEnRojoDeLaPantallaSalenEnRojo)
{
    // As the process log shows its errors.
    QStandardItemModel modelo(3, 2);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Texto")});
    const char *filas[][2] = {{"Normal", "Empleado 1 calculado"},
                              {"Error", "Empleado 2 sin salario"},
                              {"Advertencia", "Empleado 3 con baja"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            // setItem hands the item over to the model, which deletes it. The other rows get no
            // foreground at all and must not come out red.
            auto *celda = new QStandardItem(QString::fromUtf8(filas[r][c]));
            if (r == 1)
                celda->setForeground(Qt::red);
            modelo.setItem(r, c, celda);
        }
    }
    ASSERT_TRUE(imprimirModelo(modelo, QStringLiteral("Bitácora"), {}));
    ASSERT_EQ(previews.size(), 1u);
    QStringList rojos, negros;
    // Normal and Advertencia meet neither condition and are not collected. What is left is both
    // cells of the red row and the text cell of the other two.
    for (const ItemPagina *i : previews.back()->textosEnOrden(0)) {
        if (i->texto.startsWith(QStringLiteral("Empleado")) || i->texto == QStringLiteral("Error"))
            (i->color == QColor(Qt::red) ? rojos : negros) << i->texto;
    }
    EXPECT_EQ(rojos, (QStringList{QStringLiteral("Error"), QStringLiteral("Empleado 2 sin salario")}));
    EXPECT_EQ(negros,
              (QStringList{QStringLiteral("Empleado 1 calculado"), QStringLiteral("Empleado 3 con baja")}));
    Preview vista(previews.back(), QStringLiteral("Bitácora"));
    vista.resize(800, 400);
    testing::capturaSiSePide(&vista, QStringLiteral("listado_bitacora"));
    // Titles and headers stay black.
    for (const ItemPagina *i : previews.back()->textosEnOrden(0)) {
        if (i->texto == QStringLiteral("Tipo")) {
            EXPECT_EQ(i->color, QColor(Qt::black));
        }
    }
}

// The export asks for its file, starting in the folder kept in the client settings with the
// screen's title as name, and keeps the folder chosen; "¿ Desea Verlo ?" Sí hands the file to the
// desktop's opener, or says that no program opens it; a cancelled dialog writes nothing.
TEST_F(ImpresionGridTest, ExportarPideElArchivoRecuerdaLaCarpetaYLoAbre)
{
    // Plays the part of the client setting: the export reads its starting folder from here and
    // writes the chosen one back.
    QString guardada = carpeta.path();
    instalaCarpetaSalida([&guardada] { return guardada; }, [&guardada](const QString &c) { guardada = c; });
    instalaSalidaReportes(respaldoServicios);
    // Set after the services are installed, so that the installation cannot leave another path in
    // its place.
    ServiciosSalida::actuales().archivoOpciones = carpeta.filePath(QStringLiteral("3Formatos.INI"));
    QList<QUrl> abiertos;
    // The opener captures this by reference, so changing it later makes the same opener report a
    // failure.
    bool abre = true;
    setAbreDocumentoEscritorio([&](const QUrl &url) {
        abiertos << url;
        return abre;
    });
    QDir(carpeta.path()).mkdir(QStringLiteral("salidas"));
    // The file goes to a subfolder so that the folder kept afterwards differs from the one where
    // the dialog started.
    eligeArchivo(QStringLiteral("salidas/Kardex del Empleado.xlsx"));
    {
        VcdsTestDialogs dialogos;
        dialogos.answer = true;
        ASSERT_TRUE(exportarGrid(grid, &ds, QStringLiteral("Empleados: Núñez"), {}, TipoFormato::tfXLS));
        EXPECT_EQ(dialogos.shown,
                  QStringList{QStringLiteral("sino|Reporte Exportado|El Archivo \" Kardex del "
                                             "Empleado.xlsx \" fue Exportado con Exito\r\n¿ "
                                             "Desea Verlo ?")});
    }
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].guardar);
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Libro de Excel|*.xlsx|Todos|*.*"));
    EXPECT_EQ(pedidos[0].carpeta, carpeta.path());
    // The title's colon cannot be part of a file name on Windows, so a dash takes its place:
    // Empleados: Núñez is offered as Empleados - Núñez.xlsx.
    EXPECT_EQ(pedidos[0].nombre, QStringLiteral("Empleados - Núñez.xlsx"));
    const QString escrito = carpeta.filePath(QStringLiteral("salidas/Kardex del Empleado.xlsx"));
    EXPECT_GT(QFileInfo(escrito).size(), 0);
    EXPECT_EQ(abiertos, QList<QUrl>{QUrl::fromLocalFile(escrito)});
    EXPECT_EQ(guardada, QFileInfo(escrito).absolutePath());
    // The next export starts where the last one went; a desktop without a program says so.
    eligeArchivo(QStringLiteral("salidas/otro"));
    abre = false;
    {
        VcdsTestDialogs dialogos;
        dialogos.answer = true;
        ASSERT_TRUE(exportarGrid(grid, &ds, QStringLiteral("Empleados"), {}, TipoFormato::tfXLS));
        // First comes the question about seeing the file, then the failure to open it. The export
        // still returns true, because the file was written.
        ASSERT_EQ(dialogos.shown.size(), 2);
        EXPECT_EQ(
            dialogos.shown[1],
            QString::fromUtf8("error|Problemas al Abrir Documento|No hay un programa configurado para abrir "
                              "el archivo \" otro.xlsx \".\r\nEl archivo quedó en la carpeta %1")
                .arg(QDir::toNativeSeparators(
                    QFileInfo(carpeta.filePath(QStringLiteral("salidas"))).absoluteFilePath())));
    }
    EXPECT_EQ(pedidos.back().carpeta, guardada);
    EXPECT_GT(QFileInfo(carpeta.filePath(QStringLiteral("salidas/otro.xlsx"))).size(), 0);
    // Cancelled: nothing written, nothing asked.
    eligeArchivo({});
    {
        VcdsTestDialogs dialogos;
        EXPECT_FALSE(exportarGrid(grid, &ds, QStringLiteral("Empleados"), {}, TipoFormato::tfXLS));
        EXPECT_TRUE(dialogos.shown.isEmpty());
    }
    // These are the files of the two exports that were accepted. The cancelled one left nothing
    // behind, not even an empty file.
    EXPECT_EQ(QDir(guardada).entryList(QDir::Files).size(), 2)
        << QDir(guardada).entryList().join(u',').toStdString();
}

// The print dialog receives the printer the user would see: with no printer installed, PDF output
// to a file named after the report in the output folder. What it leaves is printed: the PDF's text
// holds the grid's column titles and rows, each copy; a cancelled dialog prints nothing and says
// nothing.
TEST_F(ImpresionGridTest, ImprimirPasaPorElDialogoYEscribeElPdf)
{
    instalaCarpetaSalida([this] { return carpeta.path(); }, {});
    ASSERT_TRUE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), {}));
    // Works on a copy, so the title and the number of copies change without touching the report
    // kept in previews.
    ReportePreparado r = *previews.back();
    r.titulo = QStringLiteral("Pantalla: Empleados");
    r.copias = 2;
    const QString pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    QPrinter::OutputFormat formatoOfrecido = QPrinter::NativeFormat;
    QString archivoOfrecido;
    setDialogoImpresionPrueba([&](QPrinter &printer) {
        // The printer's state is noted before it is changed, since that is what the user would be
        // offered. The rest plays a user who picks a PDF and accepts.
        formatoOfrecido = printer.outputFormat();
        archivoOfrecido = printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // TearDown does not clear this hook, and the hook refers to local variables. The guard clears
    // it even when an ASSERT leaves the test early, and it runs before those variables are
    // destroyed because it is declared after them.
    const auto limpia = qScopeGuard([] { setDialogoImpresionPrueba({}); });
    ASSERT_TRUE(imprimeReporte(r));
    // Where a printer is installed the first offer depends on the machine, so it is checked only
    // where there is none.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(formatoOfrecido, QPrinter::PdfFormat);
        EXPECT_EQ(archivoOfrecido, QDir(carpeta.path()).filePath(QStringLiteral("Pantalla - Empleados.pdf")));
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The listing takes one page, and its two copies become two pages of the same file.
    EXPECT_EQ(leePdf(f.readAll()).paginas, 2);
    const QString texto = testing::textoDePdf(pdf);
    for (const char *esperado : {"Compañía Demo", "Número", "Nombre Completo", "Núñez Peña, María",
                                 "Peña Gómez, Íñigo", "$3,001.50", "01/02/2021"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    }
    // The wildcard would also find a file left beside the PDF under a longer name. Only the
    // finished one may remain.
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("impreso.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("impreso.pdf")});
    // Cancelled: the old file stays as it was.
    const qint64 antes = QFileInfo(pdf).size();
    setDialogoImpresionPrueba([](QPrinter &) { return false; });
    VcdsTestDialogs dialogos;
    r.copias = 1;
    EXPECT_FALSE(imprimeReporte(r));
    EXPECT_TRUE(dialogos.shown.isEmpty());
    EXPECT_EQ(QFileInfo(pdf).size(), antes);
}

// The print dialog starts on the user's last choice, kept in the settings: after a PDF, the next
// print offers a PDF file again, named without the characters a desktop refuses.
TEST_F(ImpresionGridTest, elDialogoDeImpresionEmpiezaEnLaUltimaEleccion)
{
    instalaCarpetaSalida([this] { return carpeta.path(); }, {});
    QString guardada;
    instalaImpresoraSalida([&guardada] { return guardada; }, [&guardada](const QString &i) { guardada = i; });
    // TearDown resets neither of these two, and their lambdas refer to local variables, so the
    // guard clears both however the test ends.
    const auto limpia = qScopeGuard([] {
        setDialogoImpresionPrueba({});
        instalaImpresoraSalida({}, {});
    });
    ASSERT_TRUE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), {}));
    ReportePreparado r = *previews.back();
    r.titulo = QStringLiteral("Pantalla: Montos");
    const QString pdf = carpeta.filePath(QStringLiteral("elegido.pdf"));
    setDialogoImpresionPrueba([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(imprimeReporte(r));
    // What is kept is the choice of PDF output and not the file's name. The next offer is built
    // from the title again, as Pantalla - Montos.pdf, and not from elegido.pdf.
    EXPECT_EQ(guardada, QString::fromLatin1(kImpresoraPdf));
    QPrinter::OutputFormat formato = QPrinter::NativeFormat;
    QString archivo;
    QString documento;
    // This hook notes what the dialog would start with and then declines, which is why
    // imprimeReporte returns false below.
    setDialogoImpresionPrueba([&](QPrinter &printer) {
        formato = printer.outputFormat();
        archivo = printer.outputFileName();
        documento = printer.docName();
        return false;
    });
    EXPECT_FALSE(imprimeReporte(r));
    EXPECT_EQ(formato, QPrinter::PdfFormat);
    EXPECT_EQ(archivo, QDir(carpeta.path()).filePath(QStringLiteral("Pantalla - Montos.pdf")));
    EXPECT_EQ(documento, QStringLiteral("Pantalla - Montos"));
}

// The preview's "Imprimir" reaches the print dialog; the step that answers it with a file prints
// the preview open last and closes it.
TEST_F(ImpresionGridTest, ElImprimirDelPreviewLlegaAlPdf)
{
    // Takes the fixture's preview out of the way, so that imprimirGrid opens a window which
    // previewAbierto can find.
    instalaSalidaReportes(respaldoServicios);
    ASSERT_TRUE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), {}));
    QPointer<Preview> preview = previewAbierto();
    ASSERT_NE(preview, nullptr);
    const QString pdf = carpeta.filePath(QStringLiteral("preview.pdf"));
    ASSERT_TRUE(imprimePreviewAPdf(pdf));
    // An object given to deleteLater goes when the event loop runs, and no loop is running in a
    // test, so those events are sent by hand. The QPointer turns null once the window is really
    // deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    EXPECT_TRUE(testing::textoDePdf(pdf).contains(QStringLiteral("Núñez Peña, María")));
    // The preview is closed by now, so there is nothing to print and the call returns false.
    EXPECT_FALSE(imprimePreviewAPdf(pdf));
}

TEST_F(ImpresionGridTest, LaFormaSeImprimeComoImagen)
{
    QLabel forma(QStringLiteral("Forma de prueba"));
    forma.setWindowTitle(QStringLiteral("Empleados"));
    forma.resize(300, 200);
    const ReportePreparado r = paginaDeForma(forma);
    ASSERT_EQ(r.cuantasPaginas(), 1);
    ASSERT_EQ(r.paginas[0].items.size(), 1u);
    EXPECT_EQ(r.paginas[0].items[0].clase, ItemPagina::Clase::Imagen);
    // 300 pixels become 225, three quarters, which is the ratio of 72 points to 96 pixels in an
    // inch.
    EXPECT_EQ(r.paginas[0].items[0].rect.width(), 225);
}

// A printed screen keeps what it draws: its texts are texts of the PDF, whatever the printer's
// resolution.
TEST_F(ImpresionGridTest, LaFormaImpresaConservaSusTextos)
{
    QWidget forma;
    forma.setWindowTitle(QStringLiteral("Totales de Nómina"));
    auto *etiqueta = new QLabel(QStringLiteral("Neto a Pagar: $71,150.56"), &forma);
    etiqueta->move(10, 10);
    // The label has no layout to size it. Without this it could be narrower than its text, and the
    // amount would be cut in the printed screen.
    etiqueta->adjustSize();
    forma.resize(400, 120);
    const ReportePreparado r = paginaDeForma(forma);
    const QString pdf = carpeta.filePath(QStringLiteral("forma.pdf"));
    // HighResolution gives the page a much finer unit than the screen's, so the form has to be
    // scaled. The printer is handed over ready, without going through the dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    imprimeReporte(r, printer);
    EXPECT_TRUE(testing::textoDePdf(pdf).contains(QStringLiteral("Neto a Pagar: $71,150.56")))
        << testing::textoDePdf(pdf).toStdString();
}

TEST_F(ImpresionGridTest, ImprimirYExportarDesdeUnaPantalla)
{
    // The next line passes the program's own services to the installation, so they are copied here
    // and put back at the end.
    ServiciosForma respaldo = ServiciosForma::actuales();
    instalaSalidaReportes(ServiciosForma::actuales());
    eligeArchivo(QStringLiteral("Empleados.xlsx"));
    ServiciosSalida::actuales().archivoOpciones = carpeta.filePath(QStringLiteral("3Formatos.INI"));
    // The capturing preview is assigned again because the installation replaces it. The order
    // matters: assigned earlier, it would be lost and previews would stay empty.
    ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r, const QString &nombre,
                                                 bool) {
        previews.push_back(r);
        nombres << nombre;
    };
    QWidget pantalla;
    pantalla.setWindowTitle(QStringLiteral("Empleados"));
    // The grid becomes a child of the screen, which is how printing and exporting come upon it.
    grid.setParent(&pantalla);
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        imprimeForma(pantalla, {}, QStringLiteral("¿ Desea Imprimir El Grid De La Pantalla Empleados ?"), {});
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(nombres.back(), QStringLiteral("Pantalla: Empleados"));
    }
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        // DialogScript answers the confirmation and VcdsTestDialogs receives the offer to see the
        // file, so just one message is counted here.
        VcdsTestDialogs ofrece;
        exportaForma(pantalla, {}, QStringLiteral("¿ Desea exportar a Excel la información de Empleados ?"),
                     {});
        ASSERT_EQ(ofrece.shown.size(), 1);
        EXPECT_TRUE(ofrece.shown[0].startsWith(
            QStringLiteral("sino|Reporte Exportado|El Archivo \" Empleados.xlsx")));
    }
    // Besides leaving the screen without a grid for the next part, this keeps pantalla from
    // deleting the grid: a widget deletes its children, and this one is a member of the fixture.
    grid.setParent(nullptr);
    // A screen without a grid prints its image.
    const QString pdf = carpeta.filePath(QStringLiteral("forma.pdf"));
    // While this object lives, printing goes to the given PDF, and it counts the prints. The
    // question for the whole screen is the last argument of imprimeForma, and the one for a grid
    // comes before it.
    const ImpresionAPdf impresion(pdf);
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        imprimeForma(pantalla, {}, {}, QStringLiteral("¿ Desea Imprimir La Pantalla Empleados ?"));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(impresion.impresiones(), 1);
    ServiciosForma::actuales() = respaldo;
}

TEST(ParamsATextoTest, SoloLosParametrosConValor)
{
    VelaParams params;
    // The empty string and the zero are left out altogether, names included. The remaining lines
    // are joined by CR LF with none after the last, a true value reads Sí, and the date takes the
    // form that fechaCorta gives it.
    params.addString(QStringLiteral("Nombre"), QString());
    params.addInteger(QStringLiteral("Cuantos"), 0);
    params.addInteger(QStringLiteral("Año"), 2026);
    params.addBoolean(QStringLiteral("Activos"), true);
    params.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(QDate(2021, 2, 1)));
    EXPECT_EQ(paramsATexto(params), QStringLiteral("Año=2026\r\nActivos=Sí\r\nFecha=") +
                                        fechaCorta(DateTime::fromQDate(QDate(2021, 2, 1))));
}

} // namespace
} // namespace cardo
