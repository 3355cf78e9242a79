#include <gtest/gtest.h>

#include <algorithm>

#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/Recycler.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/play/HandObject.h"
#include "tests/game/play/ShippedLevel.h"

namespace PlayTest {
namespace {

Client_Article_Manager& Places(TGame& game) { return dynamic_cast<Client_Article_Manager&>(*game.clientPlaceManager); }

// The member at device n of a family sent to order counter `counter`, as a waiter.
void MakeWaiter(ShippedLevel& level, Staff_manager::Family family, int n, int counter) {
    TGame& game = *level.game;
    StaffFamily& members = *Staff_manager::Current()->GetFamily(family);
    for (const auto& member : members.StaffList())
        if (member->device == members.FamilyDevice(n)) {
            member->OnClick();
            break;
        }
    game.clickTarget = Places(game).counters[size_t(counter)].get();
    game.clickTarget->OnClick();
    for (int i = 0; i < 1000 && !game.flights.empty(); ++i) level.Run(1);
}

// A food in the hand, as a stove or machine hands it over, thrown into the bin with a click.
void ThrowAway(TGame& game, int code) {
    game.heldHandId = game.CreateHandObject('f', code);
    dynamic_cast<Recycler&>(*game.recycler).OnClick();
}

// The first thing a client place still wants, made and laid on a free counter.
bool Supply(TGame& game) {
    Client_Article_Manager& places = Places(game);
    for (const auto& place : places.places) {
        const OrderRecord& order = place->order;
        if (order.burger == FoodCodes::None && order.sideDishes.empty()) continue;
        if (places.FindMatchingCounter(order.burger, order.layers, order.sideDishes)) continue;
        Article* counter = places.FindFreeCounter();
        if (!counter) return false;
        const bool burger = order.burger != FoodCodes::None;
        const int id = game.CreateHandObject('f', burger ? order.burger : order.sideDishes[0]);
        if (burger)
            for (int layer : order.layers)
                if (HandObject* food = game.FindHandObject(id); food && size_t(layer) < food->layers.size()) food->layers[size_t(layer)] = true;
        counter->PutItem(id);
        return true;
    }
    return false;
}

TEST(CarriedThings, ThrownAndDeliveredFoodsAreFreedAndALongDayStaysBounded) {
    ShippedLevel level(1, Levels_Manager::kRelax);
    TGame& game = level.Start();
    level.Play();
    // The start waiter and the start cook carry food to the clients (it comes ready-made).
    MakeWaiter(level, Staff_manager::kStoves, 0, 1);
    ASSERT_EQ(Places(game).waiters.size(), 2u);

    const size_t before = game.handObjects.size();
    ThrowAway(game, 3);
    EXPECT_EQ(game.heldHandId, -1);
    EXPECT_EQ(game.handObjects.size(), before); // gone at once, and from the draw lists
    game.ResortDrawLists();

    int thrown = 1, foods = 0;
    size_t most = 0;
    for (int tick = 0; tick < 60000; ++tick) {
        game.cash = 0; // the day's money task stays open: the day goes on
        if (tick % 100 == 0) ThrowAway(game, tick / 100 % 25), ++thrown;
        if (tick % 20 == 0 && Supply(game)) ++foods;
        // A food nobody wants any more (its client left) is cleared off a full counter.
        if (tick % 500 == 0 && !Places(game).FindFreeCounter())
            for (const auto& counter : Places(game).counters)
                if (counter->placedHandId != -1 && !counter->claimed) {
                    const int id = counter->placedHandId;
                    counter->RemoveItem(id);
                    game.heldHandId = id;
                    dynamic_cast<Recycler&>(*game.recycler).OnClick();
                    break;
                }
        level.Run(1);
        // A bonus window a table opens is read and closed (the fixture deletes it at the end).
        if (game.tutorialWindow) game.OnActorClosed("Tutorial", -1);
        most = std::max(most, game.handObjects.size());
    }
    // The day served its clients and threw food away all along; only what lies on
    // the three counters and travels with the two waiters is alive.
    EXPECT_GE(game.servedClients, 20);
    EXPECT_GE(thrown, 600);
    EXPECT_LE(most, 5u) << foods << " foods laid out";
    EXPECT_EQ(game.handIndex.size(), game.handObjects.size());
}

} // namespace
} // namespace PlayTest
