// Loading 10 000 fingerprint templates (about 13 MB of Base64, 2 000 people with five fingers each)
// the way an enrolling computer does: each row of the templates' data set decoded, written to a
// private file of its own, handed to the reader's library (a fake that keeps the file's name) and
// deleted. The reference decodes the same texts with Qt's plain Base64 decoder, writes each to a
// file and deletes it, in the same run; the ratio of the two is printed at the end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/plantilla_huella.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

// 2 000 people with 5 fingers make the 10 000 templates. Each has 975 bytes, a multiple of three,
// so its Base64 is 1 300 characters without padding: 13 million characters in all.
constexpr int kPersonas = 2000;
constexpr int kDedos = 5;
// A template of a fingerprint reader is about a kilobyte.
constexpr int kBytesPlantilla = 975;

// The same templates twice: as rows of the data set for the measured load, and as three parallel
// lists for the reference. Position i means the same finger in the three lists, so they must be
// filled together.
struct PlantillasBench
{
    std::vector<QString> textos;
    std::vector<int> numeros;
    std::vector<int> indices;
    cardo::ClientDataSet plantillas;
};

// Built on the first call and shared by both benchmarks. The object is never deleted, so no
// destructor runs for it when the program ends.
PlantillasBench &plantillasBench()
{
    static PlantillasBench *datos = [] {
        auto *d = new PlantillasBench;
        // A fixed seed, so that each run of the program works on the same bytes and its figures
        // can be compared with earlier ones.
        std::mt19937 azar(20261219);
        std::uniform_int_distribution<int> byte(0, 255);
        d->plantillas.addFieldDef({QStringLiteral("HU_ID"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("ID_NUMERO"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("HU_INDICE"), cardo::FieldType::Integer});
        d->plantillas.addFieldDef({QStringLiteral("HU_HUELLA"), cardo::FieldType::Memo});
        d->plantillas.createDataSet();
        int folio = 0;
        for (int persona = 1; persona <= kPersonas; ++persona) {
            for (int dedo = 1; dedo <= kDedos; ++dedo) {
                // The array starts without values because the loop below writes each of its bytes.
                QByteArray bytes(kBytesPlantilla, Qt::Uninitialized);
                for (char &b : bytes) {
                    b = char(byte(azar));
                }
                const QString texto = cardo::codificaPlantillaHuella(bytes);
                d->textos.push_back(texto);
                d->numeros.push_back(persona);
                d->indices.push_back(dedo);
                d->plantillas.append();
                // The numbers run from 1 across all people: the first finger of person 2 gets 6.
                d->plantillas.field(QStringLiteral("HU_ID")).setAsInteger(++folio);
                d->plantillas.field(QStringLiteral("ID_NUMERO")).setAsInteger(persona);
                d->plantillas.field(QStringLiteral("HU_INDICE")).setAsInteger(dedo);
                d->plantillas.field(QStringLiteral("HU_HUELLA")).setAsString(texto);
                d->plantillas.post();
            }
        }
        return d;
    }();
    return *datos;
}

void plantillasBenchCarga(benchmark::State &state)
{
    PlantillasBench &d = plantillasBench();
    QTemporaryDir carpeta;
    QStringList cargadas;
    // Room for all the names is taken before the timer starts, so the lists do not grow while the
    // load is measured.
    cargadas.reserve(qsizetype(d.textos.size()));
    std::vector<int> reportadas;
    reportadas.reserve(d.textos.size());
    // The steps stand in for the reader: no row is turned down, and the file names and row numbers
    // are only noted. They hold references to the two lists, which have to outlive them.
    const cardo::PasosCargaPlantillas pasos{
        .toma = [](int, int) { return true; },
        .carga = [&cargadas](const QString &archivo) { cargadas.append(archivo); },
        .cargada = [&reportadas](int id) { reportadas.push_back(id); }};
    for (auto _ : state) {
        // Emptied each round, so that the check after the loop sees the names of the last round
        // alone.
        cargadas.clear();
        reportadas.clear();
        const int n = cardo::cargaPlantillasHuella(d.plantillas, carpeta.path(), pasos);
        benchmark::DoNotOptimize(n);
    }
    // Guards the measure outside the timer: a file still in the folder, or a count other than 10
    // 000, means the load skipped part of its work and its time says nothing.
    if (!QDir(carpeta.path()).isEmpty() || cargadas.size() != qsizetype(d.textos.size())) {
        state.SkipWithError("templates left behind or not loaded");
    }
    state.SetItemsProcessed(state.iterations() * qint64(d.textos.size()));
}
BENCHMARK(plantillasBenchCarga)->Unit(benchmark::kMillisecond);

void plantillasBenchReferencia(benchmark::State &state)
{
    PlantillasBench &d = plantillasBench();
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    for (auto _ : state) {
        for (std::size_t i = 0; i < d.textos.size(); ++i) {
            // Base64 is plain ASCII, so the conversion to Latin-1 loses nothing.
            const QByteArray bytes = QByteArray::fromBase64(d.textos[i].toLatin1());
            // Person and finger together make the name unique: person 7, finger 3 gives 7_3.tem.
            const QString archivo =
                dir.filePath(QStringLiteral("%1_%2.tem").arg(d.numeros[i]).arg(d.indices[i]));
            QFile f(archivo);
            // A short write counts as a failure too. Returning is allowed here because
            // SkipWithError has already marked the run.
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                state.SkipWithError("could not write");
                return;
            }
            // Closing flushes what QFile still holds in its buffer, so the bytes are really
            // written before the file is removed.
            f.close();
            QFile::remove(archivo);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(d.textos.size()));
}
BENCHMARK(plantillasBenchReferencia)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qint64 base64 = 0;
    // This first call of plantillasBench also builds the templates, which keeps that work out of
    // the first benchmark's time.
    for (const QString &texto : plantillasBench().textos) {
        base64 += texto.size();
    }
    std::printf("templates: %zu, Base64: %.1f MB\n", plantillasBench().textos.size(), double(base64) / 1e6);
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double nuestro = reporter.tiempo("plantillasBenchCarga");
    const double referencia = reporter.tiempo("plantillasBenchReferencia");
    // Both times are 0 unless both benchmarks ran, for example under a filter; then no ratio is
    // printed.
    if (nuestro > 0 && referencia > 0) {
        std::printf("load of 10 000 templates: %.3f s; ratio load/plain decode, write and delete: %.2f\n",
                    nuestro, nuestro / referencia);
    }
    benchmark::Shutdown();
    return 0;
}
