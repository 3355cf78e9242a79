#include "game/devices/FoodCenterTable.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"

FoodCenterTable::~FoodCenterTable() = default;

void FoodCenterTable::Init(int index) {
    indexInManager = index;
    frames.clear();
    for (const char* path : {"data/images/gfx/objects/foodCenterTable/center_table_0",
                             "data/images/gfx/objects/foodCenterTable/center_table_1",
                             "data/images/gfx/objects/foodCenterTable/center_table_2"})
        frames.push_back(LoadDeviceImage(path));
    if (parameters) {
        const DevicePlacement& p = parameters->CTable;
        PlaceAt(p);
        itemDrawX = parameters->CenterTable.Food.c_x, itemDrawY = parameters->CenterTable.Food.c_y;
    }
    placedHandId = -1;
}

void FoodCenterTable::OnClick() {
    DeviceHost* host = Host();
    if (host && host->GetHandObjectKind(level->HeldHandId()) == 'f' && placedHandId == -1) host->SendHandObjectTo(this);
}

void FoodCenterTable::OnMouseOver() {
    DeviceHost* host = Host();
    if (host && host->GetHandObjectKind(level->HeldHandId()) == 'f' && placedHandId == -1) {
        highlighted = true;
        level->SetHoverDevice(this);
    }
}

void FoodCenterTable::PutItem(int handId) {
    if (handId == -1) handId = level->HeldHandId(), level->SetHeldHandId(-1);
    placedHandId = handId;
    if (DeviceHost* host = Host()) host->SetHandObjectPriority(handId, 100);
}

void FoodCenterTable::RemoveItem(int handId) {
    (void)handId;
    placedHandId = -1;
}

void FoodCenterTable::Draw(Kivo::Graphics* g) {
    auto draw = [&](size_t frame) {
        if (frame < frames.size())
            if (Kivo::Image* image = frames[frame].GetImage()) g->DrawImage(image, int(x), int(y));
    };
    if (!present) return draw(2);
    draw(highlighted ? 1 : 0);
    if (placedHandId != -1) DrawItem(g, -1);
}

void FoodCenterTable::LayItems() {
    if (present && placedHandId != -1) LayItemAt(placedHandId, itemDrawX, itemDrawY);
}

void FoodCenterTable::DrawItem(Kivo::Graphics* g, int handId) {
    DrawItemAt(g, handId == -1 ? placedHandId : handId, itemDrawX, itemDrawY);
}
