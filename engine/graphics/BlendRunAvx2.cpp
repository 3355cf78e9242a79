// The AVX2 forms of the run blends of MemoryImageBlend.h. They blend in the
// pixels' own words instead of unpacking each channel to 16 bits: red and blue
// of a word, masked, are two 16-bit lanes, and so are green and alpha shifted
// down by 8, each lane's product with a weight of 0-256 below 2^16. Every step
// works on whole 32-bit words, so the pixels stay in order.

#include "engine/graphics/MemoryImageBlend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVO_AVX2 __attribute__((target("avx2")))
#endif

namespace Kivo::Blend {

#if defined(KIVO_AVX2)

namespace {

// d * (256 - w) + s * w per channel, >> 8: red and green of the sum, blue of
// each product apart (BlendOpaque's word form); the alpha byte left 0. w is
// each pixel's weight in both 16-bit halves of its word. Clearing the low byte
// of the source's blue product before the sum gives the two shifted products'
// sum exactly, as adding a multiple of 256 leaves the other's low byte alone.
KIVO_AVX2 inline __m256i Mix(__m256i d, __m256i s, __m256i w) {
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i m = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    const __m256i rb = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_and_si256(d, lowBytes), m),
        _mm256_and_si256(_mm256_mullo_epi16(_mm256_and_si256(s, lowBytes), w), _mm256_set1_epi32(int(0xFFFFFF00u))));
    const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), m),
                                        _mm256_mullo_epi16(_mm256_srli_epi16(s, 8), w));
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_and_si256(ag, _mm256_set1_epi32(0xFF00)));
}

// BlendOpaque of eight pixels: the source alpha in both halves of each word.
KIVO_AVX2 inline __m256i BlendOpaque8(__m256i d, __m256i s) {
    const __m256i alphaWords = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, //
                                                3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    return _mm256_or_si256(Mix(d, s, _mm256_shuffle_epi8(s, alphaWords)), _mm256_set1_epi32(int(0xFF000000u)));
}

KIVO_AVX2 inline __m256i Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
KIVO_AVX2 inline void Store(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// An opaque run copied: whole vectors, the last one overlapping the one before
// it instead of a tail loop (short runs are the common ones).
KIVO_AVX2 inline void CopyRun(uint32_t* d, const uint32_t* s, int count) {
    if (count < 8) {
        PixelRuns::CopyRunSse2(d, s, count);
        return;
    }
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m256i a = Load(s + k), b = Load(s + k + 8);
        Store(d + k, a);
        Store(d + k + 8, b);
    }
    if (k + 8 <= count) {
        Store(d + k, Load(s + k));
        k += 8;
    }
    if (k < count) Store(d + count - 8, Load(s + count - 8));
}

KIVO_AVX2 inline void BlendOpaqueRun(uint32_t* d, const uint32_t* s, int count) {
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m256i a = BlendOpaque8(Load(d + k), Load(s + k));
        const __m256i b = BlendOpaque8(Load(d + k + 8), Load(s + k + 8));
        Store(d + k, a);
        Store(d + k + 8, b);
    }
    if (k + 8 <= count) {
        Store(d + k, BlendOpaque8(Load(d + k), Load(s + k)));
        k += 8;
    }
    if (k < count) BlendRunOpaqueSse2(d + k, s + k, count - k);
}

KIVO_AVX2 inline __m256i BlendWhite8(__m256i dv, __m256i sv) {
    const __m256i c255 = _mm256_set1_epi32(255);
    const __m256i sa = _mm256_srli_epi32(sv, 24);
    const __m256i da = _mm256_srli_epi32(dv, 24);
    __m256i h = c255, l = sa;
    // Where either alpha is 255, h is 255 and the weight is the source alpha:
    // no division (see BlendRunWhiteSse2 for the exact forms of both).
    const __m256i full = _mm256_or_si256(_mm256_cmpeq_epi32(da, c255), _mm256_cmpeq_epi32(sa, c255));
    if (_mm256_movemask_epi8(full) != -1) {
        // x / 255 for x = (255 - dA) * a below 2^16 as (x + (x >> 8) + 1) >> 8, the
        // first shift taken by the rounding average of x and x >> 8.
        const __m256i x = _mm256_mullo_epi16(_mm256_sub_epi32(c255, da), sa);
        h = _mm256_add_epi32(da, _mm256_srli_epi16(_mm256_avg_epu16(x, _mm256_srli_epi16(x, 8)), 7));
        // a * 255 / h as one division (see above BlendWhite4 for why it is exact).
        const __m256 num = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_slli_epi32(sa, 8), sa));
        l = _mm256_cvttps_epi32(_mm256_div_ps(num, _mm256_max_ps(_mm256_cvtepi32_ps(h), _mm256_set1_ps(1.0f))));
    }
    // The weight (at most 255, its low byte) in both 16-bit halves of its word.
    const __m256i lowWords = _mm256_setr_epi8(0, -1, 0, -1, 4, -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1, //
                                              0, -1, 0, -1, 4, -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1);
    return _mm256_or_si256(Mix(dv, sv, _mm256_shuffle_epi8(l, lowWords)), _mm256_slli_epi32(h, 24));
}

// A run of eight or more ends with an overlapping vector, blended from the pixels before the
// loop writes over them, as the SSE2 forms' runs do; a shorter run goes through its SSE2 form.
template <__m256i (*Blend8)(__m256i, __m256i), void (*Short)(uint32_t*, const uint32_t*, int)>
KIVO_AVX2 inline void OverlappingRun(uint32_t* d, const uint32_t* s, int count) {
    if (count < 8) {
        Short(d, s, count);
        return;
    }
    const __m256i last = Blend8(Load(d + count - 8), Load(s + count - 8));
    for (int k = 0; k + 8 < count; k += 8) Store(d + k, Blend8(Load(d + k), Load(s + k)));
    Store(d + count - 8, last);
}

// BlendWhiteSolid4 of eight pixels.
KIVO_AVX2 inline __m256i BlendWhiteSolid8(__m256i dv, __m256i sv) {
    const __m256i below = _mm256_and_si256(dv, _mm256_set1_epi32(0x00FFFF00));
    const __m256i less = _mm256_min_epu8(_mm256_subs_epu8(sv, below), _mm256_set1_epi8(1));
    return _mm256_or_si256(_mm256_sub_epi8(sv, less), _mm256_set1_epi32(int(0xFF000000u)));
}

} // namespace

KIVO_AVX2 void BlendRunWhiteSolidAvx2(uint32_t* d, const uint32_t* s, int count) {
    OverlappingRun<BlendWhiteSolid8, BlendRunWhiteSolidSse2>(d, s, count);
}

KIVO_AVX2 void BlendRunOpaqueAvx2(uint32_t* d, const uint32_t* s, int count) { BlendOpaqueRun(d, s, count); }

KIVO_AVX2 void BlendRunWhiteAvx2(uint32_t* d, const uint32_t* s, int count) {
    OverlappingRun<BlendWhite8, BlendRunWhiteSse2>(d, s, count);
}

KIVO_AVX2 void BlendRowOpaqueAvx2(uint32_t* d, const uint32_t* s, const uint8_t* runs, int width) {
    for (int i = 0; i < width;) {
        const int count = std::min(int(runs[i]), width - i);
        const uint32_t alpha = s[i] >> 24;
        if (alpha == 255)
            CopyRun(d + i, s + i, count);
        else if (alpha != 0)
            BlendOpaqueRun(d + i, s + i, count);
        i += count;
    }
}

#else

void BlendRunOpaqueAvx2(uint32_t* d, const uint32_t* s, int count) { BlendRunOpaqueSse2(d, s, count); }
void BlendRunWhiteAvx2(uint32_t* d, const uint32_t* s, int count) { BlendRunWhiteSse2(d, s, count); }
void BlendRunWhiteSolidAvx2(uint32_t* d, const uint32_t* s, int count) { BlendRunWhiteSolidSse2(d, s, count); }
void BlendRowOpaqueAvx2(uint32_t* d, const uint32_t* s, const uint8_t* runs, int width) {
    BlendRowOpaqueSse2(d, s, runs, width);
}
#endif

} // namespace Kivo::Blend
