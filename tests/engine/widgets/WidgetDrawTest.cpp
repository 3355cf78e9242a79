#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/engine/widgets/RecordingWidget.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::CallLog;
using TestUtil::Picture;
using TestUtil::RecordingWidget;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
const std::map<uint32_t, char> kLegend{{kBlack, '.'}, {kRed, 'r'}, {kGreen, 'g'}};

class WidgetDrawTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;
    WidgetManager& manager = *testApp.app.mWidgetManager;
    std::unique_ptr<MemoryImage> screen = TestUtil::MakeFilled(testApp.app, 8, 4, kBlack);
    CallLog log;

    void SetUp() override {
        manager.screenImage = screen.get();
        manager.SetMouseRects(Rect(0, 0, 8, 4), Rect(0, 0, 8, 4));
    }
    void TearDown() override { manager.RemoveAllWidgets(); }
};

void FillEverything(RecordingWidget& widget, const Color& color) {
    widget.onDraw = [color](Graphics* g) {
        g->SetColor(color);
        g->FillRect(-50, -50, 100, 100);
    };
}

TEST_F(WidgetDrawTest, DrawsOnlyDirtyWidgetsClippedToTheirRectangles) {
    RecordingWidget red("red", log, 1, 1, 3, 2), green("green", log, 5, 0, 2, 4);
    FillEverything(red, Color(255, 0, 0));
    FillEverything(green, Color(0, 255, 0));
    manager.AddWidget(&red);
    manager.AddWidget(&green);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Picture(*screen, kLegend), (std::vector<std::string>{".....gg.", ".rrr.gg.", ".rrr.gg.", ".....gg."}));
    log.clear();
    EXPECT_FALSE(manager.DrawScreen()); // nothing dirty: nothing drawn
    EXPECT_EQ(log, CallLog{});
    green.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(log, CallLog{"green:Draw"});
}

TEST_F(WidgetDrawTest, MouseDestinationOriginShiftsTheDrawing) {
    manager.SetMouseRects(Rect(2, 1, 4, 2), Rect(0, 0, 4, 2));
    RecordingWidget red("red", log, 2, 1, 2, 1);
    FillEverything(red, Color(255, 0, 0));
    manager.AddWidget(&red);
    manager.DrawScreen();
    EXPECT_EQ(Picture(*screen, kLegend), (std::vector<std::string>{"rr......", "........", "........", "........"}));
}

TEST_F(WidgetDrawTest, OverlaysComeOutByPriorityBetweenWidgets) {
    RecordingWidget low("low", log), high("high", log);
    high.priority = 3;
    low.onDraw = [&](Graphics*) {
        low.DeferOverlay(5);
        low.DeferOverlay(2);
    };
    manager.AddWidget(&low);
    manager.AddWidget(&high);
    log.clear();
    manager.DrawScreen();
    EXPECT_EQ(log, (CallLog{"low:Draw", "low:Overlay 2", "high:Draw", "low:Overlay 5"}));
    EXPECT_EQ(manager.minDeferredPriority, INT_MAX);
    EXPECT_TRUE(manager.deferredOverlays.empty());
    EXPECT_EQ(manager.currentGraphics, nullptr);
}

// A widget drawn into a picture of its own: at its place in the tree, with its children
// and its overlays, leaving the screen, the dirty mark and the pending overlays alone.
TEST_F(WidgetDrawTest, AWidgetDrawnIntoAPictureKeepsTheScreenAndTheDrawingState) {
    RecordingWidget top("top", log, 2, 1, 4, 2), child("child", log, 1, 0, 1, 1);
    FillEverything(top, Color(255, 0, 0));
    child.onDraw = [&](Graphics* g) {
        g->SetColor(Color(0, 255, 0));
        g->FillRect(0, 0, 1, 1);
        child.DeferOverlay(4);
    };
    manager.AddWidget(&top);
    top.AddWidget(&child);
    manager.deferredOverlays.push_back({&top, 9});
    manager.minDeferredPriority = 9;
    top.dirty = true;
    log.clear();
    auto picture = TestUtil::MakeFilled(testApp.app, 8, 4, kBlack);
    manager.DrawWidgetInto(&top, picture.get());
    EXPECT_EQ(Picture(*picture, kLegend), (std::vector<std::string>{"........", "..rgrr..", "..rrrr..", "........"}));
    EXPECT_EQ(Picture(*screen, kLegend), (std::vector<std::string>{"........", "........", "........", "........"}));
    EXPECT_EQ(log, (CallLog{"top:Draw", "child:Draw", "child:Overlay 4"}));
    EXPECT_TRUE(top.dirty);
    ASSERT_EQ(manager.deferredOverlays.size(), 1u);
    EXPECT_EQ(manager.deferredOverlays[0].widget, &top);
    EXPECT_EQ(manager.minDeferredPriority, 9);
    EXPECT_EQ(manager.currentGraphics, nullptr);
    manager.deferredOverlays.clear();
    manager.minDeferredPriority = INT_MAX;
}

TEST_F(WidgetDrawTest, InvisibleChildrenAreSkippedAndStayDirty) {
    RecordingWidget top("top", log, 0, 0, 8, 4), shown("shown", log), hidden("hidden", log);
    manager.AddWidget(&top);
    top.AddWidget(&shown);
    top.AddWidget(&hidden);
    hidden.visible = false;
    hidden.dirty = true;
    log.clear();
    manager.DrawScreen();
    EXPECT_EQ(log, (CallLog{"top:Draw", "shown:Draw"}));
    EXPECT_TRUE(hidden.dirty);
    EXPECT_FALSE(shown.dirty);
}

TEST_F(WidgetDrawTest, NumberFromDigitStrip) {
    // Ten one-pixel digits: digit d is the colour 0xFF0000d0.
    std::vector<uint32_t> digits;
    for (uint32_t d = 0; d < 10; ++d) digits.push_back(0xFF0000D0 + d);
    auto strip = TestUtil::MakeImage(testApp.app, 10, 1, digits);
    RecordingWidget widget("w", log);
    Graphics g(screen.get());
    EXPECT_EQ(widget.WriteNumberFromStrip(&g, 407, 1, 2, strip.get(), 1), 3);
    const uint32_t* bits = screen->GetBits();
    EXPECT_EQ(bits[2 * 8 + 1], 0xFF0000D4u);
    EXPECT_EQ(bits[2 * 8 + 3], 0xFF0000D0u);
    EXPECT_EQ(bits[2 * 8 + 5], 0xFF0000D7u);
    EXPECT_EQ(bits[2 * 8 + 2], kBlack); // the spacing
    EXPECT_EQ(widget.GetNumDigits(0), 1);
    EXPECT_EQ(widget.GetNumDigits(9), 1);
    EXPECT_EQ(widget.GetNumDigits(10), 2);
}

TEST_F(WidgetDrawTest, ColourTableGrowsWithOpaqueBlack) {
    RecordingWidget widget("w", log);
    widget.SetColor(5, Color(1, 2, 3, 4));
    ASSERT_EQ(widget.colors.size(), 6u);
    EXPECT_EQ(widget.GetColor(0), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColor(5), Color(1, 2, 3, 4));
    EXPECT_EQ(widget.GetColor(9), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColorOr(9, Color(7, 7, 7)), Color(7, 7, 7));
}

TEST_F(WidgetDrawTest, HidingRedrawsWhatLiesUnder) {
    RecordingWidget under("under", log, 0, 0, 5, 4), over("over", log, 2, 1, 2, 2), above("above", log, 6, 0, 2, 2);
    manager.AddWidget(&under);
    manager.AddWidget(&over);
    manager.AddWidget(&above);
    manager.DrawScreen();
    over.SetVisible(false);
    EXPECT_TRUE(under.dirty);
    EXPECT_FALSE(above.dirty);
    manager.DrawScreen();
    over.SetVisible(true); // showing marks only it and what lies above it
    EXPECT_FALSE(under.dirty);
    EXPECT_TRUE(over.dirty);
}

TEST_F(WidgetDrawTest, TextHelpersCentreAndSwitchMarkupOnForTheCall) {
    TestUtil::FakeFont font(2, 3, 2); // blocks 1 x 2 on a 2-pixel pitch
    RecordingWidget widget("w", log, 0, 0, 8, 4);
    Graphics g(screen.get());
    g.SetFont(&font);
    g.mWriteColoredString = false;
    // "^FF0000^a" is a red 'a' with markup on; the caller's setting comes back afterwards.
    EXPECT_EQ(widget.WriteString(&g, "^FF0000^a", 1, 2), 2);
    EXPECT_FALSE(g.mWriteColoredString);
    const Rect shadowed = widget.WriteCenteredLineShadowed(&g, 3, "ab", Color(0, 255, 0), Color(255, 0, 0), Point{1, 1});
    EXPECT_EQ(shadowed, Rect(2, 1, 5, 4)); // text 4 wide centred at x 2, the shadow one pixel right and down
    EXPECT_EQ(Picture(*screen, kLegend), (std::vector<std::string>{".r......", ".rg.g...", "..grgr..", "...r.r.."}));
}

} // namespace
} // namespace Kivo
