#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ScreenSaver.h"
#include "engine/platform/SingleInstance.h"
#include "engine/platform/WindowMessages.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using ::Kivo::Test::ReadWholeFile;
using ::Kivo::Test::TempDir;

using namespace Platform;

class FakeScreenSaver : public ScreenSaverSystem {
public:
    int timeoutSeconds = 60;
    bool enabled = true;
    bool running = false;
    FakeScreenSaver() { SetScreenSaverSystem(this); }
    ~FakeScreenSaver() override { SetScreenSaverSystem(nullptr); }
    bool IsEnabled() override { return enabled; }
    int GetTimeoutSeconds() override { return timeoutSeconds; }
    bool IsRunning() override { return running; }
};

struct IdleApp {
    FakeScreenSaver system;
    KivoAppBase app;
    IdleApp() { app.mIsPhysWindowed = true; }
};

TEST(IdlePauseTest, PausesAfterTheTimeoutLessTwoSecondsAndResumesOnInput) {
    IdleApp s;
    s.app.mLastInputTick = 100000;
    s.app.IdleWatch(100000 + 58000);
    EXPECT_FALSE(s.app.mIdlePaused);
    EXPECT_EQ(s.app.mIdleTimeoutMs, 58000u);
    s.app.IdleWatch(100000 + 58001);
    EXPECT_TRUE(s.app.mIdlePaused);

    s.system.running = true; // the system's own saver keeps the pause
    s.app.mLastInputTick = 100000 + 60000;
    s.app.IdleWatch(100000 + 61000);
    EXPECT_TRUE(s.app.mIdlePaused);
    s.system.running = false;
    s.app.IdleWatch(100000 + 62000);
    EXPECT_FALSE(s.app.mIdlePaused);
    EXPECT_TRUE(s.app.mMarkAllDirtyRequested);
}

TEST(IdlePauseTest, ShortTimeoutsFullScreenAndNoSaver) {
    IdleApp s;
    s.system.timeoutSeconds = 2;
    s.app.IdleWatch(20000);
    EXPECT_EQ(s.app.mIdleTimeoutMs, 1000u);

    IdleApp fullScreen;
    fullScreen.app.mIsPhysWindowed = false;
    fullScreen.app.IdleWatch(1000000);
    EXPECT_FALSE(fullScreen.app.mIdlePaused);
}

TEST(IdlePauseTest, NeverWithoutAScreenSaver) {
    KivoAppBase plain; // the platform's answer: no screen saver
    plain.mIsPhysWindowed = true;
    plain.IdleWatch(1000000);
    EXPECT_FALSE(plain.mIdlePaused);
}

TEST(ScreenSaverModeTest, SmallMovesThenInputClose) {
    KivoAppBase app;
    app.mIsScreenSaver = true;
    intptr_t result = -1;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(app.ScreenSaverFilter({nullptr, WM_MOUSEMOVE, 0, MakeLParam(i, i)}, &result));
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(app.ScreenSaverFilter({nullptr, WM_MOUSEMOVE, 0, MakeLParam(i, i)}, &result)); // same place
    }
    EXPECT_FALSE(app.mScreenSaverClosing);
    EXPECT_FALSE(app.ScreenSaverFilter({nullptr, WM_MOUSEMOVE, 0, MakeLParam(9, 9)}, &result));
    EXPECT_TRUE(app.mScreenSaverClosing);

    KivoAppBase keyed;
    EXPECT_FALSE(keyed.ScreenSaverFilter({nullptr, WM_KEYDOWN, 'A', 0}, &result));
    EXPECT_TRUE(keyed.mScreenSaverClosing);

    KivoAppBase powered; // a deactivation right after a monitor power-down is its echo
    powered.mMonitorPowerNoted = true;
    powered.mMonitorPowerTick = GetTickCount();
    powered.ScreenSaverFilter({nullptr, WM_ACTIVATEAPP, 0, 0}, &result);
    EXPECT_FALSE(powered.mScreenSaverClosing);
}

TEST(ScreenSaverModeTest, MessagesGoToTheLogFile) {
    TempDir dir;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    dir.Write("ScrError.txt", "from an earlier run\n");
    {
        KivoAppBase app;
        app.mIsScreenSaver = true;
        EXPECT_EQ(app.ShowMessageBox("first", "Caption", 4), 1);
        app.ShowPopupWide(u"second");
    }
    const std::string log = ReadWholeFile(dir.File("ScrError.txt"));
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(log.rfind("first ", 0), 0u) << log;
    EXPECT_NE(log.find("\nsecond "), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST(IdlePauseTest, NothingIsPresentedWhilePaused) {
    struct CountingApp : KivoAppBase {
        int presents = 0;
        bool PresentDisplay() override { return ++presents, true; }
    } app;
    app.mIdlePaused = true;
    app.Redraw(nullptr);
    EXPECT_EQ(app.presents, 0);
    app.mIdlePaused = false;
    app.Redraw(nullptr);
    EXPECT_EQ(app.presents, 1);
}

// Start-up while another copy runs: a normal start hands over and ends with 0; the
// screen saver keeps running, without a cursor.
TEST(ScreenSaverModeDeathTest, StartUpOverARunningCopy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this body again: both name the files after the parent's pid,
    // so that the parent can remove what the children leave.
    const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const std::string product = "KivoSaverTest" + std::to_string(child ? getppid() : getpid());
    for (const bool saver : {false, true}) {
        SCOPED_TRACE(saver);
        EXPECT_EXIT(
            {
                SingleInstance running(product);
                struct StartApp : KivoAppBase {
                    bool ChangeDirHook(const std::string&) override { return true; } // stay in the test's folder
                } app;
                app.mProductName = product;
                app.mNoSound = true;
                if (saver) app.ParseCommandLine("-screensaver");
                app.mCommandLineParsed = true; // not the test program's own
                app.Initialize();
                std::fprintf(stderr, "started cursor=%d\n", app.mCursorNum);
                std::fflush(stderr);
                std::_Exit(7);
            },
            ::testing::ExitedWithCode(saver ? 7 : 0), saver ? "started cursor=11" : "");
    }
    // The children ended without their destructors.
    const SingleInstance leftover(product);
    std::remove(leftover.GetSocketPath().c_str());
    std::remove(leftover.GetLockPath().c_str());
}

} // namespace
} // namespace Kivo
