#pragma once

// Runs of 32-bit pixels shared by the software blits of the memory images and of
// the display surfaces, each in an SSE2 form (the x86-64 baseline) and an AVX2
// form (PixelRunsAvx2.cpp), chosen once by the processor found. Both forms give
// exactly the words of the per-pixel formula.

#include <cstdint>

#include "engine/foundation/CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kivo::PixelRuns {

// An opaque run copied. Runs are short (a sprite's edge to edge), where the
// start-up of a library copy costs more than the copy: plain vector moves, the
// last block overlapping the one before it instead of a tail loop.
inline void CopyRunSse2(uint32_t* d, const uint32_t* s, int count) {
#if defined(__SSE2__)
    if (count >= 4) {
        int k = 0;
        for (; k + 4 <= count; k += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k)));
        if (k < count)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + count - 4),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + count - 4)));
        return;
    }
#endif
    for (int k = 0; k < count; ++k) d[k] = s[k];
}

// A premultiplied source word n over a destination word: each of the
// destination's colour channels times 256 - alpha(n), >> 8, its alpha byte
// dropped, then n added as one word (so a carry goes where the sum takes it).
inline uint32_t OverPremultiplied(uint32_t d, uint32_t n) {
    const uint32_t ia = 256 - (n >> 24);
    return ((((d & 0xFF00FF) * ia) >> 8) & 0xFF00FF) + ((((d & 0xFF00) * ia) >> 8) & 0xFF00) + n;
}

inline void OverPremultipliedRunSse2(uint32_t* d, const uint32_t* n, int count) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i colorMask = _mm_set1_epi32(0x00FFFFFF);
    auto scaled = [&](__m128i dd, __m128i nn) {
        __m128i a = _mm_shufflelo_epi16(nn, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_srli_epi16(_mm_mullo_epi16(dd, _mm_sub_epi16(c256, a)), 8);
    };
    for (; k + 4 <= count; k += 4) {
        const __m128i dv = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k)), colorMask);
        const __m128i nv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n + k));
        const __m128i lo = scaled(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(nv, zero));
        const __m128i hi = scaled(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(nv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_add_epi32(_mm_packus_epi16(lo, hi), nv));
    }
#endif
    for (; k < count; ++k) d[k] = OverPremultiplied(d[k], n[k]);
}

// A stretched run: d[k] takes row[columns[k]] over it as OverPremultiplied
// does, except where that word's alpha is 0, which leaves d[k] as it was.
inline void OverPickedRunScalar(uint32_t* d, const uint32_t* row, const int32_t* columns, int count) {
    for (int k = 0; k < count; ++k) {
        const uint32_t n = row[columns[k]];
        if (n >> 24) d[k] = OverPremultiplied(d[k], n);
    }
}

void CopyRunAvx2(uint32_t* d, const uint32_t* s, int count);
void OverPremultipliedRunAvx2(uint32_t* d, const uint32_t* n, int count);
void OverPickedRunAvx2(uint32_t* d, const uint32_t* row, const int32_t* columns, int count);

inline void CopyRun(uint32_t* d, const uint32_t* s, int count) {
    if (Cpu::HasAvx2())
        CopyRunAvx2(d, s, count);
    else
        CopyRunSse2(d, s, count);
}

inline void OverPremultipliedRun(uint32_t* d, const uint32_t* n, int count) {
    if (Cpu::HasAvx2())
        OverPremultipliedRunAvx2(d, n, count);
    else
        OverPremultipliedRunSse2(d, n, count);
}

inline void OverPickedRun(uint32_t* d, const uint32_t* row, const int32_t* columns, int count) {
    if (Cpu::HasAvx2())
        OverPickedRunAvx2(d, row, columns, count);
    else
        OverPickedRunScalar(d, row, columns, count);
}

} // namespace Kivo::PixelRuns
