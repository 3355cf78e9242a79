#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WindowMessages.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using ::Kivo::Test::ReadWholeFile;
using ::Kivo::Test::TempDir;

TEST(ScreenshotTest, NextNumberAfterTheHighest) {
    TempDir dir;
    const std::string folder = dir.Path() + "/";
    EXPECT_EQ(KivoAppBase::NextScreenshotPath(folder), folder + "image1.png");
    for (const char* name : {"image3.png", "image10.png", "other.png", "imagex.png"}) dir.Write(name, "");
    EXPECT_EQ(KivoAppBase::NextScreenshotPath(folder), folder + "image11.png");
}

TEST(FpsOverlayTest, RatesAndRestart) {
    KivoAppBase app;
    app.RestartFpsOverlay();
    app.mFpsTimerStart = 5000;
    EXPECT_TRUE(app.CountFpsFrame(5001)); // the first value after switching on
    EXPECT_EQ(app.mFpsValue, 0);
    struct Case {
        int frames;
        uint32_t milliseconds;
        int rate;
    };
    for (const Case& c : {Case{59, 1000, 59}, Case{59, 1010, 58}}) {
        app.mFpsTimerStart = 10000;
        app.mFpsFrameCount = 0;
        for (int i = 1; i < c.frames; ++i) EXPECT_FALSE(app.CountFpsFrame(10000 + 10 * uint32_t(i)));
        EXPECT_TRUE(app.CountFpsFrame(10000 + c.milliseconds));
        EXPECT_EQ(app.mFpsValue, c.rate);
    }
}

TEST(DebugKeysTest, ShiftF3TwiceLeavesTheFrameRateOverlay) {
    KivoAppBase app;
    app.mWidgetManager->keyStates[Platform::VK_SHIFT] = 1;
    EXPECT_FALSE(app.DebugKeyDown(Platform::VK_F1 + 2));
    EXPECT_TRUE(app.mShowFPS);
    EXPECT_EQ(app.mShowFPSMode, 1);
    EXPECT_FALSE(app.DebugKeyDown(Platform::VK_F1 + 2));
    EXPECT_TRUE(app.mShowFPS);
    EXPECT_EQ(app.mShowFPSMode, 0);
    EXPECT_TRUE(app.DebugKeyDown(Platform::VK_F1 + 9)); // F10 is taken and does nothing
    EXPECT_FALSE(app.DebugKeyDown('A'));
}

} // namespace
} // namespace Kivo
