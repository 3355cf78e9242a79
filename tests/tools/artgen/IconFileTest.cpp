#include <gtest/gtest.h>

#include <vector>

#include "tools/artgen/IconFile.h"

namespace ArtGen {
namespace {

unsigned U16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
unsigned U32(const std::vector<unsigned char>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Two entries, 16 and 256 pixels, of 3 and 5 bytes: header, entries, then the bytes in order.
TEST(IconFileTest, EntriesPointAtTheirPictures) {
    const std::vector<unsigned char> icon = PackIcon({{16, {1, 2, 3}}, {256, {4, 5, 6, 7, 8}}});
    ASSERT_EQ(icon.size(), 6u + 2 * 16 + 3 + 5);
    EXPECT_EQ(U16(icon, 0), 0u);
    EXPECT_EQ(U16(icon, 2), 1u);
    EXPECT_EQ(U16(icon, 4), 2u);
    struct Expected {
        unsigned sizeByte, bytes, offset;
    };
    const Expected expected[] = {{16, 3, 38}, {0, 5, 41}};
    for (int i = 0; i < 2; ++i) {
        const size_t e = 6 + 16 * size_t(i);
        EXPECT_EQ(icon[e], expected[i].sizeByte);
        EXPECT_EQ(icon[e + 1], expected[i].sizeByte);
        EXPECT_EQ(U16(icon, e + 4), 1u);
        EXPECT_EQ(U16(icon, e + 6), 32u);
        EXPECT_EQ(U32(icon, e + 8), expected[i].bytes);
        EXPECT_EQ(U32(icon, e + 12), expected[i].offset);
    }
    EXPECT_EQ(icon[38], 1);
    EXPECT_EQ(icon[41], 4);
    EXPECT_EQ(icon.back(), 8);
}

} // namespace
} // namespace ArtGen
