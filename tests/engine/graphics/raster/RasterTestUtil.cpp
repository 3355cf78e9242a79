#include "RasterTestUtil.h"

#include <gtest/gtest.h>

namespace Kivo::RasterTest {

namespace {

template <typename Pixel>
Pixel DrawOnePixelInto(TriangleSpanFunc func, Pixel dest, const std::vector<uint32_t>& texels, int texWidth,
                       const TriColor& color, const PixelInputs& in) {
    Pixel pixels[4] = {dest, dest, dest, dest};
    TriTextureInfo tex{};
    tex.pixels = texels.data();
    tex.width = texWidth;
    tex.pixelCount = static_cast<int32_t>(texels.size());
    tex.height = tex.pixelCount / texWidth;
    TriFixedVertex vertices[3] = {};
    const int32_t corner[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        vertices[i] = {corner[i][0] << 16, corner[i][1] << 16, in.a, in.r, in.g, in.b, Fx(in.u), Fx(in.v)};
    }
    func(vertices, pixels, 2 * sizeof(Pixel), &tex, &color);
    EXPECT_EQ(pixels[1], dest);
    EXPECT_EQ(pixels[2], dest);
    EXPECT_EQ(pixels[3], dest);
    return pixels[0];
}

} // namespace

uint32_t DrawOnePixel(TriangleSpanFunc func, uint32_t dest, const std::vector<uint32_t>& texels, int texWidth,
                      const TriColor& color, const PixelInputs& in) {
    return DrawOnePixelInto(func, dest, texels, texWidth, color, in);
}

uint16_t DrawOnePixel16(TriangleSpanFunc func, uint16_t dest, const std::vector<uint32_t>& texels, int texWidth,
                        const TriColor& color, const PixelInputs& in) {
    return DrawOnePixelInto(func, dest, texels, texWidth, color, in);
}

} // namespace Kivo::RasterTest
