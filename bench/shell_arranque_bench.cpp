// The start of the client: from nothing to the main window with the demo company open (the data
// modules and the window created, the login from the command line, the company chosen and
// opened, its navigation built), against the login and company calls that this start makes,
// posted directly through the transport in the same run, on the stand-in server over loopback.
// Prints the ratio of the two (what the client adds to its server calls) and, once, the time from
// the start of this process to its first main window with the company open. Then the real path:
// the client program launched as a process of its own (offscreen, CARDO_MIDE_ARRANQUE set, so
// that it says when its main window shows and ends), timed to that line, against the same calls.
// A client that does not get there within its time is killed and fails the run with a message,
// so that a dialog waiting for an answer cannot hang the bench.
#include "bench/bench_cliente.h"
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
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString kArranqueClave = QStringLiteral("Clave-Arranque-1");

struct ArranqueBench : cardo::BenchCliente
{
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
    return cardo::benchClienteInicia(arranque(), kArranqueClave);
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

#ifdef CARDO_CLIENTE_EXE
// The client program from its start to the line it prints once its main window shows; the
// iteration's time is set by hand, as the program's shutdown after that line is not part of it.
constexpr int kArranqueLimiteMs = 30'000;

void shellArranqueBenchCliente(benchmark::State &state)
{
    ArranqueBench &b = arranque();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CARDO_MIDE_ARRANQUE"), QStringLiteral("1"));
    const QStringList argumentos = {QStringLiteral("--servidor"), b.url, QStringLiteral("--registro"),
                                    b.registro, b.credenciales};
    for (auto _ : state) {
        QProcess cliente;
        cliente.setProcessEnvironment(env);
        // Its messages are kept with its output, to be shown when it fails.
        cliente.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer reloj;
        reloj.start();
        cliente.start(QStringLiteral(CARDO_CLIENTE_EXE), argumentos);
        QByteArray salida;
        double ms = -1;
        while (reloj.elapsed() < kArranqueLimiteMs) {
            if (!cliente.waitForReadyRead(int(kArranqueLimiteMs - reloj.elapsed()))) {
                if (cliente.state() == QProcess::NotRunning) {
                    break;
                }
                continue;
            }
            salida += cliente.readAllStandardOutput();
            if (salida.contains("ventana principal mostrada")) {
                ms = double(reloj.nsecsElapsed()) / 1e6;
                break;
            }
        }
        if (ms < 0) {
            cliente.kill();
            cliente.waitForFinished(5'000);
            std::fprintf(stderr, "the client did not show its main window within %d ms; its output: %s\n",
                         kArranqueLimiteMs, salida.constData());
            state.SkipWithError("the launched client did not show its main window in time");
            break;
        }
        if (!cliente.waitForFinished(kArranqueLimiteMs)) {
            cliente.kill();
            cliente.waitForFinished(5'000);
            state.SkipWithError("the launched client did not end after its main window showed");
            break;
        }
        if (!salida.contains("empresa abierta") || cliente.exitCode() != 0) {
            std::fprintf(stderr, "the launched client did not open the company: %s\n", salida.constData());
            state.SkipWithError("the launched client did not open the company");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        cardo::SessionCookies::processWide().clear();
    }
}
BENCHMARK(shellArranqueBenchCliente)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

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
    const auto cliente = reporter.times.find("shellArranqueBenchCliente/manual_time");
    if (cliente != reporter.times.end() && transporte != reporter.times.end() && transporte->second > 0) {
        std::printf("ratio launched client to main window with the company/login and company calls on the "
                    "transport: %.2f (goal <= 1.5)\n",
                    cliente->second / transporte->second);
    }
    arranque().server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
