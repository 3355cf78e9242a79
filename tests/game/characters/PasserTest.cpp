#include <gtest/gtest.h>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/Passer.h"
#include "game/characters/PasserSpawner.h"
#include "tests/game/characters/FakeCharactersHost.h"

namespace {

PasserKind Kind(bool wheeled, const char* stages, double scale, int freezeA = 100, int freezeB = 200) {
    PasserKind k;
    k.auto_ = wheeled ? 1 : 0;
    for (const char* name : {"r", "l", "w"}) k.images.Append(name);
    k.pic.Append(Kivo::Rect{0, 0, 20, 40}), k.pic.Append(Kivo::Rect{0, 0, 20, 40});
    k.wheel1.Append(IntPair{10, 20}), k.wheel1.Append(IntPair{10, 20});
    k.wheel2.Append(IntPair{30, 20}), k.wheel2.Append(IntPair{30, 20});
    k.stages = stages;
    k.scale = scale;
    k.move_speed = 2.0;
    k.freeze_time_a = freezeA, k.freeze_time_b = freezeB;
    return k;
}

struct Rig {
    FakeCharactersHost host;
    PasserSpawner spawner{host};
    Rig() {
        AddClientType(host.params);
        Kivo::SeedRandom(5);
    }
};

TEST(Passers, VehiclesKeepOnePerLaneAndAThirdBecomesAPedestrian) {
    Rig rig;
    rig.host.params.Passers.Append(Kind(false, "1", 1.0));
    rig.host.params.Passers.Append(Kind(true, "1", 0.9));
    Passer* a = rig.spawner.Spawn(1, false);
    Passer* b = rig.spawner.Spawn(1, false);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->wheeled && b->wheeled);
    EXPECT_NE(a->side, b->side);
    for (Passer* p : {a, b}) {
        EXPECT_FLOAT_EQ(p->scale, p->side == 1 ? 0.6f : 0.65f);
        EXPECT_FLOAT_EQ(p->y, p->side == 1 ? 39.0f : 52.0f);
        EXPECT_FLOAT_EQ(p->pathY[0], p->y);
    }
    Passer* c = rig.spawner.Spawn(1, false);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->wheeled);
    EXPECT_EQ(c->kind, 0);
    EXPECT_FLOAT_EQ(c->scale, 0.9f); // the vehicle kind's scale stays
}

TEST(Passers, WhenEveryKindHasWheelsAThirdVehicleIsNotSpawned) {
    Rig rig;
    rig.host.params.Passers.Append(Kind(true, "1", 0.9));
    EXPECT_TRUE(rig.spawner.Spawn(0, false));
    EXPECT_TRUE(rig.spawner.Spawn(0, false));
    EXPECT_EQ(rig.spawner.Spawn(0, false), nullptr);
    EXPECT_EQ(rig.spawner.active.size(), 2u);
}

TEST(Passers, StagesMatchAsText) {
    const std::pair<int, bool> cases[] = {{1, true}, {2, true}, {3, false}};
    for (auto [stage, walks] : cases) {
        Rig rig;
        rig.host.stage = stage;
        rig.host.params.Passers.Append(Kind(false, "12", 1.0));
        EXPECT_EQ(rig.spawner.Spawn(0, false) != nullptr, walks) << stage;
    }
}

TEST(Passers, TheFirstTickOnlyDrawsIntervalsThenEachKindWaitsItsInterval) {
    Rig rig;
    rig.host.params.Passers.Append(Kind(false, "1", 1.0, 10, 10));
    rig.spawner.Init();
    const size_t opening = rig.spawner.active.size();
    EXPECT_GE(opening, 2u);
    EXPECT_LE(opening, 5u);
    std::vector<int> spawnedAt;
    for (int tick = 1; tick <= 30; ++tick) {
        const size_t before = rig.spawner.active.size();
        rig.spawner.Update();
        if (rig.spawner.active.size() > before) spawnedAt.push_back(tick);
    }
    EXPECT_EQ(rig.spawner.intervals[0], 10);
    EXPECT_EQ(spawnedAt, (std::vector<int>{12, 23}));
}

TEST(Passers, WithoutKindsTheOpeningPassersAreDressedAsClients) {
    Rig rig;
    rig.host.params.Passers.Append(Kind(false, "5", 1.0));
    rig.spawner.Init();
    ASSERT_FALSE(rig.spawner.active.empty());
    for (auto& p : rig.spawner.active) {
        EXPECT_EQ(p->kind, Passer::kClientSkin);
        EXPECT_FLOAT_EQ(p->scale, 0.65f);
        EXPECT_EQ(p->pauseMin, 500);
    }
}

TEST(Passers, APasserCrossesAndIsParked) {
    Rig rig;
    rig.host.params.Passers.Append(Kind(false, "1", 1.0));
    Passer* p = rig.spawner.Spawn(0, false);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, p->side == 1 ? 900.0f : -100.0f);
    EXPECT_FLOAT_EQ(p->pathX[0], p->side == 1 ? -100.0f : 900.0f);
    EXPECT_GE(p->y, 70.0f);
    EXPECT_LT(p->y, 75.0f);
    for (int i = 0; i < 600 && !rig.spawner.active.empty(); ++i) rig.spawner.UpdateF(1.0f);
    EXPECT_TRUE(rig.spawner.active.empty());
    EXPECT_EQ(rig.spawner.finished.size(), 1u);
}

TEST(Passers, NoKindNineNoPromoter) {
    Rig rig;
    for (int k = 0; k < 9; ++k) rig.host.params.Passers.Append(Kind(false, "1", 1.0));
    EXPECT_EQ(rig.spawner.Spawn(Passer::kPromoterKind, true), nullptr);
    rig.spawner.SetPromoterWalking(false);
    rig.spawner.RemovePromoter();
    EXPECT_TRUE(rig.spawner.active.empty());
}

TEST(Passers, ThePromoterWalksToAndFroAndCanBeHidden) {
    Rig rig;
    for (int k = 0; k < 10; ++k) rig.host.params.Passers.Append(Kind(false, "1", 0.5));
    rig.spawner.promoterStartX = 480, rig.spawner.promoterStartY = 80;
    Passer* p = rig.spawner.Spawn(Passer::kPromoterKind, true);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->scale, 1.0f);
    EXPECT_FLOAT_EQ(p->x, 480.0f);
    std::vector<float> ends;
    for (int i = 0; i < 2000; ++i) {
        const int side = p->side;
        p->UpdateF(1.0f);
        if (p->side != side) ends.push_back(p->x);
    }
    ASSERT_GE(ends.size(), 3u);
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_NE(ends[i], ends[i - 1]);
    for (float e : ends) EXPECT_TRUE(e == 300.0f || e == 657.0f);
    EXPECT_FALSE(p->finished);
    rig.spawner.SetPromoterWalking(false);
    const float x = p->x;
    p->UpdateF(1.0f);
    EXPECT_FLOAT_EQ(p->x, x);
    rig.spawner.RemovePromoter();
    EXPECT_TRUE(rig.spawner.active.empty());
}

} // namespace
