// The position list of the training and certification matrices with 10 000 positions, each
// figure against a reference doing part of the same work in the same run:
// - filling the list (the positions packet decoded, the active ones kept as "code=description",
//   one checkable item per position holding its code) against decoding the packet alone;
// - the OK's check of which of the 10 000 ticked positions the matrix lacks, with 10 000 already
//   in the matrix (half of them ticked), against only building a hash set of the 10 000 codes.
// Prints the ratios with their goals.
#include "bench/bench_ratio_reporter.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/puestos.h"
#include "catalogos/widgets/lista_puestos.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

#include <QApplication>
#include <QListWidget>
#include <QSet>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kListaPuestosBenchCuantos = 10000;

QString listaPuestosBenchCodigo(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Positions with accented names sharing prefixes, short codes, one in twenty inactive.
const QByteArray &listaPuestosBenchPaquete()
{
    static const QByteArray paquete = [] {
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
        std::mt19937 random(20261217);
        std::uniform_int_distribution<int> nombre(0, 9);
        std::uniform_int_distribution<int> clase(0, 7);
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            d.append();
            d.fieldAt(0).setAsString(listaPuestosBenchCodigo(i));
            d.fieldAt(1).setAsString(QString::fromUtf8(nombres[nombre(random)]) +
                                     QStringLiteral(" %1").arg(i % 97));
            d.fieldAt(2).setAsString(QString::fromLatin1(clasificaciones[clase(random)]));
            d.fieldAt(3).setAsString(QStringLiteral("5101-%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
            d.fieldAt(4).setAsString(QStringLiteral("Position %1").arg(i));
            d.fieldAt(5).setAsString(i % 20 == 19 ? QStringLiteral("N") : QStringLiteral("S"));
            d.post();
        }
        return d.data();
    }();
    return paquete;
}

void listaPuestosBenchLlena(benchmark::State &state)
{
    cardo::DmCatalogos dm{cardo::ContextoCatalogos{}};
    cardo::ListaPuestos lista(dm);
    const QByteArray &paquete = listaPuestosBenchPaquete();
    for (auto _ : state) {
        lista.llenaCon(cardo::PuestosCatalogos::listaPuestosDePaquete(paquete, true));
        benchmark::DoNotOptimize(lista.lista()->count());
    }
}
BENCHMARK(listaPuestosBenchLlena)->Unit(benchmark::kMillisecond);

void listaPuestosBenchDecodifica(benchmark::State &state)
{
    const QByteArray &paquete = listaPuestosBenchPaquete();
    for (auto _ : state) {
        cardo::VelaLookupDataSet puestos;
        puestos.setData(paquete);
        benchmark::DoNotOptimize(puestos.recordCount());
    }
}
BENCHMARK(listaPuestosBenchDecodifica)->Unit(benchmark::kMillisecond);

// The codes that the list keeps beside its items, all ticked.
const QStringList &listaPuestosBenchMarcados()
{
    static const QStringList marcados = [] {
        QStringList lista;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            lista.append(listaPuestosBenchCodigo(i));
        }
        return lista;
    }();
    return marcados;
}

// Half of the ticked positions are already there, and as many others the list does not show.
const QSet<QString> &listaPuestosBenchMatriz()
{
    static const QSet<QString> matriz = [] {
        QSet<QString> codigos;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            codigos.insert(listaPuestosBenchCodigo(i % 2 == 0 ? i : kListaPuestosBenchCuantos + i));
        }
        return codigos;
    }();
    return matriz;
}

void listaPuestosBenchRevisa(benchmark::State &state)
{
    const QStringList &marcados = listaPuestosBenchMarcados();
    const QSet<QString> &matriz = listaPuestosBenchMatriz();
    for (auto _ : state) {
        const QStringList nuevos = cardo::codigosPorAgregar(marcados, matriz);
        benchmark::DoNotOptimize(nuevos.size());
    }
}
BENCHMARK(listaPuestosBenchRevisa)->Unit(benchmark::kMicrosecond);

void listaPuestosBenchConjunto(benchmark::State &state)
{
    const QStringList &codigos = listaPuestosBenchMarcados();
    for (auto _ : state) {
        QSet<QString> conjunto;
        conjunto.reserve(codigos.size());
        for (const QString &c : codigos) {
            conjunto.insert(c);
        }
        benchmark::DoNotOptimize(conjunto.size());
    }
}
BENCHMARK(listaPuestosBenchConjunto)->Unit(benchmark::kMicrosecond);

void listaPuestosBenchRazon(const cardo::BenchRatioReporter &reporter, const char *medido,
                            const char *referencia, const char *texto)
{
    const auto t = reporter.times.find(medido);
    const auto ref = reporter.times.find(referencia);
    if (t != reporter.times.end() && ref != reporter.times.end() && ref->second > 0) {
        std::printf("%s: %.3f\n", texto, t->second / ref->second);
    }
}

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
    listaPuestosBenchPaquete();
    listaPuestosBenchMarcados();
    listaPuestosBenchMatriz();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    listaPuestosBenchRazon(reporter, "listaPuestosBenchLlena", "listaPuestosBenchDecodifica",
                           "ratio filling the list / decoding the positions packet (goal <= 2.0)");
    listaPuestosBenchRazon(reporter, "listaPuestosBenchRevisa", "listaPuestosBenchConjunto",
                           "ratio already-present check / building the code set (goal <= 2.0)");
    benchmark::Shutdown();
    return 0;
}
