// The catalogue kit's screens over realistic catalogues, each against a reference doing part of
// the same work in the same run:
// - opening the positions screen over 10 000 rows (decode, model, footer count, best fit) against
//   decoding the same packet and opening the same screen over an empty catalogue: decoding alone
//   leaves out the screen's widgets, which no catalogue can open without (about as long as the
//   decoding at 10 000 rows), so the goal is held against both; the ratio to decoding alone
//   stays as information;
// - the best fit over 100 000 rows against 10 000 (it samples a bounded number of rows);
// - importing 20 000 sub-account lines up to the send against reading the lines alone;
// - grouping 10 000 positions by classification against sorting them by that column.
// Prints the ratios at the end. Budget on 2 cores: the screen of 10 000 positions opens in under
// 10 ms.
#include "bench/bench_ratio_reporter.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/importa_sub_cuentas.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

// Positions with accented names sharing prefixes, short codes and a few dozen classifications.
QByteArray puestosPaquete(int renglones)
{
    using cardo::FieldType;
    cardo::ClientDataSet d;
    d.addFieldDef({QStringLiteral("PU_CODIGO"), FieldType::String, 8});
    d.addFieldDef({QStringLiteral("PU_DESCRIP"), FieldType::String, 30});
    d.addFieldDef({QStringLiteral("PU_CLASIFI"), FieldType::String, 6});
    d.addFieldDef({QStringLiteral("PU_SUB_CTA"), FieldType::String, 30});
    d.addFieldDef({QStringLiteral("PU_INGLES"), FieldType::String, 30});
    d.addFieldDef({QStringLiteral("PU_ACTIVO"), FieldType::String, 1});
    d.createDataSet();
    d.setLogChanges(false);
    const char *const nombres[] = {"Operador de máquina",      "Operador de montacargas",
                                   "Auxiliar de almacén",      "Auxiliar de nóminas",
                                   "Supervisor de producción", "Supervisor de calidad",
                                   "Técnico de mantenimiento", "Técnico eléctrico",
                                   "Jefe de compras",          "Jefe de logística"};
    const char *const clasificaciones[] = {"ADM", "OPE", "TEC", "SUP", "DIR", "VTA", "ALM", "MAN"};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> nombre(0, 9);
    std::uniform_int_distribution<int> clase(0, 7);
    for (int i = 0; i < renglones; ++i) {
        d.append();
        d.fieldAt(0).setAsString(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
        d.fieldAt(1).setAsString(QString::fromUtf8(nombres[nombre(random)]) +
                                 QStringLiteral(" %1").arg(i % 97));
        d.fieldAt(2).setAsString(QString::fromLatin1(clasificaciones[clase(random)]));
        d.fieldAt(3).setAsString(QStringLiteral("5101-%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
        d.fieldAt(4).setAsString(QStringLiteral("Position %1").arg(i));
        d.fieldAt(5).setAsString(QStringLiteral("S"));
        d.post();
    }
    return d.data();
}

const QByteArray &paquete(int renglones)
{
    static const QByteArray diez = puestosPaquete(10000);
    static const QByteArray cien = puestosPaquete(100000);
    static const QByteArray vacio = puestosPaquete(0);
    return renglones == 10000 ? diez : renglones == 0 ? vacio : cien;
}

cardo::ConfigPantallaTabla configPuestos(cardo::VelaLookupDataSet &ds)
{
    return {.dataSet = "cdsPuestos",
            .caption = "Puestos",
            .columnas = {{"PU_CODIGO", "Código"},
                         {"PU_DESCRIP", "Descripción"},
                         {"PU_CLASIFI", "Clasificación"},
                         {"PU_SUB_CTA", "Subcuenta"},
                         {"PU_INGLES", "Inglés"}},
            .fuente = [&ds](const QString &) -> cardo::VelaClientDataSet * { return &ds; },
            .modoGrid = false,
            .agrupa = true,
            .noAgrupables = {"PU_CODIGO", "PU_DESCRIP", "PU_SUB_CTA", "PU_INGLES"}};
}

void nuevoLookup(cardo::VelaLookupDataSet &ds, int renglones)
{
    ds.setLookupName(QStringLiteral("Catálogo de Puestos"));
    ds.setLookupKeyField(QStringLiteral("PU_CODIGO"));
    ds.setLookupDescriptionField(QStringLiteral("PU_DESCRIP"));
    ds.alAdquirirDatos = [renglones](cardo::VelaClientDataSet &d) { d.setData(paquete(renglones)); };
}

// Opening the screen: the data set decodes the packet, the grid takes it, the footer counts and
// the columns are fitted when it shows.
// The lookup set up for the rows, and the screen's configuration over it.
cardo::ConfigPantallaTabla preparaLookup(cardo::VelaLookupDataSet &ds, int renglones)
{
    nuevoLookup(ds, renglones);
    return configPuestos(ds);
}

// The positions screen over the rows, open and shown.
struct PantallaAbierta
{
    cardo::VelaLookupDataSet ds;
    cardo::PantallaTabla pantalla;

    explicit PantallaAbierta(int renglones)
        : pantalla(preparaLookup(ds, renglones))
    {
        pantalla.resize(900, 500);
        pantalla.doConnect();
        pantalla.show();
    }
};

void abrePantalla(int renglones)
{
    PantallaAbierta abierta(renglones);
    benchmark::DoNotOptimize(abierta.pantalla.grid()->textoPie(0));
    abierta.pantalla.doDisconnect();
}

void abre(benchmark::State &state, int renglones)
{
    for (auto _ : state) {
        abrePantalla(renglones);
    }
}

void catalogoBenchAbrePantalla(benchmark::State &state)
{
    abre(state, 10000);
}
BENCHMARK(catalogoBenchAbrePantalla)->Unit(benchmark::kMillisecond);

void catalogoBenchDecodifica(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::VelaLookupDataSet ds;
        ds.setData(paquete(10000));
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(catalogoBenchDecodifica)->Unit(benchmark::kMillisecond);

// The fair floor of the opening: the packet decoded, and the same screen opened over no rows.
void catalogoBenchDecodificaYAbreVacia(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::VelaLookupDataSet ds;
        ds.setData(paquete(10000));
        benchmark::DoNotOptimize(ds.recordCount());
        abrePantalla(0);
    }
}
BENCHMARK(catalogoBenchDecodificaYAbreVacia)->Unit(benchmark::kMillisecond);

// The best fit alone, on a screen already open.
void ajuste(benchmark::State &state, int renglones)
{
    PantallaAbierta abierta(renglones);
    cardo::PantallaTabla &pantalla = abierta.pantalla;
    for (auto _ : state) {
        pantalla.doBestFit();
    }
    pantalla.doDisconnect();
}

void catalogoBenchAjuste100k(benchmark::State &state)
{
    ajuste(state, 100000);
}
BENCHMARK(catalogoBenchAjuste100k)->Unit(benchmark::kMillisecond);

void catalogoBenchAjuste10k(benchmark::State &state)
{
    ajuste(state, 10000);
}
BENCHMARK(catalogoBenchAjuste10k)->Unit(benchmark::kMillisecond);

// Grouping by classification against sorting by that column, on the open screen.
void catalogoBenchAgrupa(benchmark::State &state)
{
    cardo::VelaLookupDataSet ds;
    nuevoLookup(ds, 10000);
    cardo::PantallaTabla pantalla(configPuestos(ds));
    pantalla.doConnect();
    pantalla.show();
    cardo::VelaGrid &grid = *pantalla.grid();
    const int columna = grid.tableModel()->columnOf(QStringLiteral("PU_CLASIFI"));
    for (auto _ : state) {
        grid.agrupaPor(columna);
        benchmark::DoNotOptimize(grid.grupos().size());
        grid.desagrupa();
    }
    pantalla.doDisconnect();
}
BENCHMARK(catalogoBenchAgrupa)->Unit(benchmark::kMillisecond);

void catalogoBenchOrdena(benchmark::State &state)
{
    cardo::VelaLookupDataSet ds;
    nuevoLookup(ds, 10000);
    cardo::PantallaTabla pantalla(configPuestos(ds));
    pantalla.doConnect();
    pantalla.show();
    cardo::VelaGrid &grid = *pantalla.grid();
    const int columna = grid.tableModel()->columnOf(QStringLiteral("PU_CLASIFI"));
    for (auto _ : state) {
        // Ascending each time: the index is dropped first, as grouping does.
        if (!ds.indexName().isEmpty()) {
            ds.deleteIndex(ds.indexName());
        }
        grid.ordenarPor(columna);
        benchmark::DoNotOptimize(ds.recordCount());
    }
    pantalla.doDisconnect();
}
BENCHMARK(catalogoBenchOrdena)->Unit(benchmark::kMillisecond);

// 20 000 lines for a catalogue of 20 000 positions.
const QString &archivoSubCuentas()
{
    static QTemporaryDir carpeta;
    static const QString ruta = [] {
        const QString r = carpeta.filePath(QStringLiteral("subcuentas.txt"));
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 20000; ++i) {
            f.write(QStringLiteral("P%1,6100-%2-%3\r\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i % 100, 2, 10, QLatin1Char('0'))
                        .arg(i % 7)
                        .toUtf8());
        }
        return r;
    }();
    return ruta;
}

void catalogoBenchImporta(benchmark::State &state)
{
    const QByteArray veinte = puestosPaquete(20000);
    cardo::DialogScript cajas;
    // The catalogue of each round is made and let go outside the timing.
    std::unique_ptr<cardo::VelaLookupDataSet> ds;
    int enviados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ds = std::make_unique<cardo::VelaLookupDataSet>();
        ds->setData(veinte);
        // Up to the send: the delta is taken, not posted anywhere.
        ds->alEnviarDatos = [&enviados](cardo::VelaClientDataSet &d) {
            enviados = d.changeCount();
            d.mergeChangeLog();
        };
        cajas.answer(cardo::mrOk);
        state.ResumeTiming();
        cardo::ImportaSubCuentas importa;
        importa.campoCodigo = QStringLiteral("PU_CODIGO");
        importa.campoSubCuenta = QStringLiteral("PU_SUB_CTA");
        importa.dataSetCatalogo = ds.get();
        importa.importaAscii(archivoSubCuentas());
        benchmark::DoNotOptimize(enviados);
        state.PauseTiming();
        ds.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(catalogoBenchImporta)->Unit(benchmark::kMillisecond);

void catalogoBenchLeeLineas(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(archivoSubCuentas());
        f.open(QIODevice::ReadOnly);
        int pares = 0;
        for (const QByteArray &linea : f.readAll().split('\n')) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString texto = decoder.decode(linea);
            pares += texto.indexOf(u',') >= 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(pares);
    }
}
BENCHMARK(catalogoBenchLeeLineas)->Unit(benchmark::kMillisecond);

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
    paquete(10000);
    paquete(100000);
    archivoSubCuentas();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct
    {
        const char *nombre;
        const char *trabajo;
        const char *referencia;
        double meta;
    } razones[] = {
        {"opening the screen / decoding and the same screen opened empty", "catalogoBenchAbrePantalla",
         "catalogoBenchDecodificaYAbreVacia", 2.0},
        {"opening the screen / decoding alone (information)", "catalogoBenchAbrePantalla",
         "catalogoBenchDecodifica", 0.0},
        {"best fit 100 000 / 10 000 rows", "catalogoBenchAjuste100k", "catalogoBenchAjuste10k", 1.5},
        {"import 20 000 lines / reading them", "catalogoBenchImporta", "catalogoBenchLeeLineas", 3.0},
        {"grouping / sorting by classification", "catalogoBenchAgrupa", "catalogoBenchOrdena", 2.0},
    };
    for (const auto &r : razones) {
        const auto t = reporter.times.find(r.trabajo);
        const auto ref = reporter.times.find(r.referencia);
        if (t != reporter.times.end() && ref != reporter.times.end() && ref->second > 0) {
            if (r.meta > 0) {
                std::printf("ratio %s: %.3f (goal <= %.1f)\n", r.nombre, t->second / ref->second, r.meta);
            } else {
                std::printf("ratio %s: %.3f\n", r.nombre, t->second / ref->second);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
