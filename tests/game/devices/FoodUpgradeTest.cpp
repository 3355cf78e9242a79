#include <gtest/gtest.h>

#include "game/play/GameDevices.h"
#include "tests/game/devices/LineFixture.h"

using namespace DeviceTest;

namespace {

class FoodUpgradeTest : public ::testing::Test, public LineFixture {
protected:
    int Burger(bool layer1) {
        int id = host->CreateHandObject('f', 0);
        host->foods[id]->look.layers[1] = layer1;
        return id;
    }
};

} // namespace

TEST_F(FoodUpgradeTest, OnlyABurgerLackingTheLayerCallsAMember) {
    Build(111, "11");
    FoodUpgrade& machine = *machines->GetMachine(1);
    machine.PutItem(Burger(true));
    EXPECT_EQ(machine.arrivingStaff, nullptr);
    EXPECT_TRUE(machine.IsIdle());
    machine.RemoveItem(-1);
    machine.PutItem(Burger(false));
    EXPECT_EQ(machine.arrivingStaff, machines->staff[0].get());
    EXPECT_FALSE(machine.IsIdle());
}

TEST_F(FoodUpgradeTest, TwoAndAHalfSecondsAtLevelTwoEndOnTick251WithTheLayer) {
    params.FoodUpgrades_Time.Clear();
    for (double t : {100.0, 250.0, 300.0, 400.0}) params.FoodUpgrades_Time.Append(t); // 2.5 s at level 2
    Build(222, "12");
    FoodUpgrade& machine = *machines->GetMachine(1);
    const int id = Burger(false);
    host->foods[id]->timer = 33;
    machine.PutItem(id);
    Walk();
    machines->Update();
    ASSERT_TRUE(machine.processing);
    EXPECT_EQ(machine.duration, 250);
    EXPECT_EQ(host->foods[id]->timer, 33);
    int ticks = 0;
    while (machine.processing && ticks < 1000) machines->Update(), ++ticks;
    EXPECT_EQ(ticks, 251);
    EXPECT_TRUE(host->foods[id]->look.layers[1]);
    EXPECT_FALSE(machines->staff[0]->working);
    EXPECT_EQ(machine.savedFoodTimer, -1);
}

TEST_F(FoodUpgradeTest, ABurgerTakenWhileTheMemberWalksGetsNoLayer) {
    Build(111, "11");
    FoodUpgrade& machine = *machines->GetMachine(1);
    const int id = Burger(false);
    machine.PutItem(id);
    machine.RemoveItem(id);
    Walk();
    machines->Update();
    EXPECT_FALSE(machine.processing);
    EXPECT_FALSE(machines->staff[0]->working);
    EXPECT_FALSE(host->foods[id]->look.layers[1]);
}

TEST_F(FoodUpgradeTest, APlayerSentMemberBlocksTheRequestUntilAFlightLands) {
    Build(111, "11");
    FoodUpgrade& machine = *machines->GetMachine(1);
    machine.staffSent = true;
    machine.placedHandId = Burger(false);
    machines->Update();
    EXPECT_EQ(machine.arrivingStaff, nullptr);
    machines->ClearStaffSentFlags();
    machines->Update();
    EXPECT_NE(machine.arrivingStaff, nullptr);
}

TEST_F(FoodUpgradeTest, TheTutorialFlagsOfMachineAndZoneZero) {
    struct TutorialGame : HostGame {
        using HostGame::HostGame;
        bool IsTutorialActive() const override { return true; }
    };
    Build(111, "0");
    auto keptMachines = std::move(game->foodUpgradeManager);
    auto keptStaff = std::move(game->staffManager);
    game = std::make_unique<TutorialGame>(trace);
    game->foodUpgradeManager = std::move(keptMachines);
    game->staffManager = std::move(keptStaff);
    auto* tutorial = static_cast<HostGame*>(game.get());
    FoodUpgrade& machine = *machines->GetMachine(0);
    machine.level = game.get();
    game->heldHandId = tutorial->CreateHandObject('f', 0);
    machine.OnClick();
    EXPECT_TRUE(machine.tutorialClicked);
    EXPECT_TRUE(machines->zones[0]->tutorialClicked);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "send 0"), trace.end());
}

// The tutorial allows a family's click zone by number: the level's devices
// answer each family's own zones, and nothing past their end or for a family
// without zones here.
TEST_F(FoodUpgradeTest, TheLevelsDevicesAnswerEachFamilysClickZones) {
    Build(110, "0"); // the third stove and machine are absent, their zones still listed
    GameDevices answers(*game);
    const struct {
        DeviceRole family;
        int n;
        TDevice* zone;
    } cases[] = {
        {DeviceRole::FoodUpgrade, 0, machines->zones[0].get()},
        {DeviceRole::FoodUpgrade, 2, machines->zones[2].get()},
        {DeviceRole::FoodUpgrade, 3, nullptr},
        {DeviceRole::FoodUpgrade, -1, nullptr},
        {DeviceRole::Stove, 1, stoves->zones[1].get()},
        {DeviceRole::Stove, 3, nullptr},
        {DeviceRole::SideDish, 0, nullptr},
        {DeviceRole::StoveZone, 0, nullptr},
        {DeviceRole::Recycler, 0, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(answers.ClickZone(c.family, c.n), c.zone) << int(c.family) << " " << c.n;
    EXPECT_NE(machines->zones[0].get(), stoves->zones[0].get());
}
