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
#include "game/play/TGame.h"
#include "game/shell/WindowAnimation.h"

namespace {

Kivo::SharedImageRef LoadImage(const std::string& path) {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetSharedImage(path) : Kivo::SharedImageRef();
}

std::string Format(const char* pattern, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

constexpr int kCoffeeBonus = 0;

} // namespace

Stove::~Stove() = default;

void Stove::Init(int n) {
    indexInManager = n;
    frames.clear();
    for (const char* pattern : {"data/images/gfx/objects/stoves/stove_%d_0_1", "data/images/gfx/objects/stoves/stove_%d_1_1",
                                "data/images/gfx/objects/stoves/stove_%d_2"})
        frames.push_back(LoadImage(Format(pattern, n)));
    const DevicePlacement& p = parameters->Stoves.Stove.At(n);
    manX = p.personal_male_x, manY = p.personal_male_y, femaleX = p.personal_FeMale_x, femaleY = p.personal_FeMale_y;
    blondeX = p.personal_Blonde_x, blondeY = p.personal_Blonde_y;
    x = float(p.x), y = float(p.y), hitPriority = p.priority;
    RestoreHitRect(n);
    processing = false, counter = 0;
    ApplyDuration();
    workerDelay = 5, workerEnding = false;
    progressX += parameters->Stoves.Scale.dx, progressY += parameters->Stoves.Scale.dy;
    burgerPlaces.clear();
    for (int i = 0; i < 3; ++i)
        burgerPlaces.emplace_back(parameters->Stoves.Food.At(i).x, parameters->Stoves.Food.At(i).y);
    servedOrder = -1;
    iconGlow = LoadImage("data/images/gfx/objects/stoves/icon_glow");
    icons.clear();
    auto icon = std::make_unique<StoveIcon>();
    icon->image = LoadImage(Format("data/images/gfx/objects/stoves/icon_%d", n + 1));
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
    if (deviceLevel == 0) return;
    const int old = duration;
    DeviceHost* host = Host();
    if (host && host->IsBonusActive(kCoffeeBonus)) duration = parameters->Time_Bonus.At(0);
    else duration = GetLevelTime(deviceLevel - 1);
    if (counter > 0 && old > 0) counter = int(float(duration) * (float(counter) / float(old)));
}

void Stove::LoadLevelImages() {
    if (deviceLevel < 2 || deviceLevel > 3 || frames.size() < 2) return;
    frames[0] = LoadImage(Format("data/images/gfx/objects/stoves/stove_%d_0_%d", indexInManager, deviceLevel));
    frames[1] = LoadImage(Format("data/images/gfx/objects/stoves/stove_%d_1_%d", indexInManager, deviceLevel));
}

void Stove::LoadStaffAnimations() {
    workerImages.clear();
    Staff_manager* staff = Staff_manager::Current();
    const int level = staff ? staff->staffLevel : 1;
    const char* folders[3] = {"data/images/gfx/chars/staffs/man/%d/stove/", "data/images/gfx/chars/staffs/female/%d/stove/",
                              "data/images/gfx/chars/staffs/blonde/%d/stove/"};
    const char* names[3] = {"stove_cook_0_%d", "stove_cook_1_%d", "stove_cook_2_%d"};
    const StaffWorkAnimParams& anim = parameters->Stoves.Device.At(indexInManager);
    for (int look = 0; look < 3; ++look) {
        workerImages.push_back(LoadImage(Format(folders[look], level) + Format(names[indexInManager % 3], indexInManager)));
        if (Kivo::Image* image = workerImages.back().GetImage())
            image->mNumCols = anim.cols.At(look), image->mNumRows = anim.rows.At(look);
    }
}

bool Stove::IsStaffed(bool countSelected) {
    Staff_manager* manager = Staff_manager::Current();
    for (auto& member : owner.staff)
        if (member->device == this && (countSelected || !manager || member.get() != manager->selectedStaff)) return true;
    return false;
}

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
    if (host->GetHandObjectKind(level->heldHandId) == 'p') {
        if (IsStaffed(false)) {
            host->PlayDeviceSound(host->GetHandObjectLook(level->heldHandId) == 0 ? "Staff_error_put" : "Staff_2_error_put");
        } else {
            staffSent = true;
            host->SendHandObjectTo(this);
        }
        return;
    }
    if (level->heldHandId == -1 && HitTest(level->pressX, level->pressY) &&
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
    if (host && host->GetHandObjectKind(level->heldHandId) == 'p' && !IsStaffed(false)) host->SendHandObjectTo(this);
}

void Stove::OnMouseOver() {
    if (counter != 0) return;
    DeviceHost* host = Host();
    if (!host) return;
    if (host->GetHandObjectKind(level->heldHandId) == 'p' && !IsStaffed(false)) {
        highlighted = true;
        level->hoverDevice = this;
    }
    if (HitTest(level->cursorX, level->cursorY) && level->heldHandId == -1) highlighted = true;
}

void Stove::PutItem(int handId) {
    if (handId == -1) handId = level->heldHandId, level->heldHandId = -1;
    burgers.push_back(handId);
    if (DeviceHost* host = Host()) host->SetHandObjectPriority(handId, 100);
}

void Stove::RemoveItem(int handId) {
    auto found = std::find(burgers.begin(), burgers.end(), handId);
    if (found != burgers.end()) burgers.erase(found);
}

void Stove::AssignStaff(Staff* member, int order) {
    arrivingStaff = member;
    servedOrder = order;
    TBody& body = member->body;
    body.pathX.clear(), body.pathY.clear();
    const float tx = x + float(GetStaffOffsetX(member->staffLook) - member->GetAnchorOffsetX());
    const float ty = y + float(GetStaffOffsetY(member->staffLook) - member->GetAnchorOffsetY());
    if (member->x == tx && member->y == ty) {
        body.pathX.push_back(tx), body.pathY.push_back(ty);
        return;
    }
    body.doorMode = true;
    body.doorCodes.push_back(0);
    float d;
    if (tx > member->x) body.doorLetter = 'O', d = 40;
    else body.doorLetter = 'o', d = -40;
    body.doorPathX.push_back(member->x), body.doorPathY.push_back(member->y - 30);
    body.doorLegLengths.push_back(30);
    const float wx = tx - d, wy = ty - 30;
    body.pathX.push_back(wx), body.pathY.push_back(wy);
    body.doorLegLengths.push_back(std::hypot(tx - wx, ty - wy));
    body.doorCodes.push_back(0);
    body.doorPathX.push_back(tx), body.doorPathY.push_back(ty);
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

void Stove::Draw(Kivo::Graphics* g) {
    if (!present) {
        DrawFrame(g, 2, 0);
        return;
    }
    DeviceHost* host = Host();
    if (!frames.empty() && frames[0].GetImage()) {
        g->PushState();
        Staff_manager* manager = Staff_manager::Current();
        if (host && manager && manager->selectedStaff && host->GetHandObjectKind(level->heldHandId) == 'p' &&
            level->hoverDevice == this) {
            Staff& carried = *manager->selectedStaff;
            if (Kivo::Image* image = carried.frames.empty() ? carried.standImage.GetImage() : carried.frames[0].GetImage())
                g->DrawImageCel(image, int(x) + GetStaffOffsetX(carried.staffLook) - carried.GetAnchorOffsetX(),
                                int(y) + GetStaffOffsetY(carried.staffLook) - carried.GetAnchorOffsetY(), 0);
        }
        const bool wasHighlighted = highlighted;
        highlighted = false;
        DrawFrame(g, 0, 0);
        highlighted = wasHighlighted;
        if (Staff* member = owner.FindStaffOf(this); member && workerRunning) {
            const StaffWorkAnimParams& anim = parameters->Stoves.Device.At(indexInManager);
            const size_t look = size_t(std::clamp(member->staffLook, 0, 2));
            if (look < workerImages.size())
                if (Kivo::Image* image = workerImages[look].GetImage())
                    g->DrawImageCel(image, int(x) + anim.dx.At(int(look)), int(y) + anim.dy.At(int(look)), workerCel);
        }
        g->PopState();
    }
    for (size_t i = 0; i < burgers.size(); ++i) {
        const std::pair<int, int> place = i < burgerPlaces.size() ? burgerPlaces[i] : std::pair<int, int>();
        DrawItemAt(g, burgers[i], place.first, place.second);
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
