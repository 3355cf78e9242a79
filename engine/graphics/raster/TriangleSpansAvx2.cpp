// The pixel stage of TriangleWalk.h on eight pixels at once. Every step is the
// same unsigned 32-bit arithmetic as the scalar formulas (the products wrap the
// same way), the texel reads keep the single bound against the pixel count, and
// the division by h is a multiplication by its reciprocal (see QuotientsAvx2).

#include "engine/graphics/raster/TriangleSpansAvx2.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVO_AVX2 __attribute__((target("avx2")))
#endif

namespace Kivo::TriWalk {

#if defined(KIVO_AVX2)

namespace {

// 1 / h of eight lanes of 1 to 256 for Quotients: the estimate refined by one
// Newton step, raised by 2^-20 of itself.
KIVO_AVX2 inline __m256 Reciprocals(__m256i h) {
    const __m256 hf = _mm256_cvtepi32_ps(h);
    const __m256 r = _mm256_rcp_ps(hf);
    return _mm256_mul_ps(_mm256_mul_ps(r, _mm256_sub_ps(_mm256_set1_ps(2.0f), _mm256_mul_ps(hf, r))),
                         _mm256_set1_ps(1.0f + 1.0f / float(1 << 20)));
}

// n / h, truncated, for dividends below 2^17 and divisors 1 to 256, given the
// divisors' Reciprocals. The estimate is within 1.5 * 2^-12 and the Newton step
// brings it within about 2^-22: raised by 2^-20, with the product's rounding,
// a whole quotient never truncates below itself, while one that is not whole
// lies at least 1/h, over 2^-17 of itself, below the next integer, which the
// raise and the errors, below 2^-19 together, never reach.
KIVO_AVX2 inline __m256i Quotients(__m256i n, __m256 reciprocals) {
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(n), reciprocals));
}

// tex.pixels[index] where index < pixelCount, else 0 (lanes out of bounds read nothing).
KIVO_AVX2 inline __m256i Texels(const TriTextureInfo& tex, __m256i index, __m256i biasedCount) {
    const __m256i bias = _mm256_set1_epi32(int32_t(0x80000000u));
    const __m256i inside = _mm256_cmpgt_epi32(biasedCount, _mm256_xor_si256(index, bias));
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(tex.pixels), index,
                                       inside, 4);
}

// pixels[index] and pixels[index + 1] of every lane, all known to lie inside,
// given the indices in the order of lanes 0, 1, 4, 5, 2, 3, 6, 7 (PairOrder).
// Each 64-bit element gathered holds (first, second): the evens and the odds of
// the two gathers, taken within each 128-bit half, come out in lane order.
KIVO_AVX2 inline __m256i PairOrder(__m256i index) {
    return _mm256_permutevar8x32_epi32(index, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
}
KIVO_AVX2 inline void TexelPairs(const uint32_t* pixels, __m256i ordered, __m256i& first, __m256i& second) {
    const auto* base = reinterpret_cast<const long long*>(pixels);
    const __m256 a = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_castsi256_si128(ordered), 4));
    const __m256 b = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_extracti128_si256(ordered, 1), 4));
    first = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    second = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// ((t00 & mask) * w00 + ... + (t11 & mask) * w11) >> 8 & mask for the red-blue
// mask 0xff00ff and the green mask 0xff00, in 16-bit lanes: the four weights,
// each in both halves of its word (ww), sum to at most 255, so each channel's
// sum of products stays below 2^16 in its own half (green is taken down a byte
// first and put back by the mask).
KIVO_AVX2 inline __m256i RedBlue(const __m256i (&t)[4], const __m256i (&ww)[4]) {
    const __m256i mask = _mm256_set1_epi32(0xff00ff);
    __m256i sum = _mm256_setzero_si256();
    for (int i = 0; i < 4; ++i) sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(_mm256_and_si256(t[i], mask), ww[i]));
    return _mm256_and_si256(_mm256_srli_epi16(sum, 8), mask);
}
KIVO_AVX2 inline __m256i Green(const __m256i (&t)[4], const __m256i (&ww)[4]) {
    // Each 16-bit half taken down a byte: green in the low one, alpha in the high
    // one, whose products are dropped by the mask.
    __m256i sum = _mm256_setzero_si256();
    for (int i = 0; i < 4; ++i) sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(_mm256_srli_epi16(t[i], 8), ww[i]));
    return _mm256_and_si256(sum, _mm256_set1_epi32(0xff00));
}

// The destinations: 32-bit keeping alpha (Blend8888), 32-bit without
// (Blend888Lanes), and the two 16-bit ones.
enum class Target { Argb8888, Rgb888, Rgb565, Rgb555 };

// Where the fields of a 16-bit pixel lie (as the 16-bit members' formats).
struct Fields16 {
    int redShift, greenShift;
    uint32_t redMask, greenMask, redBlueLane, greenLane;
};
constexpr Fields16 kFields565{8, 5, 0xf800, 0x7e0, 0xf81f, 0x7e0};
constexpr Fields16 kFields555{9, 6, 0x7c00, 0x3e0, 0x7c1f, 0x3e0};

// Each lane of the red-blue and green products of x by w, >> 8 (ScaleLanes).
KIVO_AVX2 inline __m256i ScaleLanes8(__m256i x, __m256i w) {
    const __m256i redBlue = _mm256_set1_epi32(0xff00ff), greenLane = _mm256_set1_epi32(0xff00);
    const __m256i rb = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(x, redBlue), w), 8);
    const __m256i g = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(x, greenLane), w), 8);
    return _mm256_or_si256(_mm256_and_si256(rb, redBlue), _mm256_and_si256(g, greenLane));
}

// The 16-bit packing of colour words: the top bits of each channel.
KIVO_AVX2 inline __m256i Pack16(__m256i color, const Fields16& f) {
    const __m256i red = _mm256_and_si256(_mm256_srli_epi32(color, f.redShift), _mm256_set1_epi32(int32_t(f.redMask)));
    const __m256i green =
        _mm256_and_si256(_mm256_srli_epi32(color, f.greenShift), _mm256_set1_epi32(int32_t(f.greenMask)));
    const __m256i blue = _mm256_and_si256(_mm256_srli_epi32(color, 3), _mm256_set1_epi32(0x1f));
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

// Whether every lane that blends has an opaque destination and a source alpha
// above 0 (a tint can take it there), where the keep-alpha blend's h is 256.
KIVO_AVX2 inline bool OpaqueUnder(__m256i blended, __m256i dA, __m256i a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fails = _mm256_or_si256(_mm256_cmpeq_epi32(a, zero),
                                          _mm256_cmpeq_epi32(_mm256_cmpeq_epi32(dA, _mm256_set1_epi32(0xff)), zero));
    return _mm256_testz_si256(fails, blended);
}

// A 16-bit destination is only filled in whole blocks of eight: the caller's
// pixel stage does the rest.
// A tint (GlobalTint) scales the sample by the drawing colour; without one it
// is null.
template <bool Bilinear, Target Dst, typename Pixel>
KIVO_AVX2 int64_t AlphaSpan(Pixel* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                            const TriTextureInfo& tex, const TriColor* tint = nullptr) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(du))));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(dv))));
    const __m256i du8 = _mm256_set1_epi32(int32_t(du * 8u)), dv8 = _mm256_set1_epi32(int32_t(dv * 8u));
    const __m256i half = _mm256_set1_epi32(0x8000);
    const __m256i whole = _mm256_set1_epi32(int32_t(0xffff0000u));
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i c256 = _mm256_set1_epi32(256);
    const __m256i byte = _mm256_set1_epi32(0xff);
    const __m256i width = _mm256_set1_epi32(tex.width);
    const __m256i widthPlusOne = _mm256_set1_epi32(tex.width + 1);
    const __m256i biasedCount = _mm256_set1_epi32(int32_t(uint32_t(tex.pixelCount) ^ 0x80000000u));
    const __m256i skipAbove = _mm256_set1_epi32(8);    // alphas of 8 or less are skipped
    const __m256i opaqueFrom = _mm256_set1_epi32(239); // alphas of 240 or more are written
    const __m256i opaqueAlpha = _mm256_set1_epi32(int32_t(0xff000000u));
    const __m256i bias = _mm256_set1_epi32(int32_t(0x80000000u));

    constexpr bool wide = Dst == Target::Argb8888 || Dst == Target::Rgb888;
    const int64_t blocksEnd = wide ? count : count - count % 8;
    // The eight pixels from k on, their coordinates uu and vv: false when none is
    // drawn, else their words in out. A partial block (full false) computes all
    // eight lanes and keeps only its own: each lane stands alone, and the texel
    // reads of the others stay bounded.
    auto block = [&](int64_t k, __m256i uu, __m256i vv, bool full, __m256i keep, __m256i& out)
                     __attribute__((target("avx2"), always_inline)) {
        __m256i sample;
        if constexpr (Bilinear) {
            // The sample, as BilinearSample.
            const __m256i su = _mm256_sub_epi32(uu, half);
            const __m256i sv = _mm256_sub_epi32(vv, half);
            const __m256i fu = _mm256_and_si256(su, whole);
            const __m256i fv = _mm256_and_si256(sv, whole);
            const __m256i index =
                _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(fv, 16), width), _mm256_srai_epi32(fu, 16));
            __m256i t[4];
            // Where all four texels of every lane lie inside, each row's two are
            // read as one 64-bit pair: half the gathered elements.
            const __m256i last = _mm256_xor_si256(_mm256_add_epi32(index, widthPlusOne), bias);
            const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(biasedCount, last),
                                                    _mm256_cmpgt_epi32(last, _mm256_xor_si256(index, bias)));
            if (_mm256_movemask_epi8(inside) == -1) {
                const __m256i ordered = PairOrder(index);
                TexelPairs(tex.pixels, ordered, t[0], t[1]);
                TexelPairs(tex.pixels, _mm256_add_epi32(ordered, width), t[2], t[3]);
            } else {
                t[0] = Texels(tex, index, biasedCount);
                t[1] = Texels(tex, _mm256_add_epi32(index, one), biasedCount);
                t[2] = Texels(tex, _mm256_add_epi32(index, width), biasedCount);
                t[3] = Texels(tex, _mm256_add_epi32(index, widthPlusOne), biasedCount);
            }
            // The fractions, (s & 0xfffe) + 1 in 1 to 0xffff, and their complements to
            // 0x10000, each in both halves of its word: the areas, their products >> 16,
            // are the high halves of 16-bit products, in 0 to 0xfffe, and so are the
            // weights, the texels' alphas (also in both halves) times the areas.
            const __m256i lowHalves = _mm256_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13, //
                                                       0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13);
            const __m256i alphas = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, //
                                                    3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
            const __m256i fractions = _mm256_set1_epi32(int32_t(0xfffefffeu)), ones = _mm256_set1_epi32(0x10001);
            const __m256i wu = _mm256_add_epi16(_mm256_and_si256(_mm256_shuffle_epi8(su, lowHalves), fractions), ones);
            const __m256i wv = _mm256_add_epi16(_mm256_and_si256(_mm256_shuffle_epi8(sv, lowHalves), fractions), ones);
            const __m256i iu = _mm256_sub_epi16(_mm256_setzero_si256(), wu);
            const __m256i iv = _mm256_sub_epi16(_mm256_setzero_si256(), wv);
            auto weight = [&](__m256i texel, __m256i a, __m256i b) KIVO_AVX2 {
                return _mm256_mulhi_epu16(_mm256_shuffle_epi8(texel, alphas), _mm256_mulhi_epu16(a, b));
            };
            const __m256i ww[4] = {weight(t[0], iu, iv), weight(t[1], iv, wu), weight(t[2], iu, wv),
                                   weight(t[3], wu, wv)};
            // The low halves' sum is the weights' (its byte is the alpha).
            const __m256i s = _mm256_add_epi32(_mm256_add_epi32(ww[0], ww[1]), _mm256_add_epi32(ww[2], ww[3]));
            const __m256i redBlue = RedBlue(t, ww);
            const __m256i green = Green(t, ww);
            sample = _mm256_or_si256(_mm256_slli_epi32(s, 24), _mm256_or_si256(redBlue, green));
        } else {
            // As NearestSample: no wrapping, the pixel count bounds the index.
            const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vv, 16), width),
                                                   _mm256_srli_epi32(uu, 16));
            sample = Texels(tex, index, biasedCount);
        }

        // The alpha decides: skip, opaque write or blend (a nearest sample is
        // premultiplied here, a bilinear one already is).
        __m256i a = _mm256_srli_epi32(sample, 24);
        const __m256i drawn = _mm256_cmpgt_epi32(a, skipAbove); // on the sampled alpha, before any tint
        if (_mm256_testz_si256(drawn, drawn)) return false;
        __m256i source = _mm256_and_si256(sample, _mm256_set1_epi32(0xffffff));
        if (tint) {
            // ScaleChannels by the colour's channels, a bilinear sample then by its alpha too.
            auto scale = [&](__m256i c, __m256i mr, __m256i mg, __m256i mb) KIVO_AVX2 {
                auto one = [&](uint32_t mask, __m256i m) KIVO_AVX2 {
                    const __m256i x = _mm256_and_si256(c, _mm256_set1_epi32(int32_t(mask)));
                    return _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(x, m), 8),
                                            _mm256_set1_epi32(int32_t(mask)));
                };
                return _mm256_or_si256(_mm256_or_si256(one(0xff0000, mr), one(0xff00, mg)), one(0xff, mb));
            };
            const __m256i m = _mm256_set1_epi32(tint->a);
            a = _mm256_srli_epi32(_mm256_mullo_epi32(a, m), 8);
            source = scale(sample, _mm256_set1_epi32(tint->r), _mm256_set1_epi32(tint->g), _mm256_set1_epi32(tint->b));
            if constexpr (Bilinear) source = scale(source, m, m, m);
        }
        const __m256i opaque = _mm256_cmpgt_epi32(a, opaqueFrom);

        __m256i d;
        if constexpr (wide)
            d = full ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + k))
                      : _mm256_maskload_epi32(reinterpret_cast<const int*>(pixels + k), keep);
        else
            d = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k)));
        __m256i blended = _mm256_andnot_si256(opaque, drawn);
        __m256i mixed, opaqueOut = _mm256_or_si256(source, opaqueAlpha);
        if constexpr (Dst == Target::Rgb565 || Dst == Target::Rgb555) {
            // Dest16::Blend: the destination weighs (255 - a) >> 3 in 5 bits.
            const Fields16& f = Dst == Target::Rgb565 ? kFields565 : kFields555;
            const __m256i weighted = Bilinear ? source : ScaleLanes8(source, a);
            const __m256i w = _mm256_srli_epi32(_mm256_sub_epi32(byte, a), 3);
            const __m256i rbLane = _mm256_set1_epi32(int32_t(f.redBlueLane)), gLane = _mm256_set1_epi32(int32_t(f.greenLane));
            const __m256i rb = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(d, rbLane), w), 5);
            const __m256i g = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(d, gLane), w), 5);
            const __m256i scaled = _mm256_or_si256(_mm256_and_si256(rb, rbLane), _mm256_and_si256(g, gLane));
            // The 16-bit store keeps the low half of each sum, as the scalar cast does.
            mixed = _mm256_and_si256(_mm256_add_epi32(Pack16(weighted, f), scaled), _mm256_set1_epi32(0xffff));
            opaqueOut = Pack16(source, f);
        } else if constexpr (Dst == Target::Rgb888) {
            // Blend888Lanes of the source (scaled by a first unless bilinear),
            // red with blue on one product and green on its own.
            const __m256i weighted = Bilinear ? source : ScaleLanes8(source, a);
            const __m256i dest = ScaleLanes8(d, _mm256_sub_epi32(byte, a));
            mixed = _mm256_or_si256(_mm256_add_epi32(weighted, dest), opaqueAlpha);
        } else if (const __m256i dA = _mm256_srli_epi32(d, 24), ia = _mm256_sub_epi32(c256, a);
                   OpaqueUnder(blended, dA, a)) {
            // Over an opaque destination h is 256 wherever a blends: the quotient is
            // n >> 8, which is c + ((ia x (dc x 255 >> 8)) >> 8), every product below
            // 2^16, so red and blue share a word in 16-bit lanes and green has its own
            // (the alpha byte beside it is dropped). dc x 255 >> 8 is dc - 1, or 0 for
            // 0: every byte of d less 1, saturated.
            const __m256i x = _mm256_subs_epu8(d, _mm256_set1_epi8(1));
            const __m256i ia2 = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
            const __m256i lowBytes = _mm256_set1_epi32(0xff00ff);
            auto channels = [&](__m256i dx, __m256i c) KIVO_AVX2 {
                if constexpr (!Bilinear)
                    c = _mm256_srli_epi16(_mm256_mullo_epi16(c, _mm256_or_si256(a, _mm256_slli_epi32(a, 16))), 8);
                return _mm256_and_si256(_mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(ia2, dx), 8), c), lowBytes);
            };
            const __m256i redBlue = channels(_mm256_and_si256(x, lowBytes), _mm256_and_si256(source, lowBytes));
            const __m256i green = _mm256_and_si256(channels(_mm256_srli_epi16(x, 8), _mm256_srli_epi16(source, 8)), byte);
            mixed = _mm256_or_si256(_mm256_or_si256(redBlue, _mm256_slli_epi32(green, 8)), opaqueAlpha);
        } else {
            const __m256i h = _mm256_sub_epi32(c256, _mm256_srli_epi32(_mm256_mullo_epi32(ia, _mm256_sub_epi32(c256, dA)), 8));
            // Both alphas 0 (a tint can take the source's there): the pixel stays.
            blended = _mm256_andnot_si256(_mm256_cmpeq_epi32(h, _mm256_setzero_si256()), blended);
            // Lanes that are not blended may hold any h: divide them by 256.
            const __m256 reciprocals = Reciprocals(_mm256_blendv_epi8(c256, h, blended));
            auto blend = [&](int shift) KIVO_AVX2 {
                const __m256i dc = _mm256_and_si256(_mm256_srli_epi32(d, shift), byte);
                __m256i c = _mm256_and_si256(_mm256_srli_epi32(source, shift), byte);
                if constexpr (!Bilinear) c = _mm256_srli_epi32(_mm256_mullo_epi32(c, a), 8);
                const __m256i p = _mm256_slli_epi32(c, 8);
                const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(ia, _mm256_srli_epi32(_mm256_mullo_epi32(dc, dA), 8)), p);
                const __m256i q = Quotients(n, reciprocals);
                return _mm256_slli_epi32(_mm256_and_si256(q, byte), shift);
            };
            mixed = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(_mm256_sub_epi32(h, one), 24), blend(16)),
                                    _mm256_or_si256(blend(8), blend(0)));
        }
        out = _mm256_blendv_epi8(_mm256_blendv_epi8(d, mixed, blended), opaqueOut, opaque);
        return true;
    };
    auto store = [&](int64_t k, __m256i out) KIVO_AVX2 {
        if constexpr (wide) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + k), out);
        } else {
            // Every lane is below 0x10000: pack to 16 bits, the halves back in order.
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(out, out), _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), _mm256_castsi256_si128(packed));
        }
    };
    auto at = [&](__m256i start, uint32_t step, int64_t k) KIVO_AVX2 {
        return _mm256_add_epi32(start, _mm256_set1_epi32(int32_t(uint32_t(k) * step)));
    };

    const __m256i all = _mm256_set1_epi32(-1);
    __m256i out = _mm256_setzero_si256();
    if (wide && count < 8) {
        // Masked moves are slow: only a span shorter than a block takes them.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(count)), lane);
        if (count > 0 && block(0, uu, vv, false, keep, out))
            _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), keep, out);
        return count;
    }
    // A wide span that does not end on a block ends with one overlapping the block
    // before it, computed from the destination before any store: no masked moves.
    const int64_t blocks = count - count % 8;
    const bool overlap = wide && blocks != count;
    __m256i last = _mm256_setzero_si256();
    const bool lastDrawn = overlap && block(count - 8, at(uu, du, count - 8), at(vv, dv, count - 8), true, all, last);
    for (int64_t k = 0; k < blocks; k += 8) {
        if (block(k, uu, vv, true, all, out)) store(k, out);
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);
    }
    if (lastDrawn) store(count - 8, last);
    return blocksEnd;
}

} // namespace

KIVO_AVX2 void QuotientsAvx2(const uint32_t* n, const uint32_t* h, uint32_t* q) {
    const __m256i divisors = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q),
                        Quotients(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(n)), Reciprocals(divisors)));
}

KIVO_AVX2 int64_t BilinearAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                            uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<true, Target::Argb8888>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t NearestAlphaSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                           uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<false, Target::Argb8888>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t BilinearAlphaSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                           uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<true, Target::Rgb888>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t NearestAlphaSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                          uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<false, Target::Rgb888>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t BilinearAlphaSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                          uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<true, Target::Rgb565>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t NearestAlphaSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                          uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<false, Target::Rgb565>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t BilinearAlphaSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                          uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<true, Target::Rgb555>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t NearestAlphaSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                          uint32_t dv, const TriTextureInfo& tex) {
    return AlphaSpan<false, Target::Rgb555>(pixels, count, u, v, du, dv, tex);
}

KIVO_AVX2 int64_t BilinearAlphaGlobalSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<true, Target::Argb8888>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t NearestAlphaGlobalSpan8888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<false, Target::Argb8888>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t BilinearAlphaGlobalSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<true, Target::Rgb888>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t NearestAlphaGlobalSpan888Avx2(uint32_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<false, Target::Rgb888>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t BilinearAlphaGlobalSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<true, Target::Rgb565>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t NearestAlphaGlobalSpan565Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<false, Target::Rgb565>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t BilinearAlphaGlobalSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<true, Target::Rgb555>(pixels, count, u, v, du, dv, tex, &color);
}

KIVO_AVX2 int64_t NearestAlphaGlobalSpan555Avx2(uint16_t* pixels, int64_t count, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, const TriTextureInfo& tex, const TriColor& color) {
    return AlphaSpan<false, Target::Rgb555>(pixels, count, u, v, du, dv, tex, &color);
}

#else

void QuotientsAvx2(const uint32_t* n, const uint32_t* h, uint32_t* q) {
    for (int i = 0; i < 8; ++i) q[i] = n[i] / h[i];
}
int64_t BilinearAlphaSpan8888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t NearestAlphaSpan8888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t BilinearAlphaSpan888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t NearestAlphaSpan888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}

int64_t BilinearAlphaSpan565Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t NearestAlphaSpan565Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t BilinearAlphaSpan555Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}
int64_t NearestAlphaSpan555Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&) {
    return 0;
}

int64_t BilinearAlphaGlobalSpan8888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t NearestAlphaGlobalSpan8888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t BilinearAlphaGlobalSpan888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t NearestAlphaGlobalSpan888Avx2(uint32_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t BilinearAlphaGlobalSpan565Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t NearestAlphaGlobalSpan565Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t BilinearAlphaGlobalSpan555Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}
int64_t NearestAlphaGlobalSpan555Avx2(uint16_t*, int64_t, uint32_t, uint32_t, uint32_t, uint32_t, const TriTextureInfo&,
                               const TriColor&) {
    return 0;
}

#endif

} // namespace Kivo::TriWalk
