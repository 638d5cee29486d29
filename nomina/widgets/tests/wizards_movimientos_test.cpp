/*
 * Drives the wizards that import and export payroll movements, mark receipts as paid and generate
 * the accounting journal, from their pages through to the rows or file they leave behind. The
 * tests start from the period prepared by the fixture, advance a wizard with its own buttons, and
 * wait for the pending processes to reach zero before reading what a run produced. Message boxes
 * and modal grids are answered by scripts, which have to be alive when the button that raises them
 * is clicked. Results are read straight from the demo database or the test folder, so the expected
 * values depend on the state that SetUp leaves.
 */
#include "appserver/demo_company.h"
#include "appserver/tests/semana_abierta_prueba.h"
#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wiz_nom_poliza.h"
#include "nomina/widgets/wizards_movimientos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "test_support/permisos_archivo.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace cardo {

// The movements wizards on the demo company's weekly period 3, with the process module and its
// starters against the stand-in server; the demo's users hold the rights of the three processes.
class WizardsMovimientosTest : public WizNomSesionTest
{
protected:
    // The base SetUp goes first because the steps after it use the inherited database, server and
    // session. The process module is then built before the starters, which take it by reference,
    // and the context is filled last with pointers to both.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        demoSemanaAbiertaSinCalcular(demo());
        // Tests begin with the period at status 4; the refusal test for receipts lowers it to 3 to
        // get its message.
        periodo("PE_STATUS = 4, PE_USO = 0");
        for (const int derecho : {98, 99}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 3);
        }
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Results are collected in a list instead of being shown, so a finished process opens no
        // window that would block the test, and the export test can compare the exact text.
        dm->setMuestraResultado([this](const ProcessInfo &, const QString &mensajes, bool) {
            resultados << mensajes;
            return 0;
        });
        // The starters get their active values through callbacks that forward to the fixture's
        // session. They capture this, so the starters must not be used once the session is gone.
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        // The context holds plain pointers: the two unique_ptr members keep ownership, and any
        // wizard built on this context has to be gone before TearDown resets them.
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.cliente = &sesion;
        // Employee 3 starts without movements in the period, so whatever montos(3) returns after
        // an import came from the imported file.
        sqlExec(demo(),
                QStringLiteral("DELETE FROM MOVIMIEN WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND CB_CODIGO = 3"));
    }

    // Teardown reverses the setup: the starters refer to the process module, so they go first, and
    // both go before the base class takes down the session that their callbacks reach.
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    // Runs the event loop until no process is pending, for at most 60,000 ms, and returns false on
    // timeout. It also returns true at once when nothing was started, so call it after the click
    // that executes the wizard and check the result with ASSERT_TRUE.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    // The employee's amounts in period 3: "concept=amount|reference".
    QStringList montos(int empleadoNumero)
    {
        // Perceptions and deductions are added into one amount, so the caller need not know which
        // column a concept uses. The number goes through toString, which drops trailing zeros:
        // 250.00 for concept 10 with reference Bono reads "10=250|Bono". Sorting by concept and
        // reference keeps the list comparable as a whole.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CO_NUMERO, MO_PERCEPC + MO_DEDUCCI, MO_REFEREN FROM MOVIMIEN "
                                   "WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND CB_CODIGO = ? ORDER BY "
                                   "CO_NUMERO, MO_REFEREN"),
                    {empleadoNumero});
        while (q.next()) {
            filas << q.value(0).toString() + u'=' + q.value(1).toString() + u'|' + q.value(2).toString();
        }
        return filas;
    }

    // Leaves the wizard on its file page. The ASSERT ends only this helper, not the calling test,
    // which would carry on from the wrong page after a failure here.
    static void alArchivo(WizNomImportarMov &w)
    {
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
    }

    // Visits the pages by setting the index directly, without pressing the next button, and then
    // returns to page 0 because the tests go on from the first page.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    ContextoWizardNomina contexto;
    // Declared before the starters so that, as members are destroyed in reverse order, the module
    // outlives the object that refers to it even if TearDown did not reset them.
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QStringList resultados;
};

TEST_F(WizardsMovimientosTest, aGoodFileIsVerifiedWithoutAGridAndImportedIntoThePeriod)
{
    // Fixed-length lines with no separators: concept 10 runs straight into its zero-filled amount.
    // The second line leaves the reference blank, which must be stored as an empty text and not as
    // spaces.
    carpeta.writeFile(QStringLiteral("Bien.Dat"),
                      QByteArray("        3   10000000000000250.00Bono      \r\n"
                                 "        3   11000000000000012.50          \r\n"));
    // The flag picks the variant of the wizard: false imports movements into the period, true
    // imports accumulated amounts, as the file refusal test does.
    WizNomImportarMov w(false, contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_importar_mov"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Importar Movimientos de Nómina"));
    EXPECT_EQ(w.operacion()->currentText(), QStringLiteral("Sustituir"));
    EXPECT_EQ(w.formato()->currentText(), QStringLiteral("ASCII Longitud Fija (SDF)"));
    alArchivo(w);
    w.archivo()->setText(carpeta.filePath(QStringLiteral("Bien.Dat")));
    {
        // The script has no answers and is there to prove that a file without errors raises no
        // message box on the way to the execution page.
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.archivoVerificado(), carpeta.filePath(QStringLiteral("Bien.Dat")));
    // The verification panel has to be hidden again once the page has changed, otherwise it would
    // stay over a finished check.
    EXPECT_FALSE(w.panelVerificando()->isVisible());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_importar_mov_resumen"));

    // Back and forward again: asked whether to verify again; No moves on with the rows held.
    w.anterior()->click();
    {
        DialogScript cajas;
        cajas.answer(mrNo);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El archivo %1 ya fué verificado !\nVolver a verificar ?")
                      .arg(carpeta.filePath(QStringLiteral("Bien.Dat"))));
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // The file was not parsed again after the No, so this run also proves that the rows from the
    // first verification survived going back a page.
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(montos(3), (QStringList{QStringLiteral("10=250|Bono"), QStringLiteral("11=12.5|")}));
}

TEST_F(WizardsMovimientosTest, badLinesAreShownAndOnlyTheRestIsImportedOnAccept)
{
    carpeta.writeFile(QStringLiteral("Mixto.Dat"), QByteArray("3,10,100.00,\"A\"\r\n"
                                                              "3,9999,5.00,\"\"\r\n"
                                                              "3,11,1.5,\"B\"\r\n"));
    WizNomImportarMov w(false, contexto);
    w.show();
    alArchivo(w);
    w.archivo()->setText(carpeta.filePath(QStringLiteral("Mixto.Dat")));
    // Index 1 selects the comma-separated format that this file uses; the wizard starts on the
    // fixed-length one.
    w.formato()->setCurrentIndex(1);
    QStringList vistas;
    // Stands in for the user at the errors grid: it records the visible captions as one entry,
    // then one "line|description" entry for each row, and closes the dialog with the given answer.
    // The cast relies on the errors grid being the dialog that opens. Both passes append to
    // vistas, which is why the list is compared before the second one.
    const auto leeGrid = [&vistas](QDialog &forma, ModalResult respuesta) {
        auto &grid = static_cast<BaseGridShow &>(forma);
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Lista de Errores Detectados"));
        ClientDataSet &ds = *grid.dataset();
        QStringList captions;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            // Hidden fields are skipped, so the comparison covers the columns the user sees and
            // their order.
            if (ds.fieldAt(i).isVisible()) {
                captions << ds.fieldAt(i).displayLabel();
            }
        }
        vistas << captions.join(u',');
        for (ds.first(); !ds.eof(); ds.next()) {
            vistas << ds.field(QStringLiteral("RENGLON")).asString() + u'|' +
                          ds.field(QStringLiteral("DESC_ERROR")).asString();
        }
        testing::capturaSiSePide(&forma, QStringLiteral("wiz_nom_importar_mov_errores"));
        forma.done(int(respuesta));
    };
    {
        // Cancel keeps the file page and nothing is accepted.
        ModalScript grids;
        grids.answer([&](QDialog &forma) { leeGrid(forma, mrCancel); });
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
        // Cancelling leaves no file recorded as verified, and that is what lets the next attempt
        // go ahead without the question about verifying again.
        EXPECT_TRUE(w.archivoVerificado().isEmpty());
    }
    EXPECT_EQ(vistas, (QStringList{QString::fromUtf8("Renglón,Empleado,Concepto,Monto,Referencia,Errores,"
                                                     "Descripción de Errores"),
                                   QString::fromUtf8("2|No Existe el Concepto de Nómina #9999")}));
    {
        // Not the file accepted last: verified again without asking; OK goes on.
        ModalScript grids;
        grids.answer([&](QDialog &forma) { leeGrid(forma, mrOk); });
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // The rejected line leaves no trace: concepts 10 and 11 are stored with their references, and
    // nothing for 9999.
    EXPECT_EQ(montos(3), (QStringList{QStringLiteral("10=100|A"), QStringLiteral("11=1.5|B")}));
}

// The file page's refusals: nothing is sent to the server for any of them.
TEST_F(WizardsMovimientosTest, missingUnreadableEmptyAndOverLongFilesAreRefusedOnTheFilePage)
{
    carpeta.writeFile(QStringLiteral("Largo.Dat"), QByteArray("3,10,1.00,\"A\"\r\n") + QByteArray(4097, 'x'));
    carpeta.writeFile(QStringLiteral("Cerrado.Dat"), QByteArray("3,10,1.00,\"A\"\r\n"));
    QFile::setPermissions(carpeta.filePath(QStringLiteral("Cerrado.Dat")), QFileDevice::Permissions());
    // Held to the permission bits even as root, so the unreadable file is refused on every machine.
    const testing::PermisosDeArchivo permisos;
    // Checks the precondition itself: if the file could still be opened, the case for it below
    // would prove nothing.
    ASSERT_FALSE(QFile(carpeta.filePath(QStringLiteral("Cerrado.Dat"))).open(QIODevice::ReadOnly));
    // Pairs of file name and expected message. A %1 in the message is replaced by the full path,
    // and the texts without it are compared as they stand.
    const struct
    {
        const char *archivo;
        const char *mensaje;
    } casos[] = {
        {"  ", "Debe especificarse un archivo a importar"},
        {"NoHay.Dat", "El archivo %1 no existe"},
        {"Largo.Dat",
         "El renglón 2 del archivo tiene 4097 caracteres; un renglón no puede tener más de 4096. "
         "No se envió el archivo."},
        // The file is named without its folder here.
        {"Cerrado.Dat",
         "El archivo \"Cerrado.Dat\" está abierto en otra aplicación, cierre e intente de nuevo"},
    };
    WizNomImportarMov w(true, contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_importar_acumulados"));
    // isVisibleTo asks whether the group would show within the wizard, so the result does not
    // depend on which page is current.
    EXPECT_FALSE(w.grupoNomina()->isVisibleTo(&w));
    EXPECT_EQ(w.yearAcum()->value(), year);
    alArchivo(w);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.archivo);
        // The blank name is passed unchanged. Joined to the folder it would become a path and
        // would no longer test the missing name.
        const QString nombre = QString::fromLatin1(c.archivo).trimmed().isEmpty()
                                   ? QString::fromLatin1(c.archivo)
                                   : carpeta.filePath(QString::fromLatin1(c.archivo));
        w.archivo()->setText(nombre);
        // Closed before each case so that an active data set afterwards could only come from a
        // parse made by this attempt.
        dm->cdsDataSet().close();
        DialogScript cajas;
        // One answer is enough because one refusal is expected; the count of shown boxes is
        // checked below.
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
        ASSERT_EQ(cajas.shown().size(), 1U);
        QString esperado = QString::fromUtf8(c.mensaje);
        if (esperado.contains(QStringLiteral("%1"))) {
            esperado = esperado.arg(nombre);
        }
        EXPECT_EQ(cajas.shown().at(0).mensaje, esperado);
        EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Importar Acumulados"));
        EXPECT_FALSE(dm->cdsDataSet().isActive()); // no parse came back
    }
    // An empty file parses to no lines and no errors: it passes with nothing to import.
    carpeta.writeFile(QStringLiteral("Vacio.Dat"), QByteArray());
    w.archivo()->setText(carpeta.filePath(QStringLiteral("Vacio.Dat")));
    // The month is sent as the list index plus one, so index 12, the thirteenth entry, must arrive
    // as 13 in MesAcum.
    w.mesAcum()->setCurrentIndex(12);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // The data set has to be open with zero rows here, unlike the refused files, which leave it
    // closed.
    EXPECT_EQ(dm->cdsDataSet().recordCount(), 0);
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("MesAcum"))).value.toInt(), 13);
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Importacion"))).value.toInt(), 1);
}

TEST_F(WizardsMovimientosTest, theExportAsksBeforeReplacingAndWritesTheFileWhenTheProcessEnds)
{
    // The folder given to the wizard is joined with the default name Movimien.Dat to propose the
    // export path, so the test writes inside its own folder.
    WizNomExportarMov w(contexto, carpeta.path());
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_exportar_mov"));
    EXPECT_EQ(w.archivo()->text(), carpeta.filePath(QStringLiteral("Movimien.Dat")));
    EXPECT_EQ(w.montos()->currentText(), QStringLiteral("Solo Excepciones"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
    // Unchecked days and hours with no amounts is refused.
    w.diasHoras()->setChecked(false);
    // With days and hours unchecked, index 2 leaves nothing to export. Going back to index 0
    // further down is enough to make the choice valid, though the box stays unchecked.
    w.montos()->setCurrentIndex(2);
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral(
                      "Excepciones de Dias/Horas tiene que estar checado o Montos diferente de ninguno"));
    }
    w.montos()->setCurrentIndex(0);
    // An existing file: No keeps it untouched and the page.
    carpeta.writeFile(QStringLiteral("Movimien.Dat"), QByteArray("viejo"));
    {
        DialogScript cajas;
        cajas.answer(mrNo);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El archivo %1 ya xiste\n¿ Desea reemplazarlo ? ")
                      .arg(carpeta.filePath(QStringLiteral("Movimien.Dat"))));
        // No is the default button, so pressing Enter without reading does not replace the file.
        EXPECT_EQ(cajas.shown().at(0).defaultBoton, MsgDlgBtn::mbNo);
    }
    // Refusing the replacement must leave the old bytes in place; the same file is then accepted
    // for replacement in the next block.
    EXPECT_EQ(carpeta.readFile(QStringLiteral("Movimien.Dat")), QByteArray("viejo"));
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    ASSERT_EQ(resultados.size(), 1);
    // Counted from the table instead of written as a constant, so the expected message follows the
    // demo data of the period.
    const int filas = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_TIPO = 1 AND "
                                                       "PE_NUMERO = 3"))
                          .toInt();
    EXPECT_EQ(resultados.at(0), QStringLiteral("\r\n%1 Movimientos Exportados").arg(filas));
    // Checks just the start of the file: employee 1, concept 10, amount 150.00 and a blank
    // reference in fixed columns. It also shows that the old content was replaced and not appended
    // to.
    EXPECT_TRUE(carpeta.readFile(QStringLiteral("Movimien.Dat"))
                    .startsWith(QByteArray("        1   10000000000000150.00          \r\n")));
}

// "employee=date|user" of the payrolls of period 3 of the employees, the date empty when not paid.
QStringList wizardsMovimientosPagos(const QSqlDatabase &db)
{
    QStringList filas;
    QSqlQuery q =
        sqlExec(db, QStringLiteral("SELECT CB_CODIGO, NO_FEC_PAG, NO_USR_PAG FROM NOMINA WHERE PE_TIPO = 1 "
                                   "AND PE_NUMERO = 3 AND CB_CODIGO IN (1, 2) ORDER BY CB_CODIGO"));
    while (q.next()) {
        filas << q.value(0).toString() + u'=' + q.value(1).toString().left(10) + u'|' + q.value(2).toString();
    }
    return filas;
}

// Runs the same file twice, first marking the receipts as paid and then as not paid. The passes
// depend on each other: the second expects to find the dates that the first one stored, so their
// order must not change.
TEST_F(WizardsMovimientosTest, receiptsFromAFileAreReviewedThenMarkedPaidAndNotPaid)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 271, 1);
    // Both payment columns are cleared so the first pass finds the employees unpaid whatever the
    // demo data held.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_FEC_PAG = NULL, NO_USR_PAG = 0 WHERE PE_TIPO = 1 AND "
                           "PE_NUMERO = 3"));
    // The receipts carry the demo company's badge digit, which the session's company list gives.
    carpeta.writeFile(QStringLiteral("RECIBOS.DAT"), QByteArray("1,1,1,3\r\n2,1,1,3\r\n2,1,1,9\r\n"));
    const QString archivo = carpeta.filePath(QStringLiteral("RECIBOS.DAT"));
    for (const bool pagados : {true, false}) {
        SCOPED_TRACE(pagados);
        WizNomPagoRecibos w(contexto);
        w.show();
        if (pagados) {
            capturaPaginas(w, QStringLiteral("wiz_nom_pago_recibos"));
        }
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaArchivo());
        w.archivo()->setText(archivo);
        w.formato()->setCurrentIndex(1);
        (pagados ? w.pagados() : w.noPagados())->setChecked(true);
        // The payment date can be edited only when marking as paid.
        EXPECT_EQ(w.fechaPago()->isEnabled(), pagados);
        // Set in both passes on purpose of the check on the Fecha parameter: without payment the
        // date held by the control must be ignored and an empty one sent.
        w.fechaPago()->setValue(DateTime::encodeDate(year, 1, 25));
        QStringList errores;
        QStringList empleados;
        {
            ModalScript grids;
            // The answers are used in the order they are queued: the errors grid comes first and
            // the employee selection after it, all within the single click on next.
            grids.answer([&errores](QDialog &forma) {
                ClientDataSet &ds = *static_cast<BaseGridShow &>(forma).dataset();
                for (ds.first(); !ds.eof(); ds.next()) {
                    errores << ds.field(QStringLiteral("RENGLON")).asString() + u'|' +
                                   ds.field(QStringLiteral("DESC_ERROR")).asString();
                }
                testing::capturaSiSePide(&forma, QStringLiteral("wiz_nom_pago_recibos_errores"));
                forma.done(mrOk);
            });
            grids.answer([&empleados](QDialog &forma) {
                EXPECT_EQ(forma.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
                ClientDataSet &ds = *static_cast<BasicoGridSelect &>(forma).dataset();
                // The rows are read without removing any, so accepting the grid sends both
                // employees to the process.
                for (ds.first(); !ds.eof(); ds.next()) {
                    // displayText is used because the grid shows words for a missing date: "Sin
                    // Pagar" here, where asString would give the bare value.
                    empleados << ds.field(QStringLiteral("CB_CODIGO")).asString() + u'|' +
                                     ds.field(QStringLiteral("NO_FEC_PAG")).displayText();
                }
                testing::capturaSiSePide(&forma, QStringLiteral("wiz_nom_pago_recibos_empleados"));
                forma.done(mrOk);
            });
            w.siguiente()->click();
            // No answer left over means that both dialogs really opened.
            EXPECT_EQ(grids.pendingAnswers(), 0);
        }
        EXPECT_EQ(errores, QStringList{QString::fromUtf8("3|El recibo no es del período activo")});
        const QString fechaTexto =
            formatDateTime(QStringLiteral("dd/mmm/yy"), DateTime::encodeDate(year, 1, 25));
        EXPECT_EQ(empleados,
                  pagados
                      ? (QStringList{QStringLiteral("1|Sin Pagar"), QStringLiteral("2|Sin Pagar")})
                      : (QStringList{QStringLiteral("1|") + fechaTexto, QStringLiteral("2|") + fechaTexto}));
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const VelaParams &p = w.parameterList();
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Pagado"))).value.toBool(), pagados);
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("DigitoEmpresa"))).value.toString(), QStringLiteral("1"));
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Fecha"))).value.toDateTime(),
                  pagados ? DateTime::encodeDate(year, 1, 25) : DateTime());
        EXPECT_EQ(w.descripciones().indexOf(QStringLiteral("Fecha de pago")) >= 0, pagados);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        const QString fecha = QDate(year, 1, 25).toString(Qt::ISODate);
        // Paying stores January 25 and user 2 for each employee; undoing it returns the date to
        // empty and the user to 0.
        EXPECT_EQ(wizardsMovimientosPagos(demo()),
                  pagados ? (QStringList{QStringLiteral("1=") + fecha + QStringLiteral("|2"),
                                         QStringLiteral("2=") + fecha + QStringLiteral("|2")})
                          : (QStringList{QStringLiteral("1=|0"), QStringLiteral("2=|0")}));
    }
}

TEST_F(WizardsMovimientosTest, receiptsAreRefusedOverAPeriodNotCalculatedInFull)
{
    // With the status below that of SetUp, the wizard is refused at the entry point: one message
    // and a false result. No modal answer is queued, since no wizard should open.
    periodo("PE_STATUS = 3");
    DialogScript cajas;
    cajas.answer(mrOk);
    EXPECT_FALSE(muestraWizardMovimientos(58, contexto, QString()));
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8("La Nómina No Ha Sido Calculada Completamente"));
}

// The journal wizard over a report lookup of the test's: format 1 of entity 10, format 5 of entity
// 50 (payroll periods), and type "SINFOR" naming a format that the lookup has not.
struct WizardsMovimientosPoliza
{
    // Fills both data sets in memory, so the journal tests control which formats exist. The
    // callbacks capture this, so the object must stay where it was built and outlive the wizard
    // that uses it.
    WizardsMovimientosPoliza()
    {
        tipos.setLookupKeyField(QStringLiteral("PT_CODIGO"));
        tipos.setLookupDescriptionField(QStringLiteral("PT_NOMBRE"));
        // The types are supplied when the lookup asks for its data: a temporary data set is built,
        // and its data is handed over before it goes out of scope.
        tipos.alAdquirirDatos = [](VelaClientDataSet &d) {
            ClientDataSet fuente;
            fuente.addFieldDef({QStringLiteral("PT_CODIGO"), FieldType::String, 6});
            fuente.addFieldDef({QStringLiteral("PT_NOMBRE"), FieldType::String, 30});
            fuente.addFieldDef({QStringLiteral("PT_REPORTE"), FieldType::Integer});
            fuente.createDataSet();
            // NOMINA leads to format 1 and PROVIS to format 5, both present among the reports
            // below. SINFOR points to 7, which is not there, and that makes its refusal possible.
            for (const auto &[codigo, nombre, reporte] :
                 {std::tuple{"NOMINA", "Póliza de nómina", 1}, std::tuple{"PROVIS", "Provisión", 5},
                  std::tuple{"SINFOR", "Sin formato", 7}}) {
                fuente.append();
                fuente.field(QStringLiteral("PT_CODIGO")).setAsString(QString::fromLatin1(codigo));
                fuente.field(QStringLiteral("PT_NOMBRE")).setAsString(QString::fromUtf8(nombre));
                fuente.field(QStringLiteral("PT_REPORTE")).setAsInteger(reporte);
                fuente.post();
            }
            fuente.mergeChangeLog();
            d.setData(fuente.data());
        };
        for (const char *campo : {"RE_NOMBRE", "QU_FILTRO", "RE_FILTRO"}) {
            reportes.addFieldDef({QString::fromLatin1(campo), FieldType::String, 255});
        }
        for (const char *campo : {"RE_CODIGO", "RE_TIPO", "RE_ENTIDAD"}) {
            reportes.addFieldDef({QString::fromLatin1(campo), FieldType::Integer});
        }
        reportes.createDataSet();
        for (const auto &[codigo, nombre, entidad] :
             {std::tuple{1, "Póliza semanal", 10}, std::tuple{5, "Póliza acumulada", 50}}) {
            reportes.append();
            reportes.field(QStringLiteral("RE_CODIGO")).setAsInteger(codigo);
            reportes.field(QStringLiteral("RE_NOMBRE")).setAsString(QString::fromUtf8(nombre));
            reportes.field(QStringLiteral("RE_TIPO")).setAsInteger(3);
            reportes.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(entidad);
            reportes.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_ACTIVO = 'S'"));
            reportes.field(QStringLiteral("RE_FILTRO")).setAsString(QString());
            reportes.post();
        }
        // Hands out the member itself and not a copy, so a row deleted by a test is also gone for
        // the wizard.
        formatos.reportes = [this] { return &reportes; };
        // Records each format whose filters are requested, then returns a single filter item that
        // limits the journal to employee 1.
        formatos.filtros = [this](int reporte) {
            pedidos << reporte;
            return varArrayOf({varArrayOf(
                {OleVariant(QStringLiteral("CB_CODIGO = 1")), OleVariant(true), OleVariant(10)})});
        };
    }

    VelaLookupDataSet tipos;
    ClientDataSet reportes;
    FormatosPoliza formatos;
    QList<int> pedidos;
};

TEST_F(WizardsMovimientosTest, theJournalComesFromTheTypesFormatWithItsFilterItems)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 91, 1);
    // Declared before the wizard so that it is destroyed after it; the wizard is given a pointer
    // to its types and callbacks into it.
    WizardsMovimientosPoliza fuente;
    WizNomPoliza w(contexto, &fuente.tipos, fuente.formatos);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_poliza"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Generar Póliza Contable"));
    // Each case passes the check that stopped the one before: no type at all, then a type without
    // a usable format, then a usable format with a range where "x" is not a number. PROVIS has to
    // come last, because the visibility check after the loop relies on it still being selected.
    const struct
    {
        const char *tipo;
        const char *rango;
        const char *mensaje;
    } refusals[] = {
        {"", "", "¡ Tipo de Póliza no puede quedar vacío !"},
        {"SINFOR", "", "¡ El Tipo de Póliza no tiene un formato de Póliza válido !"},
        {"PROVIS", "3,4,x", "¡ Los números de período no son válidos !"},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.tipo);
        w.tipoPoliza()->setLlave(QString::fromLatin1(c.tipo));
        w.rangoNominas()->setText(QString::fromLatin1(c.rango));
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
    }
    // The period list shows only for a format of payroll periods.
    EXPECT_TRUE(w.etiquetaRango()->isVisibleTo(&w));
    w.tipoPoliza()->setLlave(QStringLiteral("NOMINA"));
    EXPECT_FALSE(w.etiquetaRango()->isVisibleTo(&w));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("CodigoReporte"))).value.toInt(), 1);
    // The text "3,4,x" from the last refusal was never cleared from the edit, yet the parameter is
    // empty: the range is neither checked nor sent while the format does not use it.
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("RangoNominas"))).value.toString(), QString());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // One request for format 1 in total, which also shows that the refused attempts did not ask
    // for filters.
    EXPECT_EQ(fuente.pedidos, QList<int>{1});
    // The format's filter item kept employee 1's amounts only.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM POLIZA WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND "
                                       "PT_CODIGO = 'NOMINA'"))
                  .toInt(),
              sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(DISTINCT CO_NUMERO) FROM MOVIMIEN WHERE PE_TIPO = 1 AND "
                                       "PE_NUMERO = 3 AND CB_CODIGO = 1"))
                  .toInt());
}

// Removes the format between the parameters page and the run. The page had already accepted the
// type, so the failure must come from looking the report up again when the wizard executes.
TEST_F(WizardsMovimientosTest, aFormatGoneFromTheLookupFailsTheRunWithItsText)
{
    WizardsMovimientosPoliza fuente;
    WizNomPoliza w(contexto, &fuente.tipos, fuente.formatos);
    w.show();
    w.tipoPoliza()->setLlave(QStringLiteral("NOMINA"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // The row has to be current before deleteRecord, which acts on the current one; without a
    // match the wrong format could be deleted.
    ASSERT_TRUE(fuente.reportes.locate(QStringLiteral("RE_CODIGO"), OleVariant(1)));
    fuente.reportes.deleteRecord();
    DialogScript cajas;
    cajas.answer(mrOk);
    w.ejecutar()->click();
    // Checked right after the click without waiting, because the error appears while the click is
    // being handled and no process is started.
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_TRUE(cajas.shown().at(0).mensaje.contains(QStringLiteral("Error al posicionar LookUp de Póliza")))
        << cajas.shown().at(0).mensaje.toStdString();
    // The run stops at the missing report, before the filters are requested and before a process
    // becomes active.
    EXPECT_TRUE(fuente.pedidos.isEmpty());
    EXPECT_EQ(dm->procesosActivos(), 0);
}

} // namespace cardo
