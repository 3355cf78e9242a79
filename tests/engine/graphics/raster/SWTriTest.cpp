#include "engine/graphics/raster/SWTri.h"

#include "engine/foundation/Color.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/TriangleFuncTable.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using RasterTest::Argb;

// A triangle covering all of a 4x4 destination's first row.
uint32_t DrawFirstPixel(MemoryImage* texture, const TriVertex* vertices, bool vertexColors, uint32_t dest = 0) {
    InitTriangleFuncTable();
    uint32_t pixels[16];
    std::fill(std::begin(pixels), std::end(pixels), dest);
    DrawTriangleStrip(vertices, 3, texture, Color::White, 0, Rect(0, 0, 4, 4), pixels, 16, kTriFormat8888, false,
                      vertexColors);
    return pixels[0];
}

const TriVertex kTriangle[3] = {{0, 0, 0.5f, 0.5f, 0xffff0000}, {8, 0, 0.5f, 0.5f, 0xffff0000},
                                {0, 8, 0.5f, 0.5f, 0xffff0000}};

TEST(DrawTriangleStrip, ReadsTheTexturesAlphaFlags) {
    MemoryImage opaque(nullptr);
    const uint32_t opaqueTexel = 0xff336699;
    opaque.SetBits(&opaqueTexel, 1, 1);
    EXPECT_EQ(DrawFirstPixel(&opaque, kTriangle, false), opaqueTexel);

    // A translucent texel selects the blending member.
    MemoryImage translucent(nullptr);
    const uint32_t halfRed = Argb(128, 255, 0, 0);
    translucent.SetBits(&halfRed, 1, 1);
    EXPECT_EQ(DrawFirstPixel(&translucent, kTriangle, false), Argb(127, 254, 0, 0));
}

TEST(DrawTriangleStrip, UntexturedUsesTheVertexColours) {
    EXPECT_EQ(DrawFirstPixel(nullptr, kTriangle, true), 0xffff0000u);
    EXPECT_EQ(DrawFirstPixel(nullptr, kTriangle, false, 0x12345678), 0x12345678u);
}

} // namespace
} // namespace Kivo
