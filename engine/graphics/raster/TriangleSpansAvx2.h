#pragma once

// Vector forms of the busiest span loops, for processors with AVX2. Each takes
// a span's first pixel, its length and the texel coordinates of its first pixel
// with their steps, fills the span eight pixels a step exactly as the pixel
// stage would (the last step masked to the span), and returns how many pixels
// it filled: all of them. Internal to the rasteriser.

#include <cstdint>

#include "engine/foundation/CpuFeatures.h"
#include "engine/graphics/raster/TriTypes.h"
#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo::TriWalk {

// The blend's n / h, truncated, as the vector members divide: in floats. For the
// dividends below 2^17 and divisors 1 to 256 the blend makes (below 9 only
// when a tint lowers the alpha), a quotient that is not whole lies at least
// 1/h below the next integer, farther than the rounding of a float of that
// size can carry it, so truncation gives the exact quotient (the tests check
// every pair).
inline uint32_t FloatQuotient(uint32_t n, uint32_t h) { return uint32_t(float(n) / float(h)); }
// Eight of the blend's quotients n[i] / h[i] as the vector members take them,
// through the divisors' reciprocals: the exact ones too (Cpu::HasAvx2 only).
void QuotientsAvx2(const uint32_t* n, const uint32_t* h, uint32_t* q);

// The alpha-tested, untinted members onto a 32-bit destination that keeps its
// alpha, bilinear and nearest. Only for processors with AVX2 (Cpu::HasAvx2).
int64_t BilinearAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                  const TriTextureInfo& tex);
int64_t NearestAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);
// The same onto a 32-bit destination whose alpha is not kept (always written opaque).
int64_t BilinearAlphaSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);
int64_t NearestAlphaSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                const TriTextureInfo& tex);
// The same onto 16-bit destinations; these fill only whole blocks of eight and
// return how many pixels they filled (the rest is the pixel stage's).
int64_t BilinearAlphaSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);
int64_t NearestAlphaSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                const TriTextureInfo& tex);
int64_t BilinearAlphaSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex);
int64_t NearestAlphaSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                const TriTextureInfo& tex);

// The members tinted by the drawing colour alone (GlobalTint), for the same
// four destinations and on the same terms.
int64_t BilinearAlphaGlobalSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t NearestAlphaGlobalSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t BilinearAlphaGlobalSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t NearestAlphaGlobalSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t BilinearAlphaGlobalSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t NearestAlphaGlobalSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t BilinearAlphaGlobalSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);
int64_t NearestAlphaGlobalSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                 const TriTextureInfo& tex, const TriColor& color);

// The untinted alpha members' pixel stage with a whole-span form: blocks of
// eight pixels in AVX2 where the processor has it, the rest through the pixel
// stage. The texel coordinates of pixel i are the first pixel's plus i steps,
// wrapping as the pixel-by-pixel walk adds them.
// VectorSpan: the member's vector form above, matching D and Sampler.
template <typename D, typename Sampler, auto VectorSpan>
struct AlphaSpanPixel : TexturedPixel<D, Sampler, NoTint, true> {
    using Stage = TexturedPixel<D, Sampler, NoTint, true>;
    template <typename K, typename G>
    void Span(typename Stage::Pixel* pixel, int64_t count, K k, const G& g) const {
        constexpr int u = kUIndex<Stage::kAttrs>;
        if (Cpu::HasAvx2()) {
            const int64_t done = VectorSpan(pixel, count, k[u], k[u + 1], uint32_t(g[u]), uint32_t(g[u + 1]), this->tex);
            pixel += done;
            count -= done;
            for (size_t i = 0; i < k.size(); ++i) k[i] += uint32_t(g[i]) * uint32_t(done);
        }
        for (; count > 0; --count, ++pixel) {
            (*this)(pixel, k);
            for (size_t i = 0; i < k.size(); ++i) k[i] = Wrap(k[i], g[i]);
        }
    }
};

// The same for the members tinted by the drawing colour alone.
template <typename D, typename Sampler, auto VectorSpan>
struct AlphaGlobalSpanPixel : TexturedPixel<D, Sampler, GlobalTint, true> {
    using Stage = TexturedPixel<D, Sampler, GlobalTint, true>;
    template <typename K, typename G>
    void Span(typename Stage::Pixel* pixel, int64_t count, K k, const G& g) const {
        if (Cpu::HasAvx2()) {
            const int64_t done =
                VectorSpan(pixel, count, k[0], k[1], uint32_t(g[0]), uint32_t(g[1]), this->tex, *this->color);
            pixel += done;
            count -= done;
            for (size_t i = 0; i < k.size(); ++i) k[i] += uint32_t(g[i]) * uint32_t(done);
        }
        for (; count > 0; --count, ++pixel) {
            (*this)(pixel, k);
            for (size_t i = 0; i < k.size(); ++i) k[i] = Wrap(k[i], g[i]);
        }
    }
};

} // namespace Kivo::TriWalk
