#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr uint32_t kCursor = 0x00FF00FF; // raw 32-bit value of the cursor's colour

// The x byte of an x8r8g8b8 pixel carries nothing.
uint32_t Rgb(uint32_t raw) { return raw & 0xFFFFFF; }

// Every pixel of the frame different and different from the cursor colour.
uint32_t Pattern(int x, int y) { return 0x00010000u * uint32_t(y + 1) + uint32_t(x + 1); }

struct CursorFixture : DisplayFixture {
    std::unique_ptr<DDImage> cursor;

    CursorFixture() : DisplayFixture(32, kWidth, kHeight) {
        EXPECT_EQ(Init(), RESULT_OK);
        uint32_t* bits = display->GetScreenImage()->GetBits();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) bits[y * kWidth + x] = 0xFF000000 | Pattern(x, y);
        display->GetScreenImage()->BitsChanged();
        cursor = std::make_unique<DDImage>(display);
        std::vector<uint32_t> opaque(8 * 8, 0xFF000000 | kCursor);
        cursor->SetBits(opaque.data(), 8, 8);
        display->SetCursorImage(cursor.get());
    }

    // The primary shows the frame with exactly one cursor, its 8 x 8 picture centred on (cx, cy).
    void ExpectOneCursorAt(int cx, int cy) {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inCursor = x >= cx - 4 && x < cx + 4 && y >= cy - 4 && y < cy + 4;
                const uint32_t expected = inCursor ? kCursor : Pattern(x, y);
                if (Rgb(display->mPrimarySurface->GetPixel(x, y)) != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }

    // OldCursorArea holds the clean frame under the cursor area of (cx, cy).
    void ExpectCleanSaveAt(int cx, int cy) {
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int fx = cx - 32 + x, fy = cy - 32 + y;
                if (fx < 0 || fy < 0 || fx >= kWidth || fy >= kHeight) continue;
                if (Rgb(display->mOldCursorArea->GetPixel(x, y)) != Pattern(fx, fy)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST(SoftwareCursorTest, PresentationDrawsTheCursorAndKeepsTheFrameClean) {
    CursorFixture f;
    f.display->mCursorX = 100;
    f.display->mCursorY = 50;
    ASSERT_TRUE(f.display->Redraw());
    f.ExpectOneCursorAt(100, 50);
    f.ExpectCleanSaveAt(100, 50);
    EXPECT_TRUE(f.display->mCursorAreaSaved);
    EXPECT_TRUE(f.display->mSoftwareCursorActive);
    // The draw buffer the game draws into has no cursor in it.
    EXPECT_EQ(f.display->GetScreenImage()->GetBits()[50 * kWidth + 100], 0xFF000000 | Pattern(100, 50));
}

TEST(SoftwareCursorTest, MovesRestoreTheOldPlaceAndSaveTheNewOne) {
    for (int step : {10, 100}) { // areas that overlap, and areas that do not
        SCOPED_TRACE(step);
        CursorFixture f;
        f.display->mCursorX = 50;
        f.display->mCursorY = 50;
        ASSERT_TRUE(f.display->Redraw());
        f.display->SetCursorPos(50 + step, 50);
        EXPECT_EQ(f.display->mCursorDrawnX, 50 + step);
        f.ExpectOneCursorAt(50 + step, 50);
        f.ExpectCleanSaveAt(50 + step, 50);
        EXPECT_TRUE(f.display->mCursorAreaSaved);
        // The move is shown by the main thread.
        EXPECT_TRUE(f.display->mDirectDraw->IsPresentPending());
        EXPECT_TRUE(f.display->PresentPending());
        EXPECT_FALSE(f.display->mDirectDraw->IsPresentPending());
    }
}

TEST(SoftwareCursorTest, CursorInTheCornerSavesTheVisiblePart) {
    CursorFixture f;
    ASSERT_TRUE(f.display->Redraw()); // cursor at (0, 0): area (-32, -32, 64, 64)
    EXPECT_TRUE(f.display->mCursorAreaSaved);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(Rgb(f.display->mOldCursorArea->GetPixel(32 + x, 32 + y)), Pattern(x, y));
    f.ExpectOneCursorAt(0, 0);
}

TEST(SoftwareCursorTest, NoImageOrNoDisplayDrawsNothing) {
    {
        DisplayFixture f(32, kWidth, kHeight);
        f.display->SetCursorPos(10, 20); // before Init
        EXPECT_EQ(f.display->mCursorX, 10);
        EXPECT_FALSE(f.display->mCursorAreaSaved);
    }
    CursorFixture f;
    EXPECT_FALSE(f.display->SetCursorImage(f.cursor.get()));
    EXPECT_TRUE(f.display->SetCursorImage(nullptr));
    ASSERT_TRUE(f.display->Redraw());
    EXPECT_FALSE(f.display->mCursorAreaSaved);
    EXPECT_FALSE(f.display->mSoftwareCursorActive);
    EXPECT_EQ(Rgb(f.display->mPrimarySurface->GetPixel(0, 0)), Pattern(0, 0));
}

TEST(SoftwareCursorTest, CursorThreadAndPresentationsShareTheDisplay) {
    CursorFixture f;
    std::thread cursorThread([&] {
        for (int i = 0; i < 300; ++i) f.display->SetCursorPos(40 + i % 120, 30 + i % 40);
    });
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(f.display->Redraw());
        ASSERT_TRUE(f.display->PresentPending());
    }
    cursorThread.join();
    f.display->SetCursorPos(150, 60);
    f.ExpectOneCursorAt(150, 60);
    f.ExpectCleanSaveAt(150, 60);
    ASSERT_TRUE(f.display->Redraw());
    f.ExpectOneCursorAt(150, 60);
}

TEST(SoftwareCursorTest, FullScreenFlipShowsTheCursor) {
    CursorFixture f;
    ASSERT_EQ(f.Init(false), RESULT_OK);
    uint32_t* bits = f.display->GetScreenImage()->GetBits();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bits[y * kWidth + x] = 0xFF000000 | Pattern(x, y);
    f.display->GetScreenImage()->BitsChanged();
    f.display->mCursorX = 60;
    f.display->mCursorY = 40;
    ASSERT_TRUE(f.display->Redraw());
    f.ExpectOneCursorAt(60, 40);
    f.display->SetCursorPos(70, 40);
    f.ExpectOneCursorAt(70, 40);
}

} // namespace
} // namespace Kivo
