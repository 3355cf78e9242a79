#include "engine/display/SurfaceFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace Kivo {

using namespace SurfacePixel;

namespace {

int T(double v) { return int(v); } // toward zero

// The additive pixel: each channel saturated through the display's tables.
struct AdditivePixel {
    const SurfaceTarget& t;
    uint32_t sR, sG, sB;

    AdditivePixel(const SurfaceTarget& target, const Color& c)
        : t(target), sR(uint32_t(c.mRed * c.mAlpha / 255) >> (8 - target.redBits)),
          sG(uint32_t(c.mGreen * c.mAlpha / 255) >> (8 - target.greenBits)),
          sB(uint32_t(c.mBlue * c.mAlpha / 255) >> (8 - target.blueBits)) {}

    uint32_t operator()(uint32_t d) const {
        return uint32_t(t.redClamp[((d & t.redMask) >> t.redShift) + sR]) << t.redShift |
               uint32_t(t.greenClamp[((d & t.greenMask) >> t.greenShift) + sG]) << t.greenShift |
               uint32_t(t.blueClamp[((d & t.blueMask) >> t.blueShift) + sB]) << t.blueShift;
    }
};

bool HasTables(const SurfaceTarget& t) { return t.redClamp && t.greenClamp && t.blueClamp; }

// The plain line walk; plot(x, y) for each pixel.
template <typename Plot>
void WalkLine(double startX, double startY, double endX, double endY, bool subPixelStart, Plot plot) {
    const double minX = std::min(startX, endX), maxX = std::max(startX, endX);
    const double minY = std::min(startY, endY), maxY = std::max(startY, endY);
    double dx = endX - startX, dy = endY - startY;
    const bool xMajor = std::fabs(dx) > std::fabs(dy);
    double dM = xMajor ? dx : dy;
    if (dM < 0) {
        dx = -dx;
        dy = -dy;
        std::swap(startX, endX);
        std::swap(startY, endY);
    }
    dM = xMajor ? dx : dy;
    double dN = xMajor ? dy : dx;
    int nStep = 1;
    if (dN < 0) {
        dN = -dN;
        nStep = -1;
    }
    plot(T(startX), T(startY));
    const double startN = xMajor ? startY : startX;
    const double startM = xMajor ? startX : startY;
    const double endM = xMajor ? endX : endY;
    int n = T(startN);
    int m = T(startM + 1.0);
    int e = T(2 * dN - dM);
    const int eDiag = T((dN - dM) * 2);
    const int eStraight = T(2 * dN);
    if (subPixelStart) e = T(eStraight * (startN - T(startN)) + e);
    while (m <= endM) {
        if (e > 0) {
            e += eDiag;
            n += nStep;
            const int x = xMajor ? m : n, y = xMajor ? n : m;
            if (x < minX || y < minY || x > maxX || y > maxY) return;
        } else {
            e += eStraight;
        }
        plot(xMajor ? m : n, xMajor ? n : m);
        ++m;
    }
}

} // namespace

namespace {

// Red, green and blue each fill a whole byte of the word.
bool ByteChannels(uint32_t Rm, uint32_t Gm, uint32_t Bm) {
    const auto byte = [](uint32_t m) { return m == 0xFFu || m == 0xFF00u || m == 0xFF0000u; };
    return byte(Rm) && byte(Gm) && byte(Bm) && (Rm | Gm | Bm) == 0xFFFFFFu;
}

// The normal fill's rows for one pixel size: the depth known at compile time lets a
// whole-screen fill run as plain word loops (the menus and dimmed screens fill the
// screen every frame). The arithmetic is the one of every depth.
template <int BitCount>
void FillRows(uint8_t* row, int step, int width, int height, uint32_t opaque, bool isOpaque, uint32_t s,
              uint32_t ia, uint32_t Rm, uint32_t Gm, uint32_t Bm, uint32_t addR, uint32_t addG, uint32_t addB) {
    using Pixel = std::conditional_t<BitCount == 16, uint16_t, uint32_t>;
    constexpr int P = int(sizeof(Pixel));
    for (int y = 0; y < height; ++y, row += step) {
        if (isOpaque) {
            int x = 0;
#if defined(__SSE2__)
            const __m128i fill = BitCount == 32 ? _mm_set1_epi32(int(opaque)) : _mm_set1_epi16(int16_t(opaque));
            for (; (x + 16 / P) <= width; x += 16 / P) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * P), fill);
#endif
            for (; x < width; ++x) {
                const Pixel v = Pixel(opaque);
                std::memcpy(row + x * P, &v, P);
            }
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        // Channels in whole bytes: each one's weighted part is its byte times the weight,
        // shifted down by 8, four pixels at a time; the same numbers as the word form below.
        if constexpr (BitCount == 32) {
            if (ByteChannels(Rm, Gm, Bm)) {
                const __m128i keep = _mm_set1_epi32(int(Rm | Gm | Bm)), weight = _mm_set1_epi16(int16_t(ia));
                const __m128i source = _mm_set1_epi32(int(s)), zero = _mm_setzero_si128();
                for (; x + 4 <= width; x += 4) {
                    uint8_t* at = row + x * P;
                    const __m128i d = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), keep);
                    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight), 8);
                    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight), 8);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_packus_epi16(low, high), source));
                }
            }
        }
#endif
        for (; x < width; ++x) {
            Pixel p;
            std::memcpy(&p, row + x * P, P);
            const uint32_t d = p;
            const Pixel v = Pixel(s + ((((d & Rm) * ia + addR) >> 8) & Rm) + ((((d & Gm) * ia + addG) >> 8) & Gm) +
                                  ((((d & Bm) * ia + addB) >> 8) & Bm));
            std::memcpy(row + x * P, &v, P);
        }
    }
}

} // namespace

void SurfaceFill::NormalFillRect(const SurfaceTarget& t, const Rect& rect, const Color& color) {
    if (!t.Drawable()) return;
    const Color c = Clamped(color);
    const uint32_t R = uint32_t(c.mRed), G = uint32_t(c.mGreen), B = uint32_t(c.mBlue), A = uint32_t(c.mAlpha);
    const uint32_t Rm = t.redMask, Gm = t.greenMask, Bm = t.blueMask;
    const int bc = t.bitCount, P = t.PixelSize();
    uint8_t* row = t.Row(rect.mY) + size_t(rect.mX) * P;
    const int step = t.RowStep();
    // The two depths round differently; both are kept as they are.
    const bool wide = bc == 32;
    const uint32_t opaque = wide ? (((R * Rm) >> 8) & Rm) | (((G * Gm) >> 8) & Gm) | (((B * Bm) >> 8) & Bm)
                                 : (((R * Rm + Rm) >> 8) & Rm) | (((G * Gm + Gm) >> 8) & Gm) | (((B * Bm + Bm) >> 8) & Bm);
    const uint32_t k = wide ? 127 : 128;
    const uint32_t s = (((((R * A + k) >> 8) * Rm + Rm) >> 8) & Rm) + (((((G * A + k) >> 8) * Gm + Gm) >> 8) & Gm) +
                       (((((B * A + k) >> 8) * Bm + Bm) >> 8) & Bm);
    const uint32_t ia = 256 - A;
    const uint32_t addR = wide ? 0 : Rm, addG = wide ? 0 : Gm, addB = wide ? 0 : Bm;
    if (wide)
        FillRows<32>(row, step, rect.mWidth, rect.mHeight, opaque, A == 255, s, ia, Rm, Gm, Bm, addR, addG, addB);
    else
        FillRows<16>(row, step, rect.mWidth, rect.mHeight, opaque, A == 255, s, ia, Rm, Gm, Bm, addR, addG, addB);
}

void SurfaceFill::AdditiveFillRect(const SurfaceTarget& t, const Rect& rect, const Color& color) {
    if (!t.Drawable() || !HasTables(t)) return;
    const AdditivePixel add(t, Clamped(color));
    const int bc = t.bitCount, P = t.PixelSize();
    uint8_t* row = t.Row(rect.mY) + size_t(rect.mX) * P;
    for (int y = 0; y < rect.mHeight; ++y, row += t.RowStep())
        for (int x = 0; x < rect.mWidth; ++x) Put(row + x * P, bc, add(Get(row + x * P, bc)));
}

void SurfaceFill::NormalDrawLine(const SurfaceTarget& t, double startX, double startY, double endX, double endY,
                                 const Color& color) {
    if (!t.Drawable()) return;
    const Color c = Clamped(color);
    const uint32_t R = uint32_t(c.mRed), G = uint32_t(c.mGreen), B = uint32_t(c.mBlue), A = uint32_t(c.mAlpha);
    const uint32_t Rm = t.redMask, Gm = t.greenMask, Bm = t.blueMask;
    const uint32_t Rh = Rm >> 1, Gh = Gm >> 1, Bh = Bm >> 1;
    const int bc = t.bitCount, P = t.PixelSize();
    const uint32_t opaque =
        (((R * Rm + Rh) >> 8) & Rm) | (((G * Gm + Gh) >> 8) & Gm) | (((B * Bm + Bh) >> 8) & Bm);
    const uint32_t s = (((((R * A + 128) >> 8) * Rm + Rh) >> 8) & Rm) +
                       (((((G * A + 128) >> 8) * Gm + Gh) >> 8) & Gm) +
                       (((((B * A + 128) >> 8) * Bm + Bh) >> 8) & Bm);
    const uint32_t ia = 256 - A;
    WalkLine(startX, startY, endX, endY, true, [&](int x, int y) {
        uint8_t* at = t.Row(y) + size_t(x) * P;
        if (A == 255) {
            Put(at, bc, opaque);
            return;
        }
        const uint32_t d = Get(at, bc);
        Put(at, bc,
            s + ((((d & Rm) * ia + Rh) >> 8) & Rm) + ((((d & Gm) * ia + Gh) >> 8) & Gm) +
                ((((d & Bm) * ia + Bh) >> 8) & Bm));
    });
}

void SurfaceFill::AdditiveDrawLine(const SurfaceTarget& t, double startX, double startY, double endX, double endY,
                                   const Color& color) {
    if (!t.Drawable() || !HasTables(t)) return;
    const AdditivePixel add(t, Clamped(color));
    const int bc = t.bitCount, P = t.PixelSize();
    // The 32-bit walk starts without the sub-pixel error; the 16-bit one with it.
    WalkLine(startX, startY, endX, endY, bc == 16, [&](int x, int y) {
        uint8_t* at = t.Row(y) + size_t(x) * P;
        Put(at, bc, add(Get(at, bc)));
    });
}

void SurfaceFill::NormalDrawLineAA(const SurfaceTarget& t, double startX, double startY, double endX, double endY,
                                   const Color& color) {
    if (!t.Drawable()) return;
    const Color col = Clamped(color);
    const uint32_t Rm = t.redMask, Gm = t.greenMask, Bm = t.blueMask;
    const uint32_t c = ((uint32_t(col.mRed) * Rm >> 8) & Rm) | ((uint32_t(col.mGreen) * Gm >> 8) & Gm) |
                       ((uint32_t(col.mBlue) * Bm >> 8) & Bm);
    const uint32_t A = uint32_t(col.mAlpha);
    const int bc = t.bitCount;
    uint32_t lanes = 0;
    if (bc == 16 && Gm == 0x3E0) lanes = kLanes555;
    if (bc == 16 && Gm == 0x7E0) lanes = kLanes565;

    auto plot = [&](uint8_t* at, uint32_t w) {
        const uint32_t a = A == 255 ? w : (w * (A + 1)) >> 8;
        const uint32_t d = Get(at, bc);
        uint32_t r;
        if (bc == 32) {
            r = ((((c & 0xFF00FF) * a + (d & 0xFF00FF) * (256 - a)) >> 8) & 0xFF00FF) |
                ((((c & 0xFF00) * a + (d & 0xFF00) * (256 - a)) >> 8) & 0xFF00);
        } else if (lanes) {
            const uint32_t u = (((c | c << 16) & lanes) * (a >> 3) >> 5) & lanes;
            const uint32_t v = (((d | d << 16) & lanes) * ((256 - a) >> 3) >> 5) & lanes;
            r = ((u >> 16) | u) + ((v >> 16) | v);
        } else {
            r = 0;
            for (uint32_t m : {Rm, Gm, Bm}) r |= (((c & m) * a + (d & m) * (256 - a)) >> 8) & m;
        }
        Put(at, bc, r);
    };

    int x0 = T(startX), x1 = T(endX), y0 = T(startY), y1 = T(endY);
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        std::swap(startX, endX);
        std::swap(startY, endY);
    }
    int dX = x1 - x0;
    const int dY = y1 - y0;
    double ddx = endX - startX;
    const double ddy = endY - startY;
    int xstep = 1;
    if (dX < 0) {
        dX = -dX;
        xstep = -1;
        ddx = -ddx;
    }
    const int P = t.PixelSize();
    const int64_t S = bc == 16 ? (t.pitch >> 1) : (t.pitch >> 2);
    uint8_t* p = t.pixels + (int64_t(y0) * S + x0) * P;
    uint32_t e = uint32_t(int64_t(std::fabs(startX - x0) * std::fabs(startY - y0) * 65536.0));
    auto weight = [&] { return 255 - ((e >> 8) & 0xFF); };
    // A gradient that runs against the integer direction (fractional ends on
    // either side of one column) counts as none, and the minor axis never passes
    // the end pixel: the walk stays inside the line's own box.
    auto gradient = [](double num, double den) -> uint32_t {
        const double g = den != 0 ? num / den * 65536.0 : 0.0;
        return g > 0 ? uint32_t(std::min(g, 2147483647.0)) : 0;
    };
    if (dX < dY) {
        const uint32_t g = gradient(ddx, ddy);
        plot(p, weight());
        for (int i = 0; i < dY - 1; ++i) {
            e += g;
            if (e > 0xFFFF) {
                e &= 0xFFFF;
                if (x0 != x1) {
                    p += xstep * P;
                    x0 += xstep;
                }
            }
            p += S * P;
            const uint32_t w = weight();
            plot(p, w);
            if (x0 + xstep >= 0 && x0 + xstep <= t.width - 1) plot(p + xstep * P, w ^ 0xFF);
        }
    } else {
        const uint32_t g = gradient(ddy, ddx);
        plot(p, weight());
        for (int i = 0; i < dX - 1; ++i) {
            e += g;
            if (e > 0xFFFF) {
                e &= 0xFFFF;
                if (y0 != y1) {
                    p += S * P;
                    y0 += 1;
                }
            }
            p += xstep * P;
            const uint32_t w = weight();
            plot(p, w);
            if (y0 < t.height - 1) plot(p + S * P, w ^ 0xFF);
        }
    }
    plot(t.pixels + (int64_t(y1) * S + x1) * P, weight());
}

void SurfaceFill::CoverageFill(const SurfaceTarget& t, const ScanLineSpan* spans, int count, const Color& color,
                               const uint8_t* coverage, int coverX, int coverY, int coverPitch) {
    if (!t.Drawable() || !spans || !coverage) return;
    const Color col = Clamped(color);
    const uint32_t Rm = t.redMask, Gm = t.greenMask, Bm = t.blueMask;
    const uint32_t c = ((uint32_t(col.mRed) * Rm >> 8) & Rm) | ((uint32_t(col.mGreen) * Gm >> 8) & Gm) |
                       ((uint32_t(col.mBlue) * Bm >> 8) & Bm);
    const uint32_t A = uint32_t(col.mAlpha);
    const int bc = t.bitCount, P = t.PixelSize();
    for (int i = 0; i < count; ++i) {
        const ScanLineSpan& span = spans[i];
        uint8_t* row = t.pixels + int64_t(span.mY) * t.pitch;
        const uint8_t* cover = coverage + int64_t(span.mY - coverY) * coverPitch + (span.mX - coverX);
        for (int k = 0; k < span.mWidth; ++k) {
            uint8_t* at = row + int64_t(span.mX + k) * P;
            const uint32_t a = ((uint32_t(cover[k]) + 1) * A) >> 8;
            const uint32_t d = Get(at, bc);
            Put(at, bc,
                ((((d & Rm) * (256 - a) + (c & Rm) * a) >> 8) & Rm) |
                    ((((d & Gm) * (256 - a) + (c & Gm) * a) >> 8) & Gm) |
                    ((((d & Bm) * (256 - a) + (c & Bm) * a) >> 8) & Bm));
        }
    }
}

} // namespace Kivo
