#include "game/devices/Stove.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove_manager.h"
#include "game/shell/WindowAnimation.h"

Stove::~Stove() = default;

void Stove::Init(int n) {
    indexInManager = n;
    frames.clear();
    for (const char* pattern : {"data/images/gfx/objects/stoves/stove_%d_0_1", "data/images/gfx/objects/stoves/stove_%d_1_1",
                                "data/images/gfx/objects/stoves/stove_%d_2"})
        frames.push_back(LoadDeviceImage(DevicePath(pattern, n)));
    const DevicePlacement& p = parameters->Stoves.Stove.At(n);
    PlaceAt(p);
    TakeStaffPoints(p);
    processing = false, counter = 0;
    ApplyDuration();
    workerDelay = 5, workerEnding = false;
    progressX += parameters->Stoves.Scale.dx, progressY += parameters->Stoves.Scale.dy;
    burgerPlaces.clear();
    for (int i = 0; i < 3; ++i)
        burgerPlaces.emplace_back(parameters->Stoves.Food.At(i).x, parameters->Stoves.Food.At(i).y);
    servedOrder = -1;
    iconGlow = LoadDeviceImage("data/images/gfx/objects/stoves/icon_glow");
    cookingPatty = LoadDeviceImage(DevicePath("data/images/gfx/objects/foods/foods_%d_1", n + 1));
    icons.clear();
    auto icon = std::make_unique<StoveIcon>();
    icon->image = LoadDeviceImage(DevicePath("data/images/gfx/objects/stoves/icon_%d", n + 1));
    icon->x = parameters->Stoves.Icon.x, icon->y = parameters->Stoves.Icon.y;
    icons.push_back(std::move(icon));
    effectDx = float(parameters->Stoves.Pyro.dx), effectDy = float(parameters->Stoves.Pyro.dy);
    staffSent = false;
}

void Stove::RestoreHitRect(int n) {
    const DevicePlacement& p = parameters->Stoves.Stove.At(n);
    hitX = p.pic_x, hitY = p.pic_y, hitWidth = p.pic_wid, hitHeight = p.pic_hei;
}

int Stove::GetLevelTime(int i) const { return parameters->Stove_Time.At(std::clamp(i, 0, 3)); }

int Stove::GetProvisionPrice() const { return parameters->Foods_Provision.At(indexInManager)[0]; }

void Stove::ApplyDuration() {
    ApplyDurationOf(GetLevelTime(deviceLevel - 1), parameters->Time_Bonus.At(0));
}

void Stove::LoadLevelImages() {
    if (deviceLevel < 2 || deviceLevel > 3 || frames.size() < 2) return;
    frames[0] = LoadDeviceImage(DevicePath("data/images/gfx/objects/stoves/stove_%d_0_%d", indexInManager, deviceLevel));
    frames[1] = LoadDeviceImage(DevicePath("data/images/gfx/objects/stoves/stove_%d_1_%d", indexInManager, deviceLevel));
}

void Stove::LoadStaffAnimations() {
    LoadWorkImages("stove", "stove_cook_%d_%d", parameters->Stoves.Device.At(indexInManager));
}

bool Stove::IsStaffed(bool countSelected) { return HasStaffIn(owner.staff, countSelected); }

bool Stove::HitTest(int px, int py) const {
    for (const auto& icon : icons) {
        const int left = int(x) + icon->x + icon->clickX, top = int(y) + icon->y + icon->clickY;
        if (px >= left && px < left + icon->clickWidth && py >= top && py < top + icon->clickHeight) return true;
    }
    return false;
}

void Stove::OnClick() {
    DeviceHost* host = Host();
    if (!host) return;
    if (host->GetHandObjectKind(level->HeldHandId()) == 'p') {
        TakeCarriedStaff(IsStaffed(false));
        return;
    }
    if (level->HeldHandId() == -1 && HitTest(level->PressX(), level->PressY()) &&
        int(burgers.size()) < owner.BurgerLimit(*this)) {
        if (Host()->IsTutorialActive()) {
            if (tutorialClicked) return;
            tutorialClicked = true;
        }
        owner.QueueCookOrder(indexInManager);
    }
}

void Stove::OnDrop() {
    DeviceHost* host = Host();
    if (host && host->GetHandObjectKind(level->HeldHandId()) == 'p' && !IsStaffed(false)) host->SendHandObjectTo(this);
}

void Stove::OnMouseOver() {
    if (counter != 0) return;
    DeviceHost* host = Host();
    if (!host) return;
    if (host->GetHandObjectKind(level->HeldHandId()) == 'p' && !IsStaffed(false)) {
        highlighted = true;
        level->SetHoverDevice(this);
    }
    if (HitTest(level->CursorX(), level->CursorY()) && level->HeldHandId() == -1) highlighted = true;
}

void Stove::PutItem(int handId) {
    if (handId == -1) handId = level->HeldHandId(), level->SetHeldHandId(-1);
    burgers.push_back(handId);
    if (DeviceHost* host = Host()) host->SetHandObjectPriority(handId, 100);
}

void Stove::RemoveItem(int handId) {
    auto found = std::find(burgers.begin(), burgers.end(), handId);
    if (found != burgers.end()) burgers.erase(found);
}

// Up 30 pixels, across to 40 short of the standing point on his side and 30 above it, and in.
void Stove::AssignStaff(Staff* member, int order) {
    servedOrder = order;
    const float tx = StandX(*member), ty = StandY(*member);
    const bool fromLeft = tx > member->x;
    const float d = fromLeft ? 40.0f : -40.0f;
    RouteStaff(*member, 0, fromLeft ? 'O' : 'o', member->x, member->y - 30, tx - d, ty - 30);
}

void Stove::CheckStaffArrival() {
    if (!arrivingStaff || arrivingStaff->body.moving) return;
    if (owner.TakeQueuedOrder(servedOrder)) {
        StartCooking();
        workerRunning = true;
        workerCel = 1;
        workerLoopStart = parameters->Stoves.Device.At(indexInManager).cycleFrame.At(arrivingStaff->staffLook);
    } else {
        arrivingStaff->working = false;
    }
    arrivingStaff = nullptr;
}

void Stove::StartCooking() {
    if (arrivingStaff) arrivingStaff->working = true;
    ApplyDuration();
    processing = true;
    if (DeviceHost* host = Host()) effectId = host->StartFoodEffect(0, x + effectDx, y + effectDy);
}

void Stove::Update() {
    DeviceHost* host = Host();
    if (TickProcess() && host) {
        host->StopSoundLoop("Stove_process");
        host->PlayDeviceSound("Stove_compl");
        RestoreHitRect(indexInManager);
        const int id = host->CreateHandObject('f', indexInManager);
        burgers.push_back(id);
        servedOrder = -1;
        const size_t k = burgers.size();
        const std::pair<int, int> place = burgerPlaces.empty() ? std::pair<int, int>() : burgerPlaces[std::min(k, burgerPlaces.size()) - 1];
        const std::pair<int, int> point = itemPoints.empty() ? std::pair<int, int>() : itemPoints[0];
        host->SetHandObjectPosition(id, x + float(place.first + point.first), y + float(place.second + point.second));
        popAnimation->SetPresetZoomB();
        newestHandId = id;
        host->CountCookedFood(id);
        if (Staff_manager* staff = Staff_manager::Current()) staff->ReleaseStaff(this);
        ResetWorker();
        host->StartParticles(1, x + float(place.first), y + float(place.second), 200);
        if (Host()->IsTutorialActive()) host->AdvanceTutorial();
        host->StopFoodEffect(effectId);
    }
    if (processing && host) host->StartSoundLoop("Stove_process");
    CheckStaffArrival();
}

void Stove::UpdateF(float) { AnimateWorker(0, -1); }

void Stove::LayItems() {
    for (size_t i = 0; i < burgers.size(); ++i) {
        const std::pair<int, int> place = i < burgerPlaces.size() ? burgerPlaces[i] : std::pair<int, int>();
        LayItemAt(burgers[i], place.first, place.second);
    }
}

void Stove::Draw(Kivo::Graphics* g) {
    if (!present) {
        DrawFrame(g, 2, 0);
        return;
    }
    if (!frames.empty() && frames[0].GetImage()) {
        g->PushState();
        DrawCarriedPreview(g);
        const bool wasHighlighted = highlighted;
        highlighted = false;
        DrawFrame(g, 0, 0);
        highlighted = wasHighlighted;
        DrawWorkAnimation(g, owner.FindStaffOf(this), parameters->Stoves.Device.At(indexInManager));
        g->PopState();
    }
    for (size_t i = 0; i < burgers.size(); ++i) {
        const std::pair<int, int> place = i < burgerPlaces.size() ? burgerPlaces[i] : std::pair<int, int>();
        DrawItemAt(g, burgers[i], place.first, place.second);
    }
    // While it cooks, the patty lies on the grill where the burger's own patty will be (one layer
    // over its bottom bun): the cook at work stands behind the grill, and the player sees what he cooks.
    if (processing && !burgerPlaces.empty())
        if (Kivo::Image* patty = cookingPatty.GetImage()) {
            const std::pair<int, int> place = burgerPlaces[std::min(burgers.size(), burgerPlaces.size() - 1)];
            const std::pair<int, int> point = itemPoints.empty() ? std::pair<int, int>() : itemPoints[0];
            g->DrawImage(patty, int(x) + place.first + point.first, int(y) + place.second + point.second - parameters->Food_dY);
        }
    const int savedY = progressY;
    progressY -= 20 * int(burgers.size());
    DrawProgress(g, true, false);
    progressY = savedY;
    for (const auto& icon : icons) {
        if (highlighted)
            if (Kivo::Image* glow = iconGlow.GetImage()) g->DrawImage(glow, int(x) + icon->x, int(y) + icon->y);
        if (Kivo::Image* image = icon->image.GetImage()) g->DrawImage(image, int(x) + icon->x, int(y) + icon->y);
    }
}
