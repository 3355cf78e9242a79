#pragma once

// The scan conversion every span function shares, and the pixel stages the
// 32-bit members are built from. Internal to the rasteriser.
//
// Set-up is signed 64-bit (wrapping products), per-pixel work unsigned 32-bit.
// Each member is one instance of these templates, so no flag is tested
// inside a span.

#include "engine/graphics/raster/TriTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Kivo::TriWalk {

// ---- fixed-point arithmetic of the set-up -------------------------------

// 2^48 / d, truncated toward zero; d is never 0 where it is called.
inline int64_t Reciprocal(int64_t d) { return (int64_t(1) << 48) / d; }

// (a * b) >> n on the low 64 bits of the product, taken to 32 bits. The
// product wraps like the hardware's instead of overflowing.
inline int32_t MulShift(int64_t a, int64_t b, int n) {
    const int64_t product = static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
    return static_cast<int32_t>(product >> n);
}

// The change of a value per whole row for a change delta over the 16.16 height
// whose reciprocal is given.
inline int32_t Slope(int64_t delta, int64_t reciprocal) { return MulShift(delta, reciprocal, 32); }

// The first whole row at or below v, and the same as a 16.16 value.
inline int64_t Row(int64_t v) { return (v + 0xffff) >> 16; }
inline int64_t CeilFixed(int64_t v) { return (v + 0xffff) & ~int64_t(0xffff); }

inline uint32_t Wrap(uint32_t a, int32_t b) { return a + static_cast<uint32_t>(b); }

// ---- the walk -----------------------------------------------------------

// A vertex reduced to the attributes one member carries.
template <int N>
struct AttrVertex {
    int32_t x;
    int32_t y;
    std::array<int32_t, N> k;
};

// Visits the pixels at integer (X, Y) with row(top) <= Y < row(bottom) and
// ceil(left edge) <= X < ceil(right edge): top and left edges are drawn, bottom
// and right ones are not, so triangles sharing an edge never both draw it.
// op(pixel, attributes) runs once per visited pixel, left to right. A sliver
// with an edge too steep for its slope to fit 16.16 has its spans held inside
// the columns the vertices span, so it writes nothing outside its own bounds.
// Other triangles are not held: the truncated slopes can reach a column just
// left of the vertices, and the neighbour across the edge leaves it out.
template <typename Pixel, int N, typename Op>
void Walk(const AttrVertex<N>* vertices, void* bits, uint32_t pitch, Op& op) {
    const AttrVertex<N>* t = &vertices[0];
    const AttrVertex<N>* m = &vertices[1];
    const AttrVertex<N>* b = &vertices[2];
    if (t->y > m->y) std::swap(t, m);
    if (m->y > b->y) std::swap(m, b);
    if (t->y > m->y) std::swap(t, m);

    const int64_t firstRow = Row(t->y);
    const int64_t midRow = Row(m->y);
    const int64_t endRow = Row(b->y);
    if (firstRow == endRow) return;

    const int64_t longReciprocal = Reciprocal(int64_t(b->y) - t->y);
    const int32_t dX = Slope(int64_t(b->x) - t->x, longReciprocal);
    std::array<int32_t, N> dA{};
    for (int k = 0; k < N; ++k) dA[k] = Slope(int64_t(b->k[k]) - t->k[k], longReciprocal);

    const int64_t dyM = int64_t(m->y) - t->y;
    const int64_t xLM = int64_t(MulShift(dX, dyM, 16)) + t->x;
    if (m->x == xLM) return;

    const int64_t pre = firstRow * 65536 - t->y;
    int64_t xL = int64_t(MulShift(dX, pre, 16)) + t->x;
    std::array<uint32_t, N> aL{};
    for (int k = 0; k < N; ++k) aL[k] = Wrap(static_cast<uint32_t>(t->k[k]), MulShift(dA[k], pre, 16));

    std::array<int32_t, N> gX{};
    if constexpr (N > 0) {
        const int64_t widthReciprocal = Reciprocal(int64_t(m->x) - xLM);
        for (int k = 0; k < N; ++k) {
            const int64_t kM = t->k[k] + (static_cast<int64_t>(static_cast<uint64_t>(int64_t(dA[k])) *
                                                               static_cast<uint64_t>(dyM)) >> 16);
            gX[k] = MulShift(int64_t(m->k[k]) - kM, widthReciprocal, 32);
        }
    }
    const bool longOnLeft = xLM < m->x;

    // The vertices are ordered by y, so every height here is 0 or more.
    auto tooSteep = [](const AttrVertex<N>* a, const AttrVertex<N>* c) {
        const int64_t dx = int64_t(c->x) - a->x, dy = int64_t(c->y) - a->y;
        return dy != 0 && (dx < 0 ? -dx : dx) >= dy * 32768;
    };
    const bool sliver = tooSteep(t, b) || tooSteep(t, m) || tooSteep(m, b);
    const int64_t xMin = sliver ? CeilFixed(std::min({t->x, m->x, b->x})) : INT64_MIN;
    const int64_t xMax = sliver ? CeilFixed(std::max({t->x, m->x, b->x})) : INT64_MAX;
    const ptrdiff_t stride = static_cast<ptrdiff_t>(pitch / sizeof(Pixel));
    Pixel* rowPtr = static_cast<Pixel*>(bits) + static_cast<ptrdiff_t>(firstRow) * stride;

    auto drawRows = [&](int64_t rows, int64_t xS, int32_t dS) {
        for (; rows > 0; --rows) {
            int64_t xStart = CeilFixed(longOnLeft ? xL : xS);
            int64_t xEnd = CeilFixed(longOnLeft ? xS : xL);
            if (xStart < xMin) xStart = xMin;
            if (xEnd > xMax) xEnd = xMax;
            int64_t count = (xEnd - xStart) >> 16;
            if (count > 0) {
                std::array<uint32_t, N> v;
                const int64_t px = xStart - xL;
                for (int k = 0; k < N; ++k) v[k] = Wrap(aL[k], MulShift(gX[k], px, 16));
                Pixel* p = rowPtr + static_cast<ptrdiff_t>(xStart >> 16);
                if constexpr (requires { op.Span(p, count, v, gX); }) {
                    op.Span(p, count, v, gX); // a stage with a whole-span form fills the span itself
                } else {
                    for (; count > 0; --count, ++p) {
                        op(p, v);
                        for (int k = 0; k < N; ++k) v[k] = Wrap(v[k], gX[k]);
                    }
                }
            }
            xL += dX;
            xS += dS;
            for (int k = 0; k < N; ++k) aL[k] = Wrap(aL[k], dA[k]);
            rowPtr += stride;
        }
    };

    if (midRow > firstRow) {
        const int32_t dS = Slope(int64_t(m->x) - t->x, Reciprocal(dyM));
        drawRows(midRow - firstRow, int64_t(MulShift(dS, pre, 16)) + t->x, dS);
    }
    if (endRow > midRow) {
        const int32_t dS = Slope(int64_t(b->x) - m->x, Reciprocal(int64_t(b->y) - m->y));
        const int64_t pre2 = midRow * 65536 - m->y;
        drawRows(endRow - midRow, int64_t(MulShift(dS, pre2, 16)) + m->x, dS);
    }
}

// ---- attribute sets -----------------------------------------------------

// Which record fields a member carries, in the order the pixel stages read them.
enum class Attrs { None, Color, Tex, ColorTex };

template <Attrs A>
constexpr int kAttrCount = A == Attrs::None ? 0 : A == Attrs::Color ? 4 : A == Attrs::Tex ? 2 : 6;
// Index of u among the carried attributes (v follows it).
template <Attrs A>
constexpr int kUIndex = A == Attrs::ColorTex ? 4 : 0;

template <Attrs A>
void LoadVertices(const TriFixedVertex* in, AttrVertex<kAttrCount<A>>* out) {
    for (int i = 0; i < 3; ++i) {
        out[i].x = in[i].x;
        out[i].y = in[i].y;
        if constexpr (A == Attrs::Color || A == Attrs::ColorTex) {
            out[i].k[0] = in[i].a;
            out[i].k[1] = in[i].r;
            out[i].k[2] = in[i].g;
            out[i].k[3] = in[i].b;
        }
        if constexpr (A == Attrs::Tex || A == Attrs::ColorTex) {
            out[i].k[kUIndex<A>] = in[i].u;
            out[i].k[kUIndex<A> + 1] = in[i].v;
        }
    }
}

// The walk's truncated gradients can carry a channel a few 1/65536 below 0 (or
// past 255.99) next to an edge; read as unsigned that would be a huge value,
// so colour channels are held to 0 .. 0xffffff first.
inline uint32_t ClampChannel(uint32_t value) {
    const int32_t s = static_cast<int32_t>(value);
    return s < 0 ? 0u : (s > 0xffffff ? 0xffffffu : value);
}

// ---- texture samples ----------------------------------------------------

inline uint32_t Texel(const TriTextureInfo& tex, uint32_t index) {
    return index < static_cast<uint32_t>(tex.pixelCount) ? tex.pixels[index] : 0u;
}

// Point sample: no wrapping and no clamping per axis; only the pixel count
// bounds the index, so a negative coordinate reads as transparent black.
inline uint32_t NearestSample(const TriTextureInfo& tex, uint32_t u, uint32_t v) {
    return Texel(tex, (v >> 16) * static_cast<uint32_t>(tex.width) + (u >> 16));
}

// Bilinear sample, premultiplied by the texel alphas: the result's top byte
// is the summed weight (at most 254) and each channel the alpha-weighted sum.
inline uint32_t BilinearSample(const TriTextureInfo& tex, uint32_t u, uint32_t v) {
    const int32_t su = static_cast<int32_t>(u - 0x8000u);
    const int32_t sv = static_cast<int32_t>(v - 0x8000u);
    const int32_t fu = FixedFloor(su);
    const int32_t fv = FixedFloor(sv);
    const uint32_t width = static_cast<uint32_t>(tex.width);
    const uint32_t index = static_cast<uint32_t>(fv >> 16) * width + static_cast<uint32_t>(fu >> 16);
    const uint32_t t00 = Texel(tex, index);
    const uint32_t t01 = Texel(tex, index + 1);
    const uint32_t t10 = Texel(tex, index + width);
    const uint32_t t11 = Texel(tex, index + width + 1);
    const uint32_t wu = ((static_cast<uint32_t>(su - fu)) & 0xfffe) + 1;
    const uint32_t wv = ((static_cast<uint32_t>(sv - fv)) & 0xfffe) + 1;
    const uint32_t w00 = ((t00 >> 24) * (((0x10000 - wu) * (0x10000 - wv)) >> 16)) >> 16;
    const uint32_t w01 = ((t01 >> 24) * (((0x10000 - wv) * wu) >> 16)) >> 16;
    const uint32_t w10 = ((t10 >> 24) * (((0x10000 - wu) * wv) >> 16)) >> 16;
    const uint32_t w11 = ((t11 >> 24) * ((wu * wv) >> 16)) >> 16;
    auto channel = [&](uint32_t mask) {
        return (((t00 & mask) * w00 + (t01 & mask) * w01 + (t10 & mask) * w10 + (t11 & mask) * w11) >> 8) & mask;
    };
    return ((w00 + w01 + w10 + w11) << 24) | channel(0xff0000) | channel(0xff00) | channel(0xff);
}

struct Nearest {
    static constexpr bool kBilinear = false;
    static uint32_t Sample(const TriTextureInfo& tex, uint32_t u, uint32_t v) { return NearestSample(tex, u, v); }
};
struct Bilinear {
    static constexpr bool kBilinear = true;
    static uint32_t Sample(const TriTextureInfo& tex, uint32_t u, uint32_t v) { return BilinearSample(tex, u, v); }
};

// ---- modulation ---------------------------------------------------------

struct Modulation {
    uint32_t m, mr, mg, mb;
};

// The four ways a sample is tinted; each reads the drawing colour and/or the
// interpolated colour channels k[0..3].
struct NoTint {
    static constexpr bool kTinted = false;
    static constexpr Attrs kColorAttrs = Attrs::None;
    template <typename K>
    static Modulation Get(const TriColor*, const K&) { return {255, 255, 255, 255}; }
};
struct GlobalTint {
    static constexpr bool kTinted = true;
    static constexpr Attrs kColorAttrs = Attrs::None;
    template <typename K>
    static Modulation Get(const TriColor* c, const K&) {
        return {uint32_t(c->a), uint32_t(c->r), uint32_t(c->g), uint32_t(c->b)};
    }
};
struct VertexTint {
    static constexpr bool kTinted = true;
    static constexpr Attrs kColorAttrs = Attrs::Color;
    template <typename K>
    static Modulation Get(const TriColor*, const K& k) {
        return {ClampChannel(k[0]) >> 16, ClampChannel(k[1]) >> 16, ClampChannel(k[2]) >> 16,
                ClampChannel(k[3]) >> 16};
    }
};
// The drawing colour and the vertex colours are applied once each, together.
struct GlobalVertexTint {
    static constexpr bool kTinted = true;
    static constexpr Attrs kColorAttrs = Attrs::Color;
    template <typename K>
    static Modulation Get(const TriColor* c, const K& k) {
        return {(uint32_t(c->a) * ClampChannel(k[0])) >> 24, (uint32_t(c->r) * ClampChannel(k[1])) >> 24,
                (uint32_t(c->g) * ClampChannel(k[2])) >> 24, (uint32_t(c->b) * ClampChannel(k[3])) >> 24};
    }
};

// Each channel of colour times its own factor, >> 8; the alpha byte dropped.
inline uint32_t ScaleChannels(uint32_t color, uint32_t mr, uint32_t mg, uint32_t mb) {
    return ((((color & 0xff0000) * mr) >> 8) & 0xff0000) | ((((color & 0xff00) * mg) >> 8) & 0xff00) |
           ((((color & 0xff) * mb) >> 8) & 0xff);
}

// ---- writes -------------------------------------------------------------

// Blend into a destination that keeps its alpha. The source terms are given
// already scaled (256 x the channel's share). Leaves the pixel as it is when
// both alphas are 0: the divisor would be 0 and there is nothing to show.
//
// The division by h is a multiplication by ceil(2^40 / h), which gives the
// exact quotient for every dividend below 2^32 (here they stay below 2^17).
struct DivisionTable {
    uint64_t reciprocal[257];
    constexpr DivisionTable() : reciprocal() {
        for (uint64_t h = 1; h <= 256; ++h) reciprocal[h] = ((uint64_t(1) << 40) + h - 1) / h;
    }
};
inline constexpr DivisionTable kDivisionTable;

inline void Blend8888(uint32_t* pixel, uint32_t a, uint32_t pr, uint32_t pg, uint32_t pb) {
    const uint32_t d = *pixel;
    const uint32_t dA = d >> 24;
    const uint32_t k = ((256 - a) * (256 - dA)) >> 8;
    const uint32_t h = 256 - k;
    if (h == 0) return;
    const uint64_t reciprocal = kDivisionTable.reciprocal[h];
    auto channel = [&](uint32_t dc, uint32_t p) {
        const uint64_t n = (256 - a) * ((dc * dA) >> 8) + p;
        return static_cast<uint32_t>((n * reciprocal) >> 40) & 0xff;
    };
    *pixel = ((h - 1) << 24) | (channel((d >> 16) & 0xff, pr) << 16) | (channel((d >> 8) & 0xff, pg) << 8) |
             channel(d & 0xff, pb);
}

// source is (r, g, b) in bits 23-0; premultiplied sources enter as they are.
inline void Blend8888Color(uint32_t* pixel, uint32_t a, uint32_t source, bool premultiplied) {
    const uint32_t r = (source >> 16) & 0xff, g = (source >> 8) & 0xff, b = source & 0xff;
    if (premultiplied)
        Blend8888(pixel, a, 256 * r, 256 * g, 256 * b);
    else
        Blend8888(pixel, a, 256 * ((r * a) >> 8), 256 * ((g * a) >> 8), 256 * ((b * a) >> 8));
}

// Blend into a destination whose alpha is not kept: the destination weighs
// 255 - a, red and blue share one product, green has its own.
inline uint32_t Blend888Lanes(uint32_t sourceLanes, uint32_t d, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t dest = ((((d & 0xff00ff) * ia) >> 8) & 0xff00ff) | ((((d & 0xff00) * ia) >> 8) & 0xff00);
    return (sourceLanes + dest) | 0xff000000;
}

inline uint32_t ScaleLanes(uint32_t s, uint32_t a) {
    return ((((s & 0xff00ff) * a) >> 8) & 0xff00ff) | ((((s & 0xff00) * a) >> 8) & 0xff00);
}

// ---- destinations ---------------------------------------------------------

// What a pixel stage needs of its destination: the pixel type, the opaque
// write of a colour word (red, green, blue in bits 23-0), and the blend of one
// by the deciding alpha a. A premultiplied source already carries its alpha.
namespace Dest {

struct Argb8888 {
    using Pixel = uint32_t;
    static void Opaque(uint32_t* pixel, uint32_t source) { *pixel = 0xff000000 | source; }
    template <bool Premultiplied>
    static void Blend(uint32_t* pixel, uint32_t a, uint32_t source) {
        Blend8888Color(pixel, a, source, Premultiplied);
    }
};

struct Rgb888 {
    using Pixel = uint32_t;
    static void Opaque(uint32_t* pixel, uint32_t source) { *pixel = 0xff000000 | source; }
    template <bool Premultiplied>
    static void Blend(uint32_t* pixel, uint32_t a, uint32_t source) {
        *pixel = Blend888Lanes(Premultiplied ? source : ScaleLanes(source, a), *pixel, a);
    }
};

} // namespace Dest

// Where the fields of a 16-bit pixel lie: the packing of a colour word keeps
// the top bits of each channel, and a destination pixel is scaled on two
// lanes, red with blue and green alone. These constants are the whole
// difference between the two formats.
struct Format565 {
    static constexpr int kRedShift = 8;
    static constexpr uint32_t kRedMask = 0xf800;
    static constexpr int kGreenShift = 5;
    static constexpr uint32_t kGreenMask = 0x7e0;
    static constexpr uint32_t kRedBlueLane = 0xf81f;
    static constexpr uint32_t kGreenLane = 0x7e0;
};

// Bit 15 carries nothing: the packing never sets it, and the lanes drop it.
struct Format555 {
    static constexpr int kRedShift = 9;
    static constexpr uint32_t kRedMask = 0x7c00;
    static constexpr int kGreenShift = 6;
    static constexpr uint32_t kGreenMask = 0x3e0;
    static constexpr uint32_t kRedBlueLane = 0x7c1f;
    static constexpr uint32_t kGreenLane = 0x3e0;
};

template <typename F>
struct Dest16 {
    using Pixel = uint16_t;

    static uint32_t Pack(uint32_t color) {
        return ((color >> F::kRedShift) & F::kRedMask) | ((color >> F::kGreenShift) & F::kGreenMask) |
               ((color >> 3) & 0x1f);
    }

    static void Opaque(uint16_t* pixel, uint32_t source) { *pixel = static_cast<uint16_t>(Pack(source)); }

    // The destination weighs (255 - a) >> 3 in 5 bits, each field scaled where
    // it stands. A source weighted by a has no channel above (255 * a) >> 8,
    // so no field of the sum carries into the next.
    template <bool Premultiplied>
    static void Blend(uint16_t* pixel, uint32_t a, uint32_t source) {
        const uint32_t weighted = Premultiplied ? source : ScaleLanes(source, a);
        const uint32_t w = (255 - a) >> 3;
        const uint32_t d = *pixel;
        const uint32_t scaled = ((((d & F::kRedBlueLane) * w) >> 5) & F::kRedBlueLane) |
                                ((((d & F::kGreenLane) * w) >> 5) & F::kGreenLane);
        *pixel = static_cast<uint16_t>(Pack(weighted) + scaled);
    }
};

// ---- the textured pixel stage -------------------------------------------

// sample, (skip on the sampled alpha), tint, then opaque write or blend. Every
// destination runs these same steps; only the write differs.
template <typename D, typename Sampler, typename Tint, bool AlphaFlag>
struct TexturedPixel {
    static constexpr Attrs kAttrs = Tint::kColorAttrs == Attrs::Color ? Attrs::ColorTex : Attrs::Tex;
    using Pixel = typename D::Pixel;
    const TriTextureInfo& tex;
    const TriColor* color; // read only by the members that tint with it

    template <typename K>
    void operator()(Pixel* pixel, const K& k) const {
        const uint32_t t = Sampler::Sample(tex, k[kUIndex<kAttrs>], k[kUIndex<kAttrs> + 1]);
        const uint32_t s = AlphaFlag ? t >> 24 : 255;
        if (AlphaFlag && s <= 8) return;
        uint32_t a = s;
        uint32_t source = t & 0xffffff;
        if constexpr (Tint::kTinted) {
            const Modulation mod = Tint::Get(color, k);
            a = (s * mod.m) >> 8;
            source = ScaleChannels(t, mod.mr, mod.mg, mod.mb);
            if constexpr (Sampler::kBilinear) source = ScaleChannels(source, mod.m, mod.m, mod.m);
        }
        if (a >= 240) {
            D::Opaque(pixel, source);
            return;
        }
        D::template Blend<Sampler::kBilinear>(pixel, a, source);
    }
};

// The set-up tint of the untextured members with both colours: each channel
// of a copy of the three records times the drawing colour, >> 8.
inline void TintVertexColors(const TriFixedVertex* in, const TriColor& color, TriFixedVertex* out) {
    for (int i = 0; i < 3; ++i) {
        out[i] = in[i];
        out[i].a = static_cast<int32_t>((static_cast<uint32_t>(in[i].a) * static_cast<uint32_t>(color.a)) >> 8);
        out[i].r = static_cast<int32_t>((static_cast<uint32_t>(in[i].r) * static_cast<uint32_t>(color.r)) >> 8);
        out[i].g = static_cast<int32_t>((static_cast<uint32_t>(in[i].g) * static_cast<uint32_t>(color.g)) >> 8);
        out[i].b = static_cast<int32_t>((static_cast<uint32_t>(in[i].b) * static_cast<uint32_t>(color.b)) >> 8);
    }
}

// Runs one member: loads the attributes the pixel stage needs and walks
// destination pixels of the given type.
template <typename Pixel = uint32_t, typename Op>
void RunSpan(const TriFixedVertex* vertices, void* bits, uint32_t pitch, Op& op) {
    AttrVertex<kAttrCount<Op::kAttrs>> loaded[3];
    LoadVertices<Op::kAttrs>(vertices, loaded);
    Walk<Pixel>(loaded, bits, pitch, op);
}

template <typename D, typename Sampler, typename Tint, bool AlphaFlag>
void TexturedSpan(const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriTextureInfo* texInfo,
                  const TriColor* color) {
    TexturedPixel<D, Sampler, Tint, AlphaFlag> op{*texInfo, color};
    RunSpan<typename D::Pixel>(vertices, bits, pitch, op);
}

} // namespace Kivo::TriWalk
