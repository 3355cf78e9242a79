// Start-up, shutdown and the process exit; settings read and written at those
// times; texts; volumes and the 3-D switch.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/D3DTester.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Process.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sound/BassMusicInterface.h"
#include "engine/sound/DSoundManager.h"
#include "engine/sound/FModMusicInterface.h"
#include "engine/sound/MusicInterface.h"
#include "engine/sound/SoundInstance.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// The key's components: "Company\Product\Ver 1.1" gives three.
std::vector<std::string> KeyParts(const std::string& key) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : key) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// A folder name made from outside text: no separators, no "." or "..".
std::string SafeFolderName(const std::string& name) {
    std::string safe;
    for (char c : name) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (safe == "." || safe == "..") safe = "_";
    return safe;
}

} // namespace

std::string KivoAppBase::GetString(const std::string& id, const std::string& defaultText) const {
    auto found = mStringProperties.find(id);
    return found == mStringProperties.end() ? defaultText : found->second;
}

std::string KivoAppBase::GetSettingsKeyPath() const {
    std::string key = mRegKey;
    if (!key.empty() && (key.back() == '\\' || key.back() == '/')) key.pop_back();
    return key.empty() ? std::string() : "SOFTWARE\\" + key;
}

// Start-up runs before a derived application has named its product, but the
// registry key is set at construction: the names of files made at start-up
// come from it, so that they are the same on every run.
std::string KivoAppBase::GetInstanceName() const {
    const std::vector<std::string> parts = KeyParts(mRegKey);
    if (parts.empty()) return mProductName;
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "_") + part;
    return name;
}

std::string KivoAppBase::GetAppDataFolderFromKey() const {
    const std::vector<std::string> parts = KeyParts(mRegKey);
    const std::string company = parts.size() >= 2 ? parts[0] : mCompanyName;
    const std::string product = parts.size() >= 2 ? parts[1] : (parts.size() == 1 ? parts[0] : mProductName);
    const std::string base = Platform::GetDataFolder();
    if (base.empty()) return {};
    std::string folder = base;
    if (!company.empty()) folder.append("/").append(SafeFolderName(company));
    if (!product.empty()) folder.append("/").append(SafeFolderName(product));
    return folder;
}

void KivoAppBase::Initialize() {
    mPrimaryThreadId = std::this_thread::get_id();
    if (mShutdown) return;

    PreRegistryReadHook();
    ReadFromRegistry();

    const std::string dataFolder = GetAppDataFolderFromKey();
    if (!dataFolder.empty()) SetAppDataFolder(dataFolder + "/");
    if (mDemoFileName == mDemoPrefix + ".dmo") mDemoFileName = GetAppDataFolder() + mDemoFileName;
    if (!mCommandLineParsed) ParseCommandLineFromSystem();
    if (IsScreenSaver()) mExitOnSecondInstance = false; // the system may start the saver over a running copy

    if (!ChangeDirHook(mProgramFolder)) Platform::ChangeWorkingDirectory(mProgramFolder);
    // From here the data's relative paths are the game folder's: none may climb out of it.
    SetRelativePathsConfined(true);
    // No archive is fine (the data lies in folders); one that is there but
    // cannot be taken would leave every file missing, so it stops the start.
    if (!GetPakInterface()->AddPakFile("main.pak") && FileExists("main.pak")) {
        ShowPopup("main.pak " + GetPakInterface()->GetAddError());
        ExitApp(1);
    }

    mNotifyMessage = Platform::RegisterWindowMessage("Notify" + mProductName);
    mSingleInstance = std::make_unique<Platform::SingleInstance>(GetInstanceName());
    if (!mSingleInstance->IsFirst()) HandleGameAlreadyRunning();

    mRandSeed = Platform::GetUptimeMilliseconds();
    SeedRandom(mRandSeed);
    std::srand(mRandSeed);
    StartDemo(); // a replay takes the recorded seed

    mInvisWindow = Platform::Window::CreateMessageOnly(mTitle);
    mInvisWindow->SetUserData(this);
    CreateBuiltInCursors();

    PreDisplayHook();
    mWidgetManager->SetMouseRects(Rect(0, 0, mWidth, mHeight), Rect(0, 0, mWidth, mHeight));

    const Platform::ScreenRect desktop = Platform::GetDesktopBounds();
    if (mIsWindowed && !mFullScreenWindow && (desktop.width <= mWidth || desktop.height <= mHeight)) {
        mIsWindowed = false;
        mForceFullscreen = true;
    }

    CreateMainWindow();
    if (mShutdown) return;

    if (!mSoundManager)
        mSoundManager = std::make_unique<DSoundManager>(mNoSound ? nullptr : mMainWindow.get(), mUseFMod);
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicPlayer(mInvisWindow.get());
    SetMusicVolume(mMusicVolume);
    if (IsScreenSaver()) SetCursor(11); // no cursor over the saver

    InitHook();
    mInitialized = true;
}

std::unique_ptr<MusicInterface> KivoAppBase::CreateMusicPlayer(Platform::Window* window) {
    if (mNoSound) return std::make_unique<MusicInterface>();
    if (mUseFMod) return std::make_unique<FModMusicInterface>(window);
    return std::make_unique<BassMusicInterface>(window);
}

std::string KivoAppBase::GetSoundCacheFolder() {
    // Start-up sets the folder with the company and product in it; until then no cache.
    std::string folder = GetAppDataFolder();
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

void KivoAppBase::FatalExit(const std::string& text, const std::string& title, int status) {
    constexpr unsigned kOkWithErrorIcon = 0x10; // MB_OK | MB_ICONERROR
    if (!text.empty()) ShowMessageBox(text, title, kOkWithErrorIcon);
    ExitApp(status);
}

void KivoAppBase::HandleGameAlreadyRunning() {
    if (!mExitOnSecondInstance) return;
    // The first copy raises its window; this one has nothing more to do.
    mSingleInstance->NotifyFirst();
    ExitApp(0);
}

void KivoAppBase::Shutdown() {
    if (mPrimaryThreadId != std::thread::id() && std::this_thread::get_id() != mPrimaryThreadId) {
        mShutdownRequested = true;
        return;
    }
    if (mShutdown) return;
    mLeaveUpdateLoops = true;
    mShutdown = true;
    ShutdownHook();
    if (mPlayingDemo) {
        // The settings are not written during playback; the volumes are the sound key's.
        SetMusicVolume(mDemoMusicVolume);
        SetSfxVolume(mDemoSfxVolume);
    }

    while (mCursorThreadRunning) Platform::SleepMilliseconds(10);
    mCursorThread.Join();
    if (mMusicInterface) mMusicInterface->StopAllMusic();
    if (mMainWindow) mMainWindow->Hide();
    if (mRegistryRead) WriteToRegistry();
    ImageLib::FreeJ2KCodec();
}

void KivoAppBase::ExitApp(int exitCode) {
    // Full screen is a window here: the desktop mode was never changed, so there is nothing to restore.
    std::fflush(stdout);
    std::exit(exitCode);
}

// --- settings read at start-up and written at shutdown ---


// Every value goes through the registry operations, so a demo records and
// replays it like any other outside input.
void KivoAppBase::ReadFromRegistry() {
    mRegistryRead = true;
    mRegKey = GetString("RegistryKey", mRegKey);
    if (GetSettingsKeyPath().empty()) return;
    int value = 0;
    if (RegistryReadInteger("MusicVolume", &value)) mMusicVolume = std::clamp(value, 0, 100) / 100.0;
    if (RegistryReadInteger("SfxVolume", &value)) mSfxVolume = std::clamp(value, 0, 100) / 100.0;
    if (RegistryReadInteger("Muted", &value)) mMuteCount = std::max(value, 0);
    if (RegistryReadInteger("ScreenMode", &value)) mIsWindowed = value == 0;
    if (RegistryReadInteger("PreferredX", &value)) mPreferredX = value;
    if (RegistryReadInteger("PreferredY", &value)) mPreferredY = value;
    if (RegistryReadInteger("CustomCursors", &value)) EnableCustomCursors(value != 0);
    bool flag = false;
    if (RegistryReadBoolean("WaitForVSync", &flag)) mWaitForVSync = flag;
    if (RegistryReadInteger("MaxFrameRate", &value)) mMaxFrameRate = std::clamp(value, 60, 100);
    if (RegistryReadInteger("InProgress", &value)) mPreviousRunEndedNormally = value == 0;
    if (!IsScreenSaver()) RegistryWriteInteger("InProgress", 1);
}

void KivoAppBase::WriteToRegistry() {
    if (!mRegistryRead || GetSettingsKeyPath().empty() || mPlayingDemo) return; // a replay leaves the settings alone
    RegistryWriteInteger("MusicVolume", int(mMusicVolume * 100));
    RegistryWriteInteger("SfxVolume", int(mSfxVolume * 100));
    RegistryWriteInteger("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteInteger("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
}

bool KivoAppBase::ReadIs3DSetting(bool* is3D) { return RegistryReadBoolean("Is3D", is3D); }

void KivoAppBase::WriteIs3DSetting(bool is3D) { RegistryWriteBoolean("Is3D", is3D); }

void KivoAppBase::EraseIs3DSetting() { RegistryEraseValue("Is3D"); }

// --- 3-D switch ---

bool KivoAppBase::Is3DAccelerationSupported() const {
    return mDDInterface && mDDInterface->mTester && mDDInterface->mTester->IsSupported();
}

bool KivoAppBase::Is3DAccelerationRecommended() const {
    return mDDInterface && mDDInterface->mTester && mDDInterface->mTester->IsRecommended();
}

void KivoAppBase::Set3DAcceleration(bool is3D, bool reinit) {
    if (!mDDInterface || mDDInterface->mIs3D == is3D) return;
    mChanged3DSetting = true;
    mDDInterface->mIs3D = is3D;
    if (!reinit) return;
    const int result = InitDisplay();
    if (is3D && result != 0) {
        Set3DAcceleration(false, true);
        return;
    }
    if (result != 0) {
        ShowPopup(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
                  DDInterface::ResultToString(result) + " " + mDDInterface->mErrorText);
        ExitApp(1);
    }
    CommitImageBits();
    mWidgetManager->screenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
}

void KivoAppBase::Ask3DQuestions() {
    if (!mDDInterface) return;
    bool asked = false;
    if (mChanged3DSetting) {
        bool stored = false;
        const bool hasStored = ReadIs3DSetting(&stored);
        bool store = true;
        if (!hasStored && !Is3DAccelerationRecommended()) {
            if (Is3DAccelerated()) {
                constexpr unsigned kYesNoQuestion = 0x04 | 0x20; // MB_YESNO | MB_ICONQUESTION
                constexpr int kYes = 6;
                const std::string caption = mDisplayName + " " +
                                            GetString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
                const int answer = ShowMessageBox(
                    GetString("HARDWARE_ACCEL_SWITCHED_ON",
                              "Hardware Acceleration was switched on during this session.\r\n"
                              "If this resulted in slower performance, it should be switched off.\r\n"
                              "Would you like to keep Hardware Acceleration switched on?"),
                    caption, kYesNoQuestion);
                asked = true;
                mDDInterface->mIs3D = answer == kYes;
                store = answer == kYes;
            } else {
                store = false;
            }
        }
        if (store) WriteIs3DSetting(mDDInterface->mIs3D);
    }
    if (!asked && gD3DRenderTargetFailed && !IsScreenSaver()) {
        constexpr unsigned kYesNoQuestion = 0x04 | 0x20; // MB_YESNO | MB_ICONQUESTION
        constexpr int kNo = 7;
        const std::string caption =
            mDisplayName + " " + GetString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
        const int answer = ShowMessageBox(
            GetString("HARDWARE_ACCEL_NOT_WORKING",
                      "Hardware Acceleration may not have been working correctly during this session.\r\n"
                      "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
                      "Would you like to keep Hardware Acceleration switched on?"),
            caption, kYesNoQuestion);
        if (answer == kNo) WriteIs3DSetting(false);
    }
}

// --- sound shortcuts and volumes ---

void KivoAppBase::PlaySample(int soundId, int pan) {
    if (!mSoundManager) return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(unsigned(soundId));
    if (!instance) return;
    instance->SetPan(pan);
    instance->Play(false, true);
}

void KivoAppBase::PlaySample(int soundId) {
    if (!mSoundManager) return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(unsigned(soundId));
    if (instance) instance->Play(false, true);
}

double KivoAppBase::GetMasterVolume() { return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0; }

void KivoAppBase::SetMasterVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetMasterVolume(volume);
}

void KivoAppBase::SetMusicVolume(double volume) {
    mMusicVolume = volume;
    if (mMusicInterface) mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void KivoAppBase::SetSfxVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void KivoAppBase::Mute(bool autoMute) {
    ++mMuteCount;
    if (autoMute) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void KivoAppBase::Unmute(bool autoMute) {
    if (mMuteCount <= 0) return;
    --mMuteCount;
    if (autoMute) --mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

} // namespace Kivo
