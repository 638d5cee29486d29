// The stamping request manager's waits: an idle manager made and destroyed, against a bare
// std::thread waiting on a condition that its owner wakes; a stamping package whose call failed,
// cancelled during its 60 s retry pause, against the stand-in service's own answer time; and the
// CPU an idle manager takes over two seconds. Prints the ratios and the figures.
#include "appserver/timbrado/servicio_timbrado.h"
#include "bench/bench_ratio_reporter.h"
#include "timbrado/manejador_peticiones.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// Registers four wall-clock benchmarks, runs them from main and then sets their times against one
// another. main looks each result up by its full registered name, suffixes included, so a change
// to a function's name, to UseRealTime or to Iterations has to be made there too. The CPU figure
// is taken apart from the library, once the benchmarks have run, as the difference of two readings
// of the process.
double manejadorBenchCpu()
{
    rusage uso{};
    // RUSAGE_SELF adds up the threads of the whole process, so work done outside the calling
    // thread counts too.
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

void manejadorBenchInactivo(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::ManejadorPeticiones manejador(nullptr);
        benchmark::DoNotOptimize(&manejador);
    }
}
BENCHMARK(manejadorBenchInactivo)->Unit(benchmark::kMillisecond)->UseRealTime();

void manejadorBenchHiloDesnudo(benchmark::State &state)
{
    for (auto _ : state) {
        std::mutex m;
        std::condition_variable c;
        bool fin = false;
        std::thread hilo([&] {
            std::unique_lock lock(m);
            while (!fin) {
                c.wait_for(lock, std::chrono::milliseconds(200));
            }
        });
        {
            // The flag changes under the mutex, so the thread either sees it before waiting or is
            // already waiting when notify_all comes. Without the lock the wake could be missed and
            // the 200 ms timeout would have to run out.
            const std::lock_guard lock(m);
            fin = true;
        }
        c.notify_all();
        // The thread uses m, c and fin by reference, so it has to end before they leave scope.
        hilo.join();
    }
}
BENCHMARK(manejadorBenchHiloDesnudo)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the cancel to the request's end, a package whose first call failed and whose retry waits
// 60 s.
void manejadorBenchCancelaPausa(benchmark::State &state)
{
    cardo::ServicioTimbrado servicio;
    for (auto _ : state) {
        state.PauseTiming();
        cardo::ServicioTimbrado::Respuesta falla;
        falla.falla = QStringLiteral("sin servicio");
        servicio.programa(QStringLiteral("TimbrarValidar"), falla);
        cardo::OpcionesPeticiones opciones;
        opciones.intentos = 5;
        opciones.esperaMs = 60000;
        auto manejador = std::make_unique<cardo::ManejadorPeticiones>(nullptr, opciones);
        auto p = std::make_shared<cardo::PeticionWS>();
        p->tipoPeticion = cardo::TipoPeticionWS::peticionTimbrado;
        p->sURL = servicio.endpoint();
        // Raised before the request is handed over, because the timed loop below takes a false
        // value as the request's end.
        p->lProceso = true;
        std::atomic<bool> enPausa = false;
        p->aCallbackMensaje = [&enPausa](const QString &m) {
            if (m.startsWith(QLatin1String("Reintento"))) {
                enPausa = true;
            }
        };
        manejador->agregarPeticionWS(p);
        // The clock stays stopped until the retry message arrives, so the failed first call is not
        // part of the figure.
        while (!enPausa) {
            std::this_thread::yield();
        }
        state.ResumeTiming();
        manejador->cancela(*p);
        while (p->lProceso) {
            std::this_thread::yield();
        }
        // Done by hand because the callback refers to enPausa, which is declared last and would
        // otherwise be destroyed before the manager. The clock is still running here.
        manejador.reset();
    }
}
BENCHMARK(manejadorBenchCancelaPausa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One answer of the stand-in service: what any request costs at the least.
void manejadorBenchLlamada(benchmark::State &state)
{
    cardo::ServicioTimbrado servicio;
    // The connection is made once, outside the loop, so only the calls are timed.
    cardo::TimbresFiscalesSoap cnx(servicio.endpoint(), std::make_shared<cardo::WebServiceConfig>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(cnx.rfcValidar(QStringLiteral("<PROCESS/>")));
    }
}
BENCHMARK(manejadorBenchLlamada)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double inactivo = reporter.tiempo("manejadorBenchInactivo/real_time");
    const double desnudo = reporter.tiempo("manejadorBenchHiloDesnudo/real_time");
    const double cancela = reporter.tiempo("manejadorBenchCancelaPausa/iterations:5/real_time");
    const double llamada = reporter.tiempo("manejadorBenchLlamada/real_time");
    std::printf("manejador inactivo creado y destruido: %.2f ms (límite 200 ms), hilo desnudo %.2f ms\n",
                inactivo * 1e3, desnudo * 1e3);
    // Keeps a zero time out of the division.
    if (desnudo > 0) {
        std::printf("ratio manejador/hilo desnudo: %.2f\n", inactivo / desnudo);
    }
    std::printf("cancelación durante una pausa de 60 s: %.2f ms (límite 1000 ms), una llamada %.2f ms\n",
                cancela * 1e3, llamada * 1e3);
    if (llamada > 0) {
        std::printf("ratio cancelación/llamada: %.2f\n", cancela / llamada);
    }
    // Read before the manager exists and again after its scope closes, so starting and stopping it
    // count along with the two idle seconds.
    const double antes = manejadorBenchCpu();
    {
        cardo::ManejadorPeticiones manejador(nullptr);
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    std::printf("CPU de un manejador inactivo en 2 s: %.2f ms\n", (manejadorBenchCpu() - antes) * 1e3);
    benchmark::Shutdown();
    return 0;
}
