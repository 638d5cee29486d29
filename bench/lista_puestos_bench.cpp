// The position list's OK with 10 000 positions ticked and 10 000 already in the matrix: the check
// of which ticked positions the matrix lacks (codes taken from the "code=description" items and
// looked up in the matrix's codes, in list order, without repeats) against only building a hash
// set of the 10 000 codes, in the same run; prints the ratio with its goal.
#include "bench/bench_ratio_reporter.h"
#include "catalogos/widgets/lista_puestos.h"

#include <QApplication>
#include <QSet>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kListaPuestosBenchCuantos = 10000;

QString listaPuestosBenchCodigo(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

const QStringList &listaPuestosBenchMarcados()
{
    static const QStringList marcados = [] {
        QStringList lista;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            lista.append(listaPuestosBenchCodigo(i) + QString::fromUtf8("=Puesto de línea número %1").arg(i));
        }
        return lista;
    }();
    return marcados;
}

// Half of the ticked positions are already there, and as many others the list does not show.
const QSet<QString> &listaPuestosBenchMatriz()
{
    static const QSet<QString> matriz = [] {
        QSet<QString> codigos;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            codigos.insert(listaPuestosBenchCodigo(i % 2 == 0 ? i : kListaPuestosBenchCuantos + i));
        }
        return codigos;
    }();
    return matriz;
}

void listaPuestosBenchRevisa(benchmark::State &state)
{
    const QStringList &marcados = listaPuestosBenchMarcados();
    const QSet<QString> &matriz = listaPuestosBenchMatriz();
    for (auto _ : state) {
        const QStringList nuevos = cardo::puestosPorAgregar(marcados, matriz);
        benchmark::DoNotOptimize(nuevos.size());
    }
}
BENCHMARK(listaPuestosBenchRevisa)->Unit(benchmark::kMicrosecond);

void listaPuestosBenchConjunto(benchmark::State &state)
{
    QStringList codigos;
    for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
        codigos.append(listaPuestosBenchCodigo(i));
    }
    for (auto _ : state) {
        QSet<QString> conjunto;
        conjunto.reserve(codigos.size());
        for (const QString &c : codigos) {
            conjunto.insert(c);
        }
        benchmark::DoNotOptimize(conjunto.size());
    }
}
BENCHMARK(listaPuestosBenchConjunto)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    listaPuestosBenchMarcados();
    listaPuestosBenchMatriz();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto t = reporter.times.find("listaPuestosBenchRevisa");
    const auto ref = reporter.times.find("listaPuestosBenchConjunto");
    if (t != reporter.times.end() && ref != reporter.times.end() && ref->second > 0) {
        std::printf("ratio already-present check / building the code set: %.3f (goal <= 2.0)\n",
                    t->second / ref->second);
    }
    benchmark::Shutdown();
    return 0;
}
