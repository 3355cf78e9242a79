#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/shell/Res.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/game/shell/DataRoot.h"
#include "engine/widgets/DialogButton.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/PauseMenu.h"
#include "tests/game/ui/FakeUiHost.h"

namespace {

using namespace UiTest;

// Frames and ticks as the application runs them, until the log grows by a stage call or the frames run out.
void Frames(FakeUiHost& host, PauseMenu& menu, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++host.app.mUpdateCount;
        menu.UpdateF(1.0f);
        menu.Update();
    }
}

int CountPrefix(const Log& log, const std::string& prefix) {
    int n = 0;
    for (const auto& line : log) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(PauseMenu, ButtonsLeaveWithTheirCodes) {
    struct Case {
        int mode;
        int button;
        Log stage; // stage calls, in order
    };
    const Case cases[] = {
        {Levels_Manager::kStory, PauseMenu::ResumeButton, {"pop 8 0"}},
        {Levels_Manager::kStory, PauseMenu::MainMenuButton, {"popto MainMenu 0 -1"}},
        {Levels_Manager::kStory, PauseMenu::RestartButton, {"pop 9 -1"}},
        {Levels_Manager::kSurvival, PauseMenu::RestartButton, {"pop 9 -1"}},
        {Levels_Manager::kRelax, PauseMenu::RestartButton, {"push Relax_sure 0"}},
        {Levels_Manager::kStory, PauseMenu::HelpButton, {"push Help -1"}},
        {Levels_Manager::kStory, PauseMenu::OptionsButton, {"push Options 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        FakeUiHost host;
        Levels_Manager::GetInstance().SetMode(c.mode);
        PauseMenu menu(host);
        Frames(host, menu, 200); // open
        host.log.clear();
        menu.ButtonDepress(c.button);
        Frames(host, menu, 600);
        Log stage;
        for (const auto& line : host.log)
            if (line.rfind("pop", 0) == 0 || line.rfind("push", 0) == 0) stage.push_back(line);
        EXPECT_EQ(stage, c.stage);
        EXPECT_EQ(host.log.front(), "sound Button_Click");
        EXPECT_EQ(Has(host.log, "sound FadeOutMusic"),
                  c.button == PauseMenu::MainMenuButton || (c.button == PauseMenu::RestartButton && c.mode != Levels_Manager::kRelax));
    }
}

TEST(PauseMenu, ResumeWaitsForTheSlideAndTheVeil) {
    FakeUiHost host;
    PauseMenu menu(host);
    Frames(host, menu, 300);
    EXPECT_EQ(menu.dimmer->current, 100);
    menu.KeyDown(27); // Escape is Resume, click and all
    EXPECT_TRUE(Has(host.log, "sound Button_Click"));
    EXPECT_EQ(menu.closeLetter, 'R');
    bool poppedEarly = false;
    for (int i = 0; i < 600 && !Has(host.log, "pop 8 0"); ++i) {
        poppedEarly |= menu.dimmer->current > 0 && Has(host.log, "pop 8 0");
        Frames(host, menu, 1);
    }
    EXPECT_TRUE(Has(host.log, "pop 8 0"));
    EXPECT_FALSE(poppedEarly);
    EXPECT_EQ(menu.dimmer->current, 0);
    Frames(host, menu, 100);
    EXPECT_EQ(CountPrefix(host.log, "pop"), 1);
}

TEST(PauseMenu, MainMenuDuringAResumeSlideWins) {
    FakeUiHost host;
    PauseMenu menu(host);
    Frames(host, menu, 300);
    menu.ButtonDepress(PauseMenu::ResumeButton);
    Frames(host, menu, 2);
    menu.ButtonDepress(PauseMenu::ResumeButton);
    EXPECT_EQ(menu.closeLetter, 'R');
    menu.ButtonDepress(PauseMenu::MainMenuButton);
    Frames(host, menu, 600);
    EXPECT_TRUE(Has(host.log, "popto MainMenu 0 -1"));
    EXPECT_FALSE(Has(host.log, "pop 8 0"));
}

TEST(PauseMenu, RelaxQuestionAndFreshOptions) {
    FakeUiHost host;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    PauseMenu menu(host);
    menu.ButtonDepress(PauseMenu::RestartButton);
    ASSERT_TRUE(menu.relaxQuestion);
    menu.OnActorClosed("Relax_sure", -1); // no: back to the open menu
    Frames(host, menu, 50);
    EXPECT_EQ(CountPrefix(host.log, "pop"), 0);
    menu.OnActorClosed("Relax_sure", 12);
    Frames(host, menu, 1);
    EXPECT_TRUE(Has(host.log, "sound FadeOutMusic"));
    EXPECT_TRUE(Has(host.log, "pop 9 -1"));

    host.log.clear();
    menu.ButtonDepress(PauseMenu::OptionsButton);
    Kivo::Widget* first = menu.optionsScreen;
    menu.OnActorClosed("Options", 0);
    EXPECT_EQ(menu.optionsScreen, first);
    menu.OnActorClosed("Options", 7); // the screen mode changed
    EXPECT_NE(menu.optionsScreen, first);
    EXPECT_EQ(CountPrefix(host.log, "push Options 0"), 2);
}

// The relax restart question over the open pause menu darkens the level no more than the
// menu alone does: a white level under the menu's dimmer (100 + its step 15) reads
// 255 * (255 - 115) / 255 = 140 in a corner no window covers.
TEST(PauseMenu, TheRelaxQuestionAddsNoSecondDim) {
    FakeUiHost host;
    host.app.mWidth = 800, host.app.mHeight = 600;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    PauseMenu menu(host);
    Frames(host, menu, 300);
    menu.ButtonDepress(PauseMenu::RestartButton);
    ASSERT_TRUE(menu.relaxQuestion);
    menu.relaxQuestion->AddedToManager(host.app.mWidgetManager.get()); // as the stage shows it
    for (int i = 0; i < 300; ++i) {
        ++host.app.mUpdateCount;
        menu.UpdateF(1.0f), menu.Update();
        menu.relaxQuestion->UpdateF(1.0f), menu.relaxQuestion->Update();
    }
    ASSERT_TRUE(menu.relaxQuestion->animation);
    ASSERT_EQ(menu.relaxQuestion->animation->GetAlpha(), 255);
    auto screen = Kivo::TestUtil::MakeFilled(host.app, 800, 600, 0xFFFFFFFFu);
    {
        Kivo::Graphics g(screen.get());
        menu.Draw(&g);
        menu.relaxQuestion->Draw(&g);
    }
    for (const auto& [x, y] : {std::pair{2, 2}, {797, 597}})
        EXPECT_EQ(screen->GetBits()[y * 800 + x] & 0xFFFFFFu, 0x8C8C8Cu) << x << "," << y;
}

TEST(PauseMenu, ButtonsShowOnceTheWindowIsOpaqueEnough) {
    FakeUiHost host;
    PauseMenu menu(host);
    EXPECT_FALSE(menu.resumeButton->visible);
    menu.UpdateF(1.0f);
    EXPECT_FALSE(menu.resumeButton->visible);
    Frames(host, menu, 300);
    EXPECT_TRUE(menu.resumeButton->visible);
    EXPECT_TRUE(menu.restartButton->visible);
    menu.MouseUp(0, 0, 1);
    EXPECT_TRUE(Has(host.log, "cursor system"));
}

// Each picture button's name stands centred under it, its baseline "Labels" dy below the
// picture's foot, riding with the window's slide.
TEST(PauseMenu, ThePictureButtonsAreNamedUnderThem) {
    ShellTest::DataRoot root;
    root.Write("data/properties/settings.xml",
               "<Settings><PauseMenu x=\"100\" y=\"50\"><Options x=\"30\" y=\"150\" pic_wid=\"72\" pic_hei=\"72\"/>"
               "<Help x=\"114\" y=\"150\" pic_wid=\"72\" pic_hei=\"72\"/>"
               "<Restart x=\"198\" y=\"150\" pic_wid=\"72\" pic_hei=\"72\"/><Labels dy=\"16\"/></PauseMenu></Settings>");
    FakeUiHost host;
    host.app.SetString("IDS_TOP_PAUSE_MENU_Options", "Opts"); // 20 px wide in the fake font
    host.app.SetString("IDS_TOP_PAUSE_MENU_Help", "Help");
    host.app.SetString("IDS_TOP_PAUSE_MENU_Restart", "Redo");
    Kivo::TestUtil::FakeFont font; // 8 px high blocks above the baseline, 5 a character
    Res::FONT_ARIAL_20 = Res::FONT_ARIAL_GOLD_NUMS_SMALL = &font;
    PauseMenu menu(host);
    Frames(host, menu, 300); // open and settled
    const int slide = int(menu.window->Value(WindowAnimation::OffsetY));
    Kivo::MemoryImage picture;
    picture.Create(800, 600);
    Kivo::Graphics g(&picture);
    menu.Draw(&g);
    Res::FONT_ARIAL_20 = Res::FONT_ARIAL_GOLD_NUMS_SMALL = nullptr;
    const int baseline = 50 + 150 + 72 + 16 + slide;
    for (int left : {100 + 30 + 36 - 10, 100 + 114 + 36 - 10, 100 + 198 + 36 - 10}) {
        SCOPED_TRACE(left);
        // The name's white over the veil's black.
        const auto white = [&](int x, int y) { return (picture.GetBits()[y * 800 + x] & 0xFFFFFFu) == 0xFFFFFFu; };
        EXPECT_TRUE(white(left, baseline - 1));      // the first letter's block
        EXPECT_TRUE(white(left + 18, baseline - 8)); // the last one's, at its top
        EXPECT_FALSE(white(left - 1, baseline - 1)); // nothing before the name
        EXPECT_FALSE(white(left + 20, baseline - 1)); // nor after it
        EXPECT_FALSE(white(left, baseline));          // nor under its baseline
    }
}

} // namespace
