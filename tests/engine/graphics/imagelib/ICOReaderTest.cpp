#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

// A 32-bit bitmap entry: rows bottom-up, then an AND mask of zeros.
std::vector<uint8_t> Bitmap(int w, int h, const std::vector<uint32_t>& topDown) {
    std::vector<uint8_t> out;
    Put32(out, 40), Put32(out, uint32_t(w)), Put32(out, uint32_t(h * 2)), Put16(out, 1), Put16(out, 32);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) Put32(out, topDown[size_t(y * w + x)]);
    out.resize(out.size() + size_t((w + 31) / 32 * 4 * h), 0);
    return out;
}

std::vector<uint8_t> Icon(const std::vector<std::pair<int, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> out;
    Put16(out, 0), Put16(out, 1), Put16(out, uint32_t(entries.size()));
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (const auto& [size, bytes] : entries) {
        out.push_back(uint8_t(size)), out.push_back(uint8_t(size)), out.push_back(0), out.push_back(0);
        Put16(out, 1), Put16(out, 32), Put32(out, uint32_t(bytes.size())), Put32(out, offset);
        offset += uint32_t(bytes.size());
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.second.begin(), entry.second.end());
    return out;
}

TEST(ICOReaderTest, TheLargestEntryIsTaken) {
    const std::vector<uint32_t> big = {0xFF112233, 0x80445566, 0x00000000, 0xFFFFFFFF};
    const auto icon = Icon({{1, Bitmap(1, 1, {0xFF0000FF})}, {2, Bitmap(2, 2, big)}});
    auto image = DecodeICOImage(icon.data(), icon.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(std::vector<uint32_t>(image->GetBits(), image->GetBits() + 4), big);
}

TEST(ICOReaderTest, APngEntryIsDecoded) {
    Kivo::Test::TempDir dir;
    Image picture(3, 1);
    for (int i = 0; i < 3; ++i) picture.GetBits()[i] = 0xFF00FF00u + uint32_t(i);
    ASSERT_TRUE(WritePNGImage(dir.File("p.png"), picture));
    const std::string png = Kivo::Test::ReadWholeFile(dir.File("p.png"));
    const auto icon = Icon({{1, Bitmap(1, 1, {0xFF0000FF})}, {3, std::vector<uint8_t>(png.begin(), png.end())}});
    auto image = DecodeICOImage(icon.data(), icon.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetBits()[2], 0xFF00FF02u);
}

TEST(ICOReaderTest, BitmapsWithoutAlphaAreOpaque) {
    const auto icon = Icon({{1, Bitmap(1, 1, {0x00123456})}});
    auto image = DecodeICOImage(icon.data(), icon.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetBits()[0], 0xFF123456u);
}

TEST(ICOReaderTest, BadIconsGiveNothing) {
    auto good = Icon({{2, Bitmap(2, 2, {1, 2, 3, 4})}});
    std::vector<std::vector<uint8_t>> bad = {
        {}, {0, 0, 2, 0, 1, 0},                               // a cursor file, not an icon
        std::vector<uint8_t>(good.begin(), good.begin() + 30), // cut inside the directory's entry data
    };
    auto eightBit = good;
    eightBit[6 + 16 + 14] = 8; // an 8-bit bitmap is not read
    bad.push_back(eightBit);
    auto pastEnd = good;
    pastEnd[6 + 12] = 0xFF; // an offset past the end
    bad.push_back(pastEnd);
    for (const auto& bytes : bad) EXPECT_FALSE(DecodeICOImage(bytes.data(), bytes.size()));
    EXPECT_FALSE(GetICOImage("no/such/main.ico"));
}

} // namespace
} // namespace Kivo::ImageLib
