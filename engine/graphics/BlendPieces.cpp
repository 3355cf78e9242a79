#include "engine/graphics/BlendPieces.h"

#include "engine/graphics/MemoryImageBlend.h"

namespace Kivo {

BlendPieces::BlendPieces(const uint32_t* bits, const uint8_t* runs, int width, int height) {
    mRowStart.reserve(size_t(height > 0 ? height : 0) + 1);
    mRowStart.push_back(0);
    for (int y = 0; y < height; ++y) {
        const size_t row = size_t(y) * size_t(width);
        const size_t first = mPieces.size();
        auto add = [&](int start, int count, bool solid) {
            // An opaque run longer than a table entry comes in entries of 255: one piece.
            Piece* last = mPieces.size() > first ? &mPieces.back() : nullptr;
            if (solid && last && last->solid && last->start + last->count == uint32_t(start))
                last->count += uint32_t(count);
            else
                mPieces.push_back({uint32_t(start), uint32_t(count), solid ? 1u : 0u});
        };
        Blend::ForEachStretchToBlend<Blend::kSolidRun>(
            bits + row, runs + row, width, [&](int start, int count) { add(start, count, false); },
            [&](int start, int count) { add(start, count, true); });
        mRowStart.push_back(uint32_t(mPieces.size()));
    }
}

} // namespace Kivo
