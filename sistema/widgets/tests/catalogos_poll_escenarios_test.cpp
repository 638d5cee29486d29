/*
 * Drives the table screens for punches, scenarios and cases as a user would, then reads the
 * server's tables back with SQL to see what was really stored. SetUp logs in and points the
 * module's open hook at abreEdicionPollEscenarios, muestra connects and shows a screen, and
 * doInsert or doEdit on it comes back through that hook to a modal dialog. The call does not
 * return until the dialog closes, so the steps to take inside it are queued beforehand as
 * ModalScript answers. A DialogScript does the same for message boxes. The screen and the module
 * share data sets, so tests may set fields directly instead of typing.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/catalogos_poll_escenarios.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/forms/barra_edicion.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace cardo {

// The pending punches', the scenarios' and the cases' screens with their dialogs against the
// stand-in server, as the demo's administrator; the dialogs open through the module's modify as in
// the program.
class CatalogosPollEscenariosTest : public EndToEndTest
{
protected:
    // The message handler, the rights and the login are in place before the module is created. The
    // hook notes the class name before it opens the dialog, so a test can check afterwards which
    // dialog was asked for.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        // Grants any right, whatever the two numbers are, so a refusal seen in these tests comes
        // from the rule under test and not from rights.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        dm->setAbreEdicion([this](const QString &clase) {
            abiertas.append(clase);
            abreEdicionPollEscenarios(*dm, clase);
        });
    }

    // Order matters here: the screen is disconnected and destroyed while the module it was built
    // on still exists, then what the dialogs' opener keeps is released, and the module goes after
    // both.
    void TearDown() override
    {
        // There is no screen if the test stopped before reaching muestra.
        if (pantalla) {
            pantalla->doDisconnect();
        }
        pantalla.reset();
        liberaEdicionPollEscenarios();
        dm.reset();
        ServiciosForma::limpia();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Takes ownership of the screen but returns it under its own type, so a test can use members
    // that the fixture's PantallaTabla pointer does not offer. The reference is valid until
    // TearDown or until another call replaces the screen.
    template <class Pantalla> Pantalla &muestra(std::unique_ptr<Pantalla> nueva)
    {
        // Taken before the move, because nueva is empty afterwards.
        Pantalla &p = *nueva;
        pantalla = std::move(nueva);
        // No answer is queued, as connecting is expected to raise no box.
        DialogScript boxes;
        EXPECT_TRUE(p.doConnect());
        EXPECT_TRUE(boxes.shown().empty());
        p.resize(820, 420);
        p.show();
        return p;
    }

    // Installed as the message handler in SetUp and uninstalled in TearDown, while it still
    // exists. Its vistas are printed when a save that should pass does not.
    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    // Declared after dm, so that it would also be destroyed before dm by the language's own order.
    std::unique_ptr<PantallaTabla> pantalla;
    // The class names given to the open hook, in the order they were asked for.
    QStringList abiertas;
};

// The pending punches: the demo's punches under the screen's captions; a new punch in the dialog
// starts with the company's digit and letter "A", number 0 is refused with the dialog still
// editing what was typed, a number saves it; a deletion reaches the server at once.
TEST_F(CatalogosPollEscenariosTest, aPendingPunchIsAddedThroughItsDialogAndDeletedAtOnce)
{
    PantallaTabla &p = muestra(std::make_unique<PantallaTabla>(configPantallaPoll(*dm)));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Poll Pendientes"));
    EXPECT_EQ(titulosVisibles(*p.grid()),
              (QStringList{QStringLiteral("Empresa"), QString::fromUtf8("Número"), QStringLiteral("Letra"),
                           QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Reloj")}));
    // The ordering makes the lists comparable row by row. Number 77, added below, is expected
    // after the demo's rows, which is why it is simply appended to the earlier list.
    const QString consulta =
        QStringLiteral("SELECT PO_EMPRESA, PO_NUMERO, PO_LETRA, PO_HORA, PO_LINX FROM POLL "
                       "ORDER BY PO_NUMERO, PO_HORA");
    const QStringList antes = filasDe(sistema(), consulta);
    EXPECT_EQ(p.grid()->model()->rowCount(), antes.size());
    testing::capturaSiSePide(&p, QStringLiteral("poll"));
    // Queued before doInsert, because the dialog runs inside that call and nothing after it
    // executes until the dialog closes.
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        // An unchecked cast: it holds as long as the class opened for the punches is an
        // EditaTabla.
        auto &d = static_cast<EditaTabla &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Poll Pendientes"));
        EXPECT_EQ(static_cast<QLineEdit *>(d.control(QStringLiteral("PO_EMPRESA")))->text(),
                  QStringLiteral("1"));
        EXPECT_EQ(static_cast<QLineEdit *>(d.control(QStringLiteral("PO_LETRA")))->text(),
                  QStringLiteral("A"));
        // PO_NUMERO is left as the new record brings it, so the first OK meets the refusal. The
        // hour and the clock are typed before it, so that there is something to lose if the
        // refusal were to discard the record.
        testing::reescribeTexto(d.control(QStringLiteral("PO_HORA")), QStringLiteral("0715"));
        testing::reescribeTexto(d.control(QStringLiteral("PO_LINX")), QStringLiteral("RELOJ09"));
        {
            // The block keeps this script to the one refused click, so the count of shown boxes
            // belongs to that click alone.
            DialogScript boxes;
            boxes.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("Número Debe Ser Mayor a 0"));
        }
        // Still editing after the refusal, with the clock's text intact: the user corrects the
        // number without typing the rest again.
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(static_cast<QLineEdit *>(d.control(QStringLiteral("PO_LINX")))->text(),
                  QStringLiteral("RELOJ09"));
        testing::capturaSiSePide(&d, QStringLiteral("edita_poll_rechazo"));
        testing::reescribeTexto(d.control(QStringLiteral("PO_NUMERO")), QStringLiteral("77"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        // The second OK saved the record but left the dialog open, so it has to be closed
        // separately. Cancelling at this point discards nothing, as the row is found on the server
        // below.
        d.cancelar()->click();
    });
    p.doInsert();
    // Shows that the dialog did open. Without this check the expectations inside the lambda could
    // be skipped unnoticed.
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("SistEditPoll")});
    QStringList despues = antes;
    despues.append(QStringLiteral("1|77|A|0715|RELOJ09"));
    EXPECT_EQ(filasDe(sistema(), consulta), despues);
    // doDelete works on the current record, so the new punch is located first. An assertion is
    // used because deleting whatever row happened to be current would remove one of the demo's.
    ASSERT_TRUE(p.tabla()->locate(QStringLiteral("PO_NUMERO"), OleVariant(77)));
    p.doDelete();
    // Equal to the first list with no saving step in between.
    EXPECT_EQ(filasDe(sistema(), consulta), antes);
}

// A scenario typed in lower case is saved in upper case under the dialog's caption, the data set's
// lookup name; a final month before the starting one is refused and nothing reaches the server.
TEST_F(CatalogosPollEscenariosTest, aScenarioIsSavedInUpperCaseAndItsMonthsInOrder)
{
    PantallaTabla &p = muestra(std::make_unique<PantallaTabla>(configPantallaEscenarios(*dm)));
    // Compares the first five captions and leaves any columns after them free to change.
    EXPECT_EQ(
        titulosVisibles(*p.grid()).mid(0, 5),
        (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descripción"), QString::fromUtf8("Año"),
                     QStringLiteral("Mes Inicial"), QStringLiteral("Mes Final")}));
    testing::capturaSiSePide(&p, QStringLiteral("escenarios"));
    const QString consulta =
        QStringLiteral("SELECT EscenarioCodigo, EscenarioMesIni, EscenarioMesFin FROM ESCENARIO ORDER BY 1");
    const QStringList antes = filasDe(demo(), consulta);
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<EditaTabla &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Escenarios de Prueba"));
        testing::reescribeTexto(d.control(QStringLiteral("EscenarioCodigo")), QStringLiteral("abr"));
        testing::reescribeTexto(d.control(QStringLiteral("EscenarioDesc")), QStringLiteral("Abril"));
        // The months are set on the record that the dialog edits, not through its controls. Start
        // 3 with end 2 is refused; raising the end to 3 makes both equal, which passes, so a
        // scenario of a single month is valid.
        p.tabla()->field(QStringLiteral("EscenarioMesIni")).setAsInteger(3);
        p.tabla()->field(QStringLiteral("EscenarioMesFin")).setAsInteger(2);
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QStringLiteral("El mes inicial no puede ser mayor al mes final"));
        }
        EXPECT_TRUE(d.editando());
        // Read while the dialog is still open, to show that the refusal came before anything was
        // sent.
        EXPECT_EQ(filasDe(demo(), consulta), antes);
        testing::capturaSiSePide(&d, QStringLiteral("edita_escenario_rechazo"));
        p.tabla()->field(QStringLiteral("EscenarioMesFin")).setAsInteger(3);
        d.ok()->click();
        // On failure, prints the messages the fixture's handler has seen, which would tell why the
        // save was refused.
        EXPECT_FALSE(d.editando()) << cajas.vistas.join(u'\n').toStdString();
        d.cancelar()->click();
    });
    p.doInsert();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    QStringList despues = antes;
    despues.append(QStringLiteral("ABR|3|3"));
    // The query orders by code and the code begins the row's text, so sorting the texts puts
    // "ABR|3|3" where the server lists it.
    despues.sort();
    EXPECT_EQ(filasDe(demo(), consulta), despues);
}

// The cases screen refuses adding and modifying until a scenario is chosen; then it lists that
// scenario's cases alone, a code holding a quote included, whose filter keeps it a text.
TEST_F(CatalogosPollEscenariosTest, theCasesOfTheChosenScenarioAloneAndNoneWithoutOne)
{
    // Inside SQL text a quote is written twice, so 'O''X' stores the three characters O'X. The
    // rows go in before the screen connects, which spares a refresh.
    for (const char *fila : {"('O''X', 'Comilla', 2026, 0, 11)", "('B', 'Otro', 2026, 0, 11)"}) {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO ESCENARIO (EscenarioCodigo, EscenarioDesc, EscenarioYear, "
                               "EscenarioMesIni, EscenarioMesFin) VALUES ") +
                    QLatin1String(fila));
    }
    // One case for each of the two scenarios, so a filter that let too much through would show the
    // other one's description.
    for (const char *fila : {"(901, 'O''X', 'Caso con comilla', 1)", "(902, 'B', 'Caso de B', 2)"}) {
        sqlExec(
            demo(),
            QStringLiteral(
                "INSERT INTO CASO_PRUEBA (PruebaCasoID, EscenarioCodigo, PruebaDesc, CB_CODIGO) VALUES ") +
                QLatin1String(fila));
    }
    auto &p = muestra(std::make_unique<SistCasosPrueba>(*dm));
    {
        // No scenario is chosen yet. Two answers serve the two refusals in order, and no
        // ModalScript is queued because no dialog should open.
        DialogScript boxes;
        boxes.answer({mrOk, mrOk});
        p.doInsert();
        p.doEdit();
        ASSERT_EQ(boxes.shown().size(), 2U);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QStringLiteral("Se requiere seleccionar un escenario para crear caso de prueba"));
        EXPECT_EQ(
            boxes.shown()[1].mensaje,
            QStringLiteral("Se requiere seleccionar un escenario para poder modificar un caso de prueba"));
    }
    // The code goes between quotes with its own quote doubled. Left single, the text would end
    // after the O and the rest would be read as part of the expression.
    EXPECT_EQ(filtroCasosEscenario(QStringLiteral("O'X")), QStringLiteral("EscenarioCodigo = 'O''X'"));
    // Walks the screen's own data set, so it lists the rows that the current filter lets through.
    // It leaves the data set past its last record, so a caller that needs a current row must
    // locate it again.
    const auto casos = [&p] {
        QStringList lista;
        ClientDataSet &ds = *p.tabla();
        for (ds.first(); !ds.eof(); ds.next()) {
            lista << ds.field(QStringLiteral("PruebaDesc")).asString();
        }
        return lista;
    };
    // The key is set from code, so the test emits the signal itself for the screen to react as it
    // would to a key entered by the user.
    p.escenario()->setLlave(QStringLiteral("O'X"));
    emit p.escenario()->validKey();
    EXPECT_EQ(casos(), QStringList{QStringLiteral("Caso con comilla")});
    testing::capturaSiSePide(&p, QStringLiteral("casos_prueba"));
    p.escenario()->setLlave(QStringLiteral("B"));
    emit p.escenario()->validKey();
    EXPECT_EQ(casos(), QStringList{QStringLiteral("Caso de B")});
    // An empty key lifts the filter, and the rows of both scenarios are back. The check uses
    // contains because the demo's own cases may be in the list too.
    p.escenario()->setLlave(QString());
    emit p.escenario()->validKey();
    EXPECT_TRUE(casos().contains(QStringLiteral("Caso de B")));
    EXPECT_TRUE(casos().contains(QStringLiteral("Caso con comilla")));
}

// A case is added under the chosen scenario through its dialog, which closes once saved; opened
// again it takes an event through the event's dialog, whose type change clears the hours and
// limits the incidences, and whose start after its end is refused until the end is 0.
TEST_F(CatalogosPollEscenariosTest, aCaseTakesItsEventsOnceSavedThroughTheEventsDialog)
{
    auto &p = muestra(std::make_unique<SistCasosPrueba>(*dm));
    p.escenario()->setLlave(QStringLiteral("PRES1T"));
    emit p.escenario()->validKey();
    // Puts the module's scenario record on the code chosen in the screen. If the demo lacked it,
    // the test would stop here and not halfway through a modal dialog.
    ASSERT_TRUE(dm->cdsEscenario().locate(QStringLiteral("EscenarioCodigo"), QStringLiteral("PRES1T")));
    {
        // This script has a block of its own, so it is finished before the one for the second
        // opening is created.
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = static_cast<SistEditCasosPrueba &>(form);
            EXPECT_EQ(d.escenario()->llave(), QStringLiteral("PRES1T"));
            // An event's row carries the PruebaCasoID of its case, so events cannot be added while
            // the case is unsaved.
            EXPECT_FALSE(d.bbAgregar()->isEnabled());
            {
                DialogScript boxes;
                boxes.answer(mrOk);
                // The description is still empty at this first OK, which leaves the dialog open
                // for the second.
                d.ok()->click();
                ASSERT_EQ(boxes.shown().size(), 1U);
                EXPECT_EQ(boxes.shown()[0].mensaje,
                          QString::fromUtf8("La descripción del caso de prueba no puede quedar vacía"));
            }
            testing::reescribeTexto(d.descripcion(), QStringLiteral("Caso nuevo"));
            testing::capturaSiSePide(&d, QStringLiteral("edita_caso_nuevo"));
            d.ok()->click();
            // This dialog hides itself after a save, unlike the punch and scenario dialogs, so no
            // click on cancelar follows.
            EXPECT_FALSE(d.isVisible());
        });
        p.doInsert();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(filasDe(demo(), QStringLiteral(
                                  "SELECT EscenarioCodigo FROM CASO_PRUEBA WHERE PruebaDesc = 'Caso nuevo'")),
              QStringList{QStringLiteral("PRES1T")});
    // doEdit opens the current record, so the case just saved must be made current first.
    ASSERT_TRUE(p.tabla()->locate(QStringLiteral("PruebaDesc"), QStringLiteral("Caso nuevo")));
    ModalScript forms;
    // The answers are queued in the order the dialogs open. This one serves the case; its click on
    // bbAgregar opens the event's dialog, which takes the second answer, and cancelar is reached
    // once that one has closed.
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<SistEditCasosPrueba &>(form);
        EXPECT_TRUE(d.bbAgregar()->isEnabled());
        d.bbAgregar()->click();
        d.cancelar()->click();
    });
    forms.answer([&](QDialog &form) {
        auto &e = static_cast<EditaTabla &>(form);
        VelaClientDataSet &ds = *e.tabla();
        EXPECT_EQ(ds.field(QStringLiteral("EventoDiaInicio")).asInteger(), 1);
        auto *tipo = static_cast<VelaDBKeyCombo *>(e.control(QStringLiteral("EventoTipo")));
        // Changing a combo's index from code does not emit activated, which Qt keeps for the
        // user's choice, so it is emitted by hand. Index 1 gives one hour and leaves the field
        // enabled; index 3 sets it to 0, disables it and narrows the incidences.
        tipo->setCurrentIndex(1);
        emit tipo->activated(1);
        EXPECT_EQ(ds.field(QStringLiteral("EventoHoras")).asFloat(), 1.0);
        EXPECT_TRUE(e.control(QStringLiteral("EventoHoras"))->isEnabled());
        tipo->setCurrentIndex(3);
        emit tipo->activated(3);
        EXPECT_EQ(ds.field(QStringLiteral("EventoHoras")).asFloat(), 0.0);
        EXPECT_FALSE(e.control(QStringLiteral("EventoHoras"))->isEnabled());
        EXPECT_EQ(static_cast<VelaKeyLookup *>(e.control(QStringLiteral("EventoIncidencia")))->filtro(),
                  QStringLiteral("( TB_INCIDEN = 1 )"));
        // Start 5 with end 3 is refused. Start 5 with end 0 is accepted further down although 5 is
        // greater than 0, so an end of 0 is exempt from the comparison.
        ds.field(QStringLiteral("EventoDiaInicio")).setAsInteger(5);
        ds.field(QStringLiteral("EventoDiaFin")).setAsInteger(3);
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            e.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QStringLiteral("Fecha de inicio no puede ser mayor a fecha fin"));
        }
        EXPECT_TRUE(e.editando());
        testing::capturaSiSePide(&e, QStringLiteral("edita_evento_rechazo"));
        ds.field(QStringLiteral("EventoDiaFin")).setAsInteger(0);
        e.ok()->click();
        EXPECT_FALSE(e.editando());
        e.cancelar()->click();
    });
    // The incidences and dismissal reasons the event's lookups offer.
    VelaLookupDataSet incidencias;
    VelaLookupDataSet motivos;
    // The two tables get the same three fields and stay empty, since the test reads the lookup's
    // filter and not its rows. TB_INCIDEN has to be among the fields because that filter names it.
    for (VelaLookupDataSet *tabla : {&incidencias, &motivos}) {
        tabla->addStringField(QStringLiteral("TB_CODIGO"), 6);
        tabla->addStringField(QStringLiteral("TB_ELEMENT"), 30);
        tabla->addIntegerField(QStringLiteral("TB_INCIDEN"));
        tabla->createTempDataset();
        tabla->setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tabla->setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    }
    // Replaces the hook from SetUp with one that also resolves lookup tables by name, giving null
    // for a name it does not know. It must be set before doEdit. It refers to locals of this test,
    // so dialogs that use the tables have to be opened before the test ends.
    dm->setAbreEdicion([&](const QString &clase) {
        abiertas.append(clase);
        abreEdicionPollEscenarios(*dm, clase, [&](const QString &nombre) -> VelaLookupDataSet * {
            return nombre == QLatin1String("cdsIncidencias")  ? &incidencias
                   : nombre == QLatin1String("cdsMotivoBaja") ? &motivos
                                                              : nullptr;
        });
    });
    p.doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // A single row is expected, with the combo's index 3 as its type, start 5 and end 0: the
    // refused attempt left no row of its own.
    EXPECT_EQ(filasDe(demo(), QStringLiteral(
                                  "SELECT e.EventoTipo, e.EventoDiaInicio, e.EventoDiaFin FROM EVENTO_CASO e "
                                  "JOIN CASO_PRUEBA c ON c.PruebaCasoID = e.PruebaCasoID "
                                  "WHERE c.PruebaDesc = 'Caso nuevo'")),
              QStringList{QStringLiteral("3|5|0")});
}

// Enter in a case's events walks the columns the user may change and, past the last, puts the
// focus on the dialog's way out; it never opens the event.
TEST_F(CatalogosPollEscenariosTest, enterInTheEventsWalksTheColumnsThenFocusesTheWayOut)
{
    auto &p = muestra(std::make_unique<SistCasosPrueba>(*dm));
    p.escenario()->setLlave(QStringLiteral("PRES1T"));
    emit p.escenario()->validKey();
    ASSERT_TRUE(dm->cdsEscenario().locate(QStringLiteral("EscenarioCodigo"), QStringLiteral("PRES1T")));
    // Without any case MIN gives null, which toInt turns into 0, and the assertion below stops the
    // test.
    const int caso = sqlScalar(demo(), QStringLiteral("SELECT MIN(PruebaCasoID) FROM CASO_PRUEBA WHERE "
                                                      "EscenarioCodigo = 'PRES1T'"))
                         .toInt();
    ASSERT_GT(caso, 0);
    // Written directly to the database after the screen has loaded, hence the refresh before the
    // case is located. It gives the grid a row to walk.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO EVENTO_CASO (EventoID, PruebaCasoID, EventoTipo, EventoDiaInicio, "
                           "EventoDiaFin) VALUES (9001, ?, 3, 1, 0)"),
            {caso});
    p.doRefresh();
    ASSERT_TRUE(p.tabla()->locate(QStringLiteral("PruebaCasoID"), caso));
    ModalScript forms;
    // Lives outside the lambda so that it can be checked once the dialog has closed.
    bool llega = false;
    // One answer is queued, for the case's dialog. An event's dialog opened by Enter would find
    // none waiting for it.
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<SistEditCasosPrueba &>(form);
        // The page holding the grid has to be the current one, as a widget on a hidden page does
        // not receive the keyboard focus.
        d.pageControl()->setCurrentWidget(d.tabla());
        VelaDbGrid *grid = d.gridRenglones();
        ASSERT_GT(grid->model()->rowCount(), 0);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, d.primerColumna()));
        // At most one Enter more than there are columns. A grid that kept the focus would end the
        // loop with llega false, and would not hang the test.
        for (int i = 0; i <= grid->model()->columnCount() && !llega; ++i) {
            QTest::keyClick(grid, Qt::Key_Return);
            llega = d.focusWidget() == d.ok() || d.focusWidget() == d.cancelar();
            // While the focus stays in the grid, the current column must not be the first again,
            // as that would mean the walk wrapped around without leaving.
            if (!llega) {
                EXPECT_NE(grid->currentIndex().column(), d.primerColumna());
            }
        }
        // On leaving, the grid has returned to its first column, ready for another walk.
        EXPECT_EQ(grid->currentIndex().column(), d.primerColumna());
        d.cancelar()->click();
    });
    p.doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_TRUE(llega);
}

} // namespace cardo
