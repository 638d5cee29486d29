// The receipts of a large payroll written as the stamping request's XML fragments: 10 000
// receipts of 60 fields cut into 100 packages of 100 (obtieneXMLDataSetCuantos), against one
// QXmlStreamWriter pass writing the same rows with the same attribute names and value rules
// (display text, number and date formats, the ANSI code page). Prints the ratio, and the peak
// memory of the packages' run.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_valor_xml.h"
#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"
#include "timbrado/reportes_xml.h"

#include <QDate>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// At kPaquete receipts per package, 10000 rows make 100 packages in a pass. The closing printf
// spells out 10000, 60 and 100 as plain text, so a change to either constant has to be repeated
// there.
constexpr int kRecibos = 10000;
constexpr int kPaquete = 100;

// 60 fields: 10 integers, 25 texts, 18 amounts, 4 dates and 3 yes/no, titled as receipt reports
// are ("Núm. Empleado", "Percepción 07"...).
cardo::ClientDataSet &recibosBenchDatos()
{
    // Built on the first call and kept until the program ends. Both benchmarks share this one data
    // set and its cursor, which is why their passes begin with first().
    static const std::unique_ptr<cardo::ClientDataSet> ds = [] {
        auto d = std::make_unique<cardo::ClientDataSet>();
        std::vector<cardo::FieldType> tipos;
        for (int i = 0; i < 60; ++i) {
            const cardo::FieldType t = i < 10   ? cardo::FieldType::Integer
                                       : i < 35 ? cardo::FieldType::String
                                       : i < 53 ? cardo::FieldType::Float
                                       : i < 57 ? cardo::FieldType::Date
                                                : cardo::FieldType::Boolean;
            tipos.push_back(t);
            // The longest text written below, that of receipt 9999, has 37 characters and fits the
            // size of 60.
            d->addFieldDef({.name = QStringLiteral("COLUMNA%1").arg(i),
                            .type = t,
                            .size = t == cardo::FieldType::String ? 60 : 0});
        }
        d->createDataSet();
        for (int i = 0; i < 60; ++i) {
            // The reference derives its attribute names from these labels. The number keeps them
            // distinct, since XML forbids repeating an attribute within one element.
            d->fieldAt(i).setDisplayLabel(
                i == 0 ? QStringLiteral("Núm. Empleado")
                       : QStringLiteral("Percepción %1").arg(i, 2, 10, QLatin1Char('0')));
        }
        const QDate pago(2026, 12, 15);
        for (int r = 0; r < kRecibos; ++r) {
            d->append();
            for (int i = 0; i < 60; ++i) {
                cardo::Field &f = d->fieldAt(i);
                switch (tipos[std::size_t(i)]) {
                case cardo::FieldType::Integer:
                    f.setValue(r * 7 + i);
                    break;
                case cardo::FieldType::String:
                    // The quotes and the ampersand have to be escaped inside an attribute, and the
                    // accented letters give the code page rule something to work on.
                    f.setValue(QStringLiteral("Peña Martínez, José %1 \"Pepe\" & Cía").arg(r));
                    break;
                case cardo::FieldType::Float:
                    // Row 1, column 35 gets 13.37 + 35 / 4.0 = 22.12. The amounts of a column
                    // repeat after 977 rows.
                    f.setValue(double(r % 977) * 13.37 + i / 4.0);
                    break;
                case cardo::FieldType::Date:
                    f.setValue(cardo::DateTime::fromQDate(pago.addDays(-(r % 30))));
                    break;
                default:
                    f.setValue(r % 3 == 0);
                    break;
                }
            }
            d->post();
        }
        return d;
    }();
    return *ds;
}

void recibosBenchPaquetes(benchmark::State &state)
{
    cardo::ClientDataSet &ds = recibosBenchDatos();
    for (auto _ : state) {
        qsizetype total = 0;
        ds.first();
        // There is no next() here: the loop ends because obtieneXMLDataSetCuantos itself moves the
        // cursor past the rows it has written. If it left the cursor in place, this would never
        // finish.
        while (!ds.eof()) {
            const QString xml = cardo::obtieneXMLDataSetCuantos(&ds, QStringLiteral("NOMINAS"),
                                                                QStringLiteral("NOMINA"), kPaquete);
            total += xml.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(recibosBenchPaquetes)->Unit(benchmark::kMillisecond);

void recibosBenchStreamWriter(benchmark::State &state)
{
    cardo::ClientDataSet &ds = recibosBenchDatos();
    // The names are worked out once, outside the timed loop, so the reference pays just for
    // looking them up by column.
    QStringList nombres;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        nombres.append(cardo::DmXMLTools::nombreAtributoXML(ds.fieldAt(i).displayLabel()));
    }
    QByteArray bytes;
    for (auto _ : state) {
        qsizetype total = 0;
        ds.first();
        while (!ds.eof()) {
            QString xml;
            QXmlStreamWriter w(&xml);
            w.writeStartElement(QStringLiteral("NOMINAS"));
            // Here the loop moves the cursor itself. The eof() test closes a last package that is
            // short: 10050 rows would end with one of 50.
            for (int n = 0; n < kPaquete && !ds.eof(); ++n, ds.next()) {
                w.writeStartElement(QStringLiteral("NOMINA"));
                for (int i = 0; i < ds.fieldCount(); ++i) {
                    w.writeAttribute(nombres.at(i), cardo::benchValorXml(ds.fieldAt(i), bytes));
                }
                w.writeEndElement();
            }
            w.writeEndElement();
            total += xml.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(recibosBenchStreamWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The rows are created before anything is timed, so neither benchmark carries the cost of
    // building them.
    recibosBenchDatos();
    cardo::benchReiniciaPico();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.tiempo("recibosBenchPaquetes");
    const double ref = reporter.tiempo("recibosBenchStreamWriter");
    // Both times must be positive before dividing, so a run without one of them prints no ratio.
    if (ours > 0 && ref > 0) {
        std::printf("10000 recibos x 60 campos en 100 paquetes: %.3f s, referencia %.3f s\n", ours, ref);
        std::printf("ratio paquetes/QXmlStreamWriter: %.2f\n", ours / ref);
    }
    // VmHWM is the peak resident memory that Linux reports in kB, hence the division: 512000 kB
    // prints as 500 MB.
    std::printf("memoria pico: %ld MB\n", cardo::benchEstadoKb("VmHWM") / 1024);
    benchmark::Shutdown();
    return 0;
}
