#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo {
namespace {

// The map's room button shows the "left" pictures on the first room, where it stands at the right
// and leads to the room on the right, and the "right" ones on the second, where it stands at the
// left and leads back. An arrow's head is its wide end: the white of the symbol weighs more on the
// side it points to.
TEST(MapArrowPictures, EachRoomArrowPointsWhereItsButtonLeads) {
    struct Case {
        const char* file;
        bool pointsRight;
    };
    for (const Case& c : {Case{"left_0", true}, Case{"left_1", true}, Case{"left_2", true}, Case{"right_0", false},
                          Case{"right_1", false}, Case{"right_2", false}}) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<ImageLib::Image> file =
            ImageLib::GetImage(std::string(KIVO_GAME_DIR) + "/data/images/gui/Map/Buttons/" + c.file);
        ASSERT_TRUE(file);
        const int w = file->GetWidth(), h = file->GetHeight();
        long left = 0, right = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t v = file->GetBits()[y * w + x];
                const bool white = (v >> 24) > 200 && (v >> 16 & 0xFF) > 230 && (v >> 8 & 0xFF) > 230 && (v & 0xFF) > 230;
                if (!white) continue;
                if (x < w / 2) ++left;
                else if (x >= w - w / 2) ++right;
            }
        ASSERT_GT(left + right, 0);
        EXPECT_EQ(right > left, c.pointsRight) << left << " white pixels left, " << right << " right";
    }
}

// The story's last screen writes its heading centred at (400, 80): the picture carries the windows'
// red title band round it, from 230 to 570 and 50 to 98, on the sky (its lower half, under the gloss).
TEST(EndPicture, TheHeadingStandsOnTheRedTitleBand) {
    const std::unique_ptr<ImageLib::Image> file = ImageLib::GetImage(std::string(KIVO_GAME_DIR) + "/data/images/gui/ingame/continue");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetWidth(), 800);
    const auto red = [&](int x, int y) {
        const uint32_t v = file->GetBits()[y * 800 + x];
        return (v >> 16 & 0xFF) > 120 && (v >> 8 & 0xFF) < 90 && (v & 0xFF) < 90;
    };
    for (const auto& [x, y] : {std::pair{300, 85}, {400, 88}, {500, 85}}) EXPECT_TRUE(red(x, y)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{400, 40}, {220, 85}, {580, 85}, {400, 110}}) EXPECT_FALSE(red(x, y)) << x << "," << y;
}

} // namespace
} // namespace Kivo
