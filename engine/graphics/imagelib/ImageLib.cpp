#include "engine/graphics/imagelib/ImageLib.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"

namespace Kivo::ImageLib {

Image::Image(int width, int height)
    : mWidth(width), mHeight(height),
      mBits(std::make_unique<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height))) {}

Image::~Image() = default;

namespace {
std::atomic<int64_t> gImagePixelLimit{kMaxImagePixels};
} // namespace

bool IsImageSizeAllowed(int64_t width, int64_t height) {
    const int64_t limit = gImagePixelLimit.load(std::memory_order_relaxed);
    return width > 0 && height > 0 && width <= limit && height <= limit && width * height <= limit;
}

void SetImagePixelLimit(int64_t pixels) {
    gImagePixelLimit = pixels > 0 && pixels < kMaxImagePixels ? pixels : kMaxImagePixels;
}

namespace {

struct PakFileCloser {
    void operator()(PakFileHandle* file) const { PakFileClose(file); }
};
using PakFile = std::unique_ptr<PakFileHandle, PakFileCloser>;

bool ReadExactly(PakFileHandle* file, void* buffer, size_t size) {
    return PakFileRead(buffer, 1, static_cast<int>(size), file) == size;
}

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

// Run-length packets: a count byte (bit 7 set: one pixel repeated, else raw
// pixels), count AND 0x7F plus one pixels each.
bool ReadTGARunLength(PakFileHandle* file, uint32_t* pixels, size_t count) {
    size_t done = 0;
    while (done < count) {
        const int header = PakFileGetc(file);
        if (header < 0) return false;
        const size_t run = std::min<size_t>((header & 0x7F) + 1, count - done);
        if (header & 0x80) {
            uint8_t pixel[4];
            if (!ReadExactly(file, pixel, 4)) return false;
            uint32_t value;
            std::memcpy(&value, pixel, 4);
            std::fill(pixels + done, pixels + done + run, value);
        } else if (!ReadExactly(file, pixels + done, run * 4)) {
            return false;
        }
        done += run;
    }
    return true;
}

struct ReaderEntry {
    const char* extension;
    std::unique_ptr<Image> (*read)(const std::string&);
};

// A path without extension finds a TGA before a JPEG of the same name, and so on.
constexpr ReaderEntry kReaders[] = {
    {".tga", GetTGAImage}, {".jpg", GetJPEGImage}, {".png", GetPNGImage},
    {".gif", GetGIFImage}, {".j2k", GetJ2KImage},  {".jp2", GetJ2KImage},
};

std::unique_ptr<Image> ReadByExtension(const std::string& base, const std::string& extension) {
    for (const ReaderEntry& reader : kReaders) {
        if (!extension.empty() && StringToLower(extension) != reader.extension) continue;
        if (auto image = reader.read(base + reader.extension)) return image;
    }
    return nullptr;
}

} // namespace

std::string ImageFileName(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    const size_t folderEnd = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= folderEnd;
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? StringToLower(path.substr(dot)) : std::string();
    for (const ReaderEntry& reader : kReaders) {
        if (!extension.empty() && extension != reader.extension) continue;
        if (PakFile file(PakFileOpen(base + reader.extension, "rb")); file) return base + reader.extension;
    }
    return {};
}

std::unique_ptr<Image> GetTGAImage(const std::string& fileName) {
    PakFile file(PakFileOpen(fileName, "rb"));
    if (!file) return nullptr;
    uint8_t header[18];
    if (!ReadExactly(file.get(), header, sizeof header)) return nullptr;
    const int idLength = header[0];
    const int imageType = header[2];
    const int colorMapLength = Little16(header + 5);
    const int colorMapEntryBits = header[7];
    const int width = Little16(header + 12);
    const int height = Little16(header + 14);
    const int pixelDepth = header[16];
    const int descriptor = header[17];
    // 32 bits with eight alpha bits, first row at the top: the one form the data uses.
    if (pixelDepth != 32 || descriptor != 0x28) return nullptr;
    if (!IsImageSizeAllowed(width, height)) return nullptr;
    const long skip = idLength + static_cast<long>(colorMapLength) * ((colorMapEntryBits + 7) / 8);
    if (PakFileSeek(file.get(), skip, 1) != 0) return nullptr;
    // Uncompressed data shorter than the header's size is refused before the
    // pixels are allocated.
    const int dataStart = PakFileTell(file.get());
    if (dataStart < 0 || PakFileSeek(file.get(), 0, 2) != 0) return nullptr;
    const int64_t available = int64_t{PakFileTell(file.get())} - dataStart;
    if (PakFileSeek(file.get(), dataStart, 0) != 0) return nullptr;
    if (imageType != 10 && available < int64_t{width} * height * 4) return nullptr;

    auto image = std::make_unique<Image>(width, height);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Blue, green, red, alpha bytes are the ARGB word on a little-endian machine.
    const bool complete = imageType == 10 ? ReadTGARunLength(file.get(), image->GetBits(), count)
                                          : ReadExactly(file.get(), image->GetBits(), count * 4);
    if (!complete) return nullptr; // a cut-short file would leave pixels undefined
    return image;
}

std::unique_ptr<Image> GetImage(const std::string& path, bool lookForAlpha, uint32_t alphaOnlyColor) {
    const size_t separator = path.find_last_of("\\/");
    const size_t folderEnd = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= folderEnd;
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : std::string();

    std::unique_ptr<Image> image = ReadByExtension(base, extension);
    if (!lookForAlpha) return image;

    std::unique_ptr<Image> alpha = GetImage(path.substr(0, folderEnd) + "_" + path.substr(folderEnd), false);
    // "name_" before the extension, so a path given with one can name a file too.
    if (!alpha) alpha = GetImage(base + "_" + extension, false);
    if (!alpha) return image;

    if (!image) {
        uint32_t* bits = alpha->GetBits();
        const size_t count = static_cast<size_t>(alpha->mWidth) * static_cast<size_t>(alpha->mHeight);
        for (size_t i = 0; i < count; ++i) bits[i] = (bits[i] << 24) | (alphaOnlyColor & 0xFFFFFF);
        return alpha;
    }
    if (image->mWidth == alpha->mWidth && image->mHeight == alpha->mHeight) {
        uint32_t* bits = image->GetBits();
        const uint32_t* alphaBits = alpha->GetBits();
        const size_t count = static_cast<size_t>(image->mWidth) * static_cast<size_t>(image->mHeight);
        for (size_t i = 0; i < count; ++i) bits[i] = (bits[i] & 0xFFFFFF) | (alphaBits[i] << 24);
    }
    return image;
}

} // namespace Kivo::ImageLib
