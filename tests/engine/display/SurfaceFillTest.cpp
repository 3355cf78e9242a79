#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/display/SurfaceFill.h"
#include "tests/engine/display/SurfaceTestSupport.h"

namespace Kivo {
namespace {

TEST(SurfaceFillTest, RectanglesInEachFormat) {
    struct Case {
        int depth;
        Color color;
        bool additive;
        uint32_t before, after;
    };
    const Case cases[] = {
        {32, Color(255, 255, 255, 255), false, 0, 0xFEFEFE},
        {16, Color(255, 255, 255, 255), false, 0, 0xFFFF},
        {15, Color(255, 255, 255, 255), false, 0, 0x7FFF},
        {16, Color(255, 255, 255, 0), false, 0x8410, 0x8410},   // weight 0 keeps the channels
        {32, Color(10, 20, 30, 0), false, 0x123456, 0x123456},
        {32, Color(200, 100, 50, 128), false, 0x204060, 0x745249}, // half of each: 100+16, 50+32, 25+48
        {16, Color(255, 0, 0, 128), false, 0x001F, 0x780F},         // red 15 of 31, blue 31 to 15
        {16, Color(255, 255, 255, 255), true, 0x8410, 0xFFFF},  // every channel saturates
        {32, Color(255, 0, 0, 255), true, 0x101010, 0xFF1010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth * 100 + c.additive);
        SurfaceImage s(c.depth, 5, 4);
        s.FillRaw(c.before);
        const Rect r(1, 1, 3, 2);
        c.additive ? s.image->AdditiveFillRect(r, c.color) : s.image->NormalFillRect(r, c.color);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Get(x, y), r.Contains(x, y) ? c.after : c.before) << x << "," << y;
    }
}

// A row long enough for the four-pixel road and its tail, every channel value under the
// weights 1, 128 and 255: the same numbers as one pixel at a time.
TEST(SurfaceFillTest, TranslucentRowsMatchPixelByPixel) {
    const struct {
        Color color;
        uint32_t before, after;
    } cases[] = {
        {Color(200, 100, 50, 128), 0x204060, 0x745249},  // half of each: 100+16, 50+32, 25+48
        {Color(255, 255, 255, 255), 0x000000, 0xFEFEFE}, // opaque keeps its own rounding
        {Color(0, 0, 0, 1), 0xFFFFFF, 0xFEFEFE},         // 255 * 255 / 256 = 254
        {Color(0, 0, 0, 128), 0xFF808001, 0x404000},     // the top byte is dropped; 1 * 128 / 256 = 0
        {Color(255, 0, 0, 255), 0x12345678, 0xFE0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        SurfaceImage s(32, 11, 2);
        s.FillRaw(c.before);
        s.image->NormalFillRect(Rect(1, 0, 10, 2), c.color);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x) EXPECT_EQ(s.Get(x, y), x == 0 ? c.before : c.after) << x << "," << y;
    }
}

TEST(SurfaceFillTest, PlainLineWalk) {
    const std::set<std::pair<int, int>> line = {{2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 5}, {9, 5}};
    struct Case {
        int depth;
        Color color;
        uint32_t value;
    };
    const Case cases[] = {{16, Color(255, 255, 255), 0xF7DE}, {32, Color(255, 255, 255), 0xFEFEFE},
                          {16, Color(255, 0, 0), 0xF000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SurfaceImage s(c.depth, 12, 8);
        s.FillRaw(0);
        s.image->NormalDrawLine(2, 3, 9, 5, c.color);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) EXPECT_EQ(s.Get(x, y), line.count({x, y}) ? c.value : 0u) << x << "," << y;
    }
    // The same pixels walked backwards; and a y-major line whose next major
    // position lies past its end plots one pixel.
    SurfaceImage s(32, 12, 8);
    s.FillRaw(0);
    s.image->NormalDrawLine(9, 5, 2, 3, Color(255, 255, 255));
    for (const auto& [x, y] : line) EXPECT_EQ(s.Get(x, y), 0xFEFEFEu);
    s.FillRaw(0);
    s.image->NormalDrawLine(4.2, 4.1, 4.7, 4.9, Color(255, 255, 255));
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) lit += s.Get(x, y) != 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(s.Get(4, 4), 0xFEFEFEu);
}

TEST(SurfaceFillTest, AntiAliasedLineWeights) {
    struct Plot {
        int x, y;
        uint32_t weight;
    };
    const Plot plots[] = {{1, 1, 255}, {1, 2, 170}, {2, 2, 85},  {1, 3, 85},  {2, 3, 170}, {1, 4, 0},
                          {2, 4, 255}, {2, 5, 170}, {3, 5, 85},  {2, 6, 85},  {3, 6, 170}, {2, 7, 0},
                          {3, 7, 255}, {3, 8, 170}, {4, 8, 85},  {3, 9, 85},  {4, 9, 170}, {4, 10, 85}};
    SurfaceImage s(32, 6, 12);
    s.FillRaw(0);
    s.image->NormalDrawLineAA(1, 1, 4, 10, Color(255, 255, 255));
    std::set<std::pair<int, int>> seen;
    for (const Plot& p : plots) {
        SCOPED_TRACE(p.x * 100 + p.y);
        const uint32_t channel = (254 * p.weight) >> 8; // white is 254 per channel here
        EXPECT_EQ(s.Get(p.x, p.y), channel << 16 | channel << 8 | channel);
        seen.insert({p.x, p.y});
    }
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            if (!seen.count({x, y})) {
                EXPECT_EQ(s.Get(x, y), 0u) << x << "," << y;
            }

    // 565 blends in lanes with 5-bit weights: white is (30, 62, 30) in the surface
    // format, scaled by 31/32 at full weight.
    SurfaceImage w(16, 4, 4);
    w.FillRaw(0);
    w.image->NormalDrawLineAA(1, 1, 1, 1, Color(255, 255, 255)); // one pixel, plotted twice
    EXPECT_EQ(w.ChannelsAt(1, 1), (Rgb{29, 60, 29}));
}

TEST(SurfaceFillTest, AntiAliasedLineWithOpposedFractionsStaysInItsColumn) {
    // Both ends in column 3 but the fractional gradient points left.
    SurfaceImage s(32, 5, 8);
    s.FillRaw(0);
    s.image->NormalDrawLineAA(3.7, 0.5, 3.2, 7.5, Color(255, 255, 255));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(s.Get(0, y), 0u);
        EXPECT_EQ(s.Get(1, y), 0u);
        EXPECT_EQ(s.Get(2, y), 0u);
    }
}

TEST(SurfaceFillTest, CoverageFillWeightsEachPixel) {
    SurfaceImage s(32, 6, 3);
    s.FillRaw(0);
    const uint8_t coverage[2 * 4] = {255, 128, 0, 64, 1, 2, 3, 4};
    const ScanLineSpan spans[] = {{1, 2, 3}, {2, 1, 2}};
    // Coverage byte (0, 0) at pixel (2, 1): row 1 reads bytes 0..2 from x = 2.
    s.image->LockSurface();
    SurfaceFill::CoverageFill(s.image->GetLockedTarget(), spans, 2, Color(255, 255, 255, 255), coverage, 2, 1, 4);
    s.image->UnlockSurface();
    auto grey = [](uint32_t v) { return v << 16 | v << 8 | v; };
    // a = ((k + 1) * A) >> 8 and the pixel (c * a) >> 8 with c = 254 over black.
    EXPECT_EQ(s.Get(2, 1), grey((254 * 255) >> 8)); // byte 255 is not exactly c
    EXPECT_EQ(s.Get(3, 1), grey((254 * 128) >> 8));
    EXPECT_EQ(s.Get(4, 1), grey(0));
    // Row 2 from x = 1 starts one byte left of its coverage row: byte 3 (64), then byte 4 (1).
    EXPECT_EQ(s.Get(1, 2), grey((254 * 64) >> 8));
    EXPECT_EQ(s.Get(2, 2), grey(0));
    EXPECT_EQ(s.Get(0, 0), 0u);
}

} // namespace
} // namespace Kivo
