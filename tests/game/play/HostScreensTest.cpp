#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/data/TInstances.h"
#include "game/play/TGameWidget.h"
#include "game/play/TToBeContinue.h"
#include "game/shell/ShellData.h"
#include "tests/game/play/FakeLevel.h"

namespace {

using namespace PlayTest;

TEST(HostScreens, MenuButtonSitsAtTheLayoutPlusPicX) {
    LevelFixture level;
    level.data.Write("data/properties/settings.xml",
                     "<Settings><Buttons><Normal_0 pic_x=\"1\" pic_y=\"2\" pic_wid=\"3\" pic_hei=\"4\"/>"
                     "<Normal_1 pic_x=\"5\" pic_y=\"6\" pic_wid=\"70\" pic_hei=\"20\"/></Buttons></Settings>");
    level.params.Menu_button.x = 700, level.params.Menu_button.y = 10;
    TGameWidget host;
    EXPECT_EQ(host.menuButton->x, 705);
    EXPECT_EQ(host.menuButton->y, 15);
    EXPECT_EQ(host.menuButton->width, 70);
    EXPECT_EQ(host.menuButton->height, 20);
    EXPECT_EQ(host.game->hostWidget, &host);
    host.ButtonMouseEnter(0);
    EXPECT_TRUE(host.game->menuButtonHover);
    EXPECT_TRUE(level.Has("sound Button_Over"));
    host.ButtonMouseLeave(0);
    EXPECT_FALSE(host.game->menuButtonHover);
}

// The game manager deletes a level's screen later than it makes the next one:
// the next level's game stays the running one.
TEST(HostScreens, AnOldLevelScreenGoingLeavesTheNextLevelsGame) {
    LevelFixture level;
    auto old = std::make_unique<TGameWidget>();
    TGameWidget next;
    ASSERT_EQ(TInstances::GetInstance().game, next.game.get());
    old.reset();
    EXPECT_EQ(TInstances::GetInstance().game, next.game.get());
}

TEST(HostScreens, TheMenuButtonHidesUnderTheStatisticScreen) {
    LevelFixture level;
    TGameWidget host;
    host.Update(); // the intro opens
    host.Update();
    EXPECT_FALSE(host.menuButton->visible);
    host.OnActorClosed("Statistic", 4);
    host.Update();
    EXPECT_TRUE(host.menuButton->visible);
    host.ButtonDepress(0);
    EXPECT_TRUE(level.Has("Push PauseMenu 0"));
}

TEST(HostScreens, StageMusicByTrackAndNoneWithoutOne) {
    struct Case {
        std::vector<int> tracks;
        const char* expected; // "" none
    };
    const Case cases[] = {{{3}, "music 2"}, {{}, ""}, {{9}, ""}};
    for (const Case& c : cases) {
        LevelFixture level;
        level.params.StageRanges.Append({1, 8});
        level.params.GameComplete.level_compl_ind = 8;
        for (int t : c.tracks) level.params.Stage_Track.Append(t);
        TGameWidget host;
        level.trace.clear();
        host.StartStageMusic();
        EXPECT_EQ(level.Has(c.expected), *c.expected != 0) << c.expected;
        EXPECT_TRUE(level.Has("sound FadeOutMusic"));
    }
}

TEST(HostScreens, FocusLossPausesALevelOutsideItsTutorial) {
    for (bool tutorial : {false, true}) {
        LevelFixture level;
        TGame& game = level.Start();
        level.Play();
        game.tutorialActive = tutorial;
        ShellData::PauseRunningLevel();
        EXPECT_EQ(level.Has("Push PauseMenu 0"), !tutorial);
    }
}

TEST(HostScreens, EndOfContentButtons) {
    LevelFixture level;
    level.data.Write("data/properties/settings.xml",
                     "<Settings><Continue exit_x=\"300\" exit_y=\"400\" menu_x=\"100\" menu_y=\"200\"/></Settings>");
    TToBeContinue end;
    EXPECT_EQ(end.menuButton->x, 106);
    EXPECT_EQ(end.menuButton->y, 213);
    EXPECT_EQ(end.quitButton->x, 306);
    EXPECT_EQ(end.quitButton->y, 413);
    EXPECT_EQ(end.quitButton->width, 181);
    EXPECT_EQ(end.quitButton->height, 37);
    end.ButtonDepress(0);
    EXPECT_TRUE(level.Has("PopTo MainMenu 0"));
    EXPECT_FALSE(level.Has("Shutdown"));
    end.ButtonDepress(1);
    EXPECT_TRUE(level.Has("Shutdown"));
}

// With the big buttons' cell in the settings, as the pause menu and the results read it,
// the two buttons are that whole cell at their layout points.
TEST(HostScreens, EndOfContentButtonsTakeTheBigButtonCell) {
    LevelFixture level;
    level.data.Write("data/properties/settings.xml",
                     "<Settings><Buttons><Big_1 pic_x=\"0\" pic_y=\"0\" pic_wid=\"220\" pic_hei=\"56\"/></Buttons>"
                     "<Continue exit_x=\"430\" exit_y=\"508\" menu_x=\"184\" menu_y=\"508\"/></Settings>");
    TToBeContinue end;
    EXPECT_EQ(end.menuButton->x, 184);
    EXPECT_EQ(end.menuButton->y, 508);
    EXPECT_EQ(end.quitButton->x, 430);
    EXPECT_EQ(end.menuButton->width, 220);
    EXPECT_EQ(end.quitButton->height, 56);
    EXPECT_EQ(end.quitButton->normalRect.mWidth, 220);
}

// An opaque 32-bit picture one pixel wide and two high, of one colour (BGRA bytes).
std::string Tga(uint32_t argb) {
    std::string bytes("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x02\0\x20\x28", 18);
    for (int i = 0; i < 2; ++i)
        for (int shift : {0, 8, 16, 24}) bytes += char(argb >> shift & 0xFF);
    return bytes;
}

TEST(HostScreens, BurgerPictureStacksItsPartsByTheLayerStep) {
    LevelFixture level;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(level.data.Path());
    level.data.Write("data/images/gfx/objects/foods/bottom.tga", Tga(0xFF0000FF));
    level.data.Write("data/images/gfx/objects/foods/foods_2_1.tga", Tga(0xFF00FF00));
    level.data.Write("data/images/gfx/objects/foods/foods_upg_2.tga", Tga(0xFFFF0000));
    level.data.Write("data/images/gfx/objects/foods/top.tga", Tga(0xFFFFFF00));
    level.params.Food_dY = 2;
    TGame& game = level.Start();
    Kivo::MemoryImage target;
    target.Create(1, 10);
    Kivo::Graphics g(&target);
    game.DrawBurgerPicture(&g, 0, 8, {2, 0, 1, 0});
    std::filesystem::current_path(previous);
    // Bottom at 8, the burger one step up at 6, the second layer at 4, the top at 2.
    const uint32_t expected[10] = {0, 0, 0xFFFFFF00, 0xFFFFFF00, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF};
    // Each channel within one step: the blend of an opaque pixel rounds down.
    for (int row = 0; row < 10; ++row)
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int(target.GetBits()[row] >> shift & 0xFF), int(expected[row] >> shift & 0xFF), 1) << row;
}

} // namespace
