// A table file of the XML import of the database tools (about 50 MB, rows shaped like a
// company's employees) read into a data set of the table's types, against a bare
// QXmlStreamReader pass that collects the same attribute values into plain vectors, in the same
// run. Goal: <= 2x; the peak resident memory of each is printed.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/xml_data_set.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A minimum, 52,428,800 bytes: the generated file stops at the first measured size that reaches
// it.
constexpr qsizetype kTxbBytes = 50 * 1024 * 1024;

// Builds the file in memory on the first call and keeps it for the whole process, so both
// benchmarks read the same bytes.
const QByteArray &txbArchivo()
{
    static const QByteArray archivo = [] {
        cardo::XmlDataPacket xml;
        xml.fields = {{QStringLiteral("CB_CODIGO"), QStringLiteral("i4"), 0},
                      {QStringLiteral("CB_APE_PAT"), QStringLiteral("string"), 30},
                      {QStringLiteral("CB_APE_MAT"), QStringLiteral("string"), 30},
                      {QStringLiteral("CB_NOMBRES"), QStringLiteral("string"), 30},
                      {QStringLiteral("CB_ACTIVO"), QStringLiteral("string"), 1},
                      {QStringLiteral("CB_FEC_ING"), QStringLiteral("date"), 0},
                      {QStringLiteral("CB_FEC_NAC"), QStringLiteral("date"), 0},
                      {QStringLiteral("CB_RFC"), QStringLiteral("string"), 30},
                      {QStringLiteral("CB_CURP"), QStringLiteral("string"), 30},
                      {QStringLiteral("CB_SALARIO"), QStringLiteral("r8"), 0},
                      {QStringLiteral("CB_PUESTO"), QStringLiteral("string"), 6},
                      {QStringLiteral("CB_CHECA"), QStringLiteral("boolean"), 0}};
        const QStringList apellidos = {QStringLiteral("Hernández"), QStringLiteral("García"),
                                       QStringLiteral("Martínez"), QStringLiteral("López"),
                                       QStringLiteral("González")};
        const QStringList nombres = {QStringLiteral("María José"), QStringLiteral("Juan Carlos"),
                                     QStringLiteral("Ana"), QStringLiteral("Luis Fernando")};
        QByteArray bytes;
        // The size changes only when the packet is written out below, so the loop can end only
        // after a multiple of 20000 rows.
        for (int i = 1; bytes.size() < kTxbBytes; ++i) {
            // The values follow the order of xml.fields, one per column, and depend only on i, so
            // every run gets the same file. Row 7 has the surnames Martínez and García, the dates
            // 20150808 and 19800808, the salary 257.50 and the position P7. Days stop at 28 so
            // that they exist in every month.
            xml.rows.push_back({QString::number(i), apellidos.at(i % 5), apellidos.at((i / 5) % 5),
                                nombres.at(i % 4), i % 10 == 0 ? QStringLiteral("N") : QStringLiteral("S"),
                                QStringLiteral("2015%1%2")
                                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                QStringLiteral("1980%1%2")
                                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                QStringLiteral("HEGM800101%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                                QStringLiteral("HEGM800101HQTRRR%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                                QString::number(250.5 + i % 3000, 'f', 2), QStringLiteral("P%1").arg(i % 500),
                                i % 3 == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE")});
            // Writing the packet serialises all the rows so far, which would be far too slow after
            // each row. The result replaces the previous bytes, so the file is one complete
            // document and not a chain of fragments.
            if (i % 20000 == 0) {
                bytes = cardo::escribeXmlDataPacket(xml);
            }
        }
        return bytes;
    }();
    return archivo;
}

// Filled by the benchmarks and printed by main after they finish; a benchmark left out by a filter
// leaves its figures at 0.
long s_txbPicoDataSet = 0;
long s_txbPicoVectores = 0;
int s_txbRenglones = 0;

void txbDataSet(benchmark::State &state)
{
    const QByteArray &archivo = txbArchivo();
    // Reset after the file exists, so that the memory used to build it does not count as the
    // reader's peak. The file itself stays resident during both measurements.
    cardo::benchReiniciaPico();
    for (auto _ : state) {
        cardo::XmlPacketReadOptions opciones;
        // The limits must stay above what the generator makes. It can pass 50 MiB by up to one
        // step of 20000 rows, and the 14 MiB of margin allow about 734 bytes for each of them.
        opciones.maxBytes = 64 * 1024 * 1024;
        opciones.maxRows = 1'000'000;
        cardo::ClientDataSet ds;
        // Both stages are timed, parsing the packet and filling the data set. The data set is
        // created inside the loop, so its destruction is timed as well.
        cardo::xmlADataSet(cardo::leeXmlDataPacket(archivo, opciones), ds);
        s_txbRenglones = ds.recordCount();
        benchmark::DoNotOptimize(ds.recordCount());
    }
    // The data set is already destroyed here, but the high-water mark keeps the largest size
    // reached while it existed.
    s_txbPicoDataSet = cardo::benchEstadoKb("VmHWM");
}
BENCHMARK(txbDataSet)->Iterations(1)->Unit(benchmark::kMillisecond);

void txbVectores(benchmark::State &state)
{
    const QByteArray &archivo = txbArchivo();
    cardo::benchReiniciaPico();
    for (auto _ : state) {
        QXmlStreamReader xml(archivo);
        QStringList nombres;
        std::vector<std::vector<QString>> columnas;
        // The reader also reports the end after an XML error, so a malformed file stops the loop
        // instead of hanging it.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            // Each FIELD adds a name and an empty column at the same index. The fields therefore
            // have to come before the rows, since a row fills only the columns known by then.
            if (xml.name() == QLatin1String("FIELD")) {
                nombres.append(xml.attributes().value(QLatin1String("attrname")).toString());
                columnas.emplace_back();
            } else if (xml.name() == QLatin1String("ROW")) {
                const QXmlStreamAttributes atributos = xml.attributes();
                for (qsizetype c = 0; c < nombres.size(); ++c) {
                    // Values are looked up by name, and a missing attribute gives an empty string,
                    // so all columns keep the same length. The text is copied because the
                    // attribute list lasts only for this row.
                    columnas[std::size_t(c)].push_back(atributos.value(nombres.at(c)).toString());
                }
            }
        }
        benchmark::DoNotOptimize(columnas.data());
    }
    s_txbPicoVectores = cardo::benchEstadoKb("VmHWM");
}
BENCHMARK(txbVectores)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Generates the file before any benchmark starts; the later calls just return it.
    txbArchivo();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mediana = [&reporter](const char *nombre) { return cardo::benchMediana(reporter, nombre); };
    // Iterations(1) puts this suffix in the registered name, so changing the iterations there
    // means changing both names here.
    const double t = mediana("txbDataSet/iterations:1");
    const double ref = mediana("txbVectores/iterations:1");
    // With either benchmark filtered out there is nothing to divide, and only the memory line
    // below is printed.
    if (t > 0 && ref > 0) {
        std::printf(
            "ratio XML table file of %.1f MB (%d rows) into a data set / bare reader into vectors: %.2f "
            "(median %.3f s / %.3f s; goal <= 2.0)\n",
            double(txbArchivo().size()) / (1024 * 1024), s_txbRenglones, t / ref, t, ref);
    }
    std::printf("peak resident memory (KiB): data set %ld, vectors %ld\n", s_txbPicoDataSet,
                s_txbPicoVectores);
    return 0;
}
