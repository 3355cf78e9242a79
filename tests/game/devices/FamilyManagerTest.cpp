#include <gtest/gtest.h>

#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;

namespace {

class FamilyManagerTest : public ::testing::Test, public DeviceFixture {
protected:
    void SetUp() override {
        StartHost();
        for (int i = 0; i < 3; ++i) {
            DevicePlacement p;
            p.x = 100 * (i + 1), p.y = 200, p.priority = 10 + i;
            params.Stoves.Stove.Append(p);
            params.Stove_Zone.Append(p);
            params.FoodsUpgrade.Append(p);
            params.FoodsUpgradeZone.Append(p);
        }
        for (int price : {0, 100, 200, 300}) params.Upgrade.Stove.Append(price), params.Upgrade.FoodUpg.Append(price);
        for (int i = 0; i < 4; ++i) params.Stove_Time.Append(100 * (i + 1)), params.FoodUpgrades_Time.Append(50.0 * (i + 1));
    }
    void TearDown() override { Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory); }
    // Presence and image numbers of the stoves' cell (0) and the machines' cell (1).
    void Cells(int presence, int image) {
        params.levelRow.devicesA.Clear(), params.levelRow.devicesB.Clear();
        for (int cell = 0; cell < 2; ++cell) params.levelRow.devicesA.Append(presence), params.levelRow.devicesB.Append(image);
    }
    static std::vector<int> Levels(FamilyManager& m) {
        std::vector<int> out;
        for (auto& d : m.devices) out.push_back(d->deviceLevel);
        return out;
    }
    static std::string ForSale(FamilyManager& m) {
        std::string out;
        for (auto& d : m.devices) out += d->forSale ? 'y' : '-';
        return out;
    }
    static void FamilyUpgrade(FamilyManager& m) {
        m.IncLevel();
        for (auto& tab : m.tabs)
            if (m.devices[size_t(tab->indexInManager)]->deviceLevel > 0) tab->Apply();
    }
};

} // namespace

TEST_F(FamilyManagerTest, LevelsByModeCellsAndMarkers) {
    struct Case {
        const char* what;
        int mode, presence, image;
        std::vector<int> markers;
        std::vector<int> levels;
        int familyLevel;
        const char* forSale;
    };
    const Case cases[] = {
        {"110", Levels_Manager::kStory, 110, 0, {}, {1, 1, 0}, 1, "---"},
        {"320", Levels_Manager::kStory, 320, 0, {}, {3, 2, 0}, 3, "---"},
        {"image 234", Levels_Manager::kStory, 111, 234, {}, {1, 2, 3}, 1, "---"},
        {"image 100 with marker 8", Levels_Manager::kStory, 100, 100, {8}, {3, 0, 0}, 3, "---"},
        {"absent with code 1 is offered", Levels_Manager::kStory, 100, 111, {}, {1, 0, 0}, 1, "-yy"},
        {"survival", Levels_Manager::kSurvival, 0, 0, {}, {3, 3, 3}, 3, "---"},
    };
    for (const Case& c : cases) {
        Levels_Manager::GetInstance().SetMode(c.mode);
        Cells(c.presence, c.image);
        host->bonuses.clear();
        for (int m : c.markers) host->bonuses[m] = 1;
        Stove_manager stoves;
        stoves.Init();
        EXPECT_EQ(Levels(stoves), c.levels) << c.what;
        EXPECT_EQ(stoves.GetLevel(), c.familyLevel) << c.what;
        EXPECT_EQ(ForSale(stoves), c.forSale) << c.what;
        EXPECT_EQ(stoves.CountPresent(), int(std::count_if(c.levels.begin(), c.levels.end(), [](int l) { return l > 0; })))
            << c.what;
    }
}

TEST_F(FamilyManagerTest, RelaxLevelsComeFromTheProfileWithTheStovesDefaults) {
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    profile.SetInteger("RStove_3", 2);
    profile.SetInteger("RFoodUpg_2", 1);
    Stove_manager stoves;
    stoves.Init();
    FoodUpgrade_manager machines;
    machines.Init();
    EXPECT_EQ(Levels(stoves), (std::vector<int>{3, 3, 3})); // owned devices end at 3 in relax
    EXPECT_EQ(Levels(machines), (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(ForSale(machines), "y-y");
}

TEST_F(FamilyManagerTest, BuyingAnAbsentDeviceAtFamilyLevelTwo) {
    Cells(220, 1);
    game->cash = 500;
    Stove_manager stoves;
    stoves.Init();
    FoodUpgrade_manager machines;
    machines.Init();
    ASSERT_EQ(ForSale(stoves), "--y");
    stoves.tabs[2]->OnClick();
    machines.tabs[2]->OnClick();
    EXPECT_EQ(Levels(stoves), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Levels(machines), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(stoves.devices[2]->present && stoves.zones[2]->present);
    EXPECT_EQ(ForSale(stoves), "---");
    EXPECT_EQ(game->cash, 500); // price 0 of the list
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "sound Upgrade1"), 2);
}

TEST_F(FamilyManagerTest, TheFamilyUpgradeRaisesStovesByOneAndMachinesToTheFamilyLevel) {
    Cells(120, 0);
    Stove_manager stoves;
    stoves.Init();
    FoodUpgrade_manager machines;
    machines.Init();
    FamilyUpgrade(stoves);
    FamilyUpgrade(machines);
    EXPECT_EQ(Levels(stoves), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(Levels(machines), (std::vector<int>{3, 3, 0}));
}

TEST_F(FamilyManagerTest, ImageCodesNeverLiftADevicePastTheTopLevel) {
    Cells(111, 234);
    game->cash = 1000;
    Stove_manager stoves;
    stoves.Init();
    FamilyUpgrade(stoves);
    EXPECT_EQ(Levels(stoves), (std::vector<int>{2, 3, 3}));
    stoves.RefreshAffordable(); // reads no price past the list
    EXPECT_EQ(stoves.UpgradePrice(2), 300);
}

TEST_F(FamilyManagerTest, ASecondApplyLevelsKeepsWhatWasBought) {
    Cells(111, 222);
    host->bonuses[7] = 1;
    Stove_manager stoves;
    stoves.Init();
    ASSERT_EQ(Levels(stoves), (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(stoves.GetLevel(), 2); // from the marker
    FamilyUpgrade(stoves);
    stoves.ApplyLevels(); // code 2 and the marker would give 1 and 2
    EXPECT_EQ(Levels(stoves), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(stoves.GetLevel(), 3);
}

TEST_F(FamilyManagerTest, CollectingListsTabsOfOfferedDevicesAndMachineStaffFromTheSecondTime) {
    Cells(100, 111);
    FoodUpgrade_manager machines;
    machines.Init();
    machines.staff.push_back(std::make_unique<Staff>());
    std::vector<Object*> first, second;
    machines.CollectDrawables(first);
    machines.CollectDrawables(second);
    auto has = [](const std::vector<Object*>& list, Object* o) { return std::find(list.begin(), list.end(), o) != list.end(); };
    EXPECT_TRUE(has(first, machines.tabs[1].get()));
    EXPECT_FALSE(has(first, machines.tabs[0].get()));
    EXPECT_FALSE(has(first, machines.staff[0].get()));
    EXPECT_TRUE(has(second, machines.staff[0].get()));
    EXPECT_EQ(first.size(), 3u + 2u + 3u);
}

TEST_F(FamilyManagerTest, TheHoverInformationPricesTheLastBurgerAndTheProvision) {
    struct PricedGame : HostGame {
        using HostGame::HostGame;
        int GetFoodPrice(int id) override { return 1000 + id; }
    };
    Cells(100, 0);
    game = std::make_unique<PricedGame>(trace);
    host = static_cast<HostGame*>(game.get());
    params.Foods_Provision.Append({7, 8, 9});
    params.Stoves.Stove.Set(0, [] {
        DevicePlacement p;
        p.x = 100, p.y = 200, p.pic_wid = 50, p.pic_hei = 40;
        return p;
    }());
    Stove_manager stoves;
    stoves.Init();
    stoves.GetStove(0)->burgers = {3, 5};
    game->cursorX = 120, game->cursorY = 210;
    stoves.Update();
    EXPECT_TRUE(game->hoverInfoShown);
    EXPECT_EQ(game->hoverInfo[0], 1005);
    EXPECT_EQ(game->hoverInfo[1], 7);
}

TEST_F(FamilyManagerTest, TheBuyWindowsPurchaseRaisesItsDevice) {
    Cells(110, 1);
    Stove_manager stoves;
    stoves.Init();
    stoves.ApplyUpgrade(1);
    stoves.ApplyUpgrade(2);
    stoves.ApplyUpgrade(7); // no such device
    EXPECT_EQ(Levels(stoves), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(stoves.devices[2]->present);
}
