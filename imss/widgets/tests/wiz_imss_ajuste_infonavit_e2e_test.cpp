/*
 * Drives the wizard from its first page to a recorded run, with real process objects between the
 * wizard and the server. SetUp signs in first, then builds the process module and, over it, the
 * starters that the wizard's two callbacks call. The credit list belongs to the process module:
 * getLista fills it, the verification grid edits it and the start sends it. The test then reads
 * the run back from the server's storage by folio, so the final checks do not rest on what the
 * client believes it sent.
 */
#include "appserver/core/process_recorder.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "imss/widgets/wiz_imss_ajuste_infonavit.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The Infonavit adjustment wizard against the stand-in server, signed in as USUARIO: its list
// comes from the server's list of credits, the user keeps what the verification grid shows, and
// the run that the server records carries exactly those rows.
class WizImssAjusteInfonavitE2ETest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        appserverTestDerechosProcesos(*server);
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        // The session and the clock are fixed functions, so the run's date is 2 March 2026
        // whatever day the test runs.
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); },
            [] { return DateTime::encodeDate(2026, 3, 2); });
        dm->setMuestraResultado([](const ProcessInfo &info, const QString &, bool) { return info.folio(); });
        ActivosArrancadores activos;
        activos.imss = [](VelaParams &p) {
            p.addString(QStringLiteral("RegistroPatronal"), QStringLiteral("1"));
            p.addInteger(QStringLiteral("IMSSYear"), 2026);
            p.addInteger(QStringLiteral("IMSSMes"), 2);
            p.addInteger(QStringLiteral("IMSSTipo"), 0);
        };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
    }
    void TearDown() override
    {
        // The starters were built over *dm, so they must go before it.
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
};

TEST_F(WizImssAjusteInfonavitE2ETest, theCreditsKeptInTheGridAreTheRunsList)
{
    const int year = sqlScalar(demo(), QStringLiteral("SELECT MAX(LS_YEAR) FROM LIQ_IMSS")).toInt();
    ASSERT_GT(year, 2009);
    // Static, so the two lambdas below can use it while capturing only this.
    static const QString kArrancador = QStringLiteral("AjusteRetInfonavit");
    ContextoAjusteInfonavit c;
    c.tipoPrestamo = QStringLiteral("AI");
    c.descripcionPrestamo = QString::fromUtf8("Ajuste de retención Infonavit");
    c.year = year;
    c.mesImss = 2;
    c.lista = &dm->cdsDataSet();
    c.getLista = [this](VelaParams &parametros) { arrancadores->getLista(kArrancador, parametros); };
    c.arranca = [this](const VelaParams &parametros, bool verificada) {
        return arrancadores->arranca(kArrancador, parametros, verificada);
    };
    WizImssAjusteInfonavit w(std::move(c));
    w.show();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    QList<int> mostrados;
    {
        // The script must be in place before the click below, because the modal dialog holds that
        // click until it is answered.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            ClientDataSet &lista = dm->cdsDataSet();
            for (lista.first(); !lista.eof(); lista.next()) {
                mostrados << lista.field(QStringLiteral("CB_CODIGO")).asInteger();
            }
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    // The demo's one credit beyond the tolerance.
    ASSERT_EQ(mostrados, QList<int>{2});
    ASSERT_TRUE(w.verificacion());
    // Three clicks at most: a page that refuses to move ends the loop, and the assertion after it
    // reports where the wizard stopped.
    for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    // Waiting this way keeps events running, which the client needs to hear of the run's progress.
    // The count is tested first because copia(count - 1) would otherwise be asked for index -1.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return dm->listaProcesos().count() > 0 && dm->procesosActivos() == 0 &&
                   dm->listaProcesos().copia(dm->listaProcesos().count() - 1).status() !=
                       ProcessStatus::epsEjecutando;
        },
        60'000));
    const ProcessInfo info = dm->listaProcesos().copia(dm->listaProcesos().count() - 1);
    EXPECT_EQ(info.status(), ProcessStatus::epsOK);
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
    ASSERT_TRUE(registro.has_value());
    EXPECT_EQ(registro->proceso, 149);
    // Fatal on purpose, since at(0) below needs at least one message.
    ASSERT_FALSE(registro->mensajes.empty());
    // The verified list travelled: one row, the credit the user kept.
    EXPECT_TRUE(registro->mensajes.at(0).texto.contains(QStringLiteral("Lista: Lista (1 renglones")))
        << registro->mensajes.at(0).texto.toStdString();
}

} // namespace cardo
