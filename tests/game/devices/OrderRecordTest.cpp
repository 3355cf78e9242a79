#include <gtest/gtest.h>

#include <vector>

#include "game/devices/OrderRecord.h"

namespace {

const std::vector<bool> kLayers02{true, false, true};
const std::vector<bool> kPlain{false, false, false};

OrderRecord Burger(int code, std::vector<int> layers) {
    OrderRecord r;
    r.SetOrder(code, layers);
    return r;
}

TEST(FoodCodes, SideDishKindAndButton) {
    struct Case { int code, kind, button; };
    for (Case c : {Case{10, 0, 0}, Case{13, 1, 0}, Case{16, 2, 0}, Case{19, 3, 0}, Case{22, 4, 0}, Case{24, 4, 2},
                   Case{17, 2, 1}}) {
        EXPECT_EQ(FoodCodes::SideDishKind(c.code), c.kind) << c.code;
        EXPECT_EQ(FoodCodes::SideDishButton(c.code), c.button) << c.code;
        EXPECT_EQ(FoodCodes::SideDish(c.kind, c.button), c.code);
    }
    EXPECT_TRUE(FoodCodes::IsBurger(9));
    EXPECT_FALSE(FoodCodes::IsBurger(10));
    EXPECT_FALSE(FoodCodes::IsBurger(-1));
    EXPECT_TRUE(FoodCodes::IsSideDish(10));
}

// A burger 3 with layers {0, 2} against orders for burger 3.
TEST(OrderRecord, BurgerServesOnlyTheExactLayers) {
    struct Case { std::vector<int> required; bool served; };
    for (const Case& c : {Case{{0}, false}, Case{{0, 1, 2}, false}, Case{{2, 0}, true}, Case{{0, 2}, true}, Case{{}, false}}) {
        const OrderRecord r = Burger(3, c.required);
        EXPECT_EQ(r.IsServedBy(3, kLayers02), c.served) << c.required.size();
        EXPECT_EQ(r.Wants(3, kLayers02), c.served) << c.required.size();
    }
    EXPECT_FALSE(Burger(2, {0, 2}).IsServedBy(3, kLayers02));
    EXPECT_TRUE(Burger(3, {}).IsServedBy(3, kPlain));
    EXPECT_TRUE(Burger(3, {}).Wants(3, kPlain));
}

TEST(OrderRecord, SideDishMatchesOnItsCodeListedOnceOrTwice) {
    OrderRecord r;
    r.AddSideDish(14);
    r.AddSideDish(14);
    EXPECT_TRUE(r.IsServedBy(14, {}));
    EXPECT_TRUE(r.Wants(14, {}));
    EXPECT_FALSE(r.IsServedBy(15, {}));
    r.DeliverSideDish(0);
    EXPECT_TRUE(r.IsServedBy(14, {}));
    r.DeliverSideDish(0);
    EXPECT_FALSE(r.IsServedBy(14, {}));
    r.DeliverSideDish(5); // past the end: nothing to drop
    EXPECT_TRUE(r.sideDishes.empty());
}

TEST(OrderRecord, AnEmptyOrderIsServedByNothing) {
    OrderRecord r;
    for (int code : {-1, 0, 3, 10, 24}) {
        EXPECT_FALSE(r.IsServedBy(code, kPlain)) << code;
        EXPECT_FALSE(r.Wants(code, kPlain)) << code;
    }
    r.AddSideDish(12);
    EXPECT_FALSE(r.IsServedBy(-1, {}));
}

TEST(OrderRecord, DeliveringTheBurgerEmptiesItAndItsLayers) {
    OrderRecord r = Burger(4, {1});
    r.AddSideDish(20);
    r.DeliverBurger();
    EXPECT_EQ(r.burger, -1);
    EXPECT_TRUE(r.layers.empty());
    EXPECT_FALSE(r.IsServedBy(4, {false, true, false}));
    EXPECT_TRUE(r.IsServedBy(20, {}));
    r.Clear();
    EXPECT_TRUE(r.sideDishes.empty());
}

TEST(OrderRecord, SetOrderReplacesTheLayers) {
    OrderRecord r = Burger(1, {0, 1});
    r.SetOrder(2, {2});
    EXPECT_EQ(r.burger, 2);
    EXPECT_EQ(r.layers, std::vector<int>{2});
}

// The place whose client has the greatest patience; ties keep the earlier one.
TEST(PickPlaceForFood, GreatestPatienceWinsTiesKeepTheEarlier) {
    const OrderRecord want = Burger(3, {0, 2});
    const OrderRecord other = Burger(5, {});
    struct Case { std::vector<OrderCandidate> places; int expected; };
    const std::vector<Case> cases{
        {{{&want, 10}, {&want, 30}, {&want, 20}}, 1},
        {{{&want, 30}, {&want, 30}}, 0},
        {{{&other, 90}, {&want, 5}}, 1},
        {{{nullptr, 90}, {&want, 5}, {&want, 5}}, 1},
        {{{&other, 90}, {nullptr, 0}}, -1},
        {{}, -1},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PickPlaceForFood(3, kLayers02, cases[i].places), cases[i].expected) << i;
}

TEST(PickPlaceForFood, SideDishGoesToAPlaceListingIt) {
    OrderRecord a, b;
    a.AddSideDish(11);
    b.AddSideDish(22);
    b.AddSideDish(11);
    const std::vector<OrderCandidate> places{{&a, 1}, {&b, 2}};
    EXPECT_EQ(PickPlaceForFood(22, {}, places), 1);
    EXPECT_EQ(PickPlaceForFood(11, {}, places), 1);
    EXPECT_EQ(PickPlaceForFood(13, {}, places), -1);
}

} // namespace
