// The start of the client: from nothing to the main window with the demo company open (the data
// modules and the window created, the login from the command line, the company chosen and
// opened, its navigation built), against the login and company calls that this start makes,
// posted directly through the transport in the same run, on the stand-in server over loopback.
// Prints the ratio of the two (what the client adds to its server calls) and, once, the time from
// the start of this process to its first main window with the company open.
#include "bench/bench_ratio_reporter.h"
#include "appserver/app_server.h"
#include "foundation/cifrado.h"
#include "foundation/ole_variant.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "server_api/login/api_cliente_login.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString kArranqueClave = QStringLiteral("Clave-Arranque-1");

struct ArranqueBench
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<cardo::AppServer> server;
    QString registro;
    QString credenciales;
    QElapsedTimer desdeInicio;
    double primeraVentanaMs = -1;
};

ArranqueBench &arranque()
{
    static ArranqueBench bench;
    return bench;
}

bool arranqueInicia()
{
    ArranqueBench &b = arranque();
    b.dir = std::make_unique<QTemporaryDir>();
    cardo::AppServerOptions options;
    options.dataDir = b.dir->path();
    options.adminPassword = kArranqueClave;
    b.server = std::make_unique<cardo::AppServer>(std::move(options));
    const int port = b.server->start();
    if (port <= 0) {
        return false;
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
    cardo::setRestSettingsSource([url] {
        cardo::RestSettings settings;
        settings.serverUrl = url;
        settings.connectTimeoutMs = 5'000;
        settings.totalTimeoutMs = 60'000;
        return settings;
    });
    cardo::setConnectionProblemHandler({});
    b.registro = b.dir->path() + QStringLiteral("/cliente.ini");
    cardo::VelaClientRegistry::Opciones opciones;
    opciones.archivo = b.registro;
    cardo::VelaClientRegistry settings(opciones);
    settings.setComputerName(QStringLiteral("127.0.0.1"));
    settings.setTipoConexion(cardo::TipoConexion::conxHTTP);
    settings.setUrlRestful(url);
    b.credenciales = cardo::cifraClave(QStringLiteral("ADMIN||") + cardo::cifraClave(kArranqueClave));
    return true;
}

// One start of the main window up to the open company; false when it did not get there.
bool arranqueShell(benchmark::State &state)
{
    ArranqueBench &b = arranque();
    auto dm = std::make_unique<cardo::DataModules>();
    auto shell =
        std::make_unique<cardo::CardoShell>(*dm, cardo::CardoShell::Opciones{b.registro, {b.credenciales}});
    if (!shell->login(false)) {
        return false;
    }
    shell->show();
    shell->beforeRun();
    QCoreApplication::processEvents();
    const bool abierta = dm->cliente().empresaAbierta();
    if (b.primeraVentanaMs < 0 && abierta) {
        b.primeraVentanaMs = double(b.desdeInicio.nsecsElapsed()) / 1e6;
    }
    state.PauseTiming();
    shell.reset();
    dm.reset();
    cardo::SessionCookies::processWide().clear();
    state.ResumeTiming();
    return abierta;
}

void shellArranqueBenchVentana(benchmark::State &state)
{
    for (auto _ : state) {
        if (!arranqueShell(state)) {
            state.SkipWithError("the main window did not open the company");
            break;
        }
    }
}
BENCHMARK(shellArranqueBenchVentana)->Unit(benchmark::kMillisecond)->UseRealTime();

// The calls of a start, straight through the transport: login, the companies of the user, their
// rights, the database version and the payroll types of the company, then logout.
void shellArranqueBenchTransporte(benchmark::State &state)
{
    const cardo::APIClienteLogin &login = cardo::APIClienteLogin::getSingleton();
    for (auto _ : state) {
        cardo::OleVariant datos;
        cardo::OleVariant autorizacion;
        int intentos = 0;
        const cardo::LogReply respuesta =
            login.usuarioLogin(QStringLiteral("ADMIN"), cardo::cifraClave(kArranqueClave),
                               QStringLiteral("PC-ARRANQUE"), true, datos, autorizacion, intentos, true);
        if (respuesta != cardo::LogReply::lrOK) {
            state.SkipWithError("the login was refused");
            break;
        }
        const cardo::OleVariant companias = login.getCompanys(1, 0);
        benchmark::DoNotOptimize(companias);
        const cardo::OleVariant accesos = login.getAccesos(1, QStringLiteral("DEMO"));
        benchmark::DoNotOptimize(accesos);
        const cardo::OleVariant empresa = cardo::varArrayOf(
            {cardo::OleVariant(QString()), cardo::OleVariant(QString()), cardo::OleVariant(QString()),
             cardo::OleVariant(1), cardo::OleVariant(QString()), cardo::OleVariant(QStringLiteral("DEMO")),
             cardo::OleVariant(1), cardo::OleVariant(0)});
        const cardo::VelaParams version = login.checkVersionDatos(empresa);
        benchmark::DoNotOptimize(version);
        const cardo::OleVariant tipos = login.getTipoPeriodo(empresa);
        benchmark::DoNotOptimize(tipos);
        login.usuarioLogout(1);
        cardo::SessionCookies::processWide().clear();
    }
}
BENCHMARK(shellArranqueBenchTransporte)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    arranque().desdeInicio.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    cardo::ShellApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!arranqueInicia()) {
        std::fprintf(stderr, "the server could not be started\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ventana = reporter.times.find("shellArranqueBenchVentana/real_time");
    const auto transporte = reporter.times.find("shellArranqueBenchTransporte/real_time");
    if (ventana != reporter.times.end() && transporte != reporter.times.end() && transporte->second > 0) {
        std::printf(
            "ratio main window with the company open/login and company calls on the transport: %.2f\n",
            ventana->second / transporte->second);
        if (arranque().primeraVentanaMs >= 0) {
            std::printf(
                "process start to the first main window with the company open: %.1f ms (%.2f times the "
                "calls)\n",
                arranque().primeraVentanaMs, arranque().primeraVentanaMs / (transporte->second * 1e3));
        }
    }
    arranque().server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
