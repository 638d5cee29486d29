#include "appserver/demo_company.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wizards_fonacot.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The credit institute's wizards on the demo company: January's schedule per credit over NORTE and
// BAJIO, with payroll deductions made; February's per worker over NORTE, closed.
class WizardsFonacotTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // The right of the deletion's process (its checks are asked under it).
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 769, 1);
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
        calculos = std::make_unique<ArrancadoresCalculos>(*dm, *arrancadores);
        contexto.proceso.procesos = dm.get();
        contexto.proceso.arrancadores = arrancadores.get();
        contexto.proceso.cliente = &sesion;
        contexto.calculos = calculos.get();
        // The catalogue's answer: the legal entities of the month's imported schedules.
        contexto.razonesCedulas = [this](int y, int m) {
            std::vector<std::pair<QString, QString>> razones;
            QSqlQuery q =
                sqlExec(demo(),
                        QStringLiteral("SELECT E.RS_CODIGO, COALESCE(R.RS_NOMBRE, '') FROM PCED_ENC E "
                                       "LEFT JOIN RSOCIAL R ON R.RS_CODIGO = E.RS_CODIGO WHERE "
                                       "E.PE_YEAR = ? AND E.PE_MES = ? ORDER BY E.RS_CODIGO"),
                        {y, m});
            while (q.next()) {
                razones.emplace_back(q.value(0).toString(), q.value(1).toString());
            }
            return razones;
        };
        anio = sqlScalar(demo(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_FON")).toInt();
        ASSERT_GT(anio, 0);
    }

    void TearDown() override
    {
        calculos.reset();
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }

    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosActivos() == 0; }, 60'000);
    }

    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    static void eligeMes(WizNomFonacotEliminarCedula &w, int mes)
    {
        w.mes()->setCurrentIndex(mes - 1);
        emit w.mes()->activated(mes - 1);
    }

    ContextoWizardsFonacot contexto;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    std::unique_ptr<ArrancadoresCalculos> calculos;
    QStringList resultados;
    int anio = 0;
};

// Nothing imported, or deductions made: the wizard stays on its page with the reason; a schedule
// without deductions is deleted with its lines.
TEST_F(WizardsFonacotTest, theDeletionRefusesAnEmptyMonthAndDeductionsAndOtherwiseDeletes)
{
    DialogScript cajas;
    WizNomFonacotEliminarCedula w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_fonacot_eliminar_cedula"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Eliminar registros de cédula Fonacot"));
    w.anio()->setValue(anio);

    // March: no schedule; the list is empty and off.
    eligeMes(w, 3);
    EXPECT_EQ(w.razon()->count(), 0);
    EXPECT_FALSE(w.razon()->isEnabled());
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("No hay registros por eliminar."));

    // January: both legal entities have deductions.
    eligeMes(w, 1);
    ASSERT_EQ(w.razon()->count(), 2);
    EXPECT_TRUE(w.razon()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        w.razon()->setCurrentIndex(i);
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(
            cajas.shown().back().mensaje,
            QString::fromUtf8("No es posible eliminar registros para la \r\ncédula seleccionada debido a "
                              "que cuenta con deducciones."));
    }

    // Without BAJIO's deductions its schedule goes, NORTE's stays.
    sqlExec(demo(),
            QStringLiteral("UPDATE PRE_FON_MES SET PF_NOMINA = 0 WHERE PF_YEAR = ? AND PF_MES = 1 AND "
                           "CB_CODIGO IN (SELECT CB_CODIGO FROM PCED_FON WHERE PE_YEAR = ? AND PE_MES = 1 "
                           "AND RS_CODIGO = 'BAJIO')"),
            {anio, anio});
    w.razon()->setCurrentIndex(w.razon()->findData(QStringLiteral("BAJIO")));
    EXPECT_EQ(w.razon()->currentText().left(8), QStringLiteral("BAJIO - "));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.razonSocial(), QStringLiteral("BAJIO"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_eliminar_cedula_resumen"));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES = 1 AND RS_CODIGO = 'BAJIO'")), 0);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES = 1 AND RS_CODIGO = 'NORTE'")), 4);
    ASSERT_EQ(resultados.size(), 1);
}

} // namespace cardo
