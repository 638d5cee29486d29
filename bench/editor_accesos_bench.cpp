// Showing the access-rights editor on the full catalogue: the screens tree built from the fixed
// catalogue (with three additional-data groups), the masks of a group that holds every right loaded
// from its stored rows through the system data module's keyed look-up, and the tree view filled
// with every node and its tick. The reference fills a bare QTreeWidget with the same nodes and tick
// states, known beforehand, the cheapest way the view takes them: one item per node under its
// parent, its caption and one of two icons. The ratio says what the editor's own work (the
// catalogue, the node kinds, the masks and the look-ups) costs over the view's floor; the budget is
// the editor ready in under half a second.

#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/field_def.h"
#include "sistema/arbol_accesos.h"
#include "foundation/catalogo_derechos.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/imagenes_accesos.h"
#include "sistema/widgets/sist_edit_accesos.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cardo;

constexpr int kEabGrupo = 2;

const std::vector<GrupoAdicionalAcceso> &eabGrupos()
{
    static const std::vector<GrupoAdicionalAcceso> grupos{
        {QStringLiteral("PLANTA"), QStringLiteral("Planta"), 1, 1},
        {QStringLiteral("BENEF"), QStringLiteral("Beneficios"), 2, 2},
        {QStringLiteral("EXTRA"), QStringLiteral("Datos Extra"), 3, 3}};
    return grupos;
}

// Every element of the catalogue with every bit granted, as the group's stored rows.
QByteArray eabAccesos()
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 10, true});
    ds.addFieldDef({QStringLiteral("AX_NUMERO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("AX_DERECHO"), FieldType::Integer, 0, true});
    ds.createDataSet();
    for (int numero = 1; numero <= 800; ++numero) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(kEabGrupo);
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
        ds.field(QStringLiteral("AX_NUMERO")).setAsInteger(numero);
        ds.field(QStringLiteral("AX_DERECHO")).setAsInteger(0x7FFF);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

QByteArray eabUnaFila(const char *campo, FieldType tipo, const OleVariant &valor)
{
    ClientDataSet ds;
    ds.addFieldDef({QString::fromLatin1(campo), tipo, tipo == FieldType::String ? 10 : 0, true});
    ds.createDataSet();
    ds.append();
    ds.field(QString::fromLatin1(campo)).setValue(valor);
    ds.post();
    ds.mergeChangeLog();
    return ds.data();
}

DmSistema &eabModulo()
{
    static const std::unique_ptr<DmSistema> dm = [] {
        auto m = std::make_unique<DmSistema>(ContextoAdministracion{}, ContextoSistema{});
        m->cdsGrupos().setData(eabUnaFila("GR_CODIGO", FieldType::Integer, OleVariant(kEabGrupo)));
        m->cdsEmpresasAccesos().setData(
            eabUnaFila("CM_CODIGO", FieldType::String, OleVariant(QStringLiteral("DEMO"))));
        m->cdsAccesosBase().setData(eabAccesos());
        return m;
    }();
    return *dm;
}

void eabEditor(benchmark::State &state)
{
    DmSistema &dm = eabModulo();
    QTreeWidget vista;
    ArbolAccesos arbol(ArbolDerechos::adCardo);
    int prendidos = 0;
    for (auto _ : state) {
        construyeArbolPantallas(arbol, false, eabGrupos());
        arbol.cargaDerechos([&dm](int numero) { return dm.buscaDerecho(numero); });
        llenaArbolAccesos(&vista, arbol);
        prendidos = vista.topLevelItemCount();
    }
    benchmark::DoNotOptimize(prendidos);
}
BENCHMARK(eabEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same nodes and ticks, known beforehand, into a bare tree view.
void eabVistaSola(benchmark::State &state)
{
    ArbolAccesos arbol(ArbolDerechos::adCardo);
    construyeArbolPantallas(arbol, false, eabGrupos());
    arbol.cargaDerechos([](int) { return qint16(0x7FFF); });
    struct Nodo
    {
        QString caption;
        int padre;
        bool prendido;
    };
    std::vector<Nodo> nodos;
    for (int i = 0; i < arbol.size(); ++i) {
        nodos.push_back({arbol.nodo(i).caption, arbol.nodo(i).padre, arbol.nodo(i).prendido});
    }
    QTreeWidget vista;
    int prendidos = 0;
    for (auto _ : state) {
        vista.setUpdatesEnabled(false);
        vista.clear();
        std::vector<QTreeWidgetItem *> items(nodos.size(), nullptr);
        for (std::size_t i = 0; i < nodos.size(); ++i) {
            const Nodo &n = nodos[i];
            QTreeWidgetItem *item =
                n.padre >= 0 ? new QTreeWidgetItem(items[std::size_t(n.padre)]) : new QTreeWidgetItem(&vista);
            item->setText(0, n.caption);
            item->setData(0, Qt::UserRole + 1, int(i));
            item->setIcon(0, n.prendido ? imagenPrendido() : imagenApagado());
            items[i] = item;
        }
        vista.setUpdatesEnabled(true);
        vista.setCurrentItem(vista.topLevelItem(0));
        prendidos = vista.topLevelItemCount();
    }
    benchmark::DoNotOptimize(prendidos);
}
BENCHMARK(eabVistaSola)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const double editor = reporter.tiempo("eabEditor/real_time");
    const double vista = reporter.tiempo("eabVistaSola/real_time");
    if (editor > 0 && vista > 0) {
        std::printf("ratio rights editor shown / bare tree view filled: %.3f (goal <= 2.0)\n",
                    editor / vista);
        std::printf("editor ready: %.0f ms (budget 500 ms)\n", editor * 1000);
    }
    return 0;
}
