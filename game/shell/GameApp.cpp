#include "game/shell/GameApp.h"
#include "game/shell/MessageWindow.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/app/ResourceManager.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"
#include "engine/foundation/PakInterface.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/platform/Window.h"
#include "engine/sound/MusicInterface.h"
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSource.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/DataGuard.h"
#include "game/data/DataRegistry.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/shell/DevPubWidget.h"
#include "game/shell/GameSound.h"
#include "game/shell/LoadThread.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "game/shell/TitleScreen.h"
#include "game/shell/XmlItems.h"

namespace Kivo {

namespace {

const char* const kImageFolders[] = {"data/images/gui/Map", "data/images/gui/Help", "data/images/gui/Accounts",
                                     "data/images/gui/Options"};
const char* const kVoicePrefixKeys[ClientVoices::kKinds] = {"hello_str",   "leave_str",   "menu_str",
                                                            "status_str",  "succeed_str", "long_succeed_str"};

using XmlItems::DoubleAttribute;
using XmlItems::IntAttribute;

} // namespace

GameApp::GameApp() {
    mCompanyName = "OrvanGames";
    mProductVersion = "0.x.xx";
    mRegKey = "OrvanGames\\Zumbrel\\Ver 1.1";
    mProductName = "";
    mWidth = 800;
    mHeight = 600;
    mFullscreenBits = 32;
    mIsWindowed = false;
    mAutoEnable3D = true;
    mVSyncUpdates = true;
    mCustomCursorsEnabled = true;
    mWaitForVSync = true;
    mSoftVSync = false;
    mAutoStartLoadingThread = false;
    sound = std::make_unique<GameSound>(this);
    parameters = ShellData::CreateParameters();
    InitTriangleFuncTable();
}

GameApp::~GameApp() {
    // Removing the stage closes every screen still on it while the listeners exist.
    if (mWidgetManager) {
        mWidgetManager->RemoveWidget(&GameTheater::Stage::GetInstance());
        mWidgetManager->RemoveAllWidgets(false, false);
    }
    delete titleScreen; // only when the run ended during loading
    titleScreen = nullptr;
    sound.reset();
    mainMenu.reset();
    parameters.reset();
    ShellData::ClearLoadedImages();
    ProcessDeferredDeletes();
    if (mResourceManager) mResourceManager->DeleteResources("");
}

void GameApp::ReadFromRegistry() { KivoAppBase::ReadFromRegistry(); }

void GameApp::HandleCommandLineOption(const std::string& name, const std::string& value) {
    DebugPrint("theParamName = \"%s\", theParamValue = \"%s\"", name.c_str(), value.c_str());
}

void GameApp::FailStartup() {
    ShowResourceError(false);
    exitStatus = 1;
    ExitApp(1);
}

void GameApp::Initialize() {
    KivoAppBase::Initialize();
    if (mShutdown) return;
    RefuseDamagedLayouts();
    ReadSettings();
    if (!mIsWindowed && mMainWindow) mMainWindow->WarpMouse(mWidth / 2, mHeight / 2);
    // Without the table every text would show as its id; the engine has shown
    // the file and what is wrong with it.
    if (!LoadDefaultProperties()) {
        exitStatus = 1;
        ExitApp(1);
    }
    mTitle = GetString("IDS_GAME_TITLE");
    if (mMainWindow) mMainWindow->SetTitle(mTitle);
    gameUrl = GetString("IDS_URL");
    mProductName = GetString("IDS_GAME_FOLDER_NAME");
    if (!mResourceManager->ReadManifestFile("data/properties/resources.xml")) FailStartup();
    if (!mResourceManager->LoadGroup("Init") || !Res::ExtractInitResources(mResourceManager.get())) {
        mShutdownRequested = true;
        FailStartup();
    }
    SetupCustomCursors();
    mNumLoadingThreadTasks = mResourceManager->GetNumResources("MainMenu") + mResourceManager->GetNumResources("GUI");
    mWidgetManager->AddWidget(&GameTheater::Stage::GetInstance());
    OnActorClosed("", 0);
    if (debugKeys) mDebugKeysEnabled = true;
}

void GameApp::LoadWindowIcon() {
    std::unique_ptr<ImageLib::Image> icon = ImageLib::GetICOImage("data\\main.ico");
    if (!icon) {
        DebugPrint("data\\main.ico: no icon could be read\n");
        return;
    }
    if (mMainWindow) mMainWindow->SetIcon(icon->GetBits(), icon->GetWidth(), icon->GetHeight());
}

void GameApp::RefuseDamagedLayouts() {
    // A number out of its range in a layout would wrap, leave the screen or never end:
    // the start stops on it, naming file, element and key, as datacheck does.
    for (const std::string& path : DataGuard::LayoutFiles())
        if (const std::vector<std::string> problems = DataGuard::LayoutProblems(path); !problems.empty()) RefuseData(problems.front());
    // A path of the data that leaves the game's folder would read what is not the game's.
    if (const std::vector<std::string> problems = DataGuard::PathProblems(); !problems.empty()) RefuseData(problems.front());
}

void GameApp::ReadSettings() {
    XmlItems::ReadStartElements("data/properties/settings.xml", [this](XMLElement& element) {
        if (element.mSection != "Settings") return true;
        if (element.mValue.find("Logo_") != std::string::npos) logoNames.push_back(element.mAttributes["img"]);
        if (element.mValue == "URL") openUrlAtExit = IntAttribute(element, "open") == 1;
        return true;
    });
}

void GameApp::SetupCustomCursors() {
    SetCursorImage(1, Res::IMAGE_GFX_CUSTOM_DRAGGING);
    SetCursorImage(0, Res::IMAGE_GFX_CUSTOM_POINTER);
    SetCursorImage(4, Res::IMAGE_GFX_CUSTOM_POINTER_DOWN);
    SetCursorImage(2, Res::IMAGE_GFX_CUSTOM_DRAGGING);
    SetCursorImage(3, Res::IMAGE_GFX_CUSTOM_TEXT);
}

void GameApp::OnActorClosed(std::string, int code) {
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    const int step = startupStep++;
    if (code != 0) return; // a step is used up all the same
    switch (step) {
    case 0: {
        auto* logos = new GameScreens::DevPubWidget();
        for (const std::string& name : logoNames) logos->AddLogo(GetSharedImage("data/images/gui/intro/" + name, ""));
        stage.Push("DevPubLogo", logos, this, true, 0);
        break;
    }
    case 1:
        StartLoadingThread();
        titleScreen = new TitleScreen(this);
        titleScreen->Resize(0, 0, mWidth, mHeight);
        titleScreen->Init();
        stage.Push("TitleScreen", titleScreen, this, true, -1);
        break;
    case 2:
        delete titleScreen;
        titleScreen = nullptr;
        if (!mainMenuFactory) {
            // A program without screens has nothing to show after the title.
            Shutdown();
            break;
        }
        mainMenu = mainMenuFactory();
        stage.Push("MainMenu", mainMenu.get(), this, true, -1);
        break;
    case 3:
        Shutdown();
        break;
    default:
        break;
    }
}

void GameApp::LoadingThreadProc() {
    TInstances& instances = TInstances::GetInstance();
    if (instances.loadMode == 'L') {
        // The start-up screens' pictures (map, help, players, options, over 25 MB) are not
        // kept through a level that never shows them; a screen shown again reads its own.
        for (const char* folder : kImageFolders) ShellData::ReleaseImageFolder(folder);
        if (instances.loadScreen) instances.loadScreen->LoadLevelImages();
        return;
    }
    if (instances.loadMode != 'I') return;
    struct Group {
        const char* name;
        bool (*bind)(ResourceManager*);
    };
    for (const Group& group : {Group{"MainMenu", Res::ExtractMainMenuResources}, Group{"GUI", Res::ExtractGUIResources}}) {
        mResourceManager->StartLoadResources(group.name);
        while (mResourceManager->LoadNextInGroup()) {
            ++mCompletedLoadingThreadTasks;
            if (mShutdown) return;
        }
        if (mResourceManager->HadError() || !group.bind(mResourceManager.get())) {
            // Shown on the main thread when the thread's end is handled.
            loadingError = mResourceManager->GetErrorText();
            return;
        }
    }
    for (const char* folder : kImageFolders) ShellData::LoadImageFolder(folder);
    LoadSoundsAndMusic();
}

void GameApp::RefuseData(const std::string& problem) {
    DebugPrint("%s\n", problem.c_str());
    if (std::this_thread::get_id() != mPrimaryThreadId) {
        std::lock_guard<std::mutex> lock(loadingErrorLock);
        if (loadingError.empty()) loadingError = problem;
        return;
    }
    ShowPopup("The game's data cannot be played on:\n" + problem);
    std::fflush(stdout);
    std::exit(1);
}

void GameApp::LoadingThreadCompleted() {
    KivoAppBase::LoadingThreadCompleted();
    if (!loadingError.empty()) {
        ShowPopup(loadingError);
        exitStatus = 1;
        Shutdown();
        return;
    }
    if (mShutdownRequested) return;
    TInstances& instances = TInstances::GetInstance();
    if (instances.loadMode == 'I' && titleScreen) {
        titleScreen->MarkDirty();
        titleScreen->OnLoadingDone();
    } else if (instances.loadMode == 'L' && instances.loadScreen) {
        instances.loadScreen->OnLoadingDone();
    }
}

void GameApp::TickLoadingProgress() { ++loadingWorkDone; }

void GameApp::GetDesktopSize(int& width, int& height) {
    const Platform::ScreenRect desktop = Platform::GetDesktopBounds();
    width = mDDInterface && mDDInterface->mDesktopWidth > 0 ? mDDInterface->mDesktopWidth : desktop.width;
    height = mDDInterface && mDDInterface->mDesktopHeight > 0 ? mDDInterface->mDesktopHeight : desktop.height;
}

std::unique_ptr<Dialog> GameApp::NewDialog(int dialogId, bool modal, const std::string& header, const std::string& lines,
                                           const std::string& footer, int buttonMode) {
    messageBox = GetSharedImage("data/images/gui/message_window");
    auto dialog = std::make_unique<MessageWindow>(messageBox.ToImage(), Res::IMAGE_BUTTON_MEDIUM_0, dialogId, modal, header,
                                                  lines, footer, buttonMode, mWidth, mHeight);
    if (Res::FONT_ARIAL_20) dialog->SetHeaderFont(Res::FONT_ARIAL_20);
    if (Res::FONT_ARIAL_12) dialog->SetLinesFont(Res::FONT_ARIAL_12);
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) dialog->SetButtonFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    for (int index : {0, 1, 2}) dialog->SetColor(index, Color(255, 255, 255));
    return dialog;
}

void GameApp::ShowWindowModeRefusal() {
    Dialog* dialog = DoDialog(0, true, GetString("IDS_3D_NOT_SUPPORTED_WINDOW_MODE"),
                              GetString("IDS_3D_NOT_SUPPORTED_WINDOW_MODE_MESSAGE"), GetString("IDS_OK"), 3);
    if (dialog) dialog->WaitForResult(true);
}

void GameApp::SwitchEngineScreenMode(bool windowed, bool is3D, bool force) {
    KivoAppBase::SwitchScreenMode(windowed, is3D, force);
}

void GameApp::SwitchScreenMode(bool windowed, bool is3D, bool force) {
    int desktopWidth = 0, desktopHeight = 0;
    GetDesktopSize(desktopWidth, desktopHeight);
    if (windowed && desktopWidth <= mWidth && desktopHeight <= mHeight) ShowWindowModeRefusal();
    else SwitchEngineScreenMode(windowed, is3D, force);
    if (fullScreenCursorVeto && !mIsWindowed && mCustomCursorsEnabled) EnableCustomCursors(false);
}

void GameApp::LostFocusHook() {
    ShellData::PauseRunningLevel();
    const Platform::ScreenRect desktop = Platform::GetDesktopBounds();
    if (mDDInterface) {
        mDDInterface->mDesktopWidth = desktop.width;
        mDDInterface->mDesktopHeight = desktop.height;
        if (desktop.width > 0 && desktop.height > 0) mDDInterface->mDesktopAspectRatio.Set(desktop.width, desktop.height);
    }
    mForceFullscreen = false;
}

// --- sound configuration ---

void GameApp::LoadSoundsAndMusic() {
    ReadSoundConfig();
    int voiceCount = 0;
    ScanClientVoices(voiceCount);
    if (loadingWorkTotal == 0) loadingWorkTotal = 10 + SoundId::kCount + voiceCount;
    LoadMusic();
    LoadSounds();
}

void GameApp::LoadSounds() {
    for (int sound = 0; sound < SoundId::kCount; ++sound) LoadSoundDescriptor(SoundId::Id(sound), soundDescriptors[sound]);
    for (size_t type = 0; type < clientVoiceFolders.size() && type < size_t(ClientVoices::kTypes); ++type) {
        const ClientVoiceFolder& folder = clientVoiceFolders[type];
        for (int kind = 0; kind < ClientVoices::kKinds; ++kind)
            for (size_t i = 0; i < folder.names[kind].size(); ++i) {
                SoundDescriptor voice = folder.descriptor;
                voice.file += folder.names[kind][i];
                LoadSoundDescriptor(ClientVoices::ClientVoiceIds[type][kind][i], voice);
            }
    }
}

void GameApp::ReadSoundConfig() {
    bool haveTypes = false, haveClients = false;
    XmlItems::ReadStartElements("data/properties/sound.xml", [&](XMLElement& element) {
        if (element.mSection == "Volumes/Sounds/Sfx") {
            for (int sound = 0; sound < SoundId::kCount; ++sound) {
                if (element.mValue != SoundId::GetName(sound)) continue;
                SoundDescriptor& descriptor = soundDescriptors[sound];
                descriptor.file = element.mAttributes["file"];
                descriptor.volume = DoubleAttribute(element, "vol");
                descriptor.ducks = element.mAttributes.count("m") > 0;
                descriptor.duckLevel = DoubleAttribute(element, "m");
                descriptor.duckTime = IntAttribute(element, "t");
            }
        }
        if (element.mSection != "Volumes/Sounds") return true;
        if (element.mValue == "ClientTypes") {
            if (haveTypes) {
                DebugPrint("sound.xml: a further ClientTypes element is ignored\n");
                return true;
            }
            haveTypes = true;
            for (int type = 1; type <= ClientVoices::kTypes; ++type)
                clientVoicePaths.push_back(element.mAttributes["Type_" + std::to_string(type)]);
        } else if (element.mValue == "Clients") {
            if (haveClients) {
                DebugPrint("sound.xml: a further Clients element is ignored\n");
                return true;
            }
            haveClients = true;
            for (const char* key : kVoicePrefixKeys) clientVoicePrefixes.push_back(element.mAttributes[key]);
            clientVoiceVolume = DoubleAttribute(element, "volume");
        }
        return true;
    });
}

void GameApp::ScanClientVoices(int& count) {
    int counted = 0;
    PakInterface* files = GetPakInterface();
    for (size_t type = 0; type < clientVoicePaths.size() && type < size_t(ClientVoices::kTypes); ++type) {
        ClientVoiceFolder record;
        const std::string& path = clientVoicePaths[type];
        record.descriptor.file = path + "/";
        record.descriptor.volume = clientVoiceVolume;
        // A missing or empty folder leaves this type without voices; the later types are still scanned.
        PakFindData found;
        PakFindHandle* search = path.empty() ? kInvalidFindHandle : files->FindFirstFile(path + "/*.ogg", &found);
        for (bool more = search != kInvalidFindHandle; more; more = files->FindNextFile(search, &found)) {
            const std::string& name = found.fileName;
            if (name.empty() || name[0] == '.' || name[0] == '_') continue;
            ++counted;
            for (size_t kind = 0; kind < clientVoicePrefixes.size() && kind < size_t(ClientVoices::kKinds); ++kind) {
                const std::string& prefix = clientVoicePrefixes[kind];
                const size_t at = name.find(prefix);
                if (at == std::string::npos) continue;
                const size_t after = at + prefix.size();
                if (after < name.size() && name[after] == '_') continue;
                if (record.names[kind].size() >= size_t(ClientVoices::kPerList)) {
                    DebugPrint("voices: %s is past the %d voices a list holds and is skipped\n", name.c_str(),
                               ClientVoices::kPerList);
                } else {
                    record.names[kind].push_back(name.substr(0, name.size() - 4));
                }
                break;
            }
        }
        if (search != kInvalidFindHandle) files->FindClose(search);
        else DebugPrint("voices: no voice files in \"%s\"\n", path.c_str());
        clientVoiceFolders.push_back(record);
    }
    count = counted;
}

namespace {

// The file is in the game's folder or its archive.
bool DataFileThere(const std::string& path) {
    PakFileHandle* file = PakFileOpen(path, "rb");
    if (!file) return false;
    PakFileClose(file);
    return true;
}

} // namespace

void GameApp::LoadMusic() {
    const std::vector<std::string>& files = DataRegistry::MusicFiles();
    for (size_t slot = 0; slot < files.size(); ++slot) {
        if (files[slot].empty()) continue;
        // A song that is there but is no Ogg Vorbis stream with samples (as datacheck
        // wants it) stops the start, naming its file, as a picture does: the music player
        // would take a bare header and play silence. A data set without music plays silent.
        std::unique_ptr<PakSoundSource> song = PakSoundSource::Open(files[slot]);
        if (song && !OggSoundStarts(*song)) {
            if (loadingError.empty()) loadingError = files[slot] + ": the music cannot be read";
        } else if (mMusicInterface && !mNoSound && !mMusicInterface->LoadMusic(int(slot), files[slot]) && loadingError.empty() &&
                   DataFileThere(files[slot])) {
            loadingError = files[slot] + ": the music cannot be read";
        }
        TickLoadingProgress();
    }
}

void GameApp::LoadSoundDescriptor(int& variable, SoundDescriptor descriptor) {
    if (descriptor.file.empty()) return;
    const int id = LoadSoundFile(descriptor.file);
    if (id < 0) {
        // A sound that is missing, or there but cannot be decoded, stops the start, naming
        // its file, as datacheck refuses it; one past the last free id is only left out.
        if (loadingError.empty() && mSoundManager && mSoundManager->GetFreeSoundId() >= 0) {
            for (const char* extension : {".wav", ".ogg", ".mp3", ".au"})
                if (DataFileThere(descriptor.file + extension)) {
                    loadingError = descriptor.file + extension + ": the sound cannot be read";
                    break;
                }
            if (loadingError.empty()) loadingError = descriptor.file + ": the sound is missing";
        }
        return;
    }
    variable = id;
    sound->SetSoundVolume(id, descriptor.volume);
    if (descriptor.ducks) sound->SetMusicDuck(id, descriptor.duckLevel, descriptor.duckTime);
    TickLoadingProgress();
}

int GameApp::LoadSoundFile(const std::string& name) {
    if (!mSoundManager) return -1;
    const int id = mSoundManager->GetFreeSoundId();
    if (id < 0) return -1;
    return mSoundManager->LoadSound(unsigned(id), name) ? id : -1;
}

} // namespace Kivo
