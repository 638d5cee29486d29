#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <cstring>
#include <string>
#include <vector>

namespace cardo {

// The console reporter of every benchmark program, keeping each benchmark's time so that main
// can print ratios against the reference measured in the same run. Times are in seconds, so
// benchmarks reported in different units still compare. With --benchmark_repetitions each
// benchmark keeps its fastest repetition: on a shared machine the other load only ever adds
// time, so the fastest run is the one closest to the work itself. The median of the repetitions
// is kept too, under the benchmark's name, for the programs that report medians.
class BenchRatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double seconds = run.GetAdjustedRealTime() * secondsPer(run.time_unit);
                const std::string name = run.benchmark_name();
                const auto known = times.find(name);
                if (known == times.end() || seconds < known->second) {
                    times[name] = seconds;
                }
                const double cpu = run.GetAdjustedCPUTime() * secondsPer(run.time_unit);
                const auto knownCpu = cpuTimes.find(name);
                if (knownCpu == cpuTimes.end() || cpu < knownCpu->second) {
                    cpuTimes[name] = cpu;
                }
                const auto items = run.counters.find("items_per_second");
                if (items != run.counters.end()) {
                    rates[name] = std::max(rates[name], double(items->second));
                }
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                       !run.error_occurred) {
                medians[run.run_name.str()] = run.GetAdjustedRealTime() * secondsPer(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The fastest time of a benchmark by its name; 0 when it did not run.
    double tiempo(const std::string &name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    // The fastest time of a benchmark registered with a warm-up of half a second; -1 when it did not
    // run.
    double tiempoConCalentamiento(const std::string &name) const
    {
        const auto found = times.find(name + "/min_warmup_time:0.500");
        return found == times.end() ? -1.0 : found->second;
    }

    std::map<std::string, double> times;
    // The fastest repetition's CPU time (of the whole process where a benchmark measures it so).
    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> rates; // items per second, where a benchmark counts them
    // The median repetition's time, by the benchmark's name, when it runs with repetitions.
    std::map<std::string, double> medians;

private:
    static double secondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
        }
        return 1;
    }
};

// The fastest time of a benchmark by its name; -1 when it did not run.
inline double benchTiempo(const BenchRatioReporter &reporter, const std::string &name)
{
    const auto found = reporter.times.find(name);
    return found == reporter.times.end() ? -1 : found->second;
}

// The median time of a benchmark run with repetitions, else its fastest time; -1 when it did not
// run.
inline double benchMediana(const BenchRatioReporter &reporter, const std::string &name)
{
    const auto median = reporter.medians.find(name);
    return median != reporter.medians.end() ? median->second : benchTiempo(reporter, name);
}

// One ratio line of a program's end, when both times are known.
inline void benchRazon(const char *what, double ours, double reference, const char *goal)
{
    if (ours > 0 && reference > 0) {
        std::printf("ratio %s: %.2f (goal %s)\n", what, ours / reference, goal);
    }
}

// Initializes the benchmark library so that the repetitions of the program's benchmarks run
// interleaved in random order (five of each unless the command line says otherwise): a busy
// moment of a shared machine then falls on either side of a ratio alike, instead of on all the
// repetitions of the one that happened to be running. A program whose steps take microseconds may
// ask for more and shorter repetitions (repeticiones, each of at least tiempoMinimo seconds):
// their fastest is then one that no busy moment touched.
inline void benchInicializaIntercalado(int &argc, char **&argv, int repeticiones = 5,
                                       const char *tiempoMinimo = nullptr)
{
    static std::vector<std::string> textos;
    static std::vector<char *> argumentos;
    const auto dado = [&](const char *prefijo) {
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], prefijo, std::strlen(prefijo)) == 0) {
                return true;
            }
        }
        return false;
    };
    textos.assign(argv, argv + argc);
    if (!dado("--benchmark_enable_random_interleaving")) {
        textos.emplace_back("--benchmark_enable_random_interleaving=true");
    }
    if (!dado("--benchmark_repetitions")) {
        textos.emplace_back("--benchmark_repetitions=" + std::to_string(repeticiones));
    }
    if (tiempoMinimo != nullptr && !dado("--benchmark_min_time")) {
        textos.emplace_back(std::string("--benchmark_min_time=") + tiempoMinimo);
    }
    argumentos.clear();
    for (std::string &texto : textos) {
        argumentos.push_back(texto.data());
    }
    argumentos.push_back(nullptr);
    argc = int(textos.size());
    argv = argumentos.data();
    benchmark::Initialize(&argc, argv);
}

// What a program's pairs (benchPares) leave: each side's fastest step, and each pair's ratio.
struct BenchPar
{
    double masRapido = 0;
    double referenciaMasRapida = 0;
    std::vector<double> razones;
    // The median of the pairs' ratios; 0 with none.
    double mediana() const
    {
        if (razones.empty()) {
            return 0;
        }
        std::vector<double> orden = razones;
        const auto medio = orden.begin() + std::ptrdiff_t(orden.size() / 2);
        std::nth_element(orden.begin(), medio, orden.end());
        return *medio;
    }
};

// Runs a measured step and its reference in pairs, one of each per iteration (which goes first
// alternating), each step timing itself into its seconds and returning false on a failure, which
// ends the benchmark with that side's error. Keeps each pair's ratio and each side's fastest step:
// a busy moment of a shared machine falls on both steps of a pair alike, where repetitions of each
// side one after the other would each meet a different one. Over many pairs, each side's fastest
// may still come from a short fast moment that the other side's steps never met; the median of
// the pairs' ratios does not. The iteration's time is the pair's.
template <typename Medido, typename Referencia>
void benchPares(benchmark::State &state, Medido &&medido, Referencia &&referencia, BenchPar &par,
                const char *errorMedido, const char *errorReferencia)
{
    bool primeroMedido = true;
    for (auto _ : state) {
        double tiempos[2] = {0, 0}; // the measured step, its reference
        for (int turno = 0; turno < 2; ++turno) {
            if ((turno == 0) == primeroMedido) {
                if (!medido(tiempos[0])) {
                    state.SkipWithError(errorMedido);
                    return;
                }
            } else if (!referencia(tiempos[1])) {
                state.SkipWithError(errorReferencia);
                return;
            }
        }
        primeroMedido = !primeroMedido;
        state.SetIterationTime(tiempos[0] + tiempos[1]);
        const auto menor = [](double &fastest, double t) {
            fastest = fastest == 0 || t < fastest ? t : fastest;
        };
        menor(par.masRapido, tiempos[0]);
        menor(par.referenciaMasRapida, tiempos[1]);
        if (tiempos[1] > 0) {
            par.razones.push_back(tiempos[0] / tiempos[1]);
        }
    }
}

// The two lines that end a program's pairs, when both sides were timed: each side's fastest step
// with the step's budget, then the median of the pairs' ratios with its goal, and the ratio of the
// two fastest steps beside it.
inline void benchRazonPares(const char *paso, const char *presupuesto, const char *referencia,
                            const BenchPar &par, const char *razon, const char *meta)
{
    if (par.masRapido > 0 && par.referenciaMasRapida > 0) {
        std::printf("fastest %s: %.3f ms (budget on 2 cores: %s); %s: %.3f ms\n", paso, par.masRapido * 1e3,
                    presupuesto, referencia, par.referenciaMasRapida * 1e3);
        std::printf("ratio %s, median of %zu pairs (goal %s): %.3f; the two fastest: %.3f\n", razon,
                    par.razones.size(), meta, par.mediana(), par.masRapido / par.referenciaMasRapida);
    }
}

} // namespace cardo
