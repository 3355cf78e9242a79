#include "engine/graphics/raster/TriangleSpans888.h"
#include "engine/graphics/raster/TriangleSpans8888.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using namespace RasterTest;

// Destinations of the 888 block: the old top byte plays no part, and every
// written pixel gets 0xff there. Old pixels are given with top byte 0.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return Argb(0, r, g, b); }
constexpr uint32_t Written(uint32_t r, uint32_t g, uint32_t b) { return Argb(255, r, g, b); }

struct PixelCase {
    const char* what;
    TriangleSpanFunc func;
    uint32_t dest;
    std::vector<uint32_t> texels; // a square texture
    TriColor color;
    PixelInputs in;
    uint32_t expected;
};

void RunCases(const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 1;
        while (static_cast<size_t>(width * width) < c.texels.size()) ++width;
        EXPECT_EQ(DrawOnePixel(c.func, c.dest, c.texels, width, c.color, c.in), c.expected);
    }
}

const std::vector<uint32_t> kWhiteTexel = {0xffffffff};
std::vector<uint32_t> Uniform3x3(uint32_t texel) { return std::vector<uint32_t>(9, texel); }
PixelInputs Vertex(double a, double r, double g, double b) { return {0.5, 0.5, Fx(a), Fx(r), Fx(g), Fx(b)}; }
PixelInputs At(double u, double v) { return {u, v}; }

TEST(TriangleSpans888, TexturedWithoutTheAlphaFlag) {
    RunCases({
        {"global colour tints each channel", TriangleSpanFunc_888_OpaqueGlobal, Rgb(9, 9, 9),
         {Argb(255, 128, 128, 128)}, {255, 128, 255, 0}, {}, Written(64, 127, 0)},
        {"alpha 241 is written", TriangleSpanFunc_888_OpaqueGlobal, Rgb(9, 9, 9), kWhiteTexel,
         {241, 255, 255, 255}, {}, Written(254, 254, 254)},
        {"alpha 240 blends with a = 239", TriangleSpanFunc_888_OpaqueGlobal, Rgb(0, 0, 0), kWhiteTexel,
         {240, 255, 255, 255}, {}, Written(237, 237, 237)},
        {"alpha 0 still writes", TriangleSpanFunc_888_OpaqueGlobal, Rgb(255, 100, 1), kWhiteTexel,
         {0, 255, 255, 255}, {}, Written(254, 99, 0)},
        {"index past the texture reads black", TriangleSpanFunc_888_OpaqueGlobal, Rgb(9, 9, 9), kWhiteTexel,
         {241, 255, 255, 255}, At(0.5, 1.5), Written(0, 0, 0)},
        {"index past the texture, half alpha", TriangleSpanFunc_888_OpaqueGlobal, Rgb(255, 255, 255), kWhiteTexel,
         {128, 255, 255, 255}, At(1.5, 0.5), Written(127, 127, 127)},
        {"texel alpha 0 drawn as opaque", TriangleSpanFunc_888_OpaqueGlobal, Rgb(9, 9, 9), {Argb(0, 255, 255, 255)},
         {241, 255, 255, 255}, {}, Written(254, 254, 254)},
        {"bilinear at a centre, premultiplied twice", TriangleSpanFunc_888_OpaqueBilinearGlobal, Rgb(9, 9, 9),
         Uniform3x3(0xffffffff), kWhite, At(1.5, 1.5), Written(251, 251, 251)},
        {"vertex alpha 240 and a fraction blends", TriangleSpanFunc_888_OpaqueVertex, Rgb(0, 0, 0), kWhiteTexel,
         kWhite, Vertex(240.9, 255, 255, 255), Written(237, 237, 237)},
        {"vertex alpha 241.0 is written", TriangleSpanFunc_888_OpaqueVertex, Rgb(0, 0, 0), kWhiteTexel, kWhite,
         Vertex(241, 255, 255, 255), Written(254, 254, 254)},
        {"global and vertex colour together", TriangleSpanFunc_888_OpaqueGlobalVertex, Rgb(9, 9, 9), kWhiteTexel,
         {255, 128, 255, 255}, Vertex(255, 255, 128, 0), Written(126, 126, 0)},
        {"plain opaque member sets the alpha byte", TriangleSpanFunc_8888_Opaque, Rgb(9, 9, 9),
         {Argb(3, 18, 52, 86)}, kWhite, {}, Written(18, 52, 86)},
    });
}

TEST(TriangleSpans888, TexturedWithTheAlphaFlag) {
    RunCases({
        {"alpha 8 is not written", TriangleSpanFunc_888_Alpha, Rgb(1, 2, 3), {Argb(8, 255, 255, 255)}, kWhite, {},
         Rgb(1, 2, 3)},
        {"alpha 240 writes the texel", TriangleSpanFunc_888_Alpha, Rgb(1, 2, 3), {Argb(240, 18, 52, 86)}, kWhite,
         {}, Written(18, 52, 86)},
        {"alpha 9 blends", TriangleSpanFunc_888_Alpha, Rgb(0, 0, 0), {Argb(9, 255, 255, 255)}, kWhite, {},
         Written(8, 8, 8)},
        {"alpha 239 blends", TriangleSpanFunc_888_Alpha, Rgb(0, 0, 0), {Argb(239, 255, 255, 255)}, kWhite, {},
         Written(238, 238, 238)},
        {"red over blue", TriangleSpanFunc_888_Alpha, Rgb(0, 0, 255), {Argb(128, 255, 0, 0)}, kWhite, {},
         Written(127, 0, 126)},
        {"green over grey", TriangleSpanFunc_888_Alpha, Rgb(128, 128, 128), {Argb(127, 0, 255, 0)}, kWhite, {},
         Written(64, 190, 64)},
        {"index past the texture is not written", TriangleSpanFunc_888_Alpha, Rgb(1, 2, 3), kWhiteTexel, kWhite,
         At(0.5, 7.5), Rgb(1, 2, 3)},
        {"global half alpha", TriangleSpanFunc_888_AlphaGlobal, Rgb(0, 0, 0), {Argb(255, 128, 128, 128)},
         {128, 255, 255, 255}, {}, Written(63, 63, 63)},
        {"global alpha 0 still lowers the destination", TriangleSpanFunc_888_AlphaGlobal, Rgb(128, 128, 128),
         {Argb(9, 255, 255, 255)}, {0, 255, 255, 255}, {}, Written(127, 127, 127)},
        {"white on white gives 254", TriangleSpanFunc_888_AlphaGlobal, Rgb(0, 0, 0), kWhiteTexel, kWhite, {},
         Written(254, 254, 254)},
        {"texel alpha 241 gives a = 240", TriangleSpanFunc_888_AlphaGlobal, Rgb(0, 0, 0), {Argb(241, 255, 255, 255)},
         kWhite, {}, Written(254, 254, 254)},
        {"texel alpha 240 gives a = 239", TriangleSpanFunc_888_AlphaGlobal, Rgb(0, 0, 0), {Argb(240, 255, 255, 255)},
         kWhite, {}, Written(237, 237, 237)},
        {"global and vertex colour", TriangleSpanFunc_888_AlphaGlobalVertex, Rgb(0, 0, 0), kWhiteTexel,
         {128, 255, 255, 255}, Vertex(255, 255, 255, 255), Written(124, 124, 124)},
    });
}

TEST(TriangleSpans888, BilinearAlphaThresholds) {
    const PixelInputs centre = At(1.5, 1.5);
    RunCases({
        {"opaque centre", TriangleSpanFunc_888_AlphaBilinear, Rgb(0, 0, 0), Uniform3x3(0xffffffff), kWhite, centre,
         Written(253, 253, 253)},
        {"between four centres", TriangleSpanFunc_888_AlphaBilinear, Rgb(0, 0, 0), Uniform3x3(0xffffffff), kWhite,
         At(2, 2), Written(251, 251, 251)},
        {"alpha 241 samples to 240", TriangleSpanFunc_888_AlphaBilinear, Rgb(0, 0, 0),
         Uniform3x3(Argb(241, 255, 255, 255)), kWhite, centre, Written(239, 239, 239)},
        {"alpha 240 samples to 239", TriangleSpanFunc_888_AlphaBilinear, Rgb(128, 128, 128),
         Uniform3x3(Argb(240, 255, 255, 255)), kWhite, centre, Written(246, 246, 246)},
        {"alpha 9 samples to 8", TriangleSpanFunc_888_AlphaBilinear, Rgb(1, 2, 3),
         Uniform3x3(Argb(9, 255, 255, 255)), kWhite, centre, Rgb(1, 2, 3)},
        {"alpha 10 samples to 9", TriangleSpanFunc_888_AlphaBilinear, Rgb(0, 0, 0),
         Uniform3x3(Argb(10, 255, 255, 255)), kWhite, centre, Written(8, 8, 8)},
    });
}

TEST(TriangleSpans888, UntexturedVertexColours) {
    const int32_t full = Fx(255);
    RunCases({
        {"alpha 240.0 blends", TriangleSpanFunc_888_UntexturedVertex, Rgb(255, 255, 255), kWhiteTexel, kWhite,
         {0.5, 0.5, 0xf00000, full, full, full}, Written(253, 253, 253)},
        {"just above 240.0 is opaque", TriangleSpanFunc_888_UntexturedVertex, Rgb(0, 0, 0), kWhiteTexel, kWhite,
         {0.5, 0.5, 0xf00001, Fx(200.99), full, 0}, Written(200, 255, 0)},
        {"alpha 8.0 is left", TriangleSpanFunc_888_UntexturedVertex, Rgb(1, 2, 3), kWhiteTexel, kWhite,
         {0.5, 0.5, 0x80000, full, full, full}, Rgb(1, 2, 3)},
        {"just above 8.0 blends", TriangleSpanFunc_888_UntexturedVertex, Rgb(0, 0, 0), kWhiteTexel, kWhite,
         {0.5, 0.5, 0x80001, full, full, full}, Written(7, 7, 7)},
        {"255 over 255 at a = 128", TriangleSpanFunc_888_UntexturedVertex, Rgb(255, 255, 255), kWhiteTexel, kWhite,
         Vertex(128, 255, 255, 255), Written(253, 253, 253)},
        {"drawing colour keeps opaque vertices opaque", TriangleSpanFunc_888_UntexturedGlobalVertex, Rgb(0, 0, 0),
         kWhiteTexel, {255, 255, 128, 255}, Vertex(255, 255, 255, 255), Written(254, 127, 254)},
        {"drawing alpha 128 blends with a = 127", TriangleSpanFunc_888_UntexturedGlobalVertex, Rgb(0, 0, 0),
         kWhiteTexel, {128, 255, 255, 255}, Vertex(255, 255, 255, 255), Written(126, 126, 126)},
    });
}

} // namespace
} // namespace Kivo
