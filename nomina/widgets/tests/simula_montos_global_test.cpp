/*
 * Drives the global simulation screen through its buttons, filter and do* methods against the demo
 * company's database, then checks the grid, the totals data set and the NOMINA table. The fixture
 * answers the data module's questions about rights from the set `faltan`, so a test takes a right
 * away by putting it there and gives it back by clearing the set. Message boxes are answered
 * through `cajas` and the approval dialog through a ModalScript; an answer has to be queued before
 * the click that opens the box, because that click does not return until the box is closed.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/simula_montos_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace cardo {

using namespace NominaNumeros;

// The global simulation screen on the demo company's simulations of period 200: employees 2 (not
// approved), 3 (approved), 5 (approved, made alone), 8 (half-month, not approved) and 990
// (applied, terminated).
class SimulaMontosGlobalTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because `demo()`, `periodo` and `dm`, used by the rest of
        // this method, are ready only after it.
        NominaEndToEndTest::SetUp();
        DemoFiniquitos::creaPeriodos(demo(), periodo.year);
        // The forms' service grants everything here, so a refusal in these tests can come only
        // from the data module's own question below.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        // A right is a pair of index and bit, held unless it is in `faltan`. The set is read at
        // the moment of the question, so a change made while a form is open counts from the next
        // question on. With `{kDerechoSimulaTotales, kBitSimTotAplicar}` in it, that one bit is
        // refused and the others of the same index are still granted.
        dm->contexto().tieneDerecho = [this](int indice, int bit) { return !faltan.count({indice, bit}); };
        // Only the approval setting is on; any other boolean setting reads as false.
        dm->contexto().globalBooleano = [](int numero) { return numero == kGlobalRequiereAprobacion; };
        instalaDialogosNomina(*dm);
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the script and the installed dialogs go while the
        // data module they were given is still there.
        cajas.reset();
        liberaDialogosNomina();
        NominaEndToEndTest::TearDown();
    }
    // Reads the numbers from the grid's model in row order, so comparing with a list checks the
    // order as well as which rows the filter left. An empty grid gives an empty list.
    static QStringList empleados(const VelaGrid *grid)
    {
        QStringList numeros;
        const auto *m = grid->tableModel();
        const int columna = m->columnOf(QStringLiteral("CB_CODIGO"));
        for (int r = 0; r < m->rowCount(); ++r) {
            numeros.append(m->data(m->index(r, columna)).toString());
        }
        return numeros;
    }
    // Takes the sum from the totals data set instead of adding up the grid's rows, which lets a
    // test see whether the totals followed the filter together with the list.
    double totalPercepciones()
    {
        return dm->cdsSimGlobalTotales().field(QStringLiteral("PERCEPCIONES")).asCurrency().toDouble();
    }

    std::set<std::pair<int, int>> faltan;
    std::unique_ptr<DialogScript> cajas;
};

// The expected totals are written as sums of the employees' amounts, so each case shows who is
// counted. Index 1 gives 18450.75 + 21340.10 = 39790.85 for 2 and 8, index 2 gives 22855.30 for 3
// and 5, and index 3 gives 15620.45 for 990; together they make the 78266.60 of index 0.
TEST_F(SimulaMontosGlobalTest, theStatusFilterFiltersTheListAndHasTheServerTotalTheStatus)
{
    SimulaMontosGlobal forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // The tester stays attached while the filter changes below, so the model's signals and indexes
    // are checked each time its rows are replaced.
    QAbstractItemModelTester tester(forma.grid()->model());
    EXPECT_EQ(forma.filtroStatus()->count(), 4);
    const struct
    {
        int indice;
        QStringList lista;
        double percepciones;
    } cases[] = {
        {0, {"2", "3", "5", "8", "990"}, 18450.75 + 12980.00 + 9875.30 + 21340.10 + 15620.45},
        {1, {"2", "8"}, 18450.75 + 21340.10},
        {2, {"3", "5"}, 12980.00 + 9875.30},
        // "Aplicada" shows only calculated simulations of terminated employees.
        {3, {"990"}, 15620.45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indice);
        forma.filtroStatus()->setCurrentIndex(c.indice);
        EXPECT_EQ(empleados(forma.grid()), c.lista);
        // Amounts such as 21340.10 have no exact binary form, so the sums are compared within half
        // a cent.
        EXPECT_NEAR(totalPercepciones(), c.percepciones, 0.005);
    }
    // Back to the unfiltered list, so the pictures and the checks below do not depend on the last
    // case.
    forma.filtroStatus()->setCurrentIndex(0);
    testing::capturaSiSePide(&forma, QStringLiteral("simula_montos_global"));
    forma.findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(1);
    testing::capturaPestanasSiSePide(&forma,
                                     forma.findChild<QTabWidget *>(QStringLiteral("PageControlTotales")),
                                     QStringLiteral("simula_montos_global_totales"));
    // Every total of the tabs is shown and sent by the server, the taxes and the rarer days and
    // hours included.
    for (const char *campo : {"PER_MEN_SUM", "IMP_CAL_SUM", "DIAS_NT_SUM", "DIAS_SU_SUM", "DIAS_SG_SUM",
                              "DIAS_CG_SUM", "DIAS_OT_SUM", "DIAS_FV_SUM", "VAC_TRA_SUM", "FES_PAG_SUM"}) {
        SCOPED_TRACE(campo);
        EXPECT_NE(forma.findChild<QWidget *>(QLatin1String(campo)), nullptr);
        // The control is named after its field, so one string checks both ends: a control without
        // a field would have nothing to show, and a field without a control would go unseen.
        EXPECT_NE(dm->cdsSimGlobalTotales().findField(QLatin1String(campo)), nullptr);
    }
}

TEST_F(SimulaMontosGlobalTest, onlyApplyUsersSeeApprovedAndAppliedOnly)
{
    // Both rights have to be missing for this narrower view. The filter then has two entries
    // instead of four, so the positions shift: "Aprobada" is index 0 here, while the approved
    // simulations are at index 2 for a user with all rights. The list is narrower too, with
    // employee 5 alone where the full user sees 3 and 5.
    faltan = {{kDerechoSimulaTotales, kBitSimTotLiquidacion}, {kDerechoSimulaTotales, kBitSimTotAprobar}};
    SimulaMontosGlobal forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    ASSERT_EQ(forma.filtroStatus()->count(), 2);
    EXPECT_EQ(forma.filtroStatus()->itemText(0), QStringLiteral("Aprobada"));
    EXPECT_EQ(forma.filtroStatus()->itemText(1), QStringLiteral("Aplicada"));
    // Approved, calculated and terminated: employee 5 alone; then the applied one.
    EXPECT_EQ(empleados(forma.grid()), QStringList{"5"});
    forma.filtroStatus()->setCurrentIndex(1);
    EXPECT_EQ(empleados(forma.grid()), QStringList{"990"});
    EXPECT_FALSE(forma.boton(QStringLiteral("bbAprobarFiniquito"))->isEnabled());
}

TEST_F(SimulaMontosGlobalTest, approvingInTheGridSavesTheChecksInOneSave)
{
    SimulaMontosGlobal forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    ASSERT_TRUE(forma.boton(QStringLiteral("bbAprobarFiniquito"))->isEnabled());
    ModalScript formas;
    // The callback runs inside the click on bbAprobarFiniquito further down, while the dialog is
    // open. An ASSERT that fails in it leaves only the callback, and the test goes on after the
    // click.
    formas.answer([](QDialog &d) {
        auto &dialogo = static_cast<GridAprobarFiniquitos &>(d);
        // Nothing has changed yet, so there is nothing to save and OK is off; the first toggle
        // below turns it on.
        EXPECT_FALSE(dialogo.ok()->isEnabled());
        const auto *m = dialogo.grid()->tableModel();
        const int aprobado = m->columnOf(QStringLiteral("NO_APROBA"));
        ASSERT_GE(aprobado, 0);
        testing::capturaSiSePide(&dialogo, QStringLiteral("grid_aprobar_finiquitos"));
        // A click on another column does nothing; on the check it toggles that row only.
        dialogo.cambiaAprobacion(0);
        EXPECT_TRUE(dialogo.ok()->isEnabled());
        // The second toggle puts row 0 back, so the two buttons that follow start from the checks
        // as they were loaded.
        dialogo.cambiaAprobacion(0);
        // All off and then all on before a single OK: only the final state reaches the table.
        // Employees 2 and 8 go from 0 to 1, and 3 and 5 end with the 1 they already had.
        dialogo.desaprobarTodos()->click();
        dialogo.aprobarTodos()->click();
        dialogo.ok()->click();
    });
    forma.boton(QStringLiteral("bbAprobarFiniquito"))->click();
    // Each line is employee and NO_APROBA: 0 is not approved, 1 approved and 2 applied. Approving
    // everyone must not take 990 back from 2 to 1.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CB_CODIGO, NO_APROBA FROM NOMINA WHERE PE_NUMERO = 200 ORDER BY CB_CODIGO")),
              (QStringList{"2|1", "3|1", "5|1", "8|1", "990|2"}));
    // Index 1 lists the simulations not approved, so an empty grid shows that the screen works
    // with the saved statuses and not with those it had before the dialog.
    forma.filtroStatus()->setCurrentIndex(1);
    EXPECT_TRUE(empleados(forma.grid()).isEmpty());
}

TEST_F(SimulaMontosGlobalTest, deletingOneAndAllLeavesTheSimulationsNotMadeGlobally)
{
    SimulaMontosGlobal forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // doDelete works on the data set's current row. The test stops if 8 is not found, since it
    // would otherwise go on to delete someone else's simulation.
    ASSERT_TRUE(dm->cdsSimulaGlobales().locate(QStringLiteral("CB_CODIGO"), 8));
    cajas->answer({mrYes});
    forma.doDelete();
    EXPECT_EQ(cajas->shown().back().mensaje,
              QString::fromUtf8("¿ Desea Borra la Simulación del Empleado #8 ?"));
    EXPECT_EQ(empleados(forma.grid()), (QStringList{"2", "3", "5", "990"}));
    // Declined: nothing deleted.
    cajas->answer({mrNo});
    forma.boton(QStringLiteral("bbBorrarFiniquito"))->click();
    EXPECT_EQ(empleados(forma.grid()).size(), 4);
    cajas->answer({mrYes});
    forma.boton(QStringLiteral("bbBorrarFiniquito"))->click();
    EXPECT_EQ(cajas->shown().back().mensaje,
              QString::fromUtf8("¿ Desea Borrar Todas las Simulaciones Globales ?"));
    // Employee 5's simulation was made alone and stays. The other three go, 990's included
    // although it was already applied.
    EXPECT_EQ(empleados(forma.grid()), QStringList{"5"});
}

// "Aplicar Finiquitos a Nómina" asks its right, shows the shell's wizard and reads the screen again
// after it, whatever the wizard did.
TEST_F(SimulaMontosGlobalTest, applyingShowsTheWizardAndReadsTheSimulationsAgain)
{
    // The first form lives in its own block, so it is gone before the right is given back and the
    // second form is built with all rights.
    faltan = {{kDerechoSimulaTotales, kBitSimTotAplicar}};
    {
        SimulaMontosGlobal forma(*dm);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        EXPECT_FALSE(forma.boton(QStringLiteral("BtnAplicarFiniquito"))->isEnabled());
    }
    faltan.clear();
    SimulaMontosGlobal forma(*dm);
    int mostrado = 0;
    // The callback does what the wizard would: it marks employee 3 as applied directly in the
    // table, without telling the screen. Only a new read after the wizard can make 3 leave the
    // list.
    forma.muestraAplicarFiniquitos = [this, &mostrado] {
        ++mostrado;
        sqlExec(demo(),
                QStringLiteral("UPDATE NOMINA SET NO_APROBA = 2 WHERE PE_NUMERO = 200 AND CB_CODIGO = 3"));
    };
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    forma.filtroStatus()->setCurrentIndex(2);
    ASSERT_EQ(empleados(forma.grid()), (QStringList{"3", "5"}));
    QPushButton *aplicar = forma.boton(QStringLiteral("BtnAplicarFiniquito"));
    ASSERT_TRUE(aplicar->isEnabled());
    aplicar->click();
    EXPECT_EQ(mostrado, 1);
    // The filter is still on the approved ones after the re-read, so 3, now with status 2, drops
    // out and 5 remains.
    EXPECT_EQ(empleados(forma.grid()), QStringList{"5"});
}

// "Liquidación Global" needs the right "Liquidación" and no simulation; the screen's add action is
// the same button. "Calcular Nómina" needs simulations in the list. Neither re-reads the screen:
// their processes refresh what they change when they end.
TEST_F(SimulaMontosGlobalTest, theSimulationAndCalculationButtonsShowTheirWizards)
{
    {
        // Only the right to simulate is missing. The calculation button has to stay on, which
        // shows that the two do not hang on the same right.
        faltan = {{kDerechoSimulaTotales, kBitSimTotLiquidacion}};
        SimulaMontosGlobal forma(*dm);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        EXPECT_FALSE(forma.boton(QStringLiteral("BtnLiquidacion"))->isEnabled());
        EXPECT_TRUE(forma.boton(QStringLiteral("bbCalcularNomina"))->isEnabled());
    }
    faltan.clear();
    SimulaMontosGlobal forma(*dm);
    int liquidaciones = 0;
    int calculos = 0;
    forma.muestraLiquidacionGlobal = [&liquidaciones] { ++liquidaciones; };
    forma.muestraCalcularNomina = [&calculos] { ++calculos; };
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    QPushButton *calcular = forma.boton(QStringLiteral("bbCalcularNomina"));
    ASSERT_TRUE(calcular->isEnabled());
    const QStringList antes = empleados(forma.grid());
    ASSERT_FALSE(antes.isEmpty());
    calcular->click();
    EXPECT_EQ(calculos, 1);
    EXPECT_EQ(empleados(forma.grid()), antes);

    // No simulation left: the calculation has nothing to do, a new simulation may still be run.
    sqlExec(demo(), QStringLiteral("DELETE FROM NOMINA WHERE PE_NUMERO = 200"));
    // The rows were deleted directly in the table, so the screen learns that its list is empty
    // only through this refresh.
    forma.doRefresh();
    EXPECT_FALSE(calcular->isEnabled());
    QPushButton *liquidacion = forma.boton(QStringLiteral("BtnLiquidacion"));
    ASSERT_TRUE(liquidacion->isEnabled());
    liquidacion->click();
    EXPECT_EQ(liquidaciones, 1);
    // The add action takes the same path as the button, so the same counter goes from 1 to 2.
    forma.doInsert();
    EXPECT_EQ(liquidaciones, 2);
    EXPECT_TRUE(cajas->shown().empty());
}

// "Modificar" (and a double click) hands the shell the row's employee and payroll type to open the
// per-employee screen; it needs the per-employee right "Consultar" and rows.
TEST_F(SimulaMontosGlobalTest, modifyingOpensTheRowsSimulationInThePerEmployeeScreen)
{
    SimulaMontosGlobal forma(*dm);
    std::vector<std::pair<int, int>> abiertos;
    forma.abrePorEmpleado = [&abiertos](int empleado, int tipo) { abiertos.emplace_back(empleado, tipo); };
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    ASSERT_TRUE(dm->cdsSimulaGlobales().locate(QStringLiteral("CB_CODIGO"), 8));
    forma.doEdit();
    ASSERT_TRUE(dm->cdsSimulaGlobales().locate(QStringLiteral("CB_CODIGO"), 3));
    forma.doEdit();
    // The second number is the payroll type of the row: employee 8 is paid by half-month, type 3,
    // and employee 3 by week, type 1. A fixed type would fail on one of the two.
    EXPECT_EQ(abiertos, (std::vector<std::pair<int, int>>{{8, 3}, {3, 1}}));
    EXPECT_TRUE(cajas->shown().empty());

    // The right is taken away with the form already open, so the question has to be asked at the
    // time of the edit and not just when the form connects.
    faltan = {{kDerechoSimulaEmpleado, NominaNumeros::kBitConsulta}};
    cajas->answer(mrOk);
    forma.doEdit();
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_TRUE(cajas->shown().front().mensaje.contains(
        QString::fromUtf8("No tiene derechos para Consultar la Simulación de Finiquitos Por Empleado")));

    // The rights come back first, so the second refusal can only be due to the empty list.
    faltan.clear();
    sqlExec(demo(), QStringLiteral("DELETE FROM NOMINA WHERE PE_NUMERO = 200"));
    forma.doRefresh();
    cajas->answer(mrOk);
    forma.doEdit();
    // Still the two openings from before: neither refusal reached the callback, and each showed
    // one box.
    EXPECT_EQ(abiertos.size(), 2U);
    EXPECT_EQ(cajas->shown().size(), 2U);
}

} // namespace cardo
