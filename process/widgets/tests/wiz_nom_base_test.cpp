/*
 * Builds a bare payroll wizard on the demo session and checks what its first page shows, what its
 * summary lists and when Next is refused. The fixture puts its session into the context that each
 * wizard takes. The tests set the period's row or the session's payroll type first and build the
 * wizard afterwards, since its boxes are filled from the session. A scripted answer stands ready
 * for the box of the refused step.
 */
#include "foundation/widgets/dialog_script.h"
#include "process/widgets/wiz_nom_base.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_text_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace cardo {

// The smallest wizard of the active period: the base's pages and checks only.
class WizNomPrueba final : public WizNomBase
{
public:
    explicit WizNomPrueba(const ContextoWizardNomina &contexto)
        : WizNomBase(contexto)
    {
        setWindowTitle(QStringLiteral("Prueba Nómina"));
    }

protected:
    // Reports success without starting a process; no test here goes further than the summary page.
    bool ejecutarWizard() override { return true; }
};

class WizNomBaseTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // Comes after the base SetUp, which opens the company and its period. The context holds a
        // pointer to the fixture's session, so a wizard must not outlive the fixture.
        contexto.cliente = &sesion;
    }

    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList lineas;
        // The labels are numbered from 1 and their count is not known, so the first number without
        // its label or its value ends the list.
        for (int i = 1;; ++i) {
            auto *etiqueta =
                w.grupoParametros()->findChild<QLabel *>(QStringLiteral("ResumenEtiqueta%1").arg(i));
            auto *valor = w.grupoParametros()->findChild<QWidget *>(QStringLiteral("ResumenValor%1").arg(i));
            if (etiqueta == nullptr || valor == nullptr) {
                break;
            }
            // Value widgets may be of different classes, so the text is read as a property; a
            // widget without one adds an empty text.
            lineas << etiqueta->text() + u' ' + valor->property("text").toString();
        }
        return lineas;
    }

    ContextoWizardNomina contexto;
};

TEST_F(WizNomBaseTest, showsTheActivePeriodAndNamesItInTheSummary)
{
    periodo("PE_MES = 1, PE_STATUS = 4, PE_DESCRIP = 'Semana tres'");
    WizNomPrueba w(contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_base"));
    EXPECT_EQ(w.tipoNomina()->value(), QStringLiteral("Semana"));
    EXPECT_EQ(w.numeroNomina()->value(), QStringLiteral("3"));
    EXPECT_EQ(w.descripcionNomina()->value(), QStringLiteral("Semana tres"));
    EXPECT_EQ(w.mesNomina()->value(), QStringLiteral("Enero"));
    EXPECT_EQ(w.statusNomina()->value(), QStringLiteral("Calculada Total"));
    EXPECT_FALSE(w.fechaInicial()->value().isEmpty());
    EXPECT_EQ(w.grupoNomina()->title(), QString::fromUtf8(" Nómina Activa "));

    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QStringList lineas = resumen(w);
    ASSERT_FALSE(lineas.isEmpty());
    // After the filter's descriptions, the period's title.
    EXPECT_EQ(lineas.back(), QStringLiteral("Periodo: Semanal # 3 de %1").arg(sesion.yearDefault()));
    EXPECT_EQ(w.parameterList().at(0).name, QStringLiteral("RangoLista"));
    EXPECT_GE(w.parameterList().indexOf(QStringLiteral("Numero")), 0);
}

// A period without a month or with month 13 shows no month name.
TEST_F(WizNomBaseTest, aMonthOutsideTheYearShowsNoName)
{
    const struct
    {
        const char *asignacion;
        const char *mes;
    } casos[] = {{"PE_MES = 0", ""}, {"PE_MES = 13", ""}, {"PE_MES = 12", "Diciembre"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.asignacion);
        periodo(c.asignacion);
        WizNomPrueba w(contexto);
        // The wizard is not shown in this test, so the month's name must be there once it is
        // built.
        EXPECT_EQ(w.mesNomina()->value(), QString::fromUtf8(c.mes));
    }
    EXPECT_EQ(WizNomBase::textoMes(13), QString());
    EXPECT_EQ(WizNomBase::textoMes(0), QString());
}

TEST_F(WizNomBaseTest, anInvalidPayrollTypeKeepsTheFirstPage)
{
    sesion.setPeriodoTipo(-1);
    WizNomPrueba w(contexto);
    w.show();
    DialogScript cajas;
    // Queued before the click, because the box opens and is answered inside it.
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8("El tipo de nómina es invalido."));
    EXPECT_EQ(cajas.shown().at(0).titulo, QString::fromUtf8("Prueba Nómina"));
    EXPECT_TRUE(w.tipoNomina()->value().isEmpty());
    // The title of a negative type has no type text.
    EXPECT_EQ(WizNomBase::tituloPeriodo({QStringLiteral("1=Semanal")}, -1, 12, 2021),
              QStringLiteral(" # 12 de 2021"));
    // Type 1 finds its name in the entry "1=Semanal"; type -1 above matches no entry and keeps
    // just the number and the year.
    EXPECT_EQ(WizNomBase::tituloPeriodo({QStringLiteral("1=Semanal")}, 1, 12, 2021),
              QStringLiteral("Semanal # 12 de 2021"));
}

} // namespace cardo
