// A merge of 1000 one-page receipt PDFs of 40 KB (PDFMerge::testMerge: pairwise passes on four
// threads in a private folder, every output checked, the final file put whole in place), against
// the same pairwise qpdf merges on the same four threads with no checks and nothing moved. Prints
// the ratio.
#include "bench/bench_ratio_reporter.h"
#include "timbrado/pdf_merge.h"
#include "timbrado/tests/pdf_recibo_prueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Pairwise merging takes ten passes: 1000, 500, 250, 125, 63, 32, 16, 8, 4, 2, 1 files.
constexpr int kRecibos = 1000;

// Generated once and kept in memory; main calls this first so that no benchmark pays for it.
const std::vector<QByteArray> &pdfBenchRecibos()
{
    static const std::vector<QByteArray> recibos = [] {
        std::vector<QByteArray> r;
        for (int i = 0; i < kRecibos; ++i) {
            r.push_back(cardo::testing::pdfReciboPrueba(QStringLiteral("Recibo %1").arg(i), 40 * 1024));
        }
        return r;
    }();
    return recibos;
}

// Returns the paths in receipt order, which is the order of the merged pages.
QStringList pdfBenchEscribe(const QString &carpeta)
{
    QStringList lista;
    const std::vector<QByteArray> &recibos = pdfBenchRecibos();
    for (std::size_t i = 0; i < recibos.size(); ++i) {
        const QString ruta = carpeta + QStringLiteral("/recibo%1.pdf").arg(i);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(recibos[i]);
        lista.append(ruta);
    }
    return lista;
}

void pdfBenchMerge(benchmark::State &state)
{
    for (auto _ : state) {
        // Creating the folder and writing the inputs is not timed. The folder is removed at the
        // end of the body with the clock running, here and in the reference alike.
        state.PauseTiming();
        QTemporaryDir dir;
        const QStringList lista = pdfBenchEscribe(dir.path());
        cardo::PDFMerge merge;
        merge.setPathDestino(dir.path());
        state.ResumeTiming();
        if (!merge.testMerge(lista, QStringLiteral("Unidos.pdf"))) {
            state.SkipWithError(merge.error().toStdString().c_str());
            return;
        }
    }
}
// Wall time is what counts when the work is spread over threads. It also adds the "/real_time"
// suffix that main looks up.
BENCHMARK(pdfBenchMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

void pdfBenchParSinRevisar(const QString &a, const QString &b, const QString &salida)
{
    QPDF primero;
    QPDF segundo;
    primero.processFile(QFile::encodeName(a).constData());
    // segundo must live until the write: qpdf may read the copied pages' stream data from their
    // source only then.
    segundo.processFile(QFile::encodeName(b).constData());
    QPDFPageDocumentHelper destino(primero);
    for (const QPDFPageObjectHelper &p : QPDFPageDocumentHelper(segundo).getAllPages()) {
        // false appends the page at the end, so a's pages stay before b's.
        destino.addPage(p, false);
    }
    const QByteArray nombre = QFile::encodeName(salida);
    QPDFWriter writer(primero, nombre.constData());
    writer.write();
}

void pdfBenchReferencia(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QStringList lista = pdfBenchEscribe(dir.path());
        state.ResumeTiming();
        for (int pase = 0; lista.size() > 1; ++pase) {
            const int pares = int(lista.size() / 2);
            // Sized beforehand so each thread fills only its own slots without a lock, and the
            // order holds whichever thread finishes first.
            QStringList nueva(pares);
            std::atomic<int> siguiente = 0;
            const auto trabaja = [&] {
                // The atomic counter hands out each pair once; pair 3 joins files 6 and 7.
                for (int k = siguiente++; k < pares; k = siguiente++) {
                    // The pass number keeps an output from overwriting an input left by the
                    // previous pass.
                    nueva[k] = dir.path() + QStringLiteral("/Merge_Thread_%1_%2.pdf").arg(k).arg(pase);
                    pdfBenchParSinRevisar(lista[2 * k], lista[2 * k + 1], nueva[k]);
                }
            };
            std::vector<std::thread> hilos;
            // Starts at 1 because the calling thread works too: three extra threads at most, none
            // for a single pair.
            for (int i = 1; i < std::min(pares, 4); ++i) {
                hilos.emplace_back(trabaja);
            }
            trabaja();
            for (std::thread &h : hilos) {
                h.join();
            }
            // An odd file out moves on unmerged, still last: 125 files give 62 pairs plus one, 63.
            if (lista.size() % 2 == 1) {
                nueva.append(lista.back());
            }
            lista = nueva;
        }
    }
}
BENCHMARK(pdfBenchReferencia)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    pdfBenchRecibos();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.tiempo("pdfBenchMerge/real_time");
    const double ref = reporter.tiempo("pdfBenchReferencia/real_time");
    if (ours > 0 && ref > 0) {
        std::printf("1000 recibos PDF de 40 KB: %.3f s, referencia %.3f s\n", ours, ref);
        std::printf("ratio PDFMerge/qpdf sin revisar: %.2f\n", ours / ref);
    }
    benchmark::Shutdown();
    return 0;
}
