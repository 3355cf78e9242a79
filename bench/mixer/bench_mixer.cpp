// Mixing 32 looping voices (mono and stereo, 8- and 16-bit, several rates,
// pitches, pans and volumes) into 10 seconds of output, then prints the share of one
// core the mixing takes: wall time of the mixing / 10 s of output.

#include "engine/platform/AudioMixer.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchOptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Kivo::Platform;

double gCoreShare = 0;

std::unique_ptr<AudioBuffer> MakeVoice(AudioMixer& mixer, int index) {
    const AudioFormat format{index % 3 == 0 ? 2 : 1, index % 2 == 0 ? 22050 : 44100, index % 5 == 0 ? 8 : 16};
    const int frames = format.samplesPerSecond / 2;
    auto buffer = mixer.CreateBuffer(format, static_cast<uint32_t>(frames * format.BlockAlign()));
    void* bytes;
    uint32_t size;
    buffer->Lock(&bytes, &size);
    for (int i = 0; i < frames * format.channels; ++i) {
        const double value = std::sin(i * 0.05 * (index + 1));
        if (format.bitsPerSample == 16) static_cast<int16_t*>(bytes)[i] = static_cast<int16_t>(value * 3000);
        else static_cast<uint8_t*>(bytes)[i] = static_cast<uint8_t>(128 + value * 20);
    }
    buffer->Unlock();
    buffer->SetVolume(-100 * (index % 10));
    buffer->SetPan((index % 7 - 3) * 1000);
    buffer->SetFrequency(static_cast<int>(format.samplesPerSecond * std::pow(1.0594630943592953, index % 5 - 2)));
    buffer->Play(true);
    return buffer;
}

void BM_Mix32LoopingVoices10Seconds(benchmark::State& state) {
    AudioMixer mixer(false);
    std::vector<std::unique_ptr<AudioBuffer>> voices;
    for (int i = 0; i < 32; ++i) voices.push_back(MakeVoice(mixer, i));
    constexpr int kBlock = 1024;
    constexpr int kFrames = kAudioOutputRate * 10;
    std::vector<int16_t> out(kBlock * 2);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int done = 0; done < kFrames; done += kBlock) {
            mixer.Render(out.data(), std::min(kBlock, kFrames - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    gCoreShare = elapsed.count() / (10.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Mix32LoopingVoices10Seconds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    KivoBench::ReadOptions(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gCoreShare > 0)
        std::printf("mixing 32 looping voices at 44100 Hz takes %.2f%% of one core\n", gCoreShare * 100.0);
    return 0;
}
