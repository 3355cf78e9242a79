#include <gtest/gtest.h>

#include <random>

#include "engine/graphics/MemoryImageBlend.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::HexList;
using TestUtil::HexPixels;
using TestUtil::MakeFilled;
using TestUtil::MakeImage;
using TestUtil::Pixels;

class MemoryImageDrawTest : public ::testing::Test {
protected:
    TestUtil::TestApp test;
    KivoAppBase& app = test.app;

    // A destination made with Create: both alpha flags set, so blits take the per-pixel path.
    std::unique_ptr<MemoryImage> Created(int width, int height) {
        auto image = std::make_unique<MemoryImage>(&app);
        image->Create(width, height);
        return image;
    }
};

TEST_F(MemoryImageDrawTest, FillRect) {
    struct Case {
        const char* name;
        uint32_t before;
        Color color;
        uint32_t after;
    };
    const Case cases[] = {
        {"opaque colour is stored", 0x80FFFFFF, Color(10, 20, 30, 255), 0xFF0A141E},
        {"half alpha over opaque black", 0xFF000000, Color(200, 100, 50, 128), 0xFF643219},
        {"half alpha over transparent", 0x00000000, Color(200, 100, 50, 128), 0x80C76331},
        {"alpha 0 over alpha 0 keeps the pixel", 0x00123456, Color(1, 2, 3, 0), 0x00123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeFilled(app, 2, 2, c.before);
        image->FillRect(Rect(1, 0, 1, 2), c.color, 1); // the draw mode does not change a fill
        EXPECT_EQ(HexPixels(*image), HexList({c.before, c.after, c.before, c.after}));
    }
}

TEST_F(MemoryImageDrawTest, LinesOpaqueTranslucentAndAdditive) {
    auto diagonal = MakeFilled(app, 3, 3, 0xFF000000);
    diagonal->DrawLine(0, 0, 2, 2, Color::White, 0);
    EXPECT_EQ(HexPixels(*diagonal), HexList({0xFFFEFEFE, 0xFF000000, 0xFF000000, //
                                             0xFF000000, 0xFFFEFEFE, 0xFF000000, //
                                             0xFF000000, 0xFF000000, 0xFFFEFEFE}));

    auto horizontal = MakeFilled(app, 3, 1, 0xFF000000);
    horizontal->DrawLine(2, 0, 0, 0, Color::White, 0); // through the fill: no line colour rounding
    EXPECT_EQ(HexPixels(*horizontal), HexList({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));

    auto translucent = MakeImage(app, 2, 2, {0xFF000000, 0, 0, 0x00FFFFFF});
    translucent->DrawLine(0, 0, 1, 1, Color(255, 255, 255, 128), 0);
    EXPECT_EQ(HexPixels(*translucent), HexList({0xFF808080, 0, 0, 0xFFFFFFFF}));

    auto additive = MakeFilled(app, 2, 2, 0x40646464);
    additive->DrawLine(0, 0, 1, 1, Color(50, 0, 255, 255), 1);
    EXPECT_EQ(HexPixels(*additive), HexList({0xFF9664FF, 0x40646464, 0x40646464, 0xFF9664FF}));
}

TEST_F(MemoryImageDrawTest, LineStepsOnePixelPerMajorStep) {
    struct Case {
        int x2, y2;
    };
    for (const Case& c : {Case{10, 3}, Case{3, 10}}) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        auto image = MakeFilled(app, 11, 11, 0);
        image->DrawLine(0, 0, c.x2, c.y2, Color::White, 0);
        const std::vector<uint32_t> pixels = Pixels(*image);
        int total = 0;
        for (int major = 0; major <= 10; ++major) {
            int inLine = 0;
            for (int minor = 0; minor < 11; ++minor) {
                const int x = c.x2 > c.y2 ? major : minor;
                const int y = c.x2 > c.y2 ? minor : major;
                inLine += pixels[size_t(y * 11 + x)] != 0;
            }
            EXPECT_EQ(inLine, 1) << "at " << major;
            total += inLine;
        }
        EXPECT_EQ(total, 11);
        EXPECT_EQ(pixels[size_t(c.y2 * 11 + c.x2)], 0xFFFEFEFEu); // ends on the end point
    }
}

TEST_F(MemoryImageDrawTest, AntiAliasedLine) {
    auto image = MakeFilled(app, 5, 3, 0);
    image->DrawLineAA(0, 0, 4, 2, Color::White, 0);
    EXPECT_EQ(HexPixels(*image), HexList({0xFFFEFEFE, 0x7FFEFEFE, 0, 0, 0,                   //
                                          0, 0x80FEFEFE, 0xFFFEFEFE, 0x7FFEFEFE, 0,          //
                                          0, 0, 0, 0x80FEFEFE, 0x7FFEFEFE}));

    // Additive anti-aliased lines draw nothing, but still count as a change.
    auto untouched = MakeFilled(app, 5, 3, 0);
    const int count = untouched->mBitsChangedCount;
    untouched->DrawLineAA(0, 0, 4, 2, Color::White, 1);
    EXPECT_EQ(Pixels(*untouched), std::vector<uint32_t>(15, 0u));
    EXPECT_EQ(untouched->mBitsChangedCount, count + 1);

    // End points in one pixel: no step, the pixel blended twice with e = 2621 (weight 245):
    // first alpha 245 and channels 254, then alpha 245 + 10 x 245 / 255 = 254, f = 245.
    untouched->DrawLineAA(1.2, 1.2, 1.7, 1.9, Color::White, 0);
    std::vector<uint32_t> onePixel(15, 0u);
    onePixel[1 * 5 + 1] = 0xFEFEFEFE;
    EXPECT_EQ(Pixels(*untouched), onePixel);
}

TEST_F(MemoryImageDrawTest, CoverageSpans) {
    auto image = MakeFilled(app, 3, 1, 0);
    const uint8_t coverage[] = {0, 255, 127};
    const ScanLineSpan span{0, 0, 3};
    image->FillScanLinesWithCoverage(&span, 1, Color(255, 0, 0), 0, coverage, 0, 0, 3, false);
    EXPECT_EQ(HexPixels(*image), HexList({0, 0xFFFE0000, 0x7FFE0000}));
}

TEST_F(MemoryImageDrawTest, NormalBlitBranches) {
    struct Case {
        const char* name;
        uint32_t src;
        uint32_t dest;
        bool opaqueDest; // scanned opaque: the run path
        Color color;
        uint32_t after;
    };
    const Case cases[] = {
        {"run path copies opaque", 0xFF112233, 0xFF445566, true, Color::White, 0xFF112233},
        {"run path blends translucent", 0x80FF0000, 0xFF0000FF, true, Color::White, 0xFF7F007F},
        {"run path skips transparent", 0x00FFFFFF, 0xFF445566, true, Color::White, 0xFF445566},
        {"per pixel, opaque over transparent black", 0xFF112233, 0, false, Color::White, 0xFF102132},
        {"per pixel, white over transparent", 0xFFFFFFFF, 0, false, Color::White, 0xFFFEFEFE},
        {"per pixel, translucent over transparent", 0x80FF0000, 0, false, Color::White, 0x80FE0000},
        {"per pixel, alpha 0 leaves the pixel", 0x00FFFFFF, 0x12345678, false, Color::White, 0x12345678},
        {"grey tint", 0xFFFFFFFF, 0, false, Color(128, 128, 128), 0xFF7E7F7E},
        {"colour tint", 0xFFFFFFFF, 0, false, Color(255, 0, 0), 0xFFFD0000},
        {"tint on an opaque destination still blends per pixel", 0xFFFFFFFF, 0xFF000000, true,
         Color(255, 0, 0), 0xFFFD0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool palettised : {false, true}) {
            SCOPED_TRACE(palettised ? "palettised source" : "32-bit source");
            auto src = MakeFilled(app, 2, 1, c.src);
            if (palettised) {
                ASSERT_TRUE(src->ConvertToPalette());
            }
            auto dest = c.opaqueDest ? MakeFilled(app, 2, 1, c.dest) : Created(2, 1);
            if (!c.opaqueDest) dest->GetBits()[0] = dest->GetBits()[1] = c.dest;
            dest->Blt(src.get(), 1, 0, Rect(0, 0, 1, 1), c.color, 0);
            EXPECT_EQ(HexPixels(*dest), HexList({c.dest, c.after}));
            EXPECT_TRUE(src->mDrawn);
        }
    }
}

TEST_F(MemoryImageDrawTest, RunPathStartsMidRun) {
    std::vector<uint32_t> row(300, 0xFF00FF00);
    std::fill(row.begin() + 150, row.end(), 0x00000000);
    auto src = MakeImage(app, 300, 1, row);
    auto dest = MakeFilled(app, 300, 1, 0xFF0000FF);
    dest->Blt(src.get(), 0, 0, Rect(100, 0, 150, 1), Color::White, 0);
    const std::vector<uint32_t> pixels = Pixels(*dest);
    for (int x = 0; x < 300; ++x) ASSERT_EQ(pixels[size_t(x)], x < 50 ? 0xFF00FF00u : 0xFF0000FFu) << x;
}

// Onto a picture that keeps its alpha, a blit of part of a source: its rows'
// pieces are cut at the source rectangle, and a source whose pixels changed is
// cut anew. Over transparent black, translucent red at 128 gives 0x80FE0000 and
// an opaque channel of 255 gives (255 * 255) >> 8 = 254.
TEST_F(MemoryImageDrawTest, AlphaKeepingBlitOfPartOfASourceFollowsItsPixels) {
    std::vector<uint32_t> pixels(80, 0xFF0000FF);
    std::fill(pixels.begin(), pixels.begin() + 10, 0x80FF0000u);
    std::fill(pixels.begin() + 10, pixels.begin() + 30, 0xFF00FF00u);
    std::fill(pixels.begin() + 30, pixels.begin() + 40, 0x00FFFFFFu);
    auto src = MakeImage(app, 40, 2, pixels);
    auto blit = [&] {
        auto dest = Created(40, 2);
        dest->Blt(src.get(), 0, 0, Rect(5, 0, 30, 2), Color::White, 0);
        return Pixels(*dest);
    };
    std::vector<uint32_t> expected(80, 0);
    std::fill(expected.begin(), expected.begin() + 5, 0x80FE0000u);
    std::fill(expected.begin() + 5, expected.begin() + 25, 0xFF00FE00u);
    std::fill(expected.begin() + 40, expected.begin() + 70, 0xFF0000FEu);
    EXPECT_EQ(blit(), expected);

    std::fill(src->GetBits(), src->GetBits() + 40, 0xFF0000FFu);
    src->BitsChanged();
    std::fill(expected.begin(), expected.begin() + 30, 0xFF0000FEu);
    EXPECT_EQ(blit(), expected);
}

TEST_F(MemoryImageDrawTest, VectorRunBlendMatchesTheFormula) {
    std::mt19937 random(7);
    std::vector<uint32_t> dest(1003), src(1003), expected(1003);
    for (size_t i = 0; i < dest.size(); ++i) {
        dest[i] = random();
        src[i] = random();
        expected[i] = Blend::BlendOpaque(dest[i], src[i]);
    }
    // The edge alphas too.
    const uint32_t alphas[] = {0, 1, 255};
    for (size_t k = 0; k < 3; ++k) {
        src[k] = (src[k] & 0xFFFFFF) | (alphas[k] << 24);
        expected[k] = Blend::BlendOpaque(dest[k], src[k]);
    }
    Blend::BlendRunOpaque(dest.data(), src.data(), int(dest.size()));
    EXPECT_EQ(dest, expected);
}

TEST_F(MemoryImageDrawTest, VectorPerPixelBlendMatchesTheFormula) {
    // Every pair of destination and source alpha, with random colours.
    std::mt19937 random(11);
    std::vector<uint32_t> dest, src, expected;
    for (uint32_t dA = 0; dA < 256; ++dA) {
        for (uint32_t a = 0; a < 256; ++a) {
            dest.push_back(dA << 24 | (random() & 0xFFFFFF));
            src.push_back(a << 24 | (random() & 0xFFFFFF));
            expected.push_back(Blend::BlendWhite(dest.back(), src.back()));
        }
    }
    Blend::BlendRunWhite(dest.data(), src.data(), int(dest.size()));
    EXPECT_EQ(dest, expected);
}

TEST_F(MemoryImageDrawTest, AdditiveBlit) {
    struct Case {
        const char* name;
        std::vector<uint32_t> src;
        uint32_t dest;
        Color color;
        std::vector<uint32_t> after;
    };
    const Case cases[] = {
        {"white saturates and keeps the alpha", {0xFFFFFFFF, 0xFF102030}, 0x80C8C8C8, Color::White,
         {0x80FFFFFF, 0x80D8E8F8}},
        {"source alpha weighs the add", {0x80FF0000, 0x00FFFFFF}, 0xFF101010, Color::White,
         {0xFF8F1010, 0xFF101010}},
        {"colour without source alpha", {0xFFFFFFFF, 0xFFFFFFFF}, 0xFF000000, Color(255, 0, 0, 128),
         {0xFF7F0000, 0xFF7F0000}},
        {"colour with source alpha", {0x80FFFFFF, 0x00FFFFFF}, 0xFF000000, Color(255, 255, 255, 128),
         {0xFF3F3F3F, 0xFF000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = MakeImage(app, 2, 1, c.src);
        auto dest = MakeFilled(app, 2, 1, c.dest);
        dest->Blt(src.get(), 0, 0, Rect(0, 0, 2, 1), c.color, 1);
        EXPECT_EQ(Pixels(*dest), c.after);
    }
}

TEST_F(MemoryImageDrawTest, BlitsThatDrawNothing) {
    auto src = MakeFilled(app, 1, 1, 0xFFFFFFFF);
    auto dest = MakeFilled(app, 1, 1, 0xFF000000);
    const int count = dest->mBitsChangedCount;
    dest->Blt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 2);
    Image inert;
    inert.mWidth = inert.mHeight = 1;
    dest->Blt(&inert, 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    dest->BltMirror(src.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>{0xFF000000});
    EXPECT_EQ(dest->mBitsChangedCount, count);
    EXPECT_TRUE(inert.mDrawn);
}

} // namespace
} // namespace Kivo
