// Stretched, rotated, matrix and triangle blits of MemoryImage.

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/MemoryImageBlend.h"
#include "engine/graphics/SmoothStretchBlend.h"
#include "engine/graphics/SmoothStretchCache.h"

#if defined(KIVO_HAVE_RASTER)
#include "engine/graphics/raster/SWTri.h"
#endif

namespace Kivo {

using namespace Blend;

namespace {

Rect ImageBounds(const Image& image) { return Rect(0, 0, image.mWidth, image.mHeight); }

RectD ToRectD(const Rect& r) { return RectD(r.mX, r.mY, r.mWidth, r.mHeight); }

} // namespace

bool MemoryImage::ComputeRotatedBounds(float x, float y, const Rect& srcRect, const Rect& clipRect, double rot,
                                       float rotCenterX, float rotCenterY, RectD& outBounds) {
    const float angle = float(rot);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float w = float(srcRect.mWidth);
    const float h = float(srcRect.mHeight);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    float minX = 10000000, minY = 10000000, maxX = -10000000, maxY = -10000000;
    for (const auto& corner : corners) {
        const float dx = corner[0] - rotCenterX;
        const float dy = corner[1] - rotCenterY;
        const float px = dx * c + rotCenterX + dy * s + x;
        const float py = dy * c + rotCenterY - dx * s + y;
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    const RectD bounds = RectD(minX, minY, double(maxX) - minX, double(maxY) - minY).Intersection(ToRectD(clipRect));
    if (!(bounds.mWidth > 0) || !(bounds.mHeight > 0)) return false;
    outBounds = bounds;
    return true;
}

void MemoryImage::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                       int drawMode) {
    BltRotated(image, x, y, srcRect, clipRect, color, drawMode, 0, 0, 0);
}

void MemoryImage::BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                             const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    image->mDrawn = true;
    MemoryImage* src = dynamic_cast<MemoryImage*>(image);
    if (!src) return;
    // A source rectangle reaching outside the source is cut; the picture keeps its place.
    const Rect s = srcRect.Intersection(ImageBounds(*src));
    x += float(s.mX - srcRect.mX);
    y += float(s.mY - srcRect.mY);
    rotCenterX -= float(s.mX - srcRect.mX);
    rotCenterY -= float(s.mY - srcRect.mY);
    if (s.mWidth < 1 || s.mHeight < 1) return;
    RectD bounds;
    if (!ComputeRotatedBounds(x, y, s, clipRect.Intersection(ImageBounds(*this)), rot, rotCenterX, rotCenterY,
                              bounds))
        return;
    BltRotatedHelper(src, x, y, s, bounds, color, drawMode, rot, rotCenterX, rotCenterY);
    BitsChanged();
}

void MemoryImage::BltRotatedHelper(MemoryImage* src, float x, float y, const Rect& srcRect, const RectD& bounds,
                                   const Color& color, int drawMode, double rot, float cx, float cy) {
    uint32_t* bits = GetBits();
    const SourcePixels source(*src);
    const float angle = float(rot);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const int64_t cs = TruncInt(double(c) * 65536);
    const int64_t sn = TruncInt(double(s) * 65536);
    const int64_t W = srcRect.mWidth;
    const int64_t H = srcRect.mHeight;
    const size_t stride = size_t(src->mWidth);
    const size_t base = size_t(srcRect.mY) * stride + size_t(srcRect.mX);
    const int startX = TruncInt(bounds.mX);
    const int startY = TruncInt(bounds.mY);
    const bool white = IsWhite(color);
    const Channels col(color);
    const uint8_t* T = GetAddClampTable();
    const uint32_t fR = col.a * col.r / 255, fG = col.a * col.g / 255, fB = col.a * col.b / 255;

    for (int i = 0; i < bounds.mHeight; ++i) {
        uint32_t* row = bits + size_t(startY + i) * size_t(mWidth) + size_t(startX);
        const float relY = float(i + startY) - cy - y;
        const float relX = float(startX) - cx - x;
        int64_t v = TruncInt(double(cy + c * relY + s * relX) * 65536);
        int64_t u = TruncInt(double(cx + c * relX - s * relY) * 65536);
        int64_t first = 0;
        int64_t last = TruncInt(bounds.mWidth - 1);

        if (cs < 0) {
            if (u < 0) continue;
            first = std::max<int64_t>(0, (W * 65536 - u - 0x27FFF) / cs);
            last = std::min(last, (0x7FFF - u) / cs);
        } else if (cs == 0) {
            if (u < 0 || u >= ((W - 1) << 16)) continue;
        } else {
            if ((u >> 16) >= W - 1) continue;
            first = (0x10000 - u) / cs;
            if (first < 1) first = 0;
            last = std::min(last, (W * 65536 - u - 0x17FFF) / cs);
        }
        if (sn < 0) {
            if (v < 0) continue;
            first = std::max(first, (H * 65536 - v - 0x27FFF) / sn);
            last = std::min(last, -v / sn);
        } else if (sn > 0) {
            if ((v >> 16) >= H - 1) continue;
            first = std::max(first, (0x10000 - v) / sn);
            last = std::min(last, (H * 65536 - v - 0x17FFF) / sn);
        } else {
            if (v < 0 || v >= ((H - 1) << 16)) continue;
        }
        u += first * cs;
        v += first * sn;

        for (int64_t col_ = first; col_ <= last; ++col_, u += cs, v += sn) {
            const int64_t tx = u >> 16, ty = v >> 16;
            // The walk's limits keep the 2 x 2 sample inside; this only guards rounding.
            if (tx < 0 || ty < 0 || tx >= W - 1 || ty >= H - 1) continue;
            const size_t at = base + size_t(ty) * stride + size_t(tx);
            const uint32_t t00 = source.Get(at), t10 = source.Get(at + 1);
            const uint32_t t01 = source.Get(at + stride), t11 = source.Get(at + stride + 1);
            const uint32_t fx = (uint32_t(u) & 0xFFFE) | 1;
            const uint32_t fy = (uint32_t(v) & 0xFFFE) | 1;
            uint32_t w00 = ((((0x10000 - fx) * (0x10000 - fy)) >> 16) * (t00 >> 24)) >> 16;
            uint32_t w10 = ((t10 >> 24) * (((0x10000 - fy) * fx) >> 16)) >> 16;
            uint32_t w01 = ((t01 >> 24) * (((0x10000 - fx) * fy) >> 16)) >> 16;
            uint32_t w11 = ((t11 >> 24) * ((fy * fx) >> 16)) >> 16;
            if (!white && drawMode == kBlendNormal) {
                w00 = (col.a * w00) >> 8;
                w10 = (col.a * w10) >> 8;
                w01 = (col.a * w01) >> 8;
                w11 = (col.a * w11) >> 8;
            }
            const uint32_t A = w00 + w10 + w01 + w11;
            if (A == 0) continue;
            auto sum = [&](int shift) {
                return ((t00 >> shift) & 0xFF) * w00 + ((t10 >> shift) & 0xFF) * w10 +
                       ((t01 >> shift) & 0xFF) * w01 + ((t11 >> shift) & 0xFF) * w11;
            };
            const uint32_t SR = sum(16), SG = sum(8), SB = sum(0);
            uint32_t& p = row[col_];
            const uint32_t d = p;
            const uint32_t dR = (d >> 16) & 0xFF, dG = (d >> 8) & 0xFF, dB = d & 0xFF;

            if (drawMode == kBlendNormal) {
                uint32_t PR, PG, PB;
                if (white) {
                    PR = SR >> 8;
                    PG = SG >> 8;
                    PB = SB >> 8;
                } else {
                    PR = (SR * (col.r + 1)) >> 16;
                    PG = ((SG >> 8) * (col.g + 1)) >> 8;
                    PB = ((SB >> 8) * (col.b + 1)) >> 8;
                }
                if (A >= 251) {
                    p = 0xFF000000 | (std::min(PR, 255u) << 16) | (std::min(PG, 255u) << 8) | std::min(PB, 255u);
                    continue;
                }
                const uint32_t dA = d >> 24;
                const uint32_t ia = 256 - A;
                const uint32_t n = 256 - ia * (256 - dA) / 256;
                auto channel = [&](uint32_t P, uint32_t dc) {
                    const uint32_t q = (dc * dA) >> 8;
                    return std::min(((P << 8) + ia * q) / n, 255u);
                };
                p = ((n - 1) << 24) | (channel(PR, dR) << 16) | (channel(PG, dG) << 8) | channel(PB, dB);
            } else {
                uint32_t aR, aG, aB;
                if (white) {
                    aR = SR >> 8;
                    aG = SG >> 8;
                    aB = SB >> 8;
                } else {
                    aR = (fR * (SR >> 8)) >> 8;
                    aG = (fG * SG) >> 16;
                    aB = (fB * SB) >> 16;
                }
                p = (d & 0xFF000000) | (uint32_t(T[dR + std::min(aR, 255u)]) << 16) |
                    (uint32_t(T[dG + std::min(aG, 255u)]) << 8) | uint32_t(T[dB + std::min(aB, 255u)]);
            }
        }
    }
}

// ---- stretches ----

bool MemoryImage::ClipStretchRects(const Rect& srcRect, const Rect& clipRect, const Rect& destRect, Rect& outDest,
                                   RectD& outSrc) {
    outDest = destRect.Intersection(clipRect);
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0) return false;
    const double sx = double(srcRect.mWidth) / destRect.mWidth;
    const double sy = double(srcRect.mHeight) / destRect.mHeight;
    outSrc = RectD(srcRect.mX + (outDest.mX - destRect.mX) * sx, srcRect.mY + (outDest.mY - destRect.mY) * sy,
                   srcRect.mWidth + (outDest.mWidth - destRect.mWidth) * sx,
                   srcRect.mHeight + (outDest.mHeight - destRect.mHeight) * sy);
    return outSrc.mWidth > 0 && outSrc.mHeight > 0;
}

bool MemoryImage::ClipStretchRectsMirror(const Rect& srcRect, const Rect& clipRect, const Rect& destRect,
                                         Rect& outDest, RectD& outSrc) {
    if (!ClipStretchRects(srcRect, clipRect, destRect, outDest, outSrc)) return false;
    const double sx = double(srcRect.mWidth) / destRect.mWidth;
    outSrc.mX = srcRect.mX + (destRect.mX + destRect.mWidth - outDest.mX - outDest.mWidth) * sx;
    return true;
}

void MemoryImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                             const Color& color, int drawMode, bool fastStretch) {
    image->mDrawn = true;
    if (!dynamic_cast<MemoryImage*>(image)) return;
    Rect dest;
    RectD src;
    if (!ClipStretchRects(srcRect, clipRect.Intersection(ImageBounds(*this)), destRect, dest, src)) return;
    if (dest.mWidth <= 0 || dest.mHeight <= 0) return;
    if (fastStretch) {
        StretchBltFast(image, destRect, srcRect, dest, color, drawMode);
    } else if (IsWhite(color)) {
        StretchBltSmooth(image, dest, src, color, drawMode);
    } else {
        // The filter applies no colour: it fills a temporary image, and the ordinary blit
        // applies the colour once, as on a surface. Fades rely on the colour's alpha.
        const Rect d = dest.Intersection(ImageBounds(*this));
        if (d != dest) return;
        // A colour of alpha 0 makes the blit leave every pixel as it is (a hidden fade
        // still draws each frame): the filter and the blit are skipped.
        if (Channels(color).a == 0) {
            BitsChanged();
            return;
        }
        MemoryImage temporary(mApp);
        temporary.Create(dest.mWidth, dest.mHeight);
        temporary.StretchBltSmooth(image, Rect(0, 0, dest.mWidth, dest.mHeight), src, Color::White, kBlendNormal);
        temporary.UnpremultiplyTranslucent();
        NormalBlt(&temporary, dest.mX, dest.mY, Rect(0, 0, dest.mWidth, dest.mHeight), color);
        BitsChanged();
    }
}

void MemoryImage::UnpremultiplyTranslucent() {
    uint32_t* bits = GetBits();
    if (!bits) return;
    const size_t count = size_t(mWidth) * size_t(mHeight);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = bits[i], a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto up = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 256 + a / 2) / a); };
        bits[i] = (p & 0xFF000000) | up((p >> 16) & 0xFF) << 16 | up((p >> 8) & 0xFF) << 8 | up(p & 0xFF);
    }
    BitsChanged();
}

void MemoryImage::StretchBltFast(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clippedDest,
                                 const Color& color, int /*drawMode*/) {
    MemoryImage* srcImage = dynamic_cast<MemoryImage*>(image);
    const Rect d = clippedDest.Intersection(destRect).Intersection(ImageBounds(*this));
    // A colour other than white tints each sample as the normal blit does; the window
    // animation's fades draw through here with a falling alpha.
    const bool white = IsWhite(color);
    const Channels tint(color);
    const bool grey = tint.r == tint.g && tint.g == tint.b;
    if (srcImage && d.mWidth > 0 && d.mHeight > 0 && srcImage->mWidth > 0 &&
        srcImage->mHeight > 0) {
        uint32_t* bits = GetBits();
        const SourcePixels source(*srcImage);
        const double xs = double(srcRect.mWidth) / destRect.mWidth;
        const double ys = double(srcRect.mHeight) / destRect.mHeight;
        const int maxX = srcImage->mWidth - 1, maxY = srcImage->mHeight - 1;
        // Stepped from the whole stretch's origin, so that a clipped one draws a crop of the whole.
        double sy = srcRect.mY, sx0 = srcRect.mX;
        for (int k = destRect.mY; k < d.mY; ++k) sy += ys;
        for (int k = destRect.mX; k < d.mX; ++k) sx0 += xs;
        for (int i = 0; i < d.mHeight; ++i, sy += ys) {
            const int row = std::clamp(TruncInt(sy), 0, maxY);
            const size_t srow = size_t(row) * size_t(srcImage->mWidth);
            uint32_t* p = bits + size_t(d.mY + i) * size_t(mWidth) + size_t(d.mX);
            double sx = sx0;
            for (int j = 0; j < d.mWidth; ++j, sx += xs) {
                const uint32_t t = source.Get(srow + size_t(std::clamp(TruncInt(sx), 0, maxX)));
                if ((t >> 24) == 0) continue;
                p[j] = white ? BlendWhite(p[j], t) : grey ? BlendGrey(p[j], t, tint) : BlendColored(p[j], t, tint);
            }
        }
    }
    BitsChanged();
}

namespace {

// The source texels the smooth stretch reads: columns x0 to x0 + n - 1, rows y0 to
// y0 + m - 1; nothing is drawn when n or m is below 1.
struct SmoothWindow {
    int x0, y0, n, m;
    SmoothWindow(const MemoryImage& srcImage, const RectD& srcRect) {
        x0 = TruncInt(std::floor(srcRect.mX));
        y0 = TruncInt(std::floor(srcRect.mY));
        n = TruncInt(std::ceil(srcRect.mX - x0 + srcRect.mWidth));
        m = TruncInt(std::ceil(srcRect.mY - y0 + srcRect.mHeight));
        if (x0 < 0) x0 = 0;
        if (y0 < 0) y0 = 0;
        n = std::min(n, srcImage.mWidth - x0);
        m = std::min(m, srcImage.mHeight - y0);
    }
    bool Empty() const { return n < 1 || m < 1; }
};

// The smooth stretch's filter over a window that is not empty: the source rectangle
// scaled to DW x DH, one packed ARGB word per destination pixel (rows of DW words), not
// yet blended.
void FilterSmooth(const MemoryImage& srcImage, const SourcePixels& source, const RectD& srcRect,
                  const SmoothWindow& window, int DW, int DH, uint32_t* out) {
    const double sx0 = srcRect.mX, sy0 = srcRect.mY, sw = srcRect.mWidth, sh = srcRect.mHeight;
    const int x0 = window.x0, y0 = window.y0, n = window.n, m = window.m;

    const int cells = DW + 4;
    struct Cell {
        int b = 0, g = 0, r = 0, a = 0;
        void Add(uint32_t t, int weight) {
            b += int(t & 0xFF) * weight;
            g += int((t >> 8) & 0xFF) * weight;
            r += int((t >> 16) & 0xFF) * weight;
            a += int(t >> 24) * weight;
        }
        void Add(const Cell& c, int weight) {
            b += c.b * weight;
            g += c.g * weight;
            r += c.r * weight;
            a += c.a * weight;
        }
    };
    std::vector<Cell> first(size_t(m) * size_t(cells));
    const int lastColumn = srcImage.mWidth - 1;
    auto texel = [&](int column, int row) {
        // Reads past the last column take the last column's texel.
        column = std::clamp(column, 0, lastColumn);
        return source.Get(size_t(row) * size_t(srcImage.mWidth) + size_t(column));
    };
    auto cellAt = [&](std::vector<Cell>& buffer, int row, int index) -> Cell* {
        if (index < 0 || index >= cells) return nullptr;
        return &buffer[size_t(row) * size_t(cells) + size_t(index)];
    };

    for (int r = 0; r < m; ++r) {
        const int srow = y0 + r;
        if (DW <= sw) {
            const double k = DW / sw;
            for (int i = 0; i < n; ++i) {
                const uint32_t t = texel(x0 + i, srow);
                const double L = k * i + (x0 - sx0) * k + 1;
                const int iL = TruncInt(L), iLk = TruncInt(L + k);
                if (iLk == iL) {
                    if (Cell* c = cellAt(first, r, iL)) c->Add(t, TruncInt(k * 257));
                } else {
                    if (Cell* c = cellAt(first, r, iL)) c->Add(t, TruncInt((iLk - L) * 257));
                    if (Cell* c = cellAt(first, r, iL + 1)) c->Add(t, TruncInt((L + k - iLk) * 257));
                }
            }
        } else {
            const double step = DW == 1 ? sw / DW : (sw - 1) / (DW - 1);
            for (int i = 1; i <= DW + 2; ++i) {
                const double J = (i - 1) * step + sx0;
                const int iJ = TruncInt(J);
                const int a = TruncInt((1 - (J - iJ)) * 257);
                Cell* c = cellAt(first, r, i);
                c->Add(texel(iJ, srow), a);
                c->Add(texel(iJ + 1, srow), 257 - a);
            }
        }
    }

    std::vector<Cell> second(size_t(DH + 4) * size_t(cells));
    auto addRow = [&](int toRow, int fromRow, int weight) {
        if (toRow < 0 || toRow >= DH + 4 || weight == 0) return;
        for (int j = 0; j < cells; ++j)
            second[size_t(toRow) * size_t(cells) + size_t(j)].Add(first[size_t(fromRow) * size_t(cells) + size_t(j)],
                                                                  weight);
    };
    if (DH <= sh) {
        const double k = DH / sh;
        for (int i = 0; i < m; ++i) {
            const double M = k * i + (y0 - sy0) * k + 1;
            const int Q = TruncInt(std::floor(M)), Q2 = TruncInt(std::floor(M + k));
            if (Q == Q2) {
                addRow(Q, i, TruncInt(k * 256));
            } else {
                addRow(Q, i, TruncInt((Q2 - M) * 256));
                addRow(Q2, i, TruncInt((M + k - Q2) * 256));
            }
        }
    } else {
        const double step = DH == 1 ? sh / DH : (sh - 1) / (DH - 1);
        for (int i = 1; i <= DH; ++i) {
            const double o = (i - 1) * step + (sy0 - std::trunc(sy0));
            const int h = std::clamp(TruncInt(o), 0, m - 1);
            const int t = TruncInt((1 - (o - TruncInt(o))) * 256);
            const int next = std::min(h + 1, m - 1); // the last row stands in for the one after it
            for (int j = 1; j <= DW + 2; ++j) {
                Cell& c = second[size_t(i) * size_t(cells) + size_t(j)];
                c = Cell();
                c.Add(first[size_t(h) * size_t(cells) + size_t(j)], t);
                c.Add(first[size_t(next) * size_t(cells) + size_t(j)], 256 - t);
            }
        }
    }

    auto byte = [](int sum) { return uint32_t(std::clamp(sum >> 16, 0, 255)); };
    for (int i = 0; i < DH; ++i) {
        const Cell* row = &second[size_t(i + 1) * size_t(cells)];
        uint32_t* to = out + size_t(i) * size_t(DW);
        for (int j = 0; j < DW; ++j) {
            const Cell& c = row[j + 1];
            to[j] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
}

// The smooth stretch's blend of filtered pixels (DW words a row) onto dest of bits.
void BlendFiltered(uint32_t* bits, int pitch, const Rect& dest, const uint32_t* filtered) {
    for (int i = 0; i < dest.mHeight; ++i)
        BlendSmoothRun(bits + size_t(dest.mY + i) * size_t(pitch) + size_t(dest.mX),
                       filtered + size_t(i) * size_t(dest.mWidth), dest.mWidth);
}

// Guards every image's stretch memo: the loading thread may stretch while the main
// thread draws.
std::mutex gSmoothStretchMutex;

// The memo keeps at most this many filtered pixels per source image, or the image's
// own size when that is larger.
constexpr size_t kSmoothStretchMinBudget = 256 * 256;

} // namespace

void MemoryImage::DropSmoothStretches() {
    std::lock_guard<std::mutex> guard(gSmoothStretchMutex);
    mSmoothStretches.reset();
}

void MemoryImage::StretchBltSmooth(Image* image, const Rect& destRect, const RectD& srcRect, const Color&,
                                   int /*drawMode*/) {
    MemoryImage* srcImage = dynamic_cast<MemoryImage*>(image);
    if (!srcImage) return;
    const Rect dest = destRect.Intersection(ImageBounds(*this));
    if (dest != destRect || dest.mWidth < 1 || dest.mHeight < 1) return;

    const SmoothWindow window(*srcImage, srcRect);
    if (window.Empty()) return;

    // Both pixel arrays are fetched first: making them may run the images' own code.
    const SourcePixels source(*srcImage);
    uint32_t* bits = GetBits();
    const int DW = dest.mWidth, DH = dest.mHeight;
    {
        std::lock_guard<std::mutex> guard(gSmoothStretchMutex);
        SmoothStretchCache* cache = nullptr;
        if (!srcImage->mIsVolatile) {
            if (!srcImage->mSmoothStretches)
                srcImage->mSmoothStretches = std::make_unique<SmoothStretchCache>(
                    std::max(kSmoothStretchMinBudget, size_t(srcImage->mWidth) * size_t(srcImage->mHeight)));
            cache = srcImage->mSmoothStretches.get();
            cache->Validate(srcImage->mBitsChangedCount);
        }
        const SmoothStretchCache::Key key{srcRect.mX, srcRect.mY, srcRect.mWidth, srcRect.mHeight, DW, DH};
        const uint32_t* filtered = cache ? cache->Find(key) : nullptr;
        std::vector<uint32_t> scratch;
        if (!filtered) {
            uint32_t* out = cache ? cache->Keep(key) : nullptr;
            if (!out) {
                scratch.resize(size_t(DW) * size_t(DH));
                out = scratch.data();
            }
            FilterSmooth(*srcImage, source, srcRect, window, DW, DH, out);
            filtered = out;
        }
        BlendFiltered(bits, mWidth, dest, filtered);
    }
    BitsChanged();
}

// ---- rasteriser bridges ----

void MemoryImage::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                            const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    image->mDrawn = true;
    if (dynamic_cast<MemoryImage*>(image)) {
        const Rect clip = clipRect.Intersection(ImageBounds(*this));
        if (clip.mWidth > 0 && clip.mHeight > 0)
            BltMatrixToBuffer(image, x, y, matrix, clip, color, drawMode, srcRect, GetBits(), mWidth * 4,
                              GetRasterFormat(), blend);
    }
    BitsChanged();
}

void MemoryImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                                  const Color& color, int drawMode, float tx, float ty, bool blend) {
    if (texture) texture->mDrawn = true;
    const Rect clip = clipRect.Intersection(ImageBounds(*this));
    if (clip.mWidth > 0 && clip.mHeight > 0)
        BltTrianglesTexToBuffer(texture, vertices, numTriangles, clip, color, drawMode, GetBits(), mWidth * 4,
                                GetRasterFormat(), tx, ty, blend);
    BitsChanged();
}

void MemoryImage::BltMatrixToBuffer(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                                    const Color& color, int drawMode, const Rect& srcRect, void* bits, int pitch,
                                    int format, bool blend) {
    MemoryImage* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src->mWidth <= 0 || src->mHeight <= 0) return;
#if defined(KIVO_HAVE_RASTER)
    const float w2 = float(srcRect.mWidth) / 2;
    const float h2 = float(srcRect.mHeight) / 2;
    const float u0 = float(srcRect.mX) / float(src->mWidth);
    const float u1 = float(srcRect.mX + srcRect.mWidth) / float(src->mWidth);
    const float v0 = float(srcRect.mY) / float(src->mHeight);
    const float v1 = float(srcRect.mY + srcRect.mHeight) / float(src->mHeight);
    TriVertex vertices[4] = {TriVertex(-w2, -h2, u0, v0, 0xFFFFFFFF), TriVertex(w2, -h2, u1, v0, 0xFFFFFFFF),
                             TriVertex(-w2, h2, u0, v1, 0xFFFFFFFF), TriVertex(w2, h2, u1, v1, 0xFFFFFFFF)};
    for (TriVertex& vertex : vertices) {
        float ox, oy, oz;
        matrix.TransformVector3(vertex.x, vertex.y, 1, ox, oy, oz);
        vertex.x = ox + x - 0.5f;
        vertex.y = oy + y - 0.5f;
    }
    DrawTriangleStrip(vertices, 4, src, color, drawMode, clipRect, bits, pitch, format, blend, false);
#else
    (void)x, (void)y, (void)matrix, (void)clipRect, (void)color, (void)drawMode, (void)srcRect, (void)bits,
        (void)pitch, (void)format, (void)blend;
#endif
}

void MemoryImage::BltTrianglesTexToBuffer(Image* texture, const TriVertex* vertices, int numTriangles,
                                          const Rect& clipRect, const Color& color, int drawMode, void* bits,
                                          int pitch, int format, float tx, float ty, bool blend) {
#if defined(KIVO_HAVE_RASTER)
    MemoryImage* src = dynamic_cast<MemoryImage*>(texture);
    for (int t = 0; t < numTriangles; ++t) {
        TriVertex triangle[3];
        bool vertexColors = false;
        for (int k = 0; k < 3; ++k) {
            triangle[k] = vertices[3 * t + k];
            triangle[k].x += tx;
            triangle[k].y += ty;
            vertexColors = vertexColors || triangle[k].color != 0;
        }
        DrawTriangleStrip(triangle, 3, src, color, drawMode, clipRect, bits, pitch, format, blend, vertexColors);
    }
#else
    (void)texture, (void)vertices, (void)numTriangles, (void)clipRect, (void)color, (void)drawMode, (void)bits,
        (void)pitch, (void)format, (void)tx, (void)ty, (void)blend;
#endif
}

} // namespace Kivo
