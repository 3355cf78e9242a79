#include <gtest/gtest.h>

#include "tests/engine/display/SurfaceTestSupport.h"

namespace Kivo {
namespace {

TEST(SurfaceBlitTest, BlendsInEachFormat) {
    struct Case {
        int depth;
        bool additive;
        Color color;
        uint32_t source; // ARGB
        uint32_t before, after; // raw surface values
    };
    const Color white = Color::White;
    const Case cases[] = {
        // normal, untinted: the premultiplied source over the scaled destination
        {16, false, white, 0x80FFFFFF, 0x0000, 0x8410},         // black becomes (16, 32, 16)
        {16, false, white, 0x80FFFFFF, 0xFFFF, 0xFFFF},         // white stays white
        {32, false, white, 0x80FFFFFF, 0xFF000000, 0x80808080}, // top byte takes the source alpha
        // normal, tinted
        {16, false, Color(255, 255, 255, 128), 0xFFFF0000, 0x0000, 0x7800}, // grey: red 15
        {16, false, Color(255, 0, 0, 255), 0xFFFFFFFF, 0x0000, 0xF000},     // not grey: red 30
        {32, false, Color(255, 255, 255, 128), 0xFFC86432, 0xFF000000, 0x00643219},
        // additive
        {16, true, white, 0xFF808080, 0x8410, 0xFFFF}, // (16, 32, 16) twice saturates
        {16, true, white, 0xFF808080, 0x0000, 0x8410},
        {16, true, white, 0xFF780000, 0x8000, 0xF800}, // red 16 + 15: exactly the maximum
        {32, true, Color(255, 0, 0, 255), 0xFFC86432, 0xFF101010, 0x00D71010},
        {32, true, white, 0x00FFFFFF, 0xFF101010, 0xFF101010}, // alpha 0 lies in a black run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.additive << " " << std::hex << c.source);
        SurfaceImage s(c.depth, 3, 2);
        s.FillRaw(c.before);
        auto src = s.Source(1, 1, {c.source});
        c.additive ? s.image->AdditiveBlt(src.get(), 1, 1, Rect(0, 0, 1, 1), c.color)
                   : s.image->NormalBlt(src.get(), 1, 1, Rect(0, 0, 1, 1), c.color);
        EXPECT_EQ(s.Get(1, 1), c.after);
        EXPECT_EQ(s.Get(0, 1), c.before);
        EXPECT_TRUE(src->mDrawn);
    }
}

TEST(SurfaceBlitTest, RunsStartWhereTheSourceRectangleStarts) {
    SurfaceImage s(32, 5, 1);
    s.FillRaw(0x11111111);
    // Two transparent then three opaque pixels; a translucent pixel elsewhere sends
    // the blit down the run-length road.
    auto src = s.Source(5, 2, {0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x80FFFFFF, 0, 0, 0, 0});
    s.image->NormalBlt(src.get(), 0, 0, Rect(1, 0, 3, 1), Color::White);
    EXPECT_EQ(s.Get(0, 0), 0x11111111u);
    EXPECT_EQ(s.Get(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.Get(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.Get(3, 0), 0x11111111u);
}

TEST(SurfaceBlitTest, OpaqueCopyLeavesTransparentPixelsAlone) {
    SurfaceImage s(32, 2, 1);
    s.FillRaw(0x11223344);
    auto src = s.Source(2, 1, {0x00000000, 0xFFFF0000});
    s.image->NormalBlt(src.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(s.Get(0, 0), 0x11223344u);
    EXPECT_EQ(s.Get(1, 0), 0xFFFF0000u);
}

TEST(SurfaceBlitTest, DirectRouteBlendsEveryPixel) {
    struct Case {
        int depth;
        bool rgbOrder;
        uint32_t source, before;
        Rgb after;
    };
    const Case cases[] = {
        {16, true, 0xFFFFFFFF, 0x0000, {30, 61, 30}},
        {16, true, 0xFF000000, 0xFFFF, {0, 1, 0}},
        {16, true, 0x80FFFFFF, 0x0000, {15, 31, 15}},
        {32, true, 0xFFFFFFFF, 0xFF000000, {254, 254, 254}},
        {32, false, 0xFF000000, 0xFFFFFFFF, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << std::hex << c.source);
        SurfaceImage s(c.depth, 1, 1);
        const bool saved = gDisplayIsRGBOrder;
        gDisplayIsRGBOrder = c.rgbOrder;
        s.FillRaw(c.before);
        auto src = s.Source(1, 1, {c.source});
        src->SetVolatile(true);
        s.image->NormalBlt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color::White);
        gDisplayIsRGBOrder = saved;
        EXPECT_EQ(s.ChannelsAt(0, 0), c.after);
        if (c.depth == 32) {
            EXPECT_EQ(s.Get(0, 0) >> 24, 0u);
        }
    }
}

TEST(SurfaceBlitTest, MirroredBlitsRunRightToLeft) {
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive);
        SurfaceImage s(32, 14, 1);
        s.FillRaw(0);
        auto src = s.Source(3, 1, {0xFF100000, 0xFF002000, 0xFF000030});
        additive ? s.image->AdditiveMirrorBlt(src.get(), 10, 0, Rect(0, 0, 3, 1), Color::White)
                 : s.image->NormalMirrorBlt(src.get(), 10, 0, Rect(0, 0, 3, 1), Color::White);
        EXPECT_EQ(s.Get(12, 0) & 0xFFFFFF, 0x100000u);
        EXPECT_EQ(s.Get(11, 0) & 0xFFFFFF, 0x002000u);
        EXPECT_EQ(s.Get(10, 0) & 0xFFFFFF, 0x000030u);
        EXPECT_EQ(s.Get(13, 0), 0u);
        EXPECT_EQ(s.Get(9, 0), 0u);
    }
}

TEST(SurfaceBlitTest, WithoutSoftwareAccessOnlyTheBlitterDraws) {
    SurfaceImage s(32, 2, 1);
    s.FillRaw(0);
    s.image->mNoSoftwareAccess = true;
    s.image->mInVideoMemory = true;
    auto onSurface = s.Source(1, 1, {0xFFFFFFFF});
    ASSERT_TRUE(onSurface->GenerateSurface());
    auto inMemory = s.Source(1, 1, {0xFFFFFFFF});
    s.image->NormalBlt(onSurface.get(), 0, 0, Rect(0, 0, 1, 1), Color::White);
    EXPECT_EQ(s.Get(0, 0), 0xFFFFFFu);
    s.image->NormalBlt(onSurface.get(), 1, 0, Rect(0, 0, 1, 1), Color(255, 0, 0));
    s.image->NormalBlt(inMemory.get(), 1, 0, Rect(0, 0, 1, 1), Color::White);
    s.image->NormalMirrorBlt(onSurface.get(), 1, 0, Rect(0, 0, 1, 1), Color::White);
    s.image->AdditiveBlt(onSurface.get(), 1, 0, Rect(0, 0, 1, 1), Color::White);
    EXPECT_EQ(s.Get(1, 0), 0u);
}

TEST(SurfaceBlitTest, BlitterRoadKeepsTheCallersLock) {
    SurfaceImage s(16, 2, 1);
    s.FillRaw(0);
    auto src = s.Source(1, 1, {0xFFFFFFFF});
    ASSERT_TRUE(src->GenerateSurface());
    ASSERT_TRUE(s.image->LockSurface());
    ASSERT_TRUE(s.image->LockSurface());
    s.image->NormalBlt(src.get(), 1, 0, Rect(0, 0, 1, 1), Color::White);
    EXPECT_EQ(s.image->mLockCount, 2);
    EXPECT_EQ(s.image->mSurface->GetLockCount(), 1);
    EXPECT_NE(s.image->mLockDesc.pixels, nullptr);
    s.image->UnlockSurface();
    s.image->UnlockSurface();
    EXPECT_EQ(s.Get(1, 0), 0xFFFFu);
}

TEST(SurfaceBlitTest, VideoMemorySourceIntoSystemMemoryIsCopiedInSoftware) {
    SurfaceImage s(32, 1, 1);
    s.FillRaw(0);
    auto src = s.Source(1, 1, {0xFF00FF00});
    src->mInVideoMemory = true;
    ASSERT_TRUE(src->GenerateSurface());
    src->mSurface->SetPixel(0, 0, 0x123456); // what the blitter would copy
    s.image->NormalBlt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color::White);
    EXPECT_EQ(s.Get(0, 0), 0xFF00FF00u); // the native word: its read-back pixels, not the raw surface
}

} // namespace
} // namespace Kivo
