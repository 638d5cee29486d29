// The mass RFC check's payloads for 10 000 employees (ten batches of 1000 codes, loteRfc over the
// employee list as the RFC check's list operation gives it: number, name, RFC, and the two result
// columns) against one pass that reads the same RFC column of the same data set and joins it into
// the same texts. Prints the ratio and the time of the 10 000 codes (budget: 1 s).
// Also the stamping run's employee condition for 50 000 receipts
// (DmTimbrado::construyeListaEmpleados: "NOMINA.CB_CODIGO IN (...) OR ..." in lists of a thousand)
// against one pass that reads the same Empleado column and joins it into the same text (budget:
// 200 ms); both with goal <= 2.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/validacion_rfc_masiva.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEmpleados = 10000;
constexpr int kLote = 1000;

// The list of the RFC check: a company's employees, one in fifty without an RFC, some with "&".
cardo::ClientDataSet &lotesRfcEmpleados()
{
    static const std::unique_ptr<cardo::ClientDataSet> ds = [] {
        using cardo::FieldType;
        auto lista = std::make_unique<cardo::ClientDataSet>();
        cardo::ClientDataSet &d = *lista;
        d.addFieldDef({.name = QStringLiteral("CB_CODIGO"), .type = FieldType::Integer});
        d.addFieldDef({.name = QStringLiteral("PRETTYNAME"), .type = FieldType::String, .size = 92});
        d.addFieldDef({.name = QStringLiteral("CB_RFC"), .type = FieldType::String, .size = 30});
        d.addFieldDef({.name = QStringLiteral("FILTROS"), .type = FieldType::String, .size = 2});
        d.addFieldDef({.name = QStringLiteral("ERROR"), .type = FieldType::String, .size = 255});
        d.createDataSet();
        d.appendRecords(kEmpleados, [&d](qsizetype i, bool) {
            d.field(QStringLiteral("CB_CODIGO")).setAsInteger(int(i) + 1);
            d.field(QStringLiteral("PRETTYNAME"))
                .setAsString(QStringLiteral("HERNÁNDEZ GARCÍA, MARÍA DE LOS ÁNGELES %1").arg(i));
            if (i % 50 != 0) {
                d.field(QStringLiteral("CB_RFC"))
                    .setAsString(QStringLiteral("%1%2%3")
                                     .arg(i % 97 == 0 ? QStringLiteral("M&G") : QStringLiteral("HEGM"))
                                     .arg(850101 + int(i % 900), 6, 10, QLatin1Char('0'))
                                     .arg(QStringLiteral("AB1")));
            }
        });
        return lista;
    }();
    return *ds;
}

void lotesRfc(benchmark::State &state)
{
    cardo::ClientDataSet &ds = lotesRfcEmpleados();
    int avance = 0;
    for (auto _ : state) {
        qsizetype largo = 0;
        for (int desde = 0; desde < kEmpleados; desde += kLote) {
            largo += cardo::loteRfc(ds, desde, desde + kLote, [&avance] { ++avance; }).size();
        }
        benchmark::DoNotOptimize(largo);
    }
    benchmark::DoNotOptimize(avance);
}
BENCHMARK(lotesRfc)->Unit(benchmark::kMillisecond);

// The reference: the column read row by row in one pass, joined into the same ten texts.
void lotesRfcColumna(benchmark::State &state)
{
    cardo::ClientDataSet &ds = lotesRfcEmpleados();
    for (auto _ : state) {
        const cardo::Field &rfc = ds.field(QStringLiteral("CB_RFC"));
        qsizetype largo = 0;
        QString lote;
        int n = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            if (n % kLote == 0) {
                lote = QStringLiteral("<RFCS>");
                lote.reserve(kLote * 24 + 16);
            }
            lote += QLatin1String("<RFC>");
            lote += rfc.asString().trimmed().toHtmlEscaped();
            lote += QLatin1String("</RFC>");
            if (++n % kLote == 0) {
                lote += QLatin1String("</RFCS>");
                largo += lote.size();
            }
        }
        benchmark::DoNotOptimize(largo);
    }
}
BENCHMARK(lotesRfcColumna)->Unit(benchmark::kMillisecond);

constexpr int kRecibos = 50000;

// The receipts of a large payroll as the stamping run lists them: employee, name, amount.
cardo::ClientDataSet &lotesRecibos()
{
    static const std::unique_ptr<cardo::ClientDataSet> ds = [] {
        using cardo::FieldType;
        auto lista = std::make_unique<cardo::ClientDataSet>();
        cardo::ClientDataSet &d = *lista;
        d.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
        d.addFieldDef({.name = QStringLiteral("Nombre"), .type = FieldType::String, .size = 92});
        d.addFieldDef({.name = QStringLiteral("Neto"), .type = FieldType::Float});
        d.createDataSet();
        d.appendRecords(kRecibos, [&d](qsizetype i, bool) {
            d.field(QStringLiteral("Empleado")).setAsInteger(int(i) * 3 + 1);
            d.field(QStringLiteral("Nombre")).setAsString(QStringLiteral("EMPLEADO %1").arg(i));
            d.field(QStringLiteral("Neto")).setAsFloat(1234.5 + double(i % 700));
        });
        return lista;
    }();
    return *ds;
}

void condicionEmpleados(benchmark::State &state)
{
    cardo::ClientDataSet &ds = lotesRecibos();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cardo::DmTimbrado::construyeListaEmpleados(ds, QStringLiteral("NOMINA.CB_CODIGO")).size());
    }
}
BENCHMARK(condicionEmpleados)->Unit(benchmark::kMillisecond);

// The reference: the column read in one pass and joined into the same lists.
void condicionEmpleadosColumna(benchmark::State &state)
{
    cardo::ClientDataSet &ds = lotesRecibos();
    const QString filtro = QStringLiteral("NOMINA.CB_CODIGO");
    for (auto _ : state) {
        const cardo::Field &empleado = ds.field(QStringLiteral("Empleado"));
        QString texto;
        int registro = 1;
        for (ds.first(); !ds.eof(); ds.next(), ++registro) {
            if (registro == 1) {
                texto += filtro + QLatin1String(" IN (");
            } else if (registro % 1000 == 0) {
                texto += QLatin1String(") OR ") + filtro + QLatin1String(" IN (");
            } else {
                texto += u',';
            }
            texto += QString::number(empleado.asInteger());
        }
        texto += u')';
        benchmark::DoNotOptimize(texto.size());
    }
}
BENCHMARK(condicionEmpleadosColumna)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    lotesRfcEmpleados();
    lotesRecibos();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double lotes = reporter.tiempo("lotesRfc");
    const double referencia = reporter.tiempo("lotesRfcColumna");
    if (lotes > 0 && referencia > 0) {
        std::printf("10 000 RFC en lotes de 1000: %.2f ms, referencia %.2f ms\n", lotes * 1e3,
                    referencia * 1e3);
        std::printf("ratio lotes/columna: %.2f\n", lotes / referencia);
    }
    const double condicion = reporter.tiempo("condicionEmpleados");
    const double condicionRef = reporter.tiempo("condicionEmpleadosColumna");
    if (condicion > 0 && condicionRef > 0) {
        std::printf("condición de 50 000 empleados en listas de 1000: %.2f ms, referencia %.2f ms "
                    "(presupuesto 200 ms)\n",
                    condicion * 1e3, condicionRef * 1e3);
        std::printf("ratio condición/columna: %.2f\n", condicion / condicionRef);
    }
    benchmark::Shutdown();
    return 0;
}
