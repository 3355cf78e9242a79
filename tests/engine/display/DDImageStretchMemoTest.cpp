#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/MemoryImage.h"
#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

std::vector<uint32_t> StretchedFrom(KivoAppBase& app, Image& source) {
    MemoryImage dest(&app);
    const std::vector<uint32_t> black(12 * 10, 0xFF000000);
    dest.SetBits(black.data(), 12, 10);
    dest.StretchBlt(&source, Rect(1, 1, 9, 7), Rect(0, 0, 10, 8), Rect(0, 0, 12, 10), Color::White, 0, false);
    return std::vector<uint32_t>(dest.GetBits(), dest.GetBits() + 12 * 10);
}

TEST(DDImageStretchMemoTest, DrawingOnTheSurfaceIsSeenByTheNextStretch) {
    DisplayFixture f(32, 8, 6);
    ASSERT_EQ(f.Init(), RESULT_OK);
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 80; ++i) texels.push_back(0xFF000000 | i * 0x030507);
    auto picture = std::make_unique<DDImage>(f.display);
    picture->SetBits(texels.data(), 10, 8);
    ASSERT_TRUE(picture->GenerateSurface());
    StretchedFrom(f.app, *picture);
    StretchedFrom(f.app, *picture); // kept

    // An opaque image's fill runs on its surface and drops the pixels in memory.
    picture->FillRect(Rect(0, 0, 10, 8), Color(255, 255, 255), 0);
    ASSERT_EQ(picture->mBits, nullptr);
    // The same pixels as read back from the surface, in an image of their own.
    MemoryImage readBack(&f.app);
    readBack.SetBits(picture->GetBits(), 10, 8);
    EXPECT_NE(readBack.GetBits()[0], texels[0]);
    EXPECT_EQ(StretchedFrom(f.app, *picture), StretchedFrom(f.app, readBack));
}

} // namespace
} // namespace Kivo
