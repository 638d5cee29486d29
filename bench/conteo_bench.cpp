// The headcount budget's totals with five criteria and 50 000 budgets: the rebuild of every level
// against one summing pass over the same rows, and one edit carried to every ancestor against the
// rebuild, in the same run.
#include "bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "organizacion/dm_conteo.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCbPresupuestos = 50000;

// A company's budget: 5 plants, 8 departments, 10 areas, 25 positions and up to 5 shifts, in the
// server's key order, budgets and real counts of a few people each.
QByteArray cbPaquete()
{
    cardo::ClientDataSet ds;
    for (int i = 1; i <= 5; ++i) {
        ds.addFieldDef({QStringLiteral("CT_NIVEL_%1").arg(i), cardo::FieldType::String, 6});
    }
    // These follow the five level codes, so they sit at indexes 5 to 8, which the filling below
    // and cbSuma use directly.
    for (const char *campo : {"CT_CUANTOS", "CT_REAL", "CT_VACANTES", "CT_EXCEDENTE"}) {
        ds.addFieldDef({QLatin1String(campo), cardo::FieldType::Integer});
    }
    ds.createDataSet();
    int n = 0;
    // Every loop also stops at the total, so the counter n decides where the data end. One value
    // of a covers 8 x 10 x 25 x 10 = 20 000 rows, so the rows reach P2 and, within it, D03.
    for (int a = 0; a < 5 && n < kCbPresupuestos; ++a) {
        for (int b = 0; b < 8 && n < kCbPresupuestos; ++b) {
            for (int c = 0; c < 10 && n < kCbPresupuestos; ++c) {
                for (int d = 0; d < 25 && n < kCbPresupuestos; ++d) {
                    for (int e = 0; e < 10 && n < kCbPresupuestos; ++e, ++n) {
                        // Budgets run from 0 to 8 and real counts from 0 to 7, out of step with
                        // each other, so both shortages and surpluses occur: n = 1 gives 7 against
                        // 5, two vacancies; n = 3 gives 3 against 7, a surplus of four. At most
                        // one of the two differences is above zero.
                        const int cuantos = (n * 7) % 9;
                        const int real = (n * 5) % 8;
                        ds.append();
                        ds.fieldAt(0).setAsString(QStringLiteral("P%1").arg(a));
                        ds.fieldAt(1).setAsString(QStringLiteral("D%1").arg(b, 2, 10, QLatin1Char('0')));
                        ds.fieldAt(2).setAsString(QStringLiteral("A%1").arg(c, 2, 10, QLatin1Char('0')));
                        ds.fieldAt(3).setAsString(QStringLiteral("U%1").arg(d, 2, 10, QLatin1Char('0')));
                        ds.fieldAt(4).setAsString(QStringLiteral("T%1").arg(e));
                        ds.fieldAt(5).setAsInteger(cuantos);
                        ds.fieldAt(6).setAsInteger(real);
                        ds.fieldAt(7).setAsInteger(std::max(cuantos - real, 0));
                        ds.fieldAt(8).setAsInteger(std::max(real - cuantos, 0));
                        ds.post();
                    }
                }
            }
        }
    }
    // Folds the appended rows into the base data, so the packet does not present them as pending
    // inserts.
    ds.mergeChangeLog();
    return ds.data();
}

// Builds a fresh module for each call, so the edits made by cbEdicion never reach the data of the
// other benchmarks.
std::unique_ptr<cardo::DmConteo> cbModulo()
{
    cardo::ContextoConteo c;
    // Answers globals 161 to 165 with 1 to 5, one for each criterion in order (163 gives 3), and
    // anything else with 0.
    c.globalEntero = [](int global) { return global >= 161 && global <= 165 ? global - 160 : 0; };
    auto dm = std::make_unique<cardo::DmConteo>(std::move(c));
    dm->preparaConteo();
    // The packet is built once and loaded into every module, since creating 50 000 rows is slow
    // and not what is measured.
    static const QByteArray paquete = cbPaquete();
    dm->cdsConteo().setData(paquete);
    return dm;
}

void cbReconstruye(benchmark::State &state)
{
    const std::unique_ptr<cardo::DmConteo> dm = cbModulo();
    for (auto _ : state) {
        dm->recalculaTotales();
    }
    // Reading one total after the loop keeps the rebuilt result in use.
    benchmark::DoNotOptimize(dm->dataSetTotales(0).field(QStringLiteral("CT_REAL")).asInteger());
}
BENCHMARK(cbReconstruye)->Unit(benchmark::kMillisecond);

// The reference: the same rows read once, their four counts summed by the codes of every level.
void cbSuma(benchmark::State &state)
{
    const std::unique_ptr<cardo::DmConteo> dm = cbModulo();
    cardo::ClientDataSet &ds = dm->cdsConteo();
    for (auto _ : state) {
        // Declared inside the loop so that each pass starts from empty sums; a key seen for the
        // first time starts with four zeros.
        std::array<QHash<QString, std::array<int, 4>>, 5> niveles;
        const cardo::ClientDataSet::ControlsDisabled quieto(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            QString llave;
            const std::array<int, 4> v = {ds.fieldAt(5).asInteger(), ds.fieldAt(6).asInteger(),
                                          ds.fieldAt(7).asInteger(), ds.fieldAt(8).asInteger()};
            for (int k = 0; k < 5; ++k) {
                // The sum is taken before the level's own code joins the key. At k = 0 the key is
                // empty and collects the grand total, at k = 1 it is ",P0", and at k = 4 it holds
                // the first four codes.
                std::array<int, 4> &s = niveles[std::size_t(k)][llave];
                for (int i = 0; i < 4; ++i) {
                    s[std::size_t(i)] += v[std::size_t(i)];
                }
                // The key is the whole path down to the level, so D00 under P0 and D00 under P1
                // are summed apart.
                llave += QLatin1Char(',') + ds.fieldAt(k).asString();
            }
        }
        benchmark::DoNotOptimize(niveles);
    }
}
BENCHMARK(cbSuma)->Unit(benchmark::kMillisecond);

// One budget changed: the row and its four ancestors and the company.
void cbEdicion(benchmark::State &state)
{
    const std::unique_ptr<cardo::DmConteo> dm = cbModulo();
    // The totals must be in place before the first edit, since an edit is meant to adjust them
    // rather than build them. This rebuild stays outside the timing.
    dm->recalculaTotales();
    cardo::ClientDataSet &ds = dm->cdsConteo();
    // Places the cursor in the middle of the rows; the loop then keeps editing that same record.
    ds.setRecNo(kCbPresupuestos / 2);
    int valor = 0;
    for (auto _ : state) {
        ds.edit();
        // The value cycles through 1 to 49 and 0, so two consecutive edits never write the same
        // number and each post carries a real change.
        ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(++valor % 50);
        ds.post();
    }
}
BENCHMARK(cbEdicion)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double reconstruye = reporter.tiempo("cbReconstruye");
    const double suma = reporter.tiempo("cbSuma");
    const double edicion = reporter.tiempo("cbEdicion");
    // Each ratio has its own guard, so a filtered run still prints the lines whose benchmarks were
    // both measured.
    if (reconstruye > 0 && suma > 0) {
        std::printf(
            "ratio headcount rebuild/one summing pass (5 criteria, 50000 budgets): %.2f (goal <= 5)\n",
            reconstruye / suma);
        // Times come in seconds whatever unit a benchmark displays, hence the factor of 1000 here
        // and the direct division of the microsecond edit by the millisecond rebuild below.
        std::printf("headcount rebuild: %.0f ms (goal < 500 ms)\n", reconstruye * 1000.0);
    }
    if (reconstruye > 0 && edicion > 0) {
        std::printf("ratio one budget edit/rebuild: %.4f (goal < 0.01)\n", edicion / reconstruye);
    }
    benchmark::Shutdown();
    return 0;
}
