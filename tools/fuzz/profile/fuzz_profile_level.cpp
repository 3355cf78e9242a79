// A fuzzed profile as the game takes the player on from it, headless: the
// player's file is loaded (a damaged one is kept aside and a new player made),
// then either the world map is built on it, or the level it leads to is built
// through the game manager, runs a few updates and is drawn once. The first byte
// picks the mode (story, survival, relax), as the main menu would, and which of
// the two is built: each input pays for one build.
//
// The shipped data set (the fuzz build's game folder) is read once per process,
// its effect file too; per input only what the profile decides is built again:
// the player, the map and the level. The folders are entered only while an input runs: libFuzzer
// writes the corpus by the paths it was given.

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DebugOutput.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TToBeContinue.h"
#include "game/screens/InstallScreens.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/Stage.h"

#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The game's factory with the screens a level pushes on top stood in for, and a
// refusal that reports instead of ending the process.
class FuzzFactory : public GameLevelFactory {
public:
    explicit FuzzFactory(GameTheater::Stage& stage) : stage(stage) {}
    Kivo::Widget* MakeStatistic(TGame&) override { return Screen(); }
    Kivo::Widget* MakePauseMenu(TGame&) override { return Screen(); }
    Kivo::Widget* MakeUpgradeBuyWindow(TGame&) override { return Screen(); }
    Kivo::Widget* MakeLoadScreen(GameManager&) override { return Screen(); }
    int RunInteriorOffer(TGame&) override { return 1000; }
    GameTheater::Stage& GetStage() override { return stage; }
    void DeferDelete(Kivo::Widget* widget) override { delete widget; }
    void Shutdown() override {}
    void PlaySound(const std::string&) override {}
    void SoundCall(const std::string&) override {}
    void PlayMusic(int) override {}
    void SetCursor(int) override {}
    void DebugPrint(const std::string&) override {}
    void RefuseLevel(const std::vector<std::string>&) override { refused = true; }

    Kivo::Widget* Screen() {
        screens.push_back(std::make_unique<Kivo::Widget>());
        return screens.back().get();
    }
    GameTheater::Stage& stage;
    std::vector<std::unique_ptr<Kivo::Widget>> screens;
    bool refused = false;
};

// A stage that keeps what is pushed on it; the map and the level's windows are
// freed by the input that made them.
class KeepingStage : public GameTheater::Stage {
public:
    void Push(std::string, Kivo::Widget* widget, GameTheater::StageListener*, bool, int) override { widgets.push_back(widget); }
    void Pop(int, int) override {}
    void PopTo(std::string, int, int) override {}
    std::vector<Kivo::Widget*> widgets;
};

// What lives for the whole run: the application, the data set's parameters, the
// player's folder. The per-user folders go last, with all the run left in them.
struct Run {
    Run() {
        setenv("XDG_DATA_HOME", (home.path + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path + "/config").c_str(), 1);
        Kivo::Platform::SetDebugOutputEnabled(false);
        // The shipped effect file is read once; each map, level and bottom bar takes it up anew.
        ParticleManager::KeepLoadedFiles(true);
        app = std::make_unique<Kivo::KivoAppBase>();
        GameScreens::InstallLevelScreens(); // the level opens the world map
        Enter();
        params = std::make_unique<TXML_params>();
        if (!params->LoadInGameSettings() || !params->LoadGlobal()) std::abort();
        manager = std::make_unique<GameManager>('m'); // reads the upgrades; once, as its loads add to the lists
        Leave();
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        folder = profile.GetProfileFolder();
        if (folder.empty()) std::abort();
        std::system(("mkdir -p '" + folder + "'").c_str());
    }
    void Enter() {
        if (!getcwd(here, sizeof here) || chdir(KIVO_GAME_DIR) != 0) std::abort();
    }
    void Leave() {
        if (chdir(here) != 0) std::abort();
    }
    const KivoFuzz::ScratchTree home{"level"};
    std::string folder;
    char here[4096] = {};
    std::unique_ptr<Kivo::KivoAppBase> app;
    std::unique_ptr<TXML_params> params;
    std::unique_ptr<GameManager> manager;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Run run;
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const bool level = (data[0] / 3) % 2 == 1;
    KivoFuzz::EmptyFolder(run.folder);
    KivoFuzz::WriteWholeFile(run.folder + "/Ann.xml", data + 1, size - 1);
    run.Enter();

    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    profile.ClearAll();
    if (!profile.LoadUser("Ann")) {
        // Kept aside and told, or not a player at all: the game goes on with a new one.
        profile.TakeSetAsideMessage();
        if (!profile.CreateUser("Ann")) std::abort();
    }
    profile.RestorePendingValues();

    KeepingStage stage;
    FuzzFactory factory(stage);
    LevelFactory::Install(&factory);
    Levels_Manager& levels = Levels_Manager::GetInstance();
    levels.SetMode(mode);
    GameTheater::Stage::GetInstance().selectedLevel = -10;
    GameManager& manager = *run.manager;
    if (!level) {
        // The map, as the game manager opens it after the main menu.
        manager.state = 'm';
        manager.ShowStateScreen();
        for (Kivo::Widget* widget : stage.widgets)
            for (int i = 0; i < 3; ++i) widget->Update();
        for (Kivo::Widget* widget : stage.widgets) delete widget;
        stage.widgets.clear();
        manager.mapScreen = nullptr;
        // What the map put on the game's own stage (its tutorial) goes with it.
        GameTheater::Stage::GetInstance().RemoveAllActors();
        run.app->ProcessDeferredDeletes();
        LevelFactory::Install(nullptr);
        run.Leave();
        return 0;
    }

    // The level the map's current point leads to (the survival day and the relax visit are
    // the profile's own).
    GameTheater::Stage::GetInstance().selectedLevel = -1;
    manager.state = 'g';
    manager.ShowStateScreen();
    if (TGame* game = TInstances::GetInstance().game) {
        for (int i = 0; i < 5; ++i) {
            game->Update();
            game->UpdateF(1.0f);
        }
        // A corner of the screen: every object's drawing runs, clipped, without filling
        // a whole screen of pixels (the blending itself has targets of its own).
        Kivo::MemoryImage picture;
        picture.Create(160, 120);
        Kivo::Graphics g(&picture);
        game->Draw(&g);
    }
    // The level goes first, then the windows it pushed (they delete themselves when a
    // real stage removes them), then the stand-in screens.
    std::vector<Kivo::Widget*> windows;
    for (Kivo::Widget* widget : stage.widgets) {
        bool kept = widget == static_cast<Kivo::Widget*>(manager.gameWidget) || widget == static_cast<Kivo::Widget*>(manager.endScreen);
        for (const auto& screen : factory.screens) kept = kept || screen.get() == widget;
        for (Kivo::Widget* window : windows) kept = kept || window == widget;
        if (!kept) windows.push_back(widget);
    }
    delete manager.gameWidget;
    manager.gameWidget = nullptr;
    delete manager.endScreen;
    manager.endScreen = nullptr;
    for (Kivo::Widget* window : windows) delete window;
    stage.widgets.clear();
    GameTheater::Stage::GetInstance().RemoveAllActors();
    run.app->ProcessDeferredDeletes();
    factory.screens.clear();
    LevelFactory::Install(nullptr);
    TInstances::GetInstance().game = nullptr;
    run.Leave();
    return 0;
}
