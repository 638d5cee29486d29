/*
 * Runs the employee wizards end to end: the fixture opens a demo session, the shell's process slot
 * shows the wizard, and the run is confirmed from the process log in the database. Modal forms
 * block their caller, so what a test does inside them is queued beforehand: ModalScript holds the
 * actions for wizard, grids and result form in the order they appear, and DialogScript holds the
 * answers to message boxes and records their texts. The usual check compares the rows left in a
 * review grid with the row count in the log.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "recursos/dm_recursos.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "recursos/widgets/wizard_recursos.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The renumbering, image, mass shift and supervisor change wizards in the shell's process slots
// over a session of the stand-in server.
class WizardsEmpleadosSesionTest : public EndToEndTest
{
protected:
    // The base fixture comes first because the session needs its address. The employee numbers are
    // read in ascending order, which later comparisons of lists rely on, and the box script is
    // installed last, once the session is open.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        abreSesionDemo(baseUrl, dir.path() + QStringLiteral("/cliente.ini"), QDate(2023, 11, 14), dm, shell);
        ASSERT_NE(shell, nullptr);
        // A fatal assertion inside a helper only returns from that helper, so the failure has to
        // be asked for here to stop the set-up.
        ASSERT_FALSE(HasFatalFailure());
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO ORDER BY CB_CODIGO"));
        while (q.next()) {
            numeros.push_back(q.value(0).toInt());
        }
        // The tests index the first three employee numbers, so fewer than three must end the test
        // before it starts.
        ASSERT_GE(numeros.size(), 3u);
        cajas = std::make_unique<DialogScript>();
    }
    // Releases in the reverse order of SetUp: script, shell, data modules, then the base fixture.
    // Left to the destructor, the pointers would outlive the base fixture's TearDown.
    void TearDown() override
    {
        cajas.reset();
        shell.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // The wizard of the process as the shell opens it; accion runs on it inside its showing, then
    // each further form (grids, the result dialog) gets its action in turn.
    void abre(int proceso, const std::function<void(WizardRecursos &)> &accion,
              std::vector<ModalScript::Action> siguientes = {})
    {
        // The script must be filled before the process is started, because the actions run while
        // the wizard is being shown. It captures accion by reference, which holds because this
        // method does not return before the wait below has ended.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto *w = qobject_cast<WizardRecursos *>(&form);
            ASSERT_NE(w, nullptr) << form.objectName().toStdString();
            testing::capturaSiSePide(w, QStringLiteral("wizard_%1_parametros").arg(proceso));
            accion(*w);
            // Closes a wizard that the action left open, either on purpose or because an ASSERT
            // inside it returned early. Without this the modal form would stay up and the test
            // would hang.
            if (w->isVisible()) {
                w->reject();
            }
        });
        for (ModalScript::Action &a : siguientes) {
            script.answer(std::move(a));
        }
        dm->asistentes().muestraWizardProceso(proceso);
        // Forms may still appear after the call returns, so the test waits until each queued
        // action has been used. A form that does not come within 60 seconds fails here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.pendingAnswers() == 0; }, 60'000));
    }
    static ModalScript::Action aceptaResultado()
    {
        // The object name proves that the form reached is the result of the run and not another
        // grid or message.
        return [](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("WizardFeedback"));
            form.accept();
        };
    }
    // Takes out the grid's first row, then closes it with OK.
    static ModalScript::Action excluyePrimero(QStringList *vistos = nullptr)
    {
        // Notes the first column before anything is taken out, so callers expect one row fewer in
        // the log than the list holds. The pointer is used later, when the form appears, so the
        // list must outlive the call to abre. The form is cast without a check and has to be a
        // selection grid.
        return [vistos](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            QAbstractItemModel *m = grid.grid()->model();
            // A null list ends the loop at once, and the exclusion below still takes place.
            for (int r = 0; vistos != nullptr && r < m->rowCount(); ++r) {
                vistos->push_back(m->index(r, 0).data().toString());
            }
            // The whole row is selected first because the exclude button works on the selection.
            grid.grid()->selectionModel()->select(m->index(0, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid.excluir()->click();
            grid.ok()->click();
        };
    }
    QString ultimoLog(int proceso)
    {
        // Reads the message of the run with the highest folio for the process, so a test that runs
        // several processes gets the right one for each. If the process has not run, MAX yields
        // NULL and the comparison matches no row.
        return sqlScalar(demo(),
                         QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = "
                                        "(SELECT MAX(PC_FOLIO) FROM PROCESO WHERE PC_PROCESO = ?)"),
                         {proceso})
            .toString();
    }
    static void aEjecucion(WizardRecursos &w)
    {
        // Three moves at most, so a page that refuses to go on cannot make this loop for ever.
        // Arrival is not checked here: callers see a wizard that stopped short through the checks
        // that follow.
        for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
    }

    // Declared first and so destroyed last among these members, which keeps the files in place
    // while the others go.
    testing::TempDir carpeta;
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
    std::unique_ptr<DialogScript> cajas;
    std::vector<int> numeros;
};

// A folder with numbered pictures, other files, a sub-folder and a number of no employee: only the
// pictures of employees are listed and sent; a missing folder and a folder without matches give
// their warnings and stay on the page.
TEST_F(WizardsEmpleadosSesionTest, imageImportListsThePicturesOfEmployeesOnly)
{
    // The pictures share the same 620 bytes of content, so whether one is listed depends on its
    // name.
    const QByteArray jpeg =
        QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000") + QByteArray(600, 'j');
    const QString fotos = carpeta.path() + QStringLiteral("/fotos");
    const QString vacia = carpeta.path() + QStringLiteral("/vacia");
    // This creates a folder, not a file, whose name is that of a picture of the third employee. It
    // must not be listed, and the pictures folder itself is created on the way.
    ASSERT_TRUE(QDir().mkpath(fotos + QStringLiteral("/%1.jpg").arg(numeros[2])));
    // The only entry here is a sub-folder with a picture's extension, so the folder exists but has
    // no picture to offer.
    ASSERT_TRUE(QDir().mkpath(vacia + QStringLiteral("/sub.jpg")));
    for (const QString &nombre :
         {QStringLiteral("%1.jpg").arg(numeros[0]), QStringLiteral("%1.jpg").arg(numeros[1]),
          QStringLiteral("999999.jpg"), QStringLiteral("Gómez.jpg")}) {
        // The file is closed when it goes out of scope at the end of each round, so its content is
        // written before the wizard reads the folder.
        QFile f(fotos + u'/' + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
    }
    QFile notas(fotos + QStringLiteral("/notas.txt"));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.write("no es imagen");
    notas.close();

    QStringList listados;
    abre(189,
         [&](WizardRecursos &w) {
             // One answer for the missing folder and one for the folder without pictures. The
             // third move must raise no box, which the count after the run confirms.
             cajas->answer({mrOk, mrOk});
             w.control<QLineEdit>("Directorio")->setText(carpeta.path() + QStringLiteral("/nohay"));
             w.siguiente()->click();
             w.control<QLineEdit>("Directorio")->setText(vacia);
             w.siguiente()->click();
             EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
             w.control<QLineEdit>("Directorio")->setText(fotos);
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
             testing::capturaSiSePide(&w, QStringLiteral("wizard_importar_imagenes_resumen"));
             w.ejecutar()->click();
         },
         {[&](QDialog &form) {
              auto &grid = static_cast<BasicoGridSelect &>(form);
              EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Importar Imágenes"));
              QAbstractItemModel *m = grid.grid()->model();
              for (int r = 0; r < m->rowCount(); ++r) {
                  listados << m->index(r, 0).data().toString();
              }
              testing::capturaSiSePide(&form, QStringLiteral("wizard_importar_imagenes_revision"));
              // The grid is accepted with no row taken out, so the log must count the same two
              // rows that were listed.
              grid.ok()->click();
          },
          aceptaResultado()});
    ASSERT_EQ(cajas->shown().size(), 2u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QString::fromUtf8("Directorio de imágenes no existe"));
    EXPECT_EQ(cajas->shown()[0].titulo, QString::fromUtf8("Importar Imágenes"));
    EXPECT_EQ(cajas->shown()[1].mensaje,
              QString::fromUtf8("No se encontraron imágenes en el folder especificado"));
    // Just the first two employees remain: 999999 is nobody's number, "Gómez" is not a number, the
    // text file is no picture and the third employee's entry is a folder.
    EXPECT_EQ(listados, (QStringList{QString::number(numeros[0]), QString::number(numeros[1])}));
    const QString log = ultimoLog(189);
    EXPECT_TRUE(log.contains(QStringLiteral("(2 renglones,"))) << log.toStdString();
}

// The mass shift change through the filter road: the checks in their order, then the employees'
// list with one taken out, and the run with the rows kept.
TEST_F(WizardsEmpleadosSesionTest, massShiftChangeChecksAndRunsOnTheVerifiedList)
{
    // Taken from the table so that the lookup gets a shift that exists, whatever codes the demo
    // data holds.
    const QString turno = sqlScalar(demo(), QStringLiteral("SELECT MIN(TU_CODIGO) FROM TURNO")).toString();
    ASSERT_FALSE(turno.isEmpty());
    QStringList vistos;
    abre(199,
         [&](WizardRecursos &w) {
             // One answer for each of the three refusals that follow. The moves after them have to
             // pass without a box.
             cajas->answer({mrOk, mrOk, mrOk});
             w.siguiente()->click();
             // Option 1 asks for one particular previous shift. With the new shift given and the
             // previous one empty, the second check is the one that speaks.
             WizardsRecursosKit::radio(w, "Empleados", 1);
             w.control<VelaKeyLookup>("TurnoNuevo")->setLlave(turno);
             w.siguiente()->click();
             // Old and new shift are now the same code, which passes both checks for missing
             // values and fails the comparison.
             w.control<VelaKeyLookup>("TurnoAnterior")->setLlave(turno);
             w.siguiente()->click();
             EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
             // Option 0 takes employees of any shift, so the previous shift is disabled. It was
             // last set to the same code as the new one, yet the move is accepted, because the
             // comparison does not apply to this option.
             WizardsRecursosKit::radio(w, "Empleados", 0);
             EXPECT_FALSE(w.control("TurnoAnterior")->isEnabled());
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
             // Opens the selection grid, where the queued action takes out the first employee and
             // accepts. The wizard must then count its list as verified, and that list is what the
             // run sends.
             w.seleccionar()->click();
             EXPECT_TRUE(w.verificado());
             aEjecucion(w);
             EXPECT_TRUE(WizardsRecursosKit::resumen(w).contains(QStringLiteral("Turno anterior: Todos")))
                 << WizardsRecursosKit::resumen(w).join(u'\n').toStdString();
             testing::capturaSiSePide(&w, QStringLiteral("wizard_cambio_turno_resumen"));
             w.ejecutar()->click();
         },
         {excluyePrimero(&vistos), aceptaResultado()});
    ASSERT_EQ(cajas->shown().size(), 3u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("Falta Especificar El Turno Nuevo"));
    EXPECT_EQ(cajas->shown()[1].mensaje,
              QString::fromUtf8("Falta Especificar El Turno Específico a Modificar"));
    EXPECT_EQ(cajas->shown()[2].mensaje, QStringLiteral("Turno Nuevo Debe Ser Diferente Al Anterior"));
    // With at least two rows seen, one remains after the exclusion. Three rows seen, for example,
    // make the log read "(2 renglones,".
    ASSERT_GE(vistos.size(), 2);
    const QString log = ultimoLog(199);
    EXPECT_TRUE(log.contains(QStringLiteral("CambioMasivoTurnoLista"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(%1 renglones,").arg(vistos.size() - 1))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TurnoNuevo=") + turno)) << log.toStdString();
}

// The supervisor change: a cancelled wizard leaves no kardex row for a later save to send; the
// filter road with an exclusion sends the rows kept, and leaves none either.
TEST_F(WizardsEmpleadosSesionTest, supervisorChangeLeavesNoKardexRowAndRunsOnTheVerifiedList)
{
    // This data set belongs to the session's data module and not to the wizard, so a row left in
    // it would outlive the wizard. That is why its state is looked at after each closing.
    VelaClientDataSet &kardex = dm->recursos().cdsEditHisKardex();
    // Without the supervisors' level and switch the wizard does not open.
    VelaParams apagados;
    apagados.addInteger(QStringLiteral("120"), 0);
    dm->global().descargar(apagados, false);
    cajas->answer({mrOk});
    // Called directly and not through abre, because no wizard is expected: abre would queue an
    // action for a form and wait for it.
    dm->asistentes().muestraWizardProceso(221);
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].titulo, QStringLiteral("Cambio de supervisor"));
    EXPECT_EQ(
        cajas->shown()[0].mensaje,
        QStringLiteral("No se tiene configurados correctamente los parámetros en Globales | Supervisor."));
    EXPECT_NE(kardex.state(), DataSetState::Insert);
    VelaParams supervisores;
    supervisores.addInteger(QStringLiteral("120"), 1);
    supervisores.addBoolean(QStringLiteral("288"), true);
    dm->global().descargar(supervisores, false);
    // The globals must have no changes pending before the wizard is opened on them.
    ASSERT_FALSE(dm->global().hayPendientes());
    // Answers the question raised by leaving the wizard through its exit button.
    cajas->answer({mrYes});
    abre(221, [&](WizardRecursos &w) {
        // While the wizard is open the data set does hold a row being inserted. Without this check
        // the ones after the closing could pass simply because no row was ever added.
        EXPECT_EQ(kardex.state(), DataSetState::Insert);
        w.salir()->click();
    });
    // An answer still waiting would mean that the exit asked nothing.
    EXPECT_EQ(cajas->pendingAnswers(), 0);
    EXPECT_NE(kardex.state(), DataSetState::Insert);
    EXPECT_EQ(kardex.changeCount(), 0);

    QStringList vistos;
    abre(221,
         [&](WizardRecursos &w) {
             // The three refusals come in order: no current supervisor, no new one, and NORTE for
             // both. With SUR as the new one the fourth move passes to the filters.
             cajas->answer({mrOk, mrOk, mrOk});
             w.siguiente()->click();
             w.control<VelaKeyLookup>("SuperActual")->setLlave(QStringLiteral("NORTE"));
             w.siguiente()->click();
             w.control<VelaKeyLookup>("SuperNuevo")->setLlave(QStringLiteral("NORTE"));
             w.siguiente()->click();
             w.control<VelaKeyLookup>("SuperNuevo")->setLlave(QStringLiteral("SUR"));
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
             w.seleccionar()->click();
             aEjecucion(w);
             w.ejecutar()->click();
         },
         {excluyePrimero(&vistos), aceptaResultado()});
    // The box script lives for the whole test, so its record already holds the boxes of the two
    // earlier openings. The messages of this one are therefore counted from the end.
    ASSERT_GE(cajas->shown().size(), 3u);
    EXPECT_EQ(cajas->shown()[cajas->shown().size() - 3].mensaje,
              QString::fromUtf8("Supervisor actual no puede quedar vacío"));
    EXPECT_EQ(cajas->shown()[cajas->shown().size() - 2].mensaje,
              QString::fromUtf8("Supervisor nuevo no puede quedar vacío"));
    EXPECT_EQ(cajas->shown().back().mensaje,
              QStringLiteral("Supervisor actual y Supervisor nuevo no pueden ser iguales"));
    const QString log = ultimoLog(221);
    EXPECT_TRUE(log.contains(QStringLiteral("(%1 renglones,").arg(vistos.size() - 1))) << log.toStdString();
    // The run must clear the inserted row just as the cancelled wizard did, with no change left to
    // be sent.
    EXPECT_NE(kardex.state(), DataSetState::Insert);
    EXPECT_EQ(kardex.changeCount(), 0);
}

// The renumbering by file: the errors shown and accepted, the pairs reviewed, the run with the
// good pairs; by an amount: its checks and the kardex type that its option asks for.
TEST_F(WizardsEmpleadosSesionTest, renumberingByFileAndByIncrement)
{
    // Three pairs of old and new number: the first employee to 90001, which is good; 999999 to
    // 90002, where the old number is nobody's; and the second employee to the third one's number,
    // which is already taken.
    const QString archivo = carpeta.filePath(QStringLiteral("RENUMERA.DAT"));
    // Fixed width (the wizard's default format): nine columns for each number.
    carpeta.writeFile(QStringLiteral("RENUMERA.DAT"), QStringLiteral("%1%2\r\n%3%4\r\n%5%6\r\n")
                                                          .arg(numeros[0], 9)
                                                          .arg(90001, 9)
                                                          .arg(999999, 9)
                                                          .arg(90002, 9)
                                                          .arg(numeros[1], 9)
                                                          .arg(numeros[2], 9)
                                                          .toLatin1());
    QStringList errores;
    QStringList parejas;
    // By file the wizard goes from the parameters straight to the execution page, with no filter
    // page between. Running it then brings three forms in turn: errors, pairs, result.
    abre(79,
         [&](WizardRecursos &w) {
             w.control<QLineEdit>("edArchivo")->setText(archivo);
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
             EXPECT_TRUE(WizardsRecursosKit::resumen(w).contains(
                 QString::fromUtf8("Tipo de renumeración: Archivo ASCII")));
             w.ejecutar()->click();
         },
         {[&](QDialog &form) {
              auto &lista = static_cast<BaseGridShow &>(form);
              EXPECT_EQ(form.windowTitle(), QStringLiteral("Lista de Errores Detectados"));
              for (int r = 0; r < lista.grid()->model()->rowCount(); ++r) {
                  errores << lista.grid()->model()->index(r, 0).data().toString();
              }
              testing::capturaSiSePide(&form, QStringLiteral("wizard_renumera_errores"));
              // Accepting the errors lets the run go on with the pairs that passed.
              lista.ok()->click();
          },
          [&](QDialog &form) {
              auto &grid = static_cast<BasicoGridSelect &>(form);
              EXPECT_EQ(form.windowTitle(), QStringLiteral("Empleados a Procesar"));
              QAbstractItemModel *m = grid.grid()->model();
              for (int r = 0; r < m->rowCount(); ++r) {
                  QStringList celdas;
                  for (int c = 0; c < m->columnCount(); ++c) {
                      // Hidden columns are left out so that the first two cells collected are the
                      // ones the user sees, the old and the new number.
                      if (!grid.grid()->isColumnHidden(c)) {
                          celdas << m->index(r, c).data().toString();
                      }
                  }
                  parejas << celdas.mid(0, 2).join(u'>');
              }
              testing::capturaSiSePide(&form, QStringLiteral("wizard_renumera_parejas"));
              grid.ok()->click();
          },
          aceptaResultado()});
    // The first column of the error list gives the line in the file: 2 for the unknown employee
    // and 3 for the number in use.
    EXPECT_EQ(errores, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // Of the three pairs in the file one is left to review, and the log below must count that
    // single row.
    EXPECT_EQ(parejas, (QStringList{QStringLiteral("%1>90001").arg(numeros[0])}));
    EXPECT_TRUE(ultimoLog(79).contains(QStringLiteral("RenumeraLista"))) << ultimoLog(79).toStdString();
    EXPECT_TRUE(ultimoLog(79).contains(QStringLiteral("(1 renglones,"))) << ultimoLog(79).toStdString();

    // By an amount: 0 is refused, the kardex option asks for its type; a negative amount passes.
    abre(79, [&](WizardRecursos &w) {
        cajas->answer({mrOk, mrOk});
        // Mode 1 renumbers by an amount, so the file name is disabled and the amount enabled.
        WizardsRecursosKit::radio(w, "Modo", 1);
        EXPECT_FALSE(w.control("edArchivo")->isEnabled());
        EXPECT_TRUE(w.control("edIncremento")->isEnabled());
        // The amount has not been touched and is still zero, which is the first refusal.
        w.siguiente()->click();
        // With -5 the amount passes, and the ticked kardex option without a type is what stops the
        // second move.
        w.control<QSpinBox>("edIncremento")->setValue(-5);
        w.control<QCheckBox>("ckbKardex")->setChecked(true);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        w.control<QCheckBox>("ckbKardex")->setChecked(false);
        // Without the option no type is asked for and the move reaches the filters. The wizard is
        // not run from there: abre closes it, since it is still visible.
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    });
    // Boxes from the renumbering by file, if there were some, come first in the record, so the two
    // messages are read from its end.
    ASSERT_GE(cajas->shown().size(), 2u);
    EXPECT_EQ(cajas->shown()[cajas->shown().size() - 2].mensaje,
              QStringLiteral("No se puede dejar la cantidad en cero"));
    EXPECT_EQ(cajas->shown().back().mensaje, QStringLiteral("Falta especificar el tipo de registro general"));
}

// The medical insurance renewal and deletion through the filter road: a policy with one validity
// cannot be renewed; with two, the list with one employee taken out is what the run sends.
TEST_F(WizardsEmpleadosSesionTest, medicalInsuranceRenewalAndDeletionRunOnTheVerifiedList)
{
    // Sets the policy and emits the signal of a valid key itself, so that what the wizard connects
    // to it, such as filling in the policy's number and references, takes place before the next
    // step.
    const auto poliza = [](WizardRecursos &w, const char *codigo) {
        auto *lookup = w.control<VelaKeyLookup>("CodigoPoliza");
        lookup->setLlave(QString::fromLatin1(codigo));
        emit lookup->validKey();
    };
    QStringList vistos;
    abre(175,
         [&](WizardRecursos &w) {
             // Policy GMMDIR accounts for both boxes: one says that it lacks the two references
             // needed, the other that none is selected. The wizard stays on its parameters until
             // GMMCOL is chosen.
             cajas->answer({mrOk, mrOk});
             poliza(w, "GMMDIR");
             w.siguiente()->click();
             EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
             poliza(w, "GMMCOL");
             EXPECT_EQ(w.texto("Numero"), QStringLiteral("GM-2291-04"));
             // The renewal goes from one reference of the policy to another, VIG-A to VIG-B. The
             // new one is looked for in the log after the run.
             w.control<QComboBox>("ReferenciaActual")->setCurrentText(QStringLiteral("VIG-A"));
             w.control<QComboBox>("ReferenciaNueva")->setCurrentText(QStringLiteral("VIG-B"));
             // The table can be edited only while its box is ticked. The box is cleared again so
             // that the move does not depend on a table being chosen.
             w.control<QCheckBox>("chkAplicaTabla")->setChecked(true);
             EXPECT_TRUE(w.control("TablaAmortizacion")->isEnabled());
             w.control<QCheckBox>("chkAplicaTabla")->setChecked(false);
             testing::capturaSiSePide(&w, QStringLiteral("wizard_renovar_sgm_parametros"));
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
             w.seleccionar()->click();
             aEjecucion(w);
             EXPECT_EQ(w.advertencia()->text(),
                       QStringLiteral(
                           "Al aplicar este proceso se renovarán las polizas para asegurados indicados y "
                           "sus parientes."));
             w.ejecutar()->click();
         },
         {excluyePrimero(&vistos), aceptaResultado()});
    ASSERT_GE(cajas->shown().size(), 2u);
    EXPECT_EQ(
        cajas->shown()[0].mensaje,
        QString::fromUtf8("¡ No Hay Referencias en la Póliza Seleccionada. Deberá tener como Mínimo 2 !"));
    EXPECT_EQ(cajas->shown()[1].mensaje, QString::fromUtf8(" ¡ No hay Referencia Seleccionada ! "));
    // One employee is taken out in the grid, so two are needed for the run to have something to
    // send.
    ASSERT_GE(vistos.size(), 2);
    QString log = ultimoLog(175);
    EXPECT_TRUE(log.contains(QStringLiteral("RenovarSGMLista"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ReferenciaNueva=VIG-B"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(%1 renglones,").arg(vistos.size() - 1))) << log.toStdString();

    // The import of the policy's enrolments: the file's bad line shown, the good ones reviewed and sent.
    carpeta.writeFile(QStringLiteral("SGM.dat"), QByteArray("1,Titular\r\n\r\n2,Titular\r\n"));
    // The file has three lines and the middle one is empty. That line goes to the error list, and
    // the lines numbered 1 and 2 are left to review and send.
    QStringList revisados;
    abre(174,
         [&](WizardRecursos &w) {
             poliza(w, "GMMCOL");
             // Choosing the policy must already have selected a reference, since the test goes on
             // without picking one.
             EXPECT_FALSE(w.control<QComboBox>("PV_REFEREN")->currentText().isEmpty());
             w.control<QLineEdit>("Archivo")->setText(carpeta.filePath(QStringLiteral("SGM.dat")));
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
             w.ejecutar()->click();
         },
         {[](QDialog &form) {
              EXPECT_EQ(form.windowTitle(), QStringLiteral("Lista de Errores Detectados"));
              static_cast<BaseGridShow &>(form).ok()->click();
          },
          [&](QDialog &form) {
              QAbstractItemModel *m = static_cast<BasicoGridSelect &>(form).grid()->model();
              for (int r = 0; r < m->rowCount(); ++r) {
                  revisados << m->index(r, 0).data().toString();
              }
              static_cast<BasicoGridSelect &>(form).ok()->click();
          },
          aceptaResultado()});
    EXPECT_EQ(revisados.size(), 2);
    log = ultimoLog(174);
    EXPECT_TRUE(log.contains(QStringLiteral("PM_CODIGO=GMMCOL"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(2 renglones,"))) << log.toStdString();

    // The exclusion helper appends to the list, so the rows seen in the renewal have to go or the
    // expected count would be too high.
    vistos.clear();
    abre(176,
         [&](WizardRecursos &w) {
             poliza(w, "GMMCOL");
             // The deletion names one reference, VIG-A, and then follows the same road as the
             // renewal: filters, grid with one row out, execution.
             w.control<QComboBox>("Referencia")->setCurrentText(QStringLiteral("VIG-A"));
             w.siguiente()->click();
             ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
             w.seleccionar()->click();
             aEjecucion(w);
             w.ejecutar()->click();
         },
         {excluyePrimero(&vistos), aceptaResultado()});
    ASSERT_GE(vistos.size(), 2);
    log = ultimoLog(176);
    EXPECT_TRUE(log.contains(QStringLiteral("BorrarSGMLista"))) << log.toStdString();
    // Five rows listed, for example, must give "(4 renglones," in the log: the employee taken out
    // is not sent for deletion.
    EXPECT_TRUE(log.contains(QStringLiteral("(%1 renglones,").arg(vistos.size() - 1))) << log.toStdString();
}

} // namespace cardo
