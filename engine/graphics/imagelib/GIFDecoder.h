#pragma once

// The GIF decoder behind ImageLib::GetGIFImage (declared in ImageLib.h): the
// first image of a GIF file, its LZW data decoded here.

#include <cstdint>

namespace Kivo {
struct PakFileHandle;
}

namespace Kivo::ImageLib {

// Reads one data sub-block (a count byte, then that many bytes) into a buffer
// of at least 255 bytes. Returns the count: 0 for the terminating block or at
// the end of the file.
int GifReadBlock(PakFileHandle* file, uint8_t* buffer);

// Colour of a pixel whose index lies past the colour table in use (or of
// every pixel when the file has no table): opaque black.
inline constexpr uint32_t kGifMissingColor = 0xFF000000;
// Pixels the data never reached stay transparent black.
inline constexpr uint32_t kGifUndecodedColor = 0;

} // namespace Kivo::ImageLib
