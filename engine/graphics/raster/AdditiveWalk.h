#pragma once

// The pixel stages of the additive draw mode, shared by the scalar members,
// their vector forms and the tests. Internal to the rasteriser.
//
// A sample is tinted as the normal members tint it, then its premultiplied
// colour (a nearest sample's channels times (alpha + 1) / 256, as the display's
// native words hold them; a bilinear sample is premultiplied already) is added
// to the destination channel by channel, each channel saturating at its
// maximum. Nothing is read from the destination but the pixel itself.

#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo::TriWalk {

inline uint32_t SaturateByte(uint32_t value) { return value > 255 ? 255u : value; }

// The saturating adds of a premultiplied colour word p (red, green, blue in
// bits 23-0) whose alpha is a.
namespace AddDest {

// The destination keeps its alpha, as the additive blits of images keep it.
struct Argb8888 {
    using Pixel = uint32_t;
    static void Add(uint32_t* pixel, uint32_t, uint32_t p) {
        const uint32_t d = *pixel;
        *pixel = (d & 0xff000000) | SaturateByte(((d >> 16) & 0xff) + ((p >> 16) & 0xff)) << 16 |
                 SaturateByte(((d >> 8) & 0xff) + ((p >> 8) & 0xff)) << 8 | SaturateByte((d & 0xff) + (p & 0xff));
    }
};

struct Rgb888 {
    using Pixel = uint32_t;
    static void Add(uint32_t* pixel, uint32_t, uint32_t p) {
        const uint32_t d = *pixel;
        *pixel = 0xff000000 | SaturateByte(((d >> 16) & 0xff) + ((p >> 16) & 0xff)) << 16 |
                 SaturateByte(((d >> 8) & 0xff) + ((p >> 8) & 0xff)) << 8 | SaturateByte((d & 0xff) + (p & 0xff));
    }
};

// The colour is packed as the normal members pack it (the top bits of each
// channel), then each field adds where it stands and stops at its mask.
template <typename F>
struct Add16 {
    using Pixel = uint16_t;
    static void Add(uint16_t* pixel, uint32_t, uint32_t p) {
        const uint32_t s = Dest16<F>::Pack(p), d = *pixel;
        auto field = [&](uint32_t mask) {
            const uint32_t sum = (d & mask) + (s & mask);
            return sum > mask ? mask : sum;
        };
        *pixel = static_cast<uint16_t>(field(F::kRedMask) | field(F::kGreenMask) | field(0x1f));
    }
};

using Rgb565 = Add16<Format565>;
using Rgb555 = Add16<Format555>;

} // namespace AddDest

// Textured: sample, tint, premultiply, add. A sample whose alpha (after the
// tint) is 0 adds nothing and leaves the pixel as it is.
template <typename D, typename Sampler, typename Tint>
struct AdditivePixel {
    static constexpr Attrs kAttrs = Tint::kColorAttrs == Attrs::Color ? Attrs::ColorTex : Attrs::Tex;
    using Pixel = typename D::Pixel;
    const TriTextureInfo& tex;
    const TriColor* color; // read only by the members that tint with it

    template <typename K>
    void operator()(Pixel* pixel, const K& k) const {
        const uint32_t t = Sampler::Sample(tex, k[kUIndex<kAttrs>], k[kUIndex<kAttrs> + 1]);
        uint32_t a = t >> 24;
        uint32_t source = t & 0xffffff;
        if constexpr (Tint::kTinted) {
            const Modulation mod = Tint::Get(color, k);
            a = (a * mod.m) >> 8;
            source = ScaleChannels(t, mod.mr, mod.mg, mod.mb);
            if constexpr (Sampler::kBilinear) source = ScaleChannels(source, mod.m, mod.m, mod.m);
        }
        if (a == 0) return;
        if constexpr (!Sampler::kBilinear) source = ScaleChannels(source, a + 1, a + 1, a + 1);
        D::Add(pixel, a, source);
    }
};

// Untextured, shaded by the vertex colours: the interpolated colour, premultiplied.
template <typename D>
struct AdditiveVertexPixel {
    static constexpr Attrs kAttrs = Attrs::Color;
    using Pixel = typename D::Pixel;
    template <typename K>
    void operator()(Pixel* pixel, const K& k) const {
        const uint32_t a = ClampChannel(k[0]) >> 16;
        if (a == 0) return;
        const uint32_t colour = (ClampChannel(k[1]) & 0xff0000) | ((ClampChannel(k[2]) >> 8) & 0xff00) |
                                (ClampChannel(k[3]) >> 16);
        D::Add(pixel, a, ScaleChannels(colour, a + 1, a + 1, a + 1));
    }
};

} // namespace Kivo::TriWalk
