#pragma once

// The records the triangle front end hands to the span functions, and the
// span-function signature itself.

#include <cstdint>

namespace Kivo {

// Destination format codes; each selects one 32-entry block of the span table.
enum : int {
    kTriFormat8888 = 0x8888, // 32-bit ARGB, destination alpha kept
    kTriFormat888 = 0x888,   // 32-bit RGB, alpha byte written as 0xff
    kTriFormat565 = 0x565,
    kTriFormat555 = 0x555,
};

// A vertex in fixed point: x, y in 16.16 pixels; colour channels in 8.16
// (0 .. 255 << 16); u, v in 16.16 texels. Colour and texel fields are only
// filled when the triangle uses them.
struct TriFixedVertex {
    int32_t x;
    int32_t y;
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
    int32_t u;
    int32_t v;
};

// The texture as span functions see it. Span functions read only pixels,
// width and pixelCount: texel coordinates are never wrapped, and the single
// bound against pixelCount keeps every read inside the texture.
struct TriTextureInfo {
    const uint32_t* pixels; // ARGB words, row after row, no gap between rows
    int32_t shift;          // 16 - floor(log2(width))
    int32_t uMask;          // (width - 1) << 16
    int32_t vMask;          // (height - 1) << 16
    int32_t width;
    int32_t pixelCount; // width * height
    int32_t height;
};

// The drawing colour, each channel 0-255. Read, never written.
struct TriColor {
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
};

// Fills one triangle. vertices points at three records in any order, which the
// function never changes; bits is the destination's pixel (0, 0) (uint32 words
// for 32-bit formats, uint16 for 16-bit ones); pitch is bytes per row.
using TriangleSpanSignature = void(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                   const TriTextureInfo* texInfo, const TriColor* color);
using TriangleSpanFunc = TriangleSpanSignature*;

// The 16.16 floor toward minus infinity: the fraction bits cleared, for
// negative values too (-0x8000 gives -0x10000).
constexpr int32_t FixedFloor(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xffff0000u); }

// Fills every field of a texture description for width x height pixels.
TriTextureInfo MakeTriTextureInfo(const uint32_t* pixels, int width, int height);

} // namespace Kivo
