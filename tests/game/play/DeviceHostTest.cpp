#include <gtest/gtest.h>

#include "game/data/TInstances.h"
#include "game/shell/ParticleManager.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

// What the devices ask of the running level, answered from its hand.
class DeviceHostTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        params.FoodCost_meat_cost.Append(10);
        params.FoodCost_meat_cost.Append(12);
        for (int cost : {3, 5, 7}) params.Upgrade_upg_cost.Append(cost);
        params.Sauce_cost = 2;
        params.Food_dY = 5;
    }
    // The level with three food-upgrade machines, so burgers have three layers.
    TGame& Begin() {
        TGame& g = Start();
        for (int i = 0; i < 3; ++i) Add("upgrade" + std::to_string(i), DeviceRole::FoodUpgrade, 0, 0, 1, 1);
        return g;
    }
    DeviceHost& Host() { return *game; }
};

TEST_F(DeviceHostTest, ABurgerLooksAsItsCarriedThingAndTakesLayers) {
    TGame& g = Begin();
    const int id = g.CreateHandObject('f', 1);
    Host().SetLayer(id, 2);
    Host().SetLayer(id, 3);  // past the machines: nothing
    Host().SetLayer(id, -1); // nothing
    g.FindHandObject(id)->sauced = true;
    FoodLook look;
    ASSERT_TRUE(Host().GetFoodLook(id, look));
    EXPECT_EQ(look.code, 1);
    EXPECT_EQ(look.count, 1);
    EXPECT_FALSE(look.layers[0]);
    EXPECT_FALSE(look.layers[1]);
    EXPECT_TRUE(look.layers[2]);
    EXPECT_TRUE(look.sauced);
    EXPECT_EQ(look.tag, -1);
    EXPECT_EQ(look.sauceDx, 30);
    // A staff member and an unknown id have no food look.
    const int member = g.CreateHandObject('p', 2);
    EXPECT_FALSE(Host().GetFoodLook(member, look));
    EXPECT_FALSE(Host().GetFoodLook(99, look));
    EXPECT_EQ(Host().GetHandObjectLook(member), 2);
    EXPECT_EQ(Host().GetHandObjectLook(id), 0);
}

TEST_F(DeviceHostTest, FoodPrices) {
    TGame& g = Begin();
    const int plain = g.CreateHandObject('f', 0);
    const int full = g.CreateHandObject('f', 1);
    for (int layer : {0, 2}) Host().SetLayer(full, layer);
    g.FindHandObject(full)->sauced = true;
    EXPECT_EQ(Host().GetFoodPrice(plain), 10);
    EXPECT_EQ(Host().GetFoodPrice(full), 12 + 3 + 7 + 2);
    EXPECT_EQ(Host().GetFoodPrice(g.CreateHandObject('p', 0)), 0);
    EXPECT_EQ(Host().GetFoodPrice(99), 0);
}

TEST_F(DeviceHostTest, PlacePriorityTimerAndFlightsOfCarriedThings) {
    TGame& g = Begin();
    FakeDevice& counter = Add("counter", DeviceRole::OrderCounter, 300, 200, 40, 40);
    const int id = g.CreateHandObject('f', 0);
    Host().SetHandObjectPosition(id, 40, 50);
    Host().SetHandObjectPriority(id, 100);
    Host().SetHandObjectTimer(id, 7);
    HandObject& food = *g.FindHandObject(id);
    EXPECT_EQ(food.x, 40.0f);
    EXPECT_EQ(food.y, 50.0f);
    EXPECT_EQ(food.hitPriority, 100);
    EXPECT_EQ(Host().GetHandObjectTimer(id), 7);
    // Unknown ids change nothing.
    Host().SetHandObjectPosition(99, 1, 1);
    Host().SetHandObjectTimer(99, 1);
    EXPECT_EQ(Host().CountFlights(), 0);
    g.heldHandId = id;
    g.SendHandObjectTo(&counter);
    EXPECT_EQ(Host().CountFlights(), 1);
}

TEST_F(DeviceHostTest, TheUpgradeTabUnderTheMouseIsWhatTheBuyWindowReads) {
    TGame& g = Begin();
    EXPECT_EQ(g.GetHoveredUpgrade().kind, 'n');
    Host().ShowUpgradeHint('s', 2, 1);
    const InGameUiHost::UpgradeHover hover = g.GetHoveredUpgrade();
    EXPECT_EQ(hover.kind, 's');
    EXPECT_EQ(hover.index, 2);
    EXPECT_EQ(hover.level, 1);
    // A tick clears the food-price hover information, not the tab's record.
    g.Update();
    EXPECT_EQ(g.GetHoveredUpgrade().kind, 's');
}

TEST_F(DeviceHostTest, PressesAreBlockedOnlyByTheStartBannerAndTheWindUp) {
    TGame& g = Begin();
    g.startBannerShown = false, g.finishing = false, g.halted = true;
    EXPECT_FALSE(Host().IsInputBlocked());
    g.startBannerShown = true;
    EXPECT_TRUE(Host().IsInputBlocked());
    g.startBannerShown = false, g.finishing = true;
    EXPECT_TRUE(Host().IsInputBlocked());
}

TEST_F(DeviceHostTest, TheLevelsParameterFallbackNeverReplacesTheGamesRecord) {
    TGame& g = Begin();
    EXPECT_EQ(&g.Params(), &params);
    g.params = nullptr;
    TXML_params& fallback = g.Params();
    EXPECT_NE(&fallback, &params);
    EXPECT_EQ(TInstances::GetInstance().parameters, &params);
    g.params = &params;
}

} // namespace
} // namespace PlayTest
