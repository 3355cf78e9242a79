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

// OverPremultiplied of eight pixels in their own words: red and blue of d,
// masked, are two 16-bit lanes, and so are green and alpha shifted down by 8;
// each lane times 256 - alpha(n) stays below 2^16. The alpha lane's product
// is masked away, as the formula drops d's alpha.
KIVO_AVX2 inline __m256i Over8(__m256i d, __m256i n) {
    const __m256i alphaWords = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, //
                                                3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_shuffle_epi8(n, alphaWords));
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, lowBytes), ia), 8);
    const __m256i g = _mm256_and_si256(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), ia), _mm256_set1_epi32(0xFF00));
    return _mm256_add_epi32(_mm256_or_si256(rb, g), n);
}

KIVO_AVX2 inline __m256i Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
KIVO_AVX2 inline void Store(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

} // namespace

KIVO_AVX2 void OverPremultipliedRunAvx2(uint32_t* d, const uint32_t* n, int count) {
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m256i a = Over8(Load(d + k), Load(n + k));
        const __m256i b = Over8(Load(d + k + 8), Load(n + k + 8));
        Store(d + k, a);
        Store(d + k + 8, b);
    }
    if (k + 8 <= count) {
        Store(d + k, Over8(Load(d + k), Load(n + k)));
        k += 8;
    }
    OverPremultipliedRunSse2(d + k, n + k, count - k);
}

// Eight source words fetched by their columns at a time (plain loads: a
// gather is slower on many processors); a word of alpha 0 gives back the
// destination's own. Eight words all clear leave the destination unread, and
// eight all opaque are the formula's result as they are.
KIVO_AVX2 void OverPickedRunAvx2(uint32_t* d, const uint32_t* row, const int32_t* columns, int count) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    for (; k + 8 <= count; k += 8) {
        const int32_t* c = columns + k;
        const __m256i n = _mm256_setr_epi32(int(row[c[0]]), int(row[c[1]]), int(row[c[2]]), int(row[c[3]]), int(row[c[4]]),
                                            int(row[c[5]]), int(row[c[6]]), int(row[c[7]]));
        const __m256i alpha = _mm256_srli_epi32(n, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const int clearLanes = _mm256_movemask_ps(_mm256_castsi256_ps(clear));
        if (clearLanes == 0xFF) continue;
        if (clearLanes == 0 &&
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alpha, opaque))) == 0xFF) {
            Store(d + k, n);
            continue;
        }
        const __m256i dv = Load(d + k);
        Store(d + k, _mm256_blendv_epi8(Over8(dv, n), dv, clear));
    }
    OverPickedRunScalar(d + k, row, columns + k, count - k);
}

#else

void OverPickedRunAvx2(uint32_t* d, const uint32_t* row, const int32_t* columns, int count) {
    OverPickedRunScalar(d, row, columns, count);
}
void CopyRunAvx2(uint32_t* d, const uint32_t* s, int count) { CopyRunSse2(d, s, count); }
void OverPremultipliedRunAvx2(uint32_t* d, const uint32_t* n, int count) { OverPremultipliedRunSse2(d, n, count); }

#endif

} // namespace Kivo::PixelRuns
