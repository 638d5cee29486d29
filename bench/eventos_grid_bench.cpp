// The scan with which the events grid decides its columns, printed as a ratio measured in the same
// run: 20 000 event rows with the 11 operation flags, where only the last row uses the last flag
// (so the scan reads every row), against one plain pass that reads the same 11 fields of every row
// (goal: at most 2).
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "recursos/widgets/emp_eventos_grid_select.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both the row builder and the plain pass walk this list, so a name added here becomes a column,
// gets its "N" in each row and is read by the reference too. The 11 in the printed text is written
// by hand and has to follow.
const char *const kEgbBanderas[] = {"TV_CAMBSAL", "TV_CAMBPUE", "TV_CAMBTUR", "TV_CAMBCON",
                                    "TV_CAMBTSS", "TV_ALTA",    "TV_BAJA",    "TV_CAMBNIV",
                                    "TV_KARDEX",  "TV_CAMPO",   "TV_CAMBNOM"};
const char *const kEgbNombres[] = {"Hernández Ávila, José Ángel", "Martínez Núñez, María José",
                                   "Ordóñez Peña, Sofía", "Gómez Farías, Íñigo"};

// Fills the set on the first call and hands the same one to both benchmarks, so they read
// identical rows. The filling runs before either timing loop starts.
cardo::ClientDataSet &egbLista()
{
    static cardo::ClientDataSet ds;
    // A second call must leave here, or the columns and rows would be added again to the set
    // already open.
    if (ds.isActive()) {
        return ds;
    }
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
    ds.addFieldDef({QStringLiteral("PRETTYNAME"), cardo::FieldType::String, 92});
    ds.addFieldDef({QStringLiteral("EV_CODIGO"), cardo::FieldType::String, 6});
    for (const char *bandera : kEgbBanderas) {
        ds.addFieldDef({QLatin1String(bandera), cardo::FieldType::String, 6});
    }
    ds.createDataSet();
    constexpr int kFilas = 20000;
    for (int i = 0; i < kFilas; ++i) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1 + i);
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(kEgbNombres[i % 4]));
        ds.field(QStringLiteral("EV_CODIGO")).setAsString(QStringLiteral("EV%1").arg(i % 7));
        for (const char *bandera : kEgbBanderas) {
            ds.field(QLatin1String(bandera)).setAsString(QStringLiteral("N"));
        }
        // The row with i = 19999 overwrites the "N" just written to TV_CAMBNOM. The other ten
        // flags stay "N" throughout, so no earlier row settles any column.
        if (i == kFilas - 1) {
            ds.field(QStringLiteral("TV_CAMBNOM")).setAsString(QStringLiteral("S"));
        }
        ds.post();
    }
    // Folds the 20000 appends into the base data, so the set is not measured with a pending change
    // log.
    ds.mergeChangeLog();
    ds.first();
    return ds;
}

void egbBarrido(benchmark::State &state)
{
    cardo::ClientDataSet &ds = egbLista();
    for (auto _ : state) {
        const cardo::EmpEventosGridSelect::Banderas enUso = cardo::EmpEventosGridSelect::banderasEnUso(ds);
        benchmark::DoNotOptimize(enUso);
    }
}
BENCHMARK(egbBarrido)->Unit(benchmark::kMillisecond);

void egbPasada(benchmark::State &state)
{
    cardo::ClientDataSet &ds = egbLista();
    // The fields are looked up by name once, outside the timing; each pointer then gives the value
    // of whatever row the cursor is on.
    std::vector<const cardo::Field *> campos;
    for (const char *bandera : kEgbBanderas) {
        campos.push_back(ds.findField(QLatin1String(bandera)));
    }
    for (auto _ : state) {
        const cardo::ClientDataSet::ControlsDisabled quietos(ds);
        int marcas = 0;
        // The previous round leaves the cursor at the end, so each one rewinds first. A round
        // makes 20000 x 11 = 220000 reads and ends with marcas at 1.
        for (ds.first(); !ds.eof(); ds.next()) {
            for (const cardo::Field *campo : campos) {
                marcas += campo->asString() == QLatin1String("S") ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(marcas);
    }
}
BENCHMARK(egbPasada)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry and yields 0.0, which skips the
    // ratio below and its division. The names carry no "/real_time" suffix because neither
    // registration asks for real time.
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double barrido = tiempo("egbBarrido");
    const double pasada = tiempo("egbPasada");
    if (barrido > 0 && pasada > 0) {
        // The goal is only printed: a ratio above 2 still exits with 0.
        std::printf("ratio event grid flag scan/plain pass (20000 rows x 11 flags): %.2f (goal <= 2)\n",
                    barrido / pasada);
    }
    benchmark::Shutdown();
    return 0;
}
