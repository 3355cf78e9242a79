#include <gtest/gtest.h>

#include <set>

#include "engine/graphics/Graphics.h"
#include "game/shell/ParticleManager.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

class HandTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        // Effect entries: burgers 0, side kinds 0 and 1 at 3 and 4; kinds 2 to 4 have none.
        for (int i = 0; i < 5; ++i) {
            params.Food_pyro.Append({i, 2 * i});
            params.Food_pyro_time.Append(i == 0 ? 3 : -5);
        }
        params.Anim.dtime = 2;
        params.Anim.speed = 4.0f;
        params.Food_dY = 5;
    }
    std::string ImagePath(const Kivo::SharedImageRef& ref, const std::string& path) {
        return ref.mSharedImage == app.GetSharedImage(path).mSharedImage ? path : "other";
    }
};

TEST_F(HandTest, IdsStartAtZeroAndAreNeverReused) {
    TGame& g = Start();
    EXPECT_EQ(g.CreateHandObject('f', 2), 0);
    EXPECT_EQ(g.CreateHandObject('c', 7), 1);
    EXPECT_EQ(g.GetHandObjectItem(1), -1); // the plate has no item whatever was passed
    g.ReleaseHandObject(0);
    EXPECT_EQ(g.FindHandObject(0), nullptr);
    EXPECT_EQ(g.CreateHandObject('p', 1), 2);
    const size_t before = g.handObjects.size();
    EXPECT_EQ(g.CreateHandObject('f', -1), -1);
    EXPECT_EQ(g.CreateHandObject('x', 3), -1);
    EXPECT_EQ(g.handObjects.size(), before);
    EXPECT_EQ(g.GetHandObjectKind(99), 'N');
    EXPECT_EQ(g.GetHandObjectItem(99), -1);
    EXPECT_EQ(g.GetHandObjectKind(2), 'p');
}

TEST_F(HandTest, BurgersGetOneLayerPerFoodUpgradeMachine) {
    TGame& g = Start();
    HandObject& plain = *g.FindHandObject(g.CreateHandObject('f', 1));
    EXPECT_TRUE(plain.layers.empty());
    for (int i = 0; i < 3; ++i) Add("upgrade" + std::to_string(i), DeviceRole::FoodUpgrade, 0, 0, 1, 1);
    HandObject& layered = *g.FindHandObject(g.CreateHandObject('f', 1));
    EXPECT_EQ(layered.layers, std::vector<bool>(3, false));
    EXPECT_EQ(ImagePath(layered.layerImages[2], "data/images/gfx/objects/foods/foods_upg_3"), "data/images/gfx/objects/foods/foods_upg_3");
    HandObject& side = *g.FindHandObject(g.CreateHandObject('f', 12));
    EXPECT_TRUE(side.layers.empty());
}

TEST_F(HandTest, SideDishShadows) {
    struct Case {
        int code, machineLevel;
        const char* shadow;
    } cases[] = {
        {14, 2, "data/images/gfx/objects/SingleFoodMaker/foods/sfood_5_shdw"},  // its own number
        {10, 2, "data/images/gfx/objects/SingleFoodMaker/foods/sfood_2_shdw"},  // 3 x 0 + level 2
        {17, 3, "data/images/gfx/objects/SingleFoodMaker/foods/sfood_9_shdw"},  // 3 x 2 + level 3
        {10, 0, "data/images/gfx/objects/SingleFoodMaker/foods/sfood_1_shdw"},  // no machine: level 1
    };
    TGame& g = Start();
    for (const Case& c : cases) {
        world.machineLevel = c.machineLevel;
        HandObject& food = *g.FindHandObject(g.CreateHandObject('f', c.code));
        EXPECT_EQ(ImagePath(food.shadowImage, c.shadow), c.shadow) << c.code;
    }
}

TEST_F(HandTest, FollowingEffectTimerAndEntries) {
    TGame& g = Start();
    HandObject& burger = *g.FindHandObject(g.CreateHandObject('f', 0));
    HandObject& cake = *g.FindHandObject(g.CreateHandObject('f', 13)); // kind 1: entry 4, time -5
    HandObject& juice = *g.FindHandObject(g.CreateHandObject('f', 16)); // kind 2: entry 5 missing
    EXPECT_NE(burger.effectId, -1);
    EXPECT_NE(cake.effectId, -1);
    EXPECT_EQ(juice.effectId, -1);
    EXPECT_EQ(cake.effectIndex, 4);
    burger.SetPosition(10, 20);
    EXPECT_FLOAT_EQ(burger.effectY, 20.0f); // entry 0 offset (0, 0)
    cake.SetPosition(10, 20);
    EXPECT_FLOAT_EQ(cake.effectX, 14.0f);
    EXPECT_FLOAT_EQ(cake.effectY, 28.0f);
    for (int tick = 1; tick <= 2; ++tick) g.TickHandObjectEffects();
    EXPECT_NE(burger.effectId, -1);
    g.TickHandObjectEffects(); // the third tick reaches the effect time
    EXPECT_EQ(burger.effectId, -1);
    EXPECT_EQ(g.GetHandObjectTimer(burger.handId), 0);
    g.TickHandObjectEffects();
    EXPECT_EQ(g.GetHandObjectTimer(burger.handId), 1); // keeps running after the stop
    for (int tick = 0; tick < 100; ++tick) g.TickHandObjectEffects();
    EXPECT_NE(cake.effectId, -1); // -5 never stops
}

TEST_F(HandTest, AReleasedFoodOutlivesItsEffectsLastFrame) {
    TGame& g = Start();
    g.halted = false;
    const int id = g.CreateHandObject('f', 0); // its effect follows its point
    g.ReleaseHandObject(id);
    EXPECT_EQ(g.FindHandObject(id), nullptr);
    EXPECT_EQ(g.releasedHandObjects.size(), 1u);
    g.UpdateF(1.0f); // the effect reads the point once more and ends
    EXPECT_TRUE(g.releasedHandObjects.empty());
}

// Replays draw fewer or more frames than the recorded run: what the carried
// food's effect follows must not depend on them.
TEST_F(HandTest, ACarriedFoodsEffectFollowsTheHandWithoutDrawing) {
    TGame& g = Start();
    g.halted = false;
    g.heldHandId = g.CreateHandObject('f', 0);
    const int effect = g.FindHandObject(g.heldHandId)->effectId;
    auto effectAt = [&] {
        for (const ParticleEffect& e : g.particles->GetEffects())
            if (e.id == effect) return std::pair{e.x, e.y};
        return std::pair{-1.0f, -1.0f};
    };
    g.cursorX = 120, g.cursorY = 80;
    g.UpdateF(1.0f);
    EXPECT_EQ(effectAt(), (std::pair{120.0f, 80.0f}));
    g.cursorX = 300, g.cursorY = 40;
    Kivo::Graphics graphics;
    g.Draw(&graphics);
    g.DrawOverlay(&graphics);
    EXPECT_EQ(effectAt(), (std::pair{120.0f, 80.0f})); // a frame moves nothing
    g.mouseButton = 'l', g.pressX = 200, g.pressY = 60;   // a held button keeps the press point
    g.UpdateF(1.0f);
    EXPECT_EQ(effectAt(), (std::pair{200.0f, 60.0f}));
}

TEST_F(HandTest, EffectEmitterNumbers) {
    const int expected[][2] = {{0, 17}, {3, 20}, {7, 24}, {8, 33}, {10, 35}};
    for (const auto& e : expected) EXPECT_EQ(TGame::FoodEffectEmitter(e[0]), e[1]) << e[0];
    TGame& g = Start();
    FakeDevice& stove = Add("stove", DeviceRole::Stove, 0, 0, 1, 1);
    EXPECT_NE(g.StartFoodEffect(0, &stove), -1);
    EXPECT_NE(stove.effectId, -1);
    g.StopFoodEffect(&stove);
    EXPECT_EQ(stove.effectId, -1);
}

TEST_F(HandTest, OwnerSearchOrder) {
    TGame& g = Start();
    FakeDevice& stove1 = Add("stove1", DeviceRole::Stove, 0, 0, 1, 1);
    FakeDevice& stove2 = Add("stove2", DeviceRole::Stove, 0, 0, 1, 1);
    FakeDevice& table = Add("table", DeviceRole::CenterTable, 0, 0, 1, 1);
    FakeDevice& counter1 = Add("counter1", DeviceRole::OrderCounter, 0, 0, 1, 1);
    FakeDevice& counter2 = Add("counter2", DeviceRole::OrderCounter, 0, 0, 1, 1);
    FakeDevice& machine = Add("machine", DeviceRole::SideDish, 0, 0, 1, 1);
    FakeDevice& candy = Add("candy", DeviceRole::CandyBonus, 0, 0, 1, 1);
    world.candyBonus = &candy;
    const int a = g.CreateHandObject('f', 1), b = g.CreateHandObject('f', 1), c = g.CreateHandObject('f', 11);
    const int plate = g.CreateHandObject('c', -1), loose = g.CreateHandObject('f', 2);
    stove1.items = {a}, stove2.items = {a}, counter1.placedHandId = a; // a stove wins, the last one
    table.placedHandId = b, counter1.placedHandId = b, counter2.placedHandId = b;
    counter2.placedHandId = c, machine.items = {c}; // counters come before side-dish machines
    EXPECT_EQ(HandObject::FindOwner(g, a), &stove2);
    EXPECT_EQ(HandObject::FindOwner(g, b), &table);
    EXPECT_EQ(HandObject::FindOwner(g, c), &counter2);
    EXPECT_EQ(HandObject::FindOwner(g, plate), &candy);
    EXPECT_EQ(HandObject::FindOwner(g, loose), nullptr);
    counter2.placedHandId = -1;
    EXPECT_EQ(HandObject::FindOwner(g, c), &machine);
}

TEST_F(HandTest, DevicePickingByPriority) {
    struct Case {
        const char* name;
        int firstPriority, secondPriority;
        bool firstIsDevice;
        const char* picked;
    } cases[] = {
        {"tie keeps the earlier", 5, 5, true, "first"},
        {"strictly higher wins", 5, 6, true, "second"},
        {"lower loses", 6, 5, true, "first"},
        {"a non-device counts -1", 0, 0, false, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGame& g = Start();
        class Plain : public Object {};
        Plain plain;
        plain.hitWidth = plain.hitHeight = 20;
        if (!c.firstIsDevice) handFactory.parts[int(LevelPartKind::Stoves)]->objects.push_back(&plain);
        else Add("first", DeviceRole::Other, 0, 0, 20, 20, c.firstPriority);
        FakeDevice& second = Add("second", DeviceRole::Other, 5, 5, 20, 20, c.secondPriority);
        TDevice* found = g.FindDeviceAt(10, 10);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(static_cast<FakeDevice*>(found)->name, c.picked);
        EXPECT_EQ(g.FindDeviceAt(1, 1), c.firstIsDevice ? devices[devices.size() - 2].get() : nullptr);
        (void)second;
        handFactory.parts[int(LevelPartKind::Stoves)]->objects.clear();
        game.reset();
    }
}

TEST_F(HandTest, PickupFlightPartsStartInTurn) {
    TGame& g = Start();
    for (int i = 0; i < 3; ++i) Add("upgrade" + std::to_string(i), DeviceRole::FoodUpgrade, 0, 0, 1, 1);
    HandObject& food = *g.FindHandObject(g.CreateHandObject('f', 1));
    food.layers = {true, false, true};
    food.hitX = -10, food.hitY = -20, food.hitWidth = 21, food.hitHeight = 20;
    food.SetPosition(0, 100);
    g.StartPickupFlight(10, 100, food.handId); // bottom centre lands on (10, 100): target (10, 100)
    ASSERT_EQ(g.pickupTargetX.size(), 5u);
    EXPECT_FLOAT_EQ(g.pickupTargetX[0], 10.0f);  // 10 - (-10 + 10)
    EXPECT_FLOAT_EQ(g.pickupTargetY[0], 100.0f); // 100 - (-20 + 20)
    EXPECT_FLOAT_EQ(g.pickupTargetY[4], 80.0f);  // 4 parts up, 5 apart
    EXPECT_FLOAT_EQ(g.pickupPartY[4], 80.0f);
    EXPECT_FLOAT_EQ(g.pickupVX, 4.0f);
    // The last part waits 5 x 2 ticks and moves in tick 11.
    for (int tick = 1; tick <= 10; ++tick) g.UpdatePickupFlight();
    EXPECT_FLOAT_EQ(g.pickupPartX[4], 0.0f);
    g.UpdatePickupFlight();
    EXPECT_FLOAT_EQ(g.pickupPartX[4], 4.0f);
    EXPECT_TRUE(g.PickupFlightRunning());
    g.UpdatePickupFlight(); // 8, within 4 of 10: snapped, flight over
    EXPECT_FALSE(g.PickupFlightRunning());
    EXPECT_FLOAT_EQ(g.pickupPartX[4], 10.0f);
    EXPECT_EQ(g.pickupPartX.size(), 5u); // the part positions stay
}

TEST_F(HandTest, PickupFlightOfZeroDistanceSnapsAndARestartKeepsListsEqual) {
    TGame& g = Start();
    HandObject& food = *g.FindHandObject(g.CreateHandObject('f', 1));
    food.SetPosition(30, 40);
    g.StartPickupFlight(30, 40, food.handId);
    EXPECT_FLOAT_EQ(g.pickupVX, 0.0f);
    EXPECT_FLOAT_EQ(g.pickupVY, 0.0f);
    g.UpdatePickupFlight(), g.UpdatePickupFlight();
    g.StartPickupFlight(90, 40, food.handId); // while the first still runs
    for (const size_t n : {g.pickupPartY.size(), g.pickupTargetX.size(), g.pickupStarted.size(), g.pickupCounters.size(), g.pickupDelays.size()})
        EXPECT_EQ(n, 3u);
    EXPECT_EQ(g.pickupCounters[0], 0);
    g.StartPickupFlight(30, 40, food.handId);
    for (int tick = 1; tick <= 2; ++tick) g.UpdatePickupFlight();
    EXPECT_FALSE(g.pickupStarted[0]); // starts once its counter passes 2
    g.UpdatePickupFlight();
    EXPECT_TRUE(g.pickupStarted[0]);
    EXPECT_FLOAT_EQ(g.pickupPartX[0], 30.0f);
}

} // namespace
} // namespace PlayTest
