#include "engine/graphics/SmoothStretchBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kivo {

namespace {

inline uint32_t BlendOne(uint32_t d, uint32_t s) {
    const uint32_t A = s >> 24;
    if (A == 0) return d;
    const uint32_t L = 256 - A;
    auto channel = [&](uint32_t dc, uint32_t sc) {
        return std::min((((dc * L) >> 8) & 0xFF) + ((sc * A) >> 8), 255u);
    };
    const uint32_t dA = d >> 24;
    const uint32_t alpha = dA + (255 - dA) * A / 255;
    return alpha << 24 | channel((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16 |
           channel((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8 | channel(d & 0xFF, s & 0xFF);
}

#if defined(__SSE2__)
// Two pixels as eight 16-bit lanes (B, G, R, A, B, G, R, A). Every product fits 16
// bits (at most 255 x 256), and x / 255 for x up to 255 x 255 is (x x 32897) >> 23;
// with A = 0 the formula itself gives d back, so no lane needs a mask.
inline __m128i BlendTwo(__m128i d, __m128i s) {
    const __m128i A = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i L = _mm_sub_epi16(_mm_set1_epi16(256), A);
    const __m128i mixed = _mm_min_epi16(
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d, L), 8), _mm_srli_epi16(_mm_mullo_epi16(s, A), 8)),
        _mm_set1_epi16(255));
    const __m128i dA = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF);
    const __m128i x = _mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), dA), A);
    const __m128i alpha = _mm_add_epi16(dA, _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(32897))), 7));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, mixed));
}
#endif

} // namespace

void BlendSmoothRun(uint32_t* destination, const uint32_t* filtered, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(filtered + i));
        // Runs of transparent filtered pixels (the space around a sprite) are left alone.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i low = BlendTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i high = BlendTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) destination[i] = BlendOne(destination[i], filtered[i]);
}

} // namespace Kivo
