#include <gtest/gtest.h>

#include <set>

#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

class InputTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        params.FlyFood.len = 100, params.FlyFood.vel_min = 1, params.FlyFood.vel_max = 5;
        params.Anim.dtime = 1, params.Anim.speed = 1000.0f;
        Start();
        g = game.get();
        g->halted = false;
        std::vector<Object*> first; // the level's first collection leaves the carried things out
        g->CollectAllDrawables(first);
        counter = &Add("counter", DeviceRole::OrderCounter, 0, 0, 50, 50);
        stove = &Add("stove", DeviceRole::Stove, 100, 0, 50, 50);
        upgrade = &Add("upgrade", DeviceRole::FoodUpgrade, 200, 0, 50, 50);
        board = &Add("board", DeviceRole::TaskBoard, 300, 0, 50, 50);
        trace.clear();
    }
    int Count(const std::string& line) const { return int(std::count(trace.begin(), trace.end(), line)); }
    // Lands every flight in the air.
    void Land() {
        for (int i = 0; i < 1000 && !g->flights.empty(); ++i) g->UpdateFlights(1.0f);
    }
    InFolder inData{data.Path()};
    TGame* g = nullptr;
    FakeDevice *counter, *stove, *upgrade, *board;
};

TEST_F(InputTest, ClickCountsChooseTheButton) {
    const std::pair<int, char> cases[] = {{1, 'l'}, {2, 'l'}, {-1, 'r'}, {-2, 'r'}, {3, 'm'}};
    for (const auto& [count, button] : cases) {
        g->mouseButton = 'n';
        g->MouseDown(500, 500, count);
        EXPECT_EQ(g->mouseButton, button) << count;
    }
    g->MouseUp(500, 500, 1);
    EXPECT_EQ(g->mouseButton, 'n');
}

TEST_F(InputTest, BoardClickLeavesTheButtonAlone) {
    g->MouseDown(310, 10, 1);
    EXPECT_TRUE(Has("click board"));
    EXPECT_EQ(g->mouseButton, 'n');
}

TEST_F(InputTest, FoodPickedFromACounterIsReleasedByItsOwner) {
    HandObject& burger = Food(3, *counter, false);
    g->cursorX = 5, g->cursorY = 5;
    g->MouseDown(5, 5, 1);
    EXPECT_EQ(g->heldHandId, burger.handId);
    EXPECT_TRUE(Has("sound Burger_take"));
    EXPECT_TRUE(Has("remove counter " + std::to_string(burger.handId)));
    EXPECT_EQ(g->clickTarget, counter);
    EXPECT_EQ(burger.hitPriority, -1);
    EXPECT_TRUE(g->PickupFlightRunning());
}

TEST_F(InputTest, HeldFoodOnNothingIsRefusedAndStays) {
    HandObject& burger = Food(3, *counter, false);
    g->MouseDown(5, 5, 1);
    g->MouseUp(5, 5, 1);
    trace.clear();
    g->MouseDown(600, 500, 1);
    EXPECT_EQ(Count("sound Food_fly"), 2); // the empty spot, then the hand's own check
    EXPECT_EQ(g->heldHandId, burger.handId);
}

TEST_F(InputTest, BusyStoveQueuesACookOrderOutsideTheTutorial) {
    stove->processing = true;
    g->MouseDown(110, 10, 1);
    EXPECT_TRUE(Has("queue stove"));
    EXPECT_FALSE(Has("click stove")); // a busy device is not clicked
    trace.clear();
    g->tutorialActive = true;
    g->mouseButton = 'n';
    g->MouseDown(110, 10, 1);
    EXPECT_FALSE(Has("queue stove"));
}

TEST_F(InputTest, RightClicks) {
    struct Case {
        const char* name;
        FakeDevice* on;
        bool inItems, busy, freeCounter;
        const char* expected;
        bool leaves;
    } cases[] = {
        {"burger on an idle food-upgrade machine", upgrade, false, false, true, "counter", true},
        {"burger on a counter", counter, false, false, true, "", false},
        {"stove burger without a free counter", stove, true, false, false, "sound Money_not_enough", false},
        {"busy stove's burger", stove, true, true, true, "counter", true},
        {"empty spot", nullptr, false, false, true, "ClearQueues", false},
    };
    FakeDevice& second = Add("counter2", DeviceRole::OrderCounter, 0, 400, 50, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        g->heldHandId = -1, g->mouseButton = 'n', g->flights.clear();
        while (g->PickupFlightRunning()) g->UpdatePickupFlight();
        world.freeCounter = c.freeCounter ? &second : nullptr;
        int x = 600, y = 500, id = -1;
        if (c.on) {
            c.on->processing = c.busy;
            HandObject& food = Food(3, *c.on, c.inItems);
            x = int(food.x) + 5, y = int(food.y) + 5, id = food.handId;
        }
        g->MouseDown(x, y, -1);
        if (*c.expected && std::string(c.expected) != "counter") {
            EXPECT_TRUE(Has(c.expected));
        }
        EXPECT_EQ(!g->flights.empty(), c.leaves);
        if (c.leaves) {
            EXPECT_EQ(g->flights.back().target, &second);
        }
        if (c.on) c.on->processing = false, c.on->placedHandId = -1, c.on->items.clear();
        g->ReleaseHandObject(id);
    }
}

TEST_F(InputTest, LandingsPutTheThingWithTheSoundOfItsCode) {
    const std::pair<int, const char*> cases[] = {{3, "sound Burger_put"}, {12, "sound SimpleFood_put"}, {-1, "sound Burger_put"}};
    for (const auto& [code, sound] : cases) {
        trace.clear();
        g->heldHandId = code == -1 ? g->CreateHandObject('c', -1) : g->CreateHandObject('f', code);
        const int id = g->heldHandId;
        g->SendHandObjectTo(counter);
        EXPECT_EQ(g->heldHandId, -1);
        Land();
        EXPECT_TRUE(Has(sound)) << code;
        EXPECT_TRUE(Has("put counter " + std::to_string(id)));
    }
}

TEST_F(InputTest, AStaffMemberDroppedOnNothingGoesBack) {
    FakeDevice& member = Add("member", DeviceRole::StaffMember, 0, 300, 20, 20);
    world.selectedStaff = &member;
    g->clickTarget = stove;
    g->heldHandId = g->CreateHandObject('p', 0);
    const int staffThing = g->heldHandId;
    g->MouseDown(600, 500, 1);
    ASSERT_EQ(g->flights.size(), 1u);
    EXPECT_EQ(g->flights[0].kind, 'p');
    // While he flies, foods stay where they are.
    HandObject& burger = Food(3, *counter, false);
    g->mouseButton = 'n';
    g->MouseDown(5, 5, 1);
    g->MouseDown(5, 5, -1);
    EXPECT_EQ(g->heldHandId, -1);
    EXPECT_EQ(counter->placedHandId, burger.handId);
    Land();
    EXPECT_TRUE(Has("staff to stove"));
    EXPECT_EQ(g->FindHandObject(staffThing), nullptr); // his stand-in is freed after the flight
}

TEST_F(InputTest, SwapsAndRefusals) {
    HandObject& held = Food(3, *counter, false);
    g->MouseDown(5, 5, 1);
    g->MouseUp(5, 5, 1);
    FakeDevice& counter2 = Add("counter2", DeviceRole::OrderCounter, 0, 400, 50, 50);
    HandObject& other = Food(4, counter2, false);
    trace.clear();
    g->MouseDown(5, 405, 1);
    EXPECT_EQ(g->heldHandId, other.handId);
    EXPECT_EQ(counter2.placedHandId, held.handId);
    EXPECT_EQ(held.hitPriority, 100);
    EXPECT_FALSE(Has("sound Burger_take")); // a swap is silent
    // A side dish in the hand does nothing to a burger on a food-upgrade machine.
    g->MouseUp(5, 405, 1);
    g->heldHandId = g->CreateHandObject('f', 12);
    HandObject& onMachine = Food(2, *upgrade, false);
    trace.clear();
    g->MouseDown(205, 5, 1);
    EXPECT_EQ(upgrade->placedHandId, onMachine.handId);
    EXPECT_FALSE(Has("sound Food_fly"));
}

TEST_F(InputTest, NoTakeSoundWithoutAPickup) {
    Food(3, *counter, false);
    g->MouseDown(5, 5, 1);
    g->MouseUp(5, 5, 1);
    world.freeCounter = counter; // the food flies on at once, its pick-up flight still running
    g->SendHandObjectTo(stove);
    ASSERT_TRUE(g->PickupFlightRunning());
    FakeDevice& counter2 = Add("counter2", DeviceRole::OrderCounter, 0, 400, 50, 50);
    Food(4, counter2, false);
    trace.clear();
    g->MouseDown(5, 405, 1);
    EXPECT_EQ(g->heldHandId, -1);
    EXPECT_FALSE(Has("sound Burger_take"));
}

TEST_F(InputTest, FreeTables) {
    struct Case {
        std::vector<std::pair<bool, bool>> tables;
        int index;
        float seatX;
    } cases[] = {
        {{{false, false}, {true, true}, {true, false}}, 2, 102}, // the first usable one without a tip
        {{{true, true}, {true, true}, {false, false}}, 1, -1},   // all tipped: the last usable, no seat
        {{{false, false}}, -5, -1},                              // none usable: unchanged
    };
    for (const Case& c : cases) {
        world.tables = c.tables;
        int index = -5;
        float seatX = -1, seatY = -1;
        g->FindFreeTable(index, seatX, seatY);
        EXPECT_EQ(index, c.index);
        EXPECT_FLOAT_EQ(seatX, c.seatX);
    }
}

// Foods thrown away and delivered are freed on the real level (TGameHandTest); here
// the staff members' stand-ins, freed when their flight lands.
TEST_F(InputTest, SoakKeepsLiveThingsBoundedAndIdsUnique) {
    std::set<int> ids;
    FakeDevice& member = Add("member", DeviceRole::StaffMember, 0, 300, 20, 20);
    world.selectedStaff = &member;
    world.trace = nullptr;
    for (int i = 0; i < 10000; ++i) {
        g->heldHandId = g->CreateHandObject('p', 1);
        ids.insert(g->heldHandId);
        g->SendHandObjectTo(stove);
        Land();
    }
    EXPECT_EQ(ids.size(), 10000u);
    EXPECT_LE(g->handObjects.size(), 1u);
    EXPECT_EQ(g->handIndex.size(), g->handObjects.size());
    EXPECT_TRUE(g->flights.empty());
}

} // namespace
} // namespace PlayTest
