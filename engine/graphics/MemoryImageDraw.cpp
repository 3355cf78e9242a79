// Fills, lines and the plain blits of MemoryImage, to exact integer formulas.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/MemoryImageBlend.h"

namespace Kivo {

using namespace Blend;

void MemoryImage::FillRect(const Rect& rect, const Color& color, int /*drawMode: fills always blend normally*/) {
    uint32_t* bits = GetBits();
    const Rect r = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    const Channels c(color);
    const uint32_t packed = c.Packed();
    if (r.mWidth > 0 && r.mHeight > 0) {
        for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
            uint32_t* p = bits + size_t(y) * size_t(mWidth) + size_t(r.mX);
            if (c.a == 255) {
                std::fill(p, p + r.mWidth, packed);
                continue;
            }
            for (int x = 0; x < r.mWidth; ++x) {
                const uint32_t d = p[x];
                const uint32_t dA = d >> 24;
                const uint32_t h = dA + (255 - dA) * c.a / 255;
                if (h == 0) continue;
                const uint32_t f = c.a * 255 / h;
                const uint32_t g = 256 - f;
                p[x] = (h << 24) | ((((d & 0xFF00FF) * g + (packed & 0xFF00FF) * f) >> 8) & 0xFF00FF) |
                       ((((d & 0xFF00) * g + (packed & 0xFF00) * f) >> 8) & 0xFF00);
            }
        }
    }
    BitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect) {
    uint32_t* bits = GetBits();
    const Rect r = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        std::memset(bits + size_t(y) * size_t(mWidth) + size_t(r.mX), 0, size_t(r.mWidth) * sizeof(uint32_t));
    BitsChanged();
}

// ---- plain blits ----

void MemoryImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    image->mDrawn = true;
    MemoryImage* src = dynamic_cast<MemoryImage*>(image);
    if (!src) return;
    if (drawMode == kBlendNormal)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == kBlendAdditive)
        AdditiveBlt(src, x, y, srcRect, color);
    else
        return;
    BitsChanged();
}

namespace {

// Keeps a blit inside both images; a no-op for the rectangles the drawing context passes.
bool ClipBlit(int destW, int destH, int srcW, int srcH, int& x, int& y, Rect& s) {
    if (s.mX < 0) { x -= s.mX; s.mWidth += s.mX; s.mX = 0; }
    if (s.mY < 0) { y -= s.mY; s.mHeight += s.mY; s.mY = 0; }
    if (x < 0) { s.mX -= x; s.mWidth += x; x = 0; }
    if (y < 0) { s.mY -= y; s.mHeight += y; y = 0; }
    s.mWidth = std::min({s.mWidth, srcW - s.mX, destW - x});
    s.mHeight = std::min({s.mHeight, srcH - s.mY, destH - y});
    return s.mWidth > 0 && s.mHeight > 0;
}

} // namespace

void MemoryImage::NormalBlt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color) {
    uint32_t* bits = GetBits();
    Rect s = srcRect;
    if (!ClipBlit(mWidth, mHeight, src->mWidth, src->mHeight, x, y, s)) return;
    const SourcePixels source(*src);
    const bool white = IsWhite(color);

    if (!mHasTrans && !mHasAlpha && white) {
        // Opaque destination, no tint: the source's runs are copied, skipped or
        // blended whole.
        const uint8_t* runs = src->GetRLAlphaData();
        for (int row = 0; row < s.mHeight; ++row) {
            const size_t si = size_t(s.mY + row) * size_t(src->mWidth) + size_t(s.mX);
            uint32_t* d = bits + size_t(y + row) * size_t(mWidth) + size_t(x);
            if (source.bits) {
                BlendRowOpaque(d, source.bits + si, runs + si, s.mWidth);
                continue;
            }
            int left = s.mWidth;
            size_t i = 0;
            while (left > 0) {
                const int count = std::min(int(runs[si + i]), left);
                const uint32_t alpha = source.Get(si + i) >> 24;
                if (alpha == 255) {
                    source.Copy(si + i, d + i, count);
                } else if (alpha != 0) {
                    for (int k = 0; k < count; ++k) d[i + k] = BlendOpaque(d[i + k], source.Get(si + i + k));
                }
                i += size_t(count);
                left -= count;
            }
        }
        return;
    }

    const Channels c(color);
    const bool grey = c.r == c.g && c.g == c.b;
    const BlendPieces* pieces = white && source.bits ? src->GetBlendPieces() : nullptr;
    for (int row = 0; row < s.mHeight; ++row) {
        const size_t si = size_t(s.mY + row) * size_t(src->mWidth) + size_t(s.mX);
        uint32_t* d = bits + size_t(y + row) * size_t(mWidth) + size_t(x);
        if (pieces) {
            // Long transparent runs leave the destination as it is: skipped whole.
            int count = 0;
            const BlendPieces::Piece* rowPieces = pieces->Row(s.mY + row, count);
            BlendPiecesWhite(d, source.bits + si, rowPieces, count, s.mX, s.mWidth);
        } else if (white) {
            for (int k = 0; k < s.mWidth; ++k) d[k] = BlendWhite(d[k], source.Get(si + size_t(k)));
        } else if (grey) {
            for (int k = 0; k < s.mWidth; ++k) d[k] = BlendGrey(d[k], source.Get(si + size_t(k)), c);
        } else {
            for (int k = 0; k < s.mWidth; ++k) d[k] = BlendColored(d[k], source.Get(si + size_t(k)), c);
        }
    }
}

void MemoryImage::AdditiveBlt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color) {
    uint32_t* bits = GetBits();
    Rect s = srcRect;
    if (!ClipBlit(mWidth, mHeight, src->mWidth, src->mHeight, x, y, s)) return;
    const SourcePixels source(*src);
    const uint8_t* T = GetAddClampTable();
    const bool white = IsWhite(color);
    const bool srcAlpha = src->mHasAlpha;
    const Channels c(color);
    const int fr = int(c.a) * int(c.r) / 255;
    const int fg = int(c.a) * int(c.g) / 255;
    const int fb = int(c.a) * int(c.b) / 255;

    for (int row = 0; row < s.mHeight; ++row) {
        const size_t si = size_t(s.mY + row) * size_t(src->mWidth) + size_t(s.mX);
        uint32_t* d = bits + size_t(y + row) * size_t(mWidth) + size_t(x);
        for (int k = 0; k < s.mWidth; ++k) {
            const uint32_t sp = source.Get(si + size_t(k));
            const uint32_t sA = sp >> 24;
            const uint32_t sr = (sp >> 16) & 0xFF, sg = (sp >> 8) & 0xFF, sb = sp & 0xFF;
            uint32_t ar, ag, ab;
            if (white) {
                if (srcAlpha) {
                    ar = (sr * sA) >> 8;
                    ag = (sg * sA) >> 8;
                    ab = (sb * sA) >> 8;
                } else {
                    ar = sr;
                    ag = sg;
                    ab = sb;
                }
            } else if (srcAlpha) {
                ar = (sr * uint32_t(fr) * sA) >> 16;
                ag = (sg * uint32_t(fg) * sA) >> 16;
                ab = (((sb * uint32_t(fb)) >> 8) * sA) >> 8;
            } else {
                ar = (sr * uint32_t(fr)) >> 8;
                ag = (sg * uint32_t(fg)) >> 8;
                ab = (sb * uint32_t(fb)) >> 8;
            }
            const uint32_t dp = d[k];
            d[k] = (dp & 0xFF000000) | (uint32_t(T[((dp >> 16) & 0xFF) + ar]) << 16) |
                   (uint32_t(T[((dp >> 8) & 0xFF) + ag]) << 8) | uint32_t(T[(dp & 0xFF) + ab]);
        }
    }
}

// ---- lines ----

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (y1 == y2) {
        const int left = TruncInt(std::min(x1, x2));
        FillRect(Rect(left, TruncInt(y1), TruncInt(std::max(x1, x2)) - left + 1, TruncInt(y2 - y1 + 1)), color,
                 drawMode);
        return;
    }
    if (x1 == x2) {
        const int top = TruncInt(std::min(y1, y2));
        FillRect(Rect(TruncInt(x1), top, TruncInt(x2 - x1 + 1), TruncInt(std::max(y1, y2)) - top + 1), color,
                 drawMode);
        return;
    }
    if (drawMode == kBlendNormal)
        NormalDrawLine(x1, y1, x2, y2, color);
    else if (drawMode == kBlendAdditive)
        AdditiveDrawLine(x1, y1, x2, y2, color);
    BitsChanged();
}

namespace {

// The Bresenham walk shared by the normal and additive lines. qMode picks the
// start-error fraction: 0 none, 1 the minor axis's, 2 the x axis's.
template <typename Plot>
void WalkLine(double x1, double y1, double x2, double y2, int xMajorQ, int yMajorQ, Plot plot) {
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    double dx = x2 - x1;
    double dy = y2 - y1;
    auto fraction = [](int mode, double xv, double yv) {
        if (mode == 1) return yv - std::trunc(yv);
        if (mode == 2) return xv - std::trunc(xv);
        return 0.0;
    };
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        int step = 1;
        if (dy < 0) {
            step = -1;
            dy = -dy;
        }
        int x = TruncInt(x1), y = TruncInt(y1);
        plot(x, y);
        const int i0 = TruncInt(2 * dy);
        const int i1 = TruncInt((dy - dx) * 2);
        int e = TruncInt(i0 * fraction(xMajorQ, x1, y1) + TruncInt(2 * dy - dx));
        for (x = TruncInt(x1 + 1); x <= x2; ++x) {
            if (e >= 1) {
                e += i1;
                y += step;
                if (x < minX || y < minY || x > maxX || y > maxY) return;
            } else {
                e += i0;
            }
            plot(x, y);
        }
    } else {
        if (dy < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        int step = 1;
        if (dx < 0) {
            step = -1;
            dx = -dx;
        }
        int x = TruncInt(x1), y = TruncInt(y1);
        plot(x, y);
        const int i0 = TruncInt(2 * dx);
        const int i1 = TruncInt((dx - dy) * 2);
        int e = TruncInt(i0 * fraction(yMajorQ, x1, y1) + TruncInt(2 * dx - dy));
        for (y = TruncInt(y1 + 1); y <= y2; ++y) {
            if (e >= 1) {
                e += i1;
                x += step;
                if (x < minX || y < minY || x > maxX || y > maxY) return;
            } else {
                e += i0;
            }
            plot(x, y);
        }
    }
}

} // namespace

void MemoryImage::NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color) {
    uint32_t* bits = GetBits();
    const int w = mWidth, h = mHeight;
    const Channels c(color);
    if (c.a == 255) {
        auto line = [](uint32_t ch) { return (ch * 255 + 127) >> 8; };
        const uint32_t D = 0xFF000000 | (line(c.r) << 16) | (line(c.g) << 8) | line(c.b);
        WalkLine(x1, y1, x2, y2, 1, 2, [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < w && y < h) bits[size_t(y) * size_t(w) + size_t(x)] = D;
        });
        return;
    }
    const uint32_t a = c.a;
    auto pre = [a](uint32_t ch) { return (ch * a + 128) >> 8; };
    const uint32_t D = 0xFF000000 | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
    const uint32_t oma = 256 - a;
    WalkLine(x1, y1, x2, y2, 2, 2, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint32_t& p = bits[size_t(y) * size_t(w) + size_t(x)];
        const uint32_t d = p;
        p = D + (((((d >> 16) & 0xFF) * oma + 127) >> 8) << 16) + (((((d >> 8) & 0xFF) * oma + 127) >> 8) << 8) +
            (((d & 0xFF) * oma + 127) >> 8);
    });
}

void MemoryImage::AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color) {
    uint32_t* bits = GetBits();
    const int w = mWidth, h = mHeight;
    const uint8_t* T = GetAddClampTable();
    const Channels c(color);
    const uint32_t ar = c.r * c.a / 255, ag = c.g * c.a / 255, ab = c.b * c.a / 255;
    WalkLine(x1, y1, x2, y2, 0, 0, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint32_t& p = bits[size_t(y) * size_t(w) + size_t(x)];
        const uint32_t d = p;
        p = 0xFF000000 | (uint32_t(T[ar + ((d >> 16) & 0xFF)]) << 16) | (uint32_t(T[ag + ((d >> 8) & 0xFF)]) << 8) |
            uint32_t(T[ab + (d & 0xFF)]);
    });
}

void MemoryImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (y1 == y2 || x1 == x2) {
        DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    if (drawMode == kBlendNormal) NormalDrawLineAA(x1, y1, x2, y2, color);
    BitsChanged();
}

void MemoryImage::NormalDrawLineAA(double x1, double y1, double x2, double y2, const Color& color) {
    uint32_t* bits = GetBits();
    const int w = mWidth, h = mHeight;
    const Channels c(color);
    const uint32_t packed = c.Packed();
    const bool opaque = c.a == 255;

    int ix1 = TruncInt(x1), iy1 = TruncInt(y1), ix2 = TruncInt(x2), iy2 = TruncInt(y2);
    if (iy1 > iy2) {
        std::swap(ix1, ix2);
        std::swap(iy1, iy2);
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int idx = ix2 - ix1;
    const int idy = iy2 - iy1;
    double fdx = x2 - x1;
    const double fdy = y2 - y1;
    int step = 1;
    if (idx < 0) {
        idx = -idx;
        fdx = -fdx;
        step = -1;
    }
    int64_t e = TruncInt(std::fabs(x1 - ix1) * std::fabs(y1 - iy1) * 65536);

    auto blend = [&](int x, int y, uint32_t v) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint32_t& p = bits[size_t(y) * size_t(w) + size_t(x)];
        const uint32_t d = p;
        const uint32_t dA = d >> 24;
        const uint32_t hA = dA + (255 - dA) * v / 255;
        if (hA == 0) return;
        const uint32_t f = v * 255 / hA;
        const uint32_t g = 256 - f;
        p = (hA << 24) | ((((packed & 0xFF0000) * f + (d & 0xFF0000) * g) >> 8) & 0xFF0000) |
            ((((packed & 0xFF00) * f + (d & 0xFF00) * g) >> 8) & 0xFF00) |
            ((((packed & 0xFF) * f + (d & 0xFF) * g) >> 8) & 0xFF);
    };
    auto weight = [&](uint32_t& near, uint32_t& far) {
        const uint32_t wt = 255 - uint32_t((e >> 8) & 0xFF);
        if (opaque) {
            near = wt;
            far = 255 - wt;
        } else {
            near = (wt * (c.a + 1)) >> 8;
            far = ((255 - wt) * (c.a + 1)) >> 8;
        }
    };
    auto gradient = [](double num, double den) -> int64_t {
        if (den == 0) return 0;
        return TruncInt(num / den * 65536);
    };

    uint32_t near, far;
    int x = ix1, y = iy1;
    weight(near, far);
    blend(x, y, near);
    if (idx < idy) {
        const int64_t g = gradient(fdx, fdy);
        for (int i = 0; i < idy - 1; ++i) {
            e += g;
            if (e >= 0x10000) {
                e &= 0xFFFF;
                x += step;
            }
            ++y;
            weight(near, far);
            blend(x, y, near);
            if (x < w - 1) blend(x + step, y, far);
        }
    } else {
        const int64_t g = gradient(fdy, fdx);
        for (int i = 0; i < idx - 1; ++i) {
            e += g;
            if (e >= 0x10000) {
                e &= 0xFFFF;
                ++y;
            }
            x += step;
            weight(near, far);
            blend(x, y, near);
            if (y < h - 1) blend(x, y + 1, far);
        }
    }
    weight(near, far);
    blend(ix2, iy2, near);
}

void MemoryImage::FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int,
                                            const uint8_t* coverage, int coverX, int coverY, int coverPitch, bool) {
    uint32_t* bits = GetBits();
    const Channels c(color);
    const uint32_t packed = c.Packed();
    for (int i = 0; i < count; ++i) {
        int x = spans[i].mX;
        const int y = spans[i].mY;
        int width = spans[i].mWidth;
        if (y < 0 || y >= mHeight) continue;
        if (x < 0) {
            width += x;
            x = 0;
        }
        width = std::min(width, mWidth - x);
        if (width <= 0) continue;
        const uint8_t* cov = coverage + ptrdiff_t(y - coverY) * coverPitch + (x - coverX);
        uint32_t* p = bits + size_t(y) * size_t(mWidth) + size_t(x);
        for (int k = 0; k < width; ++k) {
            const uint32_t a = (c.a * (uint32_t(cov[k]) + 1)) >> 8;
            if (a == 0) continue;
            const uint32_t d = p[k];
            const uint32_t dA = d >> 24;
            const uint32_t hA = dA + (255 - dA) * a / 255;
            const uint32_t f = a * 255 / hA;
            const uint32_t g = 256 - f;
            p[k] = (hA << 24) | ((((d & 0xFF) * g + (packed & 0xFF) * f) >> 8) & 0xFF) |
                   ((((d & 0xFF00) * g + (packed & 0xFF00) * f) >> 8) & 0xFF00) |
                   ((((d & 0xFF0000) * g + (packed & 0xFF0000) * f) >> 8) & 0xFF0000);
        }
    }
    BitsChanged();
}

} // namespace Kivo
