#include "game/devices/FoodUpgrade_manager.h"

#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/FoodUpgrade.h"

namespace {

TXML_params& Params() { return *TInstances::GetInstance().parameters; }

} // namespace

FoodUpgrade_manager::FoodUpgrade_manager()
    : FamilyManager({'f', 1, "RFoodUpg_%d", {0, 0, 0}, false, false, true, "IDS_UPG_BW_FOOD_UPG_EFFECTS"}) {}

FoodUpgrade_manager::~FoodUpgrade_manager() = default;

FoodUpgrade* FoodUpgrade_manager::GetMachine(int n) { return static_cast<FoodUpgrade*>(FamilyDevice(n)); }

std::unique_ptr<TDevice> FoodUpgrade_manager::MakeDevice() { return std::make_unique<FoodUpgrade>(*this); }
void FoodUpgrade_manager::InitDevice(int n) { GetMachine(n)->Init(n); }
void FoodUpgrade_manager::LoadLevelImages(int n) { GetMachine(n)->LoadLevelImages(); }
const DevicePlacement& FoodUpgrade_manager::ZonePlacement(int n) const { return Params().FoodsUpgradeZone.At(n); }
int FoodUpgrade_manager::TabOffsetX() const { return Params().FoodsUpgrades.Upgrade_cost.bttn_x; }
int FoodUpgrade_manager::TabOffsetY() const { return Params().FoodsUpgrades.Upgrade_cost.bttn_y; }
int FoodUpgrade_manager::PriceTextX() const { return Params().FoodsUpgrades.Upgrade_cost.value_c_x; }
int FoodUpgrade_manager::PriceTextY() const { return Params().FoodsUpgrades.Upgrade_cost.value_c_y; }
int FoodUpgrade_manager::PriceEntry(int level) const { return Params().Upgrade.FoodUpg.At(level); }
int FoodUpgrade_manager::HoveredFood(int n) { return GetMachine(n)->placedHandId; }
int FoodUpgrade_manager::ProvisionPrice(int n) { return GetMachine(n)->GetProvisionPrice(); }

// The machine's tick, then its request: a burger lacking the layer, nobody on
// the way, not working and not sent a member by the player.
void FoodUpgrade_manager::UpdateDevice(int n) {
    FoodUpgrade* machine = GetMachine(n);
    machine->Update();
    if (machine->placedHandId != -1 && !machine->arrivingStaff && !machine->processing && !machine->IsIdle() &&
        !machine->staffSent)
        machine->RequestStaff();
}

void FoodUpgrade_manager::StaffWork() {}

void FoodUpgrade_manager::UpdateF(float dt) {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->UpdateF(dt);
}

void FoodUpgrade_manager::SetCoffeeBoost(bool) {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->ApplyDuration();
}

void FoodUpgrade_manager::LoadStaffAnimations() {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->LoadStaffAnimations();
}

void FoodUpgrade_manager::ClearStaffSentFlags() {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->staffSent = false;
}
