#pragma once

// Small fixtures for the rasteriser tests: one-pixel triangles with constant
// attributes, so a member's pixel stage can be checked exactly.

#include "engine/graphics/raster/TriTypes.h"

#include <cstdint>
#include <vector>

namespace Kivo::RasterTest {

// Channels as 8.16 fixed point.
constexpr int32_t Fx(double value) { return static_cast<int32_t>(value * 65536.0); }

constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Constant attributes for the three vertices of a one-pixel triangle.
struct PixelInputs {
    double u = 0.5; // texels
    double v = 0.5;
    int32_t a = 0, r = 0, g = 0, b = 0; // 8.16 vertex colour
};

// Draws the triangle (0,0), (1,0), (0,1), which covers pixel (0, 0) alone,
// into a 2x2 destination filled with dest, and returns pixel (0, 0). Fails
// the calling test when any other pixel changed.
uint32_t DrawOnePixel(TriangleSpanFunc func, uint32_t dest, const std::vector<uint32_t>& texels, int texWidth,
                      const TriColor& color, const PixelInputs& in);

// The same on a 2x2 destination of 16-bit pixels.
uint16_t DrawOnePixel16(TriangleSpanFunc func, uint16_t dest, const std::vector<uint32_t>& texels, int texWidth,
                        const TriColor& color, const PixelInputs& in);

inline uint32_t DrawOnePixel(TriangleSpanFunc func, uint32_t dest, uint32_t texel, const TriColor& color,
                             const PixelInputs& in = {}) {
    return DrawOnePixel(func, dest, std::vector<uint32_t>{texel}, 1, color, in);
}

constexpr TriColor kWhite{255, 255, 255, 255};

} // namespace Kivo::RasterTest
