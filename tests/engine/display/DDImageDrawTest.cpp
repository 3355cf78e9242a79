#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Matrix3.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/SWTri.h"
#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Records the fills the line dispatch hands on.
struct RecordingImage : DDImage {
    using DDImage::DDImage;
    std::vector<Rect> fills;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override {
        fills.push_back(rect);
        DDImage::FillRect(rect, color, drawMode);
    }
};

enum class Road { Software, Memory, Blitter, Nothing };

TEST(DDImageDrawTest, BlitRoadByDestinationAndSource) {
    enum Dest { Opaque, Transparent, Translucent, CursorArea, Screen };
    struct Case {
        const char* name;
        Dest dest;
        bool is3D;
        bool surfaceSource;
        Color color;
        Road road;
    };
    const Color white = Color::White;
    const Case cases[] = {
        {"opaque image", Opaque, false, true, white, Road::Software},
        {"transparent image", Transparent, false, true, white, Road::Memory},
        {"translucent image", Translucent, false, true, white, Road::Memory},
        {"image while 3-D draws", Opaque, true, true, white, Road::Memory},
        {"cursor area while 3-D draws", CursorArea, true, true, white, Road::Software},
        {"screen in software", Screen, false, false, white, Road::Software},
        {"3-D screen, surface source", Screen, true, true, white, Road::Blitter},
        {"3-D screen, tinted", Screen, true, true, Color(255, 0, 0), Road::Nothing},
        {"3-D screen, memory source", Screen, true, false, white, Road::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayFixture f(32, 8, 6);
        ASSERT_EQ(f.Init(), RESULT_OK);
        std::unique_ptr<DDImage> own;
        DDImage* dest = nullptr;
        switch (c.dest) {
        case Opaque: own = f.MakeImage(2, 1, {kBlack, kBlack}); break;
        case Transparent: own = f.MakeImage(2, 1, {kBlack, 0}); break;
        case Translucent: own = f.MakeImage(2, 1, {kBlack, 0x80000000}); break;
        case CursorArea: dest = f.display->mNewCursorAreaImage.get(); break;
        case Screen: dest = f.display->GetScreenImage(); break;
        }
        if (own) {
            own->GenerateSurface();
            dest = own.get();
        }
        auto src = f.MakeImage(1, 1, {0xFF123456});
        if (c.surfaceSource) {
            ASSERT_TRUE(src->GenerateSurface());
        }
        f.display->mIs3D = c.is3D;
        const bool hadSurface = dest->mSurface != nullptr;
        dest->Blt(src.get(), 0, 0, Rect(0, 0, 1, 1), c.color, 0);
        f.display->mIs3D = false;
        EXPECT_TRUE(src->mDrawn);
        switch (c.road) {
        case Road::Software:
            ASSERT_TRUE(dest->mSurface);
            EXPECT_EQ(dest->mSurface->GetPixel(0, 0) & 0xFFFFFF, 0x123456u);
            EXPECT_EQ(dest->mBits, nullptr); // the surface holds the picture
            break;
        case Road::Memory:
            ASSERT_NE(dest->GetBits(), nullptr);
            // An opaque destination takes the pixel as it is; one with transparent or
            // translucent pixels blends it with f = 255: each channel c x 255 >> 8.
            EXPECT_EQ(dest->GetBits()[0], c.dest == Opaque ? 0xFF123456u : 0xFF113355u);
            if (!dest->mOutsideSurface) {
                EXPECT_EQ(dest->mSurface, nullptr);
            }
            break;
        case Road::Blitter:
            EXPECT_EQ(dest->mSurface->GetPixel(0, 0), src->mSurface->GetPixel(0, 0));
            break;
        case Road::Nothing:
            EXPECT_EQ(dest->mSurface->GetPixel(0, 0) & 0xFFFFFF, 0u);
            break;
        }
        if (c.road != Road::Memory) {
            EXPECT_EQ(dest->mSurface != nullptr, hadSurface);
        }
    }
}

TEST(DDImageDrawTest, StraightLinesBecomeFills) {
    DisplayFixture f(32, 16, 8);
    ASSERT_EQ(f.Init(), RESULT_OK);
    RecordingImage image(f.display);
    std::vector<uint32_t> black(16 * 8, kBlack);
    image.SetBits(black.data(), 16, 8);
    image.DrawLine(10.7, 5.2, 3.2, 5.2, Color::White, 0);
    image.DrawLine(2.5, 6.9, 2.5, 1.2, Color::White, 0);
    ASSERT_EQ(image.fills.size(), 2u);
    EXPECT_EQ(image.fills[0], Rect(3, 5, 8, 1));
    EXPECT_EQ(image.fills[1], Rect(2, 1, 1, 6));
    ASSERT_TRUE(image.mSurface);
    EXPECT_EQ(image.mSurface->GetPixel(3, 5), 0xFEFEFEu);
    EXPECT_EQ(image.mSurface->GetPixel(2, 1), 0xFEFEFEu);
}

TEST(DDImageDrawTest, WithoutSoftwareAccessFillsAndPlainLinesDrawNothing) {
    DisplayFixture f(32, 8, 6);
    ASSERT_EQ(f.Init(), RESULT_OK);
    DDImage* screen = f.display->GetScreenImage();
    screen->mNoSoftwareAccess = true;
    Graphics g(screen);
    g.SetColor(Color::White);
    g.FillRect(0, 0, 2, 2);
    g.DrawLine(0, 3, 5, 5);
    EXPECT_EQ(screen->mSurface->GetPixel(0, 0), 0u);
    EXPECT_EQ(screen->mSurface->GetPixel(5, 5), 0u);
    screen->DrawLineAA(0, 3, 5, 5, Color::White, 0); // the anti-aliased line still draws
    // White is 0xFEFEFE in the surface's format. An x-major walk of g = 2/5 x 65536 = 26214:
    // weights 255 at (0, 3); 153 and 102 below; 51 and 204; 204 and 51 (the error passes
    // 0xFFFF: a row down); 102 and 153; the end (5, 5) with 102. Each weight w gives
    // 0xFE x w >> 8 per channel over black.
    const std::vector<std::vector<uint32_t>> rows = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0xFDFDFD, 0x979797, 0x323232, 0, 0, 0, 0, 0},
        {0, 0x656565, 0xCACACA, 0xCACACA, 0x656565, 0, 0, 0},
        {0, 0, 0, 0x323232, 0x979797, 0x656565, 0, 0},
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(screen->mSurface->GetPixel(x, y), rows[size_t(y)][size_t(x)]) << x << "," << y;
    screen->mNoSoftwareAccess = false;
}

// An image with translucent pixels never gets a surface; these draw into its pixels.
TEST(DDImageDrawTest, WithoutASurfaceTheMemoryPixelsTakeTheDrawing) {
    DisplayFixture f(32, 8, 6);
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto src = f.MakeImage(2, 2, {kWhite, kWhite, kWhite, kWhite});
    const uint8_t coverage[4] = {255, 255, 255, 255};
    const ScanLineSpan spans[] = {{1, 0, 2}};
    std::vector<TriVertex> triangle = {TriVertex(0, 0, 0, 0), TriVertex(4, 0, 1, 0), TriVertex(0, 4, 0, 1)};
    const Rect all(0, 0, 4, 4);
    const std::pair<const char*, std::function<void(DDImage&)>> draws[] = {
        {"coverage", [&](DDImage& d) { d.FillScanLinesWithCoverage(spans, 1, Color::White, 0, coverage, 0, 0, 2, false); }},
        {"matrix", [&](DDImage& d) {
             Matrix3 m;
             d.BltMatrix(src.get(), 1, 1, m, all, Color::White, 0, Rect(0, 0, 2, 2), false);
         }},
        {"triangles", [&](DDImage& d) { d.BltTrianglesTex(src.get(), triangle.data(), 1, all, Color::White, 0, 0, 0, false); }},
        {"mirror", [&](DDImage& d) { d.BltMirror(src.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 0); }},
        {"fast stretch", [&](DDImage& d) { d.StretchBlt(src.get(), all, Rect(0, 0, 2, 2), all, Color::White, 0, true); }},
        {"mirrored stretch",
         [&](DDImage& d) { d.StretchBltMirror(src.get(), all, Rect(0, 0, 2, 2), all, Color::White, 0, true); }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> pixels(16, 0x80000000);
        DDImage dest(f.display);
        dest.SetBits(pixels.data(), 4, 4);
        draw(dest);
        EXPECT_EQ(dest.mSurface, nullptr);
        ASSERT_NE(dest.GetBits(), nullptr);
        const uint32_t* bits = dest.GetBits();
        const std::string what = name;
        if (what == "coverage" || what == "mirror") {
            // Opaque white over the translucent black by the memory blends: alpha 128 + 127 =
            // 255 and each channel 255 x 255 >> 8 = 254, for the coverage byte 255 (weight
            // (255 + 1) x 255 >> 8 = 255) and for the mirrored pixel alike.
            EXPECT_EQ(bits[1 * 4 + 1], 0xFFFEFEFEu);
        } else if (what == "matrix" || what == "triangles") {
            // The rasteriser writes a sample of alpha 240 or more as it is: opaque white. The
            // matrix centres the 2 x 2 picture on (1, 1), so it covers pixels 0 and 1 of both
            // rows and columns; the triangle covers the pixels whose centres lie above x + y = 4.
            EXPECT_EQ(bits[0], kWhite);
            EXPECT_EQ(bits[1 * 4 + 1], kWhite);
            EXPECT_EQ(bits[3 * 4 + 2], 0x80000000u);
            EXPECT_EQ(bits[2 * 4 + 3], 0x80000000u);
            const uint32_t beside = what == "matrix" ? 0x80000000u : kWhite; // (2, 0) and (0, 2)
            EXPECT_EQ(bits[0 * 4 + 2], beside);
            EXPECT_EQ(bits[2 * 4 + 0], beside);
        } else {
            // Both stretches cover the whole 4 x 4 picture with the white pixels, each blended
            // as the memory blit does: 0xFFFEFEFE everywhere.
            EXPECT_EQ(std::vector<uint32_t>(bits, bits + 16), std::vector<uint32_t>(16, 0xFFFEFEFEu));
        }
    }
}

TEST(DDImageDrawTest, MirroredMemoryBlitFlipsTheSource) {
    DisplayFixture f(32, 8, 6);
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto src = f.MakeImage(3, 1, {0xFF110000, 0xFF002200, 0xFF000033});
    std::vector<uint32_t> pixels(4, 0x80000000);
    DDImage dest(f.display);
    dest.SetBits(pixels.data(), 4, 1);
    dest.BltMirror(src.get(), 1, 0, Rect(0, 0, 3, 1), Color::White, 0);
    // Each pixel keeps the one channel of its source column, blended over the translucent
    // black: alpha 128 + 127 = 255, the source weighted 255 / 256 (0x33 -> 0x32, 0x22 -> 0x21,
    // 0x11 -> 0x10) and the destination's zero channels by 1 / 256.
    const uint32_t* bits = dest.GetBits();
    EXPECT_EQ(std::vector<uint32_t>(bits, bits + 4), (std::vector<uint32_t>{0x80000000, 0xFF000032, 0xFF002100, 0xFF100000}));
}

TEST(DDImageDrawTest, SmoothStretchDarkensTranslucentPixelsOnce) {
    for (int depth : {32, 16}) {
        SCOPED_TRACE(depth);
        DisplayFixture f(depth, 8, 6);
        ASSERT_EQ(f.Init(), RESULT_OK);
        auto src = f.MakeImage(2, 1, {0x20FFFFFF, 0x20FFFFFF});
        auto onSurface = f.MakeImage(4, 1, {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080});
        ASSERT_TRUE(onSurface->GenerateSurface());
        MemoryImage inMemory(&f.app);
        const uint32_t grey[4] = {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080};
        inMemory.SetBits(grey, 4, 1);
        for (Image* dest : {static_cast<Image*>(onSurface.get()), static_cast<Image*>(&inMemory)})
            dest->StretchBlt(src.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, false);
        // White of alpha 32 over grey 128. In memory the smooth stretch blends its filtered
        // alpha 32 itself: 128 x 224 >> 8 plus 255 x 32 >> 8, 143. On the surface the
        // smoothed picture is blitted: the native word (255 x 33) >> 8 = 32 over
        // 128 x 224 >> 8 = 112 gives 144, one less when the filtered alpha rounds to 31;
        // at 16 bits the blue lane's 16 is scaled by 28 / 32 to 14 and the native 32 >> 3
        // (or 31 >> 3) added: 18 or 17 of 31. Scaled by its alpha twice it would fall
        // below the grey.
        const uint32_t blue = onSurface->mSurface->GetPixel(1, 0) & f.display->mBlueMask;
        const uint32_t memoryValue = inMemory.GetBits()[1] & 0xFF;
        EXPECT_EQ(memoryValue, 143u);
        if (depth == 32) {
            EXPECT_TRUE(blue == 144 || blue == 143) << blue;
        } else {
            EXPECT_TRUE(blue == 18 || blue == 17) << blue;
        }
    }
}

TEST(DDImageDrawTest, CoverageOnTheDirect3DScreenLeavesTheCallersSpans) {
    DisplayFixture f(32, 16, 8);
    ASSERT_EQ(f.Init(), RESULT_OK);
    const uint8_t coverage[16 * 8] = {};
    ScanLineSpan spans[] = {{4, 10, 3}, {5, 8, 2}};
    f.display->mIs3D = true;
    f.display->GetScreenImage()->FillScanLinesWithCoverage(spans, 2, Color::White, 0, coverage, 0, 0, 16, false);
    f.display->mIs3D = false;
    EXPECT_EQ(spans[0].mY, 4);
    EXPECT_EQ(spans[0].mX, 10);
    EXPECT_EQ(spans[1].mY, 5);
    EXPECT_EQ(spans[1].mX, 8);
}

// Each depth draws through the span functions of its own format: an opaque
// texel keeps the top bits of each channel, a half-transparent white one over
// black blends to about half.
TEST(DDImageDrawTest, MatrixAndTriangleBlitsReachTheRasteriserOnEachFormat) {
    const struct {
        int depth, tag;
        uint32_t opaque, blended;
    } cases[] = {
        {32, 0x888, 0x2080F0, 0x7F7F7F}, // 255 x 128 >> 8 = 127
        {16, 0x565, 0x241e, 0x7bef},     // (4, 32, 30); (15, 31, 15)
        {15, 0x555, 0x121e, 0x3def},     // (4, 16, 30); (15, 15, 15)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        DisplayFixture f(c.depth, 8, 6);
        ASSERT_EQ(f.Init(), RESULT_OK);
        auto dest = f.MakeImage(4, 4, std::initializer_list<uint32_t>{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                                                                      kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                                                                      kBlack, kBlack, kBlack, kBlack});
        ASSERT_TRUE(dest->GenerateSurface());
        ASSERT_TRUE(dest->LockSurface());
        EXPECT_EQ(dest->GetSurfaceFormatTag(), c.tag);
        dest->UnlockSurface();
        const uint32_t blue = 0xFF2080F0;
        auto src = f.MakeImage(2, 2, {blue, blue, blue, blue});
        Matrix3 m;
        dest->BltMatrix(src.get(), 2, 2, m, Rect(0, 0, 4, 4), Color::White, 0, Rect(0, 0, 2, 2), false);
        EXPECT_TRUE(src->mDrawn);
        EXPECT_NE(dest->mSurface, nullptr);
        EXPECT_EQ(dest->mBits, nullptr);
        EXPECT_EQ(dest->mSurface->GetPixel(2, 2) & 0xFFFFFF, c.opaque);

        auto half = f.MakeImage(1, 1, {0x80FFFFFF});
        const TriVertex triangle[3] = {TriVertex(0, 0, 0, 0), TriVertex(1, 0, 1, 0), TriVertex(0, 1, 0, 1)};
        dest->BltTrianglesTex(half.get(), triangle, 1, Rect(0, 0, 4, 4), Color::White, 0, 0, 0, false);
        EXPECT_EQ(dest->mSurface->GetPixel(0, 0) & 0xFFFFFF, c.blended);
        EXPECT_EQ(dest->mSurface->GetPixel(3, 3) & 0xFFFFFF, 0u);
    }
}

} // namespace
} // namespace Kivo
