#include "game/devices/FamilyManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/PriceTag.h"
#include "game/shell/Res.h"

namespace {

// Digit i (0 the hundreds) of a three-digit cell number.
int Digit(int number, int i) {
    static const int kPlaces[3] = {100, 10, 1};
    return (number / kPlaces[i]) % 10;
}

bool InRect(const Object& o, int px, int py) {
    const int left = int(o.x) + o.hitX, top = int(o.y) + o.hitY;
    return px >= left && px < left + o.hitWidth && py >= top && py < top + o.hitHeight;
}

} // namespace

void FamilyManager::sZones::OnClick() {
    if (TDevice* device = owner.FamilyDevice(indexInManager)) device->OnClick();
}

void FamilyManager::sZones::OnDrop() {
    if (TDevice* device = owner.FamilyDevice(indexInManager)) device->OnDrop();
}

void FamilyManager::sZones::OnMouseOver() {
    if (TDevice* device = owner.FamilyDevice(indexInManager)) device->OnMouseOver();
}

FamilyManager::sUpgrade::sUpgrade(FamilyManager& owner) : owner(owner) {
    for (const char* path : {"data/images/gfx/Upgrade/tab", "data/images/gfx/Upgrade/tab", "data/images/gfx/Upgrade/tab_2",
                             "data/images/gfx/Upgrade/out_of_order"})
        frames.push_back(LoadDeviceImage(path));
    coin = LoadDeviceImage(kPriceCoinPicture);
    if (parameters)
        hitX = parameters->Tab.pic_x, hitY = parameters->Tab.pic_y, hitWidth = parameters->Tab.pic_wid,
        hitHeight = parameters->Tab.pic_hei;
    overlay = true;
}

void FamilyManager::sUpgrade::Draw(Kivo::Graphics* g) {
    TDevice* device = owner.FamilyDevice(indexInManager);
    if (!device || !device->forSale) return;
    g->PushState();
    if (affordable) {
        const bool wasHighlighted = highlighted;
        highlighted = false;
        DrawFrame(g, 0, 0);
        highlighted = wasHighlighted;
        if (highlighted) {
            g->SetDrawMode(1);
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, 100));
            DrawFrame(g, 0, 0);
        }
    } else {
        highlighted = false;
        DrawFrame(g, 2, 0);
    }
    if (Res::FONT_ARIAL_NUMS) {
        g->SetDrawMode(0);
        g->SetColorizeImages(false);
        g->SetFont(Res::FONT_ARIAL_NUMS);
        g->SetColor(Kivo::Color(255, 255, 255, 255));
        for (int n = 0; n < owner.FamilySize(); ++n) {
            if (!owner.traits.tabsWriteEveryPrice && n != indexInManager) continue;
            TDevice* d = owner.FamilyDevice(n);
            if (!d->forSale || d->deviceLevel >= owner.familyMaximum) continue;
            const sUpgrade& tab = *owner.tabs[size_t(n)];
            WritePrice(g, Res::FONT_ARIAL_NUMS, coin.ToImage(), std::to_string(owner.UpgradePrice(n)),
                       int(tab.x) + owner.PriceTextX(), int(tab.y) + owner.PriceTextY());
        }
    }
    g->PopState();
}

void FamilyManager::sUpgrade::OnMouseOver() {
    if (!affordable) return;
    highlighted = true;
    TDevice* device = owner.FamilyDevice(indexInManager);
    if (DeviceHost* host = owner.Host()) host->ShowUpgradeHint(owner.traits.kind, indexInManager, device->deviceLevel - 1);
}

void FamilyManager::sUpgrade::OnClick() {
    DeviceHost* host = owner.Host();
    if ((host && host->IsInputBlocked()) || !affordable) return;
    TDevice* device = owner.FamilyDevice(indexInManager);
    if (host) host->PlayDeviceSound("Upgrade1");
    if (level) level->SetCash(level->GetCash() - owner.PriceAt(0));
    if (owner.traits.applyRaisesByOne) device->deviceLevel = std::max(owner.familyLevel - 1, 0);
    Apply();
    device->forSale = false;
}

void FamilyManager::sUpgrade::Apply() {
    TDevice* device = owner.FamilyDevice(indexInManager);
    if (!device) return;
    // Image codes can leave a device above the family level; a raise never passes the top level.
    const int raised = owner.traits.applyRaisesByOne ? device->deviceLevel + 1 : owner.familyLevel;
    device->deviceLevel = std::min(raised, kMaxDeviceLevel);
    if (device->deviceLevel > 0) owner.EnableDevice(indexInManager);
    owner.LoadLevelImages(indexInManager);
    owner.OnDeviceUpgraded();
}

FamilyManager::~FamilyManager() = default;

DeviceHost* FamilyManager::Host() const { return DeviceHost::Running(); }

TDevice* FamilyManager::FamilyDevice(int index) {
    return index >= 0 && size_t(index) < devices.size() ? devices[size_t(index)].get() : nullptr;
}

void FamilyManager::Init() {
    DeviceHost* host = Host();
    TXML_params* params = TInstances::GetInstance().parameters;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    int initial[kDeviceCount] = {0, 0, 0};
    for (int n = 0; n < kDeviceCount; ++n) {
        if (levels.IsSurvivalMode()) {
            initial[n] = 3;
        } else if (levels.IsRelaxMode()) {
            char key[32];
            std::snprintf(key, sizeof key, traits.relaxKey, n + 1);
            GamePlay::Profile* profile = host ? host->PlayerProfile() : nullptr;
            const int stored = profile ? profile->GetInteger(key, 0) : 0;
            initial[n] = std::max(stored, traits.relaxDefault[n]);
        } else if (params && traits.cell < params->levelRow.devicesA.Size()) {
            initial[n] = Digit(params->levelRow.devicesA.At(traits.cell), n);
        }
    }
    int f = 1;
    for (int n = 0; n < kDeviceCount; ++n) {
        AddDeviceSlot(n);
        if (initial[n] >= 1 && initial[n] <= kMaxDeviceLevel) {
            devices[size_t(n)]->deviceLevel = initial[n];
            devices[size_t(n)]->present = true;
            zones[size_t(n)]->present = true;
            f = std::max(f, initial[n]);
        }
    }
    for (int n = 0; n < kDeviceCount; ++n) {
        InitDevice(n);
        TDevice& device = *devices[size_t(n)];
        tabs[size_t(n)]->x = device.x + float(TabOffsetX());
        tabs[size_t(n)]->y = device.y + float(TabOffsetY());
        tabs[size_t(n)]->hitPriority = device.hitPriority + 200;
    }
    staffCollected = false;
    familyLevel = f;
    familyMaximum = 3;
    ApplyLevels();
    RefreshAffordable();
}

void FamilyManager::ApplyUpgrade(int index) {
    if (index >= 0 && size_t(index) < tabs.size()) tabs[size_t(index)]->Apply();
}

void FamilyManager::ApplyLevels() {
    TXML_params* params = TInstances::GetInstance().parameters;
    DeviceHost* host = Host();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    int codes[kDeviceCount] = {4, 4, 4};
    if (levels.IsStoryMode()) {
        const int number = params && traits.cell < params->levelRow.devicesB.Size() ? params->levelRow.devicesB.At(traits.cell) : 0;
        for (int n = 0; n < kDeviceCount; ++n) codes[n] = Digit(number, n);
    }
    const bool marker7 = host && host->HasBonus(7), marker8 = host && host->HasBonus(8);
    // A second run (the staff window opening) never lowers what was bought.
    if (marker7) familyLevel = std::max(familyLevel, 2);
    if (marker8) familyLevel = std::max(familyLevel, 3);
    for (int n = 0; n < kDeviceCount && size_t(n) < devices.size(); ++n) {
        TDevice& device = *devices[size_t(n)];
        const int code = codes[n];
        if (code == 0) continue;
        if (device.present) {
            if (code == 1) {
                if (marker7) device.deviceLevel = std::max(device.deviceLevel, 2);
                if (marker8) device.deviceLevel = std::max(device.deviceLevel, 3);
            } else if (code >= 2 && code <= 4) {
                device.deviceLevel = std::max(device.deviceLevel, code - 1);
            }
            LoadLevelImages(n);
        }
        if (device.deviceLevel == 0) device.forSale = true;
    }
}

int FamilyManager::PriceAt(int level) const { return level >= 0 && level <= kMaxDeviceLevel ? PriceEntry(level) : 0; }

int FamilyManager::UpgradePrice(int n) const {
    return size_t(n) < devices.size() ? PriceAt(devices[size_t(n)]->deviceLevel) : 0;
}

void FamilyManager::RefreshAffordable() {
    DeviceHost* host = Host();
    const int cash = host ? host->GetCash() : 0;
    for (size_t n = 0; n < tabs.size(); ++n) tabs[n]->affordable = cash >= UpgradePrice(int(n));
}

void FamilyManager::EnableDevice(int n) {
    if (size_t(n) >= devices.size()) return;
    devices[size_t(n)]->present = true;
    zones[size_t(n)]->present = true;
}

int FamilyManager::CountPresent() const {
    return int(std::count_if(devices.begin(), devices.end(), [](const auto& d) { return d->present; }));
}

Staff* FamilyManager::FindStaffOf(const TDevice* device) {
    for (auto& member : staff)
        if (member->device == device) return member.get();
    return nullptr;
}

TDevice* FamilyManager::FindFreeDevice() {
    for (auto& device : devices)
        if (device->present && !FindStaffOf(device.get())) return device.get();
    return nullptr;
}

void FamilyManager::Update() {
    DeviceHost* host = Host();
    for (int n = 0; n < int(devices.size()); ++n) {
        UpdateDevice(n);
        TDevice& device = *devices[size_t(n)];
        if (host && device.present && InRect(device, host->CursorX(), host->CursorY()))
            host->ShowHoverPrices(HoveredFood(n), ProvisionPrice(n));
    }
    StaffWork();
    RefreshAffordable();
}

void FamilyManager::Draw(Kivo::Graphics* g) {
    for (size_t n = 0; n < devices.size(); ++n) {
        const TDevice& device = *devices[n];
        if (device.present || device.forSale) continue;
        sUpgrade& tab = *tabs[n];
        if (tab.frames.size() > 3)
            if (Kivo::Image* image = tab.frames[3].GetImage()) g->DrawImage(image, int(tab.x), int(tab.y));
    }
}

void FamilyManager::CollectDrawables(std::vector<Object*>& list) {
    for (size_t n = 0; n < devices.size(); ++n) {
        list.push_back(devices[n].get());
        if (devices[n]->forSale && devices[n]->deviceLevel < familyMaximum) list.push_back(tabs[n].get());
    }
    if (!traits.staffFromSecondCollection || staffCollected)
        for (auto& member : staff) list.push_back(member.get());
    staffCollected = true;
    for (auto& zone : zones) list.push_back(zone.get());
}

std::string FamilyManager::GetEffectsText() const {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(traits.effectsText) : std::string();
}

void FamilyManager::OnDeviceUpgraded() {
    if (Staff_manager* manager = Staff_manager::Current()) manager->ApplyDeviceUpgrade();
}

void FamilyManager::AddDeviceSlot(int n) {
    devices.push_back(MakeDevice());
    devices.back()->present = false;
    auto zone = std::make_unique<sZones>(*this);
    zone->indexInManager = n;
    zone->PlaceAt(ZonePlacement(n));
    zone->present = false;
    zones.push_back(std::move(zone));
    auto tab = std::make_unique<sUpgrade>(*this);
    tab->indexInManager = n;
    tabs.push_back(std::move(tab));
}
