// The users screen over 10 000 users, changing its filters one at a time as a user does: a name
// searched, each status, a group, the name cleared, the status and the group back; after each
// change the grid is repainted. The users and groups come from one packet each, shaped
// as the server sends them (each user with a group of six, one in seven inactive); server time is
// excluded.
//
// The reference applies the same filters to a data set of the same packet through its own filter
// event (the same three tests on each row) with a bare QTableView over the data set's table
// model, repainted after each change. The ratio says what the screen's own work costs over that
// floor; the budget is each change shown in under 150 ms.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_usuarios.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cardo;

constexpr int kPubUsuarios = 10'000;
constexpr int kPubGrupos = 6;

QByteArray pubUsuarios()
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("US_CORTO"), FieldType::String, 15, true});
    ds.addFieldDef({QStringLiteral("US_NOMBRE"), FieldType::String, 50, true});
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    for (const char *campo : {"US_ACTIVO", "US_DENTRO", "US_BLOQUEA"}) {
        ds.addFieldDef({QLatin1String(campo), FieldType::String, 1});
    }
    ds.addFieldDef({QStringLiteral("US_LUGAR"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("US_DOMAIN"), FieldType::String, 100});
    ds.createDataSet();
    for (int n = 1; n <= kPubUsuarios; ++n) {
        ds.append();
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(n);
        ds.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("USUARIO%1").arg(n));
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Usuario número %1").arg(n));
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(1 + n % kPubGrupos);
        ds.field(QStringLiteral("US_ACTIVO"))
            .setAsString(n % 7 == 0 ? QStringLiteral("N") : QStringLiteral("S"));
        ds.field(QStringLiteral("US_DENTRO"))
            .setAsString(n % 50 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        ds.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("US_LUGAR")).setAsString(QStringLiteral("Ext. %1").arg(n % 900));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(n);
        ds.field(QStringLiteral("US_DOMAIN")).setAsString(QStringLiteral("EMPRESA\\USUARIO%1").arg(n));
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

QByteArray pubGrupos()
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("GR_DESCRIP"), FieldType::String, 30, true});
    ds.addFieldDef({QStringLiteral("GR_PADRE"), FieldType::Integer});
    ds.createDataSet();
    for (int g = 1; g <= kPubGrupos; ++g) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(g);
        ds.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Grupo %1").arg(g));
        if (g > 1) {
            ds.field(QStringLiteral("GR_PADRE")).setAsInteger(1);
        }
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

// The filters after each change, one control changed at a time as a user does: the search text
// typed (which presses its button) or cleared, the status (0 active, 1 inactive, 2 all) and the
// group (0 all).
struct PubCambio
{
    const char *texto;
    int status;
    int grupo;
};

const PubCambio kPubCambios[] = {
    {"NÚMERO 12", 2, 0}, {"NÚMERO 12", 1, 0}, {"NÚMERO 12", 2, 0}, {"NÚMERO 12", 2, 3},
    {"", 2, 3},          {"", 0, 3},          {"", 0, 0},
};

DmSistema &pubModulo()
{
    static const std::unique_ptr<DmSistema> dm = [] {
        auto m = std::make_unique<DmSistema>(ContextoAdministracion{}, ContextoSistema{});
        const QByteArray grupos = pubGrupos();
        m->cdsGrupos().setData(grupos);
        m->cdsGruposTodos().alAdquirirDatos = [grupos](VelaClientDataSet &ds) { ds.setData(grupos); };
        m->cdsUsuarios().setData(pubUsuarios());
        return m;
    }();
    return *dm;
}

std::vector<int> g_pubFilasPantalla;
std::vector<int> g_pubFilasVista;

void pubPantalla(benchmark::State &state)
{
    DmSistema &dm = pubModulo();
    ServiciosUsuarios servicios;
    servicios.grupoActivo = [] { return 1; };
    SistUsuarios pantalla(dm, std::move(servicios));
    pantalla.resize(1100, 600);
    pantalla.show();
    if (!pantalla.doConnect()) {
        state.SkipWithError("the screen did not connect");
        return;
    }
    // Each round starts from every user shown and changes one control a step.
    const auto empieza = [&pantalla] {
        pantalla.busca()->clear();
        pantalla.status()->setCurrentIndex(2);
        pantalla.grupos()->setCurrentIndex(0);
    };
    empieza();
    for (auto _ : state) {
        g_pubFilasPantalla.clear();
        for (const PubCambio &c : kPubCambios) {
            const QString texto = QString::fromUtf8(c.texto);
            if (pantalla.busca()->text() != texto) {
                pantalla.busca()->setText(texto);
            } else if (pantalla.status()->currentIndex() != c.status) {
                pantalla.status()->setCurrentIndex(c.status);
            } else {
                pantalla.grupos()->setCurrentIndex(qMax(0, pantalla.grupos()->findData(c.grupo)));
            }
            pantalla.grid()->viewport()->repaint();
            g_pubFilasPantalla.push_back(pantalla.grid()->model()->rowCount());
        }
        state.PauseTiming();
        empieza();
        state.ResumeTiming();
    }
    pantalla.doDisconnect();
}
BENCHMARK(pubPantalla)->Unit(benchmark::kMillisecond)->UseRealTime();

void pubVistaSola(benchmark::State &state)
{
    ClientDataSet ds;
    ds.setData(pubUsuarios());
    QString texto;
    int status = 2;
    int grupo = 0;
    // The fields found once; the cheap tests first, the name compared without a copy.
    const Field &nombre = ds.field(QStringLiteral("US_NOMBRE"));
    const Field &activo = ds.field(QStringLiteral("US_ACTIVO"));
    const Field &codigoGrupo = ds.field(QStringLiteral("GR_CODIGO"));
    ds.events().onFilterRecord = [&](ClientDataSet &) {
        if ((status == 0 || status == 1) &&
            activo.asString() != (status == 0 ? QLatin1String("S") : QLatin1String("N"))) {
            return false;
        }
        if (grupo != 0 && codigoGrupo.asInteger() != grupo) {
            return false;
        }
        return texto.isEmpty() || nombre.asString().contains(texto, Qt::CaseInsensitive);
    };
    DataSetTableModel modelo(&ds);
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(1100, 600);
    vista.show();
    for (auto _ : state) {
        g_pubFilasVista.clear();
        for (const PubCambio &c : kPubCambios) {
            texto = QString::fromUtf8(c.texto);
            status = c.status;
            grupo = c.grupo;
            ds.setFiltered(false);
            ds.setFiltered(!texto.isEmpty() || status != 2 || grupo != 0);
            vista.viewport()->repaint();
            g_pubFilasVista.push_back(modelo.rowCount());
        }
    }
}
BENCHMARK(pubVistaSola)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (g_pubFilasPantalla != g_pubFilasVista) {
        std::printf("the screen and the reference showed different rows\n");
        return 1;
    }
    const double pantalla = reporter.tiempo("pubPantalla/real_time");
    const double vista = reporter.tiempo("pubVistaSola/real_time");
    const double cambios = double(std::size(kPubCambios));
    if (pantalla > 0 && vista > 0) {
        std::printf("ratio users screen filtered / bare table view filtered: %.3f (goal <= 1.5)\n",
                    pantalla / vista);
        std::printf("each change shown: %.1f ms (budget 150 ms)\n", pantalla * 1000 / cambios);
    }
    return 0;
}
