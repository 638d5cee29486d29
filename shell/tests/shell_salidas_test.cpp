#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/impresion_reporte.h"
#include "session/vela_client_registry.h"
#include "shell/cardo_shell.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/data/data_set_table_model.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/tab_form.h"

#include <QDir>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

namespace cardo {

// What a screen prints and exports in the main window, against the stand-in server on the demo
// company: the grid print to a PDF file through the preview's "Imprimir", and the grid export to
// the file the user chooses.
class ShellSalidasTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
        shell->beforeRun();
    }

    void TearDown() override
    {
        setDialogoArchivoPrueba({});
        setAbreDocumentoEscritorio({});
        ShellServidorTest::TearDown();
    }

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
    EXPECT_TRUE(shell->windowTitle().contains(empresa)) << shell->windowTitle().toStdString();
    EXPECT_TRUE(texto.contains(empresa)) << texto.toStdString();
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
    setDialogoArchivoPrueba([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return RespuestaArchivo{true, archivo, 1};
    });
    QStringList abiertos;
    setAbreDocumentoEscritorio([&abiertos](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    {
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
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = registro;
    EXPECT_EQ(VelaClientRegistry(opciones).carpetaSalida(), QFileInfo(archivo).absolutePath());
}

} // namespace cardo
