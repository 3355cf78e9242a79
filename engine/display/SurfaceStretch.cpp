#include "engine/display/SurfaceStretch.h"

#include <algorithm>
#include <vector>

#include "engine/foundation/PixelRuns.h"

namespace Kivo {

using namespace SurfacePixel;

namespace {

// The source column (or row) of every destination one, 16.16 steps from the whole
// stretch's origin: offset k from the whole destination's start takes origin + k * step.
struct Steps {
    int64_t origin, step;
    Steps(int srcStart, int srcSize, int destSize)
        : origin(int32_t(double(srcStart) * 65536)), step(int32_t(double(srcSize) * 65536 / destSize)) {}
    int32_t At(int64_t offset) const { return int32_t((origin + offset * step) >> 16); }
};

// The source columns of the clipped destination's pixels, left to right; mirrored,
// the whole destination's last column takes the first source column.
void ColumnsOf(const Rect& dest, const Rect& src, const Rect& c, bool mirror, std::vector<int32_t>& columns) {
    const Steps steps(src.mX, src.mWidth, dest.mWidth);
    columns.resize(size_t(c.mWidth));
    for (int i = 0; i < c.mWidth; ++i) {
        const int x = c.mX + i;
        columns[size_t(i)] = steps.At(mirror ? dest.mX + dest.mWidth - 1 - x : x - dest.mX);
    }
}

// Walks the clipped destination row by row; every row takes the same source
// columns, so they are found once. Each pixel goes through put(at, word).
template <typename Pixel, typename Word>
void Walk(const SurfaceTarget& t, const Rect& dest, const Rect& src, const Rect& c, bool mirror, Word word,
          Pixel put) {
    const int P = t.PixelSize();
    std::vector<int32_t> columns;
    ColumnsOf(dest, src, c, mirror, columns);
    const Steps rows(src.mY, src.mHeight, dest.mHeight);
    const int rowStep = t.RowStep();
    uint8_t* row = t.pixels + int64_t(c.mY) * rowStep + int64_t(c.mX) * P;
    for (int j = 0; j < c.mHeight; ++j, row += rowStep) {
        const int64_t rowBase = rows.At(c.mY - dest.mY + j);
        uint8_t* at = row;
        for (int i = 0; i < c.mWidth; ++i, at += P) put(at, word(rowBase, columns[size_t(i)]));
    }
}

} // namespace

void SurfaceStretch::Draw(const SurfaceTarget& t, const BlitSource& source, const Rect& dest, const Rect& src,
                          const Rect& c, const Color& color, int drawMode, bool mirror) {
    if (!t.Drawable() || !source.native || c.mWidth <= 0 || c.mHeight <= 0 || dest.mWidth <= 0 || dest.mHeight <= 0)
        return;
    const bool additive = drawMode != 0;
    if (additive && !(t.redClamp && t.greenClamp && t.blueClamp)) return;
    const int bc = t.bitCount;
    const bool white = color == Color::White;
    const Color col = Clamped(color);
    const uint32_t cA = uint32_t(col.mAlpha);
    // A blend in a colour of alpha 0 leaves every pixel as it was.
    if (!additive && cA == 0) return;
    const uint32_t cc[3] = {uint32_t(col.mRed) * cA / 255, uint32_t(col.mGreen) * cA / 255,
                            uint32_t(col.mBlue) * cA / 255};
    const uint32_t M[3] = {t.redMask, t.greenMask, t.blueMask};
    const int h[3] = {t.redShift, t.greenShift, t.blueShift};
    const int* clamp[3] = {t.redClamp, t.greenClamp, t.blueClamp};
    const int64_t width = source.width;
    const uint32_t* native = source.native;
    const uint8_t* indices = source.indices;

    // The untinted blend onto 8-bit channels, in two lanes: red and blue products
    // stay below 2^16 apart, so each channel is the per-channel result exactly,
    // and an opaque pixel leaves its own word.
    const bool bytes32 = bc == 32 && M[1] == 0xFF00 && 
                         ((M[0] == 0xFF0000 && M[2] == 0xFF) || (M[0] == 0xFF && M[2] == 0xFF0000));
    if (!additive && white && bytes32) {
        auto put = [](uint8_t* at, uint32_t n) {
            const uint32_t a = n >> 24;
            if (a == 0) return;
            if (a != 255) {
                uint32_t d;
                std::memcpy(&d, at, 4);
                const uint32_t k = 256 - a;
                n += (((d & 0xFF00FF) * k) >> 8) & 0xFF00FF;
                n += (((d & 0xFF00) * k) >> 8) & 0xFF00;
            }
            std::memcpy(at, &n, 4);
        };
        if (indices) {
            Walk(t, dest, src, c, mirror, [&](int64_t y, int32_t x) { return native[indices[y * width + x]]; }, put);
            return;
        }
        // Rows of whole words: the columns in destination order, each row one run.
        std::vector<int32_t> columns;
        ColumnsOf(dest, src, c, mirror, columns);
        const Steps rows(src.mY, src.mHeight, dest.mHeight);
        const int rowStep = t.RowStep();
        uint8_t* row = t.pixels + int64_t(c.mY) * rowStep + int64_t(c.mX) * 4;
        const int picked = c.mWidth;
        for (int j = 0; j < c.mHeight; ++j, row += rowStep) {
            const int64_t sy = rows.At(c.mY - dest.mY + j);
            const uint32_t* words = native + sy * width;
            int first = 0, end = picked;
            if (source.runs || source.rowEnds) {
                // The clear runs at either end of the source row leave their pixels as they are:
                // only the columns between the first and the last other run are blended.
                const int from = src.mX, to = src.mX + src.mWidth;
                int left = to, right = from;
                if (source.rowEnds) {
                    left = int(source.rowEnds[sy] & 0xFFFF), right = int(source.rowEnds[sy] >> 16);
                } else {
                    const uint8_t* runs = source.runs + sy * width;
                    for (int p = from; p < to;) {
                        const int run = std::min(std::max(int(runs[p]), 1), to - p);
                        if (words[p] >> 24) {
                            if (left == to) left = p;
                            right = p + run;
                        }
                        p += run;
                    }
                }
                if (left >= right) continue;
                // The columns run one way across the row, so those inside [left, right) lie together.
                auto inside = [&](int k) { return columns[size_t(k)] >= left && columns[size_t(k)] < right; };
                while (first < end && !inside(first)) ++first;
                while (end > first && !inside(end - 1)) --end;
            }
            if (end > first)
                PixelRuns::OverPickedRun(reinterpret_cast<uint32_t*>(row) + first, words, columns.data() + first,
                                         end - first);
        }
        return;
    }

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
    Walk(t, dest, src, c, mirror, [&](int64_t y, int32_t x) { return source.Word(y * width + x); }, blend);
}

} // namespace Kivo
