#pragma once

// Blend formulas shared by the software drawing of MemoryImage. Internal to
// engine/graphics: every formula is exact integer arithmetic on ARGB words.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/foundation/Color.h"
#include "engine/foundation/CpuFeatures.h"
#include "engine/foundation/PixelRuns.h"
#include "engine/graphics/BlendPieces.h"
#include "engine/graphics/MemoryImage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kivo::Blend {

inline constexpr int kBlendNormal = 0;
inline constexpr int kBlendAdditive = 1;

// Truncation toward zero that saturates instead of overflowing.
inline int TruncInt(double value) {
    if (!(value == value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

// A colour's channels as unsigned 0-255 (out-of-range values are clamped, so
// they cannot spill into a neighbouring channel).
struct Channels {
    uint32_t r, g, b, a;
    explicit Channels(const Color& color)
        : r(Clamp(color.mRed)), g(Clamp(color.mGreen)), b(Clamp(color.mBlue)), a(Clamp(color.mAlpha)) {}
    uint32_t Packed() const { return (a << 24) | (r << 16) | (g << 8) | b; }
    static uint32_t Clamp(int v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

inline bool IsWhite(const Color& color) {
    return color.mRed == 255 && color.mGreen == 255 && color.mBlue == 255 && color.mAlpha == 255;
}

// Pixels of a source image, 32-bit or palettised (read through its table).
struct SourcePixels {
    const uint32_t* bits = nullptr;
    const uint8_t* indices = nullptr;
    const uint32_t* table = nullptr;

    explicit SourcePixels(MemoryImage& image) {
        if (!image.mBits && image.mColorTable && image.mColorIndices) {
            indices = image.mColorIndices.get();
            table = image.mColorTable.get();
        } else {
            bits = image.GetBits();
        }
    }
    uint32_t Get(size_t i) const { return bits ? bits[i] : table[indices[i]]; }
    void Copy(size_t i, uint32_t* to, int count) const {
        if (bits)
            PixelRuns::CopyRun(to, bits + i, count);
        else
            for (int k = 0; k < count; ++k) to[k] = table[indices[i + size_t(k)]];
    }
};

// The run path's blend onto an opaque destination: alpha forced to 255.
inline uint32_t BlendOpaque(uint32_t d, uint32_t s) {
    const uint32_t sA = s >> 24;
    const uint32_t m = 256 - sA;
    return 0xFF000000 | (((((d & 0xFF00FF) * m) >> 8) + (((s & 0xFF00FF) * sA) >> 8)) & 0xFF00FF) |
           (((((d & 0xFF00) * m) >> 8) + (((s & 0xFF00) * sA) >> 8)) & 0xFF00);
}

// BlendOpaque over a run. The lane form truncates red and green once, of the
// summed products, and blue twice, of each product: the vector form keeps both.
inline void BlendRunOpaqueSse2(uint32_t* d, const uint32_t* s, int count) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i blueLanes = _mm_set_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    auto half = [&](__m128i dd, __m128i ss) {
        __m128i sa = _mm_shufflelo_epi16(ss, _MM_SHUFFLE(3, 3, 3, 3));
        sa = _mm_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i a = _mm_mullo_epi16(dd, _mm_sub_epi16(c256, sa));
        const __m128i b = _mm_mullo_epi16(ss, sa);
        const __m128i once = _mm_srli_epi16(_mm_add_epi16(a, b), 8);
        const __m128i twice = _mm_add_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        return _mm_or_si128(_mm_and_si128(blueLanes, twice), _mm_andnot_si128(blueLanes, once));
    };
    for (; k + 4 <= count; k += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i lo = half(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    for (; k < count; ++k) d[k] = BlendOpaque(d[k], s[k]);
}

// a * 255 / h for a source weight a of 1-255 and the blended alpha h (a <= h <=
// 255) without a division: a multiplication by ceil(2^32 / h). The dividend stays
// below 2^16 and the reciprocal's excess below h, so the product never reaches the
// next integer; every reachable pair is checked against the division in the tests.
struct WeightTable {
    uint64_t reciprocal[256];
    constexpr WeightTable() : reciprocal() {
        for (uint64_t h = 1; h < 256; ++h) reciprocal[h] = ((uint64_t(1) << 32) + h - 1) / h;
    }
};
inline constexpr WeightTable kWeightTable;

inline uint32_t Weight(uint32_t a, uint32_t h) {
    return uint32_t((uint64_t(a * 255) * kWeightTable.reciprocal[h]) >> 32);
}

// Per-pixel path, no tint: keeps the destination's alpha.
inline uint32_t BlendWhite(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    const uint32_t dA = d >> 24;
    const uint32_t h = dA + (255 - dA) * a / 255;
    const uint32_t l = Weight(a, h);
    const uint32_t m = 256 - l;
    return (h << 24) | (((((d & 0xFF00FF) * m) >> 8) + (((s & 0xFF00FF) * l) >> 8)) & 0xFF00FF) |
           (((((d & 0xFF00) * m) >> 8) + (((s & 0xFF00) * l) >> 8)) & 0xFF00);
}

// The vector forms take the quotient a * 255 / h as a single-precision
// division, which is correctly rounded: an exact quotient stays an integer, and
// one that is not lies at least 1 / h, over 1 / 65025 of itself, below the next,
// far more than the rounding's 2^-24 of itself, so truncation gives the integer
// division's result.
// BlendWhite of four pixels. A weight of 0 (a transparent source pixel) gives
// back the destination exactly, alpha included, so the vector form needs no
// skip. Its two divisions are exact: x / 255 as (x + 1 + (x >> 8)) >> 8 for x up
// to 255 * 255, and a * 255 / h as the division above.
#if defined(__SSE2__)
inline __m128i BlendWhite4(__m128i dv, __m128i sv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi32(1);
    const __m128i c255 = _mm_set1_epi32(255);
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i blueLanes = _mm_set_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i colorMask = _mm_set1_epi32(0x00FFFFFF);
    auto half = [&](__m128i dd, __m128i ss, __m128i l) {
        const __m128i m = _mm_sub_epi16(c256, l);
        const __m128i a = _mm_mullo_epi16(dd, m);
        const __m128i b = _mm_mullo_epi16(ss, l);
        const __m128i once = _mm_srli_epi16(_mm_add_epi16(a, b), 8);
        const __m128i twice = _mm_add_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        return _mm_or_si128(_mm_and_si128(blueLanes, twice), _mm_andnot_si128(blueLanes, once));
    };
    const __m128i sa = _mm_srli_epi32(sv, 24);
    const __m128i da = _mm_srli_epi32(dv, 24);
    __m128i h = c255, l = sa;
    // Where either alpha is 255, h is 255 and the weight is the source alpha:
    // no division. Opaque runs and destinations opaque where drawn take it.
    const __m128i full = _mm_or_si128(_mm_cmpeq_epi32(da, c255), _mm_cmpeq_epi32(sa, c255));
    if (_mm_movemask_epi8(full) != 0xFFFF) {
        // 16-bit products of values below 256 fill the 32-bit lanes exactly.
        const __m128i x = _mm_mullo_epi16(_mm_sub_epi32(c255, da), sa);
        h = _mm_add_epi32(da, _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, one), _mm_srli_epi32(x, 8)), 8));
        // h is 0 only where both alphas are: the weight is 0 there.
        const __m128 num = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_slli_epi32(sa, 8), sa));
        l = _mm_cvttps_epi32(_mm_div_ps(num, _mm_max_ps(_mm_cvtepi32_ps(h), _mm_set1_ps(1.0f))));
    }
    l = _mm_or_si128(l, _mm_slli_epi32(l, 16)); // the weight in both 16-bit halves
    const __m128i lo = half(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi32(l, l));
    const __m128i hi = half(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi32(l, l));
    const __m128i color = _mm_and_si128(_mm_packus_epi16(lo, hi), colorMask);
    return _mm_or_si128(color, _mm_slli_epi32(h, 24));
}
#endif

// BlendWhite over a run. Each pixel's word depends on its own two words only, so
// a run of four or more ends with a vector overlapping the one before it, blended
// from the destination as it was before any store: no tail loop.
inline void BlendRunWhiteSse2(uint32_t* d, const uint32_t* s, int count) {
#if defined(__SSE2__)
    if (count >= 4) {
        auto load = [](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        const __m128i last = BlendWhite4(load(d + count - 4), load(s + count - 4));
        for (int k = 0; k + 4 < count; k += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), BlendWhite4(load(d + k), load(s + k)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + count - 4), last);
        return;
    }
#endif
    for (int k = 0; k < count; ++k) d[k] = BlendWhite(d[k], s[k]);
}

// BlendWhite of an opaque source pixel: h and the weight are 255 whatever the
// destination's alpha, so red is (dr + 255 * sr) >> 8, which is sr less one
// where dr < sr, green the same, and blue (255 * sb) >> 8, sb less one where it
// is not 0: each is the source byte less one where the source byte, saturated,
// less the destination's (0 for blue) is not 0. Five byte operations a vector.
#if defined(__SSE2__)
inline __m128i BlendWhiteSolid4(__m128i dv, __m128i sv) {
    const __m128i below = _mm_and_si128(dv, _mm_set1_epi32(0x00FFFF00));
    const __m128i less = _mm_min_epu8(_mm_subs_epu8(sv, below), _mm_set1_epi8(1));
    return _mm_or_si128(_mm_sub_epi8(sv, less), _mm_set1_epi32(int(0xFF000000u)));
}
#endif

// BlendWhite over a run of opaque source pixels.
inline void BlendRunWhiteSolidSse2(uint32_t* d, const uint32_t* s, int count) {
    int k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= count; k += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), BlendWhiteSolid4(dv, sv));
    }
#endif
    for (; k < count; ++k) d[k] = BlendWhite(d[k], s[k]);
}

// A transparent run at least this long is skipped in a row blended onto a
// destination that keeps its alpha; a shorter one is blended with its
// neighbours (its weight of 0 leaves the destination as it is), so that a
// sprite's stray clear pixels do not cut its runs into short pieces. An opaque
// run at least kSolidRun long takes the opaque source's blend; a shorter one,
// too, is blended with its neighbours.
inline constexpr int kSkippedClearRun = 16;
inline constexpr int kSolidRun = 8;

// Calls blend(start, count) for each stretch of a row between the transparent
// runs it skips and the opaque runs it gives to solid(start, count).
template <int kSolidRun, typename Blend, typename Solid>
inline void ForEachStretchToBlend(const uint32_t* s, const uint8_t* runs, int width, Blend blend, Solid solid) {
    int start = 0;
    for (int i = 0; i < width;) {
        const int count = std::min(int(runs[i]), width - i);
        const uint32_t alpha = s[i] >> 24;
        if ((alpha == 0 && count >= kSkippedClearRun) || (alpha == 255 && count >= kSolidRun)) {
            if (i > start) blend(start, i - start);
            if (alpha == 255) solid(i, count);
            start = i + count;
        }
        i += count;
    }
    if (width > start) blend(start, width - start);
}

// One row of a blit through the source's run table (each entry the length of
// the run of pixels of one alpha class, transparent, opaque or translucent,
// from it on, at most 255), onto an opaque destination: opaque runs copied,
// transparent ones skipped, the others blended.
inline void BlendRowOpaqueSse2(uint32_t* d, const uint32_t* s, const uint8_t* runs, int width) {
    for (int i = 0; i < width;) {
        const int count = std::min(int(runs[i]), width - i);
        const uint32_t alpha = s[i] >> 24;
        if (alpha == 255)
            PixelRuns::CopyRunSse2(d + i, s + i, count);
        else if (alpha != 0)
            BlendRunOpaqueSse2(d + i, s + i, count);
        i += count;
    }
}

// The same run and row blends for processors with AVX2 (BlendRunAvx2.cpp),
// up to sixteen pixels a step; each run ends through its SSE2 form.
void BlendRunOpaqueAvx2(uint32_t* d, const uint32_t* s, int count);
void BlendRunWhiteAvx2(uint32_t* d, const uint32_t* s, int count);
void BlendRunWhiteSolidAvx2(uint32_t* d, const uint32_t* s, int count);
void BlendRowOpaqueAvx2(uint32_t* d, const uint32_t* s, const uint8_t* runs, int width);

inline void BlendRunOpaque(uint32_t* d, const uint32_t* s, int count) {
    if (Cpu::HasAvx2())
        BlendRunOpaqueAvx2(d, s, count);
    else
        BlendRunOpaqueSse2(d, s, count);
}

inline void BlendRunWhite(uint32_t* d, const uint32_t* s, int count) {
    if (Cpu::HasAvx2())
        BlendRunWhiteAvx2(d, s, count);
    else
        BlendRunWhiteSse2(d, s, count);
}

inline void BlendRowOpaque(uint32_t* d, const uint32_t* s, const uint8_t* runs, int width) {
    if (Cpu::HasAvx2())
        BlendRowOpaqueAvx2(d, s, runs, width);
    else
        BlendRowOpaqueSse2(d, s, runs, width);
}

inline void BlendRunWhiteSolid(uint32_t* d, const uint32_t* s, int count) {
    if (Cpu::HasAvx2())
        BlendRunWhiteSolidAvx2(d, s, count);
    else
        BlendRunWhiteSolidSse2(d, s, count);
}

// One row of a blit onto a destination that keeps its alpha, through the
// source row's pieces (BlendPieces), of which the part from x0 on, width pixels
// long, is drawn: d and s point at that part's first pixel.
inline void BlendPiecesWhite(uint32_t* d, const uint32_t* s, const BlendPieces::Piece* pieces, int count, int x0,
                             int width) {
    const uint32_t begin = uint32_t(x0), end = uint32_t(x0) + uint32_t(width);
    for (int i = 0; i < count; ++i) {
        const BlendPieces::Piece& piece = pieces[i];
        if (piece.start >= end) break;
        const uint32_t from = std::max(piece.start, begin), to = std::min(piece.start + piece.count, end);
        if (from >= to) continue;
        const int at = int(from - begin), n = int(to - from);
        if (piece.solid)
            BlendRunWhiteSolid(d + at, s + at, n);
        else
            BlendRunWhite(d + at, s + at, n);
    }
}

// Per-pixel path, grey tint (red = green = blue = k): one multiply less per lane.
inline uint32_t BlendGrey(uint32_t d, uint32_t s, const Channels& c) {
    const uint32_t a = (s >> 24) * c.a / 255;
    if (a == 0) return d;
    const uint32_t k = c.r;
    const uint32_t dA = d >> 24;
    const uint32_t h = dA + (255 - dA) * a / 255;
    const uint32_t l = Weight(a, h);
    const uint32_t m = 256 - l;
    return (h << 24) |
           (((((d & 0xFF00FF) * m) >> 8) + ((((((s & 0xFF00FF) * k) >> 8) & 0xFF00FF) * l) >> 8)) & 0xFF00FF) |
           (((((d & 0xFF00) * m) >> 8) + (((s & 0xFF00) * k * l) >> 16)) & 0xFF00);
}

// Per-pixel path, any other tint.
inline uint32_t BlendColored(uint32_t d, uint32_t s, const Channels& c) {
    const uint32_t a = (s >> 24) * c.a / 255;
    if (a == 0) return d;
    const uint32_t dA = d >> 24;
    const uint32_t h = dA + (255 - dA) * a / 255;
    const uint32_t l = Weight(a, h);
    const uint32_t m = 256 - l;
    const uint32_t blue = ((((d & 0xFF) * m) >> 8) + (((s & 0xFF) * l * c.b) >> 16)) & 0xFF;
    const uint32_t green = ((((d & 0xFF00) * m) >> 8) + (((s & 0xFF00) * l * c.g) >> 16)) & 0xFF00;
    const uint32_t red = ((((d & 0xFF0000) * m) >> 8) + (((((s & 0xFF0000) * l) >> 8) * c.r) >> 8)) & 0xFF0000;
    return (h << 24) | red | green | blue;
}

} // namespace Kivo::Blend
