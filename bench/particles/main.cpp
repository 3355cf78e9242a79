// The particle library's speed: particles advanced per millisecond, and the
// heaviest scene the game makes (the level end: the banner's trail and burst,
// the three task effects, every machine working and six carried foods) drawn
// into an 800 x 600 32-bit image, with its particles and milliseconds per frame.
// A frame is one update, one smooth update and one draw; the scene's budget is
// 4 ms a frame.

#include <benchmark/benchmark.h>

#include "bench/support/BenchOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/particles/PyroParticles.h"
#include "game/shell/ParticleManager.h"
#include "tools/particledemo/ParticleScene.h"

namespace {

constexpr int kSceneFrames = 150; // the level end's first 1.5 seconds

// Three endless confetti fountains, run for 3 seconds first so they are full.
std::unique_ptr<ParticleManager> MakeFountains() {
    auto manager = std::make_unique<ParticleManager>();
    manager->Init();
    for (int i = 0; i < 3; ++i) manager->StartEffect(3, 200.0f + 200 * float(i), 500, 999999);
    for (int i = 0; i < 300; ++i) {
        manager->Update();
        manager->UpdateF(1.0f);
    }
    return manager;
}

void BM_AdvanceParticles(benchmark::State& state) {
    std::unique_ptr<ParticleManager> manager = MakeFountains();
    long advanced = 0, updates = 0;
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager->Update();
        manager->UpdateF(1.0f);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        advanced += manager->CountParticles();
        // Started afresh now and then: an effect's clock is a 32-bit float and
        // no effect of the game runs for the hours a long benchmark adds up.
        if (++updates % 20000 == 0) {
            state.PauseTiming();
            manager = MakeFountains();
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = double(advanced) / double(std::max(1L, updates));
    state.counters["particles_per_ms"] = ms > 0 ? double(advanced) / ms : 0;
}

void BM_LevelEndScene(benchmark::State& state) {
    Kivo::MemoryImage screen(nullptr);
    screen.Create(800, 600);
    double totalMs = 0, worstMs = 0;
    int worstFrame = 0;
    long particles = 0, frames = 0;
    int peak = 0;
    for (auto _ : state) {
        ParticleManager manager;
        manager.Init();
        ParticleScene::LevelEnd scene(manager);
        scene.Start();
        Kivo::Graphics graphics(&screen);
        for (int f = 0; f < kSceneFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            scene.Update();
            manager.UpdateF(1.0f);
            manager.Draw(&graphics);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            totalMs += ms;
            if (ms > worstMs) {
                worstMs = ms;
                worstFrame = f;
            }
            const int count = manager.CountParticles();
            particles += count;
            peak = std::max(peak, count);
            ++frames;
        }
        benchmark::DoNotOptimize(screen.GetBits());
    }
    state.counters["ms_per_frame"] = totalMs / double(frames);
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_frame"] = worstFrame;
    state.counters["particles_per_frame"] = double(particles) / double(frames);
    state.counters["peak_particles"] = peak;
}

BENCHMARK(BM_AdvanceParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelEndScene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::ReadOptions(&argc, argv);
    if (chdir(KIVO_GAME_DIR) != 0) {
        std::fprintf(stderr, "bench_particles: no game folder %s\n", KIVO_GAME_DIR);
        return 1;
    }
    Kivo::InitTriangleFuncTable();
    Kivo::SeedRandom(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
