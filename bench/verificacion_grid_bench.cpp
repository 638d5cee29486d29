// The verification grid of the HR process wizards over a list of 20 000 employees, each figure
// printed as a ratio against the same work on the data set directly, measured in the same run:
// loading the list and showing it (goal: at most 2), one search keystroke that filters by name
// (goal: at most 1.5) and excluding 1 000 selected rows (goal: at most 2).
#include "bench/bench_ratio_reporter.h"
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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kVgbEmpleados = 20000;
constexpr int kVgbExcluidos = 1000;

const char *const kVgbPaternos[] = {"Hernández", "Martínez", "Ordóñez", "Gómez", "Muñoz", "Peña"};
const char *const kVgbNombres[] = {"José Ángel", "María José", "Sofía", "Íñigo", "Mariana", "Julián"};

// The salary change's list as the server sends it: number, name, current and new salary.
const QByteArray &vgbPaquete()
{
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
        ds.field(QStringLiteral("PRETTYNAME"))
            .setAsString(QString::fromUtf8(kVgbPaternos[i % 6]) + u' ' +
                         QString::fromUtf8(kVgbPaternos[(i / 6) % 6]) + QStringLiteral(", ") +
                         QString::fromUtf8(kVgbNombres[(i / 36) % 6]));
        const double salario = 250.0 + (i % 900) * 1.37;
        ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(salario);
        ds.field(QStringLiteral("NUEVO_SAL")).setAsFloat(salario * 1.1);
        ds.post();
    }
    ds.mergeChangeLog();
    paquete = ds.data();
    return paquete;
}

const std::vector<cardo::ColumnaGridWizard> &vgbColumnas()
{
    static const std::vector<cardo::ColumnaGridWizard> columnas = {
        {"CB_CODIGO", "Código"},
        {"PRETTYNAME", "Nombre"},
        {"CB_SALARIO", "Salario Actual", cardo::FormatoColumna::Moneda},
        {"NUEVO_SAL", "Salario Nuevo", cardo::FormatoColumna::Moneda}};
    return columnas;
}

std::unique_ptr<cardo::BasicoGridSelect> vgbGrid()
{
    return cardo::creaGridRecursos("Seleccione Los Empleados Deseados", vgbColumnas(), {});
}

// What the grid shows of each row: the display text of every column.
int vgbPasada(cardo::ClientDataSet &ds)
{
    const cardo::ClientDataSet::ControlsDisabled quietos(ds);
    std::vector<const cardo::Field *> campos;
    for (const cardo::ColumnaGridWizard &c : vgbColumnas()) {
        campos.push_back(ds.findField(QLatin1String(c.campo)));
    }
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
        std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGrid();
        grid->setDataset(&ds);
        grid->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grid->grid()->model()->rowCount());
        grid->hide();
        grid->setDataset(nullptr);
    }
}
BENCHMARK(vgbCargaMuestraGrid)->Unit(benchmark::kMillisecond);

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
    std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGrid();
    grid->setDataset(&ds);
    grid->show();
    QCoreApplication::processEvents();
    auto *base = static_cast<cardo::BaseGridSelect *>(grid.get());
    for (auto _ : state) {
        state.PauseTiming();
        base->pista()->clear();
        ds.setFiltered(false);
        base->pista()->setText(QStringLiteral("MAR"));
        state.ResumeTiming();
        // The keystroke that completes the search: Enter in the search box.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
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
        ds.setFiltered(false);
        ds.setFilter(QString());
        state.ResumeTiming();
        ds.setFilter(QStringLiteral("( Upper( PRETTYNAME ) like '%MAR%' )"));
        ds.setFiltered(true);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(vgbBusquedaDataSet)->Unit(benchmark::kMillisecond);

// Every twentieth employee.
int vgbExcluido(int i)
{
    return i * (kVgbEmpleados / kVgbExcluidos);
}

void vgbExcluyeGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cardo::ClientDataSet ds;
        ds.setData(vgbPaquete());
        std::unique_ptr<cardo::BasicoGridSelect> grid = vgbGrid();
        grid->setDataset(&ds);
        grid->show();
        QCoreApplication::processEvents();
        QAbstractItemModel *m = grid->grid()->model();
        QItemSelection seleccion;
        for (int i = 0; i < kVgbExcluidos; ++i) {
            seleccion.select(m->index(vgbExcluido(i), 0), m->index(vgbExcluido(i), 0));
        }
        grid->grid()->selectionModel()->select(seleccion,
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        state.ResumeTiming();
        grid->excluir()->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ds.recordCount());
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
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const struct
    {
        const char *texto;
        const char *grid;
        const char *referencia;
        double meta;
    } ratios[] = {
        {"load and show 20000 employees", "vgbCargaMuestraGrid", "vgbCargaDataSet", 2},
        {"one search keystroke", "vgbBusquedaGrid", "vgbBusquedaDataSet", 1.5},
        {"exclude 1000 selected rows", "vgbExcluyeGrid", "vgbExcluyeDataSet", 2},
    };
    for (const auto &r : ratios) {
        const double grid = tiempo(r.grid);
        const double referencia = tiempo(r.referencia);
        if (grid > 0 && referencia > 0) {
            std::printf("ratio verification grid/data set, %s: %.2f (goal <= %.1f)\n", r.texto,
                        grid / referencia, r.meta);
        }
    }
    benchmark::Shutdown();
    return 0;
}
