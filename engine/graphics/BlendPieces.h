#pragma once

// The pieces a blit onto a destination that keeps its alpha cuts each row of its
// source into: long transparent runs left out, long opaque runs apart (their
// blend is a few byte operations), everything between them one piece for the
// full blend. Walking the run table for them is a chain of dependent loads that
// the blends cannot hide; found once per picture and kept with its run table,
// they are a plain list to read.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kivo {

class BlendPieces {
public:
    struct Piece {
        uint32_t start;      // the first pixel, counted from the row's start
        uint32_t count : 31; // how many pixels
        uint32_t solid : 1;  // every one of them opaque
    };

    // From the 32-bit pixels and their run table (MemoryImage::GetRLAlphaData).
    BlendPieces(const uint32_t* bits, const uint8_t* runs, int width, int height);

    // The pieces of row y in order, their number in count.
    const Piece* Row(int y, int& count) const {
        count = int(mRowStart[size_t(y) + 1] - mRowStart[size_t(y)]);
        return mPieces.data() + mRowStart[size_t(y)];
    }
    size_t Bytes() const { return mRowStart.size() * sizeof(uint32_t) + mPieces.size() * sizeof(Piece); }

private:
    std::vector<uint32_t> mRowStart; // height + 1 indices into mPieces
    std::vector<Piece> mPieces;
};

} // namespace Kivo
