// What the devices ask of the level: the looks of carried things, their place,
// priority, layers and effects, flights, particles, sounds, the upgrade hover
// record and the buy window.

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/Recycler.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/TablesLook.h"
#include "game/characters/Bonus_clown.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/TBonuses_manager.h"
#include "game/play/HandObject.h"
#include "game/play/LevelFactory.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"
#include "game/shell/GameSound.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/SoundIds.h"

namespace {

int SoundByName(const std::string& name) {
    for (int i = 0; i < SoundId::kCount; ++i)
        if (name == SoundId::GetName(i)) return i;
    return -1;
}

Kivo::Image* ImageOf(const Kivo::SharedImageRef& ref) { return ref.GetImage(); }

} // namespace

void TGame::SetLevelCursor(int cursor) { factory.SetCursor(cursor); }

void TGame::ShowHoverPrices(int foodHandId, int provisionPrice) {
    if (foodHandId != -1 && !hoverInfoShown) hoverInfo[0] = GetFoodPrice(foodHandId);
    hoverInfoShown = true;
    hoverInfo[1] = provisionPrice;
}

Recycler* TGame::GetRecycler() { return dynamic_cast<Recycler*>(recycler.get()); }

Client_Article_Manager* TGame::GetClientPlaces() { return dynamic_cast<Client_Article_Manager*>(clientPlaceManager.get()); }

TablesLook* TGame::GetTablesLook() { return dynamic_cast<TablesLook*>(tablesManager.get()); }

TBonuses_manager* TGame::Bonuses() { return dynamic_cast<TBonuses_manager*>(bonusesManager.get()); }

void TGame::UnlockSmileBand(int band) {
    if (band == 4) band4Unlocked = true;
    if (band == 5) band5Unlocked = true;
}

void TGame::SetSmileBandBonusPercent(int percent) { smileBandBonus = percent * GetSmileBandWidth() / 100; }

Staff_manager* TGame::GetStaffManager() { return dynamic_cast<Staff_manager*>(staffManager.get()); }

StaffFamily* TGame::GetStaffFamily(char kind) {
    switch (kind) {
    case 's': return dynamic_cast<StaffFamily*>(stoveManager.get());
    case 'f': return dynamic_cast<StaffFamily*>(foodUpgradeManager.get());
    case 'i': return dynamic_cast<StaffFamily*>(sideDishManager.get());
    case 'w': return dynamic_cast<StaffFamily*>(clientPlaceManager.get());
    case 'c': {
        TBonuses_manager* bonuses = Bonuses();
        return bonuses ? bonuses->GetClownBonus() : nullptr;
    }
    default: return nullptr;
    }
}

int TGame::DeviceLevel(char kind, int n) { return devices ? devices->DeviceLevel(kind, n) : 0; }

int TGame::StartStaff(int mode, int look) {
    if (look < 0 || look > 3) return 0;
    return mode == 1 ? survivalStartStaff[look] : mode == 2 ? relaxStartStaff[look] : 0;
}

void TGame::StartTaskEffect(int emitter, float x, float y, int lifetime) {
    if (uiFolders) uiFolders->StartTaskEffect(emitter, x, y, lifetime);
}

bool TGame::IsFlightTarget(const TDevice* device) {
    for (const Flight& f : flights)
        if (f.target == device) return true;
    return false;
}

Kivo::Image* TGame::GetGlowImage(int index) {
    return index >= 0 && size_t(index) < glowImages.size() ? glowImages[size_t(index)].GetImage() : nullptr;
}

bool TGame::GetFoodLook(int handId, FoodLook& out) {
    const HandObject* thing = FindHandObject(handId);
    if (!thing || thing->kind != 'f') return false;
    out = FoodLook();
    out.code = thing->item;
    out.count = thing->count;
    for (size_t i = 0; i < 3; ++i) {
        out.layers[i] = i < thing->layers.size() && thing->layers[i];
        out.layerImages[i] = i < thing->layerImages.size() ? ImageOf(thing->layerImages[i]) : nullptr;
    }
    out.sauced = thing->sauced;
    out.tag = thing->tag;
    out.image = thing->frames.empty() ? nullptr : ImageOf(thing->frames[0]);
    out.bottomBun = ImageOf(thing->bottomImage);
    out.topBun = ImageOf(thing->topImage);
    out.sauce = ImageOf(thing->dropImage);
    out.sauceDx = thing->dropX, out.sauceDy = thing->dropY;
    out.shadow = ImageOf(thing->shadowImage);
    out.glow = ImageOf(thing->glowImage);
    return true;
}

int TGame::ChangeFoodCount(int handId, int delta) {
    HandObject* thing = FindHandObject(handId);
    if (!thing || thing->kind != 'f') return 0;
    thing->count = std::max(thing->count + delta, 0);
    return thing->count;
}

int TGame::GetHandObjectLook(int handId) {
    const HandObject* thing = FindHandObject(handId);
    return thing && thing->kind == 'p' ? std::max(thing->item, 0) : 0;
}

void TGame::SetHandObjectPriority(int handId, int priority) {
    if (HandObject* thing = FindHandObject(handId)) thing->hitPriority = priority;
}

void TGame::SetHandObjectPosition(int handId, float px, float py) {
    if (HandObject* thing = FindHandObject(handId)) thing->SetPosition(px, py);
}

int TGame::CountFlights() { return int(flights.size()); }

int TGame::StartFoodEffect(int effectIndex, float px, float py) {
    return particles ? particles->StartEffect(FoodEffectEmitter(effectIndex), px, py, 999999) : -1;
}

void TGame::StopFoodEffect(int effectId) {
    // As for a device's own effect: its emitters run out instead of vanishing.
    if (particles && effectId != -1) particles->SetEffectLifetime(effectId, 999999999);
}

void TGame::SetHandObjectTimer(int handId, int timer) {
    if (HandObject* thing = FindHandObject(handId)) thing->effectTimer = timer;
}

void TGame::StartHandObjectEffect(int handId) {
    HandObject* thing = FindHandObject(handId);
    if (!thing || thing->effectId != -1) return;
    thing->StartFollowEffect(-1);
}

void TGame::SetLayer(int handId, int layer) {
    HandObject* thing = FindHandObject(handId);
    if (!thing || layer < 0 || size_t(layer) >= thing->layers.size()) return;
    thing->layers[size_t(layer)] = true;
}

void TGame::StartParticles(int emitter, float px, float py, int lifetime) {
    if (particles) particles->StartEffect(emitter, px, py, lifetime);
}

// As for the level's own presses: the start banner and the wind-up block them.
bool TGame::IsInputBlocked() { return startBannerShown || finishing; }

void TGame::ShowUpgradeHint(char kind, int index, int value) {
    upgradeHoverShown = true;
    upgradeHoverKind = kind, upgradeHoverIndex = index, upgradeHoverLevel = value;
}

Kivo::Image* TGame::GetFoodBoxImage() { return devices ? devices->FoodBoxImage() : nullptr; }

void TGame::OpenUpgradeBuyWindow(const std::string& currentImage, const std::string& nextImage) {
    offerCurrentPicture = GetImage(currentImage);
    offerNextPicture = GetImage(nextImage);
    OpenUpgradeBuyWindow();
}

// What a client pays: a side dish by its machine's level, a burger by its
// patty, its layers and its sauce.
int TGame::GetFoodPrice(int handId) {
    const HandObject* thing = FindHandObject(handId);
    if (!params || !thing || thing->kind != 'f' || thing->item < 0) return 0;
    const int code = thing->item;
    if (code >= 10) return params->Simple_Food_cost.At((code - 10) / 3).At(SideDishLevelFor(code) - 1);
    int price = params->FoodCost_meat_cost.At(code);
    for (size_t l = 0; l < thing->layers.size(); ++l)
        if (thing->layers[l]) price += params->Upgrade_upg_cost.At(long(l));
    if (thing->sauced) price += params->Sauce_cost;
    return price;
}

void TGame::PlayDeviceSound(const std::string& name) { PlaySound(name); }

void TGame::StartSoundLoop(const std::string& name) {
    const int id = SoundByName(name);
    if (sound && id >= 0) sound->StartLoop(SoundId::Id(id));
}

void TGame::StopSoundLoop(const std::string& name) {
    const int id = SoundByName(name);
    if (sound && id >= 0) sound->StopLoop(SoundId::Id(id));
}

void TGame::RefreshDevices() {
    if (devices) devices->RefreshStaffAnimations();
}

PlaceClient* TGame::PlaceClientAt(int index) {
    Clients_manager* clients = Clients();
    return clients ? clients->PlaceClientAt(index) : nullptr;
}

int TGame::ClientsComfortShift() {
    const Clients_manager* clients = Clients();
    if (!clients) return 0;
    return (clients->previewFlag && clients->previewPhase ? 1 : 0) - (clients->blinkActive && clients->blinkPhase ? 1 : 0);
}

void TGame::BlinkClients() {
    if (Clients_manager* clients = Clients()) clients->StartBlink();
}

bool TGame::IsClownAtWork() {
    TBonuses_manager* bonuses = Bonuses();
    Bonus_clown* clown = bonuses ? bonuses->GetClownBonus() : nullptr;
    return clown && !clown->staff.empty() && bonuses->IsBonusActive(3);
}
