/*
 * Checks the simulation screen of one employee: which actions it refuses and with what words, and
 * what approving, adding an amount, calculating and deleting leave in NOMINA and MOVIMIEN.
 * `activa()` chooses the employee, and the form built after it works on that employee's simulation
 * in period 200. Rights, the approval setting and the catalogs reach the data module as functions
 * that read the fixture's members, so a test steers them by filling `faltan` or `periodos`. The
 * catalog of periods starts empty, and a test that needs the simulation period calls
 * `definePeriodoSimulacion()` before it builds the form.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/nom_edit_datos_montos_simulacion.h"
#include "nomina/widgets/simula_montos.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace cardo {

using namespace NominaNumeros;

// The simulation screen of one employee on the demo company: employee 3 (active, approved global
// simulation) and employee 990 (terminated, applied simulation), simulation period 200.
class SimulaMontosTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        DemoFiniquitos::creaPeriodos(demo(), periodo.year);
        // The forms' service and the data module read the same set, so a right put in `faltan` is
        // missing whichever of the two is asked.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !faltan.count({indice, bit});
        };
        dm->contexto().tieneDerecho = [this](int indice, int bit) { return !faltan.count({indice, bit}); };
        // The approval setting follows the member `aprobacion`, true unless a test changes it; the
        // other settings read as false.
        dm->contexto().globalBooleano = [this](int numero) {
            return numero == kGlobalRequiereAprobacion && aprobacion;
        };
        dm->contexto().getDatosPeriodo = [](int, int) {};
        // The fields have to be defined before the data set is created. It is left open with no
        // rows, which is the state of a company without a simulation period.
        periodos.addFieldDef({QStringLiteral("PE_NUMERO"), FieldType::Integer, 0});
        periodos.createDataSet();
        // Hands out the addresses of data sets the fixture owns, so nobody else may free them. A
        // catalog with any other name is answered with null.
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) -> VelaClientDataSet * {
            if (nombre == QLatin1String("cdsPeriodo")) {
                return &periodos;
            }
            return nombre == QLatin1String("cdsConceptos") ? &conceptos : nullptr;
        };
        instalaDialogosNomina(*dm);
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        cajas.reset();
        liberaDialogosNomina();
        NominaEndToEndTest::TearDown();
    }
    // Adds the one row that makes period 200 known to the catalog. Without it, calculating,
    // liquidating and adding end in a refusal.
    void definePeriodoSimulacion()
    {
        periodos.append();
        periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(200);
        periodos.post();
    }
    // "S" is an active employee and "N" a terminated one. The number is also kept in `empleado`,
    // because the process starters of the calculation test ask for the active employee through
    // that member.
    void activa(int numero, const char *activo)
    {
        empleado = numero;
        nominaTestEmpleado(empleadoActivo, numero, QString::fromLatin1(activo), 1, periodo.year, 1, 3,
                           periodo.inicio, DateTime());
    }
    // Reads the status from the table and not from the screen, so it shows what was really saved:
    // 0 not approved, 1 approved, 2 applied. PE_TIPO = 1 limits it to employees of the weekly
    // payroll.
    int aprobada(int numero)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT NO_APROBA FROM NOMINA WHERE PE_NUMERO = 200 AND PE_TIPO = 1 AND "
                                  "CB_CODIGO = ?"),
                   {numero})
            .toInt();
    }

    std::set<std::pair<int, int>> faltan;
    bool aprobacion = true;
    VelaClientDataSet periodos;
    std::unique_ptr<DialogScript> cajas;
};

TEST_F(SimulaMontosTest, everyActionIsRefusedWithoutTheSimulationPeriod)
{
    // The catalog of periods is left empty on purpose here: no call to `definePeriodoSimulacion()`
    // comes before the form.
    activa(3, "S");
    SimulaMontos forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    const QString falta =
        QString::fromUtf8("No se tiene definido el periodo para simulación de finiquitos \npara "
                          "los periodos de tipo ");
    // The approved simulation asks before it goes back to "Sin Aprobar".
    cajas->answer({mrYes, mrOk});
    forma.boton(QStringLiteral("Calcular"))->click();
    cajas->answer({mrOk});
    forma.boton(QStringLiteral("BtnLiquidacion"))->click();
    cajas->answer({mrOk});
    forma.doInsert();
    // Calcular takes two boxes, its question and its refusal, and the other two actions one each.
    // So position 0 is the question and 1 to 3 are the refusals, in the order of the clicks.
    ASSERT_EQ(cajas->shown().size(), 4u);
    // The payroll type's name stands in the middle of the message, so the text is checked from its
    // two ends.
    EXPECT_TRUE(cajas->shown().at(1).mensaje.startsWith(falta));
    EXPECT_TRUE(cajas->shown().at(1).mensaje.endsWith(QString::fromUtf8("no se puede Calcular Nómina")));
    EXPECT_TRUE(cajas->shown().at(2).mensaje.endsWith(QStringLiteral("no se puede Liquidar empleado")));
    EXPECT_TRUE(cajas->shown().at(3).mensaje.endsWith(QStringLiteral("no se puede Agregar")));
    testing::capturaSiSePide(&forma, QStringLiteral("simula_montos"));
    // The header has the payroll's tabs, "Generales" with the simulation's status.
    auto *pestanias = forma.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    ASSERT_NE(pestanias, nullptr);
    QStringList titulos;
    for (int i = 0; i < pestanias->count(); ++i) {
        titulos << pestanias->tabText(i);
    }
    // The whole list is compared, so the order of the tabs counts as well as their titles.
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Totales"), QStringLiteral("Impuestos"),
                           QStringLiteral("Generales"), QString::fromUtf8("Días"), QStringLiteral("Horas")}));
    for (const char *campo : {"NO_FUERA", "NO_X_ISPT", "NO_APROBA", "NO_DIAS_FV", "NO_FES_PAG"}) {
        EXPECT_NE(forma.findChild<QWidget *>(QLatin1String(campo)), nullptr) << campo;
    }
    testing::capturaPestanasSiSePide(&forma, pestanias, QStringLiteral("simula_montos_encabezado"));
}

TEST_F(SimulaMontosTest, approvingAndApplyingRefuseAnActiveEmployeeAndSendNothing)
{
    definePeriodoSimulacion();
    activa(2, "S");
    // The user also lacks bit 1 of kDerechoBajaEmpleado while the employee is still active.
    faltan = {{kDerechoBajaEmpleado, 1}};
    SimulaMontos forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // Employee 2's simulation is calculated and not approved: approving asks, then refuses.
    cajas->answer({mrYes, mrOk});
    forma.boton(QStringLiteral("bbAprobarFiniquito"))->click();
    ASSERT_EQ(cajas->shown().size(), 2u);
    EXPECT_TRUE(cajas->shown().at(1).mensaje.endsWith(
        QString::fromUtf8("No se puede aprobar la Simulación de Finiquitos")));
    // Answering yes to the question was not enough: the table still has 0, so the refusal came
    // before anything was saved.
    EXPECT_EQ(aprobada(2), 0);
    // Applying a simulation that is not approved is refused whatever setting 242 says.
    cajas->answer({mrOk});
    forma.boton(QStringLiteral("BtnAplicarFiniquito"))->click();
    EXPECT_EQ(cajas->shown().back().mensaje, QString::fromUtf8("El finiquito no está aprobado"));
}

TEST_F(SimulaMontosTest, aTerminatedEmployeesSimulationIsApprovedAndDeleted)
{
    definePeriodoSimulacion();
    // The demo has 990 already applied, status 2. It is put back to 0 in the table, before the
    // form reads it, so there is something to approve.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_APROBA = 0 WHERE PE_NUMERO = 200 AND CB_CODIGO = 990"));
    activa(990, "N");
    SimulaMontos forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // The two amounts of the demo's simulation, the base for the counts further down.
    EXPECT_EQ(forma.grid()->model()->rowCount(), 2);
    // One answer is enough here: the employee is terminated, so the question is not followed by
    // the refusal that active employee 2 gets.
    cajas->answer({mrYes});
    forma.boton(QStringLiteral("bbAprobarFiniquito"))->click();
    EXPECT_EQ(aprobada(990), 1);
    // Adding an amount to an approved simulation asks first; No adds nothing.
    cajas->answer({mrNo});
    forma.doInsert();
    EXPECT_EQ(forma.grid()->model()->rowCount(), 2);
    cajas->answer({mrOk});
    forma.boton(QStringLiteral("bbBorrarFiniquito"))->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 990")),
              0);
    // The amounts leave the screen together with the deleted payroll, without a call to doRefresh.
    EXPECT_EQ(forma.grid()->model()->rowCount(), 0);
}

TEST_F(SimulaMontosTest, printingAFormOffersTheSimulationsPayrollRecord)
{
    definePeriodoSimulacion();
    activa(990, "N");
    SimulaMontos forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // Without the shell's chooser the option says it is not there.
    cajas->answer({mrOk});
    // Called before `imprimeFormaRegistro` is set, which is the case the message below answers.
    forma.doPrintForma();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown().back().mensaje, QStringLiteral("Esta opción no ha sido implementada"));
    // With it, the payroll record of the simulation: its period and employee.
    int entidad = 0;
    QString llave;
    // The key is put together inside the callback, while the record is the one being offered. For
    // employee 990 it reads year/1/200/990, that is year, payroll type, period and employee.
    forma.imprimeFormaRegistro = [&](int e, ClientDataSet &registro) {
        entidad = e;
        llave = QStringLiteral("%1/%2/%3/%4")
                    .arg(registro.field(QStringLiteral("PE_YEAR")).asInteger())
                    .arg(registro.field(QStringLiteral("PE_TIPO")).asInteger())
                    .arg(registro.field(QStringLiteral("PE_NUMERO")).asInteger())
                    .arg(registro.field(QStringLiteral("CB_CODIGO")).asInteger());
    };
    forma.doPrintForma();
    EXPECT_EQ(entidad, SimulaMontos::kEntidadSimulacion);
    EXPECT_EQ(llave, QStringLiteral("%1/1/200/990").arg(periodo.year));
    // An employee without a simulation has nothing to print.
    sqlExec(demo(), QStringLiteral("DELETE FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 990"));
    // The payroll was deleted directly in the table; the screen has to read again to find out that
    // it has no record.
    forma.doRefresh();
    // Back to 0, so that a 0 after the second print shows the callback was not called again.
    entidad = 0;
    cajas->answer({mrOk});
    forma.doPrintForma();
    EXPECT_EQ(entidad, 0);
    EXPECT_EQ(cajas->shown().back().mensaje, QStringLiteral("No Hay Datos para Imprimir"));
}

TEST_F(SimulaMontosTest, onlyApplyUsersSeeOnlyApprovedSimulationsOfTerminatedEmployees)
{
    // Without the rights to liquidate and to approve, what is left to this user is applying. Both
    // employees have approved simulations, so the difference between the cases is only that 3 is
    // active and 5 is terminated.
    faltan = {{kDerechoSimulaEmpleado, kBitSimEmpLiquidacion}, {kDerechoSimulaEmpleado, kBitSimEmpAprobar}};
    const struct
    {
        int numero;
        const char *activo;
        bool visible;
    } cases[] = {{3, "S", false}, {5, "N", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        activa(c.numero, c.activo);
        // The data module outlives the form of each pass, so its data set is marked as changed
        // before the next employee's form connects; otherwise it could go on with the previous
        // employee's data.
        dm->cdsSimulaMontos().setDataChange();
        SimulaMontos forma(*dm);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        // A simulation the user may not see is not just hidden: its totals data set is not open at
        // all.
        EXPECT_EQ(dm->cdsSimulaTotales().isActive(), c.visible);
        EXPECT_FALSE(forma.boton(QStringLiteral("BtnLiquidacion"))->isEnabled());
        EXPECT_FALSE(forma.boton(QStringLiteral("Calcular"))->isEnabled());
        EXPECT_FALSE(forma.boton(QStringLiteral("bbAprobarFiniquito"))->isEnabled());
        // Apply is the one button that follows the case. The three above it stay off even for
        // employee 5, whose simulation can be seen.
        EXPECT_EQ(forma.boton(QStringLiteral("BtnAplicarFiniquito"))->isEnabled(), c.visible);
    }
}

// An amount added through the capture dialog is saved into the employee's simulation payroll
// (period 200 of his payroll type), and "Calcular" has the server calculate that simulation alone
// through the calculation starters.
TEST_F(SimulaMontosTest, anAmountAddedThroughTheDialogIsSavedAndCalcularCalculatesTheSimulation)
{
    definePeriodoSimulacion();
    // Both simulations start as not approved and with status 1. Only 990 is calculated below; 5 is
    // there to show that the calculation does not spread.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_APROBA = 0, NO_STATUS = 1 WHERE PE_NUMERO = 200 AND "
                                   "CB_CODIGO IN (5, 990)"));
    DmProcesos procesos([] { return ContextoProceso::de(demoAdmin(), 1, QStringLiteral("PC-E2E")); });
    ActivosArrancadores activos;
    // The qualified name is needed: the local variable `activos` hides the base fixture's method
    // of the same name.
    activos.periodo = [this](VelaParams &p) { NominaEndToEndTest::activos(p); };
    activos.imss = [](VelaParams &) {};
    activos.sistema = [](VelaParams &) {};
    // Read when a starter asks, not here: `activa(990, "N")` comes a few lines later and still
    // counts.
    activos.empleadoActivo = [this] { return empleado; };
    activos.loginAD = [] { return false; };
    ArrancadoresProcesos arrancadores(procesos, activos);
    ArrancadoresCalculos calculos(procesos, arrancadores);
    // The data module gets the address of a local object, so the pointer has to be taken away
    // again before this test ends.
    dm->setCalculos(&calculos);
    activa(990, "N");
    SimulaMontos forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    const int antes = forma.grid()->model()->rowCount();
    {
        // The script has its own block, so it is gone before Calcular is clicked and the
        // calculation runs without a dialog script.
        ModalScript formas;
        formas.answer([](QDialog &form) {
            // A cast to a reference throws if another dialog opens, so the test cannot go on
            // typing into the wrong form.
            auto &d = dynamic_cast<NomEditDatosMontosSimulacion &>(form);
            testing::reescribeTexto(d.findChild<VelaDBNumero *>(QStringLiteral("CO_NUMERO")),
                                    QStringLiteral("2"));
            testing::reescribeTexto(d.findChild<VelaDBNumero *>(QStringLiteral("MO_PERCEPC")),
                                    QStringLiteral("1250.50"));
            d.findChild<QLineEdit *>(QStringLiteral("MO_REFEREN"))->setFocus();
            // The concept's description shows as soon as its number is typed.
            EXPECT_EQ(d.findChild<VelaDBTextBox *>(QStringLiteral("DESCRIPCION"))->value(),
                      QStringLiteral("Horas extras dobles"));
            testing::capturaSiSePide(&d, QStringLiteral("nom_edit_datos_montos_simulacion"));
            // OK and then Cancel: the amount is found in the table afterwards, so leaving with
            // Cancel does not undo what OK saved.
            d.ok()->click();
            d.cancelar()->click();
        });
        forma.doInsert();
    }
    // Employee 990, concept 2, period 200. The amount 1250.50 has an exact binary form, so it can
    // be compared without a tolerance.
    EXPECT_EQ(montoGuardado(990, 2, 200), 1250.50);
    // Looks for the same concept and amount under any other employee of the period, which is where
    // the amount would be if it had been saved to the wrong payroll.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_NUMERO = 200 AND CO_NUMERO = 2 AND "
                              "CB_CODIGO <> 990 AND MO_PERCEPC = 1250.5")),
        0);
    EXPECT_EQ(forma.grid()->model()->rowCount(), antes + 1);

    forma.boton(QStringLiteral("Calcular"))->click();
    // `cuenta` reads a single number here, not a count: the payroll's status, which went from 1 to
    // 4, calculated.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT NO_STATUS FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 990")), 4);
    // The other simulation is left as it was.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT NO_STATUS FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 5")),
              1);
    // The screen's own data set has the new status too, with no doRefresh from the test.
    EXPECT_EQ(dm->cdsSimulaTotales().field(QStringLiteral("NO_STATUS")).asInteger(), 4);
    EXPECT_TRUE(cajas->shown().empty());
    // `calculos` is destroyed at the end of this test while the data module lives on until
    // TearDown, so it must not keep the address.
    dm->setCalculos(nullptr);
}

} // namespace cardo
