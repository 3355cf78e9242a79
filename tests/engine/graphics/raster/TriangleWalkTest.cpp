#include "engine/graphics/raster/TriangleWalk.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace Kivo {
namespace {

using TriWalk::AttrVertex;

// A square grid of visit counts (16x16 unless said), walked with no attributes.
struct Coverage {
    static constexpr int kSize = 16;
    int size;
    std::vector<uint32_t> counts;

    explicit Coverage(int side = kSize) : size(side), counts(size_t(side) * size_t(side), 0) {}
    void Draw(double x0, double y0, double x1, double y1, double x2, double y2) {
        DrawFixed(ToFx(x0), ToFx(y0), ToFx(x1), ToFx(y1), ToFx(x2), ToFx(y2));
    }
    void DrawFixed(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        AttrVertex<0> v[3] = {{x0, y0, {}}, {x1, y1, {}}, {x2, y2, {}}};
        auto count = [](uint32_t* p, const std::array<uint32_t, 0>&) { ++*p; };
        TriWalk::Walk<uint32_t>(v, counts.data(), uint32_t(size) * 4, count);
    }
    static int32_t ToFx(double value) { return static_cast<int32_t>(value * 65536.0); }
    uint32_t At(int x, int y) const { return counts[size_t(y) * size_t(size) + size_t(x)]; }
    int Total() const {
        int total = 0;
        for (uint32_t c : counts) total += static_cast<int>(c);
        return total;
    }
};

TEST(FixedFloor, ClearsTheFractionTowardMinusInfinity) {
    const struct {
        int32_t in, out;
    } cases[] = {{0, 0}, {0x18000, 0x10000}, {0x1ffff, 0x10000}, {-1, -0x10000}, {-0x8000, -0x10000},
                 {-0x10000, -0x10000}};
    for (const auto& c : cases) EXPECT_EQ(FixedFloor(c.in), c.out) << c.in;
}

TEST(TriangleWalk, RightTriangleCoversTopAndLeftEdgesOnly) {
    Coverage grid;
    grid.Draw(0, 0, 4, 0, 0, 4);
    EXPECT_EQ(grid.Total(), 10);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(grid.At(x, y), x < 4 - y ? 1u : 0u) << x << "," << y;
    }
    for (int x = 0; x < 6; ++x) EXPECT_EQ(grid.At(x, 4), 0u);
}

TEST(TriangleWalk, SharedEdgesAreDrawnOnce) {
    // A fan of four triangles around an off-grid centre: every covered pixel
    // is visited exactly once, and the union is the quad's pixel set.
    const double c[2] = {7.3, 6.6};
    const double corners[4][2] = {{1.2, 0.7}, {13.9, 2.1}, {12.4, 14.8}, {0.6, 11.3}};
    Coverage fan;
    for (int i = 0; i < 4; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 4];
        fan.Draw(c[0], c[1], a[0], a[1], b[0], b[1]);
    }
    Coverage halves;
    halves.Draw(corners[0][0], corners[0][1], corners[1][0], corners[1][1], corners[2][0], corners[2][1]);
    halves.Draw(corners[0][0], corners[0][1], corners[2][0], corners[2][1], corners[3][0], corners[3][1]);
    for (int i = 0; i < Coverage::kSize * Coverage::kSize; ++i) {
        EXPECT_LE(fan.counts[i], 1u) << i;
        EXPECT_LE(halves.counts[i], 1u) << i;
    }
    EXPECT_GT(fan.Total(), 100);
    EXPECT_EQ(fan.Total(), halves.Total());
}

TEST(TriangleWalk, SharedEdgeJustRightOfAWholeColumnLeavesNoGap) {
    // The shared edge runs from x = 7 + 2/65536 down to 7 + 1/65536; its
    // truncated slope carries it below 7.0 on the lower rows, and column 7
    // there belongs to the triangle on its right.
    Coverage grid(48);
    grid.DrawFixed(0x70002, 0x240000, 0x70001, 0x2A0000, 0x1028EB, 0x140000);
    grid.DrawFixed(0x70002, 0x240000, 0x70001, 0x2A0000, 0x20000, 0x270000);
    for (int y = 38; y <= 41; ++y) EXPECT_EQ(grid.At(7, y), 1u) << y;
    for (uint32_t c : grid.counts) EXPECT_LE(c, 1u);
}

TEST(TriangleWalk, QuadsSplitInTwoPaintEveryInnerPixelOnce) {
    // Random convex quads whose x lie a few 1/65536 above whole numbers, split
    // along one diagonal. A pixel more than 1.5 pixels inside every outer edge
    // must be painted exactly once; none twice.
    constexpr int kSide = 64;
    std::mt19937 random(2206);
    std::uniform_int_distribution<int> whole(2, kSide - 3), fraction(1, 6), fy(2 << 16, (kSide - 3) << 16);
    int checked = 0;
    for (int quad = 0; quad < 3000; ++quad) {
        int32_t x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = (whole(random) << 16) + fraction(random);
            y[i] = fy(random);
        }
        // Convex, counter-clockwise or clockwise throughout.
        double cross[4];
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4, k = (i + 2) % 4;
            cross[i] = double(x[j] - x[i]) * double(y[k] - y[j]) - double(y[j] - y[i]) * double(x[k] - x[j]);
        }
        const bool convex = (cross[0] > 0 && cross[1] > 0 && cross[2] > 0 && cross[3] > 0) ||
                            (cross[0] < 0 && cross[1] < 0 && cross[2] < 0 && cross[3] < 0);
        if (!convex) continue;
        Coverage grid(kSide);
        grid.DrawFixed(x[0], y[0], x[1], y[1], x[2], y[2]);
        grid.DrawFixed(x[0], y[0], x[2], y[2], x[3], y[3]);
        for (int py = 0; py < kSide; ++py) {
            for (int px = 0; px < kSide; ++px) {
                const uint32_t c = grid.At(px, py);
                ASSERT_LE(c, 1u) << "quad " << quad << " at " << px << "," << py;
                bool inner = true;
                for (int i = 0; i < 4 && inner; ++i) {
                    const int j = (i + 1) % 4;
                    const double ex = (x[j] - x[i]) / 65536.0, ey = (y[j] - y[i]) / 65536.0;
                    const double side = (ex * (py - y[i] / 65536.0) - ey * (px - x[i] / 65536.0)) *
                                        (cross[0] > 0 ? 1 : -1) / std::hypot(ex, ey);
                    inner = side > 1.5;
                }
                if (inner) {
                    ASSERT_EQ(c, 1u) << "quad " << quad << " at " << px << "," << py;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST(TriangleWalk, DegenerateTrianglesDrawNothing) {
    const double cases[][6] = {
        {1, 2.1, 5, 2.5, 3, 2.9},  // no whole row between top and bottom
        {1, 1, 5, 5, 3, 3},        // middle vertex on the long edge
        {2, 10.25, 9, 10.5, 4, 10.75},
    };
    for (const auto& t : cases) {
        Coverage grid;
        grid.Draw(t[0], t[1], t[2], t[3], t[4], t[5]);
        EXPECT_EQ(grid.Total(), 0) << t[1];
    }
}

TEST(TriangleWalk, EdgesAtWholePixels) {
    // Left edge at x = 5.0 draws column 5; right edge at 9.0 leaves column 9;
    // top at y = 2.0 draws row 2; bottom at 8.0 leaves row 8.
    Coverage grid;
    grid.Draw(5, 2, 9, 2, 5, 8);
    EXPECT_EQ(grid.At(5, 2), 1u);
    EXPECT_EQ(grid.At(8, 2), 1u);
    EXPECT_EQ(grid.At(9, 2), 0u);
    EXPECT_EQ(grid.At(5, 7), 1u);
    EXPECT_EQ(grid.At(5, 8), 0u);
    EXPECT_EQ(grid.At(4, 3), 0u);
}

TEST(TriangleWalk, PitchActsAsTheNextLowerMultipleOfThePixelSize) {
    // 1030 bytes give a stride of 257 pixels: row 1 starts at word 257.
    std::vector<uint32_t> pixels(257 * 3, 0);
    AttrVertex<0> v[3] = {{0, 0, {}}, {1 << 16, 0, {}}, {0, 2 << 16, {}}};
    auto mark = [](uint32_t* p, const std::array<uint32_t, 0>&) { *p = 1; };
    TriWalk::Walk<uint32_t>(v, pixels.data(), 1030, mark);
    EXPECT_EQ(pixels[0], 1u);
    EXPECT_EQ(pixels[1], 0u);
    EXPECT_EQ(pixels[256], 0u);
    EXPECT_EQ(pixels[257], 1u);
    EXPECT_EQ(pixels[258], 0u);
}

TEST(TriangleWalk, AttributesInterpolateFromTheLongEdge) {
    // u runs 0 .. 8 across an 8-pixel-wide row; the pixel at column x reads x.
    AttrVertex<1> v[3] = {{0, 0, {0}}, {8 << 16, 0, {8 << 16}}, {0, 8 << 16, {0}}};
    std::vector<uint32_t> pixels(8 * 8, 0xffffffff);
    auto store = [](uint32_t* p, const std::array<uint32_t, 1>& k) { *p = k[0] >> 16; };
    TriWalk::Walk<uint32_t>(v, pixels.data(), 8 * 4, store);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels[x], static_cast<uint32_t>(x));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[4 * 8 + x], static_cast<uint32_t>(x));
}

TEST(TriangleWalk, SliverOutsideTheFixedRangeStaysInsideItsBounds) {
    // Crosses row 4 while dropping 0.002 pixel: its long edge's slope does not
    // fit 16.16, and unchecked it would reach column 8.
    const double unit = 1.0 / 65536;
    Coverage grid;
    grid.Draw(353921 * unit, 262018 * unit, 131072 * unit, 262146 * unit, 406346 * unit, 262139 * unit);
    for (int y = 0; y < Coverage::kSize; ++y) {
        for (int x = 0; x < Coverage::kSize; ++x) {
            if (y != 4 || x < 2 || x > 6) {
                EXPECT_EQ(grid.At(x, y), 0u) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace Kivo
