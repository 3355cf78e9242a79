#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "tests/engine/display/SurfaceTestSupport.h"

namespace Kivo {
namespace {

// A 4 x 4 source of identical texels drawn at (x, y), angle 0, onto a 16 x 28 surface.
struct Rotated {
    SurfaceImage s;
    std::unique_ptr<DDImage> src;

    Rotated(int depth, uint32_t texel, uint32_t before) : s(depth, 16, 28) {
        s.FillRaw(before);
        src = std::make_unique<DDImage>(s.f.display);
        std::vector<uint32_t> pixels(16, texel);
        src->SetBits(pixels.data(), 4, 4);
    }
    void Draw(float x, float y, const Color& color = Color::White, int drawMode = 0, double angle = 0) {
        s.image->BltRotated(src.get(), x, y, Rect(0, 0, 4, 4), Rect(0, 0, 16, 28), color, drawMode, angle, 0, 0);
    }
    // The pixels that changed from `before`.
    std::vector<std::pair<int, int>> Changed(uint32_t before) const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 16; ++x)
                if (s.Get(x, y) != before) out.push_back({x, y});
        return out;
    }
};

TEST(SurfaceRotateTest, SpanLimitsKeepEveryBlockInsideTheSource) {
    Rotated r(32, 0xFFFFFFFF, 0xFF000000);
    r.Draw(10, 20);
    const std::vector<std::pair<int, int>> expected = {{11, 20}, {12, 20}, {11, 21}, {12, 21}, {11, 22}, {12, 22}};
    EXPECT_EQ(r.Changed(0xFF000000), expected);
    EXPECT_EQ(r.s.Get(11, 20), 0x00FDFDFDu); // 253, top byte 0

    Rotated half(32, 0xFFFFFFFF, 0xFF000000);
    half.Draw(10.5f, 20.5f);
    std::vector<std::pair<int, int>> three;
    for (int y = 21; y <= 23; ++y)
        for (int x = 11; x <= 13; ++x) three.push_back({x, y});
    EXPECT_EQ(half.Changed(0xFF000000), three);
    EXPECT_EQ(half.s.Get(12, 22), 0x00FBFBFBu);
    Rotated overWhite(32, 0xFFFFFFFF, 0xFFFFFFFF);
    overWhite.Draw(10.5f, 20.5f);
    EXPECT_EQ(overWhite.s.Get(12, 22), 0x00FEFEFEu);
}

TEST(SurfaceRotateTest, WritersByFormatColourAndMode) {
    struct Case {
        int depth;
        bool rgbOrder;
        Color color;
        int drawMode;
        uint32_t texel, before;
        Rgb after;
    };
    const Color white = Color::White;
    const Case cases[] = {
        {16, true, white, 0, 0xFFFF0000, 0x0000, {31, 0, 0}},
        {16, true, white, 0, 0xFFFFFFFF, 0x0000, {31, 63, 31}},
        {16, true, white, 0, 0x80FFFFFF, 0x0000, {15, 31, 15}},
        {16, true, white, 0, 0x80FFFFFF, 0xFFFF, {30, 62, 30}},
        {16, false, white, 0, 0xFFFF0000, 0x0000, {31, 0, 0}}, // the generic writer agrees
        {16, false, white, 0, 0xFFFFFFFF, 0x0000, {31, 63, 31}},
        {16, false, white, 0, 0x80FFFFFF, 0x0000, {15, 31, 15}},
        {16, false, white, 0, 0x80FFFFFF, 0xFFFF, {30, 62, 30}},
        {15, true, white, 0, 0xFFFFFFFF, 0x0000, {31, 31, 31}},
        {32, true, Color(255, 255, 255, 128), 0, 0xFFC86432, 0xFF000000, {99, 49, 24}},
        {32, true, Color(255, 0, 0, 255), 1, 0xFFC86432, 0xFF101010, {213, 16, 16}},
        {16, true, white, 1, 0xFF808080, 0x8410, {30, 63, 31}},
        {32, true, white, 0, 0x00FFFFFF, 0xFF123456, {0x12, 0x34, 0x56}}, // alpha 0 keeps the channels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.rgbOrder << " " << c.drawMode << " " << std::hex
                                        << c.texel);
        Rotated r(c.depth, c.texel, c.before);
        const bool saved = gDisplayIsRGBOrder;
        gDisplayIsRGBOrder = c.rgbOrder;
        r.Draw(10, 20, c.color, c.drawMode);
        gDisplayIsRGBOrder = saved;
        EXPECT_EQ(r.s.ChannelsAt(11, 21), c.after);
        if (c.depth == 32) {
            EXPECT_EQ(r.s.Get(11, 21) >> 24, 0u);
        }
    }
}

TEST(SurfaceRotateTest, FloatBlitIsTheRotatedBlitAtAngleZero) {
    Rotated rotated(32, 0xFFFFFFFF, 0xFF000000);
    rotated.Draw(10.5f, 20.5f);
    Rotated plain(32, 0xFFFFFFFF, 0xFF000000);
    plain.s.image->BltF(plain.src.get(), 10.5f, 20.5f, Rect(0, 0, 4, 4), Rect(0, 0, 16, 28), Color::White, 0);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(plain.s.Get(x, y), rotated.s.Get(x, y)) << x << "," << y;
}

TEST(SurfaceRotateTest, NegativeAnglesBoundVUpwardFromZero) {
    // Opaque white over black at (10, 20): at -0.5 dv is negative, so v's
    // backward bound counts from 0; at -2.0 both steps are negative.
    struct Case {
        int depth;
        double angle;
        std::vector<std::pair<int, int>> drawn; // in row order
        std::vector<Rgb> channels;
    };
    const Rgb c252{252, 252, 252}, c251{251, 251, 251}, w565{31, 63, 31}, g62{31, 62, 31};
    const Case cases[] = {
        {32, -0.5, {{10, 21}, {11, 21}, {10, 22}, {11, 22}}, {c252, c252, c251, c252}},
        {16, -0.5, {{10, 21}, {11, 21}, {10, 22}, {11, 22}}, {w565, w565, g62, w565}},
        {32, -2.0, {{8, 20}, {8, 21}}, {c252, c252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, angle " << c.angle);
        const uint32_t black = c.depth == 32 ? 0xFF000000 : 0;
        Rotated r(c.depth, 0xFFFFFFFF, black);
        r.Draw(10, 20, Color::White, 0, c.angle);
        std::vector<std::pair<int, int>> changed = r.Changed(black);
        std::sort(changed.begin(), changed.end(),
                  [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
        EXPECT_EQ(changed, c.drawn);
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_EQ(r.s.ChannelsAt(c.drawn[i].first, c.drawn[i].second), c.channels[i]) << i;
        }
    }
    Rotated fixture(32, 0xFFFFFFFF, 0xFF000000);
    fixture.Draw(10, 20, Color::White, 0, -0.5);
    EXPECT_EQ(fixture.s.Get(11, 21), 0x00FCFCFCu);
}

TEST(SurfaceRotateTest, TurnedAndThinSources) {
    // Turned by pi (du = -0x10000, dv = 0) the walk runs backwards through the
    // source. The box starts at t(5.9999996) = 5 (the float sine of pi is below 0),
    // so u starts at 4.99998 and only index 3 of each row keeps its block inside;
    // row 16 starts at v = 3.99998 and is skipped. Each drawn pixel has S = 254.
    Rotated turned(32, 0xFFFFFFFF, 0xFF000000);
    turned.Draw(10, 20, Color::White, 0, M_PI);
    EXPECT_EQ(turned.Changed(0xFF000000), (std::vector<std::pair<int, int>>{{8, 17}, {8, 18}, {8, 19}}));
    EXPECT_EQ(turned.s.Get(8, 18), 0x00FDFDFDu);
    // Turned by pi / 2 (du = 0, dv = 0x10000) at (10, 10): columns 11 and 12 of rows 8 and 9.
    Rotated quarter(32, 0xFFFFFFFF, 0xFF000000);
    quarter.Draw(10, 10, Color::White, 0, M_PI / 2);
    EXPECT_EQ(quarter.Changed(0xFF000000),
              (std::vector<std::pair<int, int>>{{11, 8}, {12, 8}, {11, 9}, {12, 9}}));
    EXPECT_EQ(quarter.s.Get(12, 9), 0x00FDFDFDu);

    SurfaceImage s(32, 8, 8);
    s.FillRaw(0);
    auto thin = s.Source(1, 4, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    for (double angle : {0.0, 0.5, 2.0}) s.image->BltRotated(thin.get(), 3, 2, Rect(0, 0, 1, 4), Rect(0, 0, 8, 8),
                                                               Color::White, 0, angle, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.Get(x, y), 0u);
}

} // namespace
} // namespace Kivo
