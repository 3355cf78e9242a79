#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/DebugOutput.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/Stage.h"
#include "game/shell/TMyDialog.h"
#include "tests/game/shell/ShellLog.h"

namespace {

using namespace ShellTest;

class TMyDialogTest : public ::testing::Test {
protected:
    Kivo::KivoAppBase app;
    Kivo::WidgetManager& manager = *app.mWidgetManager;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    CallLog log;
    LoggingListener owner{"owner", log};

    void SetUp() override { manager.AddWidget(&stage); }
    void TearDown() override {
        manager.RemoveAllWidgets(false, false);
        app.ProcessDeferredDeletes();
    }
    TMyDialog* Show(bool closeOnAdd = false) {
        auto* dialog = new TMyDialog();
        dialog->closeOnAdd = closeOnAdd;
        dialog->windowX = 100, dialog->windowY = 50;
        dialog->yesX = 10, dialog->yesY = 20, dialog->noX = 60, dialog->noY = 20;
        dialog->Resize(0, 0, app.mWidth, app.mHeight);
        stage.Push("Sure", dialog, &owner, false, 0);
        log.clear();
        return dialog;
    }
    // One application step: an update and a smooth update of a whole frame.
    void Step() {
        manager.UpdateFrame();
        manager.UpdateFrameF(1.0f);
        app.ProcessDeferredDeletes();
    }
    int StepsUntilClosed(int limit = 200) {
        for (int step = 1; step <= limit; ++step) {
            Step();
            if (!log.empty()) return step;
        }
        return 0;
    }
};

TEST_F(TMyDialogTest, ButtonsLieOffScreenUntilPlaced) {
    auto* dialog = new TMyDialog();
    EXPECT_EQ(dialog->yesButton->x, -1100);
    EXPECT_EQ(dialog->noButton->y, -1100);
    EXPECT_EQ(dialog->width, app.mWidth);
    delete dialog;
}

TEST_F(TMyDialogTest, TheAnswerComesOnlyAfterTheClosingAnimation) {
    struct Case {
        int button; // -1: Escape
        const char* answer;
    };
    for (const Case& c : {Case{0, "owner:Closed Sure 12"}, Case{1, "owner:Closed Sure -1"}, Case{-1, "owner:Closed Sure -1"}}) {
        TMyDialog* dialog = Show();
        for (int i = 0; i < 40; ++i) Step(); // fully open
        EXPECT_TRUE(dialog->yesButton->visible);
        if (c.button < 0) dialog->KeyDown(27);
        else dialog->ButtonDepress(c.button);
        EXPECT_TRUE(log.empty());
        // The closing channels take 32 smooth updates; the next update sees the finish.
        EXPECT_EQ(StepsUntilClosed(), 34) << c.button;
        EXPECT_EQ(log, CallLog{c.answer});
    }
}

TEST_F(TMyDialogTest, AnExclusiveScreenPushedOverTheDialogClosesItAsANo) {
    LoggingScreen menu{"Menu", log}, loading{"Loading", log};
    stage.Push("Menu", &menu, &owner, true, 0);
    Show();
    for (int i = 0; i < 40; ++i) Step();
    stage.Push("Loading", &loading, &owner, true, 0);
    Step(); // the dialog has deleted itself
    EXPECT_EQ(log, (CallLog{"owner:Covered Sure", "owner:Added Loading", "Menu:out", "owner:Closed Sure -1", "Loading:in"}));
    log.clear();
    stage.Pop(11, 0);
    EXPECT_EQ(log, (CallLog{"Loading:out", "owner:Closed Loading 11", "owner:Uncovered Menu 11", "Menu:in"}));
    EXPECT_EQ(StageChildren(stage), "Menu");
    stage.Pop(0, 0);
}

TEST_F(TMyDialogTest, ButtonsShowOnlyFromAlpha200InBothDirections) {
    TMyDialog* dialog = Show();
    std::vector<std::pair<int, bool>> seen; // alpha, buttons visible
    for (int i = 0; i < 40; ++i) {
        Step();
        seen.emplace_back(dialog->animation->GetAlpha(), dialog->yesButton->visible);
    }
    dialog->ButtonDepress(1);
    for (int i = 0; i < 30; ++i) {
        Step();
        seen.emplace_back(dialog->animation->GetAlpha(), dialog->yesButton->visible);
    }
    for (const auto& [alpha, visible] : seen) EXPECT_EQ(visible, alpha >= 200) << alpha;
    EXPECT_EQ(dialog->noButton->x, 100 + 60);
}

TEST_F(TMyDialogTest, CloseOnAddAnswersNoRightAway) {
    TMyDialog* dialog = Show(true);
    EXPECT_EQ(dialog->result, 2);
    EXPECT_GT(StepsUntilClosed(), 0);
    EXPECT_EQ(log, CallLog{"owner:Closed Sure -1"});
}

} // namespace

#include "game/shell/Res.h"

namespace {

TEST_F(TMyDialogTest, ButtonsDrawFromTheirOwnImagesOnlyWhileTheWindowStandsOpen) {
    Kivo::MemoryImage* component = nullptr;
    auto picture = std::make_unique<Kivo::MemoryImage>(&app);
    component = picture.get();
    Res::IMAGE_BUTTON_MEDIUM_0 = component;
    TMyDialog* dialog = Show();
    EXPECT_EQ(dialog->yesButton->componentImage, component);
    for (int i = 0; i < 40; ++i) Step(); // the opening has run out
    EXPECT_EQ(dialog->yesButton->componentImage, nullptr);
    dialog->ButtonDepress(0);
    Step();
    EXPECT_EQ(dialog->yesButton->componentImage, component); // closing: back to the component image
    stage.RemoveAllActors();
    Res::IMAGE_BUTTON_MEDIUM_0 = nullptr;
}

} // namespace

namespace {

// The trace line of the smooth update comes while the window moves, not for every
// frame it then stands open.
TEST_F(TMyDialogTest, TheUpdateTraceStopsOnceTheOpeningHasRunOut) {
    auto count = [](const std::string& text) {
        int lines = 0;
        for (size_t at = text.find(" MyDialog Update "); at != std::string::npos; at = text.find(" MyDialog Update ", at + 1))
            ++lines;
        return lines;
    };
    const bool enabled = Kivo::Platform::IsDebugOutputEnabled();
    Kivo::Platform::SetDebugOutputEnabled(true);
    testing::internal::CaptureStderr();
    Show();
    Step();
    const int opening = count(testing::internal::GetCapturedStderr());
    for (int i = 0; i < 40; ++i) Step(); // the opening runs out
    testing::internal::CaptureStderr();
    for (int i = 0; i < 100; ++i) Step();
    const int standing = count(testing::internal::GetCapturedStderr());
    Kivo::Platform::SetDebugOutputEnabled(enabled);
    EXPECT_EQ(opening, 1);
    EXPECT_EQ(standing, 0);
    stage.RemoveAllActors();
}

} // namespace
