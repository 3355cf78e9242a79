#pragma once

#include <cstdlib>
#include "engine/platform/Process.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/DDInterface.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/screens/MenuAudio.h"
#include "game/shell/GameApp.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"
#include "tests/game/shell/DataRoot.h"
#include "tests/support/TempDir.h"

namespace MenuTest {

using Log = std::vector<std::string>;

// Records the sounds the screens ask for.
class RecordingAudio : public GameScreens::MenuAudio {
public:
    explicit RecordingAudio(Log& log) : log(log) {}
    void PlaySound(int sound) override { log.push_back(std::string("sound ") + SoundId::GetName(sound)); }
    void PlayMusic(int slot) override { log.push_back("music " + std::to_string(slot)); }
    void FadeOutMusic() override { log.push_back("fade out"); }
    void UnmuteAll() override {}
    void Update() override {}
    void SetMusicVolume(double volume) override { musicVolume = volume; }
    Log& log;
    double musicVolume = -1;
};

// The game application with the outside world recorded: screen modes,
// dialogs, cursors and the settings store, which is a map here.
class MenuTestApp : public Kivo::GameApp {
public:
    explicit MenuTestApp(Log& log) : log(log) {
        mIsWindowed = false;
        mDDInterface = std::make_unique<Kivo::DDInterface>(this);
        mDDInterface->SetFormat32();
    }
    void SwitchScreenMode(bool windowed, bool is3D, bool force) override {
        log.push_back(std::string("mode ") + (windowed ? "window" : "full") + (is3D ? " 3d" : "") + (force ? " force" : ""));
        if (!mForceFullscreen) mIsWindowed = windowed;
    }
    Kivo::Dialog* DoDialog(int id, bool modal, const std::string& header, const std::string& lines,
                           const std::string& footer, int mode) override {
        log.push_back("dialog " + header);
        Kivo::Dialog* dialog = GameApp::DoDialog(id, modal, header, lines, footer, mode);
        if (dialog && answerDialogs) dialog->result = Kivo::Dialog::kYesButtonId;
        return dialog;
    }
    void SetCursor(int number) override {
        cursors.push_back(number);
        mCursorNum = number;
    }
    bool RegistryReadString(const std::string& name, std::string* text) override {
        const auto found = registry.find(name);
        if (found == registry.end()) return false;
        *text = found->second;
        return true;
    }
    bool RegistryWriteString(const std::string& name, const std::string& text) override {
        registry[name] = text;
        return true;
    }

    Log& log;
    std::vector<int> cursors;
    std::map<std::string, std::string> registry;
    bool answerDialogs = true;
};

// A game folder with the given settings, empty per-user folders, the stage in
// the widget tree and the sounds recorded; the one profile starts with nobody.
class MenuFixture {
public:
    explicit MenuFixture(const std::string& settings = "") : audio(log), app(log) {
        Kivo::Platform::SetEnvironmentValue("XDG_DATA_HOME", home.File("data").c_str());
        Kivo::Platform::SetEnvironmentValue("XDG_CONFIG_HOME", home.File("config").c_str());
        Kivo::Platform::SetEnvironmentValue("KIVO_DEBUG_OUTPUT", "0");
        root.Write("data/properties/settings.xml", "<Settings>" + settings + "</Settings>");
        GameScreens::SetMenuAudio(&audio);
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        profile.SetUserName("");
        profile.ClearAll();
        Levels_Manager::GetInstance().SetMode(0);
        app.mWidgetManager->AddWidget(&stage());
    }
    ~MenuFixture() {
        stage().RemoveAllActors();
        app.mWidgetManager->RemoveWidget(&stage());
        app.ProcessDeferredDeletes();
        GameScreens::SetMenuAudio(nullptr);
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    static GameTheater::Stage& stage() { return GameTheater::Stage::GetInstance(); }
    GamePlay::Profile& profile() { return GamePlay::Profile::GetInstance(); }

    // The names on the stage, bottom first.
    std::string Screens() const {
        std::string names;
        for (size_t i = 0; i < stage().GetActorCount(); ++i) names += (i ? " " : "") + stage().GetActor(i).GetName();
        return names;
    }
    Kivo::Widget* Top() const {
        const size_t n = stage().GetActorCount();
        return n ? stage().GetActor(n - 1).GetWidget() : nullptr;
    }
    // Runs updates, each followed by one frame, until done() or the limit.
    template <typename Done> int Run(int limit, Done done) {
        for (int i = 1; i <= limit; ++i) {
            app.mWidgetManager->UpdateFrame();
            app.mWidgetManager->UpdateFrameF(1.0f);
            app.ProcessDeferredDeletes();
            if (done()) return i;
        }
        return -1;
    }
    void Run(int count) {
        Run(count, [] { return false; });
    }

    std::string ProfileFolder() { return profile().GetProfileFolder(); }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The profile files in the folder, by name.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder(), error))
            files[entry.path().filename().string()] = Slurp(entry.path().string());
        return files;
    }

    Log log;
    Kivo::Test::TempDir home;
    ShellTest::DataRoot root;
    RecordingAudio audio;
    MenuTestApp app;
};

} // namespace MenuTest
