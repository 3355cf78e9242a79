#include "engine/graphics/raster/SWTri.h"

#include "engine/foundation/Color.h"
#include "engine/foundation/Matrix3.h"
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

// The memory image's matrix blit draws through the rasteriser: an identity
// matrix at (4, 4) puts the 4x4 source's texels at columns and rows 2 to 5.
TEST(DrawTriangleStrip, MatrixBlitOfAMemoryImage) {
    InitTriangleFuncTable();
    uint32_t source[16];
    for (int i = 0; i < 16; ++i) source[i] = 0xff000000u | static_cast<uint32_t>(i + 1);
    MemoryImage texture(nullptr);
    texture.SetBits(source, 4, 4);
    MemoryImage dest(nullptr);
    dest.Create(8, 8);
    dest.BltMatrix(&texture, 4, 4, Matrix3(), Rect(0, 0, 8, 8), Color::White, 0, Rect(0, 0, 4, 4), false);
    const uint32_t* pixels = dest.GetBits();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            const uint32_t expected = inside ? source[(y - 2) * 4 + (x - 2)] : 0u;
            EXPECT_EQ(pixels[y * 8 + x], expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace Kivo
