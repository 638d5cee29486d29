// Opening the dictionary field's dialog, whose table combo holds the 65 536 table codes, over a
// dictionary of 200 tables, against the floor: a bare QDialog with a QComboBox on a list model of
// the same entries, shown the same way in the same run; prints the ratio with its goal.
#include "bench/bench_ratio_reporter.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/edit_diccion.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kEdDiBenchTablas = 200;

// The dictionary as the dialog finds it: the tables' titles and a few fields, already read.
cardo::DmDiccionario &edDiBenchDiccionario()
{
    static cardo::DmDiccionario *dm = [] {
        auto *d = new cardo::DmDiccionario(cardo::ContextoDiccionario{});
        for (cardo::VelaClientDataSet *ds :
             {static_cast<cardo::VelaClientDataSet *>(&d->cdsEntidades()),
              static_cast<cardo::VelaClientDataSet *>(&d->cdsEntidadesLookup())}) {
            ds->addFieldDef({QStringLiteral("EN_CODIGO"), cardo::FieldType::Integer});
            ds->addFieldDef({QStringLiteral("EN_TITULO"), cardo::FieldType::String, 60});
            ds->createDataSet();
            for (int i = 1; i <= kEdDiBenchTablas; ++i) {
                ds->append();
                ds->field(QStringLiteral("EN_CODIGO")).setAsInteger(i);
                ds->field(QStringLiteral("EN_TITULO"))
                    .setAsString(QString::fromUtf8("Tabla de catálogo %1").arg(i));
                ds->post();
            }
            ds->mergeChangeLog();
        }
        cardo::VelaClientDataSet &diccion = d->cdsDiccion();
        diccion.addFieldDef({QStringLiteral("EN_CODIGO"), cardo::FieldType::Integer});
        for (const char *texto : {"AT_CAMPO", "AT_TITULO", "AT_MASCARA", "AT_CLAVES", "AT_TCORTO"}) {
            diccion.addFieldDef({QString::fromLatin1(texto), cardo::FieldType::String, 60});
        }
        diccion.addFieldDef({QStringLiteral("AT_ANCHO"), cardo::FieldType::SmallInt});
        diccion.addFieldDef({QStringLiteral("AT_CONFIDE"), cardo::FieldType::String, 1});
        diccion.createDataSet();
        // Rows of a read, not changes to send.
        diccion.setLogChanges(false);
        for (int i = 0; i < 50; ++i) {
            diccion.append();
            diccion.field(QStringLiteral("EN_CODIGO")).setAsInteger(10 + i % 20);
            diccion.field(QStringLiteral("AT_CAMPO")).setAsString(QStringLiteral("CB_CAMPO%1").arg(i));
            diccion.field(QStringLiteral("AT_TITULO")).setAsString(QStringLiteral("Campo %1").arg(i));
            diccion.field(QStringLiteral("AT_ANCHO")).setAsInteger(10);
            diccion.field(QStringLiteral("AT_CONFIDE")).setAsString(QStringLiteral("N"));
            diccion.post();
        }
        diccion.setLogChanges(true);
        diccion.first();
        d->llenaArregloEntidades();
        return d;
    }();
    return *dm;
}

void edDiBenchAbreDialogo(benchmark::State &state)
{
    cardo::DmDiccionario &dm = edDiBenchDiccionario();
    for (auto _ : state) {
        cardo::EditDiccion dialogo(dm);
        dialogo.show();
        QCoreApplication::processEvents();
        if (dialogo.tabla()->currentText() != QStringLiteral("Tabla de catálogo 10")) {
            state.SkipWithError("the dialog does not show the field's table");
        }
        dialogo.hide();
    }
}
BENCHMARK(edDiBenchAbreDialogo)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The floor: the same 65 536 entries in a list model under a bare combo in a bare dialog.
void edDiBenchPiso(benchmark::State &state)
{
    edDiBenchDiccionario();
    QStringList entradas;
    entradas.reserve(65536);
    for (int codigo = -32768; codigo <= 32767; ++codigo) {
        entradas.append(cardo::tituloEntidad(cardo::TipoEntidad(codigo)));
    }
    QStringListModel modelo(entradas);
    for (auto _ : state) {
        QDialog dialogo;
        auto *layout = new QVBoxLayout(&dialogo);
        auto *combo = new QComboBox(&dialogo);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(40);
        auto *lista = new QListView(combo);
        lista->setUniformItemSizes(true);
        combo->setView(lista);
        combo->setModel(&modelo);
        combo->setCurrentIndex(10 + 32768);
        layout->addWidget(combo);
        dialogo.show();
        QCoreApplication::processEvents();
        if (combo->currentText() != QStringLiteral("Tabla de catálogo 10")) {
            state.SkipWithError("the combo does not show the table");
        }
        dialogo.hide();
    }
}
BENCHMARK(edDiBenchPiso)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// For information: the bare combo with the 65 536 entries inserted as items, as a combo filled
// item by item would hold them.
void edDiBenchInsertados(benchmark::State &state)
{
    edDiBenchDiccionario();
    QStringList entradas;
    entradas.reserve(65536);
    for (int codigo = -32768; codigo <= 32767; ++codigo) {
        entradas.append(cardo::tituloEntidad(cardo::TipoEntidad(codigo)));
    }
    for (auto _ : state) {
        QDialog dialogo;
        auto *layout = new QVBoxLayout(&dialogo);
        auto *combo = new QComboBox(&dialogo);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(40);
        combo->addItems(entradas);
        combo->setCurrentIndex(10 + 32768);
        layout->addWidget(combo);
        dialogo.show();
        QCoreApplication::processEvents();
        dialogo.hide();
    }
}
BENCHMARK(edDiBenchInsertados)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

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
    const double ours = reporter.tiempoConCalentamiento("edDiBenchAbreDialogo");
    const double piso = reporter.tiempoConCalentamiento("edDiBenchPiso");
    if (ours > 0 && piso > 0) {
        std::printf(
            "ratio opening the dictionary field dialog (65536 table entries)/bare dialog with a combo "
            "on a list model: %.2f (goal <= 1.5, under 300 ms: %.2f ms)\n",
            ours / piso, ours * 1000);
    }
    const double insertados = reporter.tiempoConCalentamiento("edDiBenchInsertados");
    if (ours > 0 && insertados > 0) {
        std::printf(
            "ratio opening the dictionary field dialog/bare dialog with the 65536 entries inserted as "
            "combo items (information): %.2f\n",
            ours / insertados);
    }
    benchmark::Shutdown();
    return 0;
}
