// The icon file reader: a directory of pictures, each a PNG file or a bitmap
// without its file header. Only 32-bit uncompressed bitmaps are read (their
// alpha is the picture's, or the AND mask's where every alpha is 0).

#include <algorithm>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo::ImageLib {

namespace {

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

std::unique_ptr<Image> DecodeBitmap(const uint8_t* data, size_t size) {
    if (size < 40 || Le32(data) < 40) return nullptr;
    const int32_t width = int32_t(Le32(data + 4));
    const int32_t doubleHeight = int32_t(Le32(data + 8)); // the colour rows and the mask rows
    const uint32_t bitCount = Le16(data + 14);
    const uint32_t compression = Le32(data + 16);
    if (bitCount != 32 || compression != 0 || width <= 0 || doubleHeight <= 0) return nullptr;
    const int32_t height = doubleHeight / 2;
    if (!IsImageSizeAllowed(width, height)) return nullptr;
    const size_t header = Le32(data);
    const size_t colorBytes = size_t(width) * size_t(height) * 4;
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    if (header > size || colorBytes > size - header) return nullptr;
    const uint8_t* pixels = data + header;
    const bool haveMask = maskStride * size_t(height) <= size - header - colorBytes;
    auto image = std::make_unique<Image>(width, height);
    bool anyAlpha = false;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(height - 1 - y) * size_t(width) * 4; // bottom-up
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = Le32(row + size_t(x) * 4);
            anyAlpha |= (pixel >> 24) != 0;
            image->GetBits()[size_t(y) * size_t(width) + size_t(x)] = pixel;
        }
    }
    if (!anyAlpha) {
        const uint8_t* mask = pixels + colorBytes;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const bool hidden =
                    haveMask && (mask[size_t(height - 1 - y) * maskStride + size_t(x) / 8] >> (7 - x % 8)) & 1;
                uint32_t& pixel = image->GetBits()[size_t(y) * size_t(width) + size_t(x)];
                pixel = hidden ? 0 : pixel | 0xFF000000u;
            }
    }
    return image;
}

} // namespace

std::unique_ptr<Image> DecodeICOImage(const uint8_t* data, size_t size) {
    if (!data || size < 6 || Le16(data) != 0 || Le16(data + 2) != 1) return nullptr;
    const size_t count = Le16(data + 4);
    if (6 + count * 16 > size) return nullptr;
    struct Entry {
        uint32_t area;
        uint32_t length, offset;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + 6 + i * 16;
        const uint32_t w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
        entries.push_back({w * h, Le32(entry + 8), Le32(entry + 12)});
    }
    // The largest first; among equals the earlier.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.area > b.area; });
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Entry& entry : entries) {
        if (entry.offset > size || entry.length > size - entry.offset) continue;
        const uint8_t* picture = data + entry.offset;
        std::unique_ptr<Image> image;
        if (entry.length >= 8 && std::equal(kPngSignature, kPngSignature + 8, picture))
            image = DecodePNGImage(picture, entry.length);
        else
            image = DecodeBitmap(picture, entry.length);
        if (image) return image;
    }
    return nullptr;
}

std::unique_ptr<Image> GetICOImage(const std::string& fileName) {
    PakFileHandle* file = PakFileOpen(fileName, "rb");
    if (!file) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t block[4096];
    // Icons are small: more than 16 MiB is not one.
    for (size_t got; (got = PakFileRead(block, 1, int(sizeof(block)), file)) > 0 && bytes.size() < (16u << 20);)
        bytes.insert(bytes.end(), block, block + got);
    PakFileClose(file);
    return DecodeICOImage(bytes.data(), bytes.size());
}

} // namespace Kivo::ImageLib
