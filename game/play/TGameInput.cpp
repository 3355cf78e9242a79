// The player's mouse: clicks become device operations, hover highlights what
// would take the held thing.

#include <vector>

#include "game/devices/Staff.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"

namespace {

bool IsUpgradeControl(DeviceRole role) { return role == DeviceRole::UpgradeControl || role == DeviceRole::UpgradePanel; }

} // namespace

void TGame::MouseDown(int x, int y, int clickCount) {
    const bool blocked = startBannerShown || finishing;
    if (!blocked && clickCount > 0 && clickCount != 3) {
        TDevice* target = FindDeviceAt(x, y);
        const DeviceRole role = RoleOf(target);
        if (target) {
            pressX = x, pressY = y;
            if (!target->processing) target->OnClick();
            // The board opens its dialog; the press leaves the button state alone.
            if (role == DeviceRole::TaskBoard) return;
            HandObject* carried = dynamic_cast<HandObject*>(target);
            if (carried && heldHandId == carried->handId) PickUpFromOwner(carried->handId);
            const bool emptyHand = heldHandId == -1;
            switch (role) {
            case DeviceRole::OrderCounter:
            case DeviceRole::CenterTable:
                if (emptyHand) clickTarget = target;
                break;
            case DeviceRole::Stove:
            case DeviceRole::StoveZone:
                if (!target->processing) {
                    if (emptyHand) clickTarget = target;
                } else if (!IsTutorialActive()) {
                    devices->QueueCookOrder(target);
                }
                break;
            case DeviceRole::FoodUpgrade:
                if (target->IsIdle() && target->placedHandId == -1 && emptyHand) clickTarget = target;
                break;
            case DeviceRole::StaffMember:
                // The member's device: a carried member dropped on nothing goes back there.
                if (TDevice* selected = devices->SelectedStaff()) {
                    const ::Staff* member = dynamic_cast<const ::Staff*>(target);
                    TDevice* own = member ? member->device : target;
                    if (HandHoldsStaff()) {
                        if (selected == target) clickTarget = own;
                    } else {
                        clickTarget = own;
                    }
                }
                break;
            case DeviceRole::SideDish:
                if (target->processing) devices->PassToButtons(target, x, y);
                break;
            case DeviceRole::CandyBonus:
                if (GetHandObjectKind(heldHandId) == 'c') clickTarget = target;
                break;
            case DeviceRole::ClownBonus:
                if (HandHoldsStaff() && !devices->ClownHasStaff()) clickTarget = target;
                break;
            default: break;
            }
            if (!IsUpgradeControl(role)) devices->LeaveUpgradeMode();
            if (RoleOf(clickTarget) != DeviceRole::CandyBonus) UseCandyPlate(x, y);
        } else {
            devices->LeaveUpgradeMode();
            UseCandyPlate(x, y);
            if (HandHoldsStaff()) SendHandObjectTo(clickTarget);
            else if (GetHandObjectKind(heldHandId) == 'f') PlayFoodRefused();
            else if (heldHandId == -1) devices->ExplainClickOnNothing(x, y);
        }
        switch (GetHandObjectKind(heldHandId)) {
        case 'f':
            if (role != DeviceRole::Carried) {
                if (role != DeviceRole::SauceBonus || GetHandObjectItem(heldHandId) >= 10) PlayFoodRefused();
            }
            break;
        case 'p':
            if (role != DeviceRole::StaffMember && role != DeviceRole::ClownBonus) SendHandObjectTo(clickTarget);
            break;
        default: break;
        }
    } else if (!blocked && clickCount < 0) {
        devices->LeaveUpgradeMode();
        switch (GetHandObjectKind(heldHandId)) {
        case 'p': SendHandObjectTo(clickTarget); break;
        case 'f':
            if (HandObject* held = FindHandObject(heldHandId)) held->SendToFreeCounter();
            break;
        case 'c': devices->ReturnCandyPlate(); break;
        default: {
            TDevice* target = FindDeviceAt(x, y);
            HandObject* food = dynamic_cast<HandObject*>(target);
            if (!food || food->kind != 'f') {
                ClearQueues();
                break;
            }
            TDevice* owner = HandObject::FindOwner(*this, food->handId);
            const DeviceRole ownerRole = RoleOf(owner);
            const bool qualifies = owner && owner->processing
                                       ? ownerRole == DeviceRole::Stove || ownerRole == DeviceRole::SideDish
                                       : ownerRole != DeviceRole::OrderCounter;
            if (!qualifies) break;
            if (devices->FirstFreeCounter()) {
                food->OnClick();
                if (heldHandId == food->handId) {
                    PickUpFromOwner(food->handId);
                    food->SendToFreeCounter();
                }
            } else {
                PlaySound("Money_not_enough");
            }
            break;
        }
        }
    }
    if (mouseButton == 'n') pressX = cursorX, pressY = cursorY;
    mouseButton = clickCount == 3 ? 'm' : clickCount > 0 ? 'l' : 'r';
}

void TGame::MouseUp(int x, int y, int clickCount) {
    (void)x, (void)y, (void)clickCount;
    if (mouseButton != 'n') cursorX = pressX, cursorY = pressY;
    mouseButton = 'n';
    SortBodiesByDepth();
}

void TGame::MouseMove(int x, int y) {
    cursorX = x, cursorY = y;
    UpdateHover(x, y);
}

void TGame::MouseDrag(int x, int y) {
    pressX = x, pressY = y;
    UpdateHover(x, y);
}

void TGame::UpdateHover(int x, int y) {
    if (startBannerShown || finishing) return;
    std::vector<Object*> standing;
    CollectStaticDrawables(standing, true);
    Object* top = nullptr;
    auto priority = [](const Object* o) {
        const TDevice* device = dynamic_cast<const TDevice*>(o);
        return device ? device->hitPriority : -1;
    };
    for (Object* o : standing) {
        if (!o->present) continue;
        o->highlighted = false;
        if (TDevice* device = dynamic_cast<TDevice*>(o)) device->itemHighlighted = false;
        const int left = int(o->x) + o->hitX, topY = int(o->y) + o->hitY;
        if (x < left || y < topY || x >= left + o->hitWidth || y >= topY + o->hitHeight) continue;
        if (!top || priority(o) > priority(top)) top = o;
    }
    devices->ClearRecyclerGlow();
    HoverZoneHint(x, y);
    hoverDevice = nullptr;
    devices->ClearHoverFlags();
    if (top) {
        TDevice* device = dynamic_cast<TDevice*>(top);
        if (device && TutorialAllows(top)) device->OnMouseOver();
        const DeviceRole role = RoleOf(top);
        if (role != DeviceRole::CenterTable && !IsUpgradeControl(role)) {
            devices->ClearTableHighlight();
            devices->EndMoodPreview();
        }
        if (role != DeviceRole::FolderButton) devices->ClearFolderPressed();
    } else {
        ClearHoveredItem();
        devices->ClearFolderPressed();
        devices->ClearTableHighlight();
        devices->EndMoodPreview();
    }
}

bool TGame::TutorialAllows(const Object* object) const {
    if (!IsTutorialActive() || tutorialAllowed.empty()) return true;
    for (const Object* allowed : tutorialAllowed)
        if (allowed == object) return true;
    return false;
}
