#include "game/play/GameDevices.h"

#include <utility>

#include "game/devices/TDevice.h"

namespace {

// The first answer of the families that differs from `inert`, else `inert`.
template <class Families, class Ask, class T>
T FirstOf(Families& families, T inert, Ask ask) {
    for (auto& family : families) {
        T answer = ask(*family);
        if (answer != inert) return answer;
    }
    return inert;
}

template <class Families, class Ask>
bool AnyOf(Families& families, Ask ask) {
    for (auto& family : families)
        if (ask(*family)) return true;
    return false;
}

template <class Families, class Do>
void EachOf(Families& families, Do act) {
    for (auto& family : families) act(*family);
}

} // namespace

GameDevices::GameDevices(std::vector<std::unique_ptr<LevelDevices>> families) : families(std::move(families)) {}

GameDevices::GameDevices(TGame& game) {
    // One line per family, in the order they are asked.
    families.push_back(MakeStoveAnswers(game));
    families.push_back(MakeFoodUpgradeAnswers(game));
    families.push_back(MakeStaffAnswers(game));
    families.push_back(MakeCookingLineAnswers(game));

    // Side-dish machines:
    families.push_back(MakeSideDishAnswers(game));

    // Order counters and client places:
    families.push_back(MakeClientPlaceAnswers(game));

    // Tables:
    families.push_back(MakeTableAnswers(game));

    // Interior:
    families.push_back(MakeInteriorAnswers(game));

    // Bonuses:
    families.push_back(MakeBonusAnswers(game));

    // The bottom bar:
    families.push_back(MakeBarAnswers(game));
}

GameDevices::~GameDevices() = default;

LevelDevices* GameDevices::OwnerOf(const TDevice* device) {
    if (!device) return nullptr;
    for (auto& family : families)
        if (family->RoleOf(device) != DeviceRole::Other) return family.get();
    return nullptr;
}

LevelDevices* GameDevices::TableFamily() {
    for (auto& family : families)
        if (family->TableCount() > 0) return family.get();
    return nullptr;
}

DeviceRole GameDevices::RoleOf(const TDevice* device) {
    LevelDevices* owner = OwnerOf(device);
    return owner ? owner->RoleOf(device) : DeviceRole::Other;
}

std::vector<TDevice*> GameDevices::Family(DeviceRole role) {
    std::vector<TDevice*> all;
    for (auto& family : families) {
        const std::vector<TDevice*> part = family->Family(role);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<TDevice*> GameDevices::StaffOf(DeviceRole role) {
    std::vector<TDevice*> all;
    for (auto& family : families) {
        const std::vector<TDevice*> part = family->StaffOf(role);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<int> GameDevices::ItemsOf(const TDevice* device) {
    LevelDevices* owner = OwnerOf(device);
    return owner ? owner->ItemsOf(device) : std::vector<int>{};
}

TDevice* GameDevices::CandyBonus() { return FirstOf(families, (TDevice*)nullptr, [](LevelDevices& f) { return f.CandyBonus(); }); }
int GameDevices::CandyPlateNumber() { return FirstOf(families, 0, [](LevelDevices& f) { return f.CandyPlateNumber(); }); }
void GameDevices::ReturnCandyPlate() { EachOf(families, [](LevelDevices& f) { f.ReturnCandyPlate(); }); }
bool GameDevices::ClownHasStaff() { return AnyOf(families, [](LevelDevices& f) { return f.ClownHasStaff(); }); }
int GameDevices::StaffLevel() { return FirstOf(families, 1, [](LevelDevices& f) { return f.StaffLevel(); }); }

int GameDevices::SideDishMachineLevel(int code) {
    return FirstOf(families, 0, [code](LevelDevices& f) { return f.SideDishMachineLevel(code); });
}

bool GameDevices::LayerDone(int machine, int handId) {
    return AnyOf(families, [=](LevelDevices& f) { return f.LayerDone(machine, handId); });
}

const int* GameDevices::DevicesInPlace(int family) {
    return FirstOf(families, (const int*)nullptr, [family](LevelDevices& f) { return f.DevicesInPlace(family); });
}

TDevice* GameDevices::SelectedStaff() { return FirstOf(families, (TDevice*)nullptr, [](LevelDevices& f) { return f.SelectedStaff(); }); }

void GameDevices::SendStaffTo(TDevice* staff, TDevice* target) {
    EachOf(families, [=](LevelDevices& f) { f.SendStaffTo(staff, target); });
}

void GameDevices::ExplainClickOnNothing(int x, int y) {
    EachOf(families, [=](LevelDevices& f) { f.ExplainClickOnNothing(x, y); });
}

void GameDevices::ClearStaffSentFlags() { EachOf(families, [](LevelDevices& f) { f.ClearStaffSentFlags(); }); }
void GameDevices::RefreshStaffAnimations() { EachOf(families, [](LevelDevices& f) { f.RefreshStaffAnimations(); }); }

void GameDevices::StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) {
    dx = dy = 0;
    if (LevelDevices* owner = OwnerOf(device)) owner->StaffStandOffset(device, look, dx, dy);
}

void GameDevices::StaffAnchorOffset(const TDevice* staff, float& dx, float& dy) {
    dx = dy = 0;
    if (LevelDevices* owner = OwnerOf(staff)) owner->StaffAnchorOffset(staff, dx, dy);
}

void GameDevices::AssignWaiter(TDevice* counter, TDevice* staff) {
    if (LevelDevices* owner = OwnerOf(counter)) owner->AssignWaiter(counter, staff);
}

void GameDevices::WaiterLanded(TDevice* counter, TDevice* staff) {
    if (LevelDevices* owner = OwnerOf(counter)) owner->WaiterLanded(counter, staff);
}

TDevice* GameDevices::FirstFreeCounter() {
    return FirstOf(families, (TDevice*)nullptr, [](LevelDevices& f) { return f.FirstFreeCounter(); });
}

void GameDevices::LandingPoint(const TDevice* device, int code, float& x, float& y) {
    x = y = 0;
    if (LevelDevices* owner = OwnerOf(device)) owner->LandingPoint(device, code, x, y);
}

void GameDevices::QueueCookOrder(TDevice* stove) {
    if (LevelDevices* owner = OwnerOf(stove)) owner->QueueCookOrder(stove);
}

void GameDevices::PassToButtons(TDevice* machine, int x, int y) {
    if (LevelDevices* owner = OwnerOf(machine)) owner->PassToButtons(machine, x, y);
}

void GameDevices::ClearQueues() { EachOf(families, [](LevelDevices& f) { f.ClearQueues(); }); }
void GameDevices::LeaveUpgradeMode() { EachOf(families, [](LevelDevices& f) { f.LeaveUpgradeMode(); }); }
void GameDevices::ClearTableHighlight() { EachOf(families, [](LevelDevices& f) { f.ClearTableHighlight(); }); }
void GameDevices::EndMoodPreview() { EachOf(families, [](LevelDevices& f) { f.EndMoodPreview(); }); }
void GameDevices::ClearFolderPressed() { EachOf(families, [](LevelDevices& f) { f.ClearFolderPressed(); }); }
void GameDevices::ClearHoverFlags() { EachOf(families, [](LevelDevices& f) { f.ClearHoverFlags(); }); }
void GameDevices::ClearRecyclerGlow() { EachOf(families, [](LevelDevices& f) { f.ClearRecyclerGlow(); }); }

int GameDevices::DeviceLevel(char kind, int index) {
    return FirstOf(families, 0, [=](LevelDevices& f) { return f.DeviceLevel(kind, index); });
}

int GameDevices::LevelTime(char kind, int index, int level) {
    return FirstOf(families, 0, [=](LevelDevices& f) { return f.LevelTime(kind, index, level); });
}

int GameDevices::SideDishKind(int index) {
    return FirstOf(families, index, [index](LevelDevices& f) { return f.SideDishKind(index); });
}

int GameDevices::ClownPercent() { return FirstOf(families, 0, [](LevelDevices& f) { return f.ClownPercent(); }); }

std::string GameDevices::EffectsText(char kind) {
    return FirstOf(families, std::string(), [kind](LevelDevices& f) { return f.EffectsText(kind); });
}

int GameDevices::TableCount() {
    LevelDevices* tables = TableFamily();
    return tables ? tables->TableCount() : 0;
}

bool GameDevices::TableUsable(int index) {
    LevelDevices* tables = TableFamily();
    return tables && tables->TableUsable(index);
}

bool GameDevices::TableHasTip(int index) {
    LevelDevices* tables = TableFamily();
    return tables && tables->TableHasTip(index);
}

void GameDevices::TableNextSeat(int index, float& x, float& y) {
    x = y = 0;
    if (LevelDevices* tables = TableFamily()) tables->TableNextSeat(index, x, y);
}

void GameDevices::DrawCandyPlateAt(Kivo::Graphics* g, int x, int y) {
    EachOf(families, [=](LevelDevices& f) { f.DrawCandyPlateAt(g, x, y); });
}

void GameDevices::DrawClownSpot(Kivo::Graphics* g) { EachOf(families, [g](LevelDevices& f) { f.DrawClownSpot(g); }); }
void GameDevices::DrawStaffParticles(Kivo::Graphics* g) { EachOf(families, [g](LevelDevices& f) { f.DrawStaffParticles(g); }); }
void GameDevices::GiveCandies(int x, int y) { EachOf(families, [=](LevelDevices& f) { f.GiveCandies(x, y); }); }

Kivo::Image* GameDevices::FoodBoxImage() {
    return FirstOf(families, (Kivo::Image*)nullptr, [](LevelDevices& f) { return f.FoodBoxImage(); });
}

TDevice* GameDevices::ClickZone(DeviceRole family, int n) {
    return FirstOf(families, (TDevice*)nullptr, [=](LevelDevices& f) { return f.ClickZone(family, n); });
}

TDevice* GameDevices::OrderButton(const TDevice* machine, int n) {
    LevelDevices* owner = OwnerOf(machine);
    return owner ? owner->OrderButton(machine, n) : nullptr;
}

int GameDevices::SlotItem(const TDevice* machine, int slot) {
    LevelDevices* owner = OwnerOf(machine);
    return owner ? owner->SlotItem(machine, slot) : -1;
}
