#include <gtest/gtest.h>

#include <memory>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/characters/Passer.h"
#include "game/screens/MainMenu.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using GameScreens::MainMenu;
using MenuTest::MenuFixture;

const char* const kScene = R"(<MainMenu>
  <Start x="300" y="454" pic_x="1" pic_y="1" pic_wid="200" pic_hei="70"/>
  <Help x="36" y="338" pic_x="1" pic_y="1" pic_wid="84" pic_hei="48"/>
  <Accounts btn_x="617" btn_y="76"/>
  <Welcome x="677" y="44" name_c_x="677" name_c_y="66"/>
  <Eyes><Eye_1 file="blink" x="5" y="6" delta_time="1" cols="3" rows="1" anim_delta="1"/>
        <Eye_2 file="blink" x="5" y="6" delta_time="0" cols="3" rows="1" anim_delta="1"/></Eyes>
  <Passers>
    <Start man_x="-60" man_y="304" car_r_x="-220" car_r_y="264" car_l_x="1020" car_l_y="234"/>
    <End man_x="860" man_y="304" car_r_x="1020" car_r_y="264" car_l_x="-220" car_l_y="234"/>
    <Passer_1 auto="0" move_speed="2" freeze_time_a="100" freeze_time_b="100" pic_x_r="5" pic_y_r="10" pic_wid_r="60" pic_hei_r="120" pic_x_l="0" pic_y_l="0" pic_wid_l="50" pic_hei_l="100"/>
    <Passer_2 auto="1" freeze_time_a="1000" freeze_time_b="1000" pic_wid_r="180" pic_hei_r="80" pic_wid_l="170" pic_hei_l="70"/>
  </Passers>
</MainMenu>)";

// Counts the passers the street is handed, by update.
class StreetMenu : public MainMenu {
public:
    Passer* AddPasser(const GameScreens::MenuPasserRoute& route) override {
        if (walk) return MainMenu::AddPasser(route);
        return routes.push_back(route), nullptr;
    }
    std::vector<GameScreens::MenuPasserRoute> routes;
    bool walk = false; // make real passers
};

struct Scene {
    Scene() : f(kScene) {
        Kivo::ImageLib::Image eyes(9, 3);
        f.root.Folder("data/images/gui/mainmenu/eyes");
        Kivo::ImageLib::WritePNGImage("data/images/gui/mainmenu/eyes/blink.png", eyes);
        f.profile().SetUserName("Ann");
        menu = std::make_unique<StreetMenu>();
        f.stage().Push("MainMenu", menu.get(), nullptr, true, 0);
    }
    ~Scene() { MenuFixture::stage().RemoveAllActors(); }
    MenuFixture f;
    std::unique_ptr<StreetMenu> menu;
};

TEST(MainMenuSceneTest, RidersFollowTheSlidingPanels) {
    Scene s;
    MainMenu& menu = *s.menu;
    struct Row {
        int frames, startY, helpY, accountsX, accountsY, welcomeX, welcomeY;
    };
    // The button panel starts 360 below its place at 3 pixels a frame; the sign
    // moves 3 a frame from (800, -300) toward (555, -14).
    const Row rows[] = {{0, 455, 339, 617, 76, 677, 44},
                        {1, 455 + 357, 339, 617 + 243, 76 - 283, 677 + 243, 44 - 283},
                        {1, 455 + 354, 339, 617 + 241, 76 - 281, 677 + 241, 44 - 281},
                        {300, 455, 339, 617, 76, 677, 44}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.frames; ++i) menu.UpdateF(1.0f);
        EXPECT_EQ(menu.buttons[MainMenu::StartButton]->y, row.startY) << row.frames;
        EXPECT_EQ(menu.buttons[MainMenu::HelpButton]->y, row.helpY);
        EXPECT_EQ(menu.buttons[MainMenu::AccountsButton]->x, row.accountsX);
        EXPECT_EQ(menu.buttons[MainMenu::AccountsButton]->y, row.accountsY);
        EXPECT_EQ(menu.shownWelcomeX, row.welcomeX);
        EXPECT_EQ(menu.shownWelcomeY, row.welcomeY);
        EXPECT_EQ(menu.shownNameY - menu.shownWelcomeY, 22);
    }
    EXPECT_FALSE(menu.decorations[0].moving);
    EXPECT_FALSE(menu.decorations[2].moving); // the title's three stops reached
    EXPECT_EQ(menu.decorations[2].x, 103);
}

TEST(MainMenuSceneTest, EyesBlinkForwardAndBackAndTheHandWavesAfterItsRest) {
    Scene s;
    MainMenu& menu = *s.menu;
    ASSERT_EQ(menu.eyes.size(), 2u);
    std::vector<int> cels[2];
    std::map<int, int> hand;
    for (int frame = 1; frame <= 791; ++frame) {
        menu.UpdateF(1.0f);
        for (int e = 0; e < 2; ++e)
            if (frame <= 7) cels[e].push_back(menu.eyes[size_t(e)].cel);
        hand[frame] = menu.handCel;
    }
    // A delay of 0 blinks like 1.
    for (const auto& eye : cels) EXPECT_EQ(eye, (std::vector<int>{1, 2, 2, 1, 0, 0, 1}));
    const std::pair<int, int> waves[] = {{356, 0}, {357, 1}, {391, 5}, {392, 6}, {399, 5}, {433, 1}, {434, 0}, {790, 0}, {791, 1}};
    for (const auto& [frame, cel] : waves) EXPECT_EQ(hand[frame], cel) << frame;
}

// Frames of 0.5 updates (a 200 Hz display), of one (unsynchronised) and of 1.6666666
// (60 Hz): at the same time, in updates, the eyes and the hand show the same cels.
TEST(MainMenuSceneTest, EyesAndHandKeepOnePaceAtEveryFrameRate) {
    struct Rate {
        float frameTime;
        int framesPer5Updates;
    };
    const Rate rates[] = {{0.5f, 10}, {1.0f, 5}, {1.6666666f, 3}};
    std::vector<std::vector<int>> byRate;
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.frameTime);
        Scene s;
        MainMenu& menu = *s.menu;
        std::vector<int> seen;
        // Every 5 updates up to 1600: two of the hand's waves (from updates 357 and 791).
        for (int at = 5; at <= 1600; at += 5) {
            for (int i = 0; i < rate.framesPer5Updates; ++i) menu.UpdateF(rate.frameTime);
            seen.push_back(menu.eyes[0].cel * 100 + menu.handCel);
        }
        byRate.push_back(seen);
    }
    EXPECT_EQ(byRate[0], byRate[1]);
    EXPECT_EQ(byRate[2], byRate[1]);
}

TEST(MainMenuSceneTest, AKindSpawnsEveryIntervalPlusOneTicksAfterASilentFirstOne) {
    Scene s;
    StreetMenu& menu = *s.menu;
    EXPECT_GE(menu.routes.size(), 2u); // the street starts with 2 to 5
    EXPECT_LE(menu.routes.size(), 5u);
    menu.routes.clear();
    std::vector<int> ticks;
    for (int tick = 1; tick <= 400; ++tick) {
        menu.Update();
        for (const auto& route : menu.routes)
            if (route.kind == 0) ticks.push_back(tick);
        menu.routes.clear();
    }
    EXPECT_EQ(ticks, (std::vector<int>{102, 203, 304}));
}

TEST(MainMenuSceneTest, PasserRoutes) {
    Scene s;
    struct Case {
        int kind, side;
        int startX, startY, endX, endY, width, height;
        float scale;
    };
    const Case cases[] = {
        {0, 0, -60 + 4, 304 + 6, 860 + 4, 304 + 6, 48, 96, 0.8f},  // pedestrians are jittered and smaller
        {0, 1, 860 + 4, 284 + 6, -60 + 4, 284 + 6, 40, 80, 0.8f},  // the left-going lane is 20 higher
        {1, 0, -220, 264, 1020, 264, 180, 80, 1.0f},
        {1, 1, 1020, 234, -220, 234, 170, 70, 1.0f},
    };
    for (const Case& c : cases) {
        const GameScreens::MenuPasserRoute route = s.menu->PasserRoute(c.kind, c.side, 4, 6);
        EXPECT_EQ(route.startX, c.startX) << c.kind << c.side;
        EXPECT_EQ(route.startY, c.startY);
        EXPECT_EQ(route.endX, c.endX);
        EXPECT_EQ(route.endY, c.endY);
        EXPECT_EQ(route.rect.mWidth, c.width);
        EXPECT_EQ(route.rect.mHeight, c.height);
        EXPECT_EQ(route.scale, c.scale);
    }
    EXPECT_EQ(s.menu->PasserRoute(0, 0, 0, 0).rect.mX, 4); // 5 x 0.8, truncated
}

TEST(MainMenuSceneTest, DrawingChangesNothing) {
    Scene s;
    MainMenu& menu = *s.menu;
    for (int i = 0; i < 5; ++i) menu.UpdateF(1.0f);
    auto screen = Kivo::TestUtil::MakeFilled(s.f.app, 800, 600, 0xFF000000);
    Kivo::Graphics g(screen.get());
    Kivo::SeedRandom(99);
    const int expected = Kivo::RandomInt();
    const float panelY = menu.decorations[0].y;
    const int cel = menu.eyes[1].cel;
    Kivo::SeedRandom(99);
    menu.Draw(&g);
    menu.Draw(&g);
    EXPECT_EQ(Kivo::RandomInt(), expected);
    EXPECT_EQ(menu.decorations[0].y, panelY);
    EXPECT_EQ(menu.eyes[1].cel, cel);
}

} // namespace

TEST(MainMenuSceneTest, PassersWalkTheirStreetSortedByDepthAndLeaveWhenArrived) {
    Scene s;
    StreetMenu& menu = *s.menu;
    menu.walk = true;
    // Right-going from (-60, 304) to (860, 304) at 2 a frame: 460 frames.
    Passer* right = menu.AddPasser(menu.PasserRoute(0, 0, 0, 0));
    Passer* left = menu.AddPasser(menu.PasserRoute(0, 1, 0, 0)); // the lane at 284
    ASSERT_TRUE(right && left);
    menu.UpdateF(1.0f);
    EXPECT_FLOAT_EQ(right->x, -58.0f);
    EXPECT_FLOAT_EQ(left->x, 858.0f);
    EXPECT_EQ(menu.drawnPassers, (std::vector<Passer*>{left, right})); // the higher lane is drawn first
    for (int frame = 2; frame <= 460; ++frame) menu.UpdateF(1.0f);
    EXPECT_FLOAT_EQ(right->x, 860.0f);
    EXPECT_TRUE(right->finished);
    EXPECT_TRUE(menu.drawnPassers.empty());
    menu.UpdateF(1.0f);
    EXPECT_TRUE(menu.walkingPassers.empty());
    EXPECT_EQ(menu.passers.size(), 2u); // kept until the street is cleared
    menu.ClearPassers();
    EXPECT_TRUE(menu.passers.empty());
}
