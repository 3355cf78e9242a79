#include <gtest/gtest.h>

#include "engine/graphics/imagelib/J2KLayout.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace Kivo::ImageLib {
namespace {

const std::string kFixtures = KIVO_SOURCE_DIR "/tests/fixtures/imagelib/j2k/";

// A codestream written marker by marker, big-endian as the format is.
class Codestream {
public:
    Codestream& U8(int v) { bytes.push_back(static_cast<uint8_t>(v)); return *this; }
    Codestream& U16(int v) { return U8(v >> 8).U8(v); }
    Codestream& U32(uint32_t v) { return U16(static_cast<int>(v >> 16)).U16(static_cast<int>(v & 0xFFFF)); }
    // SIZ: the picture width x height from the origin, tiles of tile x tile, one 8-bit component.
    Codestream& Size(uint32_t width, uint32_t height, uint32_t tile) {
        U16(0xFF4F).U16(0xFF51).U16(41).U16(0).U32(width).U32(height).U32(0).U32(0).U32(tile).U32(tile);
        return U32(0).U32(0).U16(1).U8(7).U8(1).U8(1);
    }
    // COD: one layer, LEVELS decomposition levels, code-blocks of 2^blockExp, and every
    // resolution's precincts 2^precinctExp when one is given.
    Codestream& Coding(int levels, int blockExp, int precinctExp = -1) {
        const bool precincts = precinctExp >= 0;
        U16(0xFF52).U16(12 + (precincts ? levels + 1 : 0)).U8(precincts ? 1 : 0).U8(0).U16(1).U8(0);
        U8(levels).U8(blockExp - 2).U8(blockExp - 2).U8(0).U8(1);
        if (precincts)
            for (int r = 0; r <= levels; ++r) U8(precinctExp << 4 | precinctExp);
        return *this;
    }
    // QCD without quantisation, then one tile-part whose header holds HEADER and whose data is
    // LENGTH zero bytes, and the end.
    Codestream& Tile(int length, const std::vector<uint8_t>& header = {}) {
        U16(0xFF5C).U16(4).U8(0x40).U8(0x40);
        U16(0xFF90).U16(10).U16(0).U32(static_cast<uint32_t>(14 + header.size() + length)).U8(0).U8(1);
        bytes.insert(bytes.end(), header.begin(), header.end());
        U16(0xFF93);
        bytes.insert(bytes.end(), static_cast<size_t>(length), 0);
        return U16(0xFFD9);
    }
    std::vector<uint8_t> bytes;
};

J2KLayout Read(const std::vector<uint8_t>& bytes) {
    J2KLayout layout;
    EXPECT_TRUE(layout.Read(bytes.data(), bytes.size()));
    return layout;
}

TEST(J2KLayout, ReadsTheFixturesGridInBothForms) {
    for (const char* name : {"tiny.j2k", "tiny.jp2"}) {
        SCOPED_TRACE(name);
        const std::string file = Kivo::Test::ReadWholeFile(kFixtures + name);
        const J2KLayout layout = Read(std::vector<uint8_t>(file.begin(), file.end()));
        EXPECT_EQ(layout.width, 3);
        EXPECT_EQ(layout.height, 2);
        EXPECT_EQ(layout.tiles, 1);
        EXPECT_EQ(layout.stepX.size(), 3u);
        EXPECT_TRUE(layout.FitsLength());
    }
}

TEST(J2KLayout, CountsTilesAndTakesTheWorstCodingStyleOfAnyTilePart) {
    // 300 x 200 in tiles of 100: three across, two down. The main header's code-blocks are
    // 64 x 64; a tile-part asks for 4 x 4 and precincts of 8.
    Codestream tilePart;
    tilePart.Coding(3, 2, 3);
    const J2KLayout layout = Read(Codestream().Size(300, 200, 100).Coding(5, 6).Tile(10, tilePart.bytes).bytes);
    EXPECT_EQ(layout.tiles, 6);
    EXPECT_EQ(layout.tileWidth, 100);
    EXPECT_EQ(layout.levels, 5);
    EXPECT_EQ(layout.blockExpX, 2);
    EXPECT_EQ(layout.precinctExpY, 3);
}

TEST(J2KLayout, RefusesLayoutsTheLengthCannotCarry) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool fits;
    };
    const Case cases[] = {
        // 101 bytes hold at most 7 tile-parts of 14 bytes.
        {"65535 tiles of one sample", Codestream().Size(65535, 1, 1).Coding(0, 6).Tile(20).bytes, false},
        {"6 tiles", Codestream().Size(300, 200, 100).Coding(0, 6).Tile(20).bytes, true},
        // Precincts of 2 leave the detail bands code-blocks of one sample: some 65,000 of them
        // for 256 x 256 samples, which a few bytes cannot justify.
        {"code-blocks of one sample", Codestream().Size(256, 256, 256).Coding(5, 2, 1).Tile(100).bytes, false},
        {"the same picture in code-blocks of 64", Codestream().Size(256, 256, 256).Coding(5, 6).Tile(100).bytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes).FitsLength(), c.fits);
    }
}

TEST(J2KLayout, MarkersThatCannotBeWalkedGiveNoLayout) {
    const std::vector<uint8_t> whole = Codestream().Size(300, 200, 100).Coding(0, 6).Tile(10).bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noSize = whole;
    noSize[3] = 0x52; // the second marker is not the size
    std::vector<uint8_t> bigBlocks = Codestream().Size(8, 8, 8).Coding(0, 11).Tile(1).bytes;
    std::vector<uint8_t> emptyPicture = Codestream().Size(0, 8, 8).Coding(0, 6).Tile(1).bytes;
    // A coding style with precincts whose segment, the last of the file, ends before its
    // levels: 4 bytes, not 5 or more.
    std::vector<uint8_t> cutStyle = Codestream().Size(8, 8, 8).U16(0xFF52).U16(6).U8(1).U8(0).U16(1).bytes;
    const Case cases[] = {
        {"cut inside the size", std::vector<uint8_t>(whole.begin(), whole.begin() + 20)},
        {"no size marker", noSize},
        {"code-blocks of 2048", bigBlocks},
        {"an empty picture", emptyPicture},
        {"a coding style cut before its levels", cutStyle},
        {"not a codestream", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        J2KLayout layout;
        EXPECT_FALSE(layout.Read(c.bytes.data(), c.bytes.size()));
    }
}

} // namespace
} // namespace Kivo::ImageLib
