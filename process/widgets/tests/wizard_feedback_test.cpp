/*
 * Checks the dialog that tells how a process ended, from the result array to the texts, colours
 * and buttons, and the path by which the process module opens it. The kit builds result arrays; a
 * test gives one to the dialog's process data and then calls preparaVista, or shows the dialog,
 * before it reads the boxes. Modal dialogs and message boxes are answered by scripts queued
 * beforehand. The end-to-end test runs two processes against a server, one refused and one
 * finished, and follows each to its box or dialog.
 */
#include "foundation/client_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/shell_tools.h"
#include "process/widgets/resultado_dialogo.h"
#include "process/widgets/wizard_feedback.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

namespace cardo {

struct WizardFeedbackTestKit
{
    // A fixed day, so that the start and end times do not depend on the clock.
    static DateTime dia() { return DateTime::encodeDate(2026, 3, 2); }

    // Lays out a result in the order the dialog reads it: folio 15, status, process 17, maximum,
    // processed, last employee 1234, start, end and then the four counters. Times are in days, so
    // the end is the start at 9:00 plus minutes / 1440; 2 minutes add about 0.00139.
    static OleVariant resultado(int status, int errores, int advertencias, int eventos, int avisos,
                                int maximo = 600, int procesados = 600, double minutos = 2)
    {
        return varArrayOf({15, status, 17, maximo, procesados, 1234,
                           OleVariant(dia() + DateTime::encodeTime(9, 0, 0).days()),
                           OleVariant(dia() + DateTime::encodeTime(9, 0, 0).days() + minutos / 1440.0),
                           errores, advertencias, eventos, avisos});
    }

    // The name must be one the dialog has: findChild gives null for an unknown one, and the
    // callers use the result at once.
    static QLineEdit *caja(WizardFeedback &d, const char *nombre)
    {
        return d.findChild<QLineEdit *>(QString::fromLatin1(nombre));
    }

    static void capturaSiSePide(WizardFeedback &d, const char *nombre)
    {
        testing::capturaSiSePide(&d, QString::fromLatin1(nombre));
    }
};

TEST(WizardFeedback, statusTextColourAndCaptionByTheOutcome)
{
    using K = WizardFeedbackTestKit;
    // The rows fix the order of precedence for status 1: errors, then warnings, avisos and
    // eventos. The first row has all four counters above zero and still speaks of its 1 error; the
    // fourth has 2 eventos and 1 aviso and speaks of the aviso. Singular and plural differ at 1.
    // Status 0 reads as unfinished when the log button is offered, and as a run without employees
    // when it is not.
    const struct
    {
        int status;
        int errores, advertencias, eventos, avisos;
        bool verBitacora;
        const char *caption;
        const char *texto;
        QColor color;
        bool defaultVerBitacora;
    } casos[] = {
        {1, 1, 3, 2, 1, true, "¡ Proceso Terminado !", "Terminó Con 1 Error", Qt::red, false},
        {1, 2, 0, 0, 0, true, "¡ Proceso Terminado !", "Terminó Con 2 Errores", Qt::red, false},
        {1, 0, 3, 2, 1, true, "¡ Proceso Terminado !", "Terminó Con 3 Advertencias", Qt::darkGreen, false},
        {1, 0, 0, 2, 1, true, "¡ Proceso Terminado !", "Terminó Con 1 Aviso", Qt::blue, false},
        {1, 0, 0, 2, 0, true, "¡ Proceso Terminado !", "Terminó Con 2 Mensajes", Qt::blue, false},
        {1, 0, 0, 0, 0, true, "¡ Proceso Terminado !", "Terminó Con Exito", Qt::black, false},
        {2, 0, 0, 0, 0, true, "¡ Proceso Cancelado !", "Fué Cancelado", Qt::red, true},
        {3, 0, 0, 0, 0, true, "¡ Proceso Con Errores !", "Terminó Con Errores", Qt::red, true},
        {3, 0, 0, 0, 0, false, "¡ Proceso Con Errores !", "Terminó Con Errores", Qt::red, false},
        {0, 0, 0, 0, 0, true, "¡ Proceso Incompleto !", "No Ha Terminado", Qt::red, false},
        {0, 0, 0, 0, 0, false, "¡ Proceso Terminado !", "Sin Empleados", Qt::red, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        WizardFeedback d;
        d.setVerBitacora(c.verBitacora);
        // Both the log setting and the result must be in place before preparaVista, which works
        // out the texts from them.
        d.processData().setResultado(K::resultado(c.status, c.errores, c.advertencias, c.eventos, c.avisos));
        d.preparaVista();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
        QLineEdit *status = K::caja(d, "Status");
        EXPECT_EQ(status->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(status->palette().color(QPalette::Text), c.color);
        // The log button becomes the default for a cancelled or failed run, provided the log is
        // offered.
        EXPECT_EQ(d.cancelar()->isDefault(), c.defaultVerBitacora);
        // The dialog itself is not shown here, so isVisible would be false for its children;
        // isVisibleTo tells whether the button would appear with it.
        EXPECT_EQ(d.cancelar()->isVisibleTo(&d), c.verBitacora);
    }
}

TEST(WizardFeedback, speedProgressAndBoxes)
{
    using K = WizardFeedbackTestKit;
    const DateTime inicio = K::dia();
    // 600 in 2 minutes give 300, and 1,000,000 in 20 hours, which are 1200 minutes, give 833.33,
    // shown as 833. No time or no maximum gives no text. Neither does a run of half a second,
    // though 5 in that time would come to 600 a minute.
    const struct
    {
        int maximo;
        double minutos;
        const char *velocidad;
    } velocidades[] = {
        {600, 2, "300 / min"}, {600, 0, ""}, {0, 2, ""}, {1'000'000, 20 * 60, "833 / min"}, {5, 0.5 / 60, ""},
    };
    for (const auto &v : velocidades) {
        SCOPED_TRACE(v.maximo);
        EXPECT_EQ(WizardFeedback::velocidadProcesoTexto(v.maximo, inicio, inicio + v.minutos / 1440.0),
                  QString::fromUtf8(v.velocidad));
    }

    WizardFeedback d;
    // 5 of 8 processed give 62.5 %. The speed is taken from the maximum, not from what was
    // processed: 8 / 2 minutes = 4.
    d.processData().setResultado(K::resultado(1, 0, 0, 0, 0, 8, 5, 2));
    d.setMensajes(QStringLiteral("12 Movimientos Exportados\r\nArchivo: Movimien.Dat"));
    d.preparaVista();
    EXPECT_EQ(K::caja(d, "Avance")->text(), QStringLiteral("62.5 %"));
    EXPECT_TRUE(K::caja(d, "Avance")->isVisibleTo(&d));
    EXPECT_EQ(K::caja(d, "Maximo")->text(), QStringLiteral("8 ( 4 / min )"));
    EXPECT_EQ(K::caja(d, "Folio")->text(), QStringLiteral("15"));
    EXPECT_EQ(K::caja(d, "Empleado")->text(), QStringLiteral("1234"));
    EXPECT_EQ(K::caja(d, "Proceso")->text(), nombreProceso(17));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("MaximoLBL"))->text(), objetoDeProceso(17) + u':');
    // The text box returns line breaks as a plain \n, so the \r\n given above does not come back.
    EXPECT_EQ(d.findChild<QPlainTextEdit *>(QStringLiteral("Mensajes"))->toPlainText(),
              QStringLiteral("12 Movimientos Exportados\nArchivo: Movimien.Dat"));
    K::capturaSiSePide(d, "wizard_feedback_ok");

    WizardFeedback sinMaximo;
    // With a maximum of 0 there is no share to work out: the progress box stays empty and hidden,
    // and so does the box of messages, as none were set.
    sinMaximo.processData().setResultado(K::resultado(3, 4, 0, 0, 0, 0, 0, 1));
    sinMaximo.preparaVista();
    EXPECT_FALSE(K::caja(sinMaximo, "Avance")->isVisibleTo(&sinMaximo));
    EXPECT_TRUE(K::caja(sinMaximo, "Avance")->text().isEmpty());
    EXPECT_FALSE(sinMaximo.findChild<QPlainTextEdit *>(QStringLiteral("Mensajes"))->isVisibleTo(&sinMaximo));
    K::capturaSiSePide(sinMaximo, "wizard_feedback_errores");
}

TEST(WizardFeedback, whatShowingReturns)
{
    using K = WizardFeedbackTestKit;
    {
        // An OK run without lMostrar, and any run with the form hidden, show nothing.
        ModalScript script;
        WizardFeedback ok;
        ok.processData().setResultado(K::resultado(1, 0, 0, 0, 0));
        EXPECT_EQ(ok.showProcessInfo(false), 0);
        WizardFeedback oculto;
        oculto.setOcultarForma(true);
        oculto.processData().setResultado(K::resultado(3, 0, 0, 0, 0));
        EXPECT_EQ(oculto.showProcessInfo(true), 0);
        // No answer was queued in this script; the empty list proves that neither call opened a
        // dialog.
        EXPECT_TRUE(script.shown().empty());
    }
    const struct
    {
        const char *boton;
        // What showProcessInfo returns tells the caller whether to open the log: the run's folio,
        // 15 here, when the button named Cancelar is clicked, and 0 for OK.
        int folio;
    } botones[] = {{"Cancelar", 15}, {"OK", 0}};
    for (const auto &b : botones) {
        SCOPED_TRACE(b.boton);
        ModalScript script;
        // Runs while showProcessInfo waits in the modal dialog; without a click the call would not
        // come back.
        script.answer(
            [&b](QDialog &form) { form.findChild<QPushButton *>(QString::fromLatin1(b.boton))->click(); });
        WizardFeedback d;
        d.processData().setResultado(K::resultado(2, 0, 0, 0, 0)); // shown even without lMostrar
        EXPECT_EQ(d.showProcessInfo(false), b.folio);
        EXPECT_EQ(script.shown(), std::vector<QString>{QStringLiteral("WizardFeedback")});
    }
    {
        // Esc closes with 0.
        ModalScript script;
        script.answer([](QDialog &form) { QTest::keyClick(&form, Qt::Key_Escape); });
        WizardFeedback d;
        d.processData().setResultado(K::resultado(3, 0, 0, 0, 0));
        EXPECT_EQ(d.showProcessInfo(true), 0);
    }
}

// A run that raised on the client or the server: an error box, not the dialog.
class WizardFeedbackFallaTest : public EndToEndTest
{
};

TEST_F(WizardFeedbackFallaTest, aFailedRunShowsTheErrorBoxAndARunEndsInTheDialogWithItsLog)
{
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // The first run goes with the record of a company that the server does not know.
    int contextos = 0;
    DmProcesos dm(
        [&contextos] {
            // The counter is compared before it is raised: call 0 gets the unknown company and
            // later calls the demo user. The test thus relies on the context being asked for once
            // at each start.
            return ContextoProceso::de(
                contextos++ == 0 ? appserverTestEmpresa(QStringLiteral("NOEXISTE"), 2, 2) : demoUsuario(), 2,
                QStringLiteral("PC-E2E"));
        },
        [] { return WizardFeedbackTestKit::dia(); });
    // Connects the module to the real dialog, so the second run passes through showProcessInfo as
    // it does in the program.
    dm.setMuestraResultado(muestraResultadoDialogo());
    std::vector<ProcessInfo> terminados;
    // Context object of both connections; it is destroyed before dm, and the connections end with
    // it.
    QObject receptor;
    QObject::connect(&dm, &DmProcesos::procesoTerminado, &receptor,
                     [&terminados](const ProcessInfo &info) { terminados.push_back(info); });
    std::vector<int> refrescados;
    QObject::connect(&dm, &DmProcesos::datosProcesoCambiados, &receptor,
                     [&refrescados](int proceso) { refrescados.push_back(proceso); });

    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript script;
    int folioMostrado = 0;
    script.answer([&folioMostrado](QDialog &form) {
        auto &d = static_cast<WizardFeedback &>(form);
        // Copied while the dialog is open, since the script's reference to it cannot be used once
        // it has closed.
        folioMostrado = d.processData().folio();
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("Status"))->text(),
                  QStringLiteral("Terminó Con 1 Mensaje"));
        d.cancelar()->click(); // "&Ver Bitácora"
    });
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), 2026);
    dm.iniciaProceso(11, parametros); // the server refuses it: the company record is not valid
    // Runs end asynchronously and qWaitFor keeps the events going. Waiting here before the second
    // start makes terminados[0] the refused run and terminados[1] the finished one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminados.size() == 1; }, 60'000));
    dm.iniciaProceso(17, parametros);
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminados.size() == 2; }, 60'000));

    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("¡ Error En Proceso !"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("Se Encontró Un Error En El Proceso\r\n") +
                                            nombreProceso(11) + QStringLiteral("\r\n") +
                                            terminados[0].error());
    EXPECT_GT(folioMostrado, 0);
    EXPECT_EQ(folioMostrado, terminados[1].folio());
    EXPECT_EQ(dm.cdsBitacora().recordCount(), 1); // the log of the folio the user asked for
    // The refused process 11 must not announce changed data; 17 does so once.
    EXPECT_EQ(refrescados, std::vector<int>{17});
}

// A run that wrote a file offers "  &Abrir ubicación": it opens the file's folder, or says the file is
// gone, and the dialog stays open; a run without a file shows no such button.
TEST(WizardFeedback, openingTheLocationOfTheFileTheRunWrote)
{
    using K = WizardFeedbackTestKit;
    testing::TempDir carpeta;
    carpeta.writeFile(QStringLiteral("Cedula_Pago.csv"), QByteArray("No_FONACOT\r\n"));
    QStringList abiertos;
    // Takes the place of the desktop's opener, so no window opens and the folder asked for is
    // kept. Returning true reports that it was opened.
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos << url.toLocalFile();
        return true;
    });
    // The opener stays installed beyond this scope while its lambda refers to the local list. The
    // guard takes it out also when an ASSERT leaves the test early.
    const auto limpia = qScopeGuard([] { instalaAbridorEscritorio({}); });
    WizardFeedback d;
    d.processData().setResultado(K::resultado(0, 0, 0, 0, 0));
    d.setArchivoGenerado(carpeta.filePath(QStringLiteral("Cedula_Pago.csv")));
    d.show();
    ASSERT_NE(d.abreUbicacion(), nullptr);
    EXPECT_EQ(d.abreUbicacion()->text(), QString::fromUtf8("  &Abrir ubicación"));
    EXPECT_TRUE(d.abreUbicacion()->isVisible());
    K::capturaSiSePide(d, "wizard_feedback_abrir");
    d.abreUbicacion()->click();
    ASSERT_EQ(abiertos.size(), 1);
    // Compared as directories, so that a trailing separator or another spelling of the same path
    // makes no difference.
    EXPECT_EQ(QDir(abiertos[0]), QDir(carpeta.path()));
    EXPECT_TRUE(d.isVisible());
    // The dialog already holds the path; removing the file now shows that its existence is checked
    // at each click and not just when the dialog opens.
    QFile::remove(carpeta.filePath(QStringLiteral("Cedula_Pago.csv")));
    DialogScript cajas;
    cajas.answer(mrOk);
    d.abreUbicacion()->click();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("¡ Error al abrir archivo !"));
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QStringLiteral("No existe el archivo en la ruta: ") + carpeta.filePath(QStringLiteral("Cedula_Pago.csv")));
    EXPECT_TRUE(d.isVisible());

    WizardFeedback sinArchivo;
    // Without a file the button is not even created, so the accessor gives null and callers must
    // test it.
    EXPECT_EQ(sinArchivo.abreUbicacion(), nullptr);
}

} // namespace cardo
