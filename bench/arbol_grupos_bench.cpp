// Building the group map over 2 000 groups: a chain 500 deep below the administrators' group and a
// wide tree (40 groups under it, each with 37 below), the groups data set filled from one packet
// shaped as the server sends it (code, description, parent; in code order, so that a group's row
// may come before or after its parent's), every node placed under its parent, expanded, the root
// made current. Server time is excluded.
//
// The reference fills a bare QTreeWidget with the same captions under the same parents, the
// parents known beforehand (an index per node), expands it and makes the root current: the view's
// floor. The budget is the map built in under half a second.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_usuarios.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cardo;

constexpr int kAgbProfundidad = 500;
constexpr int kAgbRamas = 40;
constexpr int kAgbHojas = 37;

struct AgbGrupo
{
    int codigo;
    QString descripcion;
    int padre;
};

// The groups by code: 1 the root; the chain takes 2 to 501, then the wide tree. The chain's
// codes run backwards (each group's parent has the next code), as after moving a subtree.
const std::vector<AgbGrupo> &agbGrupos()
{
    static const std::vector<AgbGrupo> grupos = [] {
        std::vector<AgbGrupo> g;
        g.push_back({1, QStringLiteral("Administradores"), 0});
        for (int i = 0; i < kAgbProfundidad; ++i) {
            const int codigo = 2 + i;
            g.push_back({codigo, QStringLiteral("Nivel %1 de la cadena").arg(kAgbProfundidad - i),
                         i == kAgbProfundidad - 1 ? 1 : codigo + 1});
        }
        int codigo = 2 + kAgbProfundidad;
        for (int r = 0; r < kAgbRamas; ++r) {
            const int rama = codigo++;
            g.push_back({rama, QStringLiteral("Región %1").arg(r + 1), 1});
            for (int h = 0; h < kAgbHojas; ++h) {
                g.push_back({codigo++, QStringLiteral("Planta %1-%2").arg(r + 1).arg(h + 1), rama});
            }
        }
        return g;
    }();
    return grupos;
}

QByteArray agbPaquete()
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("GR_DESCRIP"), FieldType::String, 30, true});
    ds.addFieldDef({QStringLiteral("GR_PADRE"), FieldType::Integer});
    ds.createDataSet();
    for (const AgbGrupo &g : agbGrupos()) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(g.codigo);
        ds.field(QStringLiteral("GR_DESCRIP")).setAsString(g.descripcion);
        if (g.padre != 0) {
            ds.field(QStringLiteral("GR_PADRE")).setAsInteger(g.padre);
        }
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

DmSistema &agbModulo()
{
    static const std::unique_ptr<DmSistema> dm = [] {
        auto m = std::make_unique<DmSistema>(ContextoAdministracion{}, ContextoSistema{});
        m->cdsGrupos().setData(agbPaquete());
        return m;
    }();
    return *dm;
}

void agbMapa(benchmark::State &state)
{
    SistArbolGrupos mapa(agbModulo(), 1);
    bool completo = false;
    for (auto _ : state) {
        completo = mapa.construye();
    }
    if (!completo || mapa.arbol()->topLevelItemCount() != 1) {
        state.SkipWithError("the map did not place every group");
    }
    benchmark::DoNotOptimize(completo);
}
BENCHMARK(agbMapa)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same captions under the same parents, the parents known beforehand.
void agbVistaSola(benchmark::State &state)
{
    const std::vector<AgbGrupo> &grupos = agbGrupos();
    // Parents before children: the rows in the order a walk from the root meets them.
    std::vector<int> orden;
    std::vector<std::vector<int>> hijos(grupos.size() + 2);
    for (std::size_t i = 1; i < grupos.size(); ++i) {
        hijos[std::size_t(grupos[i].padre)].push_back(int(i));
    }
    std::vector<int> pila{0};
    while (!pila.empty()) {
        const int i = pila.back();
        pila.pop_back();
        orden.push_back(i);
        const std::vector<int> &h = hijos[std::size_t(grupos[std::size_t(i)].codigo)];
        pila.insert(pila.end(), h.rbegin(), h.rend());
    }
    QTreeWidget vista;
    for (auto _ : state) {
        vista.setUpdatesEnabled(false);
        vista.clear();
        std::vector<QTreeWidgetItem *> items(grupos.size() + 2, nullptr);
        for (const int i : orden) {
            const AgbGrupo &g = grupos[std::size_t(i)];
            const QString texto = QStringLiteral("%1 = %2").arg(g.codigo).arg(g.descripcion);
            items[std::size_t(g.codigo)] =
                g.padre == 0 ? new QTreeWidgetItem(&vista, QStringList{texto})
                             : new QTreeWidgetItem(items[std::size_t(g.padre)], QStringList{texto});
        }
        vista.expandAll();
        vista.setCurrentItem(vista.topLevelItem(0));
        vista.setUpdatesEnabled(true);
    }
    benchmark::DoNotOptimize(vista.topLevelItemCount());
}
BENCHMARK(agbVistaSola)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double mapa = reporter.tiempo("agbMapa/real_time");
    const double vista = reporter.tiempo("agbVistaSola/real_time");
    if (mapa > 0 && vista > 0) {
        std::printf("ratio group map built / bare tree view filled: %.3f (goal <= 2.0)\n", mapa / vista);
        std::printf("map built: %.0f ms (budget 500 ms)\n", mapa * 1000);
    }
    return 0;
}
