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
//
// The calls alone are no fair floor for a start: no program can show its main window without
// building it, and that costs about as much as the calls. The fair reference is the calls plus the
// start's bare Qt floor (bench/bench_piso_qt.h): one more start, unmeasured, takes the census of
// the windows it shows (the main window with its ribbon, tree, tabs and band), and the floor
// builds the same windows again from plain Qt widgets, the same number and kinds, shows them at
// the same size, paints them and closes them. The goal (at most 1.5) is held against it; the
// ratio to the calls alone is printed too. The launched client also pays its own process start
// (the program loaded and linked, Qt's platform made), which the floor, in this process, does not:
// its fair floor is the calls plus the same floor as a program of its own (piso_qt_programa), that
// reads the census, is launched the same way, builds and shows the same windows and prints the same
// line, timed alike; the launched client's goal (at most 1.5) is held against that.
// Budget on 2 cores: the launched client shows its main window with the company open in under 1 s.
#include "bench/bench_cliente.h"
#include "bench/bench_piso_qt.h"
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
    std::vector<cardo::PisoVentana> ventanas; // the census of a start's windows
    QString censo;                            // the census written for the floor program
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

// A start of the main window, up to the open company.
struct ArranqueVentana
{
    std::unique_ptr<cardo::DataModules> dm;
    std::unique_ptr<cardo::CardoShell> shell;
    bool abierta = false;

    ArranqueVentana()
        : dm(std::make_unique<cardo::DataModules>())
        , shell(std::make_unique<cardo::CardoShell>(
              *dm, cardo::CardoShell::Opciones{arranque().registro, {arranque().credenciales}}))
    {
        if (!shell->login(false)) {
            return;
        }
        shell->show();
        shell->beforeRun();
        QCoreApplication::processEvents();
        abierta = dm->cliente().empresaAbierta();
    }
    ~ArranqueVentana()
    {
        shell.reset();
        dm.reset();
        cardo::SessionCookies::processWide().clear();
    }
};

// One start of the main window up to the open company; false when it did not get there.
bool arranqueShell(benchmark::State &state)
{
    ArranqueBench &b = arranque();
    auto ventana = std::make_unique<ArranqueVentana>();
    const bool abierta = ventana->abierta;
    if (b.primeraVentanaMs < 0 && abierta) {
        b.primeraVentanaMs = double(b.desdeInicio.nsecsElapsed()) / 1e6;
    }
    state.PauseTiming();
    ventana.reset();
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

// A start once more, unmeasured, under the census of its windows, written to a file for the floor
// program too; false when the start did not open the company.
bool arranqueCenso()
{
    ArranqueBench &b = arranque();
    if (!b.ventanas.empty()) {
        return true;
    }
    cardo::PisoVigia vigia(nullptr, nullptr);
    const ArranqueVentana ventana;
    if (!ventana.abierta) {
        return false;
    }
    b.ventanas = vigia.ventanas();
    b.censo = b.dir->filePath(QStringLiteral("censo_arranque.bin"));
    return cardo::pisoEscribeCenso(b.ventanas, b.censo);
}

// The start's bare Qt floor: the same windows built again from plain Qt widgets and shown as the
// start showed them.
void shellArranqueBenchPiso(benchmark::State &state)
{
    ArranqueBench &b = arranque();
    if (!arranqueCenso()) {
        state.SkipWithError("the main window did not open the company");
        return;
    }
    for (auto _ : state) {
        for (const cardo::PisoVentana &v : b.ventanas) {
            cardo::pisoMuestra(v);
        }
    }
    double widgets = 0;
    double celdas = 0;
    for (const cardo::PisoVentana &v : b.ventanas) {
        widgets += double(v.widgets.size());
        for (const cardo::PisoGrid &g : v.grids) {
            celdas += double(g.celdas.size());
        }
    }
    state.counters["windows"] = double(b.ventanas.size());
    state.counters["widgets"] = widgets;
    state.counters["cells"] = celdas;
}
BENCHMARK(shellArranqueBenchPiso)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A program launched offscreen, from its start to the line it prints once its main window shows;
// the iteration's time is set by hand, as the program's shutdown after that line is not part of
// it. A program that does not get there within its time is killed and fails the run; so does one
// that does not end well or whose output lacks `fin`.
constexpr int kArranqueLimiteMs = 30'000;

void arranqueLanza(benchmark::State &state, const QString &programa, const QStringList &argumentos,
                   const char *fin)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CARDO_MIDE_ARRANQUE"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess proceso;
        proceso.setProcessEnvironment(env);
        // Its messages are kept with its output, to be shown when it fails.
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer reloj;
        reloj.start();
        proceso.start(programa, argumentos);
        QByteArray salida;
        double ms = -1;
        while (reloj.elapsed() < kArranqueLimiteMs) {
            if (!proceso.waitForReadyRead(int(kArranqueLimiteMs - reloj.elapsed()))) {
                if (proceso.state() == QProcess::NotRunning) {
                    break;
                }
                continue;
            }
            salida += proceso.readAllStandardOutput();
            if (salida.contains("ventana principal mostrada")) {
                ms = double(reloj.nsecsElapsed()) / 1e6;
                break;
            }
        }
        if (ms < 0) {
            proceso.kill();
            proceso.waitForFinished(5'000);
            std::fprintf(stderr, "%s did not show its main window within %d ms; its output: %s\n",
                         qPrintable(programa), kArranqueLimiteMs, salida.constData());
            state.SkipWithError("the launched program did not show its main window in time");
            break;
        }
        if (!proceso.waitForFinished(kArranqueLimiteMs)) {
            proceso.kill();
            proceso.waitForFinished(5'000);
            state.SkipWithError("the launched program did not end after its main window showed");
            break;
        }
        salida += proceso.readAllStandardOutput();
        if (!salida.contains(fin) || proceso.exitCode() != 0) {
            std::fprintf(stderr, "%s did not end as it should: %s\n", qPrintable(programa),
                         salida.constData());
            state.SkipWithError("the launched program did not end as it should");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        cardo::SessionCookies::processWide().clear();
    }
}

#ifdef CARDO_CLIENTE_EXE
// The client program, up to its main window with the company open.
void shellArranqueBenchCliente(benchmark::State &state)
{
    const ArranqueBench &b = arranque();
    arranqueLanza(
        state, QStringLiteral(CARDO_CLIENTE_EXE),
        {QStringLiteral("--servidor"), b.url, QStringLiteral("--registro"), b.registro, b.credenciales},
        "empresa abierta");
}
BENCHMARK(shellArranqueBenchCliente)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

// The launched client's floor: the bare Qt program that builds the start's windows again.
void shellArranqueBenchPisoLanzado(benchmark::State &state)
{
    if (!arranqueCenso()) {
        state.SkipWithError("the main window did not open the company");
        return;
    }
    arranqueLanza(state, QStringLiteral(CARDO_PISO_QT_EXE), {arranque().censo}, "ventana principal mostrada");
}
BENCHMARK(shellArranqueBenchPisoLanzado)->Unit(benchmark::kMillisecond)->UseManualTime();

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
    const auto piso = reporter.times.find("shellArranqueBenchPiso/real_time");
    const double justo = transporte != reporter.times.end() && piso != reporter.times.end()
                             ? transporte->second + piso->second
                             : 0.0;
    if (ventana != reporter.times.end() && justo > 0) {
        std::printf("ratio main window with the company open/login and company calls plus the bare Qt floor "
                    "of its windows: %.2f (goal <= 1.5)\n",
                    ventana->second / justo);
    }
    if (ventana != reporter.times.end() && transporte != reporter.times.end() && transporte->second > 0) {
        std::printf("ratio main window with the company open/login and company calls on the transport: %.2f "
                    "(information)\n",
                    ventana->second / transporte->second);
        if (arranque().primeraVentanaMs >= 0) {
            std::printf(
                "process start to the first main window with the company open: %.1f ms (%.2f times the "
                "calls)\n",
                arranque().primeraVentanaMs, arranque().primeraVentanaMs / (transporte->second * 1e3));
        }
    }
    const auto cliente = reporter.times.find("shellArranqueBenchCliente/manual_time");
    const auto pisoLanzado = reporter.times.find("shellArranqueBenchPisoLanzado/manual_time");
    if (cliente != reporter.times.end() && pisoLanzado != reporter.times.end() &&
        transporte != reporter.times.end()) {
        std::printf("ratio launched client to main window with the company/login and company calls plus the "
                    "bare Qt program launched alike: %.2f (goal <= 1.5; %.0f ms, budget 1000 ms; the bare "
                    "program %.0f ms)\n",
                    cliente->second / (transporte->second + pisoLanzado->second), cliente->second * 1e3,
                    pisoLanzado->second * 1e3);
    }
    if (cliente != reporter.times.end() && justo > 0) {
        std::printf("ratio launched client to main window with the company/login and company calls plus the "
                    "bare Qt floor of its windows in this process: %.2f (information)\n",
                    cliente->second / justo);
    }
    if (cliente != reporter.times.end() && transporte != reporter.times.end() && transporte->second > 0) {
        std::printf("ratio launched client to main window with the company/login and company calls on the "
                    "transport: %.2f (information)\n",
                    cliente->second / transporte->second);
    }
    arranque().server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
