// Loading a person's ten fingerprint templates into the reader the way the enrolment does: each
// row of the templates' data set decoded, written to a private file of its own, read and added by
// the simulated reader's library through the reader layer (which keeps its template file on disk)
// and deleted. The reference decodes the same texts with Qt's plain Base64 decoder, writes each to
// a file and deletes it, in the same run; the ratio of the two is printed at the end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/plantilla_huella.h"
#include "sistema/lector_huellas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kDedos = 10;
// A template of a fingerprint reader is about a kilobyte.
constexpr int kBytesPlantilla = 975;

struct CargaLectorBench
{
    std::vector<QString> textos;
    cardo::ClientDataSet plantillas;
};

CargaLectorBench &cargaLectorBench()
{
    static CargaLectorBench *datos = [] {
        auto *d = new CargaLectorBench;
        std::mt19937 azar(20261220);
        std::uniform_int_distribution<int> byte(0, 255);
        d->plantillas.addFieldDef({QStringLiteral("HU_ID"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("ID_NUMERO"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("HU_INDICE"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("HU_HUELLA"), cardo::FieldType::Memo});
        d->plantillas.createDataSet();
        for (int dedo = 1; dedo <= kDedos; ++dedo) {
            QByteArray bytes(kBytesPlantilla, Qt::Uninitialized);
            for (char &b : bytes) {
                b = char(byte(azar));
            }
            d->textos.push_back(cardo::codificaPlantillaHuella(bytes));
            d->plantillas.append();
            d->plantillas.field(QStringLiteral("HU_ID")).setAsInteger(dedo);
            d->plantillas.field(QStringLiteral("ID_NUMERO")).setAsInteger(1234);
            d->plantillas.field(QStringLiteral("HU_INDICE")).setAsInteger(dedo);
            d->plantillas.field(QStringLiteral("HU_HUELLA")).setAsString(d->textos.back());
            d->plantillas.post();
        }
        return d;
    }();
    return *datos;
}

void cargaLectorBenchCarga(benchmark::State &state)
{
    CargaLectorBench &d = cargaLectorBench();
    QTemporaryDir carpeta;
    QString motivo;
    const std::unique_ptr<cardo::BibliotecaLector> lector =
        cardo::BibliotecaLector::carga(QStringLiteral(CARDO_LECTOR_SIMULADO), &motivo);
    const QString base = QDir(carpeta.path()).filePath(QStringLiteral("temp.tem"));
    QFile(base).open(QIODevice::WriteOnly);
    if (!lector || lector->abre(base) != 0) {
        state.SkipWithError(qPrintable(motivo));
        return;
    }
    int reportadas = 0;
    const cardo::PasosCargaPlantillas pasos{
        .toma = [](int, int) { return true; },
        .carga = [&lector](const QString &archivo) { lector->cargaPlantilla(archivo); },
        .cargada = [&reportadas](int) { ++reportadas; }};
    for (auto _ : state) {
        reportadas = 0;
        benchmark::DoNotOptimize(cardo::cargaPlantillasHuella(d.plantillas, carpeta.path(), pasos));
    }
    lector->cierra();
    if (reportadas != kDedos || lector->abre(base) != 0 || lector->cuentaPlantillas() != kDedos) {
        state.SkipWithError("templates not loaded");
    }
    state.SetItemsProcessed(state.iterations() * kDedos);
}
BENCHMARK(cargaLectorBenchCarga)->Unit(benchmark::kMillisecond);

void cargaLectorBenchReferencia(benchmark::State &state)
{
    CargaLectorBench &d = cargaLectorBench();
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    for (auto _ : state) {
        for (std::size_t i = 0; i < d.textos.size(); ++i) {
            const QByteArray bytes = QByteArray::fromBase64(d.textos[i].toLatin1());
            const QString archivo = dir.filePath(QStringLiteral("1234_%1.tem").arg(i + 1));
            QFile f(archivo);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                state.SkipWithError("could not write");
                return;
            }
            f.close();
            QFile::remove(archivo);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDedos);
}
BENCHMARK(cargaLectorBenchReferencia)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double nuestro = reporter.tiempo("cargaLectorBenchCarga");
    const double referencia = reporter.tiempo("cargaLectorBenchReferencia");
    if (nuestro > 0 && referencia > 0) {
        std::printf("load of 10 templates into the reader: %.2f ms; ratio load/plain decode, write and "
                    "delete: %.2f\n",
                    nuestro * 1e3, nuestro / referencia);
    }
    benchmark::Shutdown();
    return 0;
}
