#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/play/TGameWidget.h"
#include "game/play/TGame_tutorial.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "tests/game/play/HandFixture.h"
#include "tests/game/play/ShippedLevel.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/support/FontTestUtil.h"

namespace {

using namespace PlayTest;

// A level 1 tutorial of three steps (the middle one waits for the level) and one bonus record.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root.Path());
        std::filesystem::create_directories("data/properties");
        std::ofstream out("data/properties/game_tutorial.xml");
        out << "<Game><Tutorial><Ok but_x=\"90\" but_y=\"100\"/>"
               "<BonusWindow_60 x=\"60\" y=\"61\" ok=\"1\"/>"
               "<Level_1><Step_0 x=\"100\" y=\"110\" ok=\"1\"/><Step_1 x=\"120\" y=\"130\"/>"
               "<Step_2 x=\"140\" y=\"150\" ok=\"1\"/></Level_1>"
               "<Level_2><Step_0/></Level_2></Tutorial></Game>";
    }
    void TearDown() override {
        window.reset();
        std::filesystem::current_path(previous);
    }
    // The stage fake keeps no widgets: the test owns each pushed window and frees it
    // while its level's application lives.
    void Own(TGame& game) { window.reset(game.tutorialWindow); }
    // A tutorial of level 1 made of these steps, with a 2 x 2 skip box at (5, 6) of the panel whose
    // ticks are two red cels of 2 x 2 (a 32-bit top-down picture).
    static void WriteSkipBoxTutorial(const std::string& steps) {
        std::ofstream("data/properties/game_tutorial.xml")
            << "<Game><Tutorial><Skip x=\"5\" y=\"6\" pic_wid=\"2\" pic_hei=\"2\"/><Level_1>" << steps
            << "</Level_1></Tutorial></Game>";
        std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x02\0\x20\x28", 18);
        for (int i = 0; i < 8; ++i) tga += std::string("\0\0\xFF\xFF", 4);
        std::filesystem::create_directories("data/images/gui/map");
        std::ofstream("data/images/gui/map/ticks.tga", std::ios::binary) << tga;
    }
    // The fixture's level 1 with its tutorial running, let go and ticked once: its
    // first step's window opens, owned by the test.
    TGame& OpenFirstStep(LevelFixture& level) {
        level.params.GameComplete.level_compl_ind = 30;
        TGame& game = level.Start();
        game.halted = false;
        game.TickTutorial();
        Own(game);
        return game;
    }

    Kivo::Test::TempDir root;
    std::filesystem::path previous;
    std::unique_ptr<Kivo::Widget> window;
};

TEST_F(TutorialTest, RunsOnlyInAStoryTutorialLevelTheProfileHasNotDone) {
    struct Case {
        int mode, level, done;
        bool active;
    } cases[] = {{Levels_Manager::kStory, 1, 0, true},    {Levels_Manager::kStory, 1, 1, false},
                 {Levels_Manager::kStory, 3, 0, false},   {Levels_Manager::kSurvival, 1, 0, false},
                 {Levels_Manager::kRelax, 2, 0, false}};
    for (const Case& c : cases) {
        LevelFixture level;
        level.params.GameComplete.level_compl_ind = 30;
        Levels_Manager::GetInstance().SetMode(c.mode);
        Levels_Manager::GetInstance().currentLevel = c.level;
        level.profile.SetInteger("GAME_Tutor_enabled_" + std::to_string(c.level), c.done);
        TGame& game = level.Start();
        EXPECT_EQ(game.IsTutorialActive(), c.active) << c.mode << " " << c.level;
        game.TickTutorial();
        EXPECT_EQ(level.Has("Push Tutorial 0"), c.active);
        Own(game);
        window.reset(); // before the level's images go
    }
}

// The characters and the bottom bar ask the level for its parameters while the level
// runs; the tutorial number and the stages read the game's registered ones.
TEST_F(TutorialTest, AskingTheLevelForItsParametersKeepsTheGamesOwnRegistered) {
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    InGameUiHost& host = game;
    EXPECT_EQ(&host.Params(), &level.params);
    EXPECT_EQ(TInstances::GetInstance().parameters, &level.params);
    EXPECT_EQ(game.GetTutorialNumber(), 1);
    game.params = nullptr; // a level without parameters reads zeros from a stand-in
    EXPECT_EQ(host.Params().GameComplete.level_compl_ind, 0);
    EXPECT_EQ(TInstances::GetInstance().parameters, &level.params);
}

TEST_F(TutorialTest, OkAdvancesTheStepAndTheText) {
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    EXPECT_FALSE(game.tutorialWindow->closeOnAdd);
    EXPECT_EQ(game.tutorialWindow->windowX, 100);
    EXPECT_EQ(game.tutorialWindow->yesX, 90);
    Own(game);
    game.TickTutorial(); // one window at a time
    EXPECT_EQ(std::count(level.trace.begin(), level.trace.end(), "Push Tutorial 0"), 1);
    game.OnActorClosed("Tutorial", 12);
    EXPECT_EQ(game.tutorialStep, 1);
    EXPECT_EQ(game.tutorialText, 1);
    EXPECT_FALSE(game.tutorialWindowShown);
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    EXPECT_EQ(game.tutorialWindow->windowX, 120);
    Own(game);
    // The level's event ends the step that waits for it.
    game.AdvanceTutorial();
    EXPECT_EQ(game.tutorialStep, 2);
    window.reset();
}

TEST_F(TutorialTest, TheWindowOpensOnceThePanelHasSlidToItsPlace) {
    LevelFixture level;
    TGame& game = OpenFirstStep(level);
    ASSERT_NE(game.tutorialWindow, nullptr);
    ASSERT_NE(game.tutorialPointer, nullptr);
    // Step 0 sits at (100, 110): the panel heads for 34 above it from (410, 130).
    EXPECT_FLOAT_EQ(game.panelGlide.targetX, 100.0f);
    EXPECT_FLOAT_EQ(game.panelGlide.targetY, 76.0f);
    game.UpdateF(1.0f);
    // Far away it moves at the top speed, 4 a frame.
    const float dx = -310.0f, dy = -54.0f, length = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(game.panelGlide.x, 410.0f + 4.0f * dx / length, 1e-3);
    EXPECT_NEAR(game.panelGlide.y, 130.0f + 4.0f * dy / length, 1e-3);
    EXPECT_FALSE(game.panelGlide.arrived);
    game.tutorialWindow->UpdateF(1.0f);
    EXPECT_FALSE(game.tutorialWindow->animating);
    for (int i = 0; i < 200 && !game.panelGlide.arrived; ++i) game.UpdateF(1.0f);
    ASSERT_TRUE(game.panelGlide.arrived);
    EXPECT_FLOAT_EQ(game.panelGlide.x, 100.0f);
    EXPECT_FLOAT_EQ(game.panelGlide.y, 76.0f);
    EXPECT_EQ(game.tutorialPointer->baseX, 100);
    game.tutorialWindow->UpdateF(1.0f);
    EXPECT_TRUE(game.tutorialWindow->animating);
    // Ending the tutorial closes the panel; the level frees it when its close has run.
    game.OnActorClosed("Tutorial", -1);
    EXPECT_TRUE(game.tutorialPointer->closing);
    for (int i = 0; i < 2000 && game.tutorialPointer; ++i) game.UpdateF(1.0f);
    EXPECT_EQ(game.tutorialPointer, nullptr);
    window.reset();
}

// A window takes the lowest panel that holds its text (on a step without OK the text may run
// down over the button's place); the panel keeps its top, so its band stands still, and its OK
// button and skip box rise with its bottom.
TEST_F(TutorialTest, APanelIsAsHighAsItsTextNeeds) {
    {
        std::ofstream out("data/properties/game_tutorial.xml");
        out << "<Game><Tutorial><Text rect_x=\"24\" rect_y=\"14\" rect_wid=\"200\" rect_hei=\"104\" rect_hei_alone=\"132\"/>"
               "<Ok but_x=\"90\" but_y=\"100\"/><Skip x=\"5\" y=\"184\" pic_wid=\"2\" pic_hei=\"2\"/>"
               "<Level_1><Step_0 x=\"100\" y=\"110\" ok=\"1\"/><Step_1 x=\"120\" y=\"130\"/>"
               "<Step_2 x=\"140\" y=\"150\" ok=\"1\"/><Step_3 ok=\"1\"/></Level_1></Tutorial></Game>";
    }
    Kivo::TestUtil::FakeFont font; // 10 px a line, 5 a character: 40 characters a line
    Res::FONT_ARIAL_11 = &font;
    std::string nine;
    for (int i = 0; i < 72; ++i) nine += "word ";
    struct Case {
        const char* text;
        int drop; // 220 - the panel's height
    } cases[] = {
        {"One line.", 90},  // 220 - 104 + 10 = 126: the 130 panel
        {"One line.", 100}, // without OK 220 - 132 + 10 = 98: the lowest, 120
        {nine.c_str(), 10}, // nine lines, 220 - 104 + 90 = 206: the 210 panel
    };
    LevelFixture level;
    for (int i = 0; i < 3; ++i) level.app.mStringProperties["IDS_GAME_TUTOR_STEP_" + std::to_string(i)] = cases[i].text;
    TGame& game = OpenFirstStep(level);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(game.tutorialWindow, nullptr);
        TGame_tutorial& w = *game.tutorialWindow;
        EXPECT_EQ(game.tutorialPanelDrop, cases[i].drop);
        EXPECT_FLOAT_EQ(game.panelGlide.targetY, float(w.windowY - 34)); // it glides as ever
        if (i != 1) {
            EXPECT_EQ(w.yesY, 100 - cases[i].drop); // the OK button as far above the bottom as on the tallest panel
        }
        w.AddedToManager(level.app.mWidgetManager.get());
        for (int frame = 0; frame < 400; ++frame) game.UpdateF(1.0f);
        ASSERT_TRUE(game.panelGlide.arrived);
        // The skip box 36 above the bottom as on the tallest panel (184 below its top), wherever
        // the panel's opening slide has it.
        const int slide = int(game.tutorialPointer->Value(WindowAnimation::OffsetY));
        w.MouseDown(int(game.panelGlide.x) + 5, w.windowY - 34 + 184 - cases[i].drop + slide, 1);
        EXPECT_TRUE(game.skipTicked);
        game.skipTicked = false;
        level.app.mWidgetManager->SetFocus(nullptr);
        game.OnActorClosed("Tutorial", 12);
        game.TickTutorial();
        Own(game);
    }
    Res::FONT_ARIAL_11 = nullptr;
    window.reset();
}

// The panel is wider than a bonus window: its text wraps at the panel's own width, except on
// the first tutorial's sending step, whose text stops 12 px short of the mouse picture's card.
TEST_F(TutorialTest, APanelsTextWrapsAtThePanelsWidth) {
    {
        std::ofstream out("data/properties/game_tutorial.xml");
        out << "<Game><Tutorial><Text rect_x=\"24\" rect_y=\"14\" rect_wid=\"200\" panel_rect_wid=\"300\" rect_hei=\"104\"/>"
               "<Ok but_x=\"90\" but_y=\"100\"/><Skip y=\"184\"/><Level_1>";
        for (int i = 0; i < 12; ++i) out << "<Step_" << i << " x=\"100\" y=\"110\" ok=\"1\"/>";
        // The card's left edge 236 right of the text's: room for 224 px, 44 characters.
        out << "<Cover x=\"360\" y=\"0\"/></Level_1></Tutorial></Game>";
    }
    std::filesystem::create_directories("data/images/gfx/tutorial");
    Kivo::TestUtil::WritePng("data/images/gfx/tutorial/text_cover.png", 2, 2, std::vector<uint32_t>(4, 0xFF808080u));
    Kivo::TestUtil::FakeFont font; // 5 px a character
    Res::FONT_ARIAL_11 = &font;
    const std::string text = "word word word word word word word word word word"; // 49 characters, 245 px
    LevelFixture level;
    for (int i = 0; i < 12; ++i) level.app.mStringProperties["IDS_GAME_TUTOR_STEP_" + std::to_string(i)] = text;
    // The rightmost lit column in the text's room of the opened window.
    auto lastTextColumn = [&](TGame_tutorial& w) {
        w.AddedToManager(level.app.mWidgetManager.get());
        for (int frame = 0; frame < 400; ++frame) {
            level.game->UpdateF(1.0f);
            w.UpdateF(1.0f);
        }
        Kivo::MemoryImage screen;
        screen.Create(800, 600);
        {
            Kivo::Graphics g(&screen);
            w.Draw(&g);
        }
        int last = -1;
        for (int y = 110 + 14; y < 110 + 14 + 104; ++y)
            for (int x = 0; x < 800; ++x)
                if (screen.GetBits()[y * 800 + x] & 0xFFFFFF) last = std::max(last, x);
        return last;
    };
    TGame& game = OpenFirstStep(level);
    // One line: 220 - 104 + 10 = 126, the 130 panel; the 49th block at 124 + 48 x 5, 4 px wide.
    EXPECT_EQ(game.tutorialPanelDrop, 90);
    EXPECT_EQ(lastTextColumn(*game.tutorialWindow), 124 + 240 + 3);
    for (int i = 1; i <= 11; ++i) { // the player presses OK up to the sending step
        level.app.mWidgetManager->SetFocus(nullptr);
        game.OnActorClosed("Tutorial", 12);
        game.TickTutorial();
        Own(game);
    }
    ASSERT_EQ(game.tutorialText, 11);
    // 224 px hold nine words (44 characters): two lines, 136, the 140 panel; the first line's
    // last block at 124 + 43 x 5.
    EXPECT_EQ(game.tutorialPanelDrop, 80);
    EXPECT_EQ(lastTextColumn(*game.tutorialWindow), 124 + 215 + 3);
    level.app.mWidgetManager->SetFocus(nullptr);
    window.reset();
    Res::FONT_ARIAL_11 = nullptr;
}

TEST_F(TutorialTest, TheSkipBoxSlidesWithThePanel) {
    // The window sits where the panel starts, 34 below (410, 130): the panel has arrived
    // at once and the window fades in while the panel still slides down into place.
    WriteSkipBoxTutorial("<Step_0 x=\"410\" y=\"164\" ok=\"1\"/><Step_1 ok=\"1\"/>");
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    game.halted = false;
    game.tutorialStep = 1; // the panel opens during the first step
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    Own(game);
    TGame_tutorial& w = *game.tutorialWindow;
    w.AddedToManager(level.app.mWidgetManager.get());
    for (int frame = 0; frame < 10; ++frame) {
        game.UpdateF(1.0f);
        w.UpdateF(1.0f);
    }
    // The panel's slide starts 120 down and rises 10 every second frame: 70 after ten.
    Kivo::MemoryImage screen;
    screen.Create(800, 600);
    auto tickAt = [&](int x, int y) { return (screen.GetBits()[y * 800 + x] & 0xFF0000) != 0; };
    {
        Kivo::Graphics g(&screen);
        w.Draw(&g);
    }
    EXPECT_TRUE(tickAt(415, 130 + 70 + 6));
    EXPECT_TRUE(tickAt(416, 130 + 70 + 7));
    EXPECT_FALSE(tickAt(415, 130 + 6));
    // Its click rectangle goes with it.
    w.MouseDown(415, 130 + 6, 1);
    EXPECT_FALSE(game.skipTicked);
    w.MouseDown(416, 130 + 70 + 7, 1);
    EXPECT_TRUE(game.skipTicked);
    level.app.mWidgetManager->SetFocus(nullptr);
    window.reset();
}

// The last step has nothing left to skip: its panel shows no skip box and a click where the box
// stood on the step before ticks nothing.
TEST_F(TutorialTest, TheLastStepShowsNoSkipBox) {
    WriteSkipBoxTutorial("<Step_0 x=\"410\" y=\"164\" ok=\"1\"/><Step_1 x=\"410\" y=\"164\" ok=\"1\"/>");
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    game.halted = false;
    game.tutorialStep = 1; // the panel opens during the first step
    game.TickTutorial();
    Own(game);
    // Each window opened and its panel come to rest where the window stands: the box at (415, 170).
    auto openedWindow = [&]() -> TGame_tutorial& {
        TGame_tutorial& w = *game.tutorialWindow;
        w.AddedToManager(level.app.mWidgetManager.get());
        for (int frame = 0; frame < 400; ++frame) {
            game.UpdateF(1.0f);
            w.UpdateF(1.0f);
        }
        return w;
    };
    auto boxShows = [&](TGame_tutorial& w) {
        Kivo::MemoryImage screen;
        screen.Create(800, 600);
        {
            Kivo::Graphics g(&screen);
            w.Draw(&g);
        }
        return (screen.GetBits()[170 * 800 + 415] & 0xFF0000) != 0;
    };
    ASSERT_NE(game.tutorialWindow, nullptr);
    TGame_tutorial& first = openedWindow();
    EXPECT_TRUE(boxShows(first));
    first.MouseDown(415, 170, 1);
    EXPECT_TRUE(game.skipTicked);
    first.MouseDown(415, 170, 1); // ticked off again: the tutorial goes on
    EXPECT_FALSE(game.skipTicked);
    first.silentPress = true;
    first.ButtonDepress(TMyDialog::YesButton);
    level.app.mWidgetManager->SetFocus(nullptr);
    game.OnActorClosed("Tutorial", 12);
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    Own(game);
    TGame_tutorial& last = openedWindow();
    ASSERT_EQ(last.GetTextIndex(), 1);
    EXPECT_FALSE(boxShows(last));
    last.MouseDown(415, 170, 1);
    EXPECT_FALSE(game.skipTicked);
    level.app.mWidgetManager->SetFocus(nullptr);
    window.reset();
}

// The window's opening and closing draw the OK from its own face, not from the plain
// dialog's medium button, which would show a red block in the middle of the window.
TEST_F(TutorialTest, TheOkOpensAndClosesWithItsOwnFace) {
    {
        // The OK's face: a green 95 x 63 picture (32-bit, top-down).
        std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x5F\0\x3F\0\x20\x28", 18);
        for (int i = 0; i < 95 * 63; ++i) tga += std::string("\0\xFF\0\xFF", 4);
        std::filesystem::create_directories("data/images/gui/map/buttons");
        std::ofstream("data/images/gui/map/buttons/button_0.tga", std::ios::binary) << tga;
    }
    Kivo::MemoryImage medium; // the plain dialog's button: red
    medium.Create(95, 63);
    for (int i = 0; i < 95 * 63; ++i) medium.GetBits()[i] = 0xFFFF0000u;
    Kivo::Image* const saved = Res::IMAGE_BUTTON_MEDIUM_0;
    Res::IMAGE_BUTTON_MEDIUM_0 = &medium;
    {
        LevelFixture level;
        TGame& game = OpenFirstStep(level);
        ASSERT_NE(game.tutorialWindow, nullptr);
        Kivo::DialogButton& ok = *game.tutorialWindow->yesButton;
        auto face = [&ok] {
            Kivo::MemoryImage screen;
            screen.Create(80, 40);
            Kivo::Graphics g(&screen);
            ok.Draw(&g);
            // Green, not red, in the middle of the face (the blit may round a channel by one).
            const uint32_t colour = screen.GetBits()[20 * 80 + 36];
            return (colour >> 16 & 0xFF) == 0 && (colour >> 8 & 0xFF) >= 0xFE;
        };
        ok.Resize(0, 0, 73, 39); // the size of its face, as the window places it
        EXPECT_TRUE(face()); // opening
        game.tutorialWindow->silentPress = true;
        game.tutorialWindow->ButtonDepress(TMyDialog::YesButton);
        EXPECT_TRUE(face()); // closing
        window.reset();
    }
    Res::IMAGE_BUTTON_MEDIUM_0 = saved;
}

TEST_F(TutorialTest, TheMenuButtonOpensThePauseMenuOverAWindow) {
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    {
        TGameWidget host;
        host.menuButton->Resize(700, 10, 70, 20);
        TGame_tutorial tutorial(0, 0, *host.game);
        ASSERT_FALSE(tutorial.closeOnAdd);
        const int x = host.menuButton->x + 1, y = host.menuButton->y + 1;
        level.trace.clear();
        tutorial.MouseDown(x - 2, y, 1); // beside it: the window's own handling
        EXPECT_FALSE(level.Has("Push PauseMenu 0"));
        tutorial.MouseDown(x, y, 1);
        EXPECT_TRUE(level.Has("Push PauseMenu 0"));
    }
}

TEST_F(TutorialTest, TheWindowPastTheLastStepEndsTheTutorial) {
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    game.tutorialText = 3;
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    EXPECT_TRUE(game.tutorialWindow->closeOnAdd);
    Own(game);
    game.OnActorClosed("Tutorial", -1);
    EXPECT_FALSE(game.IsTutorialActive());
    EXPECT_EQ(level.profile.GetInteger("GAME_Tutor_enabled_1", 0), 1);
    window.reset();
}

TEST_F(TutorialTest, TheSkipBoxEndsThisTutorialAndEveryLaterOne) {
    LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
    TGame& game = level.Start();
    game.TickTutorial();
    Own(game);
    game.skipTicked = true;
    game.OnActorClosed("Tutorial", 12);
    // The next window is finished: it records the skip and closes itself.
    game.tutorialStep = 2;
    game.TickTutorial();
    ASSERT_NE(game.tutorialWindow, nullptr);
    EXPECT_TRUE(game.tutorialWindow->closeOnAdd);
    Own(game);
    game.OnActorClosed("Tutorial", -1);
    EXPECT_EQ(level.profile.GetInteger("Tutorial_Skip", 0), 1);
    EXPECT_EQ(level.profile.GetInteger("GAME_Tutor_enabled_1", 0), 1);
    window.reset();

    // With the skip ticked and the step at 1 no window is made at all.
    LevelFixture next;
    next.params.GameComplete.level_compl_ind = 30;
    Levels_Manager::GetInstance().currentLevel = 2;
    next.profile.SetInteger("Tutorial_Skip", 1);
    TGame& second = next.Start();
    EXPECT_TRUE(second.skipTicked);
    second.tutorialStep = 1;
    second.TickTutorial();
    EXPECT_FALSE(next.Has("Push Tutorial 0"));
    EXPECT_EQ(next.profile.GetInteger("GAME_Tutor_enabled_2", 0), 1);
}

TEST_F(TutorialTest, ABonusWindowEndsOnlyItself) {
    struct Case {
        int bonus;
        bool closes; // no record: it closes itself at once
    } cases[] = {{60, false}, {7, true}};
    for (const Case& c : cases) {
        LevelFixture level;
    level.params.GameComplete.level_compl_ind = 30;
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
        TGame& game = level.Start();
        game.OpenTutorialWindow(c.bonus);
        ASSERT_NE(game.tutorialWindow, nullptr);
        EXPECT_EQ(game.tutorialStep, -500);
        EXPECT_EQ(game.tutorialWindow->closeOnAdd, c.closes);
        Own(game);
        game.OnActorClosed("Tutorial", c.closes ? -1 : 12);
        EXPECT_FALSE(game.tutorialWindowShown);
        EXPECT_EQ(level.profile.GetInteger("GAME_Tutor_enabled_1", 0), 0) << c.bonus;
        if (!c.closes) {
            EXPECT_EQ(game.tutorialStep, -499);
            EXPECT_EQ(game.tutorialText, 61);
        }
        window.reset();
    }
}

// A bonus window (no band: its text may start at bonus_rect_y) takes the lowest of its heights
// that holds its text under that top and keeps the tallest's room below the text's box: its OK
// rises with its bottom, and the window's picture is the one of that height.
TEST_F(TutorialTest, ABonusWindowIsAsHighAsItsTextNeeds) {
    {
        std::ofstream out("data/properties/game_tutorial.xml");
        // The panel's wider text width is not the bonus window's.
        out << "<Game><Tutorial><Text rect_x=\"24\" rect_y=\"46\" rect_wid=\"250\" panel_rect_wid=\"350\" rect_hei=\"72\" bonus_rect_y=\"18\"/>"
               "<Ok but_x=\"114\" but_y=\"122\"/><BonusWindow_60 x=\"60\" y=\"61\" ok=\"1\"/></Tutorial></Game>";
    }
    std::filesystem::create_directories("data/images/gui/map");
    for (int h : {115, 125, 135, 145, 155, 165})
        Kivo::TestUtil::WritePng("data/images/gui/map/tut_window_" + std::to_string(h) + ".png", 3, h,
                                 std::vector<uint32_t>(size_t(3 * h), 0xFF808080u));
    Kivo::TestUtil::WritePng("data/images/gui/map/tut_window.png", 3, 175, std::vector<uint32_t>(3 * 175, 0xFF808080u));
    Kivo::TestUtil::FakeFont font; // 10 px a line, 5 a character: 50 characters a line
    Res::FONT_ARIAL_11 = &font;
    std::string six;
    for (int i = 0; i < 55; ++i) six += "word ";
    std::string twelve = six + six;
    struct Case {
        std::string text;
        int height; // 18 + the text + the 57 px under the tallest's box (175 - 46 - 72), rounded up
    } cases[] = {
        {"One line.", 115},   // 85: the lowest
        {six, 135},           // six lines, 135
        {twelve, 175},        // twelve lines, 195: more than the tallest holds, the tallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        LevelFixture level;
        level.params.GameComplete.level_compl_ind = 30;
        level.app.mStringProperties["IDS_GAME_BONUS_WINDOW_55"] = c.text; // the tips (55 on) share one text
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
        TGame& game = level.Start();
        game.OpenTutorialWindow(60);
        ASSERT_NE(game.tutorialWindow, nullptr);
        Own(game);
        TGame_tutorial& w = *game.tutorialWindow;
        EXPECT_EQ(w.yesY, 122 - (175 - c.height));
        ASSERT_NE(w.windowImage.ToImage(), nullptr);
        EXPECT_EQ(w.windowImage.ToImage()->GetHeight(), c.height);
        window.reset();
    }
    Res::FONT_ARIAL_11 = nullptr;
}

// Tutorials of fifteen steps that all wait for a click on what they allow, against fake devices.
class TutorialInputTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root.Path());
        std::filesystem::create_directories("data/properties");
        std::ofstream out("data/properties/game_tutorial.xml");
        out << "<Game><Tutorial>";
        for (int level = 1; level <= 3; ++level) {
            out << "<Level_" << level << ">";
            for (int i = 0; i < 15; ++i) out << "<Step_" << i << " x=\"10\" y=\"10\"/>";
            out << "</Level_" << level << ">";
        }
        out << "</Tutorial></Game>";
        out.close();
        params.GameComplete.level_compl_ind = 30;
        Start();
        g = game.get();
        g->halted = false;
        std::vector<Object*> firstList; // the level's first collection leaves the carried things out
        g->CollectAllDrawables(firstList);
        counter = &Add("counter", DeviceRole::OrderCounter, 0, 0, 50, 50);
        first = &Add("stove 1", DeviceRole::Stove, 100, 0, 50, 50);
        second = &Add("stove 2", DeviceRole::Stove, 200, 0, 50, 50);
        world.freeCounter = counter;
    }
    void TearDown() override {
        window.reset();
        std::filesystem::current_path(previous);
    }
    TGame_tutorial& Open(int text) {
        g->tutorialText = text;
        g->tutorialStep = text + 1;
        g->TickTutorial();
        window.reset(g->tutorialWindow);
        trace.clear();
        return *g->tutorialWindow;
    }
    Kivo::Test::TempDir root;
    std::filesystem::path previous;
    std::unique_ptr<Kivo::Widget> window;
    TGame* g = nullptr;
    FakeDevice *counter, *first, *second;
};

TEST_F(TutorialInputTest, OnlyTheAllowedObjectTakesTheClick) {
    TGame_tutorial& w = Open(3); // the first stove
    ASSERT_EQ(g->tutorialAllowed.size(), 1u);
    EXPECT_EQ(g->tutorialAllowed[0], first);
    w.MouseDown(210, 10, 1); // the second stove is not allowed
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "click stove 2"), 0);
    w.MouseDown(110, 10, 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "click stove 1"), 1);
    // A stove that has not acknowledged the click keeps the window open.
    EXPECT_EQ(w.result, -1);
}

TEST_F(TutorialInputTest, TheSendingStepWantsTheRightButton) {
    HandObject& food = Food(1, *second, true);
    TGame_tutorial& w = Open(11); // the food placed last on the second stove
    ASSERT_EQ(g->tutorialAllowed.size(), 1u);
    EXPECT_EQ(g->tutorialAllowed[0], &food);
    w.MouseDown(int(food.x) + 2, int(food.y) + 2, 1);
    EXPECT_EQ(w.result, -1);
    EXPECT_EQ(g->tutorialAllowed.size(), 1u);
    w.MouseDown(int(food.x) + 2, int(food.y) + 2, -1);
    EXPECT_TRUE(g->tutorialAllowed.empty());
    EXPECT_EQ(w.result, 1); // the window pressed its own OK
}

TEST_F(TutorialInputTest, LaterTutorialsAllowTheirMachinesPartsInOrder) {
    FakeDevice& machine = Add("upgrader", DeviceRole::FoodUpgrade, 300, 0, 50, 50);
    FakeDevice& zone = Add("upgrader zone", DeviceRole::Other, 300, 60, 50, 20);
    FakeDevice& dishes = Add("dishes", DeviceRole::SideDish, 400, 0, 50, 50);
    FakeDevice& button = Add("dish button", DeviceRole::Other, 400, 60, 20, 20);
    world.clickZones[DeviceRole::FoodUpgrade] = {&zone};
    world.orderButtons[&dishes] = {&button};
    FakeDevice& hireButton = Add("hire", DeviceRole::FolderButton, 10, 520, 60, 60);
    FakeDevice& waiter = Add("waiter", DeviceRole::StaffMember, 500, 0, 20, 40);
    FakeDevice& cook = Add("cook", DeviceRole::StaffMember, 520, 0, 20, 40);
    FakeDevice& helper = Add("helper", DeviceRole::StaffMember, 540, 0, 20, 40);
    world.staffOf[DeviceRole::Stove] = {&cook, &helper};
    world.staffOf[DeviceRole::OrderCounter] = {&waiter};
    HandObject& placed = Food(2, machine, false); // a machine holds its one food by its placed id
    const int dish = g->CreateHandObject('f', 12);
    world.slots[&dishes] = {dish};
    struct Case {
        int level, text;
        std::vector<Object*> allowed;
    } cases[] = {
        {2, 0, {&hireButton}},
        {2, 9, {&helper}}, // the stove family's second member, not the second of all staff
        {2, 7, {&machine, &zone}},
        {2, 10, {&placed, &machine, &zone}},
        {2, 12, {&placed}},
        {3, 2, {&button}},
        {3, 4, {g->FindHandObject(dish)}},
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        Levels_Manager::GetInstance().currentLevel = c.level;
        window.reset();
        g->tutorialWindowShown = false;
        g->tutorialWindow = nullptr;
        Open(c.text);
        EXPECT_EQ(g->tutorialAllowed, c.allowed) << c.level << " " << c.text;
    }
}

} // namespace

namespace {

// On the shipped first level, the tutorial's step 12 waits for the served
// client's coin: its arrival at the money counter moves the tutorial on.
TEST(TutorialOnALevel, TheFirstTutorialsStep12AdvancesWhenMoneyArrives) {
    struct Case {
        int step, after;
    };
    for (const Case& k : {Case{12, 13}, Case{11, 11}, Case{13, 13}}) {
        PlayTest::ShippedLevel level(1);
        TGame& game = level.Start();
        ASSERT_TRUE(game.IsTutorialActive());
        ASSERT_EQ(game.GetTutorialNumber(), 1);
        game.tutorialStep = k.step;
        const int cash = game.cash;
        Client& c = *game.Clients()->SpawnClient();
        c.coinPrice = 7, c.coinFlying = true, c.coinEffect = -1; // the coin has landed
        c.Update(int(game.Clients()->clients.size()) - 1);
        EXPECT_EQ(game.cash, cash + 7);
        EXPECT_EQ(game.tutorialStep, k.after) << k.step;
    }
    PlayTest::ShippedLevel later(2); // no tutorial: money is only money
    TGame& game = later.Start();
    ASSERT_FALSE(game.IsTutorialActive());
    game.tutorialStep = 12;
    game.AddMoney(5);
    EXPECT_EQ(game.tutorialStep, 12);
}

} // namespace
