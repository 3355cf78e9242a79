// The level's whole frame as the game runs it: the game application starts in a
// window of SDL's dummy video driver (the software road), story levels 4 and 64
// are played one after the other in this one process, and every frame is its
// updates, the drawing through the display into the screen surface and the
// presentation through the window's streaming texture. Each level is played by
// the automatic player's recording of it (bench/demos/levelNN.dmo): the level
// starts as the recording's did (its seed; the player files and settings it stored,
// the first level's before the game starts, or a new player of its name) and the
// recorded input comes at the same level updates, so the level runs as it ran
// then; at the recording's end its end line is compared, and a level that went
// another way says so (the data or the game changed: record the demo again).
// A level without a recording is a scripted run: the in-level tutorials count
// as seen, the intro closes as its play button closes it, then a round of
// clicks at the stoves and counters repeats while the clients come and go.
// Frames are paced as the main loop paces them on a 60 Hz display (100 updates
// a second, so one or two a frame, and the smooth update). Each frame is timed
// by the main thread's CPU time; between every batch of frames a round of
// copies of 800 x 600 x 4 bytes is timed the same way, so that the printed ratio
// of a frame to that copy settles on a loaded machine. Prints, per level,
// milliseconds per frame (median of the batches, with update, drawing and
// presentation apart), the ratio to the copy with its middle half, and the
// process's peak resident memory while the level runs.
//
//   bench_level [-frames=N] [-levels=4,64] [-demos=FOLDER] [-paced] [-menu=SECONDS] [-drawwhole]
//
// -paced plays the levels as the game runs them instead: the main loop paced by
// real time on the dummy display's 60 Hz (sleeping between frames), and prints the
// main thread's CPU time per presented frame over the whole loop (updates,
// drawing, presenting, messages, the sleeping passes), its parts, the presented
// frames a second and the loop passes that neither updated, drew nor slept.
// -menu=SECONDS leaves the main menu alone that long, paced, and prints the
// process's CPU time (every thread) and the main thread's per second of real time.
// -drawwhole draws every changed widget whole, as the game did before it drew only the
// screen areas that change, for the figures before beside the figures after.
//
// A recorded level plays to its recording's end (-frames=N stops it sooner, and
// its end line is then not compared); a scripted one plays 2000 frames. The data
// set is the build's game folder (or BENCH_GAME_FOLDER in the environment);
// player files go into a scratch folder.

#include "engine/display/DDImage.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DebugOutput.h"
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
#include "tools/support/LevelDemo.h"
#include "tools/support/LevelRun.h"
#include "tools/support/ScratchHome.h"
#include "tools/support/ToolOptions.h"
#include "tools/support/ScriptedRun.h"

#include <algorithm>
#include <cstdint>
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

// CPU time of the whole process (every thread), ms.
double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A paced run's figures: over the whole loop, per presented frame or per second.
struct PacedFigures {
    double threadMs = 0, processMs = 0, wallMs = 0, updateMs = 0, presentMs = 0;
    int presented = 0, busyPasses = 0, sleeps = 0, updates = 0;
};

struct LevelFigures {
    int level = 0;
    std::string player; // "recorded" or "scripted"
    std::string verdict; // how the recorded level ended against its recording
    std::vector<double> frame, update, draw, present, ratio, copy;
    double peakMb = 0, endMb = 0;
    int frames = 0, drawn = 0;
    int pictures = 0;
    double bitsMb = 0, nativeMb = 0, runsMb = 0, surfacesMb = 0;
    bool paced = false;
    PacedFigures pacedFigures;
};

// Plays the level when the stage asks, as the world map would; keeps the level's
// line when the game screen closes.
class BenchManager : public LevelRun::Manager {
public:
    BenchManager(int level, int mode, int current) : LevelRun::Manager(level, mode, current) {}
    void OnLevelEnd(const std::string& line) override { endLine = line; }
    std::string endLine;
};

class BenchApp : public Kivo::GameApp {
public:
    std::vector<int> levels{4, 64};
    int frames = 0; // 0: a recorded level to its end, a scripted one kScriptedFrames
    static constexpr int kScriptedFrames = 2000;
    int warmUp = 200;
    static constexpr int kBatch = 10;
    fs::path demoFolder;
    std::vector<LevelFigures> results;
    bool menuUp = false;
    bool rhythmRestart = false;
    int nextLevel = 0; // the level asked for as the main menu comes up
    bool failed = false;
    bool drifted = false;
    bool paced = false;
    int menuSeconds = 0; // > 0: the main menu left alone, no level
    PacedFigures menuFigures;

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
        if (nextLevel > 0) StartLevel(nextLevel);
    }
    // As in the automatic player's run: the frame the level starts in ends with the
    // level's first update, and the frames' rhythm of one and two updates starts
    // afresh after it, so that the recorded level's updates and smooth updates
    // alternate here as they did there.
    void UpdateFramesF(float updatesPerFrame) override {
        GameApp::UpdateFramesF(updatesPerFrame);
        updatedAt = ThreadMs();
        if (!rhythmRestart) return;
        rhythmRestart = false;
        mUpdateMultiplier = 0;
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
    // Every update of a level: the recorded input due before it, then, as the
    // automatic player's run did, the level's mode kept after the update.
    void UpdateFrames() override {
        if (demo && levelStart >= 0) {
            const int due = mUpdateCount - levelStart;
            for (; nextInput < demo->inputs.size() && demo->inputs[nextInput].update <= due; ++nextInput)
                Play(demo->inputs[nextInput]);
        }
        GameApp::UpdateFrames();
        if (!current) return;
        if (levelStart < 0 && Game()) {
            levelStart = mUpdateCount;
            mUpdateMultiplier = -1e9; // no more updates in this frame
            rhythmRestart = true;
        }
        if (Game()) Levels_Manager::GetInstance().SetMode(current->mode);
    }

    void RunMainLoop() override {
        if (menuSeconds > 0) return LeaveMenuAlone();
        if (!levels.empty()) nextLevel = levels[0];
        for (size_t i = 0; i < levels.size(); ++i) {
            if (i > 0) {
                // The level before closes as its pause menu's quit would (unless it has
                // closed itself), the stage empties, and the main menu comes up again as
                // after the start: the next level is asked for as it comes up, as the
                // automatic player asked for the recorded one.
                GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
                StepUntil([&] { return stage.GetPendingCount() == 0; }, 3000);
                if (Game()) stage.Pop(0, GameTheater::Stage::NoTransition);
                StepUntil([&] { return stage.GetPendingCount() == 0; }, 3000);
                // Not code 0 for the main menu: to the start-up's listener that is the program's end.
                while (stage.GetActorCount() > 0) stage.Pop(-1, GameTheater::Stage::NoTransition);
                nextLevel = levels[i];
                menuUp = false;
                stage.Push("MainMenu", mainMenu.get(), this, true, GameTheater::Stage::DefaultTransition);
            }
            if (failed || mShutdown) return;
            PlayLevel(levels[i]);
            if (failed || mShutdown) return;
        }
    }

private:
    std::vector<std::unique_ptr<BenchManager>> managers;
    BenchManager* current = nullptr;
    std::unique_ptr<LevelRun::LevelDemo> demo; // the recording the level plays, if any
    size_t nextInput = 0;
    int levelStart = -1; // the update the level started at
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
            if (image->mBlendPieces) f.runsMb += mb(double(image->mBlendPieces->Bytes()));
            if (image->mColorIndices) f.runsMb += mb(pixels);
            // Which form each picture holds: a drawn file picture keeps its display copy only.
            if (std::getenv("BENCH_LEVEL_PICTURES"))
                std::fprintf(stderr, "picture %8.0f KB bits=%d copy=%d drawn=%d %s\n", pixels * 4 / 1024, int(bool(image->mBits)),
                             int(bool(image->mNativeAlphaData)), int(image->mDrawn), image->mFilePath.c_str());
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
            Frame(nullptr);
            if (mUpdateCount - start > updateLimit) return false;
        }
        return !mShutdown;
    }

    static TGame* Game() { return TInstances::GetInstance().game; }

    // A recorded input as a replay gives it: straight to the widgets.
    void Play(const LevelRun::LevelDemo::Input& input) {
        using Input = LevelRun::LevelDemo::Input;
        Kivo::WidgetManager& widgets = *mWidgetManager;
        switch (input.kind) {
        case Input::Move: widgets.MouseMove(input.x, input.y); break;
        case Input::Down:
            widgets.MouseMove(input.x, input.y);
            widgets.MouseDown(input.x, input.y, input.value);
            break;
        case Input::Up:
            widgets.MouseMove(input.x, input.y);
            widgets.MouseUp(input.x, input.y, input.value);
            break;
        case Input::KeyDown: widgets.KeyDown(input.value); break;
        case Input::KeyUp: widgets.KeyUp(input.value); break;
        case Input::Char: widgets.KeyChar(char(input.value)); break;
        case Input::Wheel: widgets.MouseWheel(input.value); break;
        }
    }

    // The level's recording, when there is one that this game can play.
    std::unique_ptr<LevelRun::LevelDemo> FindDemo(int level) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.dmo", level);
        const fs::path path = demoFolder / name;
        if (!fs::is_regular_file(path)) return nullptr;
        auto found = std::make_unique<LevelRun::LevelDemo>();
        std::string error;
        if (!found->Load(path.string(), mProductVersion, error)) {
            std::fprintf(stderr, "bench_level: %s cannot be played (%s); level %d is played by the scripted run\n",
                         path.c_str(), error.c_str(), level);
            return nullptr;
        }
        if (found->level != level) {
            std::fprintf(stderr, "bench_level: %s records level %d, not %d; the scripted run plays it\n", path.c_str(),
                         found->level, level);
            return nullptr;
        }
        return found;
    }

    // The player files the recording stored, written into the scratch players' folder, and
    // the recorded player's read when it is among them.
    bool StoredPlayer(const LevelRun::LevelDemo& recorded) {
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        const std::string path = profile.GetProfilePath(recorded.player);
        if (path.empty()) return false;
        bool stored = false;
        for (const auto& [name, bytes] : recorded.playerFiles) {
            std::error_code error;
            fs::create_directories(fs::path(path).parent_path(), error);
            std::ofstream(fs::path(path).parent_path() / name, std::ios::binary | std::ios::trunc) << bytes;
            stored = stored || name == fs::path(path).filename().string();
        }
        return stored && profile.LoadUser(recorded.player);
    }

public:
    // The game reads its settings and, in the main menu, the player they name as it
    // starts: the first recorded level's stored files go into the scratch folders before,
    // so that the game starts as that recording's run did (a recording made with a
    // player chosen plays with that player chosen from the start).
    void StartFromFirstRecording() const {
        if (levels.empty() || menuSeconds > 0) return;
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.dmo", levels[0]);
        LevelRun::LevelDemo recorded;
        std::string error;
        const fs::path path = demoFolder / name;
        if (fs::is_regular_file(path) && recorded.Load(path.string(), mProductVersion, error) && recorded.level == levels[0])
            ScratchHome::Prepare(path.string(), GamePlay::Profile::GetInstance().GetProfileFolder());
    }

private:

    void StartLevel(int level) {
        demo = FindDemo(level);
        nextInput = 0;
        levelStart = -1;
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        int mode = Levels_Manager::kStory;
        if (demo) {
            // As the recording started it: its player as the run found her (a new one when it
            // stored none), its seed as the level is asked for.
            if (!StoredPlayer(*demo) && !LevelRun::NewPlayer(demo->player))
                return Fail("cannot make the player " + demo->player);
            LevelRun::ParseMode(demo->mode, mode); // another word plays the story
            Kivo::SeedRandom(demo->seed);
        } else {
            if (!profile.LoadUser("Bench") && !profile.CreateUser("Bench")) return Fail("cannot make the player");
            // The in-level tutorials (level 4 has one) count as seen: they would hold the level.
            profile.SetInteger("GAME_Tutor_enabled_" + std::to_string(level), 1);
        }
        const int currentLevel = demo ? (mode == Levels_Manager::kStory ? profile.GetInteger("Level", 1) : 0) : level;
        auto next = std::make_unique<BenchManager>(level, mode, currentLevel);
        current = next.get();
        next->Choose();
        GameTheater::Stage::GetInstance().gameManager = next.get();
        next->ShowStateScreen();
        managers.push_back(std::move(next)); // kept: the stage may still hold screens of the one before
    }

    // One frame of the main loop, unpaced (as the automatic player's run was), with a
    // drawing after every frame's updates: the message step, the update due and the
    // ones owed as on a 60 Hz display (one or two) with the smooth update, the drawing
    // and its presentation. While the loading thread works no update runs, as in an
    // unpaced run, so a level starts at the same update after it was asked for
    // whatever the machine.
    void Frame(LevelFigures* figures) {
        if (!demo && figures) {
            // The scripted player's clicks, by update, reach the window as a player's would.
            for (; scriptTick <= mUpdateCount - scriptStart; ++scriptTick)
                for (const Click& c : kRoundClicks)
                    if (c.update == scriptTick % kRound)
                        ScriptedRun::Perform({0, "click", {std::to_string(c.x), std::to_string(c.y), "1"}}, mMainWindow.get());
        }
        const double start = ThreadMs();
        updatedAt = -1;
        presentMs = 0;
        const int drawn = mDrawCount;
        for (frameEnded = false; !frameEnded && !mShutdown;) UpdateStep();
        lastUpdateMs = (updatedAt < 0 ? ThreadMs() : updatedAt) - start;
        if (figures && mDrawCount != drawn) ++figures->drawn;
    }
    bool DrawDirtyStuff() override {
        const bool presented = GameApp::DrawDirtyStuff();
        frameEnded = true;
        return presented;
    }
    bool frameEnded = false;
    double updatedAt = -1; // when the frame's updates ended

    // Whether the level has run as far as it should be timed.
    bool LevelOver(int frame) const {
        if (frames > 0 && frame >= frames + warmUp) return true;
        if (!demo) return frames == 0 && frame >= kScriptedFrames + warmUp;
        return !current->endLine.empty() || (levelStart >= 0 && mUpdateCount - levelStart >= demo->Length());
    }

    void PlayLevel(int level) {
        if (!StepUntil([] { return Game() != nullptr; }, 60000)) return Fail("level " + std::to_string(level) + " never started");
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        auto top = [&stage] { return stage.GetActorCount() ? stage.GetActor(stage.GetActorCount() - 1).GetName() : ""; };
        // The scripted player closes the intro as its play button closes it; the level's clock runs from there.
        // A recorded player closes it itself.
        if (!demo && !StepUntil(
                         [&] {
                             if (top() == "Statistic" && stage.GetPendingCount() == 0) stage.Pop(4, GameTheater::Stage::NoTransition);
                             return Game() && !Game()->halted;
                         },
                         3000))
            return Fail("level " + std::to_string(level) + " never ran (on top: " + top() + ")");

        LevelFigures figures;
        figures.level = level;
        figures.player = demo ? "recorded" : "scripted";
        ResetPeakMemory();
        const int firstUpdate = mUpdateCount;
        scriptStart = mUpdateCount;
        scriptTick = 0;
        int frame = 0;
        if (paced) {
            // The whole loop from the level's start, as the game runs it: no batches, no copies.
            figures.paced = true;
            const PacedFigures start = Snapshot();
            double updateSum = 0, presentSum = 0;
            for (; !LevelOver(frame) && !mShutdown; ++frame) {
                Frame(&figures);
                updateSum += lastUpdateMs;
                presentSum += presentMs;
            }
            figures.pacedFigures = Since(start, Snapshot());
            figures.pacedFigures.updateMs = updateSum;
            figures.pacedFigures.presentMs = presentSum;
        }
        for (int batch = 0; !paced && !LevelOver(frame) && !mShutdown; ++batch) {
            double frameSum = 0, updateSum = 0, drawSum = 0, presentSum = 0;
            int timed = 0;
            for (; timed < kBatch && !LevelOver(frame); ++timed, ++frame) {
                const double start = ThreadMs();
                Frame(&figures);
                const double took = ThreadMs() - start;
                frameSum += took;
                updateSum += lastUpdateMs;
                presentSum += presentMs;
                drawSum += took - lastUpdateMs - presentMs;
            }
            const double copyMs = copy.Round(4);
            if (batch < warmUp / kBatch || timed < kBatch) continue;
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
        const std::string line = current->endLine.empty() ? (game ? LevelRun::LevelLine(*game) : "result=i") : current->endLine;
        if (demo) {
            const bool whole = frames == 0 || mUpdateCount - levelStart >= demo->Length();
            if (!whole)
                figures.verdict = "stopped before the recording's end, not compared";
            else if (line == demo->endLine)
                figures.verdict = "ended as recorded";
            else {
                figures.verdict = "DRIFTED from its recording (recorded " + demo->endLine + ", now " + line +
                                  "): the game or its data changed; record the demo again";
                drifted = true;
            }
        }
        std::fprintf(stderr, "bench_level: level %d (%s) after %d updates, %d frames (%d drawn): %s\n", level,
                     figures.player.c_str(), mUpdateCount - firstUpdate, frame, figures.drawn, line.c_str());
        results.push_back(figures);
    }

    double lastUpdateMs = 0;
    int scriptTick = 0, scriptStart = 0; // the scripted player's round

    // The loop's counters and clocks, before and after a paced stretch.
    PacedFigures Snapshot() const {
        PacedFigures f;
        f.threadMs = ThreadMs();
        f.processMs = ProcessMs();
        f.wallMs = WallMs();
        f.presented = mDrawCount;
        f.busyPasses = mBusyPassCount;
        f.sleeps = mSleepCount;
        f.updates = mUpdateCount;
        return f;
    }
    static PacedFigures Since(const PacedFigures& a, const PacedFigures& b) {
        PacedFigures d;
        d.threadMs = b.threadMs - a.threadMs;
        d.processMs = b.processMs - a.processMs;
        d.wallMs = b.wallMs - a.wallMs;
        d.presented = b.presented - a.presented;
        d.busyPasses = b.busyPasses - a.busyPasses;
        d.sleeps = b.sleeps - a.sleeps;
        d.updates = b.updates - a.updates;
        return d;
    }

    // The main menu as the game shows it when nobody touches it.
    void LeaveMenuAlone() {
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        if (!StepUntil([&] { return menuUp && stage.GetPendingCount() == 0; }, 60000)) return Fail("the main menu never came");
        // Its opening settles first.
        const double settle = WallMs() + 2000;
        while (!mShutdown && WallMs() < settle) UpdateStep();
        const PacedFigures start = Snapshot();
        const double end = start.wallMs + menuSeconds * 1000.0;
        while (!mShutdown && WallMs() < end) UpdateStep();
        menuFigures = Since(start, Snapshot());
    }
};

void PrintPaced(const LevelFigures& f) {
    const PacedFigures& p = f.pacedFigures;
    const double frames = std::max(p.presented, 1);
    const double seconds = std::max(p.wallMs / 1000.0, 1e-9);
    std::printf("level %d: paced at 60 Hz: %.3f ms of main-thread CPU per presented frame (updates %.3f, drawing "
                "%.3f, presentation %.3f), %.1f %% of a core (process %.1f %%)\n",
                f.level, p.threadMs / frames, p.updateMs / frames, (p.threadMs - p.updateMs - p.presentMs) / frames,
                p.presentMs / frames, p.threadMs / p.wallMs * 100, p.processMs / p.wallMs * 100);
    std::printf("level %d: paced: %d frames presented in %.1f s (%.1f a second), %d updates (%.1f a second), %d sleeps, "
                "%.2f passes a frame that neither updated, drew nor slept\n",
                f.level, p.presented, seconds, p.presented / seconds, p.updates, p.updates / seconds, p.sleeps,
                p.busyPasses / frames);
}

void Print(const LevelFigures& f) {
    std::printf("level %d: played by the %s player%s%s\n", f.level, f.player == "recorded" ? "recorded automatic" : "scripted",
                f.verdict.empty() ? "" : "; ", f.verdict.c_str());
    if (f.paced) {
        PrintPaced(f);
        std::printf("level %d: peak resident memory %.0f MB (%.0f MB at the end)\n", f.level, f.peakMb, f.endMb);
        return;
    }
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
    if (!made) {
        // Never the shared folder itself: it is removed at the end.
        std::fprintf(stderr, "bench_level: cannot make a scratch folder in /tmp\n");
        std::exit(1);
    }
    const std::string folder = made;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); // the game's single-instance lock: one per run
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The debug output reads its setting before main: quiet unless the environment asks for it.
    const char* debugOutput = std::getenv("KIVO_DEBUG_OUTPUT");
    Kivo::Platform::SetDebugOutputEnabled(debugOutput && debugOutput[0] != '0');
    const char* root = std::getenv("BENCH_GAME_FOLDER");
    const fs::path game = root ? root : BENCH_GAME_FOLDER;
    if (!fs::is_regular_file(game / "data" / "properties" / "settings_ingame.xml")) {
        std::fprintf(stderr, "bench_level: no game data in %s (build everything, or set BENCH_GAME_FOLDER)\n",
                     game.c_str());
        return 1;
    }
    // The scratch home goes at every exit, after the application that used it.
    struct Home {
        std::string path;
        ~Home() {
            std::error_code error;
            fs::remove_all(path, error);
        }
    } home{MakeHome()};
    auto app = std::make_unique<BenchApp>();
    app->demoFolder = BENCH_DEMO_FOLDER;
    bool drawWhole = false;
    const char* usage = "usage: bench_level [-frames=N] [-levels=4,64] [-demos=FOLDER] [-paced] [-menu=SECONDS] [-drawwhole]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = ToolOptions::SingleDash(argv[i]);
        if (arg == "-help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg.rfind("-frames=", 0) == 0 && !ToolOptions::IsWholeNumber(arg.substr(8))) {
            std::fprintf(stderr, "bench_level: -frames takes a whole number, not \"%s\"\n%s", arg.c_str() + 8, usage);
            return 2;
        }
        if (arg.rfind("-menu=", 0) == 0 && !ToolOptions::IsWholeNumber(arg.substr(6))) {
            std::fprintf(stderr, "bench_level: -menu takes a whole number of seconds, not \"%s\"\n%s", arg.c_str() + 6, usage);
            return 2;
        }
        if (arg.rfind("-levels=", 0) == 0 && !ToolOptions::IsNumberList(arg.substr(8))) {
            std::fprintf(stderr, "bench_level: -levels takes level numbers, not \"%s\"\n%s", arg.c_str() + 8, usage);
            return 2;
        }
        if (arg.rfind("-frames=", 0) == 0) {
            app->frames = std::max(BenchApp::kBatch, std::atoi(arg.c_str() + 8));
        } else if (arg.rfind("-levels=", 0) == 0) {
            app->levels.clear();
            std::stringstream list(arg.substr(8));
            for (std::string n; std::getline(list, n, ',');) app->levels.push_back(std::atoi(n.c_str()));
        } else if (arg.rfind("-demos=", 0) == 0) {
            app->demoFolder = arg.substr(7);
        } else if (arg == "-paced") {
            app->paced = true;
        } else if (arg == "-drawwhole") {
            drawWhole = true;
        } else if (arg.rfind("-menu=", 0) == 0) {
            app->menuSeconds = std::max(1, std::atoi(arg.c_str() + 6));
            app->levels.clear();
        } else {
            std::fprintf(stderr, "bench_level: unknown option %s\n%s", argv[i], usage);
            return 2;
        }
    }
    app->gameFolder = game;
    app->StartFromFirstRecording();
    app->ParseCommandLine("-windowed");
    const bool paced = app->paced || app->menuSeconds > 0;
    if (!paced) {
        app->mUnpacedDrawStride = 1;
        app->mPresentEveryUnpacedDraw = true; // every frame reaches the window, as at 60 Hz
    }
    app->Initialize();
    if (app->mWidgetManager) app->mWidgetManager->drawOnlyChanges = !drawWhole;
    app->Run();
    const bool failed = app->failed || app->results.size() != app->levels.size();
    if (app->menuSeconds > 0 && !failed) {
        const PacedFigures& m = app->menuFigures;
        const double seconds = std::max(m.wallMs / 1000.0, 1e-9);
        std::printf("main menu left alone %.1f s: process CPU %.1f %% of a core, main thread %.1f %%; %d frames "
                    "presented, %d updates, %d sleeps, %d passes that neither updated, drew nor slept\n",
                    seconds, m.processMs / m.wallMs * 100, m.threadMs / m.wallMs * 100, m.presented, m.updates, m.sleeps,
                    m.busyPasses);
    }
    const bool drifted = app->drifted;
    for (const LevelFigures& f : app->results) Print(f);
    // A drifted recording still times a level, but not the one it was made of.
    if (drifted) std::printf("bench_level: a recording drifted: its figures are not those of the recorded level\n");
    app.reset();
    return failed ? 1 : drifted ? 3 : 0;
}
