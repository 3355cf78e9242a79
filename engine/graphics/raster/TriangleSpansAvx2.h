#pragma once

// Vector forms of the busiest span loops, for processors with AVX2. Each takes
// a span's first pixel, its length and the texel coordinates of its first pixel
// with their steps, fills the span eight pixels a step exactly as the pixel
// stage would (the last step masked to the span), and returns how many pixels
// it filled: all of them. Internal to the rasteriser.

#include <cstdint>

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo::TriWalk {

// ceil(2^33 / h) for the blend's divisor h (its members reach 9 <= h <= 256):
// below 2^32 from h = 3 on, and for every dividend below 2^17 as exact as the
// pixel stage's 2^40 table.
struct DivisionTable33 {
    uint32_t reciprocal[257];
    constexpr DivisionTable33() : reciprocal() {
        for (uint64_t h = 3; h <= 256; ++h) reciprocal[h] = uint32_t(((uint64_t(1) << 33) + h - 1) / h);
    }
};
inline constexpr DivisionTable33 kDivisionTable33;

// The alpha-tested, untinted members onto a 32-bit destination that keeps its
// alpha, bilinear and nearest. Only for processors with AVX2 (Cpu::HasAvx2).
int64_t BilinearAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                  const TriTextureInfo& tex);
int64_t NearestAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);

} // namespace Kivo::TriWalk
