#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/SmoothStretchBlend.h"

namespace Kivo {
namespace {

TEST(SmoothStretchBlendTest, BlendsByTheFilterFormulaAtEveryPlaceOfARun) {
    // Worked by hand: alpha dA + (255 - dA) x A / 255, channel ((dc x (256 - A)) >> 8) + ((sc x A) >> 8).
    struct Case {
        uint32_t under, filtered, expected;
    };
    const Case cases[] = {
        {0xFF204060, 0x80FF8000, 0xFF8F6030}, // A 128: red 16 + 127, green 32 + 64, blue 48 + 0
        {0x12345678, 0x00FFFFFF, 0x12345678}, // alpha 0 leaves the pixel
        {0x00000000, 0xFFFFFFFF, 0xFFFEFEFE}, // opaque white over nothing: 255 x 255 >> 8 = 254
        {0x40102030, 0xC0FFFFFF, 0xCFC3C7CB}, // alpha 64 + 191 x 192 / 255 = 207; red 4 + 191
        {0xFF808080, 0x01FFFFFF, 0xFF7F7F7F}, // A 1: 128 x 255 >> 8 = 127, the texel adds 0
    };
    constexpr int kCount = 5;
    // Runs of 0 to 11 pixels, each case at every place, so whole groups and the rest alike are checked.
    for (int length = 0; length <= 11; ++length)
        for (int shift = 0; shift < kCount; ++shift) {
            SCOPED_TRACE(testing::Message() << "length " << length << " shift " << shift);
            std::vector<uint32_t> under, filtered, expected;
            for (int i = 0; i < length; ++i) {
                const Case& c = cases[(i + shift) % kCount];
                under.push_back(c.under);
                filtered.push_back(c.filtered);
                expected.push_back(c.expected);
            }
            under.push_back(0xDEADBEEF); // past the run: untouched
            BlendSmoothRun(under.data(), filtered.data(), length);
            expected.push_back(0xDEADBEEF);
            EXPECT_EQ(under, expected);
        }
}

} // namespace
} // namespace Kivo
