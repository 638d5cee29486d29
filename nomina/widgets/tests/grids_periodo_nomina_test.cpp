/*
 * Drives the payroll period's grids, dialogs and query screens the way a user would, then checks
 * the datasets, the shown messages and the rows in the database. A form opened by the data module
 * or a screen is modal, so a test queues its answers on a ModalScript first; the queued lambda
 * runs while the opening call is still waiting, and the database checks come after that call
 * returns. The lambdas and the test bodies share the base fixture's data module, period, concepts
 * and recorded messages. A lambda therefore has to close its form on every path, or the opening
 * call would not return.
 */
#include "nomina/tests/nomina_test_support.h"

#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/dialogos_periodo_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"
#include "nomina/widgets/grid_nom_montos.h"
#include "nomina/widgets/grid_pago_recibos.h"
#include "nomina/widgets/nom_excepciones_periodo.h"
#include "nomina/widgets/nom_edit_excep_globales.h"
#include "nomina/widgets/nom_edit_datos_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_montos.h"
#include "nomina/widgets/tipo_excepcion.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <map>

namespace cardo {

// The dialogs and commands are installed once per test over the base fixture's data module. Tests
// reach a grid through the data module, or a shell command through its registered name.
class GridsPeriodoNominaTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the installers below take the data module by reference.
        NominaEndToEndTest::SetUp();
        // Every right is granted, so what a test sees refused comes from the period's status or
        // the data and not from the user's permissions.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        instalaDialogosNomina(*dm);
        instalaDialogosPeriodoNomina(*dm);
        // The registration hands over a name and an action for each command. Keeping them in a map
        // lets a test run a command by name with no shell or menu present.
        registraComandosPeriodoNomina(*dm, [this](const QString &accion, std::function<void()> ejecuta) {
            comandos[accion] = std::move(ejecuta);
        });
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the dialogs were installed with the data module, so they are
        // released before the base takes its own state down.
        cajas.reset();
        liberaDialogosNomina();
        NominaEndToEndTest::TearDown();
    }

    // Gives the field name of the current column, or an empty string when that column has no
    // field, so a comparison fails instead of dereferencing null.
    static QString campoActual(const BaseGridEdicion &g)
    {
        const Field *f = g.grid()->tableModel()->fieldAt(g.grid()->currentIndex().column());
        return f != nullptr ? f->fieldName() : QString();
    }
    // Moves the current cell to the column of the named field and stays on the same row. A name
    // with no column records a failure but does not stop the test, which goes on from the old
    // cell.
    static void vaA(BaseGridEdicion &g, const char *campo)
    {
        const DataSetTableModel *m = g.grid()->tableModel();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->fieldAt(c) != nullptr && m->fieldAt(c)->fieldName() == QLatin1String(campo)) {
                // Qt gives keyboard focus only to widgets of the active window, so the form is
                // activated before the grid asks for focus.
                QApplication::setActiveWindow(&g);
                g.grid()->setFocus();
                // With no current cell the row is -1; the maximum turns that into row 0, because
                // an index with a negative row would be invalid.
                g.grid()->setCurrentIndex(m->index(std::max(g.grid()->currentIndex().row(), 0), c));
                return;
            }
        }
        ADD_FAILURE() << "sin columna " << campo;
    }
    // A new day/hour row of employee 2 with its kind and motive, left in insert mode.
    static void agregaExcepcion(ClientDataSet &ds, const QString &tipo, int motivo)
    {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
        ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(tipo);
        ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(motivo);
    }

    // Keyed by command name. Registering the same name again would replace the earlier action.
    std::map<QString, std::function<void()>> comandos;
    // Held by pointer so that the script can be ended before the rest of the fixture is taken
    // down.
    std::unique_ptr<DialogScript> cajas;
};

// First the lookup table by itself, then the same letters as key presses in the open grid, and
// last the row in the database.
TEST_F(GridsPeriodoNominaTest, hotLettersSetTheKindAndEnterFollowsTheRowsKind)
{
    // Every letter of the table, in either case, and the keys that are none.
    const struct
    {
        char letra;
        const char *tipo; // nullptr: no hot letter
        int motivo;
    } letras[] = {{'v', "D", 6},  {'V', "D", 6}, {'2', "H", 2},     {'p', "D", 15},
                  {'h', "D", 12}, {'e', "H", 1}, {'z', nullptr, 0}, {'9', nullptr, 0}};
    for (const auto &l : letras) {
        SCOPED_TRACE(l.letra);
        const LetraExcepcion *e = letraExcepcion(QLatin1Char(l.letra));
        // Compares presence with presence: a letter that should be unknown must give null, and the
        // guard below then skips its fields. A mismatch stops the test before a null entry is
        // read.
        ASSERT_EQ(e != nullptr, l.tipo != nullptr);
        if (e != nullptr) {
            EXPECT_EQ(QString::fromLatin1(e->tipo), QString::fromLatin1(l.tipo));
            EXPECT_EQ(e->motivo, l.motivo);
        }
    }
    ModalScript forms;
    // The lambda runs inside editarGridDiasHoras further down; nothing in it happens at this
    // point.
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridDiasHoras &>(form);
        // Watches the model until the lambda ends, so the rows and edits made below also check
        // that the model's signals and indexes stay consistent.
        QAbstractItemModelTester tester(g.grid()->model());
        QStringList textos;
        for (int i = 0; i < g.operacion()->count(); ++i) {
            textos.append(g.operacion()->itemText(i));
        }
        EXPECT_EQ(textos,
                  (QStringList{QStringLiteral("Reportar Error"), QStringLiteral("Dejar Anteriores"),
                               QStringLiteral("Sumar Días/Horas"), QStringLiteral("Sustituir Días/Horas")}));
        ClientDataSet &ds = dm->cdsExcepciones();
        EXPECT_EQ(ds.recordCount(), 0);
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
        // The hot letter is pressed on the motive column of a row that has only its employee. One
        // key fills two fields: V writes kind D and motive 6, and the cell moves on to the date.
        vaA(g, "FA_MOTIVO");
        QTest::keyClick(g.grid(), Qt::Key_V);
        EXPECT_EQ(ds.field(QStringLiteral("FA_DIA_HOR")).asString(), QStringLiteral("D"));
        EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 6);
        EXPECT_EQ(campoActual(g), QStringLiteral("FA_FEC_INI"));
        // The accepted letter moved the cell away, so it is brought back before trying a letter
        // that means nothing. Z must change neither the motive, still 6, nor the cell.
        vaA(g, "FA_MOTIVO");
        QTest::keyClick(g.grid(), Qt::Key_Z);
        EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 6) << "swallowed";
        EXPECT_EQ(campoActual(g), QStringLiteral("FA_MOTIVO"));
        // A digit can be a hot key too: 2 turns the day row into an hour row with motive 2,
        // overwriting the D and 6 left by V.
        QTest::keyClick(g.grid(), Qt::Key_2);
        EXPECT_EQ(ds.field(QStringLiteral("FA_DIA_HOR")).asString(), QStringLiteral("H"));
        EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 2);
        // An hour row skips "Días".
        QTest::keyClick(g.grid(), Qt::Key_Return);
        EXPECT_EQ(campoActual(g), QStringLiteral("FA_HORAS"));
        // The date and hours are written through the dataset, since only the kind and the motive
        // are under test as typed input.
        ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(periodo.inicioAsis.days() + 5));
        ds.field(QStringLiteral("FA_HORAS")).setAsFloat(2);
        testing::capturaSiSePide(&g, QStringLiteral("grid_dias_horas"));
        g.ok()->click();
        // Ends the modal call if the grid is still open after saving.
        g.cancelar()->click();
    });
    dm->editarGridDiasHoras(true);
    // Kind H and motive 2 were never set through the dataset, so finding this row shows that what
    // the hot key wrote reached the table.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE PE_NUMERO = 3 AND CB_CODIGO = 2 AND "
                                    "FA_DIA_HOR = 'H' AND FA_MOTIVO = 2 AND FA_HORAS = 2")),
              1);
}

// Ctrl+F: the employee search on "Número", the type chooser on "Tipo" (a hot letter and Enter in
// it), and then "Fecha"; the chooser proposes the row's kind and answers false when cancelled.
TEST_F(GridsPeriodoNominaTest, theSearchKeyFindsTheEmployeeAndChoosesTheKind)
{
    int busquedas = 0;
    // Replaces the employee search with one that finds employee 3 at once. The counter shows later
    // that Ctrl+F opened it a single time, and not again on the kind column.
    dm->contexto().buscaEmpleado = [&busquedas](QString &numero, QString &nombre) {
        ++busquedas;
        numero = QStringLiteral("3");
        nombre = QStringLiteral("Martínez Soto, Ana");
        return true;
    };
    {
        ModalScript forms;
        // Answers the grid. The second answer, queued below, serves the chooser that this lambda
        // opens with Ctrl+F while it is still running, so the two are nested and the order of
        // queuing matters.
        forms.answer([this](QDialog &form) {
            auto &g = dynamic_cast<GridDiasHoras &>(form);
            ClientDataSet &ds = dm->cdsExcepciones();
            ds.append();
            vaA(g, "CB_CODIGO");
            QTest::keyClick(g.grid(), Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
            // Gives the row a known kind, D with motive 6, so the chooser has something to propose
            // when it opens.
            ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("D"));
            ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(6);
            vaA(g, "FA_MOTIVO");
            // This call returns only once the chooser has closed, so the lines after it already
            // see the new kind: D and 6 have become H and 3.
            QTest::keyClick(g.grid(), Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(ds.field(QStringLiteral("FA_DIA_HOR")).asString(), QStringLiteral("H"));
            EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 3);
            EXPECT_EQ(campoActual(g), QStringLiteral("FA_FEC_INI"));
            // Drops the unfinished row before closing, as this test is not about saving.
            ds.cancel();
            g.cancelar()->click();
        });
        forms.answer([](QDialog &form) {
            auto &tipos = dynamic_cast<TipoExcepcion &>(form);
            EXPECT_EQ(tipos.windowTitle(), QStringLiteral("Tipo de Excepciones"));
            // The fixed positions checked below depend on this length and order. Day kind 6 sits
            // at row 13, and pressing 3 selects row 6, which comes back as kind H with motive 3.
            ASSERT_EQ(tipos.lista()->count(), 22);
            EXPECT_EQ(tipos.lista()->item(0)->text(), QStringLiteral("O : Horas Ordinarias"));
            EXPECT_EQ(tipos.lista()->item(21)->text(), QStringLiteral("P : Días Prima Vacacional"));
            // The row's kind: days, vacation.
            EXPECT_EQ(tipos.lista()->currentRow(), 13);
            testing::capturaSiSePide(&tipos, QStringLiteral("tipo_excepcion"));
            QTest::keyClick(tipos.lista(), Qt::Key_3);
            EXPECT_EQ(tipos.lista()->currentRow(), 6);
            QTest::keyClick(tipos.lista(), Qt::Key_Return);
        });
        dm->editarGridDiasHoras(true);
        EXPECT_EQ(busquedas, 1);
        EXPECT_EQ(forms.shown(),
                  (std::vector<QString>{QStringLiteral("GridDiasHoras"), QStringLiteral("TipoExcepcion")}));
    }

    // The chooser called directly, with a proposed kind, the key pressed, whether it is accepted,
    // and the expected result. Accepting D 15 when D 15 was proposed returns false, since nothing
    // changed, while H 0 replaced by D 15 returns true. The kind X 99 is not in the list, so row 0
    // is proposed and Enter takes H 0.
    const struct
    {
        const char *tipo;
        int motivo;
        Qt::Key tecla;
        bool acepta;
        bool cambia;
        const char *nuevoTipo;
        int nuevoMotivo;
    } casos[] = {
        {"H", 0, Qt::Key_P, true, true, "D", 15},
        {"D", 15, Qt::Key_P, true, false, "D", 15},
        {"H", 0, Qt::Key_V, false, false, "", -1},
        {"X", 99, Qt::Key_Return, true, true, "H", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << c.motivo);
        ModalScript chooser;
        int propuesto = -1;
        chooser.answer([&](QDialog &form) {
            auto &tipos = dynamic_cast<TipoExcepcion &>(form);
            // Read before any key is sent, because the key moves the current row.
            propuesto = tipos.lista()->currentRow();
            QTest::keyClick(tipos.lista(), c.tecla);
            if (c.acepta) {
                QTest::keyClick(tipos.lista(), Qt::Key_Return);
            } else {
                tipos.cancelar()->click();
            }
        });
        QString tipo;
        int motivo = -1;
        // True means that a choice was accepted and differs from the kind passed in. Callers
        // cannot tell a cancelled chooser from an unchanged choice by this value alone.
        EXPECT_EQ(escogeTipoExcepcion(QString::fromLatin1(c.tipo), c.motivo, tipo, motivo), c.cambia);
        // After a cancel the two outputs are not compared, so the values given for them in that
        // case carry no expectation.
        if (c.acepta) {
            EXPECT_EQ(tipo, QString::fromLatin1(c.nuevoTipo));
            EXPECT_EQ(motivo, c.nuevoMotivo);
        }
        if (QString::fromLatin1(c.tipo) == QLatin1String("X")) {
            EXPECT_EQ(propuesto, 0);
        }
    }
}

// "Fecha" has a date editor over its cell while the cell is current: a typed character goes to it,
// and Enter returns to "Días" on a day row and to "Horas" on an hour row.
TEST_F(GridsPeriodoNominaTest, theDateEditorOverFechaTakesWhatIsTyped)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridDiasHoras &>(form);
        // The editor is found by its object name, which ends in the field's name; renaming either
        // one breaks this lookup.
        auto *fecha = g.findChild<VelaFecha *>(QStringLiteral("zFecha_FA_FEC_INI"));
        ASSERT_NE(fecha, nullptr);
        ClientDataSet &ds = dm->cdsExcepciones();
        const DateTime dia(periodo.inicioAsis.days() + 2);
        // One row of each kind, because the cell that follows the date depends on the kind.
        for (const char *tipo : {"D", "H"}) {
            SCOPED_TRACE(tipo);
            agregaExcepcion(ds, QString::fromLatin1(tipo), QLatin1String(tipo) == QLatin1String("H") ? 1 : 0);
            // The grid on the new row, as when the user adds it there.
            g.grid()->setCurrentIndex(g.grid()->model()->index(g.grid()->model()->rowCount() - 1, 0));
            vaA(g, "FA_FEC_INI");
            // The middle of the date's cell, where the editor lies while the cell is current.
            const QPoint centro =
                g.grid()->viewport()->mapTo(&g, g.grid()->visualRect(g.grid()->currentIndex()).center());
            // The point was taken while the date cell was current; after this move the current
            // index is another cell and would give another place.
            vaA(g, "FA_MOTIVO");
            EXPECT_FALSE(fecha->isVisible());
            // Once the editor is hidden, a click on the date's cell reaches the grid.
            EXPECT_EQ(g.childAt(centro), g.grid()->viewport());
            vaA(g, "FA_FEC_INI");
            EXPECT_TRUE(fecha->isVisible());
            QWidget *bajoElRaton = g.childAt(centro);
            // childAt returns the deepest widget at the point, which may be a part inside the
            // editor, so both the editor and its descendants count.
            EXPECT_TRUE(bajoElRaton == fecha || fecha->isAncestorOf(bajoElRaton));
            // The key is sent to the grid, not to the editor: the grid has to pass the focus on
            // for typing to start.
            QTest::keyClick(g.grid(), Qt::Key_1);
            EXPECT_TRUE(fecha->hasFocus());
            // Sets the whole date instead of typing it digit by digit. Enter then has to carry the
            // value into the field and move the cell.
            fecha->setValue(dia);
            QTest::keyClick(fecha, Qt::Key_Return);
            EXPECT_EQ(ds.field(QStringLiteral("FA_FEC_INI")).asDateTime(), dia);
            EXPECT_EQ(campoActual(g), QLatin1String(tipo) == QLatin1String("H") ? QStringLiteral("FA_HORAS")
                                                                                : QStringLiteral("FA_DIAS"));
            testing::capturaSiSePide(&g, QStringLiteral("grid_dias_horas_fecha"));
        }
        // Removes the two rows added by the loop, so nothing is pending when the grid closes.
        ds.cancelUpdates();
        g.cancelar()->click();
    });
    dm->editarGridDiasHoras(true);
}

// The date editor over "Fecha" shows the date of the row it is over: after a move to another row,
// when the row's date changes under it, and when a cancelled edit gives the row its date back.
TEST_F(GridsPeriodoNominaTest, theDateEditorShowsTheDateOfItsRow)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridDiasHoras &>(form);
        auto *fecha = g.findChild<VelaFecha *>(QStringLiteral("zFecha_FA_FEC_INI"));
        ASSERT_NE(fecha, nullptr);
        ClientDataSet &ds = dm->cdsExcepciones();
        // Two different dates, one and three days after the start, so an editor still showing the
        // other row's date cannot pass.
        const DateTime dias[] = {DateTime(periodo.inicioAsis.days() + 1),
                                 DateTime(periodo.inicioAsis.days() + 3)};
        for (const DateTime &dia : dias) {
            agregaExcepcion(ds, QStringLiteral("D"), 0);
            ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(dia);
            ds.field(QStringLiteral("FA_DIAS")).setAsFloat(1);
            ds.post();
        }
        ASSERT_EQ(ds.recordCount(), 2);
        QString textoPrimera;
        // Row 0 is visited twice. The second visit shows that the editor goes back to the first
        // date after row 1, and it leaves row 0 current for the edit below.
        for (const int fila : {0, 1, 0}) {
            SCOPED_TRACE(fila);
            g.grid()->setCurrentIndex(g.grid()->model()->index(fila, 0));
            vaA(g, "FA_FEC_INI");
            EXPECT_TRUE(fecha->isVisible());
            EXPECT_EQ(fecha->value(), ds.field(QStringLiteral("FA_FEC_INI")).asDateTime());
            const QRect celda = g.grid()->visualRect(g.grid()->currentIndex());
            // The editor and the cell are measured in different widgets, so both corners are
            // converted to the form's coordinates before comparing.
            EXPECT_EQ(fecha->mapTo(&g, QPoint()), g.grid()->viewport()->mapTo(&g, celda.topLeft()));
            if (fila == 0) {
                // Kept as the text to expect once the edit below has been cancelled.
                textoPrimera = fecha->texto();
            }
        }
        EXPECT_NE(textoPrimera, QString());
        // The field is changed behind the editor's back. The editor must follow from day +1 to day
        // +3, and return to day +1 when the cancel restores the row, in its value and in its
        // visible text.
        ds.edit();
        ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(dias[1]);
        EXPECT_EQ(fecha->value(), dias[1]);
        EXPECT_NE(fecha->texto(), textoPrimera);
        ds.cancel();
        EXPECT_EQ(fecha->value(), dias[0]);
        EXPECT_EQ(fecha->texto(), textoPrimera);
        testing::capturaSiSePide(&g, QStringLiteral("grid_dias_horas_editor_fecha"));
        ds.cancelUpdates();
        g.cancelar()->click();
        g.cancelar()->click();
    });
    dm->editarGridDiasHoras(true);
}

// The query screen adds and modifies one day/hour row in its dialog: the employee is typed only on
// a new row.
TEST_F(GridsPeriodoNominaTest, theDayAndHourScreenEditsOneRowInItsDialog)
{
    // Set before the screen is used: adding is refused in some later states of the period, which
    // the command test below goes through.
    periodo.status = StatusPeriodo::spSinCalcular;
    NomExcepcionesPeriodo pantalla(QStringLiteral("NomExcepciones"), *dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // The period may already have rows, so the insert is checked as a difference and not as a
    // total.
    const int antes =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    {
        ModalScript forms;
        forms.answer([this](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosDiasHoras &>(form);
            EXPECT_EQ(d.objectName(), QStringLiteral("NomEditExcepDiasHoras"));
            ASSERT_NE(d.empleado(), nullptr);
            EXPECT_TRUE(d.empleado()->isEnabled());
            // The dialog edits the data module's own dataset, so writing its fields here stands
            // for filling in the dialog's controls.
            ClientDataSet &ds = dm->cdsExcepciones();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
            ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("H"));
            ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(1);
            ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(periodo.inicioAsis.days() + 1));
            ds.field(QStringLiteral("FA_HORAS")).setAsFloat(3);
            testing::capturaSiSePide(&d, QStringLiteral("nom_edit_excep_dias_horas"));
            d.ok()->click();
            // If the save is refused the dialog stays open. Cancelling lets doInsert return, and
            // the counts below then report the failure where the test would otherwise hang.
            if (d.isVisible()) {
                d.cancelar()->click();
            }
        });
        pantalla.doInsert();
        EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("NomEditExcepDiasHoras")});
    }
    // The total shows that one row was added, and the next count that it is the row entered here.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3")),
              antes + 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE PE_NUMERO = 3 AND CB_CODIGO = 2 AND "
                                    "FA_DIA_HOR = 'H' AND FA_MOTIVO = 1 AND FA_HORAS = 3")),
              1);
    // An existing row keeps its employee.
    ASSERT_TRUE(dm->cdsExcepciones().locate(QStringLiteral("CB_CODIGO"), 2));
    {
        ModalScript forms;
        // Starts as true so that the final check also fails if the dialog never opened.
        bool habilitado = true;
        forms.answer([&habilitado](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosDiasHoras &>(form);
            habilitado = d.empleado()->isEnabled();
            d.cancelar()->click();
        });
        pantalla.doEdit();
        EXPECT_FALSE(habilitado);
    }
    pantalla.close();
}

// The amounts screen adds one row in its dialog: one amount edit, the employee typed on a new row.
TEST_F(GridsPeriodoNominaTest, theAmountScreenAddsOneRowInItsDialog)
{
    periodo.status = StatusPeriodo::spSinCalcular;
    NomExcepcionesPeriodo pantalla(QStringLiteral("NomExcepMontos"), *dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &d = dynamic_cast<NomEditDatosMontos &>(form);
        EXPECT_EQ(d.objectName(), QStringLiteral("NomEditExcepMontos"));
        // These stop the lambda before a missing control is used.
        ASSERT_NE(d.empleado(), nullptr);
        ASSERT_NE(d.monto(), nullptr);
        EXPECT_EQ(d.percepcion(), nullptr);
        EXPECT_TRUE(d.empleado()->isEnabled());
        ClientDataSet &ds = dm->cdsExcepMontos();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
        ds.field(QStringLiteral("MO_MONTO")).setAsCurrency(Currency::fromDouble(120));
        testing::capturaSiSePide(&d, QStringLiteral("nom_edit_excep_montos"));
        d.ok()->click();
        if (d.isVisible()) {
            d.cancelar()->click();
        }
    });
    pantalla.doInsert();
    EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("NomEditExcepMontos")});
    // The arguments are the employee and then the concept: the 120 entered for employee 1 under
    // concept 3.
    EXPECT_EQ(montoGuardado(1, 3), 120.0);
    pantalla.close();
}

// An inactive concept typed in the amount dialog is refused once: the box does not come back as
// the focus moves on, the concept goes back to what the row held, and the row, completed with an
// active concept, is saved with the employee and amount typed before.
TEST_F(GridsPeriodoNominaTest, anInactiveConceptIsRefusedOnceAndTheRowKeepsTheRest)
{
    periodo.status = StatusPeriodo::spSinCalcular;
    // The catalogue's second concept is no longer in use.
    ASSERT_GT(conceptos.recordCount(), 1);
    conceptos.first();
    conceptos.next();
    const int inactivo = conceptos.field(QStringLiteral("CO_NUMERO")).asInteger();
    // Concept 3 is the active one that completes the row later, so the one switched off must be
    // another.
    ASSERT_NE(inactivo, 3);
    conceptos.edit();
    conceptos.field(QStringLiteral("CO_ACTIVO")).setAsString(QStringLiteral("N"));
    conceptos.post();
    // Folds the edit into the dataset's base data, so the concept counts as inactive without
    // leaving a pending change behind.
    conceptos.mergeChangeLog();
    NomExcepcionesPeriodo pantalla(QStringLiteral("NomExcepMontos"), *dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // Room for the boxes a repeated refusal would bring: the test counts them, it never waits.
    cajas->answer({mrOk, mrOk, mrOk, mrOk, mrOk, mrOk});
    ModalScript forms;
    forms.answer([this, inactivo](QDialog &form) {
        auto &d = dynamic_cast<NomEditDatosMontos &>(form);
        // The refusal depends on real focus changes, and these only happen in the active window.
        QApplication::setActiveWindow(&d);
        auto *concepto = d.findChild<VelaDBNumero *>(QStringLiteral("CO_NUMERO"));
        // The employee and the amount go in before the concept, so there is something for the
        // refusal to lose.
        testing::reescribeTexto(d.empleado(), QStringLiteral("1"));
        testing::reescribeTexto(d.monto(), QStringLiteral("75"));
        testing::reescribeTexto(concepto, QString::number(inactivo));
        // The loop and the line after it leave the concept field several times. If the refused
        // number were still there, each departure could bring its box again, so exactly one box
        // proves that it was taken back.
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            d.monto()->setFocus(Qt::TabFocusReason);
            concepto->setFocus(Qt::TabFocusReason);
        }
        d.monto()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(cajas->shown().size(), 1U);
        EXPECT_NE(concepto->valorEntero(), inactivo);
        // Only the concept is typed again. The amount of 75 saved for employee 1 must therefore
        // come from the first typing.
        testing::reescribeTexto(concepto, QStringLiteral("3"));
        d.monto()->setFocus(Qt::TabFocusReason);
        d.ok()->click();
        if (d.isVisible()) {
            d.cancelar()->click();
        }
    });
    pantalla.doInsert();
    // Stops here if no box was shown, because the next check reads the first one.
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_EQ(cajas->shown().at(0).mensaje,
              QStringLiteral("No Está activo el Concepto de Nómina #%1").arg(inactivo));
    EXPECT_EQ(montoGuardado(1, 3), 75.0);
    pantalla.close();
}

// Two rows go in with one save, and employee 2's payroll is put in a status that refuses changes.
// The good row must be stored while the refused one stays in the grid with its reason.
TEST_F(GridsPeriodoNominaTest, theAmountGridShowsARefusedRowWithItsErrorColumn)
{
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND "
                                   "CB_CODIGO = 2"));
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridNomMontos &>(form);
        ClientDataSet &ds = dm->cdsExcepMontos();
        const DataSetTableModel *m = g.grid()->tableModel();
        int error = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->fieldAt(c) != nullptr && m->fieldAt(c)->fieldName() == QLatin1String("ERROR")) {
                error = c;
            }
        }
        // Column -1 would make the hidden checks meaningless, so a missing error column ends the
        // lambda here.
        ASSERT_GE(error, 0);
        EXPECT_TRUE(g.grid()->isColumnHidden(error));
        for (const int numero : {1, 2}) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
            ds.field(QStringLiteral("MO_MONTO")).setAsCurrency(Currency::fromDouble(45));
            ds.post();
        }
        // The error column is hidden up to this click and shown after it, because one of the two
        // rows came back refused.
        g.ok()->click();
        EXPECT_FALSE(g.grid()->isColumnHidden(error));
        ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), 2));
        EXPECT_FALSE(ds.field(QStringLiteral("ERROR")).asString().isEmpty());
        testing::capturaSiSePide(&g, QStringLiteral("grid_nom_montos"));
        // The refused row is still pending and would otherwise remain when the grid closes.
        dm->cdsExcepMontos().cancelUpdates();
        g.cancelar()->click();
    });
    dm->editarGridMontos(true);
    EXPECT_EQ(montoGuardado(1, 3), 45.0);
    // Employee 2 has no stored amount, for which the helper answers -1.
    EXPECT_EQ(montoGuardado(2, 3), -1.0);
}

// The day/hour and amount grids are kept from one opening to the next. Each opening reads the
// period's rows again (what changed in the database between two openings shows), and shows the
// answer to a stored row that either grid saved last, its error column hidden and nothing pending;
// the grids go with the module's dialogs.
TEST_F(GridsPeriodoNominaTest, theKeptGridsShowTheirDataAfreshOnEachOpening)
{
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND "
                                   "CB_CODIGO = 2"));
    const DateTime dia(periodo.inicioAsis.days() + 1);
    // The openings form a chain: the answer chosen in one is the one shown by the next, even when
    // it is the other grid. The first shows 0 and saves with 2, the amounts show 2 and save with
    // 3, the days show 3 and save with 1, and the last shows 1. Reordering the rows breaks the
    // expected values.
    const struct
    {
        bool diasHoras; // else the amounts
        bool soloAltas;
        int respuestaVista;  // the answer to a stored row as the grid opens
        int respuestaNueva;  // chosen before the save; -1: the grid is left at once
        const char *despues; // SQL run after the opening
    } aperturas[] = {
        {true, true, 0, 2, "DELETE FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND CB_CODIGO = 1"},
        {false, true, 2, 3,
         "UPDATE MOVIMIEN SET MO_PERCEPC = 60 WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND CB_CODIGO = 1 AND "
         "CO_NUMERO = 3"},
        {true, false, 3, 1, ""},
        {false, false, 1, -1, ""},
    };
    // Keyed by which grid it is. A QPointer becomes null when its object is destroyed, which lets
    // the end of the test see that the dialogs are gone without touching them.
    std::map<bool, QPointer<QDialog>> abiertas;
    for (const auto &a : aperturas) {
        SCOPED_TRACE(testing::Message() << a.diasHoras << a.soloAltas << a.respuestaVista);
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &g = dynamic_cast<BaseGridEdicion &>(form);
            // From the second opening on, the form must be the very same object, not a new one of
            // the same class.
            if (const auto previa = abiertas.find(a.diasHoras); previa != abiertas.end()) {
                EXPECT_EQ(previa->second.data(), &form) << "made again";
            }
            abiertas[a.diasHoras] = &form;
            // The two combos' names differ only in the case of the first letter, and findChild
            // tells them apart.
            auto *respuesta = g.findChild<QComboBox *>(a.diasHoras ? QStringLiteral("cbOperacion")
                                                                   : QStringLiteral("CbOperacion"));
            ASSERT_NE(respuesta, nullptr);
            EXPECT_EQ(respuesta->currentIndex(), a.respuestaVista);
            ClientDataSet &ds = *g.dataSetEdicion();
            EXPECT_EQ(ds.changeCount(), 0);
            EXPECT_FALSE(g.ok()->isEnabled());
            const DataSetTableModel *m = g.grid()->tableModel();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->fieldAt(c) != nullptr && m->fieldAt(c)->fieldName() == QLatin1String("ERROR")) {
                    EXPECT_TRUE(g.grid()->isColumnHidden(c));
                }
            }
            // When not only adding, the grid must hold as many rows as the table does now. The row
            // saved for employee 1 was deleted by SQL after the first opening, so a grid showing
            // old data would have one too many.
            if (!a.soloAltas && a.diasHoras) {
                EXPECT_EQ(ds.recordCount(),
                          cuenta(QStringLiteral(
                              "SELECT COUNT(*) FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3")));
            } else if (!a.soloAltas) {
                // Without this flag the loop would pass even if the row were absent. The amount
                // was saved as 45 and changed to 60 by SQL, so 60 can only come from a fresh read.
                bool visto = false;
                for (ds.first(); !ds.eof(); ds.next()) {
                    if (ds.field(QStringLiteral("CB_CODIGO")).asInteger() == 1 &&
                        ds.field(QStringLiteral("CO_NUMERO")).asInteger() == 3) {
                        visto = true;
                        EXPECT_EQ(ds.field(QStringLiteral("MO_MONTO")).asCurrency().toDouble(), 60.0);
                    }
                }
                EXPECT_TRUE(visto);
            } else {
                EXPECT_EQ(ds.recordCount(), 0);
            }
            if (a.respuestaNueva < 0) {
                g.cancelar()->click();
                return;
            }
            // Must come before the save: the answer carried to the next opening is the one in
            // force when a grid last saved.
            respuesta->setCurrentIndex(a.respuestaNueva);
            // Employee 1's row is saved; employee 2's, whose payroll is posted, is refused.
            for (const int numero : {1, 2}) {
                ds.append();
                ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
                if (a.diasHoras) {
                    ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("H"));
                    ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(1);
                    ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(dia);
                    ds.field(QStringLiteral("FA_HORAS")).setAsFloat(2);
                } else {
                    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
                    ds.field(QStringLiteral("MO_MONTO")).setAsCurrency(Currency::fromDouble(45));
                }
                ds.post();
            }
            g.ok()->click();
            // Two rows were pending and employee 1's was stored, which leaves one.
            EXPECT_EQ(ds.changeCount(), 1) << "the refused row stays";
            ds.cancelUpdates();
            g.cancelar()->click();
        });
        if (a.diasHoras) {
            dm->editarGridDiasHoras(a.soloAltas);
        } else {
            dm->editarGridMontos(a.soloAltas);
        }
        EXPECT_EQ(forms.shown().size(), 1U);
        if (std::strlen(a.despues) > 0) {
            sqlExec(demo(), QString::fromLatin1(a.despues));
        }
    }
    // The 45 saved by the second opening was raised to 60 by SQL, and the last opening was left
    // without saving.
    EXPECT_EQ(montoGuardado(1, 3), 60.0);
    ASSERT_EQ(abiertas.size(), 2U);
    // TearDown calls this again, so releasing has to work when the dialogs are already gone.
    liberaDialogosNomina();
    for (const auto &[diasHoras, dialogo] : abiertas) {
        EXPECT_TRUE(dialogo.isNull()) << diasHoras;
    }
}

// Runs each command through the action registered in SetUp. A refused command leaves a message and
// opens no form; an allowed one opens its form and leaves no message.
TEST_F(GridsPeriodoNominaTest, theShellCommandsFollowThePeriodsStatus)
{
    // The limit differs by command. Exceptions by day and hour still open in status 5 and are
    // refused in 6, global exceptions are already refused in 5, and receipts need 4 and are
    // refused in 3. The message is written as title, bar and text.
    const struct
    {
        const char *comando;
        int status;
        const char *informacion; // empty: the form opens
        const char *forma;
    } cases[] = {
        {"_Per_ExcepcionDiaHora", 5, "", "GridDiasHoras"},
        {"_Per_ExcepcionDiaHora", 6, "Excepciones de Días/Horas|Nómina Ya Fué Afectada, No Se Puede Agregar",
         ""},
        {"_Per_ExcepcionMonto", 5, "", "GridNomMontos"},
        {"_Per_ExcepcionesGlobales", 5, "Excepciones Globales|Nómina Ya Fué Afectada, No Se Puede Agregar",
         ""},
        {"_Per_ExcepcionesGlobales", 2, "", "NomEditExcepGlobales"},
        {"_Per_PagoRecibos", 3, "Pago de Recibos|La Nómina No Ha Sido Calculada Completamente", ""},
        {"_Per_PagoRecibos", 4, "", "PagoRecibos"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.comando) + " " + std::to_string(c.status));
        // The fixture's list keeps growing, so a message from the case before would be read as
        // this one's.
        dialogos.informaciones.clear();
        periodo.status = StatusPeriodo(c.status);
        // Indexing the map with an unknown name would add an empty function, and calling that
        // throws; the check gives a readable failure first.
        ASSERT_EQ(comandos.count(QString::fromLatin1(c.comando)), 1u);
        ModalScript forms;
        forms.answer([](QDialog &form) {
            // The edit dialog drops its new row first, then closes.
            if (auto *edicion = dynamic_cast<NomEditExcepGlobales *>(&form)) {
                edicion->cancelar()->click();
                if (edicion->isVisible()) {
                    edicion->cancelar()->click();
                }
                return;
            }
            form.reject();
        });
        comandos[QString::fromLatin1(c.comando)]();
        // Joining the whole list also catches a second message, which looking at the first one
        // alone would miss.
        EXPECT_EQ(dialogos.informaciones.join(u';'), QString::fromUtf8(c.informacion));
        EXPECT_EQ(forms.shown().empty() ? QString() : forms.shown().front(), QString::fromLatin1(c.forma));
        // The global exceptions dataset belongs to the data module and outlives the form, so a row
        // left pending by one case would reach the next.
        if (dm->cdsExcepGlobales().isActive()) {
            dm->cdsExcepGlobales().cancelUpdates();
        }
    }
}

// A global exception is either a fixed amount or a formula. The 80 is entered while the fixed
// amount is selected, and switching to the formula must disable the amount and store the row with
// flag N and amount 0.
TEST_F(GridsPeriodoNominaTest, theGlobalExceptionDialogSavesAFormulaWithoutAmount)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &d = dynamic_cast<NomEditExcepGlobales &>(form);
        EXPECT_TRUE(d.montoFijo()->isChecked());
        EXPECT_TRUE(d.monto()->isEnabled());
        ClientDataSet &ds = dm->cdsExcepGlobales();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
        ds.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency::fromDouble(80));
        // Clicked after the amount is filled in; in the other order, the stored 0 would not show
        // that the 80 was dropped.
        d.formula()->click();
        EXPECT_FALSE(d.monto()->isEnabled());
        testing::capturaSiSePide(&d, QStringLiteral("nom_edit_excep_globales"));
        d.ok()->click();
        d.cancelar()->click();
    });
    dm->agregaExcepGlobales();
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT MG_FIJO FROM MOV_GRAL WHERE PE_NUMERO = 3 AND CO_NUMERO = 10"))
                  .toString(),
              QStringLiteral("N"));
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral(
                                    "SELECT MG_MONTO FROM MOV_GRAL WHERE PE_NUMERO = 3 AND CO_NUMERO = 10"))
                  .toDouble(),
              0.0);
}

// Two forms follow each other: the options, where the receipts are set as not paid, and then the
// grid. That choice makes the payment date read-only, and saving a receipt leaves the date null.
TEST_F(GridsPeriodoNominaTest, receiptsNotPaidKeepTheDateColumnReadOnly)
{
    // The status is set in the shared period object and, with the next statement, in the table
    // too, so code reading either one finds the change.
    periodo.status = StatusPeriodo::spCalculadaTotal;
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    ModalScript forms;
    forms.answer([](QDialog &form) {
        auto *pagados = form.findChild<QRadioButton *>(QStringLiteral("Pagados"));
        ASSERT_NE(pagados, nullptr);
        EXPECT_TRUE(pagados->isChecked());
        testing::capturaSiSePide(&form, QStringLiteral("pago_recibos"));
        // The paid option is the default, so the other has to be chosen explicitly before
        // accepting, which lets the grid open.
        form.findChild<QRadioButton *>(QStringLiteral("NoPagados"))->click();
        form.accept();
    });
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridPagoRecibos &>(form);
        ClientDataSet &ds = dm->cdsPagoRecibos();
        EXPECT_EQ(ds.recordCount(), 0);
        EXPECT_TRUE(ds.field(QStringLiteral("NO_FEC_PAG")).isReadOnly());
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        // The text is only how the column displays a row with no payment date; the query at the
        // end finds a null in the table.
        EXPECT_EQ(ds.field(QStringLiteral("NO_FEC_PAG")).displayText(), QStringLiteral("Sin Pagar"));
        ds.post();
        testing::capturaSiSePide(&g, QStringLiteral("grid_pago_recibos"));
        g.ok()->click();
        g.cancelar()->click();
    });
    dm->editarGridPagoRecibos();
    EXPECT_FALSE(dm->marcarRecibosPagados);
    EXPECT_TRUE(
        sqlScalar(demo(), QStringLiteral("SELECT NO_FEC_PAG FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3 "
                                         "AND CB_CODIGO = 1"))
            .isNull());
}

// One screen class serves three lists and is told which by the name passed in. Each must show as
// many rows as its table has for the period, and only the first two have the button that modifies
// all.
TEST_F(GridsPeriodoNominaTest, theQueryScreensShowThePeriodAndGuardModifyAll)
{
    const struct
    {
        const char *clase;
        const char *tabla;
        const char *primera; // the first column's title
        bool modificarTodos;
    } cases[] = {
        {"NomExcepciones", "FALTAS", "Número", true},
        {"NomExcepMontos", "MOVIMIEN", "Número", true},
        {"NomExcepGlobales", "MOV_GRAL", "Concepto", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clase);
        dialogos.informaciones.clear();
        periodo.status = StatusPeriodo::spSinCalcular;
        NomExcepcionesPeriodo pantalla(QString::fromLatin1(c.clase), *dm);
        ASSERT_TRUE(pantalla.doConnect());
        pantalla.show();
        QAbstractItemModelTester tester(pantalla.grid()->model());
        EXPECT_EQ(pantalla.grid()->model()->rowCount(),
                  cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PE_TIPO = 1 AND PE_NUMERO = 3")
                             .arg(QString::fromLatin1(c.tabla))));
        // Asks for the column shown first, which need not be model column 0 if the header's
        // sections were moved.
        const int primera = pantalla.grid()->horizontalHeader()->logicalIndex(0);
        EXPECT_EQ(pantalla.grid()->model()->headerData(primera, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.primera));
        testing::capturaSiSePide(&pantalla, QString::fromLatin1(c.clase).toLower());
        // Checked with a stopping assertion because the button is used right below when it is
        // expected.
        ASSERT_EQ(pantalla.modificarTodos() != nullptr, c.modificarTodos);
        if (c.modificarTodos) {
            // The status changes after the screen is already open, so the refusal shows that the
            // click looks at the period's current status and not at the one the screen opened
            // with.
            periodo.status = StatusPeriodo::spAfectadaTotal;
            pantalla.modificarTodos()->click();
            EXPECT_EQ(dialogos.informaciones,
                      QStringList{QString::fromUtf8(pantalla.windowTitle().toUtf8()) +
                                  QStringLiteral("|Nómina Ya Fué Afectada, No Se Puede Modificar")});
        }
        pantalla.close();
    }
}

} // namespace cardo
