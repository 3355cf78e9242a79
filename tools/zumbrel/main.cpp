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
#include <memory>
#include <string>
#include <vector>

#include "game/shell/GameApp.h"
#include "tools/support/ScriptedRun.h"

namespace {

// The game's root folder holds data/ and main.pak.
bool IsGameRoot(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "data" / "properties", error);
}

class ZumbrelApp : public Kivo::GameApp {
public:
    ScriptedRun::Options run;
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
        if (run.Handle(name, value, mIsWindowed)) {
            if (!run.error.empty()) Fail(run.error);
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
        if (run.AfterUpdate(mUpdateCount, mMainWindow.get())) Shutdown();
    }

    bool DrawDirtyStuff() override {
        if (!GameApp::DrawDirtyStuff()) return false;
        ++framesPresented;
        if (!run.dumpFolder.empty() && !ScriptedRun::DumpFrame(mDDInterface.get(), run.dumpFolder, framesPresented, mUpdateCount))
            std::fprintf(stderr, "zumbrel: cannot write a frame into %s\n", run.dumpFolder.c_str());
        return true;
    }

private:
    void Fail(const std::string& text) {
        std::fprintf(stderr, "zumbrel: %s\n", text.c_str());
        optionError = true;
        Shutdown();
    }
};

} // namespace

int main() {
    auto app = std::make_unique<ZumbrelApp>();
    app->Initialize();
    if (app->optionError) return 2;
    app->LoadWindowIcon();
    app->Run();
    const bool openUrl = app->openUrlAtExit;
    const std::string url = app->gameUrl;
    if (openUrl) app->OpenUrl(url, false);
    const int status = app->exitStatus;
    std::printf("updates=%d frames=%d\n", app->mUpdateCount.load(), app->framesPresented);
    app.reset();
    return status;
}
