/*
 * Records a finished run directly in the test server's storage, reads it back through
 * ConsultaProcesos as a logged-in user, and checks what LogShow makes of it. The viewer takes its
 * data from the query object, so leerUnProceso has to succeed before a viewer is built. One test
 * looks at the header, the grid and the exported text; the other presses the export button with
 * the file dialog, the desktop opener and the message box all replaced.
 */
#include "appserver/core/process_recorder.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "process/consulta_procesos.h"
#include "process/widgets/log_show.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "test_support/captura_skin.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <QLineEdit>
#include <QTableWidget>

namespace cardo {

class LogShowEndToEndTest : public EndToEndTest
{
};

TEST_F(LogShowEndToEndTest, showsTheRunItsLinesAndExportsThem)
{
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    // Process 17 started by user 2. The folio returned here names this run in the calls that
    // follow, while 17 names the kind of process.
    const int folio = int(recorder.inicia(17, 2));
    // The second argument sets the kind of line: the one written with 2 comes back below as
    // "Error" and in red, the one with 0 does not.
    recorder.agregaMensaje(folio, 0, QString::fromUtf8("Cálculo iniciado"));
    recorder.agregaMensaje(folio, 2, QStringLiteral("Empleado sin salario"));
    // These figures return in the header: 3 in PC_MAXIMO and 991 in CB_CODIGO.
    recorder.avance(folio, 3, 3, 991);
    recorder.termina(folio, ProcessStatus::epsError);

    ConsultaProcesos consultas([] { return demoUsuario(); });
    // Only user 2 has a name here, which the header joins to the number as "2=USUARIO".
    consultas.setNombreUsuario(
        [](int usuario) { return usuario == 2 ? QStringLiteral("USUARIO") : QString(); });
    // Starts at a value that is no process number, so the check shows that the callback ran. It
    // receives the process, 17, and not the folio.
    int mostrado = -1;
    consultas.setMuestraBitacora([&mostrado](int proceso) { mostrado = proceso; });
    ASSERT_TRUE(consultas.leerUnProceso(folio, false));
    EXPECT_EQ(mostrado, 17);

    LogShow viewer(consultas, 17);
    EXPECT_EQ(viewer.windowTitle(), nombreProceso(17));
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("PC_STATUS"))->text(),
              QStringLiteral("Con Error"));
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("PC_NUMERO"))->text(), QString::number(folio));
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("US_CODIGO"))->text(),
              QStringLiteral("2=USUARIO"));
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("US_CANCELA"))->text(), QString());
    // How far the run went: the employees it went through and the last of them.
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("PC_MAXIMO"))->text(), QStringLiteral("3"));
    EXPECT_EQ(viewer.findChild<QLineEdit *>(QStringLiteral("CB_CODIGO"))->text(), QStringLiteral("991"));
    QTableWidget *grid = viewer.grid();
    // An ASSERT, because the items of rows 0 and 1 are dereferenced next.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 4)->text(), QString::fromUtf8("Cálculo iniciado"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Error"));
    EXPECT_EQ(grid->item(1, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(grid->item(0, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(viewer.findChild<QWidget *>(QStringLiteral("Exportar"))->isEnabled()); // no print right
    testing::capturaSiSePide(&viewer, QStringLiteral("log_show"));

    const QString archivo = dir.path() + QStringLiteral("/bitacora.txt");
    viewer.exportaTexto(archivo);
    QFile file(archivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray texto = file.readAll();
    // The file is compared as raw bytes, so line ends and encoding count too. Both captions are
    // padded to ten characters, which lines up their values.
    EXPECT_TRUE(texto.startsWith(QByteArray("Proceso:  ") + nombreProceso(17).toLatin1() +
                                 "\r\nFolio:    " + QByteArray::number(folio) + "\r\n"));
    // An empty line follows the message, and the file closes with a rule of 47 equal signs.
    EXPECT_TRUE(texto.contains("Error: Empleado sin salario\r\n\r\n"));
    EXPECT_TRUE(texto.endsWith(QByteArray(47, '=') + "\r\n"));
}

TEST_F(LogShowEndToEndTest, theExportButtonAsksForTheFileWritesItAndOffersToOpenIt)
{
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const int folio = int(recorder.inicia(17, 2));
    recorder.agregaMensaje(folio, 2, QStringLiteral("Empleado sin salario"));
    recorder.termina(folio, ProcessStatus::epsError);
    ConsultaProcesos consultas([] { return demoUsuario(); });
    // Takes the viewer's place with a callback that does nothing; the test builds its own viewer
    // below.
    consultas.setMuestraBitacora([](int) {});
    ASSERT_TRUE(consultas.leerUnProceso(folio, false));
    LogShow viewer(consultas, 17);
    viewer.setPuedeImprimir(true);

    const QString archivo = dir.path() + QStringLiteral("/exportada.txt");
    // Three ways through the button: the file dialog cancelled, the file written but not opened,
    // the file written and opened.
    const struct
    {
        bool cancela;
        ModalResult respuesta;
        bool abre;
    } casos[] = {{true, mrNo, false}, {false, mrNo, false}, {false, mrYes, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cancela << c.abre);
        // The cases share one path, so the file of the case before must go first, or the check
        // that it exists would prove nothing.
        QFile::remove(archivo);
        DialogoArchivo pedido;
        // nullopt plays the cancelled dialog. The request is copied out, so that its proposed name
        // and folder can be checked after the click.
        instalaEjecutorDialogoArchivo([&](const DialogoArchivo &dialogo) -> std::optional<QString> {
            pedido = dialogo;
            return c.cancela ? std::nullopt : std::optional<QString>(archivo);
        });
        std::vector<QUrl> abiertos;
        instalaAbridorEscritorio([&abiertos](const QUrl &url) {
            abiertos.push_back(url);
            return true;
        });
        DialogScript cajas;
        // A cancelled export must ask nothing, so no answer is queued for it.
        if (!c.cancela) {
            cajas.answer(c.respuesta);
        }
        viewer.findChild<QPushButton *>(QStringLiteral("Exportar"))->click();
        // Both replacements refer to locals of this pass, so they are taken out right after the
        // click, before an ASSERT or the continue can leave the pass.
        instalaEjecutorDialogoArchivo({});
        instalaAbridorEscritorio({});

        // The dialog starts on the caption's name in the program's folder.
        EXPECT_EQ(pedido.archivo, nombreProceso(17) + QStringLiteral(".txt"));
        EXPECT_EQ(pedido.carpeta, QCoreApplication::applicationDirPath());
        EXPECT_TRUE(pedido.guardar);
        EXPECT_EQ(QFile::exists(archivo), !c.cancela);
        if (c.cancela) {
            EXPECT_TRUE(cajas.shown().empty());
            continue;
        }
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, nombreProceso(17));
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("El Archivo ") + archivo +
                                                QString::fromUtf8(" Fué Creado\r\n¿ Desea Verlo ?"));
        ASSERT_EQ(abiertos.size(), c.abre ? 1u : 0u);
        if (c.abre) {
            EXPECT_EQ(abiertos[0].toLocalFile(), archivo);
        }
        QFile file(archivo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Checked for both answers: the file is complete whether or not the user wants to see it.
        EXPECT_TRUE(file.readAll().contains("Error: Empleado sin salario\r\n"));
    }
}

} // namespace cardo
