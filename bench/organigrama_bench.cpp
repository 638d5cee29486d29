// The org chart's tree of a large company: built through ArbolOrganigrama with the root's counts,
// against filling a bare QTreeWidget with the same nodes and texts in the same run.
#include "bench_ratio_reporter.h"
#include "recursos/widgets/arbol_organigrama.h"

#include <QApplication>
#include <QHash>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// A company's chart: a director, five levels of managers with five to nine reports each, rows in
// the server's folio order, one position in seven vacant.
std::vector<cardo::NodoPlaza> obPlazas(int cuantas)
{
    std::vector<cardo::NodoPlaza> plazas;
    plazas.reserve(std::size_t(cuantas));
    plazas.push_back({.folio = 1, .reporta = 0, .titular = 1, .nombre = QStringLiteral("Director General")});
    static const char *const kPuestos[] = {"Gerente",     "Supervisor", "Operador",
                                           "Almacenista", "Chofer",     "Analista"};
    for (int f = 2, padre = 1; f <= cuantas; ++padre) {
        const int hijos = 5 + padre % 5;
        for (int h = 0; h < hijos && f <= cuantas; ++h, ++f) {
            plazas.push_back({.folio = f,
                              .reporta = padre,
                              .titular = f % 7 == 0 ? 0 : f,
                              .nombre = QStringLiteral("%1 %2")
                                            .arg(QLatin1String(kPuestos[f % 6]))
                                            .arg(f, 3, 10, QLatin1Char('0'))});
        }
    }
    return plazas;
}

void obArbol(benchmark::State &state)
{
    const std::vector<cardo::NodoPlaza> plazas = obPlazas(int(state.range(0)));
    QTreeWidget widget;
    cardo::ArbolOrganigrama arbol(widget);
    for (auto _ : state) {
        arbol.llena(plazas, QStringLiteral("Empresa Demo"), 0);
        const cardo::ArbolOrganigrama::Cuenta cuenta = cardo::ArbolOrganigrama::cuentaPlazas(arbol.raiz());
        benchmark::DoNotOptimize(cuenta);
    }
}
BENCHMARK(obArbol)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The reference: the same items with the same texts, each under its parent, with nothing else.
void obArbolDesnudo(benchmark::State &state)
{
    const std::vector<cardo::NodoPlaza> plazas = obPlazas(int(state.range(0)));
    QTreeWidget widget;
    for (auto _ : state) {
        widget.setUpdatesEnabled(false);
        widget.clear();
        auto *raiz = new QTreeWidgetItem(&widget, QStringList{QStringLiteral("Empresa Demo")});
        QHash<int, QTreeWidgetItem *> nodos;
        nodos.reserve(qsizetype(plazas.size()));
        for (const cardo::NodoPlaza &p : plazas) {
            auto *nodo =
                new QTreeWidgetItem(nodos.value(p.reporta, raiz),
                                    QStringList{QString::number(p.folio) + QStringLiteral(" = ") + p.nombre});
            nodos.insert(p.folio, nodo);
        }
        widget.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(raiz);
    }
}
BENCHMARK(obArbolDesnudo)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double arbol = reporter.tiempo("obArbol/20000");
    const double doble = reporter.tiempo("obArbol/40000");
    const double desnudo = reporter.tiempo("obArbolDesnudo/20000");
    if (arbol > 0 && desnudo > 0) {
        std::printf("ratio org chart with root counts/bare QTreeWidget (20000 positions): %.2f (goal <= 2)\n",
                    arbol / desnudo);
    }
    if (arbol > 0 && doble > 0) {
        std::printf("ratio org chart 40000/20000 positions: %.2f (goal <= 2.2)\n", doble / arbol);
        std::printf("org chart of 20000 positions: %.0f ms (goal < 1000 ms)\n", arbol * 1000.0);
    }
    // The bare tree's own growth over the same sizes, in the same run: what the machine's caches
    // make of twice the items when nothing else grows.
    const double desnudoDoble = reporter.tiempo("obArbolDesnudo/40000");
    if (desnudo > 0 && desnudoDoble > 0) {
        std::printf("ratio bare QTreeWidget 40000/20000 positions: %.2f\n", desnudoDoble / desnudo);
    }
    benchmark::Shutdown();
    return 0;
}
