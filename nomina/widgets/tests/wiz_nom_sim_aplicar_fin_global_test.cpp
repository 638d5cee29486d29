#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wiz_nom_sim_aplicar_fin_global.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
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
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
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
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.cliente = &sesion;
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 606, 1 | 2 | 16);
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                               "PE_NUMERO = 4"),
                {year});
        for (const int empleado : {3, 5}) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N', CB_NOMYEAR = ?, CB_NOMTIPO = 1, "
                                   "CB_NOMNUME = 4 WHERE CB_CODIGO = ?"),
                    {year, empleado});
        }
    }
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }
    // "employee|perceptions|status" of each payroll of weekly period 4.
    QStringList nominasDeBaja()
    {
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
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        ModalScript formas;
        formas.answer([&](QDialog &d) { responde(static_cast<BasicoGridSelect &>(d)); });
        w.siguiente()->click();
    }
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
    for (int i = 0; i < w.wizardControl()->count(); ++i) {
        w.wizardControl()->setCurrentIndex(i);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_sim_aplicar_fin_global_%1").arg(i));
    }
    w.wizardControl()->setCurrentIndex(0);
    QStringList ofrecidos;
    alaEjecucion(w, [&](BasicoGridSelect &grid) {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Selecciona los empleados a aplicar finiquito"));
        ofrecidos = renglones(grid);
        testing::capturaSiSePide(&grid, QStringLiteral("wiz_nom_sim_aplicar_fin_global_grid"));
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
    bool releido = false;
    w.alEjecutar = [&releido] { releido = true; };
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(releido);
    EXPECT_EQ(nominasDeBaja(), (QStringList{"3|12980.00|2", "990|15620.45|2"}));
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|1", "8|0", "990|2"}));
    ASSERT_EQ(resultados.size(), 1);
}

TEST_F(WizNomSimAplicarFinGlobalTest, okWithoutExclusionsVerifiesAndAppliesEveryone)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    alaEjecucion(w, [](BasicoGridSelect &grid) { grid.ok()->click(); });
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_TRUE(w.verificacion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(nominasDeBaja(), (QStringList{"3|12980.00|2", "5|9875.30|2", "990|15620.45|2"}));
    // Going back from the execution page is always allowed.
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|2", "8|0", "990|2"}));
}

TEST_F(WizNomSimAplicarFinGlobalTest, aCancelledOrEmptyListKeepsTheFilterPage)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    alaEjecucion(w, [](BasicoGridSelect &grid) { grid.reject(); });
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    EXPECT_FALSE(w.verificacion());

    // Nobody left to apply: the empty list is announced and nothing is verified.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'S' WHERE CB_CODIGO IN (3, 5)"));
    DialogScript cajas;
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    ASSERT_FALSE(cajas.shown().empty());
    EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("La Lista A Verificar Está Vacía"));
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|1", "5|1", "8|0", "990|2"}));
}

TEST_F(WizNomSimAplicarFinGlobalTest, resendingOffersTheAppliedSimulationsAgain)
{
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    w.reEnviar()->setChecked(true);
    QStringList ofrecidos;
    alaEjecucion(w, [&](BasicoGridSelect &grid) {
        ofrecidos = renglones(grid);
        grid.ok()->click();
    });
    EXPECT_EQ(ofrecidos, (QStringList{"3", "5", "990"}));
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const int i = w.parameterList().indexOf(QStringLiteral("ReEnviarAplicadas"));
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
    ClientDataSet &lista = dm->cdsDataSet();
    lista.append();
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    lista.post();
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|2", "5|2", "8|0", "990|2"}));
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT PM_TIPO FROM PROCESO_MSG WHERE PM_TEXTO LIKE "
                                               "'Finiquito no aplicado al empleado 2:%'"))
                  .toInt(),
              1);
}

// Without the right to apply ("Aplicar Finiquitos") the list is refused and nothing is verified.
TEST_F(WizNomSimAplicarFinGlobalTest, withoutTheRightTheListIsRefused)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 606, 1 | 2);
    WizNomSimAplicarFinGlobal w(contexto);
    w.show();
    w.siguiente()->click();
    DialogScript cajas;
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    EXPECT_FALSE(cajas.shown().empty());
    EXPECT_EQ(estadosSimulacion(), (QStringList{"2|0", "3|1", "5|1", "8|0", "990|2"}));
}

} // namespace cardo
