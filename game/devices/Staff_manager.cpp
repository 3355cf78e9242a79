#include "game/devices/Staff_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Image.h"
#include "game/data/DataRegistry.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Stove_manager.h"

namespace {

TXML_params* Params() { return TInstances::GetInstance().parameters; }

} // namespace

void Staff_manager::sUpgrade::OnMouseOver() {
    highlighted = true;
    if (owner) owner->level.ShowUpgradeHint('a', 0, owner->staffLevel);
}

void Staff_manager::sUpgrade::OnClick() {
    if (!owner) return;
    char now[64], next[64];
    std::snprintf(now, sizeof now, "data/images/gfx/Upgrade/upg_staff%d", owner->staffLevel);
    std::snprintf(next, sizeof next, "data/images/gfx/Upgrade/upg_staff%d", owner->staffLevel + 1);
    owner->level.SetOfferedUpgrade('a', 0);
    owner->level.OpenUpgradeBuyWindow(now, next);
}

Staff_manager::Staff_manager(DeviceHost& level) : level(level) {}

Staff_manager::~Staff_manager() = default;

Staff_manager* Staff_manager::Current() {
    DeviceHost* host = DeviceHost::Running();
    return host ? host->GetStaffManager() : nullptr;
}

Staff_manager::Family Staff_manager::FamilyOf(const TDevice* device) const {
    if (!device) return kFamilyCount;
    for (int f = 0; f < kFamilyCount; ++f) {
        StaffFamily* view = families[f];
        if (!view) continue;
        for (int i = 0; i < view->FamilySize(); ++i)
            if (view->FamilyDevice(i) == device) return Family(f);
    }
    return kFamilyCount;
}

void Staff_manager::Init() {
    coffeeBoost = false;
    selectedStaff = nullptr;
    // The device families the level made before the staff; others join through SetFamily.
    if (!families[kStoves]) families[kStoves] = level.GetStaffFamily('s');
    if (!families[kFoodUpgrades]) families[kFoodUpgrades] = level.GetStaffFamily('f');
    if (!families[kSideDishes]) families[kSideDishes] = level.GetStaffFamily('i');
    if (!families[kWaiters]) families[kWaiters] = level.GetStaffFamily('w');
    if (!families[kClown]) families[kClown] = level.GetStaffFamily('c');
    DeviceHost& host = level;
    staffLevel = 1;
    if (host.HasBonus(11)) staffLevel = 2;
    if (host.HasBonus(12)) staffLevel = 3;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsSurvivalMode()) {
        CreateSurvivalStaff();
    } else if (levels.IsRelaxMode()) {
        CreateRelaxStaff();
    } else {
        const std::string code = Params() ? Params()->levelRow.staffCode : std::string();
        CreateStaffFromCode(int(code.size()) / 3 + 1, code);
    }
    maxStaffLevel = 3;
    if (Kivo::gKivoApp) {
        staffIcon = Kivo::gKivoApp->GetSharedImage("data/images/gfx/chars/staffs/female/1/b_stand");
        if (Kivo::Image* image = staffIcon.GetImage()) image->mNumRows = 4, image->mNumCols = 5;
        badges.clear();
        for (int n = 1; n <= DataRegistry::kStaffBadges; ++n)
            badges.push_back(Kivo::gKivoApp->GetSharedImage(DataRegistry::StaffBadgeImage(n)));
    }
    hiredCount = level.StaffCount();
    auto tab = std::make_unique<sUpgrade>();
    tab->owner = this;
    tab->indexInManager = 0;
    if (Params())
        tab->hitX = Params()->Tab_staff.pic_x, tab->hitY = Params()->Tab_staff.pic_y, tab->hitWidth = Params()->Tab_staff.pic_wid,
        tab->hitHeight = Params()->Tab_staff.pic_hei;
    tab->anchored = true;
    upgradeTabs.push_back(std::move(tab));
}

void Staff_manager::UpdateF(float dt) {
    for (Staff* member : GetAllStaff()) member->UpdateF(dt);
    // The promoter's member stands and greets like the others.
    if (families[kClown])
        for (auto& member : families[kClown]->StaffList()) member->UpdateF(dt);
}

void Staff_manager::CreateStaffFromCode(int count, const std::string& code) {
    if (code == "0") return;
    Staff* lastCreated = nullptr;
    if (!code.empty()) {
        // Member pairs while two characters remain; a device number outside the family names nobody.
        for (int i = 0; i < count && size_t(3 * i + 1) < code.size(); ++i) {
            Family family = kFamilyCount;
            switch (code[size_t(3 * i)]) {
            case '0': family = kStoves; break;
            case '1': family = kFoodUpgrades; break;
            case '2': family = kWaiters; break;
            case '4': family = kSideDishes; break;
            default: continue;
            }
            StaffFamily* view = families[family];
            const int number = code[size_t(3 * i + 1)] - '0';
            if (!view || number < 1 || number > view->FamilySize()) continue;
            TDevice* device = view->FamilyDevice(number - 1);
            device->staffLook = -1;
            if (!device->present) continue;
            AddStaff(device, family);
            level.SetStaffCount(level.StaffCount() + 1);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            for (Family family : {kStoves, kFoodUpgrades, kWaiters, kSideDishes}) {
                TDevice* device = families[family] ? families[family]->FindFreeDevice() : nullptr;
                if (!device) continue;
                device->staffLook = -1;
                lastCreated = AddStaff(device, family);
                level.SetStaffCount(level.StaffCount() + 1);
                break;
            }
        }
    }
    level.SortBodiesByDepth();
    if (lastCreated) {
        Staff& m = *lastCreated;
        level.StartTaskEffect(11, m.x + float(m.hitX + m.hitWidth / 2), m.y + float(m.hitY + m.hitHeight / 2), 50);
        m.OnMouseOver();
        m.highlighted = false;
    }
}

void Staff_manager::CreateSurvivalStaff() {
    if (level.SurvivalDifficulty() != 0) {
        RestorePlacement();
    } else {
        level.SetStaffCount(PlaceStartStaff(1));
    }
    level.SortBodiesByDepth();
}

// The mode's start staff: food-upgrade machines, side-dish machines, stoves, then
// the order counters, each family limited by its devices. Returns how many came.
int Staff_manager::PlaceStartStaff(int mode) {
    const int counts[4] = {level.StartStaff(mode, 0), level.StartStaff(mode, 2), level.StartStaff(mode, 1),
                           level.StartStaff(mode, 3)};
    const Family order[4] = {kFoodUpgrades, kSideDishes, kStoves, kWaiters};
    int created = 0;
    for (int k = 0; k < 4; ++k) {
        StaffFamily* view = families[order[k]];
        if (!view) continue;
        for (int i = 0; i < std::min(counts[k], view->FamilySize()); ++i)
            if (AddStaff(view->FamilyDevice(i), order[k])) ++created;
    }
    return created;
}

void Staff_manager::CreateRelaxStaff() {
    RestorePlacement();
    level.SortBodiesByDepth();
}

void Staff_manager::RestorePlacement() {
    const bool survival = Levels_Manager::GetInstance().IsSurvivalMode();
    const char* keys[4] = {survival ? "SFoodUpg_Personnels_%d" : "RFoodUpg_Personnels_%d",
                           survival ? "SSingle_Personnels_%d" : "RSingle_Personnels_%d",
                           survival ? "SStove_Personnels_%d" : "RStove_Personnels_%d",
                           survival ? "SArticle_Personnels_%d" : "RArticle_Personnels_%d"};
    const Family order[4] = {kFoodUpgrades, kSideDishes, kStoves, kWaiters};
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        StaffFamily* view = families[order[k]];
        if (!view || !level.PlayerProfile()) continue;
        for (int j = 0; j < view->FamilySize(); ++j) {
            char key[48];
            std::snprintf(key, sizeof key, keys[k], j + 1);
            if (level.PlayerProfile()->GetInteger(key, 0) == 1) AddStaff(view->FamilyDevice(j), order[k]), ++count;
        }
    }
    if (!survival) {
        if (level.PlayerProfile() && level.PlayerProfile()->GetInteger("RClown", 0) == 1 && families[kClown] &&
            families[kClown]->FamilySize() > 0) {
            AddStaff(families[kClown]->FamilyDevice(0), kClown);
            families[kClown]->MemberRestored();
        }
        if (count == 0) {
            count += PlaceStartStaff(2);
        }
    }
    level.SetStaffCount(count);
}

Staff* Staff_manager::AddStaff(TDevice* device, Family family, int badge) {
    StaffFamily* view = family < kFamilyCount ? families[family] : nullptr;
    if (!device || !view) return nullptr;
    auto member = std::make_unique<Staff>();
    member->manager = this;
    member->badge = PickBadge(family, badge);
    member->staffLook = device->staffLook;
    const int id = NextStaffId(view->StaffList());
    member->Init(id, device);
    view->StaffList().push_back(std::move(member));
    return view->StaffList().back().get();
}

int Staff_manager::NextStaffId(const std::vector<std::unique_ptr<Staff>>& list) {
    int highest = -1;
    for (const auto& member : list) highest = std::max(highest, member->indexInManager);
    return highest + 1;
}

int Staff_manager::PickBadge(Family family, int wanted) const {
    if (family >= kClown) return -1;
    constexpr int kCount = DataRegistry::kStaffBadges;
    bool inFamily[kCount] = {}, inLevel[kCount] = {};
    for (Family f : {kWaiters, kFoodUpgrades, kSideDishes, kStoves}) {
        if (!families[f]) continue;
        for (const auto& member : families[f]->StaffList()) {
            if (member->badge < 0 || member->badge >= kCount) continue;
            inLevel[member->badge] = true;
            if (f == family) inFamily[member->badge] = true;
        }
    }
    if (wanted >= 0 && wanted < kCount && !inFamily[wanted]) return wanted;
    for (int n = 0; n < kCount; ++n)
        if (!inLevel[n]) return n;
    for (int n = 0; n < kCount; ++n)
        if (!inFamily[n]) return n;
    return 0; // more members in one family than badges: the first again
}

Kivo::Image* Staff_manager::BadgeOf(const Staff& member) const {
    if (member.badge < 0 || size_t(member.badge) >= badges.size()) return nullptr;
    for (Family family : {kWaiters, kFoodUpgrades, kSideDishes, kStoves}) {
        if (!families[family]) continue;
        for (const auto& listed : families[family]->StaffList())
            if (listed.get() == &member) return badges[size_t(member.badge)].GetImage();
    }
    return nullptr;
}

int Staff_manager::PickLook() {
    if (lookBag.empty()) lookBag = {0, 1, 2};
    const int index = Kivo::RandomInt(uint32_t(lookBag.size()));
    const int look = lookBag[size_t(index)];
    lookBag.erase(lookBag.begin() + index);
    return look;
}

Staff* Staff_manager::FindNearestFreeStaff(TDevice* device) {
    const Family family = FamilyOf(device);
    StaffFamily* view = family < kFamilyCount ? families[family] : nullptr;
    if (!view || view->StaffList().empty()) return nullptr;
    std::vector<Staff*> candidates;
    for (auto& owned : view->StaffList()) {
        Staff* member = owned.get();
        if (member->hidden || member->frontLook || member->body.moving) continue;
        if (member->device && !member->device->IsIdle() && !member->working) {
            if (member->device == device) {
                candidates = {member};
                break;
            }
            continue;
        }
        if (!member->working) candidates.push_back(member);
    }
    if (candidates.empty()) return nullptr;
    Staff* chosen = candidates[0];
    if (candidates.size() > 1) {
        const Staff& first = *candidates[0];
        const float px = device->x + float(device->GetStaffOffsetX(first.staffLook));
        const float py = device->y + float(device->GetStaffOffsetY(first.staffLook));
        float best = -1;
        for (Staff* c : candidates) {
            const float fx = c->x + float(c->GetAnchorOffsetX()) * c->scale, fy = c->y + float(c->GetAnchorOffsetY()) * c->scale;
            const float d = std::hypot(fx - px, fy - py);
            if (best < 0 || d < best) best = d, chosen = c;
        }
    }
    if (selectedStaff && selectedStaff->device == device) selectedStaff->device = chosen->device;
    chosen->working = true;
    chosen->GoToDevice(device);
    return chosen;
}

void Staff_manager::ReleaseStaff(TDevice* device) {
    const Family family = FamilyOf(device);
    if (family == kFamilyCount || !families[family]) return;
    for (auto& member : families[family]->StaffList())
        if (member->working && member->device == device) {
            member->working = false;
            return;
        }
}

Staff* Staff_manager::FindWaiterForPlace(TDevice* device, const std::vector<std::unique_ptr<Staff>>& list) {
    for (const auto& member : list)
        if (member->device == device && member->body.moving) return member.get();
    return nullptr;
}

std::vector<Staff*> Staff_manager::GetAllStaff() const {
    std::vector<Staff*> all;
    for (Family f : {kWaiters, kFoodUpgrades, kSideDishes, kStoves})
        if (families[f])
            for (auto& member : families[f]->StaffList()) all.push_back(member.get());
    return all;
}

bool Staff_manager::IsDeviceWaiting(TDevice* device) const {
    const Family family = FamilyOf(device);
    if (family == kFamilyCount || family == kClown || !families[family]) return false;
    for (auto& member : families[family]->StaffList())
        if (member->device == device && !member->hidden) return true;
    return false;
}

void Staff_manager::SelectStaff(TDevice* device) {
    const Family family = FamilyOf(device);
    if (family == kFamilyCount || !families[family]) return;
    for (auto& member : families[family]->StaffList())
        if (member->device == device && !member->working) member->hidden = true, member->present = false;
}

void Staff_manager::SendSelectedStaff(TDevice* target) {
    if (!target) target = level.ClickTarget();
    if (!selectedStaff || !target) return;
    Staff* held = selectedStaff;
    DeviceHost& host = level;
    host.PlayDeviceSound(held->staffLook == 0 ? "Staff_deselect" : "Staff_2_deselect");
    if (IsDeviceWaiting(target)) {
        if (target != level.ClickTarget()) SendSelectedStaff(level.ClickTarget());
        return;
    }
    level.SetHeldHandId(-1);
    const Family from = FamilyOf(held->device), to = FamilyOf(target);
    if (from == to && to != kFamilyCount) {
        held->PlaceAtDevice(target);
        held->hidden = false;
        held->present = true;
        held->body.frameIndex = held->body.frameTimer = 0;
        families[to]->MemberBack();
    } else if (to != kFamilyCount) {
        const int look = held->staffLook, badge = held->badge;
        RetireStaff(held->device, from);
        if (from < kFamilyCount && families[from]) families[from]->MemberLeft();
        target->staffLook = look;
        AddStaff(target, to, badge);
        families[to]->MemberJoined();
    }
    selectedStaff = nullptr;
    host.SortBodiesByDepth();
}

void Staff_manager::Deselect() { SendSelectedStaff(level.ClickTarget()); }

void Staff_manager::ClearSelection() {
    Deselect();
    selectedStaff = nullptr;
}

void Staff_manager::RetireStaff(TDevice* device, Family family) {
    if (family >= kFamilyCount || !families[family]) return;
    auto& list = families[family]->StaffList();
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->device == device) {
            retiredStaff.push_back(std::move(*it));
            list.erase(it);
            return;
        }
}

float Staff_manager::Speed() const {
    TXML_params* p = Params();
    if (!p) return 0;
    return float(coffeeBoost ? p->Personnel.speed_bonus : p->Personnel.speed.At(std::clamp(staffLevel, 1, 3) - 1));
}

void Staff_manager::SetCoffeeBoost(bool on) {
    coffeeBoost = on;
    const float speed = Speed();
    for (Family f : {kStoves, kFoodUpgrades, kWaiters, kSideDishes})
        if (families[f])
            for (auto& member : families[f]->StaffList()) member->body.speed = speed, member->coffeeIconPlaying = true;
    if (auto* places = dynamic_cast<Client_Article_Manager*>(families[kWaiters])) places->SetTakeTime(on);
}

void Staff_manager::LoadAnimations() {
    for (Staff* member : GetAllStaff()) member->LoadAnimations(staffLevel);
}

void Staff_manager::ApplyDeviceUpgrade() {
    for (Staff* member : GetAllStaff()) member->RestartAnimation(), member->greeting = true;
}

int Staff_manager::CountFreeDevices() const {
    int free = 0;
    for (Family f : {kStoves, kFoodUpgrades, kWaiters, kSideDishes}) {
        StaffFamily* view = families[f];
        if (!view) continue;
        for (int i = 0; i < view->FamilySize(); ++i) free += view->FamilyDevice(i)->present ? 1 : 0;
        free -= int(view->StaffList().size());
    }
    return free;
}

int Staff_manager::GetHirePrice() const {
    TXML_params* p = Params();
    return p && hiredCount >= 0 && hiredCount < p->Staffs.Costs.Size() ? p->Staffs.Costs.At(hiredCount) : 0;
}

bool Staff_manager::CanUpgrade() const {
    DeviceHost& host = level;
    if (!host.HasBonus(11)) return false;
    return staffLevel < (host.HasBonus(12) ? 3 : 2);
}

// The bottom bar has taken the price already, so the raise asks for no money.
void Staff_manager::RaiseUpgradeLevel() {
    if (staffLevel >= maxStaffLevel) return;
    ++staffLevel;
    if (level.PlayerProfile()) level.PlayerProfile()->SetLevelValue("Staffs_upg_level", staffLevel - 1);
    LoadAnimations();
    if (auto* places = dynamic_cast<Client_Article_Manager*>(families[kWaiters])) places->SetTakeTime(coffeeBoost);
    level.RefreshDevices();
}

std::string Staff_manager::GetEffectsText() const {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetString("IDS_UPG_BW_STAFF_EFFECTS") : std::string();
}

void Staff_manager::ClearStaffOfferFlags() {
    for (Family f : {kStoves, kWaiters, kFoodUpgrades, kSideDishes}) {
        if (!families[f] || families[f]->StaffList().empty()) continue;
        for (auto& member : families[f]->StaffList()) member->forSale = false;
        return;
    }
}
