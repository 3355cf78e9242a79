#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleSpans16.h"
#include "engine/graphics/raster/TriangleStrip.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Kivo {
namespace {

using namespace RasterTest;

// A 16-bit pixel by its fields. Red and blue keep the same five bits in both
// formats; green has six in 565 and five in 555.
struct Px {
    uint32_t r, g565, g555, b;
    uint16_t Word565() const { return static_cast<uint16_t>(r << 11 | g565 << 5 | b); }
    uint16_t Word555() const { return static_cast<uint16_t>(r << 10 | g555 << 5 | b); }
};
constexpr Px kBlack{0, 0, 0, 0};
constexpr Px kWhitePx{31, 63, 31, 31};
constexpr Px kSome{5, 10, 5, 7}; // an old pixel that shows when it is left alone

// The 565 and 555 member with the same flags.
struct Members {
    TriangleSpanFunc f565, f555;
};
#define MEMBERS(name) Members{TriangleSpanFunc_565_##name, TriangleSpanFunc_555_##name}

struct Case16 {
    const char* what;
    Members members;
    Px dest;
    std::vector<uint32_t> texels; // a square texture
    TriColor color;
    PixelInputs in;
    Px expected;
};

void RunCases(const std::vector<Case16>& cases) {
    for (const Case16& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 1;
        while (static_cast<size_t>(width * width) < c.texels.size()) ++width;
        EXPECT_EQ(DrawOnePixel16(c.members.f565, c.dest.Word565(), c.texels, width, c.color, c.in),
                  c.expected.Word565())
            << "565";
        EXPECT_EQ(DrawOnePixel16(c.members.f555, c.dest.Word555(), c.texels, width, c.color, c.in),
                  c.expected.Word555())
            << "555";
    }
}

const std::vector<uint32_t> kWhiteTexel = {0xffffffff};
std::vector<uint32_t> Texel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return {Argb(a, r, g, b)}; }
std::vector<uint32_t> Uniform3x3(uint32_t texel) { return std::vector<uint32_t>(9, texel); }
PixelInputs Vertex(double a, double r, double g, double b) { return {0.5, 0.5, Fx(a), Fx(r), Fx(g), Fx(b)}; }
PixelInputs At(double u, double v) { return {u, v}; }
PixelInputs RawVertex(int32_t a, int32_t r, int32_t g, int32_t b) { return {0.5, 0.5, a, r, g, b}; }

constexpr int32_t kFull = 255 << 16;

TEST(TriangleSpans16, UntexturedVertexColours) {
    RunCases({
        {"alpha 240.0 blends with weight 240", MEMBERS(UntexturedVertex), kWhitePx, kWhiteTexel, kWhite,
         RawVertex(0xf00000, kFull, kFull, kFull), {29, 60, 29, 29}},
        {"just above 240.0 is opaque", MEMBERS(UntexturedVertex), kSome, kWhiteTexel, kWhite,
         RawVertex(0xf00001, Fx(255), Fx(128), Fx(64)), {31, 32, 16, 8}},
        {"alpha 8.0 is left alone", MEMBERS(UntexturedVertex), kSome, kWhiteTexel, kWhite,
         RawVertex(0x80000, kFull, kFull, kFull), kSome},
        {"just above 8.0 blends with weight 8", MEMBERS(UntexturedVertex), kWhitePx, kWhiteTexel, kWhite,
         RawVertex(0x80001, kFull, kFull, kFull), {29, 60, 29, 29}},
        {"black at 128.0 over white", MEMBERS(UntexturedVertex), kWhitePx, kWhiteTexel, kWhite,
         Vertex(128, 0, 0, 0), {14, 29, 14, 14}},
        {"drawing alpha 128 blends with weight 127", MEMBERS(UntexturedGlobalVertex), kBlack, kWhiteTexel,
         {128, 255, 255, 255}, Vertex(255, 255, 255, 255), {15, 31, 15, 15}},
    });
}

TEST(TriangleSpans16, TexturedWithoutTheAlphaFlag) {
    const PixelInputs centre = At(1.5, 1.5);
    RunCases({
        {"plain white", MEMBERS(Opaque), kSome, kWhiteTexel, kWhite, {}, kWhitePx},
        {"plain 128", MEMBERS(Opaque), kSome, Texel(255, 128, 128, 128), kWhite, {}, {16, 32, 16, 16}},
        {"plain pure red", MEMBERS(Opaque), kSome, Texel(255, 255, 0, 0), kWhite, {}, {31, 0, 0, 0}},
        {"plain pure green", MEMBERS(Opaque), kSome, Texel(255, 0, 255, 0), kWhite, {}, {0, 63, 31, 0}},
        {"plain pure blue", MEMBERS(Opaque), kSome, Texel(255, 0, 0, 255), kWhite, {}, {0, 0, 0, 31}},
        {"channels of 7", MEMBERS(Opaque), kSome, Texel(255, 7, 7, 7), kWhite, {}, {0, 1, 0, 0}},
        {"channels of 8", MEMBERS(Opaque), kSome, Texel(255, 8, 8, 8), kWhite, {}, {1, 2, 1, 1}},
        {"channels of 15", MEMBERS(Opaque), kSome, Texel(255, 15, 15, 15), kWhite, {}, {1, 3, 1, 1}},
        {"texel alpha plays no part", MEMBERS(Opaque), kSome, Texel(0, 255, 255, 255), kWhite, {}, kWhitePx},
        {"index past the texture", MEMBERS(Opaque), kSome, kWhiteTexel, kWhite, At(1.5, 0.5), kBlack},
        {"bilinear over transparent texels", MEMBERS(OpaqueBilinear), kSome, Uniform3x3(Argb(0, 255, 255, 255)),
         kWhite, centre, kBlack},
        {"bilinear texel centre", MEMBERS(OpaqueBilinear), kSome, Uniform3x3(0xffffffff), kWhite, centre,
         kWhitePx},
        {"bilinear with the drawing colour", MEMBERS(OpaqueBilinearGlobal), kSome, Uniform3x3(0xffffffff), kWhite,
         centre, {31, 62, 31, 31}},
        {"global alpha 241 writes", MEMBERS(OpaqueGlobal), kBlack, kWhiteTexel, {241, 255, 255, 255}, {}, kWhitePx},
        {"global alpha 240 blends with w = 2", MEMBERS(OpaqueGlobal), kWhitePx, kWhiteTexel, {240, 255, 255, 255},
         {}, {30, 62, 30, 30}},
        {"global alpha 0 still writes", MEMBERS(OpaqueGlobal), kWhitePx, kWhiteTexel, {0, 255, 255, 255}, {},
         {30, 61, 30, 30}},
        {"global alpha 128 over black", MEMBERS(OpaqueGlobal), kBlack, kWhiteTexel, {128, 255, 255, 255}, {},
         {15, 31, 15, 15}},
        {"global alpha 128 over white", MEMBERS(OpaqueGlobal), kWhitePx, kWhiteTexel, {128, 255, 255, 255}, {},
         {30, 62, 30, 30}},
        {"global colour tints each channel", MEMBERS(OpaqueGlobal), kSome, Texel(255, 128, 128, 128),
         {255, 128, 255, 0}, {}, {8, 31, 15, 0}},
        {"vertex alpha 240 and a fraction blends", MEMBERS(OpaqueVertex), kWhitePx, kWhiteTexel, kWhite,
         Vertex(240.9, 255, 255, 255), {30, 62, 30, 30}},
        {"vertex alpha 241.0 writes", MEMBERS(OpaqueVertex), kBlack, kWhiteTexel, kWhite,
         Vertex(241, 255, 255, 255), kWhitePx},
        {"drawing alpha 128 on vertex alpha 255", MEMBERS(OpaqueGlobalVertex), kBlack, kWhiteTexel,
         {128, 255, 255, 255}, Vertex(255, 255, 255, 255), {15, 31, 15, 15}},
    });
}

TEST(TriangleSpans16, TexturedWithTheAlphaFlag) {
    RunCases({
        {"alpha 8 is not written", MEMBERS(Alpha), kSome, Texel(8, 255, 255, 255), kWhite, {}, kSome},
        {"alpha 9 blends", MEMBERS(Alpha), kBlack, Texel(9, 255, 255, 255), kWhite, {}, {1, 2, 1, 1}},
        {"alpha 128 over black", MEMBERS(Alpha), kBlack, Texel(128, 255, 255, 255), kWhite, {}, {15, 31, 15, 15}},
        {"alpha 128 over white", MEMBERS(Alpha), kWhitePx, Texel(128, 255, 255, 255), kWhite, {},
         {29, 60, 29, 29}},
        {"alpha 239 blends", MEMBERS(Alpha), kBlack, Texel(239, 255, 255, 255), kWhite, {}, {29, 59, 29, 29}},
        {"alpha 240 writes the texel", MEMBERS(Alpha), kSome, Texel(240, 128, 128, 128), kWhite, {},
         {16, 32, 16, 16}},
        {"red over blue, w = 6", MEMBERS(Alpha), {0, 0, 0, 31}, Texel(200, 255, 0, 0), kWhite, {}, {24, 0, 0, 5}},
        {"index past the texture is not written", MEMBERS(Alpha), kSome, kWhiteTexel, kWhite, At(0.5, 7.5), kSome},
        {"global alpha 0 still lowers the pixel", MEMBERS(AlphaGlobal), kWhitePx, kWhiteTexel, {0, 255, 255, 255},
         {}, {30, 61, 30, 30}},
        {"global white, texel alpha 241 writes", MEMBERS(AlphaGlobal), kBlack, Texel(241, 255, 255, 255), kWhite,
         {}, kWhitePx},
        {"global white, texel alpha 240 blends", MEMBERS(AlphaGlobal), kBlack, Texel(240, 255, 255, 255), kWhite,
         {}, {29, 59, 29, 29}},
        {"global white, texel alpha 9 blends with a = 8", MEMBERS(AlphaGlobal), kWhitePx,
         Texel(9, 255, 255, 255), kWhite, {}, {29, 60, 29, 29}},
        {"global and vertex colour", MEMBERS(AlphaGlobalVertex), kBlack, kWhiteTexel, {128, 255, 255, 255},
         Vertex(255, 255, 255, 255), {15, 31, 15, 15}},
    });
}

TEST(TriangleSpans16, BilinearAlphaThresholds) {
    const PixelInputs centre = At(1.5, 1.5);
    // Midway between an opaque white texel and a transparent one, on a row of
    // texel centres: the sample is (127, 126, 126, 126) whatever the
    // transparent texel's colour.
    const std::vector<uint32_t> halfBlack = {0xffffffff, 0, 0xffffffff, 0};
    const std::vector<uint32_t> halfRed = {0xffffffff, Argb(0, 255, 0, 0), 0xffffffff, Argb(0, 255, 0, 0)};
    const PixelInputs midway = At(1.0, 0.5);
    RunCases({
        {"opaque centre", MEMBERS(AlphaBilinear), kSome, Uniform3x3(0xffffffff), kWhite, centre, kWhitePx},
        {"alpha 241 samples to 240", MEMBERS(AlphaBilinear), kSome, Uniform3x3(Argb(241, 255, 255, 255)), kWhite,
         centre, {29, 59, 29, 29}},
        {"alpha 10 samples to 9", MEMBERS(AlphaBilinear), kBlack, Uniform3x3(Argb(10, 255, 255, 255)), kWhite,
         centre, {1, 2, 1, 1}},
        {"alpha 9 samples to 8", MEMBERS(AlphaBilinear), kSome, Uniform3x3(Argb(9, 255, 255, 255)), kWhite, centre,
         kSome},
        {"midway to black over black", MEMBERS(AlphaBilinear), kBlack, halfBlack, kWhite, midway, {15, 31, 15, 15}},
        {"midway to red over black", MEMBERS(AlphaBilinear), kBlack, halfRed, kWhite, midway, {15, 31, 15, 15}},
        {"midway over white", MEMBERS(AlphaBilinear), kWhitePx, halfRed, kWhite, midway, {30, 62, 30, 30}},
    });
}

// White over white at every blending alpha: never full white, and the fields
// stay within 29-30 (565 green 60-62).
TEST(TriangleSpans16, WhiteOverWhiteDarkensSlightly) {
    for (uint32_t alpha = 9; alpha <= 239; ++alpha) {
        SCOPED_TRACE(alpha);
        const std::vector<uint32_t> texel = Texel(alpha, 255, 255, 255);
        const uint32_t p565 = DrawOnePixel16(TriangleSpanFunc_565_Alpha, kWhitePx.Word565(), texel, 1, kWhite, {});
        const uint32_t p555 = DrawOnePixel16(TriangleSpanFunc_555_Alpha, kWhitePx.Word555(), texel, 1, kWhite, {});
        for (uint32_t field : {p565 >> 11, p565 & 0x1f, (p555 >> 10) & 0x1f, (p555 >> 5) & 0x1f, p555 & 0x1f}) {
            EXPECT_GE(field, 29u);
            EXPECT_LE(field, 30u);
        }
        EXPECT_GE((p565 >> 5) & 0x3f, 60u);
        EXPECT_LE((p565 >> 5) & 0x3f, 62u);
    }
}

// Bit 15 of a 555 pixel carries nothing: written or blended, it comes back 0.
TEST(TriangleSpans16, FiveFiveFiveClearsTheTopBit) {
    const struct {
        const char* what;
        TriangleSpanFunc func;
        std::vector<uint32_t> texels;
        TriColor color;
        PixelInputs in;
        uint16_t expected;
    } cases[] = {
        {"untextured black at 128.0", TriangleSpanFunc_555_UntexturedVertex, kWhiteTexel, kWhite,
         Vertex(128, 0, 0, 0), 0x39ce},
        {"global alpha 0", TriangleSpanFunc_555_OpaqueGlobal, kWhiteTexel, {0, 255, 255, 255}, {}, 0x7bde},
        {"alpha 128 blends", TriangleSpanFunc_555_Alpha, Texel(128, 255, 255, 255), kWhite, {}, 0x77bd},
        {"opaque white texel", TriangleSpanFunc_555_Alpha, kWhiteTexel, kWhite, {}, 0x7fff},
        {"plain white", TriangleSpanFunc_555_Opaque, kWhiteTexel, kWhite, {}, 0x7fff},
        {"plain red", TriangleSpanFunc_555_Opaque, Texel(255, 255, 0, 0), kWhite, {}, 0x7c00},
        {"plain green", TriangleSpanFunc_555_Opaque, Texel(255, 0, 255, 0), kWhite, {}, 0x03e0},
        {"plain blue", TriangleSpanFunc_555_Opaque, Texel(255, 0, 0, 255), kWhite, {}, 0x001f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawOnePixel16(c.func, 0xffff, c.texels, 1, c.color, c.in), c.expected);
    }
}

// The members with both colours tint per call, never the records: a fan
// shares them, and a second call sees what the first saw.
TEST(TriangleSpans16, RecordsComeBackUnchanged) {
    const TriColor color{128, 255, 255, 255};
    const TriTextureInfo tex = MakeTriTextureInfo(kWhiteTexel.data(), 1, 1);
    // Both kinds blend with a = 126 or 127 over black.
    const Px expected{15, 31, 15, 15};
    const struct {
        TriangleSpanFunc func;
        uint16_t expected;
    } cases[] = {
        {TriangleSpanFunc_565_UntexturedGlobalVertex, expected.Word565()},
        {TriangleSpanFunc_555_UntexturedGlobalVertex, expected.Word555()},
        {TriangleSpanFunc_565_AlphaGlobalVertex, expected.Word565()},
        {TriangleSpanFunc_555_AlphaGlobalVertex, expected.Word555()},
    };
    for (const auto& c : cases) {
        TriFixedVertex records[3] = {{0, 0, kFull, kFull, kFull, kFull, 0x8000, 0x8000},
                                     {4 << 16, 0, kFull, kFull, kFull, kFull, 0x8000, 0x8000},
                                     {0, 4 << 16, kFull, kFull, kFull, kFull, 0x8000, 0x8000}};
        TriFixedVertex before[3];
        std::copy(std::begin(records), std::end(records), before);
        uint16_t first[16] = {}, second[16] = {};
        c.func(records, first, 8, &tex, &color);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&records[i], &before[i], sizeof(TriFixedVertex)), 0) << i;
        c.func(records, second, 8, &tex, &color);
        EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(second)));
        EXPECT_EQ(first[0], c.expected);
    }
}

// Rows of 16-bit pixels are pitch >> 1 pixels apart: an odd pitch acts as the
// even one below it.
TEST(TriangleSpans16, OddPitchActsAsTheEvenOneBelow) {
    for (TriangleSpanFunc func : {TriangleSpanFunc_565_UntexturedVertex, TriangleSpanFunc_555_UntexturedVertex}) {
        std::vector<uint16_t> pixels(1601, 0);
        const TriFixedVertex records[3] = {{0, 1 << 16, kFull, kFull, kFull, kFull, 0, 0},
                                           {1 << 16, 1 << 16, kFull, kFull, kFull, kFull, 0, 0},
                                           {0, 2 << 16, kFull, kFull, kFull, kFull, 0, 0}};
        func(records, pixels.data(), 1601, nullptr, &kWhite);
        for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i] != 0, i == 800) << i;
    }
}

// ---- whole triangles through the front end ----------------------------------

// The top bits of each channel of a colour word.
uint16_t Pack565(uint32_t c) {
    return static_cast<uint16_t>(((c >> 8) & 0xf800) | ((c >> 5) & 0x7e0) | ((c >> 3) & 0x1f));
}
uint16_t Pack555(uint32_t c) {
    return static_cast<uint16_t>(((c >> 9) & 0x7c00) | ((c >> 6) & 0x3e0) | ((c >> 3) & 0x1f));
}

constexpr int kSize = 24;

// A quad of two triangles, rotated about the buffer's centre.
std::vector<TriVertex> RotatedQuad(float angle) {
    std::vector<TriVertex> quad;
    const float c = std::cos(angle), s = std::sin(angle);
    const float corners[4][2] = {{-8, -8}, {8, -8}, {-8, 8}, {8, 8}};
    for (const auto& corner : corners) {
        const float x = 12 + corner[0] * c - corner[1] * s, y = 12 + corner[0] * s + corner[1] * c;
        quad.emplace_back(x, y, (corner[0] + 8) / 16, (corner[1] + 8) / 16);
    }
    return quad;
}

template <typename Pixel>
std::vector<Pixel> DrawQuad(const std::vector<TriVertex>& quad, const TriTextureInfo& tex, bool bilinear, int format,
                            Pixel background) {
    std::vector<Pixel> pixels(kSize * kSize, background);
    DrawTriangleStripRaw(quad.data(), 4, &tex, bilinear, Color::White, 0, 0, 0, kSize, kSize, pixels.data(),
                         kSize * sizeof(Pixel), format, bilinear, false);
    return pixels;
}

TEST(TriangleSpans16, BilinearQuadCoversThePixelsOf888) {
    InitTriangleFuncTable();
    // Blue is 0 in the texture and not in the old pixels, so every pixel the
    // walk writes changes, in every format.
    std::vector<uint32_t> texels(16);
    for (int i = 0; i < 16; ++i) texels[i] = Argb(255, 40 + 10 * uint32_t(i), 200, 0);
    const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), 4, 4);
    const std::vector<TriVertex> quad = RotatedQuad(0.4f);
    const uint32_t background = Argb(255, 30, 60, 200);
    const std::vector<uint32_t> p888 = DrawQuad<uint32_t>(quad, tex, true, kTriFormat888, background);
    const std::vector<uint16_t> p565 = DrawQuad<uint16_t>(quad, tex, true, kTriFormat565, Pack565(background));
    const std::vector<uint16_t> p555 = DrawQuad<uint16_t>(quad, tex, true, kTriFormat555, Pack555(background));
    int covered = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
        const bool drawn = p888[i] != background;
        covered += drawn;
        EXPECT_EQ(p565[i] != Pack565(background), drawn) << i;
        EXPECT_EQ(p555[i] != Pack555(background), drawn) << i;
    }
    EXPECT_GT(covered, 150); // about 16 x 16, less the faded edge
}

TEST(TriangleSpans16, OpaqueNearestQuadPacksThe888Pixels) {
    InitTriangleFuncTable();
    std::vector<uint32_t> texels(64);
    for (uint32_t i = 0; i < 64; ++i) texels[i] = Argb(255, i * 4, 255 - i * 3, (i * 37) & 0xff);
    const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), 8, 8);
    const std::vector<TriVertex> quad = RotatedQuad(0.7f);
    const uint32_t background = Argb(255, 90, 10, 130);
    const std::vector<uint32_t> p888 = DrawQuad<uint32_t>(quad, tex, false, kTriFormat888, background);
    const std::vector<uint16_t> p565 = DrawQuad<uint16_t>(quad, tex, false, kTriFormat565, Pack565(background));
    const std::vector<uint16_t> p555 = DrawQuad<uint16_t>(quad, tex, false, kTriFormat555, Pack555(background));
    int covered = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
        covered += p888[i] != background;
        EXPECT_EQ(p565[i], Pack565(p888[i])) << i;
        EXPECT_EQ(p555[i], Pack555(p888[i])) << i;
    }
    EXPECT_GT(covered, 200);
}

} // namespace
} // namespace Kivo
