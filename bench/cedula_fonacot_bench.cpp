// The credit institute's files on the workstation. Schedule: a file of 100 000 lines read into the
// lines data set, its header dropped and the rest packed for the server, against reading the same
// file line by line with QFile alone. Payment file: 200 000 credits written by the process's
// writer from the server's packet, against the same bytes through a bare QSaveFile. Both sides in
// the same run; the ratios print at the end.
//
// The bare QSaveFile alone writes lines made beforehand: it neither decodes the server's packet
// nor makes a line, which the writer cannot do without, so the payment file's goal (at most 1.5) is
// held against the fair floor, the packet decoded and the same lines written through a bare
// QSaveFile, the writer and its floor timed in pairs, one of each in turn; the bare writer's ratio
// stays as information. Budget on 2 cores: the payment file of
// 200 000 credits is written in under 0.5 s, the schedule of 100 000 lines packed in under 0.5 s.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "process/cedula_fonacot.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/recursos/lista_ascii.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iterator>

namespace {

// Names with accents and shared prefixes, as a schedule's creditors are.
const char *const kCedBenchNombres[] = {"PEÑA GÓMEZ JULIÁN",   "PEÑA GÓMEZ JULIO",   "NÚÑEZ RUIZ MARÍA",
                                        "NÚÑEZ RUIZ MARIO",    "MARTÍNEZ LÓPEZ ANA", "MARTÍNEZ LÓPEZ ANÍBAL",
                                        "GARCÍA SÁNCHEZ JOSÉ", "GARCÍA SOTO JOSEFA"};

QTemporaryDir &cedBenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The schedule: its header and 100 000 credit lines.
const QString &cedBenchCedula()
{
    static const QString archivo = [] {
        const QString ruta = cedBenchDir().filePath(QStringLiteral("Cedula.csv"));
        QByteArray todo(
            "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,CUOTAS_PAGADAS,"
            "REUBICADO\r\n");
        for (int i = 0; i < 100000; ++i) {
            const QString linea =
                QStringLiteral("%1,PEGJ%2AB%3,%4,%5,%6,%7,24,%8,N\r\n")
                    .arg(1300000 + i)
                    .arg(800101 + i % 9000)
                    .arg(i % 10)
                    .arg(QString::fromUtf8(kCedBenchNombres[i % int(std::size(kCedBenchNombres))]))
                    .arg(41000000 + i)
                    .arg(double(100 + (i * 37) % 2500), 0, 'f', 2)
                    .arg(100 + i)
                    .arg(i % 24);
            todo.append(linea.toLatin1());
        }
        QFile file(ruta);
        file.open(QIODevice::WriteOnly);
        file.write(todo);
        return ruta;
    }();
    return archivo;
}

void cedBenchLee(benchmark::State &state)
{
    const QString &archivo = cedBenchCedula();
    qint64 paquete = 0;
    for (auto _ : state) {
        cardo::ClientDataSet lineas;
        lineas.addFieldDef(
            {QStringLiteral("Renglon"), cardo::FieldType::String, cardo::ListaAscii::kAnchoRenglon});
        cardo::ImportaArchivo::cargaArchivoEnDataSet(lineas, archivo, cardo::CodePage::Windows1252);
        lineas.mergeChangeLog();
        lineas.first();
        lineas.deleteRecord();
        const cardo::OleVariant datos = cardo::DmProcesos::datosDeDataSet(lineas);
        paquete = datos.toByteArray().size();
        benchmark::DoNotOptimize(paquete);
    }
    state.counters["bytes_archivo"] = double(QFile(archivo).size());
    state.counters["bytes_paquete"] = double(paquete);
}
BENCHMARK(cedBenchLee)->Unit(benchmark::kMillisecond);

void cedBenchQFile(benchmark::State &state)
{
    const QString &archivo = cedBenchCedula();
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
BENCHMARK(cedBenchQFile)->Unit(benchmark::kMillisecond);

// The payment rows of 200 000 credits, as the server sends them.
const cardo::OleVariant &cedBenchCargo()
{
    static const cardo::OleVariant cargo = [] {
        cardo::ClientDataSet ds;
        for (const char *campo : {"NO_FONACOT", "RFC", "NOMBRE", "NO_CREDITO"}) {
            ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::String, 100});
        }
        ds.addFieldDef({QStringLiteral("RETENCION_MENSUAL"), cardo::FieldType::Float});
        for (const char *campo : {"CLAVE_EMPLEADO", "PLAZO", "MESES"}) {
            ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::Integer});
        }
        ds.addFieldDef({QStringLiteral("RETENCION_REAL"), cardo::FieldType::Float});
        for (const char *campo : {"INCIDENCIA", "FECHA_INI_BAJA", "FECHA_FIN", "REUBICADO"}) {
            ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::String, 10});
        }
        ds.createDataSet();
        for (int i = 0; i < 200000; ++i) {
            ds.append();
            ds.field(QStringLiteral("NO_FONACOT")).setAsString(QString::number(1300000 + i));
            ds.field(QStringLiteral("RFC"))
                .setAsString(QStringLiteral("PEGJ%1AB%2").arg(800101 + i % 9000).arg(i % 10));
            ds.field(QStringLiteral("NOMBRE"))
                .setAsString(QString::fromUtf8(kCedBenchNombres[i % int(std::size(kCedBenchNombres))]));
            ds.field(QStringLiteral("NO_CREDITO")).setAsString(QString::number(41000000 + i));
            ds.field(QStringLiteral("RETENCION_MENSUAL")).setAsFloat(100 + (i * 37) % 2500 + 0.25);
            ds.field(QStringLiteral("CLAVE_EMPLEADO")).setAsInteger(100 + i);
            ds.field(QStringLiteral("PLAZO")).setAsInteger(24);
            ds.field(QStringLiteral("MESES")).setAsInteger(i % 24);
            ds.field(QStringLiteral("RETENCION_REAL"))
                .setAsFloat(i % 5 == 0 ? 0.0 : 100 + (i * 37) % 2500 + 0.25);
            ds.field(QStringLiteral("INCIDENCIA")).setAsString(i % 5 == 0 ? QStringLiteral("I") : QString());
            ds.field(QStringLiteral("FECHA_INI_BAJA"))
                .setAsString(i % 5 == 0 ? QStringLiteral("09/01/2026") : QString());
            ds.field(QStringLiteral("FECHA_FIN"))
                .setAsString(i % 5 == 0 ? QStringLiteral("27/01/2026") : QString());
            ds.field(QStringLiteral("REUBICADO")).setAsString(QStringLiteral("N"));
            ds.post();
        }
        ds.mergeChangeLog();
        cardo::VelaParams p;
        p.addString(QStringLiteral("CedulaPago"),
                    cedBenchDir().filePath(QStringLiteral("Cedula_Enero_Pago.csv")));
        p.addInteger(QStringLiteral("TipoCedula"), 0);
        cardo::OleVariant arreglo = cardo::OleVariant::createArray(0, 1);
        arreglo.setAt(0, p.varValues());
        arreglo.setAt(1, cardo::OleVariant::fromByteArray(ds.data()));
        return arreglo;
    }();
    return cargo;
}

// The reference's work, apart from its setup, so that an instruction count can take it alone.
[[gnu::noinline]] void cedBenchEscribeLineas(const QList<QByteArray> &lineas, const QString &archivo)
{
    QSaveFile salida(archivo);
    salida.open(QIODevice::WriteOnly);
    for (const QByteArray &linea : lineas) {
        salida.write(linea);
    }
    salida.commit();
}

// The same bytes the writer leaves, line by line.
QList<QByteArray> cedBenchLineasDelEscritor()
{
    {
        cardo::ClientDataSet cds;
        QString ruta;
        cardo::CedulaFonacot::genera(cedBenchCargo(), cds, ruta);
    }
    QFile file(cedBenchDir().filePath(QStringLiteral("Cedula_Enero_Pago.csv")));
    file.open(QIODevice::ReadOnly);
    QList<QByteArray> lineas;
    while (!file.atEnd()) {
        lineas << file.readLine();
    }
    return lineas;
}

void cedBenchQSaveFile(benchmark::State &state)
{
    const QList<QByteArray> lineas = cedBenchLineasDelEscritor();
    const QString archivo = cedBenchDir().filePath(QStringLiteral("Bare.csv"));
    for (auto _ : state) {
        cedBenchEscribeLineas(lineas, archivo);
    }
}
BENCHMARK(cedBenchQSaveFile)->Unit(benchmark::kMillisecond);

// The payment file written by the process's writer, timed alone.
bool cedBenchUnaEscritura(double &segundos)
{
    const auto inicio = std::chrono::steady_clock::now();
    {
        cardo::ClientDataSet cds;
        QString ruta;
        const QString resultado = cardo::CedulaFonacot::genera(cedBenchCargo(), cds, ruta);
        benchmark::DoNotOptimize(resultado);
    }
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return true;
}

// The fair floor of the payment file: the server's packet decoded, then the same lines written
// through a bare QSaveFile, timed alone.
bool cedBenchUnPiso(const QList<QByteArray> &lineas, double &segundos)
{
    const QString archivo = cedBenchDir().filePath(QStringLiteral("Bare.csv"));
    const auto inicio = std::chrono::steady_clock::now();
    {
        const cardo::PacketContent paquete = cardo::DataPacket::decode(cedBenchCargo().at(1).toByteArray());
        benchmark::DoNotOptimize(paquete.rows.slotCount());
        cedBenchEscribeLineas(lineas, archivo);
    }
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return true;
}

// The writer and its floor of every pair.
cardo::BenchPar gCedBenchPar;

void cedBenchPares(benchmark::State &state)
{
    const QList<QByteArray> lineas = cedBenchLineasDelEscritor();
    cardo::benchPares(
        state, cedBenchUnaEscritura, [&lineas](double &segundos) { return cedBenchUnPiso(lineas, segundos); },
        gCedBenchPar, "", "");
}
BENCHMARK(cedBenchPares)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Repetitions interleaved, fastest of each, and the payment file and its floor in pairs: a slow
    // moment of a shared machine otherwise falls on one side only (one run alone gave the writer
    // 93 ms where it takes 50; with whole repetitions of each side, unchanged code gave 0.74 in one
    // run and 1.46 in another).
    cardo::benchInicializaIntercalado(argc, argv);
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
    ratio("cedBenchLee", "cedBenchQFile", "schedule read+pack/QFile lines");
    const auto bare = reporter.times.find("cedBenchQSaveFile");
    cardo::benchRazonPares("payment file of 200 000 credits", "500 ms", "its floor", gCedBenchPar,
                           "payment file writer/packet decoded and the same lines through a bare QSaveFile",
                           "< 1.5");
    if (gCedBenchPar.masRapido > 0 && bare != reporter.times.end() && bare->second > 0) {
        std::printf("ratio payment file writer/bare QSaveFile of lines made beforehand (information): %.2f\n",
                    gCedBenchPar.masRapido / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
