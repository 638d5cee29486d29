// A request that carries a 10 MB data packet, written and read back as the server and the
// client do (the envelope built, parsed and its packet decoded), against a plain Base64 encoding
// and decoding of the same bytes in the same run; prints the ratio with its goal,
// then each step of the envelope and Qt's Base64 for information. Every benchmark warms up first:
// the first run of a step that allocates tens of megabytes pays for the pages on first touch,
// which later runs, like the reference's, find already mapped. The repetitions run interleaved and
// each side keeps its fastest: every step streams tens of megabytes, and a shared machine's memory
// is at times far slower for a while, which would otherwise fall on one side only.
#include "bench/bench_ratio_reporter.h"
#include "server_api/codec/base64.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

const QByteArray &jsonBenchPacket()
{
    static const QByteArray packet = [] {
        std::mt19937_64 random(20210204);
        QByteArray bytes(10 * 1024 * 1024, '\0');
        for (char &b : bytes) {
            b = char(random() & 0xFF);
        }
        return bytes;
    }();
    return packet;
}

void jsonBenchRequest(benchmark::State &state)
{
    const cardo::OleVariant packet = cardo::OleVariant::fromByteArray(jsonBenchPacket());
    for (auto _ : state) {
        cardo::RestRequest request;
        request.addInteger(QLatin1String("Empresa"), 1);
        cardo::oleVariantToJson(request.addMember(QLatin1String("oDelta")), packet);
        request.finish();
        // As the server's router parses a request: the packet's text stays in the body.
        cardo::LongTextsHandle longTexts;
        const QJsonDocument document = cardo::parseWireJson(request.body(), nullptr, &longTexts);
        const cardo::OleVariant back =
            cardo::jsonToOleVariant(document.object().value(QLatin1String("oDelta")));
        QByteArray bytes = back.toByteArray();
        benchmark::DoNotOptimize(bytes);
        if (bytes.size() != jsonBenchPacket().size()) {
            state.SkipWithError("the packet did not come back whole");
        }
    }
    state.SetBytesProcessed(state.iterations() * jsonBenchPacket().size());
}
BENCHMARK(jsonBenchRequest)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The steps of jsonBenchRequest one by one.
const QByteArray &jsonBenchBody()
{
    static const QByteArray body = [] {
        cardo::RestRequest request;
        request.addInteger(QLatin1String("Empresa"), 1);
        cardo::oleVariantToJson(request.addMember(QLatin1String("oDelta")),
                                cardo::OleVariant::fromByteArray(jsonBenchPacket()));
        request.finish();
        return request.body();
    }();
    return body;
}

void jsonBenchBuild(benchmark::State &state)
{
    const cardo::OleVariant packet = cardo::OleVariant::fromByteArray(jsonBenchPacket());
    for (auto _ : state) {
        cardo::RestRequest request;
        request.addInteger(QLatin1String("Empresa"), 1);
        cardo::oleVariantToJson(request.addMember(QLatin1String("oDelta")), packet);
        request.finish();
        benchmark::DoNotOptimize(request.body().constData());
    }
}
BENCHMARK(jsonBenchBuild)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void jsonBenchParse(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::LongTextsHandle longTexts;
        const QJsonDocument document = cardo::parseWireJson(jsonBenchBody(), nullptr, &longTexts);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(jsonBenchParse)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void jsonBenchDecode(benchmark::State &state)
{
    cardo::LongTextsHandle longTexts;
    const QJsonDocument document = cardo::parseWireJson(jsonBenchBody(), nullptr, &longTexts);
    for (auto _ : state) {
        QByteArray bytes =
            cardo::jsonToOleVariant(document.object().value(QLatin1String("oDelta"))).toByteArray();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(jsonBenchDecode)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The reference: the same bytes to Base64 and back, with the widest forms of the codec that the
// processor runs, nothing else.
void jsonBenchBase64(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray text = cardo::toBase64(jsonBenchPacket());
        QByteArray bytes;
        if (cardo::base64Decode(QByteArrayView(text), bytes)) {
            state.SkipWithError("the Base64 text did not decode");
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * jsonBenchPacket().size());
}
BENCHMARK(jsonBenchBase64)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The same with the codec kept to its sixteen-byte forms (a table-driven encoding), the reference
// as the figure was first taken, for comparing with it.
void jsonBenchBase64Sixteen(benchmark::State &state)
{
    cardo::base64LimitSimd(cardo::Base64Simd::Ssse3);
    jsonBenchBase64(state);
    cardo::base64LimitSimd(cardo::Base64Simd::Avx512);
}
BENCHMARK(jsonBenchBase64Sixteen)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void jsonBenchQtBase64(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray text = jsonBenchPacket().toBase64();
        QByteArray bytes = QByteArray::fromBase64(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * jsonBenchPacket().size());
}
BENCHMARK(jsonBenchQtBase64)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    // As the client's and the server's programs do.
    cardo::keepLargeBuffersForReuse();
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The name as the library reports it, with its warm-up.
    const auto time = [&reporter](const char *name) { return reporter.tiempoConCalentamiento(name); };
    const double ours = time("jsonBenchRequest");
    const double base64 = time("jsonBenchBase64");
    if (ours > 0 && base64 > 0) {
        std::printf(
            "ratio JSON envelope of a 10 MB packet, build + parse + decode/plain Base64 encode + decode: "
            "%.2f (goal <= 2)\n",
            ours / base64);
        if (const double sixteen = time("jsonBenchBase64Sixteen"); sixteen > 0) {
            std::printf("ratio the same / Base64 kept to its sixteen-byte forms: %.2f (for comparing; the "
                        "reference as first measured)\n",
                        ours / sixteen);
        }
        std::printf(
            "build %.1f ms, parse %.1f ms, decode %.1f ms; plain Base64 %.1f ms, Qt's Base64 %.1f ms\n",
            time("jsonBenchBuild") * 1e3, time("jsonBenchParse") * 1e3, time("jsonBenchDecode") * 1e3,
            base64 * 1e3, time("jsonBenchQtBase64") * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
