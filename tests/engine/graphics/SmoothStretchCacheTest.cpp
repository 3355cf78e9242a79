#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/SmoothStretchCache.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::MakeFilled;
using TestUtil::MakeImage;
using TestUtil::Pixels;

using Key = SmoothStretchCache::Key;

TEST(SmoothStretchCacheTest, KeepsASizeAskedForTwice) {
    SmoothStretchCache cache(100);
    const Key key{0, 0, 10, 10, 9, 9};
    EXPECT_EQ(cache.Find(key), nullptr);
    EXPECT_EQ(cache.Keep(key), nullptr); // first sight: no pixels kept
    EXPECT_EQ(cache.Find(key), nullptr);
    uint32_t* slot = cache.Keep(key);
    ASSERT_NE(slot, nullptr);
    slot[80] = 0x12345678;
    ASSERT_EQ(cache.Find(key), slot);
    EXPECT_EQ(cache.Find(key)[80], 0x12345678u);
    EXPECT_EQ(cache.KeptPixels(), 81u);
    EXPECT_EQ(cache.Find(Key{0, 0.5, 10, 10, 9, 9}), nullptr); // any field of the key tells sizes apart
}

TEST(SmoothStretchCacheTest, StaysUnderItsBudget) {
    // Budget 100: two 7 x 7 sizes fit (98 pixels); a third pushes out the least recently used.
    SmoothStretchCache cache(100);
    const Key a{0, 0, 8, 8, 7, 7}, b{8, 0, 8, 8, 7, 7}, c{16, 0, 8, 8, 7, 7};
    for (const Key& key : {a, a, b, b}) cache.Keep(key);
    ASSERT_NE(cache.Find(a), nullptr); // a is now the more recent one
    cache.Keep(c);
    EXPECT_NE(cache.Keep(c), nullptr);
    EXPECT_NE(cache.Find(a), nullptr);
    EXPECT_EQ(cache.Find(b), nullptr);
    EXPECT_EQ(cache.KeptPixels(), 98u);
    // Larger than the whole budget: never kept.
    const Key huge{0, 0, 20, 20, 11, 10};
    cache.Keep(huge);
    EXPECT_EQ(cache.Keep(huge), nullptr);
}

TEST(SmoothStretchCacheTest, ForgetsEverythingWhenTheSourceChanges) {
    SmoothStretchCache cache(100);
    const Key key{0, 0, 4, 4, 3, 3};
    cache.Validate(5);
    cache.Keep(key);
    ASSERT_NE(cache.Keep(key), nullptr);
    cache.Validate(5);
    EXPECT_NE(cache.Find(key), nullptr);
    cache.Validate(6);
    EXPECT_EQ(cache.Find(key), nullptr);
    EXPECT_EQ(cache.Keep(key), nullptr); // seen afresh
    EXPECT_EQ(cache.KeptPixels(), 0u);
}

class SmoothStretchMemoTest : public ::testing::Test {
protected:
    TestUtil::TestApp test;
    KivoAppBase& app = test.app;

    // A 10 x 8 picture of mixed opacity, no two texels alike.
    std::unique_ptr<MemoryImage> Picture() {
        std::vector<uint32_t> texels;
        for (uint32_t i = 0; i < 80; ++i) {
            const uint32_t alpha = i % 5 == 0 ? 0 : i % 3 == 0 ? 0x80 : 0xFF;
            texels.push_back(alpha << 24 | (i * 37 % 256) << 16 | (i * 91 % 256) << 8 | (255 - i * 3));
        }
        return MakeImage(app, 10, 8, texels);
    }
};

TEST_F(SmoothStretchMemoTest, DrawingAgainFromTheMemoGivesTheSamePixels) {
    // A staff member's 0.9, a grow, a draw cut by the clip on the left and the top, a
    // translucent destination and a coloured fade; each drawn three times onto fresh
    // copies of the same destination: the first filters, the second keeps, the third
    // draws from the memo.
    struct Case {
        const char* name;
        float scale;
        int x, y;
        uint32_t under;
        Color color;
    };
    const Case cases[] = {
        {"shrink", 0.9f, 3, 2, 0xFF204060, Color::White},   {"grow", 1.7f, 1, 1, 0xFF204060, Color::White},
        {"clipped", 1.3f, -4, -3, 0xFF204060, Color::White}, {"translucent", 0.9f, 2, 2, 0x40102030, Color::White},
        {"fade", 0.9f, 2, 2, 0xFF204060, Color(255, 255, 255, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = Picture();
        std::vector<std::vector<uint32_t>> drawn;
        for (int round = 0; round < 3; ++round) {
            auto dest = MakeFilled(app, 24, 20, c.under);
            Graphics g(dest.get());
            g.SetColorizeImages(true);
            g.SetColor(c.color);
            g.SetScale(c.scale, c.scale, float(c.x), float(c.y));
            g.DrawImage(src.get(), c.x, c.y);
            drawn.push_back(Pixels(*dest));
        }
        EXPECT_NE(drawn[0], std::vector<uint32_t>(24 * 20, c.under));
        EXPECT_EQ(drawn[1], drawn[0]);
        EXPECT_EQ(drawn[2], drawn[0]);
        ASSERT_NE(src->mSmoothStretches, nullptr);
        EXPECT_GT(src->mSmoothStretches->KeptPixels(), 0u);
    }
}

TEST_F(SmoothStretchMemoTest, ChangedSourcePixelsAreFilteredAfresh) {
    auto src = Picture();
    auto draw = [&](MemoryImage& image) {
        auto dest = MakeFilled(app, 12, 10, 0xFF000000);
        dest->StretchBlt(&image, Rect(1, 1, 9, 7), Rect(0, 0, 10, 8), Rect(0, 0, 12, 10), Color::White, 0, false);
        return Pixels(*dest);
    };
    draw(*src);
    draw(*src); // kept
    // Written in place, as drawing into an image does, then announced.
    uint32_t* bits = src->GetBits();
    for (int i = 0; i < 80; ++i) bits[i] = 0xFFFFFFFF;
    src->BitsChanged();
    const auto white = MakeFilled(app, 10, 8, 0xFFFFFFFF);
    EXPECT_EQ(draw(*src), draw(*white));
}

TEST_F(SmoothStretchMemoTest, VolatileSourcesAreNotKept) {
    auto src = Picture();
    src->SetVolatile(true);
    auto dest = MakeFilled(app, 12, 10, 0xFF000000);
    for (int round = 0; round < 3; ++round)
        dest->StretchBlt(src.get(), Rect(1, 1, 9, 7), Rect(0, 0, 10, 8), Rect(0, 0, 12, 10), Color::White, 0, false);
    EXPECT_TRUE(src->mSmoothStretches == nullptr || src->mSmoothStretches->KeptPixels() == 0);
}

} // namespace
} // namespace Kivo
