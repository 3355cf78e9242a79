#pragma once

// Vector forms of the additive members that are neither vertex-shaded nor
// untextured, for processors with AVX2 (Cpu::HasAvx2): eight pixels a step,
// each exactly as the additive pixel stage would write it. Every form takes a
// span's first pixel, its length, the texel coordinates of its first pixel
// with their steps and the drawing colour (null: no tint), and returns how
// many pixels it filled: all of them onto 32-bit destinations, the whole
// blocks of eight onto 16-bit ones (the rest is the pixel stage's). Internal
// to the rasteriser.

#include <cstdint>
#include <type_traits>

#include "engine/foundation/CpuFeatures.h"
#include "engine/graphics/raster/AdditiveWalk.h"

namespace Kivo::TriWalk {

using AdditiveSpan32 = int64_t(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                               const TriTextureInfo& tex, const TriColor* tint);
using AdditiveSpan16 = int64_t(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                               const TriTextureInfo& tex, const TriColor* tint);

AdditiveSpan32 NearestAdditiveSpan8888Avx2, BilinearAdditiveSpan8888Avx2;
AdditiveSpan32 NearestAdditiveSpan888Avx2, BilinearAdditiveSpan888Avx2;
AdditiveSpan16 NearestAdditiveSpan565Avx2, BilinearAdditiveSpan565Avx2;
AdditiveSpan16 NearestAdditiveSpan555Avx2, BilinearAdditiveSpan555Avx2;

// The same shaded by the vertex colours: k holds the first pixel's a, r, g, b, u, v as
// the walk carries them and g their steps; with a drawing colour (tint) it is applied
// with them, as GlobalVertexTint does.
using ShadedAdditiveSpan32 = int64_t(uint32_t* pixels, int64_t count, const uint32_t* k, const int32_t* g,
                                     const TriTextureInfo& tex, const TriColor* tint);
using ShadedAdditiveSpan16 = int64_t(uint16_t* pixels, int64_t count, const uint32_t* k, const int32_t* g,
                                     const TriTextureInfo& tex, const TriColor* tint);

ShadedAdditiveSpan32 NearestShadedAdditiveSpan8888Avx2, BilinearShadedAdditiveSpan8888Avx2;
ShadedAdditiveSpan32 NearestShadedAdditiveSpan888Avx2, BilinearShadedAdditiveSpan888Avx2;
ShadedAdditiveSpan16 NearestShadedAdditiveSpan565Avx2, BilinearShadedAdditiveSpan565Avx2;
ShadedAdditiveSpan16 NearestShadedAdditiveSpan555Avx2, BilinearShadedAdditiveSpan555Avx2;

// The additive stage untinted or tinted by the drawing colour alone, with a
// whole-span form: the vector form first where the processor has it, then the
// pixel stage for what is left.
template <typename D, typename Sampler, typename Tint, auto VectorSpan>
struct AdditiveSpanPixel : AdditivePixel<D, Sampler, Tint> {
    using Stage = AdditivePixel<D, Sampler, Tint>;
    static_assert(Stage::kAttrs == Attrs::Tex);
    template <typename K, typename G>
    void Span(typename Stage::Pixel* pixel, int64_t count, K k, const G& g) const {
        if (Cpu::HasAvx2()) {
            const int64_t done = VectorSpan(pixel, count, k[0], k[1], uint32_t(g[0]), uint32_t(g[1]), this->tex,
                                            Tint::kTinted ? this->color : nullptr);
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

// The vertex-shaded additive stage, with a whole-span form as above.
template <typename D, typename Sampler, typename Tint, auto VectorSpan>
struct ShadedAdditiveSpanPixel : AdditivePixel<D, Sampler, Tint> {
    using Stage = AdditivePixel<D, Sampler, Tint>;
    static_assert(Stage::kAttrs == Attrs::ColorTex);
    template <typename K, typename G>
    void Span(typename Stage::Pixel* pixel, int64_t count, K k, const G& g) const {
        if (Cpu::HasAvx2()) {
            const int64_t done = VectorSpan(pixel, count, k.data(), g.data(), this->tex,
                                            std::is_same_v<Tint, GlobalVertexTint> ? this->color : nullptr);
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
