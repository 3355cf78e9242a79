#pragma once

// What a JPEG 2000 file's headers declare, read from its bytes before the codec
// sees them. The codec allocates for every tile, code-block and precinct the
// headers declare before it reads a byte of their data, so a few header bytes
// could make it hold hundreds of megabytes; the reader compares the memory the
// declared layout needs with what the file's length can justify.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kivo::ImageLib {

class J2KLayout {
public:
    // Reads a bare codestream or the codestream box of a boxed file. False when
    // the markers cannot be walked (the codec would refuse the file as well).
    bool Read(const uint8_t* data, size_t size);

    // The bytes the decoder holds at most for this layout: its per-tile records,
    // the picture's samples, and the largest tile's code-blocks, precincts and
    // packet table. An estimate that errs high.
    int64_t DecoderBytes() const;

    // Whether the declared layout fits the file's length: every tile needs a tile-part of
    // at least a start marker and a data marker, and the memory beyond a small
    // allowance grows with the length.
    bool FitsLength() const;

    int64_t width = 0;
    int64_t height = 0;
    int64_t tiles = 0;
    int64_t tileWidth = 0;  // the largest tile's extent
    int64_t tileHeight = 0;
    std::vector<int> stepX; // each component's subsampling
    std::vector<int> stepY;
    // The worst the coding-style markers (main header and tile-parts) declare.
    int levels = 0;
    int layers = 1;
    int blockExpX = 6; // log2 of the code-block extent
    int blockExpY = 6;
    int precinctExpX = 15;
    int precinctExpY = 15;
    int64_t codestreamLength = 0;
};

} // namespace Kivo::ImageLib
