/*
 * Runs payroll processes through the main window and compares what the user sees with what the
 * database holds. Most tests first point the session at a period, refresh the band of active
 * values so that both agree, and then launch a wizard with `corre`, which returns the run's folio.
 * That folio leads to the server's log of the run, while plain SQL on the demo company's database
 * prepares the rows beforehand and reads the results. Windows and message boxes are modal, so
 * their answers have to be scripted before the action that opens them is triggered. The fixture
 * supplies the helpers for this; the last test goes through the stamping module's own calls
 * instead of a wizard.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/tests/semana_abierta_prueba.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/edita_periodos.h"
#include "foundation/date_utils.h"
#include "foundation/number_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/wiz_nom_poliza.h"
#include "nomina/widgets/wiz_nom_sal_neto_bruto.h"
#include "nomina/widgets/wizards_nomina.h"
#include "process/dm_procesos.h"
#include "process/process_info.h"
#include "process/widgets/empleado_grid_select.h"
#include "process/widgets/log_show.h"
#include "process/widgets/wizard_feedback.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/impresion_reporte.h"
#include "session/dm_cliente.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/form_manager.h"
#include "timbrado/dm_timbrado.h"
#include "shell/tests/camino_oficinista.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/base_consulta.h"
#include "ui/search/state_combo_box.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace cardo {

// The payroll's main road through the main window against the stand-in server: each process opens
// from its ribbon action, its wizard is driven as a user drives it, the run ends with its result
// window, and the session, the band of active values and the stand-in's rows follow.
class ShellProcesosNominaTest : public ShellServidorTest
{
protected:
    // The order matters: the base fixture provides the database, the open week is then prepared in
    // it, and the shell starts last, so that what it loads comes from rows already prepared.
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        demoSemanaAbiertaSinCalcular(demo());
        arrancaEnEmpresaDemo();
    }

    // A NULL result, such as MAX over no rows, becomes 0. That is why callers that need a real
    // year assert that it is above 0.
    int entero(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
    // Reads the status from the table itself, so that it can be compared with the session's copy
    // in getDatosPeriodoActivo and with the band's text.
    int status(int year, int tipo, int numero)
    {
        return entero(QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = %1 AND PE_TIPO = %2 AND "
                                     "PE_NUMERO = %3")
                          .arg(year)
                          .arg(tipo)
                          .arg(numero));
    }

    // Triggers an action that the period refuses: its one box, and no window opens.
    QString refusal(const char *accion)
    {
        // Both scripts must exist before the trigger, because trigger() runs the action before it
        // returns. `forms` has no answers: it is there to show that no window was opened.
        ModalScript forms;
        DialogScript cajas;
        cajas.answer(mrOk);
        shell->acciones().accion(QString::fromLatin1(accion))->trigger();
        EXPECT_TRUE(forms.shown().empty()) << accion;
        // A function that returns a value cannot use the ASSERT macros, so the failure is added by
        // hand and an empty text is returned. No caller expects an empty text, so the comparison
        // there fails too instead of at(0) being read out of range.
        if (cajas.shown().size() != 1U) {
            ADD_FAILURE() << accion << ": " << cajas.shown().size() << " boxes";
            return {};
        }
        // Title and message are joined so that one comparison covers both, as in "Pagos Por
        // Fuera|La Nómina No Ha Sido Calculada". The match is exact, including the blank that ends
        // some titles.
        return cajas.shown().at(0).titulo + u'|' + cajas.shown().at(0).mensaje;
    }

    // The one log message the stand-in wrote for a run.
    QString registroDe(int folio)
    {
        // Reads the log from the server's own storage, under the demo company's code, so the
        // result does not depend on what the client displays.
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        // A folio without a record gives an empty text, so a check that some words are absent
        // proves little without another that finds something present.
        const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
        QStringList textos;
        if (registro) {
            for (const auto &m : registro->mensajes) {
                textos << m.texto;
            }
        }
        // With a single message the result is that message unchanged; with several, a newline
        // separates them.
        return textos.join(u'\n');
    }

    BandaValoresActivos &banda() { return shell->valoresActivos(); }
    QString statusTexto(StatusPeriodo s) { return obtieneElemento(ListasFijas::lfStatusPeriodo, int(s)); }
};

// The steps depend on each other: each one starts from the status the one before left in the
// period (0, calculated, posted, calculated again). Moving a step changes which actions are
// refused after it.
TEST_F(ShellProcesosNominaTest, theRoadDefinesCalculatesNumbersPostsAndUnpostsThePeriod)
{
    DmCliente &cliente = dm->cliente();
    // The demo's payroll year, whatever the session's year is.
    const int year = entero(QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO WHERE PE_TIPO = 1"));
    ASSERT_GT(year, 0);

    // A new year: the first-half-month periods are defined, and that type becomes the active one
    // with its first period, in the session and in the band.
    cliente.setYearDefault(year + 1);
    // The year was set on the session directly, so the band has to be told to read it again before
    // the wizard opens.
    banda().cambiaPeriodoActivos();
    corre<WizNomDefinirPeriodos>("_Per_DefinirPeriodos", [](WizNomDefinirPeriodos &w) {
        // The type is chosen by its stored code 3, not by its position in the list. If the code
        // were missing, findData would give -1 and the combo box would be left without a
        // selection.
        w.tipoPeriodo()->setCurrentIndex(w.tipoPeriodo()->findData(3));
        w.periodoInicial()->setValue(1);
        w.periodoFinal()->setValue(0);
        alResumen(w);
        w.ejecutar()->click();
    });
    // Twelve months of two halves give 24 periods, so a final number of 0 in the wizard defined
    // the whole year and not an empty range.
    EXPECT_EQ(
        entero(
            QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = %1 AND PE_TIPO = 3").arg(year + 1)),
        24);
    EXPECT_EQ(cliente.periodoTipo(), 3);
    EXPECT_EQ(cliente.periodoNumero(), 1);
    // The band's lookup holds the type as text and the session holds it as a number, hence "3"
    // here and 3 above.
    EXPECT_EQ(banda().periodoTipo()->llave(), QStringLiteral("3"));
    EXPECT_EQ(banda().periodoNumero()->valorEntero(), 1);
    // A new period: nothing to post, number or unpost yet.
    EXPECT_EQ(refusal("_Per_AfectarNomina"),
              QString::fromUtf8("Afectar Nómina |La Nómina No Ha Sido Calculada Completamente"));
    EXPECT_EQ(refusal("_Per_FoliarRecibos"),
              QString::fromUtf8("Foliar Recibos de Nómina|La Nómina No Ha Sido Calculada Completamente"));
    EXPECT_EQ(refusal("_Per_Desafectar"),
              QString::fromUtf8("Desafectar Nómina |La Nómina No Ha Sido Afectada"));
    EXPECT_EQ(refusal("_Per_PagarFuera"),
              QString::fromUtf8("Pagos Por Fuera|La Nómina No Ha Sido Calculada"));

    // The demo's open week, with its employees' payrolls.
    cliente.setYearDefault(year);
    cliente.setPeriodoTipo(1);
    // The number goes last because it identifies a period only together with the year and the type
    // already set. If it is refused, the steps below would work on another period, so the test
    // stops.
    ASSERT_TRUE(cliente.setPeriodoNumero(3));
    banda().cambiaPeriodoActivos();
    // Status 0 is the starting point the fixture prepared; without it, the calculated status
    // checked below could have been there before the run.
    ASSERT_EQ(status(year, 1, 3), 0);

    corre<WizNomCalcular>("_Per_CalcularNomina", [](WizNomCalcular &w) {
        alResumen(w);
        w.ejecutar()->click();
    });
    // The new status is checked in three places: the database row, the session's data of the
    // active period and the text of the band's panel. A run that updates the row but does not
    // refresh the client fails on the last two.
    EXPECT_EQ(status(year, 1, 3), int(StatusPeriodo::spCalculadaTotal));
    EXPECT_EQ(cliente.getDatosPeriodoActivo().status, StatusPeriodo::spCalculadaTotal);
    EXPECT_TRUE(banda().panelPeriodoStatus()->text().contains(statusTexto(StatusPeriodo::spCalculadaTotal)))
        << banda().panelPeriodoStatus()->text().toStdString();
    // A calculated period is still not a posted one, so unposting is refused with the same message
    // as for a new period.
    EXPECT_EQ(refusal("_Per_Desafectar"),
              QString::fromUtf8("Desafectar Nómina |La Nómina No Ha Sido Afectada"));

    // Paying outside: the verified list goes only when the user took an employee out.
    const auto pagaFuera = [this](bool quita) {
        // Runs the process once and returns its folio. The last argument holds the answer to the
        // employee dialog that `seleccionar` opens while the wizard is still running.
        return corre<WizNomSimple>("_Per_PagarFuera",
                                   [](WizNomSimple &w) {
                                       // WizNomSimple serves several processes, so the number
                                       // shows which one the action opened: 26 here, 18 for
                                       // posting and 22 for unposting.
                                       EXPECT_EQ(w.proceso(), 26);
                                       w.siguiente()->click();
                                       // A failed ASSERT inside a lambda leaves the lambda, not
                                       // the test; the test body goes on after `corre`.
                                       ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
                                       w.seleccionar()->click();
                                       alResumen(w);
                                       w.ejecutar()->click();
                                   },
                                   {[quita](QDialog &d) {
                                       auto *grid = qobject_cast<EmpleadoGridSelect *>(&d);
                                       ASSERT_NE(grid, nullptr) << d.objectName().toStdString();
                                       // More than one row is needed so that the list still has
                                       // employees after one is taken out.
                                       EXPECT_GT(grid->grid()->model()->rowCount(), 1);
                                       if (quita) {
                                           // ClearAndSelect with Rows leaves exactly the first row
                                           // selected, whatever was selected before, so `excluir`
                                           // has one employee to take out.
                                           grid->grid()->selectionModel()->select(
                                               grid->grid()->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
                                           grid->excluir()->click();
                                       }
                                       // Both runs accept the dialog, so the exclusion is the one
                                       // thing that differs between them.
                                       grid->ok()->click();
                                   }});
    };
    const QString sinLista = registroDe(pagaFuera(false));
    EXPECT_TRUE(sinLista.contains(QStringLiteral("Lista: ninguna"))) << sinLista.toStdString();
    const QString conLista = registroDe(pagaFuera(true));
    EXPECT_FALSE(conLista.contains(QStringLiteral("Lista: ninguna"))) << conLista.toStdString();
    // This check completes the one before it: an empty log would also lack "Lista: ninguna", but
    // it could not contain the size of a list.
    EXPECT_TRUE(conLista.contains(QStringLiteral("bytes)"))) << conLista.toStdString();

    // Numbering with the first series: its folios from the one after its last run, in its order.
    const int ultimo = entero(QStringLiteral("SELECT FL_FINAL FROM FOLIO_REC WHERE FL_CODIGO = 1"));
    // The series' last folio was read before this run because the run itself moves FL_FINAL
    // forward.
    corre<WizNomFoliarRecibos>("_Per_FoliarRecibos", [](WizNomFoliarRecibos &w) {
        EXPECT_EQ(w.folio()->text(), QStringLiteral("1"));
        alResumen(w);
        w.ejecutar()->click();
    });
    QStringList folios;
    // Payrolls without a receipt number are left out, so the size of the list is the number of
    // folios handed out.
    QSqlQuery q =
        sqlExec(demo(),
                QStringLiteral("SELECT NO_FOLIO_1 FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                               "PE_NUMERO = 3 AND NO_FOLIO_1 > 0 ORDER BY NO_FOLIO_1"),
                {year});
    while (q.next()) {
        folios << q.value(0).toString();
    }
    // Guards front() below, which must not be called on an empty list.
    ASSERT_FALSE(folios.isEmpty());
    // For example, if the series ended at 100 and five receipts are numbered, the first is 101 and
    // FL_FINAL becomes 105, which is 100 + 5.
    EXPECT_EQ(folios.front(), QString::number(ultimo + 1));
    EXPECT_EQ(entero(QStringLiteral("SELECT FL_FINAL FROM FOLIO_REC WHERE FL_CODIGO = 1")),
              ultimo + folios.size());

    corre<WizNomSimple>("_Per_AfectarNomina", [](WizNomSimple &w) {
        EXPECT_EQ(w.proceso(), 18);
        alResumen(w);
        w.ejecutar()->click();
    });
    EXPECT_EQ(status(year, 1, 3), int(StatusPeriodo::spAfectadaTotal));
    EXPECT_EQ(cliente.getDatosPeriodoActivo().status, StatusPeriodo::spAfectadaTotal);
    EXPECT_TRUE(banda().panelPeriodoStatus()->text().contains(statusTexto(StatusPeriodo::spAfectadaTotal)));
    // Refusals caused by the status carry a second line, after a CR and LF, with the status text.
    // It is taken from the same fixed list the helper reads, so the wording is not repeated here.
    EXPECT_EQ(
        refusal("_Per_CalcularNomina"),
        QString::fromUtf8("Calcular Nómina|La Nómina No Puede Ser Calculada\r\nEl Status De La Nómina Es ") +
            statusTexto(StatusPeriodo::spAfectadaTotal));
    EXPECT_EQ(refusal("_Per_AfectarNomina"), QString::fromUtf8("Afectar Nómina |La Nómina Ya Fué Afectada"));
    EXPECT_EQ(refusal("_Per_PagarFuera"),
              QString::fromUtf8(
                  "Pagos Por Fuera|No Se Pueden Realizar Pagos X Fuera\r\nEl Status De La Nómina Es ") +
                  statusTexto(StatusPeriodo::spAfectadaTotal));

    corre<WizNomSimple>("_Per_Desafectar", [](WizNomSimple &w) {
        EXPECT_EQ(w.proceso(), 22);
        alResumen(w);
        w.ejecutar()->click();
    });
    // Unposting takes the period back to fully calculated, not to 0: the calculation is kept and
    // the period could be posted again.
    EXPECT_EQ(status(year, 1, 3), int(StatusPeriodo::spCalculadaTotal));
    EXPECT_EQ(cliente.getDatosPeriodoActivo().status, StatusPeriodo::spCalculadaTotal);
    EXPECT_EQ(refusal("_Per_Desafectar"),
              QString::fromUtf8("Desafectar Nómina |La Nómina No Ha Sido Afectada"));
}

// "&Ver Bitácora" in the result window of a run opens the run's log viewer, on the run's folio,
// with the messages the server logged for it.
TEST_F(ShellProcesosNominaTest, theBandShowsThePeriodsDatesAfterEachRefreshOfThePeriod)
{
    const int year = entero(QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO WHERE PE_TIPO = 1"));
    dm->cliente().setYearDefault(year);
    dm->cliente().setPeriodoTipo(1);
    ASSERT_TRUE(dm->cliente().setPeriodoNumero(3));
    // A window wide enough, and a font small enough, for the range to be shown in its panel.
    banda().setAnchoVentanaPrueba(1400);
    QFont chica = banda().font();
    chica.setPixelSize(6);
    banda().setFont(chica);
    // The refresh comes after the width and the font are set, so that the band's texts are laid
    // out with both.
    banda().cambiaPeriodoActivos();
    // This copy is taken before any date moves and stays the base for each pass of the loop; it is
    // also the source of the key used in the UPDATE.
    const DatosPeriodo activo = dm->cliente().getDatosPeriodoActivo();
    ASSERT_EQ(activo.numero, 3);
    // The period's dates moved by another user, the same data refreshed again, then the dates
    // moved back: each refresh shows the dates the server holds.
    for (const int dias : {7, 7, 0}) {
        // The days are added to the original dates, not to those of the previous pass. A period
        // starting on the 10th goes to the 17th, stays on the 17th and returns to the 10th.
        const QDate inicio = activo.inicio.toQDate().addDays(dias);
        const QDate fin = activo.fin.toQDate().addDays(dias);
        // The row is changed behind the session's back, as another user's change would be, so the
        // client does not know the new dates until the change is announced.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_FEC_INI = ?, PE_FEC_FIN = ? WHERE PE_YEAR = ? AND "
                               "PE_TIPO = ? AND PE_NUMERO = ?"),
                {inicio.toString(Qt::ISODate), fin.toString(Qt::ISODate), activo.year, activo.tipo,
                 activo.numero});
        // Announces that the period entity changed, which makes the band show the dates again
        // without choosing another period.
        shell->setDataChange({NominaNumeros::kEntidadPeriodo});
        // The expected text includes the blanks at both ends, since the panel's text is compared
        // in full.
        const QString rango =
            QStringLiteral(" %1 al %2 ")
                .arg(fechaCorta(DateTime::fromQDate(inicio)), fechaCorta(DateTime::fromQDate(fin)));
        EXPECT_EQ(banda().panelRangoFechas()->text(), rango) << dias;
        EXPECT_EQ(banda().tempPanelRangoFechas(), rango);
        // Moving the dates must not disturb the status, which stays the one read before the loop.
        EXPECT_TRUE(banda().panelPeriodoStatus()->text().contains(statusTexto(activo.status)));
    }
}

TEST_F(ShellProcesosNominaTest, seeingTheLogAtARunsEndShowsTheRunsMessages)
{
    const int year = entero(QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO WHERE PE_TIPO = 1"));
    dm->cliente().setYearDefault(year);
    dm->cliente().setPeriodoTipo(1);
    ASSERT_TRUE(dm->cliente().setPeriodoNumero(3));
    banda().cambiaPeriodoActivos();
    // These are filled while the viewer is open and checked once `corre` has returned, when the
    // dialog can no longer be asked.
    QString titulo;
    QString folioVisto;
    QStringList lineas;
    QString detalle;
    // The empty third argument means that the wizard opens no dialog of its own. The last one
    // receives the viewer opened from the result window.
    const int folio = corre<WizNomCalcular>(
        "_Per_CalcularNomina",
        [](WizNomCalcular &w) {
            alResumen(w);
            w.ejecutar()->click();
        },
        {},
        [&](QDialog &d) {
            auto *visor = qobject_cast<LogShow *>(&d);
            ASSERT_NE(visor, nullptr) << d.objectName().toStdString();
            titulo = visor->windowTitle();
            folioVisto = visor->findChild<QLineEdit *>(QStringLiteral("PC_NUMERO"))->text();
            // Column 4 holds the message text; the lines are gathered in grid order because they
            // are later compared with the log in its own order.
            for (int r = 0; r < visor->grid()->rowCount(); ++r) {
                lineas << visor->grid()->item(r, 4)->text();
            }
            testing::capturaSiSePide(visor, QStringLiteral("log_show_ver_bitacora"));
            // A double click on a line shows its whole message.
            DialogScript cajas;
            cajas.answer(mrOk);
            // visualRect gives the cell in the viewport's coordinates, so the mouse events have to
            // be sent to the viewport and not to the grid itself.
            const QPoint primera = visor->grid()->visualRect(visor->grid()->model()->index(0, 4)).center();
            QTest::mouseClick(visor->grid()->viewport(), Qt::LeftButton, {}, primera);
            QTest::mouseDClick(visor->grid()->viewport(), Qt::LeftButton, {}, primera);
            // If no box appears, or more than one, `detalle` stays empty and the comparison with
            // the logged message fails at the end.
            if (cajas.shown().size() == 1U) {
                detalle = cajas.shown().at(0).mensaje;
            }
            // The viewer is modal, so it has to be closed for the run to finish and `corre` to
            // return.
            d.close();
        });
    ASSERT_GT(folio, 0);
    // The run just finished is the last one in the process list, at index count() - 1, and the
    // viewer's title must be that process's name.
    EXPECT_EQ(
        titulo,
        nombreProceso(
            dm->procesos().listaProcesos().copia(dm->procesos().listaProcesos().count() - 1).proceso()));
    EXPECT_EQ(folioVisto, QString::number(folio));
    // Each log line shows its message's first line (the detail is the line's data).
    QStringList esperadas;
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    if (const std::optional<ProcesoRegistro> registro = recorder.lee(folio)) {
        for (const auto &m : registro->mensajes) {
            // section with 0, 0 keeps what comes before the first newline: "uno\ndos" gives "uno",
            // and a message of one line is kept whole.
            esperadas << m.texto.section(u'\n', 0, 0);
        }
    }
    // Without this check two empty lists would be equal and the comparison below would pass with
    // nothing shown.
    EXPECT_FALSE(esperadas.isEmpty());
    EXPECT_EQ(lineas, esperadas);
    // registroDe joins the run's messages, so this equality holds when the run logged one message
    // and the box showed all its lines.
    EXPECT_EQ(detalle, registroDe(folio));
}

// The net/gross calculator opened from its action prints its table through the listing printer:
// the page printed to a PDF file holds the summary of the inputs and the amounts of each period
// kind, formatted; a refused calculation afterwards prints the same figures again.
TEST_F(ShellProcesosNominaTest, theNetGrossCalculatorPrintsItsTable)
{
    // Shared ownership keeps the prepared reports alive after the calculator closes, when they are
    // printed and read.
    std::vector<std::shared_ptr<ReportePreparado>> previews;
    ServiciosSalida::actuales().preview = [&previews](std::shared_ptr<ReportePreparado> r, const QString &,
                                                      bool) { previews.push_back(std::move(r)); };
    testing::TempDir carpetaPdf;
    // Prints a report to a PDF file and returns the page's text. The object holding the path has
    // to live until imprimeReporte returns, since that call is not given the path.
    const auto textoImpreso = [&](const std::shared_ptr<ReportePreparado> &reporte, const QString &nombre) {
        const QString pdf = carpetaPdf.filePath(nombre);
        const ImpresionAPdf impresion(pdf);
        EXPECT_TRUE(imprimeReporte(*reporte));
        const QString texto = testing::textoDePdf(pdf);
        // A null text means the file could not be read; a page without text would be empty but not
        // null, and would fail later in the content checks.
        if (texto.isNull()) {
            ADD_FAILURE() << "unreadable " << pdf.toStdString();
        }
        return texto;
    };
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript forms;
    // Shows that the script really met the calculator. Otherwise the checks inside the lambda
    // would be skipped without a failure.
    bool visto = false;
    forms.answer([&](QDialog &d) {
        auto *w = qobject_cast<WizNomSalNetoBruto *>(&d);
        visto = w != nullptr;
        if (w != nullptr) {
            w->calculaNeto()->setChecked(true);
            w->salario()->setValue(30400);
            // The summary prints this amount as typed, "1000", while the table prints it
            // formatted, "1,000.00"; both forms are expected below.
            w->otrasPercepciones()->setText(QStringLiteral("1000"));
            w->siguiente()->click();
            EXPECT_EQ(w->wizardControl()->currentWidget(), w->paginaResultados());
            w->calcular()->click();
            EXPECT_TRUE(w->imprimir()->isEnabled());
            w->imprimir()->click();
            // Refused: the figures printed stay those of the last calculation.
            w->salario()->setValue(0);
            // A salary of 0 raises the one message box of this test, which the script above
            // answers, and leaves the results page as it was.
            w->calcular()->click();
            w->imprimir()->click();
        }
        d.close();
    });
    QAction *accion = shell->acciones().accion(QStringLiteral("_Per_CalcularNetoBruto"));
    ASSERT_NE(accion, nullptr);
    // trigger() does nothing on a disabled action, so this failure is reported here and not as a
    // window that never appeared.
    ASSERT_TRUE(accion->isEnabled());
    accion->trigger();
    ASSERT_TRUE(visto);
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_TRUE(cajas.shown().at(0).mensaje.contains(QString::fromUtf8("¡ Salario Inválido !")))
        << cajas.shown().at(0).mensaje.toStdString();
    // One report for each press of the print button: the refused calculation does not prevent the
    // second print.
    ASSERT_EQ(previews.size(), 2U);
    // Whole lines of the page, its blanks collapsed: the summary's header, then the table.
    for (std::size_t i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(i);
        // simplified() turns each run of blanks and line breaks into one blank, so the width of
        // the columns does not affect the match.
        const QString texto =
            textoImpreso(previews.at(i), QStringLiteral("neto_bruto_%1.pdf").arg(i)).simplified();
        // The daily line comes from 30,400 / 30.4 = 1,000 and 1,000 / 30.4 = 32.89, with net 1,000
        // + 32.89 - 100 - 25 = 907.89. The ten-day line is 10.13 times the daily one, with the
        // extra pay carried unrounded: 32.8947 x 10.13 = 333.22, whereas 32.89 x 10.13 would print
        // 333.18.
        for (const char *esperado :
             {"Salario mínimo= 248.93", "Factor de integración= 1.04520", "Otras percepciones=1000",
              "Periodo Salario Otros ISPT IMSS Neto", "Diario 1,000.00 32.89 100.00 25.00 907.89",
              "Mensual 30,400.00 1,000.00 3,040.00 760.00 27,600.00",
              "Decenal 10,130.00 333.22 1,013.00 253.25 9,196.97"}) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                     << texto.toStdString();
        }
    }
    // Compares the complete text of both prints, so a difference outside the lines listed above is
    // found too.
    EXPECT_EQ(textoImpreso(previews.at(0), QStringLiteral("a.pdf")),
              textoImpreso(previews.at(1), QStringLiteral("b.pdf")));
}

// "Modificar" of "Totales de Nómina" opens the period's dialog, whose totals are those the screen
// shows (the payrolls' sums), not the figures stored with the period; once it closes, the
// period's fields show their own values again.
TEST_F(ShellProcesosNominaTest, theTotalsScreensPeriodDialogShowsThePayrollsTotals)
{
    dm->cliente().setYearDefault(
        entero(QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO WHERE PE_TIPO = 1")));
    banda().cambiaPeriodoActivos();
    const DatosPeriodo activo = dm->cliente().getDatosPeriodoActivo();
    // Chooses the first numbered period with a status below 5 through the band's own control. The
    // session must follow, since the period's data is read from it next.
    ASSERT_TRUE(banda().periodoNumero()->asignaValorEntero(
        entero(QStringLiteral("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = %1 AND PE_TIPO = %2 AND "
                              "PE_NUMERO > 0 AND PE_STATUS < 5")
                   .arg(activo.year)
                   .arg(activo.tipo))));
    const DatosPeriodo periodo = dm->cliente().getDatosPeriodoActivo();
    // The period's own payrolls are removed so that the three inserted below are all that the
    // totals add up.
    sqlExec(demo(), QStringLiteral("DELETE FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {periodo.year, periodo.tipo, periodo.numero});
    // The sums are known: earnings 1,001 + 1,002 + 1,003 = 3,006.00, deductions 3 x 100.25 =
    // 300.75 and net 900.75 + 901.75 + 902.75 = 2,705.25, for 3 employees.
    for (const int empleado : {1, 2, 3}) {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_PERCEPC, "
                               "NO_DEDUCCI, NO_NETO, NO_STATUS) VALUES (?, ?, ?, ?, ?, 100.25, ?, 4)"),
                {periodo.year, periodo.tipo, periodo.numero, empleado, 1000.0 + empleado, 899.75 + empleado});
    }
    // The figures stored with the period are made clearly different from the sums (99 employees
    // against 3), so the dialog's text reveals which source it used.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE PERIODO SET PE_NUM_EMP = 99, PE_TOT_PER = 1.11, PE_TOT_DED = 2.22, PE_TOT_NET "
                       "= 3.33 WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {periodo.year, periodo.tipo, periodo.numero});
    QSqlQuery q =
        sqlExec(demo(),
                QStringLiteral("SELECT COUNT(*), SUM(NO_PERCEPC), SUM(NO_DEDUCCI), SUM(NO_NETO) FROM "
                               "NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                {periodo.year, periodo.tipo, periodo.numero});
    ASSERT_TRUE(q.next());
    ASSERT_GT(q.value(0).toInt(), 0);
    const auto pesos = [](double monto) { return formatFloat(QStringLiteral("#,0.00"), monto); };
    // The order is that of `campos` below, because the dialog's texts are gathered in that order
    // and the two lists are compared whole. The employee count has no decimals, so it is not
    // formatted as money.
    const QStringList sumas = {q.value(0).toString(), pesos(q.value(1).toDouble()),
                               pesos(q.value(2).toDouble()), pesos(q.value(3).toDouble())};
    // Ends the SELECT before the screen and its dialog work with the database.
    q.finish();
    const char *const campos[] = {"PE_NUM_EMP", "PE_TOT_PER", "PE_TOT_DED", "PE_TOT_NET"};

    shell->abreFormaConsulta(36);
    auto *totales = qobject_cast<BaseConsulta *>(shell->formManager().formaActiva());
    ASSERT_NE(totales, nullptr);
    // The class is checked by its meta-object name, namespace included, since the form is handled
    // here through its base class.
    ASSERT_EQ(totales->metaObject()->className(), std::string("cardo::NomTotales"));
    QStringList enDialogo;
    ModalScript forms;
    forms.answer([&](QDialog &d) {
        auto *dialogo = qobject_cast<EditCatPeriodos *>(&d);
        ASSERT_NE(dialogo, nullptr) << d.metaObject()->className();
        dialogo->paginas()->setCurrentIndex(1);
        // Each control is found by the field it is bound to, not by its name or position. A
        // missing one adds a text such as "<sin PE_TOT_PER>", so the list keeps its four places
        // and the failure names the field.
        for (const char *campo : campos) {
            VelaDBNumero *numero = nullptr;
            for (VelaDBNumero *n : dialogo->findChildren<VelaDBNumero *>()) {
                if (n->dataField() == QLatin1String(campo)) {
                    numero = n;
                }
            }
            enDialogo << (numero != nullptr ? numero->text()
                                            : QStringLiteral("<sin %1>").arg(QLatin1String(campo)));
        }
        testing::capturaSiSePide(dialogo, QStringLiteral("edit_cat_periodos_totales_nomina"));
        // The dialog is left by rejecting it, so that nothing is accepted, and doEdit can return.
        d.reject();
    });
    {
        // This script has no answers and lives just around doEdit: a box of any kind during the
        // edit counts as a failure.
        DialogScript cajas;
        totales->doEdit();
        EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
    }
    EXPECT_EQ(forms.shown().size(), 1U);
    EXPECT_EQ(enDialogo, sumas);
    VelaClientDataSet *periodos = dm->catalogos().dataSet(QStringLiteral("cdsPeriodo"));
    ASSERT_NE(periodos, nullptr);
    for (const char *campo : campos) {
        SCOPED_TRACE(campo);
        // The dataset belongs to the catalog module and outlives the dialog. A handler left on one
        // of its fields would go on replacing the text shown wherever that field is used.
        EXPECT_FALSE(periodos->field(QLatin1String(campo)).events().onGetText);
    }
    const Field &empleados = periodos->field(QStringLiteral("PE_NUM_EMP"));
    EXPECT_EQ(empleados.displayText(), QString::number(empleados.asInteger()));
    // The stored employee count must be shown again, and it differs from the 3 payrolls the dialog
    // displayed.
    EXPECT_NE(empleados.displayText(), sumas.front());
}

// "Generar Póliza Contable" from the ribbon on the demo company: its journal type names the payroll
// journal format, whose condition (the active employees) and filter item (a net pay above 0) choose
// the employees whose amounts of the calculated week the journal adds up.
TEST_F(ShellProcesosNominaTest, theJournalRunsFromTheRibbonWithTheDemoFormat)
{
    const int year = entero(QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO WHERE PE_TIPO = 1"));
    // The demo's open week with its amounts, as its calculation in full leaves it.
    const int numero = 3;
    // The status is written directly instead of running the calculation, because the week's
    // amounts are already in MOVIMIEN.
    sqlExec(demo(),
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = ? WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                           "PE_NUMERO = ?"),
            {int(StatusPeriodo::spCalculadaTotal), year, numero});
    const QString delPeriodo =
        QStringLiteral("PE_YEAR = %1 AND PE_TIPO = 1 AND PE_NUMERO = %2").arg(year).arg(numero);
    QList<int> empleados;
    // The employees are ordered so that the same ones are picked in each run: the first is made
    // inactive and the second gets a net pay of 0.
    QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT DISTINCT CB_CODIGO FROM MOVIMIEN WHERE %1 AND "
                                                 "MO_PERCEPC + MO_DEDUCCI > 0 ORDER BY CB_CODIGO")
                                      .arg(delPeriodo));
    while (q.next()) {
        empleados << q.value(0).toInt();
    }
    q.finish();
    // Two employees are excluded below, so a third is needed for the journal to have something to
    // add.
    ASSERT_GE(empleados.size(), 3);
    // Every payroll of the week has its net pay; one employee left the company, another's net pay
    // is nothing: neither counts.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_NETO = 1000 WHERE %1").arg(delPeriodo));
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N' WHERE CB_CODIGO = ?"),
            {empleados.at(0)});
    // The second employee is made active on purpose of the case: its net pay must be the one
    // condition that leaves it out.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'S' WHERE CB_CODIGO = ?"),
            {empleados.at(1)});
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_NETO = 0 WHERE %1 AND CB_CODIGO = ?").arg(delPeriodo),
            {empleados.at(1)});
    // The prefix in "M.%1" reaches just PE_YEAR, the first column of the condition; the other
    // columns need none because MOVIMIEN is the one table of the outer query. The sum is rounded
    // to cents, like the journal's total below.
    const auto suma = [&](const QString &condicion) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT ROUND(SUM(M.MO_PERCEPC + M.MO_DEDUCCI), 2) FROM MOVIMIEN M "
                                        "WHERE M.%1 AND %2")
                             .arg(delPeriodo, condicion))
            .toDouble();
    };
    const double todos = suma(QStringLiteral("1 = 1"));
    // Restates the format's selection in SQL, independently of the report: an active employee with
    // a payroll of the same period whose net pay is above 0.
    const double esperada = suma(QStringLiteral("M.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE "
                                                "CB_ACTIVO = 'S') AND EXISTS (SELECT 1 FROM NOMINA "
                                                "N WHERE N.PE_YEAR = M.PE_YEAR AND N.PE_TIPO = M.PE_TIPO AND "
                                                "N.PE_NUMERO = M.PE_NUMERO AND N.CB_CODIGO "
                                                "= M.CB_CODIGO AND N.NO_NETO > 0)"));
    ASSERT_GT(esperada, 0.0);
    // The expected sum must be smaller than the full one; if they were equal, a journal that
    // ignored the selection would pass.
    ASSERT_LT(esperada, todos);

    dm->cliente().setYearDefault(year);
    dm->cliente().setPeriodoTipo(1);
    ASSERT_TRUE(dm->cliente().setPeriodoNumero(numero));
    banda().cambiaPeriodoActivos();
    // Without an earlier journal for the period there is no MAX, and COALESCE makes it 0, so the
    // first run is expected to leave the counter at 1.
    const int veces = entero(QStringLiteral("SELECT COALESCE(MAX(PH_VECES), 0) FROM POL_HEAD WHERE %1 AND "
                                            "PT_CODIGO = 'NOMINA'")
                                 .arg(delPeriodo));
    const int folio = corre<WizNomPoliza>("_Per_GenerarPoliza", [](WizNomPoliza &w) {
        w.tipoPoliza()->setLlave(QStringLiteral("NOMINA"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // The format comes from the journal type just chosen, not from the wizard's user, and the
        // same 13 must end up in PH_REPORTE.
        EXPECT_EQ(w.formato(), 13);
        // The format's main table is the payrolls, not their periods: no list of periods to add.
        EXPECT_FALSE(w.etiquetaRango()->isVisibleTo(&w));
        w.ejecutar()->click();
    });
    ASSERT_GT(folio, 0);
    EXPECT_FALSE(registroDe(folio).contains(QStringLiteral("Error"))) << registroDe(folio).toStdString();
    EXPECT_EQ(entero(QStringLiteral("SELECT PH_VECES FROM POL_HEAD WHERE %1 AND PT_CODIGO = 'NOMINA'")
                         .arg(delPeriodo)),
              veces + 1);
    EXPECT_EQ(entero(QStringLiteral("SELECT PH_REPORTE FROM POL_HEAD WHERE %1 AND PT_CODIGO = 'NOMINA'")
                         .arg(delPeriodo)),
              13);
    // Debits and credits are added together, as earnings and deductions are in `suma`, so the
    // totals match whichever side of the journal each amount went to.
    EXPECT_DOUBLE_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT ROUND(SUM(PO_CARGO + PO_ABONO), 2) FROM POLIZA WHERE "
                                         "%1 AND PT_CODIGO = 'NOMINA'")
                              .arg(delPeriodo))
            .toDouble(),
        esperada);
}

// As the program wires it, the stamping module runs the receipts report of a week and records
// the stamping run through the process starters: the invoiced payroll is stamped on the server.
TEST_F(ShellProcesosNominaTest, theStampingModuleRunsItsReportAndRecordsTheRunThroughTheProgramsStarters)
{
    DmTimbrado &timbrado = dm->timbrado();
    // Takes the earliest year that has payrolls in period 2 of type 1. With none, MIN is NULL and
    // the assertion below stops the test at 0.
    const int year =
        entero(QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 2"));
    ASSERT_GT(year, 0);
    timbrado.cdsCuentasQuorix().conectar();
    timbrado.cdsRSocial().conectar();
    // The datasets were opened first because locate searches loaded rows. It leaves the cursor on
    // this company for the calls that follow.
    ASSERT_TRUE(
        timbrado.cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    VelaClientDataSet &periodos = timbrado.dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    // The dataset is closed before its fields are defined; createDataSet then builds it in memory
    // from those definitions, and rows can be added after that.
    periodos.close();
    for (const char *campo : {"Year", "Tipo", "Numero"}) {
        periodos.addFieldDef({.name = QString::fromLatin1(campo), .type = FieldType::Integer});
    }
    periodos.createDataSet();
    periodos.append();
    periodos.field(QStringLiteral("Year")).setAsInteger(year);
    periodos.field(QStringLiteral("Tipo")).setAsInteger(1);
    periodos.field(QStringLiteral("Numero")).setAsInteger(2);
    periodos.post();
    // The stamp mark is cleared so that the 2 found at the end can come from this run alone.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 2"),
        {year});

    ASSERT_TRUE(timbrado.getRecibosDataSet({}, {}, false, false, false, false));
    VelaClientDataSet &recibos = timbrado.dataSet(QStringLiteral("cdsRecibosTimbrar"));
    ASSERT_FALSE(recibos.isEmpty());
    recibos.first();
    // The first column is the employee number, used below as the invoice's number so that the
    // stamp reaches this employee's payroll.
    const int empleado = recibos.fieldAt(0).asInteger();

    // The invoicing reply is filled in by hand, with one invoice for one employee, so the test
    // does not need the outside service to answer.
    VelaClientDataSet &facturas = *timbrado.respuestaQuorix.resultado.facturasDS;
    facturas.addFieldDef({.name = QStringLiteral("NUMERO"), .type = FieldType::Integer});
    facturas.addFieldDef({.name = QStringLiteral("FACTURAUUID"), .type = FieldType::String, .size = 40});
    facturas.createDataSet();
    facturas.append();
    facturas.fieldAt(0).setAsInteger(empleado);
    facturas.fieldAt(1).setAsString(QStringLiteral("UUID-PROGRAMA"));
    facturas.post();
    timbrado.respuestaQuorix.transaccion = TipoTransaccion::tTimbrar;
    // The count before the run is also the index its entry will have: with 4 earlier runs, the new
    // one is at index 4 and the count becomes 5.
    const int antes = dm->procesos().listaProcesos().count();
    ModalScript forms;
    forms.answer([](QDialog &d) {
        auto *resultado = qobject_cast<WizardFeedback *>(&d);
        // EXPECT is used instead of ASSERT so that the close below is reached with an unexpected
        // dialog too; a modal window left open would hold up the test.
        EXPECT_NE(resultado, nullptr) << d.objectName().toStdString();
        if (resultado != nullptr) {
            resultado->ok()->click();
        }
        d.close();
    });
    VelaParams periodo;
    periodo.addInteger(QStringLiteral("PE_YEAR"), year);
    periodo.addInteger(QStringLiteral("PE_TIPO"), 1);
    periodo.addInteger(QStringLiteral("PE_NUMERO"), 2);
    ASSERT_TRUE(timbrado.timbrarNomina(periodo));
    // The run may still be going when timbrarNomina returns, so the test waits for two things: the
    // result window answered and no process pending. Reading the list or the rows earlier could
    // find them unfinished.
    EXPECT_TRUE(esperaQue(
        [&] { return forms.pendingAnswers() == 0 && dm->procesos().procesosPendientes() == 0; }, 60'000));
    ASSERT_EQ(dm->procesos().listaProcesos().count(), antes + 1);
    const ProcessInfo info = dm->procesos().listaProcesos().copia(antes);
    EXPECT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
    // Mark and invoice identifier are joined to be checked at once. If either were NULL the whole
    // expression would be NULL, and the comparison would fail with an empty text.
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT NO_TIMBRO || '/' || NO_FACUUID FROM NOMINA WHERE PE_YEAR = ? AND "
                                 "PE_TIPO = 1 AND PE_NUMERO = 2 AND CB_CODIGO = ?"),
                  {year, empleado})
            .toString(),
        QStringLiteral("2/UUID-PROGRAMA"));
}

} // namespace cardo
