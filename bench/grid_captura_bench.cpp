// The save of a capture grid, printed as ratios measured in the same run:
//  - a loan capture grid of 2 000 typed rows (one in ten left blank) pruned of the rows that carry
//    nothing and turned into its one delta, against one pass that reads every cell of the same
//    grid (goal: at most 2);
//  - the same prune and delta with 4 000 rows against 2 000 (goal: at most 2.2, linear).
#include "bench/bench_ratio_reporter.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/grids_captura.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Builds synthetic loan grids in memory, times two ways of going over them and prints how those
// times compare. Both benchmarks get a newly filled grid from gcbGrid in each iteration, with
// building and destroying kept off the clock. The reporter passed to the run collects the times
// under each benchmark's name and argument. main can therefore look them up and divide them only
// after the run ends.
const char *const kGcbApellidos[] = {"Hernández", "Hernández Ávila", "Martínez", "Martín",
                                     "Núñez",     "Ordóñez",         "Peña",     "Peñaloza",
                                     "Gómez",     "Gómez Farías"};
const char *const kGcbNombres[] = {"José Ángel", "José Luis", "María José", "María Inés", "Sofía", "Íñigo"};
const char *const kGcbTipos[] = {"P", "A", "N", "C"};

// A grid with the loan grid's fields and `filas` rows typed after it was read.
std::unique_ptr<cardo::VelaClientDataSet> gcbGrid(int filas)
{
    auto g = std::make_unique<cardo::VelaClientDataSet>();
    g->init();
    g->addIntegerField(QStringLiteral("CB_CODIGO"));
    g->addStringField(QStringLiteral("PRETTYNAME"), 92);
    g->addStringField(QStringLiteral("PR_TIPO"), 1);
    g->addStringField(QStringLiteral("PR_REFEREN"), 8);
    g->addDateField(QStringLiteral("PR_FECHA"));
    g->addIntegerField(QStringLiteral("PR_STATUS"));
    g->addFloatField(QStringLiteral("PR_MONTO"));
    g->addFloatField(QStringLiteral("PR_SALDO_I"));
    g->addFloatField(QStringLiteral("PR_SALDO"));
    g->addStringField(QStringLiteral("PR_FORMULA"), 255);
    g->addIntegerField(QStringLiteral("US_CODIGO"));
    g->createTempDataset();
    // Empties the change log before the first append, so the delta taken later holds only the rows
    // typed below.
    g->mergeChangeLog();
    const cardo::DateTime fecha = cardo::DateTime::encodeDate(2027, 7, 1);
    for (int i = 0; i < filas; ++i) {
        g->append();
        // Rows 9, 19, 29 and so on are posted with no field set, giving the prune something to
        // remove: 200 of 2000 rows.
        if (i % 10 != 9) {
            // The cast keeps the product in 64 bits; in int it would overflow past row 173955. Row
            // 2 gets raw 15024690.
            const cardo::Currency monto = cardo::Currency::fromRaw(15000000 + qint64(i) * 12345);
            g->field(QStringLiteral("CB_CODIGO")).setAsInteger(1000 + i);
            g->field(QStringLiteral("PRETTYNAME"))
                .setAsString(QString::fromUtf8(kGcbApellidos[i % 10]) + QStringLiteral(", ") +
                             QString::fromUtf8(kGcbNombres[i % 6]));
            g->field(QStringLiteral("PR_TIPO")).setAsString(QLatin1String(kGcbTipos[i % 4]));
            // References restart at R-0 on row 997, so they repeat while the employee codes stay
            // distinct. The longest, such as R-996, fits the field's 8 characters.
            g->field(QStringLiteral("PR_REFEREN")).setAsString(QStringLiteral("R-%1").arg(i % 997));
            g->field(QStringLiteral("PR_FECHA")).setAsDateTime(fecha);
            g->field(QStringLiteral("PR_STATUS")).setAsInteger(0);
            g->field(QStringLiteral("PR_MONTO")).setAsCurrency(monto);
            g->field(QStringLiteral("PR_SALDO_I")).setAsCurrency(cardo::Currency());
            g->field(QStringLiteral("PR_SALDO")).setAsCurrency(monto);
            g->field(QStringLiteral("PR_FORMULA")).setAsString(QStringLiteral("125.50"));
            g->field(QStringLiteral("US_CODIGO")).setAsInteger(1);
        }
        g->post();
    }
    return g;
}

void gcbPodaYDelta(benchmark::State &state)
{
    const int filas = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<cardo::VelaClientDataSet> g = gcbGrid(filas);
        state.ResumeTiming();
        // The prune works on the grid itself and must come before delta(), so a grid already used
        // here cannot serve another iteration.
        const int podados = cardo::podaGridCaptura(*g);
        QByteArray delta = g->delta();
        benchmark::DoNotOptimize(podados);
        benchmark::DoNotOptimize(delta);
        state.PauseTiming();
        // Freed while the clock is stopped; left to the end of the scope, the grid's destruction
        // would be timed. The delta's own release does fall inside the time.
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
// The argument becomes part of the reported name, as in gcbPodaYDelta/2000, which main looks up as
// text. Renaming the function or changing a size means changing main too.
BENCHMARK(gcbPodaYDelta)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void gcbLeeCeldas(benchmark::State &state)
{
    const int filas = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<cardo::VelaClientDataSet> g = gcbGrid(filas);
        state.ResumeTiming();
        qint64 celdas = 0;
        for (g->first(); !g->eof(); g->next()) {
            for (int f = 0; f < g->fieldCount(); ++f) {
                // With 11 fields, 2000 rows make 22000 reads per pass, blank rows included.
                // Counting the non-null values gives each read a use, so the compiler can't drop
                // it.
                const cardo::OleVariant v = g->fieldAt(f).value();
                celdas += v.isNull() ? 0 : 1;
            }
        }
        benchmark::DoNotOptimize(celdas);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(gcbLeeCeldas)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, so whatever remains is reported as unrecognized
    // below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        // A benchmark left out by a filter yields 0, which the checks below treat as not measured,
        // so its ratio is skipped rather than divided by zero.
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double poda2 = tiempo("gcbPodaYDelta/2000");
    const double poda4 = tiempo("gcbPodaYDelta/4000");
    const double lectura = tiempo("gcbLeeCeldas/2000");
    if (poda2 > 0 && lectura > 0) {
        std::printf("ratio prune+delta/read every cell (2000 rows): %.2f (goal <= 2)\n", poda2 / lectura);
    }
    if (poda2 > 0 && poda4 > 0) {
        // Linear cost gives about 2.0 and quadratic cost about 4. Missing a goal only shows in the
        // printed figure; the exit code stays 0.
        std::printf("ratio prune+delta 4000/2000 rows: %.2f (goal <= 2.2)\n", poda4 / poda2);
    }
    benchmark::Shutdown();
    return 0;
}
