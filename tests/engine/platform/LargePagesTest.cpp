#include "engine/platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace Kivo::Platform {
namespace {

// Small blocks, a screen's 800 x 600 x 4 bytes and one past two large pages: each
// comes zeroed, holds what is written to its last byte, and goes back whole.
TEST(LargePages, BlocksComeZeroedAndHoldTheirSize) {
    for (const size_t bytes : {size_t(1), size_t(4096), size_t(800 * 600 * 4 + 16), size_t(4 << 20) + 1}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<uint8_t*>(AllocateLarge(bytes));
        ASSERT_NE(block, nullptr);
        for (size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(block[i], 0);
        ASSERT_EQ(block[bytes - 1], 0);
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        FreeLarge(block, bytes);
    }
}

// A surface's pixels: a screen's block comes zeroed, spans its size and holds what
// is written at its end.
TEST(LargePages, SurfaceBlockComesZeroedAndSpansItsSize) {
    const size_t bytes = 800 * 600 * 4 + 16;
    LargeBlock block(bytes);
    ASSERT_EQ(block.size(), bytes);
    ASSERT_EQ(size_t(block.end() - block.begin()), bytes);
    for (size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(block.data()[i], 0);
    block.data()[bytes - 1] = 9;
    EXPECT_EQ(*(block.end() - 1), 9);
}

// A level's pictures: blocks from a few bytes to past a large page, freed in another
// order than made and made again in the freed room. None overlaps another, and each
// comes zeroed, even where an earlier one left its bytes.
TEST(LargePages, PictureBlocksNeitherOverlapNorKeepOldBytes) {
    const size_t sizes[] = {1, 256, 4000, 4096, 65536, 300000, 1 << 20, (2 << 20) - 64, (2 << 20) + 1, 5000000};
    std::vector<std::pair<uint8_t*, size_t>> blocks;
    auto make = [&](size_t bytes, uint8_t mark) {
        auto* block = static_cast<uint8_t*>(AllocatePicture(bytes));
        for (size_t i = 0; i < bytes; i += 511) ASSERT_EQ(block[i], 0) << bytes << " at " << i;
        ASSERT_EQ(block[bytes - 1], 0) << bytes;
        std::memset(block, mark, bytes);
        blocks.emplace_back(block, bytes);
    };
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(sizes); ++i) make(sizes[i], uint8_t(blocks.size() + 1));
    // Every other block goes, then the rest is checked and blocks are made again in their room.
    std::vector<std::pair<uint8_t*, size_t>> kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2) FreePicture(blocks[i].first);
        else kept.emplace_back(blocks[i].first, i + 1);
    }
    for (const auto& [block, mark] : kept)
        ASSERT_EQ(block[0], uint8_t(mark)) << "a freed block's neighbour was overwritten";
    blocks.clear();
    for (const size_t bytes : sizes) make(bytes, 0xEE);
    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t bytes = sizes[(2 * i) % std::size(sizes)];
        for (size_t at = 0; at < bytes; at += 4093) ASSERT_EQ(kept[i].first[at], uint8_t(kept[i].second)) << bytes;
        ASSERT_EQ(kept[i].first[bytes - 1], uint8_t(kept[i].second)) << bytes;
    }
    for (const auto& [block, bytes] : blocks) FreePicture(block);
    for (const auto& [block, mark] : kept) FreePicture(block);
    FreePicture(nullptr);
}

// Pictures hold their arrays this way: a zeroed array of words that frees itself.
TEST(LargePages, PictureArraysAreZeroedWords) {
    PictureArray<uint32_t> words = MakePictureArray<uint32_t>(640 * 480);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[640 * 480 - 1], 0u);
    words[640 * 480 - 1] = 0xFF123456;
    EXPECT_EQ(words[640 * 480 - 1], 0xFF123456u);
    words.reset();
    EXPECT_EQ(words.get(), nullptr);
}

} // namespace
} // namespace Kivo::Platform
