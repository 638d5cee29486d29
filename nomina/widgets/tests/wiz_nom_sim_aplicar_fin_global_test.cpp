/*
 * Takes three payroll wizards from their first page to the end of the server's process: applying
 * the approved settlements, simulating them globally and calculating the simulation period. The
 * first fixture builds the process data module and its starters over the session and hands them to
 * the wizards as plain pointers in `contexto`. A process ends some time after its click, so the
 * tests that run one wait with `esperaFin()` before they read the tables or `resultados`.
 * LiquidacionGlobalTest builds on that fixture with more rights and, once `leeGlobales()` is
 * called, the company's settings.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/global/global_module.h"
#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wiz_nom_sim_aplicar_fin_global.h"
#include "nomina/widgets/wizards_nomina.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "server_api/global/api_cliente_global.h"
#include "settings/dm_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The demo's simulations of period 200 with employees 3 and 5 (both approved) terminated in weekly
// period 4, whose payroll is open; 2 and 8 are not approved and 990's was applied before.
class WizNomSimAplicarFinGlobalTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // The processes run as the ordinary demo user, so the rights given below to kGrupoUsuarios
        // decide what the server lets through.
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Results are collected instead of shown, so no window waits for a user. The list gets one
        // text per reported process, which lets a test count the runs.
        dm->setMuestraResultado([this](const ProcessInfo &, const QString &mensajes, bool) {
            resultados << mensajes;
            return 0;
        });
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        // The context holds plain pointers to objects this fixture owns. The wizards are locals of
        // the tests, so they are gone before TearDown frees what they point to.
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.cliente = &sesion;
        // 1 | 2 | 16 is 19. The bit that allows applying is 16: the last test of this fixture
        // assigns 1 | 2 and is refused. The call replaces the earlier mask and does not add to it.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 606, 1 | 2 | 16);
        // The two fours are different things: PE_NUMERO 4 is the weekly period where the employees
        // leave, and PE_STATUS 4 is the state given to it.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                               "PE_NUMERO = 4"),
                {year});
        // CB_NOMYEAR, CB_NOMTIPO and CB_NOMNUME name the payroll in which an employee was
        // terminated. They are the destination of the copy, and the same year, type 1 and period 4
        // that `nominasDeBaja()` reads.
        for (const int empleado : {3, 5}) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N', CB_NOMYEAR = ?, CB_NOMTIPO = 1, "
                                   "CB_NOMNUME = 4 WHERE CB_CODIGO = ?"),
                    {year, empleado});
        }
    }
    void TearDown() override
    {
        // The starters were built on `*dm`, so they go before it.
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    // The wait keeps the event loop running, which lets the end of a process be handled, and gives
    // up with false after 60 seconds.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }
    // "employee|perceptions|status" of each payroll of weekly period 4.
    QStringList nominasDeBaja()
    {
        // An employee without a payroll in that period has no line at all, so one who was left out
        // is missing from the list and does not appear with 0.00. A line reads like
        // "3|12980.00|2": employee 3, perceptions with two decimals, status applied.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CB_CODIGO, NO_PERCEPC, NO_APROBA FROM NOMINA WHERE PE_YEAR = ? "
                                   "AND PE_TIPO = 1 AND PE_NUMERO = 4 AND CB_CODIGO IN (3, 5, 990) "
                                   "ORDER BY CB_CODIGO"),
                    {year});
        while (q.next()) {
            filas << QStringLiteral("%1|%2|%3")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toDouble(), 0, 'f', 2)
                         .arg(q.value(2).toInt());
        }
        return filas;
    }
    QStringList estadosSimulacion()
    {
        // There is no condition on the payroll type, so employee 8's half-month simulation is
        // listed with the weekly ones. "5|1" is employee 5 with an approved simulation.
        QStringList filas;
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_CODIGO, NO_APROBA FROM NOMINA WHERE PE_YEAR = ? AND "
                                             "PE_NUMERO = ? ORDER BY CB_CODIGO"),
                              {year, DemoFiniquitos::kPeriodoSimulacion});
        while (q.next()) {
            filas << QStringLiteral("%1|%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        }
        return filas;
    }
    // Moves to the filter page and on, answering the verification grid with the callback.
    void alaEjecucion(WizNomSimAplicarFinGlobal &w, const std::function<void(BasicoGridSelect &)> &responde)
    {
        w.siguiente()->click();
        // A failed ASSERT leaves only this helper, not the test that called it. That is one reason
        // why callers check the current page again afterwards.
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        // The script is made just for the second Next, which opens the grid and does not return
        // until the callback has closed it. Holding `responde` by reference is enough for that
        // time.
        ModalScript formas;
        formas.answer([&](QDialog &d) { responde(static_cast<BasicoGridSelect &>(d)); });
        w.siguiente()->click();
    }
    // Column 0 of the verification grid is the employee's number, and the rows are read in the
    // order they are offered.
    static QStringList renglones(BasicoGridSelect &grid)
    {
        QStringList numeros;
        for (int r = 0; r < grid.grid()->model()->rowCount(); ++r) {
            numeros << grid.grid()->model()->index(r, 0).data().toString();
        }
        return numeros;
    }

    ContextoWizardNomina contexto;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QStringList resultados;
};

TEST_F(WizNomSimAplicarFinGlobalTest, appliesTheListLessTheEmployeesTakenOut)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aplicar Finiquito Global"));
    // The pages are put in front directly, without Next, so no check of the wizard runs while the
    // pictures are taken.
    for (int i = 0; i < w.wizardControl()->count(); ++i) {
        w.wizardControl()->setCurrentIndex(i);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_sim_aplicar_fin_global_%1").arg(i));
    }
    // Back to the first page, because `alaEjecucion()` counts on its first Next leading to the
    // filter page.
    w.wizardControl()->setCurrentIndex(0);
    QStringList ofrecidos;
    alaEjecucion(w, [&](BasicoGridSelect &grid) {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Selecciona los empleados a aplicar finiquito"));
        // Read before anyone is taken out, so it holds the whole offer.
        ofrecidos = renglones(grid);
        testing::capturaSiSePide(&grid, QStringLiteral("wiz_nom_sim_aplicar_fin_global_grid"));
        // Row 1 is the second one, employee 5. ClearAndSelect drops any earlier selection, so that
        // row alone is excluded.
        grid.grid()->selectionModel()->select(grid.grid()->model()->index(1, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        grid.excluir()->click();
        grid.ok()->click();
    });
    // Only approved simulations of terminated employees: 990's was applied already.
    EXPECT_EQ(ofrecidos, (QStringList{"3", "5"}));
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(
        w.advertencia()->text(),
        QString::fromUtf8("Se copiarán las liquidaciones globales hacia el periodo de baja del empleado y "
                          "las simulaciones globales quedarán con estatus aplicada."));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_sim_aplicar_fin_global_resumen"));
    // The callback writes to this local through a reference, so the test must not end before the
    // process does; the wait below sees to that.
    bool releido = false;
    w.alEjecutar = [&releido] { releido = true; };
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(releido);
    // Employee 3 arrives with the 12980.00 of his simulation. There is no line for 5, who was
    // taken out, and 990's was there from when his was applied.
    EXPECT_EQ(nominasDeBaja(), (QStringList{"3|12980.00|2", "990|15620.45|2"}));
    // Only 3 went from 1 to 2. Employee 5 is still approved and can be applied another time.
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|1", "8|0", "990|2"}));
    // One process for the whole list, not one per employee.
    ASSERT_EQ(resultados.size(), 1);
}

TEST_F(WizNomSimAplicarFinGlobalTest, okWithoutExclusionsVerifiesAndAppliesEveryone)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    alaEjecucion(w, [](BasicoGridSelect &grid) { grid.ok()->click(); });
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // Accepting the grid is what marks the list as verified, even when nobody was taken out of it.
    EXPECT_TRUE(w.verificacion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // Compared with the run that excludes 5, his 9875.30 is here as well.
    EXPECT_EQ(nominasDeBaja(), (QStringList{"3|12980.00|2", "5|9875.30|2", "990|15620.45|2"}));
    // Going back from the execution page is always allowed.
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|2", "8|0", "990|2"}));
}

TEST_F(WizNomSimAplicarFinGlobalTest, aCancelledOrEmptyListKeepsTheFilterPage)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    // The helper's second Next is stopped by the cancelled grid, so the wizard does not reach the
    // execution page.
    alaEjecucion(w, [](BasicoGridSelect &grid) { grid.reject(); });
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    EXPECT_FALSE(w.verificacion());

    // Nobody left to apply: the empty list is announced and nothing is verified.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'S' WHERE CB_CODIGO IN (3, 5)"));
    DialogScript cajas;
    cajas.answer(mrOk);
    // No script for the grid is queued this time, since an empty list is answered with a message
    // box and no grid is expected.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    ASSERT_FALSE(cajas.shown().empty());
    EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("La Lista A Verificar Está Vacía"));
    // The simulations are as SetUp left them: neither the cancelled grid nor the empty list
    // applied anything.
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|1", "5|1", "8|0", "990|2"}));
}

TEST_F(WizNomSimAplicarFinGlobalTest, resendingOffersTheAppliedSimulationsAgain)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    // Checked before leaving the first page, because the list of candidates is asked for on the
    // way from the filter page.
    w.reEnviar()->setChecked(true);
    QStringList ofrecidos;
    alaEjecucion(w, [&](BasicoGridSelect &grid) {
        ofrecidos = renglones(grid);
        grid.ok()->click();
    });
    // 990 has status 2, which leaves him out of the normal offer of 3 and 5; with this option he
    // is back in it.
    EXPECT_EQ(ofrecidos, (QStringList{"3", "5", "990"}));
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const int i = w.parameterList().indexOf(QStringLiteral("ReEnviarAplicadas"));
    // A missing parameter gives a negative index, so the test has to stop before `at(i)` is used.
    ASSERT_GE(i, 0);
    EXPECT_TRUE(w.parameterList().at(i).value.toBool());
}

// The server draws up the candidates itself: a list naming an active employee leaves his
// simulation as it was and says so in the log.
TEST_F(WizNomSimAplicarFinGlobalTest, theServerLeavesAnEmployeeTheListShouldNotNameAsHeWas)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    alaEjecucion(w, [](BasicoGridSelect &grid) { grid.ok()->click(); });
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // This data set is the list that goes to the server. Employee 2, active and not approved, is
    // added after the verification, so the grid never offered him and only the server can leave
    // him out.
    ClientDataSet &lista = dm->cdsDataSet();
    lista.append();
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    lista.post();
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // 2 stays at 0 while 3 and 5 are applied: one employee who is refused does not stop the rest.
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|2", "8|0", "990|2"}));
    // The reason after the colon is left open by the `%`; what counts is that the log names
    // employee 2 and that the message has type 1.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT PM_TIPO FROM PROCESO_MSG WHERE PM_TEXTO LIKE "
                                               "'Finiquito no aplicado al empleado 2:%'"))
                  .toInt(),
              1);
}

// Without the right to apply ("Aplicar Finiquitos") the list is refused and nothing is verified.
TEST_F(WizNomSimAplicarFinGlobalTest, withoutTheRightTheListIsRefused)
{
    // Replaces the mask 19 given in SetUp with 3, which drops bit 16 and keeps the other two.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 606, 1 | 2);
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    // The first Next still works without the right. The refusal comes with the second one, when
    // the list is asked for.
    w.siguiente()->click();
    DialogScript cajas;
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    EXPECT_FALSE(cajas.shown().empty());
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|1", "5|1", "8|0", "990|2"}));
}

} // namespace cardo

namespace cardo {

// The global simulation's own wizards, on the same demo: "Liquidación Global de Finiquitos"
// (process 28 as a simulation) and the calculation of the simulation period (process 17).
class LiquidacionGlobalTest : public WizNomSimAplicarFinGlobalTest
{
protected:
    void SetUp() override
    {
        // Leaves the same demo and context as the other fixture; the rights below are added to
        // right 606, given there.
        WizNomSimAplicarFinGlobalTest::SetUp();
        // Pairs of right number and bit mask: 0x7FFF turns on the fifteen lowest bits and 0xFF the
        // eight lowest. The three pairs must have the same type for the loop to accept the braced
        // list.
        for (const auto &[derecho, bits] :
             {std::pair{102, 1}, std::pair{86, 0x7FFF}, std::pair{GlobalModule::kDerechoGlobales, 0xFF}}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho,
                                           bits);
        }
    }
    // The company's settings as the session reads them now.
    void leeGlobales()
    {
        // The company is copied into the function below, which can then be called after this
        // method has returned.
        const OleVariant empresa = sesion.empresa();
        global = std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        global->conectar();
        // The settings belong to this fixture and the context only points to them. A second call
        // frees the earlier object, so call this before building the wizard, and after any change
        // to GLOBALES that the wizard should see.
        contexto.global = global.get();
    }
    QString valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        // A parameter that is missing gives "<sin>", so it cannot be taken for one that was sent
        // empty.
        return i < 0 ? QStringLiteral("<sin>") : p.at(i).value.toString();
    }
    // The parameters the server recorded for the last run of the process.
    QString registrado(int proceso)
    {
        // The `_` in the pattern stands for any one character, so the accented letter of the word
        // matches whatever its form. The highest folio comes first, which makes it the latest run
        // of the process.
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT M.PM_TEXTO FROM PROCESO_MSG M JOIN PROCESO P ON P.PC_FOLIO = "
                                  "M.PC_FOLIO WHERE P.PC_PROCESO = ? AND M.PM_TEXTO LIKE '%Par_metros:%' "
                                  "ORDER BY P.PC_FOLIO DESC LIMIT 1"),
                   {proceso})
            .toString();
    }
    std::unique_ptr<DmGlobal> global;
};

TEST_F(LiquidacionGlobalTest, theSimulationSendsItsChoicesAndRunsSilently)
{
    // Before the wizard is built, since whether the approved simulations' group is shown depends
    // on setting 242.
    leeGlobales();
    LiquidacionGlobal w(contexto);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Liquidación Global de Finiquitos"));
    ASSERT_EQ(w.wizardControl()->count(), 4);
    EXPECT_EQ(w.wizardControl()->widget(1), w.paginaPrevias());
    EXPECT_EQ(w.wizardControl()->widget(2), w.paginaFiltros());
    EXPECT_EQ(w.advertencia()->text(),
              QString::fromUtf8("Se efectuará un balance de los conceptos pendientes "
                                "de pago del empleado para saldarlos."));
    EXPECT_EQ(w.fechaLiquidacion()->value(), sesion.fechaDefault());
    // The date only counts together with "Incluir Bajas desde", so it stays off until that box is
    // checked below.
    EXPECT_FALSE(w.fechaBajas()->isEnabled());
    EXPECT_EQ(w.observaciones()->text(), QString::fromUtf8("Liquidación"));
    // The company approves its simulations (setting 242): both groups, titled with the year.
    EXPECT_FALSE(w.grupoAprobadas()->isHidden());
    EXPECT_EQ(w.grupoAprobadas()->title(),
              QStringLiteral("Si ya existen simulaciones aprobadas en el %1").arg(year));
    EXPECT_EQ(w.grupoAplicadas()->title(),
              QStringLiteral("Si ya existen simulaciones aplicadas en el %1").arg(year));

    // The options count from 0 and the parameter from 1: option 1 is sent as TipoLiquidacion 2.
    // The remarks follow the option, from "Liquidación" to "Indemnización".
    w.tipoLiquidacion(1)->click();
    EXPECT_EQ(w.observaciones()->text(), QString::fromUtf8("Indemnización"));
    w.incluirBajas()->setChecked(true);
    EXPECT_TRUE(w.fechaBajas()->isEnabled());
    const DateTime desde = DateTime::fromQDate(QDate(year, 1, 6));
    w.fechaBajas()->setValue(desde);
    // Only the applied group is set to overwrite. The two groups then send different answers, N
    // for approved and S for applied, so mixing them up would show.
    w.setEncimar(w.grupoAplicadas(), true);
    for (int i = 0; i < w.wizardControl()->count(); ++i) {
        w.wizardControl()->setCurrentIndex(i);
        testing::capturaSiSePide(&w, QStringLiteral("liquidacion_global_%1").arg(i));
    }
    w.wizardControl()->setCurrentIndex(0);
    // Four pages, so three times Next goes from page 0 to page 3, the execution page.
    for (int i = 0; i < 3; ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    testing::capturaSiSePide(&w, QStringLiteral("liquidacion_global_resumen"));
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(valor(p, "TipoLiquidacion"), QStringLiteral("2"));
    EXPECT_EQ(valor(p, "Observaciones"), QString::fromUtf8("Indemnización"));
    EXPECT_EQ(valor(p, "Simulacion"), QStringLiteral("S"));
    EXPECT_EQ(valor(p, "EncimarAprobada"), QStringLiteral("N"));
    EXPECT_EQ(valor(p, "EncimarAplicada"), QStringLiteral("S"));
    // Dates are compared as values and not as text, so the check does not depend on a date format.
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("FechaSimulacion"))).value.toDateTime(), sesion.fechaDefault());
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("FechaBaja"))).value.toDateTime(), desde);
    EXPECT_GE(w.descripciones().indexOf(QString::fromUtf8("Incluír bajas desde")), 0);
    // The summary is written for the user and says "Sí" where the parameter sent to the server
    // says "S".
    EXPECT_EQ(valor(w.descripciones(), "Encimar aplicadas"), QString::fromUtf8("Sí"));

    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // A silent run: its result at the end, the server's record with what the wizard chose.
    EXPECT_EQ(resultados.size(), 1);
    // Reads what the server recorded, which shows that the choices arrived there and were not just
    // set in the wizard's own list.
    const QString texto = registrado(28);
    for (const char *clave :
         {"Simulacion=S", "EncimarAplicada=S", "EncimarAprobada=N", "TipoLiquidacion=2"}) {
        EXPECT_TRUE(texto.contains(QLatin1String(clave))) << clave << " " << texto.toStdString();
    }
}

// Without approvals (setting 242 off) the approved simulations' group is hidden and, whatever it
// says, the approved ones are left; without "Incluir Bajas desde" the date goes empty and the
// summary names none.
TEST_F(LiquidacionGlobalTest, withoutApprovalsTheApprovedGroupIsHiddenAndLeavesThem)
{
    // Changed in the table before `leeGlobales()`, so the wizard is built with the setting off.
    sqlExec(demo(), QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = 'N' WHERE GL_CODIGO = 242"));
    leeGlobales();
    LiquidacionGlobal w(contexto);
    w.show();
    EXPECT_TRUE(w.grupoAprobadas()->isHidden());
    // The hidden group is set to overwrite on purpose: the parameter must still go out as N.
    w.setEncimar(w.grupoAprobadas(), true);
    for (int i = 0; i < 3; ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(valor(w.parameterList(), "EncimarAprobada"), QStringLiteral("N"));
    EXPECT_EQ(valor(w.parameterList(), "TipoLiquidacion"), QStringLiteral("1"));
    // FechaBaja is still among the parameters, with an empty date; it is not left out.
    EXPECT_TRUE(w.parameterList()
                    .at(w.parameterList().indexOf(QStringLiteral("FechaBaja")))
                    .value.toDateTime()
                    .isEmpty());
    // A negative index means the summary has no such line.
    EXPECT_LT(w.descripciones().indexOf(QString::fromUtf8("Incluír bajas desde")), 0);
}

// "Calcular Nómina" of the global simulation: only its parameters and summary, no way back, and the
// server's calculation of the simulation period goes through every simulation of every type.
TEST_F(LiquidacionGlobalTest, theCalculationOfTheSimulationPeriodCalculatesEverySimulation)
{
    // The simulations below status 5 go back to 1, so none has status 4 before the run and those
    // found with 4 afterwards were calculated by it.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_STATUS = 1 WHERE PE_YEAR = ? AND PE_NUMERO = ? AND "
                           "NO_STATUS < 5"),
            {year, DemoFiniquitos::kPeriodoSimulacion});
    // A function and not a number, because the count has to be taken after the process has ended.
    const auto calculadas = [this] {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_NUMERO = ? "
                                        "AND NO_STATUS = 4"),
                         {year, DemoFiniquitos::kPeriodoSimulacion})
            .toInt();
    };
    // Counted before the run: this is how many have to be at status 4 when it ends.
    const int abiertas =
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_NUMERO = ? AND "
                                 "NO_STATUS = 1"),
                  {year, DemoFiniquitos::kPeriodoSimulacion})
            .toInt();
    ASSERT_GT(abiertas, 1);
    // With simulations of a single payroll type the final count could not show that the
    // calculation goes through all types, so the test needs at least two.
    ASSERT_GT(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(DISTINCT PE_TIPO) FROM NOMINA WHERE PE_YEAR = ? AND "
                                       "PE_NUMERO = ? AND NO_STATUS = 1"),
                        {year, DemoFiniquitos::kPeriodoSimulacion})
                  .toInt(),
              1);
    // Declared before the wizard, whose function keeps a reference to it, so it also outlives the
    // wizard.
    ArrancadoresCalculos calculos(*dm, *arrancadores);
    int pedido = 0;
    // The wizard does not start the process itself: it calls this function with its period. The
    // function notes the number and hands back the starter's answer.
    WizNomCalcularSimulacion w(contexto, DemoFiniquitos::kPeriodoSimulacion, [&](int periodo) {
        pedido = periodo;
        return calculos.calcularSimulacionGlobal(periodo);
    });
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Calcular Nómina"));
    // Two pages, parameters and execution: there is no filter page, so one Next is enough.
    ASSERT_EQ(w.wizardControl()->count(), 2);
    EXPECT_EQ(w.advertencia()->text(),
              QString::fromUtf8(
                  "Se efectuará el cálculo de nómina de finiquito para los empleados seleccionados."));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_calcular_simulacion_0"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_FALSE(w.anterior()->isEnabled());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_calcular_simulacion_1"));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(pedido, DemoFiniquitos::kPeriodoSimulacion);
    // As many calculated as were open before, in one run and over more than one payroll type.
    EXPECT_EQ(calculadas(), abiertas);
    const QString texto = registrado(17);
    // The server's record has to show the run as one over the simulations, and below, with the
    // simulation period as its number.
    EXPECT_TRUE(texto.contains(QStringLiteral("SimulacionCiclo=S"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Numero=%1").arg(DemoFiniquitos::kPeriodoSimulacion)))
        << texto.toStdString();
}

} // namespace cardo
