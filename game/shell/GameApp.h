#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/Widget.h"
#include "game/shell/ShellData.h"
#include "game/shell/SoundIds.h"
#include "game/shell/StageListener.h"

class GameSound;
class TitleScreen;

namespace Kivo {

// One sound file with its volume and, for the effects that lower the music,
// the music's level while it sounds and for how many seconds.
struct SoundDescriptor {
    std::string file;
    double volume = 0;
    bool ducks = false; // only sounds given "m" lower the music
    double duckLevel = 0;
    int duckTime = 0;
};

// The voices of one client type: the folder, and the names found per voice kind.
struct ClientVoiceFolder {
    SoundDescriptor descriptor; // file = folder + "/"
    std::vector<std::string> names[ClientVoices::kKinds];
};

// The game's application: fixes the engine settings, owns the sound wrapper and
// the parameter record, runs the start-up sequence of logos, title screen and
// main menu on the stage, and does the loading work on the loading thread.
class GameApp : public KivoAppBase, public GameTheater::StageListener {
public:
    GameApp();
    ~GameApp() override;

    // Engine hooks.
    void Initialize() override;
    void LoadingThreadProc() override;
    void LoadingThreadCompleted() override;
    // On the main thread the game ends at once with the error dialog, exit 1; on the
    // loading thread the first one waits for the thread's end, as a resource error does.
    void RefuseData(const std::string& problem) override;
    // The layouts' numbers and the data's paths, checked as datacheck checks them; a
    // finding is refused (RefuseData) before anything is shown.
    void RefuseDamagedLayouts();
    void ReadFromRegistry() override;
    void HandleCommandLineOption(const std::string& name, const std::string& value) override;
    using KivoAppBase::SwitchScreenMode;
    void SwitchScreenMode(bool windowed, bool is3D, bool force = false) override;
    void GotFocusHook() override {}
    void LostFocusHook() override;

    // The start-up sequence: each close reported here moves it one step on.
    void OnActorClosed(std::string name, int code) override;
    void OnActorUncovered(std::string name, int code) override { (void)name, (void)code; }

    // The window's icon from "data\\main.ico"; a missing or bad icon leaves none.
    void LoadWindowIcon();
    void ReadSettings();
    void SetupCustomCursors();
    void TickLoadingProgress();

    // Sound configuration, on the loading thread.
    void LoadSoundsAndMusic();
    void ReadSoundConfig();
    void ScanClientVoices(int& count);
    void LoadMusic();
    // The effects and the client voices ReadSoundConfig and ScanClientVoices found.
    void LoadSounds();
    void LoadSoundDescriptor(int& variable, SoundDescriptor descriptor);
    int LoadSoundFile(const std::string& name);

    // The desktop size the screen-mode switch compares with; the display's by default.
    virtual void GetDesktopSize(int& width, int& height);

    bool openUrlAtExit = false;
    std::string gameUrl;
    TitleScreen* titleScreen = nullptr;
    // The main menu closes the start-up sequence. The screens sit above the shell,
    // so the program that knows them hands the shell the way to make one
    // (GameScreens::InstallScreens).
    std::function<std::unique_ptr<Kivo::Widget>()> mainMenuFactory;
    std::unique_ptr<Kivo::Widget> mainMenu;
    std::unique_ptr<GameSound> sound;
    std::unique_ptr<TXML_params> parameters;
    SoundDescriptor soundDescriptors[SoundId::kCount];
    std::vector<std::string> clientVoicePrefixes;
    std::vector<std::string> clientVoicePaths;
    double clientVoiceVolume = 0;
    std::vector<std::string> logoNames;
    std::vector<ClientVoiceFolder> clientVoiceFolders;
    // Read by the title screen while the loading thread writes them.
    std::atomic<int> loadingWorkTotal{0};
    std::atomic<int> loadingWorkDone{0};
    bool debugKeys = false;
    bool fullScreenCursorVeto = false;
    // A resource error met on the loading thread, shown on the main thread.
    std::string loadingError;
    std::mutex loadingErrorLock; // for RefuseData from the loading thread
    // The process's exit status: non-zero after a fatal start-up error.
    int exitStatus = 0;

    // Message boxes (the 3-D and window-mode notices) in the game's wood and red, not the
    // engine's plain grey box.
    std::unique_ptr<Dialog> NewDialog(int dialogId, bool modal, const std::string& header, const std::string& lines,
                                      const std::string& footer, int buttonMode) override;

protected:
    // The two ends of a screen-mode request: the refusal dialog and the engine's switch.
    virtual void ShowWindowModeRefusal();
    virtual void SwitchEngineScreenMode(bool windowed, bool is3D, bool force);
    // A fatal start-up error: shown, then the process ends with a failure status.
    [[noreturn]] virtual void FailStartup();
    // Start-up step counter: 0 before Initialize ends, 1 logos, 2 title, 3 main menu.
    int startupStep = 0;
    SharedImageRef messageBox; // the message boxes' frame, held while they show
};

} // namespace Kivo
