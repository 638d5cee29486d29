// A request that carries a 10 MB data packet, written and read back as the server and the
// client do, against Qt's own Base64 encoding and decoding of the same bytes in the same run;
// prints the ratio of their times at the end.
#include "bench/bench_ratio_reporter.h"
#include "server_api/codec/json_values.h"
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
        const QJsonDocument document = cardo::parseWireJson(request.body());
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
BENCHMARK(jsonBenchRequest)->Unit(benchmark::kMillisecond);

void jsonBenchQtBase64(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray text = jsonBenchPacket().toBase64();
        QByteArray bytes = QByteArray::fromBase64(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * jsonBenchPacket().size());
}
BENCHMARK(jsonBenchQtBase64)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("jsonBenchRequest");
    const auto qt = reporter.times.find("jsonBenchQtBase64");
    if (ours != reporter.times.end() && qt != reporter.times.end() && qt->second > 0) {
        std::printf("ratio request encode+decode/QByteArray Base64: %.2f\n", ours->second / qt->second);
    }
    benchmark::Shutdown();
    return 0;
}
