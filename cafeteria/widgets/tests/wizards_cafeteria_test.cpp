#include "appserver/demo_company.h"
#include "cafeteria/widgets/wizards_cafeteria.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The cafeteria's date correction as the demo's user with the process's right, run on the stand-in.
class WizardsCafeteriaTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 397, 1);
        sesion.cargaArregloDerechos();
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
    }
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoWizardNomina contexto;
    QStringList resultados;
};

TEST_F(WizardsCafeteriaTest, theDateCorrectionRefusesEqualDatesAndSkipsTheFiltersForInvitations)
{
    DialogScript cajas;
    cajas.answer(mrOk);
    WizEmpCorregirFechasCafe w(contexto);
    w.show();
    EXPECT_EQ(w.actual()->value(), sesion.fechaAsistencia());
    EXPECT_TRUE(w.opcion(0)->isChecked());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_corregir_fechas_cafe"));
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().back().mensaje,
              QString::fromUtf8("¡ La fecha actual y la nueva deben ser diferentes !"));

    const DateTime actual = w.actual()->value();
    const QString de = actual.toQDate().toString(Qt::ISODate);
    const QString a = (actual + 1).toQDate().toString(Qt::ISODate);
    sqlExec(
        demo(),
        QStringLiteral(
            "INSERT INTO CAF_INV (IV_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS) SELECT MIN(IV_CODIGO), "
            "?, '1155', 1, 2 FROM INVITA"),
        {de});
    w.nueva()->setValue(actual + 1);
    // Meals and invitations: the filter page comes next.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // Only invitations: straight to the last page and back.
    w.opcion(2)->click();
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_FALSE(resultados.isEmpty());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Corregir"))) << ultimoLog().toStdString();
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM CAF_INV WHERE CF_HORA = '1155' AND CF_FECHA = ?"), {a})
            .toInt(),
        1);
}

} // namespace cardo
