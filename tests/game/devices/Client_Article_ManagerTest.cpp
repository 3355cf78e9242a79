#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/devices/TBody.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/PlaceClient.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/play/GameDevices.h"
#include "game/shell/WindowAnimation.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;

namespace {

// A client that wants what its script says and notes what it is given.
class FakeClient : public TBody, public PlaceClient {
public:
    FakeClient(HostGame& host, Trace& log) : host(host), log(log) {}
    TBody& Body() override { return *this; }
    int FindWantedItem(int handId, int sideDishCode) override {
        if (refuse) return -1;
        FoodLook look;
        const int code = host.GetFoodLook(handId, look) ? look.code : -1;
        for (size_t i = 0; i < sides.size(); ++i)
            if (sideDishCode != -1 && sides[i] == sideDishCode) return int(i) + 1;
        return code >= 0 && code == burger ? 0 : -1;
    }
    bool ReceiveItem(char kind, int slot) override {
        log.push_back(std::string("receive ") + kind + " " + std::to_string(slot));
        if (kind == 'f') burger = -1;
        else sides.erase(sides.begin() + slot);
        deliveryUnderWay = false;
        if (burger == -1 && sides.empty()) state = 'j';
        return false;
    }
    int GetFoodPrice(int) override { return 7; }
    void SetPayment(int price) override { payment = price; }
    void LaunchCoin(float px, float py) override {
        log.push_back("coin " + std::to_string(int(px)) + "," + std::to_string(int(py)) + " " + std::to_string(payment));
    }
    void TakeCandy() override { log.push_back("candy"); }
    int Patience() const override { return patience; }
    void SetDeliveryUnderWay(bool on) override { deliveryUnderWay = on; }
    char State() const override { return state; }
    int WantedBurger() const override { return burger; }
    std::vector<int> WantedLayers() const override { return {}; }
    std::vector<int> SideItems() const override { return sides; }

    HostGame& host;
    Trace& log;
    int burger = -1;
    std::vector<int> sides;
    int patience = 0, payment = 0;
    bool deliveryUnderWay = false, refuse = false;
    char state = 'f';
};

class Client_Article_ManagerTest : public ::testing::Test, public DeviceFixture {
protected:
    Client_Article_ManagerTest() {
        params.FlyFood.dY = 10, params.FlyFood.dY_limit = -10; // a rise of one step
        params.Personnel.food_take_time.Append(2), params.Personnel.food_take_time.Append(1);
        params.Personnel.food_take_time_bonus = 9;
        for (int i = 0; i < 5; ++i) {
            DevicePlacement p;
            p.x = 100 * (i + 1), p.y = 300;
            params.Articles.Article.Append(p);
            params.Article_Zone.Append(p);
            p.y = 200;
            params.Client_Articles.Client_Article.Append(p);
        }
        for (int i = 0; i < 3; ++i) params.TurnList.Append({0, -10 * i});
        params.Thinking_menu_book.delay = 1;
        StartHost();
    }
    ~Client_Article_ManagerTest() override {
        staff.reset();
        manager.reset();
    }

    Client_Article_Manager& Build() {
        manager = std::make_unique<Client_Article_Manager>(*host);
        staff = std::make_unique<Staff_manager>(*host);
        staff->SetFamily(Staff_manager::kWaiters, manager.get());
        manager->staffManager = staff.get();
        manager->clientLookup = [this](int i) -> PlaceClient* { return clients.count(i) ? clients[i].get() : nullptr; };
        manager->Init();
        return *manager;
    }
    // A client standing at the order point of a place.
    FakeClient& Seat(int place, int index) {
        clients[index] = std::make_unique<FakeClient>(*host, trace);
        Client_Article& p = *manager->places[size_t(place)];
        clients[index]->x = float(p.placePositions[0].first), clients[index]->y = float(p.placePositions[0].second);
        p.clientAtOrderPoint = index;
        p.occupied = 1;
        return *clients[index];
    }
    Staff& Waiter(int id, TDevice& at) {
        auto w = std::make_unique<Staff>();
        w->indexInManager = id;
        w->manager = staff.get();
        w->PlaceAtDevice(&at);
        manager->waiters.push_back(std::move(w));
        return *manager->waiters.back();
    }
    int Lay(int counter, int code) {
        const int id = host->CreateHandObject('f', code);
        manager->counters[size_t(counter)]->PutItem(id);
        return id;
    }
    // The waiter ends his walk where it was going.
    static void Arrive(Staff& w) {
        TBody& b = w.body;
        if (!b.doorPathX.empty()) w.x = b.doorPathX.back(), w.y = b.doorPathY.back();
        else if (!b.pathX.empty()) w.x = b.pathX.back(), w.y = b.pathY.back();
        b.pathX.clear(), b.pathY.clear(), b.doorPathX.clear(), b.doorPathY.clear();
        b.doorMode = false, b.moving = false;
    }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) manager->Update();
    }

    std::unique_ptr<Client_Article_Manager> manager;
    std::unique_ptr<Staff_manager> staff;
    std::map<int, std::unique_ptr<FakeClient>> clients;
};

TEST_F(Client_Article_ManagerTest, PlacesByTheMapMarkers) {
    struct Case { std::vector<int> markers; size_t places; };
    for (const Case& c : {Case{{}, 3}, Case{{9}, 4}, Case{{10}, 5}, Case{{9, 10}, 5}}) {
        host->bonuses.clear();
        for (int m : c.markers) host->bonuses[m] = 1;
        Build();
        EXPECT_EQ(manager->places.size(), c.places) << c.markers.size();
        EXPECT_EQ(manager->counters.size(), 3u);
        EXPECT_EQ(manager->CountPresentCounters(), 3);
        EXPECT_EQ(manager->presentCounters, 3);
    }
}

// Waiter at (x0, y0), destination (100, 100).
TEST_F(Client_Article_ManagerTest, RoutesByWhereTheWaiterStands) {
    Build();
    struct Case { float x0, y0; char letter; float outX, outY, walkX, walkY; int codeOut, codeIn; };
    const Case cases[] = {
        {0, 0, 'O', 25, 20, 75, 80, 12, 16},       // above, left
        {200, 0, 'o', 175, 20, 125, 80, 12, 16},   // above, right
        {130, 0, 'o', 130, 20, 100, 80, 12, 16},   // above, near
        {0, 200, 'O', 25, 180, 75, 120, 16, 12},   // below, left
        {200, 200, 'o', 175, 180, 125, 120, 16, 12}, // below, right
        {70, 200, 'O', 70, 180, 100, 120, 16, 12}, // below, near
        {0, 105, 'O', 25, 85, 75, 80, 16, 16},     // level, left
        {200, 95, 'o', 175, 75, 125, 80, 16, 16},  // level, right
        {130, 100, 'd', 130, 80, 100, 80, 16, 16}, // level, near
    };
    for (const Case& c : cases) {
        Staff w;
        w.x = c.x0, w.y = c.y0;
        w.body.pathX = {100}, w.body.pathY = {100};
        manager->RouteWaiter(w);
        const TBody& b = w.body;
        EXPECT_EQ(b.doorLetter, c.letter) << c.x0 << "," << c.y0;
        ASSERT_EQ(b.doorPathX.size(), 2u);
        EXPECT_EQ(b.doorPathX[0], c.outX) << c.x0 << "," << c.y0;
        EXPECT_EQ(b.doorPathY[0], c.outY) << c.x0 << "," << c.y0;
        EXPECT_EQ(b.doorPathX[1], 100);
        EXPECT_EQ(b.doorPathY[1], 100);
        EXPECT_EQ(b.pathX, std::vector<float>{c.walkX}) << c.x0 << "," << c.y0;
        EXPECT_EQ(b.pathY, std::vector<float>{c.walkY}) << c.x0 << "," << c.y0;
        EXPECT_EQ(b.doorCodes, (std::vector<int>{c.codeOut, c.codeIn}));
        EXPECT_TRUE(b.doorMode);
        EXPECT_FLOAT_EQ(b.doorLegLengths[0], std::hypot(c.outX - c.x0, c.outY - c.y0));
        EXPECT_FLOAT_EQ(b.doorLegLengths[1], std::hypot(c.walkX - 100, c.walkY - 100));
    }
    Staff here;
    here.x = here.y = 100;
    here.body.pathX = {100}, here.body.pathY = {100};
    manager->RouteWaiter(here);
    EXPECT_TRUE(here.frontLook);
    EXPECT_FALSE(here.body.doorMode);
    EXPECT_EQ(here.body.pathX.size(), 1u);
}

TEST_F(Client_Article_ManagerTest, CounterQueries) {
    Build();
    Staff& a = Waiter(4, *manager->counters[0]);
    Staff& b = Waiter(4, *manager->counters[1]);
    EXPECT_EQ(manager->FindWaiter(4), &b);
    (void)a;
    // The same wanted side dish on counters 1 and 2: the earlier one; food flying to a counter is not there yet.
    Lay(1, 14);
    Lay(2, 14);
    EXPECT_EQ(manager->FindMatchingCounter(-1, {}, {14}), manager->counters[1].get());
    EXPECT_EQ(manager->FindFreeCounter(), manager->counters[0].get());
    std::vector<TGame::Flight>& flights = static_cast<TGame&>(*host).flights;
    for (int i : {1, 0}) {
        flights.emplace_back();
        flights.back().target = manager->counters[size_t(i)].get();
    }
    EXPECT_EQ(manager->FindMatchingCounter(-1, {}, {14}), manager->counters[2].get());
    EXPECT_EQ(manager->FindFreeCounter(), nullptr);
    EXPECT_EQ(manager->FindMatchingCounter(-1, {}, {}), nullptr);
    flights.clear();
    // Counters 0 and 1 have waiters.
    EXPECT_EQ(manager->FindCounterWithoutWaiter(0), manager->counters[2].get());
}

TEST_F(Client_Article_ManagerTest, TakeTimesChangeOnEveryCounterEvenWhilePacking) {
    Build();
    Article& c = *manager->counters[0];
    Lay(0, 3);
    Waiter(0, c);
    c.OnStaffArrived(0);
    Updates(1);
    manager->SetTakeTime(true);
    for (auto& counter : manager->counters) EXPECT_EQ(counter->takeTime, 9);
    Updates(8);
    EXPECT_TRUE(c.packing); // 9 updates of 9
    Updates(1);
    EXPECT_FALSE(c.packing);
    manager->SetTakeTime(false);
    EXPECT_EQ(c.takeTime, 2); // staff level 1
    staff->staffLevel = 2;
    manager->SetTakeTime(false);
    EXPECT_EQ(c.takeTime, 1);
}

// A burger and a side dish from the counters to a client: dispatch, packing, hand-over, delivery, coin.
TEST_F(Client_Article_ManagerTest, TheServingRoad) {
    Build();
    FakeClient& client = Seat(0, 5);
    client.burger = 3, client.sides = {17};
    Client_Article& place = *manager->places[0];
    place.SetOrder(3, {}, client.sides);
    place.order.AddSideDish(17);
    const int burger = Lay(0, 3);
    Lay(1, 17);
    Staff& w = Waiter(0, *manager->counters[2]);
    Updates(1);
    Article& first = *manager->counters[0];
    EXPECT_EQ(place.arrivingStaff, &w);
    EXPECT_EQ(first.arrivingStaff, &w);
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(host->foods[burger]->present);
    EXPECT_TRUE(client.deliveryUnderWay);
    EXPECT_EQ(w.device, &first);
    Updates(3); // still walking: nothing more is sent
    EXPECT_EQ(manager->counters[1]->arrivingStaff, nullptr);
    Arrive(w);
    Updates(1); // arrives and starts packing
    EXPECT_TRUE(first.packing);
    Updates(4); // two of packing, the end, one of rising
    EXPECT_EQ(w.placedHandId, burger);
    EXPECT_EQ(w.device, &place);
    Arrive(w);
    Updates(2); // arrival, then the delivery
    EXPECT_TRUE(Has("receive f 0"));
    EXPECT_TRUE(Has("coin 100,200 7"));
    EXPECT_EQ(place.order.burger, -1);
    EXPECT_EQ(w.placedHandId, -1);
    EXPECT_EQ(place.arrivingStaff, nullptr);
    // The side dish waits on counter 1, so he stays for it and is sent from here.
    EXPECT_EQ(place.keptWaiter, &w);
    EXPECT_EQ(w.device, &place);
    Updates(1);
    EXPECT_EQ(place.keptWaiter, nullptr);
    EXPECT_EQ(w.device, manager->counters[1].get());
    Arrive(w);
    Updates(3); // arrival, one packing update with the rise, the hand-over
    EXPECT_TRUE(w.carriesSideDish);
    EXPECT_EQ(w.sideDishCode, 17);
    Arrive(w);
    Updates(2);
    EXPECT_TRUE(Has("receive s 0"));
    EXPECT_TRUE(place.order.sideDishes.empty());
    EXPECT_TRUE(place.tickShown);
    // Nothing more to serve: he goes back to a counter without a waiter.
    EXPECT_EQ(w.device, manager->counters[0].get());
    EXPECT_FALSE(w.carriesSideDish);
}

TEST_F(Client_Article_ManagerTest, TheMorePatientClientGetsTheOnlyCounter) {
    Build();
    FakeClient& a = Seat(0, 1);
    FakeClient& b = Seat(1, 2);
    a.patience = 10, b.patience = 30;
    for (auto* p : {manager->places[0].get(), manager->places[1].get()}) p->order.AddSideDish(20);
    Lay(2, 20);
    Staff& w = Waiter(0, *manager->counters[0]);
    Waiter(1, *manager->counters[1]);
    Updates(1);
    EXPECT_EQ(manager->places[0]->arrivingStaff, nullptr);
    EXPECT_NE(manager->places[1]->arrivingStaff, nullptr);
    EXPECT_TRUE(b.deliveryUnderWay);
    EXPECT_FALSE(a.deliveryUnderWay);
    (void)w;
}

// After the last accepted item the waiter stays only for another order of the first three places.
TEST_F(Client_Article_ManagerTest, AWaiterIsKeptOnlyForTheFirstThreePlaces) {
    struct Case { int otherPlace; bool kept; };
    for (Case c : {Case{1, true}, Case{3, false}}) {
        host->bonuses[10] = 1;
        Build();
        Seat(0, 1).sides = {11};
        Client_Article& p = *manager->places[0];
        p.order.AddSideDish(11);
        Seat(c.otherPlace, 2);
        manager->places[size_t(c.otherPlace)]->order.AddSideDish(13);
        Lay(2, 13);
        Staff& w = Waiter(0, p);
        w.placedHandId = host->CreateHandObject('f', 11), w.carriesSideDish = true, w.sideDishCode = 11;
        p.arrivingStaff = &w;
        p.OnStaffArrived(0);
        p.Update();
        EXPECT_EQ(p.keptWaiter == &w, c.kept) << c.otherPlace;
        EXPECT_EQ(w.device == &p, c.kept) << c.otherPlace;
        clients.clear();
    }
}

TEST_F(Client_Article_ManagerTest, TheMenuBookLoopsThenPlaysOut) {
    Build();
    Seat(0, 1);
    Client_Article& p = *manager->places[0];
    EXPECT_EQ(p.GetThinkTime(), 7);
    p.UpdateF(1);
    EXPECT_TRUE(p.bookRunning);
    for (int i = 0; i < 16; ++i) p.Update();
    EXPECT_EQ(p.bookCel, 16);
    p.Update();
    EXPECT_EQ(p.bookCel, 8); // 17 wraps
    p.ClearThinking();
    for (int i = 0; i < 15; ++i) p.Update();
    EXPECT_EQ(p.bookCel, 23);
    p.Update();
    EXPECT_EQ(p.bookCel, 0);
    EXPECT_FALSE(p.bookRunning);
}

TEST_F(Client_Article_ManagerTest, TheBurgerPopsInBeforeTheSideDishesOneAfterAnother) {
    Build();
    FakeClient& c = Seat(0, 1);
    c.burger = 2, c.sides = {10, 13, 16};
    Client_Article& p = *manager->places[0];
    auto shown = [&](const WindowAnimation& a) { return a.Value(WindowAnimation::Alpha) > 0; };
    p.UpdateF(1), p.UpdateF(1); // a channel moves every second update
    EXPECT_TRUE(shown(*p.burgerPop));
    EXPECT_FALSE(shown(*p.sideDishPops[0]));
    int steps = 1;
    while (!p.burgerPop->IsFinished() && steps < 1000) p.UpdateF(1), ++steps;
    EXPECT_FALSE(shown(*p.sideDishPops[0]));
    p.UpdateF(1), p.UpdateF(1); // a channel moves every second update
    EXPECT_TRUE(shown(*p.sideDishPops[0]));
    EXPECT_FALSE(shown(*p.sideDishPops[1]));
    while (!p.sideDishPops[0]->IsFinished() && steps < 2000) p.UpdateF(1), ++steps;
    p.UpdateF(1), p.UpdateF(1); // a channel moves every second update
    EXPECT_TRUE(shown(*p.sideDishPops[1]));
    EXPECT_FALSE(shown(*p.sideDishPops[2]));
}

// Four waiters for three counters: one delivered and has no counter to go back to.
TEST_F(Client_Article_ManagerTest, AWaiterWithNoFreeCounterWaitsAtThePlace) {
    Build();
    FakeClient& c = Seat(0, 1);
    c.sides = {12};
    Client_Article& p = *manager->places[0];
    p.order.AddSideDish(12);
    Staff* counterWaiters[3];
    for (int i = 0; i < 3; ++i) counterWaiters[i] = &Waiter(i, *manager->counters[size_t(i)]);
    Staff& w = Waiter(3, p);
    w.placedHandId = host->CreateHandObject('f', 12), w.carriesSideDish = true, w.sideDishCode = 12;
    p.arrivingStaff = &w;
    p.OnStaffArrived(3);
    Updates(1);
    EXPECT_TRUE(Has("receive s 0"));
    EXPECT_EQ(w.device, &p);
    EXPECT_FALSE(w.body.moving);
    Updates(2);
    EXPECT_EQ(w.device, &p);
    counterWaiters[1]->hidden = true; // the player picks one up
    Updates(1);
    EXPECT_EQ(w.device, manager->counters[1].get());
    EXPECT_TRUE(w.body.moving);
}

// A place whose waiter point is his counter's: he goes back without a step and
// is free for the next client, not left in the look of a waiter on a delivery.
TEST_F(Client_Article_ManagerTest, AWaiterBackAtHisCounterWithoutAStepCanBeSentAgain) {
    Build();
    Article& counter = *manager->counters[0];
    Staff& w = Waiter(0, counter);
    Client_Article& p = *manager->places[0];
    w.device = &p; // he has delivered here, standing where the counter wants him
    p.ReturnWaiter(&w);
    EXPECT_EQ(w.device, &counter);
    EXPECT_FALSE(w.frontLook);
    Arrive(w);
    EXPECT_EQ(staff->FindNearestFreeStaff(&counter), &w);
}

// The tutorial asks for a counter zone by number through the level's devices.
TEST_F(Client_Article_ManagerTest, TheLevelsDevicesAnswerTheCountersClickZones) {
    Build();
    TGame& game = static_cast<TGame&>(*host);
    Client_Article_Manager* counters = manager.get();
    ASSERT_EQ(counters->zones.size(), 3u);
    game.clientPlaceManager.reset(manager.release());
    std::unique_ptr<LevelDevices> answers = MakeClientPlaceAnswers(game);
    const struct {
        DeviceRole family;
        int n;
        TDevice* zone;
    } cases[] = {
        {DeviceRole::OrderCounter, 0, counters->zones[0].get()},
        {DeviceRole::OrderCounter, 2, counters->zones[2].get()},
        {DeviceRole::OrderCounter, 3, nullptr},
        {DeviceRole::OrderCounter, -1, nullptr},
        {DeviceRole::Stove, 0, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(answers->ClickZone(c.family, c.n), c.zone) << int(c.family) << " " << c.n;
    manager.reset(static_cast<Client_Article_Manager*>(game.clientPlaceManager.release()));
}

// A delivery the client does not take: the food goes back and the client's patience runs again.
TEST_F(Client_Article_ManagerTest, ARefusedDeliveryPutsEverythingBack) {
    struct Case { bool refuse; bool away; };
    for (Case k : {Case{true, false}, Case{false, true}}) {
        Build();
        FakeClient& c = Seat(0, 1);
        c.burger = 4;
        Client_Article& p = *manager->places[0];
        p.SetOrder(4, {}, {});
        const int food = Lay(1, 4);
        Staff& w = Waiter(0, *manager->counters[2]);
        Updates(1);
        ASSERT_EQ(p.arrivingStaff, &w);
        Arrive(w);
        Updates(4);
        ASSERT_EQ(w.placedHandId, food);
        c.refuse = k.refuse;
        if (k.away) c.x += 30;
        Arrive(w);
        Updates(2);
        EXPECT_FALSE(c.deliveryUnderWay);
        EXPECT_EQ(p.clientAtOrderPoint, 1);
        EXPECT_EQ(p.order.burger, 4);
        Article& source = *manager->counters[1];
        EXPECT_EQ(source.placedHandId, food);
        EXPECT_TRUE(host->foods[food]->present);
        EXPECT_FALSE(source.claimed);
        EXPECT_EQ(w.placedHandId, -1);
        EXPECT_FALSE(w.backLook);
        EXPECT_EQ(p.arrivingStaff, nullptr);
        EXPECT_TRUE(w.body.moving); // back to a counter
        EXPECT_FALSE(Has("receive f 0"));
        trace.clear();
        clients.clear();
    }
}

} // namespace
