#include <gtest/gtest.h>

#include "engine/widgets/DialogButton.h"
#include "game/play/Task_UI_tablo.h"
#include "game/play/Task_dialog.h"
#include "game/shell/WindowAnimation.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

class TaskDialogTest : public LevelFixture, public ::testing::Test {};

TEST_F(TaskDialogTest, OkShowsOnlyFromTheAlphaThreshold) {
    Start();
    Task_dialog dialog;
    bool seenHidden = false;
    int frames = 0;
    while (dialog.window->GetAlpha() < 255 && ++frames < 10000) {
        dialog.UpdateF(1.0f);
        dialog.Update();
        EXPECT_EQ(dialog.okButton->visible, dialog.window->GetAlpha() >= 200);
        seenHidden = seenHidden || !dialog.okButton->visible;
    }
    EXPECT_TRUE(seenHidden);
    EXPECT_TRUE(dialog.okButton->visible);
    while (dialog.window->HasKeysLeft() && ++frames < 10000) dialog.UpdateF(1.0f);
    EXPECT_EQ(dialog.SlideOffset(), 0); // settled where the slide ends
}

TEST_F(TaskDialogTest, OkDuringTheSlideStillEndsWith1000) {
    Start();
    Task_dialog dialog;
    dialog.UpdateF(1.0f);
    dialog.Update();
    dialog.ButtonDepress(0);
    int frames = 0;
    while (dialog.result != 1000 && ++frames < 10000) {
        dialog.UpdateF(1.0f);
        dialog.Update();
    }
    EXPECT_EQ(dialog.result, 1000);
}

TEST_F(TaskDialogTest, BoardHaltsPlayUnlessTheLevelHasItsResult) {
    TGame& g = Start();
    Task_UI_tablo board;
    board.Init();
    EXPECT_EQ(board.hitPriority, 101);
    for (char letter : {'c', 'l'}) {
        g.resultLetter = letter, g.halted = false;
        board.OnClick();
        EXPECT_EQ(g.resultLetter, letter);
        EXPECT_FALSE(g.halted);
    }
    g.resultLetter = 'i';
    board.OnClick();
    EXPECT_EQ(g.resultLetter, 'p');
    EXPECT_TRUE(g.halted);
    EXPECT_TRUE(Has("cursor 0"));
}

TEST_F(TaskDialogTest, ResumingKeepsAnOpenPauseMenuHalted) {
    TGame& g = Start();
    FakeScreen menu;
    g.halted = true, g.pauseMenu = &menu;
    g.taskList->ResumeAfterDialog();
    EXPECT_TRUE(g.halted);
    g.pauseMenu = nullptr;
    g.taskList->ResumeAfterDialog();
    EXPECT_FALSE(g.halted);
}

} // namespace
} // namespace PlayTest
