#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DTester.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/DisplayHooks.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/Window.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

// The display answers with scripted results; the windows are real (SDL's dummy driver).
class FakeDisplayApp : public KivoAppBase {
public:
    std::deque<int> results;
    std::deque<bool> presents;
    std::vector<bool> initWindowed;
    std::vector<std::string> popups;

    int InitDisplayDevice(bool windowed) override {
        initWindowed.push_back(windowed);
        const int result = results.empty() ? 0 : results.front();
        if (!results.empty()) results.pop_front();
        if (result == RESULT_OK) {
            mDDInterface->mWidth = mWidth;
            mDDInterface->mHeight = mHeight;
            mDDInterface->mPresentationRect = Rect(0, 0, mWidth, mHeight);
        }
        return result;
    }
    bool PresentDisplay() override {
        const bool ok = presents.empty() || presents.front();
        if (!presents.empty()) presents.pop_front();
        return ok;
    }
    bool PresentCursorPending() override { return true; }
    void ShowPopup(const std::string& text) override {
        popups.push_back(text);
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

TEST(ScreenModeTest, FramedWindowPlacement) {
    struct Case {
        const char* name;
        Platform::ScreenRect work;
        int width, height, preferredX, preferredY;
        int x, y;
    };
    const Case cases[] = {
        {"centred, 38.2 % of the free height above", {0, 0, 800, 600}, 640, 480, -1, -1, 80, 45},
        {"centred in a shifted work area", {100, 30, 800, 600}, 640, 480, -1, -1, 180, 75},
        {"preferred inside", {0, 0, 1024, 768}, 640, 480, 100, 120, 100, 120},
        {"pulled in from the top left", {0, 0, 1024, 768}, 640, 480, -300, -2, 4, 4},
        {"pulled in from the bottom right", {0, 0, 800, 600}, 640, 480, 700, 500, 156, 116},
        {"touching the margin counts as outside", {0, 0, 800, 600}, 640, 480, 156, 116, 156, 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Platform::ScreenRect placed =
            KivoAppBase::PlaceFramedWindow(c.work, c.width, c.height, c.preferredX, c.preferredY);
        EXPECT_EQ(placed.x, c.x);
        EXPECT_EQ(placed.y, c.y);
    }
}

TEST(ScreenModeTest, DisplayResultFallbacks) {
    struct Case {
        const char* name;
        bool windowed;
        bool is3D;
        std::deque<int> results;
        std::vector<bool> initWindowed;
        bool endWindowed, forceFullscreen, forceWindowed, end3D;
    };
    const Case cases[] = {
        {"windowed works", true, false, {0}, {true}, true, false, false, false},
        {"colour depth forces full screen", true, false, {6, 0}, {true, false}, false, true, false, false},
        {"exclusive mode refused: windowed", false, false, {4, 0}, {false, true}, true, false, true, false},
        {"mode change failed: windowed", false, false, {5, 0}, {false, true}, true, false, true, false},
        {"3-D set-up failed: again without", true, true, {7, 0}, {true, true}, true, false, false, false},
        {"any failure with 3-D: again without", true, true, {3, 0}, {true, true}, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisplayApp app;
        app.mIsWindowed = c.windowed;
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->mIs3D = c.is3D;
        app.results = c.results;
        app.CreateMainWindow();
        EXPECT_EQ(app.initWindowed, c.initWindowed);
        EXPECT_EQ(app.mIsWindowed, c.endWindowed);
        EXPECT_EQ(app.mIsPhysWindowed, c.endWindowed);
        EXPECT_EQ(app.mMainWindow->IsFullScreen(), !c.endWindowed);
        EXPECT_EQ(app.mForceFullscreen, c.forceFullscreen);
        EXPECT_EQ(app.mForceWindowed, c.forceWindowed);
        EXPECT_EQ(app.Is3DAccelerated(), c.end3D);
        EXPECT_TRUE(app.popups.empty());
        EXPECT_EQ(app.mMainWindow->GetTimerPeriod(), 10u);
    }
}

TEST(ScreenModeTest, ANewTestResultErasesTheStoredChoice) {
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "cached");
        Kivo::Test::TempDir dir;
        Platform::SettingsStore store(dir.Path());
        FakeDisplayApp app;
        app.mSettingsStore = &store;
        app.mRegKey = "Tests\\ScreenMode";
        app.RegistryWriteBoolean("Is3D", true);
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->mTester = std::make_unique<D3DTester>();
        app.mDDInterface->mTester->mResultIsNew = isNew;
        app.CreateMainWindow();
        bool stored = false;
        EXPECT_EQ(app.RegistryReadBoolean("Is3D", &stored), !isNew);
    }
}

TEST(ScreenModeDeathTest, FailuresThatEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FakeDisplayApp app;
            app.mForceWindowed = true;
            app.results = {6};
            app.CreateMainWindow();
        },
        ::testing::ExitedWithCode(1), "Please set your desktop color depth to 16 bit.");
    EXPECT_EXIT(
        {
            FakeDisplayApp app;
            app.results = {3};
            app.CreateMainWindow();
        },
        ::testing::ExitedWithCode(1), "Failed to initialize DirectDraw: RESULT_SURFACE_FAIL");
}

TEST(ScreenModeTest, SwitchingToTheCurrentModeRecreatesOnlyWhenForced) {
    FakeDisplayApp app;
    app.CreateMainWindow();
    const uint32_t firstId = app.mMainWindow->GetId();
    app.SwitchScreenMode(true);
    EXPECT_EQ(app.initWindowed.size(), 1u);
    EXPECT_EQ(app.mMainWindow->GetId(), firstId);
    app.SwitchScreenMode();
    EXPECT_EQ(app.initWindowed.size(), 2u);
    EXPECT_NE(app.mMainWindow->GetId(), firstId);
    app.SwitchScreenMode(false);
    EXPECT_EQ(app.initWindowed.back(), false);
    EXPECT_FALSE(app.mIsPhysWindowed);
}

TEST(ScreenModeTest, DemoPlaybackRunsInAFramedWindow) {
    FakeDisplayApp app;
    app.mIsWindowed = false;
    app.mPlayingDemo = true;
    app.CreateMainWindow();
    EXPECT_TRUE(app.mIsPhysWindowed);
    app.mPlayingDemo = false;
}

TEST(ScreenModeTest, LostDisplayIsRecreatedAndClearedByTheNextPresent) {
    FakeDisplayApp app;
    app.CreateMainWindow();
    app.mActive = true; // the dummy driver never gives the window the focus
    app.presents = {false, true};
    app.results = {1}; // the first re-creation fails: tried again later
    app.Redraw(nullptr);
    EXPECT_TRUE(app.mDisplayLost);
    EXPECT_EQ(app.initWindowed.size(), 2u);
    app.Redraw(nullptr);
    EXPECT_FALSE(app.mDisplayLost);
    EXPECT_EQ(app.mLastRecreateTry, 0u);
}

TEST(ScreenModeTest, InitDisplayCentresTheScreenAndSetsTheMouseRects) {
    FakeDisplayApp app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.CreateMainWindow();
    EXPECT_EQ(app.mScreenRect, Rect(0, 0, 800, 600));
    EXPECT_EQ(app.mWidgetManager->mouseDestRect, Rect(0, 0, 800, 600));
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

// The real display on SDL's dummy driver: a failed present loses it, the next
// draw step re-creates it, and the frame after that reaches the window again.
TEST(LostDisplayTest, FailedPresentTakesTheReinitialisationPath) {
    // Hooks of its own for the displays the application creates.
    auto hooks = std::make_shared<Platform::DisplayHooks>();
    Platform::DisplayDevice::InstallHooks(hooks);
    struct Uninstall {
        ~Uninstall() { Platform::DisplayDevice::InstallHooks(nullptr); }
    } uninstall;
    KivoAppBase app;
    app.mPrimaryThreadId = std::this_thread::get_id();
    app.CreateMainWindow();
    ASSERT_TRUE(app.mDDInterface->mInitialized);
    ASSERT_NE(app.mWidgetManager->screenImage, nullptr);
    app.mActive = true;

    hooks->InjectFault(Platform::DisplayCall::Present, Platform::DDERR_SURFACELOST);
    app.Redraw(nullptr);
    EXPECT_TRUE(app.mDisplayLost);
    // Re-created at once while active; the mark stays until a present succeeds.
    EXPECT_TRUE(app.mDDInterface->mInitialized);
    EXPECT_EQ(app.mWidgetManager->screenImage, static_cast<Image*>(app.mDDInterface->GetScreenImage()));
    app.Redraw(nullptr);
    EXPECT_FALSE(app.mDisplayLost);
}

// A mode switch releases the display's surfaces and renderer while the old window still exists.
TEST(LostDisplayTest, ModeSwitchReleasesTheDisplayBeforeTheOldWindowGoes) {
    struct WatchingApp : KivoAppBase {
        std::vector<bool> displayHeldAtNewWindow;
        std::unique_ptr<Platform::Window> CreateWindowFor(bool framed) override {
            if (mDDInterface) displayHeldAtNewWindow.push_back(mDDInterface->mDirectDraw != nullptr);
            return KivoAppBase::CreateWindowFor(framed);
        }
    } app;
    app.mPrimaryThreadId = std::this_thread::get_id();
    app.CreateMainWindow();
    ASSERT_TRUE(app.mDDInterface->mInitialized);
    app.SwitchScreenMode(); // forced: a new window and a new display set-up
    EXPECT_EQ(app.displayHeldAtNewWindow, std::vector<bool>{false});
    EXPECT_TRUE(app.mDDInterface->mInitialized);
    EXPECT_EQ(app.mWidgetManager->screenImage, static_cast<Image*>(app.mDDInterface->GetScreenImage()));
}

} // namespace
} // namespace Kivo
