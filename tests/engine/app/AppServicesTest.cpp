#include <gtest/gtest.h>
#include "engine/platform/Process.h"

#include <cstdlib>

#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/app/LoopTestApp.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using Test::LoopTestApp;

TEST(AppServicesTest, LoadingProgress) {
    LoopTestApp app;
    app.mLoadingThreadCompleted = false;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0);
    app.mLoadingThreadStarted = true;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0); // no tasks announced
    app.mNumLoadingThreadTasks = 4;
    app.mCompletedLoadingThreadTasks = 3;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.75);
    app.mCompletedLoadingThreadTasks = 9;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0);
    app.mCompletedLoadingThreadTasks = 1;
    app.mLoadingThreadCompleted = true;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0);
    app.mLoadingThreadStarted = false; // no thread ran: nothing to wait for
}

class LoadingApp : public LoopTestApp {
public:
    std::atomic<int> runs{0};
    int completions = 0;
    void LoadingThreadProc() override { ++runs; }
    void LoadingThreadCompleted() override { ++completions; }
};

TEST(AppServicesTest, LoadingThreadRunsOnceAndIsHandedOverByAnUpdate) {
    LoadingApp app;
    app.mLoadingThreadCompleted = false;
    app.StartLoadingThread();
    app.StartLoadingThread(); // the flags were not cleared: nothing
    app.WaitForLoadingThread();
    EXPECT_EQ(app.runs, 1);
    EXPECT_TRUE(app.mYieldMainThread);
    EXPECT_EQ(app.completions, 0);
    app.DoUpdateFrames();
    EXPECT_EQ(app.completions, 1);
    EXPECT_TRUE(app.mLoadingThreadCompleted);
    EXPECT_FALSE(app.mYieldMainThread);
    app.DoUpdateFrames();
    EXPECT_EQ(app.completions, 1);
}

TEST(AppServicesTest, MutesNest) {
    LoopTestApp app;
    app.Unmute(false); // at 0: nothing
    EXPECT_EQ(app.mMuteCount, 0);
    app.Mute(false);
    app.Mute(true);
    app.Unmute(false);
    EXPECT_TRUE(app.IsMuted());
    app.SetMusicVolume(0.3); // stored while muted
    app.Unmute(true);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_EQ(app.mAutoMuteCount, 0);
    EXPECT_EQ(app.GetMusicVolume(), 0.3);
}

TEST(AppServicesTest, CursorImageNumbersOutOfRangeAreRefused) {
    LoopTestApp app;
    Image* image = reinterpret_cast<Image*>(&app); // never drawn: no display exists
    EXPECT_FALSE(app.SetCursorImage(13, image));
    EXPECT_FALSE(app.SetCursorImage(-1, image));
    EXPECT_TRUE(app.SetCursorImage(12, nullptr));
}

TEST(AppServicesTest, StartUpNamesComeFromTheRegistryKey) {
    Kivo::Test::TempDir data;
    Kivo::Platform::SetEnvironmentValue("XDG_DATA_HOME", data.Path().c_str());
    LoopTestApp app;
    app.mProductName = ""; // as the game leaves it until after start-up
    app.mRegKey = "OrvanGames\\Zumbrel\\Ver 1.1";
    EXPECT_EQ(app.GetInstanceName(), "OrvanGames_Zumbrel_Ver 1.1");
    EXPECT_EQ(app.GetAppDataFolderFromKey(), data.Path() + "/OrvanGames/Zumbrel");
    app.mRegKey = "";
    EXPECT_EQ(app.GetInstanceName(), "");
    app.mRegKey = "..\\..";
    EXPECT_EQ(app.GetAppDataFolderFromKey(), data.Path() + "/_/_");
    Kivo::Platform::UnsetEnvironmentValue("XDG_DATA_HOME");
}

TEST(AppServicesTest, SettingsAreReadAtStartAndWrittenAtShutdown) {
    Kivo::Test::TempDir folder;
    Platform::SettingsStore store(folder.Path());
    const std::string key = "SOFTWARE\\Maker\\Game";
    store.WriteNumber(key, "MusicVolume", 40);
    store.WriteNumber(key, "ScreenMode", 1);
    store.WriteNumber(key, "PreferredX", 12);
    {
        LoopTestApp app;
        app.mSettingsStore = &store;
        app.mRegKey = "Maker\\Game\\";
        app.ReadFromRegistry();
        EXPECT_EQ(app.mMusicVolume, 0.4);
        EXPECT_FALSE(app.mIsWindowed);
        EXPECT_EQ(app.mPreferredX, 12);
        uint32_t inProgress = 0;
        EXPECT_TRUE(store.ReadNumber(key, "InProgress", &inProgress));
        EXPECT_EQ(inProgress, 1u);
        app.mSfxVolume = 0.5;
        app.Shutdown();
    }
    uint32_t value = 0;
    EXPECT_TRUE(store.ReadNumber(key, "SfxVolume", &value));
    EXPECT_EQ(value, 50u);
    EXPECT_TRUE(store.ReadNumber(key, "InProgress", &value));
    EXPECT_EQ(value, 0u);
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

TEST(CursorTest, CustomImagesReachTheDisplayByNumberAndSwitch) {
    Kivo::Test::LoopTestApp app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mMouseInWindow = true;
    MemoryImage hand, none;
    struct Case {
        const char* name;
        int cursor;
        bool custom;
        Image* drawn;
    };
    app.SetCursorImage(1, &hand);
    app.SetCursorImage(12, &none);
    const Case cases[] = {
        {"hand, custom cursors off: the system's", 1, false, nullptr},
        {"hand, custom cursors on", 1, true, &hand},
        {"12 is drawn even with custom cursors off", 12, false, &none},
        {"no image for the number", 3, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.EnableCustomCursors(c.custom);
        app.SetCursor(c.cursor);
        EXPECT_EQ(app.mDDInterface->mCursorImage, c.drawn);
        EXPECT_EQ(app.mSysCursor, c.drawn == nullptr);
    }
    app.SetCursor(12);
    app.mForcePresent = false;
    app.mMouseInWindow = false; // outside the window: the arrow, and no drawn cursor
    app.EnforceCursor();
    EXPECT_EQ(app.mDDInterface->mCursorImage, nullptr);
    EXPECT_TRUE(app.mForcePresent); // the drawn cursor changed: the next frame shows it
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

TEST(AppServicesTest, SwitchingThreeDToTheCurrentStateChangesNothing) {
    Kivo::Test::LoopTestApp app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.Set3DAcceleration(false, false);
    EXPECT_FALSE(app.mChanged3DSetting);
    app.Set3DAcceleration(true, false); // a mode switch re-creates the display afterwards
    EXPECT_TRUE(app.mChanged3DSetting);
    EXPECT_TRUE(app.Is3DAccelerated());
    app.mDDInterface->mIs3D = false; // no question at exit
    app.mChanged3DSetting = false;
}

} // namespace
} // namespace Kivo
