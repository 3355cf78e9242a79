#include "engine/graphics/imagelib/GIFDecoder.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo::ImageLib {

namespace {

constexpr int kMaxCodes = 4096;
// Larger minimum code sizes would put the clear code at or past the end of
// the code tables.
constexpr int kMaxMinimumCodeSize = 11;

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

// Colour indexes are bytes, so a full table of 256 always covers them; the
// entries past the file's own table keep kGifMissingColor.
using ColorTable = std::array<uint32_t, 256>;

void ReadColorTable(PakFileHandle* file, int entries, ColorTable& table) {
    table.fill(kGifMissingColor);
    uint8_t rgb[256 * 3];
    const size_t read = PakFileRead(rgb, 1, entries * 3, file);
    for (size_t i = 0; i + 2 < read; i += 3)
        table[i / 3] = 0xFF000000u | (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

// LZW decoding of one image's data sub-blocks. Codes are unpacked onto a
// stack in reverse order; each pixel pops one index.
class LzwDecoder {
public:
    LzwDecoder(PakFileHandle* file, int minimumCodeSize)
        : file(file), clearCode(1 << minimumCodeSize), endCode(clearCode + 1), minimumCodeSize(minimumCodeSize) {
        for (int code = 0; code < clearCode; ++code) {
            prefix[code] = 0;
            suffix[code] = static_cast<uint8_t>(code);
        }
        Reset();
    }

    // The first data sub-block, read ahead by the caller.
    void Prime(const uint8_t* bytes, int count) {
        std::memcpy(block, bytes, size_t(count));
        blockSize = count;
        blockPosition = 0;
    }

    // The next colour index, or -1 once decoding has ended.
    int NextIndex() {
        while (stackSize == 0) {
            if (ended || !DecodeCode()) {
                ended = true;
                return -1;
            }
        }
        return stack[--stackSize];
    }

private:
    void Reset() {
        codeSize = minimumCodeSize + 1;
        codeMask = (1 << codeSize) - 1;
        nextFree = clearCode + 2;
        previous = -1;
    }

    void Push(uint8_t index) {
        if (stackSize < stack.size()) stack[stackSize++] = index;
    }

    bool ReadCode(int& code) {
        while (bitCount < codeSize) {
            if (blockPosition == blockSize) {
                blockSize = GifReadBlock(file, block);
                blockPosition = 0;
                if (blockSize == 0) return false;
            }
            bits |= static_cast<uint32_t>(block[blockPosition++]) << bitCount;
            bitCount += 8;
        }
        code = static_cast<int>(bits & static_cast<uint32_t>(codeMask));
        bits >>= codeSize;
        bitCount -= codeSize;
        return true;
    }

    // Handles codes until one puts something on the stack; false ends decoding.
    bool DecodeCode() {
        int code;
        if (!ReadCode(code)) return false;
        if (code > nextFree || code == endCode) return false;
        if (code == clearCode) {
            Reset();
            return true;
        }
        if (previous < 0) {
            Push(suffix[code]);
            previous = code;
            firstChar = suffix[code];
            return true;
        }
        const int asRead = code;
        if (code == nextFree) { // the string not yet in the table: previous + its own first character
            Push(firstChar);
            code = previous;
        }
        while (code >= clearCode) {
            // Damaged data can make an entry its own prefix; a chain longer
            // than the stack is such a loop.
            if (stackSize == stack.size()) return false;
            Push(suffix[code]);
            code = prefix[code];
        }
        firstChar = static_cast<uint8_t>(code);
        // A full table takes nothing but a clear code.
        if (nextFree >= kMaxCodes) return false;
        Push(firstChar);
        prefix[nextFree] = static_cast<int16_t>(previous);
        suffix[nextFree] = firstChar;
        ++nextFree;
        if ((nextFree & codeMask) == 0 && nextFree < kMaxCodes) {
            ++codeSize;
            codeMask = codeMask * 2 + 1;
        }
        previous = asRead;
        return true;
    }

    PakFileHandle* file;
    const int clearCode;
    const int endCode;
    const int minimumCodeSize;
    int codeSize = 0;
    int codeMask = 0;
    int nextFree = 0;
    int previous = -1;
    uint8_t firstChar = 0;
    bool ended = false;

    uint8_t block[256] = {};
    int blockSize = 0;
    int blockPosition = 0;
    uint32_t bits = 0;
    int bitCount = 0;

    std::array<int16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes + 1> stack{};
    size_t stackSize = 0;
};

// Output rows of an interlaced image: four passes, every 8th row from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1.
class InterlacedRows {
public:
    explicit InterlacedRows(int height) : height(height) {}
    int Next() {
        const int current = row;
        row += kSteps[pass];
        while (row >= height && pass < 3) row = kStarts[++pass];
        return current;
    }

private:
    static constexpr int kStarts[4] = {0, 4, 2, 1};
    static constexpr int kSteps[4] = {8, 8, 4, 2};
    int height;
    int pass = 0;
    int row = 0;
};

} // namespace

int GifReadBlock(PakFileHandle* file, uint8_t* buffer) {
    const int count = PakFileGetc(file);
    if (count <= 0) return 0;
    PakFileRead(buffer, 1, count, file);
    return count;
}

std::unique_ptr<Image> GetGIFImage(const std::string& fileName) {
    std::unique_ptr<PakFileHandle, int (*)(PakFileHandle*)> file(PakFileOpen(fileName, "rb"), PakFileClose);
    if (!file) return nullptr;
    uint8_t header[13];
    if (PakFileRead(header, 1, 6, file.get()) != 6) return nullptr;
    if (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0) return nullptr;
    if (PakFileRead(header + 6, 1, 7, file.get()) != 7) return nullptr;
    const uint8_t screenFlags = header[10];
    ColorTable globalTable;
    globalTable.fill(kGifMissingColor);
    if (screenFlags & 0x80) ReadColorTable(file.get(), 2 << (screenFlags & 7), globalTable);

    int transparent = -1;
    uint8_t block[256];
    for (;;) {
        const int byte = PakFileGetc(file.get());
        if (byte < 0 || byte == 0x3B) return nullptr;
        if (byte == 0x2C) break;
        if (byte != 0x21) continue;
        const int label = PakFileGetc(file.get());
        bool first = true;
        while (const int count = GifReadBlock(file.get(), block)) {
            // Graphic control: the last one before the image that sets bit 0 decides.
            if (first && label == 0xF9 && count >= 4 && (block[0] & 1)) transparent = block[3];
            first = false;
        }
    }

    uint8_t descriptor[9];
    if (PakFileRead(descriptor, 1, 9, file.get()) != 9) return nullptr;
    const int width = Little16(descriptor + 4);
    const int height = Little16(descriptor + 6);
    const uint8_t imageFlags = descriptor[8];
    if (!IsImageSizeAllowed(width, height)) return nullptr;
    ColorTable localTable;
    if (imageFlags & 0x80) ReadColorTable(file.get(), 2 << (imageFlags & 7), localTable);
    ColorTable& table = (imageFlags & 0x80) ? localTable : globalTable;
    if (transparent >= 0) table[static_cast<size_t>(transparent)] = 0;

    // No image data at all is no image, whatever size the descriptor declares.
    const int minimumCodeSize = PakFileGetc(file.get());
    if (minimumCodeSize < 0) return nullptr;
    uint8_t firstBlock[256];
    const int firstCount = GifReadBlock(file.get(), firstBlock);
    if (firstCount == 0) return nullptr;

    auto image = std::make_unique<Image>(width, height); // zero: kGifUndecodedColor
    if (minimumCodeSize > kMaxMinimumCodeSize) return image;
    auto decoder = std::make_unique<LzwDecoder>(file.get(), minimumCodeSize);
    decoder->Prime(firstBlock, firstCount);
    InterlacedRows interlaced(height);
    const bool interlace = imageFlags & 0x40;
    for (int y = 0; y < height; ++y) {
        const int row = interlace ? interlaced.Next() : y;
        uint32_t* out = image->GetBits() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const int index = decoder->NextIndex();
            if (index < 0) return image; // short or corrupt data: what was decoded stays
            out[x] = table[static_cast<size_t>(index)];
        }
    }
    return image;
}

} // namespace Kivo::ImageLib
