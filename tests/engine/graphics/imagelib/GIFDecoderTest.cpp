#include "engine/graphics/imagelib/GIFDecoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

using Pixels = std::vector<uint32_t>;

// A code and the number of bits it is written with.
struct Code {
    int value;
    int bits;
};

void Put16(std::string& bytes, int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// Packs codes least significant bit first into data sub-blocks of up to 255 bytes.
std::string PackCodes(const std::vector<Code>& codes) {
    std::string packed;
    uint32_t bits = 0;
    int count = 0;
    for (const Code& code : codes) {
        bits |= static_cast<uint32_t>(code.value) << count;
        count += code.bits;
        while (count >= 8) {
            packed += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed += static_cast<char>(bits & 0xFF);
    std::string blocks;
    for (size_t at = 0; at < packed.size(); at += 255) {
        const std::string part = packed.substr(at, 255);
        blocks += static_cast<char>(part.size());
        blocks += part;
    }
    return blocks + '\0';
}

struct GifSpec {
    int width = 2;
    int height = 2;
    int screenWidth = 0; // 0: the image's size
    int screenHeight = 0;
    int globalColors = 4;   // entries of the global table (a power of two), 0: none
    int localColors = 0;    // entries of a local table, 0: none
    bool interlaced = false;
    std::string extensions; // bytes between the screen and the image
    int minimumCodeSize = 2;
    std::vector<Code> codes;
    const char* signature = "GIF89a";
};

int TableBits(int entries) {
    int bits = 0;
    while ((2 << bits) < entries) ++bits;
    return bits;
}

// Entry i of the global table is (i, 0x10 + i, 0x20 + i); of a local table (0x80 + i, 0, 0).
std::string BuildGif(const GifSpec& spec) {
    std::string bytes = spec.signature;
    Put16(bytes, spec.screenWidth ? spec.screenWidth : spec.width);
    Put16(bytes, spec.screenHeight ? spec.screenHeight : spec.height);
    bytes += static_cast<char>(spec.globalColors ? 0x80 | TableBits(spec.globalColors) : 0);
    bytes += std::string("\0\0", 2);
    for (int i = 0; i < spec.globalColors; ++i) {
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(0x10 + i);
        bytes += static_cast<char>(0x20 + i);
    }
    bytes += spec.extensions;
    bytes += '\x2C';
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, spec.width);
    Put16(bytes, spec.height);
    int flags = spec.interlaced ? 0x40 : 0;
    if (spec.localColors) flags |= 0x80 | TableBits(spec.localColors);
    bytes += static_cast<char>(flags);
    for (int i = 0; i < spec.localColors; ++i) bytes += std::string{static_cast<char>(0x80 + i), '\0', '\0'};
    bytes += static_cast<char>(spec.minimumCodeSize);
    return bytes + PackCodes(spec.codes) + '\x3B';
}

constexpr uint32_t Global(int index) {
    return 0xFF000000u | uint32_t(index) << 16 | uint32_t((0x10 + index) & 0xFF) << 8 | uint32_t((0x20 + index) & 0xFF);
}
constexpr uint32_t Local(int index) { return 0xFF000000u | uint32_t(0x80 + index) << 16; }

// Minimum code size 2: clear 4, end 5, codes of 3 bits until the table reaches 8.
const std::vector<Code> kFourPixels = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}};

std::string GraphicControl(int flags, int transparentIndex) {
    return std::string("\x21\xF9\x04", 3) + static_cast<char>(flags) + std::string("\0\0", 2) +
           static_cast<char>(transparentIndex) + '\0';
}

class GifDecoder : public ::testing::Test {
protected:
    std::unique_ptr<Image> Decode(const GifSpec& spec) { return GetGIFImage(dir.Write("a.gif", BuildGif(spec))); }
    Pixels DecodePixels(const GifSpec& spec) {
        auto image = Decode(spec);
        if (!image) return {};
        return Pixels(image->GetBits(), image->GetBits() + image->GetWidth() * image->GetHeight());
    }
    Kivo::Test::TempDir dir;
};

TEST_F(GifDecoder, SignatureDecides) {
    GifSpec spec;
    spec.codes = kFourPixels;
    for (const char* signature : {"GIF89a", "GIF87a", "GIF89x"}) {
        spec.signature = signature;
        EXPECT_EQ(DecodePixels(spec), (Pixels{Global(0), Global(1), Global(2), Global(3)})) << signature;
    }
    spec.signature = "GIF88a";
    EXPECT_FALSE(Decode(spec));
}

TEST_F(GifDecoder, ImageHasItsOwnSizeNotTheScreens) {
    GifSpec spec;
    spec.screenWidth = spec.screenHeight = 100;
    spec.codes = kFourPixels;
    auto image = Decode(spec);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 2);
}

TEST_F(GifDecoder, KwKwKCodeRepeatsThePreviousStringWithItsFirstCharacter) {
    GifSpec spec;
    spec.width = 7;
    spec.height = 1;
    // 1, 2 (entry 6 = "1 2"), 6 (entry 7 = "2 1"), then 8: not yet in the
    // table, so the previous string "1 2" followed by its first character.
    spec.codes = {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {5, 4}};
    EXPECT_EQ(DecodePixels(spec), (Pixels{Global(1), Global(2), Global(1), Global(2), Global(1), Global(2), Global(1)}));
}

TEST_F(GifDecoder, TransparentIndexOfTheLastGraphicControlGivesZero) {
    GifSpec spec;
    spec.codes = kFourPixels;
    spec.extensions = GraphicControl(1, 2) + std::string("\x21\xFE\x02hi\0", 6) + GraphicControl(1, 1);
    EXPECT_EQ(DecodePixels(spec), (Pixels{Global(0), 0, Global(2), Global(3)}));
    // One without bit 0 keeps the index chosen before.
    spec.extensions = GraphicControl(1, 2) + GraphicControl(0, 1);
    EXPECT_EQ(DecodePixels(spec), (Pixels{Global(0), Global(1), 0, Global(3)}));
}

TEST_F(GifDecoder, LocalTableWinsAndIndexesPastATableAreBlack) {
    GifSpec spec;
    spec.localColors = 2;
    spec.codes = kFourPixels;
    EXPECT_EQ(DecodePixels(spec), (Pixels{Local(0), Local(1), kGifMissingColor, kGifMissingColor}));
    spec.localColors = 0;
    spec.globalColors = 0;
    EXPECT_EQ(DecodePixels(spec), Pixels(4, kGifMissingColor));
}

TEST_F(GifDecoder, InterlacedRowsGoToTheirPasses) {
    GifSpec spec;
    spec.width = 1;
    spec.height = 3;
    spec.interlaced = true;
    spec.codes = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {5, 3}};
    EXPECT_EQ(DecodePixels(spec), (Pixels{Global(0), Global(2), Global(1)}));
    // Ten rows: passes give rows 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9.
    spec.height = 10;
    spec.minimumCodeSize = 4; // clear 16, end 17, codes of 5 bits until the table reaches 32
    spec.globalColors = 16;
    spec.codes = {{16, 5}};
    for (int i = 0; i < 10; ++i) spec.codes.push_back({i, 5});
    const int rowOfDecoded[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    Pixels expected(10);
    for (int i = 0; i < 10; ++i) expected[rowOfDecoded[i]] = Global(i);
    EXPECT_EQ(DecodePixels(spec), expected);
}

// Minimum code size 8: a clear code, then literals that each add a table entry
// (the first excepted), with the code size growing as the decoder's does.
struct FullTable {
    std::vector<Code> codes;
    int codeBits = 9;
    int nextFree = 258;
    int literals = 0;
    void Clear() {
        codes.push_back({256, codeBits});
        codeBits = 9;
        nextFree = 258;
        literals = 0;
    }
    void Literal(int value) {
        codes.push_back({value, codeBits});
        if (literals++ > 0 && nextFree < 4096) {
            ++nextFree;
            if (nextFree == (1 << codeBits) && nextFree < 4096) ++codeBits;
        }
    }
};

TEST_F(GifDecoder, FullTableEndsDecodingUnlessAClearCodeFollows) {
    constexpr int kFull = 1 + (4096 - 258); // literals that fill the table
    GifSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.globalColors = 256;
    spec.minimumCodeSize = 8;
    const auto run = [&](bool clearAtFull) {
        FullTable table;
        table.Clear();
        for (int i = 0; i < 64 * 64; ++i) {
            if (i == kFull && clearAtFull) table.Clear();
            table.Literal(i % 256);
        }
        table.codes.push_back({257, table.codeBits});
        spec.codes = table.codes;
        return DecodePixels(spec);
    };
    Pixels expected(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) expected[static_cast<size_t>(i)] = Global(i % 256);
    EXPECT_EQ(run(true), expected);
    std::fill(expected.begin() + kFull, expected.end(), kGifUndecodedColor);
    EXPECT_EQ(run(false), expected);
}

TEST_F(GifDecoder, DamagedDataReturnsWhatWasDecoded) {
    GifSpec spec;
    spec.height = 1;
    struct Case {
        const char* what;
        int width;
        int minimumCodeSize;
        std::vector<Code> codes;
        Pixels expected;
    };
    const uint32_t none = kGifUndecodedColor;
    const Case cases[] = {
        // 16 bits exactly, the code size growing to 4 at the table's eighth entry.
        {"data ends", 6, 2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}},
         {Global(1), Global(2), Global(3), Global(0), none, none}},
        {"code past the next free one", 4, 2, {{4, 3}, {1, 3}, {7, 3}, {2, 3}}, {Global(1), none, none, none}},
        {"end code early", 4, 2, {{4, 3}, {3, 3}, {5, 3}, {2, 3}}, {Global(3), none, none, none}},
        // The first code after a clear names an entry not yet made; the next
        // ones make that entry its own prefix, a loop the decoder must leave.
        {"self-referencing entry", 8, 2, {{4, 3}, {6, 3}, {6, 3}, {6, 3}},
         {Global(0), Global(0), Global(0), Global(0), none, none, none, none}},
        {"code size above 11", 4, 12, {{4096, 13}}, {none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spec.width = c.width;
        spec.minimumCodeSize = c.minimumCodeSize;
        spec.codes = c.codes;
        EXPECT_EQ(DecodePixels(spec), c.expected);
    }
}

TEST_F(GifDecoder, FilesWithoutAnImageGiveNone) {
    GifSpec spec;
    spec.codes = kFourPixels;
    const std::string good = BuildGif(spec);
    const size_t image = good.find('\x2C', 13 + 12);
    spec.width = 0;
    const std::string zeroWidth = BuildGif(spec);
    // A 4096 x 4096 image whose data ends at the descriptor, at the code size, or
    // at an empty first sub-block: no image data, so no image.
    spec.width = spec.height = 4096;
    const std::string declared = BuildGif(spec);
    const size_t codeSize = declared.find('\x2C', 13 + 12) + 10;
    for (const std::string& bytes : {good.substr(0, image) + '\x3B', good.substr(0, image), good.substr(0, 5),
                                     zeroWidth, good.substr(0, image + 5), declared.substr(0, codeSize),
                                     declared.substr(0, codeSize + 1), declared.substr(0, codeSize + 1) + '\0' + '\x3B'}) {
        EXPECT_FALSE(GetGIFImage(dir.Write("bad.gif", bytes))) << bytes.size();
    }
    EXPECT_FALSE(GetGIFImage(dir.File("missing.gif")));
}

TEST(GifReadBlock, ReadsCountedBlocksUntilTheTerminator) {
    Kivo::Test::TempDir dir;
    PakFileHandle* file = PakFileOpen(dir.Write("blocks", std::string("\x02" "ab" "\x01" "c" "\x00", 6)), "rb");
    ASSERT_TRUE(file);
    uint8_t buffer[256];
    EXPECT_EQ(GifReadBlock(file, buffer), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "ab");
    EXPECT_EQ(GifReadBlock(file, buffer), 1);
    EXPECT_EQ(GifReadBlock(file, buffer), 0);
    EXPECT_EQ(GifReadBlock(file, buffer), 0); // end of file
    PakFileClose(file);
}

} // namespace
} // namespace Kivo::ImageLib
