// "Bitácora de correos" over the e-mails of a year of scheduled sendings, 100 000 of them: the screen
// built, connected (which reads the log through the stand-in's GetBitacoraCorreos with its dates and
// status and loads the packet into the system module's data set), shown and painted; then its date
// filter changed to one month and refreshed. The e-mails are shaped as a company's: twelve sendings,
// addressees of 400 users, subjects and error texts with accents, one in twenty failed.
//
// The reference does the same work the plainest way in the same run: the same generic read with
// the same parameters, the packet loaded into a data set and shown in a bare QTableView over a
// plain model of the data set's display texts at the same size and painted; then the month's
// filter applied to that data set and the view repainted. The goal is the screen, opened and then
// filtered, at most 1.5 times the reference doing both; the budget, the screen open in under 2 s
// and a filter change shown in under 1 s on 2 cores.
#include "bench/bench_login_cliente.h"
#include "bench/bench_modelo_desnudo.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_monitor_envios.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace cardo;

constexpr int kBcbCorreos = 100'000;
constexpr int kBcbEnvios = 12;
const QString kBcbClave = QStringLiteral("Clave-Correos-1");
const QDate kBcbInicio(2026, 1, 1);
const QDate kBcbMes(2026, 6, 1);

struct BcbSetup
{
    BenchServidor servidor;
    std::unique_ptr<DmSistema> dm;
};

BcbSetup &bcb()
{
    static BcbSetup setup;
    return setup;
}

bool bcbLlena(QSqlDatabase db)
{
    if (!db.transaction()) {
        return false;
    }
    QSqlQuery q(db);
    for (int e = 3; e < 3 + kBcbEnvios; ++e) {
        q.prepare(
            QStringLiteral("INSERT INTO CALENDARIO (CA_FOLIO, CA_NOMBRE, CM_CODIGO, CA_REPORT) VALUES (?, ?, "
                           "'DEMO', 5)"));
        q.addBindValue(e);
        q.addBindValue(QString::fromUtf8("Envío de nómina %1").arg(e));
        if (!q.exec()) {
            db.rollback();
            return false;
        }
    }
    q.prepare(
        QStringLiteral("INSERT INTO CAL_EMAIL (EE_FOLIO, CA_FOLIO, CAL_FOLIO, EE_TO, EE_SUBJECT, EE_SUBTYPE, "
                       "EE_STATUS, EE_FEC_IN, EE_FEC_OUT, EE_MSG_ERR, EE_FROM_NA, EE_FROM_AD, EE_ENVIADO, "
                       "EE_BORRAR, EE_LOG) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, '', ?, ?, ?, 'S', ?)"));
    for (int n = 1; n <= kBcbCorreos; ++n) {
        const QDateTime entrada(kBcbInicio.addDays((n * 365) / (kBcbCorreos + 1)),
                                QTime(7, 0).addSecs(n % 36000));
        const bool fallo = n % 20 == 0;
        q.addBindValue(100 + n);
        q.addBindValue(3 + n % kBcbEnvios);
        q.addBindValue(n / 50);
        q.addBindValue(QStringLiteral("usuaria%1@empresa-demo.com.mx").arg(n % 400));
        q.addBindValue(QString::fromUtf8("Reporte de nómina quincenal — envío %1").arg(n % kBcbEnvios));
        q.addBindValue(fallo ? 2 : 1);
        q.addBindValue(entrada);
        q.addBindValue(entrada.addSecs(40));
        q.addBindValue(QString::fromUtf8("Administración de Nóminas"));
        q.addBindValue(QStringLiteral("nominas@empresa-demo.com.mx"));
        q.addBindValue(fallo ? QStringLiteral("N") : QStringLiteral("S"));
        q.addBindValue(fallo ? QString::fromUtf8("El servidor rechazó el destinatario: buzón lleno")
                             : QString());
        if (!q.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool bcbArranca()
{
    BcbSetup &s = bcb();
    if (!s.servidor.arranca(kBcbClave) || !benchEntraCliente(s.servidor, kBcbClave)) {
        return false;
    }
    if (!bcbLlena(s.servidor.server->storage().sistema())) {
        return false;
    }
    ContextoAdministracion c;
    c.empresa = [] { return benchEmpresaDemo(); };
    c.grupoActivo = [] { return 1; };
    c.usuario = [] { return 1; };
    c.tipoCompany = [] { return 0; };
    c.tieneDerecho = [](int, int) { return true; };
    ContextoSistema datos;
    datos.empresa = c.empresa;
    datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    datos.grupoActivo = c.grupoActivo;
    datos.globalBooleano = [](int) { return false; };
    s.dm = std::make_unique<DmSistema>(std::move(c), std::move(datos));
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    return true;
}

VelaParams bcbParametros(const QDate &desde, const QDate &hasta)
{
    VelaParams p;
    p.addInteger(QStringLiteral("Tipo"), -1);
    p.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(desde));
    p.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(hasta));
    return p;
}

int g_bcbPantalla = -1;
int g_bcbVista = -1;
int g_bcbPantallaMes = -1;
int g_bcbVistaMes = -1;

void bcbPantallaAbre(benchmark::State &state)
{
    BcbSetup &s = bcb();
    for (auto _ : state) {
        SistMonitorEnvios pantalla(*s.dm, SistMonitorEnvios::Tipo::BitacoraCorreos,
                                   [] { return kBcbInicio; });
        pantalla.fechaFinal()->setDate(kBcbInicio.addDays(364));
        if (!pantalla.doConnect()) {
            state.SkipWithError("the screen did not connect");
            return;
        }
        pantalla.resize(1000, 480);
        pantalla.show();
        pantalla.grid()->viewport()->repaint();
        g_bcbPantalla = pantalla.grid()->model()->rowCount();
        state.PauseTiming();
        pantalla.doDisconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(bcbPantallaAbre)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void bcbPantallaFiltra(benchmark::State &state)
{
    BcbSetup &s = bcb();
    for (auto _ : state) {
        state.PauseTiming();
        SistMonitorEnvios pantalla(*s.dm, SistMonitorEnvios::Tipo::BitacoraCorreos,
                                   [] { return kBcbInicio; });
        pantalla.fechaFinal()->setDate(kBcbInicio.addDays(364));
        if (!pantalla.doConnect()) {
            state.SkipWithError("the screen did not connect");
            return;
        }
        pantalla.resize(1000, 480);
        pantalla.show();
        pantalla.grid()->viewport()->repaint();
        state.ResumeTiming();
        pantalla.fechaInicial()->setDate(kBcbMes);
        pantalla.fechaFinal()->setDate(kBcbMes.addMonths(1).addDays(-1));
        pantalla.refrescar()->click();
        pantalla.grid()->viewport()->repaint();
        g_bcbPantallaMes = pantalla.grid()->model()->rowCount();
        state.PauseTiming();
        pantalla.doDisconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(bcbPantallaFiltra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The reference: the same read shown in a bare view; with filtra, the month's filter applied to
// the data set afterwards and the view painted again (that part alone is timed).
void bcbVista(benchmark::State &state, bool filtra)
{
    const VelaParams parametros = bcbParametros(kBcbInicio, kBcbInicio.addDays(364));
    for (auto _ : state) {
        if (filtra) {
            state.PauseTiming();
        }
        ClientDataSet ds;
        ds.setData(APIClienteSistema::getSingleton()
                       .getBitacoraCorreos(benchEmpresaDemo(), parametros.varValues())
                       .toByteArray());
        auto modelo = std::make_unique<BenchModeloDesnudo>(ds);
        QTableView vista;
        vista.setModel(modelo.get());
        vista.resize(1000, 480);
        vista.show();
        vista.viewport()->repaint();
        g_bcbVista = modelo->rowCount();
        if (!filtra) {
            continue;
        }
        state.ResumeTiming();
        ds.setFilter(QStringLiteral("EE_FEC_IN >= '%1' AND EE_FEC_IN < '%2'")
                         .arg(kBcbMes.toString(QStringLiteral("M/d/yyyy")),
                              kBcbMes.addMonths(1).toString(QStringLiteral("M/d/yyyy"))));
        ds.setFiltered(true);
        modelo = std::make_unique<BenchModeloDesnudo>(ds);
        vista.setModel(modelo.get());
        vista.viewport()->repaint();
        g_bcbVistaMes = modelo->rowCount();
    }
}
void bcbVistaAbre(benchmark::State &state)
{
    bcbVista(state, false);
}
void bcbVistaFiltra(benchmark::State &state)
{
    bcbVista(state, true);
}
BENCHMARK(bcbVistaAbre)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(bcbVistaFiltra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    keepLargeBuffersForReuse();
    QApplication app(argc, argv);
    benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!bcbArranca()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bcb().dm.reset();
    ServiciosForma::limpia();
    bcb().servidor.server->stop();
    if (g_bcbPantalla != kBcbCorreos + 2 || g_bcbVista != kBcbCorreos + 2 ||
        g_bcbPantallaMes != g_bcbVistaMes || g_bcbPantallaMes <= 0) {
        std::printf("rows: screen %d and reference %d of %d; the month: screen %d, reference %d\n",
                    g_bcbPantalla, g_bcbVista, kBcbCorreos + 2, g_bcbPantallaMes, g_bcbVistaMes);
        return 1;
    }
    const double abre = reporter.tiempo("bcbPantallaAbre/iterations:1/real_time");
    const double vista = reporter.tiempo("bcbVistaAbre/iterations:1/real_time");
    const double filtra = reporter.tiempo("bcbPantallaFiltra/iterations:1/real_time");
    const double vistaFiltra = reporter.tiempo("bcbVistaFiltra/iterations:1/real_time");
    if (abre > 0 && vista > 0 && filtra > 0 && vistaFiltra > 0) {
        std::printf("ratio e-mail log opened / bare table view over the same read: %.3f (goal <= 1.5)\n",
                    abre / vista);
        std::printf(
            "ratio opened then filtered / the bare view's read then its data set filtered: %.3f (goal <= "
            "1.5)\n",
            (abre + filtra) / (vista + vistaFiltra));
        // The screen reads the month again from the server; the reference filters the rows it holds.
        std::printf("ratio date filter change alone / the same filter on the bare view's data set: %.3f\n",
                    filtra / vistaFiltra);
        std::printf(
            "e-mail log open: %.0f ms (budget 2000 ms on 2 cores); filter change: %.0f ms (budget 1000 ms)\n",
            abre * 1000, filtra * 1000);
    }
    benchmark::Shutdown();
    return 0;
}
