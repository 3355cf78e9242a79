#pragma once

#include <span>
#include <vector>

// Every food in a level is one integer: -1 none, 0..9 a burger (stove n cooks
// burger n), 10..24 a side dish 10 + 3 * kind + button.
using FoodCode = int;

namespace FoodCodes {
constexpr FoodCode None = -1;
constexpr FoodCode FirstSideDish = 10;
constexpr FoodCode LastSideDish = 24;

constexpr bool IsBurger(FoodCode c) { return c >= 0 && c < FirstSideDish; }
constexpr bool IsSideDish(FoodCode c) { return c >= FirstSideDish; }
constexpr int SideDishKind(FoodCode c) { return (c - FirstSideDish) / 3; }
constexpr int SideDishButton(FoodCode c) { return (c - FirstSideDish) % 3; }
constexpr FoodCode SideDish(int kind, int button) { return FirstSideDish + 3 * kind + button; }
} // namespace FoodCodes

// What the client at a client place still wants: one burger with the layers
// it must carry, and the side dishes not yet delivered.
class OrderRecord {
public:
    // The client's first wanted burger (-1 none) and its layer numbers; the
    // client appends its side dishes itself.
    void SetOrder(FoodCode wantedBurger, const std::vector<int>& wantedLayers);
    void AddSideDish(FoodCode code) { sideDishes.push_back(code); }
    void DeliverBurger();
    // Drops side-dish entry i; an index outside the list changes nothing.
    void DeliverSideDish(int i);
    void Clear();

    // A food with this code and these layer flags serves the order: the
    // burger with exactly the required layers, or any listed side dish.
    bool IsServedBy(FoodCode code, const std::vector<bool>& layerFlags) const;
    // The order is one a waiter may bring this food to: a listed side dish,
    // or the burger with as many required layers as set flags, each set one
    // among them.
    bool Wants(FoodCode code, const std::vector<bool>& layerFlags) const;

    FoodCode burger = FoodCodes::None;
    std::vector<int> layers;
    std::vector<FoodCode> sideDishes;
};

// One client place as seen when choosing where a counter food goes.
struct OrderCandidate {
    const OrderRecord* order = nullptr; // null: the place has no order
    int patience = 0;                   // its client's patience counter
};

// Of the places that want the food, the one whose client has the greatest
// patience; ties keep the earlier place. -1 when none wants it.
int PickPlaceForFood(FoodCode code, const std::vector<bool>& layerFlags, std::span<const OrderCandidate> places);
