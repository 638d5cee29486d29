// The employee's pictures and documents, printed as ratios against a reference measured in the same
// run:
//  - a 12-megapixel JPEG photo normalised as the picture dialogs store it (decoded, fitted to 300
//    pixels, encoded as JPEG 75) against decoding it alone (goal: at most 3);
//  - a 20 MB PDF stored into a document row (read from its file into the blob and posted) and the
//    row's document opened again (written to the private temporary folder and handed to the
//    desktop, here a stand-in that accepts it), each against copying the file (goal: at most 3).
#include "bench/bench_ratio_reporter.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/shell_tools.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/documentos_blob.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// 4000 by 3000 gives the 12 million pixels of the photo. The document size below is the threshold
// at which the writing loop in anxDocumentos stops.
constexpr int kAnxAncho = 4000;
constexpr int kAnxAlto = 3000;
constexpr qint64 kAnxDocumento = 20 * 1024 * 1024;

// A photo as a camera gives it: a lit face-like gradient with texture, so that the JPEG holds
// detail everywhere (a flat picture would decode far faster than a real one).
const QByteArray &anxJpeg()
{
    static const QByteArray jpeg = [] {
        QImage foto(kAnxAncho, kAnxAlto, QImage::Format_RGB32);
        // The fixed seed gives the same noise, and so the same picture, on every run.
        QRandomGenerator azar(42);
        for (int y = 0; y < kAnxAlto; ++y) {
            // Format_RGB32 keeps each pixel in 32 bits, which is what lets a scan line be written
            // as an array of QRgb.
            auto *linea = reinterpret_cast<QRgb *>(foto.scanLine(y));
            for (int x = 0; x < kAnxAncho; ++x) {
                const int ruido = int(azar.bounded(24));
                // Red grows with x up to 199 and green with y up to 179, before noise of 0 to 23.
                // At x = 2000, y = 1500 with noise 10 the pixel is 110, 100, 182. Only blue can
                // pass 255, and the mask wraps it: 255 + 23 becomes 22.
                linea[x] = qRgb((x * 200 / kAnxAncho + ruido) & 0xff, (y * 180 / kAnxAlto + ruido) & 0xff,
                                ((x + y) % 256 + ruido) & 0xff);
            }
        }
        QPainter pintor(&foto);
        pintor.setBrush(QColor(222, 184, 160));
        pintor.drawEllipse(QRect(1200, 600, 1600, 2000));
        // Painting has to be finished before the image is encoded below.
        pintor.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        foto.save(&buffer, "JPG", 90);
        return bytes;
    }();
    return jpeg;
}

void anxDecodifica(benchmark::State &state)
{
    const QByteArray &jpeg = anxJpeg();
    for (auto _ : state) {
        QImage foto = QImage::fromData(jpeg);
        benchmark::DoNotOptimize(foto.constBits());
    }
}
BENCHMARK(anxDecodifica)->Unit(benchmark::kMillisecond);

// Starts with the same decoding as anxDecodifica, so the ratio is 1 plus the cost of fitting and
// encoding. A goal of 3 leaves those two steps twice the decoding time.
void anxNormaliza(benchmark::State &state)
{
    const QByteArray &jpeg = anxJpeg();
    for (auto _ : state) {
        QImage foto = QImage::fromData(jpeg);
        QString mensaje;
        cardo::ajustaTamanoFoto(foto, mensaje);
        QByteArray guardada = cardo::guardaFotoEnCampo(foto);
        benchmark::DoNotOptimize(guardada.data());
    }
}
BENCHMARK(anxNormaliza)->Unit(benchmark::kMillisecond);

// QTemporaryDir deletes its folder when destroyed, so the paths are good only as long as this
// object lives. anxDocumentos therefore keeps it in a static.
struct AnxDocumentos
{
    QTemporaryDir carpeta;
    QString original;
    QString copia;
    std::unique_ptr<cardo::VelaClientDataSet> documentos;
};

// Made once and returned for writing, because the benchmarks add rows to the one data set. Whoever
// adds rows must empty it again before leaving.
AnxDocumentos &anxDocumentos()
{
    static AnxDocumentos d = [] {
        AnxDocumentos n;
        n.original = n.carpeta.filePath(QStringLiteral("Contrato de trabajo — Núñez Ibáñez.pdf"));
        n.copia = n.carpeta.filePath(QStringLiteral("copia.pdf"));
        QFile archivo(n.original);
        archivo.open(QIODevice::WriteOnly);
        archivo.write("%PDF-1.4\n");
        QByteArray bloque(1024 * 1024, '\0');
        QRandomGenerator azar(7);
        // The size is tested before each block. With the 9-byte header, 19 blocks are still short
        // and the 20th reaches 20,971,529 bytes, which ends the loop. The closing mark brings the
        // file to 20,971,536.
        while (archivo.size() < kAnxDocumento) {
            for (char &c : bloque) {
                c = char(azar.bounded(256));
            }
            archivo.write(bloque);
        }
        archivo.write("\n%%EOF\n");
        // Closing flushes what is still buffered, since the benchmarks later read the file by its
        // path.
        archivo.close();
        n.documentos = std::make_unique<cardo::VelaClientDataSet>();
        n.documentos->init();
        n.documentos->addIntegerField(QStringLiteral("CB_CODIGO"));
        n.documentos->addStringField(QStringLiteral("DO_TIPO"), 6);
        n.documentos->addStringField(QStringLiteral("DO_NOMBRE"), 255);
        n.documentos->addBlobField(QStringLiteral("DO_BLOB"), 0);
        n.documentos->addStringField(QStringLiteral("DO_EXT"), 255);
        n.documentos->createTempDataset();
        return n;
    }();
    return d;
}

void anxCopiaArchivo(benchmark::State &state)
{
    AnxDocumentos &d = anxDocumentos();
    for (auto _ : state) {
        const bool copiado = QFile::copy(d.original, d.copia);
        benchmark::DoNotOptimize(copiado);
        state.PauseTiming();
        // QFile::copy refuses to overwrite, so a copy left in place would make the next pass time
        // a failure. The removal is kept off the clock.
        QFile::remove(d.copia);
        state.ResumeTiming();
    }
}
BENCHMARK(anxCopiaArchivo)->Unit(benchmark::kMillisecond);

void anxGuardaDocumento(benchmark::State &state)
{
    AnxDocumentos &d = anxDocumentos();
    cardo::VelaClientDataSet &ds = *d.documentos;
    for (auto _ : state) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1027);
        ds.field(QStringLiteral("DO_TIPO")).setAsString(QStringLiteral("CONTRA"));
        cardo::cargaDocumento(ds, d.original, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"));
        ds.post();
        state.PauseTiming();
        // Every pass posts a row holding some 20 MB. Emptying the set here, with the clock
        // stopped, keeps rows from piling up and lets each pass start alike.
        ds.emptyDataSet();
        ds.mergeChangeLog();
        state.ResumeTiming();
    }
}
BENCHMARK(anxGuardaDocumento)->Unit(benchmark::kMillisecond);

void anxAbreDocumento(benchmark::State &state)
{
    AnxDocumentos &d = anxDocumentos();
    cardo::VelaClientDataSet &ds = *d.documentos;
    // One row is loaded before the loop and opened again in every pass, so storing it is not part
    // of the time.
    ds.append();
    cardo::cargaDocumento(ds, d.original, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"));
    ds.post();
    // Answers true without launching anything, so no viewer starts during the measurement. It is
    // replaced by an empty function after the loop.
    cardo::instalaAbridorEscritorio([](const QUrl &) { return true; });
    for (auto _ : state) {
        const QString abierto = cardo::abreDocumento(ds, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"));
        benchmark::DoNotOptimize(abierto.size());
        state.PauseTiming();
        if (abierto.isEmpty()) {
            state.SkipWithError("the document was not opened");
        }
        // Each opening leaves a 20 MB file behind, deleted here outside the timing.
        QFile::remove(abierto);
        state.ResumeTiming();
    }
    cardo::instalaAbridorEscritorio({});
    ds.emptyDataSet();
    ds.mergeChangeLog();
}
BENCHMARK(anxAbreDocumento)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which picks its platform then. The
    // benchmarks can so run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The photo and the document are made before anything is measured.
    anxJpeg();
    anxDocumentos();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys are the bare function names because these benchmarks are registered without
    // arguments or real time, which would add a suffix. A benchmark that did not run gives 0.
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const auto razon = [&tiempo](const char *texto, const char *medido, const char *referencia, double meta) {
        const double m = tiempo(medido);
        const double r = tiempo(referencia);
        // Skips the line when either side is missing, as in a filtered run. With 120 ms against 50
        // ms it would print 2.40.
        if (m > 0 && r > 0) {
            std::printf("ratio %s: %.2f (goal <= %.1f)\n", texto, m / r, meta);
        }
    };
    razon("normalise a 12-megapixel JPEG/decode it", "anxNormaliza", "anxDecodifica", 3);
    // This ratio and the next share one reference, so a filter must keep anxCopiaArchivo for
    // either to appear.
    razon("store a 20 MB PDF in a document row/copy the file", "anxGuardaDocumento", "anxCopiaArchivo", 3);
    razon("open a 20 MB PDF from its row/copy the file", "anxAbreDocumento", "anxCopiaArchivo", 3);
    cardo::borraTemporalesDocumentos();
    benchmark::Shutdown();
    return 0;
}
