// zumbrel: the game. Options are name=value tokens; every option is written to
// the debug output. Besides the engine's own (-record, -play, -demofile,
// -recnum, -playnum, -changedir) the game applies:
//   -frames=N      end after N updates
//   -dump=DIR      write every presented frame as DIR/frame00001-u00042.png (frame and update count)
//   -windowed, -fullscreen
//   -script=FILE   input to inject, one action a line: "<update> move|down|up|click x y [button]",
//                  "<update> key VK", "<update> text WORD", "<update> close"
//   -level=N -mode=story|survival|relax [-player=NAME] [-seed=S]
//                  once the main menu is up, plays level N for that player (made when
//                  missing); when the game screen closes, or the run ends first, prints
//                  "result=L clock=T cash=C smiles=S served=V brand=B"
// Each screen the stage shows is logged to stdout as "[update] screen NAME".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FileSystem.h"
#include "engine/foundation/MersenneTwister.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/play/TGame.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"

namespace {

struct ScriptAction {
    int update = 0;
    std::string verb;
    std::vector<int> args;
};

bool ReadScript(const std::string& path, std::vector<ScriptAction>& script) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ScriptAction action;
        if (!(words >> action.update >> action.verb)) continue;
        for (int value; words >> value;) action.args.push_back(value);
        script.push_back(action);
    }
    return true;
}

// The game's root folder holds data/ and main.pak.
bool IsGameRoot(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "data" / "properties", error);
}

// The level's line, from the running level or from the one the game screen left.
std::string LevelLine(const TGame& game) {
    char line[160];
    std::snprintf(line, sizeof line, "result=%c clock=%d cash=%d smiles=%d served=%d brand=%d", game.resultLetter,
                  game.clock, game.cash, game.smiles, game.servedClients, game.levelBrand);
    return line;
}

// Ends the run when the game screen closes, after the result is recorded as usual.
class LevelRunManager : public GameManager {
public:
    explicit LevelRunManager(int level) : GameManager('l'), level(level) {}
    void OnActorClosed(std::string name, int code) override {
        // The main menu forgets the map's choice as it comes up: the level is chosen again.
        if (name == "LoadThread") GameTheater::Stage::GetInstance().selectedLevel = level;
        TGame* game = TInstances::GetInstance().game;
        const std::string line = name == "Game" && game ? LevelLine(*game) : std::string();
        GameManager::OnActorClosed(name, code);
        if (line.empty() || !Kivo::gKivoApp) return;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        printed = true;
        Kivo::gKivoApp->Shutdown();
    }
    bool printed = false;
    int level;
};

class ZumbrelApp : public Kivo::GameApp {
public:
    int level = -1;
    int mode = Levels_Manager::kStory;
    std::string player = "zumbrel";
    uint32_t seed = 1;
    std::unique_ptr<TXML_params> parameters;
    std::unique_ptr<LevelRunManager> levelRun;

    int maxUpdates = 0;
    std::string dumpFolder;
    std::vector<ScriptAction> script;
    size_t nextAction = 0;
    int framesPresented = 0;
    bool optionError = false;

    // <program folder>/../game when it holds the data, else the installed share
    // folder; a folder given with -changedir that holds the data is taken as it is.
    bool ChangeDirHook(const std::string& folder) override {
        const std::filesystem::path given(folder);
        for (const std::filesystem::path& root : {given, given / ".." / "game", std::filesystem::path(ZUMBREL_SHARE_DIR)}) {
            if (!IsGameRoot(root)) continue;
            std::error_code error;
            std::filesystem::current_path(root, error);
            if (!error) return true;
        }
        return false;
    }

    void HandleCommandLineOption(const std::string& name, const std::string& value) override {
        GameApp::HandleCommandLineOption(name, value);
        if (name == "-frames") {
            maxUpdates = std::atoi(value.c_str());
        } else if (name == "-dump") {
            std::error_code error;
            std::filesystem::create_directories(value, error);
            dumpFolder = std::filesystem::absolute(value, error).string();
        } else if (name == "-windowed") {
            mIsWindowed = true;
        } else if (name == "-fullscreen") {
            mIsWindowed = false;
        } else if (name == "-script") {
            if (!ReadScript(value, script)) Fail("cannot read the script " + value);
        } else if (name == "-level") {
            level = std::atoi(value.c_str());
        } else if (name == "-mode") {
            if (value == "story") mode = Levels_Manager::kStory;
            else if (value == "survival") mode = Levels_Manager::kSurvival;
            else if (value == "relax") mode = Levels_Manager::kRelax;
            else Fail("unknown mode " + value + " (story, survival or relax)");
        } else if (name == "-player") {
            player = value;
        } else if (name == "-seed") {
            seed = uint32_t(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "-record" || name == "-play" || name == "-demofile" || name == "-recnum" ||
                   name == "-playnum" || name == "-changedir") {
            KivoAppBase::HandleCommandLineOption(name, value);
        }
    }

    void OnActorAdded(std::string name) override {
        std::printf("[%d] screen %s\n", mUpdateCount.load(), name.c_str());
        std::fflush(stdout);
        if (name == "MainMenu" && level >= 0 && !levelRun) StartLevel();
    }

    // Sets up the player, the mode and the level as the world map would, then loads it.
    void StartLevel() {
        // Until the shell owns the parameter record, the level run makes it.
        if (!TInstances::GetInstance().parameters) {
            parameters = std::make_unique<TXML_params>();
            parameters->LoadInGameSettings();
            parameters->LoadUpgrades();
        }
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        if (!profile.LoadUser(player) && !profile.CreateUser(player)) {
            Fail("cannot make the player " + player);
            return;
        }
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(mode);
        levels.currentLevel = mode == Levels_Manager::kStory ? profile.GetInteger("Level", 1) : 0;
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        stage.selectedLevel = level;
        Kivo::SeedRandom(seed);
        levelRun = std::make_unique<LevelRunManager>(level);
        stage.gameManager = levelRun.get();
        levelRun->ShowStateScreen();
    }

    // A run that ends before the game screen closes reports the level as it stands.
    void PrintUnfinishedLevel() {
        if (!levelRun || levelRun->printed) return;
        if (const TGame* game = TInstances::GetInstance().game) std::printf("%s\n", LevelLine(*game).c_str());
    }

    void UpdateFrames() override {
        GameApp::UpdateFrames();
        const int update = mUpdateCount;
        while (nextAction < script.size() && script[nextAction].update <= update) Perform(script[nextAction++]);
        if (maxUpdates > 0 && update >= maxUpdates) Shutdown();
    }

    bool DrawDirtyStuff() override {
        if (!GameApp::DrawDirtyStuff()) return false;
        ++framesPresented;
        if (dumpFolder.empty()) return true;
        Kivo::DDImage* screen = mDDInterface ? mDDInterface->GetScreenImage() : nullptr;
        uint32_t* bits = screen ? screen->GetBits() : nullptr;
        if (!bits) return true;
        const int w = screen->GetWidth(), h = screen->GetHeight();
        Kivo::ImageLib::Image frame(w, h);
        for (int i = 0; i < w * h; ++i) frame.GetBits()[i] = bits[i] | 0xFF000000u;
        // Named by the update count too: the number of frames presented depends on
        // the machine's speed, the picture at a given update count does not.
        char name[48];
        std::snprintf(name, sizeof(name), "/frame%05d-u%05d.png", framesPresented, mUpdateCount.load());
        if (!Kivo::ImageLib::WritePNGImage(dumpFolder + name, frame))
            std::fprintf(stderr, "zumbrel: cannot write %s%s\n", dumpFolder.c_str(), name);
        return true;
    }

private:
    void Fail(const std::string& text) {
        std::fprintf(stderr, "zumbrel: %s\n", text.c_str());
        optionError = true;
        Shutdown();
    }

    void Perform(const ScriptAction& action) {
        Kivo::Platform::Window* window = mMainWindow.get();
        if (!window) return;
        auto arg = [&](size_t i) { return i < action.args.size() ? action.args[i] : 0; };
        const int x = arg(0), y = arg(1), button = arg(2);
        if (action.verb == "move") {
            Kivo::Platform::InjectMouseMove(*window, x, y);
        } else if (action.verb == "down" || action.verb == "up") {
            Kivo::Platform::InjectMouseButton(*window, button, action.verb == "down", 1, x, y);
        } else if (action.verb == "click") {
            Kivo::Platform::InjectMouseMove(*window, x, y);
            Kivo::Platform::InjectMouseButton(*window, button, true, 1, x, y);
            Kivo::Platform::InjectMouseButton(*window, button, false, 1, x, y);
        } else if (action.verb == "key") {
            Kivo::Platform::InjectKey(*window, x, true);
            Kivo::Platform::InjectKey(*window, x, false);
        } else if (action.verb == "close") {
            Kivo::Platform::InjectWindowEvent(*window, Kivo::Platform::InjectedWindowEvent::Close);
        }
    }
};

} // namespace

int main() {
    auto app = std::make_unique<ZumbrelApp>();
    app->Initialize();
    if (app->optionError) return 2;
    app->LoadWindowIcon();
    app->Run();
    app->PrintUnfinishedLevel();
    const bool openUrl = app->openUrlAtExit;
    const std::string url = app->gameUrl;
    if (openUrl) app->OpenUrl(url, false);
    const int status = app->exitStatus;
    std::printf("updates=%d frames=%d\n", app->mUpdateCount.load(), app->framesPresented);
    app.reset();
    return status;
}
