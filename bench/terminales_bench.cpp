// The terminal processes' files on the workstation. Import: a terminals file of 10 000 scrambled
// records (a company's terminals with names of several words and serial numbers) read into the
// import list, against reading the same file, descrambling each line and splitting it on "|". POLL
// file: 1 000 000 punches written by the process's writer, against the same fixed-width lines
// appended into one buffer and written once. Both sides in the same run; the ratios print at the
// end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "process/exporta_procesos.h"
#include "sistema/lista_terminales.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kTermBenchTerminales = 10'000;
constexpr int kTermBenchChecadas = 1'000'000;
constexpr int kTermBenchAncho = 31;

const char *const kTermBenchLugares[] = {"Entrada Planta Norte",  "Comedor General",
                                         "Caseta de Acceso",      "Almacén Central",
                                         "Oficinas Corporativas", "Línea de Ensamble"};

QTemporaryDir &termBenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The terminals file: one scrambled record a line, CR LF after each; every tenth terminal is
// inactive.
const QString &termBenchArchivoTerminales()
{
    static const QString archivo = [] {
        const QString ruta = termBenchDir().filePath(QStringLiteral("Terminales.txt"));
        QByteArray contenido;
        for (int i = 0; i < kTermBenchTerminales; ++i) {
            const QString registro =
                QStringLiteral("%1|%2 %3|%4|SN-%5|%6")
                    .arg(i)
                    .arg(QString::fromUtf8(kTermBenchLugares[i % int(std::size(kTermBenchLugares))]))
                    .arg(i / int(std::size(kTermBenchLugares)))
                    .arg(i % 10 == 0 ? 0 : 1)
                    .arg(900000 + i)
                    .arg(QStringLiteral("Central Standard Time (Mexico)"));
            contenido +=
                cardo::cifraConSemilla(registro, cardo::ClavesCifrado::current().primera, quint8(i % 251))
                    .toLatin1();
            contenido += "\r\n";
        }
        QFile file(ruta);
        file.open(QIODevice::WriteOnly);
        file.write(contenido);
        return ruta;
    }();
    return archivo;
}

void termBenchLeeTerminales(benchmark::State &state)
{
    const QString &archivo = termBenchArchivoTerminales();
    for (auto _ : state) {
        const cardo::LecturaTerminales lectura =
            cardo::ListaTerminales::lee(cardo::ListaTerminales::lineasArchivo(archivo));
        benchmark::DoNotOptimize(lectura.lista.data());
    }
}
BENCHMARK(termBenchLeeTerminales)->Unit(benchmark::kMillisecond);

// The reference: the file read, each line descrambled and split on "|".
void termBenchReferenciaTerminales(benchmark::State &state)
{
    const QString &archivo = termBenchArchivoTerminales();
    for (auto _ : state) {
        QFile file(archivo);
        file.open(QIODevice::ReadOnly);
        const QList<QByteArray> lineas = file.readAll().split('\n');
        qsizetype campos = 0;
        for (const QByteArray &linea : lineas) {
            campos += cardo::descifraClave(QString::fromLatin1(linea.trimmed())).split(u'|').size();
        }
        benchmark::DoNotOptimize(campos);
    }
}
BENCHMARK(termBenchReferenciaTerminales)->Unit(benchmark::kMillisecond);

// The punches of a month of a plant: company digit, employee, date, time and terminal.
QString termBenchChecada(int i)
{
    return QStringLiteral("1%1202603%2%3%4")
        .arg(1000 + i % 4000, 9, 10, QLatin1Char('0'))
        .arg(1 + i / 40000 % 28, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("%1%2")
                 .arg(6 + i % 14, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0')))
        .arg(1 + i % 12, 4, 10, QLatin1Char('0'));
}

const cardo::OleVariant &termBenchPaquete()
{
    static const cardo::OleVariant paquete = [] {
        cardo::ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("WS_MIENT"), cardo::FieldType::String, kTermBenchAncho});
        ds.createDataSet();
        cardo::Field &campo = ds.field(QStringLiteral("WS_MIENT"));
        for (int i = 0; i < kTermBenchChecadas; ++i) {
            ds.append();
            campo.setAsString(termBenchChecada(i));
            ds.post();
        }
        ds.mergeChangeLog();
        return cardo::OleVariant::fromByteArray(ds.data());
    }();
    return paquete;
}

void termBenchEscribePoll(benchmark::State &state)
{
    const cardo::OleVariant &paquete = termBenchPaquete();
    const QString archivo = termBenchDir().filePath(QStringLiteral("Reloj.Dat"));
    for (auto _ : state) {
        cardo::ClientDataSet cds;
        const QString resultado = cardo::ExportaProcesos::exportaChecadas(196, archivo, paquete, cds);
        benchmark::DoNotOptimize(resultado.data());
    }
}
BENCHMARK(termBenchEscribePoll)->Unit(benchmark::kMillisecond);

// The reference: the same lines, left-aligned in 31 characters with CR LF, into one buffer
// written once.
void termBenchReferenciaPoll(benchmark::State &state)
{
    std::vector<QByteArray> checadas;
    checadas.reserve(kTermBenchChecadas);
    for (int i = 0; i < kTermBenchChecadas; ++i) {
        checadas.push_back(termBenchChecada(i).toLatin1());
    }
    const QString archivo = termBenchDir().filePath(QStringLiteral("Referencia.Dat"));
    for (auto _ : state) {
        QByteArray buffer;
        buffer.reserve(qsizetype(kTermBenchChecadas) * (kTermBenchAncho + 2));
        for (const QByteArray &checada : checadas) {
            buffer += checada.left(kTermBenchAncho);
            buffer.append(kTermBenchAncho - std::min<qsizetype>(checada.size(), kTermBenchAncho), ' ');
            buffer += "\r\n";
        }
        QSaveFile salida(archivo);
        salida.open(QIODevice::WriteOnly);
        salida.write(buffer);
        salida.commit();
    }
}
BENCHMARK(termBenchReferenciaPoll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    cardo::benchInicializaIntercalado(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&reporter](const char *nuestro, const char *referencia, const char *texto) {
        const double a = reporter.tiempo(nuestro);
        const double b = reporter.tiempo(referencia);
        if (a > 0 && b > 0) {
            std::printf("%s: %.3f s, reference %.3f s, ratio %.2f\n", texto, a, b, a / b);
        }
    };
    ratio("termBenchLeeTerminales", "termBenchReferenciaTerminales",
          "10 000 terminals-file lines read/read+descramble+split");
    ratio("termBenchEscribePoll", "termBenchReferenciaPoll",
          "1 000 000 punches writer/one buffer written once");
    benchmark::Shutdown();
    return 0;
}
