#include <gtest/gtest.h>

#include "engine/graphics/raster/TriangleFuncTable.h"
#include "tests/support/ImageTestUtil.h"
#include "tools/gfxdemo/TestCard.h"

namespace Kivo {
namespace {

// The gfxdemo card draws through every software path; any change of its pixels
// is a change of some blend formula. Update the value only for an intended change.
TEST(TestCardTest, GoldenChecksum) {
    InitTriangleFuncTable();
    TestUtil::TestApp test;
    std::unique_ptr<MemoryImage> card = DrawTestCard(test.app);
    ASSERT_EQ(card->mWidth, 800);
    ASSERT_EQ(card->mHeight, 600);
    EXPECT_EQ(PixelChecksum(*card), 0xc2860d50a2fa7e92ull);
}

} // namespace
} // namespace Kivo
