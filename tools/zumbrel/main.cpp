// zumbrel: the game. Options are name=value tokens; every option is written to
// the debug output. Besides the engine's own (-record, -play, -demofile,
// -recnum, -playnum, -changedir) the game applies:
//   -frames=N      end after N updates
//   -dump=DIR      write every presented frame as DIR/frame00001-u00042.png (frame and update count)
//   -windowed, -fullscreen
//   -fast[=N]      unpaced: updates back to back without waiting for real time, drawing
//                  (and dumping) every N-th update only (10 by default); a level run's
//                  draws fall on every N-th level update
//   -script=FILE   input to inject, one action a line: "<update> move|down|up|click x y [button]",
//                  "<update> key VK", "<update> text WORD", "<update> close"
//   -drawwhole     every changed widget is drawn whole, not only the screen areas that change
//   -checkdraw     every frame drawn only where it changes is drawn whole too from the same
//                  picture, and the two compared, and every present's window picture is
//                  compared with the drawn one; prints "draw check: frames=N differing=M"
//                  at the end, and a run with a differing frame fails
//   -hitboxes      outlines the hit rectangle of every present object of the level, with
//                  its priority, in each dumped frame (the screen shows them a frame late)
//   -level=N -mode=story|survival|relax [-player=NAME] [-seed=S]
//                  once the main menu is up, plays level N for that player (made when
//                  missing); when the game screen closes, or the run ends first, prints
//                  "result=L clock=T cash=C smiles=S served=V brand=B"; -frames and
//                  -script then count from the moment the game screen comes up, since
//                  the loading before it takes real time
// Each screen the stage shows is logged to stdout as "[update] screen NAME"; each screen
// fade as "[update] fade on" and "[update] fade off", and the level's loading screen as
// "[update] loading on" and "[update] loading off".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "game/shell/Res.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/play/HandObject.h"
#include "game/play/TGame.h"
#include "game/screens/InstallScreens.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"
#include "game/shell/TransitionWidget.h"
#include "tools/support/LevelRun.h"
#include "tools/support/ScratchHome.h"
#include "tools/support/ScriptedRun.h"
#include "tools/support/ToolOptions.h"

namespace {

// Ends the run when the game screen closes, printing the level's line once.
class LevelRunManager : public LevelRun::Manager {
public:
    using LevelRun::Manager::Manager;
    void OnLevelEnd(const std::string& line) override {
        if (printed || !Kivo::gKivoApp) return;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        printed = true;
        Kivo::gKivoApp->Shutdown();
    }
    bool printed = false;
};

class ZumbrelApp : public Kivo::GameApp {
public:
    static constexpr int kLevelWaitLimit = 60000;

    // The level run's game manager owns screens on the stage: they close while it exists.
    ZumbrelApp() {
        GameScreens::InstallScreens(*this);
    }
    ~ZumbrelApp() override {
        if (mWidgetManager) mWidgetManager->RemoveWidget(&GameTheater::Stage::GetInstance());
    }
    int level = -1;
    bool hitboxes = false;
    bool drawWhole = false;
    bool checkDraw = false;
    int mode = Levels_Manager::kStory;
    std::string player = "zumbrel";
    uint32_t seed = 1;
    std::unique_ptr<LevelRunManager> levelRun;
    int levelStartUpdate = -1; // the update at which the game screen came up

    ScriptedRun::Options run;
    const ScratchHome* home = nullptr;   // a replay's scratch players' and settings folder
    std::vector<std::string> startFiles; // the user's files a recording starts from, as markers
    int framesPresented = 0;
    bool optionError = false;

    // <program folder>/../game when it holds the data (the build tree), else the
    // share folder beside the program (an installed tree, wherever it was put),
    // else the one of the configured prefix; a folder given with -changedir that
    // holds the data is taken as it is.
    bool ChangeDirHook(const std::string& folder) override {
        const std::filesystem::path given(folder);
        return LevelRun::ChangeToGameRoot({given, given / ".." / "game", given / ".." / "share" / "zumbrel",
                                                  std::filesystem::path(ZUMBREL_SHARE_DIR)});
    }

    // The game's handler writes its debugger line for every option as given; the
    // program applies its own, in either dash style (main has refused the rest).
    void HandleCommandLineOption(const std::string& given, const std::string& value) override {
        GameApp::HandleCommandLineOption(given, value);
        const std::string name = ToolOptions::SingleDash(given);
        if (run.Handle(name, value, mIsWindowed)) {
            if (!run.error.empty()) Fail(run.error);
            mUnpacedDrawStride = run.drawStride;
        } else if (name == "-level") {
            level = ToolOptions::ToInt(value);
            if (level < 1) Fail("-level takes a level number from 1, not " + value);
        } else if (name == "-mode") {
            if (!LevelRun::ParseMode(value, mode)) Fail("unknown mode " + value + " (story, survival or relax)");
        } else if (name == "-player") {
            player = value;
        } else if (name == "-hitboxes") {
            hitboxes = true;
        } else if (name == "-drawwhole") {
            drawWhole = true;
        } else if (name == "-checkdraw") {
            checkDraw = true;
        } else if (name == "-seed") {
            seed = uint32_t(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "-record" || name == "-play" || name == "-demofile" || name == "-recnum" ||
                   name == "-playnum" || name == "-changedir") {
            KivoAppBase::HandleCommandLineOption(name, value);
            if (home) mDemoFileName = home->Outside(mDemoFileName);
            if (name == "-record")
                for (const std::string& file : startFiles) mDemoMarkerList.push_back({file, 0});
        }
    }

    void OnActorAdded(std::string name) override {
        std::printf("[%d] screen %s\n", mUpdateCount.load(), name.c_str());
        std::fflush(stdout);
        if (name == "MainMenu" && level >= 0 && !levelRun) StartLevel();
    }

    // Sets up the player, the mode and the level as the world map would, then loads it.
    void StartLevel() {
        // The tables' levels are known once the game has read its record; a level they do
        // not hold is refused before anything is made for it.
        const int last = Levels_Manager::GetInstance().GetLastLevel();
        if (last > 0 && level > last) {
            Fail("there is no level " + std::to_string(level) + ": the tables hold levels 1 to " + std::to_string(last));
            return;
        }
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        if (!profile.LoadUser(player)) {
            // A saved game that does not read is kept aside; the player is told, as the menu tells.
            const std::string damage = profile.TakeSetAsideMessage();
            if (!profile.CreateUser(player)) {
                Stop("cannot make the player " + player);
                return;
            }
            if (!damage.empty()) ShowMessageBox(damage, "Zumbrel", 0x30);
        }
        const int current = mode == Levels_Manager::kStory
                                ? Levels_Manager::GetInstance().ClampReachedLevel(profile.GetInteger("Level", 1))
                                : 0;
        Kivo::SeedRandom(seed);
        levelRun = std::make_unique<LevelRunManager>(level, mode, current);
        levelRun->Choose();
        GameTheater::Stage::GetInstance().gameManager = levelRun.get();
        levelRun->ShowStateScreen();
    }

    // A run that ends before the game screen closes reports the level as it stands.
    void PrintUnfinishedLevel() {
        if (!levelRun || levelRun->printed) return;
        levelRun->printed = true; // the screens closing at teardown print nothing more
        if (const TGame* game = TInstances::GetInstance().game) std::printf("%s\n", LevelRun::LevelLine(*game).c_str());
    }

    void UpdateFrames() override {
        if (mWidgetManager) {
            mWidgetManager->drawOnlyChanges = !drawWhole;
            mWidgetManager->checkChanges = checkDraw;
        }
        if (mDDInterface) mDDInterface->mCheckPresents = checkDraw;
        GameApp::UpdateFrames();
        LogFade();
        if (level >= 0) {
            // A level run counts its updates from the game screen on; one that never gets
            // there stops after ten minutes of game time.
            if (levelStartUpdate < 0 && levelRun && TInstances::GetInstance().game) {
                levelStartUpdate = mUpdateCount;
                // Unpaced draws fall on the same level updates in every run of the level.
                if (mUnpacedDrawStride > 0) SetUnpacedDrawOrigin(levelStartUpdate);
            }
            // The main menu under the loading screen comes back when it closes and
            // sets the story mode, as it does before the world map sets one.
            if (levelRun && TInstances::GetInstance().game) Levels_Manager::GetInstance().SetMode(levelRun->mode);
            if (levelStartUpdate < 0) {
                if (mUpdateCount >= kLevelWaitLimit) Stop("the level never started");
                return;
            }
            if (run.AfterUpdate(mUpdateCount - levelStartUpdate, mMainWindow.get(), mWidgetManager.get())) Shutdown();
            return;
        }
        if (run.AfterUpdate(mUpdateCount, mMainWindow.get(), mWidgetManager.get())) Shutdown();
    }

    bool DrawDirtyStuff() override {
        if (!GameApp::DrawDirtyStuff()) return false;
        ++framesPresented;
        if (hitboxes) DrawHitboxes();
        if (!run.dumpFolder.empty() && !ScriptedRun::DumpFrame(mDDInterface.get(), run.dumpFolder, framesPresented, mUpdateCount))
            std::fprintf(stderr, "zumbrel: cannot write a frame into %s\n", run.dumpFolder.c_str());
        return true;
    }

private:
    bool fading = false, loading = false;
    // A fade lies over the screens while the stage changes them, and the loading screen
    // shows the loading thread's progress: a test of replayed pictures leaves those
    // updates out, as their frames follow the machine.
    void LogFade() {
        bool fade = false;
        if (mWidgetManager)
            for (const Kivo::Widget* widget : mWidgetManager->children)
                if (dynamic_cast<const Transitions::TransitionWidget*>(widget)) fade = true;
        LogSpan("fade", fading, fade);
        LogSpan("loading", loading, TInstances::GetInstance().loadScreen != nullptr);
    }
    void LogSpan(const char* name, bool& shown, bool now) {
        if (now == shown) return;
        shown = now;
        std::printf("[%d] %s %s\n", mUpdateCount.load(), name, now ? "on" : "off");
        std::fflush(stdout);
    }

    // Over the presented picture: each present object's hit rectangle, yellow for a
    // device (with its priority), cyan for a walking body. Reads the level only.
    void DrawHitboxes() {
        const TGame* game = TInstances::GetInstance().game;
        Kivo::DDImage* screen = mDDInterface ? mDDInterface->GetScreenImage() : nullptr;
        if (!game || !screen) return;
        Kivo::Graphics g(screen);
        if (Res::FONT_ARIAL_12) g.SetFont(Res::FONT_ARIAL_12);
        for (const std::vector<Object*>* list : {&game->staticDrawList, &game->movingDrawList}) {
            for (const Object* object : *list) {
                if (!object->present || object->hitWidth <= 0 || object->hitHeight <= 0) continue;
                // A thing in the hand or in the air has no place of its own: its rectangle
                // is wherever a device last drew it, which follows the frame rate.
                const HandObject* carried = dynamic_cast<const HandObject*>(object);
                if (carried && carried->hitPriority < 0) continue;
                // An anchored body stands on its position: its rectangle's bottom centre.
                const int left = object->anchored ? int(object->x) - object->hitWidth / 2 : int(object->x) + object->hitX;
                const int top = object->anchored ? int(object->y) - object->hitHeight : int(object->y) + object->hitY;
                const TDevice* device = dynamic_cast<const TDevice*>(object);
                g.SetColor(device ? Kivo::Color(255, 230, 0) : Kivo::Color(0, 230, 255));
                g.DrawRect(left, top, object->hitWidth - 1, object->hitHeight - 1);
                if (device && Res::FONT_ARIAL_12) g.DrawString(std::to_string(device->hitPriority), left + 2, top + 12);
            }
        }
    }

    // A command line that cannot be applied: status 2.
    void Fail(const std::string& text) {
        std::fprintf(stderr, "zumbrel: %s\n", text.c_str());
        optionError = true;
        Shutdown();
    }
    // A run that cannot go on: status 1.
    void Stop(const std::string& text) {
        std::fprintf(stderr, "zumbrel: %s\n", text.c_str());
        runFailed = true;
        Shutdown();
    }

public:
    bool runFailed = false;
};

const ToolOptions::Spec kOptions{
    "zumbrel",
    "usage: zumbrel [-windowed | -fullscreen] [-fast[=N]] [-frames=UPDATES] [-dump=DIR] [-script=FILE] [-hitboxes]\n"
    "               [-drawwhole | -checkdraw]\n"
    "               [-level=N -mode=story|survival|relax [-player=NAME] [-seed=S]]\n"
    "               [-record | -play] [-demofile=FILE] [-recnum[=N] | -playnum[=N]] [-changedir=DIR]\n"
    "  -frames counts updates (100 a second of game time); with -level, from the level's start.\n"
    "  A level's intro waits for a click or Enter: a script line \"1 key 13\" closes it.\n",
    {{"-windowed"}, {"-fullscreen"}, {"-fast", ToolOptions::Option::OptionalNumber},
     {"-frames", ToolOptions::Option::Number}, {"-dump", ToolOptions::Option::Text}, {"-script", ToolOptions::Option::Text},
     {"-hitboxes"}, {"-drawwhole"}, {"-checkdraw"}, {"-level", ToolOptions::Option::Number}, {"-mode", ToolOptions::Option::Text},
     {"-player", ToolOptions::Option::Text}, {"-seed", ToolOptions::Option::Number}, {"-record"}, {"-play"},
     {"-demofile", ToolOptions::Option::Text}, {"-recnum", ToolOptions::Option::OptionalNumber},
     {"-playnum", ToolOptions::Option::OptionalNumber}, {"-changedir", ToolOptions::Option::Text}},
    0, 0};

} // namespace

int main(int argc, char** argv) {
    // The engine reads the command line itself; the program's rules come first.
    ToolOptions::Check(argc, argv, kOptions, false);
    const auto started = std::filesystem::file_time_type::clock::now();
    // A recording keeps the files the run starts from; a replay runs on them, in a scratch folder.
    std::vector<std::string> startFiles;
    if (ScratchHome::Records(argc, argv))
        startFiles = ScratchHome::Snapshot(GamePlay::Profile::GetInstance().GetProfileFolder());
    const std::unique_ptr<ScratchHome> home = ScratchHome::ForReplay("zumbrel", argc, argv);
    auto app = std::make_unique<ZumbrelApp>();
    app->home = home.get();
    app->startFiles = startFiles;
    app->Initialize();
    if (app->optionError) return 2;
    app->LoadWindowIcon();
    app->Run();
    if (app->optionError) return 2; // found once the tables were read (a level they do not hold)
    app->PrintUnfinishedLevel();
    const bool openUrl = app->openUrlAtExit;
    const std::string url = app->gameUrl;
    if (openUrl) app->OpenUrl(url, false);
    const int status = app->exitStatus != 0 ? app->exitStatus : app->mDemoFailed || app->runFailed ? 1 : 0; // a replay that stopped fails
    std::printf("updates=%d frames=%d\n", app->mUpdateCount.load(), app->framesPresented);
    if (app->checkDraw && app->mWidgetManager) {
        const int differing = app->mWidgetManager->changeMismatches +
                              (app->mDDInterface ? app->mDDInterface->mPresentMismatches : 0);
        std::printf("draw check: frames=%d differing=%d\n", app->mWidgetManager->checkedFrames, differing);
        if (differing > 0 && status == 0) return 1;
    }
    const bool recorded = app->mRecordingDemo;
    const std::string demoFile = app->mDemoFileName;
    app.reset(); // writes the recording
    if (recorded && !ScratchHome::WrittenSince(demoFile, started)) {
        std::fprintf(stderr, "zumbrel: the recording could not be written to %s\n", demoFile.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}
