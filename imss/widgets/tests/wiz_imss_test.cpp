/*
 * Exercises four wizards: settlement, surcharges, SUA review and risk premium. The data module
 * reaches the session through callbacks bound to the fixture, so a wizard opens on activos, and
 * whatever it writes back or refreshes can be checked there. Tests set activos first, then build
 * the wizard, move through its pages and press the run button, which calls arranca. That records
 * the starter's name and parameters and answers with arrancaBien, letting a test play a start that
 * fails.
 */
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/dm_imss.h"
#include "imss/widgets/wiz_imss.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <optional>
#include <tuple>

#include <gtest/gtest.h>

namespace cardo {

// The settlement wizards over a local list of employer registrations; the session's active
// values are plain members and the starter records what it was given.
class WizImssTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        patrones.setLookupName(QStringLiteral("Registros Patronales"));
        patrones.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        patrones.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        patrones.addStringField(QStringLiteral("TB_CODIGO"), 6);
        patrones.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        patrones.addStringField(QStringLiteral("TB_STYPS"), 1);
        patrones.createTempDataset();
        for (const auto &[codigo, nombre, stps] :
             {std::tuple{"1", "Matriz Querétaro", "N"}, std::tuple{"2", "Sucursal León", "S"}}) {
            patrones.append();
            patrones.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
            patrones.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(nombre));
            patrones.field(QStringLiteral("TB_STYPS")).setAsString(QString::fromLatin1(stps));
            patrones.post();
        }
        ContextoIMSS c;
        // Returns the member as it is at the time of the call, so a change made before a wizard is
        // built is what that wizard sees.
        c.activos = [this] { return activos; };
        c.setActivos = [this](const ActivosIMSS &a) { activos = a; };
        c.refrescaIMSS = [this] { ++refrescos; };
        c.registrosPatronales = [this] { return &patrones; };
        c.empresa = [] { return OleVariant(QStringLiteral("DEMO")); };
        // The premium depends on its arguments so that a test can tell which were used:
        // registration 1 gives 0.54355 for 2019 and 0.64355 for 2020, while registration 2 gives
        // 1.5 for any year. Each request is also noted, as in 1@2019.
        c.primaRiesgo = [this](const OleVariant &, DateTime fecha, const QString &patron) {
            primasPedidas << QStringLiteral("%1@%2").arg(patron).arg(fecha.toQDate().year());
            return patron == QLatin1String("2") ? 1.5 : 0.54355 + (fecha.toQDate().year() - 2019) * 0.1;
        };
        dm = std::make_unique<DmIMSS>(std::move(c));
        arranca = [this](const QString &arrancador, const VelaParams &parametros) {
            arrancados << arrancador;
            enviados = parametros;
            // False plays a process that did not start.
            return arrancaBien;
        };
    }

    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        // A missing parameter gives an empty value, so at() is not called with -1.
        return i < 0 ? OleVariant() : p.at(i).value;
    }

    ActivosIMSS activos{QStringLiteral("1"), 2021, 3, TipoLiqIMSS::tlOrdinaria};
    int refrescos = 0;
    VelaLookupDataSet patrones;
    std::unique_ptr<DmIMSS> dm;
    ArrancaProcesoImss arranca;
    QStringList arrancados;
    VelaParams enviados;
    bool arrancaBien = true;
    QStringList primasPedidas;
};

TEST_F(WizImssTest, theSettlementChecksRefuseWithTheirTextsAndFocus)
{
    WizImssCalcular w(*dm, arranca);
    w.show();
    EXPECT_EQ(w.patron()->llave(), QStringLiteral("1"));
    EXPECT_EQ(w.mes()->valor(), 3);
    EXPECT_EQ(w.anio()->value(), 2021);
    // The accepted years run from 1996 to 2999, and the table tries both sides of each limit. Year
    // 0 counts as empty and has a text of its own.
    const struct
    {
        const char *patron;
        int year;
        const char *mensaje; // empty: the move is allowed
        QWidget *foco;
    } casos[] = {
        {"", 2021, "El valor del Registro Patronal no puede quedar vacío", w.patron()},
        {"1", 0, "El valor del Año no puede quedar vacío", w.anio()},
        {"1", 1995, "El valor del año no es válido", w.anio()},
        {"1", 3000, "El valor del año no es válido", w.anio()},
        {"1", 1996, "", nullptr},
        {"1", 2999, "", nullptr},
    };
    // One wizard serves all the cases, so each turn must end on the first page and set both the
    // registration and the year again.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.year);
        DialogScript cajas;
        cajas.answer(mrOk);
        w.patron()->setLlave(QString::fromLatin1(c.patron));
        w.anio()->setValue(c.year);
        w.siguiente()->click();
        if (*c.mensaje == 0) {
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
            EXPECT_TRUE(cajas.shown().empty());
            // Back to the parameters page, where the next case has to begin.
            w.anterior()->click();
        } else {
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Calcular Pago IMSS"));
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            // A compound control may give the focus to an inner child, so either the control or
            // one of its children is accepted.
            EXPECT_TRUE(c.foco->isAncestorOf(w.focusWidget()) || w.focusWidget() == c.foco);
        }
    }
    // Moving through the pages never touched the session.
    EXPECT_EQ(activos.year, 2021);
    EXPECT_EQ(refrescos, 0);
}

TEST_F(WizImssTest, theChoiceTravelsInTheParametersAndBecomesActiveOnlyAfterAStart)
{
    // The failed start has to come first: it leaves the session at registration 1, which the
    // second turn expects to find. After a successful start the session would already hold
    // registration 2.
    for (const bool inicia : {false, true}) {
        SCOPED_TRACE(inicia);
        arrancaBien = inicia;
        // Stays empty unless the starter is called, which tells a start that never happened from
        // one that saw the old values.
        std::optional<ActivosIMSS> activosAlArrancar;
        // Copies the session's values at the moment of the call, then hands over to the fixture's
        // starter for the usual recording.
        WizImssCalcular w(*dm, [&](const QString &arrancador, const VelaParams &parametros) {
            activosAlArrancar = activos;
            return arranca(arrancador, parametros);
        });
        w.show();
        w.patron()->setLlave(QStringLiteral("2"));
        w.anio()->setValue(2022);
        w.mes()->setValor(4);
        // The combo's 2 is sent as IMSSTipo 2 and is tlComplementaria in the session.
        w.tipo()->setValor(2);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        w.anterior()->click();
        w.siguiente()->click();
        // Moving, also back, leaves the session's values alone.
        EXPECT_EQ(activos.patron, QStringLiteral("1"));
        w.ejecutar()->click();
        ASSERT_EQ(arrancados.size(), 1);
        // Taken out of the list as it is checked, so the next turn again expects exactly one
        // start.
        EXPECT_EQ(arrancados.takeFirst(), QStringLiteral("CalcularPagosIMSS"));
        EXPECT_EQ(valor(enviados, "RegistroPatronal").toString(), QStringLiteral("2"));
        EXPECT_EQ(valor(enviados, "IMSSYear").toInt(), 2022);
        EXPECT_EQ(valor(enviados, "IMSSMes").toInt(), 4);
        EXPECT_EQ(valor(enviados, "IMSSTipo").toInt(), 2);
        // The summary names the month and the settlement type as the combos show them.
        EXPECT_EQ(valor(w.descripciones(), "Mes").toString(), QStringLiteral("Abril"));
        // The name has an accent, so it is built from UTF-8; valor() reads names as Latin-1 and
        // would not find it.
        EXPECT_EQ(w.descripciones()
                      .at(w.descripciones().indexOf(QString::fromUtf8("Tipo de liquidación")))
                      .value.toString(),
                  w.tipo()->currentText());
        // Without this, two empty texts would pass the comparison above.
        EXPECT_FALSE(w.tipo()->currentText().isEmpty());
        EXPECT_TRUE(valor(enviados, "Ausentismos").toBool());
        EXPECT_EQ(enviados.indexOf(QStringLiteral("SeguroVivienda")) >= 0, true);
        // The wizard makes its choice active for the call and, when the start fails, puts the
        // earlier values back.
        const ActivosIMSS esperado =
            inicia ? ActivosIMSS{QStringLiteral("2"), 2022, 4, TipoLiqIMSS::tlComplementaria}
                   : ActivosIMSS{QStringLiteral("1"), 2021, 3, TipoLiqIMSS::tlOrdinaria};
        EXPECT_EQ(activos.patron, esperado.patron);
        EXPECT_EQ(activos.year, esperado.year);
        EXPECT_EQ(activos.mes, esperado.mes);
        EXPECT_EQ(activos.tipo, esperado.tipo);
        // The session is refreshed once, and only when its new values stay.
        EXPECT_EQ(refrescos, inicia ? 1 : 0);
        // The starter adds the session's values: the choice is active while it starts.
        ASSERT_TRUE(activosAlArrancar.has_value());
        EXPECT_EQ(activosAlArrancar->patron, QStringLiteral("2"));
        EXPECT_EQ(activosAlArrancar->mes, 4);
        if (inicia) {
            testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_calcular_resumen"));
        }
    }
}

TEST_F(WizImssTest, thePaymentWizardOffersTheDamageInsuranceOnlyAtTheEndOfATwoMonthPeriod)
{
    for (const int mes : {3, 4}) {
        // Set before the wizard is built, which opens on this month: 3 is the first of its
        // two-month period and 4 the last.
        activos.mes = mes;
        WizImssCalcular w(*dm, arranca);
        w.show();
        EXPECT_EQ(w.seguroVivienda()->isEnabled(), mes == 4);
        EXPECT_TRUE(w.cuotaFija()->isHidden());
        // An index of -1 means the filter page is not in the stack at all, which is why one click
        // leads from the parameters to the execution page.
        EXPECT_EQ(w.wizardControl()->indexOf(w.paginaFiltros()), -1);
        if (mes == 4) {
            testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_calcular"));
        }
    }
}

TEST_F(WizImssTest, theSurchargeFactorBelowOneIsRefused)
{
    WizImssRecargos w(*dm, arranca);
    w.show();
    EXPECT_EQ(w.factor()->value(), 1.0);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_recargos"));
    {
        // This script lives only for the refused move; the accepted one below runs without any
        // scripted answer.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.factor()->setValue(0.99);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8("¡ Factor debe ser igual ó mayor a 1 !"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(w.focusWidget() == w.factor() || w.factor()->isAncestorOf(w.focusWidget()), true);
    }
    // Exactly 1 is accepted, so the limit itself is allowed while 0.99 is not.
    w.factor()->setValue(1);
    w.tasa()->setValue(1.47);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    EXPECT_EQ(arrancados, QStringList{QStringLiteral("CalcularRecargosIMSS")});
    EXPECT_DOUBLE_EQ(valor(enviados, "Factor").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(valor(enviados, "Tasa").toDouble(), 1.47);
}

TEST_F(WizImssTest, theSuaReviewWizardStartsWithoutParameters)
{
    // Needs only the starter, since it takes nothing from the session.
    WizImssRevisarSua w(arranca);
    w.show();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // A single page, so the wizard opens ready to run with no page to move through.
    EXPECT_EQ(w.wizardControl()->count(), 1);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_revisar_sua"));
    w.ejecutar()->click();
    EXPECT_EQ(arrancados, QStringList{QStringLiteral("RevisarSUA")});
    EXPECT_EQ(enviados.count(), 0);
}

TEST_F(WizImssTest, theRiskPremiumWizardFollowsTheYearAndTheRegistration)
{
    activos.year = 2021;
    WizImssPrimaRiesgo w(*dm, arranca, QStringLiteral("/tmp/docs"));
    w.show();
    // The wizard proposes the year before the active one, and the premium's date is 1 March of the
    // year after the one shown: 2020 gives 1 March 2021.
    EXPECT_EQ(w.year()->value(), 2020);
    EXPECT_EQ(w.fechaPrima()->value().toQDate(), QDate(2021, 3, 1));
    // Registration 1 for 2020: 0.54355 + (2020 - 2019) * 0.1 = 0.64355.
    EXPECT_DOUBLE_EQ(w.prima()->value(), 0.64355);
    // Follows the registration's TB_STYPS, which is N for registration 1 and S for registration 2.
    EXPECT_FALSE(w.acreditaStps()->isChecked());
    EXPECT_EQ(w.archivo()->text(), QDir::toNativeSeparators(QStringLiteral("/tmp/docs/P_RIESGO.TXT")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_prima_riesgo_parametros"));

    // Leaving the year reloads the premium and the date.
    w.year()->setValue(2019);
    // The focus does not move in this test, so the signal that leaving the edit would send is
    // emitted by hand.
    emit w.year()->editingFinished();
    EXPECT_EQ(w.fechaPrima()->value().toQDate(), QDate(2020, 3, 1));
    EXPECT_DOUBLE_EQ(w.prima()->value(), 0.54355);
    // The premium is asked for with a date in 2019, the year on screen, and not with the 2020 date
    // shown beside it.
    EXPECT_EQ(primasPedidas.last(), QStringLiteral("1@2019"));
    // Another registration reloads the premium and its accreditation.
    w.patron()->setLlave(QStringLiteral("2"));
    // Setting the key from code stands for typing it; this signal is what makes the wizard load
    // the registration's data.
    emit w.patron()->validKey();
    EXPECT_DOUBLE_EQ(w.prima()->value(), 1.5);
    EXPECT_TRUE(w.acreditaStps()->isChecked());

    // The page's checks, in order, with the wizard's caption and focus.
    const struct
    {
        const char *patron;
        const char *archivo;
        const char *mensaje;
        QWidget *foco;
    } casos[] = {
        {"", "x.txt", "¡ Registro Patronal no puede quedar vacío !", w.patron()},
        {"2", "  ", "¡ Nombre de archivo no puede quedar vacío !", w.archivo()},
    };
    // Each turn sets both fields, so the second case has a valid registration again and gets as
    // far as the file name, where two spaces count as empty.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        DialogScript cajas;
        cajas.answer(mrOk);
        w.patron()->setLlave(QString::fromLatin1(c.patron));
        w.archivo()->setText(QString::fromLatin1(c.archivo));
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Calcular Prima de Riesgo"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_TRUE(c.foco->isAncestorOf(w.focusWidget()) || w.focusWidget() == c.foco);
    }

    w.patron()->setLlave(QStringLiteral("2"));
    w.archivo()->setText(QStringLiteral("/tmp/docs/rastreo.txt"));
    // Unchecks what registration 2 had checked; the parameters must carry the user's choice and
    // not the registration's own mark.
    w.acreditaStps()->setChecked(false);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_prima_riesgo_resumen"));
    w.ejecutar()->click();
    ASSERT_EQ(arrancados, QStringList{QStringLiteral("CalcularPrimaRiesgo")});
    EXPECT_EQ(valor(enviados, "Patron").toString(), QStringLiteral("2"));
    EXPECT_EQ(valor(enviados, "Archivo").toString(), QStringLiteral("/tmp/docs/rastreo.txt"));
    // The year is still the 2019 typed earlier, and the date sent below is therefore 1 March 2020.
    EXPECT_EQ(valor(enviados, "Year").toInt(), 2019);
    EXPECT_DOUBLE_EQ(valor(enviados, "Prima").toDouble(), 1.5);
    EXPECT_EQ(valor(enviados, "FechaPrima").toDateTime().toQDate(), QDate(2020, 3, 1));
    EXPECT_FALSE(valor(enviados, "AcreditaSTPS").toBool());
}

} // namespace cardo
