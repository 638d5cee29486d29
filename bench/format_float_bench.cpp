// formatFloat with the money pattern against the library's own fixed-point text, over the same
// values in the same run; prints the ratio of their times at the end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/number_format.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares two ways of writing 10000 amounts with two decimals and prints how many times as long
// the money pattern takes. Both loops walk one vector, built on first use from a fixed seed, so
// they format identical values. The reporter keeps the times under the function names, which main
// uses to find them.
const std::vector<double> &formatBenchValues()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20210105);
        std::uniform_real_distribution<double> amount(-1.0e6, 1.0e6);
        std::vector<double> v;
        v.reserve(10000);
        for (int i = 0; i < 10000; ++i) {
            // Leaves three decimals, one more than is printed, so both sides must round: 123.4567
            // becomes 123.457 and prints as 123.46.
            v.push_back(std::round(amount(random) * 1000.0) / 1000.0);
        }
        return v;
    }();
    return values;
}

void formatBenchFormatFloat(benchmark::State &state)
{
    const QString pattern = QStringLiteral("#,0.00");
    const std::vector<double> &values = formatBenchValues();
    for (auto _ : state) {
        for (double v : values) {
            QString text = cardo::formatFloat(pattern, v);
            // Keeps the unused text from being optimised away along with the call.
            benchmark::DoNotOptimize(text);
        }
    }
    // Lets the library report values per second, 10000 for each iteration.
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(formatBenchFormatFloat);

void formatBenchQStringNumber(benchmark::State &state)
{
    const std::vector<double> &values = formatBenchValues();
    for (auto _ : state) {
        for (double v : values) {
            QString text = QString::number(v, 'f', 2);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(formatBenchQStringNumber);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("formatBenchFormatFloat");
    const auto qt = reporter.times.find("formatBenchQStringNumber");
    // A benchmark left out by a filter has no entry, and then no ratio is printed.
    if (ours != reporter.times.end() && qt != reporter.times.end() && qt->second > 0) {
        std::printf("ratio formatFloat/QString::number: %.2f\n", ours->second / qt->second);
    }
    benchmark::Shutdown();
    return 0;
}
