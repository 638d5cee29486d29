// Quick print of 20 000 pay slips of 66 lines each to a file, against the same work done by hand:
// formatting the same field values with CampoIRapida::asTexto, laying them on the lines and
// writing the same bytes through one buffered stream. The engine holds one form at a time: the
// peak of resident memory grows by far less than the file it writes.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/field.h"
#include "reportes/fast_form.h"
#include "reportes/puerto_impresion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>

namespace cardo {
namespace {

// Prints the same slips twice, from one data set and one list of fields that datos() builds ahead
// of the timing. The engine takes the fields as the header of a form and lays them out itself; the
// reference sorts them and fills its lines by hand. Each leaves its file in the folder behind
// archivo(), and main compares the two byte for byte after the runs, since the ratio only means
// something if both did the same work. The engine's memory growth reaches main through
// g_picoMotorKb.
constexpr int kFormas = 20000;
// Also sizes the reference's line arrays, so no renglon in kCampos may pass it; the highest is 62.
constexpr int kLineas = 66;

// One field's place on the slip: posicion is the number of the COLUMNA it prints, and Datos turns
// each row into a CampoIRapida.
struct Disposicion
{
    int renglon;
    int columna;
    int posicion;
    int ancho;
    Justificacion justificacion;
    const char *mascara;
};

// A pay slip: the company and employee block, the perceptions and deductions with their amounts,
// the totals and the net pay.
const Disposicion kCampos[] = {
    {2, 5, 0, 40, Justificacion::taLeftJustify, ""},
    {3, 5, 1, 6, Justificacion::taRightJustify, ""},
    {3, 14, 2, 40, Justificacion::taLeftJustify, ""},
    {4, 14, 3, 13, Justificacion::taLeftJustify, ""},
    {4, 40, 4, 11, Justificacion::taLeftJustify, ""},
    {5, 14, 5, 30, Justificacion::taLeftJustify, ""},
    {12, 5, 6, 12, Justificacion::taRightJustify, "#,0.00"},
    {13, 5, 7, 12, Justificacion::taRightJustify, "#,0.00"},
    {14, 5, 8, 12, Justificacion::taRightJustify, "#,0.00"},
    {12, 45, 9, 12, Justificacion::taRightJustify, "#,0.00"},
    {13, 45, 10, 12, Justificacion::taRightJustify, "#,0.00"},
    {14, 45, 11, 12, Justificacion::taRightJustify, "#,0.00"},
    {58, 5, 12, 12, Justificacion::taRightJustify, "#,0.00"},
    {58, 45, 13, 12, Justificacion::taRightJustify, "#,0.00"},
    {60, 45, 14, 12, Justificacion::taRightJustify, "#,0.00"},
    {62, 5, 15, 50, Justificacion::taLeftJustify, ""},
};
constexpr int kColumnas = 16;

struct Datos
{
    Datos()
    {
        for (int c = 0; c < kColumnas; ++c) {
            // The same range, 6 to 14, decides tipoImp below; the two must change together.
            const bool monto = c >= 6 && c <= 14;
            ds.addFieldDef(
                {QStringLiteral("COLUMNA%1").arg(c), monto ? FieldType::Float : FieldType::String, 60});
        }
        ds.createDataSet();
        ds.appendRecords(kFormas, [this](qsizetype i, bool) {
            const int n = int(i);
            ds.field(QStringLiteral("COLUMNA0"))
                .setAsString(QString::fromUtf8("Compañía Demostración S.A. de C.V."));
            ds.field(QStringLiteral("COLUMNA1")).setAsString(QString::number(n + 1));
            ds.field(QStringLiteral("COLUMNA2"))
                .setAsString(QString::fromUtf8("Hernández Núñez, José María %1").arg(n % 97));
            ds.field(QStringLiteral("COLUMNA3"))
                .setAsString(QStringLiteral("HENJ800101%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
            ds.field(QStringLiteral("COLUMNA4")).setAsString(QStringLiteral("1234567890%1").arg(n % 10));
            ds.field(QStringLiteral("COLUMNA5")).setAsString(QString::fromUtf8("Producción y Logística"));
            for (int c = 6; c <= 14; ++c) {
                // n = 3 and c = 6 give 1000 + 9.75 + 105 = 1114.75. Each amount is a multiple of
                // 0.25, exact in binary, so two decimals show it without rounding.
                ds.field(QStringLiteral("COLUMNA%1").arg(c))
                    .setValue(OleVariant(1000.0 + (n % 500) * 3.25 + c * 17.5));
            }
            ds.field(QStringLiteral("COLUMNA15"))
                .setAsString(QString::fromUtf8("Recibí de conformidad el pago de mi salario"));
        });
        for (const Disposicion &d : kCampos) {
            CampoIRapida &c = campos.emplace_back();
            c.formula = QStringLiteral("F");
            c.titulo = QStringLiteral("F");
            c.renglon = d.renglon;
            c.columna = d.columna;
            c.posAgente = d.posicion;
            c.ancho = d.ancho;
            c.justificacion = d.justificacion;
            c.mascara = QString::fromLatin1(d.mascara);
            c.tipoImp = d.posicion >= 6 && d.posicion <= 14 ? TipoGlobal::tgFloat : TipoGlobal::tgTexto;
        }
    }

    ClientDataSet ds;
    // A deque does not move its elements as it grows at the end, so pointers to them, such as both
    // benchmarks take, stay good.
    std::deque<CampoIRapida> campos;
};

Datos &datos()
{
    static Datos d;
    return d;
}

QString archivo(const char *nombre)
{
    // Static, so the files outlive the benchmarks and main can still read them; the folder is
    // removed at exit.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(nombre));
}

long g_picoMotorKb = 0;

void BM_ImpresionRapida(benchmark::State &state)
{
    Datos &d = datos();
    QList<CampoIRapida *> encabezado;
    for (CampoIRapida &c : d.campos) {
        encabezado.append(&c);
    }
    OpcionesFastForm o;
    o.lineasForma = kLineas;
    // The header is as tall as the form, so all the fields go in it and the other lists passed to
    // preparaReporte stay empty.
    o.lineasEncabezado = kLineas;
    for (auto _ : state) {
        benchReiniciaPico();
        // Read after the reset, so an earlier, higher peak does not enter the baseline and hide
        // the growth.
        const long antes = benchEstadoKb("VmHWM");
        FastForm motor;
        motor.setOpciones(o);
        motor.preparaReporte(d.ds, encabezado, {}, {}, {});
        std::unique_ptr<SalidaImpresion> salida = abreSalidaArchivo(archivo("motor.prn"), false);
        motor.generaReporte(*salida);
        g_picoMotorKb = benchEstadoKb("VmHWM") - antes;
    }
    state.SetItemsProcessed(state.iterations() * kFormas);
}

// The same lines by hand: each field's text placed after what its line holds, in CP850.
void BM_FormateaYEscribe(benchmark::State &state)
{
    Datos &d = datos();
    std::vector<const CampoIRapida *> orden;
    for (const CampoIRapida &c : d.campos) {
        orden.push_back(&c);
    }
    std::stable_sort(orden.begin(), orden.end(), [](const CampoIRapida *a, const CampoIRapida *b) {
        return a->renglon * 1000 + a->columna < b->renglon * 1000 + b->columna;
    });
    for (auto _ : state) {
        QFile f(archivo("referencia.prn"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray buffer;
        // Lines count from 1 as renglon does; slot 0 is unused.
        QByteArray lineas[kLineas + 1];
        int libres[kLineas + 1];
        // Both benchmarks share the data set, so the cursor is wherever the last run left it.
        for (d.ds.first(); !d.ds.eof(); d.ds.next()) {
            for (int l = 1; l <= kLineas; ++l) {
                lineas[l].resize(0);
                libres[l] = 1;
            }
            for (const CampoIRapida *c : orden) {
                QString texto = c->asTexto(d.ds);
                // Taken before the blanks are added, as libres is reckoned from the field's own
                // column.
                const int largo = int(texto.size());
                if (c->columna > libres[c->renglon]) {
                    texto.prepend(QString(c->columna - libres[c->renglon], QLatin1Char(' ')));
                }
                lineas[c->renglon] += encodeCodePage(texto, CodePage::Cp850);
                libres[c->renglon] = c->columna + largo;
            }
            // Empty lines are written too: the fields use 10 of the 66 lines, and the other 56
            // keep the form's height.
            for (int l = 1; l <= kLineas; ++l) {
                buffer += lineas[l];
                buffer += "\r\n";
            }
            // Checked once per form, so the buffer can pass 64 KiB by up to one form; the rest
            // goes out after the loop.
            if (buffer.size() > 64 * 1024) {
                f.write(buffer);
                buffer.resize(0);
            }
        }
        f.write(buffer);
    }
    state.SetItemsProcessed(state.iterations() * kFormas);
}

BENCHMARK(BM_ImpresionRapida)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FormateaYEscribe)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace cardo

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fills the data set now, or the first benchmark to run would pay for it.
    cardo::datos();
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&](const char *nombre) {
        double mejor = 0;
        for (const auto &[clave, segundos] : reporter.times) {
            // Matched by prefix because the library adds a suffix such as /iterations:1 to the
            // name. The fastest entry wins; 0 means none was found.
            if (clave.rfind(nombre, 0) == 0 && (mejor == 0 || segundos < mejor)) {
                mejor = segundos;
            }
        }
        return mejor;
    };
    QFile motor(cardo::archivo("motor.prn"));
    QFile referencia(cardo::archivo("referencia.prn"));
    const qint64 tamano = motor.size();
    QByteArray a;
    QByteArray b;
    if (motor.open(QIODevice::ReadOnly) && referencia.open(QIODevice::ReadOnly)) {
        a = motor.readAll();
        b = referencia.readAll();
    }
    // Two empty arrays are equal as well, which is what remains when a file could not be opened;
    // that must not count as a match.
    const bool iguales = !a.isEmpty() && a == b;
    if (!iguales) {
        qsizetype i = 0;
        // If one file is the start of the other, i stops at the shorter one's length.
        while (i < a.size() && i < b.size() && a[i] == b[i]) {
            ++i;
        }
        std::printf("first difference at %lld of %lld and %lld\n", static_cast<long long>(i),
                    static_cast<long long>(a.size()), static_cast<long long>(b.size()));
    }
    std::printf("file: %lld bytes, %s the reference's\n", static_cast<long long>(tamano),
                iguales ? "the same bytes as" : "NOT the same bytes as");
    cardo::benchRazon("quick print / formatting and writing the same bytes", tiempo("BM_ImpresionRapida"),
                      tiempo("BM_FormateaYEscribe"), "<= 2");
    std::printf("quick print of %d forms x %d lines: %.2f s (goal under 3 s)\n", cardo::kFormas,
                cardo::kLineas, tiempo("BM_ImpresionRapida"));
    std::printf("peak memory growth of a run: %ld KiB against a file of %lld KiB (one form held)\n",
                cardo::g_picoMotorKb, static_cast<long long>(tamano / 1024));
    benchmark::Shutdown();
    return 0;
}
