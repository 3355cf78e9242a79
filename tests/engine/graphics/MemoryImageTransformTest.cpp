#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::HexList;
using TestUtil::HexPixels;
using TestUtil::MakeFilled;
using TestUtil::MakeImage;
using TestUtil::Pixels;

class MemoryImageTransformTest : public ::testing::Test {
protected:
    // The game fills the rasteriser's table at start; so do these tests.
    static void SetUpTestSuite() { InitTriangleFuncTable(); }

    TestUtil::TestApp test;
    KivoAppBase& app = test.app;
};

TEST_F(MemoryImageTransformTest, FloatBlitAtAnIntegerPosition) {
    // 4 x 3 opaque texels with distinct channels.
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 12; ++i) texels.push_back(0xFF000000 | (i * 20 + 15) << 16 | (255 - i) << 8 | 255);
    auto src = MakeImage(app, 4, 3, texels);
    auto dest = MakeFilled(app, 6, 5, 0);
    dest->BltF(src.get(), 1, 1, Rect(0, 0, 4, 3), Rect(0, 0, 6, 5), Color::White, 0);

    auto scaled = [](uint32_t texel) {
        uint32_t out = 0xFF000000;
        for (int shift : {0, 8, 16}) out |= ((((texel >> shift) & 0xFF) * 254) >> 8) << shift;
        return out;
    };
    const std::vector<uint32_t> pixels = Pixels(*dest);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Columns x + 1 .. x + W - 2 and rows y .. y + H - 2 of the destination.
            const bool drawn = x >= 2 && x <= 3 && y >= 1 && y <= 2;
            const uint32_t want = drawn ? scaled(texels[size_t((y - 1) * 4 + (x - 1))]) : 0;
            EXPECT_EQ(pixels[size_t(y * 6 + x)], want);
        }
    }
    EXPECT_EQ(scaled(0xFFFFFFFF), 0xFFFDFDFDu);
}

TEST_F(MemoryImageTransformTest, FloatDrawsOfThinPicturesKeepOnlyTheInnerTexels) {
    // The 2 x 2 sample stays inside the picture, so a float draw at an integer position
    // leaves out the last row and the first and last columns: a picture one texel wide or
    // high draws nothing, and a 4 x 2 one only the inner two texels of its top row.
    struct Case {
        int width, height;
        std::vector<int> drawn; // destination indices, 6 x 4 image, picture at (1, 1)
    };
    for (const Case& c : {Case{1, 2, {}}, Case{4, 1, {}}, Case{4, 2, {8, 9}}, Case{3, 3, {8, 14}}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto src = MakeFilled(app, c.width, c.height, 0xFFFFFFFF);
        auto dest = MakeFilled(app, 6, 4, 0);
        Graphics g(dest.get());
        g.DrawImageF(src.get(), 1, 1);
        std::vector<uint32_t> want(24, 0);
        for (int i : c.drawn) want[size_t(i)] = 0xFFFDFDFD;
        EXPECT_EQ(Pixels(*dest), want);
    }
}

TEST_F(MemoryImageTransformTest, RotatedBlendBranches) {
    // A 3 x 2 source at an integer position draws one pixel, sampled from texel (1, 0)
    // alone with weight (0xFFFE x alpha) >> 16.
    struct Case {
        const char* name;
        uint32_t texel;
        uint32_t dest;
        Color color;
        int drawMode;
        uint32_t after;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFF, 0, Color::White, 0, 0xFFFDFDFD},
        {"translucent over opaque", 0x80FF0000, 0xFF0000FF, Color::White, 0, 0xFF7E007F},
        {"tinted over transparent", 0xFFFFFFFF, 0, Color(255, 0, 0, 128), 0, 0x7EFD0000},
        {"additive keeps the alpha", 0xFFFFFFFF, 0x40010203, Color::White, 1, 0x40FEFFFF},
        {"additive tinted", 0xFFFFFFFF, 0xFF000000, Color(255, 128, 0), 1, 0xFFFC7E00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = MakeImage(app, 3, 2, {0, c.texel, 0, 0, 0, 0});
        auto dest = MakeFilled(app, 3, 2, c.dest);
        dest->BltF(src.get(), 0, 0, Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), c.color, c.drawMode);
        EXPECT_EQ(HexPixels(*dest), HexList({c.dest, c.after, c.dest, c.dest, c.dest, c.dest}));
    }
}

TEST_F(MemoryImageTransformTest, RotatedBlitOutsideTheClipIsNoChange) {
    auto src = MakeFilled(app, 4, 4, 0xFFFFFFFF);
    auto dest = MakeFilled(app, 8, 8, 0);
    const int count = dest->mBitsChangedCount;
    dest->BltRotated(src.get(), 20, 20, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.5, 2, 2);
    EXPECT_EQ(dest->mBitsChangedCount, count);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64, 0u));
}

TEST_F(MemoryImageTransformTest, RotatedHalfTurnStaysInsideItsBounds) {
    auto src = MakeFilled(app, 6, 6, 0xFF808080);
    auto dest = MakeFilled(app, 12, 12, 0xFF000000);
    dest->BltRotated(src.get(), 3, 3, Rect(0, 0, 6, 6), Rect(0, 0, 12, 12), Color::White, 0, M_PI / 4, 3, 3);
    const std::vector<uint32_t> pixels = Pixels(*dest);
    // The centre's 2 x 2 block of grey 128 weighs S = 254 there: 128 x 254 >> 8 = 127 a channel.
    EXPECT_EQ(pixels[6 * 12 + 6], 0xFF7F7F7Fu);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (std::hypot(x + 0.5 - 6, y + 0.5 - 6) > 3 * std::sqrt(2.0) + 1) {
                EXPECT_EQ(pixels[size_t(y * 12 + x)], 0xFF000000u) << x << "," << y;
            }
        }
    }
}

TEST_F(MemoryImageTransformTest, FastStretch) {
    auto src = MakeImage(app, 2, 1, {0xFFFFFFFF, 0xFF000000});
    auto dest = MakeFilled(app, 4, 1, 0);
    dest->StretchBlt(src.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, true);
    EXPECT_EQ(HexPixels(*dest), HexList({0xFFFEFEFE, 0xFFFEFEFE, 0xFF000000, 0xFF000000}));

    // A tint goes through the normal blit's tinted formula: red (((255 << 16) x 255 >> 8) x 255) >> 8
    // keeps 253, green and blue go to 0.
    auto tinted = MakeFilled(app, 4, 1, 0);
    tinted->StretchBlt(src.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color(255, 0, 0), 0, true);
    EXPECT_EQ(HexPixels(*tinted), HexList({0xFFFD0000, 0xFFFD0000, 0xFF000000, 0xFF000000}));
}

TEST_F(MemoryImageTransformTest, ScaledDrawsTakeTheColoursAlpha) {
    // A 2 x 2 opaque white picture drawn at scale 2 with a white colour of falling alpha.
    // Alpha 128 over transparent black: a = 128, weight 255, so a channel c becomes
    // (c x 255 >> 8) x 255 >> 8: the fast sample's 255 gives 253, the filter's 254 gives 252.
    struct Case {
        bool fast;
        int alpha;
        uint32_t pixel;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 0, 0}, Case{false, 128, 0x80FCFCFC},
                          Case{true, 128, 0x80FDFDFD}, Case{false, 255, 0xFFFEFEFE}, Case{true, 255, 0xFFFEFEFE}}) {
        SCOPED_TRACE(testing::Message() << (c.fast ? "fast" : "smooth") << " alpha " << c.alpha);
        auto src = MakeFilled(app, 2, 2, 0xFFFFFFFF);
        auto dest = MakeFilled(app, 5, 4, 0);
        Graphics g(dest.get());
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 255, 255, c.alpha));
        g.SetFastStretch(c.fast);
        g.SetScale(2, 2, 0, 0);
        g.DrawImage(src.get(), 0, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(Pixels(*dest)[size_t(y * 5 + x)], x < 4 ? c.pixel : 0u) << x << "," << y;
    }
}

TEST_F(MemoryImageTransformTest, SmoothStretchToTheSameSizeKeepsOpaquePixels) {
    const std::vector<uint32_t> texels = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF7F8081,
                                          0xFFC00040, 0xFF0A0B0C, 0xFF336699, 0xFFFF0000, 0xFF00FF00};
    auto src = MakeImage(app, 3, 3, texels);
    auto dest = MakeFilled(app, 3, 3, 0xFF000000);
    dest->StretchBlt(src.get(), Rect(0, 0, 3, 3), Rect(0, 0, 3, 3), Rect(0, 0, 3, 3), Color::White, 0, false);
    const std::vector<uint32_t> pixels = Pixels(*dest);
    for (size_t i = 0; i < texels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixels[i] >> 24, 0xFFu);
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((pixels[i] >> shift) & 0xFF) - int((texels[i] >> shift) & 0xFF)), 1);
    }
}

TEST_F(MemoryImageTransformTest, SmoothGrowingStretchReadsNothingPastTheImage) {
    // Exactly two texels: a read two columns past the last one would leave the pixel array.
    auto src = MakeImage(app, 2, 1, {0xFFFFFFFF, 0xFF000000});
    auto dest = MakeFilled(app, 8, 1, 0);
    dest->StretchBlt(src.get(), Rect(0, 0, 8, 1), Rect(0, 0, 2, 1), Rect(0, 0, 8, 1), Color::White, 0, false);
    const std::vector<uint32_t> pixels = Pixels(*dest);
    EXPECT_EQ(pixels.front(), 0xFFFEFEFEu);
    EXPECT_EQ(pixels.back(), 0xFF000000u);
}

TEST_F(MemoryImageTransformTest, StretchClipping) {
    Rect dest;
    RectD src;
    ASSERT_TRUE(MemoryImage::ClipStretchRects(Rect(0, 0, 10, 10), Rect(0, 0, 100, 100), Rect(-5, 0, 10, 10), dest, src));
    EXPECT_EQ(dest, Rect(0, 0, 5, 10));
    EXPECT_EQ(src, RectD(5, 0, 5, 10)); // starts half way in
    ASSERT_TRUE(
        MemoryImage::ClipStretchRectsMirror(Rect(0, 0, 10, 10), Rect(0, 0, 100, 100), Rect(-5, 0, 10, 10), dest, src));
    EXPECT_EQ(src, RectD(0, 0, 5, 10)); // mirrored, the left of the source stays
    EXPECT_FALSE(MemoryImage::ClipStretchRects(Rect(0, 0, 10, 10), Rect(20, 0, 5, 5), Rect(0, 0, 10, 10), dest, src));
}

TEST_F(MemoryImageTransformTest, TrianglesWithoutVertexColoursTakeTheGlobalColour) {
    auto texture = MakeFilled(app, 2, 2, 0xFFFFFFFF);
    auto dest = MakeFilled(app, 8, 8, 0xFF000000);
    const TriVertex triangle[3] = {TriVertex(0, 0, 0, 0), TriVertex(8, 0, 1, 0), TriVertex(0, 8, 0, 1)};
    dest->BltTrianglesTex(texture.get(), triangle, 1, Rect(0, 0, 8, 8), Color(255, 0, 0), 0, 0, 0, false);
    // Colour words of 0 switch vertex colours off: the red tint alone shows, not black.
    // White texels times the colour: red 255 x 255 >> 8 = 254, alpha 254 writes opaque.
    EXPECT_EQ(Pixels(*dest)[1 * 8 + 1], 0xFFFE0000u);
    EXPECT_EQ(Pixels(*dest)[7 * 8 + 7], 0xFF000000u);
    EXPECT_TRUE(texture->mDrawn);
}

TEST_F(MemoryImageTransformTest, MatrixBlitNeedsAMemoryImage) {
    auto dest = MakeFilled(app, 4, 4, 0xFF000000);
    Image inert;
    inert.mWidth = inert.mHeight = 2;
    dest->BltMatrix(&inert, 2, 2, Matrix3(), Rect(0, 0, 4, 4), Color::White, 0, Rect(0, 0, 2, 2), false);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, 0xFF000000u));
    EXPECT_TRUE(inert.mDrawn);

    auto src = MakeFilled(app, 2, 2, 0xFFFFFFFF);
    dest->BltMatrix(src.get(), 2, 2, Matrix3(), Rect(0, 0, 4, 4), Color::White, 0, Rect(0, 0, 2, 2), false);
    // The 2 x 2 source centred on (2, 2) covers columns and rows 1 and 2, copied as they are.
    std::vector<uint32_t> covered(16, 0xFF000000u);
    for (int i : {5, 6, 9, 10}) covered[size_t(i)] = 0xFFFFFFFF;
    EXPECT_EQ(Pixels(*dest), covered);
}

} // namespace
} // namespace Kivo
