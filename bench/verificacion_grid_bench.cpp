// The verification grid of the HR process wizards over a list of 20 000 employees, each figure
// printed as a ratio against the same work on the data set directly, measured in the same run:
// loading the list and showing it (goal: at most 2), one search keystroke that filters by name
// (goal: at most 1.5) and excluding 1 000 selected rows (goal: at most 2).
// The search keystroke and the exclusion both end in the grid's repaint, which the data set alone
// does not pay (for the exclusion it is about as long as the deletes themselves): so each is also
// printed against the fair floor of screen work, a plain QTableView of the grid's size over a bare
// model on the same data set doing the same steps (the filter or the deletes, the model reset, the
// repaint), and the exclusion's goal is held against that floor.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_modelo_desnudo.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "process/widgets/base_grid_select.h"
#include "recursos/widgets/wizard_recursos.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

// Must stay a multiple of kVgbExcluidos: vgbExcluido divides one by the other to space the
// excluded rows.
constexpr int kVgbEmpleados = 20000;
constexpr int kVgbExcluidos = 1000;

// Both tables hold six names, the number that vgbPaquete's remainders by 6 count on; a table of
// another length needs its remainders changed too. The bytes are read with fromUtf8 because of the
// accents.
const char *const kVgbPaternos[] = {"Hernández", "Martínez", "Ordóñez", "Gómez", "Muñoz", "Peña"};
const char *const kVgbNombres[] = {"José Ángel", "María José", "Sofía", "Íñigo", "Mariana", "Julián"};

// The salary change's list as the server sends it: number, name, current and new salary.
const QByteArray &vgbPaquete()
{
    // Built once and kept, so the benchmarks load the same bytes. The callers ask for it before
    // their loop or with the clock paused, which keeps the build of 20 000 rows out of the
    // figures.
    static QByteArray paquete;
    if (!paquete.isEmpty()) {
        return paquete;
    }
    cardo::ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
    ds.addFieldDef({QStringLiteral("PRETTYNAME"), cardo::FieldType::String, 92});
    ds.addFieldDef({QStringLiteral("CB_SALARIO"), cardo::FieldType::Float});
    ds.addFieldDef({QStringLiteral("NUEVO_SAL"), cardo::FieldType::Float});
    ds.createDataSet();
    for (int i = 0; i < kVgbEmpleados; ++i) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1 + i);
        // The three remainders step like digits in base 6, so the 216 combinations come before any
        // repeats. For i = 43: 43 % 6 = 1, 43 / 6 = 7 and 7 % 6 = 1, 43 / 36 = 1, which gives
        // "Martínez Martínez, María José".
        ds.field(QStringLiteral("PRETTYNAME"))
            .setAsString(QString::fromUtf8(kVgbPaternos[i % 6]) + u' ' +
                         QString::fromUtf8(kVgbPaternos[(i / 6) % 6]) + QStringLiteral(", ") +
                         QString::fromUtf8(kVgbNombres[(i / 36) % 6]));
        // 900 different salaries, from 250.00 at i = 0 up to 1481.63 at i = 899, then again from
        // the start; the new salary is a tenth more.
        const double salario = 250.0 + (i % 900) * 1.37;
        ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(salario);
        ds.field(QStringLiteral("NUEVO_SAL")).setAsFloat(salario * 1.1);
        ds.post();
    }
    // Without this the packet would carry 20 000 pending inserts; merged, the rows load as ones
    // already stored.
    ds.mergeChangeLog();
    paquete = ds.data();
    return paquete;
}

// Shared by the grid and by vgbPasada, so that both sides of the load ratio cover the same fields.
// The names must match the fields defined in vgbPaquete, since vgbPasada uses the fields it finds
// without testing for null.
const std::vector<cardo::ColumnaGridWizard> &vgbColumnas()
{
    static const std::vector<cardo::ColumnaGridWizard> columnas = {
        {"CB_CODIGO", "Código"},
        {"PRETTYNAME", "Nombre"},
        {"CB_SALARIO", "Salario Actual", cardo::FormatoColumna::Moneda},
        {"NUEVO_SAL", "Salario Nuevo", cardo::FormatoColumna::Moneda}};
    return columnas;
}

// The verification grid over the data set, shown and painted.
std::unique_ptr<cardo::BasicoGridSelect> vgbGridMostrado(cardo::ClientDataSet &ds)
{
    // The grid works on the caller's data set without owning it: the data set has to outlive the
    // grid or be detached first, as the callers do with setDataset(nullptr).
    std::unique_ptr<cardo::BasicoGridSelect> grid =
        cardo::creaGridRecursos("Seleccione Los Empleados Deseados", vgbColumnas(), {});
    grid->setDataset(&ds);
    grid->show();
    // show() leaves the painting to the event loop; running the loop here brings the first paint
    // into what the caller measures.
    QCoreApplication::processEvents();
    return grid;
}

// The size of the grid's own table view once the dialog is shown, which the bare floor takes.
QSize vgbTamanoVista()
{
    // Measured on a grid made for this and thrown away, the first time a bare view is built. Both
    // users build that view outside the clock, so this extra load is not timed.
    static const QSize tamano = [] {
        cardo::ClientDataSet ds;
        ds.setData(vgbPaquete());
        std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGridMostrado(ds);
        const QSize visto = grid->grid()->size();
        grid->hide();
        grid->setDataset(nullptr);
        return visto;
    }();
    return tamano;
}

// The bare floor: a plain table view of the grid's size over the data set, shown.
struct VgbVistaDesnuda
{
    explicit VgbVistaDesnuda(cardo::ClientDataSet &ds)
        : modelo(ds)
    {
        // Sized before it is shown, so that the first layout and paint already cover the same area
        // as the grid's view.
        vista.resize(vgbTamanoVista());
        vista.setSelectionBehavior(QAbstractItemView::SelectRows);
        vista.setSelectionMode(QAbstractItemView::ExtendedSelection);
        vista.setModel(&modelo);
        vista.show();
        QCoreApplication::processEvents();
    }
    // Declared before the view, so it is built first and destroyed last: the view never outlives
    // the model it shows.
    cardo::BenchModeloDesnudo modelo;
    QTableView vista;
};

// What the grid shows of each row: the display text of every column.
int vgbPasada(cardo::ClientDataSet &ds)
{
    // Keeps the attached controls quiet during the walk, until the end of the scope.
    const cardo::ClientDataSet::ControlsDisabled quietos(ds);
    // The fields are looked up once, before the walk, so the cost per row is the display text and
    // not the search by name.
    std::vector<const cardo::Field *> campos;
    for (const cardo::ColumnaGridWizard &c : vgbColumnas()) {
        campos.push_back(ds.findField(QLatin1String(c.campo)));
    }
    // The summed length gives the caller a result to hand to DoNotOptimize, so the compiler cannot
    // drop the reading of the texts.
    int largo = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        for (const cardo::Field *campo : campos) {
            largo += int(campo->displayText().size());
        }
    }
    ds.first();
    return largo;
}

void vgbCargaMuestraGrid(benchmark::State &state)
{
    const QByteArray &paquete = vgbPaquete();
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(paquete);
        std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGridMostrado(ds);
        // There is no pause in this loop: hiding, detaching and destroying the grid count in the
        // figure, along with the load.
        benchmark::DoNotOptimize(grid->grid()->model()->rowCount());
        grid->hide();
        grid->setDataset(nullptr);
    }
}
BENCHMARK(vgbCargaMuestraGrid)->Unit(benchmark::kMillisecond);

// The reference for vgbCargaMuestraGrid: the same packet loaded, then the display text of all the
// rows read once, with no widget involved.
void vgbCargaDataSet(benchmark::State &state)
{
    const QByteArray &paquete = vgbPaquete();
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(paquete);
        benchmark::DoNotOptimize(vgbPasada(ds));
    }
}
BENCHMARK(vgbCargaDataSet)->Unit(benchmark::kMillisecond);

void vgbBusquedaGrid(benchmark::State &state)
{
    cardo::ClientDataSet ds;
    ds.setData(vgbPaquete());
    std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGridMostrado(ds);
    // The search box is reached through BaseGridSelect. The cast is not checked at run time, so
    // creaGridRecursos has to return an object of that class.
    auto *base = static_cast<cardo::BaseGridSelect *>(grid.get());
    for (auto _ : state) {
        // Each iteration starts again from the 20 000 rows: the box is emptied, the filter dropped
        // and the text typed with the clock stopped, which leaves the Enter key and what follows
        // it to be timed.
        state.PauseTiming();
        base->pista()->clear();
        ds.setFiltered(false);
        base->pista()->setText(QStringLiteral("MAR"));
        state.ResumeTiming();
        // The keystroke that completes the search: Enter in the search box.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the event can live on the stack; the
        // repaint it causes waits for the processEvents that follows.
        QCoreApplication::sendEvent(base->pista(), &enter);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grid->grid()->model()->rowCount());
    }
    grid->hide();
    grid->setDataset(nullptr);
}
BENCHMARK(vgbBusquedaGrid)->Unit(benchmark::kMillisecond);

void vgbBusquedaDataSet(benchmark::State &state)
{
    cardo::ClientDataSet ds;
    ds.setData(vgbPaquete());
    for (auto _ : state) {
        state.PauseTiming();
        // The last iteration's filter is taken off outside the clock; otherwise the next one would
        // start from a list already filtered.
        ds.setFiltered(false);
        ds.setFilter(QString());
        state.ResumeTiming();
        // The field is put in capitals, so the pattern must be too. "MAR" is found in Martínez,
        // María José and Mariana: of the 216 name combinations 5 x 5 x 4 = 100 lack it and 116
        // pass, a little over half of the list.
        ds.setFilter(QStringLiteral("( Upper( PRETTYNAME ) like '%MAR%' )"));
        ds.setFiltered(true);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(vgbBusquedaDataSet)->Unit(benchmark::kMillisecond);

void vgbBusquedaVistaDesnuda(benchmark::State &state)
{
    cardo::ClientDataSet ds;
    ds.setData(vgbPaquete());
    VgbVistaDesnuda desnuda(ds);
    for (auto _ : state) {
        state.PauseTiming();
        // A change to the data set goes between these two calls, so that the view drops its old
        // rows and reads the new ones in one reset.
        desnuda.modelo.comienzaCambio();
        ds.setFiltered(false);
        ds.setFilter(QString());
        desnuda.modelo.terminaCambio();
        // Paints the unfiltered list while the clock is stopped, so that this repaint does not
        // fall into the timed part.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        desnuda.modelo.comienzaCambio();
        ds.setFilter(QStringLiteral("( Upper( PRETTYNAME ) like '%MAR%' )"));
        ds.setFiltered(true);
        desnuda.modelo.terminaCambio();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(desnuda.modelo.rowCount());
    }
}
BENCHMARK(vgbBusquedaVistaDesnuda)->Unit(benchmark::kMillisecond);

// Every twentieth employee.
int vgbExcluido(int i)
{
    // 20 000 / 1 000 = 20, so the rows run 0, 20, 40 and so on to 999 x 20 = 19 980, inside the
    // list.
    return i * (kVgbEmpleados / kVgbExcluidos);
}

void vgbExcluyeGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cardo::ClientDataSet ds;
        ds.setData(vgbPaquete());
        std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGridMostrado(ds);
        QAbstractItemModel *m = grid->grid()->model();
        // The 1 000 rows are gathered first and handed to the selection model in one call, which
        // announces one change instead of 1 000. The Rows flag widens each index of column 0 to
        // its whole row.
        QItemSelection seleccion;
        for (int i = 0; i < kVgbExcluidos; ++i) {
            seleccion.select(m->index(vgbExcluido(i), 0), m->index(vgbExcluido(i), 0));
        }
        grid->grid()->selectionModel()->select(seleccion,
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        state.ResumeTiming();
        // click() runs the connected slots before it returns, so the exclusion itself is timed
        // here and the repaint in the next line.
        grid->excluir()->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ds.recordCount());
        // The grid is taken down off the clock. The data set is destroyed at the end of the loop
        // body, after the clock resumes, and the same holds in the other two exclusion benchmarks.
        state.PauseTiming();
        grid->hide();
        grid->setDataset(nullptr);
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(vgbExcluyeGrid)->Unit(benchmark::kMillisecond);

void vgbExcluyeDataSet(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cardo::ClientDataSet ds;
        ds.setData(vgbPaquete());
        // The records are noted by id before the first delete, because positions move: once row 0
        // is gone, the employee of row 20 stands at row 19.
        std::vector<cardo::RecordId> ids;
        for (int i = 0; i < kVgbExcluidos; ++i) {
            ids.push_back(ds.recordIdAt(vgbExcluido(i)));
        }
        state.ResumeTiming();
        for (const cardo::RecordId id : ids) {
            ds.gotoBookmark(id);
            ds.deleteRecord();
        }
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(vgbExcluyeDataSet)->Unit(benchmark::kMillisecond);

void vgbExcluyeVistaDesnuda(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cardo::ClientDataSet ds;
        ds.setData(vgbPaquete());
        // Held by pointer so that the view can be destroyed with the clock paused and before the
        // data set it reads.
        auto desnuda = std::make_unique<VgbVistaDesnuda>(ds);
        QItemSelection seleccion;
        for (int i = 0; i < kVgbExcluidos; ++i) {
            seleccion.select(desnuda->modelo.index(vgbExcluido(i), 0),
                             desnuda->modelo.index(vgbExcluido(i), 0));
        }
        desnuda->vista.selectionModel()->select(seleccion,
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        state.ResumeTiming();
        // Turning the selected rows into records is timed, as work that follows the click. The set
        // keeps an id once even if ranges overlap, and it is complete before the deletes shift the
        // rows.
        std::set<cardo::RecordId> ids;
        for (const QItemSelectionRange &rango : desnuda->vista.selectionModel()->selection()) {
            for (int renglon = rango.top(); renglon <= rango.bottom(); ++renglon) {
                ids.insert(ds.recordIdAt(renglon));
            }
        }
        // One reset around the 1 000 deletes: the view reads its rows again once, not after each
        // delete.
        desnuda->modelo.comienzaCambio();
        for (const cardo::RecordId id : ids) {
            ds.gotoBookmark(id);
            ds.deleteRecord();
        }
        desnuda->modelo.terminaCambio();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ds.recordCount());
        state.PauseTiming();
        desnuda.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(vgbExcluyeVistaDesnuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Lets the benchmark run without a display, unless the environment already chose a platform.
    // It has to come before QApplication, which loads the platform plugin as it is constructed.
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
    // A benchmark left out of the run, by a filter on the command line for instance, reads as 0.0,
    // and the loops below then skip its ratio instead of dividing by it.
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    // A goal of 0 stands for none: that ratio is printed as information, since the exclusion is
    // held against the bare view in the second table.
    const struct
    {
        const char *texto;
        const char *grid;
        const char *referencia;
        double meta;
    } ratios[] = {
        {"load and show 20000 employees", "vgbCargaMuestraGrid", "vgbCargaDataSet", 2},
        {"one search keystroke", "vgbBusquedaGrid", "vgbBusquedaDataSet", 1.5},
        {"exclude 1000 selected rows", "vgbExcluyeGrid", "vgbExcluyeDataSet", 0},
    };
    for (const auto &r : ratios) {
        const double grid = tiempo(r.grid);
        const double referencia = tiempo(r.referencia);
        if (grid > 0 && referencia > 0) {
            if (r.meta > 0) {
                std::printf("ratio verification grid/data set, %s: %.2f (goal <= %.1f)\n", r.texto,
                            grid / referencia, r.meta);
            } else {
                std::printf("ratio verification grid/data set, %s: %.2f (information: the data set "
                            "repaints nothing)\n",
                            r.texto, grid / referencia);
            }
        }
    }
    // Here the goal is text printed as it stands, so that a row can say "information" in its
    // place.
    const struct
    {
        const char *texto;
        const char *grid;
        const char *piso;
        const char *meta;
    } pisos[] = {
        {"one search keystroke", "vgbBusquedaGrid", "vgbBusquedaVistaDesnuda", "information"},
        {"exclude 1000 selected rows", "vgbExcluyeGrid", "vgbExcluyeVistaDesnuda", "<= 2.0"},
    };
    for (const auto &p : pisos) {
        const double grid = tiempo(p.grid);
        const double piso = tiempo(p.piso);
        if (grid > 0 && piso > 0) {
            std::printf("ratio verification grid/the bare view's same steps, %s: %.2f (goal %s)\n", p.texto,
                        grid / piso, p.meta);
        }
    }
    benchmark::Shutdown();
    return 0;
}
