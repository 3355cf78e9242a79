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
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/devices/Table.h"
#include "game/devices/Tables_manager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TInstances.h"
#include "game/play/TaskList.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/data/TXML_params.h"
#include "game/shell/GameSound.h"

TXML_params& TGame::Params() {
    if (params) return *params;
    // A level without parameters reads zeros. A parameter record registers itself as the
    // game's on construction: the stand-in gives that back, or every object made after
    // the first call would read the empty record.
    static const std::unique_ptr<TXML_params> empty = [] {
        TXML_params* const registered = TInstances::GetInstance().parameters;
        auto record = std::make_unique<TXML_params>();
        TInstances::GetInstance().parameters = registered;
        return record;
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
    const HandObject* thing = FindHandObject(id);
    return thing && thing->sauced;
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
int TGame::SideDishMachineCount() {
    auto* machines = dynamic_cast<SingleFoodMaker_Manager*>(sideDishManager.get());
    return machines ? machines->FamilySize() : 0;
}
bool TGame::IsSideDishMachinePresent(int n) { return Present(sideDishManager.get(), n); }
int TGame::SideDishMachineKind(int n) {
    auto* machines = dynamic_cast<SingleFoodMaker_Manager*>(sideDishManager.get());
    SingleFoodMaker* machine = machines ? machines->GetMachine(n) : nullptr;
    return machine ? machine->kind : 0;
}
int TGame::SideDishLevelFor(int code) {
    auto* machines = dynamic_cast<SingleFoodMaker_Manager*>(sideDishManager.get());
    SingleFoodMaker* machine = machines ? machines->FindMachineForFood(code) : nullptr;
    return machine ? machine->deviceLevel : 0;
}
int TGame::ComfortLevel() {
    auto* interior = dynamic_cast<TInterier_Manager*>(interiorManager.get());
    return interior ? interior->GetComfortLevel() : 0;
}

// A client coming in opens the door.
void TGame::RequestInteriorRefresh() {
    if (auto* interior = dynamic_cast<TInterier_Manager*>(interiorManager.get())) interior->RequestDoorOpen();
}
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
    if (auto* sides = dynamic_cast<SingleFoodMaker_Manager*>(sideDishManager.get())) sides->SetCoffeeBoost();
}

Clients_manager* TGame::Clients() { return dynamic_cast<Clients_manager*>(clientsManager.get()); }

PasserSpawner* TGame::Passers() { return dynamic_cast<PasserSpawner*>(passerSpawner.get()); }

// Only a burger takes sauce; saucing twice is the same as once.
void TGame::SetHandObjectSauced(int id) {
    HandObject* thing = FindHandObject(id);
    if (thing && thing->kind == 'f' && thing->item >= 0 && thing->item < 10) thing->sauced = true;
}
int TGame::GiveCandy() {
    auto* bonuses = dynamic_cast<TBonuses_manager*>(bonusesManager.get());
    Bonus_candies* candies = bonuses ? bonuses->GetCandiesBonus() : nullptr;
    return candies ? candies->GiveCandy() : 0;
}

namespace {

// Client place n of the level, null when the level has no such place.
Client_Article* PlaceAt(TGame& game, int n) {
    auto* manager = dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get());
    return manager && n >= 0 && size_t(n) < manager->places.size() ? manager->places[size_t(n)].get() : nullptr;
}

// The seats of client place or table n; null for one the level does not have.
TDevice_client* SeatsOf(TGame& game, CharactersHost::Seats seats, int n) {
    if (seats == CharactersHost::Seats::Place) return PlaceAt(game, n);
    auto* manager = dynamic_cast<Tables_manager*>(game.tablesManager.get());
    return manager ? manager->GetTable(n) : nullptr;
}

} // namespace

int TGame::FindFreePlace() {
    auto* manager = dynamic_cast<Client_Article_Manager*>(clientPlaceManager.get());
    return manager ? manager->FindFreePlace() : -1;
}
int TGame::SlotCount(Seats seats, int n) {
    if (TDevice_client* s = SeatsOf(*this, seats, n)) return int(s->places.size());
    return 0;
}
void TGame::SlotPoint(Seats seats, int n, int slot, float& px, float& py) {
    TDevice_client* s = SeatsOf(*this, seats, n);
    if (s && slot >= 0 && size_t(slot) < s->placePositions.size()) {
        px = float(s->placePositions[size_t(slot)].first), py = float(s->placePositions[size_t(slot)].second);
        return;
    }
    px = doorPointX, py = doorPointY;
}
int TGame::SlotClient(Seats seats, int n, int slot) {
    TDevice_client* s = SeatsOf(*this, seats, n);
    if (s && slot >= 0 && size_t(slot) < s->places.size()) return s->places[size_t(slot)];
    return -1;
}
void TGame::SetSlotClient(Seats seats, int n, int slot, int client) {
    TDevice_client* s = SeatsOf(*this, seats, n);
    if (s && slot >= 0 && size_t(slot) < s->places.size()) s->places[size_t(slot)] = client;
}
int TGame::OccupiedSlots(Seats seats, int n) {
    if (TDevice_client* s = SeatsOf(*this, seats, n)) return s->occupied;
    return 0;
}
void TGame::TakeSlot(Seats seats, int n) {
    if (TDevice_client* s = SeatsOf(*this, seats, n)) s->TakePlace();
}
void TGame::ReleaseSlot(Seats seats, int n) {
    if (TDevice_client* s = SeatsOf(*this, seats, n)) s->ReleasePlace();
}
void TGame::SetPlaceClient(int place, int client) {
    if (Client_Article* p = PlaceAt(*this, place)) p->clientAtOrderPoint = client;
}
void TGame::SetPlaceOrder(int place, int burger, const std::vector<int>& layers) {
    if (Client_Article* p = PlaceAt(*this, place)) p->SetOrder(burger, layers, {});
}
void TGame::AppendPlaceSide(int place, int code) {
    if (Client_Article* p = PlaceAt(*this, place)) p->order.AddSideDish(code);
}
int TGame::PlaceThinkTime(int place) {
    Client_Article* p = PlaceAt(*this, place);
    return p ? p->GetThinkTime() : 0;
}
void TGame::ClearPlaceThinking(int place) {
    if (Client_Article* p = PlaceAt(*this, place)) p->ClearThinking();
}
void TGame::ReleasePlaceClient(int place) {
    if (Client_Article* p = PlaceAt(*this, place)) p->ReleaseClient();
}
void TGame::ClearPlaceOrder(int place) {
    // The client leaves angrily: its order goes and the place is free for the next one.
    if (Client_Article* p = PlaceAt(*this, place)) p->order.Clear(), p->ReleaseClient();
}
int TGame::FindFreeTable() {
    int index = -1;
    float seatX = 0, seatY = 0;
    FindFreeTable(index, seatX, seatY);
    return index;
}
void TGame::TablePosition(int table, float& px, float& py) {
    auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get());
    const Table* t = manager ? manager->GetTable(table) : nullptr;
    px = t ? t->x : 0, py = t ? t->y : 0;
}
void TGame::TakeTable(int table, int side) {
    if (auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get())) manager->TakeTable(table, side);
}
void TGame::ShowTableFood(int table, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay,
                          float handX, float handY, float s, float foodX, float foodY) {
    if (auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get()))
        manager->ShowFood(table, side, hands, rows, cols, delay, handX, handY, s, foodX, foodY);
}
bool TGame::IsTableFoodShown(int table) {
    auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get());
    return manager && manager->IsFoodShown(table);
}
void TGame::ClearTableTip(int table) {
    if (auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get())) manager->ClearTip(table);
}
void TGame::ShowTableHalfEaten(int table) {
    if (auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get())) manager->ShowHalfEaten(table);
}
void TGame::FreeTable(int table) {
    if (auto* manager = dynamic_cast<Tables_manager*>(tablesManager.get())) manager->FreeTable(table);
}
