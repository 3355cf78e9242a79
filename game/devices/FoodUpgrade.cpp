#include "game/devices/FoodUpgrade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/WindowAnimation.h"

FoodUpgrade::~FoodUpgrade() = default;

void FoodUpgrade::Init(int n) {
    indexInManager = n;
    placedHandId = -1;
    LoadImages(n);
    const DevicePlacement& p = parameters->FoodsUpgrade.At(n);
    PlaceAt(p);
    TakeStaffPoints(p);
    processing = false, counter = 0;
    ApplyDuration();
    workerDelay = 5, workerEnding = false;
    progressX += parameters->FoodsUpgrades.Scale.dx, progressY += parameters->FoodsUpgrades.Scale.dy;
    itemDrawX = parameters->FoodsUpgrades.Food.c_x, itemDrawY = parameters->FoodsUpgrades.Food.c_y;
    savedFoodTimer = -1;
    effectDx = float(parameters->FoodsUpgrades.Pyro.dx), effectDy = float(parameters->FoodsUpgrades.Pyro.dy);
    staffSent = false;
}

void FoodUpgrade::LoadImages(int n) {
    frames.clear();
    for (const char* pattern : {"data/images/gfx/objects/FoodsUpgrade/upgrade_%d_0_1",
                                "data/images/gfx/objects/FoodsUpgrade/upgrade_%d_1_1", "data/images/gfx/objects/FoodsUpgrade/upgrade_%d_2"})
        frames.push_back(LoadDeviceImage(DevicePath(pattern, n)));
}

void FoodUpgrade::LoadLevelImages() {
    if (deviceLevel < 2 || deviceLevel > 3 || frames.size() < 2) return;
    frames[0] = LoadDeviceImage(DevicePath("data/images/gfx/objects/foodsupgrade/upgrade_%d_0_%d", indexInManager, deviceLevel));
    frames[1] = LoadDeviceImage(DevicePath("data/images/gfx/objects/foodsupgrade/upgrade_%d_1_%d", indexInManager, deviceLevel));
}

void FoodUpgrade::LoadStaffAnimations() {
    LoadWorkImages("FoodUpgrade", "upgrade_cook_%d_%d", parameters->FoodsUpgrades.Device.At(indexInManager));
}

int FoodUpgrade::GetLevelTime(int i) const { return int(parameters->FoodUpgrades_Time.At(std::clamp(i, 0, 3))); }

int FoodUpgrade::GetProvisionPrice() const { return parameters->FoodUpgrades_Provision; }

void FoodUpgrade::ApplyDuration() {
    ApplyDurationOf(GetLevelTime(deviceLevel - 1), parameters->Time_Bonus.At(1));
}

bool FoodUpgrade::IsStaffed(bool countSelected) { return HasStaffIn(owner.staff, countSelected); }

bool FoodUpgrade::IsLayerDone(bool forRequest) {
    FoodLook look;
    DeviceHost* host = Host();
    if (!host || !host->GetFoodLook(placedHandId, look)) return false;
    if (look.code >= 10) return true;
    if (forRequest && look.tag != -1) return true;
    return indexInManager >= 0 && indexInManager < 3 && look.layers[indexInManager];
}

bool FoodUpgrade::IsIdle() {
    if (placedHandId == -1) return true;
    FoodLook look;
    DeviceHost* host = Host();
    if (!host || !host->GetFoodLook(placedHandId, look)) return true;
    return indexInManager >= 0 && indexInManager < 3 && look.layers[indexInManager];
}

void FoodUpgrade::PutItem(int handId) {
    if (handId == -1) handId = level->HeldHandId(), level->SetHeldHandId(-1);
    placedHandId = handId;
    RequestStaff();
    if (DeviceHost* host = Host()) host->SetHandObjectPriority(handId, 100);
}

void FoodUpgrade::RemoveItem(int) { placedHandId = -1; }

void FoodUpgrade::RequestStaff() {
    if (owner.staff.empty() || IsLayerDone(true) || arrivingStaff) return;
    Staff_manager* manager = Staff_manager::Current();
    if (!manager) return;
    if (Staff* member = manager->FindNearestFreeStaff(this)) {
        AssignStaff(member);
        highlighted = false;
    }
}

// Out 80 pixels right and 30 towards the machine's height, to 80 right of the standing point
// and 30 beyond it, and in.
void FoodUpgrade::AssignStaff(Staff* member) {
    const float tx = StandX(*member), ty = StandY(*member);
    const bool below = ty > member->y;
    const float d = below ? 30.0f : -30.0f;
    RouteStaff(*member, 4, below ? 'o' : 'O', member->x + 80, member->y + d, tx + 80, ty - d);
}

void FoodUpgrade::CheckStaffArrival() {
    if (!arrivingStaff || arrivingStaff->body.moving) return;
    StartProcess();
    if (processing) {
        workerRunning = true;
        workerCel = 1;
        workerLoopStart = parameters->FoodsUpgrades.Device.At(indexInManager).cycleFrame.At(arrivingStaff->staffLook);
        workerDelayCounter = 0;
        workerEnding = false;
    }
    arrivingStaff = nullptr;
}

void FoodUpgrade::StartProcess() {
    arrivingStaff->working = false;
    if (placedHandId == -1) return;
    arrivingStaff->working = true;
    workerRunning = true;
    ApplyDuration();
    processing = true;
    if (DeviceHost* host = Host()) {
        savedFoodTimer = host->GetHandObjectTimer(placedHandId);
        host->StopHandObjectEffect(placedHandId);
        effectId = host->StartFoodEffect(8 + indexInManager, x + effectDx, y + effectDy);
    }
}

void FoodUpgrade::Update() {
    DeviceHost* host = Host();
    if (TickProcess() && host) {
        host->StopSoundLoop("FoodUpg_process");
        host->PlayDeviceSound("FoodUpg_compl");
        host->SetLayer(placedHandId, indexInManager);
        if (Staff_manager* staff = Staff_manager::Current()) staff->ReleaseStaff(this);
        host->CountCookedFood(placedHandId);
        popAnimation->SetPresetZoomB();
        newestHandId = placedHandId;
        ResetWorker();
        host->StartHandObjectEffect(placedHandId);
        host->SetHandObjectTimer(placedHandId, savedFoodTimer);
        savedFoodTimer = -1;
        if (Host()->IsTutorialActive()) host->AdvanceTutorial();
        host->StopFoodEffect(effectId);
    }
    if (processing && host) host->StartSoundLoop("FoodUpg_process");
    CheckStaffArrival();
}

void FoodUpgrade::UpdateF(float) { AnimateWorker(0, -1); }

void FoodUpgrade::OnClick() {
    DeviceHost* host = Host();
    if (!host) return;
    const char kind = host->GetHandObjectKind(level->HeldHandId());
    const bool tutorial = Host()->IsTutorialActive();
    TDevice* firstZone = owner.zones.empty() ? nullptr : owner.zones[0].get();
    if (kind == 'p') {
        TakeCarriedStaff(IsStaffed(false));
        if (tutorial && firstZone) firstZone->tutorialClicked = true;
    } else if (kind == 'f') {
        FoodLook look;
        if (placedHandId != -1 || !host->GetFoodLook(level->HeldHandId(), look) || look.code >= 10) return;
        host->SendHandObjectTo(this);
        if (tutorial) {
            tutorialClicked = true;
            if (firstZone) firstZone->tutorialClicked = true;
        }
    }
}

void FoodUpgrade::OnDrop() {
    DeviceHost* host = Host();
    if (!processing && host && host->GetHandObjectKind(level->HeldHandId()) == 'p' && !IsStaffed(false))
        host->SendHandObjectTo(this);
}

void FoodUpgrade::OnMouseOver() {
    DeviceHost* host = Host();
    if (!host || level->HeldHandId() == -1) return;
    if (counter != 0) return;
    const char kind = host->GetHandObjectKind(level->HeldHandId());
    if (kind == 'f') {
        FoodLook look;
        if (!host->GetFoodLook(level->HeldHandId(), look) || look.code >= 10) return;
        if (placedHandId == -1) highlighted = true, level->SetHoverDevice(this);
    } else if (kind == 'p' && !IsStaffed(false)) {
        highlighted = true;
        level->SetHoverDevice(this);
    }
}

void FoodUpgrade::DrawItem(Kivo::Graphics* g, int handId) {
    DrawItemAt(g, handId == -1 ? placedHandId : handId, itemDrawX, itemDrawY);
}

void FoodUpgrade::LayItems() {
    if (present && placedHandId != -1 && !processing) LayItemAt(placedHandId, itemDrawX, itemDrawY);
}

void FoodUpgrade::Draw(Kivo::Graphics* g) {
    g->PushState();
    if (!present) {
        DrawFrame(g, 2, 0);
        g->PopState();
        return;
    }
    if (!frames.empty() && frames[0].GetImage()) {
        DrawCarriedPreview(g);
        DrawFrame(g, 0, 0);
        DrawWorkAnimation(g, owner.FindStaffOf(this), parameters->FoodsUpgrades.Device.At(indexInManager));
    }
    if (placedHandId != -1 && !processing) DrawItem(g, -1);
    DrawProgress(g, true, false);
    g->PopState();
}
