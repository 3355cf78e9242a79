// The level's side of the hand: carried things by id, their effects, device
// picking, the pick-up flight into the hand and the flights to devices.

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Rect.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/shell/PathMover.h"
#include "game/play/TGame.h"
#include "game/shell/ParticleManager.h"

namespace {

bool Contains(const Object& o, int px, int py) {
    const int left = int(o.x) + o.hitX, top = int(o.y) + o.hitY;
    return px >= left && py >= top && px < left + o.hitWidth && py < top + o.hitHeight;
}

int PriorityOf(const Object* o) {
    const TDevice* device = dynamic_cast<const TDevice*>(o);
    return device ? device->hitPriority : -1;
}

const char* const kStaffLooks[] = {"man", "female", "blonde"};

} // namespace

int TGame::CreateHandObject(char kind, int item) {
    if (kind != 'c' && kind != 'd' && kind != 'f' && kind != 'p') return -1;
    if (kind == 'f' && item == -1) return -1;
    auto thing = std::make_unique<HandObject>();
    thing->level = this;
    thing->parameters = params;
    thing->Init(kind, kind == 'c' || kind == 'd' ? -1 : item);
    if (kind == 'p' && item >= 0 && item <= 2 && Kivo::gKivoApp) {
        const std::string base = std::string("data/images/gfx/chars/staffs/") + kStaffLooks[item] + "/" +
                                 std::to_string(devices->StaffLevel()) + "/b_stand";
        thing->frames.push_back(Kivo::gKivoApp->GetSharedImage(base));
        thing->glowImage = Kivo::gKivoApp->GetSharedImage(base + "_glow");
    }
    const int id = thing->handId;
    handIndex[id] = thing.get();
    handObjects.push_back(std::move(thing));
    return id;
}

HandObject* TGame::FindHandObject(int handId) const {
    const auto found = handIndex.find(handId);
    return found == handIndex.end() ? nullptr : found->second;
}

char TGame::GetHandObjectKind(int handId) const {
    const HandObject* thing = FindHandObject(handId);
    return thing ? thing->kind : 'N';
}

int TGame::GetHandObjectItem(int handId) const {
    const HandObject* thing = FindHandObject(handId);
    return thing ? thing->item : -1;
}

void TGame::ReleaseHandObject(int handId) {
    const auto indexed = handIndex.find(handId);
    if (indexed == handIndex.end()) return;
    HandObject* thing = indexed->second;
    // A thing whose effect runs waits for the effect's next particle frame before it goes.
    const bool followed = thing->effectId != -1 && particles;
    if (thing->effectId != -1) StopHandObjectEffect(handId);
    if (heldHandId == handId) heldHandId = -1;
    if (hoverDevice == thing) hoverDevice = nullptr;
    if (clickTarget == thing) clickTarget = nullptr;
    handIndex.erase(handId);
    for (std::vector<Object*>* list : {&staticDrawList, &movingDrawList, &backDrawList, &frontDrawList})
        list->erase(std::remove(list->begin(), list->end(), thing), list->end());
    const auto at = std::find_if(handObjects.begin(), handObjects.end(),
                                 [thing](const std::unique_ptr<Object>& o) { return o.get() == thing; });
    if (followed) releasedHandObjects.push_back(std::move(*at));
    handObjects.erase(at);
}

void TGame::FreeHandObject(int handId) {
    if (!handIndex.count(handId) || heldHandId == handId || HandObject::FindOwner(*this, handId)) return;
    for (const Flight& flight : flights)
        if (flight.handId == handId) return;
    // A stacked food on a counter can be on its way to several clients at once.
    for (const TDevice* member : devices->Family(DeviceRole::StaffMember))
        if (member->placedHandId == handId) return;
    ReleaseHandObject(handId);
}

int TGame::StartHandObjectEffect(int index, const float* px, const float* py) {
    if (!particles) return -1;
    return particles->StartFollowingEffect(25 + index, px, py);
}

void TGame::StopHandObjectEffect(int handId) {
    HandObject* thing = FindHandObject(handId);
    if (!thing) return;
    if (particles && thing->effectId != -1) particles->StopEffect(thing->effectId);
    thing->effectId = -1;
}

void TGame::TickHandObjectEffects() {
    for (const std::unique_ptr<Object>& object : handObjects) {
        HandObject* thing = static_cast<HandObject*>(object.get());
        if (thing->kind != 'f' || thing->effectTime == -5) continue;
        if (++thing->effectTimer >= thing->effectTime) {
            thing->effectTimer = 0;
            StopHandObjectEffect(thing->handId);
        }
    }
}

int TGame::GetHandObjectTimer(int handId) const {
    const HandObject* thing = FindHandObject(handId);
    return thing ? thing->effectTimer : -1;
}

int TGame::StartFoodEffect(int index, TDevice* device) {
    const int id = particles ? particles->StartEffect(FoodEffectEmitter(index), device->x + device->effectDx, device->y + device->effectDy, 999999) : -1;
    device->effectId = id;
    return id;
}

void TGame::StopFoodEffect(TDevice* device) {
    if (particles && device->effectId != -1) particles->SetEffectLifetime(device->effectId, 999999999);
    device->effectId = -1;
}

DeviceRole TGame::RoleOf(const Object* object) const {
    if (dynamic_cast<const HandObject*>(object)) return DeviceRole::Carried;
    const TDevice* device = dynamic_cast<const TDevice*>(object);
    return device ? devices->RoleOf(device) : DeviceRole::Other;
}

char TGame::GetDeviceLetter(const Object* object) const { return RoleOf(object) == DeviceRole::SideDish ? 'S' : 'N'; }

TDevice* TGame::FindDeviceAt(int x, int y) {
    std::vector<Object*> all;
    CollectAllDrawables(all);
    Object* best = nullptr;
    for (Object* o : all) {
        if (!o->present || !Contains(*o, x, y)) continue;
        if (!best || PriorityOf(o) > PriorityOf(best)) best = o;
    }
    return dynamic_cast<TDevice*>(best);
}

void TGame::HandCursor(float& x, float& y) const {
    const bool down = mouseButton != 'n';
    x = float(down ? pressX : cursorX), y = float(down ? pressY : cursorY);
}

void TGame::MoveHeldFoodEffect() {
    HandObject* held = FindHandObject(heldHandId);
    if (held && held->kind == 'f') HandCursor(held->effectX, held->effectY);
}

void TGame::StartPickupFlight(float targetX, float targetY, int handId) {
    HandObject* food = FindHandObject(handId);
    // A flight still running ends where it is: every list starts again together.
    pickupPartX.clear(), pickupPartY.clear();
    pickupTargetX.clear(), pickupTargetY.clear();
    pickupStarted.clear(), pickupCounters.clear(), pickupDelays.clear();
    pickupVX = pickupVY = 0;
    if (!food) return;
    const float sx = food->x, sy = food->y;
    const float tx = targetX - float(food->hitX + food->hitWidth / 2), ty = targetY - float(food->hitY + food->hitHeight);
    const int dtime = params ? params->Anim.dtime : 0;
    const float dY = params ? float(params->Food_dY) : 0.0f;
    int parts = 3;
    for (bool layer : food->layers) parts += layer;
    for (int k = 0; k < parts; ++k) {
        pickupPartX.push_back(sx), pickupPartY.push_back(sy - float(k) * dY);
        pickupTargetX.push_back(tx), pickupTargetY.push_back(ty - float(k) * dY);
        pickupStarted.push_back(false);
        pickupCounters.push_back(0);
        pickupDelays.push_back((k + 1) * dtime);
    }
    const float speed = params ? params->Anim.speed : 0.0f;
    const float d = std::sqrt((tx - sx) * (tx - sx) + (ty - sy) * (ty - sy));
    if (d != 0) pickupVX = (tx - sx) / d * speed, pickupVY = (ty - sy) / d * speed;
}

void TGame::UpdatePickupFlight() {
    const float speed = params ? params->Anim.speed : 0.0f;
    const size_t parts = pickupTargetX.size();
    for (size_t i = 0; i < parts; ++i) {
        if (++pickupCounters[i] > pickupDelays[i]) pickupStarted[i] = true;
        if (!pickupStarted[i]) continue;
        pickupPartX[i] += pickupVX, pickupPartY[i] += pickupVY;
        if (std::fabs(pickupPartX[i] - pickupTargetX[i]) <= speed && std::fabs(pickupPartY[i] - pickupTargetY[i]) <= speed) {
            pickupPartX[i] = pickupTargetX[i], pickupPartY[i] = pickupTargetY[i];
            if (i + 1 == parts) {
                pickupTargetX.clear(), pickupTargetY.clear();
                pickupStarted.clear(), pickupCounters.clear(), pickupDelays.clear();
                pickupVX = pickupVY = 0;
                return;
            }
        }
    }
}

void TGame::PickUpFromOwner(int handId) {
    if (TDevice* owner = HandObject::FindOwner(*this, handId)) {
        clickTarget = owner;
        owner->RemoveItem(handId);
    }
}

void TGame::UseCandyPlate(int x, int y) {
    if (GetHandObjectKind(heldHandId) != 'c') return;
    devices->GiveCandies(x, y);
}

void TGame::ClearQueues() { devices->ClearQueues(); }

void TGame::SendHandObjectTo(TDevice* device) {
    HandObject* thing = FindHandObject(heldHandId);
    if (!thing || !device) return;
    float cx, cy;
    HandCursor(cx, cy);
    Flight flight;
    flight.mover = std::make_unique<PathMover>();
    flight.handId = heldHandId;
    flight.target = device;
    if (thing->kind == 'f' || thing->kind == 'c') {
        const float sx = cx - float(thing->hitX + thing->hitWidth / 2), sy = cy - float(thing->hitY + thing->hitHeight / 2);
        const std::pair<int, int> first = device->itemPoints.empty() ? std::pair<int, int>{0, 0} : device->itemPoints[0];
        float tx = device->x + float(device->itemDrawX + first.first), ty = device->y + float(device->itemDrawY + first.second);
        const DeviceRole role = devices->RoleOf(device);
        if (role == DeviceRole::Stove || role == DeviceRole::SideDish) {
            devices->LandingPoint(device, thing->item, tx, ty);
            tx += device->x + float(first.first), ty += device->y + float(first.second);
        }
        if (thing->item >= 10) tx += 14, ty -= 7;
        flight.mover->Start({sx, sy}, {tx, ty});
        flight.kind = thing->kind == 'f' ? 'f' : 'c';
    } else if (thing->kind == 'p') {
        TDevice* staff = devices->SelectedStaff();
        if (!staff) return;
        const int look = staff->staffLook;
        const IntPair cursor = params ? params->Personnel.Cursor.At(look) : IntPair{};
        float standX, standY, anchorX, anchorY;
        devices->StaffStandOffset(device, look, standX, standY);
        devices->StaffAnchorOffset(staff, anchorX, anchorY);
        flight.mover->Start({cx + float(cursor.x), cy + float(cursor.y)},
                            {device->x + standX - anchorX, device->y + standY - anchorY});
        flight.staff = staff;
        flight.kind = 'p';
        if (devices->RoleOf(device) == DeviceRole::OrderCounter) devices->AssignWaiter(device, staff);
    } else {
        return;
    }
    flightKind = flight.kind;
    heldHandId = -1;
    flights.push_back(std::move(flight));
}

void TGame::UpdateFlights(float dt) {
    for (size_t i = 0; i < flights.size();) {
        Flight& flight = flights[i];
        if (!flight.mover->Step(dt)) {
            ++i;
            continue;
        }
        // Each flight lands by its own kind; the mover goes with it.
        const Flight landed = {nullptr, flight.handId, flight.target, flight.staff, flight.kind};
        flights.erase(flights.begin() + std::ptrdiff_t(i));
        if (landed.kind == 'p') {
            devices->WaiterLanded(landed.target, landed.staff);
            devices->SendStaffTo(landed.staff, landed.target);
            devices->ClearStaffSentFlags();
            // The staff member walks on his own from here: his carried stand-in is done.
            ReleaseHandObject(landed.handId);
        } else {
            const char kind = GetHandObjectKind(landed.handId);
            PlaySound(GetHandObjectItem(landed.handId) > 9 ? "SimpleFood_put" : "Burger_put");
            if (landed.target) landed.target->PutItem(landed.handId);
            // The plate is back on its stand, which draws it; the next pick-up makes a new one.
            if (kind == 'c' && devices->RoleOf(landed.target) == DeviceRole::CandyBonus) ReleaseHandObject(landed.handId);
        }
    }
}

int TGame::GetTutorialNumber() const {
    const int level = Levels_Manager::GetInstance().GetPlayLevelClamped();
    for (size_t i = 0; i < tutorialLevels.size(); ++i)
        if (tutorialLevels[i] == level) return int(i) + 1;
    return -1;
}

void TGame::FindFreeTable(int& index, float& seatX, float& seatY) {
    int lastUsable = -1;
    for (int i = 0; i < devices->TableCount(); ++i) {
        if (!devices->TableUsable(i)) continue;
        lastUsable = i;
        if (devices->TableHasTip(i)) continue;
        index = i;
        devices->TableNextSeat(i, seatX, seatY);
        return;
    }
    if (lastUsable != -1) index = lastUsable;
}
