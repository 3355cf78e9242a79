#include "game/devices/SingleFoodMaker.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/WindowAnimation.h"

namespace {

// Sound names and work image names by kind; tea works at the coffee images.
const char* const kSoundNames[5] = {"ice", "cake", "juice", "potato", "tea"};
const char* const kWorkNames[5] = {"ice", "cake", "juice", "potato", "coffee"};

int KindIndex(int kind) { return std::clamp(kind, 0, 4); }

} // namespace

SingleFoodMaker::sButtons::sButtons(int number) {
    static const int kRects[3][4] = {{15, 14, 34, 35}, {1, 12, 30, 40}, {2, 14, 27, 36}};
    const int* r = kRects[std::clamp(number, 0, 2)];
    hitX = r[0], hitY = r[1], hitWidth = r[2], hitHeight = r[3];
    indexInManager = number;
}

void SingleFoodMaker::sButtons::Draw(Kivo::Graphics* g) {
    if (!hover || frames.empty()) return;
    if (Kivo::Image* image = frames[0].GetImage()) g->DrawImage(image, int(x), int(y));
}

void SingleFoodMaker::sButtons::Order() {
    if (!owner) return;
    owner->owner.QueueOrder(owner->indexInManager, indexInManager);
    owner->owner.ExplainWaitingOrder(owner->indexInManager, indexInManager);
}

bool SingleFoodMaker::sButtons::Holds(int px, int py) const {
    const int left = int(x) + hitX, top = int(y) + hitY;
    return px >= left && px < left + hitWidth && py >= top && py < top + hitHeight;
}

SingleFoodMaker::~SingleFoodMaker() = default;

void SingleFoodMaker::Init(int k) {
    kind = KindIndex(k);
    indexInManager = owner.FamilySize() - 1;
    std::fill(std::begin(slots), std::end(slots), -1);
    workerDelay = 5, workerEnding = false;
    const auto& p = parameters->SimpleFoodMaker.At(indexInManager);
    PlaceAt(p);
    TakeStaffPoints(p);
    processing = false, counter = 0;
    ApplyDuration();
    progressPoints.clear();
    for (int b = 0; b < kSlots; ++b) {
        progressPoints.emplace_back(parameters->SimpleFoodMakers.Scale.At(b).x, parameters->SimpleFoodMakers.Scale.At(b).y);
        slotOffsets[b] = {parameters->SimpleFoodMakers.Food.At(b).x, parameters->SimpleFoodMakers.Food.At(b).y};
    }
    currentOrder = -1;
    buttons.clear();
    for (int b = 0; b < kSlots; ++b) {
        auto button = std::make_unique<sButtons>(b);
        const IntPair& at = parameters->SimpleFoodMaker_buttons_pos.At(kind).At(b);
        const Kivo::Rect& r = parameters->SimpleFoodMaker_buttons_rect.At(kind).At(b);
        button->x = x + float(at.x), button->y = y + float(at.y);
        button->hitX = r.mX, button->hitY = r.mY, button->hitWidth = r.mWidth, button->hitHeight = r.mHeight;
        button->owner = this;
        buttons.push_back(std::move(button));
    }
    progressImage = LoadDeviceImage("data/images/gfx/objects/prgrss_ind_sm");
    if (Kivo::Image* image = progressImage.GetImage()) image->mNumCols = 15, image->mNumRows = 4;
    lastProgressCel = 59;
    LoadLevelImages();
    effectDx = float(parameters->SimpleFoodMakers.Pyro.dx), effectDy = float(parameters->SimpleFoodMakers.Pyro.dy);
    staffSent = false;
}

// A machine not yet owned shows the first level's look; the level never reads past the third.
void SingleFoodMaker::LoadLevelImages() {
    frames.clear();
    const int shown = std::clamp(deviceLevel, 1, kMaxLevel);
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/objects/SingleFoodMaker/ice_table_%d_0_%d", kind, shown)));
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/objects/SingleFoodMaker/ice_table_%d_2", kind)));
    for (auto& button : buttons) {
        button->frames.clear();
        button->frames.push_back(
            LoadDeviceImage(DevicePath("data/images/gfx/objects/SingleFoodMaker/butt_sfood_%d_%d", kind + 1, button->indexInManager + 1)));
    }
}

void SingleFoodMaker::LoadStaffAnimations() {
    Staff_manager* staff = Staff_manager::Current();
    const int level = std::clamp(staff ? staff->staffLevel : 1, 1, 3);
    static const char* const kLooks[3] = {"man", "female", "blonde"};
    const StaffWorkAnimParams& anim = parameters->SimpleFoodMakers.Device.At(indexInManager);
    for (int look = 0; look < 3; ++look) {
        workAnimations[look].clear();
        for (int variant = 1; variant <= kSlots; ++variant) {
            char path[192];
            std::snprintf(path, sizeof path, "data/images/gfx/chars/staffs/%s/%d/Simple/%s_%d", kLooks[look], level,
                          kWorkNames[kind], variant);
            workAnimations[look].push_back(LoadDeviceImage(path));
            if (Kivo::Image* image = workAnimations[look].back().GetImage())
                image->mNumCols = std::max(anim.cols.At(look), 1), image->mNumRows = std::max(anim.rows.At(look), 1);
        }
    }
    workerImages = workAnimations[0];
}

int SingleFoodMaker::GetLevelTime(int lvl) const {
    return parameters->SingleFoodMakers_Time.At(std::clamp(lvl, 1, kMaxLevel) - 1);
}

void SingleFoodMaker::ApplyDuration() { ApplyDurationOf(GetLevelTime(deviceLevel), parameters->Time_Bonus.At(2)); }

void SingleFoodMaker::ClickButtons(int px, int py) {
    DeviceHost* host = Host();
    for (auto& button : buttons) {
        if (!button->Holds(px, py)) continue;
        button->Order();
        if (host && host->IsTutorialActive()) host->AdvanceTutorial();
    }
}

bool SingleFoodMaker::IsStaffed(bool countSelected) {
    Staff* member = owner.FindStaffAt(this);
    if (!member) return false;
    Staff_manager* manager = Staff_manager::Current();
    return countSelected || !manager || member != manager->selectedStaff;
}

// A step out to the upper left, a walk to as far from the standing point, and a step in.
void SingleFoodMaker::AssignStaff(Staff* member, int order) {
    currentOrder = order;
    const float tx = StandX(*member), ty = StandY(*member);
    RouteStaff(*member, 8, ty > member->y ? 'o' : 'O', member->x - 140, member->y - 50, tx - 140, ty - 50);
}

void SingleFoodMaker::StartNextOrder() {
    if (!arrivingStaff || arrivingStaff->body.moving) return;
    int found = -1;
    for (int i = 0; i < int(owner.orderMachines.size()); ++i) {
        const int b = owner.orderButtons[size_t(i)];
        if (owner.orderMachines[size_t(i)] == indexInManager && b >= 0 && b < kSlots && slots[b] == -1) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        const int b = owner.orderButtons[size_t(found)];
        owner.TakeQueuedOrder(found);
        currentOrder = 3 * kind + b;
        progressX = progressPoints[size_t(b)].first, progressY = progressPoints[size_t(b)].second;
        StartProcess();
        workerRunning = true;
        workerCel = 1;
        const int look = std::clamp(arrivingStaff->staffLook, 0, 2);
        workerLoopStart = parameters->SimpleFoodMakers.Device.At(indexInManager).cycleFrame.At(look);
        workerImages = workAnimations[look];
    } else {
        arrivingStaff->working = false;
    }
    arrivingStaff = nullptr;
}

void SingleFoodMaker::StartProcess() {
    if (arrivingStaff) arrivingStaff->working = true;
    ApplyDuration();
    processing = true;
    if (DeviceHost* host = Host()) effectId = host->StartFoodEffect(kind + 3, x + effectDx, y + effectDy);
}

void SingleFoodMaker::Update() {
    DeviceHost* host = Host();
    const std::string sound = std::string("SimpleFood_") + kSoundNames[kind];
    if (TickProcess() && host) {
        host->StopSoundLoop(sound + "_process");
        host->PlayDeviceSound(sound + "_done");
        const int b = currentOrder >= 0 ? currentOrder % kSlots : 0;
        const int id = host->CreateHandObject('f', currentOrder + 10);
        slots[b] = id;
        popAnimation->SetPresetZoomB();
        newestHandId = id;
        host->SetHandObjectPosition(id, x + float(slotOffsets[b].first), y + float(slotOffsets[b].second));
        // The new side dish joins the depth order now; drawing changes nothing.
        host->SortBodiesByDepth();
        currentOrder = -1;
        host->CountCookedFood(id);
        if (Staff_manager* staff = Staff_manager::Current()) staff->ReleaseStaff(this);
        ResetWorker();
        host->StopFoodEffect(effectId);
        if (host->IsTutorialActive()) host->AdvanceTutorial();
    }
    if (processing && host) host->StartSoundLoop(sound + "_process");
    StartNextOrder();
}

void SingleFoodMaker::UpdateF(float) { AnimateWorker(0, -1); }

void SingleFoodMaker::OnClick() {
    DeviceHost* host = Host();
    if (!host) return;
    if (host->GetHandObjectKind(level->HeldHandId()) == 'p') {
        TakeCarriedStaff(IsStaffed(false));
        return;
    }
    if (level->HeldHandId() != -1) return;
    if (level->MouseButton() == 'n' && !host->IsTutorialActive()) ClickButtons(level->CursorX(), level->CursorY());
    else ClickButtons(level->PressX(), level->PressY());
}

void SingleFoodMaker::OnMouseOver() {
    DeviceHost* host = Host();
    if (!host) return;
    const bool idle = level->MouseButton() == 'n';
    const int px = idle ? level->CursorX() : level->PressX(), py = idle ? level->CursorY() : level->PressY();
    if (level->HeldHandId() == -1) {
        for (auto& button : buttons)
            if (button->Holds(px, py)) button->hover = true;
    } else if (host->GetHandObjectKind(level->HeldHandId()) == 'p' && !IsStaffed(false)) {
        level->SetHoverDevice(this);
    }
}

void SingleFoodMaker::PutItem(int handId) {
    if (handId == -1) handId = level->HeldHandId(), level->SetHeldHandId(-1);
    DeviceHost* host = Host();
    FoodLook look;
    if (!host || !host->GetFoodLook(handId, look) || look.code < 10) return;
    slots[SlotOf(look.code)] = handId;
    host->SetHandObjectPriority(handId, 100);
}

void SingleFoodMaker::RemoveItem(int handId) {
    for (int& slot : slots)
        if (slot == handId) {
            slot = -1;
            return;
        }
}

void SingleFoodMaker::LayItems() {
    for (int b = 0; b < kSlots; ++b)
        if (slots[b] != -1) LayItemAt(slots[b], slotOffsets[b].first, slotOffsets[b].second);
}

void SingleFoodMaker::Draw(Kivo::Graphics* g) {
    if (!present) {
        DrawFrame(g, 1, 0);
        return;
    }
    if (!frames.empty() && frames[0].GetImage()) {
        g->PushState();
        DrawCarriedPreview(g);
        // The working member stands behind the machine as he does idle: its front hides his legs.
        const Staff* member = owner.FindStaffAt(this);
        if (member && workerRunning) {
            const int look = std::clamp(member->staffLook, 0, 2);
            const StaffWorkAnimParams& anim = parameters->SimpleFoodMakers.Device.At(indexInManager);
            const size_t variant = size_t(std::max(currentOrder, 0) % kSlots);
            if (variant < workAnimations[look].size())
                if (Kivo::Image* image = workAnimations[look][variant].GetImage()) {
                    g->DrawImageCel(image, int(x) + anim.dx.At(look), int(y) + anim.dy.At(look), workerCel);
                    member->DrawBadge(g, *image, int(x) + anim.dx.At(look), int(y) + anim.dy.At(look));
                }
        }
        DrawFrame(g, 0, 0);
        g->PopState();
    }
    for (int b = 0; b < kSlots; ++b) {
        if (slots[b] != -1) DrawItemAt(g, slots[b], slotOffsets[b].first, slotOffsets[b].second);
        if (processing && currentOrder >= 0 && b == currentOrder % kSlots) DrawProgress(g, true, false);
    }
    for (auto& button : buttons) button->Draw(g);
}
