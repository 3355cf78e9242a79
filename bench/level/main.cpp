// A full stage-1 level on the bench's level tables (fixture/bench.design: nine
// staff members at every stove, food-upgrade machine and counter, a client every
// two seconds) with five client places and four tables: 10000 level ticks without
// drawing while a scripted player cooks and serves, and 1000 frames drawn into an
// 800 x 600 memory image. The art and settings are the shipped game's (the build's
// game folder, or BENCH_GAME_FOLDER in the environment); the bench builds a game
// folder of its own that links them and takes the level tables from the fixture.
// Prints microseconds per tick and milliseconds per frame.

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/Tables_manager.h"
#include "game/play/TGame.h"
#include "game/shell/Stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

namespace fs = std::filesystem;

// folder/data links everything of the shipped game's data; only the level tables
// the fixture holds come from the fixture.
void BuildGameFolder(const fs::path& game, const fs::path& fixture, const fs::path& folder) {
    std::error_code failure;
    fs::create_directories(folder / "data" / "properties", failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(game / "data", failure)) {
        if (entry.path().filename() != "properties")
            fs::create_symlink(entry.path(), folder / "data" / entry.path().filename(), failure);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(game / "data" / "properties", failure)) {
        const fs::path own = fixture / entry.path().filename();
        fs::create_symlink(fs::exists(own) ? own : entry.path(), folder / "data" / "properties" / entry.path().filename(),
                           failure);
    }
}

// The player's round, repeated every kRound ticks from tick 200: order at the three
// stoves, then take each burger to the counter of the same number.
constexpr int kRound = 1000;
struct Click {
    int tick, x, y;
};
constexpr Click kRoundClicks[] = {{0, 185, 465},   {10, 280, 465},  {20, 375, 465},  {900, 190, 440}, {910, 295, 240},
                                  {930, 285, 440}, {940, 400, 240}, {960, 380, 440}, {970, 505, 240}};

void PlayTick(TGame& game, int tick) {
    if (tick < 200) return;
    for (const Click& c : kRoundClicks) {
        if ((tick - 200) % kRound != c.tick) continue;
        game.MouseMove(c.x, c.y);
        game.MouseDown(c.x, c.y, 1);
        game.MouseUp(c.x, c.y, 1);
    }
}

// A scratch folder that is also the player's data and settings home, so nothing the
// level stores reaches the machine's own player files.
std::string MakeHome() {
    const std::string folder = MakeFolder();
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    return folder;
}

// One application, the shipped parameters, a fresh player and the level.
struct Level {
    std::string folder = MakeHome();
    Kivo::KivoAppBase app;
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance(); // the level's player
    TXML_params params;
    std::unique_ptr<TGame> game;

    int ticks = 0;

    Level() {
        const char* root = std::getenv("BENCH_GAME_FOLDER");
        const fs::path shipped = root ? root : BENCH_GAME_FOLDER;
        // A build that made only this program has no data set yet: it would play an empty level.
        if (!fs::is_regular_file(shipped / "data" / "properties" / "settings_ingame.xml")) {
            std::fprintf(stderr, "bench_level: no game data in %s (build everything, or set BENCH_GAME_FOLDER)\n",
                         shipped.c_str());
            std::exit(1);
        }
        BuildGameFolder(shipped, BENCH_FIXTURE_FOLDER, folder + "/game");
        if (chdir((folder + "/game").c_str()) != 0) {
            std::fprintf(stderr, "bench_level: cannot enter %s/game\n", folder.c_str());
            std::exit(1);
        }
        profile.SetUserName("Bench");
        profile.SetInteger("GAME_Tutor_enabled_1", 1);
        // The two map bonuses that open client places 4 and 5, owned for this level.
        profile.SetLevelValue("Bonus_02", 1);
        profile.SetLevelValue("Bonus_03", 1);
        params.LoadInGameSettings();
        params.LoadGlobal();
        params.LoadUpgrades();
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 1;
        GameTheater::Stage::GetInstance().selectedLevel = 1; // the level the world map would start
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
            PlayTick(*level.game, level.ticks++);
            level.game->Update();
            level.game->UpdateF(1.0f);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_tick"] = seconds * 1e6 / (double(state.iterations()) * kTicks);
    const TGame& g = *level.game;
    const auto* places = dynamic_cast<const Client_Article_Manager*>(g.clientPlaceManager.get());
    const auto* tables = dynamic_cast<const Tables_manager*>(g.tablesManager.get());
    std::fprintf(stderr, "bench_level: staff=%d places=%d tables=%d result=%c clock=%d cash=%d smiles=%d served=%d\n",
                 g.staffCount, places ? int(places->places.size()) : 0, tables ? tables->TableCount() : 0, g.resultLetter,
                 g.clock, g.cash, g.smiles, g.servedClients);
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
