// The report explorer's search over a catalogue of 5 000 reports, keystroke by keystroke from the
// text typed to the grid repainted, against the floor: the same data set filter shown in a bare
// QTableView over DataSetTableModel that repaints the same rows. Goal: at most 1.5 times the floor
// and under 100 ms a keystroke; the explorer's first show under 1 s.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/reportes.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both sides of the comparison run over rows from exRepBenchLlena: the explorer searches a data
// module shared by its two benchmarks, and the floor filters a plain data set of its own. The
// search and floor loops take the same steps, eight growing texts and then a clear, with a repaint
// after each, so their iterations compare one to one. The first-show benchmark builds a new
// explorer in every iteration over the module already filled. Main fetches the times by function
// name, so renaming a benchmark means changing its string there too.
constexpr int kExRepBenchReportes = 5000;

// What the user types, a keystroke at a time.
const char *const kExRepBenchTecleo[] = {"n",     "nó",     "nóm",      "nómi",
                                         "nómin", "nómina", "nómina 1", "nómina 12"};

// A catalogue shaped like a large company's: names of a few words, five kinds, ten tables and
// four classifications.
void exRepBenchLlena(cardo::ClientDataSet &ds)
{
    using cardo::FieldType;
    ds.addFieldDef({QStringLiteral("RE_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("RE_NOMBRE"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("RE_TIPO"), FieldType::SmallInt});
    ds.addFieldDef({QStringLiteral("RE_TABLA"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("RE_FECHA"), FieldType::DateTime});
    ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("RE_CLASIFI"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("RE_CLASIFI_DESC"), FieldType::String, 50});
    ds.addFieldDef({QStringLiteral("US_FAVORITO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("US_SUSCRITO"), FieldType::Integer});
    ds.createDataSet();
    const char *const temas[] = {"Listado de nómina", "Plantilla", "Kardex", "Vacaciones", "Asistencia",
                                 "Constancia",        "Recibo",    "Póliza", "Prestamos",  "Capacitación"};
    const char *const tablas[] = {"COLABORA", "NOMINA", "KARDEX",   "VACACION", "AUSENCIA",
                                  "PUESTO",   "NIVEL1", "CONCEPTO", "PRESTAMO", "CURSO"};
    const char *const clasificaciones[] = {"Empleados", "Nómina", "Asistencia", "Capacitación"};
    for (int i = 1; i <= kExRepBenchReportes; ++i) {
        ds.append();
        ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(i);
        // The number makes every name distinct: report 12 is "Kardex 12". Subject 0 falls on
        // multiples of ten, so "nómina" fits 500 names, "nómina 1" 111 and "nómina 12" only 11
        // (120 and 1200 to 1290).
        ds.field(QStringLiteral("RE_NOMBRE"))
            .setAsString(QString::fromUtf8("%1 %2").arg(QString::fromUtf8(temas[i % 10])).arg(i));
        ds.field(QStringLiteral("RE_TIPO")).setAsInteger(i % 5);
        // Seven reports in a row share a table (7 to 13 get NOMINA), so the table does not move in
        // step with the subject.
        ds.field(QStringLiteral("RE_TABLA")).setAsString(QString::fromLatin1(tablas[(i / 7) % 10]));
        ds.field(QStringLiteral("RE_FECHA")).setAsDateTime(cardo::DateTime(45000.0 + i % 700));
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(1 + i % 9);
        ds.field(QStringLiteral("RE_CLASIFI")).setAsInteger(1 + i % 4);
        // The same i % 4 picks the code above and this text, so code 2 goes with "Nómina", as in
        // the list given to setClasificacionesPermitidas.
        ds.field(QStringLiteral("RE_CLASIFI_DESC")).setAsString(QString::fromUtf8(clasificaciones[i % 4]));
        ds.field(QStringLiteral("US_FAVORITO")).setAsInteger(0);
        ds.field(QStringLiteral("US_SUSCRITO")).setAsInteger(0);
        ds.post();
    }
}

cardo::DmReportes &exRepBenchModulo()
{
    // Filled once, on the first call, and never deleted, so no destructor of the module runs at
    // exit after main's QApplication is gone.
    static cardo::DmReportes *dm = [] {
        auto *d = new cardo::DmReportes(cardo::ContextoReportes{});
        exRepBenchLlena(d->cdsReportes());
        d->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 1},
                                         {QString::fromUtf8("Nómina"), 2},
                                         {QStringLiteral("Asistencia"), 3},
                                         {QString::fromUtf8("Capacitación"), 4}});
        return d;
    }();
    return *dm;
}

cardo::ServiciosExplorador exRepBenchServicios()
{
    cardo::ServiciosExplorador s;
    s.usuario = [] { return 1; };
    // Five low bits set for every classification, whatever code is asked about.
    s.derechosClasifi = [](int) { return 0x1F; };
    return s;
}

void exRepBenchBusqueda(benchmark::State &state)
{
    cardo::Reportes explorador(exRepBenchModulo(), exRepBenchServicios());
    explorador.resize(1000, 600);
    explorador.muestraCatalogo();
    explorador.show();
    // Handles the events left pending by show before the timing starts.
    QApplication::processEvents();
    for (auto _ : state) {
        for (const char *texto : kExRepBenchTecleo) {
            explorador.busca()->setText(QString::fromUtf8(texto));
            // repaint paints at once; update would only queue a paint event, and no event loop
            // runs inside the timed loop.
            explorador.grid()->viewport()->repaint();
        }
        // Goes back to the empty search, so that the next iteration's "n" starts from there; main
        // counts it as a ninth keystroke.
        explorador.busca()->clear();
        explorador.grid()->viewport()->repaint();
    }
}
BENCHMARK(exRepBenchBusqueda)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void exRepBenchPiso(benchmark::State &state)
{
    cardo::ClientDataSet ds;
    exRepBenchLlena(ds);
    // The model holds the data set's address and the view does not own its model, so the
    // declaration order matters: view, model and data set are destroyed in that order.
    cardo::DataSetTableModel modelo(&ds);
    QTableView vista;
    vista.setModel(&modelo);
    // The columns the explorer shows, no more.
    for (const char *oculta : {"RE_CLASIFI", "US_FAVORITO", "US_SUSCRITO"}) {
        // The field's index serves as the column number, which needs the model to keep one column
        // per field in field order. Seven of the ten columns stay visible.
        vista.setColumnHidden(ds.field(QString::fromLatin1(oculta)).index(), true);
    }
    vista.resize(1000, 560);
    vista.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const char *texto : kExRepBenchTecleo) {
            // The expression is replaced while the filter is off, then put in force by
            // setFiltered(true).
            ds.setFiltered(false);
            // Both sides are in upper case, so case does not count: "nó" gives LIKE '%NÓ%'. The
            // text goes in unescaped, which works because the fixed texts hold no quote, % or _.
            ds.setFilter(QStringLiteral("UPPER(RE_NOMBRE) LIKE '%") + QString::fromUtf8(texto).toUpper() +
                         QStringLiteral("%'"));
            ds.setFiltered(true);
            vista.viewport()->repaint();
        }
        ds.setFiltered(false);
        vista.viewport()->repaint();
    }
}
BENCHMARK(exRepBenchPiso)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void exRepBenchPrimeraVista(benchmark::State &state)
{
    for (auto _ : state) {
        // Built inside the loop, so each iteration times construction, loading, painting and
        // destruction.
        cardo::Reportes explorador(exRepBenchModulo(), exRepBenchServicios());
        explorador.resize(1000, 600);
        explorador.muestraCatalogo();
        explorador.show();
        explorador.repaint();
    }
}
BENCHMARK(exRepBenchPrimeraVista)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is built, since its constructor picks the platform
    // plugin. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Takes Qt's own options out of argv first, so the check below sees only what neither Qt nor
    // the benchmark library knew.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Eight texts plus the clear: nine repaints an iteration.
    const int teclas = int(std::size(kExRepBenchTecleo)) + 1;
    const double ours = reporter.tiempoConCalentamiento("exRepBenchBusqueda");
    const double piso = reporter.tiempoConCalentamiento("exRepBenchPiso");
    if (ours > 0 && piso > 0) {
        // Times are in seconds for a whole iteration: 0.09 s over nine keystrokes prints as 10 ms
        // each.
        std::printf("ratio report explorer search over %d reports, keystroke to repaint/bare QTableView over "
                    "DataSetTableModel with the same filter: %.2f (goal <= 1.5; %.2f ms a keystroke, goal "
                    "under 100 ms)\n",
                    kExRepBenchReportes, ours / piso, ours * 1000 / teclas);
    }
    const double primera = reporter.tiempoConCalentamiento("exRepBenchPrimeraVista");
    if (primera > 0) {
        std::printf("report explorer first show over %d reports: %.2f ms (goal under 1000 ms)\n",
                    kExRepBenchReportes, primera * 1000);
    }
    benchmark::Shutdown();
    return 0;
}
