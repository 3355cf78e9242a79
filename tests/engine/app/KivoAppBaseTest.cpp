#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/sound/SoundHost.h"

namespace Kivo {
namespace {

TEST(KivoAppBaseTest, GlobalPointerAndClampTable) {
    {
        KivoAppBase app;
        EXPECT_EQ(gKivoApp, &app);
        for (int i : {0, 1, 200, 255}) EXPECT_EQ(app.mAddClampTable[i], i);
        for (int i : {256, 300, 511}) EXPECT_EQ(app.mAddClampTable[i], 255);
    }
    EXPECT_EQ(gKivoApp, nullptr);
}

TEST(KivoAppBaseTest, ImageSetWalks) {
    KivoAppBase app;
    MemoryImage image; // takes the global application
    EXPECT_EQ(image.mApp, &app);
    ASSERT_EQ(app.mMemoryImageSet.count(&image), 1u);
    image.Create(2, 2);
    image.mWantPal = true;
    app.CommitImageBits();
    EXPECT_TRUE(image.mColorTable);
    app.DeleteExtraImageData();
    EXPECT_TRUE(image.mColorIndices); // the picture is kept in some form
    EXPECT_FALSE(app.Is3DAccelerated());
}

TEST(KivoAppBaseTest, SharedImagesByPathAndVariant) {
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    bool isNew = false;
    SharedImageRef first = app.GetSharedImage("!Canvas", "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(first.GetImage(), nullptr); // an empty image for the caller to fill
    SharedImageRef again = app.GetSharedImage("!CANVAS", "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(again.GetImage(), first.GetImage());
    SharedImageRef variant = app.GetSharedImage("!canvas", "small", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(variant.GetImage(), first.GetImage());
    EXPECT_EQ(app.GetSharedImage("no/such/file.png").GetImage(), nullptr);

    // Released to 0, the image survives until the clean-up and is found again meanwhile.
    Image* canvas = first.GetImage();
    first.Release();
    again.Release();
    SharedImageRef back = app.GetSharedImage("!canvas");
    EXPECT_EQ(back.GetImage(), canvas);
    back.Release();
    app.CleanSharedImages();
    EXPECT_EQ(app.mSharedImageMap.size(), 1u); // only the variant is still held
}

TEST(KivoAppBaseTest, SoundHostWhileItExists) {
    const std::string savedFolder = GetAppDataFolder();
    const SoundHost* host = nullptr;
    {
        KivoAppBase app;
        host = &app;
        EXPECT_EQ(&GetSoundHost(), host);
        SetAppDataFolder("/home/u/.local/share/Company/Product/");
        EXPECT_EQ(app.GetSoundCacheFolder(), "/home/u/.local/share/Company/Product");
        SetAppDataFolder("");
        EXPECT_EQ(app.GetSoundCacheFolder(), ""); // before start-up: no cache
    }
    EXPECT_NE(&GetSoundHost(), host);
    SetAppDataFolder(savedFolder);
}

TEST(KivoAppBaseDeathTest, FatalSoundErrorShowsItsMessageAndExitsWithItsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct BoxApp : KivoAppBase {
        int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) override {
            std::fprintf(stderr, "box %s|%s|%u\n", caption.c_str(), text.c_str(), style);
            return 1;
        }
    };
    EXPECT_EXIT(
        {
            BoxApp app;
            SoundFatalExit("Can't find bass.dll.", "Error", kSoundFatalExitStatus);
        },
        ::testing::ExitedWithCode(kSoundFatalExitStatus), "box Error\\|Can't find bass.dll.\\|16");
}

} // namespace
} // namespace Kivo
