#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/DemoFile.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Ratio.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/SingleInstance.h"
#include "engine/platform/Thread.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowMessages.h"
#include "engine/sound/SoundHost.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/DialogListener.h"

namespace Kivo {

class Buffer;
class CriticalSection;
class HTTPDemoHooks;
class Dialog;
class Graphics;
class SysFont;
class DDImage;
class DDInterface;
class Image;
class MemoryImage;
class MusicInterface;
class ResourceManager;
class SoundManager;
class Widget;
class WidgetManager;

namespace Platform {
class SettingsStore;
}

// The engine's application object: one per process, reached through gKivoApp.
// It owns the main window, the display, the widget manager and the sound, runs the
// fixed-period main loop, and offers a derived application its hooks as virtual
// operations.
// It is the default listener of the engine's dialogs and their buttons and,
// while it exists, the sound layer's host.
class KivoAppBase : public ButtonListener, public DialogListener, public SoundHost {
public:
    // Entry i = min(i, 255): additive drawing adds two channel values through it.
    uint8_t mAddClampTable[512];

    // Created on the first main-window creation; until then there is no display lock.
    std::unique_ptr<DDInterface> mDDInterface;

    using SharedImageKey = std::pair<std::string, std::string>; // upper-cased path, variant
    struct SharedImageKeyHash {
        size_t operator()(const SharedImageKey& key) const;
    };
    std::set<MemoryImage*> mMemoryImageSet; // not owned
    // Owns the images. Hashed: a level looks up hundreds of long paths that share their
    // first folders, which an ordered map compares again at every step down.
    std::unordered_map<SharedImageKey, SharedImage, SharedImageKeyHash> mSharedImageMap;
    bool mCleanSharedImages = false;
    static constexpr size_t kFreedImagesToReturn = 16; // fewer freed at once stay in the heap
    // How often ReleaseUndrawnCopies runs: three minutes of updates, or what
    // KIVO_UNDRAWN_COPY_UPDATES says (the end-to-end tests release copies all the time).
    int mUndrawnCopiesUpdates = 18000;

    // --- read and written by the display (engine/display); owner "display" ---
    int mWidth = 640;  // requested draw-buffer size
    int mHeight = 480;
    int mFullscreenBits = 16;
    Rect mScreenRect;            // the display's Init sets it to its presentation rectangle
    bool mWaitForVSync = false;  // present on the vertical blank
    bool mSoftVSync = true;      // pace by sleeping rather than by the display's wait
    bool mWant3D = false;
    bool mTest3D = false;        // run the 3-D test even when 3-D is not wanted
    unsigned mMinVidMemory3D = 6; // megabytes
    unsigned mRecVidMemory3D = 14;
    bool mCorrectWindowAspect = false;
    Ratio mWindowAspect{4, 3};
    bool mWidenDrawBuffer = false;
    bool mVSyncBroken = false;   // refresh rate unknown or out of range
    bool mPopupActive = false;
    bool mAllowPageFlip = true;
    // Called by the display after a 3-D test whose result is new.
    virtual void Fresh3DTestHook() {}
    // --- end of the display's block ---

    // --- used by the widget toolkit (engine/widgets); owner "widgets" ---
    std::unique_ptr<WidgetManager> mWidgetManager; // created by the constructor
    int mCursorNum = 0;              // 0 arrow, 1 hand, 2 dragging, 3 text
    bool mTabletPC = false;          // edit fields would place a system caret
    bool mAllowExtendedChars = true; // edit fields accept typed characters 128 to 255
    std::string mClipboardText;      // the in-process clipboard until the system one is wired in
    // Makes the number the current cursor and applies it.
    virtual void SetCursor(int cursorNum);
    virtual void EnforceCursor();
    virtual void CopyToClipboard(const std::string& text);
    virtual std::string GetClipboardText();
    // One step of the main loop; false once nested loops (a dialog's wait) must end.
    // updated, when given, tells whether the step ran an update.
    virtual bool UpdateStep(bool* updated = nullptr);
    // Removes and deletes the registered dialog of that id; false when there is none.
    virtual bool KillDialog(int dialogId);
    // --- end of the widget toolkit's block ---

    KivoAppBase();
    KivoAppBase(const KivoAppBase&) = delete;
    KivoAppBase& operator=(const KivoAppBase&) = delete;
    virtual ~KivoAppBase();

    // --- application core: start-up, main loop, window, threads, screen modes ---
    // Identity and files.
    std::string mDisplayName;
    std::string mCompanyName;
    std::string mProductName = "Product";
    std::string mTitle = "KivoApp";
    std::string mRegKey;        // settings key below "SOFTWARE"
    std::string mProgramFolder; // folder of the executable
    std::string mProductVersion;
    uint32_t mTimeLoaded = 0; // tick at construction
    uint32_t mRandSeed = 0;

    // Screen and window (mWidth, mHeight and mFullscreenBits are in the display's block).
    bool mIsWindowed = true;         // the wanted mode
    bool mIsPhysWindowed = false;    // the main window is the framed one
    bool mForceFullscreen = false;   // windowed cannot be used
    bool mForceWindowed = false;     // full screen failed; Alt+Enter no longer switches
    bool mFullScreenWindow = false;  // full screen by changing the desktop mode (never here)
    bool mEnableMaximizeButton = false;
    int mPreferredX = -1; // -1 centres the framed window
    int mPreferredY = -1;
    bool mVideoMemoryDraw = false;
    std::unique_ptr<Platform::Window> mMainWindow;
    std::unique_ptr<Platform::Window> mInvisWindow;
    bool mSoftwareCursorAllowed = true;

    // Run state.
    bool mInitialized = false;
    std::atomic<bool> mShutdown{false};
    std::atomic<bool> mLeaveUpdateLoops{false};
    std::atomic<bool> mShutdownRequested{false};
    bool mCrashed = false;
    bool mClosedByUser = false;
    std::thread::id mPrimaryThreadId;
    bool mRegistryRead = false;
    bool mExitOnSecondInstance = true;
    std::unique_ptr<Platform::SingleInstance> mSingleInstance;
    uint32_t mNotifyMessage = 0;
    bool mNoSound = false;
    bool mUseFMod = false;
    bool mPreviousRunEndedNormally = true;
    // Where the settings live; null: the current user's store.
    Platform::SettingsStore* mSettingsStore = nullptr;

    // Frame timing.
    int mFrameTime = 10; // ms per update
    double mSpeedFactor = 1.0;
    bool mVSyncUpdates = false;
    int mRefreshRate = 100;
    // Frames a second at most, whatever the display's rate (the "MaxFrameRate" setting):
    // a faster display would cost more drawing and show nothing a player needs.
    int mMaxFrameRate = 60;
    int mVSyncCheckCounter = 0;
    uint32_t mVSyncCheckTime = 0;
    int mVSyncSlowCount = 0;
    int mUpdateAppState = 0; // 0 drain messages, 1 drained, 2 updated, 3 done
    int mUpdatesWithoutDraw = 0;
    bool mHasPendingDraw = true;
    bool mLastFrameNotPresented = false;
    double mUpdateFTimeAcc = 0;   // ms of real time not yet consumed, at most 200
    uint64_t mLastTimeCheck = 0;  // microseconds; 0: none yet
    double mUpdateMultiplier = 0; // fractional updates owed in vsync mode
    // Unpaced (headless) runs: updates back to back, without waiting for real time, and a
    // draw at every mUnpacedDrawStride-th update counted from mUnpacedDrawOrigin. 0: paced.
    int mUnpacedDrawStride = 0;
    int mUnpacedDrawOrigin = 0;
    int mUnpacedNextDraw = 0;
    // An unpaced run draws far more frames a second than a display shows: each is drawn
    // (what a dump reads), but one reaches the window at most once a display period of
    // real time. Set, every drawn frame is presented (a benchmark of the whole frame).
    bool mPresentEveryUnpacedDraw = false;
    int mNestingDepth = 0;
    bool mInDraw = false;
    bool mForcePresent = false;
    uint32_t mLastPresentStart = 0;
    std::atomic<uint32_t> mNextDrawTime{0};
    bool mInMainLoop = false;
    std::atomic<int> mUpdateCount{0};
    std::atomic<int> mDrawCount{0};
    int mSleepCount = 0;
    // Paced passes that neither updated, drew nor slept (the loop should have none).
    int mBusyPassCount = 0;
    std::vector<Rect> mUnpresentedAreas; // drawn since the last present
    bool mUnpresentedWhole = true;
    uint64_t mLastNoticePoll = 0; // microseconds
    int mDrawTime = 0;
    int mScreenBltTime = 0;
    uint32_t mRunStartTime = 0;
    bool mDisplayLost = false;
    uint32_t mLastRecreateTry = 0;
    // Objects to delete once the step that queued them has finished, owned until then.
    struct DeferredDelete {
        int depth; // the nesting depth of the step that queued it
        std::unique_ptr<Widget> widget;
    };
    std::vector<DeferredDelete> mDeferredDeletes;

    // Focus and input.
    bool mActive = true;
    bool mMinimized = false;
    std::atomic<bool> mMinimizedAtMessageTime{false}; // read by the display
    bool mWindowDisabled = false;
    bool mHasFocus = true;
    bool mMouseInWindow = false;
    bool mCtrlDown = false;
    bool mAltDown = false;
    bool mDebugKeysEnabled = false;
    uint32_t mLastTimerTick = 0;
    uint32_t mResumeTick = 0;
    uint32_t mLastInputTick = 0;
    // The cursor's last client position, kept by the window procedure for the cursor thread.
    std::atomic<int> mMouseClientX{0};
    std::atomic<int> mMouseClientY{0};
    // The replayed cursor's client position, for the cursor thread during playback.
    std::atomic<int> mDemoCursorX{0};
    std::atomic<int> mDemoCursorY{0};
    // Where the cursor thread draws the cursor: the replayed position during playback.
    void CursorThreadPosition(int* x, int* y) const;
    std::deque<Platform::WindowMessage> mDeferredMessages;

    // Loading and cursor threads, cursors.
    bool mAutoStartLoadingThread = true;
    std::atomic<bool> mLoadingThreadStarted{false};
    std::atomic<bool> mLoadingThreadDone{false};
    std::atomic<bool> mLoadingThreadCompleted{false};
    std::atomic<bool> mYieldMainThread{false};
    std::atomic<int> mNumLoadingThreadTasks{0};
    std::atomic<int> mCompletedLoadingThreadTasks{0};
    std::atomic<bool> mCursorThreadRunning{false};
    Platform::Thread mLoadingThread;
    Platform::Thread mCursorThread;
    // Another thread asked for everything to be redrawn; the next update applies it.
    std::atomic<bool> mMarkAllDirtyRequested{false};
    Image* mCursorImages[13] = {};
    bool mCustomCursorsEnabled = false;
    bool mSysCursor = true;
    std::unique_ptr<Platform::Cursor> mHandCursor;
    std::unique_ptr<Platform::Cursor> mDraggingCursor;

    // Volumes and 3-D.
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mMuteOnLostFocus = true;
    bool mChanged3DSetting = false;
    bool mAutoEnable3D = false;     // the display's 3-D decision may turn 3-D on
    bool mIs3DFromRegistry = false; // a stored "Is3D" choice exists
    std::unique_ptr<SoundManager> mSoundManager;
    std::unique_ptr<MusicInterface> mMusicInterface;
    // The sound layer's host: the decoded-sound cache lives in the application-data
    // folder; a fatal sound error shows its message and leaves through ExitApp.
    std::string GetSoundCacheFolder() override;
    [[noreturn]] void FatalExit(const std::string& text, const std::string& title, int status) override;

    // Texts by id; the engine's own defaults are registered by the constructor.
    std::map<std::string, std::string> mStringProperties;

    // Start-up: a derived application calls it first in its own override.
    virtual void Initialize();
    virtual void Run();
    // Ends the run; from another thread it only asks the main loop to do it.
    virtual void Shutdown();
    // Restores the desktop and ends the process with the C library's exit.
    [[noreturn]] void ExitApp(int exitCode);
    virtual void HandleGameAlreadyRunning();
    virtual std::unique_ptr<MusicInterface> CreateMusicPlayer(Platform::Window* window);
    virtual bool ChangeDirHook(const std::string& folder) { (void)folder; return false; }
    virtual void PreRegistryReadHook() {}
    virtual void PreDisplayHook() {}
    virtual void PreDisplayInitHook() {}
    virtual void PostDisplayInitHook() {}
    virtual void InitHook() {}
    virtual void ShutdownHook() {}
    virtual void PreTerminate() {}
    virtual void ReadFromRegistry();
    virtual void WriteToRegistry();
    // The text of the id, or the default when the table has none.
    std::string GetString(const std::string& id, const std::string& defaultText = "") const;
    void SetString(const std::string& id, const std::string& text) { mStringProperties[id] = text; }
    // The settings key path and the names derived from the key for files made at start-up.
    std::string GetSettingsKeyPath() const;
    std::string GetInstanceName() const;
    std::string GetAppDataFolderFromKey() const;

    // Main loop.
    virtual void RunMainLoop();
    virtual bool UpdateUntilFrame();
    virtual bool ProcessFrame(bool allowSleep = true);
    // The unpaced road of ProcessFrame: the same steps in the same order, minus the clock.
    bool ProcessUnpacedFrame();
    // The updates a frame owes after its first one (vsync steps), then the smooth update.
    void RunOwedUpdates(float updateStep);
    // From now on unpaced draws fall at origin + k * stride (a level's start, say).
    void SetUnpacedDrawOrigin(int origin);
    virtual bool DoUpdateFrames();
    virtual void UpdateFrames();
    virtual void UpdateFramesF(float updatesPerFrame);
    virtual bool DrawDirtyStuff();
    virtual void Redraw(const Rect* clipRect);
    virtual void DeferDelete(Widget* widget);
    // True while the widget waits in the deferred deletes.
    bool IsDeletePending(const Widget* widget) const;
    void ProcessDeferredDeletes();
    void AccumulateFrameTime();
    void ResetFrameClock();
    void UpdateRefreshRate();
    // Asks the main thread, from any thread, to redraw everything at its next update.
    void RequestMarkAllDirty() { mMarkAllDirtyRequested = true; }

    // Window procedure and messages.
    intptr_t WindowProc(Platform::WindowMessage& message);
    bool PumpDeferredMessages(bool oneOnly);
    void HandleDeferredMessage(const Platform::WindowMessage& message);
    void RehupFocus();
    void ClearKeyStates();
    virtual void HandleNotifyMessage(uintptr_t wParam, intptr_t lParam);
    virtual bool AllowWindowRestore() { return !mWindowDisabled; }
    virtual bool IsSystemKeyUsed(int character);
    // What the window procedure answers for a message it leaves to the system.
    static constexpr intptr_t kDefaultHandling = 1;
    virtual void CloseRequestHook() {}
    virtual void GotFocusHook() {}
    virtual void LostFocusHook() {}
    virtual bool DebugKeyDown(int key); // KivoAppBaseDebug.cpp
    virtual bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown) {
        (void)key, (void)ctrlDown, (void)altDown;
        return false;
    }

    // Threads and cursors.
    void StartLoadingThread();
    virtual void LoadingThreadProc() {}
    virtual void LoadingThreadCompleted() {}
    void WaitForLoadingThread();
    virtual double GetLoadingThreadProgress();
    void StartCursorThread();
    void EnableCustomCursors(bool enabled);
    bool SetCursorImage(int cursorNum, Image* image);

    // Main window, display and screen modes.
    virtual void CreateMainWindow();
    int InitDisplay();
    virtual void SwitchScreenMode(bool wantWindowed, bool is3D, bool force = false);
    virtual void SwitchScreenMode(bool wantWindowed);
    virtual void SwitchScreenMode();
    virtual void SetVideoMemoryDraw(bool videoMemoryDraw);
    // Where a framed window of that outer size goes: (64, 64), or the preferred
    // corner pulled inside the work area with a 4-pixel margin, or, with no
    // preference (-1), centred with 38.2 % of the free height above it.
    static Platform::ScreenRect PlaceFramedWindow(const Platform::ScreenRect& workArea, int outerWidth,
                                                  int outerHeight, int preferredX, int preferredY);

    // 3-D switch and sound.
    bool Is3DAccelerationSupported() const;
    bool Is3DAccelerationRecommended() const;
    void Set3DAcceleration(bool is3D, bool reinit = true);
    virtual void New3DTestResultHook() {}
    virtual void PlaySample(int soundId, int pan);
    virtual void PlaySample(int soundId);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume() { return mMusicVolume; }
    virtual double GetSfxVolume() { return mSfxVolume; }
    virtual bool IsMuted() { return mMuteCount > 0; }
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute = false);
    virtual void Unmute(bool autoMute = false);

protected:
    // The display device behind InitDisplay and Redraw; tests put a fake display here.
    virtual int InitDisplayDevice(bool windowed);
    virtual bool PresentDisplay();
    // Shows what the cursor thread drew since the last frame; false: the display is lost.
    virtual bool PresentCursorPending();
    // Creates the main window in the wanted form; null when the system refuses.
    virtual std::unique_ptr<Platform::Window> CreateWindowFor(bool framed);
    // Asks the 3-D questions at exit and stores the choice.
    void Ask3DQuestions();
    // The stored "Is3D" choice.
    bool ReadIs3DSetting(bool* is3D);
    void WriteIs3DSetting(bool is3D);
    void EraseIs3DSetting();
    void CreateBuiltInCursors();

public:
    // Applies a failed presentation: the display is lost and re-created when allowed.
    void HandleLostDisplay();
    // --- end of the application core's block ---

    virtual void CommitImageBits();
    virtual void DeleteNativeImageData();
    virtual void DeleteExtraImageData();

    // The display's lock, or none while there is no display.
    CriticalSection* GetDisplayLock() const;
    bool Is3DAccelerated() const;

    void AddMemoryImage(MemoryImage* image);
    void RemoveMemoryImage(MemoryImage* image);
    // File pictures not drawn since the last call let their display-format copies (and
    // pixels) go, to be made from the file again when drawn: memory follows what the
    // screens show lately, not everything they ever showed. Every mUndrawnCopiesUpdates.
    void ReleaseUndrawnCopies();
    void Remove3DData(MemoryImage* image);

    // Loads an image file (with its alpha companion) into a new image of the display;
    // none when the file cannot be read. The caller owns the image.
    DDImage* GetImage(const std::string& path, bool commitBits = true);
    // Finds or makes the entry for {path, variant} (letter case ignored) and counts a
    // reference. A new entry's image is made outside the lock: an empty image for a
    // path beginning with '!' (the caller fills it), else the loaded file (none when
    // it cannot be read).
    SharedImageRef GetSharedImage(const std::string& path, const std::string& variant = "", bool* isNew = nullptr);
    // Deletes the images nobody references any more, once a reference asked for it.
    void CleanSharedImages();

    // --- image copies and popups for fonts (KivoAppFonts.cpp); owner "fonts" ---
    // A new image of the display holding the rectangle of the image; the caller owns it.
    DDImage* CopyImage(Image* image, const Rect& rect);
    DDImage* CopyImage(Image* image);
    // An error message for the player; it does not end the program.
    virtual void ShowPopup(const std::string& text);
    // A file of the data that is there but cannot be used ("PATH: what is wrong"), met
    // on any thread. The engine only logs it; a game refuses to go on with broken data.
    virtual void RefuseData(const std::string& problem);
    // --- end of the fonts block ---
public:
    // --- application services; owner "services" ---
    // Settings store operations (KivoAppBaseSettings.cpp). A value name may hold a
    // subkey part: "Test3D\\RuntimeError" is "RuntimeError" under "...\\Test3D".
    // Writes report whether the value reached the store; an out argument changes
    // only on success.
    Platform::SettingsStore& GetSettingsStore();
    virtual bool RegistryWriteValue(const std::string& valueName, uint32_t type, const uint8_t* data, uint32_t length);
    virtual bool RegistryWriteString(const std::string& valueName, const std::string& text);
    virtual bool RegistryWriteInteger(const std::string& valueName, int value);
    virtual bool RegistryWriteBoolean(const std::string& valueName, bool value);
    // length: the capacity in, the value's length out.
    virtual bool RegistryReadValue(const std::string& valueName, uint32_t* type, uint8_t* data, uint32_t* length);
    virtual bool RegistryReadString(const std::string& valueName, std::string* text);
    virtual bool RegistryReadInteger(const std::string& valueName, int* value);
    virtual bool RegistryReadBoolean(const std::string& valueName, bool* value);
    virtual void RegistryEraseValue(const std::string& valueName);

    // Properties files and typed settings (KivoAppBaseStrings.cpp).
    std::map<std::string, int> mIntProperties;
    std::map<std::string, bool> mBoolProperties;
    std::map<std::string, double> mDoubleProperties;
    std::map<std::string, std::vector<std::string>> mStringVectorProperties;
    void SetBoolean(const std::string& id, bool value);
    void SetInteger(const std::string& id, int value);
    void SetDouble(const std::string& id, double value);
    // True when the file was read and parsed, or is missing and not required.
    virtual bool LoadPropertiesFile(const std::string& path, bool required = true, bool checkSignature = false);
    virtual bool LoadDefaultProperties();
    virtual bool CheckSignature(const Buffer& bytes, const std::string& path);
    // The whole file through the archive layer; during a demo also an event of it.
    virtual bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool noDemo = false);

    // Dialogs by id (KivoAppBaseDialogs.cpp); the table owns them until they are killed.
    std::map<int, std::unique_ptr<Dialog>> mDialogMap;
    std::vector<Dialog*> mDialogList; // the same dialogs in the order they were added
    // A new dialog without component images; a derived application may build its own class.
    virtual std::unique_ptr<Dialog> NewDialog(int dialogId, bool modal, const std::string& header,
                                              const std::string& lines, const std::string& footer, int buttonMode);
    virtual Dialog* DoDialog(int dialogId, bool modal, const std::string& header, const std::string& lines,
                             const std::string& footer, int buttonMode);
    Dialog* GetDialog(int dialogId);
    // A dialog of width 0 is sized to half the application's width, a fifth from the top.
    virtual void AddDialog(int dialogId, std::unique_ptr<Dialog> dialog);
    virtual void AddDialog(std::unique_ptr<Dialog> dialog);
    virtual bool KillDialog(Dialog* dialog);
    // With neither flag the dialog stays in the widget tree and belongs to the caller again.
    virtual bool KillDialog(int dialogId, bool removeWidget, bool deleteDialog);
    int GetDialogCount() const { return int(mDialogMap.size()); }
    virtual void ModalOpenHook() {}
    virtual void ModalCloseHook() {}
    // Buttons 1000 and 1001 of dialog d reach ButtonPress and ButtonDepress as d + 2000 and d + 3000.
    void DialogButtonPressed(int dialogId, int buttonId) override;
    void DialogButtonReleased(int dialogId, int buttonId) override;

    // Message boxes, popups, web addresses, version, clipboard (KivoAppBaseDialogs.cpp).
    bool mUrlOpenPending = false;
    std::string mPendingUrl;
    uint32_t mUrlOpenStartTick = 0;
    uint32_t mUrlTimerRunStart = 0; // start of the current run of timer messages without a gap
    uint32_t mUrlLastTimerTick = 0;
    bool mShutdownOnUrlOpen = false;
    bool InFullScreenPresentation() const;
    virtual void BeginPopup();
    virtual void EndPopup();
    // style: the system's message-box style (buttons in the low 4 bits, icon above);
    // the answer is the system's button id (1 OK, 2 Cancel, 6 Yes, 7 No, ...).
    virtual int ShowMessageBoxWide(const WString& text, const WString& caption, unsigned style);
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);
    virtual void ShowPopupWide(const WString& text);
    virtual void LogScreenSaverError(const std::string& text);
    virtual void UrlOpenFailed(const std::string& url);
    virtual void UrlOpenSucceeded(const std::string& url);
    // False when the address was refused or the browser could not be started.
    virtual bool OpenUrl(const std::string& url, bool shutdownOnOpen = false);
    // The window procedure's confirmation of a pending open: on deactivation, and on each timer message.
    void UrlOpenDeactivated();
    void UrlOpenTimerTick(uint32_t now);
    std::string GetProductVersion(const std::string& path);
    // The system clipboard as CopyToClipboard and GetClipboardText use it; the
    // text read passes through the demo.
    void CopyTextToSystemClipboard(const std::string& text);
    std::string GetSystemClipboardText();

    // Command line (KivoAppBaseCommandLine.cpp).
    bool mCommandLineParsed = false;
    virtual void ParseCommandLineFromSystem();
    virtual void ParseCommandLine(const std::string& commandLine);
    virtual void HandleCommandLineOption(const std::string& name, const std::string& value);

    // Demo recording and playback (KivoAppBaseDemo.cpp, DemoFile.h).
    bool mRecordingDemo = false;
    bool mPlayingDemo = false;
    std::string mDemoPrefix = "kivoapp";
    std::string mDemoFileName = "kivoapp.dmo";
    DemoWriter mDemoWriter;
    DemoReader mDemoReader;
    std::vector<DemoMarker> mDemoMarkerList;
    int mDemoLength = 0;                // the recorded run's update count
    bool mDemoLoadingEndPlayed = false; // the loading thread's end was taken over at this point
    bool mDemoCloseHandled = false;     // the window procedure handled a close: outside calls answer neutrally
    bool mDemoPaused = false;
    int mFastForwardToUpdateNum = 0;
    bool mFastForwardToEnd = false;
    bool mFastForwardStep = false;
    double mDemoMusicVolume = 0; // volumes set aside by the sound key
    double mDemoSfxVolume = 0;
    std::shared_ptr<HTTPDemoHooks> mDemoHTTPHooks; // installed while a demo records or plays
    bool mFastForwardMuted = false;
    // Playback's fast-forward: updates back to back, a draw once a second; false when none is asked.
    bool DemoFastForward();
    bool ReadDemoFile(std::string& error);
    void WriteDemoFile();
    // Start-up, once the seed is taken: loads the demo to play, or ends the program.
    void StartDemo();
    // When the application object goes: writes a recording and uninstalls the HTTP hooks.
    void EndDemo();
    // After each display initialisation: records, or takes back, the window mode and refresh rate.
    void DemoDisplayInit();
    // A message taken from the queue, before it is handled: a mouse position is taken
    // from the window's point to the screen's and kept inside the screen, then the
    // message is recorded.
    void DemoPrepareMessage(Platform::WindowMessage& message);
    // Events without payload (mouse entry and exit, the loading thread's end, filler).
    void DemoRecordSimpleEvent(int type);
    // During playback an update runs only when no event is due and the loading end agrees.
    bool DemoUpdateAllowed();
    void PlayDemoEvents();
    void DemoSyncBuffer(Buffer& buffer);
    void DemoSyncString(std::string& text);
    void DemoSyncBool(bool& value);
    // A playback control key; false when it is none.
    bool DemoPlaybackKey(int character);
    // The jump-to-time or marker-list dialog is open: live input goes to it and the replay waits.
    bool DemoDialogOpen();
    // The fast-forward target of a jump text "h:m:s", counted back from the demo end.
    int DemoJumpTarget(const std::string& timeText) const;
    // The jump-to-time dialog's parts: the stored text, and its "Ok" (stores the text as
    // "DemoJumpTime" when the key exists, then jumps unless the target lies behind).
    std::string DemoJumpText();
    void DemoApplyJumpText(const std::string& timeText);
    // The marker list's lines "name (hh:mm:ss)" with their updates, for markers still ahead.
    std::vector<std::pair<std::string, int>> DemoMarkerEntries() const;
    // The next event of the stream, which must be of this type (else the replay stops).
    bool DemoTakeEvent(int type);
    // A replay that cannot go on says why and ends; mDemoFailed then holds, for the exit status.
    void DemoCannotGoOn(const std::string& why);
    bool mDemoFailed = false;
    bool DemoPlayRegistryWrite();
    bool DemoPlayRegistryRead(uint32_t* type, uint8_t* data, uint32_t* length);
    void DemoRecordRegistryWrite(bool result);
    void DemoRecordRegistryRead(bool found, uint32_t type, const uint8_t* data, uint32_t length);
    bool DemoPlayFileRead(Buffer* buffer);
    void DemoRecordFileRead(bool found, const std::vector<uint8_t>& bytes);
    void DemoMouseAt(int* x, int* y);

    // Screen-saver mode and the idle pause (KivoAppBaseIdle.cpp).
    bool mIsScreenSaver = false;
    bool mScreenSaverLogFirstWrite = true;
    bool mScreenSaverClosing = false;
    bool mScreenSaverCreated = false;
    bool mScreenSaverMouseKnown = false;
    int mScreenSaverMouseX = 0;
    int mScreenSaverMouseY = 0;
    int mScreenSaverMoveCount = 0;
    bool mMonitorPowerNoted = false; // a monitor power command came, at mMonitorPowerTick
    uint32_t mMonitorPowerTick = 0;
    uint32_t mIdleTimeoutMs = 60000;
    bool mIdleScreenSaverEnabled = true;
    uint32_t mIdleLastQuery = 0;
    bool mIdlePaused = false; // no update, redraw or draw while set
    uint32_t mLastIdleWatch = 0;
    bool IsScreenSaver() const { return mIsScreenSaver; }
    // Screen-saver mode: true when the message is handled, with its result.
    bool ScreenSaverFilter(const Platform::WindowMessage& message, intptr_t* result);
    // From the drawing step, about once a second.
    void IdleWatch(uint32_t now);

    // Debug keys, overlays and screenshots (KivoAppBaseDebug.cpp).
    bool mShowFPS = false;
    int mShowFPSMode = 0; // 0 frame rate, 1 mouse position
    uint32_t mFpsTimerStart = 0;
    int mFpsFrameCount = 0;
    int mFpsValue = 0;
    bool mFpsResetPending = false;
    uint32_t mDemoTimeRefresh = 0;
    // Shared pointers: their types are complete only where the overlays are made.
    std::shared_ptr<DDImage> mOverlayImage;
    std::shared_ptr<DDImage> mDemoTimeImage;
    std::shared_ptr<SysFont> mOverlayFont;
    void RestartFpsOverlay();
    // Counts one frame; true when the rate shown changes (once a second, or after a restart).
    bool CountFpsFrame(uint32_t now);
    void DrawOverlayText(std::shared_ptr<DDImage>& image, const std::string& text);
    // The drawing step: refresh before the widgets draw, draw on top after.
    void UpdateDebugOverlays();
    void DrawDebugOverlays(Graphics& g);
    // The next free "image<n>.png" of the folder (ending in '/').
    static std::string NextScreenshotPath(const std::string& folder);
    void TakeScreenshot();
    void DumpImageList();
    void ShowVideoStats();
    // --- end of the application services block ---

    // --- resources and crash handling; owner "resources" ---
    std::unique_ptr<ResourceManager> mResourceManager; // created by the constructor
    // Reads data\properties\resources.xml; on failure shows the error and ends the program.
    void LoadResourceManifest();
    // Shows the resource manager's error; with exitApp set the program then ends with 0.
    void ShowResourceError(bool exitApp = false);
    // The colour the image loading gives a picture that exists only as an alpha
    // file; the resource manager sets it around each load.
    uint32_t mAlphaOnlyColor = 0xFFFFFF;
    // Crash hooks (KivoAppBaseCrash.cpp), called from the crash handler.
    // Silences the music, hides the main window and marks the application crashed.
    virtual void EnterCrashState();
    // Product, version, time since start, screen mode and the main thread's id.
    virtual std::string GetCrashInfo();
    // When not empty: the path of a file an upload sends instead of the demo file.
    virtual std::string GetCrashExtraText() { return std::string(); }
    virtual void AddCrashReportFields(std::map<std::string, std::string>& fields) { (void)fields; }
    friend class ResourceManager; // loads through the image registry
    // --- end of the resources block ---
};

// The process-wide application pointer: set by the constructor, cleared by the destructor.
extern KivoAppBase* gKivoApp;

} // namespace Kivo
