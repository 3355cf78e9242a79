// The game run headless with -fast: how many level updates it makes per wall
// second, for a stage-1 story level and a late survival level, drawing every
// tenth update and drawing (almost) never. Each measure is the difference of two
// runs of the same level, one longer than the other by a number of level updates, so the
// start-up and the level's loading drop out. Prints each figure as a multiple of
// real time (100 updates a second). The program is the build's zumbrel (or
// BENCH_ZUMBREL in the environment) on its game folder (or BENCH_GAME_FOLDER).

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kShortRun = 200;
constexpr int kDrawnRun = 20000;   // level updates more in the longer run: 200 seconds of game time
constexpr int kUndrawnRun = 200000; // without drawing: long enough to stand out of the start-up's noise
constexpr double kUpdatesPerSecond = 100; // a paced run's
constexpr int kNoDraw = 10000000;   // a draw stride no run reaches

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string Home() {
    static const std::string home = [] {
        char name[] = "/tmp/bench_unpaced_XXXXXX";
        const char* made = mkdtemp(name);
        if (!made) {
            // Never the shared folder itself: it is removed at the end.
            std::fprintf(stderr, "bench_unpaced: cannot make a scratch folder in /tmp\n");
            std::exit(1);
        }
        return std::string(made);
    }();
    return home;
}

// Enter at level update 100 closes a story level's intro window, so its clock runs.
std::string IntroScript() {
    static const std::string path = [] {
        const std::string file = Home() + "/enter.txt";
        if (FILE* out = std::fopen(file.c_str(), "w")) {
            std::fputs("100 key 13\n", out);
            std::fclose(out);
        }
        return file;
    }();
    return path;
}

// Runs one level for `updates` level updates; the wall seconds it took, or a negative
// number when the run failed.
double RunLevel(const std::string& level, int stride, int updates) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KIVO_DEBUG_OUTPUT=0 XDG_RUNTIME_DIR='" +
                                Home() + "' XDG_CONFIG_HOME='" + Home() + "/config' XDG_DATA_HOME='" + Home() +
                                "/data' '" + Setting("BENCH_ZUMBREL", BENCH_ZUMBREL) + "' -changedir='" +
                                Setting("BENCH_GAME_FOLDER", BENCH_GAME_FOLDER) + "' -windowed -player=bench -script='" + IntroScript() + "' " + level +
                                " -fast=" + std::to_string(stride) + " -frames=" + std::to_string(updates) +
                                " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

int LongerBy(int stride) { return stride == kNoDraw ? kUndrawnRun : kDrawnRun; }

void LevelUpdates(benchmark::State& state, const std::string& level, int stride) {
    for (auto _ : state) {
        const double shortRun = RunLevel(level, stride, kShortRun);
        const double longRun = RunLevel(level, stride, kShortRun + LongerBy(stride));
        if (shortRun < 0 || longRun < 0) {
            state.SkipWithError("zumbrel failed");
            return;
        }
        state.SetIterationTime(std::max(longRun - shortRun, 1e-6));
    }
    state.counters["updates"] = LongerBy(stride);
}

const std::string kStage1 = "-level=2 -mode=story";
const std::string kLateSurvival = "-level=20 -mode=survival";

void BM_Stage1Draw10(benchmark::State& state) { LevelUpdates(state, kStage1, 10); }
void BM_Stage1NoDraw(benchmark::State& state) { LevelUpdates(state, kStage1, kNoDraw); }
void BM_Survival20Draw10(benchmark::State& state) { LevelUpdates(state, kLateSurvival, 10); }
void BM_Survival20NoDraw(benchmark::State& state) { LevelUpdates(state, kLateSurvival, kNoDraw); }
BENCHMARK(BM_Stage1Draw10)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage1NoDraw)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Survival20Draw10)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Survival20NoDraw)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    const struct {
        const char* name;
        const char* label;
        int updates;
    } figures[] = {{"BM_Stage1Draw10", "stage-1 level (story 2), a draw every 10th update", kDrawnRun},
                   {"BM_Stage1NoDraw", "stage-1 level (story 2), no drawing", kUndrawnRun},
                   {"BM_Survival20Draw10", "late survival level (20), a draw every 10th update", kDrawnRun},
                   {"BM_Survival20NoDraw", "late survival level (20), no drawing", kUndrawnRun}};
    for (const auto& figure : figures) {
        const auto time = reporter.times.find(figure.name);
        if (time == reporter.times.end() || time->second <= 0) {
            std::printf("%s: not measured\n", figure.label);
            continue;
        }
        // The reporter keeps milliseconds of wall time for the longer run's extra updates.
        const double updatesPerSecond = figure.updates / (time->second / 1000.0);
        std::printf("%s: %.0f updates a second, %.1f x real time\n", figure.label, updatesPerSecond,
                    updatesPerSecond / kUpdatesPerSecond);
    }
    std::filesystem::remove_all(Home());
    return 0;
}
