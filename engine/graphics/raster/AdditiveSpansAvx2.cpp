// The additive pixel stage of AdditiveWalk.h on eight pixels at once, with the
// same unsigned 32-bit arithmetic: the samples as NearestSample and
// BilinearSample take them (texel reads bounded by the pixel count), the tint
// and premultiplication as ScaleChannels, and the saturating add per channel.

#include "engine/graphics/raster/AdditiveSpansAvx2.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVO_AVX2 __attribute__((target("avx2")))
#endif

namespace Kivo::TriWalk {

#if defined(KIVO_AVX2)

namespace {

enum class Target { Argb8888, Rgb888, Rgb565, Rgb555 };

// tex.pixels[index] where index < pixelCount, else 0.
KIVO_AVX2 inline __m256i Texels(const TriTextureInfo& tex, __m256i index, __m256i biasedCount) {
    const __m256i bias = _mm256_set1_epi32(int32_t(0x80000000u));
    const __m256i inside = _mm256_cmpgt_epi32(biasedCount, _mm256_xor_si256(index, bias));
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(tex.pixels), index,
                                       inside, 4);
}

// Each channel of c (red, green, blue in bits 23-0) times its factor, >> 8.
KIVO_AVX2 inline __m256i Scale(__m256i c, __m256i mr, __m256i mg, __m256i mb) {
    auto one = [&](uint32_t mask, __m256i m) KIVO_AVX2 {
        const __m256i x = _mm256_and_si256(c, _mm256_set1_epi32(int32_t(mask)));
        return _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(x, m), 8), _mm256_set1_epi32(int32_t(mask)));
    };
    return _mm256_or_si256(_mm256_or_si256(one(0xff0000, mr), one(0xff00, mg)), one(0xff, mb));
}

KIVO_AVX2 inline __m256i BilinearSamples(const TriTextureInfo& tex, __m256i uu, __m256i vv, __m256i biasedCount) {
    const __m256i half = _mm256_set1_epi32(0x8000);
    const __m256i whole = _mm256_set1_epi32(int32_t(0xffff0000u));
    const __m256i fraction = _mm256_set1_epi32(0xfffe);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i c10000 = _mm256_set1_epi32(0x10000);
    const __m256i width = _mm256_set1_epi32(tex.width);
    const __m256i su = _mm256_sub_epi32(uu, half);
    const __m256i sv = _mm256_sub_epi32(vv, half);
    const __m256i fu = _mm256_and_si256(su, whole);
    const __m256i fv = _mm256_and_si256(sv, whole);
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(fv, 16), width), _mm256_srai_epi32(fu, 16));
    const __m256i t[4] = {Texels(tex, index, biasedCount), Texels(tex, _mm256_add_epi32(index, one), biasedCount),
                          Texels(tex, _mm256_add_epi32(index, width), biasedCount),
                          Texels(tex, _mm256_add_epi32(_mm256_add_epi32(index, width), one), biasedCount)};
    const __m256i wu = _mm256_add_epi32(_mm256_and_si256(_mm256_sub_epi32(su, fu), fraction), one);
    const __m256i wv = _mm256_add_epi32(_mm256_and_si256(_mm256_sub_epi32(sv, fv), fraction), one);
    const __m256i iu = _mm256_sub_epi32(c10000, wu);
    const __m256i iv = _mm256_sub_epi32(c10000, wv);
    auto weight = [&](__m256i texel, __m256i a, __m256i b) KIVO_AVX2 {
        const __m256i area = _mm256_srli_epi32(_mm256_mullo_epi32(a, b), 16);
        return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(texel, 24), area), 16);
    };
    const __m256i w[4] = {weight(t[0], iu, iv), weight(t[1], iv, wu), weight(t[2], iu, wv), weight(t[3], wu, wv)};
    auto channel = [&](uint32_t bits) KIVO_AVX2 {
        const __m256i mask = _mm256_set1_epi32(int32_t(bits));
        __m256i sum = _mm256_setzero_si256();
        for (int i = 0; i < 4; ++i) sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_and_si256(t[i], mask), w[i]));
        return _mm256_and_si256(_mm256_srli_epi32(sum, 8), mask);
    };
    const __m256i s = _mm256_add_epi32(_mm256_add_epi32(w[0], w[1]), _mm256_add_epi32(w[2], w[3]));
    // Red and blue share one product: the weights sum to at most 255, so blue stays below 2^16.
    return _mm256_or_si256(_mm256_slli_epi32(s, 24), _mm256_or_si256(channel(0xff00ff), channel(0xff00)));
}

// min(d field + s field, mask) for a field of a 16-bit word.
KIVO_AVX2 inline __m256i AddField(__m256i d, __m256i s, uint32_t bits) {
    const __m256i mask = _mm256_set1_epi32(int32_t(bits));
    return _mm256_min_epu32(_mm256_add_epi32(_mm256_and_si256(d, mask), _mm256_and_si256(s, mask)), mask);
}

// ClampChannel of each lane.
KIVO_AVX2 inline __m256i ClampChannels(__m256i k) {
    return _mm256_min_epi32(_mm256_max_epi32(k, _mm256_setzero_si256()), _mm256_set1_epi32(0xffffff));
}

// Shaded by the vertex colours (colour: the interpolated a, r, g, b of the first pixel and
// their steps), the drawing colour (tint) applied with them when there is one.
template <bool Bilinear, Target Dst, bool Shaded, typename Pixel>
KIVO_AVX2 int64_t AdditiveSpan(Pixel* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                               const TriTextureInfo& tex, const TriColor* tint, const uint32_t* colour = nullptr,
                               const int32_t* colourStep = nullptr) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i shade[4], shade8[4];
    const int32_t tintChannels[4] = {tint ? tint->a : 0, tint ? tint->r : 0, tint ? tint->g : 0, tint ? tint->b : 0};
    if constexpr (Shaded) {
        for (int i = 0; i < 4; ++i) {
            shade[i] = _mm256_add_epi32(_mm256_set1_epi32(int32_t(colour[i])),
                                        _mm256_mullo_epi32(lane, _mm256_set1_epi32(colourStep[i])));
            shade8[i] = _mm256_set1_epi32(int32_t(uint32_t(colourStep[i]) * 8u));
        }
    }
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(du))));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(dv))));
    const __m256i du8 = _mm256_set1_epi32(int32_t(du * 8u)), dv8 = _mm256_set1_epi32(int32_t(dv * 8u));
    const __m256i width = _mm256_set1_epi32(tex.width);
    const __m256i biasedCount = _mm256_set1_epi32(int32_t(uint32_t(tex.pixelCount) ^ 0x80000000u));
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i colourBits = _mm256_set1_epi32(0xffffff);

    constexpr bool wide = Dst == Target::Argb8888 || Dst == Target::Rgb888;
    const int64_t blocksEnd = wide ? count : count - count % 8;
    for (int64_t k = 0; k < blocksEnd; k += 8) {
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(std::min<int64_t>(count - k, 8))), lane);
        const bool full = count - k >= 8;
        __m256i sample;
        if constexpr (Bilinear) {
            sample = BilinearSamples(tex, uu, vv, biasedCount);
        } else {
            const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vv, 16), width),
                                                   _mm256_srli_epi32(uu, 16));
            sample = Texels(tex, index, biasedCount);
        }
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);

        __m256i a = _mm256_srli_epi32(sample, 24);
        __m256i source = _mm256_and_si256(sample, colourBits);
        if constexpr (Shaded) {
            __m256i mod[4];
            // As VertexTint and GlobalVertexTint take them.
            for (int i = 0; i < 4; ++i) {
                const __m256i clamped = ClampChannels(shade[i]);
                mod[i] = tint ? _mm256_srli_epi32(_mm256_mullo_epi32(clamped, _mm256_set1_epi32(tintChannels[i])), 24)
                              : _mm256_srli_epi32(clamped, 16);
                shade[i] = _mm256_add_epi32(shade[i], shade8[i]);
            }
            a = _mm256_srli_epi32(_mm256_mullo_epi32(a, mod[0]), 8);
            source = Scale(sample, mod[1], mod[2], mod[3]);
            if constexpr (Bilinear) source = Scale(source, mod[0], mod[0], mod[0]);
        } else if (tint) {
            const __m256i m = _mm256_set1_epi32(tint->a);
            a = _mm256_srli_epi32(_mm256_mullo_epi32(a, m), 8);
            source = Scale(sample, _mm256_set1_epi32(tint->r), _mm256_set1_epi32(tint->g), _mm256_set1_epi32(tint->b));
            if constexpr (Bilinear) source = Scale(source, m, m, m);
        }
        // Lanes whose alpha is 0 add nothing and keep their pixel.
        const __m256i drawn = _mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), keep);
        if (_mm256_testz_si256(drawn, drawn)) continue;
        if constexpr (!Bilinear) {
            const __m256i a1 = _mm256_add_epi32(a, one);
            source = Scale(source, a1, a1, a1);
        }

        if constexpr (wide) {
            const __m256i d = full ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + k))
                                   : _mm256_maskload_epi32(reinterpret_cast<const int*>(pixels + k), keep);
            // Every byte saturates on its own; the source's top byte is 0, so the alpha stays.
            __m256i out = _mm256_adds_epu8(d, source);
            if constexpr (Dst == Target::Rgb888) out = _mm256_or_si256(out, _mm256_set1_epi32(int32_t(0xff000000u)));
            out = _mm256_blendv_epi8(d, out, drawn);
            if (full)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + k), out);
            else
                _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels + k), keep, out);
        } else {
            constexpr bool is565 = Dst == Target::Rgb565;
            constexpr int redShift = is565 ? 8 : 9, greenShift = is565 ? 5 : 6;
            constexpr uint32_t redMask = is565 ? 0xf800 : 0x7c00, greenMask = is565 ? 0x7e0 : 0x3e0;
            const __m256i d = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k)));
            // Packed as Dest16::Pack: the top bits of each channel.
            const __m256i s = _mm256_or_si256(
                _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(source, redShift), _mm256_set1_epi32(int32_t(redMask))),
                                _mm256_and_si256(_mm256_srli_epi32(source, greenShift), _mm256_set1_epi32(int32_t(greenMask)))),
                _mm256_and_si256(_mm256_srli_epi32(source, 3), _mm256_set1_epi32(0x1f)));
            __m256i out = _mm256_or_si256(_mm256_or_si256(AddField(d, s, redMask), AddField(d, s, greenMask)),
                                          AddField(d, s, 0x1f));
            out = _mm256_blendv_epi8(d, out, drawn);
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(out, out), _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), _mm256_castsi256_si128(packed));
        }
    }
    return blocksEnd;
}

} // namespace

#define KIVO_ADDITIVE_SPAN(name, bilinear, target, Pixel)                                                          \
    KIVO_AVX2 int64_t name(Pixel* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,        \
                           const TriTextureInfo& tex, const TriColor* tint) {                                     \
        return AdditiveSpan<bilinear, Target::target, false>(pixels, count, u, v, du, dv, tex, tint);             \
    }
#define KIVO_SHADED_SPAN(name, bilinear, target, Pixel)                                                            \
    KIVO_AVX2 int64_t name(Pixel* pixels, int64_t count, const uint32_t* k, const int32_t* g,                    \
                           const TriTextureInfo& tex, const TriColor* tint) {                                     \
        return AdditiveSpan<bilinear, Target::target, true>(pixels, count, k[4], k[5], uint32_t(g[4]),            \
                                                            uint32_t(g[5]), tex, tint, k, g);                    \
    }

#else

#define KIVO_ADDITIVE_SPAN(name, bilinear, target, Pixel)                                                          \
    int64_t name(Pixel*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&, const TriColor*) { \
        return 0;                                                                                                  \
    }
#define KIVO_SHADED_SPAN(name, bilinear, target, Pixel)                                                            \
    int64_t name(Pixel*, int64_t, const uint32_t*, const int32_t*, const TriTextureInfo&, const TriColor*) {       \
        return 0;                                                                                                  \
    }

#endif

KIVO_ADDITIVE_SPAN(NearestAdditiveSpan8888Avx2, false, Argb8888, uint32_t)
KIVO_ADDITIVE_SPAN(BilinearAdditiveSpan8888Avx2, true, Argb8888, uint32_t)
KIVO_ADDITIVE_SPAN(NearestAdditiveSpan888Avx2, false, Rgb888, uint32_t)
KIVO_ADDITIVE_SPAN(BilinearAdditiveSpan888Avx2, true, Rgb888, uint32_t)
KIVO_ADDITIVE_SPAN(NearestAdditiveSpan565Avx2, false, Rgb565, uint16_t)
KIVO_ADDITIVE_SPAN(BilinearAdditiveSpan565Avx2, true, Rgb565, uint16_t)
KIVO_ADDITIVE_SPAN(NearestAdditiveSpan555Avx2, false, Rgb555, uint16_t)
KIVO_ADDITIVE_SPAN(BilinearAdditiveSpan555Avx2, true, Rgb555, uint16_t)

KIVO_SHADED_SPAN(NearestShadedAdditiveSpan8888Avx2, false, Argb8888, uint32_t)
KIVO_SHADED_SPAN(BilinearShadedAdditiveSpan8888Avx2, true, Argb8888, uint32_t)
KIVO_SHADED_SPAN(NearestShadedAdditiveSpan888Avx2, false, Rgb888, uint32_t)
KIVO_SHADED_SPAN(BilinearShadedAdditiveSpan888Avx2, true, Rgb888, uint32_t)
KIVO_SHADED_SPAN(NearestShadedAdditiveSpan565Avx2, false, Rgb565, uint16_t)
KIVO_SHADED_SPAN(BilinearShadedAdditiveSpan565Avx2, true, Rgb565, uint16_t)
KIVO_SHADED_SPAN(NearestShadedAdditiveSpan555Avx2, false, Rgb555, uint16_t)
KIVO_SHADED_SPAN(BilinearShadedAdditiveSpan555Avx2, true, Rgb555, uint16_t)

#undef KIVO_ADDITIVE_SPAN
#undef KIVO_SHADED_SPAN

} // namespace Kivo::TriWalk
