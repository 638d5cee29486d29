/*
 * Drives the cafeteria and gatehouse screens, their edit dialogs and the typed grids through their
 * own widgets, then reads the tables back with SQL to see what was stored. The fixture logs in,
 * builds the module and swaps real message boxes for a script. A modal dialog blocks the call that
 * opens it, so a test queues the dialog's steps in a ModalScript first, then calls doInsert,
 * doEdit or the grid's opener, and at the end can check that no answer is pending. Screens,
 * dialogs and tests share the module's data sets, so a test may set a field directly while the
 * dialog is open.
 */
#include "cafeteria/tests/cafeteria_end_to_end.h"
#include "cafeteria/widgets/dialogos_cafeteria.h"
#include "cafeteria/widgets/ediciones_cafeteria.h"
#include "cafeteria/widgets/grids_cafeteria.h"
#include "cafeteria/widgets/pantallas_cafeteria.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The cafeteria screens and dialogs against the stand-in, with the module's own dialogs installed.
class PantallasCafeteriaTest : public CafeteriaEndToEndTest
{
protected:
    // The order matters: the session is entered before the module is created, and the dialogs are
    // installed on a module that already exists. A screen connected earlier would lack the context
    // functions set here.
    void SetUp() override
    {
        CafeteriaEndToEndTest::SetUp();
        // Every right is granted, so a refusal seen in these tests comes from the screen itself
        // and not from the user's rights.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        entra();
        dm = crea(demoAdmin());
        dm->contexto().estaciones = [] {
            return QStringList{QStringLiteral("CAF1"), QStringLiteral("CAF2")};
        };
        // Turns a user number into a readable name; the daily meals grid is later expected to show
        // "Usuario 1" from it.
        dm->contexto().nombreUsuario = [](int numero) { return QStringLiteral("Usuario %1").arg(numero); };
        instalaDialogosCafeteria(*dm);
        cajas = std::make_unique<DialogScript>();
    }
    // Any message box still recorded at the end fails the test, with its title and text. A test
    // that expects boxes must therefore check them and replace the script before it finishes.
    void TearDown() override
    {
        for (const ShownDialog &caja : cajas->shown()) {
            ADD_FAILURE() << "caja: " << caja.titulo.toStdString() << " / " << caja.mensaje.toStdString();
        }
        // The script and the module go before the base fixture, which holds the session and the
        // server they were set up on.
        cajas.reset();
        dm.reset();
        CafeteriaEndToEndTest::TearDown();
    }

    // Takes the display text of each cell, joined with a bar, so a comparison sees what the user
    // sees: an hour stored as 0715 comes out as 07:15.
    static QStringList filasDeModelo(QAbstractItemModel *modelo)
    {
        QStringList filas;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < modelo->columnCount(); ++c) {
                celdas << modelo->index(r, c).data().toString();
            }
            filas << celdas.join(u'|');
        }
        return filas;
    }
    static QStringList titulos(QAbstractItemModel *modelo)
    {
        QStringList t;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            t << modelo->headerData(c, Qt::Horizontal).toString();
        }
        return t;
    }
    // Types a cell of the grid's row as a user would.
    static void escribe(VelaDbGrid &grid, int fila, const char *campo, const QString &texto)
    {
        // The column is found by field name, so a test does not depend on the order of the
        // columns. A failed ASSERT leaves only this helper; the calling test goes on.
        const int columna = grid.tableModel()->columnOf(QLatin1String(campo));
        ASSERT_GE(columna, 0) << campo;
        // Writes with the edit role, the one an item editor commits with, so the model's own
        // conversion and refusal apply. A refused text returns false and is reported with the
        // field's name.
        EXPECT_TRUE(grid.model()->setData(grid.model()->index(fila, columna), texto, Qt::EditRole)) << campo;
    }

    std::unique_ptr<DmCafeteria> dm;
    // Held by pointer so that a test can drop the recorded boxes and start a new script halfway.
    std::unique_ptr<DialogScript> cajas;
};

// Adds a meal counted as extras, then edits the same row to count it as consumed. Each choice must
// zero the other count, disable its editor and reach the table that way.
TEST_F(PantallasCafeteriaTest, theDailyMealsScreenAddsAMealAndTheDialogsCountChoiceZeroesTheOther)
{
    CafDiarias pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // Stays attached to the model for the whole test, so the insert and the edit below are also
    // checked for consistent row signals and indexes.
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(titulos(pantalla.grid()->model()),
              (QStringList{"Hora", "Tipo", "Comidas", "Extras", "Estación", "Modificó", "Regla", "T.Extra"}));
    EXPECT_EQ(pantalla.fecha()->value(), fecha);
    ModalScript script;
    // Queued now but run later, inside doInsert, while the dialog is open; hence the captures by
    // reference and the use of the module's data set from within.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCafDiarias &>(forma);
        EXPECT_TRUE(d.comidas()->isEnabled());
        EXPECT_TRUE(d.extrasAutorizadas()->isEnabled());
        auto *tipo = d.findChild<QComboBox *>(QStringLiteral("CF_TIPO"));
        ASSERT_NE(tipo, nullptr);
        EXPECT_EQ(tipo->currentText(), QStringLiteral("1")) << tipo->count() << " " << tipo->currentIndex();
        dm->cdsCafDiarias().field(QStringLiteral("CF_HORA")).setAsString(QStringLiteral("0715"));
        // Set to "S" beforehand so that the click on the extras has something to undo: the flag
        // must come back as "N", which an untouched default could not prove.
        dm->cdsCafDiarias().field(QStringLiteral("CF_REG_EXT")).setAsString(QStringLiteral("S"));
        d.extras()->click();
        EXPECT_EQ(dm->cdsCafDiarias().field(QStringLiteral("CF_COMIDAS")).asInteger(), 0);
        EXPECT_EQ(dm->cdsCafDiarias().field(QStringLiteral("CF_REG_EXT")).asString(), QStringLiteral("N"));
        EXPECT_FALSE(d.comidas()->isEnabled());
        EXPECT_FALSE(d.tiempoExtra()->isEnabled());
        EXPECT_TRUE(d.extrasAutorizadas()->isEnabled());
        dm->cdsCafDiarias().field(QStringLiteral("CF_EXTRAS")).setAsInteger(2);
        // OK stores the row and the dialog is still used afterwards; the Cancel click that follows
        // does not take the stored meal back, as the query after doInsert shows.
        d.ok()->click();
        EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
        testing::capturaSiSePide(&d, QStringLiteral("edit_caf_diarias"));
        d.cancelar()->click();
    });
    pantalla.doInsert();
    EXPECT_EQ(script.pendingAnswers(), 0);
    // Fifth and sixth values are the counts: 0 meals and 2 extras, the result of choosing the
    // extras and typing 2.
    EXPECT_EQ(comidasGuardadas(), QStringList{QStringLiteral("1|2026-03-14|0715|1|0|2|1|0")});
    // The same row as the grid shows it: the hour gets its colon, the station is empty and the
    // user number has become a name.
    EXPECT_EQ(filasDeModelo(pantalla.grid()->model()),
              QStringList{QStringLiteral("07:15|1|0|2||Usuario 1|0|N")});
    testing::capturaSiSePide(&pantalla, QStringLiteral("caf_diarias"));

    // "Consumidas" zeroes the extras; the dialog keeps the choice between openings of one instance.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCafDiarias &>(forma);
        d.consumidas()->click();
        EXPECT_EQ(dm->cdsCafDiarias().field(QStringLiteral("CF_EXTRAS")).asInteger(), 0);
        EXPECT_FALSE(d.extrasAutorizadas()->isEnabled());
        dm->cdsCafDiarias().field(QStringLiteral("CF_COMIDAS")).setAsInteger(1);
        d.ok()->click();
        d.cancelar()->click();
    });
    pantalla.doEdit();
    // Still one row at 0715, with the counts turned from 0 and 2 into 1 and 0, so the edit changed
    // the meal instead of adding another.
    EXPECT_EQ(comidasGuardadas(), QStringList{QStringLiteral("1|2026-03-14|0715|1|1|0|1|0")});
}

// Three meals in the period must give one total line for each type, and adding, deleting and
// modifying must each end in a message with the rows untouched.
TEST_F(PantallasCafeteriaTest, thePeriodScreenRefusesChangesAndShowsTheTotalsByType)
{
    // Two of the three meals share type 2, with 2 and 1 meals, so the totals have something to add
    // up.
    for (const auto &[hora, tipo, comidas] :
         {std::tuple{"0700", 1, 1}, std::tuple{"1300", 2, 2}, std::tuple{"1400", 2, 1}}) {
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS) "
                    "VALUES (1, '2026-03-14', ?, ?, ?, 0)"),
                {QLatin1String(hora), tipo, comidas});
    }
    // Must be in place before the screen connects, since the fetch takes its dates from the active
    // period. Three days either side of the session's date take in the meals just inserted.
    dm->contexto().periodoActivo = [this] {
        DatosPeriodo p;
        p.inicioAsis = fecha - 3;
        p.finAsis = fecha + 3;
        return p;
    };
    CafPeriodo pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 3);
    // Type 1 has its single meal; type 2 has 2 + 1 = 3; neither has extras.
    EXPECT_EQ(filasDeModelo(pantalla.totales()->model()), (QStringList{"1|1|0", "2|3|0"}));
    EXPECT_EQ(titulos(pantalla.totales()->model()), (QStringList{"Tipo:", "Comidas:", "Extras:"}));
    testing::capturaSiSePide(&pantalla, QStringLiteral("caf_periodo"));
    // One answer for each of the three refusals below, because each one opens a box that waits for
    // a button.
    cajas->answer({mrOk, mrOk, mrOk});
    pantalla.doInsert();
    pantalla.doDelete();
    pantalla.doEdit();
    QStringList mensajes;
    for (const ShownDialog &caja : cajas->shown()) {
        mensajes << caja.mensaje;
    }
    EXPECT_EQ(mensajes, (QStringList{QString::fromUtf8("No Se Puede Agregar En Comidas Del Período"),
                                     QString::fromUtf8("No Se Puede Borrar En Comidas Del Período"),
                                     QString::fromUtf8("No Se Puede Modificar En Comidas Del Período")}));
    // The three expected boxes would otherwise fail the test in TearDown. The old script is
    // destroyed before the new one is built, so the two never exist together.
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 3);
}

// Only the second inviter gets an invitation. The grid must go from no rows to one when the key
// changes, which shows that a new fetch took place.
TEST_F(PantallasCafeteriaTest, choosingAnotherInviterFetchesItsInvitationsAtOnce)
{
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT IV_CODIGO, IV_NOMBRE FROM INVITA ORDER BY IV_CODIGO LIMIT 2"));
    std::vector<int> codigos;
    while (q.next()) {
        codigos.push_back(q.value(0).toInt());
        // Each inviter read from the table is also put into the fixture's local data set, with its
        // code and name.
        invitadores.append();
        invitadores.field(QStringLiteral("IV_CODIGO")).setAsInteger(q.value(0).toInt());
        invitadores.field(QStringLiteral("IV_NOMBRE")).setAsString(q.value(1).toString());
        invitadores.post();
    }
    // The checks below index both codes, so the test stops here if the demo has fewer than two
    // inviters.
    ASSERT_EQ(codigos.size(), 2U);
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO CAF_INV (IV_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS) VALUES (?, "
                       "'2026-03-14', '1200', 1, 3)"),
        {codigos[1]});
    CafInvita pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // On connecting, the first inviter is the one chosen, and it has no invitations on this date.
    EXPECT_EQ(dm->invitador(), codigos[0]);
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 0);
    pantalla.invitador()->setLlave(QString::number(codigos[1]));
    // The key is set by code and not typed, so the test itself emits the signal that tells the
    // screen a valid key was entered.
    emit pantalla.invitador()->validKey();
    EXPECT_EQ(dm->invitador(), codigos[1]);
    EXPECT_EQ(filasDeModelo(pantalla.grid()->model()), QStringList{QStringLiteral("12:00|1|3|0|||0|N")});
    testing::capturaSiSePide(&pantalla, QStringLiteral("caf_invita"));
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCafInvita &>(forma);
        // The edit dialog shows the inviter as its code, " = " and more text; only the code is
        // compared, so the check does not depend on the name.
        EXPECT_TRUE(d.invitador()->text().startsWith(QString::number(codigos[1]) + QStringLiteral(" = ")));
        testing::capturaSiSePide(&d, QStringLiteral("edit_caf_invita"));
        d.cancelar()->click();
    });
    pantalla.doEdit();
    EXPECT_EQ(script.pendingAnswers(), 0);
}

// Follows one row of the grid from typing to the table: employee 2, a date changed in the cell's
// editor, and a count of 2 that must be stored as extras.
TEST_F(PantallasCafeteriaTest, theMealGridSavesTheTypedCountsAsExtrasAndItsDateCellEditsWithADateEditor)
{
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &g = dynamic_cast<GridComidas &>(forma);
        VelaDbGrid &grid = *g.grid();
        QAbstractItemModelTester tester(grid.model());
        EXPECT_EQ(titulos(grid.model()),
                  (QStringList{"Número", "Nombre Completo", "Fecha", "Hora", "Tipo", "Comidas", "Estación"}));
        g.agregar();
        escribe(grid, 0, "CB_CODIGO", QStringLiteral("2"));
        escribe(grid, 0, "CF_HORA", QStringLiteral("1245"));
        escribe(grid, 0, "COMIDAS", QStringLiteral("2"));
        // A digit typed on the date cell opens the date editor of the cell.
        const int columnaFecha = grid.tableModel()->columnOf(QStringLiteral("CF_FECHA"));
        grid.setFocus();
        // The key goes to the current cell, so the date cell must be current before the digit is
        // sent.
        grid.setCurrentIndex(grid.model()->index(0, columnaFecha));
        QTest::keyClick(&grid, Qt::Key_1);
        auto *editor = grid.findChild<VelaFecha *>(QStringLiteral("ZFecha"));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        testing::capturaSiSePide(&g, QStringLiteral("grid_comidas"));
        // Leaving the cell takes the editor's date into the row.
        editor->setValue(fecha + 1);
        // Moving to the hour cell commits the editor. The row now has the day after the session's
        // date, which is why the final query looks at 2026-03-15.
        grid.setCurrentIndex(grid.model()->index(0, grid.tableModel()->columnOf(QStringLiteral("CF_HORA"))));
        EXPECT_EQ(dm->cdsComidas().field(QStringLiteral("CF_FECHA")).asDateTime(), fecha + 1);
        g.extras()->click();
        // Enter through the last column appends an empty row, which OK leaves out.
        ClientDataSet &comidas = dm->cdsComidas();
        // Key events need the window active and the grid focused, and the pending events have to
        // run before the first Return is sent.
        QApplication::setActiveWindow(&g);
        grid.setFocus();
        QApplication::processEvents();
        // Being in insert is not enough, as a typed row may be in that state too. Employee 0 tells
        // the appended empty row from the first, which has employee 2.
        const auto filaNueva = [&comidas] {
            return comidas.state() == DataSetState::Insert &&
                   comidas.field(QStringLiteral("CB_CODIGO")).asInteger() == 0;
        };
        // Return is pressed until the empty row appears, at most 12 times, so a grid that never
        // appends one fails the check below instead of looping forever.
        for (int n = 0; n < 12 && !filaNueva(); ++n) {
            QTest::keyClick(&grid, Qt::Key_Return);
        }
        ASSERT_EQ(comidas.state(), DataSetState::Insert);
        EXPECT_EQ(comidas.field(QStringLiteral("CB_CODIGO")).asInteger(), 0);
        g.ok()->click();
        EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
        // No change left and the data set back in browse: the filled row was saved and the empty
        // one did not remain pending.
        EXPECT_EQ(dm->cdsComidas().changeCount(), 0);
        EXPECT_EQ(dm->cdsComidas().state(), DataSetState::Browse);
    });
    dm->editarGridComidas(true);
    EXPECT_EQ(script.pendingAnswers(), 0);
    // The count typed as 2 is in CF_EXTRAS and CF_COMIDAS is 0, because the extras option was
    // chosen before OK.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO, CF_FECHA, CF_HORA, CF_COMIDAS, CF_EXTRAS FROM CAF_COME WHERE "
                             "CF_FECHA = '2026-03-15'")),
        QStringList{QStringLiteral("2|2026-03-15|1245|0|2")});
}

// Adds an exit punch through the dialog and another through the grid, both with an hour taken from
// a schedule button instead of typed.
TEST_F(PantallasCafeteriaTest, theGatehouseDialogAndGridTakeThePunctualTimesAndTheKind)
{
    CasDiarias pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    EXPECT_EQ(titulos(pantalla.grid()->model()),
              (QStringList{"Hora", "Tipo", "Caseta", "Regla", "Observaciones"}));
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCasDiarias &>(forma);
        EXPECT_TRUE(d.entrada()->isChecked());
        d.salida()->click();
        // Button 1 fills in 1800 and button 0, used in the grid further down, 0800: the end and
        // the start of the schedule served to this test.
        d.puntual(1)->click();
        EXPECT_EQ(dm->cdsCasDiarias().field(QStringLiteral("AL_HORA")).asString(), QStringLiteral("1800"));
        d.ok()->click();
        EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
        testing::capturaSiSePide(&d, QStringLiteral("edit_cas_diarias"));
        d.cancelar()->click();
    });
    // Answers are used in the order queued: the first belongs to doInsert and this one to doEdit,
    // which must find the exit kind that was saved.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCasDiarias &>(forma);
        EXPECT_TRUE(d.salida()->isChecked());
        d.cancelar()->click();
    });
    // The session's default date is another day: the schedule asked is that of the punch's day.
    dm->contexto().fechaDefault = [this] { return fecha + 7; };
    pantalla.doInsert();
    pantalla.doEdit();
    // The grid opened below starts from the session's default date, and its punch is expected on
    // 14 March, so the date is put back first.
    dm->contexto().fechaDefault = [this] { return fecha; };
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CB_CODIGO, AL_HORA, AL_ENTRADA FROM ACCESLOG WHERE AL_FECHA = '2026-03-14'")),
              QStringList{QStringLiteral("1|1800|N")});
    // A single schedule was requested, for 14 March, although the default date stood at 21 March
    // during the insert.
    EXPECT_EQ(horariosPedidos, QStringList{QStringLiteral("T1-2026-03-14")});
    testing::capturaSiSePide(&pantalla, QStringLiteral("cas_diarias"));

    script.answer([&](QDialog &forma) {
        auto &g = dynamic_cast<GridCaseta &>(forma);
        VelaDbGrid &grid = *g.grid();
        // With no row there is no employee whose schedule could be asked; the button becomes
        // available once an employee is typed.
        EXPECT_FALSE(g.puntual(0)->isEnabled());
        g.agregar();
        escribe(grid, 0, "CB_CODIGO", QStringLiteral("3"));
        EXPECT_TRUE(g.puntual(0)->isEnabled());
        g.puntual(0)->click();
        EXPECT_EQ(dm->cdsCaseta().field(QStringLiteral("AL_HORA")).asString(), QStringLiteral("0800"));
        // The kind is typed as the word shown to the user and stored as a flag: "Salida" ends up
        // as "N" in AL_ENTRADA.
        escribe(grid, 0, "AL_ENTRADA", QStringLiteral("Salida"));
        testing::capturaSiSePide(&g, QStringLiteral("grid_caseta"));
        g.ok()->click();
        EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
        EXPECT_EQ(dm->cdsCaseta().changeCount(), 0);
    });
    dm->editarGridCaseta(true);
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CB_CODIGO, AL_HORA, AL_ENTRADA FROM ACCESLOG WHERE AL_FECHA = '2026-03-14' "
                  "ORDER BY CB_CODIGO")),
              (QStringList{QStringLiteral("1|1800|N"), QStringLiteral("3|0800|N")}));
}

} // namespace cardo
