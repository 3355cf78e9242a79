// zumbrel: the game. Options are name=value tokens; every option is written to
// the debug output. Besides the engine's own (-record, -play, -demofile,
// -recnum, -playnum, -changedir) the game applies:
//   -frames=N      end after N updates
//   -dump=DIR      write every presented frame as DIR/frame00001-u00042.png (frame and update count)
//   -windowed, -fullscreen
//   -script=FILE   input to inject, one action a line: "<update> move|down|up|click x y [button]",
//                  "<update> key VK", "<update> text WORD", "<update> close"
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
#include "game/shell/GameApp.h"

namespace {

struct ScriptAction {
    int update = 0;
    std::string verb;
    std::vector<int> args;
    std::string text; // "text": the word typed, UTF-8
};

bool ReadScript(const std::string& path, std::vector<ScriptAction>& script) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ScriptAction action;
        if (!(words >> action.update >> action.verb)) continue;
        if (action.verb == "text") {
            words >> action.text;
        } else {
            for (int value; words >> value;) action.args.push_back(value);
        }
        script.push_back(action);
    }
    return true;
}

// The game's root folder holds data/ and main.pak.
bool IsGameRoot(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "data" / "properties", error);
}

class ZumbrelApp : public Kivo::GameApp {
public:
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
        } else if (name == "-record" || name == "-play" || name == "-demofile" || name == "-recnum" ||
                   name == "-playnum" || name == "-changedir") {
            KivoAppBase::HandleCommandLineOption(name, value);
        }
    }

    void OnActorAdded(std::string name) override {
        std::printf("[%d] screen %s\n", mUpdateCount.load(), name.c_str());
        std::fflush(stdout);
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
        } else if (action.verb == "text") {
            Kivo::Platform::InjectText(*window, action.text);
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
    app->Run();
    const bool openUrl = app->openUrlAtExit;
    const std::string url = app->gameUrl;
    if (openUrl) app->OpenUrl(url, false);
    const int status = app->exitStatus;
    std::printf("updates=%d frames=%d\n", app->mUpdateCount.load(), app->framesPresented);
    app.reset();
    return status;
}
