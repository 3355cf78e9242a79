// The AVX2 forms of the run blends of MemoryImageBlend.h: the SSE2 steps on
// 256-bit registers. Every unpack, shuffle and pack works inside each 128-bit
// half, so the pixels stay in order exactly as in the SSE2 form.

#include "engine/graphics/MemoryImageBlend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVO_AVX2 __attribute__((target("avx2")))
#endif

namespace Kivo::Blend {

#if defined(KIVO_AVX2)

namespace {

// Two pixels a 128-bit half, 16 bits a channel: d * (256 - w) + s * w, red and
// green shifted once of the sum, blue once per product (see BlendRunOpaqueSse2).
KIVO_AVX2 inline __m256i Mix(__m256i dd, __m256i ss, __m256i w) {
    const __m256i a = _mm256_mullo_epi16(dd, _mm256_sub_epi16(_mm256_set1_epi16(256), w));
    const __m256i b = _mm256_mullo_epi16(ss, w);
    const __m256i once = _mm256_srli_epi16(_mm256_add_epi16(a, b), 8);
    const __m256i twice = _mm256_add_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8));
    return _mm256_blendv_epi8(once, twice, _mm256_set1_epi64x(0xFFFF));
}

// The source alpha in every channel of its pixel.
KIVO_AVX2 inline __m256i SourceAlpha(__m256i ss) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ss, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

} // namespace

KIVO_AVX2 void BlendRunOpaqueAvx2(uint32_t* d, const uint32_t* s, int count) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    for (; k + 8 <= count; k += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
        const __m256i lo = Mix(_mm256_unpacklo_epi8(dv, zero), sLo, SourceAlpha(sLo));
        const __m256i hi = Mix(_mm256_unpackhi_epi8(dv, zero), sHi, SourceAlpha(sHi));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
    }
    BlendRunOpaqueSse2(d + k, s + k, count - k);
}

KIVO_AVX2 void BlendRunWhiteAvx2(uint32_t* d, const uint32_t* s, int count) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i c255 = _mm256_set1_epi32(255);
    const __m256i colorMask = _mm256_set1_epi32(0x00FFFFFF);
    for (; k + 8 <= count; k += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i sa = _mm256_srli_epi32(sv, 24);
        const __m256i da = _mm256_srli_epi32(dv, 24);
        __m256i h = c255, l = sa;
        const __m256i full = _mm256_or_si256(_mm256_cmpeq_epi32(da, c255), _mm256_cmpeq_epi32(sa, c255));
        if (_mm256_movemask_epi8(full) != -1) {
            const __m256i x = _mm256_mullo_epi16(_mm256_sub_epi32(c255, da), sa);
            h = _mm256_add_epi32(
                da, _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, one), _mm256_srli_epi32(x, 8)), 8));
            const __m256 quotient =
                _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_mullo_epi16(sa, c255)), _mm256_cvtepi32_ps(h));
            l = _mm256_andnot_si256(_mm256_cmpeq_epi32(h, zero), _mm256_cvttps_epi32(quotient));
        }
        l = _mm256_or_si256(l, _mm256_slli_epi32(l, 16));
        const __m256i lo =
            Mix(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi32(l, l));
        const __m256i hi =
            Mix(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi32(l, l));
        const __m256i color = _mm256_and_si256(_mm256_packus_epi16(lo, hi), colorMask);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_or_si256(color, _mm256_slli_epi32(h, 24)));
    }
    BlendRunWhiteSse2(d + k, s + k, count - k);
}

#else

void BlendRunOpaqueAvx2(uint32_t* d, const uint32_t* s, int count) { BlendRunOpaqueSse2(d, s, count); }
void BlendRunWhiteAvx2(uint32_t* d, const uint32_t* s, int count) { BlendRunWhiteSse2(d, s, count); }

#endif

} // namespace Kivo::Blend
