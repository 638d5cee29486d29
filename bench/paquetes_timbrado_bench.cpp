// The stamping requests of a large payroll: 20 000 receipts of 11 fields with 30 concept rows each
// (600 000 rows of 6 fields), cut into packages of 100 (construyePaquetesTimbrado: the receipts and
// the detail of exactly each package's receipts), against one QXmlStreamWriter pass writing the
// same texts (declaration, header, period, NOMINAS, MONTOS, closing lines) from the same rows
// sorted by receipt number, with the same attribute names and value rules (display text, number
// and date formats, the ANSI code page). Then the same rows in packages of 50, to show what twice
// the packages cost. Prints both ratios, the run's time and its peak memory.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_valor_xml.h"
#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"
#include "timbrado/paquetes_timbrado.h"

#include <QDate>
#include <QElapsedTimer>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The report in main spells out 20000 and 30 as text, so a change to these counts has to be made
// there too.
constexpr int kRecibos = 20000;
constexpr int kDetallePorRecibo = 30;

// Both sides write these same strings, so neither gets a shorter text. The PERIODO element is left
// open here; the reference closes it with the first line of its own closing text.
const QString kEncabezadoBench = QStringLiteral("<CUENTA_ID>1001</CUENTA_ID>\n\r<CONT_ID>25</CONT_ID>\n\r");
const QString kPeriodoBench = QStringLiteral("<PERIODO  Year=\"2026\"  Tipo=\"1\"  Numero=\"2\" >\n\r");

// Fields are named by position (C0, C1, ...) and reached with fieldAt; the readable name goes only
// in the display label, from which paquetesBenchNombres derives the XML attribute. String fields
// get 60 characters, enough for the longest text written below (31 characters, the name of receipt
// 20000).
void paquetesBenchCampos(cardo::ClientDataSet &d,
                         const std::vector<std::pair<const char *, cardo::FieldType>> &campos)
{
    for (std::size_t i = 0; i < campos.size(); ++i) {
        d.addFieldDef({.name = QStringLiteral("C%1").arg(i),
                       .type = campos[i].second,
                       .size = campos[i].second == cardo::FieldType::String ? 60 : 0});
    }
    d.createDataSet();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        d.fieldAt(int(i)).setDisplayLabel(QString::fromUtf8(campos[i].first));
    }
}

// The receipts report's columns, numbered from 1 in employee order.
cardo::ClientDataSet &paquetesBenchRecibos()
{
    // Built on the first call and kept for the whole run. Both benchmarks share this one object,
    // cursor included, so whoever walks it must place the cursor first.
    static const std::unique_ptr<cardo::ClientDataSet> ds = [] {
        auto d = std::make_unique<cardo::ClientDataSet>();
        paquetesBenchCampos(*d, {{"Numero", cardo::FieldType::Integer},
                                 {"Nombre", cardo::FieldType::String},
                                 {"RFC", cardo::FieldType::String},
                                 {"CURP", cardo::FieldType::String},
                                 {"Núm. Seguro Social", cardo::FieldType::String},
                                 {"Registro Patronal", cardo::FieldType::String},
                                 {"Dias Pagados", cardo::FieldType::Float},
                                 {"Percepciones", cardo::FieldType::Float},
                                 {"Deducciones", cardo::FieldType::Float},
                                 {"Neto", cardo::FieldType::Float},
                                 {"Fecha de Pago", cardo::FieldType::Date}});
        const cardo::DateTime pago = cardo::DateTime::fromQDate(QDate(2026, 12, 15));
        d->appendRecords(kRecibos, [&d, pago](qsizetype r, bool) {
            const int n = int(r) + 1;
            d->fieldAt(0).setAsInteger(n);
            // The accents and the ampersand are deliberate load: the ampersand has to be escaped
            // in XML, and the accents are outside ASCII.
            d->fieldAt(1).setAsString(QStringLiteral("Peña Martínez, José %1 & Cía").arg(n));
            // The number wraps and is padded, so values repeat between receipts: 7 and 1007 both
            // end in 007. Only field 0 identifies a receipt.
            d->fieldAt(2).setAsString(QStringLiteral("PEMJ850101%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
            d->fieldAt(3).setAsString(
                QStringLiteral("PEMJ850101HDFRRS%1").arg(n % 100, 2, 10, QLatin1Char('0')));
            d->fieldAt(4).setAsString(QStringLiteral("1234567%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
            d->fieldAt(5).setAsString(QStringLiteral("Y5412345104"));
            d->fieldAt(6).setAsFloat(7);
            // Amounts vary by receipt but stay positive. Receipt 1000 earns 23 * 13.37 + 1500 =
            // 1807.51, is deducted 67 * 3.21 = 215.07 and nets 1592.44. The largest deduction, 310
            // * 3.21 = 995.10, is below the smallest earning of 1500.
            d->fieldAt(7).setAsFloat(double(n % 977) * 13.37 + 1500);
            d->fieldAt(8).setAsFloat(double(n % 311) * 3.21);
            d->fieldAt(9).setAsFloat(double(n % 977) * 13.37 + 1500 - double(n % 311) * 3.21);
            d->fieldAt(10).setAsDateTime(pago);
        });
        return d;
    }();
    return *ds;
}

// The concept detail, 30 rows a receipt in employee order; one in ten of class 0.
cardo::ClientDataSet &paquetesBenchDetalle()
{
    static const std::unique_ptr<cardo::ClientDataSet> ds = [] {
        auto d = std::make_unique<cardo::ClientDataSet>();
        paquetesBenchCampos(*d, {{"Numero", cardo::FieldType::Integer},
                                 {"Clase", cardo::FieldType::Integer},
                                 {"Concepto", cardo::FieldType::Integer},
                                 {"Percepcion", cardo::FieldType::Float},
                                 {"Deduccion", cardo::FieldType::Float},
                                 {"Exento", cardo::FieldType::Float}});
        d->appendRecords(qsizetype(kRecibos) * kDetallePorRecibo, [&d](qsizetype r, bool) {
            const int k = int(r % kDetallePorRecibo);
            // Integer division keeps a receipt's rows together and in ascending order: rows 0 to
            // 29 give 1, row 30 gives 2, row 599999 gives 20000. The reference's single pass
            // relies on this order.
            d->fieldAt(0).setAsInteger(int(r / kDetallePorRecibo) + 1);
            // Positions 9, 19 and 29 get class 0; of the others, even ones get 1 and odd ones 2.
            // The reference leaves class 0 out, so 27 of a receipt's 30 rows reach its text.
            d->fieldAt(1).setAsInteger(k % 10 == 9 ? 0 : 1 + k % 2);
            d->fieldAt(2).setAsInteger(k + 1);
            // Even positions carry an earning and odd ones a deduction, never both: position 4
            // gives 104.5 and 0, position 5 gives 0 and 25.25.
            d->fieldAt(3).setAsFloat(k % 2 == 0 ? 100.5 + k : 0);
            d->fieldAt(4).setAsFloat(k % 2 == 1 ? 20.25 + k : 0);
            d->fieldAt(5).setAsFloat(k % 3 == 0 ? 10 : 0);
        });
        return d;
    }();
    return *ds;
}

void paquetesBenchOurs(benchmark::State &state)
{
    cardo::ClientDataSet &recibos = paquetesBenchRecibos();
    // The section points at the shared detail, which outlives the benchmark, and is set up once
    // outside the timed loop.
    const std::vector<cardo::SeccionPaquete> secciones{
        {&paquetesBenchDetalle(), QStringLiteral("MONTOS"), QStringLiteral("MONTO"),
         QString::fromUtf16(cardo::kReporteDetalleTimbrado), std::nullopt, true, false}};
    for (auto _ : state) {
        const cardo::PaquetesTimbrado p = cardo::construyePaquetesTimbrado(
            kEncabezadoBench, kPeriodoBench, recibos, secciones, int(state.range(0)));
        // Adding up the lengths makes the result of every request used, so the work that built
        // them cannot be dropped as dead.
        qsizetype total = 0;
        for (const QString &t : p.peticiones) {
            total += t.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
// One pass per repetition, five repetitions. Both settings become part of the benchmark's name,
// and main looks the times up by that full name, so changing them means changing the names there.
BENCHMARK(paquetesBenchOurs)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The names come out in field order, because paquetesBenchFila pairs them with the fields by
// index. Working them out once per run keeps the conversion out of the per-row cost.
QStringList paquetesBenchNombres(const cardo::ClientDataSet &ds)
{
    QStringList nombres;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        nombres.append(cardo::DmXMLTools::nombreAtributoXML(ds.fieldAt(i).displayLabel()));
    }
    return nombres;
}

// Writes the data set's current row as one element and leaves the cursor alone; the caller
// advances it. The list needs one name per field. The byte buffer belongs to the caller and is
// handed on for every value.
void paquetesBenchFila(QXmlStreamWriter &w, const QString &elemento, cardo::ClientDataSet &ds,
                       const QStringList &nombres, QByteArray &bytes)
{
    w.writeStartElement(elemento);
    for (int i = 0; i < ds.fieldCount(); ++i) {
        w.writeAttribute(nombres.at(i), cardo::benchValorXml(ds.fieldAt(i), bytes));
    }
    w.writeEndElement();
}

// One pass over both sorted data sets: each package's receipts, then the detail rows up to the
// next package's first number.
void paquetesBenchStreamWriter(benchmark::State &state)
{
    cardo::ClientDataSet &recibos = paquetesBenchRecibos();
    cardo::ClientDataSet &detalle = paquetesBenchDetalle();
    const QStringList nombresRecibos = paquetesBenchNombres(recibos);
    const QStringList nombresDetalle = paquetesBenchNombres(detalle);
    const int tamano = int(state.range(0));
    const QString inicio = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\r"
                                          "<PROCESS>\n\r") +
                           kEncabezadoBench + QStringLiteral("<DATA>\n\r") + kPeriodoBench;
    const QString fin = QStringLiteral("</PERIODO>\n\r</DATA>\n\r</PROCESS>\n\r");
    QByteArray bytes;
    for (auto _ : state) {
        QStringList peticiones;
        // A pass leaves both cursors at the end, and the data sets survive between repetitions.
        // Without this rewind the next pass would find no receipts and write no packages.
        recibos.first();
        detalle.first();
        // These references are taken once and read whatever row the detail's cursor is on, which
        // spares a lookup per row.
        cardo::Field &numeroDetalle = detalle.fieldAt(0);
        cardo::Field &clase = detalle.fieldAt(1);
        while (!recibos.eof()) {
            QString texto = inicio;
            QString xml;
            {
                // The writer appends to xml through a pointer, so it lives in its own block and is
                // gone before xml is joined to the rest.
                QXmlStreamWriter w(&xml);
                w.writeStartElement(QStringLiteral("NOMINAS"));
                int ultimo = 0;
                for (int n = 0; n < tamano && !recibos.eof(); ++n, recibos.next()) {
                    ultimo = recibos.fieldAt(0).asInteger();
                    paquetesBenchFila(w, QStringLiteral("NOMINA"), recibos, nombresRecibos, bytes);
                }
                w.writeEndElement();
                // Goes straight into the string, past the writer. NOMINAS is already closed at
                // this point, so the break falls between the two elements and not inside a tag.
                xml += QStringLiteral("\r\n");
                w.writeStartElement(QStringLiteral("MONTOS"));
                // A merge on the receipt number: the first package of 100 ends with ultimo = 100
                // and takes detail rows 0 to 2999, writing 2700 of them. The cursor stops on
                // receipt 101's first row, where the next package picks up. Skipped rows still
                // advance it.
                for (; !detalle.eof() && numeroDetalle.asInteger() <= ultimo; detalle.next()) {
                    if (clase.asFloat() > 0) {
                        paquetesBenchFila(w, QStringLiteral("MONTO"), detalle, nombresDetalle, bytes);
                    }
                }
                w.writeEndElement();
            }
            texto += xml + QStringLiteral("\r\n") + fin;
            peticiones.append(texto);
        }
        benchmark::DoNotOptimize(peticiones.size());
    }
}
BENCHMARK(paquetesBenchStreamWriter)
    ->Arg(100)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QElapsedTimer reloj;
    reloj.start();
    // Building both data sets here keeps their cost out of the first benchmark's time, though the
    // clock for the whole run, already started, does include it.
    paquetesBenchRecibos();
    paquetesBenchDetalle();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.tiempo("paquetesBenchOurs/100/iterations:1/repeats:5");
    const double ours50 = reporter.tiempo("paquetesBenchOurs/50/iterations:1/repeats:5");
    const double ref = reporter.tiempo("paquetesBenchStreamWriter/100/iterations:1/repeats:5");
    // All three times must be positive, which also keeps the divisions below off zero.
    if (ours > 0 && ref > 0 && ours50 > 0) {
        std::printf("20000 recibos x 30 movimientos en paquetes de 100: %.3f s, referencia %.3f s\n", ours,
                    ref);
        std::printf("ratio paquetes/QXmlStreamWriter: %.2f\n", ours / ref);
        // The change is signed: 1.2 s against 1.0 s prints +20.0 %.
        std::printf("paquetes de 50: %.3f s, %+.1f %% frente a los de 100\n", ours50,
                    (ours50 / ours - 1) * 100);
    }
    // VmHWM is the kernel's peak resident size in kB, so dividing by 1024 gives whole MB. It
    // covers the process so far: the data sets and both sides together.
    std::printf("corrida completa: %.1f s, memoria pico: %ld MB\n", double(reloj.elapsed()) / 1000,
                cardo::benchEstadoKb("VmHWM") / 1024);
    benchmark::Shutdown();
    return 0;
}
