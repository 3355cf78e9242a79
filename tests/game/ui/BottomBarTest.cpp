#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/ui/TUpgrade.h"
#include "game/ui/UI_button.h"
#include "game/ui/UI_folder_manager.h"
#include "tests/game/ui/FakeUiHost.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using namespace UiTest;

// A bar on the fake level with the hire button's delay in seconds.
struct Bar {
    explicit Bar(int delay = 1) {
        host.params.Staff_bttn.delay = delay;
        host.params.Twink = {85, 0, 2}; // a period of 0 in the data counts as 1
        bar.Init();
    }
    UI_button& Button() { return *static_cast<UI_button*>(bar.Folder(0)); }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++host.updateCount;
            bar.Update();
        }
    }
    FakeUiHost host;
    UI_folder_manager bar{host, [] { return std::make_unique<UI_folder_manager::sUI_folder>(); }};
};

TEST(BottomBar, HireTable) {
    struct Case {
        const char* name;
        int cash;
        std::vector<int> prices;
        int storyLevel;
        int freeDevices;      // when the bar last looked
        int freeAtClick;
        bool bought;
        bool drawnAffordable; // before the click
        bool maxed;
        int cashAfter;
    };
    const Case cases[] = {
        {"cash equal to the price buys", 100, {100, 200}, 2, 3, 3, true, true, false, 0},
        {"one short is refused", 99, {100, 200}, 2, 3, 3, false, false, false, 99},
        {"story level 1 looks disabled yet buys", 100, {100}, 1, 3, 3, true, false, false, 0},
        {"every device staffed: maxed, ignored", 500, {100}, 2, 0, 0, false, true, true, 500},
        {"no free device at the click: refused, nothing paid", 500, {100}, 2, 1, 0, false, true, false, 500},
        {"more hires than prices: free", 0, {}, 2, 3, 3, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        Levels_Manager::GetInstance().currentLevel = c.storyLevel;
        b.host.staff.prices = c.prices;
        b.host.staff.freeDevices = c.freeDevices;
        b.host.cash = c.cash;
        b.Tick();
        EXPECT_EQ(b.Button().affordable, c.drawnAffordable);
        EXPECT_EQ(b.Button().maxed, c.maxed);
        b.host.staff.freeDevices = c.freeAtClick;
        b.host.log.clear();
        b.Button().OnClick();
        EXPECT_EQ(b.Button().processing, c.bought);
        EXPECT_EQ(b.host.cash, c.cashAfter);
        EXPECT_EQ(Has(b.host.log, "refuse 0"), !c.bought && !c.maxed);
        EXPECT_EQ(Has(b.host.log, "sound Button_Click"), !c.maxed);
    }
}

TEST(BottomBar, IgnoresClicksWhenClosedOrHolding) {
    for (int variant = 0; variant < 2; ++variant) {
        Bar b;
        b.host.cash = 1000;
        b.Tick();
        if (variant == 0) b.host.closed = true;
        else b.host.held = 4;
        b.host.log.clear();
        b.Button().OnClick();
        EXPECT_FALSE(b.Button().processing);
        EXPECT_TRUE(b.host.log.empty());
    }
}

TEST(BottomBar, HireCompletesAfterItsDelayAndPausesFreezeIt) {
    Bar b(3);
    b.host.cash = 100;
    b.Tick();
    b.Button().OnClick();
    EXPECT_EQ(b.host.staff.counter, 1); // the price moves on as the hire starts
    b.Tick(150);
    b.host.paused = true;
    b.Tick(500);
    EXPECT_EQ(b.Button().counter, 150);
    b.host.paused = false;
    b.Tick(150);
    EXPECT_TRUE(b.Button().processing);
    EXPECT_EQ(b.Button().counter, 300); // the bar stands full
    EXPECT_FALSE(Has(b.host.log, "hire 1 ''"));
    b.Tick();
    EXPECT_FALSE(b.Button().processing);
    EXPECT_TRUE(Has(b.host.log, "sound New_staff"));
    EXPECT_TRUE(Has(b.host.log, "hire 1 ''"));
}

// Rows of the bar drawn over black: the bar picture is white, 4 x 10, at the button's corner.
int FilledRows(FakeUiHost& host, UI_button& button) {
    auto target = Kivo::TestUtil::MakeFilled(host.app, 4, 10, 0xFF000000);
    Kivo::Graphics g(target.get());
    button.Draw(&g);
    const std::vector<uint32_t> pixels = Kivo::TestUtil::Pixels(*target);
    int rows = 0;
    for (int row = 0; row < 10; ++row) rows += pixels[size_t(row * 4)] == 0xFFFFFFFFu;
    EXPECT_TRUE(rows == 0 || pixels[size_t(9 * 4)] == 0xFFFFFFFFu); // it fills from the bottom
    return rows;
}

TEST(BottomBar, TheBarFillsFromTheBottomAsTheHireRuns) {
    Bar b(3);
    auto bar = Kivo::TestUtil::MakeFilled(b.host.app, 4, 10, 0xFFFFFFFF);
    UI_button& button = b.Button();
    button.progressImage = static_cast<Kivo::Image*>(bar.get());
    button.progressBarX = button.progressBarY = 0;
    button.progressBarWidth = 4, button.progressBarHeight = 10;
    b.host.cash = 100;
    b.Tick();
    button.OnClick();
    EXPECT_EQ(FilledRows(b.host, button), 0);
    b.Tick(150);
    EXPECT_EQ(FilledRows(b.host, button), 5);
    b.Tick(150);
    EXPECT_EQ(FilledRows(b.host, button), 10); // full on the 300th tick, hired on the next
    b.Tick();
    EXPECT_EQ(FilledRows(b.host, button), 0);
}

TEST(BottomBar, TwinkleRisesAndFallsNumTimesAndAPauseHoldsIt) {
    Bar b;
    b.bar.FlashRefusedButton(0);
    UI_button& button = b.Button();
    const int expected[] = {85, 170, 255, 170, 85, 0, 85, 170};
    for (int i = 0; i < 3; ++i) {
        b.Tick();
        EXPECT_EQ(button.glowAlpha, expected[i]);
    }
    b.host.paused = true;
    b.Tick(7);
    EXPECT_EQ(button.glowAlpha, 255);
    b.host.paused = false;
    for (int i = 3; i < 8; ++i) {
        b.Tick();
        EXPECT_EQ(button.glowAlpha, expected[i]);
    }
    // A refusal now keeps the running cycle count: one more fall ends it.
    button.OnClick();
    EXPECT_TRUE(Has(b.host.log, "refuse 0"));
    b.bar.FlashRefusedButton(0);
    b.Tick(4);
    EXPECT_EQ(button.glowAlpha, 0);
    EXPECT_FALSE(button.glowActive);
}

TEST(BottomBar, RefundPaysWhatTheRunningHireTook) {
    Bar b;
    b.host.cash = 100;
    b.Tick();
    b.Button().OnClick();
    EXPECT_EQ(b.Button().GetPrice(), 200); // the next entry is asked now
    b.bar.RefundActivePurchases();
    EXPECT_TRUE(Has(b.host.log, "AddMoney 100"));
    EXPECT_EQ(b.host.cash, 100);

    Bar idle;
    idle.bar.RefundActivePurchases();
    EXPECT_TRUE(idle.host.log.empty());
}

TEST(BottomBar, HoverSoundOncePerStayOnTheFolders) {
    Bar b;
    b.host.cash = 1000;
    b.Tick();
    UI_button& button = b.Button();
    button.OnMouseOver();
    button.OnMouseOver();
    int overs = 0;
    for (const auto& line : b.host.log) overs += line == "sound Button_Over";
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(button.highlighted);
    // Onto the task board: the flag stays; off the bar: cleared for both.
    b.bar.Folder(1)->OnMouseOver();
    EXPECT_TRUE(button.hoverSound);
    b.bar.ResetHoverSounds();
    EXPECT_FALSE(button.hoverSound);

    // Unaffordable, purchasing or maxed: no highlight, no sound.
    for (int variant = 0; variant < 3; ++variant) {
        Bar q;
        q.host.cash = variant == 0 ? 0 : 1000;
        if (variant == 2) q.host.staff.freeDevices = 0;
        q.Tick();
        if (variant == 1) q.Button().OnClick();
        q.host.log.clear();
        q.Button().highlighted = false;
        q.Button().OnMouseOver();
        EXPECT_FALSE(q.Button().highlighted);
        EXPECT_FALSE(Has(q.host.log, "sound Button_Over"));
    }
}

TEST(BottomBar, FoldersComeFirstInTheDrawList) {
    Bar b;
    std::vector<Object*> list;
    b.bar.AddToDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], b.bar.Folder(0));
    EXPECT_EQ(list[1], b.bar.Folder(1));
    EXPECT_EQ(b.bar.GetFolderCounter(0), -1);
    EXPECT_FALSE(b.bar.AreEffectsRunning());
}

TEST(UpgradeMarker, LeavesAndClearsThePreviewStates) {
    FakeUiHost host;
    host.params.UI_TUpgrade = {10, 20, 1, 2, 30, 40};
    TUpgrade marker(host);
    marker.Init();
    EXPECT_EQ(marker.x, 1010.0f); // beyond the screen
    EXPECT_EQ(marker.hitPriority, 101);
    host.paused = true;
    marker.LeaveUpgradeMode();
    EXPECT_FALSE(host.paused);
    EXPECT_EQ(host.log, (Log{"hint 01", "sound ResumeLoops"}));
    host.log.clear();
    marker.ClearTableHighlight();
    EXPECT_EQ(host.log, (Log{"preview 0", "hint 00", "EndTablePreview"}));
}

} // namespace
