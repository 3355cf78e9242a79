#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/MemoryImage.h"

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

} // namespace
} // namespace Kivo
