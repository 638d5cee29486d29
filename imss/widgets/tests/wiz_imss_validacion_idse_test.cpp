/*
 * Drives the IDSE validation wizard through its widgets, with PDF files written afresh for each
 * test. The fixture makes one acknowledgement and one unrelated PDF, and hands the wizard a
 * context whose start callback stores the parameters and the row count instead of running a
 * process. The tests type paths, click the page buttons and compare the header fields, the
 * dialogs, the current page and the stored values. The wizard's reading counter, lecturas(), tells
 * whether a file was read again or kept.
 */
#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/archivo_idse.h"
#include "imss/dm_imss.h"
#include "imss/tests/pdf_idse_prueba.h"
#include "imss/widgets/wiz_imss_validacion_idse.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/vela_text_box.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace cardo {

// The IDSE validation wizard over made acknowledgements: the reader and the movements data set of
// an IMSS module without a server; the start records what it was given.
class WizImssValidacionIDSETest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<DmIMSS>(ContextoIMSS{});
        // The first two lines are complete movements; the third has a number but no readable
        // movement, so it must end up in the error grid.
        const QStringList lineas = {
            lineaMovimientoIdse(3, 8, QStringLiteral("12345678901"), QString::fromUtf8("GARCÍA LÓPEZ JUAN"),
                                QStringLiteral("15/03/2021")),
            lineaMovimientoIdse(3, 7, QStringLiteral("23456789012"), QString::fromUtf8("PEÑA RUIZ ANA"),
                                QStringLiteral("01/04/2021")),
            QStringLiteral("34567890123 ILEGIBLE"),
        };
        constancia = dir.filePath(QStringLiteral("constancia.pdf"));
        // A fatal failure here keeps the test body from running, so no test goes on with a file
        // that was not written.
        ASSERT_TRUE(escribePdfIdsePrueba(constancia, paginasIdse(3, lineas)));
        ajeno = dir.filePath(QStringLiteral("factura.pdf"));
        ASSERT_TRUE(
            escribePdfIdsePrueba(ajeno, {{QStringLiteral("Factura 1"), QStringLiteral("Total 12.00")}}));
    }

    // Builds the context from the fixture's own objects: a pointer into dm and lambdas that hold
    // this. A wizard made from it has to die before the fixture, which holds for the local wizards
    // of the tests.
    ContextoValidacionIDSE contexto()
    {
        ContextoValidacionIDSE c;
        c.archivo = &dm->archivoIDSE();
        c.movimientos = [this]() -> VelaClientDataSet & { return dm->dataSetMovimientosIDSE(); };
        c.arranca = [this](const VelaParams &p, ClientDataSet &ds) {
            enviados = p;
            filasEnviadas = ds.recordCount();
            ++arranques;
            return true;
        };
        return c;
    }

    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        // A missing name gives an empty variant, so the comparison in the test fails instead of
        // at(-1) being reached.
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 ? OleVariant() : p.at(i).value;
    }

    // Declared before dm: members are destroyed in reverse order, so the directory object outlasts
    // the module.
    testing::TempDir dir;
    std::unique_ptr<DmIMSS> dm;
    QString constancia;
    QString ajeno;
    VelaParams enviados;
    // Starts at -1 so that a start with an empty data set, which stores 0, can be told from no
    // start.
    int filasEnviadas = -1;
    int arranques = 0;
};

// Typing the path loads the header as soon as the text names a file; "Altas" shows the re-entries.
TEST_F(WizImssValidacionIDSETest, typingThePathShowsTheHeaderAtOnce)
{
    WizImssValidacionIDSE w(contexto());
    w.show();
    // Two characters short, the path ends in "constancia.p", which names no file, so the header
    // stays empty.
    w.archivo()->setText(constancia.left(constancia.size() - 2));
    EXPECT_TRUE(w.numeroLote()->value().isEmpty());
    w.archivo()->setText(constancia);
    EXPECT_EQ(w.archivoCargado()->value(), QStringLiteral("constancia.pdf"));
    EXPECT_EQ(w.numeroLote()->value(), QStringLiteral("000123456"));
    EXPECT_EQ(w.registroPatron()->value(), QStringLiteral("Y5410012101"));
    EXPECT_EQ(w.fechaTransmision()->value(), fechaNumerica(DateTime::fromQDate(QDate(2021, 3, 15))));
    EXPECT_EQ(w.altas()->value(), QStringLiteral("3"));
    EXPECT_EQ(w.cambios()->value(), QStringLiteral("2"));
    EXPECT_EQ(w.bajas()->value(), QStringLiteral("1"));
    EXPECT_EQ(w.operados()->value(), QStringLiteral("6"));
    EXPECT_TRUE(w.archivo()->isEnabled());
    testing::capturaSiSePide(&w, QStringLiteral("imss_validacion_idse_parametros"));
    // Another text that names no file clears the header.
    w.archivo()->setText(dir.filePath(QStringLiteral("otro.pdf")));
    EXPECT_TRUE(w.numeroLote()->value().isEmpty());
}

// Each check of the first page with its text, its title and the focus on the path.
TEST_F(WizImssValidacionIDSETest, eachCheckOfTheFirstPage)
{
    WizImssValidacionIDSE w(contexto());
    w.show();
    const QString falta = dir.filePath(QStringLiteral("no-existe.pdf"));
    {
        // A foreign PDF is refused as soon as it is named, with the reader's reason.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.archivo()->setText(ajeno);
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_TRUE(cajas.shown().at(0).mensaje.startsWith(
            QString::fromUtf8(
                "El archivo %1 no pudo ser leído, no contiene la información necesaria para ser "
                "procesado \n")
                .arg(ajeno)))
            << cajas.shown().at(0).mensaje.toStdString();
        EXPECT_EQ(cajas.shown().at(0).titulo, QString::fromUtf8("Validación Movimientos IDSE"));
        EXPECT_TRUE(w.numeroLote()->value().isEmpty());
    }
    const struct
    {
        QString ruta;
        QString mensaje;
        MsgDlgType tipo;
    } casos[] = {
        {QStringLiteral("  "), QStringLiteral("Debe especificarse un archivo a importar"),
         MsgDlgType::mtError},
        {falta, QStringLiteral("El archivo %1 no existe").arg(falta), MsgDlgType::mtError},
        {ajeno,
         QString::fromUtf8("No es posible continuar con el proceso de validación, el archivo %1 del Lote  no "
                           "contiene movimientos operados por IMSS")
             .arg(ajeno),
         MsgDlgType::mtWarning},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        DialogScript cajas;
        // Two answers, because the foreign PDF can raise one box when its path is set and another
        // on the click.
        cajas.answer({mrOk, mrOk});
        w.archivo()->setText(c.ruta);
        // Taken after the path is set, so only the box of the click is counted. If setText already
        // raised one, antes is 1 and the click must bring the count to 2.
        const std::size_t antes = cajas.shown().size();
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), antes + 1);
        EXPECT_EQ(cajas.shown().back().mensaje, c.mensaje);
        EXPECT_EQ(cajas.shown().back().tipo, c.tipo);
        EXPECT_EQ(cajas.shown().back().titulo, QString::fromUtf8("Validación Movimientos IDSE"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(w.focusWidget(), w.archivo());
    }
    // The checks stop the move before the movements are read; the header load that setText
    // triggers does not count as a reading.
    EXPECT_EQ(w.lecturas(), 0);
    EXPECT_EQ(arranques, 0);
}

// "Siguiente" reads the movements and goes straight on; the same file is not read twice; the run
// gets the header in its parameters and every movement row.
TEST_F(WizImssValidacionIDSETest, theMovementsAreReadOnceAndSentWithTheHeader)
{
    WizImssValidacionIDSE w(contexto());
    w.show();
    w.archivo()->setText(constancia);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.lecturas(), 1);
    // Fewer NSS than the total: loaded with problems, the unreadable line in the grid.
    EXPECT_EQ(w.mensaje()->text(), QStringLiteral("Documento cargado con problemas"));
    ASSERT_EQ(w.gridErrores()->rowCount(), 1);
    EXPECT_EQ(w.gridErrores()->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.gridErrores()->item(0, 1)->text(), QStringLiteral("34567890123"));
    EXPECT_FALSE(w.panelErrores()->isHidden());
    testing::capturaSiSePide(&w, QStringLiteral("imss_validacion_idse_ejecucion"));

    w.anterior()->click();
    testing::capturaSiSePide(&w, QStringLiteral("imss_validacion_idse_validacion"));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaValidacion());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // This time the click stops on the validation page: the file is already loaded, so no reading
    // moves the wizard on, and a second click is needed.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaValidacion());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.lecturas(), 1);

    w.ejecutar()->click();
    ASSERT_EQ(arranques, 1);
    EXPECT_EQ(valor(enviados, "Archivo").toString(), constancia);
    EXPECT_EQ(valor(enviados, "LOTE_IDSE").toString(), QStringLiteral("000123456"));
    EXPECT_EQ(valor(enviados, "REG_PATRON").toString(), QStringLiteral("Y5410012101"));
    EXPECT_EQ(valor(enviados, "FECHA_IDSE").toDateTime().toQDate(), QDate(2021, 3, 15));
    // The PDF was made from three lines, so the row of the unreadable one is sent along with the
    // two good movements.
    EXPECT_EQ(filasEnviadas, 3);
}

// Cancelling during the reading goes back to the first page and forces a new reading.
TEST_F(WizImssValidacionIDSETest, cancellingTheReadingForcesANewOne)
{
    WizImssValidacionIDSE w(contexto());
    w.show();
    w.archivo()->setText(constancia);
    // Only the first line callback cancels. The flag is cleared before the click so that the
    // second reading runs to its end.
    bool cancelar = true;
    w.setAlLeerLinea([&] {
        if (cancelar) {
            cancelar = false;
            w.cancelarCarga()->click();
        }
    });
    // The callback clicks the cancel button from inside the reading, so when this click returns
    // the cancelled reading is over. It still counts as one, hence 2 after the repeat.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_EQ(w.lecturas(), 1);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.lecturas(), 2);
    EXPECT_EQ(arranques, 0);
}

} // namespace cardo
