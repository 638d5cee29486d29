// The plazas' proposed-employee check and the image import list, printed as ratios measured in the
// same run:
//  - whether an employee is among the proposed ones for new plazas, with 2 000 proposed against 20
//    (goal: at most 2, constant time);
//  - the image list of a folder of 5 000 pictures for 20 000 importable employees, against reading
//    the same files alone (goal: at most 1.5); with the resident memory the list added for 1 000
//    and for 5 000 files, which must not grow with the pictures' bytes.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "recursos/dm_recursos.h"
#include "recursos/importacion_imagenes.h"
#include "recursos/plazas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Indexed with i % 10, and the first names with i % 6, so the lengths must match those numbers.
// Together they give 30 different names, which the 20 000 employees share.
const char *const kPibApellidos[] = {"Hernández", "Hernández Ávila", "Martínez", "Martín",
                                     "Núñez",     "Ordóñez",         "Peña",     "Peñaloza",
                                     "Gómez",     "Gómez Farías"};
const char *const kPibNombres[] = {"José Ángel", "José Luis", "María José", "María Inés", "Sofía", "Íñigo"};

// The proposed employees: every third number from 1 000 on.
std::unique_ptr<cardo::DmRecursos> pibModuloConPropuestos(int propuestos)
{
    auto dm = std::make_unique<cardo::DmRecursos>(cardo::ContextoRecursos{});
    cardo::ClientDataSet lista;
    lista.addFieldDef({.name = QStringLiteral("CB_CODIGO"), .type = cardo::FieldType::Integer});
    lista.createDataSet();
    // One row more than asked for, because the last is the one being edited. For 20 proposed the
    // rows run from 1 000 to 1 060: 1 060 is the current row and 1 000 to 1 057 are the proposed
    // ones.
    for (int i = 0; i <= propuestos; ++i) {
        lista.append();
        lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(1000 + 3 * i);
        lista.post();
    }
    lista.last(); // the row being edited: the others are the proposed ones
    // This PlazasRecursos is gone after the statement, and pibPropuesto asks through another one
    // made on the same module. So the module has to be handed back to the caller with the list
    // already filled.
    cardo::PlazasRecursos(*dm).llenaFiltroEmpleados(lista);
    return dm;
}

void pibPropuesto(benchmark::State &state)
{
    const std::unique_ptr<cardo::DmRecursos> dm = pibModuloConPropuestos(int(state.range(0)));
    const cardo::PlazasRecursos plazas(*dm);
    // The numbers asked go round from 1 000 to 1 059. Both list sizes hold the same ones in that
    // range (1 000, 1 003 and so on to 1 057), so both get the same hits and misses and differ
    // only in the length of the list.
    int n = 0;
    for (auto _ : state) {
        // Half of the numbers asked are proposed, half are not.
        benchmark::DoNotOptimize(plazas.empleadoEnListaPlazas(1000 + (n++ % 60)));
    }
}
BENCHMARK(pibPropuesto)->Arg(20)->Arg(2000);

// The bytes returned are a JPEG of quality 75, matching the .jpg names of the files. Width (24 to
// 31) and hue change with i, so the pictures are not all alike.
QByteArray pibPng(int i)
{
    QImage imagen(24 + i % 8, 32, QImage::Format_RGB32);
    imagen.fill(QColor::fromHsv(i % 360, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "JPG", 75);
    return bytes;
}

// A folder of pictures named by employee number (every fourth employee, some with leading zeros),
// made once.
const QString &pibCarpeta(int archivos)
{
    // One folder for each number of files, kept until the process ends, when QTemporaryDir deletes
    // it. A second call with the same number finds the files already there.
    static std::map<int, std::unique_ptr<QTemporaryDir>> carpetas;
    std::unique_ptr<QTemporaryDir> &c = carpetas[archivos];
    if (!c) {
        c = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < archivos; ++i) {
            // The numbers are 1, 5, 9 and so on; with 5 000 files the last is 19 997, still within
            // the 20 000 employees, so no picture lacks an employee. Every tenth name is padded to
            // six digits: i = 10 gives 41 and 000041.jpg.
            const int numero = 1 + 4 * i;
            const QString nombre = i % 10 == 0 ? QStringLiteral("%1.jpg").arg(numero, 6, 10, QLatin1Char('0'))
                                               : QStringLiteral("%1.jpg").arg(numero);
            QFile f(c->filePath(nombre));
            f.open(QIODevice::WriteOnly);
            f.write(pibPng(i));
        }
    }
    // The reference returned points to one string that the next call overwrites. Callers that keep
    // the path copy it into a QString of their own.
    static QString ruta;
    ruta = c->path();
    return ruta;
}

// Made once, with the numbers 1 to 20 000 as keys.
const QHash<int, QString> &pibEmpleados()
{
    static const QHash<int, QString> empleados = [] {
        QHash<int, QString> e;
        for (int i = 1; i <= 20000; ++i) {
            e.insert(i, QString::fromUtf8(kPibApellidos[i % 10]) + QStringLiteral(", ") +
                            QString::fromUtf8(kPibNombres[i % 6]));
        }
        return e;
    }();
    return empleados;
}

void pibListaImagenes(benchmark::State &state)
{
    const QString carpeta = pibCarpeta(int(state.range(0)));
    cardo::ClientDataSet imagenes;
    int filas = 0;
    for (auto _ : state) {
        // The same data set is filled again in every round, so from the second round on the call
        // starts from a list that already has rows.
        filas = cardo::ImportacionImagenes::llena(imagenes, pibEmpleados(), carpeta, QStringLiteral("*.jpg"),
                                                  QStringLiteral("FOTO"), QString::fromUtf8("Importación"));
        benchmark::DoNotOptimize(filas);
    }
    // Shows the number of rows beside the time, so that a list that came out short can be noticed.
    state.counters["filas"] = filas;
}
BENCHMARK(pibListaImagenes)->Arg(5000)->Unit(benchmark::kMillisecond);

// The floor for the list: the folder's names are read and each file is read whole, with no
// decoding and no rows.
void pibLeeArchivos(benchmark::State &state)
{
    const QString carpeta = pibCarpeta(int(state.range(0)));
    for (auto _ : state) {
        qint64 bytes = 0;
        const QStringList nombres = QDir(carpeta).entryList(QDir::Files);
        for (const QString &nombre : nombres) {
            QFile f(carpeta + QLatin1Char('/') + nombre);
            if (f.open(QIODevice::ReadOnly)) {
                bytes += f.readAll().size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(pibLeeArchivos)->Arg(5000)->Unit(benchmark::kMillisecond);

// Linux gives these figures in pages. The first number is read only to reach the second, the
// resident pages. With pages of 4 096 bytes, 2 500 of them are 10 000 KiB. The result is 0 when
// the file cannot be read.
long pibResidenteKb()
{
    long paginas = 0;
    long residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) {
            residentes = 0;
        }
        std::fclose(f);
    }
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident memory that listing a folder adds, in KiB.
long pibMemoriaLista(int archivos)
{
    const QString carpeta = pibCarpeta(archivos);
    // The folder and the employees are made before the first reading, so that their memory is not
    // charged to the list.
    pibEmpleados();
    const long antes = pibResidenteKb();
    cardo::ClientDataSet imagenes;
    cardo::ImportacionImagenes::llena(imagenes, pibEmpleados(), carpeta, QStringLiteral("*.jpg"),
                                      QStringLiteral("FOTO"), QString());
    // The data set is still alive when this second reading is taken, so the rows it holds are
    // counted.
    return pibResidenteKb() - antes;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    // Has to be set before the application object is made, which is when Qt picks its platform;
    // the program then needs no display. The attribute above also has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    // The names carry the argument after a slash, as the library builds them. A benchmark that did
    // not run gives 0 and its ratio is not printed.
    const double p20 = tiempo("pibPropuesto/20");
    const double p2000 = tiempo("pibPropuesto/2000");
    if (p20 > 0 && p2000 > 0) {
        std::printf("ratio proposed-employee check 2000/20 proposed: %.2f (goal <= 2)\n", p2000 / p20);
    }
    const double lista = tiempo("pibListaImagenes/5000");
    const double lectura = tiempo("pibLeeArchivos/5000");
    if (lista > 0 && lectura > 0) {
        std::printf(
            "ratio image list of 5000 files for 20000 employees/reading the files: %.2f (goal <= 1.5)\n",
            lista / lectura);
    }
    // Measured apart from the timed benchmarks. The folder of 1 000 files is made inside this
    // call, before its first memory reading.
    const long m1000 = pibMemoriaLista(1000);
    const long m5000 = pibMemoriaLista(5000);
    qint64 bytesImagenes = 0;
    // The size of the pictures is printed next to the memory: a list that kept their bytes would
    // add about this much.
    for (const QFileInfo &f : QDir(pibCarpeta(5000)).entryInfoList(QDir::Files)) {
        bytesImagenes += f.size();
    }
    std::printf("resident memory added by the list: %ld KiB for 1000 files, %ld KiB for 5000 files (%lld KiB "
                "of pictures in the folder)\n",
                m1000, m5000, static_cast<long long>(bytesImagenes / 1024));
    benchmark::Shutdown();
    return 0;
}
