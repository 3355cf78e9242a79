#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/RecordingWidget.h"

namespace Kivo {
namespace {

using TestUtil::CallLog;
using TestUtil::RecordingWidget;

std::vector<std::string> Names(const WidgetContainer& container) {
    std::vector<std::string> names;
    for (Widget* child : container.children) names.push_back(static_cast<RecordingWidget*>(child)->name);
    return names;
}

class WidgetContainerTest : public ::testing::Test {
protected:
    KivoAppBase app;
    WidgetManager& manager = *app.mWidgetManager;
    CallLog log;
};

TEST_F(WidgetContainerTest, ZOrderInsertionAndMoves) {
    RecordingWidget a("a", log), b("b", log), c("c", log), d("d", log);
    b.zOrder = c.zOrder = d.zOrder = 5;
    manager.AddWidget(&b);
    manager.AddWidget(&a); // z 0 goes under the two z-5 widgets
    manager.AddWidget(&c);
    manager.AddWidget(&d);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "b", "c", "d"}));
    manager.BringToBack(&d);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "d", "b", "c"}));
    manager.BringToFront(&d);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "b", "c", "d"}));
    manager.PutBehind(&d, &b);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "d", "b", "c"}));
    manager.PutInFront(&d, &b);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "b", "d", "c"}));
    // Order cannot be broken: a z-0 widget never goes in front of z-5 ones.
    manager.PutInFront(&a, &c);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"a", "b", "d", "c"}));
    RecordingWidget stranger("x", log);
    EXPECT_FALSE(manager.BringToFront(&stranger));
    EXPECT_FALSE(manager.RemoveWidget(&stranger));
}

TEST_F(WidgetContainerTest, RemovingDuringUpdateSkipsNothing) {
    struct Case {
        const char* what;
        int remover;  // index of the widget that removes
        int removed;  // index of the widget it removes
        std::vector<std::string> updated;
    };
    const Case cases[] = {
        {"itself", 1, 1, {"w0:Update", "w1:Update", "w2:Update", "w3:Update"}},
        {"the next sibling", 1, 2, {"w0:Update", "w1:Update", "w3:Update"}},
        {"an earlier sibling", 2, 0, {"w0:Update", "w1:Update", "w2:Update", "w3:Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog calls;
        std::vector<std::unique_ptr<RecordingWidget>> widgets;
        for (int i = 0; i < 4; ++i) {
            widgets.push_back(std::make_unique<RecordingWidget>("w" + std::to_string(i), calls));
            manager.AddWidget(widgets.back().get());
        }
        RecordingWidget* removed = widgets[size_t(c.removed)].get();
        widgets[size_t(c.remover)]->onUpdate = [&] { manager.RemoveWidget(removed); };
        calls.clear();
        manager.UpdateFrame();
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& s) { return s.find(":Update") == std::string::npos; }),
                    calls.end());
        EXPECT_EQ(calls, c.updated);
        manager.RemoveAllWidgets();
    }
}

TEST_F(WidgetContainerTest, UpdatedOncePerTickAndOnlyWithUpdateFlag) {
    RecordingWidget a("a", log), b("b", log);
    manager.AddWidget(&a);
    manager.AddWidget(&b);
    b.flagsMod.removeFlags = WidgetFlag::Update;
    log.clear();
    manager.UpdateFrame();
    ModalFlags flags;
    a.UpdateAll(flags); // a second visit in the same tick
    EXPECT_EQ(log, CallLog{"a:Update"});
    EXPECT_EQ(manager.updateCount, 1);
}

TEST_F(WidgetContainerTest, TranslucentWidgetRedrawsDownToFirstOpaqueCover) {
    manager.width = 100;
    manager.height = 100;
    RecordingWidget back("back", log, 0, 0, 100, 100), cover("cover", log, 0, 0, 50, 50),
        clear("clear", log, 0, 0, 50, 50), glass("glass", log, 10, 10, 20, 20), above("above", log, 25, 25, 10, 10),
        apart("apart", log, 60, 60, 10, 10);
    clear.hasTransparencies = true;
    glass.hasAlpha = true;
    for (RecordingWidget* w : {&back, &cover, &clear, &glass, &above, &apart}) manager.AddWidget(w);
    for (Widget* w : manager.children) w->dirty = false;

    glass.MarkDirty();
    EXPECT_FALSE(back.dirty); // hidden behind the opaque cover
    EXPECT_TRUE(cover.dirty);
    EXPECT_TRUE(clear.dirty);
    EXPECT_TRUE(glass.dirty);
    EXPECT_TRUE(above.dirty);
    EXPECT_FALSE(apart.dirty);
}

TEST_F(WidgetContainerTest, NestedMarkClimbsWithoutSiblings) {
    RecordingWidget top("top", log, 0, 0, 50, 50), topSibling("ts", log, 0, 0, 50, 50), mid("mid", log),
        midSibling("ms", log), leaf("leaf", log), leafSibling("ls", log);
    manager.AddWidget(&top);
    top.AddWidget(&mid);
    top.AddWidget(&midSibling);
    mid.AddWidget(&leaf);
    mid.AddWidget(&leafSibling);
    manager.AddWidget(&topSibling); // overlaps top, above it
    for (RecordingWidget* w : {&top, &topSibling, &mid, &midSibling, &leaf, &leafSibling}) w->dirty = false;
    leaf.MarkDirty();
    EXPECT_TRUE(leaf.dirty && mid.dirty && top.dirty && manager.dirty);
    EXPECT_FALSE(leafSibling.dirty || midSibling.dirty);
    EXPECT_TRUE(topSibling.dirty); // overlap spreading among top-level widgets
}

TEST_F(WidgetContainerTest, IsBelowFollowsDrawingOrder) {
    RecordingWidget lower("lower", log), upper("upper", log), child("child", log);
    manager.AddWidget(&lower);
    manager.AddWidget(&upper);
    lower.AddWidget(&child);
    EXPECT_TRUE(manager.IsBelow(&child, &upper));
    EXPECT_FALSE(manager.IsBelow(&upper, &child));
    EXPECT_TRUE(manager.IsBelow(&lower, &child));
    RecordingWidget stranger("x", log);
    EXPECT_FALSE(manager.IsBelow(&stranger, &upper));
}

TEST_F(WidgetContainerTest, BelowModalFlagsApplyBeforeTheBaseModalWidget) {
    RecordingWidget under("under", log), modal("modal", log), over("over", log);
    manager.AddWidget(&under);
    manager.AddWidget(&modal);
    manager.AddWidget(&over);
    manager.AddBaseModal(&modal, WidgetFlagsMod{0, WidgetFlag::Update});
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(log, (CallLog{"modal:Update", "over:Update"}));
    manager.RemoveBaseModal(&modal);
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(log, (CallLog{"under:Update", "modal:Update", "over:Update"}));
}

TEST_F(WidgetContainerTest, AttachAndDetachTellTheWholeSubtreeOnce) {
    RecordingWidget parentWidget("p", log), child("c", log);
    parentWidget.AddWidget(&child); // detached: no manager yet
    EXPECT_EQ(log, CallLog{});
    manager.AddWidget(&parentWidget);
    EXPECT_EQ(child.manager, &manager);
    EXPECT_EQ(log, (CallLog{"c:Added", "p:Added"}));
    manager.SetFocus(&child);
    log.clear();
    manager.RemoveWidget(&parentWidget);
    EXPECT_EQ(log, (CallLog{"c:LostFocus", "c:Removed", "p:Removed"}));
    EXPECT_EQ(child.manager, nullptr);
    EXPECT_EQ(manager.focusWidget, nullptr);
}

} // namespace
} // namespace Kivo
