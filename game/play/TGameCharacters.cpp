// What the clients, passers-by and bonuses reach of the level. The devices
// they ask about (client places, tables, stoves, machines, the interior) and
// the hand's objects answer "none" here until their managers are built: the
// clients then find no place and leave from the door.
#include "game/play/TGame.h"

#include "engine/app/KivoAppBase.h"
#include "game/characters/Bonus_candies.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/PasserSpawner.h"
#include "game/characters/TBonuses_manager.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove_manager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TInstances.h"
#include "game/play/TaskList.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/data/TXML_params.h"
#include "game/shell/GameSound.h"

TXML_params& TGame::Params() {
    if (params) return *params;
    // A level without parameters reads zeros. The stand-in registers itself as the
    // game's parameters when it is made; the game's own must stay registered.
    static TXML_params* const empty = [] {
        TInstances& instances = TInstances::GetInstance();
        TXML_params* const registered = instances.parameters;
        static TXML_params zeros;
        instances.parameters = registered;
        return &zeros;
    }();
    return *empty;
}

int TGame::Mode() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    return levels.IsSurvivalMode() ? 1 : levels.IsRelaxMode() ? 2 : 0;
}

int TGame::PlayLevel() { return Levels_Manager::GetInstance().GetPlayLevel(); }

int TGame::Stage() { return Levels_Manager::GetInstance().GetStageOfLevel(-1); }

int TGame::TutorialNumber() { return GetTutorialNumber(); }
int TGame::TutorialStep() { return tutorialStep; }

void TGame::PlaySoundId(int id) {
    if (GameSound* s = TInstances::GetInstance().sound) s->PlaySound(id, false);
}

bool TGame::IsSoundPlaying(int id) {
    GameSound* s = TInstances::GetInstance().sound;
    return s && s->IsPlaying(id);
}

Kivo::SharedImageRef TGame::GetImage(const std::string& path) {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetSharedImage(path) : Kivo::SharedImageRef();
}

int TGame::PickClientType() {
    auto* manager = dynamic_cast<Clients_manager*>(clientsManager.get());
    return manager ? manager->PickClientType() : -1;
}

int TGame::PickOrderItemForTask(int kind) { return taskList ? taskList->PickOrderItemForTask(kind) : -1; }

HandObject* TGame::FindHandObject(int handId) { return std::as_const(*this).FindHandObject(handId); }

std::vector<int> TGame::GetHandObjectLayers(int id) {
    std::vector<int> layers;
    if (!devices || !FindHandObject(id)) return layers;
    for (int machine = 0; machine < 3; ++machine) layers.push_back(devices->LayerDone(machine, id) ? 1 : 0);
    return layers;
}
bool TGame::IsHandObjectSauced(int id) {
    (void)id;
    return false;
}

namespace {

// A bought device of a family the level has built; none of a family it has not.
bool Present(LevelPart* part, int n) {
    auto* family = dynamic_cast<FamilyManager*>(part);
    if (!family || n < 0 || n >= int(family->devices.size())) return false;
    return family->devices[size_t(n)] && family->devices[size_t(n)]->present;
}

} // namespace

bool TGame::IsStovePresent(int n) { return Present(stoveManager.get(), n); }
bool TGame::IsFoodUpgradePresent(int n) { return Present(foodUpgradeManager.get(), n); }
int TGame::SideDishMachineCount() { return 0; }
bool TGame::IsSideDishMachinePresent(int n) {
    (void)n;
    return false;
}
int TGame::SideDishMachineKind(int n) {
    (void)n;
    return 0;
}
int TGame::SideDishLevelFor(int code) {
    (void)code;
    return 0;
}
int TGame::ComfortLevel() { return 0; }
void TGame::RequestInteriorRefresh() {}
bool TGame::IsBonusActive(int kind) {
    auto* bonuses = dynamic_cast<TBonuses_manager*>(bonusesManager.get());
    return bonuses && bonuses->IsBonusActive(kind);
}

bool TGame::HasBonus(int kind) {
    auto* bonuses = dynamic_cast<TBonuses_manager*>(bonusesManager.get());
    return bonuses && bonuses->HasBonus(kind);
}

void TGame::SetCoffeeBoost(bool on) {
    if (auto* staff = dynamic_cast<Staff_manager*>(staffManager.get())) staff->SetCoffeeBoost(on);
    if (auto* upgrades = dynamic_cast<FoodUpgrade_manager*>(foodUpgradeManager.get())) upgrades->SetCoffeeBoost(on);
    if (auto* stoves = dynamic_cast<Stove_manager*>(stoveManager.get())) stoves->SetCoffeeBoost(on);
}

Clients_manager* TGame::Clients() { return dynamic_cast<Clients_manager*>(clientsManager.get()); }

PasserSpawner* TGame::Passers() { return dynamic_cast<PasserSpawner*>(passerSpawner.get()); }

void TGame::SetHandObjectSauced(int id) { (void)id; }
int TGame::GiveCandy() {
    auto* bonuses = dynamic_cast<TBonuses_manager*>(bonusesManager.get());
    Bonus_candies* candies = bonuses ? bonuses->GetCandiesBonus() : nullptr;
    return candies ? candies->GiveCandy() : 0;
}

int TGame::FindFreePlace() { return -1; }
int TGame::SlotCount(Seats seats, int n) {
    (void)seats, (void)n;
    return 0;
}
void TGame::SlotPoint(Seats seats, int n, int slot, float& px, float& py) {
    (void)seats, (void)n, (void)slot;
    px = doorPointX, py = doorPointY;
}
int TGame::SlotClient(Seats seats, int n, int slot) {
    (void)seats, (void)n, (void)slot;
    return -1;
}
void TGame::SetSlotClient(Seats seats, int n, int slot, int client) { (void)seats, (void)n, (void)slot, (void)client; }
int TGame::OccupiedSlots(Seats seats, int n) {
    (void)seats, (void)n;
    return 0;
}
void TGame::TakeSlot(Seats seats, int n) { (void)seats, (void)n; }
void TGame::ReleaseSlot(Seats seats, int n) { (void)seats, (void)n; }
void TGame::SetPlaceClient(int place, int client) { (void)place, (void)client; }
void TGame::SetPlaceOrder(int place, int burger, const std::vector<int>& layers) { (void)place, (void)burger, (void)layers; }
void TGame::AppendPlaceSide(int place, int code) { (void)place, (void)code; }
int TGame::PlaceThinkTime(int place) {
    (void)place;
    return 0;
}
void TGame::ClearPlaceThinking(int place) { (void)place; }
void TGame::ReleasePlaceClient(int place) { (void)place; }
void TGame::ClearPlaceOrder(int place) { (void)place; }
int TGame::FindFreeTable() { return -1; }
void TGame::TablePosition(int table, float& px, float& py) {
    (void)table;
    px = py = 0;
}
void TGame::TakeTable(int table, int side) { (void)table, (void)side; }
void TGame::ShowTableFood(int table, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay,
                          float handX, float handY, float s, float foodX, float foodY) {
    (void)table, (void)side, (void)hands, (void)rows, (void)cols, (void)delay, (void)handX, (void)handY, (void)s,
        (void)foodX, (void)foodY;
}
bool TGame::IsTableFoodShown(int table) {
    (void)table;
    return false;
}
void TGame::ClearTableTip(int table) { (void)table; }
void TGame::ShowTableHalfEaten(int table) { (void)table; }
void TGame::FreeTable(int table) { (void)table; }
