#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/dm_imss.h"
#include "imss/widgets/wiz_imss.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <optional>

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
        patrones.createTempDataset();
        for (const auto &[codigo, nombre] :
             {std::pair{"1", "Matriz Querétaro"}, std::pair{"2", "Sucursal León"}}) {
            patrones.append();
            patrones.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
            patrones.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(nombre));
            patrones.post();
        }
        ContextoIMSS c;
        c.activos = [this] { return activos; };
        c.setActivos = [this](const ActivosIMSS &a) { activos = a; };
        c.refrescaIMSS = [this] { ++refrescos; };
        c.registrosPatronales = [this] { return &patrones; };
        dm = std::make_unique<DmIMSS>(std::move(c));
        arranca = [this](const QString &arrancador, const VelaParams &parametros) {
            arrancados << arrancador;
            enviados = parametros;
            return arrancaBien;
        };
    }

    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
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
};

TEST_F(WizImssTest, theSettlementChecksRefuseWithTheirTextsAndFocus)
{
    WizImssCalcular w(*dm, arranca);
    w.show();
    EXPECT_EQ(w.patron()->llave(), QStringLiteral("1"));
    EXPECT_EQ(w.mes()->valor(), 3);
    EXPECT_EQ(w.anio()->value(), 2021);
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
            w.anterior()->click();
        } else {
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Calcular Pago IMSS"));
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            EXPECT_TRUE(c.foco->isAncestorOf(w.focusWidget()) || w.focusWidget() == c.foco);
        }
    }
    // Moving through the pages never touched the session.
    EXPECT_EQ(activos.year, 2021);
    EXPECT_EQ(refrescos, 0);
}

TEST_F(WizImssTest, theChoiceTravelsInTheParametersAndBecomesActiveOnlyAfterAStart)
{
    for (const bool inicia : {false, true}) {
        SCOPED_TRACE(inicia);
        arrancaBien = inicia;
        std::optional<ActivosIMSS> activosAlArrancar;
        WizImssCalcular w(*dm, [&](const QString &arrancador, const VelaParams &parametros) {
            activosAlArrancar = activos;
            return arranca(arrancador, parametros);
        });
        w.show();
        w.patron()->setLlave(QStringLiteral("2"));
        w.anio()->setValue(2022);
        w.mes()->setValor(4);
        w.tipo()->setValor(2);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        w.anterior()->click();
        w.siguiente()->click();
        // Moving, also back, leaves the session's values alone.
        EXPECT_EQ(activos.patron, QStringLiteral("1"));
        w.ejecutar()->click();
        ASSERT_EQ(arrancados.size(), 1);
        EXPECT_EQ(arrancados.takeFirst(), QStringLiteral("CalcularPagosIMSS"));
        EXPECT_EQ(valor(enviados, "RegistroPatronal").toString(), QStringLiteral("2"));
        EXPECT_EQ(valor(enviados, "IMSSYear").toInt(), 2022);
        EXPECT_EQ(valor(enviados, "IMSSMes").toInt(), 4);
        EXPECT_EQ(valor(enviados, "IMSSTipo").toInt(), 2);
        EXPECT_TRUE(valor(enviados, "Ausentismos").toBool());
        EXPECT_EQ(enviados.indexOf(QStringLiteral("SeguroVivienda")) >= 0, true);
        const ActivosIMSS esperado =
            inicia ? ActivosIMSS{QStringLiteral("2"), 2022, 4, TipoLiqIMSS::tlComplementaria}
                   : ActivosIMSS{QStringLiteral("1"), 2021, 3, TipoLiqIMSS::tlOrdinaria};
        EXPECT_EQ(activos.patron, esperado.patron);
        EXPECT_EQ(activos.year, esperado.year);
        EXPECT_EQ(activos.mes, esperado.mes);
        EXPECT_EQ(activos.tipo, esperado.tipo);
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
        activos.mes = mes;
        WizImssCalcular w(*dm, arranca);
        w.show();
        EXPECT_EQ(w.seguroVivienda()->isEnabled(), mes == 4);
        EXPECT_TRUE(w.cuotaFija()->isHidden());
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
        DialogScript cajas;
        cajas.answer(mrOk);
        w.factor()->setValue(0.99);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8("¡ Factor debe ser igual ó mayor a 1 !"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(w.focusWidget() == w.factor() || w.factor()->isAncestorOf(w.focusWidget()), true);
    }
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
    WizImssRevisarSua w(arranca);
    w.show();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.wizardControl()->count(), 1);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_revisar_sua"));
    w.ejecutar()->click();
    EXPECT_EQ(arrancados, QStringList{QStringLiteral("RevisarSUA")});
    EXPECT_EQ(enviados.count(), 0);
}

} // namespace cardo
