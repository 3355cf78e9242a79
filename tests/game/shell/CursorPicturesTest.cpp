#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

constexpr int kWidth = 120, kHeight = 100, kPointerX = 60, kPointerY = 50;
constexpr uint32_t kFrame = 0x00204060; // a colour no cursor uses

// Each of the game's cursor pictures, drawn by the display's software cursor with the
// pointer at (60, 50): the pixel under the pointer is the cursor's, and a pointer
// whose tip is its top-left corner (the arrows, the hand's fingertip) draws nothing
// more than two pixels above the pointer, nor (the arrows) left of it.
TEST(CursorPictures, TheTipOfEveryCursorIsWhereTheClickLands) {
    struct Case {
        const char* file;
        bool tipOnTop, tipOnLeft;
    };
    for (const Case& c : {Case{"pointer", true, true}, Case{"pointer_down", true, true}, Case{"dragging", true, false},
                          Case{"text", false, false}}) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<ImageLib::Image> file =
            ImageLib::GetImage(std::string(KIVO_GAME_DIR) + "/data/images/gui/cursors/" + c.file);
        ASSERT_TRUE(file);
        auto picture = std::make_unique<MemoryImage>();
        picture->SetBits(file->GetBits(), file->GetWidth(), file->GetHeight());
        DisplayFixture f(32, kWidth, kHeight);
        ASSERT_EQ(f.Init(), RESULT_OK);
        uint32_t* bits = f.display->GetScreenImage()->GetBits();
        for (int i = 0; i < kWidth * kHeight; ++i) bits[i] = 0xFF000000 | kFrame;
        f.display->GetScreenImage()->BitsChanged();
        f.display->SetCursorImage(picture.get());
        f.display->mCursorX = kPointerX;
        f.display->mCursorY = kPointerY;
        ASSERT_TRUE(f.display->Redraw());
        const auto drawn = [&](int x, int y) { return (f.display->mPrimarySurface->GetPixel(x, y) & 0xFFFFFF) != kFrame; };
        EXPECT_TRUE(drawn(kPointerX, kPointerY));
        int above = 0, left = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (!drawn(x, y)) continue;
                if (y < kPointerY - 2) ++above;
                if (x < kPointerX - 2) ++left;
            }
        if (c.tipOnTop) {
            EXPECT_EQ(above, 0);
        }
        if (c.tipOnLeft) {
            EXPECT_EQ(left, 0);
        }
    }
}

} // namespace
} // namespace Kivo
