/*
 * Opens the settlement dialog through the payroll module and works it from inside. A ModalScript
 * callback is queued first; the call on dm that follows opens the dialog modally and the callback
 * runs against it. Message boxes take their answers from cajas and yes/no questions from dialogos,
 * so an answer has to be queued before the click or date change that raises it. What was typed is
 * checked in the client data set while the dialog is up, and what was saved is checked in NOMINA
 * after the call returns.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/edit_liquidacion.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/forms/servicios_forma.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

using namespace NominaNumeros;

// The settlement dialog opened by the payroll module on the demo company: employee 1 (active) in
// the simulation period 200 or in the active weekly period 3.
class EditLiquidacionTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below use demo(), periodo and dm.
        NominaEndToEndTest::SetUp();
        DemoFiniquitos::creaPeriodos(demo(), periodo.year);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        instalaDialogosNomina(*dm);
        dm->contexto().empleadoDescripcion = [] { return QString::fromUtf8("1: García López, María"); };
        // Answered from the member at the time of the question, so a test can switch
        // recontrataciones between two openings without installing anything again.
        dm->contexto().proyectoEspecial = [this](int proyecto) {
            return proyecto == kProyectoRecontrataciones && recontrataciones;
        };
        sinDerechos = {kDerechoBajaEmpleado};
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        // Undone in reverse: the dialogs were installed on dm, so they are released before the
        // base takes its environment down.
        cajas.reset();
        liberaDialogosNomina();
        NominaEndToEndTest::TearDown();
    }
    // The cast is unchecked: the callback has to be queued for the settlement dialog and no other
    // form.
    static EditLiquidacion &dialogo(QDialog &form) { return static_cast<EditLiquidacion &>(form); }
    // The column name goes into the SQL text because a column cannot be bound, so pass a literal
    // column name; the period number is bound. The default is the simulation period, and 3 reads
    // the weekly one.
    double simulado(const char *campo, int numero = 200)
    {
        return sqlScalar(demo(),
                         QStringLiteral(
                             "SELECT %1 FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = ? AND CB_CODIGO = 1")
                             .arg(QLatin1String(campo)),
                         {numero})
            .toDouble();
    }

    std::unique_ptr<DialogScript> cajas;
    bool recontrataciones = false;
};

TEST_F(EditLiquidacionTest, theBonusQuestionCancelKeepsTheDialogAndNoSendsNoBonusDays)
{
    // A posted payroll of the year paid the employee a bonus already.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_DIAS_AG = 3, NO_STATUS = 6 WHERE PE_TIPO = 1 AND "
                                   "PE_NUMERO = 1 AND CB_CODIGO = 1"));
    // The order matters: the pass with No saves a settlement, so the pass with Yes opens over an
    // existing one.
    for (const bool paga : {false, true}) {
        SCOPED_TRACE(paga);
        ModalScript forms;
        forms.answer([this, paga](QDialog &form) {
            EditLiquidacion &d = dialogo(form);
            EXPECT_TRUE(d.findChild<QLabel *>(QStringLiteral("lblNO_ANT_AG"))->isVisible());
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("ValorActivo2"))->text(), QString());
            testing::capturaPestanasSiSePide(&d, d.pestanias(), QStringLiteral("edit_simula_liquidacion"));
            VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
            ds.edit();
            ds.field(QStringLiteral("NO_DIAS_AG")).setAsFloat(7);
            // Taken in order by the two clicks on OK: Cancel returns to the dialog with the 7 days
            // intact, then No or Yes lets the save go on.
            cajas->answer({mrCancel, paga ? mrYes : mrNo});
            d.ok()->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(ds.field(QStringLiteral("NO_DIAS_AG")).asFloat(), 7.0);
            d.ok()->click();
        });
        dm->simulaLiquidacion();
        // cajas lives for the whole test and its list accumulates: two boxes in the first pass
        // make 2, two more in the second make 4.
        ASSERT_EQ(cajas->shown().size(), paga ? 4u : 2u);
        EXPECT_EQ(cajas->shown().back().titulo, QStringLiteral("Aviso"));
        EXPECT_TRUE(cajas->shown().back().mensaje.startsWith(
            QString::fromUtf8("Ya se ha Pagado Aguinaldo a Este Empleado en el Año ")));
        // No does not abandon the save: the settlement is stored with 0 bonus days in place of the
        // 7 typed.
        EXPECT_DOUBLE_EQ(simulado("NO_DIAS_AG"), paga ? 7.0 : 0.0);
        // The second opening finds the settlement: it is asked about and accepted.
        dialogos.errorConfirma = true;
    }
}

TEST_F(EditLiquidacionTest, aSaveTheServerRefusesShowsItsTextAndKeepsWhatWasTyped)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        EditLiquidacion &d = dialogo(form);
        d.tipo(1)->click();
        VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
        EXPECT_EQ(ds.field(QStringLiteral("NO_OBSERVA")).asString(), QString::fromUtf8("Indemnización"));
        ds.field(QStringLiteral("NO_HORAS")).setAsFloat(12);
        // The period changes status while the dialog is already open, so the opening succeeds and
        // the refusal comes from the save.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 200"));
        cajas->answer(mrOk);
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.tipo(1)->isChecked());
        // The refused save must not reload or clear the data set: the 12 hours and type 1 are
        // still there to be corrected or sent again.
        EXPECT_EQ(ds.field(QStringLiteral("NO_HORAS")).asFloat(), 12.0);
        EXPECT_EQ(ds.field(QStringLiteral("NO_LIQUIDA")).asInteger(), 1);
        testing::capturaSiSePide(&d, QStringLiteral("edit_liquidacion_rechazada"));
        d.cancelar()->click();
    });
    dm->simulaLiquidacion();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_TRUE(cajas->shown().at(0).mensaje.contains(
        QString::fromUtf8("No Se Permiten Liquidaciones En Períodos Afectados Parcial o Totalmente")))
        << cajas->shown().at(0).mensaje.toStdString();
    // Neither the refused save nor the cancel leaves a row in the simulation period.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 1")),
              0);
}

TEST_F(EditLiquidacionTest, aChangedDateReadsTheProposalAndNoKeepsTheOldDate)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        EditLiquidacion &d = dialogo(form);
        VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
        const DateTime antes = d.fechaBaja()->value();
        const double enCurso = ds.field(QStringLiteral("NO_DIAS_CU")).asFloat();
        // Ten days later adds exactly ten to NO_DIAS_CU, which shows that the proposal was read
        // again for the new date.
        d.fechaBaja()->setValue(DateTime(antes.days() + 10));
        EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("NO_DIAS_CU")).asFloat(), enCurso + 10);
        // A value typed by hand is what makes the next date change ask; the first change above had
        // nothing to lose and no answer queued.
        ds.edit();
        ds.field(QStringLiteral("NO_DIAS_VA")).setAsFloat(4.5);
        dialogos.respuestasSiNo = {false};
        d.fechaBaja()->setValue(DateTime(antes.days() + 20));
        // After No the date returns to the last accepted one, ten days on, not to the date of the
        // opening, and the typed 4.5 survives.
        EXPECT_EQ(d.fechaBaja()->value().days(), antes.days() + 10);
        EXPECT_EQ(ds.field(QStringLiteral("NO_DIAS_VA")).asFloat(), 4.5);
        d.cancelar()->click();
    });
    dm->simulaLiquidacion();
}

TEST_F(EditLiquidacionTest, whileATerminationIsAppliedOnlyOkClosesTheDialog)
{
    for (const bool aplicando : {true, false}) {
        SCOPED_TRACE(aplicando);
        recontrataciones = aplicando;
        dm->fechaBajaLiquidacion = periodo.inicio;
        // Clears the type that the previous pass may have saved; without it the second pass would
        // read the first one's value in the check at the end.
        sqlExec(demo(),
                QStringLiteral("UPDATE NOMINA SET NO_LIQUIDA = 0 WHERE PE_NUMERO = 3 AND CB_CODIGO = 1"));
        ModalScript forms;
        forms.answer([aplicando](QDialog &form) {
            EditLiquidacion &d = dialogo(form);
            EXPECT_EQ(d.bloqueado(), aplicando);
            EXPECT_EQ(d.cancelar()->isEnabled(), !aplicando);
            EXPECT_EQ(d.fechaBaja()->isEnabled(), !aplicando);
            EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowCloseButtonHint), !aplicando);
            if (!aplicando) {
                d.reject();
                return;
            }
            testing::capturaSiSePide(&d, QStringLiteral("edit_liquidacion_aplicando_baja"));
            // Escape, Alt+F4, close() and reject() are separate ways out, so each is tried before
            // OK ends the modal loop.
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.close());
            d.reject();
            EXPECT_TRUE(d.isVisible());
            d.ok()->click();
        });
        dm->aplicarLiquidacion();
        // The flag is down after either outcome, while the settlement type is stored just in the
        // pass that ended with OK.
        EXPECT_FALSE(dm->aplicandoBaja);
        EXPECT_EQ(simulado("NO_LIQUIDA", 3) > 0, aplicando);
    }
}

} // namespace cardo
