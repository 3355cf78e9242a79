#include "game/devices/SingleFoodMaker_Manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Recycler.h"
#include "game/devices/SingleFoodMaker.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/Res.h"

namespace {

TXML_params& Params() { return *TInstances::GetInstance().parameters; }

constexpr int kNoMachine = 5;

} // namespace

SingleFoodMaker_Manager::SingleFoodMaker_Manager()
    : FamilyManager({'i', 3, "RSingle_%d", {0, 0, 0}, true, true, true, "IDS_UPG_BW_SIMPLE_FOOD_EFFECTS"}) {}

SingleFoodMaker_Manager::~SingleFoodMaker_Manager() = default;

SingleFoodMaker* SingleFoodMaker_Manager::GetMachine(int n) { return static_cast<SingleFoodMaker*>(FamilyDevice(n)); }

void SingleFoodMaker_Manager::Digits(int number, int out[kKinds]) {
    for (int k = kKinds - 1; k >= 0; --k) out[k] = number % 10, number /= 10;
}

void SingleFoodMaker_Manager::PresenceDigits(int out[kKinds]) const {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    DeviceHost* host = DeviceHost::Running();
    if (levels.IsSurvivalMode()) {
        const int survival[kKinds] = {5, 5, 3, 3, 3};
        std::copy(survival, survival + kKinds, out);
    } else if (levels.IsRelaxMode()) {
        for (int k = 0; k < kKinds; ++k) {
            char key[32];
            std::snprintf(key, sizeof key, "RSingle_%d", k + 1);
            GamePlay::Profile* profile = host ? host->PlayerProfile() : nullptr;
            out[k] = profile ? profile->GetInteger(key, 0) : 0;
        }
    } else {
        const TXML_params& p = Params();
        Digits(p.levelRow.devicesA.Size() > traits.cell ? p.levelRow.devicesA.At(traits.cell) : 0, out);
    }
    for (int k = 0; k < kKinds; ++k)
        if (out[k] != kNoMachine && (out[k] < 0 || out[k] > kMaxDeviceLevel)) out[k] = 0;
}

void SingleFoodMaker_Manager::CreateMachine() {
    const int n = FamilySize();
    AddDeviceSlot(n);
    withoutRecords.push_back(n >= Params().SimpleFoodMaker.Size() || n >= Params().SimpleFoodMakerZone.Size() ||
                             n >= Params().SimpleFoodMakers.Device.Size());
}

void SingleFoodMaker_Manager::Init() {
    int digits[kKinds];
    PresenceDigits(digits);
    int highest = 1;
    for (int k = 0; k < kKinds && FamilySize() < kDeviceCount; ++k) {
        if (digits[k] == kNoMachine) continue;
        CreateMachine();
        const int n = FamilySize() - 1;
        SingleFoodMaker& machine = *GetMachine(n);
        const bool usable = !withoutRecords[size_t(n)];
        machine.deviceLevel = usable ? digits[k] : 0;
        machine.Init(k);
        sUpgrade& tab = *tabs[size_t(n)];
        tab.x = machine.x + float(TabOffsetX()), tab.y = machine.y + float(TabOffsetY());
        tab.hitPriority = machine.hitPriority + 200;
        if (!usable) continue;
        highest = std::max(highest, digits[k]);
        if (digits[k] >= 1) EnableDevice(n);
    }
    if (Kivo::gKivoApp) tickImage = Kivo::gKivoApp->GetSharedImage("data/images/gfx/objects/tick");
    staffCollected = false;
    familyLevel = std::min(highest, kMaxDeviceLevel);
    familyMaximum = kMaxDeviceLevel;
    ApplyLevels();
    RefreshAffordable();
    LoadStaffAnimations();
    // A staff member carried to the bin goes to the first machine instead.
    DeviceHost* host = DeviceHost::Running();
    if (Recycler* bin = host ? host->GetRecycler() : nullptr)
        bin->firstSideDishMachine = devices.empty() ? nullptr : devices[0].get();
    ReloadPlaceImages();
}

// The client places show each side dish as the machine of its kind makes it.
void SingleFoodMaker_Manager::ReloadPlaceImages() {
    DeviceHost* host = DeviceHost::Running();
    if (Client_Article_Manager* places = host ? host->GetClientPlaces() : nullptr)
        places->ReloadSideDishImages();
}

void SingleFoodMaker_Manager::ApplyLevels() {
    const TXML_params& p = Params();
    DeviceHost* host = Host();
    int digits[kKinds] = {4, 4, 4, 4, 4};
    if (Levels_Manager::GetInstance().IsStoryMode())
        Digits(p.levelRow.devicesB.Size() > traits.cell ? p.levelRow.devicesB.At(traits.cell) : 0, digits);
    const bool marker7 = host && host->HasBonus(7), marker8 = host && host->HasBonus(8);
    // The first run sets the level an upgrade digit names, lower than the presence
    // digit or not; a later run (before the buy window opens) keeps what was bought.
    const bool first = !levelsApplied;
    levelsApplied = true;
    if (marker7) familyLevel = std::max(familyLevel, 2);
    if (marker8) familyLevel = std::max(familyLevel, 3);
    for (int n = 0; n < FamilySize(); ++n) {
        if (withoutRecords[size_t(n)]) continue;
        SingleFoodMaker& machine = *GetMachine(n);
        const int d = digits[machine.kind];
        if (d == 0) continue;
        if (machine.present) {
            int raised = machine.deviceLevel;
            if (d == 1) {
                if (marker7) raised = std::max(raised, 2);
                if (marker8) raised = std::max(raised, 3);
            } else if (d >= 2 && d <= 4) {
                raised = first ? d - 1 : std::max(raised, d - 1);
            }
            machine.deviceLevel = std::min(raised, kMaxDeviceLevel);
            machine.LoadLevelImages();
        }
        if (machine.deviceLevel == 0) machine.forSale = true;
    }
}

std::unique_ptr<TDevice> SingleFoodMaker_Manager::MakeDevice() { return std::make_unique<SingleFoodMaker>(*this); }
void SingleFoodMaker_Manager::InitDevice(int n) { GetMachine(n)->Init(GetMachine(n)->kind); }
void SingleFoodMaker_Manager::LoadLevelImages(int n) { GetMachine(n)->LoadLevelImages(); }
const DevicePlacement& SingleFoodMaker_Manager::ZonePlacement(int n) const { return Params().SimpleFoodMakerZone.At(n); }
int SingleFoodMaker_Manager::TabOffsetX() const { return Params().SimpleFoodMakers.Upgrade_cost.bttn_x; }
int SingleFoodMaker_Manager::TabOffsetY() const { return Params().SimpleFoodMakers.Upgrade_cost.bttn_y; }
int SingleFoodMaker_Manager::PriceTextX() const { return Params().SimpleFoodMakers.Upgrade_cost.value_c_x; }
int SingleFoodMaker_Manager::PriceTextY() const { return Params().SimpleFoodMakers.Upgrade_cost.value_c_y; }
int SingleFoodMaker_Manager::PriceEntry(int level) const { return Params().Upgrade.SingleFoodMakers.At(level); }
void SingleFoodMaker_Manager::UpdateDevice(int n) { GetMachine(n)->Update(); }

void SingleFoodMaker_Manager::Update() {
    if (noteTicks > 0) --noteTicks;
    for (int n = 0; n < FamilySize(); ++n) UpdateDevice(n);
    StaffWork();
    RefreshAffordable();
}

void SingleFoodMaker_Manager::UpdateF(float dt) {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->UpdateF(dt);
}

// A machine may start an order when its slot is free and nothing flies; the
// first assignment gives it an arriving member, so its later entries wait.
void SingleFoodMaker_Manager::StaffWork() {
    Staff_manager* manager = Staff_manager::Current();
    if (orderMachines.empty() || !manager) return;
    DeviceHost* host = Host();
    const std::vector<int> machines = orderMachines, buttons = orderButtons;
    for (size_t j = 0; j < machines.size(); ++j) {
        SingleFoodMaker* m = GetMachine(machines[j]);
        const int b = buttons[j];
        if (!m || b < 0 || b >= SingleFoodMaker::kSlots) continue;
        const bool mayStart = m->slots[b] == -1 && (!host || host->CountFlights() == 0);
        if (m->arrivingStaff || staff.empty() || m->processing || !mayStart || m->staffSent) continue;
        if (Staff* member = manager->FindNearestFreeStaff(m)) m->AssignStaff(member, int(j));
    }
}

void SingleFoodMaker_Manager::QueueOrder(int machine, int button) {
    for (size_t i = 0; i < orderMachines.size(); ++i)
        if (orderMachines[i] == machine && orderButtons[i] == button) return;
    orderMachines.push_back(machine);
    orderButtons.push_back(button);
}

void SingleFoodMaker_Manager::ExplainWaitingOrder(int machine, int button) {
    SingleFoodMaker* m = GetMachine(machine);
    if (!m || button < 0 || button >= SingleFoodMaker::kSlots) return;
    const char* text = nullptr;
    if (StaffList().empty()) text = "IDS_SIDE_DISH_NOBODY";
    else if (m->slots[button] != -1) text = "IDS_SIDE_DISH_SLOT_FULL";
    if (text) ShowNote(machine, text);
}

void SingleFoodMaker_Manager::ExplainAbsentMachineAt(int x, int y) {
    for (int n = 0; n < FamilySize(); ++n) {
        SingleFoodMaker& m = *GetMachine(n);
        if (m.present) continue;
        const int left = int(m.x) + m.hitX, top = int(m.y) + m.hitY;
        bool hit = x >= left && y >= top && x < left + m.hitWidth && y < top + m.hitHeight;
        for (const auto& button : m.buttons) hit = hit || button->Holds(x, y);
        if (!hit) continue;
        ShowNote(n, m.forSale ? "IDS_SIDE_DISH_FOR_SALE" : "IDS_SIDE_DISH_OUT_OF_ORDER");
        return;
    }
}

void SingleFoodMaker_Manager::ShowNote(int machine, const char* text) {
    noteMachine = machine, noteText = text, noteTicks = kNoteTicks;
    if (DeviceHost* host = Host()) host->PlayDeviceSound("Money_not_enough");
}

bool SingleFoodMaker_Manager::TakeQueuedOrder(int position) {
    if (position < 0 || size_t(position) >= orderMachines.size()) return false;
    orderMachines.erase(orderMachines.begin() + position);
    orderButtons.erase(orderButtons.begin() + position);
    return true;
}

void SingleFoodMaker_Manager::ClearQueue() {
    orderMachines.clear();
    orderButtons.clear();
}

SingleFoodMaker* SingleFoodMaker_Manager::FindMachineForFood(int code) {
    if (code < 10) return nullptr;
    for (int n = 0; n < FamilySize(); ++n)
        if (GetMachine(n)->kind == (code - 10) / 3) return GetMachine(n);
    return nullptr;
}

SingleFoodMaker* SingleFoodMaker_Manager::FindFreeMachine() { return static_cast<SingleFoodMaker*>(FindFreeDevice()); }

void SingleFoodMaker_Manager::SetCoffeeBoost() {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->ApplyDuration();
}

void SingleFoodMaker_Manager::LoadStaffAnimations() {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->LoadStaffAnimations();
}

void SingleFoodMaker_Manager::ClearButtonHover() {
    for (int n = 0; n < FamilySize(); ++n)
        for (auto& button : GetMachine(n)->buttons) button->hover = false;
}

void SingleFoodMaker_Manager::ClearStaffSent() {
    for (int n = 0; n < FamilySize(); ++n) GetMachine(n)->staffSent = false;
}

void SingleFoodMaker_Manager::CollectDrawables(std::vector<Object*>& list) {
    for (int n = 0; n < FamilySize(); ++n) {
        list.push_back(devices[size_t(n)].get());
        if (devices[size_t(n)]->forSale && devices[size_t(n)]->deviceLevel < familyMaximum) list.push_back(tabs[size_t(n)].get());
    }
    DeviceHost* host = DeviceHost::Running();
    const bool holding = host && host->HeldHandId() != -1;
    if (staffCollected && (includeStaff || !holding))
        for (auto& member : staff) list.push_back(member.get());
    staffCollected = true;
    for (auto& zone : zones) list.push_back(zone.get());
}

void SingleFoodMaker_Manager::OnDeviceUpgraded() {
    FamilyManager::OnDeviceUpgraded();
    ReloadPlaceImages();
}

void SingleFoodMaker_Manager::Draw(Kivo::Graphics* g) {
    FamilyManager::Draw(g);
    Kivo::Image* tick = tickImage.GetImage();
    for (size_t i = 0; i < orderMachines.size(); ++i) {
        SingleFoodMaker* m = GetMachine(orderMachines[i]);
        const int b = orderButtons[i];
        if (!m || b < 0 || size_t(b) >= m->buttons.size()) continue;
        const int px = int(m->buttons[size_t(b)]->x), py = int(m->buttons[size_t(b)]->y);
        if (tick) g->DrawImage(tick, px, py);
        if (Res::FONT_ARIAL_NUMS) {
            g->PushState();
            g->SetFont(Res::FONT_ARIAL_NUMS);
            g->SetColor(Kivo::Color(255, 255, 255, 255));
            g->DrawString(std::to_string(i + 1), px + 30, py + 30);
            g->PopState();
        }
    }
    DrawNote(g);
}

// A dark box with the note's words over the machine, fading in its last half second.
void SingleFoodMaker_Manager::DrawNote(Kivo::Graphics* g) {
    SingleFoodMaker* m = noteTicks > 0 && noteText ? GetMachine(noteMachine) : nullptr;
    if (!m || !Res::FONT_ARIAL_11 || !Kivo::gKivoApp) return;
    const std::string text = Kivo::gKivoApp->GetString(noteText, "");
    if (text.empty()) return;
    constexpr int kWidth = 190, kPad = 6;
    const int alpha = std::min(255, noteTicks * 255 / 50);
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(Res::FONT_ARIAL_11);
    // The drawn letters reach a little below the font's descent: a few pixels more at the foot.
    const int height = g->GetWordWrappedHeight(kWidth - 2 * kPad, text) + 2 * kPad + 5;
    const int centre = int(m->x) + m->hitX + m->hitWidth / 2;
    const int left = std::clamp(centre - kWidth / 2, 4, 800 - kWidth - 4);
    const int top = std::max(4, int(m->y) + m->hitY - height - 4);
    g->SetColor(Kivo::Color(48, 24, 12, alpha * 220 / 255));
    g->FillRect(left, top, kWidth, height);
    g->SetColor(Kivo::Color(255, 226, 122, alpha));
    g->DrawRect(left, top, kWidth - 1, height - 1);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->WriteWordWrapped(Kivo::Rect(left + kPad, top + kPad, kWidth - 2 * kPad, height - 2 * kPad), text);
}
