#include "engine/graphics/raster/TriangleSpans8888.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kivo {
namespace {

using namespace RasterTest;

struct PixelCase {
    const char* what;
    TriangleSpanFunc func;
    uint32_t dest;
    std::vector<uint32_t> texels; // a square texture
    TriColor color;
    PixelInputs in;
    uint32_t expected;
};

int SquareWidth(size_t count) {
    int w = 1;
    while (static_cast<size_t>(w * w) < count) ++w;
    return w;
}

void RunCases(const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawOnePixel(c.func, c.dest, c.texels, SquareWidth(c.texels.size()), c.color, c.in), c.expected);
    }
}

const uint32_t kOpaqueWhite = 0xffffffff;
const uint32_t kClear = 0;
const std::vector<uint32_t> kWhiteTexel = {kOpaqueWhite};
const std::vector<uint32_t> kWhite3x3(9, kOpaqueWhite);

PixelInputs Vertex(double a, double r, double g, double b) { return {0.5, 0.5, Fx(a), Fx(r), Fx(g), Fx(b)}; }

TEST(TriangleSpans8888, AlphaThresholdsAndBlend) {
    RunCases({
        {"alpha 8 is skipped", TriangleSpanFunc_8888_Alpha, 0x80402010, {Argb(8, 255, 255, 255)}, kWhite, {},
         0x80402010},
        {"alpha 9 blends", TriangleSpanFunc_8888_Alpha, kClear, {Argb(9, 255, 255, 255)}, kWhite, {},
         Argb(8, 227, 227, 227)},
        {"alpha 239 blends", TriangleSpanFunc_8888_Alpha, kClear, {Argb(239, 255, 255, 255)}, kWhite, {},
         Argb(238, 254, 254, 254)},
        {"alpha 240 is written opaque", TriangleSpanFunc_8888_Alpha, 0x12345678, {Argb(240, 18, 52, 86)}, kWhite,
         {}, Argb(255, 18, 52, 86)},
        {"half red over transparent black", TriangleSpanFunc_8888_Alpha, kClear, {Argb(128, 255, 0, 0)}, kWhite,
         {}, Argb(127, 254, 0, 0)},
        {"half red over opaque white", TriangleSpanFunc_8888_Alpha, kOpaqueWhite, {Argb(128, 255, 0, 0)}, kWhite,
         {}, Argb(255, 254, 127, 127)},
        {"index past the texture is skipped", TriangleSpanFunc_8888_Alpha, 0x80402010, kWhiteTexel, kWhite,
         {3.5, 0.5}, 0x80402010},
    });
}

TEST(TriangleSpans8888, Modulation) {
    RunCases({
        {"global alpha 200 blends with a = 199", TriangleSpanFunc_8888_AlphaGlobal, kClear, kWhiteTexel,
         {200, 255, 255, 255}, {}, Argb(198, 253, 253, 253)},
        {"global alpha 241 gives a = 240: opaque", TriangleSpanFunc_8888_AlphaGlobal, kClear, kWhiteTexel,
         {241, 255, 255, 255}, {}, Argb(255, 254, 254, 254)},
        {"opaque global alpha 255 gives a = 254", TriangleSpanFunc_8888_OpaqueGlobal, kClear, kWhiteTexel, kWhite,
         {}, Argb(255, 254, 254, 254)},
        {"opaque global alpha 240 blends with a = 239", TriangleSpanFunc_8888_OpaqueGlobal, 0xff000000,
         kWhiteTexel, {240, 255, 255, 255}, {}, Argb(255, 237, 237, 237)},
        {"opaque member ignores texel alpha", TriangleSpanFunc_8888_OpaqueGlobal, kClear,
         {Argb(0, 255, 255, 255)}, kWhite, {}, Argb(255, 254, 254, 254)},
        // The drawing colour enters once: a = 126, not 62.
        {"global and vertex colour apply once", TriangleSpanFunc_8888_OpaqueGlobalVertex, 0xff000000, kWhiteTexel,
         {128, 255, 255, 255}, Vertex(255, 255, 255, 255), Argb(255, 124, 124, 124)},
        {"alpha member, global and vertex colour", TriangleSpanFunc_8888_AlphaGlobalVertex, 0xff000000,
         kWhiteTexel, {128, 255, 255, 255}, Vertex(255, 255, 255, 255), Argb(255, 124, 124, 124)},
        {"vertex alpha 0 over a translucent pixel", TriangleSpanFunc_8888_AlphaVertex, Argb(200, 100, 50, 0),
         kWhiteTexel, kWhite, Vertex(0, 255, 255, 255), Argb(199, 99, 49, 0)},
        // Both alphas 0 would divide by 0: the pixel is left alone.
        {"modulated alpha 0 over alpha 0", TriangleSpanFunc_8888_AlphaVertex, 0x00ffffff, kWhiteTexel, kWhite,
         Vertex(0, 255, 255, 255), 0x00ffffff},
        {"opaque member, modulated alpha 0 over alpha 0", TriangleSpanFunc_8888_OpaqueGlobal, 0x00123456,
         kWhiteTexel, {0, 255, 255, 255}, {}, 0x00123456},
    });
}

TEST(TriangleSpans8888, Sampling) {
    const std::vector<uint32_t> twoByTwo = {Argb(255, 1, 0, 0), Argb(255, 2, 0, 0), Argb(255, 3, 0, 0),
                                            Argb(255, 4, 0, 0)};
    RunCases({
        {"nearest texel", TriangleSpanFunc_8888_Opaque, kClear, twoByTwo, kWhite, {1.5, 1.5}, Argb(255, 4, 0, 0)},
        {"u past the row reads the next row", TriangleSpanFunc_8888_Opaque, kClear, twoByTwo, kWhite, {2.5, 0.5},
         Argb(255, 3, 0, 0)},
        {"index past the texture is opaque black", TriangleSpanFunc_8888_Opaque, kOpaqueWhite, twoByTwo, kWhite,
         {0.5, 2.5}, 0xff000000},
        {"bilinear at a texel centre", TriangleSpanFunc_8888_AlphaBilinear, kClear, kWhite3x3, kWhite, {1.5, 1.5},
         Argb(255, 253, 253, 253)},
        {"bilinear between four centres", TriangleSpanFunc_8888_AlphaBilinear, kClear, kWhite3x3, kWhite,
         {2.0, 2.0}, Argb(255, 251, 251, 251)},
        {"opaque bilinear drops the sample alpha", TriangleSpanFunc_8888_OpaqueBilinear, kClear, kWhite3x3, kWhite,
         {1.5, 1.5}, Argb(255, 253, 253, 253)},
        // Half a texel above the top row the upper pair lies outside: the edge fades.
        {"bilinear above the top border blends", TriangleSpanFunc_8888_AlphaBilinear, 0xff000000, kWhite3x3,
         kWhite, {1.5, 0.0}, Argb(255, 126, 126, 126)},
    });
}

TEST(TriangleSpans8888, UntexturedVertexColourThresholds) {
    RunCases({
        {"alpha 8.0 is left", TriangleSpanFunc_8888_UntexturedVertex, 0x80402010, kWhiteTexel, kWhite,
         Vertex(8, 255, 0, 0), 0x80402010},
        {"alpha 8.5 blends with a = 8", TriangleSpanFunc_8888_UntexturedVertex, kClear, kWhiteTexel, kWhite,
         Vertex(8.5, 255, 0, 0), Argb(7, 224, 0, 0)},
        {"alpha 240.0 blends with a = 240", TriangleSpanFunc_8888_UntexturedVertex, kClear, kWhiteTexel, kWhite,
         Vertex(240, 255, 0, 0), Argb(239, 254, 0, 0)},
        {"alpha 240.5 is written opaque", TriangleSpanFunc_8888_UntexturedVertex, kClear, kWhiteTexel, kWhite,
         Vertex(240.5, 255, 200.99, 1), Argb(255, 255, 200, 1)},
        {"global alpha folded into the vertices", TriangleSpanFunc_8888_UntexturedGlobalVertex, 0xff000000,
         kWhiteTexel, {128, 255, 255, 255}, Vertex(255, 255, 0, 0), Argb(255, 126, 0, 0)},
        {"untextured without vertex colours writes nothing", TriangleSpanFunc_8888_Untextured, 0x80402010,
         kWhiteTexel, kWhite, Vertex(255, 255, 0, 0), 0x80402010},
    });
}

TEST(TriangleSpans8888, VertexRecordsAreInputOnly) {
    // A fan hands the same records to several calls: each must see them as given.
    TriFixedVertex vertices[3] = {{0, 0, Fx(200), Fx(255), Fx(10), Fx(20), 0, 0},
                                  {4 << 16, 0, Fx(100), Fx(0), Fx(255), Fx(20), 4 << 16, 0},
                                  {0, 4 << 16, Fx(250), Fx(30), Fx(0), Fx(255), 0, 4 << 16}};
    TriFixedVertex before[3];
    std::memcpy(before, vertices, sizeof vertices);
    const TriColor color{128, 200, 100, 50};
    const std::vector<uint32_t> texels(16, Argb(200, 90, 80, 70));
    const TriTextureInfo tex{texels.data(), 0, 0, 0, 4, 16, 4};
    for (TriangleSpanFunc func : {TriangleSpanFunc_8888_UntexturedGlobalVertex,
                                  TriangleSpanFunc_8888_AlphaBilinearGlobalVertex}) {
        uint32_t first[16], second[16];
        std::fill(std::begin(first), std::end(first), 0x80808080u);
        std::fill(std::begin(second), std::end(second), 0x80808080u);
        func(vertices, first, 16, &tex, &color);
        func(vertices, second, 16, &tex, &color);
        EXPECT_EQ(std::memcmp(vertices, before, sizeof vertices), 0);
        EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
        EXPECT_NE(first[0], 0x80808080u);
    }
}

} // namespace
} // namespace Kivo
