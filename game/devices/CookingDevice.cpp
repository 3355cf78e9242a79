#include "game/devices/CookingDevice.h"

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

namespace {

constexpr int kCoffeeBonus = 0;

} // namespace

Kivo::SharedImageRef LoadDeviceImage(const std::string& path) {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetSharedImage(path) : Kivo::SharedImageRef();
}

std::string DevicePath(const char* pattern, int a, int b) {
    char text[192];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

CookingDevice::~CookingDevice() = default;

bool CookingDevice::HasStaffIn(const std::vector<std::unique_ptr<Staff>>& staff, bool countSelected) const {
    Staff_manager* manager = Staff_manager::Current();
    for (const auto& member : staff)
        if (member->device == this && (countSelected || !manager || member.get() != manager->selectedStaff)) return true;
    return false;
}

void CookingDevice::ApplyDurationOf(int levelTime, int bonusTime) {
    if (deviceLevel == 0) return;
    const int old = duration;
    DeviceHost* host = Host();
    duration = host && host->IsBonusActive(kCoffeeBonus) ? bonusTime : levelTime;
    if (counter > 0 && old > 0) counter = int(float(duration) * (float(counter) / float(old)));
}

void CookingDevice::LoadWorkImages(const char* folder, const char* namePattern, const StaffWorkAnimParams& anim) {
    workerImages.clear();
    Staff_manager* staff = Staff_manager::Current();
    const int level = staff ? staff->staffLevel : 1;
    static const char* const kLooks[3] = {"man", "female", "blonde"};
    for (int look = 0; look < 3; ++look) {
        char path[192];
        std::snprintf(path, sizeof path, "data/images/gfx/chars/staffs/%s/%d/%s/", kLooks[look], level, folder);
        workerImages.push_back(LoadDeviceImage(path + DevicePath(namePattern, look, indexInManager)));
        if (Kivo::Image* image = workerImages.back().GetImage())
            image->mNumCols = anim.cols.At(look), image->mNumRows = anim.rows.At(look);
    }
}

float CookingDevice::StandX(const Staff& member) const {
    return x + float(GetStaffOffsetX(member.staffLook) - member.GetAnchorOffsetX());
}

float CookingDevice::StandY(const Staff& member) const {
    return y + float(GetStaffOffsetY(member.staffLook) - member.GetAnchorOffsetY());
}

void CookingDevice::RouteStaff(Staff& member, int doorCode, char doorLetter, float sx, float sy, float wx, float wy) {
    arrivingStaff = &member;
    TBody& body = member.body;
    body.pathX.clear(), body.pathY.clear();
    const float tx = StandX(member), ty = StandY(member);
    if (member.x == tx && member.y == ty) {
        body.pathX.push_back(tx), body.pathY.push_back(ty);
        return;
    }
    body.doorMode = true;
    body.doorLetter = doorLetter;
    body.doorCodes.push_back(doorCode);
    body.doorPathX.push_back(sx), body.doorPathY.push_back(sy);
    body.doorLegLengths.push_back(std::hypot(sx - member.x, sy - member.y));
    body.pathX.push_back(wx), body.pathY.push_back(wy);
    body.doorLegLengths.push_back(std::hypot(tx - wx, ty - wy));
    body.doorCodes.push_back(doorCode);
    body.doorPathX.push_back(tx), body.doorPathY.push_back(ty);
}

void CookingDevice::DrawCarriedPreview(Kivo::Graphics* g) {
    DeviceHost* host = Host();
    Staff_manager* manager = Staff_manager::Current();
    if (!host || !manager || !manager->selectedStaff || host->GetHandObjectKind(level->HeldHandId()) != 'p' ||
        level->HoverDevice() != this)
        return;
    Staff& carried = *manager->selectedStaff;
    if (Kivo::Image* image = carried.standImage.GetImage())
        g->DrawImageCel(image, int(StandX(carried)), int(StandY(carried)), 0);
}

void CookingDevice::DrawWorkAnimation(Kivo::Graphics* g, const Staff* member, const StaffWorkAnimParams& anim) {
    if (!member || !workerRunning) return;
    const int look = std::clamp(member->staffLook, 0, 2);
    if (size_t(look) >= workerImages.size()) return;
    if (Kivo::Image* image = workerImages[size_t(look)].GetImage()) {
        g->DrawImageCel(image, int(x) + anim.dx.At(look), int(y) + anim.dy.At(look), workerCel);
        member->DrawBadge(g, *image, int(x) + anim.dx.At(look), int(y) + anim.dy.At(look));
    }
}

void CookingDevice::TakeCarriedStaff(bool staffed) {
    DeviceHost* host = Host();
    if (!host) return;
    if (staffed) {
        host->PlayDeviceSound(host->GetHandObjectLook(level->HeldHandId()) == 0 ? "Staff_error_put" : "Staff_2_error_put");
    } else {
        staffSent = true;
        host->SendHandObjectTo(this);
    }
}
