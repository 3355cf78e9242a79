// autoplay: the automatic player. It runs the real game headless and unpaced, reads
// after every update what a player sees (PlayerView) and answers with mouse and key
// messages injected where a player's arrive; it never writes the game's state.
//   -level=N -mode=story|survival|relax [-seed=S] [-skill=expert|average|idle]
//   [-player=NAME] [-limit=SECONDS] [-map]   plays one level and prints the game's result line
//                  "result=L clock=T cash=C smiles=S served=V brand=B" (L stays i when
//                  the level is still running at the limit of game time); -map stays on
//                  the world map after a story level until the awards it reaches are won
//   -record -demofile=F   records the run; -play -demofile=F replays it (the player idle)
//   -campaign [-out=DIR] [-levels=A-B|A,B,...] [-skills=expert,average,idle] [-tries=5]
//                  plays the story as one new player per skill, each level `tries` times
//                  from the same profile (the median try counts), writes DIR/balance.csv and
//                  DIR/balance.png and prints the table of balance goals (see Campaign.h)
//   -soak=SECONDS  plays relax (or survival) for that much game time as a new player, back
//                  through the map into the level again whenever one ends, with random extra
//                  clicks and keys, and prints memory and live counts and the goals' verdict
//                  (exit status 1 when one fails; see SoakMeter.h)
//   -days=N        survival: plays on day after day in one sitting, a result line a day,
//                  until a day is lost or N days are won
//   -fast[=N], -frames=N, -dump=DIR as the game's own
// The tutorials of the first levels and of the map are marked as done for a player it makes.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/foundation/MersenneTwister.h"
#include "engine/platform/EventPump.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/play/GameManager.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"
#include "game/screens/InstallScreens.h"
#include "game/screens/Map.h"
#include "game/screens/MainMenu.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/autoplay/Campaign.h"
#include "tools/autoplay/PlayerView.h"
#include "tools/autoplay/SoakMeter.h"
#include "tools/support/LevelDemo.h"
#include "tools/support/LevelRun.h"
#include "tools/support/ScratchHome.h"
#include "tools/support/ScriptedRun.h"
#include "tools/support/ToolOptions.h"

namespace {

// The run ends when the game screen closes; the main loop reads the line.
class LevelRunManager : public LevelRun::Manager {
public:
    using LevelRun::Manager::Manager;
    void OnLevelEnd(const std::string& line) override {
        endLine = line;
        closed = true;
    }
    std::string endLine;
    bool closed = false;
};

class AutoPlayApp : public Kivo::GameApp {
public:
    static constexpr int kLevelWaitLimit = 60000;
    static constexpr int kTicksPerSecond = 100;

    AutoPlayApp() {
        GameScreens::InstallScreens(*this);
    }
    ~AutoPlayApp() override {
        if (mWidgetManager) mWidgetManager->RemoveWidget(&GameTheater::Stage::GetInstance());
    }

    int level = 1;
    int mode = Levels_Manager::kStory;
    std::string player = "autoplay";
    uint32_t seed = 1;
    AutoPlayer::Skill skill = AutoPlayer::Expert;
    int limitSeconds = 0; // 0: by the level's limits
    int soakSeconds = 0;
    int days = 1;           // survival days to play on in one sitting
    int daysWon = 0;
    int dayAskedUpdate = -1; // a won day closed: the next one is coming
    bool campaign = false;
    bool visitMap = false; // after a story level, stay on the world map until its awards are won
    int closedUpdate = -1, mapQuietSince = -1;
    Campaign::Options campaignOptions;
    ScriptedRun::Options run;
    const ScratchHome* home = nullptr;   // a replay's scratch players' and settings folder
    std::vector<std::string> startFiles; // the user's files a recording starts from, as markers
    bool optionError = false;
    bool replaying = false;
    int framesPresented = 0;
    std::string endLine;

    std::unique_ptr<LevelRunManager> levelRun;
    std::unique_ptr<AutoPlayer> autoPlayer;
    std::unique_ptr<SoakMeter> soak;
    int levelStartUpdate = -1;
    static constexpr int kStuckLimit = 60000;
    int lastClock = -1, lastClockUpdate = 0;
    int levelAskedUpdate = 0; // when the level was asked for
    bool menuReached = false;
    TGame* soakGame = nullptr;     // the level the soak's player plays
    int soakOutOfLevelSince = -1; // the update the soak left its last level

    bool ChangeDirHook(const std::string& folder) override {
        const std::filesystem::path given(folder);
        return LevelRun::ChangeToGameRoot({given, given / ".." / "game"});
    }

    void HandleCommandLineOption(const std::string& given, const std::string& value) override {
        GameApp::HandleCommandLineOption(given, value);
        const std::string name = ToolOptions::SingleDash(given);
        if (run.Handle(name, value, mIsWindowed)) {
            if (!run.error.empty()) Fail(run.error);
            mUnpacedDrawStride = run.drawStride;
        } else if (name == "-level") {
            level = ToolOptions::ToInt(value);
        } else if (name == "-mode") {
            if (!LevelRun::ParseMode(value, mode)) Fail("unknown mode " + value + " (story, survival or relax)");
        } else if (name == "-skill") {
            if (!AutoPlayer::ParseSkill(value, skill)) Fail("unknown skill " + value + " (expert, average or idle)");
        } else if (name == "-player") {
            player = value;
        } else if (name == "-seed") {
            seed = uint32_t(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "-map") {
            visitMap = true;
        } else if (name == "-days") {
            days = ToolOptions::ToInt(value);
            if (days < 1) Fail("-days takes a number of survival days, 1 or more");
        } else if (name == "-limit") {
            limitSeconds = ToolOptions::ToInt(value);
        } else if (name == "-soak") {
            soakSeconds = ToolOptions::ToInt(value);
            if (soakSeconds <= 0) Fail("-soak takes a number of seconds of game time");
        } else if (name == "-play") {
            replaying = true;
            KivoAppBase::HandleCommandLineOption(name, value);
            if (home) mDemoFileName = home->Outside(mDemoFileName);
        } else if (name == "-record" || name == "-demofile" || name == "-recnum" || name == "-playnum" ||
                   name == "-changedir") {
            KivoAppBase::HandleCommandLineOption(name, value);
            if (home) mDemoFileName = home->Outside(mDemoFileName);
            if (name == "-record")
                for (const std::string& file : startFiles) mDemoMarkerList.push_back({file, 0});
        }
    }

    // A soak's level starts at the next update, once the menu stands on the stage.
    void OnActorAdded(std::string name) override {
        if (name != "MainMenu" || levelRun) return;
        if (soakSeconds > 0) menuReached = true;
        else StartLevel();
    }
    // The frame the level starts in ends with the level's first update, and the
    // frames' rhythm of one and two updates starts afresh after it, whatever the
    // rhythm was before: a program that plays the recorded level again inside a run
    // of its own (the level benchmark) starts it in the same rhythm.
    void UpdateFramesF(float updatesPerFrame) override {
        GameApp::UpdateFramesF(updatesPerFrame);
        if (!rhythmRestart) return;
        rhythmRestart = false;
        mUpdateMultiplier = 0;
    }
    bool rhythmRestart = false;
    bool levelRefused = false; // a level the tables do not hold: a command line that cannot be applied

    void StartLevel() {
        // The tables' levels are known once the game has read its record.
        const int last = Levels_Manager::GetInstance().GetLastLevel();
        if (last > 0 && level > last) {
            std::fprintf(stderr, "autoplay: there is no level %d: the tables hold levels 1 to %d\n", level, last);
            levelRefused = true;
            return Shutdown();
        }
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        // A soak starts from a new player, so that the same seed plays the same run.
        if (soakSeconds > 0 && profile.LoadUser(player)) profile.DeleteUser(player);
        if (!profile.LoadUser(player) && !LevelRun::NewPlayer(player)) return Fail("cannot make the player " + player);
        const int current = mode == Levels_Manager::kStory ? profile.GetInteger("Level", 1) : 0;
        // A recording names its level, so that the level alone can be played again.
        if (mRecordingDemo)
            mDemoMarkerList.push_back({LevelRun::LevelDemo::AskedMarker(level, LevelRun::ModeName(mode), seed, player), mUpdateCount});
        Kivo::SeedRandom(seed);
        levelRun = std::make_unique<LevelRunManager>(level, mode, current);
        PushLevelRun();
        levelStartUpdate = -1;
        levelAskedUpdate = mUpdateCount;
        if (!replaying) autoPlayer = std::make_unique<AutoPlayer>(skill, seed);
    }

    // One level shows its loading screen straight over the main menu, as every recorded run
    // has it. A soak, which comes back to the map, puts the manager over the menu as the
    // menu's own start does, covering it; the manager's first update shows the loading screen.
    void PushLevelRun() {
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        levelRun->state = 'l';
        levelRun->Choose();
        stage.gameManager = levelRun.get();
        if (soakSeconds <= 0) return levelRun->ShowStateScreen();
        levelRun->firstUpdateDone = false;
        stage.Push("GameManager", levelRun.get(), nullptr, true, GameTheater::Stage::NoTransition);
    }

    // Game time the level may run: twice its silver limit in the story, else the limit given.
    int LimitTicks(const TGame& game) const {
        if (soakSeconds > 0) return soakSeconds * kTicksPerSecond;
        if (limitSeconds > 0) return limitSeconds * kTicksPerSecond;
        if (mode == Levels_Manager::kStory && game.masterTimeLimit > 0) return 2 * game.masterTimeLimit + 6000;
        return 30 * 60 * kTicksPerSecond;
    }

    void UpdateFrames() override {
        GameApp::UpdateFrames();
        if (menuReached && !levelRun) StartLevel();
        if (!levelRun) {
            if (mUpdateCount >= kLevelWaitLimit) Fail("the game never reached the main menu");
            return;
        }
        TGame* game = TInstances::GetInstance().game;
        if (levelStartUpdate < 0) {
            if (!game) {
                if (mUpdateCount - levelAskedUpdate >= kLevelWaitLimit) Fail("the level never started");
                return;
            }
            levelStartUpdate = mUpdateCount;
            mUpdateMultiplier = -1e9; // no more updates in this frame
            rhythmRestart = true;
            if (mRecordingDemo) mDemoMarkerList.push_back({LevelRun::LevelDemo::kStartMarker, levelStartUpdate});
            if (mUnpacedDrawStride > 0) SetUnpacedDrawOrigin(levelStartUpdate);
            if (soakSeconds > 0 && !soak) soak = std::make_unique<SoakMeter>(seed);
            PrintLimits(*game);
        }
        if (game) Levels_Manager::GetInstance().SetMode(levelRun->mode);
        const int levelUpdate = mUpdateCount - levelStartUpdate;
        if (levelRun->closed) {
            if (!soak && !MapSettled()) return;
            // Survival goes on day after day in one sitting, as a player's does (leaving it
            // loses the progress): a won day's line is printed and the game starts the next.
            if (!soak && mode == Levels_Manager::kSurvival && daysWon + 1 < days &&
                levelRun->endLine.rfind("result=U", 0) == 0) {
                std::printf("%s\n", levelRun->endLine.c_str());
                std::fflush(stdout);
                ++daysWon;
                levelRun->closed = false;
                dayAskedUpdate = mUpdateCount;
                return;
            }
            if (!soak) return EndRun(levelRun->endLine);
            // The soak plays on: the game goes back through the map (or straight into the
            // level again), and the player starts the next one as a player would.
            std::printf("%s\n", levelRun->endLine.c_str());
            std::fflush(stdout);
            levelRun->closed = false;
            ++soak->levelsEnded;
        }
        if (dayAskedUpdate >= 0) {
            if (!game) {
                if (mUpdateCount - dayAskedUpdate >= kLevelWaitLimit) Fail("the next survival day never started");
                return;
            }
            dayAskedUpdate = -1;
            PrintLimits(*game);
            lastClock = -1, lastClockUpdate = levelUpdate;
            if (!replaying) autoPlayer = std::make_unique<AutoPlayer>(skill, seed + uint32_t(daysWon));
        }
        if (soak) {
            if (soak->Updates(levelUpdate) >= soakSeconds * kTicksPerSecond) return EndSoak();
            // A stray click that went back to the main menu: the player picks the same level again.
            const GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
            if (stage.GetActorCount() > 0 && stage.GetActor(stage.GetActorCount() - 1).GetName() == "MainMenu" &&
                stage.GetPendingCount() == 0) {
                ++soak->menuReturns;
                // As the menu's own start does, the street scene's passers go with the menu.
                if (auto* menu = dynamic_cast<GameScreens::MainMenu*>(stage.GetActor(stage.GetActorCount() - 1).GetWidget()))
                    menu->ClearPassers();
                PushLevelRun();
            }
            if (!SoakStep(levelUpdate, game)) return;
        }
        if (run.AfterUpdate(levelUpdate, mMainWindow.get())) return EndRun(game ? LevelRun::LevelLine(*game) : "result=i");
        if (game && !soak && game->clock >= LimitTicks(*game)) return EndRun(LevelRun::LevelLine(*game));
        // A level whose clock stands still for ten minutes waits for something the player cannot give.
        if (game && game->clock != lastClock) lastClock = game->clock, lastClockUpdate = levelUpdate;
        if (game && levelUpdate - lastClockUpdate > kStuckLimit) {
            std::fprintf(stderr, "autoplay: the level's clock stands still at %d\n", game->clock);
            if (soak) soak->failed = true;
            return soak ? EndSoak() : EndRun(LevelRun::LevelLine(*game));
        }
        if (!autoPlayer || !mMainWindow) return;
        const PlayerView view = PlayerView::Read(game, mWidgetManager.get());
        if (std::getenv("AUTOPLAY_TASKS")) ReportTasksDone(view);
        const std::vector<PlayerInput> inputs = autoPlayer->Step(levelUpdate, view);
        // What the player saw and did, every second and at each move: a look at where he waits.
        if (std::getenv("AUTOPLAY_TRACE") && (!inputs.empty() || levelUpdate % 100 == 0)) {
            std::string line = view.Describe();
            for (const PlayerInput& input : inputs)
                line += input.verb == PlayerInput::Key ? " key " + std::to_string(input.key)
                                                       : std::string(input.verb == PlayerInput::Click ? " click " : " rclick ") +
                                                             view.NameAt(input.x, input.y);
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        for (const PlayerInput& input : inputs) Inject(input);
    }

    // The soak's own part of an update: the stray inputs and figures, a fresh player for each
    // level, and a watch on a game that no longer comes back to a level. False when the run ended.
    bool SoakStep(int levelUpdate, TGame* game) {
        soak->Sample(soak->Updates(levelUpdate), game, mMainWindow.get(), mWidgetManager.get());
        if (game != soakGame) {
            soakGame = game;
            if (game) {
                ++soak->levelsStarted;
                // What the display holds as each level starts: a level's pictures that stay
                // after it show here as a count that grows from level to level.
                std::printf("soak level %d at update %d: shared_images=%zu rss_kb=%ld heap_kb=%ld\n", soak->levelsStarted,
                            levelUpdate, mSharedImageMap.size(), SoakMeter::ResidentKb(), SoakMeter::HeapKb());
                std::fflush(stdout);
                if (!replaying) autoPlayer = std::make_unique<AutoPlayer>(skill, seed + uint32_t(soak->levelsStarted));
            }
        }
        if (game) soakOutOfLevelSince = -1;
        else if (soakOutOfLevelSince < 0) soakOutOfLevelSince = levelUpdate;
        else if (levelUpdate - soakOutOfLevelSince > kLevelWaitLimit) {
            std::fprintf(stderr, "autoplay: the soak never came back to a level (top screen %s)\n",
                         PlayerView::Read(nullptr, mWidgetManager.get()).topScreen.c_str());
            soak->failed = true;
            EndSoak();
            return false;
        }
        return true;
    }

    // A story level hands over to the world map, where the brand counts up and the awards it
    // reaches are won (and kept in the profile): the next level of a campaign starts with them,
    // as a player's does. Without -map, or when no map comes (the end of the story), the run ends.
    bool MapSettled() {
        if (!visitMap || mode != Levels_Manager::kStory || replaying) return true;
        if (closedUpdate < 0) closedUpdate = mUpdateCount;
        if (mUpdateCount - closedUpdate > kMapWaitLimit) return true;
        const GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        const bool onMap = stage.GetActorCount() > 0 && stage.GetActor(stage.GetActorCount() - 1).GetName() == "Map";
        const auto* map = onMap ? dynamic_cast<const GameScreens::Map*>(levelRun->mapScreen) : nullptr;
        if (!map || map->brandCountActive || map->iconsFlying || map->awardPageMoving) {
            mapQuietSince = -1;
            return false;
        }
        if (mapQuietSince < 0) mapQuietSince = mUpdateCount;
        return mUpdateCount - mapQuietSince >= kMapQuietUpdates;
    }
    static constexpr int kMapWaitLimit = 6000, kMapQuietUpdates = 200;

    // When each task was met, for a look at what holds a level up.
    void ReportTasksDone(const PlayerView& view) {
        tasksDone.resize(view.tasks.size(), false);
        for (size_t i = 0; i < view.tasks.size(); ++i) {
            if (!view.tasks[i].done || tasksDone[i]) continue;
            tasksDone[i] = true;
            std::fprintf(stderr, "task %c %s met at clock %d\n", view.tasks[i].kind, view.tasks[i].food.c_str(), view.clock);
        }
    }
    std::vector<bool> tasksDone;

    // The level's limits as the campaign records them: the gold and silver times and the money target.
    void PrintLimits(const TGame& game) {
        int target = 0;
        if (game.taskList)
            for (int i = 0; i < game.taskList->Count(); ++i)
                if (game.taskList->KindOf(i) == 'm' && game.taskList->RecordOf(i).target)
                    target = *game.taskList->RecordOf(i).target;
        std::printf("limits expert=%d master=%d target=%d\n", game.expertTimeLimit, game.masterTimeLimit, target);
        std::fflush(stdout);
    }

    void Inject(const PlayerInput& input) {
        namespace Platform = Kivo::Platform;
        const Platform::Window& window = *mMainWindow;
        switch (input.verb) {
        case PlayerInput::Key:
            Platform::InjectKey(window, input.key, true);
            Platform::InjectKey(window, input.key, false);
            break;
        case PlayerInput::Click:
        case PlayerInput::RightClick: {
            const int button = input.verb == PlayerInput::Click ? 0 : 1;
            // The player aims at the screen's points; the window may show them scaled.
            int x = input.x, y = input.y;
            ScriptedRun::ScreenPointToWindow(x, y, window, mWidgetManager.get());
            Platform::InjectMouseMove(window, x, y);
            Platform::InjectMouseButton(window, button, true, 1, x, y);
            Platform::InjectMouseButton(window, button, false, 1, x, y);
            break;
        }
        }
    }

    // A level that never ran, or a player who served nobody, is a failed run (status 1),
    // whatever its line says: the idle player and a replay are let be on the second. The
    // line tells, as the game may already have started the next day.
    void CheckPlayed(const std::string& line) {
        auto field = [&line](const char* name) {
            const size_t at = line.find(std::string(" ") + name + "=");
            return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + std::strlen(name) + 2);
        };
        if (field("clock") == 0) {
            std::fprintf(stderr, "autoplay: the level's clock never started\n");
            exitStatus = 1;
        } else if (field("served") == 0 && !replaying && skill != AutoPlayer::Idle) {
            std::fprintf(stderr, "autoplay: the player served nobody\n");
            exitStatus = 1;
        }
    }

    // The soak's figures and verdict; a failed goal makes the exit status 1.
    void EndSoak() {
        if (!soak->Failures().empty()) exitStatus = 1;
        if (const TGame* game = TInstances::GetInstance().game) std::printf("%s\n", LevelRun::LevelLine(*game).c_str());
        EndRun(soak->Report());
    }

    void EndRun(const std::string& line) {
        if (!endLine.empty()) return;
        if (!soak) CheckPlayed(line);
        // The tasks as they stand, for a look at a level the player did not finish.
        if (std::getenv("AUTOPLAY_TASKS")) {
            const PlayerView view = PlayerView::Read(TInstances::GetInstance().game, mWidgetManager.get());
            for (const PlayerView::Task& task : view.tasks)
                std::fprintf(stderr, "task %c %d/%d%s %s\n", task.kind, task.current, task.target, task.done ? " done" : "",
                             task.food.c_str());
            for (const PlayerView::Offer& offer : view.offers)
                std::fprintf(stderr, "offer %c%d price %d%s\n", offer.family, offer.device, offer.price,
                             offer.affordable ? " affordable" : "");
            for (const PlayerView::Member& member : view.staff) std::fprintf(stderr, "member %c\n", member.family);
        }
        endLine = line;
        if (mRecordingDemo && LevelRun::LevelDemo::IsEndMarker(line)) mDemoMarkerList.push_back({line, mUpdateCount});
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        Shutdown();
    }

    bool DrawDirtyStuff() override {
        if (!GameApp::DrawDirtyStuff()) return false;
        ++framesPresented;
        if (!run.dumpFolder.empty() && !ScriptedRun::DumpFrame(mDDInterface.get(), run.dumpFolder, framesPresented, mUpdateCount))
            std::fprintf(stderr, "autoplay: cannot write a frame into %s\n", run.dumpFolder.c_str());
        return true;
    }

    void Fail(const std::string& text) {
        std::fprintf(stderr, "autoplay: %s\n", text.c_str());
        optionError = true;
        Shutdown();
    }
};

// The campaign's options are read before the game starts: it runs this program once per level.
bool IsCampaign(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "-campaign") return true;
    return false;
}

const ToolOptions::Spec kOptions{
    "autoplay",
    "usage: autoplay -level=N -mode=story|survival|relax [-skill=expert|average|idle] [-seed=S] [-player=NAME]\n"
    "                [-limit=SECONDS] [-map] [-days=N] [-windowed | -fullscreen] [-fast[=N]] [-frames=UPDATES]\n"
    "                [-dump=DIR] [-script=FILE] [-record | -play] [-demofile=FILE] [-changedir=DIR]\n"
    "       autoplay -soak=SECONDS -mode=relax|survival [-skill=...] [-seed=S] [-fast[=N]]\n"
    "       autoplay -campaign [-out=DIR] [-levels=1-64] [-skills=expert,average,idle] [-tries=5] [-modes=0|1]\n"
    "  A run whose level clock never started, or in which the player served nobody, ends with status 1.\n",
    {{"-level", ToolOptions::Option::Number}, {"-mode", ToolOptions::Option::Text}, {"-skill", ToolOptions::Option::Text},
     {"-seed", ToolOptions::Option::Number}, {"-player", ToolOptions::Option::Text}, {"-limit", ToolOptions::Option::Number},
     {"-map"}, {"-days", ToolOptions::Option::Number}, {"-soak", ToolOptions::Option::Number}, {"-windowed"}, {"-fullscreen"},
     {"-fast", ToolOptions::Option::OptionalNumber}, {"-frames", ToolOptions::Option::Number},
     {"-dump", ToolOptions::Option::Text}, {"-script", ToolOptions::Option::Text}, {"-record"}, {"-play"},
     {"-demofile", ToolOptions::Option::Text}, {"-recnum", ToolOptions::Option::OptionalNumber},
     {"-playnum", ToolOptions::Option::OptionalNumber}, {"-changedir", ToolOptions::Option::Text}, {"-campaign"},
     {"-out", ToolOptions::Option::Text}, {"-levels", ToolOptions::Option::NumberList},
     {"-skills", ToolOptions::Option::Text}, {"-tries", ToolOptions::Option::Number}, {"-modes", ToolOptions::Option::Number}},
    0, 0};

} // namespace

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (IsCampaign(argc, argv)) return Campaign::Main(argc, argv);
    const auto started = std::filesystem::file_time_type::clock::now();
    // A recording keeps the files the run starts from; a replay runs on them, in a scratch folder.
    std::vector<std::string> startFiles;
    if (ScratchHome::Records(argc, argv))
        startFiles = ScratchHome::Snapshot(GamePlay::Profile::GetInstance().GetProfileFolder());
    const std::unique_ptr<ScratchHome> home = ScratchHome::ForReplay("autoplay", argc, argv);
    auto app = std::make_unique<AutoPlayApp>();
    app->home = home.get();
    app->startFiles = startFiles;
    app->Initialize();
    if (app->optionError) return 2;
    app->Run();
    if (app->endLine.empty() && !app->optionError) {
        if (const TGame* game = TInstances::GetInstance().game) std::printf("%s\n", LevelRun::LevelLine(*game).c_str());
    }
    // A replay that could not go on as recorded fails, as the game's does.
    const int status = app->levelRefused ? 2
                       : app->optionError ? 1
                       : app->exitStatus != 0 ? app->exitStatus
                       : app->mDemoFailed ? 1
                                          : 0;
    std::printf("updates=%d frames=%d level_start=%d\n", app->mUpdateCount.load(), app->framesPresented,
                app->levelStartUpdate);
    std::fflush(stdout);
    const bool recorded = app->mRecordingDemo;
    const std::string demoFile = app->mDemoFileName;
    app.reset(); // writes the recording
    if (recorded && !ScratchHome::WrittenSince(demoFile, started)) {
        std::fprintf(stderr, "autoplay: the recording could not be written to %s\n", demoFile.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}
