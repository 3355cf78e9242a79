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

// The fill panels' defining pixels, worked from the memory fill: opaque colours
// are written as they are; others blend with h = 255, f = A x 255 / h, g = 256 - f,
// each channel (d x g + c x f) >> 8. The bands under them are (20, 24, 40),
// (28, 28, 50) and (36, 32, 60). (Additive mode changes nothing for a memory fill.)
TEST(TestCardTest, FillPanelsByHand) {
    InitTriangleFuncTable();
    TestUtil::TestApp test;
    std::unique_ptr<MemoryImage> card = DrawTestCard(test.app);
    const struct {
        const char* what;
        int x, y;
        uint32_t pixel;
    } points[] = {
        {"band 0", 5, 5, 0xFF141828},
        {"opaque (230, 60, 60)", 30, 30, 0xFFE63C3C},
        {"(60, 230, 60, 128) over band 1: f = 128", 150, 60, 0xFF2C8137},
        {"(40, 40, 200, 200) over band 2: f = 200", 200, 120, 0xFF2726A9},
    };
    for (const auto& p : points) EXPECT_EQ(card->GetBits()[p.y * 800 + p.x], p.pixel) << p.what;
}

// The other panels' defining pixels, worked by hand. Bands under them: 0 is
// (20, 24, 40), 3 is (44, 36, 70), 8 is (84, 56, 120). A level or upright line
// is a fill: translucent it blends as the fill does, and the fill ignores the
// additive mode. The card has alpha, so blits take the per-pixel road: an
// opaque source pixel s over d gives l = 255, m = 1, each lane
// (d x 1 >> 8) + (s x 255 >> 8), masked.
TEST(TestCardTest, LineBlitAndClipPanelsByHand) {
    InitTriangleFuncTable();
    TestUtil::TestApp test;
    std::unique_ptr<MemoryImage> card = DrawTestCard(test.app);
    const struct {
        const char* what;
        int x, y;
        uint32_t pixel;
    } points[] = {
        {"plain fan, its level line", 300, 20, 0xFFFFFFFF},
        {"plain fan, its upright line", 260, 100, 0xFFFFFFFF},
        {"(120, 255, 255, 128) level line over band 0: f = 128", 600, 20, 0xFF468B93},
        {"(90, 40, 160) additive level line: a fill, the colour as it is", 700, 20, 0xFF5A28A0},
        {"ball's centre (24, 24) = (249, 141, 41), r = 0.0295, over band 3", 44, 194, 0xFFF88C28},
        {"fill inside the clip rectangle", 100, 405, 0xFFFAC83C},
        {"fill left of the clip rectangle: band 8", 19, 405, 0xFF543878},
        {"fill right of the clip rectangle: band 8", 260, 405, 0xFF543878},
    };
    for (const auto& p : points) EXPECT_EQ(card->GetBits()[p.y * 800 + p.x], p.pixel) << p.what;
}

} // namespace
} // namespace Kivo
