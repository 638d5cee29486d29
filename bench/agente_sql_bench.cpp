// A report's query description of 300 columns (dictionary fields with their widths, titles and
// totals, a few filters and orders) packed into its wire array and written as the stand-in writes
// it into the reply of GeneraSQL, then opened and read back as the client reads that reply,
// against writing and reading the same values as one flat JSON array with QJsonDocument in the
// same run; prints the ratio with its goal.
#include "appserver/core/reply_envelope.h"
#include "bench/bench_ratio_reporter.h"
#include "reportes/sql_agente_client.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/core/reply_members.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both benchmarks depend on this count. agenteBenchWire compares it with the columns that come
// back, and agenteBenchPlano uses it to know where the columns end in its flat array, since
// nothing in that array marks the limit.
constexpr int kAgenteBenchColumnas = 300;

// Built once, on the first call, and handed out as const, so both benchmarks write the same
// values. Each of them calls it before its timing loop, which keeps the building out of the
// measured time.
const cardo::SQLAgenteClient &agenteBenchDescripcion()
{
    static const cardo::SQLAgenteClient agente = [] {
        cardo::SQLAgenteClient a;
        a.entidad = 10;
        for (int i = 0; i < kAgenteBenchColumnas; ++i) {
            // The remainders vary the values from column to column. Column 299, for example, gets
            // type 4, width 39, operation 5 and a last argument of 1. The test on 50 holds for six
            // columns, 0 to 250.
            const int c = a.agregaColumna(QStringLiteral("COLABORA.CB_G_TEX_%1").arg(i), true, 10,
                                          cardo::TipoGlobal(i % 5), 10 + i % 30,
                                          QString::fromUtf8("Título %1 del campo").arg(i),
                                          cardo::TipoOperacionCampo(i % 7), i % 50 == 0, i % 3 - 1);
            a.getColumna(c)->posCampo = i;
        }
        for (int i = 0; i < 5; ++i) {
            a.agregaFiltro(QStringLiteral("COLABORA.CB_NIVEL%1 IN ('A','B','C')").arg(i), true, 10);
            a.agregaOrden(QStringLiteral("COLABORA.CB_NIVEL%1").arg(i), i % 2 == 0, 10, true);
        }
        return a;
    }();
    return agente;
}

void agenteBenchWire(benchmark::State &state)
{
    const cardo::SQLAgenteClient &agente = agenteBenchDescripcion();
    // One pass covers both directions, writing the reply and reading it back, so the time is that
    // of the whole trip without any network.
    for (auto _ : state) {
        cardo::JsonWriter result;
        // The reading side asks for the member by this same name, so the two must change together.
        result.beginObject().name(QLatin1String("AgenteSQL"));
        cardo::oleVariantToJson(result, agente.agenteToVariant());
        result.endObject();
        const QByteArray body = cardo::ReplyEnvelope::success(cardo::Envelope::B, result);

        cardo::OperationReply opened;
        opened.operation = &cardo::kReporteadorDDGeneraSQL;
        // Has to name the same envelope that success() wrote above.
        opened.envelope = cardo::Envelope::B;
        opened.object = cardo::responseHandlingSj(body, &opened.longTexts);
        // Made only after opened has its operation, envelope and object. Being declared later, it
        // is also destroyed before opened.
        const cardo::ReplyMembers reply(opened);
        cardo::SQLAgenteClient leido;
        leido.variantToAgente(reply.variant("AgenteSQL"));
        if (leido.numColumnas() != kAgenteBenchColumnas) {
            state.SkipWithError("the description did not come back whole");
        }
        benchmark::DoNotOptimize(leido);
    }
}
BENCHMARK(agenteBenchWire)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The reference: the same values as one flat array, written and read with QJsonDocument.
void agenteBenchPlano(benchmark::State &state)
{
    const cardo::SQLAgenteClient &agente = agenteBenchDescripcion();
    for (auto _ : state) {
        // Values carry no names here, so position is everything: twelve per column, then four per
        // filter and six per order. With 300 columns, 5 filters and 5 orders that makes 3600 + 20
        // + 30 = 3650 values.
        QJsonArray plano;
        for (const cardo::SQLColumna &c : agente.columnas()) {
            plano.append(c.deDiccionario);
            plano.append(c.formula);
            // Enumerations travel as integers and are cast back when read.
            plano.append(int(c.tipoFormula));
            plano.append(c.status);
            plano.append(c.entidad);
            plano.append(c.ancho);
            plano.append(c.alias);
            plano.append(int(c.totalizacion));
            plano.append(c.groupExp);
            plano.append(c.banda);
            plano.append(c.posCampo);
            plano.append(c.valorConstante);
        }
        for (const cardo::SQLFiltro &f : agente.filtros()) {
            plano.append(f.deDiccionario);
            plano.append(f.formula);
            plano.append(f.status);
            plano.append(f.entidad);
        }
        for (const cardo::SQLOrden &o : agente.ordenes()) {
            plano.append(o.formula);
            plano.append(o.status);
            plano.append(o.entidad);
            plano.append(o.ascendente);
            plano.append(o.deDiccionario);
            plano.append(o.posColumna);
        }
        const QByteArray texto = QJsonDocument(plano).toJson(QJsonDocument::Compact);
        const QJsonArray leido = QJsonDocument::fromJson(texto).array();
        std::vector<cardo::SQLColumna> columnas;
        // The step of 12 must equal the number of values appended per column, and the offsets
        // below must follow the same order. The last pass has k = 3588 and reads up to index 3599.
        // The filters and orders behind it are parsed by fromJson but not rebuilt as objects.
        for (int k = 0; k + 12 <= kAgenteBenchColumnas * 12; k += 12) {
            cardo::SQLColumna c;
            c.deDiccionario = leido.at(k).toBool();
            c.formula = leido.at(k + 1).toString();
            c.tipoFormula = cardo::TipoGlobal(leido.at(k + 2).toInt());
            c.status = leido.at(k + 3).toInt();
            c.entidad = leido.at(k + 4).toInt();
            c.ancho = leido.at(k + 5).toInt();
            c.alias = leido.at(k + 6).toString();
            c.totalizacion = cardo::TipoOperacionCampo(leido.at(k + 7).toInt());
            c.groupExp = leido.at(k + 8).toBool();
            c.banda = leido.at(k + 9).toInt();
            c.posCampo = leido.at(k + 10).toInt();
            c.valorConstante = leido.at(k + 11).toString();
            columnas.push_back(std::move(c));
        }
        benchmark::DoNotOptimize(columnas);
    }
}
// Same unit and warm-up as agenteBenchWire, so that the two times are taken under equal
// conditions.
BENCHMARK(agenteBenchPlano)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Google Benchmark adds the warm-up setting to the name of a run, so these bare function names
    // go through the lookup meant for runs with warm-up.
    const auto time = [&reporter](const char *name) { return reporter.tiempoConCalentamiento(name); };
    const double ours = time("agenteBenchWire");
    const double plano = time("agenteBenchPlano");
    // Both times are needed. A run filtered down to one benchmark prints no ratio, and the
    // division never meets a zero.
    if (ours > 0 && plano > 0) {
        std::printf("ratio 300-column query description, pack + JSON + unpack/flat QJsonDocument array: %.2f "
                    "(goal < 2)\n",
                    ours / plano);
    }
    benchmark::Shutdown();
    return 0;
}
