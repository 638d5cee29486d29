// Two screens of the payroll year, each printed as a ratio against a reference doing the same
// work in the same run:
//  - opening "Configuración de Fórmulas" (102 editors in their tabs, labelled from the titles of
//    entity 210's fields), against 102 plain editors built in an empty dialog (goal under 2);
//  - the retroactive concept list of 999 concepts checked against a remembered list of 999
//    numbers, against filling it with no remembered list (goal under 1.5).
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "nomina/widgets/declaracion_anual.h"
#include "nomina/widgets/wiz_nom_retroactivos.h"
#include "process/dm_procesos.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Times four workloads and pairs them in main, which divides each measured time by its
// reference's. The dialog pair builds and destroys its widgets on every pass, while the list pair
// refills one widget from a shared data set of concepts. All rows are made in memory. The reporter
// gathers the times while the benchmarks run, so the ratios can be worked out only afterwards.
const char *const kDabConceptos[] = {"Sueldo ordinario",    "Séptimo día",     "Horas extra dobles",
                                     "Horas extra triples", "Prima dominical", "Prima vacacional",
                                     "Aguinaldo",           "Compensación"};

// Stands in for the dialog's field read: the entity argument is ignored and the rows always carry
// kEntidad. There is one row per formula, numbered from 1 to kFormulas, with its name taken from
// campoDeclaracion so that it follows the program's own naming.
void dabCampos(int, cardo::ClientDataSet &destino)
{
    destino.addFieldDef({QStringLiteral("EN_CODIGO"), cardo::FieldType::Integer});
    destino.addFieldDef({QStringLiteral("AT_CAMPO"), cardo::FieldType::String, 10});
    destino.addFieldDef({QStringLiteral("AT_TITULO"), cardo::FieldType::String, 30});
    destino.createDataSet();
    for (int n = 1; n <= cardo::declaracion::kFormulas; ++n) {
        destino.append();
        destino.field(QStringLiteral("EN_CODIGO")).setAsInteger(cardo::declaracion::kEntidad);
        destino.field(QStringLiteral("AT_CAMPO")).setAsString(cardo::declaracion::campoDeclaracion(n));
        destino.field(QStringLiteral("AT_TITULO"))
            .setAsString(QStringLiteral("Percepción gravada número %1").arg(n));
        destino.post();
    }
}

// The data module is built once outside the loop, while the dialog is local to it, so each pass
// times construction, the editor look-up and destruction.
void dabFormulas(benchmark::State &state)
{
    cardo::DmProcesos procesos([] { return cardo::ContextoProceso(); });
    for (auto _ : state) {
        cardo::NomDeclaracionAnualFormulas dialogo(procesos, dabCampos, 2008, QString());
        benchmark::DoNotOptimize(dialogo.editor(10102));
    }
}
BENCHMARK(dabFormulas)->Unit(benchmark::kMillisecond);

void dabEditores(benchmark::State &state)
{
    for (auto _ : state) {
        QDialog dialogo;
        auto *v = new QVBoxLayout(&dialogo);
        for (int i = 0; i < cardo::declaracion::kFormulas; ++i) {
            // The dialog owns the layout and editors, so their destruction at the end of the pass
            // is timed too, as it is in dabFormulas.
            v->addWidget(new QPlainTextEdit(&dialogo));
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(dabEditores)->Unit(benchmark::kMillisecond);

// Filled on the first call and returned as it is afterwards, because the active check skips the
// build. Both list benchmarks therefore read the same rows.
cardo::ClientDataSet &dabConceptos()
{
    static cardo::ClientDataSet ds;
    if (!ds.isActive()) {
        ds.addFieldDef({QStringLiteral("CO_NUMERO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CO_DESCRIP"), cardo::FieldType::String, 30});
        ds.createDataSet();
        for (int n = 1; n <= 999; ++n) {
            ds.append();
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(n);
            // The remainder must stay below the number of descriptions: 8 gives index 0 and 999
            // gives index 7, the last one.
            ds.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(kDabConceptos[n % 8]));
            ds.post();
        }
        ds.mergeChangeLog();
    }
    return ds;
}

// Gives "999,998,...,1", the reverse of the data set's order, so a front-to-back search for
// concept 1 would pass over 998 numbers first.
QString dabRecordada()
{
    QStringList numeros;
    for (int n = 999; n >= 1; --n) {
        numeros << QString::number(n);
    }
    return numeros.join(u',');
}

void dabListaRecordada(benchmark::State &state)
{
    QListWidget lista;
    // Joined before the loop, so building the text is not part of the timing.
    const QString recordada = dabRecordada();
    for (auto _ : state) {
        cardo::WizNomRetroactivos::llenaListaConceptos(lista, dabConceptos(), recordada);
    }
}
BENCHMARK(dabListaRecordada)->Unit(benchmark::kMillisecond);

void dabListaSola(benchmark::State &state)
{
    QListWidget lista;
    for (auto _ : state) {
        cardo::WizNomRetroactivos::llenaListaConceptos(lista, dabConceptos(), QString());
    }
}
BENCHMARK(dabListaSola)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. It replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looks up a time by its registered name. A benchmark left out by a filter has no entry and
    // gives 0.
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const struct
    {
        const char *paso;
        const char *medido;
        const char *referencia;
        double meta;
    } pasos[] = {{"formulas dialog vs 102 plain editors", "dabFormulas", "dabEditores", 2.0},
                 {"concept list remembered vs none", "dabListaRecordada", "dabListaSola", 1.5}};
    for (const auto &p : pasos) {
        const double medido = tiempo(p.medido);
        const double referencia = tiempo(p.referencia);
        // A missing reference prints 0.00 instead of dividing by zero. With 30 measured against 20
        // the ratio is 1.50. The goal is only printed and does not affect the exit code.
        std::printf("ratio %s: %.2f (goal under %.1f)\n", p.paso, referencia > 0 ? medido / referencia : 0.0,
                    p.meta);
    }
    return 0;
}
