// The query grid over a data set of 100 000 rows: opening it, scrolling through every row and
// computing the footers, each against the same work done directly on the data set in the same
// run; over 520 000 rows (a year of weekly payroll), building a column filter list and the
// footers after a posted edit, against a plain scan of the column doing the same work. Prints the
// ratios at the end (the grid's overhead).
//
// For the scroll, the data set alone is no fair floor: a grid gets its cells through Qt's model
// protocol, an index for each cell and the roles its delegate paints with answered in the
// delegate's QModelRoleData, and it scrolls its view to each page; the data set alone does none of
// that. The fair reference scrolls a plain QTableView over a bare QAbstractTableModel on the same
// data set, whose multiData answers the same roles the plainest way (the field's display text and
// alignment, the rest cleared), and reads each page through it as the grid's pages are read; the
// scroll's goal (at most 1.5) is held against it, and the ratio to the data set is printed too.
// Budget on 2 cores: every page of the 100 000 rows is scrolled to and read in under 1 s, far
// under a screen frame a page.
#include "bench/bench_modelo_desnudo.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kGridBenchRows = 100000;
constexpr int kGridBenchPage = 30;

cardo::ClientDataSet &gridBenchDataSet()
{
    static cardo::ClientDataSet *ds = [] {
        using cardo::FieldType;
        auto *d = new cardo::ClientDataSet;
        d->addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        d->addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 40});
        d->addFieldDef({QStringLiteral("CB_FEC_ING"), FieldType::Date});
        d->addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
        d->addFieldDef({QStringLiteral("CB_PER_VAR"), FieldType::Float});
        d->addFieldDef({QStringLiteral("CB_MONTO"), FieldType::Currency});
        d->addFieldDef({QStringLiteral("CB_NIVEL1"), FieldType::String, 6});
        d->addFieldDef({QStringLiteral("CB_PUESTO"), FieldType::String, 6});
        d->addFieldDef({QStringLiteral("CB_TURNO"), FieldType::String, 6});
        d->addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::Boolean});
        d->createDataSet();
        d->setLogChanges(false);
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> depto(1, 400);
        std::uniform_int_distribution<int> dias(36000, 46000);
        std::uniform_real_distribution<double> salario(200.0, 5000.0);
        for (int i = 0; i < kGridBenchRows; ++i) {
            d->append();
            d->fieldAt(0).setAsInteger(i + 1);
            d->fieldAt(1).setAsString(QStringLiteral("Empleado %1").arg((i * 7919) % kGridBenchRows));
            d->fieldAt(2).setAsDateTime(cardo::DateTime(dias(random)));
            d->fieldAt(3).setAsFloat(std::round(salario(random) * 100.0) / 100.0);
            d->fieldAt(4).setAsFloat(std::round(salario(random) * 10.0) / 100.0);
            d->fieldAt(5).setAsFloat(std::round(salario(random) * 100.0) / 100.0);
            d->fieldAt(6).setAsString(QStringLiteral("D%1").arg(depto(random)));
            d->fieldAt(7).setAsString(QStringLiteral("P%1").arg(depto(random) % 50));
            d->fieldAt(8).setAsString(QStringLiteral("T%1").arg(i % 3));
            d->fieldAt(9).setAsBoolean(i % 5 != 0);
            d->post();
        }
        d->fieldAt(2).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        d->fieldAt(3).setDisplayFormat(QStringLiteral("#,0.00"));
        d->fieldAt(4).setDisplayFormat(QStringLiteral("#,0.00"));
        d->fieldAt(5).setDisplayFormat(QStringLiteral("#,0.00"));
        d->first();
        return d;
    }();
    return *ds;
}

constexpr int kGridBenchBigRows = 520000;

// The same fields over 520 000 rows: 10 000 employees in each of 52 weeks.
cardo::ClientDataSet &gridBenchBigDataSet()
{
    static cardo::ClientDataSet *ds = [] {
        const QByteArray one = gridBenchDataSet().data();
        auto *d = new cardo::ClientDataSet;
        d->setData(one);
        d->emptyDataSet();
        d->setLogChanges(false);
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> depto(1, 400);
        std::uniform_real_distribution<double> salario(200.0, 5000.0);
        for (int i = 0; i < kGridBenchBigRows; ++i) {
            const int empleado = i % 10000;
            d->append();
            d->fieldAt(0).setAsInteger(empleado + 1);
            d->fieldAt(1).setAsString(QStringLiteral("Empleado %1").arg(empleado));
            d->fieldAt(2).setAsDateTime(cardo::DateTime(40000 + empleado % 5000));
            d->fieldAt(3).setAsFloat(std::round(salario(random) * 100.0) / 100.0);
            d->fieldAt(4).setAsFloat(std::round(salario(random) * 10.0) / 100.0);
            d->fieldAt(5).setAsFloat(std::round(salario(random) * 100.0) / 100.0);
            d->fieldAt(6).setAsString(QStringLiteral("D%1").arg(1 + empleado % 400));
            d->fieldAt(7).setAsString(QStringLiteral("P%1").arg(depto(random) % 50));
            d->fieldAt(8).setAsString(QStringLiteral("T%1").arg(i % 3));
            d->fieldAt(9).setAsBoolean(i % 5 != 0);
            d->post();
        }
        d->first();
        return d;
    }();
    return *ds;
}

cardo::VelaGrid &gridBenchGrid()
{
    static auto *grid = [] {
        auto *g = new cardo::VelaGrid;
        g->resize(1000, 700);
        return g;
    }();
    return *grid;
}

// What the grid's delegate asks for the cells of a page: one request per cell for the seven
// roles it paints with, of which the data set answers the display text and the alignment.
qint64 gridBenchReadPageModel(const QAbstractItemModel &model, int top)
{
    qint64 chars = 0;
    const int end = std::min(top + kGridBenchPage, model.rowCount());
    QModelRoleData roles[] = {QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::TextAlignmentRole),
                              QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::CheckStateRole),
                              QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::DisplayRole),
                              QModelRoleData(Qt::BackgroundRole)};
    for (int r = top; r < end; ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            model.multiData(model.index(r, c), roles);
            chars += roles[5].data().toString().size();
            chars += int(roles[1].data().value<Qt::Alignment>() & Qt::AlignRight) != 0;
        }
    }
    return chars;
}

qint64 gridBenchReadPageDirect(const cardo::ClientDataSet &ds, int top)
{
    qint64 chars = 0;
    const int end = std::min(top + kGridBenchPage, ds.recordCount());
    for (int r = top; r < end; ++r) {
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const cardo::Field &f = ds.fieldAt(c);
            chars += f.displayText(r).size();
            chars += f.alignment() == cardo::FieldAlignment::Right;
        }
    }
    return chars;
}

// Opening: the data set receives its 100 000 rows and the first page is read, with the grid
// attached (its model resets and its headers take the new rows) and without.
void gridBenchOpenGrid(benchmark::State &state)
{
    const QByteArray packet = gridBenchDataSet().data();
    cardo::ClientDataSet ds;
    cardo::VelaGrid grid;
    grid.resize(1000, 700);
    grid.setDataSet(&ds);
    for (auto _ : state) {
        ds.setData(packet);
        benchmark::DoNotOptimize(gridBenchReadPageModel(*grid.tableModel(), 0));
    }
    grid.setDataSet(nullptr);
}
BENCHMARK(gridBenchOpenGrid)->Unit(benchmark::kMillisecond);

void gridBenchOpenDirect(benchmark::State &state)
{
    const QByteArray packet = gridBenchDataSet().data();
    cardo::ClientDataSet ds;
    for (auto _ : state) {
        ds.setData(packet);
        benchmark::DoNotOptimize(ds.recordCount());
        benchmark::DoNotOptimize(gridBenchReadPageDirect(ds, 0));
    }
}
BENCHMARK(gridBenchOpenDirect)->Unit(benchmark::kMillisecond);

// Attaching a grid to a data set already open, against reading its first page: the grid's
// fixed cost, most of it the row header taking 100 000 rows.
void gridBenchAttachGrid(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    cardo::VelaGrid &grid = gridBenchGrid();
    for (auto _ : state) {
        grid.setDataSet(&ds);
        benchmark::DoNotOptimize(gridBenchReadPageModel(*grid.tableModel(), 0));
        state.PauseTiming();
        grid.setDataSet(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(gridBenchAttachGrid)->Unit(benchmark::kMicrosecond);

void gridBenchAttachDirect(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    for (auto _ : state) {
        ds.first();
        benchmark::DoNotOptimize(ds.recordCount());
        benchmark::DoNotOptimize(gridBenchReadPageDirect(ds, 0));
    }
}
BENCHMARK(gridBenchAttachDirect)->Unit(benchmark::kMicrosecond);

void gridBenchScrollGrid(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    cardo::VelaGrid &grid = gridBenchGrid();
    grid.setDataSet(&ds);
    const cardo::DataSetTableModel &model = *grid.tableModel();
    for (auto _ : state) {
        qint64 chars = 0;
        for (int top = 0; top < model.rowCount(); top += kGridBenchPage) {
            grid.verticalScrollBar()->setValue(top);
            chars += gridBenchReadPageModel(model, grid.rowAt(0) < 0 ? top : grid.rowAt(0));
        }
        benchmark::DoNotOptimize(chars);
    }
    grid.setDataSet(nullptr);
}
BENCHMARK(gridBenchScrollGrid)->Unit(benchmark::kMillisecond);

void gridBenchScrollBare(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    cardo::BenchModeloDesnudo model(ds);
    QTableView view;
    view.resize(gridBenchGrid().size());
    view.setModel(&model);
    const bool scrolls = state.range(0) != 0;
    for (auto _ : state) {
        qint64 chars = 0;
        for (int top = 0; top < model.rowCount(); top += kGridBenchPage) {
            if (scrolls) {
                view.verticalScrollBar()->setValue(top);
            }
            chars += gridBenchReadPageModel(model, !scrolls || view.rowAt(0) < 0 ? top : view.rowAt(0));
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(gridBenchScrollBare)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void gridBenchScrollDirect(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    for (auto _ : state) {
        qint64 chars = 0;
        for (int top = 0; top < ds.recordCount(); top += kGridBenchPage) {
            chars += gridBenchReadPageDirect(ds, top);
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(gridBenchScrollDirect)->Unit(benchmark::kMillisecond);

// The filter list of a code column over 520 000 rows, against a plain scan of the column: each
// row's display text into a set, then the distinct texts sorted.
void gridBenchFilterListGrid(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchBigDataSet();
    cardo::VelaGrid grid;
    grid.setDataSet(&ds);
    const int column = grid.tableModel()->columnOf(QStringLiteral("CB_NIVEL1"));
    int count = 0;
    for (auto _ : state) {
        count = grid.obtieneValoresFiltro(column).count();
    }
    state.counters["values"] = count;
    grid.setDataSet(nullptr);
}
BENCHMARK(gridBenchFilterListGrid)->Unit(benchmark::kMillisecond);

void gridBenchFilterListDirect(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchBigDataSet();
    const cardo::Field &f = ds.field(QStringLiteral("CB_NIVEL1"));
    qsizetype count = 0;
    for (auto _ : state) {
        QSet<QString> vistos;
        for (int r = 0; r < ds.recordCount(); ++r) {
            vistos.insert(f.displayText(r));
        }
        QStringList textos(vistos.begin(), vistos.end());
        std::sort(textos.begin(), textos.end());
        count = textos.size();
    }
    state.counters["values"] = double(count);
}
BENCHMARK(gridBenchFilterListDirect)->Unit(benchmark::kMillisecond);

// A posted edit of one amount with footers under three amount columns and a count, over 520 000
// rows, against the same edit followed by a plain scan of the three columns.
constexpr int kGridBenchEdits = 20;

void gridBenchFootersAfterEditGrid(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchBigDataSet();
    cardo::VelaGrid grid;
    grid.setDataSet(&ds);
    const cardo::DataSetTableModel &model = *grid.tableModel();
    grid.creaSumatoriaColumna(0, 0, QString(), cardo::TipoSumatoria::Registros);
    for (const char *name : {"CB_SALARIO", "CB_PER_VAR", "CB_MONTO"}) {
        grid.creaSumatoriaColumna(model.columnOf(QString::fromLatin1(name)), 1, QString(),
                                  cardo::TipoSumatoria::Suma);
    }
    (void)grid.sumatorias();
    cardo::Field &salario = ds.field(QStringLiteral("CB_SALARIO"));
    int k = 0;
    for (auto _ : state) {
        for (int e = 0; e < kGridBenchEdits; ++e, ++k) {
            ds.setRecNo(1 + (k * 7919) % ds.recordCount());
            ds.edit();
            salario.setAsFloat(double(k % 1000) + 0.25);
            ds.post();
            benchmark::DoNotOptimize(grid.textoPie(3));
        }
    }
    grid.setDataSet(nullptr);
}
BENCHMARK(gridBenchFootersAfterEditGrid)->Unit(benchmark::kMillisecond);

void gridBenchFootersAfterEditDirect(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchBigDataSet();
    cardo::Field &salario = ds.field(QStringLiteral("CB_SALARIO"));
    cardo::Field *fields[] = {&salario, &ds.field(QStringLiteral("CB_PER_VAR")),
                              &ds.field(QStringLiteral("CB_MONTO"))};
    int k = 0;
    for (auto _ : state) {
        for (int e = 0; e < kGridBenchEdits; ++e, ++k) {
            ds.setRecNo(1 + (k * 7919) % ds.recordCount());
            ds.edit();
            salario.setAsFloat(double(k % 1000) + 0.25);
            ds.post();
            const int mark = ds.recNo();
            double sums[3] = {0, 0, 0};
            for (ds.first(); !ds.eof(); ds.next()) {
                for (int i = 0; i < 3; ++i) {
                    if (!fields[i]->isNull()) {
                        sums[i] += fields[i]->asFloat();
                    }
                }
            }
            ds.setRecNo(mark);
            benchmark::DoNotOptimize(sums);
            benchmark::DoNotOptimize(ds.recordCount());
        }
    }
}
BENCHMARK(gridBenchFootersAfterEditDirect)->Unit(benchmark::kMillisecond);

void gridBenchFootersGrid(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    cardo::VelaGrid grid;
    grid.setDataSet(&ds);
    const cardo::DataSetTableModel &model = *grid.tableModel();
    grid.creaSumatoriaColumna(0, 0, QString(), cardo::TipoSumatoria::Registros);
    for (const char *name : {"CB_SALARIO", "CB_PER_VAR", "CB_MONTO"}) {
        grid.creaSumatoriaColumna(model.columnOf(QString::fromLatin1(name)), 1, QString(),
                                  cardo::TipoSumatoria::Suma);
    }
    for (auto _ : state) {
        grid.calculaSumatoriasGrid();
        benchmark::DoNotOptimize(grid.textoPie(3));
    }
    grid.setDataSet(nullptr);
}
BENCHMARK(gridBenchFootersGrid)->Unit(benchmark::kMillisecond);

void gridBenchFootersDirect(benchmark::State &state)
{
    cardo::ClientDataSet &ds = gridBenchDataSet();
    cardo::Field *fields[] = {&ds.field(QStringLiteral("CB_SALARIO")),
                              &ds.field(QStringLiteral("CB_PER_VAR")), &ds.field(QStringLiteral("CB_MONTO"))};
    for (auto _ : state) {
        double sums[3] = {0, 0, 0};
        for (ds.first(); !ds.eof(); ds.next()) {
            for (int i = 0; i < 3; ++i) {
                if (!fields[i]->isNull()) {
                    sums[i] += fields[i]->asFloat();
                }
            }
        }
        benchmark::DoNotOptimize(sums);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(gridBenchFootersDirect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    gridBenchDataSet();
    gridBenchBigDataSet();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *step : {"Open", "Scroll", "FilterList", "Footers", "FootersAfterEdit"}) {
        const auto grid = reporter.times.find(std::string("gridBench") + step + "Grid");
        const auto direct = reporter.times.find(std::string("gridBench") + step + "Direct");
        if (grid != reporter.times.end() && direct != reporter.times.end() && direct->second > 0) {
            std::printf("ratio %s grid/data set: %.3f\n", step, grid->second / direct->second);
        }
    }
    const auto scroll = reporter.times.find("gridBenchScrollGrid");
    const auto bare = reporter.times.find("gridBenchScrollBare/1");
    if (scroll != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
        std::printf("ratio Scroll grid/bare Qt model and view over the data set: %.3f (goal <= 1.5)\n",
                    scroll->second / bare->second);
    }
    const auto modelOnly = reporter.times.find("gridBenchScrollBare/0");
    if (scroll != reporter.times.end() && modelOnly != reporter.times.end() && modelOnly->second > 0) {
        std::printf("ratio Scroll grid/bare Qt model alone, not scrolled: %.3f (information)\n",
                    scroll->second / modelOnly->second);
    }
    // Attaching is a fixed cost of the grid (its row header takes the rows), not the same work as
    // a page read: it is shown beside that read, not as one of the overhead ratios.
    const auto attach = reporter.times.find("gridBenchAttachGrid");
    const auto page = reporter.times.find("gridBenchAttachDirect");
    if (attach != reporter.times.end() && page != reporter.times.end() && page->second > 0) {
        std::printf("fixed cost of attaching the grid: %.2f times a first-page read on the data set\n",
                    attach->second / page->second);
    }
    benchmark::Shutdown();
    return 0;
}
