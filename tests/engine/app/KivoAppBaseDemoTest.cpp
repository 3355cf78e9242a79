#include <gtest/gtest.h>

#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/app/DemoHTTPHooks.h"
#include "engine/app/DemoJumpDialog.h"
#include "engine/app/DemoMarkerDialog.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/Clock.h"
#include "tests/engine/app/LoopTestApp.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WindowMessages.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using ::Kivo::Test::ReadWholeFile;
using ::Kivo::Test::TempDir;

using namespace Platform;

WindowMessage Mouse(uint32_t message, int x, int y) { return {nullptr, message, 0, MakeLParam(x, y)}; }

void LoadStream(KivoAppBase& app, const DemoWriter& writer);

TEST(DemoRecordReplayTest, InputAndOutsideAnswersRepeat) {
    TempDir dir;
    SettingsStore store(dir.Path());
    const std::string demo = dir.File("run.dmo");
    int firstRandom = 0;
    {
        KivoAppBase app;
        app.mSettingsStore = &store;
        app.mRegKey = "K";
        app.RegistryWriteValue("Blob", 3, reinterpret_cast<const uint8_t*>("0123456789"), 10);
        app.mRecordingDemo = true;
        app.mDemoFileName = demo;
        app.mRandSeed = 777;

        WindowMessage move = Mouse(WM_MOUSEMOVE, 10, 20);
        app.DemoPrepareMessage(move);
        app.mUpdateCount = 3;
        WindowMessage down = Mouse(WM_LBUTTONDOWN, 10, 20);
        app.DemoPrepareMessage(down);
        WindowMessage typed{nullptr, WM_CHAR, 'a', 0};
        app.DemoPrepareMessage(typed);
        app.mUpdateCount = 5;
        std::string clip = "clip";
        app.DemoSyncString(clip);
        uint8_t bytes[16];
        uint32_t type = 0, length = sizeof bytes;
        EXPECT_TRUE(app.RegistryReadValue("Blob", &type, bytes, &length));
        bool flag = true;
        app.DemoSyncBool(flag);
        app.mUpdateCount = 40;
        WindowMessage away = Mouse(WM_MOUSEMOVE, 500, -7);
        app.DemoPrepareMessage(away);
        EXPECT_EQ(SignedHighWord(away.lParam), 0); // handled live as the replay will see it
        app.mUpdateCount = 45;
        app.WriteDemoFile();
    }
    SeedRandom(777);
    firstRandom = RandomInt();

    KivoAppBase app;
    SettingsStore untouched(dir.Path() + "/other");
    app.mSettingsStore = &untouched;
    app.mRegKey = "K";
    app.mPlayingDemo = true;
    app.mDemoFileName = demo;
    std::string error;
    ASSERT_TRUE(app.ReadDemoFile(error)) << error;
    EXPECT_EQ(app.mRandSeed, 777u);
    EXPECT_EQ(RandomInt(), firstRandom);
    EXPECT_EQ(app.mDemoLength, 45);

    WidgetManager& widgets = *app.mWidgetManager;
    int updates = 0;
    for (int update = 0; update <= 50; ++update) {
        app.mUpdateCount = update;
        if (update == 5) {
            std::string clip = "live";
            app.DemoSyncString(clip);
            EXPECT_EQ(clip, "clip");
            uint8_t small[4];
            uint32_t type = 0, length = sizeof small;
            EXPECT_FALSE(app.RegistryReadValue("Blob", &type, small, &length)); // 10 bytes do not fit
            bool flag = false;
            app.DemoSyncBool(flag);
            EXPECT_TRUE(flag); // the stream stayed in step
        }
        app.PlayDemoEvents();
        if (update == 0) { EXPECT_EQ(std::make_pair(widgets.lastMouseX, widgets.lastMouseY), std::make_pair(10, 20)); }
        if (update == 3) { EXPECT_EQ(widgets.physicalButtons, 1); }
        if (update == 39) { EXPECT_EQ(widgets.lastMouseX, 10); }
        if (update == 40) { EXPECT_EQ(std::make_pair(widgets.lastMouseX, widgets.lastMouseY), std::make_pair(500, 0)); }
        if (app.DemoUpdateAllowed()) ++updates;
        else break;
    }
    EXPECT_EQ(updates, 45); // the replay runs to the recorded end, then stops and says it failed
    EXPECT_TRUE(app.mDemoFailed);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_FALSE(Platform::PathExists(untouched.GetFilePath()));
}

// A run full screen on a larger desktop sees the window's points scaled to the
// screen's; the demo holds the screen's, which a replay in a window sees unscaled.
TEST(DemoRecordReplayTest, MousePointsAreTheScreensInEveryWindowMode) {
    TempDir dir;
    const std::string demo = dir.File("run.dmo");
    {
        KivoAppBase app;
        app.mRecordingDemo = true;
        app.mDemoFileName = demo;
        app.mWidth = 800;
        app.mHeight = 600;
        app.mWidgetManager->SetMouseRects(Rect(0, 0, 800, 600), Rect(0, 0, 1024, 768));
        WindowMessage down = Mouse(WM_LBUTTONDOWN, 1000, 700);
        app.DemoPrepareMessage(down);
        EXPECT_EQ(std::make_pair(SignedLowWord(down.lParam), SignedHighWord(down.lParam)), std::make_pair(781, 546));
        app.mUpdateCount = 5;
        app.WriteDemoFile();
    }
    KivoAppBase app;
    app.mPlayingDemo = true;
    app.mDemoFileName = demo;
    std::string error;
    ASSERT_TRUE(app.ReadDemoFile(error)) << error;
    app.PlayDemoEvents();
    EXPECT_EQ(std::make_pair(app.mWidgetManager->lastMouseX, app.mWidgetManager->lastMouseY), std::make_pair(781, 546));
}

// The program's calls to the outside world come in the recorded order: another call,
// or none where the recorded run made one, stops the replay.
TEST(DemoRecordReplayTest, AReplayThatLeavesTheRecordedCallsStops) {
    DemoWriter writer;
    writer.RecordRegistryWrite(2, true);
    writer.RecordKey(8, true, 65);
    writer.RecordSimple(20, DemoEvent::Filler);
    {
        KivoAppBase app;
        app.mRegKey = "K";
        LoadStream(app, writer);
        app.mDemoLength = 20;
        app.mUpdateCount = 2;
        uint8_t bytes[4];
        uint32_t type = 0, length = sizeof bytes;
        EXPECT_FALSE(app.RegistryReadValue("Blob", &type, bytes, &length)); // a read where a write was recorded
        EXPECT_TRUE(app.mDemoFailed);
        EXPECT_TRUE(app.mShutdown);
    }
    {
        KivoAppBase app;
        LoadStream(app, writer);
        app.mDemoLength = 20;
        app.mUpdateCount = 1;
        app.PlayDemoEvents();
        EXPECT_FALSE(app.mDemoFailed);
        app.mUpdateCount = 2; // the update passed without the write
        app.PlayDemoEvents();
        EXPECT_TRUE(app.mDemoFailed);
        EXPECT_EQ(app.mWidgetManager->keyStates[65], 0); // nothing after it is played
    }
}

TEST(DemoRecordReplayTest, DueEventsHoldTheUpdate) {
    KivoAppBase app;
    app.mPlayingDemo = true;
    DemoWriter writer;
    writer.RecordKey(2, true, 65);
    const Buffer& stream = writer.stream;
    app.mDemoReader.SetEvents(std::vector<uint8_t>(stream.GetDataPtr(), stream.GetDataPtr() + stream.GetDataLen()));
    app.mUpdateCount = 1;
    EXPECT_TRUE(app.DemoUpdateAllowed());
    app.mUpdateCount = 2;
    EXPECT_FALSE(app.DemoUpdateAllowed());
    app.PlayDemoEvents();
    EXPECT_EQ(app.mWidgetManager->keyStates[65], 1);
    EXPECT_FALSE(app.DemoUpdateAllowed()); // exhausted: nothing further runs
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

void LoadStream(KivoAppBase& app, const DemoWriter& writer) {
    const Buffer& stream = writer.stream;
    app.mPlayingDemo = true;
    app.mDemoReader.SetEvents(std::vector<uint8_t>(stream.GetDataPtr(), stream.GetDataPtr() + stream.GetDataLen()));
}

TEST(DemoHTTPTest, TransfersTakeOnlyTheirOwnDueResult) {
    KivoAppBase app;
    DemoWriter writer;
    writer.RecordHTTPResult(2, 3, int(HTTPResult::Done), "page");
    LoadStream(app, writer);
    DemoHTTPHooks hooks(app);
    EXPECT_TRUE(hooks.IsPlayingDemo());
    HTTPResult result = HTTPResult::Idle;
    std::string content;
    app.mUpdateCount = 1;
    EXPECT_FALSE(hooks.TakeTransferResult(3, result, content)); // not due yet
    app.mUpdateCount = 2;
    EXPECT_FALSE(hooks.TakeTransferResult(4, result, content)); // another transfer's
    EXPECT_TRUE(hooks.TakeTransferResult(3, result, content));
    EXPECT_EQ(result, HTTPResult::Done);
    EXPECT_EQ(content, "page");
}

// A game restarts the loading thread for each level; a replay takes every run's end over at
// the update the recording did, however soon the thread is done.
TEST(DemoRecordReplayTest, EachLoadingRunEndsAtItsRecordedUpdate) {
    KivoAppBase app;
    DemoWriter writer;
    writer.RecordSimple(2, DemoEvent::LoadingEnd);
    writer.RecordSimple(6, DemoEvent::LoadingEnd);
    writer.RecordKey(8, true, 65); // the recording goes on after the second end
    LoadStream(app, writer);
    std::vector<int> ends;
    app.StartLoadingThread();
    for (int step = 0; step < 20; ++step) {
        app.WaitForLoadingThread();
        app.PlayDemoEvents();
        const bool wasCompleted = app.mLoadingThreadCompleted;
        const bool updated = app.DoUpdateFrames();
        if (!wasCompleted && app.mLoadingThreadCompleted) {
            ends.push_back(app.mUpdateCount - (updated ? 1 : 0));
            if (ends.size() == 1) { // as a level's loading screen restarts it
                app.mLoadingThreadStarted = false;
                app.mLoadingThreadDone = false;
                app.mLoadingThreadCompleted = false;
                app.StartLoadingThread();
            }
        }
        if (!updated) break;
    }
    EXPECT_EQ(ends, (std::vector<int>{2, 6}));
}

TEST(DemoHTTPTest, InstalledWhileADemoRecords) {
    TempDir dir;
    KivoAppBase app;
    app.mRecordingDemo = true;
    app.mDemoFileName = dir.File("run.dmo");
    app.StartDemo();
    EXPECT_TRUE(GetHTTPDemoHooks().IsRecordingDemo());
    app.EndDemo();
    EXPECT_FALSE(GetHTTPDemoHooks().IsRecordingDemo());
    EXPECT_TRUE(Platform::PathExists(dir.File("run.dmo")));
}

TEST(DemoPlaybackKeysTest, PauseAndSingleStep) {
    KivoAppBase app;
    DemoWriter writer;
    writer.RecordSimple(100, DemoEvent::Filler);
    LoadStream(app, writer);
    EXPECT_TRUE(app.DemoPlaybackKey('p'));
    EXPECT_FALSE(app.DemoUpdateAllowed());
    EXPECT_TRUE(app.DemoPlaybackKey('n'));
    EXPECT_TRUE(app.DemoFastForward());
    EXPECT_EQ(app.mUpdateCount, 1);
    EXPECT_FALSE(app.DemoFastForward()); // the step is done
    EXPECT_TRUE(app.DemoPlaybackKey('+'));
    EXPECT_DOUBLE_EQ(app.mSpeedFactor, 1.5);
    EXPECT_FALSE(app.DemoPlaybackKey('x'));
    app.mDemoLength = 200000;
    EXPECT_EQ(app.DemoJumpTarget("2:0:5"), 200000 - 720600);
    EXPECT_EQ(app.DemoJumpTarget("1:30"), 200000 - 9100);
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

TEST(DemoJumpTest, JumpTextIsStoredWhereTheKeyExists) {
    TempDir dir;
    Platform::SettingsStore store(dir.Path());
    KivoAppBase app;
    app.mSettingsStore = &store;
    app.mRegKey = "K";
    app.mDemoLength = 1000000;
    app.DemoApplyJumpText("2:0:5");
    EXPECT_EQ(app.mFastForwardToUpdateNum, 1000000 - 720600);
    EXPECT_FALSE(store.KeyExists("SOFTWARE\\K")); // not created for it
    app.RegistryWriteInteger("Other", 1);
    app.DemoApplyJumpText("1:30");
    Platform::SettingsValue value;
    ASSERT_TRUE(store.ReadValue("SOFTWARE\\K", "DemoJumpTime", &value));
    EXPECT_EQ(value.data, std::string("1:30\0", 5));
    EXPECT_EQ(app.DemoJumpText(), "1:30");
    app.mUpdateCount = 999999;
    app.DemoApplyJumpText("10"); // behind the current update: nothing changes
    EXPECT_EQ(app.mFastForwardToUpdateNum, 1000000 - 9100);
}

TEST(DemoJumpTest, MarkersAheadWithTheirTimeToTheEnd) {
    KivoAppBase app;
    app.mDemoLength = 400000;
    app.mDemoMarkerList = {{"early", 10}, {"boss", 40000}};
    app.mUpdateCount = 10;
    const std::vector<std::pair<std::string, int>> expected = {{"boss (01:00:00)", 40000}};
    EXPECT_EQ(app.DemoMarkerEntries(), expected);
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

TEST(DemoPlaybackTest, CursorThreadFollowsTheReplayedPosition) {
    KivoAppBase app;
    DemoWriter writer;
    writer.RecordMousePosition(0, 300, 200);
    writer.RecordSimple(50, DemoEvent::Filler);
    app.mMouseClientX = 5; // the real cursor
    app.mMouseClientY = 6;
    int x = 0, y = 0;
    app.CursorThreadPosition(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(5, 6));
    LoadStream(app, writer);
    app.PlayDemoEvents();
    app.CursorThreadPosition(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(300, 200));
}

TEST(DemoPlaybackTest, ReplayDrawsTheCustomCursorWithCustomCursorsOff) {
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mMouseInWindow = true;
    MemoryImage hand;
    app.SetCursorImage(1, &hand);
    app.SetCursor(1);
    EXPECT_EQ(app.mDDInterface->mCursorImage, nullptr); // live: the system's hand
    app.mPlayingDemo = true;
    app.EnforceCursor();
    EXPECT_EQ(app.mDDInterface->mCursorImage, &hand);
    EXPECT_FALSE(app.mSysCursor);
    app.mPlayingDemo = false;
}

TEST(DemoPlaybackTest, ShutdownRestoresTheVolumesOfTheSoundKey) {
    KivoAppBase app;
    DemoWriter writer;
    writer.RecordSimple(50, DemoEvent::Filler);
    LoadStream(app, writer);
    app.SetMusicVolume(0.5);
    app.SetSfxVolume(0.25);
    EXPECT_TRUE(app.DemoPlaybackKey('s'));
    EXPECT_EQ(app.GetMusicVolume(), 0.0);
    EXPECT_EQ(app.GetSfxVolume(), 0.0);
    app.Shutdown();
    EXPECT_EQ(app.GetMusicVolume(), 0.5);
    EXPECT_EQ(app.GetSfxVolume(), 0.25);
}

TEST(DemoPlaybackTest, NoBrokenVSyncCheckDuringPlayback) {
    Platform::FakeClock clock(1'000'000'000);
    Kivo::Test::LoopTestApp app;
    DemoWriter writer;
    writer.RecordSimple(100000, DemoEvent::Filler);
    LoadStream(app, writer);
    app.mVSyncUpdates = true;
    app.mRefreshRate = 100;
    app.mIsPhysWindowed = false;
    // As in the live case that breaks vsync timing: every frame presents at once.
    for (int step = 0; step < 3000; ++step) app.UpdateStep();
    EXPECT_FALSE(app.mVSyncBroken);
    EXPECT_GE(app.updates, 300);
}

TEST(DemoPlaybackTest, DrawStepPresentsOnlyWhatIsDue) {
    Platform::FakeClock clock(1'000'000'000);
    struct CountingApp : KivoAppBase {
        int presents = 0;
        bool PresentDisplay() override { return ++presents, true; }
    };
    struct Case {
        const char* name;
        bool showFps, idlePaused;
        bool presented;
    };
    const Case cases[] = {
        {"nothing drawn within a second of the last present", false, false, false},
        {"the frame-rate overlay alone does not present", true, false, false},
        {"idle pause", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingApp app;
        MemoryImage screen(&app);
        screen.Create(8, 8);
        app.mWidgetManager->screenImage = &screen;
        app.mShowFPS = c.showFps;
        app.mIdlePaused = c.idlePaused;
        const uint32_t now = Platform::GetMilliseconds();
        app.mLastIdleWatch = now; // no idle check in this step
        app.mLastPresentStart = now - 10;
        app.mNextDrawTime = now - 1;
        app.mLastFrameNotPresented = false;
        EXPECT_EQ(app.DrawDirtyStuff(), c.presented);
        EXPECT_EQ(app.presents, c.presented ? 1 : 0);
        EXPECT_EQ(app.mLastFrameNotPresented, !c.presented);
        app.mWidgetManager->screenImage = nullptr;
    }
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

// A replay on a real window (SDL's dummy driver), steered by typed keys and clicks.
class DemoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Platform::InitVideo()) << Platform::GetVideoError();
        Platform::WindowOptions options;
        options.title = "replay";
        app.mMainWindow = Platform::Window::Create(options);
        ASSERT_TRUE(app.mMainWindow);
        app.mMainWindow->SetUserData(&app);
        Platform::EventPump::Flush();
        app.mSettingsStore = &store;
        app.mRegKey = "K";
        DemoWriter writer;
        writer.RecordSimple(100000, DemoEvent::Filler);
        LoadStream(app, writer);
        app.mDemoLength = 10000;
        app.mUpdateCount = 5;
    }
    void TearDown() override {
        app.mPlayingDemo = false;
        app.mMainWindow->SetUserData(nullptr);
    }
    void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        Platform::WindowMessage record{app.mMainWindow.get(), message, wParam, lParam};
        app.WindowProc(record);
        app.PumpDeferredMessages(false);
    }
    void Type(const std::string& text) {
        for (char c : text) Send(WM_CHAR, uintptr_t(uint8_t(c)));
    }

    TempDir dir;
    SettingsStore store{dir.Path()};
    Kivo::Test::LoopTestApp app;
};

TEST_F(DemoDialogTest, JumpToTimeTakesTheTypedTimeAndStoresIt) {
    store.WriteString("SOFTWARE\\K", "Other", "the key exists"); // playback itself writes no settings
    Type("j");
    ASSERT_NE(app.GetDialog(DemoJumpDialog::kDialogId), nullptr);
    EXPECT_FALSE(app.DemoUpdateAllowed()); // the replay waits for the answer
    Type("1:30");                          // replaces the selected (empty) text; no playback keys
    EXPECT_DOUBLE_EQ(app.mSpeedFactor, 1.0);
    Send(WM_KEYDOWN, 13); // Enter is the default button
    EXPECT_EQ(app.GetDialog(DemoJumpDialog::kDialogId), nullptr);
    EXPECT_EQ(app.mFastForwardToUpdateNum, 10000 - 91 * 1000 / 10);
    EXPECT_EQ(app.DemoJumpText(), "1:30");

    // Opened again, it shows the stored text all selected; Cancel leaves the target alone.
    app.mFastForwardToUpdateNum = 0;
    Type("j");
    auto* dialog = static_cast<DemoJumpDialog*>(app.GetDialog(DemoJumpDialog::kDialogId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->edit.text, "1:30");
    EXPECT_EQ(dialog->edit.hilitePos, 0);
    EXPECT_EQ(dialog->edit.cursorPos, 4);
    dialog->ButtonDepress(Dialog::kNoButtonId);
    EXPECT_EQ(app.GetDialog(DemoJumpDialog::kDialogId), nullptr);
    EXPECT_EQ(app.mFastForwardToUpdateNum, 0);
    Type("+"); // closed: keys steer the playback again
    EXPECT_DOUBLE_EQ(app.mSpeedFactor, 1.5);
}

TEST_F(DemoDialogTest, MarkerListJumpsToADoubleClickedMarkerAhead) {
    app.mDemoMarkerList = {{"early", 3}, {"boss", 900}};
    Type("l");
    auto* dialog = static_cast<DemoMarkerDialog*>(app.GetDialog(DemoMarkerDialog::kDialogId));
    ASSERT_NE(dialog, nullptr);
    // Only the marker ahead of update 5, with (10000 - 900) x 10 ms = 91 s to the end.
    EXPECT_EQ(dialog->list.lines, (std::vector<std::string>{"boss (00:01:31)"}));
    const int x = dialog->x + dialog->list.x + 5, y = dialog->y + dialog->list.y + 3;
    Send(WM_MOUSEMOVE, 0, Platform::MakeLParam(x, y));
    Send(WM_LBUTTONDBLCLK, 1, Platform::MakeLParam(x, y));
    EXPECT_EQ(app.mFastForwardToUpdateNum, 900);
    EXPECT_EQ(app.GetDialog(DemoMarkerDialog::kDialogId), nullptr);
}

} // namespace
} // namespace Kivo
