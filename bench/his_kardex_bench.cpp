// The kardex screen over an employee's kardex of 5 000 movements (and 20 000, to see that no step
// grows faster than the rows): connecting the grid with a best fit of its columns, and the "Fecha"
// sort by date and level, each as a ratio against decoding the same data packet into the data set
// alone in the same run. Goals: connect <= 2, sort <= 0.5.
//
// Decoding alone is no fair floor for the connect: the screen must also give the rows to a view
// and size its columns to their texts. The fair floor decodes the packet, gives a bare QTableView
// over a bare model of the same data set, the grid's size and columns, and sets each column to the
// width the grid's fit found, measured beforehand: the widths are given, not measured, so the floor
// leaves out the fit's measure and is if anything low. The view keeps its model, reset over each
// connect's new data set, as the grid keeps its own. The connect is held (goal <= 2) against that
// floor; its ratio to decoding alone stays as information.
#include "bench/bench_modelo_desnudo.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char *const kHisKarBenchTipos[] = {"CAMBIO", "PUESTO", "TURNO", "AREA", "RENOVA",
                                         "VACA",   "PERM",   "INCA",  "CAPAC"};
const char *const kHisKarBenchComentarios[] = {"Aumento anual",
                                               "Cambio de turno a vespertino",
                                               "Promoción a supervisor",
                                               "Vacaciones de verano",
                                               "Permiso por trámite",
                                               "Incapacidad por enfermedad",
                                               "Capacitación en seguridad",
                                               "Reubicación en almacén"};

// The packet of a kardex of that many movements, as the server sends it (with the system flag).
const QByteArray &hisKarBenchPaquete(int filas)
{
    static std::map<int, QByteArray> paquetes;
    QByteArray &p = paquetes[filas];
    if (!p.isEmpty()) {
        return p;
    }
    using cardo::FieldType;
    cardo::ClientDataSet d;
    d.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    d.addFieldDef({QStringLiteral("CB_FECHA"), FieldType::Date});
    d.addFieldDef({QStringLiteral("CB_TIPO"), FieldType::String, 6});
    d.addFieldDef({QStringLiteral("CB_NIVEL"), FieldType::Integer});
    d.addFieldDef({QStringLiteral("CB_COMENTA"), FieldType::String, 50});
    d.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
    d.addFieldDef({QStringLiteral("CB_MONTO"), FieldType::Float});
    d.addFieldDef({QStringLiteral("TB_SISTEMA"), FieldType::String, 1});
    d.createDataSet();
    d.setLogChanges(false);
    std::mt19937 azar(20261217);
    std::uniform_int_distribution<int> nivel(1, 9);
    std::uniform_real_distribution<double> salario(250.0, 2500.0);
    for (int i = 0; i < filas; ++i) {
        const char *tipo = kHisKarBenchTipos[std::size_t(i) % std::size(kHisKarBenchTipos)];
        d.append();
        d.fieldAt(0).setAsInteger(107);
        d.fieldAt(1).setAsDateTime(cardo::DateTime(36000 + i / 3));
        d.fieldAt(2).setAsString(QString::fromLatin1(tipo));
        d.fieldAt(3).setAsInteger(nivel(azar));
        d.fieldAt(4).setAsString(QString::fromUtf8(kHisKarBenchComentarios[std::size_t(i) % 8]));
        d.fieldAt(5).setAsFloat(std::round(salario(azar) * 100.0) / 100.0);
        d.fieldAt(6).setAsFloat(i % 4 == 0 ? double(i % 15) : 0.0);
        d.fieldAt(7).setAsString(QString::fromLatin1(QByteArray(tipo) == "CAPAC" ? "N" : "S"));
        d.post();
    }
    p = d.data();
    return p;
}

void hisKarBenchDecodifica(benchmark::State &state)
{
    const QByteArray &paquete = hisKarBenchPaquete(int(state.range(0)));
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(paquete);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

void hisKarBenchConecta(benchmark::State &state)
{
    const QByteArray &paquete = hisKarBenchPaquete(int(state.range(0)));
    // The screen keeps its grid: connecting gives it the fetched data set and fits its columns.
    cardo::VelaGrid grid;
    grid.resize(720, 420);
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(paquete);
        grid.setDataSet(&ds);
        grid.resizeColumnsToContents();
        benchmark::DoNotOptimize(grid.horizontalHeader()->sectionSize(0));
        grid.setDataSet(nullptr);
    }
}

// The widths the grid's fit gives the packet's columns.
std::vector<int> hisKarBenchAnchos(int filas)
{
    static std::map<int, std::vector<int>> anchos;
    std::vector<int> &a = anchos[filas];
    if (a.empty()) {
        cardo::ClientDataSet ds;
        ds.setData(hisKarBenchPaquete(filas));
        cardo::VelaGrid grid;
        grid.resize(720, 420);
        grid.setDataSet(&ds);
        grid.resizeColumnsToContents();
        for (int c = 0; c < grid.model()->columnCount(); ++c) {
            a.push_back(grid.columnWidth(c));
        }
        grid.setDataSet(nullptr);
    }
    return a;
}

void hisKarBenchPiso(benchmark::State &state)
{
    const QByteArray &paquete = hisKarBenchPaquete(int(state.range(0)));
    const std::vector<int> anchos = hisKarBenchAnchos(int(state.range(0)));
    // As the grid keeps its model, the view keeps its own: each connect, like the grid's, decodes
    // into a data set of its own and resets the model over it.
    const cardo::ClientDataSet vacio;
    cardo::BenchModeloDesnudo modelo(vacio);
    QTableView vista;
    vista.resize(720, 420);
    vista.setModel(&modelo);
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(paquete);
        modelo.cambiaDataSet(ds);
        for (int c = 0; c < int(anchos.size()); ++c) {
            vista.setColumnWidth(c, anchos[std::size_t(c)]);
        }
        benchmark::DoNotOptimize(vista.horizontalHeader()->sectionSize(0));
        modelo.cambiaDataSet(vacio);
    }
}

void hisKarBenchOrdena(benchmark::State &state)
{
    const QByteArray &paquete = hisKarBenchPaquete(int(state.range(0)));
    cardo::ClientDataSet ds;
    ds.setData(paquete);
    for (auto _ : state) {
        cardo::VelaGrid::ordenaIndice(QStringLiteral("CB_FECHA;CB_NIVEL"), QStringLiteral("CB_FECHA"), ds);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

BENCHMARK(hisKarBenchDecodifica)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(hisKarBenchConecta)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(hisKarBenchOrdena)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(hisKarBenchPiso)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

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
    for (const char *filas : {"5000", "20000"}) {
        const auto base = reporter.times.find(std::string("hisKarBenchDecodifica/") + filas);
        for (const char *paso : {"Conecta", "Ordena"}) {
            const auto medida = reporter.times.find(std::string("hisKarBench") + paso + "/" + filas);
            if (base != reporter.times.end() && medida != reporter.times.end() && base->second > 0) {
                std::printf("ratio %s/decode, %s rows: %.3f%s\n", paso, filas, medida->second / base->second,
                            std::string_view(paso) == "Conecta"
                                ? " (information: held to its fair floor below)"
                                : " (goal <= 0.5)");
            }
        }
        const auto conecta = reporter.times.find(std::string("hisKarBenchConecta/") + filas);
        const auto piso = reporter.times.find(std::string("hisKarBenchPiso/") + filas);
        if (conecta != reporter.times.end() && piso != reporter.times.end() && piso->second > 0) {
            std::printf(
                "ratio Conecta/decode and a bare view given the grid's widths, %s rows: %.3f (goal <= 2)\n",
                filas, conecta->second / piso->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
