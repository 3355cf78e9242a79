#include "game/play/HandObject.h"

#include <string>

#include "engine/app/KivoAppBase.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"

namespace {

Kivo::SharedImageRef Load(const std::string& path) {
    if (!Kivo::gKivoApp) return {};
    return Kivo::gKivoApp->GetSharedImage(path);
}

const std::string kFoods = "data/images/gfx/objects/foods/";
const std::string kSideFoods = "data/images/gfx/objects/SingleFoodMaker/foods/sfood_";

} // namespace

HandObject::~HandObject() = default;

void HandObject::Init(char newKind, int newItem) {
    effectId = -1;
    TGame* game = GameOf(level);
    const TXML_params* p = parameters;
    x = y = 0;
    alpha = 255;
    scale = 1.0f;
    kind = newKind;
    count = 1;
    sauced = false;
    switch (newKind) {
    case 'c':
        item = -1;
        frames.push_back(Load("data/images/gfx/objects/bonuses/bonus_17_18/candies_plate_" +
                              std::to_string(game && game->devices ? game->devices->CandyPlateNumber() : 0) + "_0"));
        break;
    case 'd':
        item = -1;
        frames.push_back(Load("data/images/gfx/objects/dirty_service/dirty_service"));
        layers.assign(3, false);
        break;
    case 'f': {
        item = newItem;
        int entry = 0;
        if (item < 10) {
            frames.push_back(Load(kFoods + "foods_" + std::to_string(item + 1) + "_1"));
            const int machines = game && game->devices ? int(game->devices->Family(DeviceRole::FoodUpgrade).size()) : 0;
            for (int n = 1; n <= machines; ++n) {
                layerImages.push_back(Load(kFoods + "foods_upg_" + std::to_string(n)));
                layers.push_back(false);
            }
            topImage = Load(kFoods + "top");
            bottomImage = Load(kFoods + "bottom");
            shadowImage = Load(kFoods + "burger_shdw");
            tag = -1;
            dropImage = Load("data/images/gfx/objects/bonuses/bonus_15/drop");
            dropX = 30, dropY = 1;
            effectIndex = 0;
        } else {
            const int number = item - 9, sideKind = (item - 10) / 3;
            frames.push_back(Load(kSideFoods + std::to_string(number)));
            glowImage = Load(kSideFoods + std::to_string(number) + "_glow");
            int shadow = number;
            if (item < 13 || item > 15) {
                // A code no machine of the level makes has no machine level: it takes level 1's shadow.
                int machineLevel = game && game->devices ? game->devices->SideDishMachineLevel(item) : 0;
                if (machineLevel <= 0) machineLevel = 1;
                shadow = 3 * sideKind + machineLevel;
            }
            shadowImage = Load(kSideFoods + std::to_string(shadow) + "_shdw");
            effectIndex = 3 + sideKind;
            entry = effectIndex;
        }
        // A food whose effect entry the data lacks has no following effect.
        hasEffect = p && entry < p->Food_pyro.Size();
        if (hasEffect) {
            effectOffsetX = float(p->Food_pyro.At(entry).x), effectOffsetY = float(p->Food_pyro.At(entry).y);
            effectTime = p->Food_pyro_time.At(entry);
        }
        x = y = 0;
        alpha = 255;
        hitPriority = 100;
        scale = 1.0f;
        handId = game ? game->NextHandId() : 0;
        StartFollowEffect(effectIndex);
        effectTimer = 0;
        return;
    }
    case 'p':
        item = newItem;
        if (p) {
            scale = float(p->Personnel.scale);
            const DevicePlacement& stand = p->Personnel.Stand.rect.At(0);
            hitX = stand.pic_x, hitY = stand.pic_y, hitWidth = stand.pic_wid, hitHeight = stand.pic_hei;
        }
        break;
    default: break;
    }
    handId = game ? game->NextHandId() : 0;
}

void HandObject::SetPosition(float px, float py) {
    x = px, y = py;
    effectX = px + effectOffsetX, effectY = py + effectOffsetY;
}

void HandObject::StartFollowEffect(int index) {
    if (index != -1) effectIndex = index;
    effectX = effectY = 0;
    if (!hasEffect || !level) return;
    effectId = GameOf(level)->StartHandObjectEffect(effectIndex, &effectX, &effectY);
}

TDevice* HandObject::FindOwner(TGame& game, int id) {
    LevelDevices& d = *game.devices;
    if (game.GetHandObjectKind(id) == 'c') return d.CandyBonus();
    auto lastHolding = [&](DeviceRole role, bool byItems) -> TDevice* {
        TDevice* found = nullptr;
        for (TDevice* device : d.Family(role)) {
            if (byItems) {
                for (int item : d.ItemsOf(device))
                    if (item == id) found = device;
            } else if (device->placedHandId == id) {
                found = device;
            }
        }
        return found;
    };
    if (TDevice* stove = lastHolding(DeviceRole::Stove, true)) return stove;
    if (TDevice* table = lastHolding(DeviceRole::CenterTable, false)) return table;
    if (TDevice* machine = lastHolding(DeviceRole::FoodUpgrade, false)) return machine;
    if (TDevice* counter = lastHolding(DeviceRole::OrderCounter, false)) return counter;
    return lastHolding(DeviceRole::SideDish, true);
}

void HandObject::SwapWithHeld(TGame& game, int& placedId, int& held) {
    std::swap(placedId, held);
    if (HandObject* placed = game.FindHandObject(placedId)) placed->SetPriority();
    if (HandObject* now = game.FindHandObject(held)) now->ClearPriority();
    game.HandCursor(game.pickupOffsetX, game.pickupOffsetY);
    game.StartPickupFlight(game.pickupOffsetX + game.carryOffsetX, game.pickupOffsetY + game.carryOffsetY, held);
}

void HandObject::OnClick() {
    TGame& game = *GameOf(level);
    if (!game.flights.empty() && game.flightKind != 'f') return;
    if (game.IsTutorialActive()) {
        const int number = game.GetTutorialNumber();
        if (number < 1 || number > 3) return;
        tutorialClicked = true;
    }
    TDevice* owner = FindOwner(game, handId);
    if (!owner) return;
    const DeviceRole role = game.RoleOf(owner);
    if (owner->processing) {
        if (role == DeviceRole::FoodUpgrade) {
            game.PlayFoodRefused();
            return;
        }
        if (role != DeviceRole::Stove && role != DeviceRole::SideDish) return;
    }
    if (!owner->present) return;
    if (game.heldHandId != -1) {
        switch (game.GetHandObjectKind(game.heldHandId)) {
        case 'c': return;
        case 'f':
            if (role == DeviceRole::OrderCounter || role == DeviceRole::CenterTable) {
                SwapWithHeld(game, owner->placedHandId, game.heldHandId);
            } else if (role == DeviceRole::FoodUpgrade) {
                if (game.GetHandObjectItem(game.heldHandId) < 10) SwapWithHeld(game, owner->placedHandId, game.heldHandId);
            } else {
                game.PlayFoodRefused();
            }
            return;
        case 'p': owner->OnClick(); return;
        default: break;
        }
    }
    if (game.PickupFlightRunning() || game.heldHandId != -1) return;
    // The take sound only goes with a pick-up that happens.
    if (kind == 'f') game.PlaySound(item < 10 ? "Burger_take" : "SimpleFood_take");
    ClearPriority();
    game.heldHandId = handId;
    game.HandCursor(game.pickupOffsetX, game.pickupOffsetY);
    game.StartPickupFlight(game.pickupOffsetX + game.carryOffsetX, game.pickupOffsetY + game.carryOffsetY, handId);
}

void HandObject::OnMouseOver() {
    TGame& game = *GameOf(level);
    TDevice* owner = FindOwner(game, handId);
    if (game.heldHandId != -1) {
        if (game.HandHoldsStaff() && owner) owner->OnMouseOver();
        return;
    }
    if (!owner) return;
    owner->itemHighlighted = true;
    owner->highlightedHandId = handId;
    owner->highlighted = false;
    if (owner->placedHandId == -1) game.hoverDevice = owner;
}

void HandObject::SendToFreeCounter() {
    TGame& game = *GameOf(level);
    game.HandCursor(game.pickupOffsetX, game.pickupOffsetY);
    if (TDevice* counter = game.devices->FirstFreeCounter()) game.SendHandObjectTo(counter);
}
