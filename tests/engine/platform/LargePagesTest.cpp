#include "engine/platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// The screen's surfaces keep their pixels in it: a vector grows, copies and shrinks.
TEST(LargePages, VectorOfPixelsCopiesAndGrows) {
    std::vector<uint8_t, LargePageAllocator<uint8_t>> pixels(800 * 600 * 4, 7);
    pixels.back() = 9;
    const std::vector<uint8_t, LargePageAllocator<uint8_t>> copy = pixels;
    EXPECT_EQ(copy.size(), size_t(800 * 600 * 4));
    EXPECT_EQ(copy.front(), 7);
    EXPECT_EQ(copy.back(), 9);
    pixels.assign(16, 1);
    EXPECT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[15], 1);
}

} // namespace
} // namespace Kivo::Platform
