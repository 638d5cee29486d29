// The payroll movements files on the workstation. Import: a file of 100 000 lines (6 MB: the fixed
// movement layout and a comment column of 16 characters, as files from other systems carry) read
// into the lines data set and packed for the server, against reading the same file line by line
// with QFile alone; the memory the import takes above what was in use before it, per byte of the
// file, is the counter "memoria_por_byte". Export: 200 000 movements written by the process's writer, against
// the same bytes through a bare QSaveFile. Both sides in the same run; the ratios print at the end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/importa_archivo.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Names with accents and shared prefixes as a company's references are.
const char *const kMovBenchReferencias[] = {"Peña-01", "Peñasco",     "Año-2024", "Préstamo",  "PRÉS-02",
                                            "Núñez",   "Caja-Ahorro", "Bono",     "Bono-Prod", ""};

cardo::ClientDataSet &movBenchFilas(int n)
{
    static cardo::ClientDataSet ds;
    if (!ds.isActive()) {
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CO_NUMERO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("MO_MONTO"), cardo::FieldType::Float});
        ds.addFieldDef({QStringLiteral("MO_REFEREN"), cardo::FieldType::String, 10});
        ds.createDataSet();
        for (int i = 0; i < n; ++i) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1000 + i / 7);
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(1 + i % 97);
            ds.field(QStringLiteral("MO_MONTO")).setAsFloat((i % 2 == 0 ? 1 : -1) * (i * 13.37 + 0.5));
            ds.field(QStringLiteral("MO_REFEREN"))
                .setAsString(
                    QString::fromUtf8(kMovBenchReferencias[i % int(std::size(kMovBenchReferencias))]));
            ds.post();
        }
        ds.mergeChangeLog();
    }
    return ds;
}

QTemporaryDir &movBenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

cardo::VelaParams movBenchParametros(const QString &archivo, int formato)
{
    cardo::VelaParams p;
    p.addString(QStringLiteral("Archivo"), archivo);
    p.addInteger(QStringLiteral("Formato"), formato);
    return p;
}

// Comments of 16 characters, in CP850, with accents and shared prefixes.
const char *const kMovBenchComentarios[] = {"Pr\202stamo N\243\244ez  ", "Pr\x82stamo caja   ",
                                            "Bono de producci",          "Bono anual 2024 ",
                                            "Caja de ahorro  ",          "A\xA4o anterior    "};

// The import file: 100 000 lines of the movements export's fixed layout (its first 100 000 of
// 200 000 rows), each followed by a comment column; about 6 MB.
const QString &movBenchArchivoImporta()
{
    static const QString archivo = [] {
        const QString ruta = movBenchDir().filePath(QStringLiteral("Importa.Dat"));
        cardo::ClientDataSet cds;
        cardo::ExportaProcesos::exportaMovimientosNomina(
            movBenchParametros(ruta, 0).varValues(),
            cardo::OleVariant::fromByteArray(movBenchFilas(200000).data()), cds);
        QFile file(ruta);
        file.open(QIODevice::ReadOnly);
        const QByteArray todo = file.readAll();
        file.close();
        QByteArray salida;
        salida.reserve(6'100'000);
        qsizetype desde = 0;
        for (int linea = 0; linea < 100000; ++linea) {
            const qsizetype fin = todo.indexOf('\r', desde);
            salida.append(todo.constData() + desde, fin - desde);
            salida.append(kMovBenchComentarios[linea % int(std::size(kMovBenchComentarios))], 16);
            salida.append("\r\n", 2);
            desde = fin + 2;
        }
        file.open(QIODevice::WriteOnly);
        file.write(salida);
        return ruta;
    }();
    return archivo;
}

// The resident memory of the process now, and the most it reached since the last reset, in bytes.
qint64 movBenchMemoria(const char *clave)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &linea : status.readAll().split('\n')) {
        if (linea.startsWith(clave)) {
            return linea.mid(qsizetype(std::strlen(clave))).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

void movBenchReiniciaPico()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// One import: the lines read into their data set and packed; the packet's size.
qsizetype movBenchUnaImportacion(const QString &archivo)
{
    cardo::ClientDataSet lineas;
    lineas.addFieldDef({QStringLiteral("Renglon"), cardo::FieldType::String, 4096});
    cardo::ImportaArchivo::cargaArchivoEnDataSet(lineas, archivo, cardo::CodePage::Cp850);
    lineas.mergeChangeLog();
    const QByteArray datos = lineas.data();
    benchmark::DoNotOptimize(datos.data());
    return datos.size();
}

void movBenchImporta(benchmark::State &state)
{
    const QString &archivo = movBenchArchivoImporta();
    qsizetype paquete = 0;
    for (auto _ : state) {
        paquete = movBenchUnaImportacion(archivo);
    }
    // The memory, once more outside the timing: the heap the timed imports freed is given back
    // first so that this import cannot hide in it (and the timed ones do not pay for taking it
    // from the system again).
    malloc_trim(0);
    const qint64 antes = movBenchMemoria("VmRSS:");
    movBenchReiniciaPico();
    movBenchUnaImportacion(archivo);
    const qint64 memoria = movBenchMemoria("VmHWM:") - antes;
    state.counters["bytes_archivo"] = double(QFile(archivo).size());
    state.counters["bytes_paquete"] = double(paquete);
    state.counters["memoria_por_byte"] = double(memoria) / double(QFile(archivo).size());
}
BENCHMARK(movBenchImporta)->Unit(benchmark::kMillisecond);

void movBenchQFile(benchmark::State &state)
{
    const QString &archivo = movBenchArchivoImporta();
    for (auto _ : state) {
        QFile file(archivo);
        file.open(QIODevice::ReadOnly);
        int lineas = 0;
        while (!file.atEnd()) {
            const QByteArray linea = file.readLine();
            benchmark::DoNotOptimize(linea.data());
            ++lineas;
        }
        benchmark::DoNotOptimize(lineas);
    }
}
BENCHMARK(movBenchQFile)->Unit(benchmark::kMillisecond);

void movBenchExporta(benchmark::State &state)
{
    const cardo::OleVariant filas = cardo::OleVariant::fromByteArray(movBenchFilas(200000).data());
    const QString archivo = movBenchDir().filePath(QStringLiteral("Exporta.Dat"));
    const cardo::OleVariant parametros = movBenchParametros(archivo, 0).varValues();
    for (auto _ : state) {
        cardo::ClientDataSet cds;
        QString resultado = cardo::ExportaProcesos::exportaMovimientosNomina(parametros, filas, cds);
        benchmark::DoNotOptimize(resultado);
    }
}
BENCHMARK(movBenchExporta)->Unit(benchmark::kMillisecond);

void movBenchQSaveFile(benchmark::State &state)
{
    // The same bytes the writer leaves, line by line.
    const QString fuente = movBenchDir().filePath(QStringLiteral("Referencia.Dat"));
    {
        cardo::ClientDataSet cds;
        cardo::ExportaProcesos::exportaMovimientosNomina(
            movBenchParametros(fuente, 0).varValues(),
            cardo::OleVariant::fromByteArray(movBenchFilas(200000).data()), cds);
    }
    QFile file(fuente);
    file.open(QIODevice::ReadOnly);
    QList<QByteArray> lineas;
    while (!file.atEnd()) {
        lineas << file.readLine();
    }
    const QString archivo = movBenchDir().filePath(QStringLiteral("Bare.Dat"));
    for (auto _ : state) {
        QSaveFile salida(archivo);
        salida.open(QIODevice::WriteOnly);
        for (const QByteArray &linea : lineas) {
            salida.write(linea);
        }
        salida.commit();
    }
}
BENCHMARK(movBenchQSaveFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&reporter](const char *nuestro, const char *referencia, const char *texto) {
        const auto a = reporter.times.find(nuestro);
        const auto b = reporter.times.find(referencia);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            std::printf("ratio %s: %.2f\n", texto, a->second / b->second);
        }
    };
    ratio("movBenchImporta", "movBenchQFile", "import read+pack/QFile lines");
    ratio("movBenchExporta", "movBenchQSaveFile", "export writer/bare QSaveFile");
    benchmark::Shutdown();
    return 0;
}
