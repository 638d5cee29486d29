// The stamping service's answer to one package of a large payroll: 100 stamped receipts and 100
// errors, read into the response record (leeRespuestaTimbrado), and a run of 200 such answers
// read straight into the run's total (acumulaRespuestaTimbrado), each against one QXmlStreamReader
// pass over the same texts that appends the same rows to data sets with appendRecords. Prints the
// ratios and the times of one answer and of the 200. Each run of 200 is measured about ten times
// (kTiempoCorrida), reference and reader alike, so that with --benchmark_repetitions the fastest
// repetition of each side is not one that a busy moment of the machine happened to spare, and the
// repetitions of the four benchmarks run interleaved in random order (benchInicializaIntercalado),
// so a busy stretch slows the reader and its reference alike.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "timbrado/respuesta_timbrado.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kPorPaquete = 100;
constexpr int kPaquetes = 200;
// A run of 200 answers takes about a fifth of a second, so the default half second measures
// only two or three of them, and one slow moment of a shared machine moves the time of either
// side by a tenth; both sides measure about ten runs.
constexpr double kTiempoCorrida = 2.0;

QString respuestaBenchPaquete(int paquete)
{
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RESPUESTA><BITACORA Cuantos=\"1\">"
                       "<EVENTO Orden=\"1\" ID=\"7\" Detalle=\"Paquete %1\">Paquete recibido</EVENTO>"
                       "</BITACORA><RESULTADO TX_ID=\"%2\" TX_STATUS=\"1\" Errores=\"true\"/><SALIDA>")
            .arg(paquete)
            .arg(90000 + paquete);
    xml += QStringLiteral("<ERRORES>");
    for (int i = 0; i < kPorPaquete; ++i) {
        const int numero = paquete * 1000 + i;
        xml += QStringLiteral(
                   "<ERROR Orden=\"%1\" ErrorID=\"%2\" NominaNumero=\"%3\" Descripcion=\"El RFC del "
                   "empleado %3 no está en la lista de contribuyentes del SAT\" Detalle=\"Revise el RFC "
                   "capturado en el expediente; el SAT respondió con el código CFDI40145 para el recibo "
                   "%3\" URL=\"https://ayuda.timbrado.local/errores/%2\"/>")
                   .arg(i + 1)
                   .arg(300 + i % 40)
                   .arg(numero);
    }
    xml += QStringLiteral("</ERRORES><FACTURAS Conteo=\"%1\">").arg(kPorPaquete);
    for (int i = 0; i < kPorPaquete; ++i) {
        const int numero = paquete * 1000 + 500 + i;
        xml +=
            QStringLiteral("<FACTURA Numero=\"%1\" Nombre=\"HERNÁNDEZ GARCÍA, MARÍA DE LOS ÁNGELES %1\" "
                           "FacturaID=\"%2\" FacturaSello=\"MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA%1\" "
                           "FacturaUUID=\"6F9619FF-8B86-D011-B42D-%3\" CURP=\"HEGM850101MGTRRR%4\"/>")
                .arg(numero)
                .arg(7000000 + numero)
                .arg(numero, 12, 10, QLatin1Char('0'))
                .arg(i % 100, 2, 10, QLatin1Char('0'));
    }
    xml += QStringLiteral("</FACTURAS><SALDO_ACTUAL>%1</SALDO_ACTUAL></SALIDA></RESPUESTA>")
               .arg(50000 - paquete);
    return xml;
}

const std::vector<QString> &respuestaBenchTextos()
{
    static const std::vector<QString> textos = [] {
        std::vector<QString> t;
        for (int p = 0; p < kPaquetes; ++p) {
            t.push_back(respuestaBenchPaquete(p));
        }
        return t;
    }();
    return textos;
}

// The reference's data sets: the errors and the invoices with the readers' fields.
struct RespuestaBenchDestino
{
    cardo::ClientDataSet errores;
    cardo::ClientDataSet facturas;

    RespuestaBenchDestino()
    {
        using cardo::FieldType;
        for (const auto &[nombre, tipo, tamano] :
             {std::tuple{"ORDEN", FieldType::Integer, 0}, std::tuple{"ERRORID", FieldType::Integer, 0},
              std::tuple{"NUMERO", FieldType::Integer, 0}, std::tuple{"DESCRIPCION", FieldType::String, 255},
              std::tuple{"DETALLE", FieldType::String, 1024}, std::tuple{"URL", FieldType::String, 1024}}) {
            errores.addFieldDef({.name = QLatin1String(nombre), .type = tipo, .size = tamano});
        }
        for (const auto &[nombre, tipo, tamano] :
             {std::tuple{"NUMERO", FieldType::Integer, 0}, std::tuple{"NOMBRE", FieldType::String, 255},
              std::tuple{"SELLO", FieldType::String, 255}, std::tuple{"FACTURAUUID", FieldType::String, 255},
              std::tuple{"FACTURAID", FieldType::Integer, 0}, std::tuple{"CURP", FieldType::String, 255}}) {
            facturas.addFieldDef({.name = QLatin1String(nombre), .type = tipo, .size = tamano});
        }
        errores.createDataSet();
        facturas.createDataSet();
    }
};

// One pass of the stream reader: the attributes of each ERROR and FACTURA kept, then appended.
void respuestaBenchLeeConStream(const QString &texto, RespuestaBenchDestino &destino)
{
    QXmlStreamReader r(texto);
    std::vector<QXmlStreamAttributes> errores;
    std::vector<QXmlStreamAttributes> facturas;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (r.name() == QLatin1String("ERROR")) {
            errores.push_back(r.attributes());
        } else if (r.name() == QLatin1String("FACTURA")) {
            facturas.push_back(r.attributes());
        }
    }
    const auto entero = [](const QXmlStreamAttributes &a, const char *n) {
        return a.value(QLatin1String(n)).toInt();
    };
    const auto texto1 = [](const QXmlStreamAttributes &a, const char *n) {
        return a.value(QLatin1String(n)).toString();
    };
    cardo::ClientDataSet &e = destino.errores;
    e.appendRecords(qsizetype(errores.size()), [&](qsizetype i, bool) {
        const QXmlStreamAttributes &a = errores[std::size_t(i)];
        e.fieldAt(0).setAsInteger(entero(a, "Orden"));
        e.fieldAt(1).setAsInteger(entero(a, "ErrorID"));
        e.fieldAt(2).setAsInteger(entero(a, "NominaNumero"));
        e.fieldAt(3).setAsString(texto1(a, "Descripcion"));
        e.fieldAt(4).setAsString(texto1(a, "Detalle"));
        e.fieldAt(5).setAsString(texto1(a, "URL"));
    });
    cardo::ClientDataSet &f = destino.facturas;
    f.appendRecords(qsizetype(facturas.size()), [&](qsizetype i, bool) {
        const QXmlStreamAttributes &a = facturas[std::size_t(i)];
        f.fieldAt(0).setAsInteger(entero(a, "Numero"));
        f.fieldAt(1).setAsString(texto1(a, "Nombre"));
        f.fieldAt(2).setAsString(texto1(a, "FacturaSello"));
        f.fieldAt(3).setAsString(texto1(a, "FacturaUUID"));
        f.fieldAt(4).setAsInteger(entero(a, "FacturaID"));
        f.fieldAt(5).setAsString(texto1(a, "CURP"));
    });
}

void respuestaBenchUna(benchmark::State &state)
{
    const QString &texto = respuestaBenchTextos().front();
    for (auto _ : state) {
        const cardo::RespuestaStruct r = cardo::leeRespuestaTimbrado(texto, false);
        benchmark::DoNotOptimize(r.resultado.facturasDS->recordCount());
    }
}
BENCHMARK(respuestaBenchUna)->Unit(benchmark::kMillisecond);

void respuestaBenchUnaStream(benchmark::State &state)
{
    const QString &texto = respuestaBenchTextos().front();
    for (auto _ : state) {
        RespuestaBenchDestino destino;
        respuestaBenchLeeConStream(texto, destino);
        benchmark::DoNotOptimize(destino.facturas.recordCount());
    }
}
BENCHMARK(respuestaBenchUnaStream)->Unit(benchmark::kMillisecond);

void respuestaBenchCorrida(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::RespuestaStruct total;
        for (const QString &texto : respuestaBenchTextos()) {
            cardo::acumulaRespuestaTimbrado(total, texto);
        }
        benchmark::DoNotOptimize(total.resultado.facturasDS->recordCount());
    }
}
BENCHMARK(respuestaBenchCorrida)->Unit(benchmark::kMillisecond)->MinTime(kTiempoCorrida);

void respuestaBenchCorridaStream(benchmark::State &state)
{
    for (auto _ : state) {
        RespuestaBenchDestino destino;
        for (const QString &texto : respuestaBenchTextos()) {
            respuestaBenchLeeConStream(texto, destino);
        }
        benchmark::DoNotOptimize(destino.facturas.recordCount());
    }
}
BENCHMARK(respuestaBenchCorridaStream)->Unit(benchmark::kMillisecond)->MinTime(kTiempoCorrida);

} // namespace

int main(int argc, char **argv)
{
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    respuestaBenchTextos();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double una = reporter.tiempo("respuestaBenchUna");
    const double unaRef = reporter.tiempo("respuestaBenchUnaStream");
    // The runs' names carry their measuring time.
    const std::string tiempo = "/min_time:2.000";
    const double corrida = reporter.tiempo("respuestaBenchCorrida" + tiempo);
    const double corridaRef = reporter.tiempo("respuestaBenchCorridaStream" + tiempo);
    if (una > 0 && unaRef > 0) {
        std::printf("una respuesta (100 recibos, 100 errores): %.2f ms, referencia %.2f ms\n", una * 1e3,
                    unaRef * 1e3);
        std::printf("ratio lectura/QXmlStreamReader: %.2f\n", una / unaRef);
    }
    if (corrida > 0 && corridaRef > 0) {
        std::printf("200 respuestas acumuladas: %.3f s, referencia %.3f s\n", corrida, corridaRef);
        std::printf("ratio acumulado/QXmlStreamReader: %.2f\n", corrida / corridaRef);
    }
    benchmark::Shutdown();
    return 0;
}
