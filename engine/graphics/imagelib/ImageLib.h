#pragma once

// The image file readers and writers. Every reader opens its file through the
// engine's file layer, so pictures may come from an archive or from the disk,
// and returns a plain record of 32-bit ARGB pixels that the caller copies into
// a memory image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kivo::ImageLib {

// Width x height pixels, row by row from the top, each ARGB (alpha in bits
// 24-31, blue in 0-7; alpha 255 is opaque).
class Image {
public:
    Image() = default;
    Image(int width, int height); // pixels zeroed (transparent black)
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t* GetBits() { return mBits.get(); }
    const uint32_t* GetBits() const { return mBits.get(); }

    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<uint32_t[]> mBits;
};

// The colour (0x00RRGGBB) given to a picture that exists only as an alpha file.
inline constexpr uint32_t kDefaultAlphaOnlyColor = 0xFFFFFF;

// The largest picture a reader accepts: 2^24 pixels (4096 x 4096, 64 MiB of
// ARGB words), far above any picture of the game. Header sizes come from
// outside, so every reader checks them before it allocates (a product that
// overflows would give a small array).
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 24;
bool IsImageSizeAllowed(int64_t width, int64_t height); // both positive, product within the bound
// Lowers the bound for the whole process (at most kMaxImagePixels; 0 or less
// restores it). The fuzz targets use it so that no input costs 64 MiB.
void SetImagePixelLimit(int64_t pixels);

// Picks the reader by the path's extension (without one: TGA, JPEG, PNG, GIF,
// J2K, JP2 in turn) and, when asked, completes the picture with an alpha file
// ("_name" beside it, else "name_"), whose lowest byte of each pixel becomes
// the alpha. An alpha file without a colour file gives a picture of
// alphaOnlyColor. Null when nothing could be read.
std::unique_ptr<Image> GetImage(const std::string& path, bool lookForAlpha = true,
                                uint32_t alphaOnlyColor = kDefaultAlphaOnlyColor);

// The file a picture name reads (with its extension), as GetImage looks for it without
// the alpha file; "" when there is none. A name that finds a file and no picture names
// damaged data, where a name without a file may be a picture left out on purpose.
std::string ImageFileName(const std::string& path);

// One reader each; the file name includes its extension.
std::unique_ptr<Image> GetTGAImage(const std::string& fileName);
std::unique_ptr<Image> GetJPEGImage(const std::string& fileName);
std::unique_ptr<Image> GetPNGImage(const std::string& fileName);
std::unique_ptr<Image> GetGIFImage(const std::string& fileName);
std::unique_ptr<Image> GetJ2KImage(const std::string& fileName);
// A PNG file held in memory.
std::unique_ptr<Image> DecodePNGImage(const uint8_t* data, size_t size);
// An icon file: its largest entry that decodes (PNG, or a 32-bit uncompressed
// bitmap); null when the file is missing or no entry is usable.
std::unique_ptr<Image> GetICOImage(const std::string& fileName);
std::unique_ptr<Image> DecodeICOImage(const uint8_t* data, size_t size);

// The writers create their files on disk (the path goes through the platform's
// resolver, so "\" separators work); false when the file could not be written.
// A quick PNG is larger but written several times faster (headless runs dump many).
bool WritePNGImage(const std::string& fileName, const Image& image, bool quick = false);
bool WriteJPEGImage(const std::string& fileName, const Image& image);

// The JPEG 2000 codec is a shared library loaded at run time. Without it,
// ".j2k" and ".jp2" files yield no image and nothing else changes.
bool LoadJ2KCodec();
void FreeJ2KCodec();
bool IsJ2KCodecLoaded();

} // namespace Kivo::ImageLib
