#include <gtest/gtest.h>

#include <set>

#include "engine/foundation/MersenneTwister.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

class FoodTasksTest : public HandFixture, public ::testing::Test {
protected:
    // A burger of a code with the layers of machines 0 to 2 done as given.
    int Burger(int item, bool l0, bool l1, bool l2) {
        const int id = game->CreateHandObject('f', item);
        world.layerDone[{0, id}] = l0, world.layerDone[{1, id}] = l1, world.layerDone[{2, id}] = l2;
        return id;
    }
    // Side dishes: every machine reports its layer done for them.
    int Side(int item) { return Burger(item, true, true, true); }
    int Counter(std::multimap<std::string, int>& counters, const std::string& key) {
        const auto found = counters.find(key);
        return found == counters.end() ? -99 : found->second;
    }
};

TEST_F(FoodTasksTest, CellsAreReadWithinTheText) {
    const struct {
        const char* cell;
        size_t items;
        int lastCount;
    } cases[] = {
        {"0", 0, 0},
        {"0111002", 0, 0},          // a leading 0 holds nothing
        {"51110", 0, 0},            // shorter than one item
        {"5111002", 1, 2},
        {"5111002,4000013", 2, 13},
        {"5111002,", 1, 2},         // a trailing separator
        {"1000001,1000002,1000003,1000004,1000005,1000006,1000007,1000008", 8, 8},
    };
    for (const auto& c : cases) {
        const auto items = TGame::ReadTaskCell(c.cell);
        EXPECT_EQ(items.size(), c.items) << c.cell;
        if (!items.empty()) {
            EXPECT_EQ(items.back().count, c.lastCount) << c.cell;
        }
    }
    EXPECT_EQ(TGame::ReadTaskCell("5111002")[0].code, "51110");
}

TEST_F(FoodTasksTest, CookKeysMatchWithWildcards) {
    params.levelRow.cookFoods["5111002,5555509"] = 0;
    TGame& g = Start();
    EXPECT_EQ(g.taskList->Count(), 6);
    EXPECT_EQ(g.taskList->KindOf(4), 'f');
    g.CountCookedFood(Burger(3, true, true, true));  // counts for both
    g.CountCookedFood(Burger(3, true, true, false)); // two layers: only 55555
    g.CountCookedFood(Side(15));                     // not a digit first, layers read '1'
    EXPECT_EQ(Counter(g.cookCounters, "51110"), 2);
    EXPECT_EQ(Counter(g.cookCounters, "55555"), 3);
}

TEST_F(FoodTasksTest, DuplicateCodesCountEveryTask) {
    params.levelRow.cookFoods["1000001,1000002"] = 0;
    TGame& g = Start();
    g.halted = false;
    g.CountCookedFood(Burger(0, false, false, false));
    g.taskList->Update();
    EXPECT_TRUE(g.taskList->IsDone(4));
    EXPECT_FALSE(g.taskList->IsDone(5));
    g.CountCookedFood(Burger(0, false, false, false));
    g.taskList->Update();
    EXPECT_TRUE(g.taskList->IsDone(5));
}

TEST_F(FoodTasksTest, SellKeysForBurgersAndSideDishes) {
    params.levelRow.sellFoods["5010503,s0s2301"] = 0;
    TGame& g = Start();
    ASSERT_EQ(g.taskList->Count(), 6);
    EXPECT_EQ(g.taskList->RecordOf(5).foodCode, "s23");
    g.CountSoldFood(Burger(7, false, true, false)); // any kind, only the second layer
    g.CountSoldFood(Burger(7, false, true, true));  // position 3 differs
    g.CountSoldFood(Side(15));                      // cake, third button
    g.CountSoldFood(Side(14));
    EXPECT_EQ(Counter(g.sellCounters, "50105"), 1);
    EXPECT_EQ(Counter(g.sellCounters, "s23"), 1);
    EXPECT_EQ(g.MakeFoodTaskCode(Side(15), false), std::string({2, 3}));
}

TEST_F(FoodTasksTest, OrderItemsForOpenSellTasks) {
    params.Random_OrderGetFromTask_Probability.value = 100;
    params.levelRow.sellFoods["2110003,s0s2300,s0s1201"] = 0; // the 00 item is hidden yet offered
    TGame& g = Start();
    EXPECT_TRUE(g.taskList->IsHidden(5));
    EXPECT_EQ(g.taskList->PickOrderItemForTask(0), 2110);
    std::set<int> seen;
    Kivo::SeedRandom(7);
    for (int i = 0; i < 200; ++i) seen.insert(g.taskList->PickOrderItemForTask(1));
    EXPECT_EQ(seen, (std::set<int>{12, 23}));
    params.Random_OrderGetFromTask_Probability.value = 0;
    EXPECT_EQ(g.taskList->PickOrderItemForTask(0), -1);
}

TEST_F(FoodTasksTest, DeviceTaskCountsTheFamily) {
    params.levelRow.deviceToBuy = 13; // family 1, the stoves: three of them
    world.inPlace[1] = 3;
    EXPECT_TRUE(Start().taskList->IsHidden(4));
    game.reset();
    world.inPlace[1] = 2;
    TGame& g = Start();
    ASSERT_EQ(g.taskList->Count(), 5);
    EXPECT_FALSE(g.taskList->IsHidden(4));
    g.taskList->Update();
    EXPECT_FALSE(g.taskList->IsDone(4));
    world.inPlace[1] = 3;
    g.taskList->Update();
    EXPECT_TRUE(g.taskList->IsDone(4));
    game.reset();
    params.levelRow.deviceToBuy = 73; // no such family
    EXPECT_EQ(Start().taskList->Count(), 4);
}

TEST_F(FoodTasksTest, TwoCompletionsInOneTick) {
    params.levelRow.moneyTarget = 0;
    params.levelRow.cookFoods["1000001,2000001"] = 0;
    params.LastTaskParticle = {1, 2, 3, 4, 5, 6};
    TGame& g = Start();
    g.CountCookedFood(Burger(0, false, false, false));
    g.CountCookedFood(Burger(1, false, false, false));
    g.taskList->Update();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "sound Task_compl"), 2);
    EXPECT_TRUE(Has("effect 10 1,2 50"));
    EXPECT_TRUE(Has("effect 14 3,4 50"));
    EXPECT_TRUE(Has("effect 15 5,6 50"));
    EXPECT_TRUE(g.taskList->AllDone());
}

} // namespace
} // namespace PlayTest
