#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/RecordingWidget.h"

namespace Kivo {
namespace {

using TestUtil::CallLog;
using TestUtil::RecordingWidget;

class WidgetManagerTest : public ::testing::Test {
protected:
    KivoAppBase app;
    WidgetManager& manager = *app.mWidgetManager;
    CallLog log;
    // a at (0, 0), b at (20, 0), both 10 x 10.
    RecordingWidget a{"a", log, 0, 0, 10, 10};
    RecordingWidget b{"b", log, 20, 0, 10, 10};

    void SetUp() override {
        manager.AddWidget(&a);
        manager.AddWidget(&b);
        log.clear();
    }
    void TearDown() override { manager.RemoveAllWidgets(); }
};

TEST_F(WidgetManagerTest, ClickCountsMapToButtons) {
    struct Case {
        int clickCount;
        const char* down;
    };
    const Case cases[] = {
        {1, "a:Down 3,4 b0 c1 over"}, {2, "a:Down 3,4 b0 c2 over"}, {-1, "a:Down 3,4 b1 c1 over"},
        {-2, "a:Down 3,4 b1 c2 over"}, {3, "a:Down 3,4 b2 c1 over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickCount);
        manager.MouseDown(3, 4, c.clickCount);
        manager.MouseUp(3, 4, c.clickCount);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], c.down);
        EXPECT_EQ(manager.heldButtons, 0);
        EXPECT_EQ(manager.captureWidget, nullptr);
        log.clear();
    }
}

TEST_F(WidgetManagerTest, DragOffAndBackTogglesOverWhileCaptured) {
    manager.MouseMove(5, 5);
    manager.MouseDown(5, 5, 1);
    manager.MouseMove(25, 5); // over b, but a holds the capture
    manager.MouseUp(25, 5, 1);
    EXPECT_EQ(log, (CallLog{"a:Enter", "a:Down 5,5 b0 c1 over", "a:Drag 25,5", "a:Leave", "a:Up 25,5 b0 c1",
                            "b:Enter"}));
    log.clear();
    manager.MouseMove(5, 5);
    manager.MouseDown(5, 5, 1);
    manager.MouseMove(25, 5);
    manager.MouseMove(6, 6);
    manager.MouseUp(6, 6, 1);
    EXPECT_EQ(log, (CallLog{"b:Leave", "a:Enter", "a:Down 5,5 b0 c1 over", "a:Drag 25,5", "a:Leave",
                            "a:Drag 6,6", "a:Enter", "a:Up 6,6 b0 c1 over"}));
}

TEST_F(WidgetManagerTest, SecondButtonGoesToTheCaptureWidget) {
    manager.MouseDown(5, 5, 1);
    manager.MouseMove(25, 5);
    manager.MouseDown(25, 5, -1); // right press over b while the left is held on a
    manager.MouseUp(25, 5, 1);
    EXPECT_EQ(manager.captureWidget, &a);
    manager.MouseUp(25, 5, -1);
    EXPECT_EQ(manager.captureWidget, nullptr);
    // The press itself moves the hover to b; a receives it as the capture widget.
    EXPECT_EQ(log, (CallLog{"a:Enter", "a:Down 5,5 b0 c1 over", "a:Drag 25,5", "a:Leave", "b:Enter",
                            "a:Down 25,5 b1 c1", "a:Up 25,5 b0 c1", "a:Up 25,5 b1 c1"}));
}

TEST_F(WidgetManagerTest, HitTestRules) {
    RecordingWidget top("top", log, 0, 0, 10, 10);
    manager.AddWidget(&top);
    struct Case {
        const char* what;
        bool disabled;
        bool pointVisible;
        bool mouseVisible;
        Widget* expected;
    };
    const Case cases[] = {
        {"plain", false, true, true, &top},
        {"a disabled widget swallows the point", true, true, true, nullptr},
        {"an invisible point passes through", false, false, true, &a},
        {"a widget that cannot be hit passes through", false, true, false, &a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        top.disabled = c.disabled;
        top.pointVisible = c.pointVisible;
        top.mouseVisible = c.mouseVisible;
        EXPECT_EQ(manager.GetWidgetAt(5, 5), c.expected);
    }
    // Insets shrink the hit area; the right and bottom edges are exclusive.
    a.insets = Insets{2, 2, 2, 2};
    top.mouseVisible = false;
    EXPECT_EQ(manager.GetWidgetAt(1, 5), nullptr);
    EXPECT_EQ(manager.GetWidgetAt(7, 7), &a);
    EXPECT_EQ(manager.GetWidgetAt(8, 7), nullptr);
    manager.RemoveWidget(&top);
}

TEST_F(WidgetManagerTest, NestedWidgetGetsLocalPoints) {
    RecordingWidget child("child", log, 2, 3, 4, 4);
    b.AddWidget(&child);
    log.clear();
    manager.MouseDown(23, 4, 1);
    manager.MouseDrag(24, 5);
    manager.MouseUp(24, 5, 1);
    EXPECT_EQ(log, (CallLog{"child:Enter", "child:Down 1,1 b0 c1 over", "child:Drag 2,2", "child:Up 2,2 b0 c1 over"}));
    b.RemoveWidget(&child);
}

TEST_F(WidgetManagerTest, ModalDialogTakesFocusAndGivesItBack) {
    a.wantsFocus = true;
    manager.MouseDown(5, 5, 1);
    manager.MouseUp(5, 5, 1);
    EXPECT_EQ(manager.focusWidget, &a);
    RecordingWidget dialog("dialog", log, 40, 0, 10, 10);
    manager.AddWidget(&dialog);
    log.clear();
    manager.AddBaseModal(&dialog);
    EXPECT_EQ(log, (CallLog{"a:Leave", "a:LostFocus"}));
    EXPECT_EQ(manager.GetWidgetAt(5, 5), nullptr); // the mouse passes what lies below
    EXPECT_EQ(manager.GetWidgetAt(45, 5), &dialog);
    log.clear();
    manager.RemoveBaseModal(&a); // not the newest entry: nothing happens
    EXPECT_EQ(manager.baseModalWidget, &dialog);
    manager.RemoveBaseModal(&dialog);
    EXPECT_EQ(log, (CallLog{"a:GotFocus"}));
    EXPECT_EQ(manager.GetWidgetAt(5, 5), &a);
    manager.RemoveWidget(&dialog);
}

TEST_F(WidgetManagerTest, RemovedPreviousFocusIsNotRestored) {
    manager.SetFocus(&a);
    RecordingWidget dialog("dialog", log, 40, 0, 10, 10);
    manager.AddWidget(&dialog);
    manager.AddBaseModal(&dialog);
    manager.RemoveWidget(&a);
    log.clear();
    manager.RemoveBaseModal(&dialog);
    EXPECT_EQ(manager.focusWidget, nullptr);
    EXPECT_EQ(log, CallLog{});
    EXPECT_TRUE(manager.modalStack.empty());
    manager.RemoveWidget(&dialog);
}

TEST_F(WidgetManagerTest, StackedModalsPopThroughARemovedOne) {
    RecordingWidget first("first", log), second("second", log);
    manager.AddWidget(&first);
    manager.AddWidget(&second);
    manager.AddBaseModal(&first);
    manager.AddBaseModal(&second);
    manager.RemoveWidget(&first); // clears second's entry's previous base modal widget
    manager.RemoveBaseModal(&second);
    EXPECT_TRUE(manager.modalStack.empty());
    EXPECT_EQ(manager.baseModalWidget, nullptr);
    manager.RemoveWidget(&second);
}

TEST_F(WidgetManagerTest, KeysFocusAndTab) {
    manager.SetFocus(&a);
    a.tabNext = &b;
    b.tabPrev = &a;
    log.clear();
    manager.KeyDown(9);
    EXPECT_EQ(manager.focusWidget, &b);
    manager.KeyDown(9); // b has no tabNext: the focus stays
    EXPECT_EQ(manager.focusWidget, &b);
    manager.KeyDown(16);
    manager.KeyDown(9);
    EXPECT_EQ(manager.focusWidget, &a);
    EXPECT_EQ(log, (CallLog{"a:KeyDown 9", "a:LostFocus", "b:GotFocus", "b:KeyDown 9", "b:KeyDown 16",
                            "b:KeyDown 9", "b:LostFocus", "a:GotFocus"}));
    log.clear();
    // The window loses focus with Shift held: the release reaches the focus widget.
    manager.LostFocus();
    EXPECT_EQ(log, (CallLog{"a:KeyUp 9", "a:KeyUp 16", "a:LostFocus"}));
    EXPECT_EQ(manager.keyStates[16], 0);
    log.clear();
    manager.SetFocus(&b); // without window focus: no GotFocus yet
    EXPECT_EQ(log, (CallLog{"a:LostFocus"}));
    manager.GotFocus();
    EXPECT_EQ(log, (CallLog{"a:LostFocus", "b:GotFocus"}));
    log.clear();
    // Ctrl+TAB as a character goes to the Ctrl+TAB widget only; its key release is swallowed.
    manager.ctrlTabWidget = &a;
    manager.KeyDown(17);
    manager.KeyChar('\t');
    manager.KeyUp(9);
    manager.KeyChar('x');
    manager.MouseWheel(-120);
    manager.KeyDown(300); // out of the table: passed on, not recorded
    EXPECT_EQ(log, (CallLog{"b:KeyDown 17", "a:KeyChar 9", "b:KeyChar 120", "b:Wheel -120", "b:KeyDown 300"}));
}

TEST_F(WidgetManagerTest, DisablingAndHidingDropHoverCaptureAndFocus) {
    manager.SetFocus(&a);
    manager.MouseMove(5, 5);
    manager.MouseDown(5, 5, 1);
    log.clear();
    a.SetDisabled(true);
    EXPECT_EQ(log, (CallLog{"a:Leave", "a:Up 5,5 b0 c1", "a:LostFocus"}));
    EXPECT_EQ(manager.captureWidget, nullptr);
    EXPECT_EQ(manager.heldButtons, 0);
    manager.MouseUp(5, 5, 1);
    log.clear();
    a.SetDisabled(false); // enabled under the mouse: entered at once
    EXPECT_EQ(log, (CallLog{"a:Enter"}));
    log.clear();
    a.SetVisible(false);
    EXPECT_EQ(log, (CallLog{"a:Leave"}));
    EXPECT_EQ(manager.hoverWidget, nullptr);
    a.SetVisible(true);
    manager.MouseExit();
    EXPECT_EQ(manager.hoverWidget, nullptr);
}

TEST_F(WidgetManagerTest, MouseRectsMapAndShift) {
    manager.SetMouseRects(Rect(80, 60, 640, 480), Rect(0, 0, 640, 480));
    int mx = 0, my = 0;
    manager.RemapMouse(mx, my);
    EXPECT_EQ(mx, 80);
    EXPECT_EQ(my, 60);
    EXPECT_EQ(manager.width, 800);
    EXPECT_EQ(manager.height, 600);
    manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(0, 0, 400, 300));
    mx = 399, my = 1;
    manager.RemapMouse(mx, my);
    EXPECT_EQ(mx, 798);
    EXPECT_EQ(my, 2);
}

// A screen point of 800 x 600 goes to the window point that maps back to it: centred
// at its size in a 1024 x 768 window, and stretched over the whole window.
TEST_F(WidgetManagerTest, UnmapMouseFindsTheWindowPointOfAScreenPoint) {
    manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(112, 84, 800, 600));
    int mx = 0, my = 599;
    manager.UnmapMouse(mx, my);
    EXPECT_EQ(std::make_pair(mx, my), std::make_pair(112, 683));
    manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(0, 0, 1024, 768));
    mx = 1, my = 300;
    manager.UnmapMouse(mx, my);
    EXPECT_EQ(std::make_pair(mx, my), std::make_pair(2, 384)); // 1.28 rounds up; 384 is exact
    for (int x = 0; x < 800; ++x) {
        int wx = x, wy = x % 600;
        manager.UnmapMouse(wx, wy);
        manager.RemapMouse(wx, wy);
        ASSERT_EQ(std::make_pair(wx, wy), std::make_pair(x, x % 600));
    }
}

TEST_F(WidgetManagerTest, DismissOnClickWidgetLeavesAtAPressOutside) {
    manager.dismissOnClickWidget = &b;
    manager.MouseDown(5, 5, 1);
    EXPECT_FALSE(manager.HasWidget(&b));
    EXPECT_EQ(manager.dismissOnClickWidget, nullptr);
}

} // namespace
} // namespace Kivo
