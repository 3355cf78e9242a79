// The AVX2 forms of PixelRuns.h: the SSE2 steps on 256-bit registers, whose
// unpacks, shuffles and packs work inside each 128-bit half, so the pixels keep
// their order.

#include "engine/foundation/PixelRuns.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVO_AVX2 __attribute__((target("avx2")))
#endif

namespace Kivo::PixelRuns {

#if defined(KIVO_AVX2)

KIVO_AVX2 void CopyRunAvx2(uint32_t* d, const uint32_t* s, int count) {
    if (count < 8) {
        CopyRunSse2(d, s, count);
        return;
    }
    int k = 0;
    for (; k + 8 <= count; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k)));
    if (k < count)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + count - 8),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + count - 8)));
}

namespace {

// Two pixels a 128-bit half, 16 bits a channel: d times 256 - alpha(n), >> 8.
KIVO_AVX2 inline __m256i Scaled(__m256i dd, __m256i nn) {
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(nn, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_srli_epi16(_mm256_mullo_epi16(dd, _mm256_sub_epi16(_mm256_set1_epi16(256), a)), 8);
}

} // namespace

KIVO_AVX2 void OverPremultipliedRunAvx2(uint32_t* d, const uint32_t* n, int count) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colorMask = _mm256_set1_epi32(0x00FFFFFF);
    for (; k + 8 <= count; k += 8) {
        const __m256i dv =
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k)), colorMask);
        const __m256i nv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(n + k));
        const __m256i lo = Scaled(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(nv, zero));
        const __m256i hi = Scaled(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(nv, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_add_epi32(_mm256_packus_epi16(lo, hi), nv));
    }
    OverPremultipliedRunSse2(d + k, n + k, count - k);
}

#else

void CopyRunAvx2(uint32_t* d, const uint32_t* s, int count) { CopyRunSse2(d, s, count); }
void OverPremultipliedRunAvx2(uint32_t* d, const uint32_t* n, int count) { OverPremultipliedRunSse2(d, n, count); }

#endif

} // namespace Kivo::PixelRuns
