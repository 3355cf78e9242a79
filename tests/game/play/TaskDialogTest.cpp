#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/play/TGameWidget.h"
#include "game/play/Task_UI_tablo.h"
#include "game/play/Task_dialog.h"
#include "game/shell/WindowAnimation.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/game/play/HandFixture.h"
#include "tests/support/ImageTestUtil.h"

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

// Over a white level the board's veil, added once, reads 255 * (255 - 115) / 255 = 140 in
// the corners no window covers: the one dim every window of the game lays behind itself.
// The board stands in the middle of the screen, as the level opens it, and still darkens all of it.
TEST_F(TaskDialogTest, DarkensTheLevelBehindAsEveryWindowDoes) {
    Start();
    Task_dialog dialog;
    dialog.Resize(300, 250, 200, 100);
    for (int frames = 0; frames < 400; ++frames) dialog.UpdateF(1.0f), dialog.Update();
    ASSERT_EQ(dialog.window->GetAlpha(), 255);
    auto screen = Kivo::TestUtil::MakeFilled(*Kivo::gKivoApp, 800, 600, 0xFFFFFFFFu);
    {
        Kivo::Graphics g(screen.get());
        g.Translate(dialog.x, dialog.y); // as the widget manager draws it
        dialog.Draw(&g);
    }
    const int right = std::min(Kivo::gKivoApp->mWidth, 800) - 3, lower = std::min(Kivo::gKivoApp->mHeight, 600) - 3;
    for (const auto& [x, y] : {std::pair{2, 2}, {right, lower}})
        EXPECT_EQ(screen->GetBits()[y * 800 + x] & 0xFFFFFFu, 0x8C8C8Cu) << x << "," << y;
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

// The application's nested loop as a script: each step runs onStep.
class SteppedApp : public Kivo::KivoAppBase {
public:
    int steps = 0;
    std::function<void()> onStep;
    bool UpdateStep(bool* updated) override {
        if (updated) *updated = true;
        ++steps;
        if (onStep) onStep();
        return steps < 5000;
    }
};

TEST(TaskDialogModal, TheBoardWaitsForTheDialogWithTheLevelHaltedAndThenResumes) {
    LevelFixture level;
    {
        TGameWidget host;
        TGame& g = *host.game;
        g.halted = false, g.resultLetter = 'i';
        Task_UI_tablo board;
        board.Init();
        SteppedApp app; // the nested loop's steps come from here
        int haltedSteps = 0, pressedAt = -1;
        app.onStep = [&] {
            Task_dialog* dialog = dynamic_cast<Task_dialog*>(host.taskDialog);
            ASSERT_NE(dialog, nullptr);
            haltedSteps += g.halted ? 1 : 0;
            dialog->UpdateF(1.0f);
            dialog->Update();
            if (app.steps == 20) dialog->ButtonDepress(0), pressedAt = app.steps;
        };
        board.OnClick();
        // The click returned only once the dialog had closed with 1000, a while after OK.
        EXPECT_EQ(pressedAt, 20);
        EXPECT_GT(app.steps, 20);
        EXPECT_LT(app.steps, 5000);
        EXPECT_EQ(haltedSteps, app.steps); // halted for every step of the wait
        EXPECT_FALSE(g.halted);
        EXPECT_EQ(host.taskDialog, nullptr);
        app.onStep = nullptr;
    }
    Kivo::gKivoApp = &level.app;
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
