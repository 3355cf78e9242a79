#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/ImageTestUtil.h"
#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WindowMessages.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <iterator>

namespace Kivo {
namespace {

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

namespace Kivo {
namespace {

// Points the application-data folder at a temporary one for one test.
struct AppDataFolder {
    TempDir dir;
    std::string previous = GetAppDataFolder();
    AppDataFolder() { SetAppDataFolder(dir.Path() + "/"); }
    ~AppDataFolder() { SetAppDataFolder(previous); }
};

TEST(ScreenshotTest, WritesTheScreenAsTheNextPng) {
    AppDataFolder folder;
    TestUtil::TestApp test;
    KivoAppBase& app = test.app;
    app.TakeScreenshot(); // no screen yet: nothing
    EXPECT_FALSE(Platform::PathExists(folder.dir.File("_screenshots")));

    app.mDDInterface->mScreenImage = std::make_unique<DDImage>(app.mDDInterface.get());
    app.mDDInterface->mScreenImage->SetBits(std::vector<uint32_t>{0x00FF0000, 0x0000FF00}.data(), 2, 1, true);
    folder.dir.Write("_screenshots/image3.png", "");
    app.TakeScreenshot();
    std::unique_ptr<ImageLib::Image> shot = ImageLib::GetPNGImage(folder.dir.File("_screenshots/image4.png"));
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->GetWidth(), 2);
    EXPECT_EQ(shot->GetBits()[0], 0xFFFF0000u);
    EXPECT_EQ(shot->GetBits()[1], 0xFF00FF00u);
}

TEST(ImageDumpTest, ListsImagesWithTheirMemory) {
    AppDataFolder folder;
    TestUtil::TestApp test;
    std::unique_ptr<MemoryImage> image = TestUtil::MakeFilled(test.app, 100, 50, 0xFF336699);
    image->mFilePath = "images/tile.png";
    test.app.DumpImageList();
    // Read as the text file it is: Windows writes its lines ending in CR LF.
    std::ifstream in(folder.dir.File("_dump/imagelist.html"));
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find("Total Image Allocation: 20,000 bytes<BR>"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD ALIGN=RIGHT>100 x 50<BR>20,000 bytes</TD>\n<TD>mBits<BR>20,000</TD>\n<TD>&nbsp;</TD>"),
              std::string::npos);
    EXPECT_NE(page.find("<TD>images/tile.png</TD>"), std::string::npos);
    EXPECT_TRUE(Platform::PathExists(folder.dir.File("_dump/thumb0000.jpg")));
    EXPECT_TRUE(Platform::PathExists(folder.dir.File("_dump/img0000.png")));
}

} // namespace
} // namespace Kivo
