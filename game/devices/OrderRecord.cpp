#include "game/devices/OrderRecord.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// A burger's flag list may be shorter than the three machines; missing flags read as unset.
bool Flag(const std::vector<bool>& flags, int n) { return n >= 0 && n < static_cast<int>(flags.size()) && flags[n]; }

constexpr int kLayerCount = 3;

} // namespace

void OrderRecord::SetOrder(FoodCode wantedBurger, const std::vector<int>& wantedLayers) {
    burger = wantedBurger;
    layers = wantedLayers;
}

void OrderRecord::DeliverBurger() {
    burger = FoodCodes::None;
    layers.clear();
}

void OrderRecord::DeliverSideDish(int i) {
    if (i >= 0 && i < static_cast<int>(sideDishes.size()))
        sideDishes.erase(sideDishes.begin() + i);
}

void OrderRecord::Clear() {
    DeliverBurger();
    sideDishes.clear();
}

bool OrderRecord::IsServedBy(FoodCode code, const std::vector<bool>& layerFlags) const {
    if (code == FoodCodes::None)
        return false;
    if (burger != FoodCodes::None && code == burger) {
        bool exact = true;
        for (int n = 0; n < kLayerCount; ++n)
            exact = exact && Flag(layerFlags, n) == Listed(layers, n);
        if (exact)
            return true;
    }
    return Listed(sideDishes, code);
}

bool OrderRecord::Wants(FoodCode code, const std::vector<bool>& layerFlags) const {
    if (code == FoodCodes::None)
        return false;
    if (FoodCodes::IsSideDish(code))
        return Listed(sideDishes, code);
    if (burger == FoodCodes::None || burger != code)
        return false;
    int set = 0;
    for (int n = 0; n < static_cast<int>(layerFlags.size()); ++n) {
        if (!layerFlags[n])
            continue;
        ++set;
        if (!Listed(layers, n))
            return false;
    }
    return set == static_cast<int>(layers.size());
}

int PickPlaceForFood(FoodCode code, const std::vector<bool>& layerFlags, std::span<const OrderCandidate> places) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const OrderCandidate& place = places[i];
        if (!place.order || !place.order->Wants(code, layerFlags))
            continue;
        if (best < 0 || place.patience > places[best].patience)
            best = i;
    }
    return best;
}
