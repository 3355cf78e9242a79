#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/shell/SoundIds.h"
#include "game/shell/PathMover.h"
#include "game/shell/ParticleManager.h"
#include "tests/game/characters/FakeCharactersHost.h"
#include "tests/game/play/ShippedLevel.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using Seats = CharactersHost::Seats;

struct Rig {
    FakeCharactersHost host;
    Clients_manager manager{host};
    Rig() {
        AddClientType(host.params);
        host.params.Settings.Clients.rand = 1;
        host.params.Settings.Clients.voices_num = 5;
        ClientVoices::ResetAll();
        Kivo::SeedRandom(7);
    }
    Client& Spawn() { return *manager.SpawnClient(); }
    // A client standing registered at the first slot of place 0, its order built.
    Client& AtPlace() {
        Client& c = Spawn();
        c.pathX.clear(), c.pathY.clear();
        c.moving = false;
        c.direction = c.previousDirection = 's';
        c.state = 'f';
        c.place = 0;
        c.registered = true;
        c.x = host.places[0].px[0], c.y = host.places[0].py[0];
        host.SetSlotClient(Seats::Place, 0, 0, c.index);
        host.TakeSlot(Seats::Place, 0);
        return c;
    }
    void Tick(Client& c) {
        ++host.updateCount;
        c.Update(c.index);
    }
};

TEST(ClientLook, ScaleFollowsTheStreetDepth) {
    const std::pair<float, float> cases[] = {
        {30.0f, 0.625f - 20.0f * 0.375f / 190.0f}, {50.0f, 0.625f}, {80.0f, 0.6842f}, {240.0f, 1.0f}, {300.0f, 1.0f}};
    for (auto [y, expected] : cases) {
        Rig rig;
        Client& c = rig.Spawn();
        EXPECT_FLOAT_EQ(c.scale, 0.8f);
        c.speed = 0;
        c.y = y;
        c.pathX = {c.x + 500}, c.pathY = {y};
        c.UpdateF(1.0f);
        EXPECT_NEAR(c.scale, expected, 1e-4f) << y;
    }
}

TEST(ClientLook, ASpawnedClientCrossesTheStreet) {
    std::set<float> starts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Rig rig;
        Kivo::SeedRandom(seed);
        Client& c = rig.Spawn();
        starts.insert(c.x);
        ASSERT_TRUE(c.x == -100.0f || c.x == 900.0f);
        ASSERT_EQ(c.pathX.size(), 1u);
        EXPECT_FLOAT_EQ(c.pathX[0], 800.0f - c.x);
        EXPECT_GE(c.pathY[0], 80.0f);
        EXPECT_LE(c.pathY[0], 91.0f);
        EXPECT_EQ(c.state, 'a');
        EXPECT_TRUE(c.moving);
    }
    EXPECT_EQ(starts.size(), 2u);
}

TEST(ClientLook, AnimationLetterRules) {
    struct Case {
        char state, direction;
        std::vector<int> burgers, sides;
        bool takeaway;
        int eaten, patience;
        bool thinking;
        char letter;
    };
    const Case cases[] = {
        {'t', 's', {1}, {}, false, 5, 0, false, 't'},   {'j', 'E', {}, {}, false, 0, 0, false, 'j'},
        {'c', 's', {1}, {}, false, 0, 0, false, 'c'},   {'f', 'E', {1}, {}, false, 0, 0, false, 'E'},
        {'l', 'N', {}, {}, true, 0, 0, false, 'n'},     {'l', 'W', {}, {}, false, 0, 0, false, '4'},
        {'x', 'S', {}, {}, false, 3, 0, false, 'S'},    {'d', 'S', {}, {}, false, 0, 0, false, 's'},
        {'f', 's', {}, {}, false, 0, 0, false, 'r'},    {'l', 's', {}, {}, false, 0, 0, false, 'N'},
        {'f', 's', {1}, {}, false, 0, 0, false, 'a'},   {'f', 's', {}, {11}, false, 0, 0, true, 'h'},
        {'f', 's', {1}, {}, false, 0, 250, false, 'd'},
    };
    for (const Case& k : cases) {
        Rig rig;
        Client& c = rig.Spawn();
        c.state = k.state, c.direction = k.direction;
        c.wantedBurgers = k.burgers, c.sideItems = k.sides;
        c.takeaway = k.takeaway, c.eatingCounter = k.eaten, c.patience = k.patience, c.thinking = k.thinking;
        c.lastMood = c.GetMood();
        EXPECT_EQ(c.GetAnimationLetter(), k.letter) << k.state << k.direction;
    }
}

TEST(ClientLook, ImpatienceWaitsForTheIdleLoopThenSpeaks) {
    Rig rig;
    ClientVoices::ClientVoiceIds[0][3][0] = 42;
    Client& c = rig.AtPlace();
    c.wantedBurgers = {1};
    c.patience = 100; // a third of 300: impatient
    c.animRunning = true;
    EXPECT_EQ(c.GetAnimationLetter(), 'a');
    EXPECT_TRUE(rig.host.voicesPlayed.empty());
    c.animRunning = false;
    EXPECT_EQ(c.GetAnimationLetter(), 'm');
    EXPECT_EQ(rig.host.voicesPlayed, std::vector<int>{42});
    EXPECT_EQ(c.lastMood, 'm');
}

TEST(ClientLook, AnIdleLetterHoldsFreezeDelayPlusOneUpdates) {
    Rig rig;
    Client& c = rig.AtPlace();
    c.wantedBurgers = {1};
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        c.UpdateF(1.0f);
        frames.push_back(c.frameIndex);
    }
    // freeze delay 2: the first cel stays 3 updates, the second one update, then the pause again.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(c.shownLetter, 'a');
}

TEST(ClientLook, DrawsTheCelOnItsFeetAndTheShadowUnderIt) {
    Kivo::TestUtil::TestApp test;
    Rig rig;
    auto sheet = Kivo::TestUtil::MakeImage(test.app, 8, 4, [] {
        std::vector<uint32_t> px(32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) px[size_t(y * 8 + x)] = x < 4 ? 0xFFFF0000 : 0xFF00FF00;
        return px;
    }());
    auto shadow = Kivo::TestUtil::MakeFilled(test.app, 2, 2, 0xFF0000FF);
    rig.host.AddImage("data/images/gfx/chars/clients/1/s1/stand", std::move(sheet));
    rig.host.AddImage("data/images/gfx/chars/shadow", std::move(shadow));
    Client& c = rig.AtPlace();
    c.wantedBurgers = {1};
    c.x = 10, c.y = 20, c.scale = 1.0f;
    c.UpdateF(1.0f);
    auto target = Kivo::TestUtil::MakeFilled(test.app, 16, 24, 0xFF000000);
    Kivo::Graphics g(target.get());
    c.Draw(&g);
    const auto px = Kivo::TestUtil::Pixels(*target);
    auto at = [&](int x, int y) { return px[size_t(y * 16 + x)]; };
    EXPECT_EQ(at(8, 16), 0xFFFF0000u); // cel 0, its box's bottom centre on the feet (10, 20)
    EXPECT_EQ(at(11, 19), 0xFFFF0000u);
    EXPECT_EQ(at(12, 16), 0xFF000000u);
    EXPECT_EQ(at(7, 19), 0xFF000000u);
    EXPECT_EQ(at(9, 20), 0xFF0000FFu); // the shadow's lower half shows below the feet
    EXPECT_EQ(at(10, 20), 0xFF0000FFu);
    EXPECT_EQ(at(8, 20), 0xFF000000u);
}

TEST(ClientLook, DrawingChangesNoStateAndNoRandomNumber) {
    Rig rig;
    Client& c = rig.AtPlace();
    c.wantedBurgers = {1};
    c.patience = 150;
    c.UpdateF(1.0f);
    Kivo::Graphics g;
    const int frame = c.frameIndex, timer = c.frameTimer;
    const char letter = c.shownLetter, mood = c.lastMood;
    const size_t voices = rig.host.voicesPlayed.size();
    Kivo::SeedRandom(99);
    for (int i = 0; i < 3; ++i) c.Draw(&g);
    const int next = Kivo::RandomInt(1000);
    Kivo::SeedRandom(99);
    EXPECT_EQ(next, Kivo::RandomInt(1000));
    EXPECT_EQ(c.frameIndex, frame);
    EXPECT_EQ(c.frameTimer, timer);
    EXPECT_EQ(c.shownLetter, letter);
    EXPECT_EQ(c.lastMood, mood);
    EXPECT_EQ(rig.host.voicesPlayed.size(), voices);
}

// ------------------------------------------------------------------ states

TEST(ClientStates, TheStreetCounterDecidesByHungerAndAttraction) {
    const std::pair<int, int> cases[] = {{0, 500}, {3, 200}};
    for (auto [attract, ticks] : cases) {
        Rig rig;
        rig.host.attract = attract;
        Client& c = rig.Spawn();
        for (int t = 1; t < ticks; ++t) rig.Tick(c);
        EXPECT_EQ(c.state, 'a');
        rig.Tick(c);
        EXPECT_EQ(c.state, 'e');
        EXPECT_FLOAT_EQ(c.pathX.back(), rig.host.doorX);
    }
}

TEST(ClientStates, AStreetClientBlockedByAWaiterTriesAgainTenUpdatesLater) {
    Rig rig;
    Client& c = rig.Spawn();
    c.streetCounter = 99;
    rig.host.waiting = true;
    rig.host.updateCount = 9;
    rig.Tick(c);
    EXPECT_EQ(c.state, 'a');
    EXPECT_EQ(c.streetCounter, 100);
    rig.host.waiting = false;
    rig.Tick(c); // not a tenth update
    EXPECT_EQ(c.state, 'a');
    rig.host.updateCount = 19;
    rig.Tick(c);
    EXPECT_EQ(c.state, 'e');
}

TEST(ClientStates, ClosedRestaurantSendsStreetAndDoorClientsAway) {
    Rig rig;
    rig.host.closed = true;
    Client& street = rig.Spawn();
    street.streetCounter = 99;
    rig.host.updateCount = 9;
    rig.Tick(street);
    EXPECT_EQ(street.state, 'd');
    Client& door = rig.Spawn();
    door.state = 'e', door.moving = false, door.pathX.clear(), door.pathY.clear();
    rig.Tick(door);
    EXPECT_EQ(door.state, 'x');
    EXPECT_FLOAT_EQ(door.pathX.back(), rig.host.exitX);
}

TEST(ClientStates, OnlyOneClientWaitsAtTheDoor) {
    Rig rig;
    rig.host.FillPlaces();
    Client& first = rig.Spawn();
    Client& second = rig.Spawn();
    for (Client* c : {&first, &second}) c->state = 'e', c->moving = false, c->pathX.clear(), c->pathY.clear();
    rig.Tick(first);
    EXPECT_EQ(first.state, 'w');
    EXPECT_TRUE(rig.host.waiting);
    rig.Tick(second);
    EXPECT_EQ(second.state, 'x');
    EXPECT_FLOAT_EQ(second.pathX.back(), rig.host.exitX);
    EXPECT_FLOAT_EQ(second.pathY.back(), rig.host.exitY);
}

TEST(ClientStates, AWaiterGivesUpAfter300TicksAndLeavesFromTheDoorUnserved) {
    Rig rig;
    rig.host.FillPlaces();
    Client& c = rig.Spawn();
    c.state = 'e', c.moving = false, c.pathX.clear(), c.pathY.clear();
    rig.Tick(c); // becomes the waiter
    for (int t = 0; t < 300; ++t) rig.Tick(c);
    EXPECT_EQ(c.state, 'w');
    rig.Tick(c);
    EXPECT_EQ(c.state, 'x');
    EXPECT_FALSE(c.moving);
    EXPECT_FALSE(rig.host.waiting);
    rig.Tick(c);
    EXPECT_EQ(c.state, 'd');
    EXPECT_EQ(rig.host.served, 0);
    EXPECT_EQ(rig.host.log, std::vector<std::string>{"smiles-0"});
}

TEST(ClientStates, AWaiterTakesAPlaceThatFrees) {
    Rig rig;
    rig.host.FillPlaces();
    Client& c = rig.Spawn();
    c.state = 'w', c.moving = false, c.pathX.clear(), c.pathY.clear();
    rig.host.waiting = true;
    rig.host.places[0].occupied = 0; // place 0 frees
    rig.Tick(c);
    EXPECT_EQ(c.state, 'f');
    EXPECT_EQ(c.place, 0);
    EXPECT_FALSE(rig.host.waiting);
    EXPECT_EQ(rig.host.places[0].client[0], c.index);
}

TEST(ClientStates, TableDetourFromTheFarPlaces) {
    struct Case {
        int place, table;
        size_t points;
    };
    // Every path starts along the guests' row to the table's column, so no guest crosses the kitchen.
    for (const Case& k : {Case{3, 1, 4}, Case{4, 2, 4}, Case{2, 1, 3}, Case{3, 2, 3}}) {
        Rig rig;
        Client& c = rig.AtPlace();
        const float startY = c.y;
        c.place = k.place;
        c.takeaway = false;
        for (int t = 0; t < k.table; ++t) rig.host.tableFree[t] = false;
        c.ChooseTable();
        ASSERT_EQ(c.state, 't');
        EXPECT_EQ(c.table, k.table);
        ASSERT_EQ(c.pathX.size(), k.points);
        const float seatX = 10.0f + 100.0f + 150.0f * float(k.table), seatY = -5.0f + 450.0f;
        EXPECT_FLOAT_EQ(c.pathX.back(), seatX);
        EXPECT_FLOAT_EQ(c.pathY.back(), seatY);
        EXPECT_FLOAT_EQ(c.pathY[c.pathY.size() - 2], seatY + 20.0f);
        EXPECT_FLOAT_EQ(c.pathX[0], seatX);
        EXPECT_FLOAT_EQ(c.pathY[0], startY);
        if (k.points == 4) {
            EXPECT_FLOAT_EQ(c.pathY[1], seatY + 60.0f);
        }
    }
}

TEST(ClientStates, TheMusicParksOnlyClientsStandingAtTheirPlace) {
    Rig rig;
    Client& standing = rig.AtPlace();
    Client& walking = rig.AtPlace();
    walking.moving = true;
    Client& street = rig.Spawn();
    rig.manager.SetAllCharmed(true);
    EXPECT_EQ(standing.state, 'c');
    EXPECT_EQ(walking.state, 'f');
    EXPECT_EQ(street.state, 'a');
    EXPECT_FALSE(standing.IsWaiting());
    rig.manager.SetAllCharmed(false);
    EXPECT_EQ(standing.state, 'f');
}

TEST(ClientStates, ExitLinePointAndTheLevelExitCase) {
    Rig rig;
    Client& c = rig.AtPlace();
    c.x = 300, c.y = 233; // toward the exit (500, 127): the line y = 133 is crossed at x = 300 + 100/106 * 200
    c.SetState('x');
    EXPECT_EQ(c.state, 'l');
    EXPECT_NEAR(c.pathX.back(), 300.0f + 100.0f / 106.0f * 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.pathY.back(), 133.0f);
    Client& level = rig.AtPlace();
    level.x = 300, level.y = 127; // already at the exit's height: straight to the exit
    level.SetState('x');
    EXPECT_FLOAT_EQ(level.pathX.back(), 500.0f);
    EXPECT_FLOAT_EQ(level.pathY.back(), 127.0f);
}

// A whole visit: street, door, place, thinking, order, delivery, joy, table,
// meal, exit line, exit and off the screen.
TEST(ClientStates, AFullVisitServedAtATable) {
    Kivo::TestUtil::TestApp test;
    Rig rig;
    rig.host.AddImage("data/images/gfx/chars/shadow", Kivo::TestUtil::MakeFilled(test.app, 2, 2, 0xFF0000FF));
    const Kivo::SharedImage& shadow = *rig.host.images["data/images/gfx/chars/shadow"];
    rig.manager.orders = {"1"};
    Client& c = rig.Spawn();
    EXPECT_EQ(shadow.mRefCount, 1);
    c.takeaway = false;
    c.speed = 4.0f;
    std::string states(1, c.state);
    bool delivered = false;
    for (int step = 0; step < 20000 && c.state != 'D'; ++step) {
        rig.Tick(c);
        c.UpdateF(1.0f);
        if (states.back() != c.state) states += c.state;
        if (!delivered && c.state == 'f' && c.GetWantedBurger() == 0 && !c.thinking) {
            rig.host.hands[5] = {0, {0, 0, 0}, false};
            ASSERT_EQ(c.FindWantedItem(5, 0, -1), 0);
            c.pendingPrice = 25;
            EXPECT_FALSE(c.ReceiveItem('f', 0));
            c.LaunchCoin(200, 300);
            delivered = true;
        }
    }
    EXPECT_EQ(states, "aefjtlxdD");
    EXPECT_EQ(shadow.mRefCount, 0); // gone for good: his pictures go
    EXPECT_EQ(rig.host.served, 1);
    EXPECT_EQ(rig.host.placeBurger[0], 0);
    const auto& log = rig.host.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "money+25"), log.end());
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("food on table 0", 0) == 0; }),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "smiles+2"), log.end()); // two hearts left
    EXPECT_NE(std::find(log.begin(), log.end(), "sound Smile"), log.end());
    EXPECT_EQ(c.wantedBurgers, std::vector<int>{-2});
}

// ------------------------------------------------------------------ orders

struct OrderRig : Rig {
    Client& Order(const std::string& text) {
        manager.orders = {text};
        manager.orderIndex = 0;
        Client& c = AtPlace();
        c.BuildOrder();
        return c;
    }
};

TEST(ClientOrders, FixedItemsAgainstTheOwnedDevices) {
    struct Case {
        const char* order;
        std::vector<int> stoves, layers, machines;
        std::vector<int> burgers, required, sides;
    };
    const Case cases[] = {
        {"2R1", {0, 1}, {0, 1}, {}, {1}, {1}, {}}, // layer 0 by chance, checked below
        {"211", {0, 1}, {0, 1}, {}, {1}, {0, 1}, {}},
        {"3", {0, 1}, {}, {}, {}, {}, {}},          // no stove 2: dropped, then a random bought burger
        {"s12,s33", {0}, {}, {0, 2}, {}, {}, {11, 18}},
        {"s12,s33", {0}, {}, {0}, {}, {}, {11}},
        {"1,2,s11", {0, 1}, {2}, {0}, {0, 1}, {}, {10}},
    };
    for (const Case& k : cases) {
        OrderRig rig;
        std::fill(std::begin(rig.host.stoves), std::end(rig.host.stoves), false);
        std::fill(std::begin(rig.host.upgrades), std::end(rig.host.upgrades), false);
        for (int s : k.stoves) rig.host.stoves[s] = true;
        for (int l : k.layers) rig.host.upgrades[l] = true;
        for (size_t m = 0; m < rig.host.sidePresent.size(); ++m)
            rig.host.sidePresent[m] = std::find(k.machines.begin(), k.machines.end(), int(m)) != k.machines.end();
        Client& c = rig.Order(k.order);
        if (std::string(k.order) == "3") {
            ASSERT_EQ(c.wantedBurgers.size(), 1u);
            EXPECT_TRUE(c.wantedBurgers[0] == 0 || c.wantedBurgers[0] == 1);
            EXPECT_TRUE(c.requiredLayers.empty());
            continue;
        }
        EXPECT_EQ(c.wantedBurgers, k.burgers) << k.order;
        if (std::string(k.order) == "2R1") {
            EXPECT_TRUE(c.requiredLayers == std::vector<int>{1} || c.requiredLayers == (std::vector<int>{0, 1}));
        } else {
            EXPECT_EQ(c.requiredLayers, k.required) << k.order;
        }
        EXPECT_EQ(c.sideItems, k.sides) << k.order;
        EXPECT_EQ(rig.host.placeSides[0], k.sides) << k.order;
        EXPECT_EQ(rig.host.placeBurger[0], c.GetWantedBurger());
    }
}

// The second tutorial teaches the topping: its guest wants burger 2 topped at the first
// machine whatever the level's first order says, and shows it so in the bubble.
TEST(ClientOrders, TheSecondTutorialsGuestWantsTheToppedBurger) {
    struct Case {
        const char* order;
        bool firstMachine;
        std::vector<int> required;
    } cases[] = {{"1", true, {0}}, {"2", true, {0}}, {"1", false, {}}};
    for (const Case& k : cases) {
        OrderRig rig;
        rig.host.tutorial = 2;
        std::fill(std::begin(rig.host.stoves), std::end(rig.host.stoves), false);
        std::fill(std::begin(rig.host.upgrades), std::end(rig.host.upgrades), false);
        rig.host.stoves[0] = rig.host.stoves[1] = true;
        rig.host.upgrades[0] = k.firstMachine;
        Client& c = rig.Order(k.order);
        EXPECT_EQ(c.wantedBurgers, std::vector<int>{1}) << k.order;
        EXPECT_EQ(c.requiredLayers, k.required) << k.order << " " << k.firstMachine;
        EXPECT_EQ(rig.host.placeLayers[0], k.required) << k.order << " " << k.firstMachine;
    }
}

TEST(ClientOrders, RandomLayersStayWithinWhatIsOwned) {
    std::set<size_t> counts15R, sizes353;
    std::set<std::vector<int>> picks2R1;
    std::set<int> sides3R;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        for (const char* text : {"353", "15R", "2R1", "s12,s3R"}) {
            OrderRig rig;
            Kivo::SeedRandom(seed);
            Client& c = rig.Order(text);
            const std::string order = text;
            if (order == "353") {
                EXPECT_EQ(c.wantedBurgers, std::vector<int>{2});
                sizes353.insert(c.requiredLayers.size());
            } else if (order == "15R") {
                EXPECT_EQ(c.wantedBurgers, std::vector<int>{0});
                counts15R.insert(c.requiredLayers.size());
            } else if (order == "2R1") {
                picks2R1.insert(c.requiredLayers);
                EXPECT_NE(std::find(c.requiredLayers.begin(), c.requiredLayers.end(), 1), c.requiredLayers.end());
                EXPECT_EQ(std::find(c.requiredLayers.begin(), c.requiredLayers.end(), 2), c.requiredLayers.end());
            } else {
                ASSERT_EQ(c.sideItems.size(), 2u);
                EXPECT_EQ(c.sideItems[0], 11);
                sides3R.insert(c.sideItems[1]);
            }
        }
    }
    EXPECT_EQ(sizes353, std::set<size_t>{3});
    EXPECT_EQ(counts15R, (std::set<size_t>{1, 2, 3}));
    EXPECT_EQ(picks2R1.size(), 2u);
    EXPECT_EQ(sides3R, (std::set<int>{16, 17, 18}));
}

TEST(ClientOrders, ThreeRandomLayersWithOnlyOneOwnedGiveThatOne) {
    OrderRig rig;
    rig.host.upgrades[1] = rig.host.upgrades[2] = false;
    Client& c = rig.Order("353");
    EXPECT_EQ(c.requiredLayers, std::vector<int>{0});
}

TEST(ClientOrders, AnOpenSellTaskChoosesTheItem) {
    OrderRig rig;
    rig.host.taskBurger = 2101; // kind digit 2, layers 0 and 2
    rig.host.taskSide = 32;     // machine kind digit 3, button 2
    Client& c = rig.Order("RR,sRR");
    EXPECT_EQ(c.wantedBurgers, std::vector<int>{1});
    EXPECT_EQ(c.requiredLayers, (std::vector<int>{0, 2}));
    EXPECT_EQ(c.sideItems, std::vector<int>{17});
}

TEST(ClientOrders, NothingServableSendsTheClientAwayUnserved) {
    OrderRig rig;
    ClientVoices::ClientVoiceIds[0][1][0] = 7;
    std::fill(std::begin(rig.host.stoves), std::end(rig.host.stoves), false);
    Client& c = rig.Order("R,9");
    EXPECT_TRUE(c.wantedBurgers.empty());
    EXPECT_EQ(c.state, 'x');
    EXPECT_FLOAT_EQ(c.pathX.back(), rig.host.exitX);
    EXPECT_EQ(rig.host.voicesPlayed, std::vector<int>{7});
    EXPECT_EQ(rig.host.places[0].occupied, 0);
    c.moving = false;
    rig.Tick(c);
    EXPECT_EQ(c.state, 'd');
    EXPECT_EQ(rig.host.served, 0);
}

TEST(ClientOrders, AnEmptyOrderListGivesTheFallbackBurger) {
    OrderRig rig;
    rig.manager.orders.clear();
    Client& c = rig.AtPlace();
    c.BuildOrder();
    ASSERT_EQ(c.wantedBurgers.size(), 1u);
    EXPECT_GE(c.wantedBurgers[0], 0);
    EXPECT_LE(c.wantedBurgers[0], 2);
}

TEST(ClientOrders, FindAndReceiveItems) {
    OrderRig rig;
    Client& c = rig.Order("2,s12,s11");
    rig.host.hands[1] = {1, {}, false};
    rig.host.hands[2] = {0, {}, false};
    EXPECT_EQ(c.FindWantedItem(1, 0, -1), 0);
    EXPECT_EQ(c.FindWantedItem(2, 0, -1), -1);
    EXPECT_EQ(c.FindWantedItem(2, 0, 10), 2);
    EXPECT_EQ(c.FindWantedItem(99, 0, 12), -1);
    EXPECT_FALSE(c.ReceiveItem('s', 1));
    EXPECT_FALSE(c.ReceiveItem('f', 0));
    EXPECT_EQ(c.state, 'f');
    EXPECT_FALSE(c.ReceiveItem('s', 0));
    EXPECT_EQ(c.state, 'j');
    EXPECT_TRUE(c.orderServed);
}

TEST(ClientOrders, AnAngryClientLeavesAtItsLastItem) {
    OrderRig rig;
    Client& c = rig.Order("1");
    c.patience = 250;
    EXPECT_TRUE(c.ReceiveItem('f', 0));
    EXPECT_EQ(c.state, 'l');
}

TEST(ClientOrders, FoodPrices) {
    OrderRig rig;
    TXML_params& p = rig.host.params;
    p.FoodCost_meat_cost.Append(10), p.FoodCost_meat_cost.Append(20);
    p.Upgrade_upg_cost.Append(3), p.Upgrade_upg_cost.Append(4), p.Upgrade_upg_cost.Append(5);
    p.Sauce_cost = 7;
    ParamList<int> kind1;
    for (int v : {30, 40, 50, 60}) kind1.Append(v);
    p.Simple_Food_cost.Append(ParamList<int>()), p.Simple_Food_cost.Append(kind1);
    rig.host.sideLevel[14] = 3;
    rig.host.hands[1] = {1, {1, 0, 1}, false};
    rig.host.hands[2] = {1, {1, 0, 1}, true};
    rig.host.hands[3] = {14, {}, false};
    Client& c = rig.Order("1");
    EXPECT_EQ(c.GetFoodPrice(1), 20 + 3 + 5);
    EXPECT_EQ(c.GetFoodPrice(2), 20 + 3 + 5 + 7);
    EXPECT_EQ(c.GetFoodPrice(3), 50);
}

TEST(ClientPatience, MoodAndHeartsOverOneInterval) {
    Rig rig;
    Client& c = rig.AtPlace();
    const std::pair<int, char> moods[] = {{99, 'u'}, {100, 'm'}, {199, 'm'}, {200, 'd'}};
    for (auto [counter, mood] : moods) {
        c.patience = counter;
        EXPECT_EQ(c.GetMood(), mood) << counter;
    }
    c.wantedBurgers = {1};
    c.patience = 299;
    rig.Tick(c); // the counter reaches 300: a heart goes, a new one starts content
    EXPECT_EQ(c.patience, 1);
    EXPECT_EQ(c.heartIndex, 1);
    EXPECT_EQ(c.GetMood(), 'u');
}

// The bar beside the face shows the patience left of the current heart (interval 300,
// 26 pixels full); a guest whose patience has not started shows a full bar.
TEST(ClientPatience, TheHeartBarShowsThePatienceLeft) {
    Kivo::TestUtil::TestApp test;
    const std::pair<int, int> cases[] = {{-1, 26}, {0, 26}, {150, 13}, {240, 5}, {299, 0}};
    for (auto [counter, width] : cases) {
        FakeCharactersHost host;
        AddClientType(host.params);
        host.params.Settings.Clients.rand = 1;
        for (const char* name : {"up", "middle", "down"})
            host.AddImage(std::string("data/images/gfx/chars/clients/smiles/smile_") + name + "_1",
                          Kivo::TestUtil::MakeFilled(test.app, 48, 16, 0xFF00FF00));
        Clients_manager manager{host};
        manager.Init(); // takes the bar pictures
        Kivo::SeedRandom(7);
        Client& c = *manager.SpawnClient();
        c.pathX.clear(), c.pathY.clear();
        c.moving = false;
        c.direction = c.previousDirection = 's';
        c.state = 'f';
        c.x = 100, c.y = 150, c.scale = 1.0f;
        c.UpdateF(1.0f);
        c.patience = counter;
        auto target = Kivo::TestUtil::MakeFilled(test.app, 200, 200, 0xFF000000);
        Kivo::Graphics g(target.get());
        c.Draw(&g);
        const auto px = Kivo::TestUtil::Pixels(*target);
        const int green = int(std::count(px.begin(), px.end(), 0xFF00FF00u));
        EXPECT_EQ(green, width * 9) << counter;
    }
}

TEST(ClientPatience, TheLastHeartSendsTheClientAwayAndTheQueueMovesUp) {
    Rig rig;
    Client& c = rig.AtPlace();
    Client& behind = rig.Spawn();
    behind.state = 'f', behind.place = 0;
    rig.host.SetSlotClient(Seats::Place, 0, 1, behind.index);
    rig.host.TakeSlot(Seats::Place, 0);
    c.wantedBurgers = {}, c.sideItems = {11}; // only a side dish: still not served
    c.heartIndex = 0;
    c.patience = 299;
    rig.Tick(c);
    EXPECT_EQ(c.state, 'l');
    EXPECT_EQ(c.patience, 301);
    EXPECT_EQ(rig.host.places[0].client[0], behind.index);
    EXPECT_FLOAT_EQ(behind.pathY.back(), rig.host.places[0].py[0]);
    c.state = 'x', c.moving = false;
    rig.Tick(c);
    EXPECT_EQ(rig.host.served, 0);
}

TEST(ClientPatience, ZeroIntervalsAndComfortOutsideTheDataAreClamped) {
    Rig rig;
    AddClientType(rig.host.params, 50, 0);
    rig.host.params.Settings.Clients.rand = 2;
    rig.host.comfort = 4;
    Client& c = rig.Spawn();
    EXPECT_EQ(c.heartInterval, 1);
    c.heartInterval = 300;
    EXPECT_EQ(c.HeartIntervalFor(-1), 1);
    rig.host.params.Heart.Delta.Append(ParamList<int>());
    c.state = 'f', c.patience = 5;
    c.heartInterval = 1;
    c.TickPatience(); // no division by zero
    EXPECT_EQ(c.patience, 1);
}

TEST(ClientPayment, LeavingSmilesByMoodAndHearts) {
    struct Case {
        int patience, heartIndex;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0, 1, {"smiles+1", "sound Smile", "smiles+1"}},
        {250, 1, {"smiles+1", "sound Anti_smile", "smiles-1"}},
        {0, 0, {"sound Smile", "smiles+1"}},
        {150, 1, {"smiles+1"}},
        {150, -1, {}},
    };
    for (const Case& k : cases) {
        Rig rig;
        Client& c = rig.AtPlace();
        c.patience = k.patience, c.heartIndex = k.heartIndex;
        c.GiveSmiles();
        EXPECT_EQ(rig.host.log, k.log) << k.patience << " " << k.heartIndex;
    }
}

TEST(ClientPayment, TwoDeliveriesDuringOneFlightPayBothPrices) {
    Rig rig;
    Client& c = rig.AtPlace();
    c.pendingPrice = 30;
    c.LaunchCoin(100, 100);
    c.pendingPrice = 45;
    c.LaunchCoin(100, 100);
    EXPECT_EQ(rig.host.log, (std::vector<std::string>{"sound Money_fly", "money+30"}));
    rig.Tick(c);
    EXPECT_EQ(rig.host.log, (std::vector<std::string>{"sound Money_fly", "money+30", "sound Money_fly", "money+45"}));
    rig.Tick(c);
    EXPECT_EQ(rig.host.log.size(), 4u);
}

TEST(ClientPayment, ACandyLowersThePatience) {
    Rig rig;
    Client& c = rig.AtPlace();
    rig.host.candyValue = 150;
    c.patience = 200;
    c.TakeCandy();
    EXPECT_EQ(c.patience, 50);
    c.TakeCandy();
    EXPECT_EQ(c.patience, 0);
}

TEST(ClientVoicesTest, AKindWithoutVoicesPlaysNothing) {
    Rig rig;
    Client& c = rig.AtPlace();
    c.PlayVoice(4);
    EXPECT_TRUE(rig.host.voicesPlayed.empty());
    ClientVoices::ClientVoiceIds[0][4][0] = 11;
    ClientVoices::ClientVoiceIds[0][4][1] = 12;
    c.PlayVoice(4);
    ASSERT_EQ(rig.host.voicesPlayed.size(), 1u);
    EXPECT_TRUE(rig.host.voicesPlayed[0] == 11 || rig.host.voicesPlayed[0] == 12);
}

} // namespace

// ------------------------------------------------------------- on a shipped level

namespace {

// A client at the exit line with one heart left, its patience at the given third of a heart.
TEST(ClientOnALevel, TheLeavingSmileFliesToTheMeterAndPaysOnArrival) {
    struct Case {
        int thirds;
        char mood;
        int gain; // one for the heart left, one up or down by the mood
        bool flies;
    };
    for (const Case& k : {Case{0, 'u', 2, true}, Case{1, 'm', 1, false}, Case{2, 'd', 0, true}}) {
        PlayTest::ShippedLevel level(7);
        TGame& game = level.Start();
        level.Play();
        Clients_manager& clients = *game.Clients();
        Client& c = *clients.SpawnClient();
        c.pathX.clear(), c.pathY.clear(), c.moving = false;
        c.state = 'l', c.x = 450, c.y = game.ExitLineY();
        c.heartIndex = 1, c.patience = c.heartInterval * k.thirds / 3;
        ASSERT_EQ(c.GetMood(), k.mood);
        c.UpdateF(0); // its bubble over its head
        game.smiles = 5;
        c.Update(int(clients.clients.size()) - 1);
        EXPECT_EQ(c.state, 'x');
        ASSERT_EQ(c.smileFlights.size(), k.flies ? 1u : 0u) << k.mood;
        if (!k.flies) { // nothing to wait for: paid at once
            EXPECT_EQ(game.smiles, 5 + k.gain);
            continue;
        }
        const PathMover& flight = *c.smileFlights[0].mover;
        EXPECT_FLOAT_EQ(flight.currentX, c.bubbleX + 18);
        EXPECT_FLOAT_EQ(flight.currentY, c.bubbleY + 31);
        EXPECT_FLOAT_EQ(flight.targetX, float(level.params.Attract_smile.pyro_smile_x));
        EXPECT_FLOAT_EQ(flight.targetY, float(level.params.Attract_smile.pyro_smile_y));
        EXPECT_EQ(flight.curveMode, k.mood == 'u' ? 1 : -1);
        const int effect = c.smileFlights[0].effect;
        EXPECT_TRUE(game.particles->IsEffectAlive(effect));
        int ticks = 0, paidEarly = -1;
        for (; ticks < 5000 && !c.smileFlights.empty(); ++ticks) {
            if (game.smiles != 5 && paidEarly < 0) paidEarly = ticks;
            level.Run(1);
        }
        EXPECT_EQ(paidEarly, -1) << "paid before the smile arrived";
        EXPECT_TRUE(c.smileFlights.empty());
        EXPECT_GT(ticks, 1);
        level.Run(1);
        EXPECT_EQ(game.smiles, 5 + k.gain) << k.mood;
        EXPECT_FALSE(game.particles->IsEffectAlive(effect));
        for (int t = 0; t < 3000 && c.state != 'D'; ++t) level.Run(1);
        EXPECT_EQ(c.state, 'D'); // off the screen and paid: gone
    }
}

} // namespace

namespace {

// On the shipped level 4, whose tutorial teaches the topping: its guest's order, at the
// counter where the bubble shows it, is the burger of the second stove with the first layer.
TEST(ClientOnALevel, TheSecondTutorialsGuestOrdersTheToppedBurger) {
    PlayTest::ShippedLevel level(4);
    TGame& game = level.Start();
    ASSERT_TRUE(game.IsTutorialActive());
    ASSERT_EQ(game.GetTutorialNumber(), 2);
    level.Play();
    Clients_manager& clients = *game.Clients();
    const Client* guest = nullptr;
    for (int t = 0; t < 6000 && !guest; ++t) {
        level.Run(1);
        for (const auto& c : clients.clients)
            if (!c->wantedBurgers.empty() && c->wantedBurgers.front() >= 0) guest = c.get();
    }
    ASSERT_NE(guest, nullptr) << "no guest ordered";
    EXPECT_EQ(guest->wantedBurgers, std::vector<int>{1});
    EXPECT_EQ(guest->requiredLayers, std::vector<int>{0});
}

} // namespace
