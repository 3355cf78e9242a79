#include "engine/display/SurfaceBlit.h"

#include <cstring>

#include "engine/foundation/PixelRuns.h"

namespace Kivo {

using namespace SurfacePixel;

namespace {

// The first destination pixel of row j and the step between pixels of a row.
struct DestWalk {
    const SurfaceTarget& t;
    uint8_t* first;
    int64_t pixelStep;

    DestWalk(const SurfaceTarget& target, int x, int y, int width, bool mirror)
        : t(target), first(target.Row(y) + int64_t(mirror ? x + width - 1 : x) * target.PixelSize()),
          pixelStep(mirror ? -target.PixelSize() : target.PixelSize()) {}
    uint8_t* Row(int j) const { return first + int64_t(j) * t.RowStep(); }
};

uint32_t MaskedSum(uint32_t d, uint32_t n, uint32_t ia, const uint32_t (&c)[3], const uint32_t (&masks)[3]) {
    uint32_t r = 0;
    for (int i = 0; i < 3; ++i) r += ((((d & masks[i]) * ia + (n & masks[i]) * c[i]) >> 8) & masks[i]);
    return r;
}

} // namespace

void SurfaceBlit::OpaqueCopy(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect) {
    if (!t.Drawable() || !s.native) return;
    const DestWalk dest(t, x, y, srcRect.mWidth, false);
    const int bc = t.bitCount;
    if (!s.hasTransparency && !s.indices) {
        // The source's words are the display's: a row is a copy, or a narrowing to 16 bits.
        for (int j = 0; j < srcRect.mHeight; ++j) {
            const uint32_t* from = s.native + int64_t(srcRect.mY + j) * s.width + srcRect.mX;
            uint8_t* at = dest.Row(j);
            if (bc == 32) {
                std::memcpy(at, from, size_t(srcRect.mWidth) * 4);
            } else {
                for (int i = 0; i < srcRect.mWidth; ++i) {
                    const uint16_t w = uint16_t(from[i]);
                    std::memcpy(at + int64_t(i) * 2, &w, 2);
                }
            }
        }
        return;
    }
    for (int j = 0; j < srcRect.mHeight; ++j) {
        uint8_t* at = dest.Row(j);
        const int64_t i0 = int64_t(srcRect.mY + j) * s.width + srcRect.mX;
        for (int i = 0; i < srcRect.mWidth; ++i, at += dest.pixelStep) {
            const uint32_t n = s.Word(i0 + i);
            if (!s.hasTransparency || (n >> 24) != 0) Put(at, bc, n);
        }
    }
}

namespace {

template <int Bytes>
inline uint32_t Load(const uint8_t* at) {
    if constexpr (Bytes == 2) {
        uint16_t w;
        std::memcpy(&w, at, 2);
        return w;
    } else {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
}

template <int Bytes>
inline void Store(uint8_t* at, uint32_t v) {
    if constexpr (Bytes == 2) {
        const uint16_t w = uint16_t(v);
        std::memcpy(at, &w, 2);
    } else {
        std::memcpy(at, &v, 4);
    }
}

// The alpha-run walk of the normal blit: transparent runs are jumped, opaque runs
// go through opaqueRun when copyOpaque holds, every other run through blendRun;
// each takes (destination, source index, length).
template <int Bytes, bool Mirror, typename OpaqueRun, typename BlendRun>
void WalkRuns(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect, bool copyOpaque,
              const OpaqueRun& opaqueRun, const BlendRun& blendRun) {
    constexpr int64_t pixelStep = Mirror ? -Bytes : Bytes;
    uint8_t* first = t.Row(y) + int64_t(Mirror ? x + srcRect.mWidth - 1 : x) * Bytes;
    for (int j = 0; j < srcRect.mHeight; ++j) {
        uint8_t* at = first + int64_t(j) * t.RowStep();
        int64_t p = int64_t(srcRect.mY + j) * s.width + srcRect.mX;
        int remaining = srcRect.mWidth;
        while (remaining > 0) {
            const uint32_t a0 = s.Word(p) >> 24;
            int run = s.runs[p];
            if (run < 1) run = 1; // a damaged table still moves on
            if (remaining < run) run = remaining;
            if (a0 == 0) {
                // jumped whole
            } else if (a0 == 255 && copyOpaque) {
                opaqueRun(at, p, run);
            } else {
                blendRun(at, p, run);
            }
            p += run;
            at += run * pixelStep;
            remaining -= run;
        }
    }
}

// The same walk with a pixel at a time. Direction and source form are template
// arguments so that a run's loop is plain.
template <int Bytes, bool Mirror, bool Palettised, typename Opaque, typename Blend>
void WalkAlphaRunsOf(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect,
                     bool copyOpaque, const Opaque& opaque, const Blend& blend) {
    constexpr int64_t pixelStep = Mirror ? -Bytes : Bytes;
    const uint32_t* native = s.native;
    const uint8_t* indices = s.indices;
    auto word = [native, indices](int64_t i) { return Palettised ? native[indices[i]] : native[i]; };
    WalkRuns<Bytes, Mirror>(
        t, s, x, y, srcRect, copyOpaque,
        [&](uint8_t* at, int64_t p, int run) {
            for (int i = 0; i < run; ++i) Store<Bytes>(at + i * pixelStep, opaque(word(p + i)));
        },
        [&](uint8_t* at, int64_t p, int run) {
            for (int i = 0; i < run; ++i) {
                uint8_t* px = at + i * pixelStep;
                Store<Bytes>(px, blend(Load<Bytes>(px), word(p + i)));
            }
        });
}

template <int Bytes, typename Opaque, typename Blend>
void WalkAlphaRuns(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect, bool mirror,
                   bool copyOpaque, const Opaque& opaque, const Blend& blend) {
    if (mirror) {
        if (s.indices)
            WalkAlphaRunsOf<Bytes, true, true>(t, s, x, y, srcRect, copyOpaque, opaque, blend);
        else
            WalkAlphaRunsOf<Bytes, true, false>(t, s, x, y, srcRect, copyOpaque, opaque, blend);
    } else if (s.indices) {
        WalkAlphaRunsOf<Bytes, false, true>(t, s, x, y, srcRect, copyOpaque, opaque, blend);
    } else {
        WalkAlphaRunsOf<Bytes, false, false>(t, s, x, y, srcRect, copyOpaque, opaque, blend);
    }
}

} // namespace

void SurfaceBlit::NormalRuns(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect,
                             const Color& color, bool mirror) {
    if (!t.Drawable() || !s.native || !s.runs) return;
    const int bc = t.bitCount;
    const uint32_t masks[3] = {t.redMask, t.greenMask, t.blueMask};
    const uint32_t lanes = t.Is565() ? kLanes565 : t.Is555() ? kLanes555 : 0;
    auto copy = [](uint32_t n) { return n; };

    if (color == Color::White) {
        if (bc == 32 && !mirror && !s.indices) {
            // Whole runs at a time, vectorised: the same words as the pixel form below.
            auto row = [](uint8_t* at) { return reinterpret_cast<uint32_t*>(at); };
            WalkRuns<4, false>(
                t, s, x, y, srcRect, true,
                [&](uint8_t* at, int64_t p, int run) { PixelRuns::CopyRun(row(at), s.native + p, run); },
                [&](uint8_t* at, int64_t p, int run) {
                    PixelRuns::OverPremultipliedRun(row(at), s.native + p, run);
                });
        } else if (bc == 32) {
            WalkAlphaRuns<4>(t, s, x, y, srcRect, mirror, true, copy, PixelRuns::OverPremultiplied);
        } else if (lanes) {
            WalkAlphaRuns<2>(t, s, x, y, srcRect, mirror, true, copy, [lanes](uint32_t d, uint32_t n) {
                return Fold(((Spread(d, lanes) * ((256 - (n >> 24)) >> 3)) >> 5) & lanes) + (n & 0xFFFF);
            });
        } else {
            WalkAlphaRuns<2>(t, s, x, y, srcRect, mirror, true, copy, [&masks](uint32_t d, uint32_t n) {
                const uint32_t ia = 256 - (n >> 24);
                uint32_t r = n & 0xFFFF;
                for (uint32_t m : masks) r += (((d & m) * ia) >> 8) & m;
                return r;
            });
        }
        return;
    }

    const Color col = Clamped(color);
    const uint32_t cA = uint32_t(col.mAlpha);
    const uint32_t cc[3] = {uint32_t(col.mRed) * cA / 255, uint32_t(col.mGreen) * cA / 255,
                            uint32_t(col.mBlue) * cA / 255};
    const bool grey = cc[0] == cc[1] && cc[1] == cc[2];
    const uint32_t k = cc[0] >> 3;
    // The colour's own alpha below 255 makes every non-transparent run a blended one.
    const bool copyOpaque = cA == 255;
    auto opaque = [&](uint32_t n) -> uint32_t {
        if (bc == 16 && lanes && grey) return Fold(((Spread(n, lanes) * k) >> 5) & lanes);
        if (bc == 32 && grey)
            return ((((n & 0xFF00FF) * cc[0]) >> 8) & 0xFF00FF) + ((((n & 0xFF00) * cc[0]) >> 8) & 0xFF00);
        return MaskedSum(0, n, 0, cc, masks);
    };
    auto blend = [&](uint32_t d, uint32_t n) -> uint32_t {
        const uint32_t l = (n >> 24) * cA / 255;
        if (bc == 16 && lanes && grey)
            return Fold((((Spread(d, lanes) * ((256 - l) >> 3)) + Spread(n, lanes) * k) >> 5) & lanes);
        if (bc == 32 && grey)
            return ((((d & 0xFF00FF) * (256 - l) + (n & 0xFF00FF) * cc[0]) >> 8) & 0xFF00FF) +
                   ((((d & 0xFF00) * (256 - l) + (n & 0xFF00) * cc[0]) >> 8) & 0xFF00);
        return MaskedSum(d, n, 256 - l, cc, masks);
    };
    if (bc == 32)
        WalkAlphaRuns<4>(t, s, x, y, srcRect, mirror, copyOpaque, opaque, blend);
    else
        WalkAlphaRuns<2>(t, s, x, y, srcRect, mirror, copyOpaque, opaque, blend);
}

void SurfaceBlit::Direct(const SurfaceTarget& t, const uint32_t* argb, const uint8_t* indices, int sourceWidth, int x,
                         int y, const Rect& srcRect) {
    if (!t.Drawable() || !argb) return;
    const int bc = t.bitCount;
    const uint32_t masks[3] = {t.redMask, t.greenMask, t.blueMask};
    const DestWalk dest(t, x, y, srcRect.mWidth, false);
    for (int j = 0; j < srcRect.mHeight; ++j) {
        uint8_t* at = dest.Row(j);
        const int64_t i0 = int64_t(srcRect.mY + j) * sourceWidth + srcRect.mX;
        for (int i = 0; i < srcRect.mWidth; ++i, at += dest.pixelStep) {
            const uint32_t p = indices ? argb[indices[i0 + i]] : argb[i0 + i];
            const uint32_t a = p >> 24;
            const uint32_t v[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            const uint32_t d = Get(at, bc);
            uint32_t r = 0;
            if (bc == 16 && t.rgbOrder && t.greenMask == 0x7E0) {
                const uint32_t a5 = p >> 27;
                const uint32_t S = ((p & 0xFC00) << 11) + ((p >> 8) & 0xF800) + ((p >> 3) & 0x1F);
                const uint32_t D = Spread(d, kLanes565);
                r = Fold(((((S - D) * a5) >> 5) + D) & kLanes565);
            } else if (bc == 16 && t.rgbOrder && t.greenMask == 0x3E0) {
                const uint32_t a5 = p >> 27;
                const uint32_t S = ((p & 0xF800) << 10) + ((p >> 9) & 0x7C00) + ((p >> 3) & 0x1F);
                const uint32_t D = Spread(d, kLanes555);
                r = Fold(((((S - D) * a5) >> 5) + D) & kLanes555);
            } else if (bc == 16) {
                for (int c = 0; c < 3; ++c)
                    r += (((((v[c] * a * masks[c]) >> 8) + (d & masks[c]) * (256 - a) + (masks[c] >> 1)) >> 8) &
                          masks[c]);
            } else if (t.rgbOrder) {
                const uint32_t rb = (((((p & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8) + (d & 0xFF00FF)) & 0xFF00FF;
                const uint32_t g = (((((p & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00)) & 0xFF00;
                r = rb | g;
            } else {
                for (int c = 0; c < 3; ++c)
                    r += ((((((v[c] * a) >> 8) * masks[c]) + (d & masks[c]) * (256 - a) + (masks[c] >> 1)) >> 8) &
                          masks[c]);
            }
            Put(at, bc, r);
        }
    }
}

void SurfaceBlit::AdditiveRuns(const SurfaceTarget& t, const BlitSource& s, int x, int y, const Rect& srcRect,
                               const Color& color, bool mirror) {
    if (!t.Drawable() || !s.native || !s.runs || !t.redClamp || !t.greenClamp || !t.blueClamp) return;
    const int bc = t.bitCount;
    const bool white = color == Color::White;
    const Color col = Clamped(color);
    const uint32_t cA = uint32_t(col.mAlpha);
    const uint32_t cR = uint32_t(col.mRed) * cA / 255, cG = uint32_t(col.mGreen) * cA / 255,
                   cB = uint32_t(col.mBlue) * cA / 255;
    const uint32_t mR = t.redMask, mG = t.greenMask, mB = t.blueMask;
    const int sR = t.redShift, sG = t.greenShift, sB = t.blueShift;
    auto add = [&](uint32_t d, uint32_t n) -> uint32_t {
        if (white)
            return uint32_t(t.redClamp[((d & mR) + (n & mR)) >> sR]) << sR |
                   uint32_t(t.greenClamp[((d & mG) + (n & mG)) >> sG]) << sG |
                   uint32_t(t.blueClamp[((d & mB) + (n & mB)) >> sB]) << sB;
        return uint32_t(t.redClamp[((d & mR) >> sR) + ((((n & mR) >> sR) * cR) >> 8)]) << sR |
               uint32_t(t.greenClamp[((d & mG) >> sG) + ((((n & mG) >> sG) * cG) >> 8)]) << sG |
               uint32_t(t.blueClamp[((d & mB) >> sB) + ((((n & mB) >> sB) * cB) >> 8)]) << sB;
    };
    const DestWalk dest(t, x, y, srcRect.mWidth, mirror);
    for (int j = 0; j < srcRect.mHeight; ++j) {
        uint8_t* at = dest.Row(j);
        int64_t p = int64_t(srcRect.mY + j) * s.width + srcRect.mX;
        int remaining = srcRect.mWidth;
        while (remaining > 0) {
            int run = s.runs[p];
            if (run < 1) run = 1;
            if (remaining < run) run = remaining;
            if ((s.Word(p) & 0xFFFFFF) != 0)
                for (int i = 0; i < run; ++i) {
                    uint8_t* px = at + i * dest.pixelStep;
                    Put(px, bc, add(Get(px, bc), s.Word(p + i)));
                }
            p += run;
            at += run * dest.pixelStep;
            remaining -= run;
        }
    }
}

} // namespace Kivo
