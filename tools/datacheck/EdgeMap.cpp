#include "tools/datacheck/EdgeMap.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The four channels of a pixel, the colour weighted by its opacity so a fully
// transparent pixel is one value whatever colour it keeps.
struct Channels {
    int v[4];
};

Channels Split(uint32_t argb) {
    const int a = int(argb >> 24);
    return {{int((argb >> 16) & 0xFF) * a / 255, int((argb >> 8) & 0xFF) * a / 255, int(argb & 0xFF) * a / 255, a}};
}

bool Steps(const Channels& p, const Channels& q) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(p.v[k] - q.v[k]) > EdgeMap::kThreshold) return true;
    return false;
}

} // namespace

EdgeMap::EdgeMap(const uint32_t* pixels, int width, int height)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)), mEdges(size_t(mWidth) * size_t(mHeight), 0) {
    if (!pixels) return;
    // One row of split pixels at a time: each pixel is split once.
    std::vector<Channels> row(static_cast<size_t>(mWidth)), below(static_cast<size_t>(mWidth));
    for (int x = 0; x < mWidth; ++x) row[size_t(x)] = Split(pixels[x]);
    for (int y = 0; y < mHeight; ++y) {
        const bool last = y + 1 == mHeight;
        if (!last)
            for (int x = 0; x < mWidth; ++x) below[size_t(x)] = Split(pixels[size_t(y + 1) * size_t(mWidth) + size_t(x)]);
        uint8_t* out = mEdges.data() + size_t(y) * size_t(mWidth);
        for (int x = 0; x < mWidth; ++x) {
            const Channels& p = row[size_t(x)];
            out[x] = uint8_t((x + 1 < mWidth && Steps(p, row[size_t(x + 1)])) || (!last && Steps(p, below[size_t(x)])));
        }
        row.swap(below);
    }
}

int EdgeMap::EdgeCount() const { return int(std::count(mEdges.begin(), mEdges.end(), uint8_t(1))); }

double EdgeMap::Difference(const EdgeMap& a, const EdgeMap& b) {
    if (a.mWidth != b.mWidth || a.mHeight != b.mHeight) return 1;
    size_t either = 0, one = 0;
    for (size_t i = 0; i < a.mEdges.size(); ++i) {
        either += a.mEdges[i] | b.mEdges[i];
        one += a.mEdges[i] ^ b.mEdges[i];
    }
    return either ? double(one) / double(either) : 0;
}
