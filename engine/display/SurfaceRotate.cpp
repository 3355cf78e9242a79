#include "engine/display/SurfaceRotate.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Kivo {

using namespace SurfacePixel;

namespace {

enum class Writer { Generic, Tinted, Packed565, Packed555, Packed8888, Additive };

struct Sample {
    uint32_t t[4];
    uint32_t w[4];
};

template <typename Fetch>
__attribute__((always_inline)) inline Sample SampleAt(const Fetch& fetch, int64_t base, int width, int32_t u, int32_t v) {
    Sample s;
    const int64_t p = base + int64_t(v >> 16) * width + (u >> 16);
    s.t[0] = fetch(p);
    s.t[1] = fetch(p + 1);
    s.t[2] = fetch(p + width);
    s.t[3] = fetch(p + width + 1);
    const uint32_t fu = (uint32_t(u) & 0xFFFE) + 1, fv = (uint32_t(v) & 0xFFFE) + 1;
    const uint32_t gu = 0x10000 - fu, gv = 0x10000 - fv;
    const uint32_t b[4] = {(gu * gv) >> 16, (fu * gv) >> 16, (gu * fv) >> 16, (fu * fv) >> 16};
    for (int k = 0; k < 4; ++k) s.w[k] = ((s.t[k] >> 24) * b[k]) >> 16;
    return s;
}

uint32_t ChannelSum(const Sample& s, int q, const uint32_t* w) {
    uint32_t sum = 0;
    for (int k = 0; k < 4; ++k) sum += ((s.t[k] >> q) & 0xFF) * w[k];
    return sum;
}

// Packed source colour of the 16-bit writers: the 0x00RRGGBB of the weighted sums.
uint32_t PackedSource(const Sample& s) {
    uint32_t rb = 0, g = 0;
    for (int k = 0; k < 4; ++k) {
        rb += (s.t[k] & 0xFF00FF) * s.w[k];
        g += (s.t[k] & 0xFF00) * s.w[k];
    }
    return ((rb & 0xFF00FF00) | (g & 0xFF0000)) >> 8;
}

} // namespace

void SurfaceRotate::Draw(const SurfaceTarget& t, const Source& source, const Rect& srcRect, const RectD& box, float x,
                         float y, double angle, float centerX, float centerY, const Color& color, int drawMode) {
    if (!t.Drawable() || !source.bits) return;
    const int W = srcRect.mWidth, H = srcRect.mHeight;
    if (W < 2 || H < 2 || W >= 32768 || H >= 32768) return;
    const int bc = t.bitCount, P = t.PixelSize();
    const bool white = color == Color::White;
    const Color col = Clamped(color);

    Writer writer;
    if (drawMode != 0)
        writer = Writer::Additive;
    else if (!white)
        writer = Writer::Tinted;
    else if (!t.rgbOrder)
        writer = Writer::Generic;
    else if (bc == 32)
        writer = Writer::Packed8888;
    else if (t.greenMask == 0x7E0)
        writer = Writer::Packed565;
    else if (t.greenMask == 0x3E0)
        writer = Writer::Packed555;
    else
        writer = Writer::Generic;
    if (writer == Writer::Additive && !(t.redClamp && t.greenClamp && t.blueClamp)) return;

    const uint32_t M[3] = {t.redMask, t.greenMask, t.blueMask};
    const int n[3] = {t.redBits, t.greenBits, t.blueBits};
    const int h[3] = {t.redShift, t.greenShift, t.blueShift};
    const int q[3] = {16, 8, 0};
    const int* clamp[3] = {t.redClamp, t.greenClamp, t.blueClamp};
    const uint32_t A = uint32_t(col.mAlpha);
    const uint32_t tint[3] = {uint32_t(col.mRed) + 1, uint32_t(col.mGreen) + 1, uint32_t(col.mBlue) + 1};
    const uint32_t K[3] = {uint32_t(col.mRed) * A / 255, uint32_t(col.mGreen) * A / 255, uint32_t(col.mBlue) * A / 255};

    // The writer is a constant of each instance of the span loop below, so the
    // choice is made once per draw, not per pixel.
    auto write = [&](auto which, uint32_t d, const Sample& s) -> uint32_t {
        switch (decltype(which)::value) {
        case Writer::Generic: {
            const uint32_t S = s.w[0] + s.w[1] + s.w[2] + s.w[3];
            uint32_t r = 0;
            for (int c = 0; c < 3; ++c)
                r |= ((((d & M[c]) * (256 - S)) >> 8) & M[c]) + ((ChannelSum(s, q[c], s.w) >> (16 - n[c])) << h[c]);
            return r;
        }
        case Writer::Tinted: {
            uint32_t w[4];
            for (int k = 0; k < 4; ++k) w[k] = (s.w[k] * A) >> 8;
            const uint32_t S = w[0] + w[1] + w[2] + w[3];
            // Blue drops its low 8 bits before the colour; green and red keep them.
            const uint32_t part[3] = {(ChannelSum(s, 16, w) * tint[0]) >> (24 - n[0]),
                                      (ChannelSum(s, 8, w) * tint[1]) >> (24 - n[1]),
                                      ((ChannelSum(s, 0, w) >> 8) * tint[2]) >> (16 - n[2])};
            uint32_t r = 0;
            for (int c = 0; c < 3; ++c) r |= ((((d & M[c]) * (256 - S)) >> 8) & M[c]) + (part[c] << h[c]);
            return r;
        }
        case Writer::Packed565:
        case Writer::Packed555: {
            const bool is565 = decltype(which)::value == Writer::Packed565;
            const uint32_t L = is565 ? kLanes565 : kLanes555;
            const uint32_t S = s.w[0] + s.w[1] + s.w[2] + s.w[3];
            const uint32_t dd = (d | (d << 16)) & L;
            const uint32_t ia5 = (256 - S) >> 3;
            const uint32_t src = PackedSource(s);
            const uint32_t packed = is565 ? ((src & 0xFC00) << 11) + ((src >> 8) & 0xF800) + ((src >> 3) & 0x1F)
                                          : ((src & 0xF800) << 10) + ((src >> 9) & 0x7C00) + ((src >> 3) & 0x1F);
            const uint32_t r = (((dd * ia5) >> 5) & L) + packed;
            return (r >> 16) | r;
        }
        case Writer::Packed8888: {
            const uint32_t S = s.w[0] + s.w[1] + s.w[2] + s.w[3];
            uint32_t rbSum = 0, gSum = 0;
            for (int k = 0; k < 4; ++k) {
                rbSum += (s.t[k] & 0xFF00FF) * s.w[k];
                gSum += (s.t[k] & 0xFF00) * s.w[k];
            }
            const uint32_t rb = ((((d & 0xFF00FF) * (256 - S)) + (rbSum & 0xFF00FF00)) >> 8) & 0xFF00FF;
            const uint32_t g = ((((d & 0xFF00) * (256 - S)) + (gSum & 0xFF0000)) >> 8) & 0xFF00;
            return rb | g;
        }
        case Writer::Additive: {
            // Red is cut to its bit count before the colour; green and blue after.
            const uint32_t part[3] = {((ChannelSum(s, 16, s.w) >> (16 - n[0])) * K[0]) >> 8,
                                      (ChannelSum(s, 8, s.w) * K[1]) >> (24 - n[1]),
                                      (ChannelSum(s, 0, s.w) * K[2]) >> (24 - n[2])};
            uint32_t r = 0;
            for (int c = 0; c < 3; ++c) r |= uint32_t(clamp[c][((d & M[c]) >> h[c]) + part[c]]) << h[c];
            return r;
        }
        }
        return d;
    };

    const uint32_t* bits = source.bits;
    const uint8_t* indices = source.indices;
    auto fetchIndexed = [bits, indices](int64_t i) { return bits[indices[i]]; };
    auto fetchDirect = [bits](int64_t i) { return bits[i]; };
    const int64_t base = int64_t(srcRect.mY) * source.width + srcRect.mX;

    const double c = std::cos(angle), s = std::sin(angle);
    const int32_t du = int32_t(c * 65536.0), dv = int32_t(s * 65536.0);
    const int X0 = int(box.mX), Y0 = int(box.mY);
    uint8_t* row = t.Row(Y0) + int64_t(X0) * P;
    const int64_t maxU = int64_t(W - 2) << 16 | 0xFFFF, maxV = int64_t(H - 2) << 16 | 0xFFFF;

    auto spans = [&](auto which, auto fetch) {
        for (int r = 0; r < box.mHeight; ++r, row += t.RowStep()) {
            const float dx = float(double(X0) - centerX - x);
            const float dy = float(double(Y0 + r) - centerY - y);
            const double uf = (dx * c - dy * s + centerX) * 65536.0;
            const double vf = (dy * c + dx * s + centerY) * 65536.0;
            if (!(std::fabs(uf) < 2147483647.0) || !(std::fabs(vf) < 2147483647.0)) continue;
            const int32_t u = int32_t(uf), v = int32_t(vf);
            int first = 0, last = int(box.mWidth - 1.0);
            // The span limits, u against W and v against H. The backward bound on u
            // counts from 0x7FFF, the one on v from 0.
            auto limit = [&](int32_t pos, int32_t step, int size, int32_t backFrom) -> bool {
                const int32_t big = size << 16;
                if (step <= -1) {
                    if ((pos >> 16) < 0) return false;
                    first = std::max(first, (big - 0x27FFF - pos) / step);
                    last = std::min(last, (backFrom - pos) / step);
                } else if (step == 0) {
                    if (pos < 0 || pos >= (size - 1) << 16) return false;
                } else {
                    if ((pos >> 16) >= size - 1) return false;
                    first = std::max(first, (0x10000 - pos) / step);
                    last = std::min(last, (big - 0x17FFF - pos) / step);
                }
                return true;
            };
            if (!limit(u, du, W, 0x7FFF) || !limit(v, dv, H, 0)) continue;
            // The reads of both ends stay inside the rectangle; the walk is linear, so
            // every read between them does too.
            auto inside = [&](int i) {
                const int64_t uu = int64_t(u) + int64_t(i) * du, vv = int64_t(v) + int64_t(i) * dv;
                return uu >= 0 && uu <= maxU && vv >= 0 && vv <= maxV;
            };
            while (first <= last && !inside(first)) ++first;
            while (first <= last && !inside(last)) --last;
            if (first > last) continue;
            int32_t uu = u + first * du, vv = v + first * dv;
            uint8_t* at = row + int64_t(first) * P;
            for (int i = first; i <= last; ++i, at += P, uu += du, vv += dv) {
                const Sample smp = SampleAt(fetch, base, source.width, uu, vv);
                Put(at, bc, write(which, Get(at, bc), smp));
            }
        }
    };
    auto withFetch = [&](auto which) {
        if (indices)
            spans(which, fetchIndexed);
        else
            spans(which, fetchDirect);
    };
    switch (writer) {
    case Writer::Generic: withFetch(std::integral_constant<Writer, Writer::Generic>()); break;
    case Writer::Tinted: withFetch(std::integral_constant<Writer, Writer::Tinted>()); break;
    case Writer::Packed565: withFetch(std::integral_constant<Writer, Writer::Packed565>()); break;
    case Writer::Packed555: withFetch(std::integral_constant<Writer, Writer::Packed555>()); break;
    case Writer::Packed8888: withFetch(std::integral_constant<Writer, Writer::Packed8888>()); break;
    case Writer::Additive: withFetch(std::integral_constant<Writer, Writer::Additive>()); break;
    }
}

} // namespace Kivo
