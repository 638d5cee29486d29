// Opening the dictionary field's dialog, whose table combo holds the 65 536 table codes, over a
// dictionary of 200 tables, against two references shown and settled the same way in the same run:
// - the fair floor: a bare Qt dialog built of the same widgets, in the same kinds, count and
//   layout (a toolbar of 15 actions with their icons and 3 separators, the hidden header strip
//   with its splitter, a form of seven labelled rows: the combo on a plain list model of the same
//   65 536 entries, six line edits and a check box, and the button strip with OK and Cancelar).
//   Whatever the dialog takes beyond it is its own work: its data binding and rights. Goal: 1.5;
// - the bare floor: a QDialog with one QComboBox on a list model of the entries. It does less
//   than the dialog cannot avoid (no toolbar, edits nor buttons); its ratio is kept for comparison.
#include "bench/bench_ratio_reporter.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/edit_diccion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStringListModel>
#include <QToolBar>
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

// The combo's entries as the program's title table gives them.
QStringList edDiBenchEntradas()
{
    QStringList entradas;
    entradas.reserve(65536);
    for (int codigo = -32768; codigo <= 32767; ++codigo) {
        entradas.append(cardo::tituloEntidad(cardo::TipoEntidad(codigo)));
    }
    return entradas;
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
    QStringListModel modelo(edDiBenchEntradas());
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

// The fair floor: the dialog's widgets in plain Qt, same kinds, count and layout; the icons are
// drawn once, as the program's toolbar keeps its own in the pixmap cache.
void edDiBenchPisoJusto(benchmark::State &state)
{
    edDiBenchDiccionario();
    QStringListModel modelo(edDiBenchEntradas());
    QPixmap dibujo(32, 32);
    dibujo.setDevicePixelRatio(2.0);
    dibujo.fill(Qt::transparent);
    {
        QPainter painter(&dibujo);
        painter.setPen(QColor(96, 62, 130));
        painter.drawRect(QRectF(3.5, 1.5, 9, 13));
    }
    const QIcon icono(dibujo);
    for (auto _ : state) {
        QDialog dialogo(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint);
        dialogo.setModal(true);
        auto *cliente = new QWidget(&dialogo);
        auto *botones = new QFrame(&dialogo);
        auto *ok = new QPushButton(QStringLiteral("  &OK"), botones);
        auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), botones);
        for (QPushButton *boton : {ok, cancelar}) {
            boton->setIcon(icono);
            boton->setMinimumWidth(90);
        }
        auto *filaBotones = new QHBoxLayout(botones);
        filaBotones->setContentsMargins(8, 6, 8, 6);
        filaBotones->setSpacing(6);
        filaBotones->addStretch(1);
        filaBotones->addWidget(ok);
        filaBotones->addWidget(cancelar);
        auto *exterior = new QVBoxLayout(&dialogo);
        exterior->setContentsMargins(0, 0, 0, 0);
        exterior->setSpacing(0);
        exterior->addWidget(cliente, 1);
        exterior->addWidget(botones);

        auto *barra = new QToolBar(cliente);
        barra->setMovable(false);
        barra->setFloatable(false);
        barra->setIconSize(QSize(16, 16));
        barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (int i = 0; i < 15; ++i) {
            if (i == 4 || i == 8 || i == 11) {
                barra->addSeparator();
            }
            barra->addAction(icono, QStringLiteral("Acción %1").arg(i))->setEnabled(i < 4 || i > 9);
        }
        auto *encabezado = new QFrame(cliente);
        encabezado->setFixedHeight(19);
        auto *sinRegistro = new QLabel(QStringLiteral("!"), encabezado);
        sinRegistro->hide();
        auto *divisor = new QSplitter(Qt::Horizontal, encabezado);
        for (int i = 0; i < 2; ++i) {
            auto *panel = new QFrame(divisor);
            (new QHBoxLayout(panel))->addWidget(new QLabel(panel));
            divisor->addWidget(panel);
        }
        auto *filaEncabezado = new QHBoxLayout(encabezado);
        filaEncabezado->setContentsMargins(0, 0, 0, 0);
        filaEncabezado->addWidget(sinRegistro);
        filaEncabezado->addWidget(divisor, 1);
        encabezado->hide();
        auto *area = new QWidget(cliente);
        auto *interior = new QVBoxLayout(cliente);
        interior->setContentsMargins(0, 0, 0, 0);
        interior->setSpacing(0);
        interior->addWidget(barra);
        interior->addWidget(encabezado);
        interior->addWidget(area, 1);

        auto *forma = new QFormLayout(area);
        auto *combo = new QComboBox(area);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(40);
        auto *lista = new QListView(combo);
        lista->setUniformItemSizes(true);
        lista->setLayoutMode(QListView::Batched);
        combo->setView(lista);
        combo->setModel(&modelo);
        combo->setMaxVisibleItems(20);
        combo->setCurrentIndex(10 + 32768);
        forma->addRow(QStringLiteral("Tabla:"), combo);
        for (const char *titulo : {"Nombre del Campo:", "Descripción:", "Ancho:", "Máscara:",
                                   "Palabras Claves:", "Título Corto:"}) {
            auto *edit = new QLineEdit(area);
            edit->setText(QStringLiteral("CB_CAMPO0"));
            forma->addRow(QString::fromUtf8(titulo), edit);
        }
        forma->addRow(QString(), new QCheckBox(QStringLiteral("Confidencial"), area));
        dialogo.resize(520, 300);
        dialogo.show();
        QCoreApplication::processEvents();
        if (combo->currentText() != QStringLiteral("Tabla de catálogo 10")) {
            state.SkipWithError("the combo does not show the table");
        }
        dialogo.hide();
    }
}
BENCHMARK(edDiBenchPisoJusto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// For information: the bare combo with the 65 536 entries inserted as items, as a combo filled
// item by item would hold them.
void edDiBenchInsertados(benchmark::State &state)
{
    edDiBenchDiccionario();
    const QStringList entradas = edDiBenchEntradas();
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
    const double justo = reporter.tiempoConCalentamiento("edDiBenchPisoJusto");
    if (ours > 0 && justo > 0) {
        std::printf("ratio opening the dictionary field dialog (65536 table entries)/bare Qt dialog of "
                    "the same widgets and layout: %.2f (goal <= 1.5, under 300 ms: %.2f ms)\n",
                    ours / justo, ours * 1000);
    }
    const double piso = reporter.tiempoConCalentamiento("edDiBenchPiso");
    if (ours > 0 && piso > 0) {
        std::printf("ratio opening the dictionary field dialog/bare dialog with only a combo on a list "
                    "model (comparison): %.2f\n",
                    ours / piso);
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
