#include "engine/display/SurfaceStretch.h"

namespace Kivo {

using namespace SurfacePixel;

void SurfaceStretch::Draw(const SurfaceTarget& t, const BlitSource& source, const Rect& c, const RectD& src,
                          const Color& color, int drawMode, bool mirror) {
    if (!t.Drawable() || !source.native || c.mWidth <= 0 || c.mHeight <= 0) return;
    const bool additive = drawMode != 0;
    if (additive && !(t.redClamp && t.greenClamp && t.blueClamp)) return;
    const int bc = t.bitCount, P = t.PixelSize();
    const bool white = color == Color::White;
    const Color col = Clamped(color);
    const uint32_t cA = uint32_t(col.mAlpha);
    const uint32_t cc[3] = {uint32_t(col.mRed) * cA / 255, uint32_t(col.mGreen) * cA / 255,
                            uint32_t(col.mBlue) * cA / 255};
    const uint32_t M[3] = {t.redMask, t.greenMask, t.blueMask};
    const int h[3] = {t.redShift, t.greenShift, t.blueShift};
    const int* clamp[3] = {t.redClamp, t.greenClamp, t.blueClamp};

    auto blend = [&](uint8_t* at, uint32_t n) {
        const uint32_t d = Get(at, bc);
        uint32_t r = 0;
        if (!additive) {
            const uint32_t a = n >> 24;
            if (white) {
                if (a == 0) return;
                r = n;
                for (int k = 0; k < 3; ++k) r += (((d & M[k]) * (256 - a)) >> 8) & M[k];
            } else {
                const uint32_t l = a * cA / 255;
                if (l == 0) return;
                for (int k = 0; k < 3; ++k) r += ((((d & M[k]) * (256 - l) + (n & M[k]) * cc[k]) >> 8) & M[k]);
            }
        } else {
            if (n == 0) return;
            for (int k = 0; k < 3; ++k) {
                const uint32_t add = white ? ((d & M[k]) + (n & M[k])) >> h[k]
                                           : ((d & M[k]) >> h[k]) + ((((n & M[k]) >> h[k]) * cc[k]) >> 8);
                r |= uint32_t(clamp[k][add]) << h[k];
            }
        }
        Put(at, bc, r);
    };

    int32_t y = int32_t(src.mY * 65536);
    const int32_t stepX = int32_t(src.mWidth * 65536 / c.mWidth);
    const int32_t stepY = int32_t(src.mHeight * 65536 / c.mHeight);
    const int rowStep = t.RowStep();
    uint8_t* row = t.pixels + int64_t(c.mY) * rowStep + int64_t(mirror ? c.mX + c.mWidth - 1 : c.mX) * P;
    const int64_t pixelStep = mirror ? -P : P;
    for (int j = 0; j < c.mHeight; ++j, row += rowStep, y += stepY) {
        int32_t x = int32_t(src.mX * 65536);
        const int64_t rowBase = int64_t(y >> 16) * source.width;
        uint8_t* at = row;
        for (int i = 0; i < c.mWidth; ++i, at += pixelStep, x += stepX) blend(at, source.Word(rowBase + (x >> 16)));
    }
}

} // namespace Kivo
