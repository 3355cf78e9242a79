#pragma once

// Vector forms of the busiest span loops, for processors with AVX2. Each takes
// a span's first pixel, its length and the texel coordinates of its first pixel
// with their steps, fills the span eight pixels a step exactly as the pixel
// stage would (the last step masked to the span), and returns how many pixels
// it filled: all of them. Internal to the rasteriser.

#include <cstdint>

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo::TriWalk {

// The blend's n / h, truncated, as the vector members divide: in floats. For the
// dividends below 2^17 and divisors 9 to 256 the blend makes, a quotient that
// is not whole lies at least 1/256 below the next integer, farther than the
// rounding of a float near 2^14 (2^-10) can carry it, so truncation gives the
// exact quotient (the tests check every pair).
inline uint32_t FloatQuotient(uint32_t n, uint32_t h) { return uint32_t(float(n) / float(h)); }

// The alpha-tested, untinted members onto a 32-bit destination that keeps its
// alpha, bilinear and nearest. Only for processors with AVX2 (Cpu::HasAvx2).
int64_t BilinearAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                  const TriTextureInfo& tex);
int64_t NearestAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);

} // namespace Kivo::TriWalk
