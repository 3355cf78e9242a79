#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/data/TXML_params.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/WindowAnimation.h"
#include "game/devices/Staff_manager.h"
#include "tests/game/play/HandFixture.h"
#include "tests/game/play/ShippedLevel.h"

namespace PlayTest {
namespace {

class UpgradeHintTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        params.Personnel.speed.Append(1.0), params.Personnel.speed.Append(1.3);
        for (int cost : {50, 80, 120}) params.Upgrade.Staff.Append(cost);
        for (int cost : {10, 20, 30, 40}) params.Upgrade.Stove.Append(cost);
        for (int stage = 1; stage <= 2; ++stage) {
            params.Stage_Wall_Cost.Append(300 * stage);
            params.Stage_ClientFloor_Cost.Append(400 * stage);
            params.Stage_Tables_Cost.Append(500 * stage);
        }
        for (int kind = 0; kind < 3; ++kind) {
            ParamList<int> prices;
            for (int level = 0; level < 4; ++level) prices.Append(10 * kind + level);
            params.Simple_Food_cost.Append(prices);
        }
        params.StageRanges.Append({1, 8}), params.StageRanges.Append({9, 16});
        params.GameComplete.level_compl_ind = 16;
    }
};

TEST_F(UpgradeHintTest, AnswersByKindLetter) {
    world.levels['a'] = 1;
    world.levels['s'] = 0;
    world.levels['i'] = 1;
    world.sideKind = 2; // machine 0 makes juice
    TGame& g = Start();
    EXPECT_EQ(g.GetUpgradeEffect('a', 0, true), 100);
    EXPECT_EQ(g.GetUpgradeEffect('a', 0, false), 129); // 1.3 in single precision, truncated
    EXPECT_EQ(g.GetUpgradePrice('a', 0), 50);
    EXPECT_EQ(g.GetUpgradeLevel('s', 0), 0);
    EXPECT_EQ(g.GetUpgradeEffect('s', 0, true), 10); // level 0: entry 0 for both
    EXPECT_EQ(g.GetUpgradeEffect('s', 0, false), 10);
    EXPECT_EQ(g.GetUpgradePrice('s', 0), 10);
    EXPECT_EQ(g.GetUpgradeEffect('i', 0, false), 21); // the juice list, level 1
    EXPECT_EQ(g.GetUpgradeEffect('i', 0, true), 20);
    // The buy window asks by level: the machine's own level 1 is the current effect, 2 the next.
    InGameUiHost& window = g;
    EXPECT_EQ(window.GetUpgradeEffect('i', 0, 1), 20);
    EXPECT_EQ(window.GetUpgradeEffect('i', 0, 2), 21);
    EXPECT_EQ(window.GetUpgradeEffect('a', 0, 2), 129);
    // Its description text is the one of the level it names, whatever the level is now.
    app.SetString("IDS_UPG_BW_STOVE_2", "Faster patties");
    app.SetString("IDS_UPG_BW_INTERIER_3", "Finer tables");
    EXPECT_EQ(window.GetUpgradeTexts('s', 0, 2, false), "Faster patties");
    EXPECT_EQ(window.GetUpgradeTexts('t', 1, 3, false), "Finer tables");
    EXPECT_EQ(window.GetUpgradeTexts('n', 0, 1, false), "");
    EXPECT_EQ(g.GetUpgradeLevel('t', 2), 1);
    EXPECT_EQ(g.GetUpgradePrice('t', 2), 400); // story stage 1
    EXPECT_EQ(g.GetUpgradePrice('t', 4), 0);
    for (char unknown : {'n', 'x'}) {
        EXPECT_EQ(g.GetUpgradeLevel(unknown, 0), 0);
        EXPECT_EQ(g.GetUpgradePrice(unknown, 0), 0);
        EXPECT_EQ(g.GetUpgradeEffect(unknown, 0, true), 0);
        EXPECT_EQ(g.GetUpgradeEffectText(unknown, 0), "");
    }
    game.reset();
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    Levels_Manager::GetInstance().currentLevel = 12;
    EXPECT_EQ(Start().GetUpgradePrice('t', 1), 300); // the first stage's entry outside story
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    game.reset();
    EXPECT_EQ(Start().GetUpgradePrice('t', 3), 1000); // level 12 lies in stage 2
}

class ZoneHintTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        params.Inter_UI.delta_time = 1;
        params.Zones.Append({0, 0, 100, 100, 1, 10, 20});
        params.Zones.Append({50, 50, 100, 100, 2, 30, 40}); // overlaps the first
        params.Zones.Append({300, 0, 50, 50, 3, 50, 60});
        Start();
        game->halted = false;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) game->TickZoneHint();
        game->UpdateZoneHint(1.0f);
    }
};

TEST_F(ZoneHintTest, OpensAfterTheDelayAndTheLaterZoneWins) {
    game->MouseMove(60, 60);
    EXPECT_EQ(game->hoveredZone, 2);
    EXPECT_EQ(game->hintAnimation->baseX, 30);
    Ticks(99);
    EXPECT_FALSE(game->hintShown);
    Ticks(1);
    EXPECT_TRUE(game->hintShown);
    // Straight to another zone: shown again there without a new delay.
    game->MouseMove(310, 10);
    EXPECT_EQ(game->hoveredZone, 3);
    EXPECT_FALSE(game->hintShown);
    Ticks(0);
    EXPECT_TRUE(game->hintShown);
    EXPECT_EQ(game->hintAnimation->baseX, 50);
    // Leaving every zone starts the close.
    game->MouseMove(600, 500);
    EXPECT_FALSE(game->hintRequested);
    EXPECT_EQ(game->zoneHoverCounter, 0);
    for (int frame = 0; frame < 10000 && game->hintShown; ++frame) game->UpdateZoneHint(1.0f);
    EXPECT_FALSE(game->hintShown);
    EXPECT_EQ(game->hoveredZone, -1);
}

TEST_F(ZoneHintTest, NothingWhileTheTutorialRuns) {
    game->tutorialActive = true;
    game->MouseMove(60, 60);
    Ticks(200);
    EXPECT_EQ(game->hoveredZone, -1);
    EXPECT_FALSE(game->hintShown);
}

// Each hint of the shipped bar, opened by the mouse resting on its zone, stands above the bar
// (its top edge at y 510), so it hides neither the button it explains nor any other; its
// arrow alone reaches down, onto the zone it explains.
TEST(BarHints, EachHintStandsAboveTheBarAndPointsAtTheButtonItExplains) {
    ShippedLevel level(2);
    TGame& game = level.Start();
    level.Play();
    const int zones = game.params->Zones.Size();
    ASSERT_EQ(zones, 9);
    for (int zone = 1; zone <= zones; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        const InterUiZone& z = game.params->Zones.At(zone - 1);
        if (z.wid <= 0 || z.hei <= 0) continue; // the place of a button the bar does not sell
        game.MouseMove(z.x + z.wid / 2, z.y + z.hei / 2);
        level.Run(300); // a second's rest, then the window opens
        ASSERT_TRUE(game.hintShown);
        Kivo::MemoryImage picture;
        picture.Create(800, 600);
        Kivo::Graphics g(&picture);
        game.DrawOverlay(&g);
        int top = 600, bottom = -1, left = 800, right = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (picture.GetBits()[y * 800 + x] >> 24)
                    top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(bottom, 0) << "nothing drawn";
        // Only the arrow reaches below the window into the bar: down to the zone's top edge,
        // within the zone's width.
        EXPECT_GE(bottom, z.y - 2);
        EXPECT_LE(bottom, z.y + 4);
        for (int y = 510; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (picture.GetBits()[y * 800 + x] >> 24) {
                    EXPECT_GE(x, z.x) << x << "," << y;
                    EXPECT_LT(x, z.x + z.wid) << x << "," << y;
                }
        EXPECT_GE(top, 8);
        EXPECT_GE(left, 8);
        EXPECT_LE(right, 791);
        game.MouseMove(400, 300);
        level.Run(300);
        ASSERT_FALSE(game.hintShown);
    }
}

// The upgrade buy window, opened by the staff upgrade, stands over the level:
// a guest's smile flying meanwhile is drawn with the scene under it, not above it.
TEST(BuyWindow, WhatFliesMeanwhileStaysUnderTheWindow) {
    ShippedLevel level(1, Levels_Manager::kSurvival);
    TGame& game = level.Start();
    level.Play();
    // A leaving guest's smile, flying at (720, 300), clear of the guests and the bar.
    const float x = 720, y = 300;
    game.particles->effectImage = game.GetImage("data/images/gfx/ui/smile");
    const int smile = game.particles->StartFollowingEffect(6, &x, &y, true);
    level.Run(20);
    const auto region = [](Kivo::MemoryImage& picture) {
        std::vector<uint32_t> pixels;
        for (int py = 270; py < 330; ++py)
            for (int px = 690; px < 750; ++px) pixels.push_back(picture.GetBits()[py * 800 + px]);
        return pixels;
    };
    const auto draw = [&](bool overlay) {
        auto picture = std::make_unique<Kivo::MemoryImage>();
        picture->Create(800, 600);
        Kivo::Graphics g(picture.get());
        if (overlay) game.DrawOverlay(&g);
        else game.Draw(&g);
        return picture;
    };
    const std::vector<uint32_t> blank(60 * 60, 0);
    ASSERT_NE(region(*draw(true)), blank) << "the smile flies above the level while no window is open";

    // The staff upgrade's tab opens the window, as the staff upgrade's purchase does.
    Staff_manager* staff = Staff_manager::Current();
    ASSERT_TRUE(staff && !staff->upgradeTabs.empty());
    game.cash = 100000;
    staff->upgradeTabs[0]->OnClick();
    for (int t = 0; t < 1000 && !game.buyWindowOpen; ++t) level.Run(1);
    ASSERT_TRUE(game.buyWindowOpen);
    ASSERT_EQ(level.stage.pushed.back(), "Upgrade buy window");

    EXPECT_EQ(region(*draw(true)), blank) << "nothing of the level above the window";
    const std::vector<uint32_t> withSmile = region(*draw(false));
    game.particles->SetEffectVisible(smile, false);
    EXPECT_NE(region(*draw(false)), withSmile) << "the smile is drawn with the scene, under the window";
}

} // namespace
} // namespace PlayTest
