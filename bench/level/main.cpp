// The level's whole frame as the game runs it: the game application starts in a
// window of SDL's dummy video driver (the software road), a fresh player plays
// story levels 4 and 64 one after the other in this one process, and every
// frame is an update, the drawing through the display into the screen surface
// and the presentation through the window's streaming texture. The player is a
// scripted run: the in-level tutorials count as seen, the level's intro closes
// as its play button closes it, then a round of clicks
// at the stoves and counters repeats while the clients come and go. Frames are
// paced as the main loop paces them on a 60 Hz display (100 updates a second,
// so one or two a frame, and the smooth update). Each frame is timed by the main thread's CPU time; between every batch of frames a round
// of copies of 800 x 600 x 4 bytes is timed the same way, so that the printed
// ratio of a frame to that copy settles on a loaded machine. Prints, per level,
// milliseconds per frame (median of the batches, with update, drawing and
// presentation apart), the ratio to the copy with its middle half, and the
// process's peak resident memory while the level runs.
//
//   bench_level [-frames=N] [-levels=4,64]
//
// The data set is the build's game folder (or BENCH_GAME_FOLDER in the
// environment); player files go into a scratch folder.

#include "engine/display/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/play/GameManager.h"
#include "game/play/TGame.h"
#include "game/screens/InstallScreens.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"
#include "tools/support/ScriptedRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// "VmHWM" (peak) or "VmRSS" (now) of this process in megabytes.
double MemoryMb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key) + 1) / 1024.0;
    return 0;
}

// Forgets the peak so far, so that each level's peak is its own.
void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quartile(std::vector<double> values, bool upper) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t k = (values.size() - 1) / 4;
    return upper ? values[values.size() - 1 - k] : values[k];
}

// The reference every frame is measured against: the screen's bytes copied once.
struct ScreenCopy {
    std::vector<uint32_t> from = std::vector<uint32_t>(800 * 600, 0x12345678), to = std::vector<uint32_t>(800 * 600);
    double Round(int copies) {
        const double start = ThreadMs();
        for (int i = 0; i < copies; ++i) {
            std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
            asm volatile("" : : "r"(to.data()) : "memory");
        }
        return (ThreadMs() - start) / copies;
    }
};

// The player's round, by update after the intro closed, repeated every kRound
// updates: order at the three stoves, then take each burger to a counter.
constexpr int kRound = 1000;
struct Click {
    int update, x, y;
};
constexpr Click kRoundClicks[] = {{0, 185, 465},   {10, 280, 465},  {20, 375, 465},  {900, 190, 440}, {910, 295, 240},
                                  {930, 285, 440}, {940, 400, 240}, {960, 380, 440}, {970, 505, 240}};

struct LevelFigures {
    int level = 0;
    std::vector<double> frame, update, draw, present, ratio, copy;
    double peakMb = 0, endMb = 0;
    int frames = 0, drawn = 0;
    int pictures = 0;
    double bitsMb = 0, nativeMb = 0, runsMb = 0, surfacesMb = 0;
};

// Plays the level when the stage asks: the world map's choice without the map.
class BenchManager : public GameManager {
public:
    explicit BenchManager(int level) : GameManager('l'), level(level) {}
    void Choose() const {
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(Levels_Manager::kStory);
        levels.currentLevel = level;
        GameTheater::Stage::GetInstance().selectedLevel = level;
    }
    void OnActorClosed(std::string name, int code) override {
        if (name == "LoadThread") Choose();
        GameManager::OnActorClosed(name, code);
    }
    int level;
};

class BenchApp : public Kivo::GameApp {
public:
    std::vector<int> levels{4, 64};
    int frames = 2000;
    int warmUp = 200;
    static constexpr int kBatch = 10;
    std::vector<LevelFigures> results;
    bool menuUp = false;
    bool failed = false;

    // The game managers own screens on the stage: they close while the managers exist.
    BenchApp() {
        GameScreens::InstallScreens(*this);
    }
    ~BenchApp() override {
        if (mWidgetManager) mWidgetManager->RemoveWidget(&GameTheater::Stage::GetInstance());
    }
    fs::path gameFolder;
    // The data set's folder, not the program's.
    bool ChangeDirHook(const std::string&) override {
        std::error_code error;
        fs::current_path(gameFolder, error);
        return !error;
    }
    // The first level starts as the main menu comes up, before it settles: as a
    // level run of the game does.
    void OnActorAdded(std::string name) override {
        if (name != "MainMenu" || menuUp) return;
        menuUp = true;
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        if (!profile.LoadUser("Bench") && !profile.CreateUser("Bench")) return Fail("cannot make the player");
        // The in-level tutorials (level 4 has one) count as seen: they would hold the level.
        for (int level : levels) profile.SetInteger("GAME_Tutor_enabled_" + std::to_string(level), 1);
        if (!levels.empty()) StartLevel(levels[0]);
    }
    // The level plays in a window.
    void HandleCommandLineOption(const std::string& name, const std::string& value) override {
        GameApp::HandleCommandLineOption(name, value);
        if (name == "-windowed") mIsWindowed = true;
    }
    bool PresentDisplay() override {
        const double start = ThreadMs();
        const bool presented = GameApp::PresentDisplay();
        presentMs += ThreadMs() - start;
        return presented;
    }

    void RunMainLoop() override {
        for (size_t i = 0; i < levels.size(); ++i) {
            if (i > 0) {
                // The level before closes as its pause menu's quit would, and the next loads.
                GameTheater::Stage::GetInstance().Pop(0, GameTheater::Stage::NoTransition);
                StartLevel(levels[i]);
            }
            PlayLevel(levels[i]);
            if (failed || mShutdown) return;
        }
    }

private:
    std::vector<std::unique_ptr<BenchManager>> managers;
    double presentMs = 0;
    ScreenCopy copy;

    // What the pictures hold: their 32-bit pixels, the display-format copies the
    // surface blits read, run tables and palettised forms, and display surfaces.
    void CountPictures(LevelFigures& f) {
        auto mb = [](double bytes) { return bytes / (1024.0 * 1024.0); };
        for (Kivo::MemoryImage* image : mMemoryImageSet) {
            const double pixels = double(image->mWidth) * double(image->mHeight);
            ++f.pictures;
            if (image->mBits) f.bitsMb += mb(pixels * 4);
            if (image->mNativeAlphaData) f.nativeMb += mb(image->mColorTable ? 1024 : pixels * 4);
            if (image->mRLAlphaData) f.runsMb += mb(pixels);
            if (image->mRLAdditiveData) f.runsMb += mb(pixels);
            if (image->mColorIndices) f.runsMb += mb(pixels);
            if (std::getenv("BENCH_LEVEL_PICTURES") && image->mBits)
                std::fprintf(stderr, "picture %8.0f KB drawn=%d %s\n", pixels * 4 / 1024, int(image->mDrawn), image->mFilePath.c_str());
            if (auto* dd = dynamic_cast<Kivo::DDImage*>(image); dd && dd->mSurface)
                f.surfacesMb += mb(double(dd->mSurface->GetPitch()) * dd->mSurface->GetHeight());
        }
    }

    void Fail(const std::string& text) {
        // The screen as it stood, for a look at what held the run.
        if (const char* dump = std::getenv("BENCH_LEVEL_DUMP")) ScriptedRun::DumpFrame(mDDInterface.get(), dump, 0, mUpdateCount);
        std::fprintf(stderr, "bench_level: %s\n", text.c_str());
        failed = true;
    }

    template <typename Done>
    bool StepUntil(Done done, int updateLimit) {
        const int start = mUpdateCount;
        while (!mShutdown && !done()) {
            UpdateStep();
            if (mUpdateCount - start > updateLimit) return false;
        }
        return !mShutdown;
    }

    static TGame* Game() { return TInstances::GetInstance().game; }

    void StartLevel(int level) {
        auto next = std::make_unique<BenchManager>(level);
        next->Choose();
        GameTheater::Stage::GetInstance().gameManager = next.get();
        next->ShowStateScreen();
        managers.push_back(std::move(next)); // kept: the stage may still hold screens of the one before
    }

    void PlayLevel(int level) {
        if (!StepUntil([] { return Game() != nullptr; }, 60000)) return Fail("level " + std::to_string(level) + " never started");
        // The intro closes as its play button closes it; the level's clock runs from there.
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        auto top = [&stage] { return stage.GetActorCount() ? stage.GetActor(stage.GetActorCount() - 1).GetName() : ""; };
        if (!StepUntil(
                [&] {
                    if (top() == "Statistic" && stage.GetPendingCount() == 0) stage.Pop(4, GameTheater::Stage::NoTransition);
                    return Game() && !Game()->halted;
                },
                3000))
            return Fail("level " + std::to_string(level) + " never ran (on top: " + top() + ")");

        LevelFigures figures;
        figures.level = level;
        ResetPeakMemory();
        int update = 0;
        const float step = 1000.0f / float(mFrameTime * mRefreshRate);
        double due = 0;
        for (int batch = 0; (batch - warmUp / kBatch) * kBatch < frames; ++batch) {
            double frameSum = 0, updateSum = 0, drawSum = 0, presentSum = 0;
            for (int i = 0; i < kBatch; ++i) {
                // As the main loop paces a level on a 60 Hz display: the updates due
                // at 100 a second (one or two a frame), the smooth update, the frame.
                const double start = ThreadMs();
                for (due += step; due >= 1.0 - 1e-4; due -= 1.0) {
                    const int tick = update++ % kRound;
                    for (const Click& c : kRoundClicks)
                        if (c.update == tick)
                            ScriptedRun::Perform({0, "click", {std::to_string(c.x), std::to_string(c.y), "1"}},
                                                 mMainWindow.get());
                    Kivo::Platform::WindowMessage message;
                    while (!mShutdown && Kivo::Platform::EventPump::Peek(message)) WindowProc(message);
                    UpdateFrames();
                    ProcessDeferredDeletes();
                }
                UpdateFramesF(step);
                ProcessDeferredDeletes();
                const double updated = ThreadMs();
                presentMs = 0;
                mHasPendingDraw = true;
                const int drawn = mDrawCount;
                DrawDirtyStuff();
                if (mDrawCount != drawn) ++figures.drawn;
                const double end = ThreadMs();
                frameSum += end - start;
                updateSum += updated - start;
                drawSum += end - updated - presentMs;
                presentSum += presentMs;
            }
            const double copyMs = copy.Round(4);
            if (batch < warmUp / kBatch) continue;
            figures.frame.push_back(frameSum / kBatch);
            figures.update.push_back(updateSum / kBatch);
            figures.draw.push_back(drawSum / kBatch);
            figures.present.push_back(presentSum / kBatch);
            figures.copy.push_back(copyMs);
            figures.ratio.push_back(frameSum / kBatch / copyMs);
            figures.frames += kBatch;
        }
        CountPictures(figures);
        figures.peakMb = MemoryMb("VmHWM:");
        figures.endMb = MemoryMb("VmRSS:");
        const TGame* game = Game();
        std::fprintf(stderr, "bench_level: level %d after %d frames (%d drawn; idle %d minimized %d): clock=%d cash=%d smiles=%d served=%d%s\n", level,
                     update, figures.drawn, int(mIdlePaused), int(mMinimized), game ? game->clock : 0, game ? game->cash : 0, game ? game->smiles : 0,
                     game ? game->servedClients : 0, game && game->finishing ? " (finishing)" : "");
        results.push_back(figures);
    }
};

void Print(const LevelFigures& f) {
    std::printf("level %d: %.3f ms per frame (update %.3f, drawing %.3f, presentation %.3f; %d frames, middle half "
                "%.3f-%.3f)\n",
                f.level, Median(f.frame), Median(f.update), Median(f.draw), Median(f.present), f.frames,
                Quartile(f.frame, false), Quartile(f.frame, true));
    std::printf("level %d: frame / copy of 800x600x4 time ratio: %.2f (middle half %.2f-%.2f over %zu rounds; copy "
                "%.3f ms)\n",
                f.level, Median(f.ratio), Quartile(f.ratio, false), Quartile(f.ratio, true), f.ratio.size(),
                Median(f.copy));
    std::printf("level %d: peak resident memory %.0f MB (%.0f MB at the end); %d pictures hold %.0f MB of pixels, "
                "%.0f MB of display-format copies, %.0f MB of run tables and indices, %.0f MB of surfaces\n",
                f.level, f.peakMb, f.endMb, f.pictures, f.bitsMb, f.nativeMb, f.runsMb, f.surfacesMb);
}

// A scratch folder that is also the player's data and settings home, so nothing the
// run stores reaches the machine's own player files.
std::string MakeHome() {
    char name[] = "/tmp/bench_level_XXXXXX";
    const char* made = mkdtemp(name);
    const std::string folder = made ? made : "/tmp";
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KIVO_DEBUG_OUTPUT", "0", 0);
    const char* root = std::getenv("BENCH_GAME_FOLDER");
    const fs::path game = root ? root : BENCH_GAME_FOLDER;
    if (!fs::is_regular_file(game / "data" / "properties" / "settings_ingame.xml")) {
        std::fprintf(stderr, "bench_level: no game data in %s (build everything, or set BENCH_GAME_FOLDER)\n",
                     game.c_str());
        return 1;
    }
    const std::string home = MakeHome();
    auto app = std::make_unique<BenchApp>();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-frames=", 0) == 0) {
            app->frames = std::max(BenchApp::kBatch, std::atoi(arg.c_str() + 8));
        } else if (arg.rfind("-levels=", 0) == 0) {
            app->levels.clear();
            std::stringstream list(arg.substr(8));
            for (std::string n; std::getline(list, n, ',');) app->levels.push_back(std::atoi(n.c_str()));
        } else {
            std::fprintf(stderr, "usage: bench_level [-frames=N] [-levels=4,64]\n");
            return 2;
        }
    }
    app->gameFolder = game;
    app->ParseCommandLine("-windowed");
    app->Initialize();
    app->Run();
    const bool failed = app->failed || app->results.size() != app->levels.size();
    for (const LevelFigures& f : app->results) Print(f);
    app.reset();
    std::error_code error;
    fs::remove_all(home, error);
    return failed ? 1 : 0;
}
