#include "game/devices/Article.h"

#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/Res.h"

Article::~Article() = default;

void Article::Init(int n) {
    indexInManager = n;
    frames.clear();
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/objects/articles/order_table%d_0", n + 1)));
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/objects/articles/order_table%d_1", n + 1)));
    if (parameters) {
        const TXML_params& p = *parameters;
        const DevicePlacement& d = p.Articles.Article.At(n);
        PlaceAt(d);
        TakeStaffPoints(d);
        itemDrawX = p.Articles.Food.At(n).x, itemDrawY = p.Articles.Food.At(n).y;
        costIconX = p.Foods_Cost.At(n).x, costIconY = p.Foods_Cost.At(n).y;
        priceX = p.Foods_Cost_value.At(n).x, priceY = p.Foods_Cost_value.At(n).y;
        boxDx = p.Food_box.dx, boxDy = p.Food_box.dy;
        takeTime = p.Personnel.food_take_time.At(0);
    }
    placedHandId = -1;
    costIcon = LoadDeviceImage("data/images/gfx/objects/articles/cost_ico");
}

int Article::FoodCodeOnCounter() const {
    DeviceHost* host = Host();
    FoodLook look;
    return host && placedHandId != -1 && host->GetFoodLook(placedHandId, look) ? look.code : -1;
}

bool Article::IsStaffed() {
    for (const auto& w : owner.Waiters())
        if (w->device == this && !w->hidden && w.get() != arrivingStaff) return true;
    return false;
}

void Article::SendCarriedStaff() {
    TDevice* target = IsStaffed() ? owner.FindCounterWithoutWaiter() : this;
    if (target) Host()->SendHandObjectTo(target);
}

void Article::OnClick() {
    DeviceHost* host = Host();
    if (!host || arrivingStaff) return;
    const char kind = host->GetHandObjectKind(level->HeldHandId());
    if (kind == 'p') {
        SendCarriedStaff();
    } else if (kind == 'f') {
        if (placedHandId == -1) host->SendHandObjectTo(this);
        tutorialClicked = true;
    }
}

void Article::OnDrop() {
    DeviceHost* host = Host();
    if (host && !arrivingStaff && host->GetHandObjectKind(level->HeldHandId()) == 'p') SendCarriedStaff();
}

void Article::OnMouseOver() {
    DeviceHost* host = Host();
    if (!host) return;
    const char kind = host->GetHandObjectKind(level->HeldHandId());
    if (kind == 'f' && placedHandId == -1) {
        highlighted = true;
        level->SetHoverDevice(this);
    } else if (kind == 'p') {
        const bool staffed = IsStaffed();
        if (!staffed) {
            highlighted = true;
            level->SetHoverDevice(this);
        } else if (TDevice* free = owner.FindCounterWithoutWaiter()) {
            level->SetHoverDevice(free);
        }
    }
}

void Article::PutItem(int handId) {
    if (handId == -1) handId = level->HeldHandId(), level->SetHeldHandId(-1);
    placedHandId = handId;
    if (DeviceHost* host = Host()) host->SetHandObjectPriority(handId, 100);
}

void Article::RemoveItem(int handId) {
    (void)handId;
    placedHandId = -1;
}

void Article::OnStaffArrived(int staffId) {
    if (placedHandId == -1) return;
    if (Staff* w = owner.FindWaiter(staffId)) w->frontLook = true;
    const std::pair<int, int> point = itemPoints.empty() ? std::pair<int, int>(0, 0) : itemPoints[0];
    if (DeviceHost* host = Host())
        host->SetHandObjectPosition(placedHandId, x + float(itemDrawX + point.first), y + float(itemDrawY + point.second));
    packing = true;
    waiterAtCounter = staffId;
    // A side dish goes without a box: packing ends at the next update.
    packingCounter = FoodCodeOnCounter() >= 10 ? takeTime : 0;
}

void Article::Update() {
    if (packing) {
        ++packingCounter;
        if (packingCounter > takeTime) {
            packingCounter = 0;
            packing = false;
            flying = true;
            handOverWaiter = waiterAtCounter;
        }
    }
    packingCel = packing && takeTime > 0 ? packingCounter * boxCels / takeTime : 0;
    if (flying) {
        packingCel = boxCels - 1;
        if (StepFlyOffset()) HandOverFood();
    }
}

void Article::HandOverFood() {
    Staff* w = owner.FindWaiter(handOverWaiter);
    DeviceHost* host = Host();
    if (w) {
        const int code = FoodCodeOnCounter();
        if (code >= 10) {
            w->carriesSideDish = true;
            w->sideDishCode = code;
            if (host) host->StopHandObjectEffect(placedHandId);
        }
        w->TakeFood(placedHandId);
        w->sourceCounter = this;
        if (TDevice* place = owner.PlaceOfWaiter(*w)) {
            w->working = true;
            w->GoToDevice(place);
            owner.RouteWaiter(*w, *place);
        }
    }
    waiterAtCounter = -1;
    arrivingStaff = nullptr;
    claimed = false;
    flyOffset = 0;
}

void Article::DrawItem(Kivo::Graphics* g, int handId) {
    DrawItemAt(g, handId == -1 ? placedHandId : handId, itemDrawX, itemDrawY);
}

void Article::LayItems() {
    if (placedHandId != -1 && !(FoodCodeOnCounter() < 10 && packingCel >= hideCel - 1))
        LayItemAt(placedHandId, itemDrawX, itemDrawY);
}

void Article::Draw(Kivo::Graphics* g) {
    DeviceHost* host = Host();
    if (!host) return;
    Staff_manager* manager = Staff_manager::Current();
    if (level->HoverDevice() == this && host->GetHandObjectKind(level->HeldHandId()) == 'p' && manager &&
        manager->selectedStaff) {
        const Staff& member = *manager->selectedStaff;
        if (Kivo::Image* image = member.standImage.GetImage())
            g->DrawImageCel(image, int(x) + GetStaffOffsetX(member.staffLook) - member.GetAnchorOffsetX(),
                            int(y) + GetStaffOffsetY(member.staffLook) - member.GetAnchorOffsetY(), 0);
    }
    const size_t frame = highlighted ? 1 : 0;
    if (frame < frames.size())
        if (Kivo::Image* image = frames[frame].GetImage()) g->DrawImage(image, int(x), int(y));
    if (Kivo::Image* icon = costIcon.GetImage()) g->DrawImage(icon, int(x) + costIconX, int(y) + costIconY);
    if (Res::FONT_ARIAL_NUMS) {
        g->SetFont(Res::FONT_ARIAL_NUMS);
        g->SetColor(Kivo::Color(255, 255, 255));
        g->DrawString(std::to_string(placedHandId == -1 ? 0 : host->GetFoodPrice(placedHandId)), int(x) + priceX,
                      int(y) + priceY);
    }
    const int code = FoodCodeOnCounter();
    // Centred on the food point and moved by the box offset.
    auto drawBox = [&](Kivo::Image* box, float dy) {
        if (!box) return;
        g->DrawImageCel(box, int(x) + itemDrawX - box->GetCelWidth() / 2 + boxDx,
                        int(y + dy) + itemDrawY - box->GetCelHeight() / 2 + boxDy, packingCel);
    };
    if (packing) drawBox(owner.BoxBackImage(), 0);
    if (placedHandId != -1 && !(code < 10 && packingCel >= hideCel - 1)) DrawItem(g, -1);
    if (packing || (flying && code < 10)) drawBox(owner.BoxFrontImage(), flying ? flyOffset : 0);
}
