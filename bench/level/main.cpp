// The first story level (stage 1) on the shipped data: 10000 level ticks without
// drawing, and 1000 frames drawn into an 800 x 600 memory image. Run from
// anywhere: the game's folder is the build's, or BENCH_GAME_FOLDER in the
// environment. Prints microseconds per tick and milliseconds per frame.

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTicks = 10000;
constexpr int kFrames = 1000;

std::string MakeFolder() {
    char name[] = "/tmp/bench_level_XXXXXX";
    const char* made = mkdtemp(name);
    return made ? made : "/tmp";
}

// One application, the shipped parameters, a fresh player and the level.
struct Level {
    Kivo::KivoAppBase app;
    std::string folder = MakeFolder();
    Kivo::Platform::SettingsStore store{folder + "/settings"};
    GamePlay::Profile profile{folder, &store, "Bench"};
    TXML_params params;
    std::unique_ptr<TGame> game;

    Level() {
        const char* root = std::getenv("BENCH_GAME_FOLDER");
        if (chdir(root ? root : BENCH_GAME_FOLDER) != 0) {
            std::fprintf(stderr, "bench_level: no game folder\n");
            std::exit(1);
        }
        profile.SetUserName("Bench");
        profile.SetInteger("GAME_Tutor_enabled_1", 1);
        params.LoadInGameSettings();
        params.LoadGlobal();
        params.LoadUpgrades();
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 1;
        params.LoadLevelRow(1);
        game = std::make_unique<TGame>(nullptr);
        game->Update();
        game->OnActorClosed("Statistic", 4); // the intro closes: play runs
    }
};

Level& TheLevel() {
    static Level level;
    return level;
}

void BM_LevelTicks(benchmark::State& state) {
    Level& level = TheLevel();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTicks; ++i) {
            level.game->Update();
            level.game->UpdateF(1.0f);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_tick"] = seconds * 1e6 / (double(state.iterations()) * kTicks);
    const TGame& g = *level.game;
    std::fprintf(stderr, "bench_level: result=%c clock=%d cash=%d smiles=%d served=%d\n", g.resultLetter, g.clock, g.cash,
                 g.smiles, g.servedClients);
}
BENCHMARK(BM_LevelTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelFrames(benchmark::State& state) {
    Level& level = TheLevel();
    Kivo::MemoryImage screen;
    screen.Create(800, 600);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            Kivo::Graphics g(&screen);
            level.game->Draw(&g);
            level.game->DrawOverlay(&g);
        }
        benchmark::DoNotOptimize(screen.GetBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / (double(state.iterations()) * kFrames);
}
BENCHMARK(BM_LevelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
