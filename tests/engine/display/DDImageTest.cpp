#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"

namespace Kivo {
namespace {

TEST(DDInterfaceTest, ResultNames) {
    EXPECT_EQ(DDInterface::ResultToString(RESULT_OK), "RESULT_OK");
    EXPECT_EQ(DDInterface::ResultToString(RESULT_INVALID_COLORDEPTH), "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(DDInterface::ResultToString(RESULT_3D_FAIL), "RESULT_UNKNOWN");
    EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
}

TEST(DDImageTest, RegistersWithDisplayAndApplication) {
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    DDInterface& display = *app.mDDInterface;
    {
        DDImage image(&display);
        EXPECT_TRUE(display.mLiveImages.count(&image));
        EXPECT_TRUE(app.mMemoryImageSet.count(&image));
        EXPECT_FALSE(image.LockSurface());
    }
    EXPECT_TRUE(display.mLiveImages.empty());
    EXPECT_TRUE(app.mMemoryImageSet.empty());
    display.RemoveDDImage(nullptr); // never added: nothing happens
}

TEST(DDImageTest, Check3DOnlyForTheDirect3DScreenImage) {
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    DDInterface& display = *app.mDDInterface;
    display.mScreenImage = std::make_unique<DDImage>(&display);
    DDImage other(&display);
    MemoryImage memory(&app);
    EXPECT_FALSE(DDImage::Check3D(display.GetScreenImage()));
    display.mIs3D = true;
    EXPECT_TRUE(DDImage::Check3D(display.GetScreenImage()));
    EXPECT_FALSE(DDImage::Check3D(&other));
    EXPECT_FALSE(DDImage::Check3D(&memory));
    EXPECT_FALSE(DDImage::Check3D(nullptr));
}

} // namespace
} // namespace Kivo
