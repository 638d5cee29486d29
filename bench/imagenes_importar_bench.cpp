// The image import's list of a folder of 500 pictures of 200 KB each, for 20 000 employees: the
// list built and the packet the run sends written with every picture's bytes in it, against
// reading the same files alone; with the memory that road adds at its peak against the
// pictures' total (goal: at most 2.5).
//
// Reading the files alone is no fair floor: the packet the run sends holds every picture, so at
// least one copy of each into a buffer of the pictures' total, new for each run (its pages are
// touched for the first time), cannot be avoided. The goal (at most 1.5) is held against that:
// the files read and each appended to one buffer of their total size; the ratio to reading alone
// stays as information. The list and that floor are timed in pairs, one of each in turn, the
// median of the pairs' ratios the figure: both stream 100 MB through memory, whose speed on a shared
// machine moves by a half from one second to the next (measured apart, unchanged code gave 0.87
// in one run and 1.42 in another). Budget on 2 cores: the list of 500 pictures of 200 KB is made
// and packed in under 0.3 s.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/ole_variant.h"
#include "recursos/importacion_imagenes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kIibArchivos = 500;
constexpr int kIibTamano = 200 * 1024;

const char *const kIibApellidos[] = {"Hernández", "Hernández Ávila", "Martínez", "Núñez",        "Ordóñez",
                                     "Peña",      "Peñaloza",        "Gómez",    "Gómez Farías", "Ibáñez"};
const char *const kIibNombres[] = {"José Ángel", "José Luis", "María José", "María Inés", "Sofía", "Íñigo"};

struct IibDatos
{
    std::unique_ptr<QTemporaryDir> carpeta;
    QHash<int, QString> empleados;
    qint64 bytes = 0;
    long picoKb = -1;
};

IibDatos &iib()
{
    static IibDatos datos;
    return datos;
}

// JPEG's opening bytes, then noise up to the size: what the list reads of a picture is its name,
// its first bytes and, for the run, all of it.
void iibPrepara()
{
    iib().carpeta = std::make_unique<QTemporaryDir>();
    QRandomGenerator azar(44);
    for (int i = 0; i < kIibArchivos; ++i) {
        QByteArray bytes = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000");
        bytes.resize(kIibTamano);
        for (qsizetype b = 20; b < bytes.size(); b += 4) {
            const quint32 v = azar.generate();
            std::memcpy(bytes.data() + b, &v, std::min<qsizetype>(4, bytes.size() - b));
        }
        QFile f(iib().carpeta->filePath(QStringLiteral("%1.jpg").arg(1 + 7 * i)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        iib().bytes += bytes.size();
    }
    for (int i = 1; i <= 20000; ++i) {
        iib().empleados.insert(i, QString::fromUtf8(kIibApellidos[i % 10]) + QStringLiteral(", ") +
                                      QString::fromUtf8(kIibNombres[i % 6]));
    }
}

// The list and its packet with every picture; the packet's size.
qsizetype iibLista()
{
    cardo::ClientDataSet imagenes;
    cardo::ImportacionImagenes::llena(imagenes, iib().empleados, iib().carpeta->path(),
                                      QStringLiteral("*.jpg"), QStringLiteral("FOTO"),
                                      QString::fromUtf8("Importación"));
    const cardo::ImportacionImagenes::PaqueteImagenes envio =
        cardo::ImportacionImagenes::paqueteConImagenes(imagenes, iib().carpeta->path());
    return envio.filas == kIibArchivos ? cardo::OleVariant::fromByteArray(envio.paquete).toByteArray().size()
                                       : 0;
}

void iibListaBench(benchmark::State &state)
{
    for (auto _ : state) {
        if (iibLista() < iib().bytes) {
            state.SkipWithError("the packet lacks the pictures");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * iib().bytes);
}
BENCHMARK(iibListaBench)->Unit(benchmark::kMillisecond);

// The review list alone: a row per picture of an employee, its bytes read when it is sent.
void iibSoloListaBench(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::ClientDataSet imagenes;
        const int filas = cardo::ImportacionImagenes::llena(imagenes, iib().empleados, iib().carpeta->path(),
                                                            QStringLiteral("*.jpg"), QStringLiteral("FOTO"),
                                                            QString::fromUtf8("Importación"));
        if (filas != kIibArchivos) {
            state.SkipWithError("the list lacks pictures");
            break;
        }
    }
}
BENCHMARK(iibSoloListaBench)->Unit(benchmark::kMillisecond);

void iibLeeBench(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 leidos = 0;
        const QString carpeta = iib().carpeta->path();
        for (const QString &nombre : QDir(carpeta).entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
            QFile f(carpeta + u'/' + nombre);
            if (f.open(QIODevice::ReadOnly)) {
                leidos += f.readAll().size();
            }
        }
        if (leidos != iib().bytes) {
            state.SkipWithError("the files are not all there");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * iib().bytes);
}
BENCHMARK(iibLeeBench)->Unit(benchmark::kMillisecond);

// The fair floor: the same files read, each copied once into one new buffer of their total; the
// bytes copied.
qint64 iibLeeEnPaquete()
{
    QByteArray paquete;
    paquete.reserve(iib().bytes);
    const QString carpeta = iib().carpeta->path();
    for (const QString &nombre : QDir(carpeta).entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile f(carpeta + u'/' + nombre);
        if (f.open(QIODevice::ReadOnly)) {
            paquete.append(f.readAll());
        }
    }
    benchmark::DoNotOptimize(paquete.constData());
    return paquete.size();
}

void iibLeeEnPaqueteBench(benchmark::State &state)
{
    for (auto _ : state) {
        if (iibLeeEnPaquete() != iib().bytes) {
            state.SkipWithError("the files are not all there");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * iib().bytes);
}
BENCHMARK(iibLeeEnPaqueteBench)->Unit(benchmark::kMillisecond);

// The list and its fair floor in pairs, each timed alone.
cardo::BenchPar gIibPar;

template <class Paso> bool iibCronometra(Paso paso, double &segundos)
{
    const auto inicio = std::chrono::steady_clock::now();
    const bool completo = paso() >= iib().bytes;
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return completo;
}

void iibPares(benchmark::State &state)
{
    cardo::benchPares(
        state, [](double &segundos) { return iibCronometra(iibLista, segundos); },
        [](double &segundos) { return iibCronometra(iibLeeEnPaquete, segundos); }, gIibPar,
        "the packet lacks the pictures", "the files are not all there");
    state.SetBytesProcessed(state.iterations() * 2 * iib().bytes);
}
BENCHMARK(iibPares)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    iibPrepara();
    // The peak one road adds over the resident memory before it.
    iibLista();
    const long antes = cardo::benchEstadoKb("VmRSS");
    cardo::benchReiniciaPico();
    iibLista();
    iib().picoKb = cardo::benchEstadoKb("VmHWM") - antes;
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    cardo::benchRazonPares(
        "image list of 500 pictures of 200 KB made and packed", "300 ms", "its floor", gIibPar,
        "image list of 500 pictures of 200 KB with their bytes / reading the files into one "
        "buffer of their total",
        "<= 1.5");
    if (tiempo("iibListaBench") > 0 && tiempo("iibLeeEnPaqueteBench") > 0) {
        std::printf(
            "ratio image list of 500 pictures of 200 KB with their bytes / reading the files into one "
            "buffer of their total, measured apart: %.2f (information: held to the pairs above)\n",
            tiempo("iibListaBench") / tiempo("iibLeeEnPaqueteBench"));
    }
    if (tiempo("iibListaBench") > 0 && tiempo("iibLeeBench") > 0) {
        std::printf("ratio image list of 500 pictures of 200 KB with their bytes / reading the files: %.2f "
                    "(information)\n",
                    tiempo("iibListaBench") / tiempo("iibLeeBench"));
    }
    if (tiempo("iibSoloListaBench") > 0 && tiempo("iibLeeBench") > 0) {
        std::printf("ratio image review list (bytes read when sent) / reading the files: %.2f\n",
                    tiempo("iibSoloListaBench") / tiempo("iibLeeBench"));
    }
    std::printf("ratio image list's peak memory / pictures' total: %.2f (goal <= 2.5; %ld KB over %lld KB)\n",
                double(iib().picoKb) * 1024.0 / double(iib().bytes), iib().picoKb,
                static_cast<long long>(iib().bytes / 1024));
    benchmark::Shutdown();
    return 0;
}
