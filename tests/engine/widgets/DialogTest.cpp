#include <gtest/gtest.h>

#include <functional>

#include "engine/display/DDInterface.h"
#include "engine/platform/WindowMessages.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/Attached.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

// An application whose main loop is a script: each step runs onStep and says whether to go on.
class ScriptedApp : public KivoAppBase {
public:
    int steps = 0;
    int stepLimit = 100;
    std::function<void()> onStep;
    std::vector<int> killed;

    ScriptedApp() {
        mDDInterface = std::make_unique<DDInterface>(this);
        mDDInterface->SetFormat32();
    }
    bool UpdateStep(bool* updated) override {
        if (updated) *updated = true;
        ++steps;
        if (onStep) onStep();
        return steps < stepLimit;
    }
    bool KillDialog(int dialogId) override {
        killed.push_back(dialogId);
        return true;
    }
};

class RecordingDialogListener : public DialogListener {
public:
    std::vector<std::string> calls;
    void DialogButtonPressed(int dialogId, int buttonId) override {
        calls.push_back("pressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void DialogButtonReleased(int dialogId, int buttonId) override {
        calls.push_back("released " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
};

class DialogTest : public ::testing::Test {
protected:
    ScriptedApp app;
    WidgetManager& manager = *app.mWidgetManager;
    TestUtil::FakeFont font{8, 10, 5};
    RecordingDialogListener listener;

    void SetUp() override { manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(0, 0, 800, 600)); }

    std::unique_ptr<Dialog> MakeDialog(int mode, Image* buttonImage = nullptr, const std::string& footer = "") {
        auto dialog = std::make_unique<Dialog>(nullptr, buttonImage, 9, true, "Head", "Some lines", footer, mode);
        dialog->SetHeaderFont(&font);
        dialog->SetLinesFont(&font);
        dialog->dialogListener = &listener;
        return dialog;
    }
    void Click(int clickX, int clickY) {
        manager.MouseMove(clickX, clickY);
        manager.MouseDown(clickX, clickY, 1);
        manager.MouseUp(clickX, clickY, 1);
    }
};

TEST_F(DialogTest, YesNoButtonsAlongTheBottomAndTheirResult) {
    auto dialog = MakeDialog(1);
    dialog->Resize(100, 50, 300, 200);
    ASSERT_TRUE(dialog->yesButton && dialog->noButton);
    EXPECT_EQ(dialog->yesButton->label, "YES");
    EXPECT_EQ(dialog->noButton->label, "NO");
    EXPECT_EQ(dialog->yesButton->GetRect(), Rect(124, 202, 122, 24));
    EXPECT_EQ(dialog->noButton->GetRect(), Rect(254, 202, 122, 24));
    TestUtil::Attached attached(manager, *dialog);
    EXPECT_TRUE(manager.HasWidget(dialog->yesButton.get()));
    EXPECT_TRUE(manager.IsBelow(dialog.get(), dialog->noButton.get()));
    Click(300, 210);
    EXPECT_EQ(dialog->result, 1001);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"pressed 9 1001", "released 9 1001"}));
}

TEST_F(DialogTest, ButtonsLeaveWithTheDialogAndFollowItsZOrder) {
    auto dialog = MakeDialog(2);
    EXPECT_EQ(dialog->yesButton->label, "OK");
    EXPECT_EQ(dialog->noButton->label, "CANCEL");
    Widget other;
    manager.AddWidget(dialog.get());
    manager.AddWidget(&other);
    manager.BringToFront(dialog.get());
    ASSERT_EQ(manager.children.size(), 4u);
    EXPECT_EQ(manager.children.front(), &other);
    manager.RemoveWidget(dialog.get());
    EXPECT_EQ(manager.children.size(), 1u);
    manager.RemoveWidget(&other);
}

TEST_F(DialogTest, OneFooterButton) {
    auto dialog = MakeDialog(3, nullptr, "Continue");
    dialog->Resize(0, 0, 300, 200);
    ASSERT_TRUE(dialog->yesButton);
    EXPECT_FALSE(dialog->noButton);
    EXPECT_EQ(dialog->yesButton->label, "Continue");
    EXPECT_EQ(dialog->yesButton->GetRect(), Rect(24, 152, 252, 24));
    auto none = MakeDialog(0);
    EXPECT_FALSE(none->yesButton);
}

TEST_F(DialogTest, PreferredHeight) {
    font.mAscentPadding = 2;
    auto dialog = std::make_unique<Dialog>(nullptr, nullptr, 1, false, "Head", "", "", 1);
    dialog->SetHeaderFont(&font);
    dialog->SetLinesFont(&font);
    // Insets 48, header 10 - 2, 8, buttons 24 + 8.
    EXPECT_EQ(dialog->GetPreferredHeight(300), 48 + 8 + 8 + 24 + 8);
    // Lines and a footer: + 10 after the header, one wrapped line (8 - 2 + 2), 8 and the footer's spacing.
    auto full = std::make_unique<Dialog>(nullptr, nullptr, 1, false, "Head", "abc", "Foot", 0);
    full->SetHeaderFont(&font);
    full->SetLinesFont(&font);
    EXPECT_EQ(full->GetPreferredHeight(300), 48 + 8 + 10 + 8 + 8 + 10);
}

TEST_F(DialogTest, ButtonLabelColoursDependOnTheButtonImage) {
    auto plain = MakeDialog(1);
    auto picture = TestUtil::MakeFilled(app, 3, 30, 0xFFFFFFFF);
    auto pictured = MakeDialog(1, picture.get());
    EXPECT_EQ(plain->yesButton->GetColor(0), Color(0, 0, 0));
    EXPECT_EQ(plain->noButton->GetColor(1), Color(0, 0, 0));
    EXPECT_EQ(pictured->yesButton->GetColor(0), Color(255, 255, 255));
    EXPECT_EQ(pictured->buttonHeight, 30);
    pictured->SetColor(4, Color(1, 2, 3));
    EXPECT_EQ(pictured->noButton->GetColor(1), Color(1, 2, 3));
}

TEST_F(DialogTest, DragStopsEightPixelsOffScreen) {
    auto dialog = MakeDialog(0);
    dialog->Resize(100, 100, 200, 100);
    TestUtil::Attached attached(manager, *dialog);
    manager.MouseDown(110, 110, 1);
    EXPECT_TRUE(dialog->dragging);
    manager.MouseMove(-500, 110);
    EXPECT_EQ(dialog->x, -8);
    manager.MouseMove(2000, 2000);
    EXPECT_EQ(dialog->x, 800 - 200 + 8);
    EXPECT_EQ(dialog->y, 600 - 100 + 8);
    manager.MouseUp(2000, 2000, 1);
    EXPECT_FALSE(dialog->dragging);
    EXPECT_EQ(app.mCursorNum, 0);
}

TEST_F(DialogTest, WaitForResultRunsNestedSteps) {
    auto dialog = MakeDialog(3, nullptr, "OK");
    dialog->Resize(0, 0, 300, 200);
    TestUtil::Attached attached(manager, *dialog);
    app.onStep = [&] {
        if (app.steps == 3) Click(150, 160); // the footer button
    };
    EXPECT_EQ(dialog->WaitForResult(true), 1000);
    EXPECT_EQ(app.steps, 3);
    EXPECT_EQ(app.killed, std::vector<int>{9});
}

TEST_F(DialogTest, WaitSurvivesTheDialogDeletedDuringAStep) {
    struct Case {
        const char* what;
        bool clickFirst; // the listener deletes it on the release
        int result;
    };
    const Case cases[] = {{"deleted without a result", false, Dialog::kNoResult},
                          {"deleted on its release", true, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.steps = 0;
        Dialog* dialog = MakeDialog(3, nullptr, "OK").release();
        dialog->Resize(0, 0, 300, 200);
        manager.AddWidget(dialog);
        app.onStep = [&] {
            if (app.steps != 2) return;
            if (c.clickFirst) Click(150, 160);
            manager.RemoveWidget(dialog);
            delete dialog;
        };
        EXPECT_EQ(dialog->WaitForResult(true), c.result);
        EXPECT_EQ(app.steps, 2);
    }
    EXPECT_TRUE(app.killed.empty());
}

TEST_F(DialogTest, WaitForResultEndsWithoutAResult) {
    struct Case {
        const char* what;
        bool attached;
        int stepLimit;
        int steps;
    };
    const Case cases[] = {
        {"removed elsewhere: at once", false, 100, 0},
        {"the application stops", true, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.steps = 0;
        app.stepLimit = c.stepLimit;
        auto dialog = MakeDialog(1);
        if (c.attached) manager.AddWidget(dialog.get());
        EXPECT_EQ(dialog->WaitForResult(false), Dialog::kNoResult);
        EXPECT_EQ(app.steps, c.steps);
        manager.RemoveWidget(dialog.get());
    }
    EXPECT_TRUE(app.killed.empty());
}

TEST_F(DialogTest, DrawnBoxWithShadow) {
    auto dialog = std::make_unique<Dialog>(nullptr, nullptr, 1, false, "", "", "", 0);
    dialog->SetHeaderFont(&font);
    dialog->SetLinesFont(&font);
    dialog->Resize(0, 0, 40, 40);
    auto target = TestUtil::MakeFilled(app, 40, 40, 0xFF646464);
    Graphics g(target.get());
    dialog->Draw(&g);
    // 'o' outline, 'f' fill, 's' the half-black shadow, '.' background.
    std::vector<std::string> expected(40, std::string(40, '.'));
    auto fill = [&](int left, int top, int w, int h, char c) {
        for (int row = top; row < top + h; ++row) expected[size_t(row)].replace(size_t(left), size_t(w), size_t(w), c);
    };
    fill(12, 12, 16, 16, 'o');
    fill(13, 13, 14, 14, 'f');
    fill(28, 24, 12, 4, 's');
    fill(24, 28, 16, 12, 's');
    EXPECT_EQ(TestUtil::Picture(*target, {{0xFF646464, '.'}, {0xFFFFFFFF, 'o'}, {0xFF505050, 'f'}, {0xFF323232, 's'}}),
              expected);
}

// The application's own main loop: queued window messages reach the dialog's button
// one per nested step, and the wait returns its result and kills the dialog.
TEST(DialogMainLoopTest, WaitForResultThroughTheApplicationLoop) {
    KivoAppBase app;
    TestUtil::FakeFont font{8, 10, 5};
    auto owned = std::make_unique<Dialog>(nullptr, nullptr, 12, true, "Head", "", "Go on", 3);
    Dialog* dialog = owned.get();
    dialog->SetHeaderFont(&font);
    dialog->SetLinesFont(&font);
    dialog->SetButtonFont(&font);
    dialog->Resize(100, 100, 300, 120);
    app.AddDialog(std::move(owned)); // owned by the application from here
    ASSERT_EQ(app.mWidgetManager->baseModalWidget, dialog);
    const Rect button = dialog->yesButton->GetRect();
    const intptr_t point = intptr_t((button.mX + 5) | ((button.mY + 5) << 16));
    for (uint32_t message : {Platform::WM_MOUSEMOVE, Platform::WM_LBUTTONDOWN, Platform::WM_LBUTTONUP})
        app.mDeferredMessages.push_back(Platform::WindowMessage{nullptr, message, 0, point});
    EXPECT_EQ(dialog->WaitForResult(true), Dialog::kYesButtonId);
    EXPECT_FALSE(app.mWidgetManager->HasWidget(dialog));
    EXPECT_EQ(app.mWidgetManager->baseModalWidget, nullptr);
    app.ProcessDeferredDeletes(); // the killed dialog waits there for the end of a step
}

} // namespace
} // namespace Kivo
