// The number parser and the formatter run for every value of every data file
// and every text drawn; these keep an eye on their cost.

#include "engine/foundation/Buffer.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchOptions.h"

using namespace Kivo;

static void BM_StringToInt(benchmark::State& state) {
    const std::string texts[] = {"42", "-1234567", "0x7FFF", "100000"};
    int value = 0;
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(StringToInt(text, &value));
}
BENCHMARK(BM_StringToInt);

static void BM_FormatToStringShort(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FormatToString("%0*d:%0*d", 2, 7, 2, 5));
}
BENCHMARK(BM_FormatToStringShort);

static void BM_FormatToStringLong(benchmark::State& state) {
    const std::string text(500, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(FormatToString("%s", text.c_str()));
}
BENCHMARK(BM_FormatToStringLong);

static void BM_DecodeXmlEntities(benchmark::State& state) {
    const std::string text = "Fish &amp; Chips &lt;deluxe&gt; &quot;menu&quot; & more";
    for (auto _ : state) benchmark::DoNotOptimize(DecodeXmlEntities(text));
}
BENCHMARK(BM_DecodeXmlEntities);

static void BM_BufferBitsRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        Buffer buffer;
        for (int i = 0; i < 256; ++i) buffer.WriteBits(i, 7);
        int sum = 0;
        for (int i = 0; i < 256; ++i) sum += buffer.ReadBits(7, false);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BufferBitsRoundTrip);

static void BM_RandomInt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RandomInt(100));
}
BENCHMARK(BM_RandomInt);

int main(int argc, char** argv) {
    KivoBench::ReadOptions(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
