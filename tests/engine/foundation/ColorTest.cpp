#include "engine/foundation/Color.h"
#include "engine/foundation/Ratio.h"

#include <gtest/gtest.h>

using namespace Kivo;

TEST(ColorTest, PackedFormsAndCopies) {
    const Color translucent(0x80FF0000);
    EXPECT_EQ(translucent, Color(255, 0, 0, 128));
    EXPECT_EQ(Color(0x00FF0000).mAlpha, 255);
    EXPECT_EQ(Color(1, 2, 3, 4).ToInt(), 0x04010203u);
    const uint8_t pixel[4] = {3, 2, 1, 9};
    EXPECT_EQ(Color(pixel), Color(1, 2, 3, 9));
    const Color copy = translucent; // copies keep alpha
    EXPECT_EQ(copy.mAlpha, 128);
    EXPECT_EQ(Color::Opaque(translucent).mAlpha, 255);
}

TEST(RatioTest, Reduces) {
    struct Case { int n, d, rn, rd; };
    constexpr Case kCases[] = {{800, 600, 4, 3}, {5, 0, 1, 0}, {0, 5, 0, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.n);
        const Ratio r(c.n, c.d);
        EXPECT_EQ(r.mNumerator, c.rn);
        EXPECT_EQ(r.mDenominator, c.rd);
    }
}
